// SPDX-License-Identifier: MIT
// Prints each file's data hash as sha256sum prints its hash ("<hash>  <path>"),
// the hash the program compares with data/aiemmat.sha256 (db::dataHash): for
// scripts/record-data-hashes and scripts/check-package.
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "platform/db/DataHash.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int status = 0;
  for (const QString& path : app.arguments().mid(1)) {
    const QByteArray hash = ralvo::db::dataHash(path);
    if (hash.isEmpty()) {
      std::fprintf(stderr, "data_hashes: cannot read %s\n", qPrintable(path));
      status = 1;
      continue;
    }
    std::printf("%s  %s\n", hash.constData(), path.toUtf8().constData());
  }
  return status;
}
