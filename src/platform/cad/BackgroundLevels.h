// SPDX-License-Identifier: MIT
#pragma once
// The map's background bitmap at the sizes a view draws it: level n is the
// bitmap at 1 / 2^n of its size (halves rounded up), down to the last level
// whose halves would be narrower than the smallest side asked for.
//
// A Windows or OS/2 bitmap of the usual kinds (16, 24 or 32 bits, with bit
// fields or without, or 1, 4 or 8 bits with a colour table, plain or
// run-length encoded) is read straight from its file in pieces, each pixel
// of a level the average of its block of about 2^n x 2^n pixels. Any other
// picture is decoded whole by the image reader, within its allocation
// limit, and halved level by level.
//
// Memory of a bitmap read directly: a level of up to kWholeLevelBytes is
// built whole when a view first needs it and kept (all such levels together
// about 4/3 of that); the full size and any larger level are read only as
// the part a view asks for, with a margin, and the last such part is kept.
// A file read is a buffer of about 256 KB and a few rows. So a picture of up
// to kLargestSide x kLargestSide pixels takes about 45 MB beside the view's
// own pixels, whatever its size; one beyond the image reader's limit must
// also hold its rows, unless run-length encoded. The whole levels of a
// picture over LevelCache::kLeastPixels are kept between sessions.

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "platform/cad/BmpRowDecoder.h"
#include "platform/cad/LevelCache.h"
#include "platform/cad/PictureCheck.h"

class QFile;

namespace ralvo::cad {

class BackgroundLevels {
 public:
  static constexpr int kLargestSide = kLargestPictureSide;
  static constexpr qint64 kWholeLevelBytes = 32 << 20;

  explicit BackgroundLevels(int smallestSide);
  ~BackgroundLevels();

  // Whether open() takes the picture at `path`, and its size (of a bitmap
  // stored top row first too, positive); see checkPicture.
  static PictureCheck check(const QString& path);

  // Takes the picture at `path`; none (isNull) when check() refuses it. A
  // picture the check decoded is taken as decoded.
  void open(const QString& path);
  void clear();
  bool isNull() const { return size_.isEmpty(); }
  QSize size() const { return size_; }
  int count() const { return int(levels_.size()); }
  // Level n, 0 .. count() - 1, in RGB32.
  const QImage& level(int n);
  QSize levelSize(int n) const;
  // The pixels of level n in `r` (within the level), in RGB32, read where
  // they lie: valid until the next call. Of the full size of a bitmap read
  // directly, and of a level larger than kWholeLevelBytes, only these rows
  // and columns are read, with a margin, and kept until a view asks for
  // pixels beyond them: a view at full detail never holds the whole picture
  // either.
  QImage pixels(int n, const QRect& r);

  // The rows of a bitmap read directly; false for any other file, which the
  // image reader then decodes as before.
  static bool directRows(const QString& path, BmpRows& rows);
  static bool directRows(QFile& file, BmpRows& rows);

 private:
  // The full size's pixels in `r`, into `into` of r's size.
  void readPart(const QRect& r, QImage& into) const;
  // The pixels of level n > 0 in `r`, each its block's average, into `out`
  // of r's size.
  void averaged(int n, const QRect& r, QImage& out) const;
  // An image of `size` over the memory of the parts read before, grown to
  // `room` when it does not hold `size`; null when it cannot grow.
  QImage partImage(QSize size, QSize room);
  // The saved levels of the picture read directly, keyed when first needed.
  LevelCache& cache();

  int smallestSide_;
  std::unique_ptr<QFile> file_;  // the bitmap read directly
  QString path_;                 // and its name
  QSize size_;
  BmpRows rows_;
  std::vector<QImage> levels_;  // a null image until built
  QImage part_;                 // of level partLevel_ read directly, at partAt_
  // What part_ lies in, kept from part to part: a pan reads into memory
  // already in use rather than into fresh pages, which cost more than the
  // rows themselves.
  std::unique_ptr<uchar[]> partMemory_;
  qint64 partRoom_ = 0;  // bytes
  QRect partAt_;
  int partLevel_ = 0;
  mutable std::vector<RunMark> marks_;  // of a run-length bitmap, as far as read
  std::optional<LevelCache> cache_;
};

}  // namespace ralvo::cad
