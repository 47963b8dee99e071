// SPDX-License-Identifier: MIT
#include "inputs/forms/frmKalinValinta.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "frame/PERUS.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "frame/forms/frmRivilaskin.h"
#include "inputs/forms/DialogParts.h"
#include "inputs/forms/basLUOKAT_kuvakkeet.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLohko.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "planwindow/PlanningFlags.h"
#include "platform/Error.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/KeyFilterEdit.h"
#include "platform/ui/forms/SelectOnEntry.h"
#include "platform/ui/forms/TabStops.h"
#include "rules/basKALKKI.h"

namespace ralvo {
namespace {

// Runs the liming window: it takes the parcel in gLohko, works out a target pH, a product and a
// dose, and on acceptance leaves them in gKalkitussuunnitelma. One window is kept and reused;
// NaytaKalkinvalinta opens it and avaa refills it each time. A crop choice sets the target, a new
// target resets product and dose, and the product gives the dose, from which the total and the pH
// estimate follow. taytetaan_ silences the handlers while code fills the fields, and
// laskeYhteensa_ decides whether a new dose may overwrite the total. The outcome is told through
// gLomakeHyvaksytty.
const QString kEiArvoa = QStringLiteral(" ?");

// The crop options.
constexpr KalkinKasvi kKasvit[] = {
    {"Vilja, nurmi ym.", "(normaali pH-tavoite)", "Hyvä"},
    {"Ruokaperuna", "(alhainen pH-tavoite)", "Tyydyttävä"},
    {"Sokerijuurikas", "(korkea pH-tavoite)", "Korkea"},
};
// Index of the potato row in kKasvit, compared with valittuKasvi() to choose the dose limit, so it
// must follow if the rows are reordered.
constexpr int kPeruna = 1;

// The one window is held by a QPointer, which turns null when the window is deleted, be it by
// pura(), by its owner or by deleteLater().
QPointer<frmKalinValinta>& ikkuna() {
  static QPointer<frmKalinValinta> f;
  return f;
}

}  // namespace

frmKalinValinta::frmKalinValinta(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmKalinValinta"));
  setWindowTitle(QStringLiteral("Kalkin valinta"));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
  // Laid out first: centring goes by the window's own size.
  adjustSize();
  KeskitaLomake(this);
  taytetaan_ = true;
  tyhjennaKasvit();
  txtTavoitepH->clear();
  txtTha->setText(QStringLiteral("0"));
  txtYhteensa->setText(QStringLiteral("0"));
  txtArvioituPH->setText(kEiArvoa);
  lblNayteNro->clear();
  taytaKalkkilajit();
  taytetaan_ = false;
}

void frmKalinValinta::luoOhjaimet() {
  lblNimi = nimettyLeima(this, QStringLiteral("lblNimi"));
  lblPala = nimettyLeima(this, QStringLiteral("lblPala"));
  lblNayteNro = nimettyLeima(this, QStringLiteral("lblNayteNro"));
  lblpHArvo = nimettyLeima(this, QStringLiteral("lblpHArvo"));
  lblphLeima = nimettyLeima(this, QStringLiteral("lblphLeima"));
  imgPHLeima = nimettyLeima(this, QStringLiteral("imgPHLeima"));
  lblCaArvo = nimettyLeima(this, QStringLiteral("lblCaArvo"));
  lblCaLeima = nimettyLeima(this, QStringLiteral("lblCaLeima"));
  imgCaLeima = nimettyLeima(this, QStringLiteral("imgCaLeima"));
  lblMgArvo = nimettyLeima(this, QStringLiteral("lblMgArvo"));
  lblMgLeima = nimettyLeima(this, QStringLiteral("lblMgLeima"));
  imgMgLeima = nimettyLeima(this, QStringLiteral("imgMgLeima"));
  lblMaalaji = nimettyLeima(this, QStringLiteral("lblMaalaji"));
  lblMultavuus = nimettyLeima(this, QStringLiteral("lblMultavuus"));
  lblCaPerMg = nimettyLeima(this, QStringLiteral("lblCaPerMg"));
  lblEiKalkitusta = nimettyLeima(this, QStringLiteral("lblEiKalkitusta"));
  lblEiKalkitusta->setText(QStringLiteral(
      "Kalkitusta ei tarvita (näytteen pH on sama tai korkeampi kuin tavoite-\npH)  "));
  lblEiKalkitusta->setWordWrap(true);
  lblEiKalkitusta->hide();

  txtTavoitepH = nimettyKentta(this, QStringLiteral("txtTavoitepH"));
  txtTha = nimettyKentta(this, QStringLiteral("txtTha"));
  txtYhteensa = nimettyKentta(this, QStringLiteral("txtYhteensa"));
  txtArvioituPH = nimettyKentta(this, QStringLiteral("txtArvioituPH"));
  txtArvioituPH->setReadOnly(true);
  ui::installKeyFilter(txtTavoitepH, [](const ui::FieldState& f, int key) {
    return RajoitaDesimaaliluku(f, 3, key, 10);
  });
  // A key typed here turns the total back on after txtYhteensa_LostFocus has turned it off, so
  // txtTha_Change calculates it from the new dose.
  ui::installKeyFilter(txtTha, [this](const ui::FieldState& f, int key) {
    laskeYhteensa_ = true;
    return RajoitaKokonaisluku(f, 2, key, 80);
  });
  ui::installKeyFilter(txtYhteensa, [](const ui::FieldState& f, int key) {
    return RajoitaKokonaisluku(f, 3, key, 9999);
  });
  for (QLineEdit* e : {txtTavoitepH, txtTha, txtYhteensa}) valitseTullessa(e);
  // These two need the moment of leaving, which eventFilter picks out of their focus events.
  txtTha->installEventFilter(this);
  txtYhteensa->installEventFilter(this);
  // textEdited is sent for typing and not for setText, so code that writes these fields calls the
  // change handler itself.
  connect(txtTavoitepH, &QLineEdit::textEdited, this, [this] { txtTavoitepH_Change(); });
  connect(txtTha, &QLineEdit::textEdited, this, [this] { txtTha_Change(); });

  lstKalkkilaji = new QListWidget(this);
  lstKalkkilaji->setObjectName(QStringLiteral("lstKalkkilaji"));
  // Code moves the row under a signal blocker: the signal is the user's.
  connect(lstKalkkilaji, &QListWidget::currentRowChanged, this, [this] { lstKalkkilaji_Click(); });

  auto* kasvit = new QGroupBox(QStringLiteral("Tavoite pH:n määräävä kasvi viljelykierossa"), this);
  auto* kasviAsettelu = new QVBoxLayout(kasvit);
  auto* ryhma = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    optKasvi[size_t(i)] = new QRadioButton(QString::fromUtf8(kKasvit[i].teksti), kasvit);
    optKasvi[size_t(i)]->setObjectName(QStringLiteral("optKasvi_%1").arg(i));
    ryhma->addButton(optKasvi[size_t(i)], i);
    kasviAsettelu->addWidget(optKasvi[size_t(i)]);
    kasviAsettelu->addWidget(new QLabel(QString::fromUtf8(kKasvit[i].selite), kasvit));
    // clicked, unlike toggled, is not sent when tyhjennaKasvit clears the options. It does come
    // when the option already chosen is clicked again, which repeats the calculation.
    connect(optKasvi[size_t(i)], &QRadioButton::clicked, this, [this, i] { optKasvi_Click(i); });
  }

  OK = uusiPainike(this, "OK", QStringLiteral("Hyväksy"), Painikekuva::OK);
  Peruuta = uusiPainike(this, "Peruuta", QStringLiteral("Hylkää"), Painikekuva::Hylkaa);
  cmdVaihdaNayte = uusiPainike(this, "cmdVaihdaNayte", QStringLiteral("Vaihda näyte"));
  cmdOhje = uusiPainike(this, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  cmdLaskin = uusiPainike(this, "cmdLaskin", QStringLiteral("Laskin"));
  connect(cmdLaskin, &QPushButton::clicked, this, [] { frmRivilaskin::NaytaModaalisesti(); });
  OK->setAutoDefault(false);
  connect(OK, &QPushButton::clicked, this, [this] { OK_Click(); });
  connect(Peruuta, &QPushButton::clicked, this, [this] { Peruuta_Click(); });
  connect(cmdVaihdaNayte, &QPushButton::clicked, this, [this] { cmdVaihdaNayte_Click(); });
  connect(cmdOhje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kOhje); });

  auto* nayte = new QGroupBox(QStringLiteral("Näytteen tiedot"), this);
  auto* n = new QGridLayout(nayte);
  int r = 0;
  const auto rivi = [&](const QString& teksti, QWidget* arvo, QWidget* kuva = nullptr) {
    n->addWidget(new QLabel(teksti, nayte), r, 0);
    n->addWidget(arvo, r, 1);
    if (kuva) n->addWidget(kuva, r, 2);
    ++r;
  };
  rivi(QStringLiteral("Lohkon nimi:"), lblNimi);
  rivi(QStringLiteral("Pinta-ala:"), lblPala);
  rivi(QStringLiteral("Näyte:"), lblNayteNro);
  rivi(QStringLiteral("pH- arvo:"), lblpHArvo);
  rivi(QStringLiteral("pH- leima:"), lblphLeima, imgPHLeima);
  rivi(QStringLiteral("Ca, mg/l:"), lblCaArvo);
  rivi(QStringLiteral("Ca leima:"), lblCaLeima, imgCaLeima);
  rivi(QStringLiteral("Mg, mg/l:"), lblMgArvo);
  rivi(QStringLiteral("Mg- leima:"), lblMgLeima, imgMgLeima);
  rivi(QStringLiteral("Maalaji:"), lblMaalaji);
  rivi(QStringLiteral("Multavuus:"), lblMultavuus);
  // r has moved past the last row here, so the ratio text gets a row of its own across all three
  // columns.
  n->addWidget(lblCaPerMg, r, 0, 1, 3);

  auto* kalkki = new QGroupBox(QStringLiteral("Kalkkilaji ja -määrä"), this);
  auto* k = new QGridLayout(kalkki);
  k->addWidget(new QLabel(QStringLiteral("Tavoite pH:"), kalkki), 0, 0);
  k->addWidget(txtTavoitepH, 0, 1);
  k->addWidget(new QLabel(QStringLiteral("Kalkkilaji: "), kalkki), 1, 0);
  k->addWidget(lstKalkkilaji, 1, 1);
  k->addWidget(new QLabel(QStringLiteral("t/ ha: "), kalkki), 2, 0);
  k->addWidget(txtTha, 2, 1);
  k->addWidget(new QLabel(QStringLiteral("Yhteensä (t): "), kalkki), 3, 0);
  k->addWidget(txtYhteensa, 3, 1);
  k->addWidget(new QLabel(QStringLiteral("Arvioitu pH kalkituksen jälkeen"), kalkki), 4, 0);
  k->addWidget(txtArvioituPH, 4, 1);
  k->addWidget(lblEiKalkitusta, 5, 0, 1, 2);

  auto* vasen = new QVBoxLayout;
  vasen->addWidget(nayte);
  vasen->addWidget(cmdVaihdaNayte, 0, Qt::AlignLeft);
  auto* oikea = new QVBoxLayout;
  oikea->addWidget(kasvit);
  oikea->addWidget(kalkki);
  kaksiSarakettaJaPainikkeet(this, vasen, oikea, cmdLaskin, {OK, Peruuta, cmdOhje});
}

// kertoimet_ runs parallel to the list, coefficient i belonging to row i, and kerroin() relies on
// it, so both are cleared and filled together. Signals are blocked because this can move the
// current row.
void frmKalinValinta::taytaKalkkilajit() {
  const QSignalBlocker esto(lstKalkkilaji);
  lstKalkkilaji->clear();
  kertoimet_.clear();
  for (const tKalkkilaji& l : kalkkilajitValintaan(gOhjelmanAsetukset.sYhteinenKanta)) {
    auto* item = new QListWidgetItem(l.kalkkinimi, lstKalkkilaji);
    item->setData(Qt::UserRole, l.keyKalkkilaji);
    kertoimet_.push_back(l.maaranKorjauskerroin);
  }
  // The names whole, without a bar to scroll them by.
  ui::fitWidthToRows(lstKalkkilaji);
}

frmKalinValinta* frmKalinValinta::ladattu() {
  return ikkuna().data();
}

// Deleting null does nothing, so this may be called with no window loaded.
void frmKalinValinta::pura() {
  delete ikkuna().data();
}

// Creates the window on the first call or after it was deleted, and omistaja matters only then.
// The callback is dropped afterwards, so that nothing it holds stays in the reused window.
void frmKalinValinta::NaytaKalkinvalinta(QWidget* omistaja, std::function<bool()> tallenna) {
  if (!ikkuna()) ikkuna() = new frmKalinValinta(omistaja);
  const QPointer<frmKalinValinta> f = ikkuna();
  f->tallenna_ = std::move(tallenna);
  f->avaa();
  // Unloaded with its plan while a box waited.
  if (!f) return;
  f->tallenna_ = nullptr;
  // The close box unloads the window; the buttons only hide it.
  if (f->purettu_) f->deleteLater();
}

// Refills the window from gLohko and runs it. Returns false without reaching exec() when the
// window was deleted during the pH warning or when the sample data could not be shown.
bool frmKalinValinta::avaa() {
  taytetaan_ = true;
  purettu_ = false;
  lblNimi->setText(gLohko.Lohko.trimmed());
  pala_ = gLohko.Pala;
  lblPala->setText(text::format(gLohko.Pala, QStringLiteral("0.00")));
  d_ = naytetiedotLohkolta(gLohko);
  lblNayteNro->clear();
  const QPointer<frmKalinValinta> tama(this);
  tarkistaPh();
  if (!tama) return false;
  if (!naytaNaytetiedot()) {
    gLomakeHyvaksytty = 0;
    return false;
  }
  tyhjennaKasvit();
  txtTavoitepH->clear();
  txtTha->clear();
  txtYhteensa->clear();
  txtArvioituPH->setText(kEiArvoa);
  lblEiKalkitusta->hide();
  lblNayteNro->clear();
  taytetaan_ = false;
  // Only OK_Click raises this to -1, so Escape and the close box read as not accepted.
  gLomakeHyvaksytty = 0;
  // The window may be gone when exec() returns, so no member may be touched after it.
  exec();
  return true;
}

// Runs at each opening of the reused window, so the focus starts from the accept button and not
// from where it was left.
void frmKalinValinta::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  OK->setFocus();
}

// NaytaKalkinvalinta reads this flag after exec() has returned, and avaa lowers it for the next
// opening.
void frmKalinValinta::closeEvent(QCloseEvent* e) {
  purettu_ = true;
  QDialog::closeEvent(e);
}

// Watches the dose and total fields being left. The event still goes on to the base class, so the
// field handles its own loss of focus.
bool frmKalinValinta::eventFilter(QObject* kohde, QEvent* e) {
  if (e->type() == QEvent::FocusOut) {
    // Another window taking the focus (a message box) is no leaving.
    const Qt::FocusReason syy = static_cast<QFocusEvent*>(e)->reason();
    if (syy != Qt::ActiveWindowFocusReason && syy != Qt::PopupFocusReason && isVisible()) {
      if (kohde == txtTha) txtTha_LostFocus();
      if (kohde == txtYhteensa) txtYhteensa_LostFocus();
    }
  }
  return QDialog::eventFilter(kohde, e);
}

// Runs the rule function of the same name, which needs ralvo:: to get past this method. A pH in
// its answer replaces the one in d_, so the calculations that follow use it, while gLohko keeps
// its own value.
void frmKalinValinta::tarkistaPh() {
  const tPhTarkistus t = ralvo::tarkistaPh(d_);
  if (!t.varoitus.isEmpty()) ui::messageBox(t.varoitus, ui::Buttons::Ok, ui::Icon::Warning);
  if (!t.phArvo.isEmpty()) d_.phArvo = t.phArvo;
}

// An Error on the way is told here and gives false, with the labels possibly filled only in part.
// avaa then does not run the window, and cmdVaihdaNayte_Click stops.
bool frmKalinValinta::naytaNaytetiedot() {
  try {
    AsetaLuokanKuvake(imgPHLeima, d_.phLuokka, kVaaleanHarmaa);
    AsetaLuokanKuvake(imgCaLeima, d_.caLuokka, kVaaleanHarmaa);
    AsetaLuokanKuvake(imgMgLeima, d_.mgLuokka, kVaaleanHarmaa);
    lblpHArvo->setText(phNaytolle(d_.phArvo));
    lblCaArvo->setText(PistePilkuksi(d_.caArvo));
    lblMgArvo->setText(PistePilkuksi(d_.mgArvo));
    lblphLeima->setText(d_.phLuokka);
    lblCaLeima->setText(d_.caLuokka);
    lblMgLeima->setText(d_.mgLuokka);
    lblMaalaji->setText(d_.maalaji);
    lblMultavuus->setText(d_.multavuus);
    lblCaPerMg->setText(caMgSuhdeTeksti(d_.caArvo, d_.mgArvo));
    return true;
  } catch (const Error& e) {
    NaytaVirhe(QStringLiteral("Kalkitus"), e.description(), e.number(),
               QStringLiteral("Kalkituksen lähtötiedot ovat väärin."));
    return false;
  }
}

void frmKalinValinta::tyhjennaKasvit() {
  // An exclusive group keeps one option set; for none it must let go.
  QButtonGroup* ryhma = optKasvi[0]->group();
  ryhma->setExclusive(false);
  for (QRadioButton* o : optKasvi) o->setChecked(false);
  ryhma->setExclusive(true);
}

// Gives -1 when no option is chosen, which is the state at each opening.
int frmKalinValinta::valittuKasvi() const {
  for (int i = 0; i < 3; ++i)
    if (optKasvi[size_t(i)]->isChecked()) return i;
  return -1;
}

// Row -1 means no selection, and row 0 is the one the window selects to clear the product, so
// neither has a coefficient here. Row 2 gives kertoimet_[2].
std::optional<float> frmKalinValinta::kerroin() const {
  const int r = lstKalkkilaji->currentRow();
  if (r <= 0 || r >= int(kertoimet_.size())) return std::nullopt;
  return kertoimet_[size_t(r)];
}

// Moves the selection without setting off lstKalkkilaji_Click, so a caller that wants the dose to
// follow calls that itself. A row past the end is ignored and the old selection stays.
void frmKalinValinta::valitseTuoterivi(int rivi) {
  if (rivi >= lstKalkkilaji->count()) return;
  const QSignalBlocker esto(lstKalkkilaji);
  lstKalkkilaji->setCurrentRow(rivi);
}

void frmKalinValinta::valitseTuoteSuhteesta() {
  valitseTuoterivi(kalkkilajiCaMgSuhteesta(d_.caArvo, d_.mgArvo, d_.mgLuokka));
}

// Carries a dose set by code on to the total and the estimate, which setText alone would not do.
void frmKalinValinta::asetaTha(const QString& teksti) {
  {
    const QSignalBlocker esto(txtTha);
    txtTha->setText(teksti);
  }
  txtTha_Change();
}

// An estimate needs both a dose other than zero and a chosen product; otherwise the field shows
// kEiArvoa.
void frmKalinValinta::paivitaArvioituPh() {
  const float tHa = kalkinLuku(txtTha->text());
  const std::optional<float> k = kerroin();
  txtArvioituPH->setText(
      tHa != 0 && k ? PistePilkuksi(LaskeSaavutettavaPh(kalkinLuku(d_.phArvo), tHa, *k, d_.maalaji,
                                                        d_.multavuus, d_.etuliite))
                    : kEiArvoa);
}

// Turns a crop into a target pH, the lower bound of its pH class for the sample's soil and humus.
// Option 1, for example, looks up "Tyydyttävä" and puts ala in the target field. When the bounds
// cannot be found, the target is emptied after a warning, which also resets product and dose.
void frmKalinValinta::optKasvi_Click(int indeksi) {
  laskeYhteensa_ = true;
  float ala = 0, yla = 0;
  const QString luokka = QString::fromUtf8(kKasvit[indeksi].luokka);
  if (HaePhLuokanRajat(luokka, d_.maalaji, d_.multavuus, ala, yla)) {
    {
      const QSignalBlocker esto(txtTavoitepH);
      txtTavoitepH->setText(text::strShown(ala));
    }
    // Must come before laske(): it puts the product back to row 0 and the dose to 0, and would
    // wipe out the result if called afterwards.
    txtTavoitepH_Change();
    laske();
  } else {
    ui::messageBox(
        QStringLiteral("Puutteellisten lähtöarvojen takia ei tavoite-pH:ta voida laskea"),
        ui::Buttons::Ok, ui::Icon::Warning);
    {
      const QSignalBlocker esto(txtTavoitepH);
      txtTavoitepH->clear();
    }
    txtTavoitepH_Change();
    txtArvioituPH->setText(kEiArvoa);
  }
}

void frmKalinValinta::txtTavoitepH_Change() {
  if (taytetaan_) return;
  laskeYhteensa_ = true;
  valitseTuoterivi(0);
  lstKalkkilaji_Click();
  const float tavoite = kalkinLuku(txtTavoitepH->text());
  // Without a target there is nothing to compare with.
  lblEiKalkitusta->setVisible(tavoite > 0 && kalkinLuku(d_.phArvo) >= tavoite);
}

// Chooses a product from the Ca and Mg figures and calculates its dose. On failure it falls back
// to row 0, where the dose is 0 and no estimate is shown.
void frmKalinValinta::laske() {
  if (taytetaan_) return;
  taytetaan_ = true;
  valitseTuoteSuhteesta();
  // Has to be lowered again here, because laskeMaara gives up with false while the flag is up.
  taytetaan_ = false;
  if (laskeMaara()) {
    paivitaArvioituPh();
  } else {
    valitseTuoterivi(0);
    lstKalkkilaji_Click();
  }
}

// Calculates the dose from the sample, the target and the chosen product, and writes it when the
// rule returns one. On false the callers clear the product or the dose.
bool frmKalinValinta::laskeMaara() {
  lblEiKalkitusta->hide();
  if (taytetaan_) return false;
  const tKalkkimaara t =
      laskeKalkkimaara(kalkinLuku(d_.phArvo), kalkinLuku(txtTavoitepH->text()), d_, kerroin());
  if (!t.varoitus.isEmpty()) ui::messageBox(t.varoitus, ui::Buttons::Ok, ui::Icon::Warning);
  if (t.eiKalkitusta) lblEiKalkitusta->show();
  if (t.tHa) {
    int maara = *t.tHa;
    // The user may raise a small need to kKalkkiaVahintaan: a result of 3 becomes that minimum on
    // yes and stays 3 on no.
    if (t.kysyNelja &&
        ui::askYes(QStringLiteral("Laskennallinen kalkintarve on alle 4 t/ha. Levityksen "
                                  "kannalta se on liian pieni määrä. Korjataanko 4 tonniin?")))
      maara = kKalkkiaVahintaan;
    // A dose that came with a failed calculation is not shown; the field gets 0 instead.
    asetaTha(t.onnistui ? text::str(maara) : QStringLiteral("0"));
  }
  return t.onnistui;
}

// Row 0 or no row skips laskeMaara, so clearing the product brings no warnings. Raising
// laskeYhteensa_ lets the total follow the dose again, replacing one typed by the user.
void frmKalinValinta::lstKalkkilaji_Click() {
  if (taytetaan_) return;
  laskeYhteensa_ = true;
  if (lstKalkkilaji->currentRow() <= 0 || !laskeMaara()) {
    asetaTha(QStringLiteral("0"));
    txtArvioituPH->setText(kEiArvoa);
  } else {
    paivitaArvioituPh();
  }
}

// The total is dose times area: 4 t/ha on 2.50 ha gives 10. With laskeYhteensa_ down nothing
// happens, which is how a typed total survives the dose derived from it.
void frmKalinValinta::txtTha_Change() {
  if (taytetaan_ || !laskeYhteensa_) return;
  const double yhteensa =
      text::roundFigure(double(kalkinLuku(txtTha->text())) * text::shownDecimal(pala_));
  txtYhteensa->setText(QString::number(qint64(yhteensa)));
  paivitaArvioituPh();
}

void frmKalinValinta::txtTha_LostFocus() {
  paivitaArvioituPh();
}

// Derives a whole dose per hectare from the total: 11 on 2.50 ha is 4.4, shown as 4. An area of
// zero gives dose 0 instead of a division by zero.
void frmKalinValinta::txtYhteensa_LostFocus() {
  const double yhteensa = kalkinLuku(txtYhteensa->text());
  const double tHa = pala_ > 0 ? text::roundFigure(yhteensa / text::shownDecimal(pala_)) : 0;
  // The typed total stays.
  laskeYhteensa_ = false;
  asetaTha(QString::number(qint64(tHa)));
}

// With a target in place the product is chosen anew from the new sample's Ca and Mg; without one
// it goes back to row 0. Either way lstKalkkilaji_Click is called directly to refresh the dose, as
// the row was moved with signals blocked.
void frmKalinValinta::cmdVaihdaNayte_Click() {
  if (!vaihdaNaytteeseen(d_, lblNayteNro, {}, QStringLiteral("Kalkitus"))) return;
  try {
    tarkistaPh();
    if (!naytaNaytetiedot()) return;
    if (kalkinLuku(txtTavoitepH->text()) > 0) {
      taytetaan_ = true;
      valitseTuoteSuhteesta();
      // Lowered before lstKalkkilaji_Click, which returns at once while the flag is up.
      taytetaan_ = false;
    } else {
      valitseTuoterivi(0);
    }
    lstKalkkilaji_Click();
  } catch (const Error& e) {
    NaytaVirhe(QStringLiteral("Kalkitus"), e.description(), e.number());
  }
}

// Without a chosen product there is no coefficient to work out the limit from, so that gives only
// a warning. Above the limit, yes puts in the limit and leaves the window open for another press,
// no keeps the typed dose, and any other answer returns to the dose field. A total of zero needs a
// confirmation.
void frmKalinValinta::OK_Click() {
  if (kalkinLuku(txtYhteensa->text()) != 0) {
    const std::optional<float> k = kerroin();
    if (!k) {
      ui::messageBox(QStringLiteral("Koska annettu kalkkilaji ei ole valittu listasta, ei suurinta "
                                    "kalkitusmäärä ei pystytä tarkistamaan."),
                     ui::Buttons::Ok, ui::Icon::Warning);
    } else {
      const bool peruna = valittuKasvi() == kPeruna;
      const int suurin = suurinKertaannos(*k, peruna);
      if (kalkinLuku(txtTha->text()) > suurin) {
        const int vastaus = ui::question(suurimmanAnnoksenKysymys(peruna, suurin, txtTha->text()),
                                         ui::Buttons::YesNoCancel);
        if (vastaus == ui::Yes) {
          laskeYhteensa_ = true;
          asetaTha(text::str(suurin));
          OK->setFocus();
          return;
        }
        if (vastaus != ui::No) {
          txtTha->setFocus();
          return;
        }
      }
    }
  } else if (!ui::askYes(QStringLiteral(
                 "Lohkon kalkkimäärä on nolla. Siirretäänkö lohko suunnitelmaan?"))) {
    txtYhteensa->setFocus();
    return;
  }
  tKalkitussuunnitelma& s = gKalkitussuunnitelma;
  // The plan is a global that keeps its last contents, so the crop is reset first; with no option
  // chosen it must read -1 and an empty text.
  s.kasvi = -1;
  s.txtKasvi.clear();
  if (const int i = valittuKasvi(); i >= 0) {
    s.kasvi = std::int16_t(i);
    s.txtKasvi = optKasvi[size_t(i)]->text();
  }
  s.tavoitePh = kalkinLuku(txtTavoitepH->text());
  s.tHa = kalkinLuku(txtTha->text());
  s.yhteensa = kalkinLuku(txtYhteensa->text());
  s.txtKalkkilaji = lstKalkkilaji->currentItem() ? lstKalkkilaji->currentItem()->text() : QString();
  // A failed store has been told: the window stays for another try.
  if (tallenna_ && !tallenna_()) return;
  asetaHyvaksytty(true);
}

void frmKalinValinta::Peruuta_Click() {
  asetaHyvaksytty(false);
}

// The flag carries the answer past exec(), with -1 for accepted. done() hides the window but
// leaves it loaded for the next opening.
void frmKalinValinta::asetaHyvaksytty(bool hyvaksytty) {
  gLomakeHyvaksytty = hyvaksytty ? -1 : 0;
  done(hyvaksytty ? Accepted : Rejected);
}

}  // namespace ralvo
