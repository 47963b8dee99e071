// SPDX-License-Identifier: MIT
// The plan window: the buttons and menu entries it carries out itself.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include "frame/PERUS.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "plandb/PlantCover.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/basTIEDOSTOT_luettelot.h"
#include "plandb/tLannoite.h"
#include "planwindow/ParcelList.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/forms/VapaatLista.h"
#include "planwindow/forms/frmLannoitus.h"
#include "planwindow/forms/frmListanJarjestys.h"
#include "planwindow/forms/frmMuistio.h"
#include "platform/Error.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/forms/KeyFilterEdit.h"
#include "platform/ui/forms/WindowStands.h"

namespace ralvo {
namespace {
// Carries out the note, the plant cover, the list order, the manure types and the adding of a
// fertilizer, and turns list double clicks and the Delete key into commands. The menu actions
// first make sure that the plan file is unchanged and do nothing otherwise. Work that belongs to
// other windows is started by name through komento. Errors thrown by the note and the plant cover
// are shown through the helper here.
void virhe(const Error& e) {
  NaytaVirhe(QStringLiteral("Käsittele ohjaimia"), e);
}
}  // namespace

void frmLannoitus::muistilappu() {
  if (!tiedostoEnnallaan()) return;
  try {
    // The note is a column of the bookkeeping row, so without a row there is nowhere to keep it.
    if (!dtaKirjanpito_.onRivi()) return;
    const QString sarake = QStringLiteral("txtMuistilappu");
    const ui::WindowStands pysyy(this);
    const QString uusi = frmMuistio::MuokkaaMuistilappua(dtaKirjanpito_.teksti(sarake));
    // The window may have closed while the note was open, and its bookkeeping is then not to be
    // touched.
    if (!pysyy) return;
    dtaKirjanpito_.aseta(sarake, db::Value(uusi));
    if (!dtaKirjanpito_.tallenna()) NaytaLevyvirhe();
    // The tab shows the same column.
    if (kytkennat().kirjanpitoVaihtui) kytkennat().kirjanpitoVaihtui(*this);
    txtMuistilappuOn->setVisible(!uusi.isEmpty());
  } catch (const Error& e) {
    virhe(e);
  }
}

void frmLannoitus::kasvipeite() {
  if (!tiedostoEnnallaan()) return;
  try {
    // The cover is calculated from the file, so what was just typed has to be stored first.
    if (!dtaKirjanpito_.tallenna()) NaytaLevyvirhe();
    // The share is taken of the listed total itself, not of its label.
    const float kokonaisala = gSuunnitelmaikkuna.colVapaatListanPAlat.yhteensa();
    // Without any listed area there is nothing to take a share of.
    if (kokonaisala <= 0) return;
    const double ala = LaskeKasvipeitteinenAla(gSuunnitelmaikkuna.pubDBPolku);
    const QString viesti = kasvipeiteviesti(ala, kokonaisala);
    if (!viesti.isEmpty()) ui::messageBox(viesti, ui::Buttons::Ok, ui::Icon::Information);
  } catch (const Error& e) {
    virhe(e);
  }
}

void frmLannoitus::jarjestaLista() {
  if (!tiedostoEnnallaan()) return;
  frmListanJarjestys jarjestys(this);
  const ui::WindowStands pysyy(this);
  if (jarjestys.AsetaJarjestys(gSuunnitelmaikkuna.pubDBPolku) && pysyy)
    ui::messageBox(QStringLiteral("Asettamasi järjestys näkyy listassa vasta sitten, kun avaat "
                                  "suunnitelman uudelleen."),
                   ui::Buttons::Ok, ui::Icon::Information);
}

void frmLannoitus::karjanlanta() {
  if (!kytkennat().komennot.value(QStringLiteral("mnuKarjanlanta")) || !tiedostoEnnallaan()) return;
  const ui::WindowStands pysyy(this);
  komento(QStringLiteral("mnuKarjanlanta"));
  if (!pysyy) return;
  ui::HourglassGuard tiimalasi;
  // The manure types are read again after the command, so that the program works on the list as
  // the file now has it.
  if (!LueLantalajit(gSuunnitelmaikkuna.pubDBPolku)) {
    clearCurrentError();
    ui::messageBox(
        QStringLiteral("Levyvirhe. Lantanimien muodostaminen on epäonnistunut ja "
                       "suunnitelmaa ei mahdollisesti voida laatia."));
  } else if (const auto& luettu = kytkennat().lantalajitLuettu) {
    // Told only after a successful read, so listeners do not refresh from a list that failed to
    // load.
    luettu();
  }
}

void frmLannoitus::lisaaLannoite() {
  if (!tiedostoEnnallaan()) return;
  // One element is left out of the count. With a limit of 50, a size of 50 counts as 49 and
  // passes, while 51 counts as 50 and is refused. The cast comes before the subtraction, so an
  // empty list gives -1.
  if (int(gLannoitteet.size()) - 1 >= kLannoitteitaEnintaan) {
    ui::messageBox(QStringLiteral("Ohjelmaan ei voi lisätä enempää lannoitteita."), ui::Buttons::Ok,
                   ui::Icon::Warning);
    return;
  }
  komento(QStringLiteral("mnuLisaaLannoite"));
}

// The open tab decides what a double click starts: tab 0 the fertilizing plan, tab 4 the liming.
// On the other tabs it does nothing.
void frmLannoitus::lstVapaat_DblClick() {
  if (tabKirjanpito->currentIndex() == 0) komento(QStringLiteral("cmdLannoitusSuunnittele"));
  if (tabKirjanpito->currentIndex() == 4) komento(QStringLiteral("cmdKalkitus"));
}

void frmLannoitus::lstVapaat_KeyDown(int key) {
  if (key != Qt::Key_Delete) return;
  // The key goes by the state of the delete button, so it obeys the same conditions that
  // AsetaLomakkeenPainikkeet sets for the mouse.
  auto* poista = findChild<QPushButton*>(QStringLiteral("cmdPoista"));
  if (poista && poista->isEnabled()) komento(QStringLiteral("cmdPoista"));
}

}  // namespace ralvo
