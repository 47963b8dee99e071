// SPDX-License-Identifier: MIT
// The parcel card's sample area: one sample of gLohkonNaytteet at a time.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "frame/PERUS.h"
#include "frame/forms/ProgramInfo.h"
#include "inputs/forms/Viljavuuskortti.h"
#include "inputs/forms/basLUOKAT_kuvakkeet.h"
#include "inputs/forms/frmNayte.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "platform/ui/BoxPlacement.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/PlaceAside.h"

namespace ralvo {
namespace {

// Builds the sample half of the parcel card and moves one sample at a time between its fields and
// gLohkonNaytteet. Showing runs from a sample through tNaytteenKentat into the fields, and storing
// runs the same way back once the checks have passed. miNaytNroLohkolla says which sample the
// fields belong to; a number that the collection does not hold means a new sample, added on its
// first store. The buttons for a new sample, browsing and the grid store first and stop if that
// fails, so typed values are not lost when the fields are refilled.
QComboBox* uusiLista(QWidget* vanhempi, const QString& nimi, const QStringList& rivit, int leveys) {
  auto* l = new QComboBox(vanhempi);
  l->setObjectName(nimi);
  l->addItems(rivit);
  // Never narrower than its longest value ("Huononlainen").
  l->setFixedWidth(std::max(twipsToPx(leveys), l->sizeHint().width()));
  return l;
}

QLineEdit* uusiKentta(QWidget* vanhempi, const QString& nimi, int leveys) {
  auto* k = new QLineEdit(vanhempi);
  k->setObjectName(nimi);
  k->setFixedWidth(twipsToPx(leveys));
  return k;
}

// findText gives -1 for a text that is not in the list, and that becomes row 0. The blocker keeps
// listeners from taking this for a change by the user.
void asetaLista(QComboBox* lista, const QString& teksti) {
  const QSignalBlocker esto(lista);
  lista->setCurrentIndex(std::max(0, lista->findText(teksti)));
}

float arvo(const QLineEdit* kentta) {
  return static_cast<float>(LukuarvoTekstista(kentta->text()));
}

}  // namespace

// Creates the controls of the sample area under fraNayte, so that Qt deletes them with the frame.
// The member pointers set here are used unchecked by the methods below, so this must run before
// them.
QGroupBox* Viljavuuskortti::luoNaytteenOsa() {
  fraNayte = new QGroupBox(QStringLiteral("VILJAVUUSNÄYTTEEN TIEDOT"), this);
  fraNayte->setObjectName(QStringLiteral("fraNayte"));
  auto* pysty = new QVBoxLayout(fraNayte);

  // Empty until a sample is shown: a new parcel has none to number.
  lblNaytNroLohkolla = new QLabel(fraNayte);
  lblNaytNroLohkolla->setObjectName(QStringLiteral("lblNaytNroLohkolla"));
  lblNaytNroLohkolla->setTextFormat(Qt::PlainText);
  chkOnPaanayte = new QCheckBox(QStringLiteral("LOHKON  PÄÄNÄYTE"), fraNayte);
  chkOnPaanayte->setObjectName(QStringLiteral("chkOnPaanayte"));
  imgPaanaytteenOhje = new QToolButton(fraNayte);
  imgPaanaytteenOhje->setObjectName(QStringLiteral("imgPaanaytteenOhje"));
  imgPaanaytteenOhje->setText(QStringLiteral("?"));
  imgPaanaytteenOhje->setAutoRaise(true);
  auto* ylin = new QHBoxLayout;
  ylin->addWidget(lblNaytNroLohkolla);
  ylin->addStretch();
  ylin->addWidget(chkOnPaanayte);
  ylin->addWidget(imgPaanaytteenOhje);
  pysty->addLayout(ylin);

  auto* keski = new QHBoxLayout;
  auto* maa = new QGridLayout;
  txtNaytteenNro = uusiKentta(fraNayte, QStringLiteral("txtNaytteenNro"), 1000);
  txtNaytteenTunniste = uusiKentta(fraNayte, QStringLiteral("txtNaytteenTunniste"), 2000);
  MKerPaks = uusiKentta(fraNayte, QStringLiteral("MKerPaks"), 600);
  Multavuus = uusiLista(fraNayte, QStringLiteral("Multavuus"), MultavuusLista(), 2600);
  Maalaji = uusiLista(fraNayte, QStringLiteral("Maalaji"), MaalajiLista(), 2600);
  MaalEtuliite = uusiLista(fraNayte, QStringLiteral("MaalEtuliite"), EtuliiteLista(), 2600);
  JankonMaalaji = uusiLista(fraNayte, QStringLiteral("JankonMaalaji"), MaalajiLista(), 2600);
  JankonpH = uusiKentta(fraNayte, QStringLiteral("JankonpH"), 600);
  const std::pair<const char*, QWidget*> maarivit[] = {{"Numero kartalla", txtNaytteenNro},
                                                       {"Tunniste kartalla", txtNaytteenTunniste},
                                                       {"Muokauskerrok-\nsen paksuus", MKerPaks},
                                                       {"Multavuus", Multavuus},
                                                       {"Maalaji", Maalaji},
                                                       {"Maalajin etuliite", MaalEtuliite},
                                                       {"Jankon maalaji", JankonMaalaji},
                                                       {"Jankon pH", JankonpH}};
  int r = 0;
  for (const auto& [otsikko, ohjain] : maarivit) {
    maa->addWidget(new QLabel(QString::fromUtf8(otsikko), fraNayte), r, 0);
    maa->addWidget(ohjain, r++, 1, Qt::AlignLeft);
  }
  // r now stands one past the last field, so the empty row takes the spare height and the fields
  // stay together at the top.
  maa->setRowStretch(r, 1);
  keski->addLayout(maa);
  keski->addSpacing(twipsToPx(300));

  auto* arvot = new QGridLayout;
  // Index i ties together one entry of KortinRivit(), its value field, its class list and its
  // class picture. Reading, writing and inferring classes all go by this index, so the arrays must
  // keep the same order.
  for (int i = 0; i < kKortinRivit; ++i) {
    const tKortinRivi& rivi = KortinRivit()[std::size_t(i)];
    const auto j = std::size_t(i);
    arvot->addWidget(new QLabel(QString::fromUtf8(rivi.otsikko), fraNayte), i, 0);
    txtArvo[j] = uusiKentta(fraNayte, QString::fromUtf8(rivi.kentta), 700);
    arvot->addWidget(txtArvo[j], i, 1);
    Viljavuusarvo[j] =
        uusiLista(fraNayte, QStringLiteral("Viljavuusarvo_%1").arg(i), LeimaLista(), 1500);
    arvot->addWidget(Viljavuusarvo[j], i, 2);
    kentanLeima[j] = new QLabel(fraNayte);
    kentanLeima[j]->setObjectName(QStringLiteral("kentanLeima_%1").arg(i));
    // Without the fill the label would let its parent's ground show through instead of the grey,
    // which is also the colour that makes AsetaLuokanKuvake choose the large icon.
    kentanLeima[j]->setAutoFillBackground(true);
    QPalette harmaa = kentanLeima[j]->palette();
    harmaa.setColor(QPalette::Window, kVaaleanHarmaa);
    kentanLeima[j]->setPalette(harmaa);
    arvot->addWidget(kentanLeima[j], i, 3);
    // activated comes from the user's choice and not from setCurrentIndex, so asetaLeima has to
    // redraw the picture itself.
    connect(Viljavuusarvo[j], &QComboBox::activated, this, [this, i] { naytaLeima(i); });
  }
  keski->addLayout(arvot);
  pysty->addLayout(keski);

  chkPaatteleViljavuusluokka =
      new QCheckBox(QStringLiteral("Hae viljavuusluokka kentästä siirryttäessä"), fraNayte);
  chkPaatteleViljavuusluokka->setObjectName(QStringLiteral("chkPaatteleViljavuusluokka"));
  pysty->addWidget(chkPaatteleViljavuusluokka);

  cmdUusiNayte = uusiPainike(fraNayte, "cmdUusiNayte", QStringLiteral("Uusi"));
  cmdPoistaNayte = uusiPainike(fraNayte, "cmdPoistaNayte", QStringLiteral("Poista"));
  cmdSelaa = uusiPainike(fraNayte, "cmdSelaa", QStringLiteral("Selaa >"));
  cmdNayta = uusiPainike(fraNayte, "cmdNayta", QStringLiteral("Näytä ruudukossa"));
  cmdHae = uusiPainike(fraNayte, "cmdHae", QStringLiteral("Tiedot levyltä"));
  // Decided once, while the card is being built: an import set in tiedotLevylta() later leaves
  // this card's button disabled.
  cmdHae->setEnabled(bool(tiedotLevylta()));
  auto* napit = new QHBoxLayout;
  for (QPushButton* b : {cmdUusiNayte, cmdPoistaNayte, cmdSelaa, cmdNayta, cmdHae}) {
    // Push buttons in a QDialog are auto-default, so without this Enter in a field could press one
    // of them.
    b->setAutoDefault(false);
    napit->addWidget(b);
  }
  napit->addStretch();
  pysty->addLayout(napit);

  connect(cmdUusiNayte, &QPushButton::clicked, this, [this] { cmdUusiNayte_Click(); });
  connect(cmdSelaa, &QPushButton::clicked, this, [this] { cmdSelaa_Click(); });
  connect(cmdPoistaNayte, &QPushButton::clicked, this, [this] { cmdPoistaNayte_Click(); });
  connect(cmdNayta, &QPushButton::clicked, this, [this] { cmdNayta_Click(); });
  connect(cmdHae, &QPushButton::clicked, this, [this] {
    if (const auto& hae = tiedotLevylta()) hae(*this);
  });
  connect(imgPaanaytteenOhje, &QToolButton::clicked, this, [this] { imgPaanaytteenOhje_Click(); });
  return fraNayte;
}

// ---------------------------------------------------------------- showing

tNaytteenKentat Viljavuuskortti::naytteenKentat() const {
  tNaytteenKentat k;
  k.numero = txtNaytteenNro->text();
  k.tunniste = txtNaytteenTunniste->text();
  k.paanayte = chkOnPaanayte->isChecked();
  k.mKerPaks = MKerPaks->text();
  k.multavuus = Multavuus->currentText();
  k.maalaji = Maalaji->currentText();
  k.etuliite = MaalEtuliite->currentText();
  k.jankonMaalaji = JankonMaalaji->currentText();
  k.jankonpH = JankonpH->text();
  for (std::size_t i = 0; i < kKortinRivit; ++i) {
    k.arvot[i] = txtArvo[i]->text();
    k.leimat[i] = Viljavuusarvo[i]->currentText();
  }
  return k;
}

// Overwrites every field of the sample, including those that are empty in k. miNaytNroLohkolla and
// the order label are left to the caller.
void Viljavuuskortti::asetaNaytteenKentat(const tNaytteenKentat& k) {
  txtNaytteenNro->setText(k.numero);
  txtNaytteenTunniste->setText(k.tunniste);
  {
    const QSignalBlocker esto(chkOnPaanayte);
    chkOnPaanayte->setChecked(k.paanayte);
  }
  MKerPaks->setText(k.mKerPaks);
  asetaLista(Multavuus, k.multavuus);
  asetaLista(Maalaji, k.maalaji);
  asetaLista(MaalEtuliite, k.etuliite);
  asetaLista(JankonMaalaji, k.jankonMaalaji);
  JankonpH->setText(k.jankonpH);
  for (int i = 0; i < kKortinRivit; ++i) {
    txtArvo[std::size_t(i)]->setText(k.arvot[std::size_t(i)]);
    // The class arrives as text and is turned into a row of LeimaLista(), the list the combo box
    // was filled from; asetaLeima also brings the picture up to date.
    asetaLeima(i, ListanIndeksi(LeimaLista(), k.leimat[std::size_t(i)]));
  }
}

// The shown fields are read first, because asetaNaytteenKentat overwrites everything and the
// main-sample mark and plough layer have to be carried over into the new set. Nothing reaches
// gLohkonNaytteet until the sample is stored.
void Viljavuuskortti::asetaLaboratorionayte(const tLaboratoriosiirto& s, bool nimeksi) {
  const tNaytteenKentat nyt = naytteenKentat();
  tNaytteenKentat k = LaboratorionayteKortille(s.kentat);
  k.paanayte = nyt.paanayte;
  k.mKerPaks = nyt.mKerPaks;
  asetaNaytteenKentat(k);
  if (nimeksi) Lohko->setText(s.lohkonNimi);
}

void Viljavuuskortti::asetaLeima(int rivi, int indeksi) {
  QComboBox* lista = Viljavuusarvo[std::size_t(rivi)];
  {
    const QSignalBlocker esto(lista);
    lista->setCurrentIndex(indeksi);
  }
  naytaLeima(rivi);
}

void Viljavuuskortti::naytaLeima(int rivi) {
  AsetaLuokanKuvake(kentanLeima[std::size_t(rivi)], Viljavuusarvo[std::size_t(rivi)]->currentText(),
                    kVaaleanHarmaa);
}

// A null sample leaves the card as it was. miNaytNroLohkolla has to follow the fields, since
// TallennaNayte uses it to decide which sample they are written to.
void Viljavuuskortti::NaytaNayteKortilla(const clsViljavuusnayte* nayte) {
  if (!nayte) return;
  asetaNaytteenKentat(NayteKortille(*nayte));
  miNaytNroLohkolla = std::int16_t(nayte->naytNroLohkolla);
  NaytaNaytteenJarjestys(miNaytNroLohkolla);
}

// Looks the sample up by its running number. On failure the user is told, and the card keeps the
// previous sample and number.
bool Viljavuuskortti::NaytaNayteNrolla(std::int32_t nro) {
  const NayteRef n = gLohkonNaytteet.LueNayteJarjestysNrolla(nro);
  if (!n) {
    ui::messageBox(QStringLiteral("Virhe näytettä luettaessa: "));
    return false;
  }
  NaytaNayteKortilla(n.get());
  return true;
}

// Goes by position in the collection instead of by running number, which cmdSelaa_Click needs when
// the next number is not found.
bool Viljavuuskortti::NaytaNayteIndeksilla(std::int32_t indeksi) {
  const NayteRef n = gLohkonNaytteet.LueNayteIndeksilla(indeksi);
  if (!n) {
    ui::warning(QStringLiteral("Virhe näytettä luettaessa: "));
    return false;
  }
  NaytaNayteKortilla(n.get());
  return true;
}

// The total is read at the moment of the call, so the label must be refreshed after samples are
// added or removed. The tag property keeps the bare number beside the worded text.
void Viljavuuskortti::NaytaNaytteenJarjestys(std::int32_t nro) {
  lblNaytNroLohkolla->setText(NaytteenJarjestysTeksti(nro, gLohkonNaytteet.naytteidenLkm()));
  lblNaytNroLohkolla->setProperty("tag", QString::number(nro));
}

// miNaytNroLohkolla stays as it was; callers that start another sample set it themselves.
void Viljavuuskortti::TyhjennaNayte() {
  asetaNaytteenKentat(tNaytteenKentat());
}

// ---------------------------------------------------------------- storing and checks

bool Viljavuuskortti::TarkistaNaytteenKentat() {
  const QString viesti = ralvo::TarkistaNaytteenKentat(naytteenKentat());
  if (viesti.isEmpty()) return true;
  // Beside the fields it is about, which the user then corrects: the soil
  // type and humus that disagree, else the sample's soil and figures.
  std::vector<const QWidget*> kentat{Maalaji, Multavuus};
  if (viesti != QString::fromUtf8(kMultavuusristiriita))
    for (int i = 0; i < kKortinRivit; ++i) {
      kentat.push_back(txtArvo[std::size_t(i)]);
      kentat.push_back(Viljavuusarvo[std::size_t(i)]);
    }
  const ui::BoxPlacement kenttienVierelle([this, kentat](QWidget* laatikko) {
    ui::placeAside(laatikko, kentat, ui::figuresAndFields(this));
  });
  ui::Message m;
  m.text = viesti;
  m.icon = ui::Icon::Warning;
  m.parent = this;
  ui::showMessage(m);
  return false;
}

// Writes the fields over the sample numbered miNaytNroLohkolla when the collection has one, and
// otherwise adds a new sample with that number. With samples 1 to 3, a shown number 2 is updated,
// while number 4 after "Uusi" is added. On false the typed values are still only in the fields, so
// callers must not refill the card.
bool Viljavuuskortti::TallennaNayte() {
  if (!TarkistaNaytteenKentat()) return false;
  const tNaytteenKentat k = naytteenKentat();
  if (gLohkonNaytteet.OnkoJoukossaNaytettaNro(miNaytNroLohkolla)) {
    // PaivitaNayteKortilta
    const NayteRef n = gLohkonNaytteet.LueNayteJarjestysNrolla(miNaytNroLohkolla);
    if (!n) return false;
    // An exception from the conversion is told here and becomes false, because Qt does not support
    // exceptions that escape from a slot.
    try {
      KorttiNaytteeseen(k, *n);
    } catch (const std::exception& e) {
      ui::messageBox(QStringLiteral("Näytteen tallentaminen ei onnistu. ") +
                     QString::fromUtf8(e.what()));
      return false;
    }
    return true;
  }
  return LisaaNayteKortilta(gLohkonNaytteet, miNaytNroLohkolla, k);
}

// Settles which sample is the main one and returns true only when that is done. Having no samples
// gives false without a message from here. A lone sample needs no question; with more, the marked
// one is brought onto the card and the user must confirm it.
bool Viljavuuskortti::TarkistaPaanayte() {
  const int lkm = gLohkonNaytteet.naytteidenLkm();
  // With at most one sample the marks are not counted and 0 is passed.
  const tPaanaytepaatos p =
      PaataPaanaytteesta(lkm, lkm > 1 ? gLohkonNaytteet.MontakoPaanaytetta() : 0);
  switch (p.tila) {
    case Paanaytetila::EiNaytteita:
      return false;
    case Paanaytetila::Virhe: {
      ui::Message m;
      m.text = p.viesti;
      m.icon = p.varoitus ? ui::Icon::Warning : ui::Icon::None;
      m.helpContext = p.varoitus ? kPaanaytteenOhje : 0;
      m.parent = this;
      ui::showMessage(m);
      return false;
    }
    case Paanaytetila::Yksi:
      // Renumbering comes first because the mark is set by running number, and number 1 has to
      // exist for it.
      gLohkonNaytteet.NumeroiNaytteet();
      gLohkonNaytteet.TeePaanayteNayteestaNroX(1);
      break;
    case Paanaytetila::Useita:
      break;
  }
  const std::int32_t nro = gLohkonNaytteet.MikaOnPaanayte();
  if (!NaytaNayteNrolla(nro)) return false;
  if (lkm == 1) return true;
  // The question quotes txtNaytteenNro, which NaytaNayteNrolla has just filled, so the two must
  // stay in this order. Any answer but yes fails the check and leaves that sample on the card.
  if (!ui::askYes(PaanaytekysymysTeksti(txtNaytteenNro->text(), nro),
                  ui::Ask().parent(this).help(kPaanaytteenOhje)))
    return false;
  gLohkonNaytteet.TeePaanayteNayteestaNroX(nro);
  return true;
}

// ---------------------------------------------------------------- leaving a field

void Viljavuuskortti::poistuPhsta(QLineEdit* kentta, int rivi) {
  const bool onPh = rivi == kRiviPH;
  const tPoistuminen p = PoistuPhsta(kentta->text(), onPh ? 9.0 : 8.0);
  kentta->setText(p.teksti);
  if (!p.kelpaa) {
    ui::beep();
    ui::warning(QString::fromUtf8(onPh ? kPhVali9 : kPhVali8));
    palautaFokus(kentta);
    return;
  }
  if (onPh) paattele(kRiviPH);
}

// The layer thickness takes no part in the class rules, so nothing is inferred after it.
void Viljavuuskortti::poistuKerroksesta() {
  const tPoistuminen p = PoistuKerroksesta(MKerPaks->text());
  MKerPaks->setText(p.teksti);
  if (p.kelpaa) return;
  ui::beep();
  ui::warning(QString::fromUtf8(kKerrosVali));
  palautaFokus(MKerPaks);
}

void Viljavuuskortti::poistuMaalajista() {
  asetaLista(Multavuus, KorjaaMultavuus(Maalaji->currentText(), Multavuus->currentText()));
}

// The tidied text must be in the field before paattele runs, since that reads the value from
// there.
void Viljavuuskortti::poistuPitoisuudesta(int rivi) {
  QLineEdit* k = txtArvo[std::size_t(rivi)];
  k->setText(PoistuPitoisuudesta(k->text()));
  paattele(rivi);
}

// The rule needs the row's value together with the soil type, the humus and the pH field. When it
// gives a class, a warning that came with it is not shown; when it gives neither, the class
// already chosen stays.
void Viljavuuskortti::paattele(int rivi) {
  if (!chkPaatteleViljavuusluokka->isChecked()) return;
  const tPaattely p =
      PaatteleViljavuusluokka(rivi, txtArvo[std::size_t(rivi)]->text(), Maalaji->currentText(),
                              Multavuus->currentText(), txtArvo[kRiviPH]->text());
  if (p.asetaLuokka)
    asetaLeima(rivi, ListanIndeksi(LeimaLista(), p.luokka));
  else if (!p.varoitus.isEmpty())
    ui::warning(p.varoitus);
}

// ---------------------------------------------------------------- buttons

void Viljavuuskortti::cmdUusiNayte_Click() {
  if (!TallennaNayte()) return;
  TyhjennaNayte();
  // The new number is one past the count, so with 3 samples the blank card gets number 4. Nothing
  // is added to the collection until the next TallennaNayte.
  miNaytNroLohkolla = std::int16_t(gLohkonNaytteet.naytteidenLkm() + 1);
  NaytaNaytteenJarjestys(miNaytNroLohkolla);
}

void Viljavuuskortti::cmdSelaa_Click() {
  if (!TallennaNayte()) return;
  const int lkm = gLohkonNaytteet.naytteidenLkm();
  const int nyt = miNaytNroLohkolla;
  // The last sample wraps to 1 and an earlier one moves on by one: with 3 samples, 2 goes to 3 and
  // 3 goes to 1. A number beyond the count gives 0. If the collection lacks the resulting number,
  // the sample at index 1 is shown instead.
  const int seuraava = nyt == lkm ? 1 : nyt < lkm ? nyt + 1 : 0;
  if (gLohkonNaytteet.OnkoJoukossaNaytettaNro(seuraava))
    NaytaNayteNrolla(seuraava);
  else
    NaytaNayteIndeksilla(1);
  // With a single sample the browsing comes back to the same one, and the beep is the only sign of
  // the press.
  if (lkm == 1) ui::beep();
}

// A sample that was never stored has no entry in the collection, so only its fields are dropped.
// After a removal the rest are renumbered and the last one is shown: with number 2 of 3 removed,
// the remaining two become 1 and 2, and number 2 comes onto the card.
void Viljavuuskortti::cmdPoistaNayte_Click() {
  if (!ui::askYes(QStringLiteral("Haluatko todella poistaa näytteen tiedot?"),
                  ui::Ask().defaultNo().parent(this)))
    return;
  if (gLohkonNaytteet.OnkoJoukossaNaytettaNro(miNaytNroLohkolla)) {
    if (!gLohkonNaytteet.PoistaNayte(miNaytNroLohkolla)) {
      ui::warning(QStringLiteral("Virhe näytettä poistettaessa."));
      return;
    }
    gLohkonNaytteet.NumeroiNaytteet();
  }
  const int lkm = gLohkonNaytteet.naytteidenLkm();
  if (lkm > 0 && gLohkonNaytteet.OnkoJoukossaNaytettaNro(lkm)) {
    NaytaNayteNrolla(lkm);
    return;
  }
  // With nothing to show, the blank card stands as number 1 and joins the collection when it is
  // next stored.
  TyhjennaNayte();
  miNaytNroLohkolla = 1;
  NaytaNaytteenJarjestys(1);
}

void Viljavuuskortti::cmdNayta_Click() {
  // Stored first so that the collection handed to the grid includes what was just typed.
  if (!TallennaNayte()) return;
  frmNayte ikkuna(this);
  // v reads rows 0 to 8 in the order of KortinRivit(). The arguments below depend on that order,
  // so a change of rows has to be carried over here.
  const auto v = [&](int i) { return arvo(txtArvo[std::size_t(i)]); };
  if (!ikkuna.NaytaNaytteenTiedot(&gLohkonNaytteet, Lohko->text(), txtNaytteenNro->text(),
                                  Maalaji->currentText(), Multavuus->currentText(), v(0), v(1),
                                  v(2), v(3), v(4), v(5), v(6), v(7), v(8)))
    ui::warning(
        QStringLiteral("Viljavuusnäytettä ei voida piirtää. Tarkista ovatko kaikki "
                       "tarvittavat kentät täytetty."));
}

void Viljavuuskortti::imgPaanaytteenOhje_Click() {
  ui::Message m;
  m.text = QStringLiteral(
               "Ohjelma hakee koko lohkon N-suosituksen  VAIN yhden näytteen maalajin "
               "perusteella. ") +
           QStringLiteral(
               "Jos näytteitä on useampia, niin tällä valintaruudulla osoitetaan, "
               "mikä näyte edustaa maalajinsa puolesta parhaiten KOKO lohkoa.");
  m.icon = ui::Icon::Information;
  m.helpContext = kPaanaytteenOhje;
  m.parent = this;
  ui::showMessage(m);
}

}  // namespace ralvo
