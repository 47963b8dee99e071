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

constexpr qint64 kReadBytes = 256 * 1024;  // rows read at a time, about

// Where each of `blocks` blocks of `pixels` begins, and its end: the sizes
// differ by at most one, so that a cut block spreads over the picture as the
// halves spread it.
std::vector<int> blockStarts(int pixels, int blocks) {
  std::vector<int> starts(size_t(blocks) + 1);
  for (int i = 0; i <= blocks; ++i) starts[size_t(i)] = int(qint64(i) * pixels / blocks);
  return starts;
}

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
  // Uncompressed 24 bits under any Windows header; 32 bits only under the
  // plain one, as a later header may give the fourth byte as alpha.
  if (planes != 1 || compression != 0) return false;
  if (!(bits == 24 && (headerSize == 40 || headerSize == 108 || headerSize == 124)) &&
      !(bits == 32 && headerSize == 40))
    return false;
  if (width <= 0 || height == 0 || height == INT_MIN) return false;
  const qint64 h = std::abs(qint64(height));
  // What the image reader refuses stays refused, by the reader itself: a
  // header too big for its limits, or a file that ends with its header.
  if (qint64(width) * h > qint64(16384) * 16384) return false;
  const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
  if (limit > 0 && qint64(width) * 4 * h > limit) return false;
  if (f.size() <= 14 + qint64(headerSize)) return false;
  rows.width = width;
  rows.height = int(h);
  rows.bytesPerPixel = bits / 8;
  rows.topDown = height < 0;
  rows.start = std::max<qint64>(offset, 14 + qint64(headerSize));
  rows.stride = (qint64(width) * bits + 31) / 32 * 4;
  return true;
}

BackgroundLevels::BackgroundLevels(int smallestSide) : smallestSide_(smallestSide) {}

BackgroundLevels::~BackgroundLevels() = default;

void BackgroundLevels::clear() {
  file_.reset();
  size_ = {};
  levels_.clear();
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
    if (file_)
      l = averaged(n);
    else if (n > 0)
      l = level(n - 1).scaled(level(n - 1).size() / 2, Qt::IgnoreAspectRatio,
                              Qt::SmoothTransformation);
  }
  return l;
}

QImage BackgroundLevels::averaged(int n) const {
  const BmpRows& b = rows_;
  const int k = 1 << n;
  const int outW = (b.width + k - 1) >> n, outH = (b.height + k - 1) >> n;
  QImage out(outW, outH, QImage::Format_RGB32);
  if (out.isNull()) return out;
  const std::vector<int> columns = blockStarts(b.width, outW);
  const std::vector<int> rows = blockStarts(b.height, outH);
  // Rows past the file's end are black.
  QFile& f = *file_;
  bool more = f.seek(b.start);
  const int chunkRows = int(std::clamp<qint64>(kReadBytes / b.stride, 1, b.height));
  std::vector<uchar> chunk(size_t(chunkRows * b.stride));
  std::vector<quint32> sums(size_t(outW) * 3);
  const int bpp = b.bytesPerPixel;
  int oy = b.topDown ? 0 : outH - 1;
  for (int first = 0; first < b.height; first += chunkRows) {
    const int rowsHere = std::min(chunkRows, b.height - first);
    const qint64 want = rowsHere * b.stride;
    qint64 got = more ? f.read(reinterpret_cast<char*>(chunk.data()), want) : 0;
    if (got < want) {
      more = false;
      got = std::max<qint64>(got, 0);
      std::memset(chunk.data() + got, 0, size_t(want - got));
    }
    for (int i = 0; i < rowsHere; ++i) {
      const int fileRow = first + i;
      const int y = b.topDown ? fileRow : b.height - 1 - fileRow;
      const uchar* p = chunk.data() + i * b.stride;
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
      const int top = rows[size_t(oy)], bottom = rows[size_t(oy + 1)];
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
  }
  return out;
}

}  // namespace ralvo::cad
