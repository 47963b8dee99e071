// SPDX-License-Identifier: MIT
#pragma once
// A file's hash that names its data: for a database what it holds (its
// schema, its rows and the version numbers an application sets), whatever
// SQLite release wrote its bytes, so that the same data built by another
// release, or a copy a program only opened, hashes alike; for any other file
// its bytes.

#include <QByteArray>
#include <QString>

namespace ralvo::db {

// SHA-256 in hex of a database's data, or of the bytes of a file that is no
// database or cannot be read as one; empty when the file cannot be read.
QByteArray dataHash(const QString& path);
// SHA-256 in hex of the file's bytes; empty when it cannot be read.
QByteArray bytesHash(const QString& path);

}  // namespace ralvo::db
