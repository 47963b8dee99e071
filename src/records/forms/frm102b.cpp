// SPDX-License-Identifier: MIT
#include "records/forms/frm102b.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "frame/PERUS.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "frame/forms/frmInputBox.h"
#include "plandb/basTIEDOSTOT.h"
#include "platform/Error.h"
#include "platform/text/Format.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/KeyFilterEdit.h"
#include "records/Lomake102bTekstit.h"

namespace ralvo {
namespace {

// Runs a modal editor over the numbered rows of a plan file: a list of row numbers beside two
// pages of fields for the chosen row. rivi_ holds the row as last read or stored while the widgets
// hold the edits; tallennaNaytetty compares the two and writes on a difference. Moving to another
// row goes through naytaRivi, which stores first and then reads the new row by the key kept in its
// list item. Commands that change the set of rows settle the buffer, change the file, reload the
// list with PaivitaRivilista and then call naytaRivi, since the reload itself shows nothing.
const QString k102bLueTietue = QStringLiteral("Lue tietue");
const QString k102bHuomListasta = QStringLiteral("HUOM. voit valita listasta TAI kirjoittaa");

QLabel* selite102b(QWidget* vanhempi, const QString& teksti) {
  auto* l = new QLabel(teksti, vanhempi);
  l->setWordWrap(true);
  // Plain text keeps Qt from taking a caption for markup because of what it contains.
  l->setTextFormat(Qt::PlainText);
  return l;
}

// A form column: its letter above its caption and its control.
void sarake102b(QGridLayout* g, int sarake, const QString& kirjain, const QString& otsikko,
                QWidget* ohjain) {
  // The letter and the caption become children of the control's parent, so the control is moved to
  // its page before this is called.
  auto* k = new QLabel(kirjain, ohjain->parentWidget());
  k->setAlignment(Qt::AlignCenter);
  QFont f = k->font();
  f.setBold(true);
  k->setFont(f);
  g->addWidget(k, 0, sarake);
  // Captions differ in height: aligned to the bottom here, with the control at the top of the next
  // row, they end on one line and the controls start on one line.
  g->addWidget(selite102b(ohjain->parentWidget(), otsikko), 1, sarake, Qt::AlignBottom);
  g->addWidget(ohjain, 2, sarake, Qt::AlignTop);
}

// A field with its mark list below it, the list's caption beside the list.
QWidget* merkinnalla102b(QWidget* kentta, const QString& selite, QWidget* merkki) {
  // The wrapper takes the field's parent, and its grid then makes the field and the list children
  // of the wrapper. The caller therefore places the returned widget in the form, not the field.
  auto* w = new QWidget(kentta->parentWidget());
  auto* g = new QGridLayout(w);
  g->setContentsMargins(0, 0, 0, 0);
  g->addWidget(kentta, 0, 0, 1, 2);
  QLabel* l = selite102b(w, selite);
  l->setWordWrap(false);
  g->addWidget(l, 1, 0);
  g->addWidget(merkki, 1, 1);
  return w;
}

// A full disk is told as everywhere; another failure names the step.
void kerroVirhe102b(const Error& e) {
  // The call below is given only the step's name, so the error is recorded before it.
  setCurrentError(e);
  NaytaVirheTaiLevyvirhe(k102bLueTietue);
}

}  // namespace

void frm102b::Tayta102b(QWidget* omistaja, const QString& vsTietokanta) {
  frm102b ikkuna(omistaja, vsTietokanta);
  try {
    ikkuna.PaivitaRivilista();
    // The reload blocks the list's signals, so the first row is shown by a direct call. With no
    // rows the fields stay disabled as the constructor left them.
    if (ikkuna.lstRivit->count() > 0) ikkuna.naytaRivi(0);
  } catch (const Error& e) {
    NaytaVirhe(QStringLiteral("Avaa 102b-täyttö"), e);
    // Without a list of rows the window is not opened at all.
    return;
  }
  ikkuna.exec();
}

frm102b::frm102b(QWidget* omistaja, const QString& polku) : QDialog(omistaja), polku_(polku) {
  setObjectName(QStringLiteral("frm102b"));
  setWindowTitle(QStringLiteral("102b"));
  annaOhjelmanKuvake(this);
  luoOhjaimet();
  for (const QString& v : Kasvivalikoimat102b()) cmbKasvivalikoima->addItem(v);
  cmbKasvivalikoima->setCurrentIndex(0);
  // setCurrentIndex does not emit activated, so the crop list is filled by calling the handler
  // directly.
  cmbKasvivalikoima_Click();
  // No row has been read yet, so both pages start disabled.
  kentatKayttoon();
  // Wide for the form's columns as far as the screen has room, with the frame.
  adjustSize();
  const QRect tila = screen()->availableGeometry();
  const QSize kehys = frameGeometry().size() - size();
  // A window not yet shown can report a frame of zero width, so at least 16 pixels are set aside
  // for it.
  const int kehykset = std::max(kehys.width(), 16);
  // With a 16 pixel frame, a screen 1024 wide gives min(1180, 1008) = 1008 and one 1920 wide gives
  // 1180. The size found by adjustSize is never reduced, and the height is at least 430.
  resize(std::max(width(), std::min(1180, tila.width() - kehykset)), std::max(height(), 430));
  KeskitaLomake(this);
}

void frm102b::kentatKayttoon() {
  // The pages are disabled and not the tab widget, so the user can still switch between the tabs
  // without a row.
  for (int i = 0; i < SSTab1->count(); ++i) SSTab1->widget(i)->setEnabled(rivi_.has_value());
}

QLineEdit* frm102b::uusiKentta(const char* nimi, int pituus) {
  auto* e = new QLineEdit(this);
  e->setObjectName(QLatin1String(nimi));
  // The length limits typing only: a longer stored text shows whole.
  ui::installKeyFilter(
      e, [pituus](const ui::FieldState& f, int key) { return RajoitaPituus(f, key, pituus); });
  return e;
}

QComboBox* frm102b::uusiLista(const char* nimi, int pituus, bool muokattava) {
  auto* c = new QComboBox(this);
  c->setObjectName(QLatin1String(nimi));
  c->setEditable(muokattava);
  // A list that takes no typing gets neither entries nor a length limit here; the caller fills it,
  // and pituus has no effect.
  if (!muokattava) return c;
  // Enter in the edit field must not add the typed text to the choices.
  c->setInsertPolicy(QComboBox::NoInsert);
  // The entries are looked up by the control's object name, so renaming a control also changes
  // which list is asked for.
  c->addItems(Kiintealista102b(QLatin1String(nimi)));
  // Adding entries to an empty combo box selects the first one; the text is cleared so that the
  // field starts empty.
  c->setEditText({});
  // Works on the text after a change instead of on keys, so pasted text and text set by the
  // program are held to the limit too. With pituus 5, "ABCDEFG" becomes "ABCDE".
  connect(c, &QComboBox::editTextChanged, this, [c, pituus](const QString& t) {
    if (t.size() <= pituus) return;
    // Keeps the shortened text from calling this handler again.
    const QSignalBlocker b(c);
    c->setEditText(t.left(pituus));
  });
  return c;
}

void frm102b::luoOhjaimet() {
  lstRivit = new QListWidget(this);
  lstRivit->setObjectName(QStringLiteral("lstRivit"));
  lstRivit->setMaximumWidth(90);
  // Every row is one line of digits: the list lays out thousands of rows
  // without measuring each when a row is made current.
  lstRivit->setUniformItemSizes(true);
  lblRivinNro = new QLabel(this);
  lblRivinNro->setObjectName(QStringLiteral("lblRivinNro"));
  // Hidden and placed in no layout; naytaKentat keeps the shown row's number in it.
  lblRivinNro->hide();
  // Follows the current row, so moving with the arrow keys changes the shown row just as a click
  // does. Code that moves the current row itself blocks the signal.
  connect(lstRivit, &QListWidget::currentRowChanged, this, [this](int i) { lstRivit_Click(i); });

  cmdUusi = uusiPainike(this, "cmdUusi", QStringLiteral("Uusi"));
  cmdPoista = uusiPainike(this, "cmdPoista", QStringLiteral("Poista"));
  cmdNumeroi = uusiPainike(this, "cmdNumeroi", QStringLiteral("Numeroi"));
  cmdTayta = uusiPainike(this, "cmdTayta", QStringLiteral("Täytä suunnitelmasta"));
  chkVainSuunnitellut = new QCheckBox(QStringLiteral("Vain suunnitellut "), this);
  chkVainSuunnitellut->setObjectName(QStringLiteral("chkVainSuunnitellut"));
  chkVainSuunnitellut->setChecked(true);
  cmdValmis = uusiPainike(this, "cmdValmis", QStringLiteral("Valmis"), Painikekuva::OK);
  cmdOhje = uusiPainike(this, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  connect(cmdUusi, &QPushButton::clicked, this, [this] { cmdUusi_Click(); });
  connect(cmdPoista, &QPushButton::clicked, this, [this] { cmdPoista_Click(); });
  connect(cmdNumeroi, &QPushButton::clicked, this, [this] { cmdNumeroi_Click(); });
  connect(cmdTayta, &QPushButton::clicked, this, [this] { cmdTayta_Click(); });
  // accept ends in done, which stores the shown row first and can keep the window open.
  connect(cmdValmis, &QPushButton::clicked, this, [this] { accept(); });
  connect(cmdOhje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kOhje); });

  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  SSTab1->addTab(luoSivuOU(), QStringLiteral("O - U"));
  SSTab1->addTab(luoSivuVA(), QStringLiteral("V - Ä"));

  // The commands in a row under the form: beside it they took the room the
  // form's columns need on a small screen.
  auto* yksittainen = new QGroupBox(QStringLiteral("Yksittäinen rivi"), this);
  auto* y = new QHBoxLayout(yksittainen);
  y->addWidget(cmdUusi);
  y->addWidget(cmdPoista);
  y->addWidget(cmdNumeroi);
  auto* koko = new QGroupBox(QStringLiteral("Koko lomake"), this);
  auto* k = new QHBoxLayout(koko);
  k->addWidget(cmdTayta);
  k->addWidget(chkVainSuunnitellut);

  auto* vasen = new QVBoxLayout;
  vasen->addWidget(new QLabel(QStringLiteral("Rivit"), this));
  vasen->addWidget(lstRivit, 1);
  auto* lomake = new QHBoxLayout;
  lomake->addLayout(vasen);
  lomake->addWidget(SSTab1, 1);
  auto* komennot = new QHBoxLayout;
  komennot->addWidget(yksittainen);
  komennot->addWidget(koko);
  komennot->addStretch();
  komennot->addWidget(cmdOhje, 0, Qt::AlignBottom);
  komennot->addWidget(cmdValmis, 0, Qt::AlignBottom);
  auto* asettelu = new QVBoxLayout(this);
  asettelu->addLayout(lomake, 1);
  asettelu->addLayout(komennot);
}

QWidget* frm102b::luoSivuOU() {
  auto* sivu = new QWidget;
  txtPeruslohkonTunnus = uusiKentta("txtPeruslohkonTunnus", 20);
  txtPeruslohkonNimi = uusiKentta("txtPeruslohkonNimi", 20);
  txtKasvulohko = uusiKentta("txtKasvulohko", 5);
  txtKasvulohkonAla = new QLineEdit(this);
  txtKasvulohkonAla->setObjectName(QStringLiteral("txtKasvulohkonAla"));
  // The area needs a filter of its own instead of uusiKentta's: a typed point is turned into a
  // comma before the length of 8 is checked.
  ui::installKeyFilter(txtKasvulohkonAla, [](const ui::FieldState& f, int key) {
    return RajoitaPituus(f, key == '.' ? ',' : key, 8);
  });
  // Lets eventFilter see the field lose focus, which is when the typed area is rewritten in its
  // display form.
  txtKasvulohkonAla->installEventFilter(this);
  cmbKasvilaji = uusiLista("cmbKasvilaji", kKasvinPituus102b);
  cmbKasvivalikoima = uusiLista("cmbKasvivalikoima", 0, false);
  cmbSTKT = uusiLista("cmbSTKT", 0, false);
  cmbSTKT->addItems(Kiintealista102b(QStringLiteral("cmbSTKT")));
  txtLajike = uusiKentta("txtLajike", kLajikkeenPituus102b);
  cmbErikoistuki = uusiLista("cmbErikoistuki", 0, false);
  cmbErikoistuki->addItems(Kiintealista102b(QStringLiteral("cmbErikoistuki")));
  cmbKylvosiemenenLaatu = uusiLista("cmbKylvosiemenenLaatu", 5);
  // activated fires for the user's choice and not for changes made in code. It also fires when the
  // same entry is chosen again, so the handlers run even if the index stays the same.
  connect(cmbKasvivalikoima, &QComboBox::activated, this, [this] { cmbKasvivalikoima_Click(); });
  connect(cmbSTKT, &QComboBox::activated, this, [this] { cmbSTKT_Click(); });
  connect(cmbErikoistuki, &QComboBox::activated, this, [this] { cmbErikoistuki_Click(); });

  // The controls were created as children of the dialog. Moving them to the page puts their
  // captions there as well, and makes them follow the page when kentatKayttoon disables it.
  for (QWidget* w :
       std::initializer_list<QWidget*>{txtPeruslohkonTunnus, txtPeruslohkonNimi, txtKasvulohko,
                                       txtKasvulohkonAla, txtLajike, cmbKylvosiemenenLaatu})
    w->setParent(sivu);
  cmbKasvilaji->setParent(sivu);
  cmbKasvivalikoima->setParent(sivu);
  cmbSTKT->setParent(sivu);
  cmbErikoistuki->setParent(sivu);
  // Widths after what each field holds; the crop and the variety take the rest.
  for (auto [w, leveys] : {std::pair<QWidget*, int>{txtPeruslohkonTunnus, 115},
                           {txtPeruslohkonNimi, 125},
                           {txtKasvulohko, 55},
                           {txtKasvulohkonAla, 70},
                           {cmbKylvosiemenenLaatu, 60}})
    w->setFixedWidth(leveys);
  cmbKasvilaji->setMinimumWidth(230);
  txtLajike->setMinimumWidth(150);

  // Has to come after the moves above, because the wrapper takes its parent from the field.
  QWidget* kasvi = merkinnalla102b(cmbKasvilaji, QStringLiteral("Lisää:"), cmbSTKT);
  QWidget* lajike = merkinnalla102b(txtLajike, QStringLiteral("VP, EK, ST, NF"), cmbErikoistuki);

  auto* g = new QGridLayout;
  sarake102b(g, 0, QStringLiteral("O"), QStringLiteral("Peruslohkon tunnus"), txtPeruslohkonTunnus);
  sarake102b(g, 1, QStringLiteral("P"), QStringLiteral("Peruslohkon nimi"), txtPeruslohkonNimi);
  sarake102b(g, 2, QStringLiteral("Q"), QStringLiteral("Kasvulohkon tunnus"), txtKasvulohko);
  sarake102b(g, 3, QStringLiteral("R"), QStringLiteral("Kasvulohkon p.-ala"), txtKasvulohkonAla);
  sarake102b(g, 4, QStringLiteral("S"),
             QStringLiteral("Viljeltävä kasvi tai kesantotyyppi, perunan käyttötark., erik.käyttö, "
                            "ruokohelpin kylvövuosi"),
             kasvi);
  sarake102b(g, 5, QStringLiteral("T"),
             QStringLiteral("Lajike ja merkintä eri-\nkoistuen hakemisesta"), lajike);
  sarake102b(g, 6, QStringLiteral("U"), QStringLiteral("Käytetyn kylvö-\nsiemenen laatu  "),
             cmbKylvosiemenenLaatu);
  // The crop and the variety share the room left by the other columns in the ratio 3 to 2, as far
  // as their minimum widths allow.
  g->setColumnStretch(4, 3);
  g->setColumnStretch(5, 2);

  auto* s = new QVBoxLayout(sivu);
  s->addLayout(g);
  s->addWidget(selite102b(sivu, k102bHuomListasta));
  s->addWidget(
      selite102b(sivu, QStringLiteral("Mitä kasviryhmiä yllä olevassa listassa näytetään")));
  s->addWidget(cmbKasvivalikoima);
  s->addStretch();
  return sivu;
}

QWidget* frm102b::luoSivuVA() {
  auto* sivu = new QWidget;
  cmbKayttoTukijarjestelmassa = uusiLista("cmbKayttoTukijarjestelmassa", 5);
  cmbKesantolaji = uusiLista("cmbKesantolaji", 3);
  txtErityistukisopimus = uusiKentta("txtErityistukisopimus", 3);
  cmbLuomu = uusiLista("cmbLuomu", 2);
  cmbSiemen = uusiLista("cmbSiemen", 2);
  cmbSopimus = uusiLista("cmbSopimus", 3);
  cmbOmistuksessa = uusiLista("cmbOmistuksessa", 1);
  txtVuokranantaja = uusiKentta("txtVuokranantaja", 20);
  for (QWidget* w : std::initializer_list<QWidget*>{cmbKayttoTukijarjestelmassa, cmbKesantolaji,
                                                    txtErityistukisopimus, cmbLuomu, cmbSiemen,
                                                    cmbSopimus, cmbOmistuksessa, txtVuokranantaja})
    w->setParent(sivu);

  auto* g = new QGridLayout;
  sarake102b(g, 0, QStringLiteral("V"),
             QStringLiteral("Tilatuen 10 kk hallinta-aika (tyhjä tai X)"),
             cmbKayttoTukijarjestelmassa);
  sarake102b(g, 1, QStringLiteral("W"), QStringLiteral("Kesantolaji"), cmbKesantolaji);
  sarake102b(g, 2, QStringLiteral("X"), QStringLiteral("Kasvulohkolla erityistukisopimus"),
             txtErityistukisopimus);
  sarake102b(g, 3, QStringLiteral("Y"), QStringLiteral("Luomun siirtymävaihe"), cmbLuomu);
  sarake102b(g, 4, QStringLiteral("Z"), QStringLiteral("Perunan-\ntuotannon tuki\nSiemen S/K/M"),
             cmbSiemen);
  sarake102b(g, 5, QStringLiteral("Å"), QStringLiteral("Perunan-\ntuotannon tuki\nSopimus ST/ES"),
             cmbSopimus);
  sarake102b(g, 6, QStringLiteral("Ä"),
             QStringLiteral("Onko lohko omistuksessanne (O) vai vuokrattu (V) "), cmbOmistuksessa);

  auto* vuokra = new QGridLayout;
  txtVuokranantaja->setFixedWidth(200);
  vuokra->addWidget(selite102b(sivu, QStringLiteral("vuokranantaja")), 0, 0);
  vuokra->addWidget(txtVuokranantaja, 0, 1);
  vuokra->addWidget(selite102b(sivu, QStringLiteral("Tallenna")), 0, 2, Qt::AlignBottom);
  vuokra->addWidget(selite102b(sivu, QStringLiteral("Palauta")), 0, 3, Qt::AlignBottom);
  vuokra->setColumnStretch(4, 1);
  const QString otsikot[] = {QStringLiteral("Tallennettu vuokranataja 1."),
                             QStringLiteral("Tallennettu vuokranataja 2.")};
  const QString nuolet[] = {QStringLiteral("<"), QStringLiteral(">")};
  // Two places to keep a lessor's name for use on other rows. They live in these labels alone:
  // showing another row leaves them as they are, and closing the window loses them.
  for (int i = 0; i < 2; ++i) {
    const auto n = std::size_t(i);
    auto* nimi = new QLabel(sivu);
    nimi->setObjectName(QStringLiteral("lblVuokranantaja_%1").arg(i));
    nimi->setTextFormat(Qt::PlainText);
    nimi->setFrameShape(QFrame::Panel);
    nimi->setFrameShadow(QFrame::Sunken);
    nimi->setFixedWidth(200);
    lblVuokranantaja[n] = nimi;
    cmdVarastoi[n] = uusiPainike(sivu, i == 0 ? "cmdVarastoi_0" : "cmdVarastoi_1", nuolet[i]);
    cmdVarastoi[n]->setToolTip(QStringLiteral("Tallenna vuokranantaja"));
    cmdPalauta[n] = uusiPainike(sivu, i == 0 ? "cmdPalauta_0" : "cmdPalauta_1", nuolet[i]);
    cmdPalauta[n]->setToolTip(QStringLiteral("Palauta vuokranantaja"));
    // n is captured by value because the loop is over when the button is clicked. An empty field
    // does not wipe a name already kept.
    connect(cmdVarastoi[n], &QPushButton::clicked, this, [this, n] {
      if (!txtVuokranantaja->text().isEmpty())
        lblVuokranantaja[n]->setText(txtVuokranantaja->text());
    });
    // An empty place leaves the field as it is. A name put back counts as an edit like a typed one
    // and is stored with the row.
    connect(cmdPalauta[n], &QPushButton::clicked, this, [this, n] {
      if (!lblVuokranantaja[n]->text().isEmpty())
        txtVuokranantaja->setText(lblVuokranantaja[n]->text());
    });
    vuokra->addWidget(selite102b(sivu, otsikot[i]), i + 1, 0);
    vuokra->addWidget(nimi, i + 1, 1);
    vuokra->addWidget(cmdVarastoi[n], i + 1, 2);
    vuokra->addWidget(cmdPalauta[n], i + 1, 3);
  }

  // The premium boxes mirror the row and are never stored.
  chkRehulohko =
      new QCheckBox(QStringLiteral("Laajaperäistämispalkkioon oikeuttava  rehulohko"), sivu);
  chkRehulohko->setObjectName(QStringLiteral("chkRehulohko"));
  chkLaidun =
      new QCheckBox(QStringLiteral("Laajaperäistämispalkkioon oikeuttava  laidunlohko"), sivu);
  chkLaidun->setObjectName(QStringLiteral("chkLaidun"));
  lblApuRehulohko = new QLabel(sivu);
  lblApuRehulohko->setObjectName(QStringLiteral("lblApuRehulohko"));
  lblApuLaidunlohko = new QLabel(sivu);
  lblApuLaidunlohko->setObjectName(QStringLiteral("lblApuLaidunlohko"));
  for (QWidget* w :
       std::initializer_list<QWidget*>{chkRehulohko, chkLaidun, lblApuRehulohko, lblApuLaidunlohko})
    w->hide();
  // Runs for a change of the box itself. asetaPalkkiot blocks this signal and writes the label
  // directly, so a stored number is not replaced by 1 or 0 when a row is shown.
  connect(chkRehulohko, &QCheckBox::toggled, this, [this](bool b) {
    lblApuRehulohko->setText(b ? QStringLiteral("1") : QStringLiteral("0"));
  });
  connect(chkLaidun, &QCheckBox::toggled, this, [this](bool b) {
    lblApuLaidunlohko->setText(b ? QStringLiteral("1") : QStringLiteral("0"));
  });

  auto* s = new QVBoxLayout(sivu);
  s->addLayout(g);
  s->addWidget(selite102b(sivu, k102bHuomListasta));
  s->addLayout(vuokra);
  s->addStretch();
  return sivu;
}

bool frm102b::eventFilter(QObject* kohde, QEvent* e) {
  if (kohde == txtKasvulohkonAla && e->type() == QEvent::FocusOut)
    txtKasvulohkonAla->setText(AlaTekstina(txtKasvulohkonAla->text()));
  // The event is passed on, so the field still does its own handling when it loses focus.
  return QDialog::eventFilter(kohde, e);
}

// Both accept and reject come here, so closing with Escape or the close box stores the edits too.
// The store stands first in the condition so that it runs for either result.
void frm102b::done(int tulos) {
  // "Valmis" after a failed store (a full disk) keeps the window and the
  // shown row's entries for another try; the close box still gives up.
  if (!tallennaNaytetty() && tulos == Accepted) return;
  QDialog::done(tulos);
}

void frm102b::PaivitaRivilista() {
  // Read before the list is cleared: if this throws, the old list remains as it was.
  const std::vector<tRivilistanRivi> rivit = Rivilista102b(polku_);
  // Clearing and filling may move the current row, and lstRivit_Click would then store and read
  // rows in the middle of the reload. The caller shows a row afterwards.
  const QSignalBlocker b(lstRivit);
  lstRivit->clear();
  // The items made first and added as one insert: one layout, not one a row.
  QStringList numerot;
  numerot.reserve(qsizetype(rivit.size()));
  for (const tRivilistanRivi& r : rivit) numerot << QString::number(r.fdiRivinNro);
  lstRivit->addItems(numerot);
  // addItems takes texts only, so the keys are attached in a second pass. The list was empty and
  // is not sorted, so item i belongs to rivit[i].
  for (std::size_t i = 0; i < rivit.size(); ++i)
    lstRivit->item(int(i))->setData(Qt::UserRole, rivit[i].fdlAvain);
}

// Also used with a default-made row to empty the fields when there is nothing to show.
void frm102b::naytaKentat(const tRivi102b& r) {
  lblRivinNro->setText(QString::number(r.fdiRivinNro));
  txtPeruslohkonTunnus->setText(r.fdsPeruslohkonTunnus);
  txtPeruslohkonNimi->setText(r.fdsPeruslohkonNimi);
  txtKasvulohko->setText(r.fdsKasvulohkonTunnus);
  // Shows two decimals of what may be a more exact number; tallennaNaytetty allows for this when
  // it looks for changes.
  txtKasvulohkonAla->setText(text::format(r.fddKasvulohkonAla, QStringLiteral("0.00")));
  // The combo boxes are set by text and not by index, so a stored value that is missing from the
  // choices still shows.
  cmbKasvilaji->setEditText(r.fdsKasvi);
  txtLajike->setText(r.fdsLajike);
  cmbKylvosiemenenLaatu->setEditText(r.fdsSiemenenLaatu);
  cmbKayttoTukijarjestelmassa->setEditText(r.fdsKayttoTukijarjestelmassa);
  cmbKesantolaji->setEditText(r.fdsKesantolaji);
  txtErityistukisopimus->setText(r.fdsLohkollaErityistukisopimus);
  cmbLuomu->setEditText(r.fdsLuomunSiirtymavaihe);
  cmbSiemen->setEditText(r.fdsPerunanSiemen);
  cmbSopimus->setEditText(r.fdsPerunanSopimus);
  cmbOmistuksessa->setEditText(r.fdsLohkonOmistus);
  txtVuokranantaja->setText(r.fdsVuokranantaja);
  asetaPalkkiot(r);
}

void frm102b::asetaPalkkiot(const tRivi102b& r) {
  // The labels take the numbers as stored while the boxes show only zero or not zero. A value of 2
  // gives the label "2" and a ticked box; without the blockers below the toggle could turn the
  // label into "1".
  lblApuRehulohko->setText(QString::number(r.fdiRehulohko));
  lblApuLaidunlohko->setText(QString::number(r.fdiLaidunlohko));
  const QSignalBlocker a(chkRehulohko);
  const QSignalBlocker b(chkLaidun);
  chkRehulohko->setChecked(r.fdiRehulohko != 0);
  chkLaidun->setChecked(r.fdiLaidunlohko != 0);
}

tRivi102b frm102b::kentista() const {
  // Starts from the buffer, so what has no field to edit, such as the key, the row number and the
  // premium values, is carried over unchanged. rivi_ must hold a row when this is called.
  tRivi102b r = *rivi_;
  r.fdsPeruslohkonTunnus = txtPeruslohkonTunnus->text();
  r.fdsPeruslohkonNimi = txtPeruslohkonNimi->text();
  r.fdsKasvulohkonTunnus = txtKasvulohko->text();
  r.fddKasvulohkonAla = AlaTekstista(txtKasvulohkonAla->text());
  r.fdsKasvi = cmbKasvilaji->currentText();
  r.fdsLajike = txtLajike->text();
  r.fdsSiemenenLaatu = cmbKylvosiemenenLaatu->currentText();
  r.fdsKayttoTukijarjestelmassa = cmbKayttoTukijarjestelmassa->currentText();
  r.fdsKesantolaji = cmbKesantolaji->currentText();
  r.fdsLohkollaErityistukisopimus = txtErityistukisopimus->text();
  r.fdsLuomunSiirtymavaihe = cmbLuomu->currentText();
  r.fdsPerunanSiemen = cmbSiemen->currentText();
  r.fdsPerunanSopimus = cmbSopimus->currentText();
  r.fdsLohkonOmistus = cmbOmistuksessa->currentText();
  r.fdsVuokranantaja = txtVuokranantaja->text();
  return r;
}

bool frm102b::tallennaNaytetty() {
  // With no row shown there is nothing to lose, so the caller may go on.
  if (!rivi_) return true;
  // An area stored as 1.234 shows as 1.23 and is read back as 1.23. Both format alike, so the
  // exact 1.234 is put back: looking at a row does not change it, and neither does editing another
  // field.
  tRivi102b vertailu = kentista();
  // The area as shown to two decimals counts as unchanged.
  if (text::format(vertailu.fddKasvulohkonAla, QStringLiteral("0.00")) ==
      text::format(rivi_->fddKasvulohkonAla, QStringLiteral("0.00")))
    vertailu.fddKasvulohkonAla = rivi_->fddKasvulohkonAla;
  if (vertailu == *rivi_) return true;
  try {
    // False means that the row is no longer in the file. The buffer is dropped and the fields
    // disabled, but the result is true: another try could not succeed, and false would hold the
    // user on this row.
    if (!TallennaRivi102b(polku_, vertailu)) {
      ui::messageBox(QStringLiteral("Tietue ei löydy"), ui::Buttons::Ok, ui::Icon::Critical);
      rivi_.reset();
      kentatKayttoon();
      return true;
    }
    // Replaced only after the store has succeeded. After a failure the buffer still differs from
    // the fields, so the next call tries again.
    rivi_ = vertailu;
    return true;
  } catch (const Error& e) {
    kerroVirhe102b(e);
    return false;
  }
}

bool frm102b::naytaRivi(int indeksi) {
  // Nothing has been touched yet, so after a failed store the fields and the buffer still belong
  // to the old row.
  if (!tallennaNaytetty()) return false;
  // Runs at each return below, so the fields are enabled or disabled by whether a row was actually
  // read.
  const auto kayttoon = qScopeGuard([this] { kentatKayttoon(); });
  {
    // Without the blocker, setting the row would call lstRivit_Click and through it this method
    // again.
    const QSignalBlocker b(lstRivit);
    lstRivit->setCurrentRow(indeksi);
  }
  // The mark list returns to its first entry for the new row. The flag makes cmbErikoistuki_Click
  // return at once, so this cannot write a mark into the variety.
  naytetaan_ = true;
  {
    const QSignalBlocker b(cmbErikoistuki);
    cmbErikoistuki->setCurrentIndex(0);
  }
  naytetaan_ = false;
  // Dropped before the read, so that a failed read leaves no row and the old one cannot be stored
  // by a later call.
  rivi_.reset();
  // An index of -1 stands for no row; any index outside the list empties the fields in the same
  // way.
  if (indeksi < 0 || indeksi >= lstRivit->count()) {
    naytaKentat(tRivi102b{});
    return true;
  }
  try {
    const std::int32_t avain = lstRivit->item(indeksi)->data(Qt::UserRole).toInt();
    rivi_ = LueRivi102b(polku_, avain);
    if (!rivi_) {
      ui::messageBox(QStringLiteral("Tietue ei löydy"), ui::Buttons::Ok, ui::Icon::Critical);
      naytaKentat(tRivi102b{});
      return true;
    }
    naytaKentat(*rivi_);
  } catch (const Error& e) {
    kerroVirhe102b(e);
  }
  // True even when the read failed: false is kept for a shown row that could not be stored.
  return true;
}

void frm102b::lstRivit_Click(int indeksi) {
  // Taken before the call, since naytaRivi replaces the buffer when it goes on to the new row.
  const std::int32_t shown = rivi_ ? rivi_->fdlAvain : 0;
  // The click has already moved the list's current row, so after a failed store the selection is
  // put back by key to match the fields.
  if (!naytaRivi(indeksi) && rivi_) {
    // The shown row could not be stored: it stays shown and chosen.
    const QSignalBlocker b(lstRivit);
    ValitseItemDataYksin(lstRivit, shown);
  }
}

void frm102b::cmdTayta_Click() {
  // The question is asked only when there are rows to lose, and its default answer is no.
  if (lstRivit->count() > 0) {
    if (!ui::askYes(
            QStringLiteral("Tämä tyhjentää kaikki entiset 102b-lomakkeen rivit. Jatketaanko?"),
            ui::Ask(ui::Icon::Information).defaultNo()))
      return;
  }
  const bool vainSuunnitellut = chkVainSuunnitellut->isChecked();
  int lisatty = 0;
  try {
    lisatty = TaytaSuunnitelmasta102b(polku_, vainSuunnitellut);
  } catch (const Error& e) {
    NaytaVirhe(QStringLiteral("Täytä suunnitelmasta"), e);
    // The buffer is kept here, so the shown row can still be edited and stored after a failed
    // fill.
    return;
  }
  // The rows shown before are gone; their edits with them.
  rivi_.reset();
  if (lisatty == 0 && vainSuunnitellut)
    ui::information(QStringLiteral("Tietokannassa ei ole suunniteltuja lohkoja"));
  try {
    PaivitaRivilista();
  } catch (const Error& e) {
    kerroVirhe102b(e);
  }
  // An empty list gives -1, which clears and disables the fields.
  naytaRivi(lstRivit->count() > 0 ? 0 : -1);
}

void frm102b::cmdUusi_Click() {
  // The reload and the move to the new row come later, so a failed store stops here before a row
  // is added.
  if (!tallennaNaytetty()) return;
  const int n = lstRivit->count();
  // The number is worked out from the text of the last row in the list, or from nothing when the
  // list is empty.
  const int nro =
      SeuraavaRivinNumero102b(n > 0 ? std::optional(lstRivit->item(n - 1)->text()) : std::nullopt);
  try {
    // Row numbers are 16-bit. A result of 32768 is reported like the other errors here instead of
    // changing its value in the cast below.
    if (nro > 32767) throw Error(6, QStringLiteral("Ylivuoto"));
    UusiRivi102b(polku_, static_cast<std::int16_t>(nro));
    PaivitaRivilista();
  } catch (const Error& e) {
    kerroVirhe102b(e);
    return;
  }
  naytaRivi(lstRivit->count() - 1);
}

void frm102b::cmdPoista_Click() {
  if (lstRivit->count() == 0) return;
  const int indeksi = EnsimmainenValittu(lstRivit);
  if (indeksi < 0) {
    ui::information(QStringLiteral("Valitse poistettava rivi listasta."));
    return;
  }
  // A row can be chosen in the list without having been read; then there is no key to delete by.
  if (!rivi_) return;
  try {
    PoistaRivi102b(polku_, rivi_->fdlAvain);
    // Edits of the deleted row are given up. If the buffer stayed, naytaRivi below could try to
    // store a row that is no longer there.
    rivi_.reset();
    PaivitaRivilista();
  } catch (const Error& e) {
    kerroVirhe102b(e);
    // If the deletion succeeded and the reload failed, the buffer is empty and the fields are
    // disabled. If the deletion itself failed, the row is still held and they stay in use.
    kentatKayttoon();
    return;
  }
  // Shows the row above the deleted one: deleting index 3 shows index 2, deleting index 0 shows
  // the new index 0, and an emptied list gives -1.
  naytaRivi(lstRivit->count() == 0 ? -1 : std::max(0, indeksi - 1));
}

void frm102b::cmdNumeroi_Click() {
  if (lstRivit->count() == 0) {
    ui::information(QStringLiteral("Listassa ei ole rivejä."));
    return;
  }
  int rivi = 0;
  int avain = 0;
  // From here on the row is handled by its key, because its place in the list may differ after the
  // reload.
  if (!ValittuRiviTaiAinoa(lstRivit, rivi, avain)) return;
  const QString vastaus = frmInputBox::Vastaus(QStringLiteral("Anna uusi rivin numero."));
  if (vastaus.isEmpty()) return;
  const std::optional<std::int16_t> nro = RivinNumeroVastauksesta(vastaus);
  if (!nro) {
    ui::information(QStringLiteral("Anna rivin numeroksi kokonaisluku."));
    return;
  }
  // Edits go out before the renumbering. naytaRivi below then finds no difference to store, so the
  // buffer, which still carries the old number, is not written again.
  if (!tallennaNaytetty()) return;
  try {
    if (!NumeroiRivi102b(polku_, avain, *nro)) {
      ui::messageBox(QStringLiteral("Tietue ei löydy, virhe."), ui::Buttons::Ok,
                     ui::Icon::Critical);
      return;
    }
    PaivitaRivilista();
  } catch (const Error& e) {
    kerroVirhe102b(e);
    return;
  }
  naytaRivi(EtsiItemData(lstRivit, avain));
}

void frm102b::cmbKasvivalikoima_Click() {
  // Clearing the combo box also empties its text, and adding entries puts the first one there. The
  // text is kept aside and put back, so choosing another plant group does not change the row's
  // crop.
  const QString teksti = cmbKasvilaji->currentText();
  const QSignalBlocker b(cmbKasvilaji);
  cmbKasvilaji->clear();
  cmbKasvilaji->addItems(Kasvilista102b(cmbKasvivalikoima->currentText()));
  cmbKasvilaji->setEditText(teksti);
}

void frm102b::cmbSTKT_Click() {
  // The result goes through the length limit set in uusiLista, because that acts on text set by
  // the program too.
  cmbKasvilaji->setEditText(KasviMerkinnalla(cmbKasvilaji->currentText(), cmbSTKT->currentText()));
}

void frm102b::cmbErikoistuki_Click() {
  // Set by naytaRivi while it puts the mark list back to its first entry, which must not alter the
  // variety.
  if (naytetaan_) return;
  txtLajike->setText(LajikeMerkinnalla(txtLajike->text(), cmbErikoistuki->currentText()));
}

}  // namespace ralvo
