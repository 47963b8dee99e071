#include "frame/basTIEDOSTOT_tiedostot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <cerrno>

#include "platform/Error.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Pointer.h"

namespace ralvo {
namespace {

int gCopyWriteFailsAt = 0;

// The runtime's file error of an errno, and its description.
int runtimeNumber(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
      return 61;
    case EACCES:
    case EPERM:
    case EROFS:
      return 70;
    case EISDIR:
      return 75;
    case ENOENT:
    case ENOTDIR:
      return 76;
    default:
      return 57;
  }
}

QString runtimeDescription(int number) {
  switch (number) {
    case 53:
      return QStringLiteral("Tiedostoa ei löydy");
    case 61:
      return QStringLiteral("Levy täynnä");
    case 70:
      return QStringLiteral("Lupa evätty");
    case 75:
      return QStringLiteral("Polku- tai tiedostokäyttövirhe");
    case 76:
      return QStringLiteral("Polkua ei löydy");
    default:
      return QStringLiteral("Laitteen I/O-virhe");
  }
}

bool copyFailed(int number) {
  setCurrentError(number, runtimeDescription(number));
  return false;
}

bool writeAll(int fd, const char* data, ssize_t size) {
  if (gCopyWriteFailsAt > 0 && --gCopyWriteFailsAt == 0) {
    errno = ENOSPC;
    return false;
  }
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size_t(size));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= n;
  }
  return true;
}

}  // namespace

bool TiedostoLoytyy(const QString& polku, bool naytaViesti) {
  int virhe = ENOENT;
  {
    ui::HourglassGuard odota;
    struct stat tieto {};
    if (!polku.isEmpty() && ::stat(QFile::encodeName(polku).constData(), &tieto) == 0)
      return !S_ISDIR(tieto.st_mode);  // a folder is no file, and no message either
    if (!polku.isEmpty()) virhe = errno;
  }
  if (naytaViesti) {
    // A medium that is gone or fails to read is the "drive not ready" of old.
    const bool asemaEiValmis = virhe == EIO || virhe == ENOMEDIUM || virhe == ENXIO;
    ui::messageBox(asemaEiValmis ? QStringLiteral("Asemaa ei voida lukea.")
                                 : QStringLiteral("Haettavaa tiedostoa ei löydy levyltä. Tiedosto "
                                                  "on poistettu tai kansio on väärä."),
                   ui::Buttons::Ok, ui::Icon::Warning);
  }
  return false;
}

bool copyFileBytes(const QString& lahde, const QString& kohde) {
  const int sisaan = ::open(QFile::encodeName(lahde).constData(), O_RDONLY | O_CLOEXEC);
  if (sisaan < 0)
    return copyFailed(errno == ENOENT || errno == ENOTDIR ? 53 : runtimeNumber(errno));
  const auto suljeLahde = qScopeGuard([&] { ::close(sisaan); });
  struct stat lahdeTieto {};
  if (::fstat(sisaan, &lahdeTieto) != 0) return copyFailed(runtimeNumber(errno));
  if (!S_ISREG(lahdeTieto.st_mode)) return copyFailed(75);

  const QFileInfo kohdeTieto(kohde);
  if (kohdeTieto.isDir()) return copyFailed(75);
  QByteArray valiNimi = QFile::encodeName(kohdeTieto.absolutePath() + QStringLiteral("/.") +
                                          kohdeTieto.fileName() + QStringLiteral(".XXXXXX"));
  int ulos = ::mkostemp(valiNimi.data(), O_CLOEXEC);
  if (ulos < 0) return copyFailed(runtimeNumber(errno));
  bool valmis = false;
  const auto siivoa = qScopeGuard([&] {
    if (ulos >= 0) ::close(ulos);
    if (!valmis) ::unlink(valiNimi.constData());
  });

  static constexpr ssize_t kPala = 1 << 16;
  QByteArray puskuri(kPala, Qt::Uninitialized);
  for (;;) {
    const ssize_t n = ::read(sisaan, puskuri.data(), size_t(kPala));
    if (n < 0) {
      if (errno == EINTR) continue;
      return copyFailed(runtimeNumber(errno));
    }
    if (n == 0) break;
    if (!writeAll(ulos, puskuri.constData(), n)) return copyFailed(runtimeNumber(errno));
  }
  // The source's permissions, and always the owner's read and write: a plan
  // made from a read-only template must be writable.
  const mode_t oikeudet = (lahdeTieto.st_mode & 0777) | S_IRUSR | S_IWUSR;
  if (::fchmod(ulos, oikeudet) != 0 || ::fsync(ulos) != 0) return copyFailed(runtimeNumber(errno));
  const int suljettu = ::close(ulos);
  ulos = -1;
  if (suljettu != 0) return copyFailed(runtimeNumber(errno));
  if (::rename(valiNimi.constData(), QFile::encodeName(kohde).constData()) != 0)
    return copyFailed(runtimeNumber(errno));
  valmis = true;
  return true;
}

namespace testing {
void failCopyAtWrite(int n) {
  gCopyWriteFailsAt = n;
}
}  // namespace testing

}  // namespace ralvo
