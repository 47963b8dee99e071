// SPDX-License-Identifier: MIT
#pragma once
// A Windows or OS/2 bitmap's rows, decoded one at a time in file order from
// the file as it lies: plain rows of 1 to 32 bits, bit fields, or runs of
// 4- or 8-bit colour indices.

#include <QImage>
#include <QtGlobal>
#include <vector>

class QFile;

namespace ralvo::cad {

// Where and how the rows of a bitmap read directly lie in its file.
struct BmpRows {
  int width = 0, height = 0;
  int bits = 0;           // 1, 4, 8, 16, 24 or 32 a pixel
  int compression = 0;    // 0 none, 1 RLE8, 2 RLE4
  bool topDown = false;   // the first row in the file is the top row
  bool fields = false;    // 32 bits through `masks`, not as blue, green, red
  qint64 start = 0;       // the first row's offset
  qint64 stride = 0;      // a row's bytes with its padding, uncompressed
  quint32 masks[3] = {};  // red, green and blue of 16 or 32 bits
  // The colour table, 256 entries padded black; of 16 bits every value's
  // colour (colours16()).
  std::vector<QRgb> colours;
};

// Where a run-length bitmap's row begins in its file, and what the rows
// before it left to it: kept for every few rows as they are first read, so
// that a part's rows are decoded from near them, not from the first row.
struct RunMark {
  qint64 at = 0;     // the offset of the row's first command
  int skipRows = 0;  // rows still to give of a jump before it
  int startX = 0;    // where its first command begins, after a jump
  bool ended = false;
};

// A channel of `mask` widened to 0 .. 255; valid() is false when the
// mask's bits are not one run.
struct Channel {
  int shift = 0, bits = 0;
  bool valid(quint32 mask) {
    if (mask == 0) return true;
    shift = std::countr_zero(mask);
    bits = std::popcount(mask);
    return (mask >> shift) == (bits == 32 ? ~0u : (1u << bits) - 1);
  }
  int scaled(quint32 v) const {
    if (bits == 0) return 0;
    const quint64 top = (quint64(1) << bits) - 1;
    return int((((v >> shift) & top) * 255 + top / 2) / top);
  }
};

// Every 16-bit value's colour through `masks`, each channel widened.
std::vector<QRgb> colours16(const quint32 (&masks)[3]);

// Gives a bitmap's rows in file order as RGB32 pixels, reading the file a
// piece at a time. Bytes past the file's end read as zeros: black, or the
// first colour of the table.
class BmpRowDecoder {
 public:
  // From the row `first` in file order on.
  // Run-length rows start from the last of `marks` before `first`, and add
  // to them as they pass the rows after.
  BmpRowDecoder(QFile& f, const BmpRows& b, int first = 0, std::vector<RunMark>* marks = nullptr);

  // The next row's pixels `from` .. `to` - 1 into `row`.
  void next(QRgb* row, int from, int to);
  void next(QRgb* row) { next(row, 0, b_.width); }

  // The next run-length row's colour indices, the row's width of them.
  const uchar* indicesOfRow() {
    decode();
    return index_.data();
  }

  // The next uncompressed row's bytes where they lie in the buffer, and how
  // many of them the file holds.
  const uchar* bytesOfRow(qint64& have);

 private:
  // At least `need` bytes from pos_ on, unless the file ends first.
  void fill(qint64 need);

  void plainRow(QRgb* row, int from, int to);

  QRgb fieldColour(quint32 v) const;

  // A run-length row's colour indices into index_; what no run reaches is 0.
  void decode();
  template <bool four>  // RLE4, or RLE8
  void decodeRuns();

  QFile& f_;
  const BmpRows& b_;
  bool more_ = false;
  std::vector<uchar> buffer_;
  qint64 pos_ = 0, end_ = 0;  // the bytes read and not yet used
  qint64 bufferAt_ = 0;       // the file offset of buffer_[0]
  std::vector<RunMark>* marks_;
  int row_ = 0;  // the next run-length row in file order
  // A run-length row's colour indices, width + kShort long: a run is
  // written kShort pixels at a time, and pixels as they are in the file
  // kShort at once when there are no more, up to kShort - 1 past the
  // command's end, so a command ending at the row's last pixel may write
  // past the width but never past this buffer; what it writes beyond its
  // end the next command overwrites, or decode() clears as it ends the row.
  std::vector<uchar> index_;
  int skipRows_ = 0;  // rows a jump passes over, still to give
  int startX_ = 0;    // where the row after a jump begins
  bool ended_ = false;
  Channel channels_[3];  // of 32 bits through masks
};

}  // namespace ralvo::cad
