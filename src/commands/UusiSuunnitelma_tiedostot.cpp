// SPDX-License-Identifier: MIT
// The steps of a new plan around the roll-over that need no window: the
// older version's folder, the roll-over with the deletion of a half-made
// file, and the copies of the background picture, the map help and the
// variety database.
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStorageInfo>

#include "commands/UusiSuunnitelma_siirto.h"
#include "frame/ProgramFolder.h"
#include "frame/basTIEDOSTOT_tiedostot.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/basTIEDOSTOT_lajikkeet.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "platform/Error.h"
#include "platform/FileCopy.h"
#include "platform/GuardedRead.h"
#include "platform/TempFile.h"
#include "platform/TempSweep.h"
#include "platform/WholeWrite.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"

namespace ralvo {
namespace {

QString ohjelmakansionTiedosto(const QString& nimi) {
  return QDir(gOhjelmanAsetukset.sOhjelmaKansio).filePath(nimi);
}

// The older version's files are read only as files and only up to their
// bounds: a pipe there is not waited on, a huge file neither read nor
// copied. A variety catalogue of a few hundred varieties is far below this.
constexpr qint64 kLajiketietokantaEnintaan = 64 << 20;

}  // namespace

QString etsiVersionKansio(const QString& kansionNimi, const QString& ohjelma,
                          const QStringList& juuret) {
  for (const QString& juuri : juuret) {
    const QDir kansio(QDir(juuri).filePath(kansionNimi));
    // An empty or leftover folder is no installation. The name filter ignores
    // case: a Windows volume may spell the program file in capitals.
    if (!kansio.entryList({ohjelma}, QDir::Files | QDir::Hidden | QDir::System).isEmpty())
      return kansio.absolutePath();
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
  kansio = etsiVersionKansio(QStringLiteral("ralvo70"), QStringLiteral("ralvo70.exe"),
                             vanhanVersionJuuret());
  return !kansio.isEmpty();
}

bool EtsiVersio80Kansio(QString& kansio) {
  kansio = etsiVersionKansio(QStringLiteral("ralvo80"), QStringLiteral("ralvo80.exe"),
                             vanhanVersionJuuret());
  return !kansio.isEmpty();
}

QString vaihtoehtoinenNimi(const QString& polku, int n) {
  const QFileInfo fi(polku);
  const QString perusosa = fi.completeBaseName();
  const QString tarkennin = fi.suffix();
  return fi.dir().filePath(QStringLiteral("%1 (%2)%3")
                               .arg(perusosa)
                               .arg(n)
                               .arg(tarkennin.isEmpty() ? QString() : u'.' + tarkennin));
}

bool TeeSiirto(int valinta, const QString& vanha, QString& uusi, bool lannanTiedot,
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
  // name free, never an empty or half-made plan under it; what such a crash
  // left in the folder is swept first.
  files::sweepTempFilesBeside(uusi);
  files::TempFile valiaikainen(QFileInfo(uusi).absoluteFilePath());
  if (!copyFileBytesInto(malli, valiaikainen)) {
    NaytaVirheTaiLevyvirhe(QStringLiteral("Kopioi uusi tietokanta"));
    return false;
  }
  QString nimetty;
  const auto nimea = [&] {
    // A file someone else made under the name meanwhile stays; the plan,
    // whole by now, takes the next free name rather than being lost.
    constexpr int kVaihtoehtoja = 99;
    QString nimi = uusi;
    for (int n = 2; !db::renameToFreeName(valiaikainen.path(), nimi); ++n) {
      if (n > kVaihtoehtoja) db::raise(db::kFileInUse, uusi);
      nimi = vaihtoehtoinenNimi(uusi, n);
    }
    valiaikainen.released();
    nimetty = nimi;
  };
  const QString tyo = valiaikainen.path();
  const std::int16_t tulos =
      valinta == 3
          ? TeeSeuraavanVuodenSuunnitelma(vanha, tyo, lannanTiedot, tilanNimi, vuosi, nimea)
          : TeeSeuraavanVuodenSuunnitelmaVanhasta(vanha, tyo, false, tilanNimi, vuosi, nimea);
  // No connection may outlive the temporary file.
  db::closeIdleConnections();
  if (tulos == -1) {
    if (nimetty != uusi)
      ui::warning(QStringLiteral("Nimellä %1 tallennettiin toinen tiedosto sillä aikaa, kun uutta "
                                 "suunnitelmaa laadittiin. Tiedostoa ei korvattu: uusi "
                                 "suunnitelma tallennettiin nimellä %2.")
                      .arg(QDir::toNativeSeparators(uusi), QDir::toNativeSeparators(nimetty)));
    uusi = nimetty;
    return true;
  }
  // The old plan could not give up its map links: the new plan goes, so
  // that the links stay with one plan.
  if (!nimetty.isEmpty()) QFile::remove(nimetty);
  tilanNimi.clear();
  vuosi.clear();
  return false;
}

void KopioiTaustakuva(const QString& vanhaKansio) {
  const QString kartanOhje = QDir(vanhaKansio).filePath(QStringLiteral("kartta.hlp"));
  const QString kartanOhjeTanne = ohjelmakansionTiedosto(QStringLiteral("kartta.hlp"));
  // Only where the program folder has none: a help file, link or folder put
  // there meanwhile is never replaced, as when the folder is first filled.
  // The help file is some kilobytes: a far larger one is no help file.
  constexpr qint64 kKartanOhjeEnintaan = 16 << 20;
  if (!QFileInfo::exists(kartanOhjeTanne) && QFileInfo(kartanOhje).isFile())
    files::copyToFreeName(kartanOhje, kartanOhjeTanne, true, kKartanOhjeEnintaan);
  files::FileKind laji{};
  const QByteArray kuva = files::readRegular(
      QDir(vanhaKansio).filePath(QStringLiteral("tausta.bmp")), kBackgroundPictureLimit, laji);
  // Only a picture replaces the picture the main window is filled with: the
  // bytes looked at are the bytes written.
  if (kuva.size() > kBackgroundPictureLimit || QImage::fromData(kuva).isNull()) return;
  // One rename: the picture is the old one or the new one, never half of
  // either; a link at its name is replaced, never written through.
  files::writeWhole(ohjelmakansionTiedosto(QStringLiteral("tausta.bmp")), kuva,
                    files::TempFile::Links::Name);
}

bool KopioiLajiketietokanta(const QString& vanhaKansio) {
  const QString lahde = QDir(vanhaKansio).filePath(QStringLiteral("lajike.mdb"));
  if (!QFileInfo::exists(lahde)) return false;
  const QString kohde = lajiketietokanta();
  files::TempFile valiaikainen(kohde);
  {
    files::FileKind laji{};
    qint64 koko = 0;
    const int sisaan = files::openRegular(lahde, laji, &koko);
    if (sisaan < 0) return false;
    const bool kopioitu = !valiaikainen.error() && koko <= kLajiketietokantaEnintaan &&
                          valiaikainen.copyFrom(sisaan) == 0 && valiaikainen.sync() == 0;
    ::close(sisaan);
    if (!kopioitu) return false;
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
