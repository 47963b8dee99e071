// SPDX-License-Identifier: MIT
#include "frame/PERUS_palvelut.h"

#include <mspack.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <cmath>
#include <memory>

#include "frame/ProgramFolder.h"
#include "frame/SupplierDetails.h"
#include "platform/Error.h"
#include "platform/GuardedRead.h"
#include "platform/TempFile.h"
#include "platform/db/Database.h"
#include "platform/text/Number.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/Shell.h"
#include "platform/ui/Wait.h"

namespace ralvo {
namespace {

// The wait ends once 5001 ms have passed, whatever was asked.
constexpr qint64 kPisinOdotus = 5001;

// What the shell reported when no program could open the address.
constexpr int kEiSelainta = 31;

// An address set by the program; empty means the supplier file's.
QString& kotisivuSlot() {
  static QString osoite;
  return osoite;
}

qsizetype viimeinenErotin(const QString& polku) {
  return std::max({polku.lastIndexOf(QLatin1Char('\\')), polku.lastIndexOf(QLatin1Char('/')),
                   polku.lastIndexOf(QLatin1Char(':'))});
}

}  // namespace

void Odota(double sekunnit, std::optional<qint64> alku) {
  const qint64 start = alku.value_or(ui::tickCount());
  // "More than n ms" is n + 1 whole milliseconds of the clock.
  qint64 ms = kPisinOdotus;
  const double pyydetty = sekunnit * 1000.0;
  if (!(pyydetty >= 0))
    ms = 0;
  else if (pyydetty < double(kPisinOdotus))
    ms = qint64(std::floor(pyydetty)) + 1;
  ui::processEventsUntil(start, ms);
}

QString kotisivunOsoite() {
  if (!kotisivuSlot().isEmpty()) return kotisivuSlot();
  tMyyjanTiedot myyja;
  LueMyyjanTiedot(myyja);
  return myyja.kotisivu;
}

void asetaKotisivunOsoite(const QString& osoite) {
  kotisivuSlot() = osoite;
}

void AvaaKotisivu(QWidget* lomake) {
  if (ui::openWebPage(QUrl(kotisivunOsoite()))) return;
  ui::Message m;
  m.text = QStringLiteral("Selaimen avaaminen ei onnistu. Virhe nro: ") + text::str(kEiSelainta);
  m.icon = ui::Icon::Warning;
  m.parent = lomake;
  ui::showMessage(m);
}

int PoistaRoskakoriin(const QString& polku, bool kysyVahvistus, bool naytaEdistyminen) {
  // Moving one file to the trash is instant here; there is no progress to show.
  Q_UNUSED(naytaEdistyminen);
  constexpr int kPoistettu = 6, kKeskeytetty = 2, kVirhe = 7;
  if (polku.isEmpty()) return kVirhe;
  if (kysyVahvistus && !ui::askYes(QStringLiteral("Haluatko varmasti siirtää tiedoston ") + polku +
                                   QStringLiteral(" roskakoriin?")))
    return kKeskeytetty;
  if (!ui::moveToTrash(polku)) return kVirhe;
  const QFileInfo jaljella(polku);
  return jaljella.exists() || jaljella.isSymLink() ? kKeskeytetty : kPoistettu;
}

bool PuraTiedosto(const QString& lahde, const QString& kohde) {
  const QString lukuvirhe =
      QStringLiteral("Tiedostoa ") + lahde + QStringLiteral(" ei voida lukea.");
  const QString luontivirhe =
      QStringLiteral("Kohdetiedostoa ") + kohde + QStringLiteral(" ei voida luoda.");

  std::unique_ptr<msszdd_decompressor, void (*)(msszdd_decompressor*)> lz(
      mspack_create_szdd_decompressor(nullptr), mspack_destroy_szdd_decompressor);
  // Only a file is read, never waited on: the expander is given the
  // descriptor the guarded read opened, by its name under /proc.
  files::FileKind laji{};
  const int sisaan = files::openRegular(lahde, laji);
  const auto suljeLahde = qScopeGuard([&] {
    if (sisaan >= 0) ::close(sisaan);
  });
  const QByteArray lahdeNimi = "/proc/self/fd/" + QByteArray::number(sisaan);
  // A file without the SZDD header is refused here: it is not LZ-compressed.
  msszddd_header* otsake = lz && sisaan >= 0 ? lz->open(lz.get(), lahdeNimi.constData()) : nullptr;
  if (!otsake) {
    ui::warning(lukuvirhe);
    return false;
  }
  const auto sulje = qScopeGuard([&] { lz->close(lz.get(), otsake); });

  // Expand beside the target and rename only a complete result over it, so
  // a failed expansion leaves no target and an old target unharmed.
  const QFileInfo kohdeTieto(kohde);
  if (kohdeTieto.isDir()) {
    ui::warning(luontivirhe);
    return false;
  }
  files::TempFile valiaikainen(kohdeTieto.absoluteFilePath());
  if (valiaikainen.error()) {
    ui::warning(luontivirhe);
    return false;
  }
  const QByteArray valiNimi = QFile::encodeName(valiaikainen.path());
  const int virhe = lz->extract(lz.get(), otsake, valiNimi.constData());
  // The expander stops quietly at the end of its input, so a file cut short
  // shows only as a result shorter than the header's length.
  if (virhe != MSPACK_ERR_OK || QFileInfo(valiaikainen.path()).size() != otsake->length ||
      valiaikainen.sync() != 0) {
    ui::messageBox(QStringLiteral("Tiedoston ") + lahde +
                   QStringLiteral(" purkaminen ei onnistu."));
    return false;
  }
  // A temporary file is private to its owner; the result is an ordinary file.
  valiaikainen.setMode(0644);
  try {
    db::replaceFile(valiaikainen.path(), kohde);
  } catch (const Error&) {
    ui::warning(luontivirhe);
    return false;
  }
  valiaikainen.released();
  return true;
}

QString TilapaisKansio() {
  static QTemporaryDir kansio(QDir::tempPath() + QStringLiteral("/ralvo-XXXXXX"));
  return (kansio.isValid() ? kansio.path() : QDir::tempPath()) + QLatin1Char('/');
}

QString WindowsKansio() {
  return programFolder();
}

QString JarjestelmaKansio() {
  const QStringList paikat = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
  const QString kansio = paikat.isEmpty() ? QStringLiteral("/usr/share") : paikat.last();
  return kansio.endsWith(QLatin1Char('/')) ? kansio : kansio + QLatin1Char('/');
}

QString ErotaKansio(const QString& polku) {
  const qsizetype i = viimeinenErotin(polku);
  return i < 0 ? QString() : polku.left(i + 1);
}

QString ErotaNimi(const QString& polku) {
  const qsizetype i = viimeinenErotin(polku);
  return i < 0 ? QString() : polku.mid(i + 1);
}

}  // namespace ralvo
