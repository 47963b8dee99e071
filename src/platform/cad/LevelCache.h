// SPDX-License-Identifier: MIT
#pragma once
// The averaged levels of a large background kept between sessions: a level
// of a picture over kLeastPixels takes the whole file's read to build (a
// scan of 30000 x 20000 is 1.8 GB), so each one built is saved in the
// user's cache folder ($XDG_CACHE_HOME/ralvo, else ~/.cache/ralvo) and read
// from there at the next open. A saved level is used only when the
// picture's path, size, modification and change times, device and inode
// and a hash of its header and of rows sampled over it all match, and its
// own pixels are whole; anything else (another picture, a changed one even
// with its modification time put back, a cut or damaged file, a file not
// ours, a pipe or device at its name) is passed over and the level built
// from the picture and saved again. The full size is never saved: it is
// read from the picture. Each save drops the levels of pictures no longer
// at their paths, and the least recently used beyond mostBytes in all.

#include <QByteArray>
#include <QImage>
#include <QString>

#include "platform/cad/BmpRowDecoder.h"

class QFile;

namespace ralvo::cad {

class LevelCache {
 public:
  static constexpr qint64 kLeastPixels = 50'000'000;

  // No caching (enabled() false).
  LevelCache() = default;
  // The cache of the picture in `file` (open, at `path`) read as `rows`;
  // disabled when the picture is not over kLeastPixels or cannot be read.
  LevelCache(QFile& file, const QString& path, const BmpRows& rows);

  bool enabled() const { return !key_.isEmpty(); }
  // Level n into `into` (RGB32, of the level's size) when a saved copy
  // matches the picture and is whole; otherwise false and `into` is
  // unchanged in size.
  bool load(int n, QImage& into) const;
  // Saves level n; a failure is quiet (the level is built again next time).
  void save(int n, const QImage& level) const;

  // The cache folder of the program.
  static QString folder();
  // Where level n of the picture at `path` is saved.
  static QString fileOf(const QString& path, int n);
  // The picture whose level the file `saved` holds, or "" when it is no
  // saved level.
  static QString pictureOf(const QString& saved);
  // Sets the bytes all saved levels may take; gives the bound before.
  static qint64 setMostBytes(qint64 bytes);

 private:
  // The picture's path as a saved level ends with it.
  QByteArray tail() const;
  // Drops the saved levels of pictures gone and those beyond the bound,
  // never `kept`.
  static void sweep(const QString& kept);

  QString path_;
  QByteArray key_;  // SHA-256 of the path, size, time, header and sampled rows
};

}  // namespace ralvo::cad
