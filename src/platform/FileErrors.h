// SPDX-License-Identifier: MIT
#pragma once
// The words a message gives for a file step that failed with an errno.

#include <sys/types.h>
#include <QFileInfo>
#include <QString>

namespace ralvo::files {

// The cause of an errno, as a short Finnish sentence for a message; with the
// target written, a read-only target is named as such.
QString causeText(int error, const QString& target = QString());
// Whether the error means the disk has no room for the data.
bool isDiskFull(int error);

// What stands at a name, in words ("kansio", "nimetty putki", "laite" …).
const char* kindText(mode_t mode);
// The nearest part of a folder's path that is there (the folder itself, or
// the part a making stops at), a link to nothing counted as there.
QFileInfo partThereOf(const QString& folder);
// Why a folder cannot be made, in one sentence naming the folder and what
// stands in its way: a file, a pipe or a device, a link that ends at no
// folder, a folder not open to writing, else a full or read-only disk.
QString folderProblem(const QString& folder);

}  // namespace ralvo::files
