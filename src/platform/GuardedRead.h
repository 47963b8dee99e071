// SPDX-License-Identifier: MIT
#pragma once
// The one read of a file another program or a crash can leave at a name (an
// undo file, a journal, an index, a saved picture, a settings or lab file):
// opened without waiting and kept only when it is a regular file, so that a
// pipe or a device there is neither waited on nor read, and read no further
// than its reader's bound.

#include <QByteArray>
#include <QString>

class QFile;

namespace ralvo::files {

// What stands at a file's name.
enum class FileKind { Missing, File, Other };
// The descriptor (O_NONBLOCK, which a regular file ignores), or -1 when the
// name holds no file (errno then tells why, when the open failed); its size
// into `size`.
int openRegular(const QString& path, FileKind& kind, qint64* size = nullptr,
                bool followLinks = true);
// The file's bytes, at most `limit` and one more (so that a longer file shows).
QByteArray readRegular(const QString& path, qint64 limit, FileKind& kind);
// The same open as a QFile, for a reader that reads on.
bool openRegularFile(QFile& file, const QString& path, bool followLinks);

}  // namespace ralvo::files
