// SPDX-License-Identifier: MIT
#pragma once
// Whether the map can show a picture and how it is read: a bitmap of the
// usual kinds straight from its file by rows, any other decoded whole by the
// image reader, once for its check and its showing.
//
// A bitmap is refused when it claims more than kLargestSide pixels a side
// beyond the image reader's limit, ends before its colour table or (beyond
// the limit) before its last row, or gives bit fields no channel can have.
// Any other picture is refused when the image reader does not know it,
// when it is over the reader's allocation limit as 32 bits a pixel, or when
// it is cut or damaged (a GIF cut inside its first picture, which the reader
// would show without a word). The decoded picture last checked or shown is
// kept, keyed by the file's identity (device, inode, size, modification and
// change times), so that the open which follows the check takes it as it is.

#include <QImage>
#include <QSize>
#include <QString>

#include "platform/cad/BmpRowDecoder.h"

class QFile;

namespace ralvo::cad {

// What the map can show of a picture: its size, or why it cannot show it.
struct PictureCheck {
  QSize size;
  QString problem;  // empty when it can
  bool ok() const { return problem.isEmpty(); }
};

// A picture as checked: read directly by rows, decoded, or refused.
struct CheckedPicture {
  enum Route { Direct, Decoded, Refused };
  Route route = Refused;
  QSize size;
  QString problem;  // of a refused one
  BmpRows rows;     // of one read directly
  QImage image;     // of one decoded, in RGB32
};

// The sides of a bitmap read directly go up to this beyond the image
// reader's limit.
constexpr int kLargestPictureSide = 30000;

// The picture in `file`, open at `path`.
CheckedPicture checkPicture(QFile& file, const QString& path);
// The same of the picture at `path`; a name that is not a file (missing, a
// folder, a pipe or a device) is refused without being opened.
PictureCheck checkPicture(const QString& path);

// The rows of a bitmap read directly, from its header alone; false for any
// other file.
bool bitmapRows(QFile& file, BmpRows& rows);

// A decoded picture no longer shown: it is not kept for a check to come.
void forgetDecodedPicture(const QImage& shown);
// Only the picture `shown` is kept (none when null).
void keepOnlyDecodedPicture(const QImage& shown);

// The pictures the image reader has decoded in this process, refused ones
// included: what a check and an open of the same picture cost.
int pictureDecodes();

}  // namespace ralvo::cad
