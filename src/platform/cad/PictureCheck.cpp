// SPDX-License-Identifier: MIT
// Whether a picture can be shown as the map's background, and how it is read.
#include "platform/cad/PictureCheck.h"

#include "platform/FileEvidence.h"
#include "platform/GuardedRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMutex>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <climits>

namespace ralvo::cad {

namespace {

enum class Route { Direct, Reader, Refused };

// What the first bytes of a file say of its rows, and whether they are read
// directly, left to the image reader or refused (`why`).
Route parse(QFile& f, BmpRows& rows, QString& why) {
  if (!f.seek(0)) return Route::Reader;
  const QByteArray head = f.read(14 + 40 + 12);
  if (head.size() < 14 + 12 || !head.startsWith("BM")) return Route::Reader;
  const auto* p = reinterpret_cast<const uchar*>(head.constData());
  const quint32 offset = qFromLittleEndian<quint32>(p + 10);
  const quint32 headerSize = qFromLittleEndian<quint32>(p + 14);
  // OS/2's first header gives the sizes in 16 bits and no more; its second
  // and the Windows ones go on as the 40-byte one.
  const bool core = headerSize == 12;
  if (!core && head.size() < 54) return Route::Reader;
  qint32 width = 0, height = 0;
  quint16 planes = 0, bits = 0;
  quint32 compression = 0, coloursUsed = 0;
  if (core) {
    width = qFromLittleEndian<quint16>(p + 18);
    height = qFromLittleEndian<quint16>(p + 20);
    planes = qFromLittleEndian<quint16>(p + 22);
    bits = qFromLittleEndian<quint16>(p + 24);
  } else {
    width = qFromLittleEndian<qint32>(p + 18);
    height = qFromLittleEndian<qint32>(p + 22);
    planes = qFromLittleEndian<quint16>(p + 26);
    bits = qFromLittleEndian<quint16>(p + 28);
    compression = qFromLittleEndian<quint32>(p + 30);
    coloursUsed = qFromLittleEndian<quint32>(p + 46);
  }
  const bool os2 = core || headerSize == 64;
  // 32 bits as they are only under the plain header, as a later one may
  // give the fourth byte as alpha; bit fields (3) only in Windows headers,
  // where OS/2 has other codes. Runs of 8-bit pixels, or of 4-bit ones,
  // from the bottom row up.
  if (planes != 1 || !(os2 || headerSize == 40 || headerSize == 108 || headerSize == 124))
    return Route::Reader;
  const bool indexed = bits == 1 || bits == 4 || bits == 8;
  const bool fields = compression == 3 && !os2 && (bits == 16 || bits == 32);
  if (!indexed && bits != 24 && !fields && !(bits == 16 && compression == 0) &&
      !(bits == 32 && headerSize == 40 && compression == 0))
    return Route::Reader;
  if (compression > 3 || (compression == 1 && bits != 8) || (compression == 2 && bits != 4) ||
      (compression == 3 && !fields))
    return Route::Reader;
  if (width <= 0 || height == 0 || height == INT_MIN ||
      ((compression == 1 || compression == 2) && height < 0))
    return Route::Reader;
  const qint64 h = std::abs(qint64(height));
  // Masks follow a 40-byte header and lie within the later ones, at the
  // same place either way.
  quint32 masks[3] = {0x7c00, 0x03e0, 0x001f};
  if (fields) {
    if (head.size() < 66) return Route::Reader;
    for (int i = 0; i < 3; ++i) masks[i] = qFromLittleEndian<quint32>(p + 54 + 4 * i);
    Channel c;
    for (const quint32 m : masks)
      if (!c.valid(m) || (bits == 16 && m > 0xffff)) {
        why = QStringLiteral("Kuvan värikentät ovat virheelliset.");
        return Route::Refused;
      }
  }
  const int entry = core ? 3 : 4;
  const qint64 tableAt = 14 + qint64(headerSize) + (fields && headerSize == 40 ? 12 : 0);
  // A table longer than the indices reach is passed over; one longer than
  // the file is not a table. OS/2's first header counts none: its table
  // ends where the rows begin, at most 2^bits long.
  qint64 colours = !indexed ? 0 : coloursUsed && !core ? coloursUsed : 1 << bits;
  if (indexed && core && offset > tableAt)
    colours = std::min<qint64>(colours, (offset - tableAt) / 3);
  if (f.size() <= tableAt + entry * colours) {
    why = QStringLiteral("Tiedosto loppuu ennen kuvaa.");
    return Route::Refused;
  }
  rows.start = std::max<qint64>(offset, tableAt + entry * colours);
  rows.stride = (qint64(width) * bits + 31) / 32 * 4;
  // Within the image reader's limits any picture, as before (a cut one
  // shows what it holds); beyond them one of a scanner's sizes that holds
  // its rows, so that a forged header cannot make work of nothing.
  const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
  if (qint64(width) * h > qint64(16384) * 16384 || (limit > 0 && qint64(width) * 4 * h > limit)) {
    const int most = kLargestPictureSide;
    if (width > most || h > most) {
      why = QStringLiteral("Kuva on suurempi kuin %1 x %1 pistettä.").arg(most);
      return Route::Refused;
    }
    if (compression != 1 && compression != 2 && f.size() < rows.start + rows.stride * h) {
      why = QStringLiteral("Tiedosto loppuu ennen kuvan viimeistä riviä.");
      return Route::Refused;
    }
  }
  rows.colours.clear();
  if (indexed) {
    const int read = int(std::min<qint64>(colours, 256));
    if (!f.seek(tableAt)) return Route::Reader;
    const QByteArray table = f.read(entry * read);
    if (table.size() != entry * read) return Route::Reader;
    rows.colours.assign(256, qRgb(0, 0, 0));
    const auto* t = reinterpret_cast<const uchar*>(table.constData());
    for (int i = 0; i < read; ++i, t += entry) rows.colours[size_t(i)] = qRgb(t[2], t[1], t[0]);
  }
  rows.width = width;
  rows.height = int(h);
  rows.bits = bits;
  rows.compression = compression == 3 ? 0 : int(compression);
  rows.topDown = height < 0;
  rows.fields = fields && bits == 32;
  std::copy(masks, masks + 3, rows.masks);
  return Route::Direct;
}

// Whether a GIF holds its first picture whole: the reader shows what a cut
// one holds without a word. Its blocks are walked up to the end of that
// picture's data, a piece of the file at a time, forward only.
bool gifHoldsItsPicture(QFile& f) {
  const qint64 n = f.size();
  QByteArray piece(64 * 1024, Qt::Uninitialized);
  qint64 base = 0, got = 0;
  // The byte at `i`; -1 past the end or when it cannot be read.
  const auto at = [&](qint64 i) -> int {
    if (i < base || i >= base + got) {
      if (i >= n || !f.seek(i)) return -1;
      base = i;
      got = std::max<qint64>(f.read(piece.data(), piece.size()), 0);
      if (got == 0) return -1;
    }
    return uchar(piece[i - base]);
  };
  const int screen = n < 13 ? -1 : at(10);
  if (screen < 0) return false;
  qint64 i = 13;
  if (screen & 0x80) i += 3 * (qint64(2) << (screen & 7));  // the global colour table
  // Sub-blocks from `i` up to and past their empty end; false when cut.
  const auto subBlocks = [&] {
    for (int size; (size = at(i)) > 0;) i += 1 + size;
    return at(i++) == 0;
  };
  for (int c; (c = at(i)) >= 0;) {
    if (c == 0x21) {  // an extension: its label, then sub-blocks
      i += 2;
      if (!subBlocks()) return false;
    } else if (c == 0x2C) {  // the picture
      if (i + 10 > n) return false;
      const int flags = at(i + 9);
      i += 10;
      if (flags & 0x80) i += 3 * (qint64(2) << (flags & 7));
      ++i;  // the code size
      return i <= n && subBlocks();
    } else {
      return false;
    }
  }
  return false;
}

// The route of the picture in `f` at `path`, and its size. A picture for the
// image reader is decoded here, once (into `decoded` when given): one that is

// What says a file is the one decoded: a picture changed in place, or
// another put at its name, differs in one of these whatever its times say.
struct Identity {
  QString path;
  files::FileStamp file;
  int limitMb = 0;  // the reader's allocation limit, which a refusal may turn on
  bool operator==(const Identity& o) const {
    return path == o.path && file.untouched(o.file) && limitMb == o.limitMb;
  }
};

bool identify(QFile& f, const QString& path, Identity& id) {
  struct stat st {};
  if (::fstat(f.handle(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  id.path = QFileInfo(path).absoluteFilePath();
  id.file = files::FileStamp::of(st);
  id.limitMb = QImageReader::allocationLimit();
  return true;
}

// The one picture decoded last: checked and about to be shown, or shown.
struct Kept {
  QMutex lock;
  Identity id;
  CheckedPicture picture;
  bool held = false;
};

Kept& kept() {
  static Kept k;
  return k;
}

std::atomic<int> gDecodes{0};

CheckedPicture refused(const QString& why) {
  CheckedPicture c;
  c.problem = why;
  return c;
}

// The picture for the image reader, decoded whole: one that is cut or
// damaged is refused before it is taken.
CheckedPicture decode(QFile& f) {
  ++gDecodes;
  if (!f.seek(0)) return refused(QStringLiteral("Tiedostoa ei voida lukea."));
  QSize size;
  bool gif = false;
  {
    QImageReader reader(&f);
    size = reader.size();
    if (!reader.canRead() || size.isEmpty())
      return refused(QStringLiteral("Kuvan muotoa ei tunneta."));
    gif = reader.format() == "gif";
  }
  const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
  if (limit > 0 && qint64(size.width()) * 4 * size.height() > limit)
    return refused(QStringLiteral("Kuva on tässä muodossa liian suuri."));
  const QString damaged = QStringLiteral("Kuva on vioittunut tai katkennut.");
  // A cut GIF is refused before it is decoded.
  if (gif && !gifHoldsItsPicture(f)) return refused(damaged);
  if (!f.seek(0)) return refused(damaged);
  QImageReader reader(&f);
  QImage image;
  if (!reader.read(&image) || image.isNull()) return refused(damaged);
  CheckedPicture c;
  c.route = CheckedPicture::Decoded;
  c.image = image.convertToFormat(QImage::Format_RGB32);
  if (c.image.isNull()) return refused(QStringLiteral("Kuva on tässä muodossa liian suuri."));
  c.size = c.image.size();
  return c;
}

}  // namespace

CheckedPicture checkPicture(QFile& f, const QString& path) {
  CheckedPicture c;
  const Route r = parse(f, c.rows, c.problem);
  if (r == Route::Refused) return c;
  if (r == Route::Direct) {
    c.route = CheckedPicture::Direct;
    c.size = QSize(c.rows.width, c.rows.height);
    return c;
  }
  Identity id;
  const bool known = identify(f, path, id);
  Kept& k = kept();
  if (known) {
    QMutexLocker hold(&k.lock);
    if (k.held && k.id == id) return k.picture;
  }
  c = decode(f);
  if (known) {
    QMutexLocker hold(&k.lock);
    k.id = id;
    k.picture = c;
    k.held = true;
  }
  return c;
}

PictureCheck checkPicture(const QString& path) {
  QFile f;
  if (path.isEmpty() || !files::openRegularFile(f, path, true))
    return {{},
            QFileInfo(path).isFile() ? QStringLiteral("Tiedostoa ei voida lukea.")
                                     : QStringLiteral("Tiedostoa ei löydy.")};
  const CheckedPicture c = checkPicture(f, path);
  return {c.route == CheckedPicture::Refused ? QSize() : c.size, c.problem};
}

bool bitmapRows(QFile& f, BmpRows& rows) {
  QString why;
  return parse(f, rows, why) == Route::Direct;
}

void forgetDecodedPicture(const QImage& shown) {
  Kept& k = kept();
  QMutexLocker hold(&k.lock);
  if (k.held && !shown.isNull() && k.picture.image.cacheKey() == shown.cacheKey()) {
    k.picture = {};
    k.held = false;
  }
}

void keepOnlyDecodedPicture(const QImage& shown) {
  Kept& k = kept();
  QMutexLocker hold(&k.lock);
  if (k.held && (shown.isNull() || k.picture.image.cacheKey() != shown.cacheKey())) {
    k.picture = {};
    k.held = false;
  }
}

int pictureDecodes() {
  return gDecodes.load();
}

}  // namespace ralvo::cad
