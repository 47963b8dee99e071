// SPDX-License-Identifier: MIT
#include "cropforms/frame/forms/CropWindowShell.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "cropforms/frame/CropPlanningFrame.h"
#include "cropforms/frame/forms/Suodattimet.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "plandb/NameLists.h"
#include "plandb/tLohko.h"
#include "planwindow/PlanWindowHooks.h"
#include "planwindow/PlanningFlags.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/KeyFilterEdit.h"
#include "platform/ui/forms/ScrolledFrame.h"
#include "platform/ui/forms/SelectOnEntry.h"

namespace ralvo {

// Builds the parts the crop planning windows have in common and runs their life as modal dialogs.
// A window's constructor first makes its controls with the makers, then connects them with the
// wiring functions, which expect the controls to exist. Each use goes through naytaModaalisena,
// which blocks in exec until sulje hides the window and sets gLomakeHyvaksytty. Peruuta and Escape
// meet in Peruuta_Click, while OK comes in through the window's own handler. The flag suljetaan_
// tells closeEvent that the program itself is closing the window.
CropWindowBase::CropWindowBase(const QString& nimi, const QString& otsikko) {
  setObjectName(nimi);
  setWindowTitle(otsikko);
  setModal(true);
}

// The size is settled first, because a position centred for the old size would be off after a
// resize.
void CropWindowBase::keskita() {
  ui::fitToScreen(this);
  KeskitaLomake(this);
}

void CropWindowBase::naytaModaalisena() {
  // The settings go into the state before paivita writes the controls from it; the other way round
  // the window would open showing the previous settings.
  otaAsetukset();
  paivita();
  // Each parcel is planned from the top, its crop list in sight: the window
  // is only hidden between parcels and would keep the last one's scroll.
  for (QScrollArea* alue : findChildren<QScrollArea*>())
    for (QScrollBar* palkki : {alue->verticalScrollBar(), alue->horizontalScrollBar()})
      palkki->setValue(palkki->minimum());
  exec();
}

QString CropWindowBase::otsikko() const {
  return windowTitle();
}

void CropWindowBase::asetaOtsikko(const QString& otsikko) {
  setWindowTitle(otsikko);
}

void CropWindowBase::asetaLannanKorostus(bool nakyvissa) {
  // The label is null until luoLantarivi or the window itself makes it, so it must exist before
  // the first call.
  shaKorostaLanta->setVisible(nakyvissa);
}

void CropWindowBase::Peruuta_Click() {
  sulje(false);
  // Runs after sulje, when the window is already hidden and the allowed fertilizers are back. The
  // hook is optional and is skipped when unset.
  if (const auto& varastot = suunnitelmaikkunanKytkennat().paivitaVarastot) varastot();
}

// On a failed store this returns before anything changes: gLomakeHyvaksytty keeps its earlier
// value, the allowed fertilizers stay as they are and exec goes on running. An unset
// tallennaHyvaksytty counts as success, and Peruuta never calls it.
void CropWindowBase::sulje(bool hyvaksytty) {
  // A store that failed has been told: the window stays for another try.
  if (hyvaksytty && tallennaHyvaksytty && !tallennaHyvaksytty()) return;
  // Accepted is -1 and cancelled is 0, so callers must compare with -1 and not with 1. It is set
  // before done ends exec, so the code after naytaModaalisena can read it.
  gLomakeHyvaksytty = hyvaksytty ? -1 : 0;
  PalautaSallitutLannoitteet();
  // Covers hide and done, so that a close event raised by either is accepted and not answered with
  // the warning. It is cleared afterwards because the same window object is shown again for the
  // next parcel.
  suljetaan_ = true;
  hide();
  QDialog::done(hyvaksytty ? QDialog::Accepted : QDialog::Rejected);
  suljetaan_ = false;
}

// QDialog calls this on Escape. Its own version would only end the dialog, leaving
// gLomakeHyvaksytty, the allowed fertilizers and the stocks as they were.
void CropWindowBase::reject() {
  Peruuta_Click();
}

void CropWindowBase::closeEvent(QCloseEvent* e) {
  // Three cases let the event through: the program is closing the window, the window is hidden, or
  // the desktop session is ending, which a refusal here could hold up.
  if (suljetaan_ || !isVisible() || qApp->isSavingSession()) {
    e->accept();
    return;
  }
  ui::beep();
  ui::warning(kLopetaEnsin);
  e->ignore();
}

// ---------------------------------------------------------------- controls

QLabel* CropWindowBase::arvo(const QString& nimi) {
  auto* l = new QLabel(QStringLiteral("0"));
  l->setObjectName(nimi);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setMinimumWidth(40);
  return l;
}

QLineEdit* CropWindowBase::laatikko(const QString& nimi) {
  auto* e = new QLineEdit(QStringLiteral("0"));
  e->setObjectName(nimi);
  e->setAlignment(Qt::AlignRight);
  e->setMaximumWidth(56);
  // The window's eventFilter sees the box's events before the box does; the box itself has no
  // signal for gaining focus.
  e->installEventFilter(this);
  return e;
}

QLineEdit* CropWindowBase::korjauslaatikko(const QString& nimi) {
  QLineEdit* e = laatikko(nimi);
  e->setText(edVuodenTeksti(0));
  return e;
}

QCheckBox* CropWindowBase::ruutu(const QString& nimi, const QString& teksti) {
  auto* c = new QCheckBox(teksti);
  c->setObjectName(nimi);
  return c;
}

QPushButton* CropWindowBase::painike(const QString& nimi, const QString& teksti) {
  auto* p = new QPushButton(teksti);
  p->setObjectName(nimi);
  // A QPushButton inside a QDialog is auto-default unless told otherwise, and Enter in a number
  // box could then press it.
  p->setAutoDefault(false);
  return p;
}

QListWidget* CropWindowBase::kasvilista(const QString& nimi, const QStringList& kasvit) {
  auto* l = new QListWidget;
  l->setObjectName(nimi);
  l->addItems(kasvit);
  return l;
}

QComboBox* CropWindowBase::esikasvilista(const QString& nimi) {
  auto* c = new QComboBox;
  c->setObjectName(nimi);
  // The names are copied when the window is built, so a later change of gEsikasvit does not reach
  // the list. Filling an empty combo box also makes entry 0 current, which runs the handler if
  // kytkeKasvit has already connected it.
  c->addItems(gEsikasvit);
  return c;
}

void CropWindowBase::lisaaArvorivi(QGridLayout* g, int rivi, const QString& otsikko,
                                   std::array<QWidget*, 4> suositus, std::array<QWidget*, 3> raja) {
  g->addWidget(new QLabel(otsikko), rivi, 0);
  for (int i = 0; i < 4; ++i)
    if (suositus[size_t(i)]) g->addWidget(suositus[size_t(i)], rivi, i + 1, Qt::AlignRight);
  // The limit cells follow the four recommendation cells: raja[0] goes to column 5 and raja[2] to
  // column 7.
  for (int i = 0; i < 3; ++i)
    if (raja[size_t(i)]) g->addWidget(raja[size_t(i)], rivi, i + 5, Qt::AlignRight);
}

QHBoxLayout* CropWindowBase::luoLantarivi(QLabel* lannat) {
  // Several manures' names wrap instead of widening the window.
  lannat->setWordWrap(true);
  shaKorostaLanta = new QLabel(QStringLiteral("Syyslantaa"));
  shaKorostaLanta->setObjectName(QStringLiteral("shaKorostaLanta"));
  shaKorostaLanta->setStyleSheet(QStringLiteral("background: #f0d000; padding: 1px 4px;"));
  // Hidden until asetaLannanKorostus shows it.
  shaKorostaLanta->hide();
  cmdLisaaLanta = painike(QStringLiteral("cmdLisaaLanta"), QStringLiteral("Lisää "));
  cmdPoistaLanta = painike(QStringLiteral("cmdPoistaLanta"), QStringLiteral("Poista"));
  cmdNaytaLanta = painike(QStringLiteral("cmdNaytaLanta"), QStringLiteral("Näytä"));
  cmdSyyslanta = painike(QStringLiteral("cmdSyyslanta"), QStringLiteral("Syys ?"));
  auto* rivi = new QHBoxLayout;
  rivi->addWidget(new QLabel(QStringLiteral("Lanta:")));
  rivi->addWidget(lannat, 1);
  rivi->addWidget(shaKorostaLanta);
  for (QPushButton* p : {cmdLisaaLanta, cmdPoistaLanta, cmdNaytaLanta, cmdSyyslanta})
    rivi->addWidget(p);
  return rivi;
}

void CropWindowBase::naytaPoikkeusruutu(QCheckBox* ruutu, const QString& otsikko, bool kaytossa,
                                        bool ilmanVaikutusta) {
  ruutu->setEnabled(kaytossa);
  ruutu->setText(PoikkeusruudunOtsikko(otsikko, ilmanVaikutusta));
  // The empty string removes a tip left by an earlier call, when the flag had no effect.
  ruutu->setToolTip(ilmanVaikutusta ? kPoikkeusIlmanVaikutusta : QString());
}

// The first two parameters are references to the window's own pointers, which are set here; they
// must not be used before this call.
QHBoxLayout* CropWindowBase::luoValintarivi(QCheckBox*& vaihdaYmp, QCheckBox*& salliLannanP,
                                            const QString& salliTeksti,
                                            std::initializer_list<QCheckBox*> muut) {
  vaihdaYmp = ruutu(QStringLiteral("chkVaihdaYmp"),
                    QStringLiteral("Aseta lannoitehaku ymp. rajan mukaiseksi"));
  salliLannanP = ruutu(QStringLiteral("chkSalli15kgLannanP"), salliTeksti);
  auto* rivi = new QHBoxLayout;
  rivi->addWidget(vaihdaYmp);
  rivi->addWidget(salliLannanP);
  for (QCheckBox* c : muut) rivi->addWidget(c);
  rivi->addStretch();
  return rivi;
}

// Must run before kytkeOkJaPeruuta, since OK and Peruuta are null until then. The frame has the
// stretch, so extra height goes to it and not to the button row.
void CropWindowBase::luoRunko(QMenuBar* valikko, QWidget* kehys) {
  OK = painike(QStringLiteral("OK"), QStringLiteral("OK"));
  Peruuta = painike(QStringLiteral("Peruuta"), QStringLiteral("Peruuta"));
  auto* alaosa = new QHBoxLayout;
  alaosa->addStretch();
  alaosa->addWidget(OK);
  alaosa->addWidget(Peruuta);
  auto* paa = new QVBoxLayout(this);
  paa->setMenuBar(valikko);
  paa->addWidget(kehys, 1);
  paa->addLayout(alaosa);
}

// ---------------------------------------------------------------- wiring

void CropWindowBase::kytkeKasvit(QListWidget* kasvit, std::function<void(int)> kasvi,
                                 QComboBox* esikasvit, std::function<void(int)> esikasvi) {
  // Both signals also come when code changes the choice, not only the user, so a fill that should
  // not run a step has to block them. A cleared list reports row -1.
  connect(kasvit, &QListWidget::currentRowChanged, this, [kasvi = std::move(kasvi)](int rivi) {
    if (rivi >= 0) kasvi(rivi);
  });
  connect(esikasvit, &QComboBox::currentIndexChanged, this,
          [esikasvi = std::move(esikasvi)](int i) {
            if (i >= 0) esikasvi(i);
          });
}

void CropWindowBase::kytkeKorjauslaatikot(std::initializer_list<QLineEdit*> edVuoden,
                                          QLineEdit* seurVuoden) {
  for (QLineEdit* e : edVuoden) {
    valitseTullessa(e);
    ui::installKeyFilter(e, KorjauksenSuodatin(true));
  }
  valitseTullessa(seurVuoden);
  ui::installKeyFilter(seurVuoden, KorjauksenSuodatin(false));
}

// The hooks nayta and syyslanta are captured by reference, so the caller must pass objects that
// outlive the connections, never temporaries; CropWindowShell passes members of its static
// kytkennat(). The other two handlers are moved into their connections.
void CropWindowBase::kytkeLantapainikkeet(std::function<void()> lisaa, std::function<void()> poista,
                                          const std::function<void(QWidget*)>& nayta,
                                          const std::function<void(const QString&)>& syyslanta) {
  connect(cmdLisaaLanta, &QPushButton::clicked, this, std::move(lisaa));
  connect(cmdPoistaLanta, &QPushButton::clicked, this, std::move(poista));
  // The hooks are read when clicked: they may be set after the window.
  connect(cmdNaytaLanta, &QPushButton::clicked, this, [this, &nayta] {
    if (nayta) nayta(this);
  });
  connect(cmdSyyslanta, &QPushButton::clicked, this, [&syyslanta] {
    // The parcel is read at the click, because one window serves many parcels.
    if (syyslanta) syyslanta(gLohko.perLohTunnus);
  });
}

void CropWindowBase::kytkeOkJaPeruuta(std::function<void()> ok) {
  connect(OK, &QPushButton::clicked, this, std::move(ok));
  connect(Peruuta, &QPushButton::clicked, this, [this] { Peruuta_Click(); });
}

void CropWindowBase::kytkeOhje(int ohje) {
  // The menu must already belong to the window when this runs; if no such entry is found, nothing
  // is connected.
  if (QAction* a = findChild<QAction*>(QStringLiteral("mnuOhje")))
    connect(a, &QAction::triggered, this, [this, ohje] { NaytaOhje(this, ohje); });
}

// Since vapautettu is also written when the answer is null, as for a release over something other
// than a label, callers must test the returned picture first.
QLabel* CropWindowBase::painettuKuva(QObject* kohde, QEvent* e, bool& vapautettu) {
  auto* kuva = qobject_cast<QLabel*>(kohde);
  const bool painettu = e->type() == QEvent::MouseButtonPress;
  vapautettu = e->type() == QEvent::MouseButtonRelease;
  if (!kuva || (!painettu && !vapautettu)) return nullptr;
  kuva->setFrameShape(painettu ? QFrame::Box : QFrame::NoFrame);
  return kuva;
}

// ---------------------------------------------------------------- by application

bool CropWindowBase::korjauslaatikonFokus(QObject* kohde, QEvent* e,
                                          const std::array<QLineEdit*, 3>& edVuoden,
                                          QLineEdit* seurVuodenK,
                                          const std::function<void(int, int)>& muuttui) {
  auto* laatikko = qobject_cast<QLineEdit*>(kohde);
  if (!laatikko) return false;
  if (e->type() == QEvent::FocusIn) ValitseTeksti(laatikko);
  // Past this point the box is being left; entering it has only selected its text.
  if (e->type() != QEvent::FocusOut) return false;
  for (int i = 0; i < 3; ++i) {
    if (laatikko != edVuoden[size_t(i)]) continue;
    // If 120 is left in the second box and passes the check, muuttui gets (1, 120). After a failed
    // check it is not called, so the caller's value stays unchanged.
    if (TarkistaValilla(laatikko, 300)) muuttui(i, int(text::val(laatikko->text())));
    return false;
  }
  return laatikko == seurVuodenK && TarkistaValilla(laatikko, 300);
}

QLabel* CropWindowBase::luoKysymysmerkki(int i) {
  auto* l = new QLabel(QStringLiteral("?"), this);
  l->setObjectName(QStringLiteral("imgKysymysmerkki_%1").arg(i));
  l->setStyleSheet(QStringLiteral("color: blue; font-weight: bold"));
  // A QLabel has no clicked signal, so the window learns of the mouse release through this filter.
  l->installEventFilter(this);
  return l;
}

QLineEdit* CropWindowBase::kapeaLaatikko(const QString& nimi) {
  auto* e = new QLineEdit(this);
  e->setObjectName(nimi);
  e->setMaximumWidth(50);
  e->installEventFilter(this);
  return e;
}

// Unlike luoLantarivi, this makes neither a layout nor shaKorostaLanta; the window has to provide
// both itself.
void CropWindowBase::luoLantapainikkeet() {
  cmdLisaaLanta = new QPushButton(QStringLiteral("Lisää "), this);
  cmdPoistaLanta = new QPushButton(QStringLiteral("Poista"), this);
  cmdNaytaLanta = new QPushButton(QStringLiteral("Näytä"), this);
  cmdSyyslanta = new QPushButton(QStringLiteral("Syys ?"), this);
}

bool CropWindowBase::vapautettu(QEvent* e) {
  return e->type() == QEvent::MouseButtonRelease;
}

}  // namespace ralvo
