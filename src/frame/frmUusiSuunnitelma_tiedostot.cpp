// The steps of a new plan around the roll-over that need no window: the
// older version's folder, the roll-over with the deletion of a half-made
// file, and the copies of the background picture and the variety database.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStorageInfo>

#include "frame/frmUusiSuunnitelma_siirto.h"
#include "plandb/basTIEDOSTOT_lajikkeet.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/db/Database.h"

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
  std::int16_t tulos = 0;
  if (!uusi.isEmpty()) {
    tulos = valinta == 3
                ? TeeSeuraavanVuodenSuunnitelma(vanha, uusi, lannanTiedot, tilanNimi, vuosi)
                : TeeSeuraavanVuodenSuunnitelmaVanhasta(vanha, uusi, false, tilanNimi, vuosi);
  }
  if (tulos == -1) return true;
  // A half-made plan does not stay on disk. No connection may outlive it.
  if (!uusi.isEmpty() && QFileInfo::exists(uusi)) {
    db::closeIdleConnections();
    QFile::remove(uusi);
  }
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
