// SPDX-License-Identifier: MIT
// The map window's text tab: adding a text of the chosen topic, and the
// commands on texts of the ticked topics, with the rotation bar.
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "frame/PERUS.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "map/basKartta_tekstit.h"
#include "map/basKartta_tekstityyli.h"
#include "map/forms/frmKartta.h"
#include "map/forms/frmMuutos.h"
#include "map/forms/frmTeksti.h"
#include "platform/Error.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/GuardedDialog.h"
#include "platform/ui/forms/KeyFilterEdit.h"

namespace ralvo {

namespace {

// Builds the text tab and its menu, and adds, edits, restyles, moves, rotates and deletes the
// map's texts. Adding takes its topic from the combo box, while the other commands work on the
// topics ticked in chkNaytaTeksti. Rotation runs through the scroll bar: KierraTekstia puts the
// key of the chosen text in hsbKierraTag, and hsbKierra_Change writes the angle to that text as
// long as the key is set. The degrees box only moves the bar. The topic lists, the boxes and
// Tekstiaiheet() are matched by position, so their order must agree.
const char* const kTekstiaiheidenNimet[] = {"Lohkon nimi", "Kylvö,lannoitus", "Lannan käyttö",
                                            "Hoito",       "Korjuu",          "Vapaa"};

class KartanTekstikysymykset : public TekstienKysymykset {
 public:
  // Answers the text functions' questions with this window's dialogs. It keeps only a reference to
  // the window, so it must not outlive it; the commands below create it on the stack.
  explicit KartanTekstikysymykset(frmKartta& ikkuna) : ikkuna_(ikkuna) {}
  bool PyydaTeksti(QString& teksti, int maxPituus, const QString& opaste,
                   const QString& vanhaTeksti, const QString& otsikko) override {
    return frmTeksti::PyydaTeksti(teksti, maxPituus, opaste, vanhaTeksti, otsikko);
  }
  // Page 5 of the dialog is given the full style, but only the colour and korkeusM are taken back;
  // the other members keep the caller's values. On cancel the style is left untouched.
  bool MuotoileTekstia(tTekstityyli& tyyli) override {
    ui::GuardedDialog<frmMuutos> d(new frmMuutos(&ikkuna_));
    d->msDBFTiedosto = ikkuna_.msDBFTiedosto;
    d->mocxKartta = &ikkuna_.ocxKartta();
    d->mlblOpaste = ikkuna_.lblOpaste;
    d->msFontinNimi = tyyli.fontti;
    d->mdFontinKokoM = tyyli.korkeusM;
    d->mdFontinKokoPoints = tyyli.pisteet;
    d->mlFontinVari = tyyli.vari;
    d->mbFontBold = tyyli.lihavoitu;
    d->mbFontItalic = tyyli.kursivoitu;
    d->mbFontUnderlined = tyyli.alleviivattu;
    d->mbFontStikeout = tyyli.yliviivattu;
    if (!d->NaytaMuutoslomake(5)) return false;
    tyyli.vari = d->mlFontinVari;
    tyyli.korkeusM = d->mdFontinKokoM;
    return true;
  }

 private:
  frmKartta& ikkuna_;
};

// Entering or leaving a box of the text tab.
class TekstikentanKohdistus : public QObject {
 public:
  // The box becomes the parent, so Qt deletes the filter together with it. That is why callers
  // create one with new and keep no pointer.
  TekstikentanKohdistus(QLineEdit* kentta, QEvent::Type laji, std::function<void()> toiminto)
      : QObject(kentta), laji_(laji), toiminto_(std::move(toiminto)) {
    kentta->installEventFilter(this);
  }
  // Runs the action before the box has handled the event itself, and returns false so that the box
  // still gets it.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == laji_) toiminto_();
    return false;
  }

 private:
  QEvent::Type laji_;
  std::function<void()> toiminto_;
};

}  // namespace

QWidget* frmKartta::rakennaTekstisivu() {
  auto* sivu = new QWidget;
  auto* s2 = new QVBoxLayout(sivu);
  auto* lisattava = new QGroupBox(QStringLiteral(" Lisättävä teksti  "), sivu);
  auto* l = new QVBoxLayout(lisattava);
  l->addWidget(new QLabel(QStringLiteral("Aihe:"), lisattava));
  cmbLisattavanAihe = new QComboBox(lisattava);
  cmbLisattavanAihe->setObjectName(QStringLiteral("cmbLisattavanAihe"));
  for (const char* aihe : kTekstiaiheidenNimet) cmbLisattavanAihe->addItem(QString::fromUtf8(aihe));
  // No topic is chosen at the start, which lets cmdLisaaTeksti_Click ask for one instead of
  // silently using the first.
  cmbLisattavanAihe->setCurrentIndex(-1);
  kytketyt_ << cmbLisattavanAihe;
  l->addWidget(cmbLisattavanAihe);
  txtLisattava = new QLineEdit(lisattava);
  txtLisattava->setObjectName(QStringLiteral("txtLisattava"));
  txtLisattava->setMaxLength(kKartanTekstinPituus);
  // Returning 0 drops the key and returning the key lets it through. Code 8 is Backspace, exempt
  // from both tests so that a full box can still be shortened.
  ui::installKeyFilter(txtLisattava, [](const ui::FieldState& f, int key) {
    if (key != 8 && !KelpaakoKarttatekstiin(QChar(key))) {
      ui::beep();
      return 0;
    }
    // The length limit set above would stop extra characters without a word; this test tells the
    // user why. With a selection the key replaces text, so it is let through even when the box is
    // full.
    if (key != 8 && f.text.size() >= kKartanTekstinPituus && !f.hasSelection()) {
      ui::information(
          QStringLiteral("Kentässä sallitaan enintään %1 merkkiä").arg(kKartanTekstinPituus));
      return 0;
    }
    return key;
  });
  new TekstikentanKohdistus(txtLisattava, QEvent::FocusIn, [this] {
    // After the focus event, or the click that brought it would drop the selection.
    QTimer::singleShot(0, txtLisattava, [this] { ValitseTeksti(txtLisattava); });
  });
  kytketyt_ << txtLisattava;
  l->addWidget(txtLisattava);
  auto* lisaaRivi = new QHBoxLayout;
  lisaaRivi->addWidget(komento(lisattava, QStringLiteral("cmdLisaaTeksti"), QStringLiteral("Lisää"),
                               [this] { cmdLisaaTeksti_Click(); }));
  chkToistaTeksti = new QCheckBox(QStringLiteral("Toista "), lisattava);
  chkToistaTeksti->setObjectName(QStringLiteral("chkToistaTeksti"));
  kytketyt_ << chkToistaTeksti;
  lisaaRivi->addWidget(chkToistaTeksti);
  l->addLayout(lisaaRivi);
  s2->addWidget(lisattava);

  auto* kasittely = new QGroupBox(QStringLiteral(" Tekstien käsittely  "), sivu);
  auto* k = new QVBoxLayout(kasittely);
  // Two to a row, as the other tabs' buttons (frmKartta::rakenna).
  auto* komennot = new QGridLayout;
  const char* const tekstikomennot[] = {"Muuta teksti", "Väri, koko", "Siirrä", "Kierrä", "Poista"};
  // Commands are numbered from 1, so i + 1 goes into both the name and the call. The fourth
  // button, i = 3, lands in row 1, column 1.
  for (int i = 0; i < 5; ++i)
    komennot->addWidget(
        komento(kasittely, QStringLiteral("cmdEditoiTekstia_%1").arg(i + 1),
                QString::fromUtf8(tekstikomennot[i]), [this, i] { cmdEditoiTekstia_Click(i + 1); }),
        i / 2, i % 2);
  k->addLayout(komennot);
  auto* kierto = new QHBoxLayout;
  hsbKierra = new QScrollBar(Qt::Horizontal, kasittely);
  hsbKierra->setObjectName(QStringLiteral("hsbKierra"));
  // It reaches -1 and 360 so that both ends wrap round.
  hsbKierra->setRange(-1, 360);
  hsbKierra->setSingleStep(1);
  hsbKierra->setPageStep(15);
  hsbKierra->setValue(0);
  hsbKierra->setVisible(false);
  connect(hsbKierra, &QScrollBar::valueChanged, this, [this](int v) { hsbKierra_Change(v); });
  kierto->addWidget(hsbKierra, 1);
  txtAstetta = new QLineEdit(kasittely);
  txtAstetta->setObjectName(QStringLiteral("txtAstetta"));
  txtAstetta->setMaxLength(4);
  txtAstetta->setFixedWidth(48);
  // Opened for typing only during rotation. The flag also tells txtAstetta_Valmis whether there is
  // anything to do, as the box can lose focus at other times.
  txtAstetta->setReadOnly(true);
  txtAstetta->setVisible(false);
  ui::installKeyFilter(txtAstetta,
                       [](const ui::FieldState&, int key) { return SalliNumerot(key); });
  // Enter and a later loss of focus may both report the same number. The second is harmless
  // because a scroll bar signals only when its value changes.
  connect(txtAstetta, &QLineEdit::returnPressed, this, [this] { txtAstetta_Valmis(); });
  // Enter or leaving the degrees box sets the bar.
  new TekstikentanKohdistus(txtAstetta, QEvent::FocusOut, [this] { txtAstetta_Valmis(); });
  kierto->addWidget(txtAstetta);
  lblAste = new QLabel(QStringLiteral("o"), kasittely);
  lblAste->setObjectName(QStringLiteral("lblAste"));
  lblAste->setAlignment(Qt::AlignTop);
  lblAste->setVisible(false);
  kierto->addWidget(lblAste);
  k->addLayout(kierto);
  s2->addWidget(kasittely);

  auto* merkinnat = new QGroupBox(QStringLiteral("Näytä kartan merkinnät "), sivu);
  auto* n = new QGridLayout(merkinnat);
  chkVainYksiAihe = new QCheckBox(QStringLiteral("Näytä yksi aihe kerrallaan"), merkinnat);
  chkVainYksiAihe->setObjectName(QStringLiteral("chkVainYksiAihe"));
  kytketyt_ << chkVainYksiAihe;
  n->addWidget(chkVainYksiAihe, 0, 0, 1, 2);
  const char* const aiheet[] = {
      "Lohkojen nimet", "Kylvö- ja lannoitus", "Lannan käyttö", "Hoito", "Korjuu", "Vapaa"};
  for (int i = 0; i < 6; ++i) {
    auto* c = new QCheckBox(QString::fromUtf8(aiheet[i]), merkinnat);
    c->setObjectName(QStringLiteral("chkNaytaTeksti_%1").arg(i));
    connect(c, &QCheckBox::clicked, this, [this, i] { tekstivalinta(i); });
    chkNaytaTeksti << c;
    kytketyt_ << c;
    // Down the first column, then the second: read in their order.
    n->addWidget(c, 1 + i % 3, i / 3);
  }
  // Runs when the box is ticked and when it is unticked. If exactly one topic is shown, that
  // choice stands; with none or several, all are cleared and the user picks anew.
  connect(chkVainYksiAihe, &QCheckBox::clicked, this, [this] {
    int valittuja = 0;
    for (QCheckBox* c : chkNaytaTeksti) valittuja += c->isChecked() ? 1 : 0;
    if (valittuja == 1) return;
    // Raised only while code changes the boxes, so that the single refresh below takes the place
    // of one for each box.
    mbEstaTekstivalinnat = true;
    for (QCheckBox* c : chkNaytaTeksti) c->setChecked(false);
    mbEstaTekstivalinnat = false;
    PaivitaKerrokset();
  });
  s2->addWidget(merkinnat);
  s2->addStretch(1);
  return sivu;
}

void frmKartta::taytaTekstivalikko(QMenu* menu) {
  QMenu* lisaa = menu->addMenu(QStringLiteral("Lisää teksti"));
  for (int i = 0; i < 6; ++i)
    connect(lisaa->addAction(QString::fromUtf8(kTekstiaiheidenNimet[i])), &QAction::triggered, this,
            [this, i] {
              // The topic is set first because cmdLisaaTeksti_Click reads it from the combo box.
              // It stays selected there afterwards.
              cmbLisattavanAihe->setCurrentIndex(i);
              cmdLisaaTeksti_Click();
            });
  const char* const komennot[] = {"Muuta teksti", "Muotoile", "Siirrä", "Kierrä", "Poista"};
  for (int i = 0; i < 5; ++i)
    connect(menu->addAction(QString::fromUtf8(komennot[i])), &QAction::triggered, this,
            [this, i] { cmdEditoiTekstia_Click(i + 1); });
}

// Turns the ticked boxes into layer names in the order of Tekstiaiheet(). An empty list means that
// nothing is ticked, which cmdEditoiTekstia_Click answers with a hint.
QStringList frmKartta::valitutTekstiaiheet() const {
  const QStringList kerrokset = Tekstiaiheet();
  QStringList valitut;
  for (int i = 0; i < chkNaytaTeksti.size(); ++i)
    if (chkNaytaTeksti[i]->isChecked()) valitut << kerrokset[i];
  return valitut;
}

void frmKartta::cmdLisaaTeksti_Click() {
  if (mbToimintoKesken) return;
  if (!TarkastaKartasta(true, true, true, true, true)) return;
  const int aihe = cmbLisattavanAihe->currentIndex();
  if (aihe < 0) {
    ui::information(QStringLiteral("Valitse listasta lisättävä tekstin aihe"));
    return;
  }
  // The box's own handler shows the topic.
  if (!chkNaytaTeksti[aihe]->isChecked()) chkNaytaTeksti[aihe]->click();
  const KartanToiminto kesken(*this, {tabToiminnot, txtLisattava, chkToistaTeksti,
                                      findChild<QWidget*>(QStringLiteral("cmdOhje"))});
  KartanTekstikysymykset kysymykset(*this);
  const auto opaste = [this](const QString& t) { lblOpaste->setText(t); };
  bool peruttu = false;
  do {
    // Passed on as a variable that LisaaTeksti may change, and then put back in the box, so a
    // repeated round begins with the text the last one ended with.
    QString teksti = txtLisattava->text().left(kKartanTekstinPituus);
    LisaaTeksti(msDBFTiedosto, Tekstiaiheet()[aihe], ocxKartta_, peruttu, teksti, kysymykset, {},
                opaste);
    txtLisattava->setText(teksti);
  } while (chkToistaTeksti->isChecked() && !peruttu);
  txtLisattava->clear();
}

// Index 1 changes the wording, 2 the colour and size, 3 moves, 4 rotates and 5 deletes. Each round
// handles one command on the ticked topics.
void frmKartta::cmdEditoiTekstia_Click(int index) {
  if (mbToimintoKesken || index < 1 || index > 5) return;
  if (!TarkastaKartasta(true, true, true, true, true)) return;
  const QStringList kerrokset = valitutTekstiaiheet();
  if (kerrokset.isEmpty()) {
    ui::information(
        QStringLiteral("Osoita ensin valintaruudun avulla mitä kartan tekstiaihetta käsitellään."));
    return;
  }
  QList<QWidget*> pidettavat{tabToiminnot, chkToistaTeksti,
                             findChild<QWidget*>(QStringLiteral("cmdOhje"))};
  // Rotation is steered with these controls while the command is running, so they join the list of
  // widgets handed to KartanToiminto.
  if (index == 4) pidettavat << hsbKierra << txtAstetta << lblAste;
  KartanToiminto kesken(*this, pidettavat);
  if (index == 4) txtAstetta->setReadOnly(false);
  KartanTekstikysymykset kysymykset(*this);
  const auto opaste = [this](const QString& t) { lblOpaste->setText(t); };
  bool loppu = false;
  do {
    // Fresh for each round, and copied to loppu at the end because the loop condition cannot see
    // it.
    bool peruttu = false;
    QString avain;
    switch (index) {
      case 1:
        avain = MuutaTekstia(msDBFTiedosto, kerrokset, ocxKartta_, peruttu, kysymykset, opaste);
        break;
      case 2:
        avain = MuotoileTekstia(msDBFTiedosto, kerrokset, ocxKartta_, peruttu, msTaustakartta,
                                kysymykset, opaste);
        break;
      case 3:
        avain = SiirraTekstia(msDBFTiedosto, kerrokset, ocxKartta_, peruttu, opaste);
        break;
      case 4: {
        hsbKierra->setVisible(true);
        txtAstetta->setVisible(true);
        lblAste->setVisible(true);
        // Starts as true when the repeat box is clear. Its value after the call decides whether
        // the loop ends.
        bool yksi = !chkToistaTeksti->isChecked();
        Kiertopalkki palkki;
        // The key names the text that the bar writes to. Moving the bar through asetaArvo triggers
        // hsbKierra_Change just as the user's drag does, so with a key set, that move is written
        // to the map too.
        palkki.asetaAvain = [this](const QString& a) { hsbKierraTag = a; };
        palkki.asetaArvo = [this](int v) { hsbKierra->setValue(v); };
        KierraTekstia(msDBFTiedosto, kerrokset, ocxKartta_, yksi, palkki, opaste);
        peruttu = yksi;
        break;
      }
      case 5: {
        QString poistettu;
        avain = PoistaTeksti(msDBFTiedosto, kerrokset, ocxKartta_, peruttu, &poistettu, opaste);
        if (!poistettu.isEmpty())
          txtLisattava->setText(QStringLiteral("Poistettiin: ") + poistettu);
        break;
      }
    }
    // Rotation is not refreshed here. The others refresh when a key came back, or when the round
    // was not cancelled; a deletion without a key refreshes nothing.
    if (index != 4 && (!avain.isEmpty() || (!peruttu && index != 5))) PaivitaKerrokset();
    loppu = peruttu;
  } while (chkToistaTeksti->isChecked() && !loppu);
  txtLisattava->clear();
  kesken.lopeta();
  // From here on the bar may move without writing an angle to the last text.
  hsbKierraTag.clear();
  txtAstetta->clear();
  // Locked before the box is hidden: hiding a focused box makes it lose focus, and
  // txtAstetta_Valmis then returns at once instead of moving the bar.
  txtAstetta->setReadOnly(true);
  if (index == 4) {
    hsbKierra->setVisible(false);
    txtAstetta->setVisible(false);
    lblAste->setVisible(false);
  }
}

// Called for moves by the user and by code alike. It keeps the degrees box in step during a
// command and writes the angle when a text is chosen.
void frmKartta::hsbKierra_Change(int arvo) {
  if (mbToimintoKesken) {
    if (arvo < 0) {
      // Setting the value calls this handler again with 359, and that inner call updates the box
      // and writes the angle. The return keeps -1 from being written.
      hsbKierra->setValue(359);
      return;
    }
    txtAstetta->setText(QString::number(arvo % 360));
    // The box already reads 0, since 360 % 360 is 0. Moving the bar to 0 enters the handler again,
    // and the inner call writes 0 instead of 360.
    if (arvo == 360) {
      hsbKierra->setValue(0);
      return;
    }
  }
  if (!hsbKierraTag.isEmpty()) KirjoitaTekstinKulma(msDBFTiedosto, ocxKartta_, hsbKierraTag, arvo);
}

void frmKartta::txtAstetta_Valmis() {
  // Outside rotation the box is read-only, so losing focus then has no effect.
  if (txtAstetta->isReadOnly()) return;
  int asteet = 0;
  try {
    asteet = int(text::val(txtAstetta->text()));
  } catch (const Error&) {
    // Text that cannot be read as a number counts as 0 degrees.
    asteet = 0;
  }
  // Brings the number into 0 to 359, so a typed value never lands on the bar's wrapping ends. The
  // remainder keeps its sign in C++, hence the added 360: -90 gives 270, and 450 gives 90.
  hsbKierra->setValue(((asteet % 360) + 360) % 360);
}

}  // namespace ralvo
