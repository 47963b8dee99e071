// SPDX-License-Identifier: MIT
#include "map/KartanTiedostot.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Files.h"

namespace ralvo {

namespace {

// The one list: the extension of each part, in the order of Kartanosa.
constexpr const char* kPaatteet[] = {"dbf", "ndx", "cpg"};

// A code page's name is a few bytes; more is no name the map could use.
constexpr qint64 kMerkistoEnintaan = 4096;

// The journal of a copy that changes the code page: hidden beside the map.
QString paivakirja(const QString& taulu) {
  const QFileInfo t(taulu);
  return QDir(t.path()).filePath(u'.' + t.fileName() + QStringLiteral(".kesken"));
}

// The code page file's bytes; none when there is no plain file of that name.
std::optional<QByteArray> lueMerkisto(const QString& polku, int& virhe) {
  virhe = 0;
  if (!QFileInfo(polku).isFile()) return std::nullopt;
  QFile f(polku);
  if (!f.open(QIODevice::ReadOnly)) {
    virhe = EACCES;
    return std::nullopt;
  }
  QByteArray tavut = f.read(kMerkistoEnintaan + 1);
  if (tavut.size() > kMerkistoEnintaan) virhe = EFBIG;
  return tavut;
}

QByteArray tiiviste(const QString& polku) {
  QFile f(polku);
  QCryptographicHash h(QCryptographicHash::Sha256);
  if (!f.open(QIODevice::ReadOnly) || !h.addData(&f)) return {};
  return h.result();
}

QByteArray koodaa(const std::optional<QByteArray>& tavut) {
  return tavut ? tavut->toHex() + '.' : QByteArray("-");
}

std::optional<QByteArray> pura(const QByteArray& teksti) {
  if (teksti == "-") return std::nullopt;
  return QByteArray::fromHex(teksti.chopped(teksti.endsWith('.') ? 1 : 0));
}

// Makes the code page file hold these bytes, or be gone without them.
int asetaMerkisto(const QString& polku, const std::optional<QByteArray>& tavut) {
  int virhe = 0;
  const std::optional<QByteArray> nyt = lueMerkisto(polku, virhe);
  if (!virhe && nyt == tavut) return 0;
  if (!tavut) return QFile::remove(polku) || !QFileInfo::exists(polku) ? 0 : EACCES;
  return files::writeWhole(polku, *tavut);
}

}  // namespace

QString KartanTiedosto(const QString& taulu, Kartanosa osa) {
  return taulu + u'.' + QLatin1String(kPaatteet[int(osa)]);
}

QStringList KartanTiedostot(const QString& taulu) {
  QStringList t;
  for (const char* paate : kPaatteet) t << taulu + u'.' + QLatin1String(paate);
  return t;
}

bool OnkoKartanTiedosto(const QString& tiedosto) {
  const QString paate = QFileInfo(tiedosto).suffix();
  for (const char* p : kPaatteet)
    if (paate.compare(QLatin1String(p), Qt::CaseInsensitive) == 0) return true;
  return false;
}

bool KarttaLevylla(const QString& taulu) {
  return QFileInfo(KartanTiedosto(taulu, Kartanosa::Tietueet)).isFile() &&
         QFileInfo(KartanTiedosto(taulu, Kartanosa::Indeksi)).isFile();
}

void PoistaKartanTiedostot(const QString& taulu) {
  for (const QString& t : KartanTiedostot(taulu)) QFile::remove(t);
}

int KopioiKartta(const QString& lahdeTaulu, const QString& kohdeTaulu) {
  // An earlier copy cut here is settled first: its journal is this one's.
  ViimeisteleKartanKopio(kohdeTaulu);
  const QString kohdeMerkisto = KartanTiedosto(kohdeTaulu, Kartanosa::Merkisto);
  int virhe = 0;
  const std::optional<QByteArray> uusi =
      lueMerkisto(KartanTiedosto(lahdeTaulu, Kartanosa::Merkisto), virhe);
  if (virhe) return virhe;
  const std::optional<QByteArray> vanha = lueMerkisto(kohdeMerkisto, virhe);
  if (virhe) return virhe;

  files::TempFile tietueet(KartanTiedosto(kohdeTaulu, Kartanosa::Tietueet));
  files::TempFile indeksi(KartanTiedosto(kohdeTaulu, Kartanosa::Indeksi));
  std::optional<files::TempFile> merkisto;
  std::vector<std::pair<QString, files::TempFile*>> kopiot{
      {KartanTiedosto(lahdeTaulu, Kartanosa::Tietueet), &tietueet},
      {KartanTiedosto(lahdeTaulu, Kartanosa::Indeksi), &indeksi}};
  // Without a code page of its own the target has none either, so that the
  // records are read by their own language byte.
  if (uusi)
    kopiot.emplace_back(KartanTiedosto(lahdeTaulu, Kartanosa::Merkisto),
                        &merkisto.emplace(kohdeMerkisto));
  for (auto [lahde, kohde] : kopiot) {
    QFile in(lahde);
    if (kohde->error()) return kohde->error();
    if (!in.open(QIODevice::ReadOnly)) return ENOENT;
    if (const int rc = kohde->copyFrom(in.handle())) return rc;
    if (const int rc = kohde->setMode(0644)) return rc;
    if (const int rc = kohde->sync()) return rc;
  }
  // Three renames cannot be one. Over a map whose code page differs, a
  // journal tells while they run which code page goes with the records under
  // the name; the code page's file follows the records. Otherwise it goes
  // first: the same name, or one for records not there yet.
  const bool vaihtuu =
      uusi != vanha && QFileInfo::exists(KartanTiedosto(kohdeTaulu, Kartanosa::Tietueet));
  const QString loki = paivakirja(kohdeTaulu);
  if (vaihtuu) {
    const QByteArray merkinta = "tietueet " + tiiviste(tietueet.path()).toHex() + "\nuusi " +
                                koodaa(uusi) + "\nvanha " + koodaa(vanha) + '\n';
    if (const int rc = files::writeWhole(loki, merkinta)) return rc;
  }
  const auto merkistonVuoro = [&] {
    if (merkisto) return merkisto->renameOverTarget();
    return QFileInfo::exists(kohdeMerkisto) && !QFile::remove(kohdeMerkisto) ? EACCES : 0;
  };
  int rc = vaihtuu ? 0 : merkistonVuoro();
  // The index before the records: under the old ones it is seen to be stale
  // and rebuilt.
  if (!rc) rc = indeksi.renameOverTarget();
  if (!rc) rc = tietueet.renameOverTarget();
  if (!rc && vaihtuu) rc = merkistonVuoro();
  if (vaihtuu) {
    if (rc)
      ViimeisteleKartanKopio(kohdeTaulu);
    else
      QFile::remove(loki);
  }
  return rc;
}

bool ViimeisteleKartanKopio(const QString& taulu) {
  const QString loki = paivakirja(taulu);
  if (!QFileInfo::exists(loki)) return true;
  QFile f(loki);
  if (!f.open(QIODevice::ReadOnly)) return false;
  QByteArray tietueet, uusi, vanha;
  for (const QByteArray& rivi : f.read(8 * kMerkistoEnintaan).split('\n')) {
    const qsizetype vali = rivi.indexOf(' ');
    const QByteArray avain = rivi.left(vali), arvo = rivi.mid(vali + 1);
    if (avain == "tietueet") tietueet = QByteArray::fromHex(arvo);
    if (avain == "uusi") uusi = arvo;
    if (avain == "vanha") vanha = arvo;
  }
  f.close();
  // The journal is written whole or not at all: a part missing is no journal of ours.
  if (!tietueet.isEmpty() && !uusi.isEmpty() && !vanha.isEmpty()) {
    const bool uudet = tiiviste(KartanTiedosto(taulu, Kartanosa::Tietueet)) == tietueet;
    if (asetaMerkisto(KartanTiedosto(taulu, Kartanosa::Merkisto), pura(uudet ? uusi : vanha)))
      return false;
  }
  return QFile::remove(loki);
}

int ViimeisteleKansionKopiot(const QString& kansio) {
  const QDir d(kansio);
  int valmiit = 0;
  for (const QString& nimi :
       d.entryList({QStringLiteral(".*.kesken")}, QDir::Files | QDir::Hidden | QDir::System)) {
    const QString taulu = d.filePath(nimi.mid(1, nimi.size() - 1 - int(qstrlen(".kesken"))));
    if (ViimeisteleKartanKopio(taulu)) ++valmiit;
  }
  return valmiit;
}

}  // namespace ralvo
