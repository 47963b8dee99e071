#pragma once
// The map's background bitmap at the sizes a view draws it: level n is the
// bitmap at 1 / 2^n of its size (halves rounded up), down to the last level
// whose halves would be narrower than the smallest side asked for.
//
// A level is built when a view first needs it and kept. A Windows bitmap of
// the usual kinds (24 or 32 bits, or 1, 4 or 8 bits with a colour table,
// plain or run-length encoded) is read straight from its file in pieces,
// each pixel of a level the average of its block of about 2^n x 2^n pixels:
// a view far out never holds the whole picture. Any other picture is
// decoded whole and halved level by level.

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <memory>
#include <vector>

class QFile;

namespace ralvo::cad {

// Where and how the rows of a bitmap read directly lie in its file.
struct BmpRows {
  int width = 0, height = 0;
  int bits = 0;               // 1, 4, 8, 24 or 32 a pixel
  int compression = 0;        // 0 none, 1 RLE8, 2 RLE4
  bool topDown = false;       // the first row in the file is the top row
  qint64 start = 0;           // the first row's offset
  qint64 stride = 0;          // a row's bytes with its padding, uncompressed
  std::vector<QRgb> colours;  // the colour table, 256 entries padded black
};

class BackgroundLevels {
 public:
  explicit BackgroundLevels(int smallestSide);
  ~BackgroundLevels();

  // Takes the picture at `path`; none (isNull) when it is not a picture that
  // reads, or is larger than the image reader's allocation limit allows.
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
  // directly only these rows and columns are read, with a margin, and kept
  // until a view asks for pixels beyond them: a view at full detail never
  // holds the whole picture either.
  QImage pixels(int n, const QRect& r);

  // The rows of a bitmap read directly; false for any other file, which the
  // image reader then decodes as before.
  static bool directRows(const QString& path, BmpRows& rows);
  static bool directRows(QFile& file, BmpRows& rows);

 private:
  // The full size's pixels in `r`, into `into` (made anew unless of r's size).
  void readPart(const QRect& r, QImage& into) const;
  QImage averaged(int n) const;

  int smallestSide_;
  std::unique_ptr<QFile> file_;  // the bitmap read directly
  QSize size_;
  BmpRows rows_;
  std::vector<QImage> levels_;  // a null image until built
  QImage part_;                 // of the full size read directly, at partAt_
  QRect partAt_;
};

}  // namespace ralvo::cad
