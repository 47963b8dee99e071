// SPDX-License-Identifier: MIT
#include "inputs/forms/Viljavuuskortti.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include "frame/forms/Calculator.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLohko.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/PlanningFlags.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/forms/KeyFilterEdit.h"

namespace ralvo {
namespace {

// Runs the soil card, a dialog that edits one parcel and its samples. eventFilter turns focus
// changes into entering and leaving a field: tuleKenttaan prepares the text for typing, and poistu
// tidies or checks it by the kind of field. AsetaLohkoViljKortille fills the card from gLohko, and
// FRMViljKorttiToGlobRec writes it back once TarkistaKortti has passed. "Hyväksy" then stores
// through the Tallenna hook and closes, while "Uusi" stores through LisaaUusiLohko and empties the
// card for the next parcel. The outcome is left in gLomakeHyvaksytty, -1 for accepted and 0 for
// cancelled.
QLineEdit* uusiKentta(QWidget* vanhempi, const QString& nimi, int leveys) {
  auto* k = new QLineEdit(vanhempi);
  k->setObjectName(nimi);
  k->setFixedWidth(twipsToPx(leveys));
  return k;
}

QLabel* uusiOtsikko(QWidget* vanhempi, const QString& teksti) {
  auto* l = new QLabel(teksti, vanhempi);
  // Plain text keeps Qt from reading a caption that looks like markup as rich text.
  l->setTextFormat(Qt::PlainText);
  return l;
}

// A small calculator drawn for the calculator picture.
QIcon laskimenKuva() {
  QPixmap p(20, 24);
  p.fill(Qt::transparent);
  QPainter m(&p);
  m.setPen(Qt::black);
  m.setBrush(QColor(0xE0, 0xE0, 0xE0));
  m.drawRect(1, 1, 17, 21);
  m.setBrush(QColor(0x90, 0xC0, 0x90));
  m.drawRect(4, 3, 11, 5);
  m.setBrush(Qt::black);
  // Nine keys in a 3 by 3 block: columns at x 4, 8 and 12, rows at y 11, 14 and 17.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) m.drawRect(4 + c * 4, 11 + r * 3, 2, 1);
  return QIcon(p);
}

// Another window or a popup taking or giving back the focus is no entering
// or leaving of the field.
bool toisestaIkkunasta(const QFocusEvent* e) {
  const Qt::FocusReason syy = e->reason();
  return syy == Qt::ActiveWindowFocusReason || syy == Qt::PopupFocusReason ||
         syy == Qt::MenuBarFocusReason;
}

}  // namespace

std::function<void(Viljavuuskortti&)>& Viljavuuskortti::tiedotLevylta() {
  static std::function<void(Viljavuuskortti&)> koukku;
  return koukku;
}

Viljavuuskortti::Viljavuuskortti(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("Viljavuuskortti"));
  setWindowTitle(QStringLiteral("Viljavuuskortti"));
  annaOhjelmanKuvake(this);
  // The order matters: the filters and the emptying need the controls to exist, and "Uusi" is
  // hidden before adjustSize so that the window is measured without it.
  luoOhjaimet();
  kytkeKentat();
  FRMNollaaViljKortinArvot();
  Lisaystila(0);
  adjustSize();
  KeskitaLomake(this);
}

void Viljavuuskortti::luoOhjaimet() {
  auto* paa = new QVBoxLayout(this);
  paa->addWidget(luoLohkonOsa());
  paa->addWidget(luoNaytteenOsa());

  lblKokoLohko = uusiOtsikko(this, QStringLiteral("KOKO LOHKO : "));
  lblKokoLohko->setObjectName(QStringLiteral("lblKokoLohko"));
  QFont lihava = lblKokoLohko->font();
  lihava.setBold(true);
  lblKokoLohko->setFont(lihava);
  cmdUusiLohko = uusiPainike(this, "cmdUusiLohko", QStringLiteral("Uusi"));
  cmdOK = uusiPainike(this, "cmdOK", QStringLiteral("Hyväksy"), Painikekuva::OK);
  cmdPeruuta = uusiPainike(this, "cmdPeruuta", QStringLiteral("Peruuta"), Painikekuva::Hylkaa);
  cmdOhje = uusiPainike(this, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  // The label stands 200 twips left of the first visible button: a hidden
  // "Uusi" takes no room in the row.
  auto* alarivi = new QHBoxLayout;
  alarivi->setSpacing(0);
  alarivi->addStretch();
  alarivi->addWidget(lblKokoLohko);
  alarivi->addSpacing(twipsToPx(200));
  for (QPushButton* b : {cmdUusiLohko, cmdOK, cmdPeruuta, cmdOhje}) {
    // Without autoDefault, Enter in a field does not press one of these buttons and so cannot
    // accept or cancel the card by accident.
    b->setAutoDefault(false);
    b->setMinimumWidth(twipsToPx(1200));
    alarivi->addWidget(b);
    alarivi->addSpacing(twipsToPx(120));
  }
  paa->addLayout(alarivi);

  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdPeruuta, &QPushButton::clicked, this, [this] { cmdPeruuta_Click(); });
  connect(cmdUusiLohko, &QPushButton::clicked, this, [this] { cmdUusiLohko_Click(); });
  connect(cmdOhje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kOhje); });
  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(f1, &QShortcut::activated, this, [this] { NaytaOhje(this, kOhje); });
}

QWidget* Viljavuuskortti::luoLohkonOsa() {
  auto* osa = new QWidget(this);
  auto* g = new QGridLayout(osa);
  g->setContentsMargins(0, 0, 0, 0);
  Lohko = uusiKentta(osa, QStringLiteral("Lohko"), 3000);
  Pala_0 = uusiKentta(osa, QStringLiteral("Pala_0"), 1100);
  txtLohTunnus[0] = uusiKentta(osa, QStringLiteral("txtLohTunnus_0"), 2000);
  txtLohTunnus[1] = uusiKentta(osa, QStringLiteral("txtLohTunnus_1"), 2000);
  // The plan file's columns: a longer name or identifier could not be stored.
  Lohko->setMaxLength(20);
  txtLohTunnus[0]->setMaxLength(20);
  txtLohTunnus[1]->setMaxLength(10);
  imgLaskin = new QToolButton(osa);
  imgLaskin->setObjectName(QStringLiteral("imgLaskin"));
  imgLaskin->setIcon(laskimenKuva());
  imgLaskin->setAutoRaise(true);
  connect(imgLaskin, &QToolButton::clicked, this, [this] { Calculator::nayta(this); });
  g->addWidget(uusiOtsikko(osa, QStringLiteral("Lohkon nimi")), 0, 0);
  g->addWidget(Lohko, 1, 0);
  g->addWidget(uusiOtsikko(osa, QStringLiteral("Lohkon pinta-ala")), 0, 1);
  auto* ala = new QHBoxLayout;
  ala->addWidget(Pala_0);
  ala->addWidget(imgLaskin);
  g->addLayout(ala, 1, 1);
  g->addWidget(uusiOtsikko(osa, QStringLiteral("Peruslohkon tunnus")), 0, 2);
  g->addWidget(txtLohTunnus[0], 1, 2);
  g->addWidget(uusiOtsikko(osa, QStringLiteral("Kasvulohkon tunnus")), 0, 3);
  g->addWidget(txtLohTunnus[1], 1, 3);
  // Column 4 is empty and takes up the spare width, which keeps the fields together on the left.
  g->setColumnStretch(4, 1);
  return osa;
}

void Viljavuuskortti::kytkeKentat() {
  for (QWidget* w : std::initializer_list<QWidget*>{Lohko, Pala_0, txtLohTunnus[0], txtLohTunnus[1],
                                                    txtNaytteenNro, txtNaytteenTunniste, MKerPaks,
                                                    JankonpH, Multavuus, Maalaji})
    w->installEventFilter(this);
  // Every value field needs this filter, or leaving it would never reach poistu and its text would
  // go unchecked.
  for (QLineEdit* k : txtArvo) k->installEventFilter(this);

  ui::installKeyFilter(Lohko,
                       [](const ui::FieldState&, int key) { return EstaErikoismerkit(key); });
  // The identifiers go into the list row as the name does, where "[" opens
  // the crop tag and ";" ends the name.
  for (QLineEdit* k : txtLohTunnus)
    ui::installKeyFilter(k, [](const ui::FieldState&, int key) { return EstaErikoismerkit(key); });
  ui::installKeyFilter(Pala_0, SuodataAla);
  ui::installKeyFilter(txtNaytteenNro,
                       [](const ui::FieldState&, int key) { return SalliNumerot(key); });
  ui::installKeyFilter(MKerPaks, SuodataKerrospaksuus);
  ui::installKeyFilter(JankonpH, SuodataPh);
  for (int i = 0; i < kKortinRivit; ++i)
    ui::installKeyFilter(txtArvo[std::size_t(i)], [i](const ui::FieldState& kentta, int key) {
      // The row is captured by value, so each field is filtered by the rule of its own row.
      return SuodataPitoisuus(i, kentta, key);
    });
}

// Handles focus so that a switch to another window goes unnoticed. Going away skips the leaving
// step and keeps sisalla_; on return the field is still sisalla_, so it is not entered again and
// its text and cursor stay as they were. Where the field's own event method is called here, true
// is returned, because passing the event on would handle it twice.
bool Viljavuuskortti::eventFilter(QObject* kohde, QEvent* e) {
  if (e->type() == QEvent::KeyPress && kohde == Maalaji) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    // Enter in the soil type list does nothing.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
  }
  // Focus coming back from another window enters a field only when it was
  // not in it already: the first field of the card is entered when it shows.
  if (e->type() == QEvent::FocusIn &&
      !(toisestaIkkunasta(static_cast<QFocusEvent*>(e)) && kohde == sisalla_)) {
    sisalla_ = kohde;
    if (auto* kentta = qobject_cast<QLineEdit*>(kohde)) {
      kentta->event(e);  // its own handling first, then ours on top
      tuleKenttaan(kentta);
      return true;
    }
  }
  if (e->type() == QEvent::FocusOut && !toisestaIkkunasta(static_cast<QFocusEvent*>(e))) {
    // Cleared before the leaving step, since that step may move the focus and the field then
    // entered must be recorded as the new one.
    sisalla_ = nullptr;
    kohde->event(e);  // the field's own handling first
    try {
      poistu(kohde);
    } catch (const std::exception&) {
      // An error never leaves an event handler.
    }
    return true;
  }
  return QDialog::eventFilter(kohde, e);
}

void Viljavuuskortti::tuleKenttaan(QLineEdit* kentta) {
  if (std::find(txtArvo.begin(), txtArvo.end(), kentta) != txtArvo.end()) {
    // Only the value fields lose trailing spaces, and before the selection is made, so that it
    // covers the bare value.
    QString t = kentta->text();
    while (t.endsWith(u' ')) t.chop(1);
    if (t != kentta->text()) kentta->setText(t);
  }
  ValitseTekstiTaiTyhjenna(kentta);
  // An identifier ending in "-" is a start to be continued: the selection is dropped and the
  // cursor set last, so typing 5 after "12-" gives "12-5" instead of replacing it.
  if ((kentta == txtLohTunnus[0] || kentta == txtLohTunnus[1]) && kentta->text().endsWith(u'-')) {
    kentta->deselect();
    kentta->end(false);
  }
}

// Picks the leaving step by comparing pointers, so the casts below hold: each branch has already
// matched a known line edit. An object that matches nothing is ignored, and a new field needs its
// own branch here as well as its filter in kytkeKentat.
void Viljavuuskortti::poistu(QObject* kentta) {
  if (kentta == Lohko) {
    Lohko->setText(PoistuNimesta(Lohko->text()));
  } else if (kentta == Pala_0) {
    poistuAlasta();
  } else if (kentta == txtLohTunnus[0] || kentta == txtLohTunnus[1]) {
    auto* k = static_cast<QLineEdit*>(kentta);
    k->setText(PoistuTunnuksesta(k->text()));
  } else if (kentta == txtNaytteenNro || kentta == txtNaytteenTunniste) {
    auto* k = static_cast<QLineEdit*>(kentta);
    k->setText(PoistuNimesta(k->text()));
  } else if (kentta == MKerPaks) {
    poistuKerroksesta();
  } else if (kentta == JankonpH) {
    // This field is not one of the txtArvo rows, so it passes -1 where the pH field of the table
    // passes its row.
    poistuPhsta(JankonpH, -1);
  } else if (kentta == Maalaji || kentta == Multavuus) {
    poistuMaalajista();
  } else {
    for (int i = 0; i < kKortinRivit; ++i)
      if (kentta == txtArvo[std::size_t(i)]) {
        if (i == kRiviPH)
          poistuPhsta(txtArvo[0], kRiviPH);
        else
          poistuPitoisuudesta(i);
      }
  }
}

void Viljavuuskortti::palautaFokus(QWidget* kentta) {
  // Hiding the card also takes the focus from a field; the check keeps the leaving step from
  // pulling it back into a closed window. OtherFocusReason is not among the reasons eventFilter
  // ignores, so the field counts as properly entered.
  if (kentta->isVisible()) kentta->setFocus(Qt::OtherFocusReason);
}

void Viljavuuskortti::poistuAlasta() {
  const tPoistuminen p = PoistuAlasta(Pala_0->text());
  // The tidied text is shown before the question, so the user judges the area as it will be kept.
  // "No" returns to the area; "yes" goes on to the first identifier, because the message box has
  // broken off the move to the next field.
  Pala_0->setText(p.teksti);
  if (!p.kysy) return;
  if (!ui::askYes(QStringLiteral("Onko antamasi pinta-ala oikein"),
                  ui::Ask().parent(this).title(QStringLiteral("Viljavuusarvot"))))
    palautaFokus(Pala_0);
  else
    palautaFokus(txtLohTunnus[0]);
}

// ---------------------------------------------------------------- the parcel part

void Viljavuuskortti::FRMNollaaViljKortinArvot() {
  // "-" marks an empty parcel field, the same sign AsetaEdellinen-style loading is not needed for:
  // the fields hold it until a parcel is loaded or typed.
  for (QLineEdit* k : {Lohko, Pala_0, txtLohTunnus[0], txtLohTunnus[1]})
    k->setText(QStringLiteral("-"));
  TyhjennaNayte();
}

bool Viljavuuskortti::AsetaLohkoViljKortille() {
  try {
    const tLohkonKentat l = LohkoKortille(gLohko);
    Lohko->setText(l.nimi);
    Pala_0->setText(l.ala);
    txtLohTunnus[0]->setText(l.perTunnus);
    txtLohTunnus[1]->setText(l.kasvuTunnus);
    // Samples count from 1. When the first cannot be shown the answer is false, though the parcel
    // fields are already filled, so the caller should not show the card as loaded.
    if (!NaytaNayteIndeksilla(1)) return false;
    miNaytNroLohkolla = 1;
    NaytaNaytteenJarjestys(1);
    return true;
  } catch (const std::exception& e) {
    NaytaVirhe(QStringLiteral("Viljavuuskortti"), QString::fromUtf8(e.what()), 0);
    return false;
  }
}

void Viljavuuskortti::Lisaystila(std::int16_t tila) {
  // Only 1 brings "Uusi" out; any other value hides it.
  cmdUusiLohko->setVisible(tila == 1);
}

tLohkonKentat Viljavuuskortti::lohkonKentat() const {
  return {Lohko->text(), Pala_0->text(), txtLohTunnus[0]->text(), txtLohTunnus[1]->text()};
}

void Viljavuuskortti::FRMViljKorttiToGlobRec() {
  KorttiLohkoon(lohkonKentat(), naytteenKentat(), gLohko);
}

bool Viljavuuskortti::TarkistaKortti() {
  const QString puuttuu = TarkistaLohkonKentat(lohkonKentat());
  if (!puuttuu.isEmpty()) {
    ui::information(puuttuu);
    return false;
  }
  // The sample on screen is stored first, so that the main sample check sees what was just typed.
  // If storing fails, the check is not run.
  return TallennaNayte() && TarkistaPaanayte();
}

void Viljavuuskortti::cmdOK_Click() {
  if (!TarkistaKortti()) return;
  const tLevykeilmoitukset& liput = gSuunnitelmaikkuna.levyke;
  // Asked only when the first flag is set and the second does not suppress it. Any answer but yes
  // leaves the card open with nothing stored.
  if (liput.mbIlmoitaLevykevirheista_1 != 0 && liput.mbEstaVirheilmoitus == 0 &&
      !ui::askYes(QStringLiteral("Olet siirtänyt viljavuustietoja levykkeeltä. Muistithan "
                                 "tarkastaa tietojen oikeellisuuden."),
                  ui::Icon::Information))
    return;
  ui::HourglassGuard tiimalasi;
  FRMViljKorttiToGlobRec();
  // A store that failed has been told: what was typed stays for another try.
  if (Tallenna && !Tallenna()) return;
  // Set only once the store has succeeded; with no Tallenna hook set, the values in gLohko alone
  // count as accepted.
  gLomakeHyvaksytty = -1;
  Lisaystila(0);
  hide();
  done(QDialog::Accepted);
}

void Viljavuuskortti::cmdPeruuta_Click() {
  gLomakeHyvaksytty = 0;
  Lisaystila(0);
  hide();
  done(QDialog::Rejected);
}

void Viljavuuskortti::reject() {
  // Escape and the close box reach QDialog through reject, so they too leave 0 in
  // gLomakeHyvaksytty. There is no loop, as the click handler ends in done and not in reject.
  cmdPeruuta_Click();
}

void Viljavuuskortti::cmdUusiLohko_Click() {
  ui::HourglassGuard tiimalasi;
  if (!TarkistaKortti()) return;
  FRMViljKorttiToGlobRec();
  // Unlike Tallenna in cmdOK_Click, a hook that is not set counts as a failure here. The typed
  // parcel then stays on the card.
  if (!LisaaUusiLohko || !LisaaUusiLohko()) {
    ui::warning(QStringLiteral("Virhe lohkon tietoja tallennettaessa."));
    return;
  }
  // Read before the card is emptied, which overwrites the identifier with "-".
  const QString tunnus = txtLohTunnus[0]->text();
  FRMNollaaViljKortinArvot();
  // The stored parcel's samples have to go before the numbering starts again at 1, or they would
  // appear under the new parcel.
  if (!gLohkonNaytteet.PoistaKaikkiNaytteet()) return;
  miNaytNroLohkolla = 1;
  NaytaNaytteenJarjestys(1);
  const QString alku = SiirrettavaPeruslohkotunnus(tunnus);
  // An empty start leaves the "-" in place; otherwise the new parcel begins with the part carried
  // over from the last one.
  if (!alku.isEmpty()) txtLohTunnus[0]->setText(alku);
  Lohko->setFocus();
}

}  // namespace ralvo
