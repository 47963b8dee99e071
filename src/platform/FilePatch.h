// SPDX-License-Identifier: MIT
#pragma once
// Pieces of a file overwritten in place, as one change: a crash at any byte
// leaves the old bytes or the new. Every piece's old bytes and new bytes go
// first, whole, to an undo file (written as WholeWrite.h writes a whole file),
// and only then are the pieces written and synced and the undo file
// removed; a failure on the way puts the old bytes back. For a file of
// fixed-length records of which a few change: no byte but theirs is
// written. The step hook of DiskSteps.h sees each piece's write, the sync
// and the folder's sync after the undo file's removal.

#include <QByteArray>
#include <QString>
#include <vector>

namespace ralvo::files {

struct Piece {
  qint64 offset = 0;
  QByteArray bytes;
};

// The length of the undo file of `count` pieces of `length` bytes each: the
// limit, for a caller whose pieces are at most so many and so long.
qint64 undoLength(qint64 count, qint64 length);

// Errors are errno values (0 is success); the pieces lie within the file.
// A file with more than one name is not patched (EMLINK): the change would
// reach every name, and the caller writes it whole instead; nor are pieces
// whose undo file would be longer than `undoLimit` (E2BIG). An undo an
// earlier patch left is settled first (undoUnfinishedPatch), and a failure
// to settle it is this patch's.
int patchInPlace(const QString& target, const QString& undo, const std::vector<Piece>& pieces,
                 qint64 undoLimit);
// Bytes written over a file's own at `offset` and synced, with no undo: for
// a change whose every torn state its reader tells (a name checked against
// what it names). Only a plain file is written, never through a link.
int overwriteInPlace(const QString& target, qint64 offset, const QByteArray& bytes);
// What a patch killed on its way left: its old bytes put back in the target
// and the undo file removed. Every byte of a piece holds its old byte or its
// new one, in whatever part of the piece reached the disk, and each piece
// is put back whole. The undo file is evidence, not an order: one longer
// than `undoLimit`, whose digest of its own contents fails, that names a
// piece outside the target or a target of another size, or with a byte of
// a piece that holds neither its old nor its new byte (the target replaced
// or changed since) is removed unused, or left unfollowed when it cannot be
// removed; anything but a regular file at its name is removed unread. The
// target is written only when a piece needs putting back, so a stale undo
// beside a read-only target costs nothing. 0 when there was none, it was
// dropped, or it was done; else the errno of a read or write of the target
// that failed, and the undo file stays for the next try.
int undoUnfinishedPatch(const QString& target, const QString& undo, qint64 undoLimit);

}  // namespace ralvo::files
