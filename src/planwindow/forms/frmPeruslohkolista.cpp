// SPDX-License-Identifier: MIT
#include "planwindow/forms/frmPeruslohkolista.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <algorithm>

#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/ProgramInfo.h"
#include "plandb/basTIEDOSTOT_lohkot.h"
#include "plandb/forms/ListWidgetRows.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/forms/frmLannoitus.h"

namespace ralvo {
namespace {

// Keeps a single tool window that lists the open plan's parcels and ties its choice to the plan
// window's list in both directions. The instance is held in a QPointer, which turns null when the
// window is deleted, so ikkuna can make a new one later. A click goes through lstLohkot_Click to
// the plan window's list, while valitseLohko brings a choice made elsewhere back here.
// kasittelyssa_ keeps the second path still while the first is running. Rows in both lists are
// matched by the key under Qt::UserRole.
QPointer<frmPeruslohkolista>& peruslohkolista() {
  static QPointer<frmPeruslohkolista> ikkuna;
  return ikkuna;
}

}  // namespace

frmPeruslohkolista* frmPeruslohkolista::ikkuna(bool luo) {
  QPointer<frmPeruslohkolista>& p = peruslohkolista();
  // The plan window becomes the Qt parent, so it deletes this window along with itself; the
  // pointer then reads null instead of dangling.
  if (!p && luo) p = new frmPeruslohkolista(frmLannoitus::nykyinen());
  return p;
}

// Deleting null does nothing, so this may be called when the window was never made.
void frmPeruslohkolista::pura() {
  delete peruslohkolista().data();
}

frmPeruslohkolista::frmPeruslohkolista(QWidget* omistaja) : QWidget(omistaja, Qt::Tool) {
  setObjectName(QStringLiteral("frmPeruslohkolista"));
  setWindowTitle(QStringLiteral("Lohkojen tunnukset"));
  // Closing only hides the window. The next NaytaLista shows the same one, with its position and
  // sijoitettu_ kept.
  setAttribute(Qt::WA_DeleteOnClose, false);
  luoOhjaimet();
  annaOhjelmanKuvake(this);
  // The width never goes below what the two choices need side by side, so picKehys must have been
  // built first.
  resize(std::max(twipsToPx(3200), picKehys->sizeHint().width()), twipsToPx(5000));
}

void frmPeruslohkolista::luoOhjaimet() {
  picKehys = new QWidget(this);
  picKehys->setObjectName(QStringLiteral("picKehys"));
  auto* kehys = new QHBoxLayout(picKehys);
  kehys->setContentsMargins(4, 4, 4, 4);
  const QString otsikot[2] = {QStringLiteral("Peruslohkotunnukset"),
                              QStringLiteral("Lohkojen nimet")};
  for (int i = 0; i < 2; ++i) {
    optMitkaLohkot[size_t(i)] = new QRadioButton(otsikot[i], picKehys);
    optMitkaLohkot[size_t(i)]->setObjectName(QStringLiteral("optMitkaLohkot_%1").arg(i));
    kehys->addWidget(optMitkaLohkot[size_t(i)]);
    connect(optMitkaLohkot[size_t(i)], &QRadioButton::clicked, this, [this, i] { tayta(i == 0); });
  }
  // The handlers above listen to clicked, which setChecked does not send. The list is therefore
  // not filled here, and NaytaLista has to call tayta itself after setting the choice.
  optMitkaLohkot[0]->setChecked(true);
  lstLohkot = new QListWidget(this);
  lstLohkot->setObjectName(QStringLiteral("lstLohkot"));
  connect(lstLohkot, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* rivi) { lstLohkot_Click(rivi); });
  cmdSulje = uusiPainike(this, "cmdSulje", QStringLiteral("Sulje"), Painikekuva::Hylkaa);
  connect(cmdSulje, &QPushButton::clicked, this, &QWidget::close);
}

void frmPeruslohkolista::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  const int kehys = picKehys->sizeHint().height();
  const QSize sulje = cmdSulje->sizeHint();
  const int ala = sulje.height() + 8;
  picKehys->setGeometry(0, 0, width(), kehys);
  // The list takes what the frame and the button strip leave. With a frame of 30, a button of 24
  // and a window of 400, the strip is 32, the list 338 high and the button at 372, with 4 pixels
  // above and below it. A very low window gives the list height 0 rather than a negative one.
  lstLohkot->setGeometry(0, kehys, width(), std::max(0, height() - kehys - ala));
  cmdSulje->setGeometry(width() - sulje.width() - 4, height() - ala + 4, sulje.width(),
                        sulje.height());
}

bool frmPeruslohkolista::tayta(bool peruslohkotunnuksin) {
  ListWidgetRows rivit(lstLohkot);
  return TaytaPeruslohkolista(gSuunnitelmaikkuna.pubDBPolku, rivit, peruslohkotunnuksin);
}

void frmPeruslohkolista::NaytaLista() {
  optMitkaLohkot[0]->setChecked(true);
  tayta(true);
  // Beside the plan window's parcel list, as high as it, where the list's
  // choices stay in sight; where the user moves it after that, it stays.
  frmLannoitus* suunnitelma = frmLannoitus::nykyinen();
  // Without a plan window nothing is placed and sijoitettu_ stays false, so the next showing tries
  // again.
  if (!sijoitettu_ && suunnitelma) {
    QListWidget* lista = suunnitelma->lista();
    resize(width(), std::max(twipsToPx(3000), lista->height()));
    SijoitaViereen(lista, this);
    sijoitettu_ = true;
  }
  show();
  raise();
}

void frmPeruslohkolista::PaivitaLista() {
  // A hidden window is skipped, since NaytaLista fills the list anyway when it is shown.
  if (isVisible()) tayta(!optMitkaLohkot[1]->isChecked());
}

void frmPeruslohkolista::valitseLohko(std::int32_t avain) {
  // During a click the chosen row is already current here, so a call coming back from the plan
  // window is dropped.
  if (!isVisible() || kasittelyssa_) return;
  ValitseItemData(lstLohkot, avain);
}

void frmPeruslohkolista::lstLohkot_Click(QListWidgetItem* rivi) {
  frmLannoitus* suunnitelma = frmLannoitus::nykyinen();
  if (kasittelyssa_ || !rivi || !suunnitelma) return;
  // The flag returns to its former value on every way out of the function, an exception included.
  const QScopedValueRollback kasittelyssa(kasittelyssa_, true);
  const int avain = rivi->data(Qt::UserRole).toInt();
  QListWidget* vapaat = suunnitelma->lista();
  int loydetty = -1;
  {
    // vaiti lives only to the end of this block, so it is gone before KlikkaaVapaatListaa is
    // called below.
    const EiTabPaivitysta vaiti;
    loydetty = EtsiItemData(vapaat, avain);
    if (loydetty >= 0) vapaat->setCurrentRow(loydetty);
    // The other list may have several rows selected; the loop leaves only the found one. When the
    // parcel is not there, loydetty is -1, no i equals it and the whole selection is cleared.
    for (int i = 0; i < vapaat->count(); ++i)
      vapaat->item(i)->setSelected(vapaat->item(i)->data(Qt::UserRole).toInt() == avain &&
                                   i == loydetty);
  }
  // The plan window's current parcel follows its current row, so that its
  // commands act on the parcel the user sees chosen.
  if (loydetty >= 0) suunnitelma->KlikkaaVapaatListaa();
}

}  // namespace ralvo
