#include "platform/cad/BackgroundLevels.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <climits>
#include <cstring>

namespace ralvo::cad {

namespace {

constexpr qint64 kReadBytes = 256 * 1024;  // read at a time, about
constexpr int kShort = 16;                 // a run-length command's pixels written at once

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

// Gives a bitmap's rows in file order as RGB32 pixels, reading the file a
// piece at a time. Bytes past the file's end read as zeros: black, or the
// first colour of the table.
class RowReader {
 public:
  // From the row `first` in file order on.
  RowReader(QFile& f, const BmpRows& b, int first = 0) : f_(f), b_(b) {
    const qint64 at = b.start + (b.compression == 0 ? qint64(first) * b.stride : 0);
    more_ = f.seek(at);
    // Never a buffer larger than what the file still holds, whatever the
    // header claims.
    const qint64 left = std::max<qint64>(f.size() - at, 0);
    qint64 want = kReadBytes;
    if (b.compression == 0) want = std::max(kReadBytes / b.stride, qint64(1)) * b.stride;
    buffer_.resize(size_t(std::min(want, left)));
    if (b.compression == 0) return;
    index_.resize(size_t(b.width) + kShort);
    for (int i = 0; i < first; ++i) decode();
  }

  // The next row's pixels `from` .. `to` - 1 into `row`.
  void next(QRgb* row, int from, int to) {
    if (b_.compression == 0) {
      plainRow(row, from, to);
      return;
    }
    decode();
    const QRgb* table = b_.colours.data();
    const uchar* index = index_.data();
    for (int x = from; x < to; ++x) row[x - from] = table[index[x]];
  }
  void next(QRgb* row) { next(row, 0, b_.width); }

  // The next uncompressed row's bytes where they lie in the buffer, and how
  // many of them the file holds.
  const uchar* bytesOfRow(qint64& have) {
    fill(b_.stride);
    have = std::min(end_ - pos_, b_.stride);
    const uchar* p = buffer_.data() + pos_;
    pos_ += have;
    return p;
  }

 private:
  // At least `need` bytes from pos_ on, unless the file ends first.
  void fill(qint64 need) {
    if (end_ - pos_ >= need || !more_) return;
    const qint64 kept = end_ - pos_;
    if (kept > 0) std::memmove(buffer_.data(), buffer_.data() + pos_, size_t(kept));
    pos_ = 0;
    end_ = kept;
    const qint64 size = qint64(buffer_.size());
    while (end_ < need && end_ < size) {
      const qint64 got = f_.read(reinterpret_cast<char*>(buffer_.data()) + end_, size - end_);
      if (got <= 0) {
        more_ = false;
        break;
      }
      end_ += got;
    }
  }

  void plainRow(QRgb* row, int from, int to) {
    qint64 have = 0;
    const uchar* p = bytesOfRow(have);
    const QRgb zero = b_.colours.empty() ? qRgb(0, 0, 0) : b_.colours[0];
    // The pixels whose bytes are all here; the rest are zeros.
    const int whole = int(std::clamp<qint64>(have * 8 / b_.bits, from, to));
    const QRgb* table = b_.colours.data();
    QRgb* o = row - from;
    switch (b_.bits) {
      case 24:
        p += 3 * from;
        for (int x = from; x < whole; ++x, p += 3)
          o[x] = 0xff000000u | p[2] << 16 | p[1] << 8 | p[0];
        break;
      case 32:
        p += 4 * from;
        for (int x = from; x < whole; ++x, p += 4)
          o[x] = 0xff000000u | (qFromLittleEndian<quint32>(p) & 0xffffffu);
        break;
      case 8:
        for (int x = from; x < whole; ++x) o[x] = table[p[x]];
        break;
      case 4:
        for (int x = from; x < whole; ++x) o[x] = table[(p[x >> 1] >> (x & 1 ? 0 : 4)) & 15];
        break;
      default:
        for (int x = from; x < whole; ++x) o[x] = table[(p[x >> 3] >> (7 - (x & 7))) & 1];
    }
    std::fill(o + whole, o + to, zero);
    // A pixel the file ends within keeps the bytes it has.
    if (whole < to && b_.bits >= 24 && have / (b_.bits / 8) == whole && have % (b_.bits / 8) != 0) {
      uchar bytes[4] = {};
      std::memcpy(bytes, p, size_t(have % (b_.bits / 8)));
      o[whole] = qRgb(bytes[2], bytes[1], bytes[0]);
    }
  }

  // A run-length row's colour indices into index_; what no run reaches is 0.
  void decode() {
    const int w = b_.width;
    uchar* const index = index_.data();
    if (skipRows_ > 0 || ended_) {
      skipRows_ = std::max(skipRows_ - 1, 0);
      std::memset(index, 0, size_t(w));
      return;
    }
    // A short command's pixels are written kShort at once, past its end
    // into pixels the next command writes, or that are cleared as skipped.
    int x = startX_;
    startX_ = 0;
    std::memset(index, 0, size_t(x));
    const bool four = b_.compression == 2;
    // One command at a time from local pointers, the longest whole in the
    // buffer unless the file ends: the indices written cannot be taken to
    // move them.
    constexpr qint64 kLongest = 2 + 255 + 1;
    for (;;) {
      fill(kLongest);
      const uchar* const from = buffer_.data() + pos_;
      const uchar* const stop = buffer_.data() + end_;
      const uchar* p = from;
      bool rowEnds = false;
      if (stop - p < 2) {
        ended_ = true;
        break;
      }
      const int n = *p++, c = *p++;
      if (n > 0) {  // a run of one colour, or of two in turn
        const int k = std::min(w - x, n);
        if (!four && k <= kShort) {
          const quint64 v = quint64(c) * 0x0101010101010101ull;
          std::memcpy(index + x, &v, 8);
          std::memcpy(index + x + 8, &v, 8);
        } else if (!four) {
          std::memset(index + x, c, size_t(k));
        } else
          for (int i = 0; i < k; ++i) index[x + i] = uchar(i & 1 ? c & 15 : c >> 4);
        x += k;
      } else if (c == 0) {  // the row ends
        rowEnds = true;
      } else if (c == 1) {  // the picture ends
        ended_ = true;
      } else if (c == 2) {  // a jump right and up
        if (stop - p < 2) {
          ended_ = true;
        } else {
          const int dx = *p++, dy = *p++;
          const int to = std::min(x + dx, w);
          std::memset(index + x, 0, size_t(to - x));
          x = to;
          if (dy > 0) {
            startX_ = x;
            skipRows_ = dy - 1;
            rowEnds = true;
          }
        }
      } else {  // pixels as they are, the bytes padded to an even count
        // (Those of a cut file as far as it goes.)
        const int bytes = four ? (c + 1) / 2 : c;
        const int have = int(std::min<qint64>(stop - p, bytes));
        const int k = std::min({w - x, c, four ? 2 * have : have});
        if (!four && k <= kShort && stop - p >= kShort)
          std::memcpy(index + x, p, kShort);
        else if (!four)
          std::memcpy(index + x, p, size_t(k));
        else
          for (int i = 0; i < k; ++i) index[x + i] = uchar(i & 1 ? p[i >> 1] & 15 : p[i >> 1] >> 4);
        x += k;
        ended_ = stop - p < bytes + (bytes & 1);
        p += ended_ ? have : bytes + (bytes & 1);
      }
      pos_ += p - from;
      if (rowEnds || ended_) break;
    }
    std::memset(index + x, 0, size_t(w - x));
  }

  QFile& f_;
  const BmpRows& b_;
  bool more_ = false;
  std::vector<uchar> buffer_;
  qint64 pos_ = 0, end_ = 0;  // the bytes read and not yet used
  std::vector<uchar> index_;  // a run-length row's colour indices
  int skipRows_ = 0;          // rows a jump passes over, still to give
  int startX_ = 0;            // where the row after a jump begins
  bool ended_ = false;
};

}  // namespace

bool BackgroundLevels::directRows(const QString& path, BmpRows& rows) {
  QFile f(path);
  return QFileInfo(path).isFile() && f.open(QIODevice::ReadOnly) && directRows(f, rows);
}

bool BackgroundLevels::directRows(QFile& f, BmpRows& rows) {
  if (!f.seek(0)) return false;
  const QByteArray head = f.read(54);
  if (head.size() < 54 || !head.startsWith("BM")) return false;
  const auto* p = reinterpret_cast<const uchar*>(head.constData());
  const quint32 offset = qFromLittleEndian<quint32>(p + 10);
  const quint32 headerSize = qFromLittleEndian<quint32>(p + 14);
  const qint32 width = qFromLittleEndian<qint32>(p + 18);
  const qint32 height = qFromLittleEndian<qint32>(p + 22);
  const quint16 planes = qFromLittleEndian<quint16>(p + 26);
  const quint16 bits = qFromLittleEndian<quint16>(p + 28);
  const quint32 compression = qFromLittleEndian<quint32>(p + 30);
  const quint32 coloursUsed = qFromLittleEndian<quint32>(p + 46);
  // Windows headers only; 32 bits only under the plain one, as a later
  // header may give the fourth byte as alpha. Runs of 8-bit pixels, or of
  // 4-bit ones, from the bottom row up.
  if (planes != 1 || (headerSize != 40 && headerSize != 108 && headerSize != 124)) return false;
  const bool indexed = bits == 1 || bits == 4 || bits == 8;
  if (!indexed && bits != 24 && !(bits == 32 && headerSize == 40)) return false;
  if (compression != 0 && !(compression == 1 && bits == 8) && !(compression == 2 && bits == 4))
    return false;
  if (width <= 0 || height == 0 || height == INT_MIN || (compression != 0 && height < 0))
    return false;
  const qint64 h = std::abs(qint64(height));
  // What the image reader refuses stays refused, by the reader itself: a
  // header too big for its limits, a colour table it cannot take or that is
  // cut, or a file that ends with its header.
  if (qint64(width) * h > qint64(16384) * 16384) return false;
  const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
  if (limit > 0 && qint64(width) * 4 * h > limit) return false;
  const int colours = !indexed      ? 0
                      : coloursUsed ? int(std::min<quint32>(coloursUsed, 257))
                                    : 1 << bits;
  if (colours > 256) return false;
  const qint64 tableAt = 14 + qint64(headerSize);
  if (f.size() <= tableAt + 4 * colours) return false;
  rows.colours.clear();
  if (indexed) {
    if (!f.seek(tableAt)) return false;
    const QByteArray table = f.read(4 * colours);
    if (table.size() != 4 * colours) return false;
    rows.colours.assign(256, qRgb(0, 0, 0));
    const auto* t = reinterpret_cast<const uchar*>(table.constData());
    for (int i = 0; i < colours; ++i, t += 4) rows.colours[size_t(i)] = qRgb(t[2], t[1], t[0]);
  }
  rows.width = width;
  rows.height = int(h);
  rows.bits = bits;
  rows.compression = int(compression);
  rows.topDown = height < 0;
  rows.start = std::max<qint64>(offset, tableAt + 4 * colours);
  rows.stride = (qint64(width) * bits + 31) / 32 * 4;
  return true;
}

BackgroundLevels::BackgroundLevels(int smallestSide) : smallestSide_(smallestSide) {}

BackgroundLevels::~BackgroundLevels() = default;

void BackgroundLevels::clear() {
  file_.reset();
  size_ = {};
  levels_.clear();
  part_ = {};
  partAt_ = {};
}

void BackgroundLevels::open(const QString& path) {
  clear();
  if (path.isEmpty() || !QFileInfo(path).isFile()) return;
  QImage full;
  // Kept open: a file put in its place later does not mix into the levels
  // still to be built.
  file_ = std::make_unique<QFile>(path);
  if (!file_->open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !directRows(*file_, rows_))
    file_.reset();
  if (file_) {
    size_ = QSize(rows_.width, rows_.height);
  } else {
    // The reader keeps to its allocation limit: a forged header cannot ask
    // for more memory than that.
    QImageReader reader(path);
    full = reader.read();
    if (full.isNull()) return;
    size_ = full.size();
  }
  int count = 1;
  for (QSize s = size_; s.width() / 2 >= smallestSide_ && s.height() / 2 >= smallestSide_; ++count)
    s = QSize((s.width() + 1) / 2, (s.height() + 1) / 2);
  levels_.resize(size_t(count));
  if (!file_) levels_[0] = full.convertToFormat(QImage::Format_RGB32);
}

const QImage& BackgroundLevels::level(int n) {
  QImage& l = levels_[size_t(n)];
  if (l.isNull()) {
    if (file_ && n == 0)
      readPart(QRect(QPoint(0, 0), size_), l);
    else if (file_)
      l = averaged(n);
    else if (n > 0)
      l = level(n - 1).scaled(level(n - 1).size() / 2, Qt::IgnoreAspectRatio,
                              Qt::SmoothTransformation);
  }
  return l;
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
  if (n > 0 || !file_ || !levels_[0].isNull()) return within(level(n), {0, 0});
  if (part_.isNull() || !partAt_.contains(r)) {
    // An eighth more on each side, for the pans that follow.
    const int mx = r.width() / 8, my = r.height() / 8;
    partAt_ = r.adjusted(-mx, -my, mx, my).intersected(QRect(QPoint(0, 0), size_));
    readPart(partAt_, part_);
  }
  return within(part_, partAt_.topLeft());
}

void BackgroundLevels::readPart(const QRect& r, QImage& into) const {
  const BmpRows& b = rows_;
  if (into.size() != r.size()) {
    into = {};
    into = QImage(r.size(), QImage::Format_RGB32);
    if (into.isNull()) return;
  }
  // In file order the part's rows run from its bottom up, or from its top.
  RowReader reader(*file_, b, b.topDown ? r.top() : b.height - 1 - r.bottom());
  for (int i = 0; i < r.height(); ++i) {
    const int y = b.topDown ? i : r.height() - 1 - i;
    reader.next(reinterpret_cast<QRgb*>(into.scanLine(y)), r.left(), r.right() + 1);
  }
}

QImage BackgroundLevels::averaged(int n) const {
  const BmpRows& b = rows_;
  const int k = 1 << n;
  const int outW = (b.width + k - 1) >> n, outH = (b.height + k - 1) >> n;
  QImage out(outW, outH, QImage::Format_RGB32);
  if (out.isNull()) return out;
  const std::vector<int> columns = blockStarts(b.width, outW);
  RowReader reader(*file_, b);
  std::vector<QRgb> row(size_t(b.width));
  std::vector<quint32> sums(size_t(outW) * 3);
  // 24- and 32-bit rows are summed from the file's bytes as they are, the
  // others from their colours: blue, green and red first either way.
  const bool asRead = b.compression == 0 && b.bits >= 24;
  const int bpp = asRead ? b.bits / 8 : 4;
  int oy = b.topDown ? 0 : outH - 1;
  for (int fileRow = 0; fileRow < b.height; ++fileRow) {
    const int y = b.topDown ? fileRow : b.height - 1 - fileRow;
    const uchar* p = reinterpret_cast<const uchar*>(row.data());
    if (!asRead) {
      reader.next(row.data());
    } else {
      qint64 have = 0;
      const uchar* bytes = reader.bytesOfRow(have);
      if (have == b.stride) {
        p = bytes;
      } else {  // the file ends: zeros for the rest
        auto* padded = reinterpret_cast<uchar*>(row.data());
        std::memset(padded + have, 0, size_t(qint64(row.size()) * 4 - have));
        if (have > 0) std::memcpy(padded, bytes, size_t(have));
      }
    }
    quint32* s = sums.data();
    for (int ox = 0; ox < outW; ++ox, s += 3) {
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
    // A block is done at its last row in file order.
    const int top = blockStart(oy, b.height, outH), bottom = blockStart(oy + 1, b.height, outH);
    if (y != (b.topDown ? bottom - 1 : top)) continue;
    auto* o = reinterpret_cast<QRgb*>(out.scanLine(oy));
    s = sums.data();
    for (int ox = 0; ox < outW; ++ox, s += 3) {
      const quint32 c =
          quint32(columns[size_t(ox + 1)] - columns[size_t(ox)]) * quint32(bottom - top);
      o[ox] = qRgb(int((s[2] + c / 2) / c), int((s[1] + c / 2) / c), int((s[0] + c / 2) / c));
    }
    std::fill(sums.begin(), sums.end(), 0u);
    oy += b.topDown ? 1 : -1;
  }
  return out;
}

}  // namespace ralvo::cad
