#include "platform/cad/BackgroundLevels.h"

#include "platform/cad/BmpRowDecoder.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

namespace ralvo::cad {

namespace {

// Where each of `blocks` blocks of `pixels` begins, and its end: the sizes
// differ by at most one, so that a cut block spreads over the picture as the
// halves spread it.
std::vector<int> blockStarts(int pixels, int blocks) {
  std::vector<int> starts(size_t(blocks) + 1);
  for (int i = 0; i <= blocks; ++i) starts[size_t(i)] = int(qint64(i) * pixels / blocks);
  return starts;
}

int blockStart(int i, int pixels, int blocks) {
  return int(qint64(i) * pixels / blocks);
}

// Adds to each of `blocks` packed sums the packed colours of its `widths`
// indices from `p` on; the widths are W or W + 1. The W pixels are summed
// unrolled: a level's block is most often a few pixels wide, where a loop
// over them costs more than the pixels.
template <int W>
void addPackedBlocks(const uchar* p, const int* widths, int blocks, const quint64* packed,
                     quint64* into) {
  for (int i = 0; i < blocks; ++i) {
    quint64 sum = 0;
#pragma GCC unroll 8
    for (int j = 0; j < W; ++j) sum += packed[p[j]];
    p += W;
    if (widths[i] > W) sum += packed[*p++];
    into[i] += sum;
  }
}

// The same of blocks `narrow` or `narrow` + 1 wide: unrolled for the
// widths of the first levels (2^n - 1 or 2^n pixels), in a loop otherwise.
void addPackedRow(const uchar* p, const int* widths, int blocks, int narrow, const quint64* packed,
                  quint64* into) {
  switch (narrow) {
    case 1:
      return addPackedBlocks<1>(p, widths, blocks, packed, into);
    case 2:
      return addPackedBlocks<2>(p, widths, blocks, packed, into);
    case 3:
      return addPackedBlocks<3>(p, widths, blocks, packed, into);
    case 4:
      return addPackedBlocks<4>(p, widths, blocks, packed, into);
    case 7:
      return addPackedBlocks<7>(p, widths, blocks, packed, into);
    case 8:
      return addPackedBlocks<8>(p, widths, blocks, packed, into);
  }
  for (int i = 0; i < blocks; ++i) {
    quint64 sum = 0;
    int j = widths[i];
    for (; j >= 4; j -= 4, p += 4) sum += packed[p[0]] + packed[p[1]] + packed[p[2]] + packed[p[3]];
    for (; j > 0; --j) sum += packed[*p++];
    into[i] += sum;
  }
}

}  // namespace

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
    const int most = BackgroundLevels::kLargestSide;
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
// cut or damaged is refused before it is taken.
Route route(QFile& f, const QString& path, BmpRows& rows, QSize& size, QString& why,
            QImage* decoded = nullptr) {
  const Route r = parse(f, rows, why);
  if (r == Route::Direct) size = QSize(rows.width, rows.height);
  if (r != Route::Reader) return r;
  QImageReader reader(path);
  size = reader.size();
  if (!reader.canRead() || size.isEmpty()) {
    why = QStringLiteral("Kuvan muotoa ei tunneta.");
    return Route::Refused;
  }
  const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
  if (limit > 0 && qint64(size.width()) * 4 * size.height() > limit) {
    why = QStringLiteral("Kuva on tässä muodossa liian suuri.");
    return Route::Refused;
  }
  // A cut GIF is refused before it is decoded.
  const bool gif = reader.format() == "gif";
  QImage image;
  if ((gif && !gifHoldsItsPicture(f)) || !reader.read(&image) || image.isNull()) {
    why = QStringLiteral("Kuva on vioittunut tai katkennut.");
    return Route::Refused;
  }
  size = image.size();
  if (decoded) *decoded = std::move(image);
  return r;
}

}  // namespace

bool BackgroundLevels::directRows(const QString& path, BmpRows& rows) {
  QFile f(path);
  return QFileInfo(path).isFile() && f.open(QIODevice::ReadOnly) && directRows(f, rows);
}

bool BackgroundLevels::directRows(QFile& f, BmpRows& rows) {
  QString why;
  return parse(f, rows, why) == Route::Direct;
}

PictureCheck BackgroundLevels::check(const QString& path) {
  // A pipe or device named as a picture would block the reader.
  if (path.isEmpty() || !QFileInfo(path).isFile())
    return {{}, QStringLiteral("Tiedostoa ei löydy.")};
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {{}, QStringLiteral("Tiedostoa ei voida lukea.")};
  BmpRows rows;
  PictureCheck c;
  if (route(f, path, rows, c.size, c.problem) == Route::Refused) c.size = {};
  return c;
}

BackgroundLevels::BackgroundLevels(int smallestSide) : smallestSide_(smallestSide) {}

BackgroundLevels::~BackgroundLevels() = default;

void BackgroundLevels::clear() {
  file_.reset();
  size_ = {};
  levels_.clear();
  part_ = {};
  partAt_ = {};
  partLevel_ = 0;
  partMemory_.reset();
  partRoom_ = 0;
  marks_.clear();
  cache_.reset();
}

void BackgroundLevels::open(const QString& path) {
  clear();
  if (path.isEmpty() || !QFileInfo(path).isFile()) return;
  // Kept open: a file put in its place later does not mix into the levels
  // still to be built.
  file_ = std::make_unique<QFile>(path);
  if (!file_->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
    file_.reset();
    return;
  }
  QSize size;
  QString why;
  // The reader keeps to its allocation limit: a forged header cannot ask
  // for more memory than that.
  QImage full;
  const Route r = route(*file_, path, rows_, size, why, &full);
  if (r != Route::Direct) file_.reset();
  if (r == Route::Refused) return;
  if (r == Route::Direct && rows_.bits == 16) {
    rows_.colours = colours16(rows_.masks);
  }
  size_ = size;
  int count = 1;
  for (QSize s = size_; s.width() / 2 >= smallestSide_ && s.height() / 2 >= smallestSide_; ++count)
    s = QSize((s.width() + 1) / 2, (s.height() + 1) / 2);
  levels_.resize(size_t(count));
  if (!file_) levels_[0] = full.convertToFormat(QImage::Format_RGB32);
}

const QImage& BackgroundLevels::level(int n) {
  QImage& l = levels_[size_t(n)];
  if (l.isNull()) {
    if (file_) {
      l = QImage(levelSize(n), QImage::Format_RGB32);
      if (l.isNull()) return l;
      if (n == 0) {
        readPart(QRect(QPoint(0, 0), size_), l);
      } else if (!cache().load(n, l)) {
        averaged(n, QRect(QPoint(0, 0), l.size()), l);
        cache().save(n, l);
      }
    } else if (n > 0)
      l = level(n - 1).scaled(level(n - 1).size() / 2, Qt::IgnoreAspectRatio,
                              Qt::SmoothTransformation);
  }
  return l;
}

LevelCache& BackgroundLevels::cache() {
  if (!cache_) cache_.emplace(*file_, file_->fileName(), rows_);
  return *cache_;
}

QSize BackgroundLevels::levelSize(int n) const {
  return {(size_.width() + (1 << n) - 1) >> n, (size_.height() + (1 << n) - 1) >> n};
}

QImage BackgroundLevels::pixels(int n, const QRect& r) {
  auto within = [&r](const QImage& img, QPoint at) {
    if (img.isNull()) return QImage();
    return QImage(img.constScanLine(r.top() - at.y()) + qsizetype(r.left() - at.x()) * 4, r.width(),
                  r.height(), img.bytesPerLine(), img.format());
  };
  if (r.isEmpty()) return {};
  const QSize size = levelSize(n);
  const bool whole = n > 0 && qint64(size.width()) * size.height() * 4 <= kWholeLevelBytes;
  if (!file_ || whole || !levels_[size_t(n)].isNull()) return within(level(n), {0, 0});
  if (part_.isNull() || partLevel_ != n || !partAt_.contains(r)) {
    // An eighth more on each side, for the pans that follow.
    const int mx = r.width() / 8, my = r.height() / 8;
    const QRect around = r.adjusted(-mx, -my, mx, my);
    partAt_ = around.intersected(QRect(QPoint(0, 0), size));
    partLevel_ = n;
    // Room for the part as it is away from the edges, so that the parts of
    // the pans that follow fit.
    part_ = partImage(partAt_.size(), around.size());
    if (part_.isNull()) return {};
    if (n == 0)
      readPart(partAt_, part_);
    else
      averaged(n, partAt_, part_);
  }
  return within(part_, partAt_.topLeft());
}

QImage BackgroundLevels::partImage(QSize size, QSize room) {
  const qint64 bytes = qint64(size.width()) * size.height() * 4;
  if (bytes > partRoom_) {
    part_ = {};
    partMemory_.reset();
    partRoom_ = 0;
    const qint64 want = std::max(bytes, qint64(room.width()) * room.height() * 4);
    partMemory_.reset(new (std::nothrow) uchar[size_t(want)]);
    if (!partMemory_) return {};
    partRoom_ = want;
  }
  return QImage(partMemory_.get(), size.width(), size.height(), size.width() * 4,
                QImage::Format_RGB32);
}

void BackgroundLevels::readPart(const QRect& r, QImage& into) const {
  const BmpRows& b = rows_;
  // In file order the part's rows run from its bottom up, or from its top.
  BmpRowDecoder reader(*file_, b, b.topDown ? r.top() : b.height - 1 - r.bottom(), &marks_);
  for (int i = 0; i < r.height(); ++i) {
    const int y = b.topDown ? i : r.height() - 1 - i;
    reader.next(reinterpret_cast<QRgb*>(into.scanLine(y)), r.left(), r.right() + 1);
  }
}

void BackgroundLevels::averaged(int n, const QRect& r, QImage& out) const {
  const BmpRows& b = rows_;
  const int k = 1 << n;
  const int outW = (b.width + k - 1) >> n, outH = (b.height + k - 1) >> n;
  const std::vector<int> columns = blockStarts(b.width, outW);
  // The part's blocks cover these rows and columns of the full size.
  const int top = blockStart(r.top(), b.height, outH);
  const int bottom = blockStart(r.bottom() + 1, b.height, outH);
  const int left = columns[size_t(r.left())], right = columns[size_t(r.right() + 1)];
  BmpRowDecoder reader(*file_, b, b.topDown ? top : b.height - bottom, &marks_);
  std::vector<QRgb> row(size_t(right - left));
  std::vector<quint32> sums(size_t(r.width()) * 3);
  // 24- and plain 32-bit rows are summed from the file's bytes as they are,
  // the others from their colours: blue, green and red first either way.
  const bool asRead = b.compression == 0 && b.bits >= 24 && !b.fields;
  const int bpp = asRead ? b.bits / 8 : 4;
  // Rows of 8-bit indices, or of runs, are summed from their indices, each
  // colour's channels packed in one number 21 bits apart: up to
  // kPackedWidth pixels add up in it without a carry between them, so a
  // block's rows are added packed, and unpacked into `sums` only when more
  // could carry or the block is done.
  constexpr int kPackedWidth = (1 << 21) / 256;
  constexpr quint64 kChannel = (1u << 21) - 1;
  const int widest = (b.width + outW - 1) / outW, narrowest = b.width / outW;
  const bool indexed = (b.compression != 0 || b.bits == 8) && widest <= kPackedWidth;
  std::vector<quint64> packed, packedSums;
  std::vector<int> widths;
  const int packedRows = kPackedWidth / widest;
  int rowsPacked = 0;
  if (indexed) {
    for (const QRgb c : b.colours)
      packed.push_back(quint64(qBlue(c)) | quint64(qGreen(c)) << 21 | quint64(qRed(c)) << 42);
    packedSums.resize(size_t(r.width()));
    for (int ox = r.left(); ox <= r.right(); ++ox)
      widths.push_back(columns[size_t(ox + 1)] - columns[size_t(ox)]);
  }
  int oy = b.topDown ? r.top() : r.bottom();
  for (int i = 0; i < bottom - top; ++i) {
    const int y = b.topDown ? top + i : bottom - 1 - i;
    if (indexed) {
      const uchar* p;
      if (b.compression != 0) {
        p = reader.indicesOfRow() + left;
      } else {
        qint64 have = 0;
        const uchar* bytes = reader.bytesOfRow(have);  // null when the rows begin past the end
        if (have >= right) {
          p = bytes + left;
        } else {  // the file ends: the first colour for the rest
          auto* padded = reinterpret_cast<uchar*>(row.data());
          std::memset(padded, 0, size_t(right - left));
          if (have > left) std::memcpy(padded, bytes + left, size_t(have - left));
          p = padded;
        }
      }
      addPackedRow(p, widths.data(), r.width(), narrowest, packed.data(), packedSums.data());
      ++rowsPacked;
    } else {
      const uchar* p = reinterpret_cast<const uchar*>(row.data());
      if (!asRead) {
        reader.next(row.data(), left, right);
      } else {
        qint64 have = 0;
        const uchar* bytes = reader.bytesOfRow(have);
        const qint64 from = qint64(left) * bpp, to = qint64(right) * bpp;
        if (have >= to) {
          p = bytes + from;
        } else {  // the file ends: zeros for the rest
          auto* padded = reinterpret_cast<uchar*>(row.data());
          std::memset(padded, 0, size_t(qint64(row.size()) * 4));
          if (have > from) std::memcpy(padded, bytes + from, size_t(have - from));
        }
      }
      quint32* s = sums.data();
      for (int ox = r.left(); ox <= r.right(); ++ox, s += 3) {
        quint32 blue = 0, green = 0, red = 0;
        for (int j = columns[size_t(ox + 1)] - columns[size_t(ox)]; j > 0; --j, p += bpp) {
          blue += p[0];
          green += p[1];
          red += p[2];
        }
        s[0] += blue;
        s[1] += green;
        s[2] += red;
      }
    }
    // A block is done at its last row in file order.
    const int blockTop = blockStart(oy, b.height, outH);
    const int blockBottom = blockStart(oy + 1, b.height, outH);
    const bool done = y == (b.topDown ? blockBottom - 1 : blockTop);
    if (indexed && (done || rowsPacked == packedRows)) {
      quint32* s = sums.data();
      for (quint64& sum : packedSums) {
        s[0] += quint32(sum & kChannel);
        s[1] += quint32(sum >> 21 & kChannel);
        s[2] += quint32(sum >> 42);
        s += 3;
        sum = 0;
      }
      rowsPacked = 0;
    }
    if (!done) continue;
    auto* o = reinterpret_cast<QRgb*>(out.scanLine(oy - r.top()));
    const quint32* s = sums.data();
    for (int ox = r.left(); ox <= r.right(); ++ox, s += 3) {
      const quint32 c =
          quint32(columns[size_t(ox + 1)] - columns[size_t(ox)]) * quint32(blockBottom - blockTop);
      o[ox - r.left()] =
          qRgb(int((s[2] + c / 2) / c), int((s[1] + c / 2) / c), int((s[0] + c / 2) / c));
    }
    std::fill(sums.begin(), sums.end(), 0u);
    oy += b.topDown ? 1 : -1;
  }
}

}  // namespace ralvo::cad
