// SPDX-License-Identifier: MIT
#include "plandb/basTIEDOSTOT_lajikkeet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>

#include "plandb/basTIEDOSTOT.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "platform/Error.h"
#include "platform/FileErrors.h"
#include "platform/GuardedRead.h"
#include "platform/WholeWrite.h"
#include "platform/text/CodePage.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"

namespace ralvo {
namespace {

constexpr int kNimenPituus = 40;
int gFailWrites = 0;

// Runtime file-error numbers, as the file-error dialog knows them.
constexpr int kLaitevirhe = 57;         // device I/O error
constexpr int kLevyTaynna = 61;         // disk full
constexpr int kKirjoitussuojattu = 70;  // permission denied
constexpr int kPolkuvirhe = 75;         // path/file access error
constexpr int kVaaraPolku = 76;         // path not found

void tietokantaPuuttuu() {
  ui::warning(QStringLiteral("Lajiketietokantaa ") +
              QFileInfo(lajiketietokanta()).fileName().toUpper() +
              QStringLiteral(" ei löydy ohjelmakansiosta."));
}

// Makes a failed file step the current error under the runtime's number.
bool tiedostovirhe(const QFileDevice& f, bool kirjoitus) {
  const int syy = errno;
  int numero = kLaitevirhe;
  const QFileInfo kohde(f.fileName());
  switch (kohde.isDir() ? QFileDevice::OpenError : f.error()) {
    case QFileDevice::PermissionsError:
      numero = kKirjoitussuojattu;
      break;
    case QFileDevice::OpenError:
      numero = kohde.absoluteDir().exists() ? kPolkuvirhe : kVaaraPolku;
      break;
    case QFileDevice::WriteError:
    case QFileDevice::ResizeError:
      numero = (kirjoitus && syy == ENOSPC) ? kLevyTaynna : kLaitevirhe;
      break;
    default:
      break;
  }
  setCurrentError(numero, f.errorString());
  return false;
}

// The same for an open that failed with `syy` (errno), numbered as the
// runtime numbers a failed open; a file another program holds for now (a
// lease) or too many open files may be tried again.
bool avausvirhe(const QString& polku, int syy) {
  const int numero = syy == EMFILE || syy == EAGAIN || syy == EWOULDBLOCK ? kLaitevirhe
                     : QFileInfo(polku).absoluteDir().exists()            ? kPolkuvirhe
                                                                          : kVaaraPolku;
  setCurrentError(numero, qt_error_string(syy ? syy : EIO));
  return false;
}

// Runs a file step until it succeeds or the user gives up at the file-error
// dialog.
bool uudelleenyrittaen(const std::function<bool()>& vaihe) {
  for (;;) {
    if (vaihe()) return true;
    if (NaytaTiedostovirhe() != 1) return false;
  }
}

bool kirjoitaKerran(const QString& polku, const QByteArray& tavut) {
  if (gFailWrites > 0) {
    --gFailWrites;
    setCurrentError(kLaitevirhe, QStringLiteral("Laitteen kirjoitus- tai lukuvirhe"));
    return false;
  }
  const int virhe = files::writeWhole(polku, tavut);
  if (virhe == 0) return true;
  int numero = kLaitevirhe;
  if (files::isDiskFull(virhe))
    numero = kLevyTaynna;
  else if (virhe == EACCES || virhe == EPERM || virhe == EROFS)
    numero = kKirjoitussuojattu;
  else if (virhe == EISDIR)
    numero = kPolkuvirhe;
  else if (virhe == ENOENT || virhe == ENOTDIR)
    numero = kVaaraPolku;
  setCurrentError(numero, files::causeText(virhe));
  return false;
}

void kirjoitaLuku(char* kohta, float x) {
  qToLittleEndian(std::bit_cast<quint32>(x), kohta);
}

float lueLuku(const char* kohta) {
  return std::bit_cast<float>(qFromLittleEndian<quint32>(kohta));
}

}  // namespace

void failVarietyFileWritesForTest(int n) {
  gFailWrites = n;
}

QString lajiketietokanta() {
  QString kansio = gOhjelmanAsetukset.sOhjelmaKansio;
  if (!kansio.endsWith(QLatin1Char('/')) && !kansio.endsWith(QLatin1Char('\\')))
    kansio += QLatin1Char('/');
  return kansio + QStringLiteral("lajike.mdb");
}

bool LajiketietokantaLoytyy() {
  if (QFileInfo(lajiketietokanta()).isFile()) return true;
  tietokantaPuuttuu();
  return false;
}

QByteArray lajiketietue(const tLajike& l) {
  QByteArray t(kLajiketietue, '\0');
  // A character outside the code page can take other than one byte: the
  // name field is always exactly its 40 bytes.
  const QByteArray nimi =
      text::toWindows1252(l.fdtxtLajike.str()).leftJustified(kNimenPituus, ' ', true);
  std::memcpy(t.data(), nimi.constData(), kNimenPituus);
  kirjoitaLuku(t.data() + 40, l.fdsgKylvotiheys);
  kirjoitaLuku(t.data() + 44, l.fdsgTsp);
  kirjoitaLuku(t.data() + 48, l.fdsgItavyys);
  kirjoitaLuku(t.data() + 52, l.fdsgKgHa);
  qToLittleEndian(l.fdiMinkaVuodenSiementa, t.data() + 56);
  return t;
}

tLajike lajikeTietueesta(const char* t) {
  tLajike l;
  l.fdtxtLajike = text::fromWindows1252(QByteArrayView(t, kNimenPituus));
  l.fdsgKylvotiheys = lueLuku(t + 40);
  l.fdsgTsp = lueLuku(t + 44);
  l.fdsgItavyys = lueLuku(t + 48);
  l.fdsgKgHa = lueLuku(t + 52);
  l.fdiMinkaVuodenSiementa = qFromLittleEndian<qint16>(t + 56);
  return l;
}

bool readVarieties(std::vector<tLajike>& lajikkeet) {
  lajikkeet.assign(1, lajikePaikanpitaja());
  const QString polku = lajiketietokanta();
  if (!QFileInfo(polku).isFile()) {
    tietokantaPuuttuu();
    return false;
  }
  std::vector<tLajike> luetut{lajikePaikanpitaja()};
  bool tyhja = false;
  const bool ok = runPlanOperation(polku, FailureReport::silent(), [&](db::Database& d) {
    db::Recordset rs = d.openTable(QStringLiteral("tbLajikkeet"));
    if (rs.bof() && rs.eof()) {
      tyhja = true;
      return false;
    }
    for (; !rs.eof(); rs.moveNext()) {
      tLajike l;
      l.fdtxtLajike = rs.field(QStringLiteral("fdtxtLajike")).toText();
      l.fdsgKylvotiheys = rs.field(QStringLiteral("fdsgKylvotiheys")).toFloat();
      l.fdsgTsp = rs.field(QStringLiteral("fdsgTsp")).toFloat();
      l.fdsgItavyys = rs.field(QStringLiteral("fdsgItavyys")).toFloat();
      l.fdsgKgHa = rs.field(QStringLiteral("fdsgKgHa")).toFloat();
      l.fdiMinkaVuodenSiementa = rs.field(QStringLiteral("fdiMinkaVuodenSiementa")).toInt16();
      luetut.push_back(l);
    }
    return true;
  });
  if (!ok) {
    if (!tyhja) {
      // A damaged or foreign file is the disk's fault, named as every other
      // data file is; anything else is the program's.
      const int numero = currentError().number;
      (numero == db::kCorrupt || numero == db::kNotADatabase
           ? FailureReport::diskError()
           : FailureReport::errorReport(QStringLiteral("Lue lajikkeet")))
          .show();
      ui::messageBox(QStringLiteral("Virhe luettaessa lajiketiedostoa"), ui::Buttons::Ok,
                     ui::Icon::Information);
    }
    return false;
  }
  lajikkeet = std::move(luetut);
  return true;
}

bool LueLajikkeet() {
  return readVarieties(gLajikkeet);
}

bool saveVarieties(const std::vector<tLajike>& lajikkeet) {
  const QString polku = lajiketietokanta();
  if (!QFileInfo(polku).isFile()) {
    tietokantaPuuttuu();
    return false;
  }
  // One transaction: a failed delete or add leaves the old rows, never a
  // half-written or doubled table.
  return runPlanOperation(polku, FailureReport::errorReport(QStringLiteral("Tallenna lajikkeet")),
                          [&](db::Database& d) {
                            d.execute(QStringLiteral("DELETE * FROM tbLajikkeet"));
                            db::Recordset rs = d.openTable(QStringLiteral("tbLajikkeet"));
                            for (size_t i = 1; i < lajikkeet.size(); ++i) {
                              const tLajike& l = lajikkeet[i];
                              rs.addNew();
                              rs.field(QStringLiteral("fdtxtLajike")) = l.fdtxtLajike.str();
                              rs.field(QStringLiteral("fdsgKylvotiheys")) = l.fdsgKylvotiheys;
                              rs.field(QStringLiteral("fdsgTsp")) = l.fdsgTsp;
                              rs.field(QStringLiteral("fdsgItavyys")) = l.fdsgItavyys;
                              rs.field(QStringLiteral("fdsgKgHa")) = l.fdsgKgHa;
                              rs.field(QStringLiteral("fdiMinkaVuodenSiementa")) =
                                  l.fdiMinkaVuodenSiementa;
                              rs.update();
                            }
                            return true;
                          });
}

bool TallennaLajikkeet() {
  return saveVarieties(gLajikkeet);
}

bool saveVarietyFile(const QString& polku, const std::vector<tLajike>& lajikkeet) {
  // A missing file is created; a missing folder cannot be.
  if (!QFileInfo(polku).absoluteDir().exists()) {
    ui::warning(QStringLiteral(
        "Lajiketiedostoa ei pystytä tallentamaan. Oikeaa tiedostoa tai alihakemistoa ei löydy."));
    return false;
  }
  QByteArray tavut;
  tavut.reserve(qsizetype(lajikkeet.size()) * kLajiketietue);
  for (const tLajike& l : lajikkeet) tavut += lajiketietue(l);
  // Written beside the file and renamed over it: a failed write leaves the
  // old file as it was.
  return uudelleenyrittaen([&] { return kirjoitaKerran(polku, tavut); });
}

bool TallennaLajiketiedosto(const QString& polku) {
  return saveVarietyFile(polku, gLajikkeet);
}

bool readVarietyFile(const QString& polku, std::vector<tLajike>& lajikkeet) {
  if (!QFileInfo(polku).isFile()) {
    ui::warning(QStringLiteral("Lajiketiedostoa ei löydy."));
    return false;
  }
  // A catalogue of a few hundred varieties: far below this.
  constexpr qint64 kEnintaan = qint64(kLajiketietue) << 16;
  QByteArray tavut;
  const bool luettu = uudelleenyrittaen([&] {
    // Only a file is read: a pipe or a device put there is not waited on.
    QFile f;
    errno = 0;
    // Told from this open's own cause: a second open to word it could wait
    // (a pipe put at the name meanwhile, a lease another program holds).
    if (!files::openRegularFile(f, polku, true)) return avausvirhe(polku, errno);
    tavut = f.read(kEnintaan + 1);
    if (f.error() != QFileDevice::NoError) return tiedostovirhe(f, false);
    return true;
  });
  if (!luettu) return false;
  const qsizetype maara = tavut.size() / kLajiketietue;
  if (maara < 1 || maara * kLajiketietue != tavut.size() || tavut.size() > kEnintaan) {
    ui::warning(QStringLiteral("Lajiketiedostoa ei pystytä lukemaan"));
    return false;
  }
  std::vector<tLajike> luetut;
  luetut.reserve(size_t(maara));
  for (qsizetype i = 0; i < maara; ++i) {
    luetut.push_back(lajikeTietueesta(tavut.constData() + i * kLajiketietue));
    // A value that is no number (a damaged file) would be stored as Null by
    // the next save of the catalogue, and no one could read it after that.
    const tLajike& l = luetut.back();
    for (const float x : {l.fdsgKylvotiheys, l.fdsgTsp, l.fdsgItavyys, l.fdsgKgHa}) {
      if (!std::isfinite(x)) {
        ui::warning(QStringLiteral("Lajiketiedostoa ei pystytä lukemaan"));
        return false;
      }
    }
  }
  lajikkeet = std::move(luetut);
  return true;
}

bool LueLajiketiedosto(const QString& polku) {
  return readVarietyFile(polku, gLajikkeet);
}

}  // namespace ralvo
