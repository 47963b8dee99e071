// SPDX-License-Identifier: MIT
#include "frame/forms/frmRivilaskin.h"

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "frame/PERUS.h"
#include "frame/RowCalculator.h"
#include "frame/forms/Ohjelma.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "frame/forms/frmLaskimenAsetukset.h"
#include "platform/report/forms/PrintService.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/KeyFilterEdit.h"
#include "platform/ui/forms/Twips.h"

namespace ralvo {

namespace {

// Keeps one calculator window whose list rows are the data: each row is a text holding a number
// and an explanation, and the sum is worked out from those texts. The window is reached through
// this QPointer, which turns null when the window is deleted. LisaaLukuLaskimeen is the way in for
// new rows, both from the buttons and from callers. The list is changed with its signals blocked,
// and lstAlat_Click is then called by hand to renew the sum and the entry fields.
QPointer<frmRivilaskin>& ikkuna() {
  static QPointer<frmRivilaskin> w;
  return w;
}

QPushButton* painike(QWidget* vanhempi, const char* nimi, const QString& teksti,
                     const QString& vihje = {}) {
  auto* p = uusiPainike(vanhempi, nimi, teksti);
  if (!vihje.isEmpty()) p->setToolTip(vihje);
  return p;
}

}  // namespace

// Null when no calculator exists; unlike laskin it never creates one.
frmRivilaskin* frmRivilaskin::ladattu() {
  return ikkuna();
}

// Creates the window at need. After the old one was closed and deleted, the pointer is null and a
// new, empty calculator is made.
frmRivilaskin* frmRivilaskin::laskin() {
  if (!ikkuna()) ikkuna() = new frmRivilaskin;
  return ikkuna();
}

frmRivilaskin::frmRivilaskin() : QWidget(nullptr, Qt::Window) {
  setObjectName(QStringLiteral("frmRivilaskin"));
  setWindowTitle(QStringLiteral("Rivilaskin"));
  // Closing destroys the rows with the window, whereas hiding keeps both. That is the difference
  // between "Sulje" and "Piilota".
  setAttribute(Qt::WA_DeleteOnClose);
  // An open calculator never keeps the program running.
  setAttribute(Qt::WA_QuitOnClose, false);
  luoOhjaimet();
  annaOhjelmanKuvake(this);
  // The width of twelve digits, as many characters as the number field takes, is given to
  // laskimenRivi for every row. It needs the list's font, so luoOhjaimet must have run.
  rivinLeveys_ = tekstinLeveys(QString(12, u'0'));
  adjustSize();
  KeskitaLomake(this);
  AsetaOmistaja(this, Ohjelma::nykyinen(), true);
  // setChecked does not emit clicked, so chkPaalimmaisena_Click does not run here; the line above
  // has already set the owner to match.
  chkPaalimmaisena->setChecked(true);
  // The window is created without a parent and a hidden one is never closed, so it is released
  // when the application quits.
  connect(qApp, &QCoreApplication::aboutToQuit, this, &QObject::deleteLater);
}

frmRivilaskin::~frmRivilaskin() = default;

void frmRivilaskin::luoOhjaimet() {
  // The button panel.
  auto* paneeli = new QWidget(this);
  paneeli->setObjectName(QStringLiteral("picPainikkeet"));
  auto* asetukset = painike(paneeli, "cmdAsetukset", QStringLiteral("Asetukset"));
  auto* piilota = painike(paneeli, "cmdPiilota", QStringLiteral("Piilota"),
                          QStringLiteral("Piilota ikkuna hävittämättä sisältöä"));
  auto* sulje = uusiPainike(paneeli, "cmdSulje", QStringLiteral("Sulje"), Painikekuva::Hylkaa);
  auto* ohje = uusiPainike(paneeli, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  chkPaalimmaisena = new QCheckBox(QStringLiteral(" Pidä ohjelmaikkunan päällä"), paneeli);
  chkPaalimmaisena->setObjectName(QStringLiteral("chkPaalimmaisena"));
  auto* p = new QHBoxLayout(paneeli);
  p->setContentsMargins(0, 0, 0, 0);
  for (QWidget* w : std::initializer_list<QWidget*>{asetukset, piilota, sulje, ohje})
    p->addWidget(w);
  p->addWidget(chkPaalimmaisena);

  // The list frame.
  auto* lista = new QGroupBox(this);
  lista->setObjectName(QStringLiteral("fraLista"));
  auto* tulosta = painike(lista, "cmdTulosta", QStringLiteral("Tulosta"),
                          QStringLiteral("Tulosta rivit ja summa"));
  auto* tyhjenna = painike(lista, "cmdTyhjenna", QStringLiteral("Tyhjennä"),
                           QStringLiteral("Poista kaikki rivit"));
  auto* poista = painike(lista, "cmdPoista", QStringLiteral("Poista"),
                         QStringLiteral("Poista yksi rivi laskimesta"));
  lstAlat = new QListWidget(lista);
  lstAlat->setObjectName(QStringLiteral("lstAlat"));
  lstAlat->setMinimumHeight(twipsToPx(2400));
  lblSumma = new QLabel(QStringLiteral("+0"), lista);
  lblSumma->setObjectName(QStringLiteral("lblSumma"));
  lblSumma->setTextFormat(Qt::PlainText);
  lblLaskimessaRiveja = new QLabel(QStringLiteral("0 kpl"), lista);
  lblLaskimessaRiveja->setObjectName(QStringLiteral("lblLaskimessaRiveja"));
  auto* listanPainikkeet = new QVBoxLayout;
  for (QPushButton* b : {tulosta, tyhjenna, poista}) listanPainikkeet->addWidget(b);
  listanPainikkeet->addStretch();
  auto* ylaosa = new QHBoxLayout;
  ylaosa->addWidget(lstAlat, 1);
  ylaosa->addLayout(listanPainikkeet);
  auto* summa = new QHBoxLayout;
  summa->addWidget(new QLabel(QStringLiteral("Summa:"), lista));
  summa->addWidget(lblSumma);
  summa->addStretch();
  summa->addWidget(lblLaskimessaRiveja);
  auto* l = new QVBoxLayout(lista);
  l->addLayout(ylaosa, 1);
  l->addLayout(summa);

  // The entry frame.
  auto* syotto = new QGroupBox(this);
  syotto->setObjectName(QStringLiteral("fraSyotto"));
  txtLisattavaAla = new QLineEdit(syotto);
  txtLisattavaAla->setObjectName(QStringLiteral("txtLisattavaAla"));
  txtLisattavaAla->setMaxLength(12);
  txtLisattavaTeksti = new QLineEdit(syotto);
  txtLisattavaTeksti->setObjectName(QStringLiteral("txtLisattavaTeksti"));
  txtLisattavaTeksti->setMaxLength(40);
  auto* lisaa = painike(syotto, "cmdLisaa_0", QStringLiteral("Lisää"));
  auto* vahenna = painike(syotto, "cmdLisaa_1", QStringLiteral("Vähennä"));
  auto* muuta = painike(syotto, "cmdMuuta", QStringLiteral("Muuta"));
  auto* s = new QGridLayout(syotto);
  s->addWidget(new QLabel(QStringLiteral("Luku"), syotto), 0, 0);
  s->addWidget(new QLabel(QStringLiteral("Teksti"), syotto), 0, 1);
  s->addWidget(txtLisattavaAla, 1, 0);
  s->addWidget(txtLisattavaTeksti, 1, 1);
  s->setColumnStretch(1, 1);
  auto* syottoPainikkeet = new QHBoxLayout;
  for (QPushButton* b : {lisaa, vahenna, muuta}) syottoPainikkeet->addWidget(b);
  s->addLayout(syottoPainikkeet, 2, 0, 1, 2, Qt::AlignHCenter);

  auto* asettelu = new QVBoxLayout(this);
  asettelu->addWidget(paneeli, 0, Qt::AlignHCenter);
  asettelu->addWidget(lista, 1);
  asettelu->addWidget(syotto);

  // Behaviour.
  ui::installKeyFilter(txtLisattavaAla,
                       [](const ui::FieldState& f, int key) { return RajoitaPituus(f, key, 12); });
  // The brackets enclose a row's explanation.
  ui::installKeyFilter(txtLisattavaTeksti, [](const ui::FieldState& f, int key) {
    if (key == '[' || key == ']') {
      ui::beep();
      return 0;
    }
    return RajoitaPituus(f, key, 40);
  });
  txtLisattavaAla->installEventFilter(this);
  txtLisattavaTeksti->installEventFilter(this);
  // Both signals are needed: a click on the row that is already current does not emit
  // currentRowChanged, and moving with the keys does not emit itemClicked. A click on another row
  // runs the slot twice, which does no harm as it only recomputes.
  connect(lstAlat, &QListWidget::itemClicked, this, [this] { lstAlat_Click(); });
  connect(lstAlat, &QListWidget::currentRowChanged, this, [this] { lstAlat_Click(); });
  connect(lisaa, &QPushButton::clicked, this, [this] { cmdLisaa_Click(0); });
  connect(vahenna, &QPushButton::clicked, this, [this] { cmdLisaa_Click(1); });
  connect(muuta, &QPushButton::clicked, this, [this] { cmdMuuta_Click(); });
  connect(poista, &QPushButton::clicked, this, [this] { cmdPoista_Click(); });
  connect(tyhjenna, &QPushButton::clicked, this, [this] { cmdTyhjenna_Click(); });
  connect(tulosta, &QPushButton::clicked, this, [this] { cmdTulosta_Click(); });
  connect(asetukset, &QPushButton::clicked, this, [] { frmLaskimenAsetukset::KysySiirtotapa(); });
  connect(piilota, &QPushButton::clicked, this, &QWidget::hide);
  connect(sulje, &QPushButton::clicked, this, &QWidget::close);
  connect(ohje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kOhje); });
  connect(chkPaalimmaisena, &QCheckBox::clicked, this, [this] { chkPaalimmaisena_Click(); });
}

// Measured in the list's own font, since the widths are used to build rows that are drawn in it.
double frmRivilaskin::tekstinLeveys(const QString& teksti) const {
  return QFontMetricsF(lstAlat->font()).horizontalAdvance(teksti);
}

// The place is used only when both values are given, in twips and with the top first; one alone is
// ignored and the window stays where it was.
void frmRivilaskin::NaytaLaskin(std::optional<int> lTop, std::optional<int> lLeft) {
  frmRivilaskin* f = laskin();
  if (lTop && lLeft)
    f->move(qRound(ui::twipsToPixels(*lLeft, ui::Axis::X, f)),
            qRound(ui::twipsToPixels(*lTop, ui::Axis::Y, f)));
  f->show();
  f->raise();
  // Applies the state of the tick box again each time the window is shown.
  f->chkPaalimmaisena_Click();
}

namespace {

// Ends the loop when the watched window is hidden.
class PiilotuksenOdotus : public QObject {
 public:
  // Two ways out of the loop: the Hide event seen by the filter, and the destruction of the
  // window. The second keeps the loop from waiting for a window that no longer exists.
  PiilotuksenOdotus(QWidget* ikkuna, QEventLoop* silmukka) : silmukka_(silmukka) {
    ikkuna->installEventFilter(this);
    connect(ikkuna, &QObject::destroyed, silmukka, &QEventLoop::quit);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Hide) silmukka_->quit();
    // Only watches: false lets the window handle the event as usual.
    return false;
  }

 private:
  QEventLoop* silmukka_;
};

}  // namespace

// Shows the calculator and returns only when it has been hidden or closed. The pointer is guarded
// because closing deletes the window, possibly before the last line.
void frmRivilaskin::NaytaModaalisesti() {
  QPointer<frmRivilaskin> f = laskin();
  // Qt applies a change of modality only when a window is shown, so one already open is hidden
  // first.
  f->hide();
  f->setWindowModality(Qt::ApplicationModal);
  NaytaLaskin();
  QEventLoop silmukka;
  // Declared after the loop and so destroyed before it, which keeps the loop pointer inside it
  // valid.
  PiilotuksenOdotus odotus(f, &silmukka);
  // If the window is not visible, no Hide event would come to end the loop.
  if (f->isVisible()) silmukka.exec();
  // A calculator that was merely hidden lives on, and the next NaytaLaskin must not block the
  // other windows.
  if (f) f->setWindowModality(Qt::NonModal);
}

// Adds a row and makes it the current one. With vbTutkiLuku the number must pass laskimenLuku,
// whose form of it is stored; without it the text is used as given. Each no leaves the list
// unchanged.
bool frmRivilaskin::LisaaLukuLaskimeen(const QString& vsLuku, bool vbTutkiLuku,
                                       const QString& vsTeksti,
                                       std::optional<int> vvntMihinPaikkaan) {
  QString luku = vsLuku;
  if (vbTutkiLuku) {
    const std::optional<QString> tarkistettu = laskimenLuku(vsLuku);
    if (!tarkistettu) {
      ui::Message m;
      m.text = QStringLiteral("Laskimeen voidaan lisätä vain lukuja.");
      m.icon = ui::Icon::Warning;
      m.systemModal = true;
      ui::showMessage(m);
      // Rows can also be added while the calculator is hidden, and then there is no field to
      // return to.
      if (isVisible()) txtLisattavaAla->setFocus();
      return false;
    }
    luku = *tarkistettu;
  }
  // Without a place the row goes last. A place equal to the count is allowed: with 3 rows 0 to 3
  // are accepted, while -1 and 4 give no without a message.
  const int paikka = vvntMihinPaikkaan.value_or(lstAlat->count());
  if (paikka < 0 || paikka > lstAlat->count()) return false;
  const QString rivi = laskimenRivi(
      luku, vsTeksti, [this](const QString& t) { return tekstinLeveys(t); }, rivinLeveys_);
  {
    // Inserting and choosing the row would otherwise run lstAlat_Click in the middle of the
    // change; it is called once when the list is ready.
    const QSignalBlocker esto(lstAlat);
    lstAlat->insertItem(paikka, rivi);
    lstAlat->setCurrentRow(paikka);
  }
  lstAlat_Click();
  paivitaRivimaara();
  return true;
}

// Adds up all rows anew, so it is right after any change of the list. It also overwrites both
// entry fields, so their texts must have been read before the call.
void frmRivilaskin::lstAlat_Click() {
  QStringList rivit;
  for (int i = 0; i < lstAlat->count(); ++i) rivit << lstAlat->item(i)->text();
  lblSumma->setText(rivienSumma(rivit));
  // The current item may be unselected; the fields are then emptied as if there were no row.
  QListWidgetItem* valittu = lstAlat->currentItem();
  if (!valittu || !valittu->isSelected()) {
    txtLisattavaAla->clear();
    txtLisattavaTeksti->clear();
    return;
  }
  txtLisattavaAla->setText(rivinLuku(valittu->text()));
  txtLisattavaTeksti->setText(rivinSelite(valittu->text()));
}

void frmRivilaskin::paivitaRivimaara() {
  lblLaskimessaRiveja->setText(QString::number(lstAlat->count()) + QStringLiteral(" kpl"));
}

void frmRivilaskin::cmdLisaa_Click(int i) {
  // Subtracting is adding the opposite number, so both buttons share the same check and the same
  // row format.
  const QString luku = i == 0 ? txtLisattavaAla->text() : vastaluku(txtLisattavaAla->text());
  LisaaLukuLaskimeen(luku, true, txtLisattavaTeksti->text());
}

// Replaces a row by inserting the new one first and removing the old one after it. If the number
// is refused, the old row is still there.
void frmRivilaskin::cmdMuuta_Click() {
  QListWidgetItem* valittu = lstAlat->currentItem();
  if (!valittu || !valittu->isSelected()) return;
  const int rivi = lstAlat->row(valittu);
  if (!LisaaLukuLaskimeen(txtLisattavaAla->text(), true, txtLisattavaTeksti->text(), rivi)) return;
  {
    const QSignalBlocker esto(lstAlat);
    // The insertion moved the old row down by one: for row 2 the new row is now 2 and the old one
    // 3. takeItem gives up ownership, so the item is deleted here.
    delete lstAlat->takeItem(rivi + 1);
  }
  // The sum written during the insertion counted both the old row and the new one.
  lstAlat_Click();
}

void frmRivilaskin::cmdPoista_Click() {
  QListWidgetItem* valittu = lstAlat->currentItem();
  if (valittu && valittu->isSelected()) {
    const QSignalBlocker esto(lstAlat);
    delete lstAlat->takeItem(lstAlat->row(valittu));
    // Removal makes a neighbouring row current. Clearing that empties the fields, and a second
    // press of "Poista" removes nothing until the user chooses a row.
    lstAlat->setCurrentRow(-1);
  }
  lstAlat_Click();
  paivitaRivimaara();
}

void frmRivilaskin::cmdTyhjenna_Click() {
  {
    const QSignalBlocker esto(lstAlat);
    lstAlat->clear();
  }
  lstAlat_Click();
  paivitaRivimaara();
}

void frmRivilaskin::chkPaalimmaisena_Click() {
  AsetaOmistaja(this, Ohjelma::nykyinen(), chkPaalimmaisena->isChecked());
}

// Prints the rows and the sum shown in the window. tulostesijoittelu places everything in
// centimetres, and the painting code only scales its result to the device.
void frmRivilaskin::cmdTulosta_Click() {
  if (lstAlat->count() == 0) {
    ui::information(QStringLiteral("Laskimessa ei ole tulostettavia rivejä."));
    return;
  }
  QStringList rivit;
  for (int i = 0; i < lstAlat->count(); ++i) rivit << lstAlat->item(i)->text();
  const QString summa = lblSumma->text();
  const report::Result tulos = report::printDirect(
      QStringLiteral("Rivilaskin"),
      [&](QPainter& painter, QPagedPaintDevice& laite) {
        QFont fontti(QStringLiteral("Arial"));
        fontti.setPointSizeF(10);
        painter.setFont(fontti);
        // Measured for the print device and not for the screen, so that the layout agrees with
        // what is drawn.
        const QFontMetricsF mitat(fontti, &laite);
        // Dots in a centimetre: 600 dots per inch gives about 236, so a text at x = 2 starts at
        // dot 472.
        const double cmX = laite.logicalDpiX() / 2.54;
        const double cmY = laite.logicalDpiY() / 2.54;
        const Tulostesijoittelu s = tulostesijoittelu(
            rivit, summa, [&](const QString& t) { return mitat.horizontalAdvance(t) / cmX; },
            mitat.lineSpacing() / cmY, laite.height() / cmY);
        painter.setPen(QPen(Qt::black, 0));
        for (int sivu = 0; sivu < s.sivuja; ++sivu) {
          // The device starts on its first page, so a new page is asked for only from the second
          // on: three pages take two calls.
          if (sivu > 0) laite.newPage();
          // A text's y is the top of its line while drawText wants the baseline, hence the added
          // ascent.
          for (const auto& t : s.tekstit)
            if (t.sivu == sivu)
              painter.drawText(QPointF(t.x * cmX, t.y * cmY + mitat.ascent()), t.teksti);
          if (s.viivanSivu == sivu)
            painter.drawLine(QPointF(kTulosteenReunus * cmX, s.viivanY * cmY),
                             QPointF(s.viivanLoppu * cmX, s.viivanY * cmY));
        }
      },
      false, this);
  // A cancelled print passes without a message; only a failure is reported.
  if (!tulos.ok && !tulos.cancelled)
    NaytaVirhe(QStringLiteral("Rivilaskin"), tulos.description, tulos.number);
}

void frmRivilaskin::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // The limits are taken once. Otherwise a window widened from 400 to 600, hidden and shown again
  // could no longer be made narrower than 600.
  if (kokoKirjattu_) return;
  // The first size is the smallest width and the only height.
  kokoKirjattu_ = true;
  setMinimumWidth(width());
  setFixedHeight(height());
}

// Watches the two entry fields and hands the one that gains the focus to ValitseTeksti. The event
// itself still goes on to the field.
bool frmRivilaskin::eventFilter(QObject* kohde, QEvent* e) {
  if (e->type() == QEvent::FocusIn)
    if (auto* t = qobject_cast<QLineEdit*>(kohde)) ValitseTeksti(t);
  return QWidget::eventFilter(kohde, e);
}

}  // namespace ralvo
