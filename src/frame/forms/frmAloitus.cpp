// SPDX-License-Identifier: MIT
#include "frame/forms/frmAloitus.h"
#include "frame/basTIEDOSTOT_tiedostot.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

#include "frame/FrameHooks.h"
#include "frame/PERUS_palvelut.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "plandb/State.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/basTIEDOSTOT_rekisteri.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "platform/Error.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/forms/Twips.h"

namespace ralvo {

// Runs the start window: a list of registered plans beside a column of picture buttons, held as a
// subwindow of the main window's area. Filling the list stores each plan's registry key in its row
// and its path in the shared map below, so a selected row leads through its key to a file. Clicks,
// a double click and Enter all end in painikettaPainettu, which catches errors around toimi, where
// the main window's hooks are called. Hooks may be unset, so toimi tests each one before calling
// it. The window is hidden rather than destroyed, and mbOnRuudulla remembers whether it is meant
// to come back.
QHash<QString, QString> gSuunnitelmienPolut;
// The constant exists only so that addPart is called during static initialisation; the registered
// part empties the path map.
[[maybe_unused]] static const bool kPolutOsana =
    ProgramState::addPart([] { gSuunnitelmienPolut.clear(); });

namespace {

struct PainikkeenKuvaus {
  QStyle::StandardPixmap kuva;
  const char* vihje;
};

// The order must match the Painike enum, because the row number becomes the button's index and so
// its action. luoOhjaimet replaces most of these pictures afterwards; only rows 3 and 7 keep the
// style's one.
const PainikkeenKuvaus kPainikkeet[] = {
    {QStyle::SP_DialogOpenButton, "Avaa suunnitelma listasta"},
    {QStyle::SP_DialogSaveButton, "Tee varmuuskopio"},
    {QStyle::SP_FileIcon, "Luo uusi suunnitelma"},
    {QStyle::SP_BrowserReload, "Palauta varmuuskopio, korjaa listan suunnitelmaa"},
    {QStyle::SP_TitleBarMinButton, "Sulje tämä ikkuna"},
    {QStyle::SP_DialogCloseButton, "Lopeta ohjelma"},
    {QStyle::SP_DialogHelpButton, ""},
    {QStyle::SP_FileDialogNewFolder, "Muodosta suunnitelmasta uusi versio"},
};

// In twips, like the other layout figures here; the heading, the list and the button column are
// all placed from these.
constexpr int kListanYla = 900;
constexpr int kListanVasen = 50;

}  // namespace

// Only a reference to the hooks is kept, so hooks that the main window sets later are seen here
// too.
frmAloitus::frmAloitus(QMdiArea* alue, const tKytkennat& kytkennat)
    : alue_(alue), kytkennat_(kytkennat) {
  setObjectName(QStringLiteral("frmAloitus"));
  luoOhjaimet();
  setWindowTitle(QStringLiteral("Ralvo ") + gOhjelmanAsetukset.sVersio);
  // A child of the main window: it moves with it and stays within it.
  ikkuna_ = alue_->addSubWindow(this);
  // QMdiArea makes its subwindows delete themselves on close. This one has to survive, since
  // ikkuna_ is used again after every hiding.
  ikkuna_->setAttribute(Qt::WA_DeleteOnClose, false);
  ikkuna_->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                          Qt::WindowCloseButtonHint);
  ikkuna_->resize(ikkuna_->sizeHint());
  ikkuna_->hide();
  // The area's resizing is seen only through its viewport; eventFilter answers it by pulling the
  // window back into view.
  alue_->viewport()->installEventFilter(this);
}

void frmAloitus::luoOhjaimet() {
  lblOtsikko = new QLabel(QStringLiteral("Ralvo-viljelysuunnittelu"), this);
  lblOtsikko->setObjectName(QStringLiteral("lblOtsikko"));
  QFont iso = lblOtsikko->font();
  iso.setPointSizeF(iso.pointSizeF() * 1.8);
  iso.setBold(true);
  lblOtsikko->setFont(iso);
  lblOtsikko->move(twipsToPx(kListanVasen), twipsToPx(100));
  lblOtsikko->adjustSize();

  Label1 = new QLabel(QStringLiteral("Laaditut suunnitelmat"), this);
  Label1->setObjectName(QStringLiteral("Label1_0"));
  // Placed by the size hint, as the label gets its real size only on the next line; its lower edge
  // ends 40 twips above the list.
  Label1->move(twipsToPx(kListanVasen),
               twipsToPx(kListanYla) - Label1->sizeHint().height() - twipsToPx(40));
  Label1->adjustSize();

  lstSuunnitelmat = new QListWidget(this);
  lstSuunnitelmat->setObjectName(QStringLiteral("lstSuunnitelmat"));
  lstSuunnitelmat->setGeometry(twipsToPx(kListanVasen), twipsToPx(kListanYla), twipsToPx(4800),
                               twipsToPx(3900));
  lstSuunnitelmat->installEventFilter(this);
  connect(lstSuunnitelmat, &QListWidget::itemDoubleClicked, this, [this] { avaa(); });

  picPainikekehys = new QWidget(this);
  picPainikekehys->setObjectName(QStringLiteral("picPainikekehys"));
  const int koko = twipsToPx(540);
  for (int i = 0; i < 8; ++i) {
    auto* b = new QToolButton(picPainikekehys);
    b->setObjectName(QStringLiteral("imgPainike_%1").arg(i));
    b->setAutoRaise(true);
    b->setIcon(style()->standardIcon(kPainikkeet[i].kuva));
    b->setIconSize(QSize(koko * 2 / 3, koko * 2 / 3));
    b->setToolTip(QString::fromUtf8(kPainikkeet[i].vihje));
    // Each button starts 580 twips below the one before (540 for the button, 40 for the gap),
    // apart from pixel rounding.
    b->setGeometry(twipsToPx(50), twipsToPx(50) + i * (koko + twipsToPx(40)), koko, koko);
    connect(b, &QToolButton::clicked, this, [this, i] { painikettaPainettu(i); });
    imgPainike << b;
  }
  // Open, save, new and help as the desktop shows them (the style's file
  // picture is a grey outline that reads as disabled).
  imgPainike[0]->setIcon(painikkeenKuvake(Painikekuva::Avaa));
  imgPainike[1]->setIcon(painikkeenKuvake(Painikekuva::Tallenna));
  imgPainike[2]->setIcon(painikkeenKuvake(Painikekuva::Uusi));
  imgPainike[6]->setIcon(painikkeenKuvake(Painikekuva::Ohje));
  // Hiding the list and quitting: the style's pictures read as minimising
  // and as tools.
  imgPainike[4]->setIcon(painikkeenKuvake(Painikekuva::Piilota));
  imgPainike[5]->setIcon(painikkeenKuvake(Painikekuva::Lopeta));
  QToolButton* eka = imgPainike[0];
  const int kehyksenKorkeus = imgPainike.back()->geometry().bottom() + twipsToPx(50);
  picPainikekehys->resize(eka->x() + eka->width() + twipsToPx(100), kehyksenKorkeus);
  // QRect's right() is the last pixel inside the rectangle, hence the + 1 before the gap.
  picPainikekehys->move(lstSuunnitelmat->geometry().right() + 1 + twipsToPx(50),
                        twipsToPx(kListanYla));
  // In twips, before rounding: the width is 4800 + 690 + 150 = 5640. The button column is 4700
  // high and ends at 5600, below the list's end at 4800, so the height is 5600 + 100 = 5700. This
  // also becomes the minimum size.
  resize(lstSuunnitelmat->width() + picPainikekehys->width() + twipsToPx(150),
         std::max(twipsToPx(kListanYla) + lstSuunnitelmat->height(),
                  picPainikekehys->y() + kehyksenKorkeus) +
             twipsToPx(100));
  setMinimumSize(size());
}

void frmAloitus::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // The reverse of the width sum in luoOhjaimet: at 5640 twips the list gets its 4800 back, and
  // extra width goes to the list alone.
  const int leveys = width() - picPainikekehys->width() - twipsToPx(150);
  int korkeus = lstSuunnitelmat->height();
  // Above 4900 twips the list reaches to 50 twips from the lower edge, so at 5700 it is 4750 high;
  // otherwise it keeps its height.
  if (height() > twipsToPx(4900)) korkeus = height() - lstSuunnitelmat->y() - twipsToPx(50);
  lstSuunnitelmat->resize(std::max(leveys, twipsToPx(1000)), korkeus);
  picPainikekehys->move(lstSuunnitelmat->x() + lstSuunnitelmat->width() + twipsToPx(50),
                        picPainikekehys->y());
  lblOtsikko->resize(width() - twipsToPx(100), lblOtsikko->height());
}

void frmAloitus::closeEvent(QCloseEvent* e) {
  // Closing the window only hides it; the list stays for "Lista".
  e->ignore();
  piilota();
  mbOnRuudulla = false;
}

// The viewport's resize is only observed, and false lets the area handle it as well. Enter in a
// list with rows is consumed, so that the list does not act on it too; in an empty list it passes
// on.
bool frmAloitus::eventFilter(QObject* kohde, QEvent* e) {
  if (kohde == alue_->viewport() && e->type() == QEvent::Resize) {
    pidaAlueella();
    return false;
  }
  if (kohde == lstSuunnitelmat && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && lstSuunnitelmat->count() > 0) {
      avaa();
      return true;
    }
  }
  return QWidget::eventFilter(kohde, e);
}

void frmAloitus::pidaAlueella() {
  if (!ikkuna_->isVisible()) return;
  const QSize alue = alue_->viewport()->size();
  const QRect r = ikkuna_->geometry();
  // The inner min pulls the window back from the right or lower edge, the outer max keeps the top
  // left corner visible. A window 500 wide at x = 400 moves to 300 in an area 800 wide, and to 0
  // in one 400 wide.
  const QPoint p(std::max(0, std::min(r.x(), alue.width() - r.width())),
                 std::max(0, std::min(r.y(), alue.height() - r.height())));
  if (p != r.topLeft()) ikkuna_->move(p);
}

// Close, quit and help need no hook and are left enabled. Call this again when hooks change, since
// avaa goes by the button's state.
void frmAloitus::paivitaPainikkeet() {
  const tKytkennat& k = kytkennat_;
  imgPainike[Avaa]->setEnabled(bool(k.avaaSuunnitelma));
  imgPainike[Varmuuskopio]->setEnabled(bool(k.tallennaNimella));
  imgPainike[Uusi]->setEnabled(bool(k.uusiSuunnitelma));
  imgPainike[Yllapito]->setEnabled(bool(k.muutaSuunnitelmaa));
  imgPainike[Versio]->setEnabled(bool(k.teeVersio));
}

void frmAloitus::NaytaFrmAloitus() {
  // The title is set again so that it shows the version setting as it is now, not as it was at
  // construction.
  setWindowTitle(QStringLiteral("Ralvo ") + gOhjelmanAsetukset.sVersio);
  KeskitaLomakkeeseen(alue_->viewport(), ikkuna_);
  ikkuna_->show();
  ikkuna_->raise();
  lstSuunnitelmat->setFocus();
  mbOnRuudulla = true;
}

bool frmAloitus::naytetaanko() const {
  return ikkuna_->isVisible();
}

// Leaves mbOnRuudulla alone on purpose: when the window is hidden to open a plan, the flag must
// stay set for the window to return after the plan is closed. Callers that close the window for
// the user clear it themselves.
void frmAloitus::piilota() {
  ikkuna_->hide();
}

// Rows that were read are listed even when the reading failed part way; the warning and the false
// result come after that. The first row is selected only after a complete reading.
bool frmAloitus::TaytaSuunnitelmalista() {
  std::vector<tSuunnitelmarivi> rivit;
  const bool ok = LueSuunnitelmarekisteri(rivit);
  lstSuunnitelmat->clear();
  gSuunnitelmienPolut.clear();
  for (const tSuunnitelmarivi& r : rivit) {
    auto* item = new QListWidgetItem(r.tunnus, lstSuunnitelmat);
    item->setData(Qt::UserRole, r.avain);
    // The key is turned into decimal text, so 12 is stored under "12"; lookups must convert it the
    // same way. A repeated key would replace the earlier path.
    gSuunnitelmienPolut.insert(QString::number(r.avain), r.polku);
  }
  if (!ok) {
    ui::warning(QStringLiteral("Valmiiden suunnitelmien listaa ei pystytä luomaa"));
    return false;
  }
  if (lstSuunnitelmat->count() > 0) lstSuunnitelmat->setCurrentRow(0);
  return true;
}

// Both outputs may already be filled when this returns false, so callers must go by the result
// alone.
bool frmAloitus::valittuSuunnitelma(QString& polku, QString& teksti) {
  if (lstSuunnitelmat->count() == 0) {
    ui::warning(QStringLiteral("Listassa ei ole entisiä suunnitelmia."));
    return false;
  }
  const QListWidgetItem* rivi = lstSuunnitelmat->currentItem();
  if (!rivi) {
    ui::warning(QStringLiteral("Valitse suunnitelma listasta."));
    return false;
  }
  teksti = rivi->text();
  // A key missing from the map gives an empty path, which skips the folder test and goes to the
  // file check.
  polku = gSuunnitelmienPolut.value(QString::number(rivi->data(Qt::UserRole).toInt()));
  // The file check passes over a folder without a word.
  if (!polku.isEmpty() && QFileInfo(polku).isDir()) {
    IlmoitaEiSuunnitelmaa(polku);
    return false;
  }
  return TiedostoLoytyy(polku, true);
}

void frmAloitus::avaa() {
  // A double click and Enter do not pass through the button, so its enabled state is tested here.
  if (imgPainike[Avaa]->isEnabled()) painikettaPainettu(Avaa);
}

void frmAloitus::painikettaPainettu(int indeksi) {
  // Exceptions must not travel through Qt's event handling, so they end here as a message. Those
  // without an error number of their own are shown with 0.
  try {
    toimi(indeksi);
  } catch (const Error& e) {
    NaytaVirhe(QStringLiteral("Avaa"), e.description(), e.number());
  } catch (const std::exception& e) {
    NaytaVirhe(QStringLiteral("Avaa"), QString::fromUtf8(e.what()), 0);
  }
}

void frmAloitus::toimi(int indeksi) {
  const tKytkennat& k = kytkennat_;
  QString polku, teksti;
  switch (indeksi) {
    case Avaa:
      // The hook is tested first, so without it the user gets no message about the selection.
      if (!k.avaaSuunnitelma || !valittuSuunnitelma(polku, teksti)) return;
      piilota();
      // The window is hidden before the opening starts and shown again in its old place if the
      // plan did not open.
      if (!k.avaaSuunnitelma(polku)) ikkuna_->show();
      return;
    case Varmuuskopio:
      if (!k.tallennaNimella || !valittuSuunnitelma(polku, teksti)) return;
      if (k.tallennaNimella(polku))
        ui::messageBox(QStringLiteral("Suunnitelmaan mahdollisesti kuuluvien karttojen "
                                      "varmuuskopiointi on suoritettava erikseen kartta-ikkunasta "
                                      "käsin."),
                       ui::Buttons::Ok, ui::Icon::Information);
      return;
    case Uusi:
      if (!k.uusiSuunnitelma) return;
      piilota();
      // As "Uusi..." in the menu: no plan opened, the user is back where
      // the new plan was asked for, whichever dialog was cancelled.
      if (!k.uusiSuunnitelma() && !naytetaanko()) NaytaFrmAloitus();
      return;
    case Yllapito: {
      if (!k.muutaSuunnitelmaa) return;
      const QListWidgetItem* rivi = lstSuunnitelmat->currentItem();
      // With an empty list the key stays unset and both texts empty, and the dialog still opens;
      // only a list with rows demands a selection.
      std::optional<int> avain;
      if (lstSuunnitelmat->count() > 0) {
        if (!rivi) {
          ui::warning(QStringLiteral("Valitse suunnitelma listasta."));
          return;
        }
        teksti = rivi->text();
        avain = rivi->data(Qt::UserRole).toInt();
        polku = gSuunnitelmienPolut.value(QString::number(*avain));
        TiedostoLoytyy(polku, true);  // the dialog opens in any case
      }
      k.muutaSuunnitelmaa(teksti, polku, avain);
      return;
    }
    case Sulje:
      piilota();
      mbOnRuudulla = false;
      return;
    case Lopeta:
      piilota();
      alue_->window()->close();  // the main window
      return;
    case Ohje:
      NaytaOhje(this, 8000);
      return;
    case Versio:
      if (!k.teeVersio || !valittuSuunnitelma(polku, teksti)) return;
      k.teeVersio(polku, teksti);
      return;
    default:
      return;
  }
}

}  // namespace ralvo
