// SPDX-License-Identifier: MIT
// The background bitmap's levels, averaged from its file piece by piece.
#include "platform/cad/BackgroundLevels.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <new>

#include "platform/GuardedRead.h"
#include "platform/cad/BmpRowDecoder.h"
#include "platform/cad/PictureCheck.h"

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

bool BackgroundLevels::directRows(const QString& path, BmpRows& rows) {
  QFile f;
  return files::openRegularFile(f, path, true) && bitmapRows(f, rows);
}

bool BackgroundLevels::directRows(QFile& f, BmpRows& rows) {
  return bitmapRows(f, rows);
}

PictureCheck BackgroundLevels::check(const QString& path) {
  return checkPicture(path);
}

BackgroundLevels::BackgroundLevels(int smallestSide) : smallestSide_(smallestSide) {}

BackgroundLevels::~BackgroundLevels() {
  clear();
}

void BackgroundLevels::clear() {
  // A decoded picture no longer shown is not kept for a check to come.
  if (!file_ && !levels_.empty()) forgetDecodedPicture(levels_[0]);
  file_.reset();
  path_.clear();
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
  // Kept open: a file put in its place later does not mix into the levels
  // still to be built.
  auto file = std::make_unique<QFile>();
  CheckedPicture c;
  // The picture the check decoded is the one shown: it is not decoded again.
  if (!path.isEmpty() && files::openRegularFile(*file, path, true)) c = checkPicture(*file, path);
  clear();
  keepOnlyDecodedPicture(c.image);
  if (c.route == CheckedPicture::Refused) return;
  if (c.route == CheckedPicture::Direct) {
    file_ = std::move(file);
    path_ = path;
    rows_ = c.rows;
    if (rows_.bits == 16) rows_.colours = colours16(rows_.masks);
  }
  size_ = c.size;
  int count = 1;
  for (QSize s = size_; s.width() / 2 >= smallestSide_ && s.height() / 2 >= smallestSide_; ++count)
    s = QSize((s.width() + 1) / 2, (s.height() + 1) / 2);
  levels_.resize(size_t(count));
  if (!file_) levels_[0] = c.image;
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
  if (!cache_) cache_.emplace(*file_, path_, rows_);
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
