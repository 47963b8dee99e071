// SPDX-License-Identifier: MIT
#include "cropforms/companions/forms/frmHivenet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "frame/PERUS.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "inputs/forms/basLUOKAT_kuvakkeet.h"
#include "inputs/forms/frmNayte.h"
#include "plandb/State.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "platform/ui/forms/KeyFilterEdit.h"
#include "platform/ui/forms/SelectOnEntry.h"

namespace ralvo {

namespace {

// Shows the trace-element calculation of malli_ and feeds the user's input to it. Most handlers
// pass one change to malli_ and then call paivita, which redraws every page from it, so the
// widgets hold no results of their own. NaytaHivValinta reuses a single dialog: it gives malli_
// the new inputs with avaa, refreshes, runs the modal loop and returns tulos() only if cmdOK_Click
// set hyvaksytty_. This QPointer turns null by itself when the dialog is deleted, by pura or by
// its parent, and the next ikkuna(true) then builds a new one.
QPointer<frmHivenet> hivenIkkuna;

// The position is the element number that the tabs, pages and widget arrays share. The table
// luokat in luoSivu has the same order, so a reordering must cover them all.
const std::array<const char*, kHivenia> kHivenOtsikot = {"Boori", "Kupari", "Sinkki", "Mangaani",
                                                         "Magnesium"};
const std::array<const char*, kHivenia> kHivenKehotteet = {
    "Kasviryhmä jolle boorilannoitus suunnitellaan",
    "Kasviryhmä jolle kuparilannoitus suunnitellaan",
    "Kasviryhmä jolle sinkkilannoitus suunnitellaan",
    "Kasviryhmä jolle mangaanilannoitus suunnitellaan",
    "Kasviryhmä jolle magnesiumlannoitus suunnitellaan"};

// The tab number makes the object names unique: "cmbLannoite" on tab 4 becomes "cmbLannoite_4".
QString hivenNimi(const char* perus, int tab) {
  return QLatin1String(perus) + QStringLiteral("_%1").arg(tab);
}

QLabel* hivenArvo(QWidget* vanhempi, const char* nimi, int tab) {
  auto* l = new QLabel(vanhempi);
  l->setObjectName(hivenNimi(nimi, tab));
  // Plain text keeps Qt from reading a value that looks like markup as rich text.
  l->setTextFormat(Qt::PlainText);
  return l;
}

QLineEdit* hivenKentta(QWidget* vanhempi, const char* nimi, int tab) {
  auto* e = new QLineEdit(vanhempi);
  e->setObjectName(hivenNimi(nimi, tab));
  valitseTullessa(e);
  return e;
}

// setText moves the cursor to the end. paivita runs at each keystroke in the amount field, so
// without the comparison a user correcting the middle of a number would lose the place.
void asetaHivenTeksti(QLineEdit* e, const QString& t) {
  if (e->text() != t) e->setText(t);
}

}  // namespace

frmHivenet::frmHivenet(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmHivenet"));
  setWindowTitle(QStringLiteral("Hivenlannoitus"));
  // The catalogue must be read before luoOhjaimet, because luoSivu fills the fertilizer lists from
  // it. It is read once per loaded dialog, so later changes in the database show only after pura.
  malli_ = HivenValinta(lueHivenlannoitteet(gOhjelmanAsetukset.sYhteinenKanta));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
}

frmHivenet* frmHivenet::ikkuna(bool lataa) {
  if (!hivenIkkuna && lataa) hivenIkkuna = new frmHivenet(nullptr);
  return hivenIkkuna;
}

void frmHivenet::pura() {
  // Deleting null does nothing, so this may be called with no dialog loaded. A pointer kept from
  // an earlier ikkuna call is invalid afterwards.
  delete hivenIkkuna.data();
}

void frmHivenet::luoOhjaimet() {
  auto* kielekkeet = new QHBoxLayout;
  sivut_ = new QStackedWidget(this);
  for (int i = 0; i < kHivenia; ++i) {
    auto* k = new QFrame(this);
    k->setObjectName(hivenNimi("picKieleke", i));
    k->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // Without this the frame would not paint the Window colour that naytaValilehti uses to mark
    // the chosen tab.
    k->setAutoFillBackground(true);
    auto* kl = new QHBoxLayout(k);
    auto* otsikko = new QLabel(QLatin1String(kHivenOtsikot[size_t(i)]), k);
    otsikko->setObjectName(hivenNimi("lblKieleke", i));
    imgKuvake[size_t(i)] = hivenArvo(k, "imgKuvake", i);
    lblValittu[size_t(i)] = hivenArvo(k, "lblValittu", i);
    kl->addWidget(imgKuvake[size_t(i)]);
    kl->addWidget(otsikko);
    kl->addWidget(lblValittu[size_t(i)]);
    // The labels cover much of the frame, so they share its filter and a press on any of them
    // selects the tab.
    for (QWidget* w :
         std::initializer_list<QWidget*>{k, otsikko, imgKuvake[size_t(i)], lblValittu[size_t(i)]})
      w->installEventFilter(this);
    picKieleke[size_t(i)] = k;
    kielekkeet->addWidget(k);
    auto* sivu = new QWidget(sivut_);
    sivu->setObjectName(hivenNimi("picTabKehys", i));
    luoSivu(i, sivu);
    // Pages are added in element order, which lets naytaValilehti use the tab number as the stack
    // index.
    sivut_->addWidget(sivu);
  }
  cmdSelaa = uusiPainike(this, "cmdSelaa", QStringLiteral("Näytteet"));
  cmdHae = uusiPainike(this, "cmdHae", QStringLiteral("Hae kaikki"));
  cmdOK = uusiPainike(this, "cmdOK", QStringLiteral("Hyväksy"), Painikekuva::OK);
  cmdPeruuta = uusiPainike(this, "cmdPeruuta", QStringLiteral("Hylkää"), Painikekuva::Hylkaa);
  cmdOhje = uusiPainike(this, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  for (QPushButton* p : {cmdSelaa, cmdHae, cmdOK, cmdPeruuta, cmdOhje}) p->setAutoDefault(false);
  connect(cmdSelaa, &QPushButton::clicked, this, [this] {
    frmNayte selain(this);
    selain.SelaaNaytteita(&planState().gLohkonNaytteet, planState().gLohko.Lohko);
  });
  connect(cmdHae, &QPushButton::clicked, this, [this] {
    malli_.haeKaikki();
    paivita();
  });
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdPeruuta, &QPushButton::clicked, this, [this] { reject(); });
  connect(cmdOhje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kOhje); });

  auto* alaosa = new QHBoxLayout;
  for (QPushButton* p : {cmdSelaa, cmdHae}) alaosa->addWidget(p);
  alaosa->addStretch();
  for (QPushButton* p : {cmdOK, cmdPeruuta, cmdOhje}) alaosa->addWidget(p);
  auto* asettelu = new QVBoxLayout(this);
  asettelu->addLayout(kielekkeet);
  asettelu->addWidget(sivut_);
  asettelu->addLayout(alaosa);
}

void frmHivenet::luoSivu(int i, QWidget* sivu) {
  const size_t t = size_t(i);
  auto* g = new QGridLayout(sivu);
  cmbKasviryhma[t] = new QComboBox(sivu);
  cmbKasviryhma[t]->setObjectName(hivenNimi("cmbKasviryhma", i));
  cmbKasviryhma[t]->addItems(hivenKasviryhmat(i));
  lblOhje[t] = hivenArvo(sivu, "lblOhje", i);
  lblTarve[t] = hivenArvo(sivu, "lblTarve", i);
  lblVahennys[t] = hivenArvo(sivu, "lblVahennys", i);
  lblJaannos[t] = hivenArvo(sivu, "lblJaannos", i);
  cmbLannoite[t] = new QComboBox(sivu);
  cmbLannoite[t]->setObjectName(hivenNimi("cmbLannoite", i));
  cmbLannoite[t]->setEditable(true);
  // By default Enter would add the typed name to the list, and its rows would no longer match
  // malli_.luettelo(), whose index lannoiteValittu is given.
  cmbLannoite[t]->setInsertPolicy(QComboBox::NoInsert);
  // The first item added becomes current and changes the edit text. editTextChanged is connected
  // further down, so filling the list does not reach malli_.
  for (const tHivenlannoite& l : malli_.luettelo()[t]) cmbLannoite[t]->addItem(l.nimi);
  ui::installKeyFilter(cmbLannoite[t]->lineEdit(), [](const ui::FieldState& f, int key) {
    // The limit works out at 25 characters: with 24 the next key still passes, with 25 only key 8
    // does.
    return key != 8 && f.text.size() > 24 ? 0 : key;
  });
  txtLannoiteKgHa[t] = hivenKentta(sivu, "txtLannoiteKgHa", i);
  ui::installKeyFilter(txtLannoiteKgHa[t], [](const ui::FieldState& f, int key) {
    return RajoitaKokonaisluku(f, 4, key, 9999);
  });
  txtHivenenN[t] = hivenKentta(sivu, "txtHivenenN", i);
  txtHivenenP[t] = hivenKentta(sivu, "txtHivenenP", i);
  txtHivenenK[t] = hivenKentta(sivu, "txtHivenenK", i);
  const std::array<QLineEdit*, 3> npk = {txtHivenenN[t], txtHivenenP[t], txtHivenenK[t]};
  for (int r = 0; r < 3; ++r) {
    ui::installKeyFilter(npk[size_t(r)],
                         [](const ui::FieldState&, int key) { return SalliNumerot(key); });
    // r is 0, 1 or 2 for N, P and K. textEdited comes only from the user's typing, so the values
    // paivita sets do not return to malli_ as input.
    connect(npk[size_t(r)], &QLineEdit::textEdited, this,
            [this, i, r](const QString& teksti) { malli_.paaravinneKirjoitettu(i, r, teksti); });
  }
  cmdVaihdaNayte[t] = uusiPainike(sivu, "cmdVaihdaNayte", QStringLiteral("Vaihda näyte"));
  // uusiPainike was given the bare name, which would be the same on all five pages.
  cmdVaihdaNayte[t]->setObjectName(hivenNimi("cmdVaihdaNayte", i));
  cmdVaihdaNayte[t]->setAutoDefault(false);
  lblNayteNro[t] = hivenArvo(sivu, "lblNayteNro", i);

  // activated is sent for the user's choices only, not for the setCurrentIndex in paivita.
  connect(cmbKasviryhma[t], &QComboBox::activated, this, [this, i](int ryhma) {
    malli_.kasviryhmaValittu(i, ryhma);
    paivita();
  });
  connect(cmbLannoite[t], &QComboBox::activated, this, [this, i](int indeksi) {
    malli_.lannoiteValittu(i, indeksi);
    paivita();
  });
  connect(cmbLannoite[t], &QComboBox::editTextChanged, this, [this, i](const QString& teksti) {
    malli_.lannoiteKirjoitettu(i, teksti);
    paivita();
  });
  connect(txtLannoiteKgHa[t], &QLineEdit::textEdited, this, [this, i](const QString& teksti) {
    malli_.maaraMuuttui(i, teksti);
    paivita();
  });
  cmbLannoite[t]->installEventFilter(this);
  txtLannoiteKgHa[t]->installEventFilter(this);
  connect(cmdVaihdaNayte[t], &QPushButton::clicked, this, [this, i] {
    // Pointers to members choose the class text by element number: for i = 2 the list collects
    // naytZn of each sample.
    static constexpr QString clsViljavuusnayte::*luokat[] = {
        &clsViljavuusnayte::naytB, &clsViljavuusnayte::naytCu, &clsViljavuusnayte::naytZn,
        &clsViljavuusnayte::naytMn, &clsViljavuusnayte::naytMg};
    const clsColLohkonNaytteet& naytteet = planState().gLohkonNaytteet;
    QStringList l;
    // Samples are numbered from 1 to naytteidenLkm() inclusive. One that yields no reference is
    // skipped, so the list can be shorter than the count.
    for (int p = 1; p <= naytteet.naytteidenLkm(); ++p)
      if (const NayteRef n = naytteet.LueNayteIndeksilla(p)) l << (*n).*luokat[i];
    malli_.vaihdaNayte(i, l);
    paivita();
  });

  int r = 0;
  g->addWidget(new QLabel(QString::fromUtf8(kHivenKehotteet[t]), sivu), r, 0, 1, 2);
  g->addWidget(cmbKasviryhma[t], ++r, 0, 1, 2);
  g->addWidget(lblOhje[t], ++r, 0, 1, 2);
  // The first addWidget moves to a new row and the second reuses it, so the caption and its widget
  // stay side by side.
  const auto rivi = [&](const char* teksti, QWidget* w) {
    g->addWidget(new QLabel(QString::fromUtf8(teksti), sivu), ++r, 0);
    g->addWidget(w, r, 1);
  };
  rivi("Tarve kg/ha", lblTarve[t]);
  rivi("Saadaan Y-lannoitteista", lblVahennys[t]);
  rivi("Jää annettavaksi kg/ha", lblJaannos[t]);
  rivi(i == kMagnesium ? "Lannoite" : "Hivenlannoite", cmbLannoite[t]);
  rivi(i == kMagnesium ? "Lannoitetta kg/ha" : "Hivenlannoitetta kg/ha", txtLannoiteKgHa[t]);
  g->addWidget(new QLabel(QStringLiteral("Lannoitteen pääravinteet"), sivu), ++r, 0, 1, 2);
  auto* npkRivi = new QHBoxLayout;
  const char* kirjaimet[] = {"N", "P", "K"};
  for (int k = 0; k < 3; ++k) {
    npkRivi->addWidget(new QLabel(QLatin1String(kirjaimet[k]), sivu));
    npkRivi->addWidget(npk[size_t(k)]);
  }
  g->addLayout(npkRivi, ++r, 0, 1, 2);
  g->addWidget(cmdVaihdaNayte[t], ++r, 0);
  g->addWidget(lblNayteNro[t], r, 1);
  // The magnesium page gets no such box and its pointer stays null, so test
  // chkMarjoillaPerustaminen before using it.
  if (i != kMagnesium) {
    auto* c = new QCheckBox(QStringLiteral("Marjoilla perustamisvaihe"), sivu);
    c->setObjectName(hivenNimi("chkMarjoillaPerustaminen", i));
    // paivita does not set the check boxes; a tick stays as the user left it while the dialog is
    // loaded.
    connect(c, &QCheckBox::toggled, this, [this, i](bool paalla) {
      malli_.marjoillaPerustaminen(i, paalla);
      paivita();
    });
    chkMarjoillaPerustaminen[t] = c;
    g->addWidget(c, ++r, 0, 1, 2);
  }
  if (i == kBoori) {
    chkVihannesSijoittaen = new QCheckBox(QStringLiteral("Vihanneskasveilla sij.lannoitus"), sivu);
    chkVihannesSijoittaen->setObjectName(QStringLiteral("chkVihannesSijoittaen"));
    connect(chkVihannesSijoittaen, &QCheckBox::toggled, this, [this](bool paalla) {
      malli_.vihannesSijoittaen(paalla);
      paivita();
    });
    g->addWidget(chkVihannesSijoittaen, ++r, 0, 1, 2);
  }
  // The empty last row takes the spare height and keeps the controls at the top.
  g->setRowStretch(++r, 1);
}

void frmHivenet::paivita() {
  for (int i = 0; i < kHivenia; ++i) {
    const size_t t = size_t(i);
    const HivenValilehti& v = malli_.valilehti(i);
    {
      // editTextChanged fires for changes made by code too; unblocked, it would call
      // lannoiteKirjoitettu and come back here.
      const QSignalBlocker e1(cmbKasviryhma[t]), e2(cmbLannoite[t]);
      cmbKasviryhma[t]->setCurrentIndex(v.kasviryhma);
      // The index goes first because it replaces the text with the item's name; after that the
      // text from malli_ has the last word. A negative index, with no catalogue item chosen,
      // leaves the list position alone. Equal text is not set again, which spares the cursor while
      // a name is being typed.
      if (v.lannoite >= 0) cmbLannoite[t]->setCurrentIndex(v.lannoite);
      if (cmbLannoite[t]->currentText() != v.lannoiteTeksti)
        cmbLannoite[t]->setEditText(v.lannoiteTeksti);
    }
    lblOhje[t]->setText(v.ohje);
    lblTarve[t]->setText(v.tarve);
    lblVahennys[t]->setText(v.vahennys);
    lblJaannos[t]->setText(v.jaannos);
    lblValittu[t]->setText(v.tila);
    asetaHivenTeksti(txtLannoiteKgHa[t], v.maara);
    asetaHivenTeksti(txtHivenenN[t], v.n);
    asetaHivenTeksti(txtHivenenP[t], v.p);
    asetaHivenTeksti(txtHivenenK[t], v.k);
    lblNayteNro[t]->setText(v.nayteNro);
    lblNayteNro[t]->setVisible(!v.nayteNro.isEmpty());
    AsetaLuokanKuvake(imgKuvake[t], v.kuvake, QColor(0xFF, 0xFF, 0xFF));
  }
}

void frmHivenet::naytaValilehti(int tab) {
  tab_ = tab;
  sivut_->setCurrentIndex(tab);
  for (int i = 0; i < kHivenia; ++i) {
    QPalette p = picKieleke[size_t(i)]->palette();
    p.setColor(QPalette::Window, i == tab ? QColor(Qt::white) : palette().color(QPalette::Button));
    picKieleke[size_t(i)]->setPalette(p);
  }
}

bool frmHivenet::eventFilter(QObject* kohde, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress) {
    for (int i = 0; i < kHivenia; ++i) {
      const auto* w = qobject_cast<QWidget*>(kohde);
      if (w && (w == picKieleke[size_t(i)] || w->parentWidget() == picKieleke[size_t(i)])) {
        naytaValilehti(i);
        return true;
      }
    }
  } else if (e->type() == QEvent::FocusOut) {
    for (int i = 0; i < kHivenia; ++i) {
      // Leaving the amount field lets malli_ finish the entry, and paivita then shows the value it
      // settled on.
      if (kohde == txtLannoiteKgHa[size_t(i)]) {
        malli_.maaraJatetty(i);
        paivita();
      } else if (kohde == cmbLannoite[size_t(i)]) {
        malli_.lannoiteJatetty(i);
        paivita();
      }
    }
  }
  return QDialog::eventFilter(kohde, e);
}

void frmHivenet::cmdOK_Click() {
  if (!malli_.TarkistaHivenmaarat()) {
    // The dialog stays open and turns to the page malli_ points out.
    naytaValilehti(malli_.naytettava());
    return;
  }
  hyvaksytty_ = true;
  accept();
}

std::optional<TraceFertilization> frmHivenet::NaytaHivValinta(int pKasvi,
                                                              const HivenetLannoitteista& annetut,
                                                              const HivenLeimat& leimat,
                                                              bool vbKayta, QWidget* omistaja) {
  frmHivenet* d = ikkuna(true);
  // The Qt::Dialog flag has to be given again: setParent without flags would turn the window into
  // a child widget drawn inside its owner. From here on the owner also deletes the dialog with
  // itself.
  if (omistaja && d->parentWidget() != omistaja) d->setParent(omistaja, Qt::Dialog);
  d->cmdHae->setVisible(vbKayta);
  d->malli_.avaa(pKasvi, annetut, leimat);
  d->naytaValilehti(0);
  d->paivita();
  // The dialog is reused, so an acceptance from the previous opening would otherwise make a
  // cancelled one return a result. Closing by Esc or the window frame leaves it false as well.
  d->hyvaksytty_ = false;
  d->adjustSize();
  KeskitaLomake(d);
  d->exec();
  if (!d->hyvaksytty_) return std::nullopt;
  return d->malli_.tulos();
}

}  // namespace ralvo
