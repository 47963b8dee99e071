// SPDX-License-Identifier: MIT
// The one list of a drawing table's files: the names it gives, and the names read back.
#include "platform/cad/DrawingTableFiles.h"

#include <QDir>
#include <QFileInfo>

#include "platform/FilePatch.h"

namespace ralvo::cad {

namespace {

// The one list: each part's name as what goes before and after the table's
// name, in the order of TableFile.
struct Affixes {
  const char* before;
  const char* after;
};
constexpr Affixes kFiles[] = {
    {"", ".dbf"}, {"", ".ndx"}, {"", ".cpg"}, {"", ".dbf-undo"}, {".", ".kesken"},
};

}  // namespace

QString tableFile(const QString& table, TableFile part) {
  const Affixes& a = kFiles[int(part)];
  if (!*a.before) return table + QLatin1String(a.after);
  const QFileInfo t(table);
  return QDir(t.path()).filePath(QLatin1String(a.before) + t.fileName() + QLatin1String(a.after));
}

QStringList tableFiles(const QString& table) {
  QStringList files;
  for (int part = 0; part < int(std::size(kFiles)); ++part)
    files << tableFile(table, TableFile(part));
  return files;
}

QString tableOfFile(const QString& file, TableFile part) {
  const Affixes& a = kFiles[int(part)];
  const QFileInfo f(file);
  const QString name = f.fileName();
  const QLatin1String before(a.before), after(a.after);
  if (name.size() <= before.size() + after.size() ||
      !name.startsWith(before, Qt::CaseInsensitive) || !name.endsWith(after, Qt::CaseInsensitive))
    return {};
  const QString base = name.mid(before.size(), name.size() - before.size() - after.size());
  return file.contains(u'/') ? QDir(f.path()).filePath(base) : base;
}

bool isTableFileName(const QString& fileName) {
  for (int part = 0; part < int(std::size(kFiles)); ++part)
    if (!tableOfFile(fileName, TableFile(part)).isEmpty()) return true;
  return false;
}

int settleUnfinishedWrite(const QString& table) {
  return files::undoUnfinishedPatch(tableFile(table, TableFile::Records),
                                    tableFile(table, TableFile::Undo), undoLimit());
}

}  // namespace ralvo::cad
