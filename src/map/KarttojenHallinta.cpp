#include "map/KarttojenHallinta.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <optional>
#include <utility>
#include <vector>

#include "map/basKartta.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/cad/CadCanvas.h"

namespace ralvo {

namespace {

// Letters A..Z, Ä, Ö and digits; a farm name also spaces.
bool sallittuNimimerkki(QChar c, bool valilyonti) {
  const QChar u = c.toUpper();
  if (u >= u'A' && u <= u'Z') return true;
  if (u == u'Ä' || u == u'Ö') return true;
  if (c >= u'0' && c <= u'9') return true;
  return valilyonti && c == u' ';
}

QString tarkastaNimi(const QString& nimi, int pituus, bool valilyonti, const QString& kielto) {
  const QString t = nimi.trimmed();
  if (t.size() > pituus)
    return QStringLiteral("Nimi on liian pitkä, merkkejä sallitaan enintään %1.").arg(pituus);
  if (t.isEmpty()) return QStringLiteral("Anna nimi.");
  for (const QChar c : t)
    if (!sallittuNimimerkki(c, valilyonti)) return kielto;
  return {};
}

QString ndxPari(const QString& dbf) {
  return dbf.left(dbf.size() - 3) + QStringLiteral("ndx");
}

QString cpgPari(const QString& dbf) {
  return dbf.left(dbf.size() - 3) + QStringLiteral("cpg");
}

// Copies the pair beside the target pair, then renames the copies over it,
// the index first: a crash between the two renames leaves the old table with
// an index that is seen to be stale and rebuilt, so the names always hold the
// old map or the new one. 0 or the errno of the failed step.
int kopioiPari(const QString& lahdeDbf, const QString& kohdeDbf) {
  files::TempFile dbf(kohdeDbf);
  files::TempFile ndx(ndxPari(kohdeDbf));
  // The code page's name goes with the pair; without one the target has none
  // either, so that the table is read by its own language byte.
  const QString lahdeCpg = cpgPari(lahdeDbf);
  const bool cpgMukana = QFileInfo(lahdeCpg).isFile();
  std::optional<files::TempFile> cpg;
  std::vector<std::pair<QString, files::TempFile*>> kopiot{{lahdeDbf, &dbf},
                                                           {ndxPari(lahdeDbf), &ndx}};
  if (cpgMukana) kopiot.emplace_back(lahdeCpg, &cpg.emplace(cpgPari(kohdeDbf)));
  for (auto [lahde, kohde] : kopiot) {
    QFile in(lahde);
    if (kohde->error()) return kohde->error();
    if (!in.open(QIODevice::ReadOnly)) return ENOENT;
    if (const int rc = kohde->copyFrom(in.handle())) return rc;
    if (const int rc = kohde->setMode(0644)) return rc;
    if (const int rc = kohde->sync()) return rc;
  }
  if (cpg) {
    if (const int rc = cpg->renameOverTarget()) return rc;
  } else if (QFileInfo::exists(cpgPari(kohdeDbf)) && !QFile::remove(cpgPari(kohdeDbf))) {
    return EACCES;
  }
  if (const int rc = ndx.renameOverTarget()) return rc;
  return dbf.renameOverTarget();
}

}  // namespace

QString TarkastaTilanNimi(const QString& nimi) {
  return tarkastaNimi(nimi, 20, true,
                      QStringLiteral("Nimessä sallitaan vain merkkejä a..ö, 0..9 ja välilyönti"));
}

QString TarkastaKartanNimi(const QString& nimi) {
  return tarkastaNimi(
      nimi, 8, false,
      QStringLiteral("Nimessä sallitaan vain merkkejä a..ö, 0..9. Ei välilyöntiä."));
}

bool NimiKaytossa(const QStringList& nimet, const QString& nimi) {
  return nimet.contains(nimi.trimmed(), Qt::CaseInsensitive);
}

QString TaustanKopionNimi(const QString& tilakansio, const QString& kartta) {
  QStringList bmp;
  int lkm = 0;
  HaeTiedostot(tilakansio, QStringLiteral(".BMP"), bmp, lkm);
  const QString oma = kartta.trimmed().toLower() + QStringLiteral(".bmp");
  if (!NimiKaytossa(bmp, oma)) return oma;
  for (int n = 1; n <= 99; ++n) {
    const QString nimi = QStringLiteral("tausta%1.bmp").arg(n);
    if (!NimiKaytossa(bmp, nimi)) return nimi;
  }
  return {};
}

KopioTulos VarmuuskopioiKartta(const QString& taulu, const QString& kohdekansio, QString& virhe) {
  const QString dbf = taulu + QStringLiteral(".dbf");
  const QString kohde = QDir(kohdekansio).filePath(QFileInfo(dbf).fileName());
  // The earlier backup stays until the new pair is whole.
  const int rc = kopioiPari(dbf, kohde);
  if (rc == 0) return KopioTulos::Valmis;
  if (files::isDiskFull(rc)) return KopioTulos::Taynna;
  virhe = QStringLiteral("Karttaa %1 ei voitu kopioida kansioon %2.").arg(dbf, kohdekansio);
  return KopioTulos::Virhe;
}

bool OnkoApukartta(const QString& dbf) {
  const QString nimi = QFileInfo(dbf).completeBaseName();
  for (const char* apu : {kApukarttaPiirto, kApukarttaMittaus, kApukarttaKuvio, kApukarttaNaytto})
    if (nimi.compare(QLatin1String(apu), Qt::CaseInsensitive) == 0) return true;
  return false;
}

bool PalautaKartta(const QString& lahdeDbf, const QString& tilakansio, QString& virhe) {
  const QString lahdeNdx = ndxPari(lahdeDbf);
  if (!QFileInfo(lahdeDbf).isFile() || !QFileInfo(lahdeNdx).isFile()) {
    virhe = QStringLiteral("Varmuuskopiosta puuttuu kartan tiedosto: %1")
                .arg(QFileInfo(lahdeDbf).isFile() ? lahdeNdx : lahdeDbf);
    return false;
  }
  try {
    // A pair the canvas cannot read would only replace a good map.
    cad::CadCanvas tarkistus;
    tarkistus.SelectWorkSlot(1);
    tarkistus.UseTable(lahdeDbf.left(lahdeDbf.size() - 4));
    tarkistus.UseTable({});
  } catch (const Error& e) {
    virhe = e.description();
    return false;
  }
  const QString kohde = QDir(tilakansio).filePath(QFileInfo(lahdeDbf).fileName());
  // The map in use is never removed: the restored pair is renamed over it.
  const int rc = kopioiPari(lahdeDbf, kohde);
  if (rc == 0) return true;
  virhe = files::isDiskFull(rc)
              ? QStringLiteral("Levy on täynnä.")
              : QStringLiteral("Varmuuskopiota %1 ei voitu kopioida.").arg(lahdeDbf);
  return false;
}

}  // namespace ralvo
