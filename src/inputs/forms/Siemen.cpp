// SPDX-License-Identifier: MIT
#include "inputs/forms/Siemen.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "frame/PERUS.h"
#include "frame/forms/Ohjelma.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "plandb/tLajike.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/forms/KeyFilterEdit.h"
#include "platform/ui/forms/SelectOnEntry.h"

namespace ralvo {
namespace {

// Runs the modal seed dialog, of which at most one exists, held by this static pointer.
// TaytaSiemenlomake loads and empties it, AsetaEdellinenSiemensuunnitelma can then put a
// remembered plan in, and NaytaSiemenlomake shows it and deletes it. Typing a density, seed weight
// or germination recomputes the rate of row 0, and a rate recomputes its row's total. Code that
// sets a box blocks its signals and calls the recomputing step itself, with eiLasketa_ holding the
// arithmetic back during filling. OK checks the texts, writes them to gSiemenSuunnitelma and
// leaves -1 in miKumpiPainike, which outlives the window.
Siemen*& nykyinen() {
  static Siemen* ikkuna = nullptr;
  return ikkuna;
}

constexpr int kNimenPituus = 40;

// Returns the key to let it through and 0 to drop it. Selected characters do not count, since the
// typed one replaces them: 40 characters with 5 selected give 35 and the key passes, while 40 with
// none selected are refused. Key 8, backspace, passes first, or a full name could not be
// shortened.
int rajoitaNimi(const ui::FieldState& f, int key) {
  if (key == 8) return key;
  if (f.text.size() - f.selectionLength >= kNimenPituus) {
    ui::beep();
    ui::warning(QStringLiteral("Kentässä sallitaan vain 40 merkkiä"));
    return 0;
  }
  return key;
}

QLineEdit* uusiKentta(QWidget* vanhempi, const QString& nimi) {
  auto* k = new QLineEdit(vanhempi);
  k->setObjectName(nimi);
  k->setMaximumWidth(twipsToPx(1100));
  return k;
}

}  // namespace

std::function<void(QWidget*)>& Siemen::laskin() {
  static std::function<void(QWidget*)> koukku;
  return koukku;
}

std::function<std::int16_t()>& Siemen::lajikerekisteri() {
  static std::function<std::int16_t()> koukku;
  return koukku;
}

Siemen* Siemen::ikkuna(bool luo) {
  if (!nykyinen() && luo) nykyinen() = new Siemen;
  return nykyinen();
}

void Siemen::pura() {
  // Deleting null does nothing and the destructor resets the pointer, so the plan window's closing
  // hook can call this with no seed dialog open.
  delete nykyinen();
}

Siemen::Siemen() : QDialog(Ohjelma::nykyinen()) {
  setObjectName(QStringLiteral("Siemen"));
  setWindowTitle(QStringLiteral("Siemenen käyttö"));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
  for (int i = 0; i < 2; ++i) taytaLista(i);
  adjustSize();
  KeskitaLomake(this);
}

Siemen::~Siemen() {
  // Reset here rather than in pura, so that a window deleted by its Qt parent does not leave a
  // dangling pointer for ikkuna to hand out.
  if (nykyinen() == this) nykyinen() = nullptr;
}

void Siemen::luoOhjaimet() {
  const QString otsikot[2] = {QStringLiteral(" VILJELYKASVI "),
                              QStringLiteral("NURMISIEMEN, SEOSKASVI TMS. ")};
  QGroupBox* osat[2];
  QGridLayout* ruudukot[2];
  for (int i = 0; i < 2; ++i) {
    osat[i] = new QGroupBox(otsikot[i], this);
    osat[i]->setObjectName(QStringLiteral("fraSiemen_%1").arg(i));
    ruudukot[i] = new QGridLayout(osat[i]);
    auto* lista = new QComboBox(osat[i]);
    lista->setObjectName(QStringLiteral("lstLajike_%1").arg(i));
    lista->setEditable(true);
    lista->setInsertPolicy(QComboBox::NoInsert);
    lista->setMinimumWidth(twipsToPx(3400));
    ui::installKeyFilter(lista->lineEdit(), rajoitaNimi);
    lista->lineEdit()->installEventFilter(this);
    valitseTullessa(lista->lineEdit());
    // activated comes from the user's choice, not from setCurrentIndex, so code that picks a row
    // goes through valitseLajike.
    connect(lista, &QComboBox::activated, this, [this, i] { lajikeValittu(i); });
    lstLajike[size_t(i)] = lista;
    cmdPaivitaListat[size_t(i)] =
        uusiPainike(osat[i], qPrintable(QStringLiteral("cmdPaivitaListat_%1").arg(i)),
                    QStringLiteral("Päivitä lista"));
    // Read once, while the window is built: the register hook must be set before the window is
    // created, or the button stays disabled.
    cmdPaivitaListat[size_t(i)]->setEnabled(bool(lajikerekisteri()));
    connect(cmdPaivitaListat[size_t(i)], &QPushButton::clicked, this,
            [this, i] { paivitaLista(i); });
    lblSiemenenVuosi[size_t(i)] = new QLabel(osat[i]);
    lblSiemenenVuosi[size_t(i)]->setObjectName(QStringLiteral("lblSiemenenVuosi_%1").arg(i));
    ruudukot[i]->addWidget(new QLabel(QStringLiteral("Lajike tai tunniste:"), osat[i]), 0, 0);
    ruudukot[i]->addWidget(lista, 0, 1, 1, 2);
    ruudukot[i]->addWidget(cmdPaivitaListat[size_t(i)], 0, 3);
    ruudukot[i]->addWidget(lblSiemenenVuosi[size_t(i)], 1, 1, 1, 3);
    txtKgHa[size_t(i)] = uusiKentta(osat[i], QStringLiteral("txtKgHa_%1").arg(i));
    ui::installKeyFilter(txtKgHa[size_t(i)], [](const ui::FieldState& f, int key) {
      return SalliDesimaaliluku(f, key);
    });
    connect(txtKgHa[size_t(i)], &QLineEdit::textEdited, this, [this, i] { kylvomaaraMuuttui(i); });
    txtYhteensa[size_t(i)] = uusiKentta(osat[i], QStringLiteral("txtYhteensa_%1").arg(i));
    ui::installKeyFilter(txtYhteensa[size_t(i)], [](const ui::FieldState& f, int key) {
      return RajoitaKokonaisluku(f, 6, key, 99999);
    });
  }
  for (int h = 0; h < 4; ++h) {
    cmdHelp[size_t(h)] = new QPushButton(QStringLiteral("?"), h < 3 ? osat[0] : osat[1]);
    cmdHelp[size_t(h)]->setObjectName(QStringLiteral("cmdHelp_%1").arg(h));
    cmdHelp[size_t(h)]->setFixedWidth(twipsToPx(300));
    // Density opens topic 3930 and seed weight 3910; the two rate boxes, buttons 2 and 3, share
    // 3920.
    const int konteksti = h == 0 ? 3930 : h == 1 ? 3910 : 3920;
    connect(cmdHelp[size_t(h)], &QPushButton::clicked, this, [this, konteksti] {
      ui::HourglassGuard kiire;
      NaytaOhje(this, konteksti);
    });
  }
  txtKylvotiheys = uusiKentta(osat[0], QStringLiteral("txtKylvotiheys"));
  ui::installKeyFilter(txtKylvotiheys, [](const ui::FieldState& f, int key) {
    return RajoitaKokonaisluku(f, 4, key, 4000);
  });
  txtTsp = uusiKentta(osat[0], QStringLiteral("txtTsp"));
  ui::installKeyFilter(txtTsp, [](const ui::FieldState& f, int key) {
    return RajoitaDesimaaliluku(f, 4, key, 400);
  });
  txtItavyys = uusiKentta(osat[0], QStringLiteral("txtItavyys"));
  ui::installKeyFilter(txtItavyys, [](const ui::FieldState& f, int key) {
    return RajoitaKokonaisluku(f, 3, key, 100);
  });
  // textEdited fires for typing but not for setText, so values written by code do not start this
  // chain; such code calls tiheysMuuttui itself.
  for (QLineEdit* k : {txtKylvotiheys, txtTsp, txtItavyys})
    connect(k, &QLineEdit::textEdited, this, [this] { tiheysMuuttui(); });

  auto rivi = [](QGridLayout* g, int r, const QString& teksti, QWidget* kentta, QWidget* apu) {
    // The label is made without a parent; the layout hands it to the group box, which then owns
    // it.
    g->addWidget(new QLabel(teksti), r, 0);
    g->addWidget(kentta, r, 1);
    if (apu) g->addWidget(apu, r, 2);
  };
  rivi(ruudukot[0], 2, QStringLiteral("Kylvötiheys, kpl/m2:"), txtKylvotiheys, cmdHelp[0]);
  rivi(ruudukot[0], 3, QStringLiteral("1000 sp, grammaa:"), txtTsp, cmdHelp[1]);
  rivi(ruudukot[0], 4, QStringLiteral("Itävyys %:"), txtItavyys, nullptr);
  rivi(ruudukot[0], 5, QStringLiteral("Kylvömäärä kg/ha:"), txtKgHa[0], cmdHelp[2]);
  rivi(ruudukot[0], 6, QStringLiteral("Yhteensä:"), txtYhteensa[0], nullptr);
  rivi(ruudukot[1], 2, QStringLiteral("Kylvömäärä kg/ha:"), txtKgHa[1], cmdHelp[3]);
  rivi(ruudukot[1], 3, QStringLiteral("Yhteensä:"), txtYhteensa[1], nullptr);
  for (QLineEdit* k : {txtKylvotiheys, txtTsp, txtItavyys, txtKgHa[0], txtKgHa[1], txtYhteensa[0],
                       txtYhteensa[1]}) {
    k->installEventFilter(this);
    valitseTullessa(k);
  }

  lblPala = new QLabel(this);
  lblPala->setObjectName(QStringLiteral("lblPala"));
  // Stays hidden and only carries the area as text; the totals are computed from pala_.
  lblPala->hide();

  OK = uusiPainike(this, "OK", QStringLiteral("OK"), Painikekuva::OK);
  Peruuta = uusiPainike(this, "Peruuta", QStringLiteral("Peruuta"), Painikekuva::Hylkaa);
  cmdOhje = uusiPainike(this, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  cmdLaskin = uusiPainike(this, "cmdLaskin", QStringLiteral("Laskin"));
  cmdLaskin->setEnabled(bool(laskin()));
  connect(OK, &QPushButton::clicked, this, [this] { OK_Click(); });
  connect(Peruuta, &QPushButton::clicked, this, [this] {
    miKumpiPainike = 0;
    reject();
  });
  connect(cmdOhje, &QPushButton::clicked, this, [this] {
    ui::HourglassGuard kiire;
    NaytaOhje(this, kOhje);
  });
  connect(cmdLaskin, &QPushButton::clicked, this, [this] {
    if (laskin()) laskin()(this);
  });

  auto* painikkeet = new QHBoxLayout;
  for (QPushButton* p : {OK, Peruuta, cmdOhje}) painikkeet->addWidget(p);
  painikkeet->addStretch();
  painikkeet->addWidget(cmdLaskin);
  auto* asettelu = new QVBoxLayout(this);
  asettelu->addWidget(osat[0]);
  asettelu->addWidget(osat[1]);
  asettelu->addLayout(painikkeet);
}

bool Siemen::eventFilter(QObject* kohde, QEvent* e) {
  if (e->type() == QEvent::FocusIn) {
    auto* kentta = qobject_cast<QLineEdit*>(kohde);
    // A lone "-" stands for an empty entry, so it goes when the field gets the focus and the user
    // can type at once.
    if (kentta && kentta->text() == QStringLiteral("-")) kentta->clear();
  }
  return QDialog::eventFilter(kohde, e);
}

void Siemen::closeEvent(QCloseEvent* e) {
  miKumpiPainike = 0;
  QDialog::closeEvent(e);
}

void Siemen::taytaLista(int rivi) {
  QComboBox* lista = lstLajike[size_t(rivi)];
  const QSignalBlocker esto(lista);
  lista->clear();
  // Each row keeps its index in gLajikkeet as item data, by which lajikeValittu finds the variety
  // again. Since that method takes row 0 as no choice, the first entry of gLajikkeet has to be the
  // "-" one.
  for (std::size_t i = 0; i < gLajikkeet.size(); ++i)
    lista->addItem(gLajikkeet[i].fdtxtLajike.trimmed(), int(i));
}

void Siemen::asetaTeksti(QLineEdit* kentta, const QString& teksti) {
  // Silences the field while it is set, so no handler runs halfway through a fill; the caller
  // decides when to recompute.
  const QSignalBlocker esto(kentta);
  kentta->setText(teksti);
}

void Siemen::valitseLajike(int rivi, int indeksi) {
  {
    // The blocker lives only in this inner block. The choice step is then called directly and runs
    // exactly once, even when the row was already the current one.
    const QSignalBlocker esto(lstLajike[size_t(rivi)]);
    lstLajike[size_t(rivi)]->setCurrentIndex(indeksi);
  }
  lajikeValittu(rivi);
}

void Siemen::lajikeValittu(int rivi) {
  QComboBox* lista = lstLajike[size_t(rivi)];
  const int indeksi = lista->currentIndex();
  const int lajike = indeksi < 0 ? -1 : lista->itemData(indeksi).toInt();
  // Row 0, no row (-1) and an index past the end of gLajikkeet all count as no variety. The rate
  // is emptied below as well, because tiheysMuuttui returns at once while eiLasketa_ is set and
  // row 1 has no density boxes.
  if (indeksi <= 0 || lajike < 0 || std::size_t(lajike) >= gLajikkeet.size()) {
    if (rivi == 0) {
      for (QLineEdit* k : {txtKylvotiheys, txtTsp, txtItavyys}) {
        asetaTeksti(k, QString());
        tiheysMuuttui();
      }
    }
    asetaTeksti(txtKgHa[size_t(rivi)], QString());
    kylvomaaraMuuttui(rivi);
    return;
  }
  const tLajike& l = gLajikkeet[std::size_t(lajike)];
  if (rivi == 0) {
    asetaTeksti(txtKylvotiheys, text::cstr(l.fdsgKylvotiheys));
    tiheysMuuttui();
    asetaTeksti(txtTsp, text::cstr(l.fdsgTsp));
    tiheysMuuttui();
    asetaTeksti(txtItavyys, text::cstr(l.fdsgItavyys));
    tiheysMuuttui();
  }
  // Must follow the density steps: each tiheysMuuttui may write a computed rate into row 0, and
  // the rate stored with the variety is to win over it. The total is then taken from the stored
  // rate.
  asetaTeksti(txtKgHa[size_t(rivi)], text::cstr(l.fdsgKgHa));
  kylvomaaraMuuttui(rivi);
  lblSiemenenVuosi[size_t(rivi)]->setText(SiemenenVuosi(l.fdiMinkaVuodenSiementa));
}

void Siemen::tiheysMuuttui() {
  if (eiLasketa_) return;
  const auto kgHa = LaskeKylvomaara(float(LukuarvoTekstista(txtKylvotiheys->text())),
                                    float(LukuarvoTekstista(txtTsp->text())),
                                    float(LukuarvoTekstista(txtItavyys->text())));
  // With no result from LaskeKylvomaara the rate box is emptied, and the call below then empties
  // the total too, so no stale figure stays beside incomplete inputs.
  asetaTeksti(txtKgHa[0], kgHa ? siemenluku(*kgHa) : QString());
  kylvomaaraMuuttui(0);
}

void Siemen::kylvomaaraMuuttui(int rivi) {
  QLineEdit* yhteensa = txtYhteensa[size_t(rivi)];
  const QString kgHa = txtKgHa[size_t(rivi)]->text();
  // A blank rate gives a blank total, not a zero. While eiLasketa_ is set the total is emptied as
  // well, so whoever clears the flag has to call LaskeKokonaismaarat if the totals are wanted.
  if (eiLasketa_ || kgHa.trimmed().isEmpty()) {
    asetaTeksti(yhteensa, QString());
    return;
  }
  asetaTeksti(yhteensa, siemenluku(LaskeSimentarveLohkolla(text::shownDecimal(pala_),
                                                           LukuarvoTekstista(kgHa))));
}

void Siemen::LaskeKokonaismaarat() {
  kylvomaaraMuuttui(0);
  kylvomaaraMuuttui(1);
}

SiemenlomakkeenTekstit Siemen::tekstit() const {
  SiemenlomakkeenTekstit t;
  for (std::size_t i = 0; i < 2; ++i) {
    t.lajike[i] = lstLajike[i]->currentText();
    t.kgHa[i] = txtKgHa[i]->text();
    t.yhteensa[i] = txtYhteensa[i]->text();
  }
  t.kylvotiheys = txtKylvotiheys->text();
  t.tsp = txtTsp->text();
  t.itavyys = txtItavyys->text();
  return t;
}

void Siemen::OK_Click() {
  // One snapshot serves both the check and the storing, so what is written is exactly what was
  // checked.
  const SiemenlomakkeenTekstit t = tekstit();
  // On an error the window stays open, gSiemenSuunnitelma is untouched, and the focus goes to the
  // variety list or the total of the row at fault.
  if (const auto virhe = TarkistaSiemenlomake(t)) {
    ui::warning(virhe->viesti);
    if (virhe->nimeen)
      lstLajike[size_t(virhe->rivi)]->setFocus();
    else
      txtYhteensa[size_t(virhe->rivi)]->setFocus();
    return;
  }
  SiemenlomakeTietueeseen(t, gSiemenSuunnitelma);
  // The answer is static because NaytaSiemenlomake deletes the window before its caller can read
  // it.
  miKumpiPainike = -1;
  accept();
}

void Siemen::paivitaLista(int rivi) {
  // Reloads only when the register reports a change with -1. Choosing row 0 afterwards empties the
  // boxes of this row, whose variety may no longer be in the list.
  if (!lajikerekisteri() || lajikerekisteri()() != -1) return;
  taytaLista(rivi);
  valitseLajike(rivi, 0);
}

// Compares names without outer spaces or letter case, so " Aino" finds "AINO". Each hit runs the
// whole choice step and fills the boxes with the variety's own values; without a hit the row stays
// as it was.
bool Siemen::palautaRivi(int rivi, const QString& nimi) {
  QComboBox* lista = lstLajike[size_t(rivi)];
  const QString haettu = nimi.trimmed().toUpper();
  bool loytyi = false;
  for (int i = 0; i < lista->count(); ++i) {
    if (lista->itemText(i).trimmed().toUpper() != haettu) continue;
    valitseLajike(rivi, i);  // the last match wins
    loytyi = true;
  }
  return loytyi;
}

void TaytaSiemenlomake(const QString& /*lohko*/, float ala, const QString& /*kasvi*/,
                       tSiemenSuunnitelma& siemen) {
  Siemen* s = Siemen::ikkuna(true);
  // Raised before the first box is set, so that neither the plan's texts nor the row choices below
  // start a calculation. It comes down only when both rows are done.
  s->eiLasketa_ = true;
  s->pala_ = ala;
  s->lblPala->setText(text::format(ala, QStringLiteral("0.00")));
  s->lstLajike[0]->setEditText(siemen.lajike0.trimmed());
  s->lstLajike[1]->setEditText(siemen.lajike1.trimmed());
  s->asetaTeksti(s->txtKylvotiheys, text::cstr(siemen.kylvotiheys));
  s->asetaTeksti(s->txtTsp, text::cstr(siemen.tsp));
  s->asetaTeksti(s->txtItavyys, text::cstr(siemen.itavyys));
  s->asetaTeksti(s->txtKgHa[0], text::cstr(siemen.kgHa0));
  s->asetaTeksti(s->txtKgHa[1], text::cstr(siemen.kgHa1));
  s->asetaTeksti(s->txtYhteensa[0], text::cstr(siemen.yhteensa0));
  s->asetaTeksti(s->txtYhteensa[1], text::cstr(siemen.yhteensa1));
  // Choosing "-" empties every box again: the window always opens empty.
  s->valitseLajike(0, 0);
  s->valitseLajike(1, 0);
  s->eiLasketa_ = false;
}

bool AsetaEdellinenSiemensuunnitelma(const tEdellinenSiemen& edellinen, bool toinenSiemen) {
  // Does not create the window: without an earlier TaytaSiemenlomake there would be no area to
  // work with.
  Siemen* s = Siemen::ikkuna(false);
  if (!s) return false;
  // The flag is put back to its earlier value rather than cleared, so a caller that had already
  // stopped the arithmetic keeps it stopped.
  const bool tallessa = s->eiLasketa_;
  s->eiLasketa_ = true;
  // palautaRivi first fills in the variety's default values, and the remembered figures then
  // replace them. Turning the order round would lose the remembered plan. For a name no longer in
  // the list the figures are left out too.
  if (s->palautaRivi(0, edellinen.lajike0)) {
    s->asetaTeksti(s->txtKylvotiheys, palautettuKokonaisluku(edellinen.kylvotiheys));
    s->asetaTeksti(s->txtTsp, palautettuKokonaisluku(edellinen.tsp));
    s->asetaTeksti(s->txtItavyys, palautettuKokonaisluku(edellinen.itavyys));
    s->asetaTeksti(s->txtKgHa[0], palautettuKylvomaara(edellinen.kgHa0));
    s->kylvomaaraMuuttui(0);
  }
  if (toinenSiemen && s->palautaRivi(1, edellinen.lajike1)) {
    s->asetaTeksti(s->txtKgHa[1], palautettuKylvomaara(edellinen.kgHa1));
    s->kylvomaaraMuuttui(1);
  }
  s->eiLasketa_ = tallessa;
  // The calls above only emptied the totals, as the flag was set. With the flag restored, both are
  // now worked out from the remembered rates.
  s->LaskeKokonaismaarat();
  return true;
}

void NaytaSiemenlomake() {
  // Escape rejects the dialog without passing the "Peruuta" handler, so the answer has to be 0
  // before the window opens, or a -1 from an earlier round would still stand.
  Siemen::miKumpiPainike = 0;
  Siemen* s = Siemen::ikkuna(true);
  s->exec();
  // Deleted after each showing, so the next plan starts from a new window and must be loaded with
  // TaytaSiemenlomake again.
  Siemen::pura();
}

}  // namespace ralvo
