// SPDX-License-Identifier: MIT
#include "rules/forms/frmLannoitteenKaytto.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "frame/forms/Ohjelma.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "frame/forms/Tyokaluikkuna.h"
#include "plandb/basTIEDOSTOT_lukijat.h"
#include "plandb/tLannoite.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/Error.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/Twips.h"
#include "rules/Varastot.h"

namespace ralvo {

namespace {

// Keeps a single modeless window that lists the use of fertilizers. ikkuna makes it or returns the
// living one, and NaytaKaytto fills and shows it. PaivitaKaytto reads the plan's database into
// kaytot_ and builds rows whose Qt::UserRole tells their kind: -1 for a heading, a positive number
// for a parcel. lstLista_Click turns that number into a selection in the plan window's list. The
// window deletes itself when closed; the QPointer then becomes null, and the next ikkuna(true)
// makes a new one.
QPointer<frmLannoitteenKaytto>& nykyinen() {
  static QPointer<frmLannoitteenKaytto> ikkuna;
  return ikkuna;
}

// The row must exist, since item() gives null outside the list; lstLista_Click checks the bounds
// before each call.
int itemData(const QListWidget* lista, int rivi) {
  return lista->item(rivi)->data(Qt::UserRole).toInt();
}

}  // namespace

// With luo false nothing is created, so the caller has to be ready for null.
frmLannoitteenKaytto* frmLannoitteenKaytto::ikkuna(bool luo) {
  if (!nykyinen() && luo) nykyinen() = new frmLannoitteenKaytto;
  return nykyinen();
}

// Deleting null does nothing, so this may be called without a window. The QPointer clears itself.
void frmLannoitteenKaytto::pura() {
  delete nykyinen().data();
}

frmLannoitteenKaytto::frmLannoitteenKaytto() {
  setObjectName(QStringLiteral("frmLannoitteenKaytto"));
  setWindowTitle(QStringLiteral("Lannoitteiden käyttö "));
  // Requires the window to come from new, and forbids keeping the pointer from ikkuna past a
  // close.
  setAttribute(Qt::WA_DeleteOnClose);
  luoOhjaimet();
  setFont(lstLista->font());
  const QFontMetrics m(lstLista->font());
  const auto twipseina = [this, &m](const char* t) {
    return int(ui::pixelsToTwips(m.horizontalAdvance(QLatin1String(t)), ui::Axis::X, this));
  };
  const int sarake = twipseina("XXXXXXXXXXXXXXXXXXXX, AA");
  const int maara = twipseina("XXXXXXXXXXXXXXXXXXX");
  AsetaSarakkeet(lstLista, {sarake, maara});
  annaOhjelmanKuvake(this);
  resize(twipsToPx(sarake + maara + 200), twipsToPx(4800));
  KeskitaLomake(this);
  chkPaalimmaisena->setChecked(true);
  // setChecked does not emit clicked, so the box's effect has to be applied by hand.
  paalimmaisena(true);
}

frmLannoitteenKaytto::~frmLannoitteenKaytto() = default;

void frmLannoitteenKaytto::luoOhjaimet() {
  lstLista = new QListWidget(this);
  lstLista->setObjectName(QStringLiteral("lstLista"));
  // itemClicked also reports a click on the row that is already current, for which
  // currentRowChanged stays silent.
  connect(lstLista, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* r) { lstLista_Click(lstLista->row(r)); });
  // Moving along the list by keyboard clicks too; a mouse click comes above.
  connect(lstLista, &QListWidget::currentRowChanged, this, [this](int rivi) {
    // A mouse press changes the current row while the button is still down. Without this test one
    // click would run the handler twice.
    if (QApplication::mouseButtons() == Qt::NoButton) lstLista_Click(rivi);
  });
  picAlakehys = new QWidget(this);
  picAlakehys->setObjectName(QStringLiteral("picAlakehys"));
  picSisakehys = new QWidget(picAlakehys);
  picSisakehys->setObjectName(QStringLiteral("picSisakehys"));
  cmdPaivita = uusiPainike(picSisakehys, "cmdPaivita", QStringLiteral("Päivitä"));
  cmdSulje = uusiPainike(picSisakehys, "cmdSulje", QStringLiteral("Sulje"), Painikekuva::Hylkaa);
  cmdOhje = uusiPainike(picSisakehys, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  chkPaalimmaisena = new QCheckBox(QStringLiteral("Pidä ohjelmaikkunan päällä"), picSisakehys);
  chkPaalimmaisena->setObjectName(QStringLiteral("chkPaalimmaisena"));
  connect(cmdPaivita, &QPushButton::clicked, this, [this] { PaivitaKaytto(); });
  connect(cmdSulje, &QPushButton::clicked, this, &QWidget::close);
  connect(cmdOhje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kOhje); });
  connect(chkPaalimmaisena, &QCheckBox::clicked, this, [this](bool k) { paalimmaisena(k); });
  auto* sisa = new QHBoxLayout(picSisakehys);
  sisa->addWidget(cmdPaivita);
  sisa->addWidget(cmdSulje);
  sisa->addWidget(cmdOhje);
  sisa->addWidget(chkPaalimmaisena);
  auto* ala = new QHBoxLayout(picAlakehys);
  ala->setContentsMargins(0, 0, 0, 0);
  ala->addStretch();
  ala->addWidget(picSisakehys);
  ala->addStretch();
  auto* asettelu = new QVBoxLayout(this);
  asettelu->setContentsMargins(0, 0, 0, 0);
  asettelu->setSpacing(0);
  asettelu->addWidget(lstLista, 1);
  asettelu->addWidget(picAlakehys);
}

void frmLannoitteenKaytto::closeEvent(QCloseEvent* e) {
  mbOnRuudulla = 0;
  QWidget::closeEvent(e);
}

void frmLannoitteenKaytto::paalimmaisena(bool kylla) {
  AsetaOmistaja(this, Ohjelma::nykyinen(), kylla);
}

void frmLannoitteenKaytto::NaytaKaytto() {
  // Filled before it is shown, so that the window opens with its rows in place.
  PaivitaKaytto();
  NaytaTyokaluikkuna(this, chkPaalimmaisena);
  mbOnRuudulla = -1;
}

// A failed read returns before the list is touched, so the rows of the previous fill stay on the
// screen.
void frmLannoitteenKaytto::PaivitaKaytto() {
  // The reader reports its own failure.
  if (!LaskeLannoitemaaratLohkoittain(gSuunnitelmaikkuna.pubDBPolku, kaytot_)) return;
  // Clearing and refilling must not reach lstLista_Click, which would change the selection in the
  // plan window.
  const QSignalBlocker esto(lstLista);
  lstLista->clear();
  try {
    for (const Listarivi& r : kayttolistanRivit(kaytot_, gLannoitteet)) {
      auto* rivi = new QListWidgetItem(r.teksti, lstLista);
      rivi->setData(Qt::UserRole, r.itemData);
    }
  } catch (const Error& e) {
    // An error leaves an empty list and no partly built one.
    lstLista->clear();
    NaytaVirhe(QStringLiteral("Muodosta lannoitelista"), e);
  }
}

void frmLannoitteenKaytto::lstLista_Click(int rivi) {
  frmLannoitus* suunnitelma = frmLannoitus::nykyinen();
  // Row -1 comes when the list loses its current row; without a plan window there is nothing to
  // select in.
  if (!suunnitelma || rivi < 0 || rivi >= lstLista->count()) return;
  QListWidget* vapaat = suunnitelma->lista();
  const int data = itemData(lstLista, rivi);
  // A heading owns the rows after it up to the next number that is not positive. With -1, 12, 15,
  // -1, 7 a click on the first row selects parcels 12 and 15 and stops at the second heading.
  if (data == -1) {
    // The parcel list reads no parcel while its selection is built.
    const EiTabPaivitysta vaiti;
    // The loop below adds parcels one at a time, so the old selection has to go first.
    PoistaValinnat(vapaat);
    for (int i = rivi + 1; i < lstLista->count() && itemData(lstLista, i) > 0; ++i)
      ValitseItemData(vapaat, itemData(lstLista, i));
  } else if (data > 0) {
    // Parcel rows replace the selection: in the example above, a click on the third row leaves 15
    // alone selected.
    ValitseItemDataYksin(vapaat, data);
  }
}

}  // namespace ralvo
