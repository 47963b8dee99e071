// The steps of a new plan around the roll-over that need no window: the
// older version's folder, the roll-over with the deletion of a half-made
// file, and the copies of the background picture and the variety database.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStorageInfo>

#include "commands/UusiSuunnitelma_siirto.h"
#include "frame/basTIEDOSTOT_tiedostot.h"
#include "plandb/basTIEDOSTOT_lajikkeet.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"

namespace ralvo {
namespace {

QString ohjelmakansionTiedosto(const QString& nimi) {
  return QDir(gOhjelmanAsetukset.sOhjelmaKansio).filePath(nimi);
}

}  // namespace

QString etsiVersionKansio(const QString& kansionNimi, const QStringList& juuret) {
  for (const QString& juuri : juuret) {
    const QFileInfo kansio(QDir(juuri).filePath(kansionNimi));
    if (kansio.isDir()) return kansio.absoluteFilePath();
  }
  return {};
}

QStringList vanhanVersionJuuret() {
  QStringList juuret{QDir::homePath()};
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
    if (v.isValid() && v.isReady() && !juuret.contains(v.rootPath())) juuret << v.rootPath();
  return juuret;
}

bool EtsiVersio70Kansio(QString& kansio) {
  kansio = etsiVersionKansio(QStringLiteral("ralvo70"), vanhanVersionJuuret());
  return !kansio.isEmpty();
}

bool EtsiVersio80Kansio(QString& kansio) {
  kansio = etsiVersionKansio(QStringLiteral("ralvo80"), vanhanVersionJuuret());
  return !kansio.isEmpty();
}

bool TeeSiirto(int valinta, const QString& vanha, const QString& uusi, bool lannanTiedot,
               QString& tilanNimi, QString& vuosi) {
  tilanNimi.clear();
  vuosi.clear();
  if (uusi.isEmpty() || NimiKaytossa(uusi)) return false;
  const QString malli = gOhjelmanAsetukset.sPerustietokanta;
  if (!QFileInfo(malli).isFile()) {
    ui::messageBox(QStringLiteral("Tiedosto ") + malli +
                   QStringLiteral(" puuttuu levyltä. Uutta lohkotiedostoa ei voida luoda."));
    return false;
  }
  // Built beside the chosen name and renamed when whole: a crash leaves the
  // name free, never an empty or half-made plan under it.
  files::TempFile valiaikainen(QFileInfo(uusi).absoluteFilePath());
  if (!copyFileBytesInto(malli, valiaikainen)) {
    NaytaVirhe(QStringLiteral("Kopioi uusi tietokanta"), currentError().description,
               currentError().number);
    return false;
  }
  bool nimetty = false;
  const auto nimea = [&] {
    db::closeIdleConnections();
    // Made meanwhile by someone else: theirs stays.
    if (QFileInfo::exists(uusi) || QFileInfo(uusi).isSymLink()) db::raise(db::kFileInUse, uusi);
    db::replaceFile(valiaikainen.path(), uusi);
    valiaikainen.released();
    nimetty = true;
  };
  const QString tyo = valiaikainen.path();
  const std::int16_t tulos =
      valinta == 3
          ? TeeSeuraavanVuodenSuunnitelma(vanha, tyo, lannanTiedot, tilanNimi, vuosi, nimea)
          : TeeSeuraavanVuodenSuunnitelmaVanhasta(vanha, tyo, false, tilanNimi, vuosi, nimea);
  // No connection may outlive the temporary file.
  db::closeIdleConnections();
  if (tulos == -1) return true;
  // The old plan could not give up its map links: the new plan goes, so
  // that the links stay with one plan.
  if (nimetty) QFile::remove(uusi);
  tilanNimi.clear();
  vuosi.clear();
  return false;
}

void KopioiTaustakuva(const QString& vanhaKansio) {
  const QString lahde = QDir(vanhaKansio).filePath(QStringLiteral("tausta.bmp"));
  // Only a picture replaces the picture the main window is filled with.
  if (!QFileInfo::exists(lahde) || QImage(lahde).isNull()) return;
  // One rename: the picture is the old one or the new one, never half of either.
  files::copyWhole(lahde, ohjelmakansionTiedosto(QStringLiteral("tausta.bmp")));
}

bool KopioiLajiketietokanta(const QString& vanhaKansio) {
  const QString lahde = QDir(vanhaKansio).filePath(QStringLiteral("lajike.mdb"));
  if (!QFileInfo::exists(lahde)) return false;
  const QString kohde = lajiketietokanta();
  files::TempFile valiaikainen(kohde);
  {
    QFile sisaan(lahde);
    if (valiaikainen.error() || !sisaan.open(QIODevice::ReadOnly) ||
        valiaikainen.copyFrom(sisaan.handle()) != 0 || valiaikainen.sync() != 0)
      return false;
  }
  try {
    {
      // Only a variety database replaces the one in use.
      db::Database d(valiaikainen.path());
      if (!d.tableExists(QStringLiteral("tbLajikkeet"))) throw Error(3343, QString());
    }
    db::closeIdleConnections();
    db::replaceFile(valiaikainen.path(), kohde);
    valiaikainen.released();
  } catch (const Error&) {
    db::closeIdleConnections();
    return false;
  }
  LueLajikkeet();
  return true;
}

}  // namespace ralvo
