// SPDX-License-Identifier: MIT
#pragma once
// A drawing table's .dbf named by its size and the SHA-256 of its pieces'
// SHA-256s (a piece a megabyte): a write of a few records in place hashes
// again only the pieces it touched.

#include <QByteArray>
#include <utility>
#include <vector>

namespace ralvo::cad {

struct FileDigest {
  // The pieces are this long (the last one shorter).
  static constexpr qint64 kPiece = 1 << 20;

  qint64 size = -1;   // -1: not known
  QByteArray pieces;  // 32 bytes a piece
  QByteArray name() const;

  static FileDigest of(const char* bytes, qint64 size);
  // The digest of the whole file open at `fd`, read a piece at a time at
  // offsets of its own, so that it runs on another thread beside the reads of
  // the records through the same open file. A read that fails ends it: the
  // records' own read tells that failure.
  static FileDigest ofFile(int fd);
  // The pieces holding the bytes written (each range from .. to, not
  // included) of the file at `fd` hashed again; false when the file is no
  // longer of the digest's size or cannot be read.
  bool rehash(int fd, const std::vector<std::pair<qint64, qint64>>& written);
};

}  // namespace ralvo::cad
