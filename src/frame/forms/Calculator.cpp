// SPDX-License-Identifier: MIT
#include "frame/forms/Calculator.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "frame/PERUS.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "plandb/tLannoite.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/forms/KeyFilterEdit.h"

namespace ralvo {

namespace {

QLabel* naytto(QWidget* vanhempi, const QString& nimi,
               const QString& teksti = QStringLiteral("0")) {
  auto* l = new QLabel(teksti, vanhempi);
  l->setObjectName(nimi);
  l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Keeps a text that looks like markup from being rendered as such.
  l->setTextFormat(Qt::PlainText);
  l->setMinimumWidth(twipsToPx(700));
  return l;
}

QLineEdit* ruutu(QWidget* vanhempi, const QString& nimi) {
  auto* t = new QLineEdit(QStringLiteral("0"), vanhempi);
  t->setObjectName(nimi);
  t->setAlignment(Qt::AlignRight);
  t->setMaximumWidth(twipsToPx(1000));
  return t;
}

// A text that has not changed is left alone, as the whole form is refreshed after each change.
void asetaTeksti(QLabel* l, const QString& s) {
  if (l->text() != s) l->setText(s);
}

// Writes a value of the model into a box without disturbing the user. setText() would move the
// cursor to the end, so an equal text is left alone; the blocked signals keep textChanged from
// taking the program's own write for typing and running the calculation again.
void asetaTeksti(QLineEdit* t, const QString& s) {
  if (t->text() == s) return;
  const QSignalBlocker esto(t);
  t->setText(s);
}

}  // namespace

// Returned by reference, so that the form which owns the target boxes can set the hook and clear
// it. It is one for the whole program, not one for each dialog, and stays empty until someone sets
// it; cmdSiirra_Click allows for that.
std::function<std::optional<tMaaraaLannoiteRuudulla>()>& Calculator::maaraaLannoite() {
  static std::function<std::optional<tMaaraaLannoiteRuudulla>()> koukku;
  return koukku;
}

Calculator::Calculator(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("Calculator"));
  // Must come first: the lines below and naytaLaskin use the widgets made here.
  luoOhjaimet();
  annaOhjelmanKuvake(this);
  const QStringList nimet = Lannoitelaskin::lannoitteidenNimet();
  lstLannoite->addItems(nimet);
  // A combo box selects its first item when items are added to an empty one. Back to -1, so that
  // no fertilizer looks chosen while the model knows of none.
  lstLannoite->setCurrentIndex(-1);
  // Without fertilizers the button that leads to their calculator is off and the four-function one
  // is shown, whatever was used last. naytaLaskin stores that choice too, so it also becomes the
  // remembered one.
  if (nimet.isEmpty()) {
    cmdLannoitelaskin->setEnabled(false);
    naytaLaskin(Laskin::Neli);
  } else {
    naytaLaskin(gLaskinViimeksi);
  }
}

void Calculator::nayta(QWidget* omistaja) {
  // The hourglass covers only the building of the dialog. It is held in an optional so that it can
  // end before exec(), which does not return until the user closes the dialog.
  std::optional<ui::HourglassGuard> tiimalasi(std::in_place);
  Calculator laskin(omistaja);
  tiimalasi.reset();
  laskin.exec();
}

void Calculator::luoOhjaimet() {
  // Both calculators are built at once and live in the same layout; naytaLaskin shows one and
  // hides the other.
  fraNeli = luoNelilaskin();
  fraLannoite = luoLannoitelaskin();
  auto* asettelu = new QVBoxLayout(this);
  // Ties the dialog to the size its layout asks for, so it shrinks and grows with the calculator
  // that is visible.
  asettelu->setSizeConstraint(QLayout::SetFixedSize);
  asettelu->addWidget(fraNeli);
  asettelu->addWidget(fraLannoite);
}

QWidget* Calculator::luoNelilaskin() {
  auto* kehys = new QWidget(this);
  kehys->setObjectName(QStringLiteral("fraNeli"));
  Readout = naytto(kehys, QStringLiteral("Readout"), QStringLiteral("0."));
  Readout->setMinimumWidth(twipsToPx(2600));
  const auto painike = [&](const QString& nimi, const QString& teksti) {
    auto* p = new QPushButton(teksti, kehys);
    p->setObjectName(nimi);
    // In a dialog an auto-default button takes over Enter when it gets the focus. Off here, so
    // that "=" stays the default button.
    p->setAutoDefault(false);
    // The keys go to the button that has the focus, so each button passes them through
    // eventFilter, which turns them into calculator input.
    p->installEventFilter(this);
    return p;
  };
  for (int i = 0; i < 10; ++i) {
    Number[std::size_t(i)] = painike(QStringLiteral("Number_%1").arg(i), QString::number(i));
    connect(Number[std::size_t(i)], &QPushButton::clicked, this, [this, i] {
      neli_.Number(i);
      nelilaskinMuuttui();
    });
  }
  // The order is relied on elsewhere: "=" must stay at index 4, as naytaLaskin makes Operator[4]
  // the default button and eventFilter gives it the focus, and the grid below picks its signs by
  // these indexes.
  const QString merkit[5] = {QStringLiteral("/"), QStringLiteral("+"), QStringLiteral("X"),
                             QStringLiteral("-"), QStringLiteral("=")};
  for (int i = 0; i < 5; ++i) {
    const QString merkki = merkit[i];
    Operator[std::size_t(i)] = painike(QStringLiteral("Operator_%1").arg(i), merkki);
    connect(Operator[std::size_t(i)], &QPushButton::clicked, this, [this, merkki] {
      neli_.Operator(merkki);
      nelilaskinMuuttui();
    });
  }
  // Makes a button that calls one member function of the model without arguments and then
  // refreshes the readout, as the digits and the signs do in their own handlers.
  const auto napilla = [&](const QString& nimi, const QString& teksti, void (Nelilaskin::*f)()) {
    auto* p = painike(nimi, teksti);
    connect(p, &QPushButton::clicked, this, [this, f] {
      (neli_.*f)();
      nelilaskinMuuttui();
    });
    return p;
  };
  auto* piste = napilla(QStringLiteral("Decimal"), QStringLiteral("."), &Nelilaskin::Decimal);
  auto* prosentti = napilla(QStringLiteral("Percent"), QStringLiteral("%"), &Nelilaskin::Percent);
  auto* c = napilla(QStringLiteral("Cancel"), QStringLiteral("C"), &Nelilaskin::Cancel);
  auto* ce = napilla(QStringLiteral("CancelEntry"), QStringLiteral("CE"), &Nelilaskin::CancelEntry);
  cmdLannoitelaskin =
      painike(QStringLiteral("cmdLannoitelaskin"), QStringLiteral("Lannoitelaskin"));
  connect(cmdLannoitelaskin, &QPushButton::clicked, this,
          [this] { naytaLaskin(Laskin::Lannoite); });
  auto* sulje = painike(QStringLiteral("cmdOKNeli"), QStringLiteral("Sulje"));
  asetaPainikkeenKuva(sulje, Painikekuva::Hylkaa);
  connect(sulje, &QPushButton::clicked, this, &QDialog::accept);

  auto* ruudukko = new QGridLayout;
  const auto n = [&](int i) { return Number[std::size_t(i)]; };
  const auto o = [&](int i) { return Operator[std::size_t(i)]; };
  // The places of the keys, row by row: the digits run as on a numeric keypad, with 7 8 9 on top.
  // The signs are picked by index, so the bottom row reads 0, ".", "=", "+". The nullptr leaves
  // its last cell empty, and the loop below skips it.
  QPushButton* rivit[4][5] = {{n(7), n(8), n(9), o(0), c},
                              {n(4), n(5), n(6), o(2), ce},
                              {n(1), n(2), n(3), o(3), prosentti},
                              {n(0), piste, o(4), o(1), nullptr}};
  for (int r = 0; r < 4; ++r)
    for (int s = 0; s < 5; ++s)
      if (rivit[r][s]) ruudukko->addWidget(rivit[r][s], r, s);
  auto* alarivi = new QHBoxLayout;
  alarivi->addWidget(cmdLannoitelaskin);
  alarivi->addStretch();
  alarivi->addWidget(sulje);
  auto* asettelu = new QVBoxLayout(kehys);
  asettelu->setContentsMargins(0, 0, 0, 0);
  asettelu->addWidget(Readout);
  asettelu->addLayout(ruudukko);
  asettelu->addLayout(alarivi);
  return kehys;
}

QWidget* Calculator::luoLannoitelaskin() {
  auto* kehys = new QWidget(this);
  kehys->setObjectName(QStringLiteral("fraLannoite"));
  const auto teksti = [&](const QString& s) { return new QLabel(s, kehys); };
  const auto painike = [&](const char* nimi, const QString& s) {
    auto* p = uusiPainike(kehys, nimi, s);
    p->setAutoDefault(false);
    return p;
  };

  lstLannoite = new QComboBox(kehys);
  lstLannoite->setObjectName(QStringLiteral("lstLannoite"));
  lstLannoite->setMinimumWidth(twipsToPx(2600));
  auto* ravinteet = new QGridLayout;
  ravinteet->addWidget(teksti(QStringLiteral("Lannoite")), 0, 0);
  ravinteet->addWidget(lstLannoite, 0, 1, 1, 3);
  const QString nimet[3] = {QStringLiteral("N"), QStringLiteral("P"), QStringLiteral("K")};
  // Column 0 holds the row captions, so nutrient i stands in column i + 1: N in 1, P in 2 and K in
  // 3. Rows 2, 3 and 4 are the percentage, the need and the supply.
  for (int i = 0; i < 3; ++i) {
    auto* otsake = teksti(nimet[i]);
    otsake->setAlignment(Qt::AlignCenter);
    ravinteet->addWidget(otsake, 1, i + 1);
    // Starts empty and not as "0", since no fertilizer is chosen yet.
    lblPros[std::size_t(i)] = naytto(kehys, QStringLiteral("lblPros_%1").arg(i), QString());
    txtTarve[std::size_t(i)] = ruutu(kehys, QStringLiteral("txtTarve_%1").arg(i));
    lblSaanti[std::size_t(i)] = naytto(kehys, QStringLiteral("lblSaanti_%1").arg(i));
    ravinteet->addWidget(lblPros[std::size_t(i)], 2, i + 1);
    ravinteet->addWidget(txtTarve[std::size_t(i)], 3, i + 1);
    ravinteet->addWidget(lblSaanti[std::size_t(i)], 4, i + 1);
  }
  ravinteet->addWidget(teksti(QStringLiteral("%")), 2, 0);
  ravinteet->addWidget(teksti(QStringLiteral("Tarve kg/ha")), 3, 0);
  ravinteet->addWidget(teksti(QStringLiteral("Saanti kg/ha")), 4, 0);

  txtPala = ruutu(kehys, QStringLiteral("txtPala"));
  txtHinta = ruutu(kehys, QStringLiteral("txtHinta"));
  txtMaara = ruutu(kehys, QStringLiteral("txtMaara"));
  lblKustannus = naytto(kehys, QStringLiteral("lblKustannus"));
  txtKgYht = ruutu(kehys, QStringLiteral("txtKgYht"));
  lblYhtMk = naytto(kehys, QStringLiteral("lblYhtMk"));
  auto* maarat = new QGridLayout;
  maarat->addWidget(teksti(QStringLiteral("P-ala, ha")), 0, 0);
  maarat->addWidget(txtPala, 0, 1);
  maarat->addWidget(teksti(QStringLiteral("Hinta E/kg")), 0, 2);
  maarat->addWidget(txtHinta, 0, 3);
  maarat->addWidget(teksti(QStringLiteral("Levitysmäärä kg/ha")), 1, 0);
  maarat->addWidget(txtMaara, 1, 1);
  maarat->addWidget(teksti(QStringLiteral("Kustannus E/ha")), 1, 2);
  maarat->addWidget(lblKustannus, 1, 3);
  maarat->addWidget(teksti(QStringLiteral("Käyttömäärä yhteensä kg")), 2, 0);
  maarat->addWidget(txtKgYht, 2, 1);
  maarat->addWidget(teksti(QStringLiteral("Kustannus yhteensä E")), 2, 2);
  maarat->addWidget(lblYhtMk, 2, 3);

  auto* muisti = new QGroupBox(QStringLiteral("Lannoitemäärien muisti"), kehys);
  muisti->setObjectName(QStringLiteral("fraMuisti"));
  auto* m = new QGridLayout(muisti);
  m->addWidget(new QLabel(QStringLiteral("Saanti yht./ha"), muisti), 0, 0);
  // The three nutrients share the width of the two value columns.
  auto* ravinnemuisti = new QHBoxLayout;
  for (int i = 0; i < 3; ++i) {
    lblRavinnemuisti[std::size_t(i)] = naytto(muisti, QStringLiteral("lblRavinnemuisti_%1").arg(i));
    ravinnemuisti->addWidget(lblRavinnemuisti[std::size_t(i)]);
  }
  m->addLayout(ravinnemuisti, 0, 1, 1, 3);
  lblMaaranMuisti = naytto(muisti, QStringLiteral("lblMaaranMuisti"));
  lblKustMkHaMuisti = naytto(muisti, QStringLiteral("lblKustMkHaMuisti"));
  lblKustYhtMuisti = naytto(muisti, QStringLiteral("lblKustYhtMuisti"));
  lblMaaraYhtMuisti = naytto(muisti, QStringLiteral("lblMaaraYhtMuisti"));
  m->addWidget(new QLabel(QStringLiteral("Määrä yht. kg/ha"), muisti), 1, 0);
  m->addWidget(lblMaaranMuisti, 1, 1);
  m->addWidget(new QLabel(QStringLiteral("Kustannus yht. E/ha"), muisti), 1, 2);
  m->addWidget(lblKustMkHaMuisti, 1, 3);
  m->addWidget(new QLabel(QStringLiteral("Määrä yht. kg/lohko"), muisti), 2, 0);
  m->addWidget(lblMaaraYhtMuisti, 2, 1);
  m->addWidget(new QLabel(QStringLiteral("Kustannus yht. E/lohko"), muisti), 2, 2);
  m->addWidget(lblKustYhtMuisti, 2, 3);
  cmbNimienMuisti = new QComboBox(muisti);
  cmbNimienMuisti->setObjectName(QStringLiteral("cmbNimienMuisti"));
  // Made as children of the outer frame, but adding them to the grid of the group box makes them
  // children of that box.
  auto* lisaa = painike("cmdLisaaMuistiin", QStringLiteral("M+"));
  auto* nollaa = painike("cmdNollaaMuisti", QStringLiteral("MC"));
  m->addWidget(cmbNimienMuisti, 3, 0, 1, 2);
  m->addWidget(lisaa, 3, 2);
  m->addWidget(nollaa, 3, 3);

  auto* siirra = painike("cmdSiirra", QStringLiteral("Siirrä"));
  auto* neli = painike("cmdNelilaskin", QStringLiteral("Nelilaskin"));
  auto* sulje = uusiPainike(kehys, "cmdOKLannoite", QStringLiteral("Sulje"), Painikekuva::Hylkaa);
  sulje->setAutoDefault(false);
  auto* ohje = uusiPainike(kehys, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  ohje->setAutoDefault(false);
  auto* painikkeet = new QHBoxLayout;
  for (QPushButton* p : {siirra, neli, sulje, ohje}) painikkeet->addWidget(p);

  auto* asettelu = new QVBoxLayout(kehys);
  asettelu->setContentsMargins(0, 0, 0, 0);
  asettelu->addLayout(ravinteet);
  asettelu->addLayout(maarat);
  asettelu->addWidget(muisti);
  asettelu->addLayout(painikkeet);

  // Behaviour.
  connect(lstLannoite, &QComboBox::activated, this, [this](int i) {
    lannoite_.valitseLannoite(i);
    paivitaLannoitelaskin();
  });
  for (int i = 0; i < 3; ++i) {
    QLineEdit* t = txtTarve[std::size_t(i)];
    ui::installKeyFilter(
        t, [](const ui::FieldState& f, int key) { return RajoitaKokonaisluku(f, 3, key, 999); });
    connect(t, &QLineEdit::textChanged, this, [this, i](const QString& s) {
      // Stored before the guard is asked, so that the model has the text of the box even when no
      // calculation follows.
      lannoite_.txtTarve[std::size_t(i)] = s;
      if (lannoite_.tarveVartioitu()) return;
      // The index tells the model which nutrient was typed. The calculation may change other
      // fields, hence the refresh of the whole form and not of one box.
      lannoite_.tarveMuuttui(i);
      paivitaLannoitelaskin();
    });
  }
  ui::installKeyFilter(txtPala, [](const ui::FieldState& f, int key) {
    return RajoitaDesimaaliluku(f, 7, key, 1000);
  });
  ui::installKeyFilter(txtHinta, [](const ui::FieldState& f, int key) {
    return RajoitaDesimaaliluku(f, 7, key, 50);
  });
  // This filter does more than judge the key: it first tells the model that the amount is being
  // typed and refreshes the form, before its answer decides what becomes of the key.
  ui::installKeyFilter(txtMaara, [this](const ui::FieldState& f, int key) {
    lannoite_.maaraaKirjoitetaan();
    paivitaLannoitelaskin();
    return RajoitaKokonaisluku(f, 5, key, 2000);
  });
  ui::installKeyFilter(txtKgYht, [](const ui::FieldState& f, int key) {
    return RajoitaKokonaisluku(f, 5, key, 99999);
  });
  // Ties a box to its field in the model and to the handler that recalculates from it. For
  // txtMaara: the new text goes into the model's txtMaara, maaraMuuttui() works from it, and
  // paivitaLannoitelaskin() writes the results back to the widgets.
  const auto muutos = [this](QLineEdit* t, QString Lannoitelaskin::*kentta,
                             void (Lannoitelaskin::*kasittelija)()) {
    connect(t, &QLineEdit::textChanged, this, [this, t, kentta, kasittelija](const QString& s) {
      // Stored before the handler runs, which reads the field and not the box, and also before the
      // early return, so the total's text is kept even when it is not acted on.
      lannoite_.*kentta = s;
      // The total reacts only to the user's own typing.
      if (t == txtKgYht && !lannoite_.kgYhtKohdistettu) return;
      (lannoite_.*kasittelija)();
      paivitaLannoitelaskin();
    });
  };
  muutos(txtMaara, &Lannoitelaskin::txtMaara, &Lannoitelaskin::maaraMuuttui);
  muutos(txtHinta, &Lannoitelaskin::txtHinta, &Lannoitelaskin::hintaMuuttui);
  muutos(txtPala, &Lannoitelaskin::txtPala, &Lannoitelaskin::palaMuuttui);
  muutos(txtKgYht, &Lannoitelaskin::txtKgYht, &Lannoitelaskin::kgYhtMuuttui);
  // Lets eventFilter see the focus come and go in these boxes; for txtKgYht that sets the flag
  // which the handler above tests.
  for (QLineEdit* t :
       {txtTarve[0], txtTarve[1], txtTarve[2], txtPala, txtHinta, txtMaara, txtKgYht})
    t->installEventFilter(this);

  connect(lisaa, &QPushButton::clicked, this, [this] {
    lannoite_.lisaaMuistiin();
    paivitaLannoitelaskin();
  });
  connect(nollaa, &QPushButton::clicked, this, [this] {
    lannoite_.nollaaMuisti();
    paivitaLannoitelaskin();
  });
  connect(siirra, &QPushButton::clicked, this, [this] { cmdSiirra_Click(); });
  connect(neli, &QPushButton::clicked, this, [this] { naytaLaskin(Laskin::Neli); });
  connect(sulje, &QPushButton::clicked, this, &QDialog::accept);
  connect(ohje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kOhje); });
  return kehys;
}

// Swaps the visible calculator and is used both for the first showing and for the two switch
// buttons. The widgets of both must exist, as it touches both frames and the "=" button.
void Calculator::naytaLaskin(Laskin laskin) {
  const bool lannoite = laskin == Laskin::Lannoite;
  fraNeli->setVisible(!lannoite);
  fraLannoite->setVisible(lannoite);
  // "=" answers Enter only while the four-function calculator is shown.
  Operator[4]->setDefault(!lannoite);
  setWindowTitle(lannoite ? QStringLiteral("Lannoitelaskin") : QStringLiteral("Nelilaskin"));
  // After the frames are switched, so that the size is that of the visible one, and before the
  // centring below, which depends on the size.
  adjustSize();
  // Read by the constructor, so the next dialog opens with the calculator used last.
  gLaskinViimeksi = laskin;
  KeskitaLomake(this);
}

void Calculator::nelilaskinMuuttui() {
  // The readout keeps its point for the keys; the user reads the comma.
  Readout->setText(PistePilkuksi(neli_.naytto()));
}

// Copies the model to the widgets, one way only. The handlers call it after the model has changed;
// since asetaTeksti blocks the signals of the boxes, it does not call the handlers in turn.
void Calculator::paivitaLannoitelaskin() {
  const Lannoitelaskin& l = lannoite_;
  for (std::size_t i = 0; i < 3; ++i) {
    asetaTeksti(lblPros[i], l.lblPros[i]);
    asetaTeksti(txtTarve[i], l.txtTarve[i]);
    asetaTeksti(lblSaanti[i], l.lblSaanti[i]);
    asetaTeksti(lblRavinnemuisti[i], l.lblRavinnemuisti[i]);
  }
  asetaTeksti(txtPala, l.txtPala);
  asetaTeksti(txtHinta, l.txtHinta);
  asetaTeksti(txtMaara, l.txtMaara);
  asetaTeksti(lblKustannus, l.lblKustannus);
  asetaTeksti(txtKgYht, l.txtKgYht);
  asetaTeksti(lblYhtMk, l.lblYhtMk);
  asetaTeksti(lblMaaranMuisti, l.lblMaaranMuisti);
  asetaTeksti(lblKustMkHaMuisti, l.lblKustMkHaMuisti);
  asetaTeksti(lblKustYhtMuisti, l.lblKustYhtMuisti);
  asetaTeksti(lblMaaraYhtMuisti, l.lblMaaraYhtMuisti);
  // The list is rebuilt only when its names differ from the model's, so typing in another box does
  // not clear and refill it.
  QStringList nyt;
  for (int i = 0; i < cmbNimienMuisti->count(); ++i) nyt << cmbNimienMuisti->itemText(i);
  if (nyt != l.cmbNimienMuisti) {
    cmbNimienMuisti->clear();
    cmbNimienMuisti->addItems(l.cmbNimienMuisti);
  }
  // Set on every refresh, because clear() has dropped the selection when the list was rebuilt.
  cmbNimienMuisti->setCurrentIndex(l.cmbNimienMuistiValittu);
}

void Calculator::cmdSiirra_Click() {
  const auto& koukku = maaraaLannoite();
  // A hook that is not set and one that returns nothing mean the same: there is no form to move
  // the values to.
  const std::optional<tMaaraaLannoiteRuudulla> kohde = koukku ? koukku() : std::nullopt;
  // All four widgets are required up front, since whether the spring or the autumn pair is used is
  // known only after siirronKohde has decided.
  if (!kohde || !kohde->lstKevatlannoite || !kohde->lstSyyslannoite || !kohde->txtKevatmaara ||
      !kohde->txtSyysmaara) {
    ui::warning(
        QStringLiteral("Siirtäminen voidaan suorittaa vain Määrää-lomakkeen ollessa ruudulla."));
    return;
  }
  // Decides from the kind of crop, the spring list's present choice and length, and the fertilizer
  // chosen here. Its answer picks the autumn or the spring pair, and the list position to select.
  const SiirronKohde k =
      siirronKohde(kohde->pubSyysvilja, kohde->lstKevatlannoite->currentIndex(),
                   lstLannoite->currentIndex(), kohde->lstKevatlannoite->count());
  QComboBox* lista = k.syys ? kohde->lstSyyslannoite : kohde->lstKevatlannoite;
  QLineEdit* maara = k.syys ? kohde->txtSyysmaara : kohde->txtKevatmaara;
  // A negative position leaves the form's own choice as it is; the amount is still moved.
  if (k.listanPaikka >= 0) lista->setCurrentIndex(k.listanPaikka);
  maara->setText(txtMaara->text());
  // Closes the calculator, but only after a transfer: the warning above leaves it open.
  accept();
}

// Serves two groups of widgets: the boxes of the fertilizer calculator by their focus events, and
// the buttons of the four-function one by their keys. True means that the event ends here;
// otherwise the base class decides.
bool Calculator::eventFilter(QObject* kohde, QEvent* e) {
  if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
    const bool sisaan = e->type() == QEvent::FocusIn;
    // True only while the user is in the box of the total. The textChanged handler asks for it, so
    // a change that arrives without the focus does not start a calculation from the total.
    if (kohde == txtKgYht) lannoite_.kgYhtKohdistettu = sisaan;
    if (auto* t = qobject_cast<QLineEdit*>(kohde); t && sisaan) ValitseTekstiTaiTyhjenna(t);
    // The event is passed on, as the box needs it to show its cursor.
    return QDialog::eventFilter(kohde, e);
  }
  // Keys typed in the fertilizer calculator's boxes end here and go their normal way, as the other
  // frame is hidden then.
  if (e->type() != QEvent::KeyPress || !fraNeli->isVisible()) return QDialog::eventFilter(kohde, e);
  auto* ke = static_cast<QKeyEvent*>(e);
  const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
  if (enter) {
    // A digit button keeps the focus after a click. Enter there would fall through to the default
    // button and press "=", so it is stopped with a beep; on the other buttons Enter goes on as
    // usual.
    for (QPushButton* n : Number)
      if (kohde == n) {
        ui::beep();
        return true;
      }
    return QDialog::eventFilter(kohde, e);
  }
  const QString teksti = ke->text();
  // Arrows and Shift give no text, and Escape gives a control character, so they keep their usual
  // meaning. The length is tested first, which makes reading the first character possible.
  if (teksti.size() != 1 || !teksti[0].isPrint()) return QDialog::eventFilter(kohde, e);
  // The model answers whether the character is one of its own. If it is, the readout follows and
  // the event stops here; if not, the button still gets the key.
  const bool oma = neli_.nappain(teksti[0]);
  if (oma) nelilaskinMuuttui();
  // Enter then gives "=".
  Operator[4]->setFocus();
  return oma;
}

}  // namespace ralvo
