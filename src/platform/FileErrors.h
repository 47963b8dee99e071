// SPDX-License-Identifier: MIT
#pragma once
// The words a message gives for a file step that failed with an errno.

#include <QString>

namespace ralvo::files {

// The cause of an errno, as a short Finnish sentence for a message; with the
// target written, a read-only target is named as such.
QString causeText(int error, const QString& target = QString());
// Whether the error means the disk has no room for the data.
bool isDiskFull(int error);

}  // namespace ralvo::files
