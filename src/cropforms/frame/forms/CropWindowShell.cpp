#include "cropforms/frame/forms/CropWindowShell.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>

#include "cropforms/frame/CropPlanningFrame.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "planwindow/PlanWindowHooks.h"
#include "planwindow/PlanningFlags.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/ScrolledFrame.h"

namespace ralvo {

CropWindowBase::CropWindowBase(const QString& nimi, const QString& otsikko) {
  setObjectName(nimi);
  setWindowTitle(otsikko);
  setModal(true);
}

void CropWindowBase::keskita() {
  ui::fitToScreen(this);
  KeskitaLomake(this);
}

void CropWindowBase::naytaModaalisena() {
  otaAsetukset();
  paivita();
  exec();
}

QString CropWindowBase::otsikko() const {
  return windowTitle();
}

void CropWindowBase::asetaOtsikko(const QString& otsikko) {
  setWindowTitle(otsikko);
}

void CropWindowBase::asetaLannanKorostus(bool nakyvissa) {
  shaKorostaLanta->setVisible(nakyvissa);
}

void CropWindowBase::Peruuta_Click() {
  sulje(false);
  if (const auto& varastot = suunnitelmaikkunanKytkennat().paivitaVarastot) varastot();
}

void CropWindowBase::sulje(bool hyvaksytty) {
  // A store that failed has been told: the window stays for another try.
  if (hyvaksytty && tallennaHyvaksytty && !tallennaHyvaksytty()) return;
  gLomakeHyvaksytty = hyvaksytty ? -1 : 0;
  PalautaSallitutLannoitteet();
  suljetaan_ = true;
  hide();
  QDialog::done(hyvaksytty ? QDialog::Accepted : QDialog::Rejected);
  suljetaan_ = false;
}

void CropWindowBase::reject() {
  Peruuta_Click();
}

void CropWindowBase::closeEvent(QCloseEvent* e) {
  if (suljetaan_ || !isVisible() || qApp->isSavingSession()) {
    e->accept();
    return;
  }
  ui::beep();
  ui::warning(kLopetaEnsin);
  e->ignore();
}

}  // namespace ralvo
