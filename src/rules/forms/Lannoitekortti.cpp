// SPDX-License-Identifier: MIT
#include "rules/forms/Lannoitekortti.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "frame/PERUS.h"
#include "frame/forms/Ohjelma.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "plandb/basTIEDOSTOT_luettelot.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/forms/KeyFilterEdit.h"
#include "platform/ui/forms/SelectOnEntry.h"
#include "rules/FertilizerCatalogue.h"

namespace ralvo {

namespace {

// The order is that of txtRavinne and of KortinKentat::ravinteet: one index serves the label, the
// field and the value, so the three must change together.
const char* const kRavinteet[8] = {"N %", "P %", "K %", "B %", "Cu %", "Zn %", "Mn %", "Mg %"};
// The position is the value stored in KortinKentat::kaytto, so reordering the texts would change
// what saved cards mean.
const char* const kKaytot[4] = {"Viljat, nurmet", "Peruna", "Sokerijuurikas", "Puutarhalannoite"};

// The length limit of a text field counts the text without its padding.
ui::KeyFilter pituusraja(int maksimi) {
  // The limit is captured by value because the filter lives on in the field after this function
  // has returned. With a limit of 5, "AB" followed by three blanks counts as 2 characters.
  return [maksimi](const ui::FieldState& kentta, int key) {
    ui::FieldState rajattu = kentta;
    rajattu.text = kentta.text.trimmed();
    return RajoitaPituus(rajattu, key, maksimi);
  };
}

void asetaVari(QWidget* w, const char* vari) {
  w->setStyleSheet(QStringLiteral("color: %1").arg(QLatin1String(vari)));
}

}  // namespace

// The caller assigns through the returned reference. The button's enabled state is read once,
// while the controls are built, so the hook has to be set before the card is opened.
std::function<void(QWidget*)>& Lannoitekortti::laskin() {
  static std::function<void(QWidget*)> koukku;
  return koukku;
}

// Builds an empty card. NaytaKortti must still call lue, taytaLista and valitseJaNayta, in that
// order, before the card is shown.
Lannoitekortti::Lannoitekortti(KortinToiminto toiminto, const QString& tallennustiedosto)
    : QDialog(Ohjelma::nykyinen()), toiminto_(toiminto), tallennus_(toiminto, tallennustiedosto) {
  setObjectName(QStringLiteral("Lannoitekortti"));
  setWindowTitle(QStringLiteral("Lannoitteet"));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
}

Lannoitekortti::~Lannoitekortti() = default;

// The change handlers are connected before cmdHyvaksy and the other buttons they enable exist. A
// field given text in here would run aloitaMuokkaus on null pointers, so contents are left to
// naytaRivi.
void Lannoitekortti::luoOhjaimet() {
  const auto kentta = [this](const char* nimi) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(nimi));
    // textChanged also fires for text set by the program, which is why naytaRivi blocks signals
    // and raises lataa_ while it fills the card.
    connect(e, &QLineEdit::textChanged, this, [this] { aloitaMuokkaus(); });
    // The filter lets eventFilter tidy the number fields when they lose the focus.
    e->installEventFilter(this);
    valitseTullessa(e);
    return e;
  };
  const auto nimio = [this](const QString& teksti, QWidget* kenelle) {
    auto* l = new QLabel(teksti, this);
    l->setBuddy(kenelle);
    return l;
  };

  lblListanOtsikko = new QLabel(QStringLiteral("Lannoitteet"), this);
  lblListanOtsikko->setObjectName(QStringLiteral("lblListanOtsikko"));
  lstLannoitteet = new QListWidget(this);
  lstLannoitteet->setObjectName(QStringLiteral("lstLannoitteet"));
  lstLannoitteet->setMinimumWidth(twipsToPx(3800));
  // Fires for the arrow keys as well as the mouse, and for row changes made by the program unless
  // the list's signals are blocked.
  connect(lstLannoitteet, &QListWidget::currentRowChanged, this,
          [this] { lstLannoitteet_Click(); });
  connect(lstLannoitteet, &QListWidget::itemDoubleClicked, this,
          [this] { lstLannoitteet_DblClick(); });
  cmdUusi = uusiPainike(this, "cmdUusi", QStringLiteral("Lisää"));
  connect(cmdUusi, &QPushButton::clicked, this, [this] { cmdUusi_Click(); });
  cmdPoista = uusiPainike(this, "cmdPoista", QStringLiteral("Poista"));
  connect(cmdPoista, &QPushButton::clicked, this, [this] { cmdPoista_Click(); });
  cmdLaskin = uusiPainike(this, "cmdLaskin", QString(), Painikekuva::Laskin);
  cmdLaskin->setToolTip(QStringLiteral("Laskin"));
  cmdLaskin->setEnabled(bool(laskin()));
  connect(cmdLaskin, &QPushButton::clicked, this, [this] {
    // Tested again at the click, since calling an empty std::function throws.
    if (laskin()) laskin()(this);
  });

  fraKokoLannoitevalikoima = new QGroupBox(QStringLiteral("Koko lannoitevalikoima"), this);
  fraKokoLannoitevalikoima->setObjectName(QStringLiteral("fraKokoLannoitevalikoima"));
  cmdOK =
      uusiPainike(fraKokoLannoitevalikoima, "cmdOK", QStringLiteral("Hyväksy"), Painikekuva::OK);
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  cmdPeruuta = uusiPainike(fraKokoLannoitevalikoima, "cmdPeruuta", QStringLiteral("Hylkää"),
                           Painikekuva::Hylkaa);
  connect(cmdPeruuta, &QPushButton::clicked, this, [this] { cmdPeruuta_Click(); });
  cmdOhje =
      uusiPainike(fraKokoLannoitevalikoima, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  connect(cmdOhje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kOhje); });
  auto* koko = new QHBoxLayout(fraKokoLannoitevalikoima);
  koko->addWidget(cmdOK);
  koko->addWidget(cmdPeruuta);
  koko->addWidget(cmdOhje);

  txtNimi = kentta("txtNimi");
  ui::installKeyFilter(txtNimi, pituusraja(20));
  txtNimi->setMaxLength(20);  // pasted text too
  txtLyhenne = kentta("txtLyhenne");
  ui::installKeyFilter(txtLyhenne, pituusraja(5));
  txtLyhenne->setMaxLength(5);  // pasted text too
  txtNPK = kentta("txtNPK");
  ui::installKeyFilter(txtNPK, pituusraja(11));
  txtNPK->setMaxLength(11);  // pasted text too
  txtHinta = kentta("txtHinta");
  ui::installKeyFilter(txtHinta, [this](const ui::FieldState& k, int key) {
    // Any key in the price means a new price: the store stamps today.
    hintaMuuttunut_ = true;
    // The old date no longer describes the price being typed. If the edit is discarded, naytaRivi
    // writes the date back from the record.
    lblPvm->setText(QString());
    return RajoitaDesimaaliluku(k, 7, key, 50);
  });
  lblPvm = new QLabel(QStringLiteral("(päivitetty )"), this);
  lblPvm->setObjectName(QStringLiteral("lblPvm"));
  // Beside the boxes, not a box of its own: the typing goes on in the field.
  lblPituus = new QLabel(this);
  lblPituus->setObjectName(QStringLiteral("lblPituus"));
  lblPituus->setMinimumHeight(lblPituus->fontMetrics().height());
  for (QLineEdit* e : {txtNimi, txtLyhenne, txtNPK}) ui::tellLengthBeside(e, lblPituus);

  auto* kortti = new QGridLayout;
  int r = 0;
  kortti->addWidget(nimio(QStringLiteral("Nimi"), txtNimi), r, 0);
  kortti->addWidget(txtNimi, r++, 1, 1, 3);
  kortti->addWidget(nimio(QStringLiteral("Nimen lyhenne"), txtLyhenne), r, 0);
  kortti->addWidget(txtLyhenne, r, 1);
  kortti->addWidget(nimio(QStringLiteral("N-P-K"), txtNPK), r, 2);
  kortti->addWidget(txtNPK, r++, 3);
  kortti->addWidget(lblPituus, r++, 1, 1, 3);
  kortti->addWidget(nimio(QStringLiteral("Hinta E /kg "), txtHinta), r, 0);
  kortti->addWidget(txtHinta, r, 1);
  kortti->addWidget(lblPvm, r++, 2, 1, 2);
  for (int i = 0; i < 8; ++i) {
    QLineEdit* e = kentta(QStringLiteral("txtRavinne_%1").arg(i).toLatin1().constData());
    ui::installKeyFilter(
        e, [](const ui::FieldState& k, int key) { return RajoitaDesimaaliluku(k, 4, key, 50); });
    txtRavinne[std::size_t(i)] = e;
    // Two fields to a grid row, each a label and a box. For i = 5 the row is r + 2, the label goes
    // to column 2 and the box to column 3.
    kortti->addWidget(nimio(QLatin1String(kRavinteet[i]), e), r + i / 2, (i % 2) * 2);
    kortti->addWidget(e, r + i / 2, (i % 2) * 2 + 1);
  }
  // Eight fields in pairs have used four grid rows.
  r += 4;

  auto* kaytto = new QGroupBox(QStringLiteral("Lannoitteen käyttö"), this);
  kaytto->setObjectName(QStringLiteral("fraKaytto"));
  auto* kayttoAsettelu = new QVBoxLayout(kaytto);
  auto* ryhma = new QButtonGroup(this);
  for (int i = 0; i < 4; ++i) {
    auto* b = new QRadioButton(QLatin1String(kKaytot[i]), kaytto);
    b->setObjectName(QStringLiteral("btnKaytto_%1").arg(i));
    // The id is the index into kKaytot, and the group keeps a single button checked.
    ryhma->addButton(b, i);
    // clicked comes from the user only, so the setChecked calls of naytaRivi do not start an edit.
    connect(b, &QRadioButton::clicked, this, [this] { aloitaMuokkaus(); });
    kayttoAsettelu->addWidget(b);
    btnKaytto[std::size_t(i)] = b;
  }
  const auto ruutu = [this](const char* nimi, const QString& teksti) {
    auto* c = new QCheckBox(teksti, this);
    c->setObjectName(QLatin1String(nimi));
    return c;
  };
  chkSallittu = ruutu("chkSallittu", QStringLiteral("Käyttö sallittu"));
  chkZavoRuvo = ruutu("chkZavoRuvo", QStringLiteral("Zavoruvo-lan."));
  chkZazazuvnLannoite = ruutu("chkZazazuvnLannoite", QStringLiteral("Zazazuvn -lan."));
  chkLuomu = ruutu("chkLuomu", QStringLiteral(" Luomu-\nlannoite"));
  connect(chkSallittu, &QCheckBox::clicked, this, [this] { aloitaMuokkaus(); });
  connect(chkLuomu, &QCheckBox::clicked, this, [this] {
    paivitaVarit();
    aloitaMuokkaus();
  });
  // A product belongs to one product line at most.
  const auto linja = [this](QCheckBox* tama, QCheckBox* toinen) {
    // Ticking one line unticks the other, and unticking leaves both off, so a product may belong
    // to neither. The colours are refreshed once both boxes have their final state.
    connect(tama, &QCheckBox::clicked, this, [this, tama, toinen] {
      if (tama->isChecked()) {
        const QSignalBlocker esto(toinen);
        toinen->setChecked(false);
      }
      paivitaVarit();
      aloitaMuokkaus();
    });
  };
  linja(chkZavoRuvo, chkZazazuvnLannoite);
  linja(chkZazazuvnLannoite, chkZavoRuvo);

  cmdHyvaksy = uusiPainike(this, "cmdHyvaksy", QStringLiteral("Hyväksy"), Painikekuva::OK);
  connect(cmdHyvaksy, &QPushButton::clicked, this, [this] { cmdHyvaksy_Click(); });
  cmdHylkaa = uusiPainike(this, "cmdHylkaa", QStringLiteral("Hylkää"), Painikekuva::Hylkaa);
  connect(cmdHylkaa, &QPushButton::clicked, this, [this] { cmdHylkaa_Click(); });
  // Push buttons in a QDialog are auto-default, so Enter typed in a field could otherwise press
  // one of these and approve or discard the entry.
  for (QPushButton* p : {cmdOK, cmdPeruuta, cmdOhje, cmdHyvaksy, cmdHylkaa, cmdUusi, cmdPoista})
    p->setAutoDefault(false);

  lblPaivitysteksti = new QLabel(
      QStringLiteral("Päivitettäessä eivät ENTISET lannoitteet näy listassa eikä niiden tietoja "
                     "voida muuttaa. Listan lannoitteet LISÄTÄÄN entiseen lannoitevalikoimaan. "
                     "Poista turhat lannoitteet listasta."),
      this);
  lblPaivitysteksti->setObjectName(QStringLiteral("lblPaivitysteksti"));
  lblPaivitysteksti->setWordWrap(true);
  lblPaivitysteksti->setVisible(false);

  auto* liput = new QVBoxLayout;
  liput->addWidget(chkSallittu);
  liput->addWidget(chkZavoRuvo);
  liput->addWidget(chkZazazuvnLannoite);
  liput->addWidget(chkLuomu);
  liput->addStretch();
  auto* alaosa = new QHBoxLayout;
  alaosa->addWidget(kaytto);
  alaosa->addLayout(liput);
  kortti->addLayout(alaosa, r++, 0, 1, 4);
  auto* kortinPainikkeet = new QHBoxLayout;
  kortinPainikkeet->addStretch();
  kortinPainikkeet->addWidget(cmdHyvaksy);
  kortinPainikkeet->addWidget(cmdHylkaa);
  kortti->addLayout(kortinPainikkeet, r++, 0, 1, 4);
  kortti->addWidget(lblPaivitysteksti, r++, 0, 1, 4);

  auto* listanPainikkeet = new QHBoxLayout;
  listanPainikkeet->addWidget(cmdUusi);
  listanPainikkeet->addWidget(cmdPoista);
  listanPainikkeet->addWidget(cmdLaskin);
  auto* vasen = new QVBoxLayout;
  vasen->addWidget(lblListanOtsikko);
  vasen->addWidget(lstLannoitteet, 1);
  vasen->addLayout(listanPainikkeet);
  vasen->addWidget(fraKokoLannoitevalikoima);
  auto* asettelu = new QHBoxLayout(this);
  asettelu->addLayout(vasen);
  asettelu->addLayout(kortti, 1);
}

// ---------------------------------------------------------------- opening

void Lannoitekortti::NaytaKortti(const QString& toiminnonTyyppi, const QString& paivityksenTyyppi,
                                 const QString& luettavaTiedosto, QString& tallennustiedosto) {
  // Only the exact text "PERUS" opens the master catalogue; any other text is taken as an update.
  const KortinToiminto toiminto =
      toiminnonTyyppi == QLatin1String("PERUS") ? KortinToiminto::Perus : KortinToiminto::Paivitys;
  Lannoitekortti kortti(toiminto, tallennustiedosto);
  if (toiminto != KortinToiminto::Perus) {
    kortti.lblListanOtsikko->setText(QStringLiteral("Lisättävät lannoitteet"));
    asetaVari(kortti.lblListanOtsikko, "#800000");
    kortti.fraKokoLannoitevalikoima->setTitle(
        QStringLiteral("Lisää lannoitteet lannoitevalikoimaan."));
    asetaVari(kortti.fraKokoLannoitevalikoima, "#800000");
    kortti.lblPaivitysteksti->setVisible(true);
  }
  // Zero means nothing changed and -1 means changed. Approving or deleting an entry sets the flag,
  // and cmdOK_Click, cmdPeruuta_Click and closeEvent decide by it whether to ask, so it must be
  // cleared before the card opens.
  gLannoitteetMuuttuneet = 0;
  ui::setHourglass();
  if (!kortti.lue(paivityksenTyyppi, luettavaTiedosto)) {
    // The pointer is put back before the message, which would otherwise wait for an answer under
    // an hourglass. The card itself is not shown after a failed read.
    ui::restorePointer();
    if (toiminto == KortinToiminto::Perus)
      ui::warning(QStringLiteral("Lannoitetiedostoa ei pystytä lukemaan.") + QLatin1Char('\r') +
                  QStringLiteral("Kopioi alkuperäinen tiedosto ") + QStringLiteral("suunR90.db") +
                  QStringLiteral(" viimeiseltä toimituslevykkeeltä ohjelman hakemistoon ") +
                  gOhjelmanAsetukset.sOhjelmaKansio);
    else
      ui::warning(QStringLiteral("Lannoitetiedostoa ei pystytä lukemaan levyasemasta A:"));
    return;
  }
  kortti.taytaLista();
  const bool kasin =
      toiminto == KortinToiminto::Paivitys && paivityksenTyyppi == QStringLiteral("KÄSIN");
  // A card started by hand has only row 0, the blank entry, to show. Otherwise the first
  // fertilizer is shown, and valitseJaNayta falls back to row 0 if the file held none.
  kortti.valitseJaNayta(kasin ? 0 : 1);
  ui::restorePointer();
  kortti.adjustSize();
  KeskitaLomake(&kortti);
  // The card is a local object: exec blocks until it closes, and the working copy is destroyed on
  // return.
  kortti.exec();
}

bool Lannoitekortti::lue(const QString& paivityksenTyyppi, const QString& luettavaTiedosto) {
  if (toiminto_ == KortinToiminto::Paivitys && paivityksenTyyppi == QStringLiteral("KÄSIN")) {
    // One blank record stands at index 0, the place of the "UUSI" row, so the work list is not
    // empty and list rows equal indexes from the start.
    tyolista_.assign(1, tLannoite());
    return true;
  }
  // Read into a local vector first, so a failed read leaves the work list as it was.
  std::vector<tLannoite> luettu;
  if (!LueLannoitteet(luettavaTiedosto, luettu)) return false;
  tyolista_ = std::move(luettu);
  return true;
}

void Lannoitekortti::taytaLista() {
  // Clearing and filling can move the current row, and each move would load a card in the middle
  // of the rebuild.
  const QSignalBlocker esto(lstLannoitteet);
  lstLannoitteet->clear();
  // Row 0 stands for the record at index 0, whose own text is not shown. The loop therefore starts
  // at 1, and row n is tyolista_[n] throughout the class.
  lstLannoitteet->addItem(QStringLiteral("UUSI"));
  for (std::size_t i = 1; i < tyolista_.size(); ++i)
    lstLannoitteet->addItem(LannoitteenListarivi(tyolista_[i]));
}

// ---------------------------------------------------------------- browsing and editing

void Lannoitekortti::valitseJaNayta(int rivi) {
  // The "UUSI" row keeps the count at one or more, which std::clamp needs for a valid range. A row
  // past either end becomes the nearest existing one.
  rivi = std::clamp(rivi, 0, lstLannoitteet->count() - 1);
  {
    const QSignalBlocker esto(lstLannoitteet);
    // Selected silently and loaded by the call below, because currentRowChanged would not fire
    // when the row is already current, as after a discarded edit.
    lstLannoitteet->setCurrentRow(rivi);
  }
  naytaRivi(rivi);
}

void Lannoitekortti::naytaRivi(int rivi) {
  // Also catches -1, which the list gives when no row is current.
  if (rivi < 0 || std::size_t(rivi) >= tyolista_.size()) return;
  rivi_ = rivi;
  // While set, aloitaMuokkaus returns at once, so filling the fields does not count as the user's
  // edit.
  lataa_ = true;
  const KortinKentat k = KortinKentatLannoitteesta(tyolista_[std::size_t(rivi)]);
  const auto aseta = [](QLineEdit* e, const QString& t) {
    const QSignalBlocker esto(e);
    e->setText(t);
  };
  // A length message left from the previous record would otherwise stand beside the new one.
  lblPituus->clear();
  aseta(txtNimi, k.nimi);
  aseta(txtLyhenne, k.lyhenne);
  aseta(txtNPK, k.npk);
  aseta(txtHinta, k.hinta);
  for (std::size_t i = 0; i < 8; ++i) aseta(txtRavinne[i], k.ravinteet[i]);
  lblPvm->setText(QStringLiteral("(päivitetty ") + tyolista_[std::size_t(rivi)].pvm.str() +
                  QLatin1Char(')'));
  if (k.kaytto >= 0) {
    const QSignalBlocker esto(btnKaytto[std::size_t(k.kaytto)]);
    btnKaytto[std::size_t(k.kaytto)]->setChecked(true);
  }
  for (auto [ruutu, arvo] :
       {std::pair{chkSallittu, k.sallittu}, std::pair{chkZavoRuvo, k.vede},
        std::pair{chkZazazuvnLannoite, k.zazazuv}, std::pair{chkLuomu, k.luomu}}) {
    const QSignalBlocker esto(ruutu);
    ruutu->setChecked(arvo);
  }
  paivitaVarit();
  // The price now shown is the stored one. Left set, the flag would treat the next approved record
  // as having a new price.
  hintaMuuttunut_ = false;
  lataa_ = false;
  cmdHyvaksy->setEnabled(false);
  cmdHylkaa->setEnabled(false);
  // The "UUSI" row is not counted. With one fertilizer in the list the count is 2 - 1 = 1:
  // deleting is then off for the master catalogue, which must keep one, but on for an update.
  const int lannoitteita = lstLannoitteet->count() - 1;
  cmdPoista->setEnabled(rivi != 0 && (toiminto_ != KortinToiminto::Perus || lannoitteita > 1));
}

// Has to be called after each change of the three boxes, since nothing is connected to their
// toggled signal; naytaRivi sets them with signals blocked.
void Lannoitekortti::paivitaVarit() {
  for (QCheckBox* c : {chkZavoRuvo, chkZazazuvnLannoite, chkLuomu})
    asetaVari(c, c->isChecked() ? "#ff0000" : "#000000");
}

void Lannoitekortti::lstLannoitteet_Click() {
  // During an edit a row change must not load another record over the typed text.
  if (!muokataan_) naytaRivi(lstLannoitteet->currentRow());
}

void Lannoitekortti::lstLannoitteet_DblClick() {
  // A double click on "UUSI" goes through cmdUusi_Click so that the limit on the number of
  // fertilizers is tested there too.
  if (lstLannoitteet->currentRow() == 0) {
    cmdUusi_Click();
    return;
  }
  naytaRivi(lstLannoitteet->currentRow());
  txtHinta->setFocus();
  txtHinta->selectAll();
}

// Runs at every change of the card, so it must be harmless to repeat. The list and cmdOK are
// locked to keep the user on this record until it is approved or discarded; otherwise another row
// could replace the typed text, or the list could be saved without it.
void Lannoitekortti::aloitaMuokkaus() {
  if (lataa_) return;
  muokataan_ = true;
  cmdHyvaksy->setEnabled(true);
  cmdHylkaa->setEnabled(true);
  for (QWidget* w : std::initializer_list<QWidget*>{lstLannoitteet, cmdUusi, cmdPoista, cmdOK})
    w->setEnabled(false);
}

// Leaves cmdPoista disabled, since its state depends on the row. Callers follow with
// valitseJaNayta, where naytaRivi settles that button and turns the approve and discard buttons
// off.
void Lannoitekortti::lopetaMuokkaus() {
  muokataan_ = false;
  for (QWidget* w : std::initializer_list<QWidget*>{lstLannoitteet, cmdUusi, cmdOK})
    w->setEnabled(true);
}

// The reverse of naytaRivi: raw texts and ticks, unchecked. TarkistaKortti judges them before they
// become a record.
KortinKentat Lannoitekortti::kentat() const {
  KortinKentat k;
  k.nimi = txtNimi->text();
  k.lyhenne = txtLyhenne->text();
  k.npk = txtNPK->text();
  k.hinta = txtHinta->text();
  for (std::size_t i = 0; i < 8; ++i) k.ravinteet[i] = txtRavinne[i]->text();
  for (int i = 0; i < 4; ++i)
    if (btnKaytto[std::size_t(i)]->isChecked()) k.kaytto = i;
  k.sallittu = chkSallittu->isChecked();
  k.vede = chkZavoRuvo->isChecked();
  k.zazazuv = chkZazazuvnLannoite->isChecked();
  k.luomu = chkLuomu->isChecked();
  return k;
}

bool Lannoitekortti::yli99(bool maaranKanssa) {
  // The blank record at index 0 is left out of the count. A result above zero is the surplus, and
  // the user has been told when this returns true.
  const int yli = LannoitteitaYli(toiminto_, int(tyolista_.size()) - 1, tallennus_.kaytossa());
  if (yli <= 0) return false;
  QString viesti = QStringLiteral(
      "Ohjelman suurin sallittu lannoitteiden määrä ylittyy. Karsi pois turhia lannoitteita");
  viesti += maaranKanssa ? QStringLiteral(" ") + text::str(yli) + QStringLiteral(" kappaletta.")
                         : QStringLiteral(".");
  ui::warning(viesti);
  return true;
}

void Lannoitekortti::cmdUusi_Click() {
  // Passes the full size, one more than yli99 does, to make room for the entry about to be
  // written: with 30 fertilizers the size is 31, so 31 is tested.
  if (LannoitteitaYli(toiminto_, int(tyolista_.size()), tallennus_.kaytossa()) > 0) {
    ui::warning(QStringLiteral("Ohjelman suurin sallittu lannoitteiden määrä ylittyy."));
    return;
  }
  // Loading comes first because naytaRivi disables the approve and discard buttons. In the other
  // order the list would be locked with neither button usable.
  valitseJaNayta(0);
  aloitaMuokkaus();
  txtNimi->setFocus();
  txtNimi->selectAll();
}

// Approves one record into the working copy; cmdOK_Click or closeEvent writes the list to the
// file. An entry that fails the check stays open with the focus on the field at fault.
void Lannoitekortti::cmdHyvaksy_Click() {
  const KortinKentat k = kentat();
  if (const auto virhe = TarkistaKortti(k)) {
    ui::warning(virhe->viesti);
    // The N field is the preset target, so its case has nothing to assign.
    QLineEdit* kohde = txtRavinne[0];
    switch (virhe->kohde) {
      case KortinKentta::Nimi:
        kohde = txtNimi;
        break;
      case KortinKentta::Lyhenne:
        kohde = txtLyhenne;
        break;
      case KortinKentta::NPK:
        kohde = txtNPK;
        break;
      case KortinKentta::Hinta:
        kohde = txtHinta;
        break;
      case KortinKentta::N:
        break;
    }
    kohde->setFocus();
    return;
  }
  // The record being edited is passed in as the base, together with the price flag and today's
  // date. For a new entry the base is the blank record.
  const tLannoite l =
      LannoiteKortista(k, tyolista_[std::size_t(rivi_)], hintaMuuttunut_, QDate::currentDate());
  // Stays 0 for a new entry, so the card returns to the blank row, ready for the next one.
  int valittava = 0;
  if (rivi_ == 0) {
    // Appended to both the vector and the list, which keeps row and index equal. The blank record
    // at index 0 is left untouched.
    tyolista_.push_back(l);
    lstLannoitteet->addItem(QStringLiteral("+ ") + LannoitteenListarivi(l));
  } else {
    tyolista_[std::size_t(rivi_)] = l;
    lstLannoitteet->item(rivi_)->setText(QStringLiteral("* ") + LannoitteenListarivi(l));
    valittava = rivi_;
  }
  gLannoitteetMuuttuneet = -1;
  // The edit must end before the row is shown again, as naytaRivi decides afterwards whether
  // cmdPoista is available.
  lopetaMuokkaus();
  valitseJaNayta(valittava);
}

void Lannoitekortti::cmdHylkaa_Click() {
  lopetaMuokkaus();
  // The typed values were not written to tyolista_, so reloading the row restores the record as it
  // was.
  valitseJaNayta(rivi_);
  lstLannoitteet->setFocus();
}

void Lannoitekortti::cmdPoista_Click() {
  // Row 0 and -1 are refused here as well, so the erase below cannot remove the blank record or
  // reach before the beginning.
  const int rivi = lstLannoitteet->currentRow();
  if (rivi <= 0) {
    ui::warning(QStringLiteral("Listan alkiota \"Uusi\" ei voi poistaa"));
    return;
  }
  if (toiminto_ == KortinToiminto::Perus && lstLannoitteet->count() - 1 <= 1) {
    ui::warning(QStringLiteral("Lannoitetiedostossa on oltava ainakin 1 lannoite"));
    return;
  }
  if (!ui::askYes(
          QStringLiteral("Haluatko poistaa lannoitteen ") + lstLannoitteet->item(rivi)->text(),
          ui::Ask(ui::Icon::Warning).parent(this)))
    return;
  // Keys are positions: every later fertilizer moves down one key.
  tyolista_.erase(tyolista_.begin() + rivi);
  {
    // Removing the current item moves the selection, which would load a card before valitseJaNayta
    // picks the row below.
    const QSignalBlocker esto(lstLannoitteet);
    // takeItem hands the item over to the caller, who must delete it.
    delete lstLannoitteet->takeItem(rivi);
  }
  gLannoitteetMuuttuneet = -1;
  // The row above is shown next; after deleting row 1 that is "UUSI".
  valitseJaNayta(rivi - 1);
}

// ---------------------------------------------------------------- the whole card

bool Lannoitekortti::tallenna() {
  // The guard covers the write and ends with the function, whether the write succeeded or not.
  ui::HourglassGuard tiimalasi;
  return tallennus_.tallenna(tyolista_);
}

void Lannoitekortti::cmdOK_Click() {
  // The count and the need for one permitted fertilizer are tested before the question, so a list
  // that fails either is not offered for saving.
  if (yli99(true)) return;
  if (!OnkoSallittuja(tyolista_)) {
    ui::information(
        QStringLiteral("Yhdenkään lannoitteen käyttö ei ole sallittu. Merkitse ainakin yksi "
                       "lannoite sallituksi."));
    return;
  }
  // An unchanged master catalogue closes without a question. An update always asks, because the
  // list that was read is itself what would be added.
  if (toiminto_ == KortinToiminto::Perus && gLannoitteetMuuttuneet == 0) {
    suljetaan_ = true;
    accept();
    return;
  }
  const int vastaus =
      ui::question(QStringLiteral("Tallennetaanko muutokset ?"), ui::Buttons::YesNoCancel);
  if (vastaus == ui::Cancel) return;
  if (vastaus == ui::Yes) {
    // After a failed write the card stays open with the work list intact.
    if (!tallenna()) return;
  } else {
    // Answering no drops the changes, so the flag must not report any after the card has closed.
    gLannoitteetMuuttuneet = 0;
  }
  // Set before closing so that closeEvent does not ask a second time.
  suljetaan_ = true;
  accept();
}

void Lannoitekortti::cmdPeruuta_Click() {
  if (gLannoitteetMuuttuneet != 0) {
    if (ui::question(QStringLiteral("Haluatko peruuttaa kaikki tekemäsi muutokset.")) != ui::Yes) {
      cmdPeruuta->setFocus();
      return;
    }
    gLannoitteetMuuttuneet = 0;
  }
  suljetaan_ = true;
  // The base version is called because this class's reject() goes through close() and closeEvent,
  // which has a question of its own.
  QDialog::reject();
}

// On leaving the price or a nutrient field its text is normalised by HintaTekstiksi. It is written
// back only if it differs, since the change passes through textChanged and starts an edit. The
// event then goes on to the base class, so the focus moves normally.
bool Lannoitekortti::eventFilter(QObject* kohde, QEvent* e) {
  auto* kentta = qobject_cast<QLineEdit*>(kohde);
  if (kentta && e->type() == QEvent::FocusOut &&
      (kentta == txtHinta ||
       std::find(txtRavinne.begin(), txtRavinne.end(), kentta) != txtRavinne.end())) {
    const QString ilman = HintaTekstiksi(kentta->text());
    if (ilman != kentta->text()) kentta->setText(ilman);
  }
  return QDialog::eventFilter(kohde, e);
}

void Lannoitekortti::reject() {
  // Sends Esc through closeEvent, so that unsaved changes are asked about just as with the close
  // box.
  close();
}

void Lannoitekortti::closeEvent(QCloseEvent* e) {
  if (!suljetaan_ && gLannoitteetMuuttuneet != 0) {
    const int vastaus =
        ui::question(QStringLiteral("Tallenna tehdyt muutokset ?"), ui::Buttons::YesNoCancel);
    // yli99 runs only after a yes, so a user who drops the changes is not told about the limit.
    // Cancel or too many fertilizers keeps the card open.
    if (vastaus == ui::Cancel || (vastaus == ui::Yes && yli99(false))) {
      e->ignore();
      return;
    }
    // A failed write has shown its box; the card closes all the same.
    if (vastaus == ui::Yes) tallenna();
  }
  suljetaan_ = true;
  e->accept();
  // Ends exec. The class's own reject() would call close() again from inside the close event.
  QDialog::reject();
}

}  // namespace ralvo
