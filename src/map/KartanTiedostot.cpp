// SPDX-License-Identifier: MIT
// A map's files as one: named, found, deleted, listed and copied together, so
// that no command leaves a map with half of its files.
#include "map/KartanTiedostot.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>
#include <vector>

#include "platform/GuardedRead.h"
#include "platform/TempFile.h"
#include "platform/TempSweep.h"
#include "platform/WholeWrite.h"
#include "platform/cad/DrawingTableFiles.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"

namespace ralvo {

namespace {

// The map's parts, as the table layer names its files.
constexpr cad::TableFile kOsat[] = {cad::TableFile::Records, cad::TableFile::Index,
                                    cad::TableFile::CodePage};

// A code page's name is a few bytes; more is no name the map could use.
constexpr qint64 kMerkistoEnintaan = 4096;
// A journal holds a digest and two code pages in hex: no more than this.
constexpr qint64 kPaivakirjaEnintaan = 4 * kMerkistoEnintaan + 256;

// The journal of a copy that changes the code page: hidden beside the map.
QString paivakirja(const QString& taulu) {
  return cad::tableFile(taulu, cad::TableFile::CopyJournal);
}

QByteArray sha256(const QByteArray& tavut) {
  return QCryptographicHash::hash(tavut, QCryptographicHash::Sha256);
}

// The code page file's bytes; none when there is no plain file of that name.
std::optional<QByteArray> lueMerkisto(const QString& polku, int& virhe) {
  virhe = 0;
  files::FileKind laji{};
  QByteArray tavut = files::readRegular(polku, kMerkistoEnintaan, laji);
  if (laji != files::FileKind::File) return std::nullopt;
  if (tavut.size() > kMerkistoEnintaan) virhe = EFBIG;
  return tavut;
}

QByteArray tiiviste(const QString& polku) {
  QFile f;
  QCryptographicHash h(QCryptographicHash::Sha256);
  if (!files::openRegularFile(f, polku, true) || !h.addData(&f)) return {};
  return h.result();
}

QByteArray koodaa(const std::optional<QByteArray>& tavut) {
  return tavut ? tavut->toHex() + '.' : QByteArray("-");
}

bool heksaa(const QByteArray& teksti) {
  return teksti.size() % 2 == 0 && std::all_of(teksti.begin(), teksti.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// A code page as koodaa wrote it; false for anything else.
bool pura(const QByteArray& teksti, std::optional<QByteArray>& tavut) {
  if (teksti == "-") {
    tavut.reset();
    return true;
  }
  if (!teksti.endsWith('.') || !heksaa(teksti.chopped(1))) return false;
  tavut = QByteArray::fromHex(teksti.chopped(1));
  return true;
}

// The journal's lines, ending with the digest of the lines before it.
QByteArray kirjaa(const QByteArray& tietueet, const std::optional<QByteArray>& uusi,
                  const std::optional<QByteArray>& vanha) {
  const QByteArray rivit =
      "tietueet " + tietueet.toHex() + "\nuusi " + koodaa(uusi) + "\nvanha " + koodaa(vanha) + '\n';
  return rivit + "tiiviste " + sha256(rivit).toHex() + '\n';
}

struct Merkinta {
  QByteArray tietueet;
  std::optional<QByteArray> uusi, vanha;
};

// A journal as kirjaa wrote it, each value ending where it should and the
// digest holding; nothing for any other bytes (a cut or altered file).
std::optional<Merkinta> lueMerkinta(const QByteArray& tavut) {
  const QList<QByteArray> rivit = tavut.split('\n');
  const char* avaimet[] = {"tietueet ", "uusi ", "vanha ", "tiiviste "};
  if (rivit.size() != 5 || !rivit[4].isEmpty()) return std::nullopt;
  QByteArray arvot[4];
  for (int i = 0; i < 4; ++i) {
    if (!rivit[i].startsWith(avaimet[i])) return std::nullopt;
    arvot[i] = rivit[i].mid(qsizetype(qstrlen(avaimet[i])));
  }
  const qsizetype loppu = tavut.size() - rivit[3].size() - 1;
  Merkinta m;
  if (arvot[0].size() != 64 || !heksaa(arvot[0]) || arvot[3] != sha256(tavut.left(loppu)).toHex() ||
      !pura(arvot[1], m.uusi) || !pura(arvot[2], m.vanha))
    return std::nullopt;
  m.tietueet = QByteArray::fromHex(arvot[0]);
  return m;
}

// Makes the code page file hold these bytes, or be gone without them.
int asetaMerkisto(const QString& polku, const std::optional<QByteArray>& tavut) {
  int virhe = 0;
  const std::optional<QByteArray> nyt = lueMerkisto(polku, virhe);
  if (!virhe && nyt == tavut) return 0;
  if (!tavut) return QFile::remove(polku) || !QFileInfo::exists(polku) ? 0 : EACCES;
  return files::writeWhole(polku, *tavut, files::TempFile::Links::Name);
}

}  // namespace

QString KartanTiedosto(const QString& taulu, Kartanosa osa) {
  return cad::tableFile(taulu, kOsat[int(osa)]);
}

QStringList KartanTiedostot(const QString& taulu) {
  return cad::tableFiles(taulu);
}

bool OnkoKartanTiedosto(const QString& tiedosto) {
  const QString nimi = QFileInfo(tiedosto).fileName();
  return cad::isTableFileName(nimi) || nimi == QLatin1String(kAnnetutAvaimet);
}

bool KarttaLevylla(const QString& taulu) {
  return QFileInfo(KartanTiedosto(taulu, Kartanosa::Tietueet)).isFile() &&
         QFileInfo(KartanTiedosto(taulu, Kartanosa::Indeksi)).isFile();
}

void PoistaKartanTiedostot(const QString& taulu) {
  for (const QString& t : KartanTiedostot(taulu)) QFile::remove(t);
}

namespace {

QStringList tiedostotPaatteella(const QDir& kansio, const QString& paate) {
  QStringList nimet;
  for (const QString& nimi : kansio.entryList(QDir::Files | QDir::Hidden, QDir::Unsorted))
    if (nimi.right(4).compare(paate, Qt::CaseInsensitive) == 0) nimet << nimi;
  return nimet;
}

}  // namespace

bool HaeTiedostot(const QString& kansio, const QString& paate, QStringList& nimet, int& lkm) {
  QStringList eiToista;
  int eiToistaLkm = 0;
  return HaeTiedostot(kansio, paate, nimet, lkm, {}, eiToista, eiToistaLkm);
}

bool HaeTiedostot(const QString& kansio, const QString& paate, QStringList& nimet, int& lkm,
                  const QString& paate2, QStringList& nimet2, int& lkm2) {
  ui::HourglassGuard odota;
  nimet.clear();
  nimet2.clear();
  lkm = lkm2 = 0;
  const QDir d(kansio);
  if (kansio.isEmpty() || !d.exists()) {
    NaytaVirhe(QStringLiteral("Kartta"), QStringLiteral("Polkua ei löydy"), 76);
    return false;
  }
  nimet = tiedostotPaatteella(d, paate);
  lkm = int(nimet.size());
  if (!paate2.isEmpty()) {
    nimet2 = tiedostotPaatteella(d, paate2);
    lkm2 = int(nimet2.size());
  }
  return true;
}

int KopioiKartta(const QString& lahdeTaulu, const QString& kohdeTaulu,
                 files::Links tietueidenLaskeutuminen) {
  // An earlier copy cut here is settled first: its journal is this one's;
  // and what a killed copy left in the target's folder (a backup folder
  // the user chose) is swept.
  ViimeisteleKartanKopio(kohdeTaulu);
  files::sweepTempFilesBeside(KartanTiedosto(kohdeTaulu, Kartanosa::Tietueet));
  // A view write killed on either side is settled too: the source is copied
  // whole, and the target's undo is of the records the copy replaces.
  for (const QString& taulu : {lahdeTaulu, kohdeTaulu})
    if (const int rc = cad::settleUnfinishedWrite(taulu)) return rc;
  const QString kohdeMerkisto = KartanTiedosto(kohdeTaulu, Kartanosa::Merkisto);
  int virhe = 0;
  const std::optional<QByteArray> uusi =
      lueMerkisto(KartanTiedosto(lahdeTaulu, Kartanosa::Merkisto), virhe);
  if (virhe) return virhe;
  // A link at the target's name is no code page of its own: it is replaced,
  // as a pipe there is, and what it points to is neither read nor written.
  const std::optional<QByteArray> vanha =
      QFileInfo(kohdeMerkisto).isSymLink() ? std::nullopt : lueMerkisto(kohdeMerkisto, virhe);
  if (virhe) return virhe;

  // The records go where a link at their name leads (a map kept elsewhere)
  // unless they are a copy of the program's own; the files derived from them
  // go to their own names beside that name, and replace whatever has it.
  constexpr auto kOmaNimi = files::TempFile::Links::Name;
  files::TempFile tietueet(KartanTiedosto(kohdeTaulu, Kartanosa::Tietueet),
                           tietueidenLaskeutuminen);
  files::TempFile indeksi(KartanTiedosto(kohdeTaulu, Kartanosa::Indeksi), kOmaNimi);
  std::optional<files::TempFile> merkisto;
  std::vector<std::pair<QString, files::TempFile*>> kopiot{
      {KartanTiedosto(lahdeTaulu, Kartanosa::Tietueet), &tietueet},
      {KartanTiedosto(lahdeTaulu, Kartanosa::Indeksi), &indeksi}};
  // Without a code page of its own the target has none either, so that the
  // records are read by their own language byte.
  if (uusi)
    kopiot.emplace_back(KartanTiedosto(lahdeTaulu, Kartanosa::Merkisto),
                        &merkisto.emplace(kohdeMerkisto, kOmaNimi));
  for (auto [lahde, kohde] : kopiot) {
    QFile in;
    if (kohde->error()) return kohde->error();
    if (!files::openRegularFile(in, lahde, true)) return ENOENT;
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
    if (const int rc =
            files::writeWhole(loki, kirjaa(tiiviste(tietueet.path()), uusi, vanha), kOmaNimi))
      return rc;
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
  files::FileKind laji{};
  const QByteArray tavut = files::readRegular(loki, kPaivakirjaEnintaan, laji);
  if (laji == files::FileKind::Missing) return true;
  // Anything but a journal of ours (a pipe, a cut or altered file) is
  // removed unfollowed: it never names a code page.
  if (const std::optional<Merkinta> m =
          laji == files::FileKind::File ? lueMerkinta(tavut) : std::nullopt) {
    const bool uudet = tiiviste(KartanTiedosto(taulu, Kartanosa::Tietueet)) == m->tietueet;
    if (asetaMerkisto(KartanTiedosto(taulu, Kartanosa::Merkisto), uudet ? m->uusi : m->vanha))
      return false;
  }
  return QFile::remove(loki);
}

int ViimeisteleKansionKopiot(const QString& kansio) {
  const QDir d(kansio);
  int valmiit = 0;
  for (const QString& nimi : d.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    const QString taulu = cad::tableOfFile(nimi, cad::TableFile::CopyJournal);
    if (!taulu.isEmpty() && ViimeisteleKartanKopio(d.filePath(taulu))) ++valmiit;
  }
  return valmiit;
}

}  // namespace ralvo
