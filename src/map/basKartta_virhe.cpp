// SPDX-License-Identifier: MIT
#include "map/basKartta_virhe.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <cerrno>
#include <utility>

#include "map/KartanTiedostot.h"
#include "plandb/basTIEDOSTOT.h"
#include "platform/Error.h"
#include "platform/FileErrors.h"
#include "platform/cad/CadCanvas.h"
#include "platform/cad/DrawingTable.h"
#include "platform/cad/DrawingTableFiles.h"
#include "platform/cad/TableErrors.h"
#include "platform/ui/Messages.h"

namespace ralvo {

namespace {

const QString kKartta = QStringLiteral("Kartta");

// The canvases tell their failed writes here; what a closing canvas could
// not write is told as not stored.
const bool kKirjoitusvirheetKerrotaan = [] {
  cad::CadCanvas::setWriteFailureReporter(
      [](const Error& e, const QString& taulu, cad::CadCanvas::Unwritten mita) {
        const QString nimi = QFileInfo(taulu).fileName() + QStringLiteral(".dbf");
        // The cause of a revert was told with the command's own failure.
        if (mita == cad::CadCanvas::Unwritten::Reverted) {
          ui::warning(QStringLiteral("Karttaan %1 epäonnistuneen tallennuksen jälkeen piirrettyjä "
                                     "kuvioita ja muita muutoksia ei tallennettu. Ne poistettiin "
                                     "kartalta.")
                          .arg(nimi));
          return;
        }
        // Another program's records kept, and the map read again as they are.
        if (mita == cad::CadCanvas::Unwritten::Reread) {
          ui::warning(e.description() + QStringLiteral(" Kartta luettiin uudelleen levyltä."));
          return;
        }
        NaytaKarttavirhe(e);
        // Its words say the changes were not stored.
        if (dynamic_cast<const cad::ChangedOnDiskError*>(&e)) return;
        if (mita == cad::CadCanvas::Unwritten::Dropped)
          ui::warning(QStringLiteral("Karttaan %1 tehtyjä muutoksia ei tallennettu.").arg(nimi));
      });
  return true;
}();

// The commands running and whether one of them told a map gone.
int gKomentoja = 0;
bool gPuuttuvaKerrottu = false;

// The table a file of it names (its records, index or code page).
QString tauluTiedostosta(const QString& tiedosto) {
  for (const cad::TableFile osa :
       {cad::TableFile::Records, cad::TableFile::Index, cad::TableFile::CodePage})
    if (QString taulu = cad::tableOfFile(tiedosto, osa); !taulu.isEmpty()) return taulu;
  return {};
}

// Another program's folder where a failed write of the map had to go.
QString kansioKirjoituksenTiella(const cad::WriteError* kirjoitus) {
  if (!kirjoitus) return {};
  return KansioKartanTiedostonPaikalla(KartanTiedostot(tauluTiedostosta(kirjoitus->file())),
                                       QStringLiteral("kartan voi tallentaa"));
}

}  // namespace

QString KansioKartanTiedostonPaikalla(const QStringList& tiedostot, const QString& jotta) {
  for (const QString& t : tiedostot) {
    const QFileInfo tiedosto(t);
    if (tiedosto.isDir() && !tiedosto.isSymLink())
      return QStringLiteral(
                 "Kartan tiedoston paikalla '%1' on kansio eikä tiedosto. Siirrä se "
                 "pois, niin %2.")
          .arg(QDir::toNativeSeparators(t), jotta);
  }
  return {};
}

KarttavirheKerrotaanKerran::KarttavirheKerrotaanKerran() {
  if (gKomentoja++ == 0) gPuuttuvaKerrottu = false;
}

KarttavirheKerrotaanKerran::~KarttavirheKerrotaanKerran() {
  --gKomentoja;
}

void NaytaKarttavirhe(const Error& virhe) {
  const auto* kirjoitus = dynamic_cast<const cad::WriteError*>(&virhe);
  const int syy = kirjoitus ? kirjoitus->osError() : 0;
  if (dynamic_cast<const cad::ChangedOnDiskError*>(&virhe)) {
    // Not this program's fault: another one wrote the map meanwhile.
    ui::warning(virhe.description());
  } else if (files::isDiskFull(syy)) {
    setCurrentError(virhe);
    NaytaLevyvirhe();
  } else if (syy == EACCES || syy == EPERM || syy == EROFS) {
    ui::warning(virhe.description() +
                QStringLiteral(". Karttaan tehtyjä muutoksia ei voida tallentaa."));
  } else if (const QString kansio = kansioKirjoituksenTiella(kirjoitus); !kansio.isEmpty()) {
    ui::warning(kansio);
  } else if (!kirjoitus && virhe.number() == cad::tablefile::kErrFileNotFound) {
    // The map's files were moved or deleted under the open window.
    if (gKomentoja > 0 && std::exchange(gPuuttuvaKerrottu, true)) return;
    ui::warning(virhe.description() +
                QStringLiteral(" Karttaa ei ole enää levyllä, eikä karttaan tehtyjä muutoksia "
                               "voida tallentaa."));
  } else if (!kirjoitus && virhe.number() == cad::tablefile::kErrBadFormat) {
    // What another program put at the map's records or code page, named by
    // the open: the file's fault, not the program's.
    ui::warning(virhe.description());
  } else {
    NaytaVirhe(kKartta, virhe);
  }
}

}  // namespace ralvo
