// SPDX-License-Identifier: MIT
#pragma once
// Whether two paths name one file.

#include <QString>

namespace ralvo::files {

// Yes when the two paths name the same file: the same path, or one file
// reached by two paths (a link, another spelling of its folder). Paths of
// files that are not there are compared as cleaned absolute paths.
bool sameFile(const QString& a, const QString& b);

}  // namespace ralvo::files
