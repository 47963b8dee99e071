// SPDX-License-Identifier: MIT
#include "map/KarttojenHallinta.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "map/KartanTiedostot.h"
#include "map/KuvionAvain.h"
#include "map/basKartta.h"
#include "map/basKartta_virhe.h"
#include "platform/Error.h"
#include "platform/FileErrors.h"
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

// The files a backup or a restore writes over.
QStringList kopioitavat(const QString& taulu) {
  return {KartanTiedosto(taulu, Kartanosa::Tietueet), KartanTiedosto(taulu, Kartanosa::Indeksi),
          KartanTiedosto(taulu, Kartanosa::Merkisto)};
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
  const QString dbf = KartanTiedosto(taulu, Kartanosa::Tietueet);
  const QString kohde = QDir(kohdekansio).filePath(QFileInfo(taulu).fileName());
  // A folder at the name of one of the map's files, or of its backup's, is
  // another program's: named, neither read nor replaced.
  virhe = KansioKartanTiedostonPaikalla(kopioitavat(taulu) + kopioitavat(kohde),
                                        QStringLiteral("kartan voi varmuuskopioida"));
  if (!virhe.isEmpty()) return KopioTulos::Este;
  // The earlier backup stays until the new copy is whole. A backup lands at
  // its own name: a link there is replaced, never written through.
  const int rc = KopioiKartta(taulu, kohde, files::Links::Name);
  if (rc == 0) return KopioTulos::Valmis;
  if (files::isDiskFull(rc)) return KopioTulos::Taynna;
  virhe = QStringLiteral("Karttaa %1 ei voitu kopioida kansioon %2.").arg(dbf, kohdekansio);
  return KopioTulos::Virhe;
}

bool OnkoApukartta(const QString& dbf) {
  return OnkoApukartanNimi(QFileInfo(dbf).completeBaseName());
}

bool PalautaKartta(const QString& lahdeDbf, const QString& tilakansio, QString& virhe, int* syy) {
  const QString lahde = lahdeDbf.left(lahdeDbf.size() - 4);
  // A backup whose own copy was cut is settled before it is read.
  ViimeisteleKartanKopio(lahde);
  const QString lahdeNdx = KartanTiedosto(lahde, Kartanosa::Indeksi);
  if (!QFileInfo(lahdeDbf).isFile() || !QFileInfo(lahdeNdx).isFile()) {
    virhe = QStringLiteral("Varmuuskopiosta puuttuu kartan tiedosto: %1")
                .arg(QFileInfo(lahdeDbf).isFile() ? lahdeNdx : lahdeDbf);
    return false;
  }
  try {
    // A map the canvas cannot read would only replace a good one.
    cad::CadCanvas tarkistus;
    tarkistus.SelectWorkSlot(1);
    tarkistus.UseTable(lahde);
    tarkistus.UseTable({});
  } catch (const Error& e) {
    virhe = e.description();
    return false;
  }
  // The map in use is never removed: the restored files are renamed over it.
  const QString kohde = QDir(tilakansio).filePath(QFileInfo(lahde).fileName());
  // A folder there cannot be: it is another program's, named and kept.
  virhe = KansioKartanTiedostonPaikalla(kopioitavat(kohde), QStringLiteral("kartan voi palauttaa"));
  if (!virhe.isEmpty()) return false;
  // The keys the replaced map gave stay given: an older backup's records
  // must not give them again.
  const int annettu = AnnetutEnnenKopiota(lahde, kohde);
  const int rc = KopioiKartta(lahde, kohde, files::Links::Follow);
  if (rc == 0) {
    AnnetutKopionJalkeen(kohde, annettu);
    return true;
  }
  if (syy) *syy = rc;
  virhe = files::isDiskFull(rc)
              ? QStringLiteral("Levy on täynnä.")
              : QStringLiteral("Varmuuskopiota %1 ei voitu kopioida.").arg(lahdeDbf);
  return false;
}

QStringList TilanPoistettavat(const QString& tilakansio) {
  TilaMuistaaKarttansa(tilakansio);
  const QDir kansio(tilakansio);
  QStringList tiedostot;
  // Hidden too: a copy's journal is a map's file.
  for (const QString& f : kansio.entryList(QDir::Files | QDir::Hidden)) {
    const QString paate = QFileInfo(f).suffix().toLower();
    if (OnkoKartanTiedosto(f) || paate == QLatin1String("bmp") || paate == QLatin1String("tif") ||
        paate == QLatin1String("jpg"))
      tiedostot << kansio.filePath(f);
  }
  return tiedostot;
}

TaustanKaytto TaustanKayttaja(const QString& juuri, const QString& bitmap, QString& kartta) {
  QStringList tilat;
  HaeTilakansiot(juuri, tilat);
  cad::CadCanvas lukija;
  for (const QString& tila : tilat) {
    const QDir kansio(QDir(juuri).filePath(tila));
    QStringList kartat;
    int lkm = 0;
    HaeTiedostot(kansio.path(), QStringLiteral(".DBF"), kartat, lkm);
    for (const QString& nimi : kartat) {
      kartta = kansio.filePath(QFileInfo(nimi).completeBaseName());
      QString tausta;
      try {
        LueTaustakartanNimi(lukija, kartta, tausta);
      } catch (const Error&) {
        return TaustanKaytto::Lukematon;
      }
      if (tausta == bitmap) return TaustanKaytto::Kaytossa;
    }
  }
  kartta.clear();
  return TaustanKaytto::Ei;
}

}  // namespace ralvo
