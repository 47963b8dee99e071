// SPDX-License-Identifier: MIT
// The .ndx beside a table: trusted only when every byte of its head is the
// table's, its key count and the whole hash of the .dbf among them.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/cad/DrawingTable.h"

using namespace ralvo;
using cad::DrawingTable;
using cad::Field;

namespace index_test {

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void rewrite(const QString& path, const QByteArray& bytes) {
  QFile::remove(path);  // a new inode: the open reads the file, not its cache
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// The head: 8 bytes of its mark, the .dbf's size (8), its SHA-256 (32) and
// the count of keys (4, little-endian), then the keys.
TEST(DrawingTableIndex, AnIndexWhoseCountOrLastHashByteDiffersIsRewritten) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("pelto"));
  {
    DrawingTable t(path, 40);
    for (const char* id : {"F0000000", "F0000001", "G1"}) {
      const int n = t.append();
      t.edit(n).set(int(Field::Section), QStringLiteral("E"), 40);
      t.edit(n).set(int(Field::Id), QLatin1String(id), 40);
    }
    t.commit();
  }
  const QString ndx = path + QStringLiteral(".ndx");
  const QByteArray right = bytesOf(ndx);
  const QByteArray dbf = bytesOf(path + QStringLiteral(".dbf"));
  ASSERT_EQ(uchar(right[48]), 3);
  const struct {
    const char* what;
    int at;
    int by;
  } cases[] = {{"the count plus one", 48, 1}, {"the last hash byte flipped", 47, 0x01}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QByteArray bad = right;
    bad[c.at] = char(c.at == 48 ? uchar(bad[c.at]) + c.by : uchar(bad[c.at]) ^ c.by);
    rewrite(ndx, bad);
    rewrite(path + QStringLiteral(".dbf"), dbf);
    auto r = DrawingTable::open(path);
    EXPECT_EQ(r->seek(QStringLiteral("EG1")), 3);
    EXPECT_EQ(bytesOf(ndx), right);
  }
}

}  // namespace index_test
