// SPDX-License-Identifier: MIT
// The .ndx beside a table: trusted only when every byte of its head is the
// table's, its key count and the whole hash of the .dbf among them.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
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

qint64 inodeOf(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? qint64(st.st_ino) : -1;
}

// A layer first, then `corners` corners of one figure: 240 bytes a record.
void writeMap(const QString& path, int corners) {
  DrawingTable t(path, 40);
  const auto add = [&t](const char* section, const QString& id, const QString& descr) {
    const int n = t.append();
    t.edit(n).set(int(Field::Section), QLatin1String(section), 40);
    t.edit(n).set(int(Field::Id), id, 40);
    t.edit(n).set(int(Field::Descr), descr, 40);
  };
  add("L", QStringLiteral("1"), QStringLiteral("LOHKOT"));
  for (int i = 0; i < corners; ++i)
    add("P", QStringLiteral("F%1").arg(i / 20, 7, 10, QLatin1Char('0')), QString::number(i));
  t.commit();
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

// A .ndx whose head names the .dbf and its count of live records, but whose
// entries are not the index of its records, is not taken: the open builds
// the index, answers as a scan of the records, and writes the .ndx anew.
TEST(DrawingTableIndex, AnIndexOfTheRightHeadButOtherEntriesIsRewritten) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("pelto"));
  {
    DrawingTable t(path, 40);
    for (const char* id : {"B", "A", "B", "C", "AB"}) {
      const int n = t.append();
      t.edit(n).set(int(Field::Section), QStringLiteral("E"), 40);
      t.edit(n).set(int(Field::Id), QLatin1String(id), 40);
    }
    t.remove(4);
    t.commit();
  }
  const QString ndx = path + QStringLiteral(".ndx");
  const QByteArray right = bytesOf(ndx);
  const QByteArray dbf = bytesOf(path + QStringLiteral(".dbf"));
  // Entries: the key's length, the key and the record number.
  const auto entries = [&right](std::initializer_list<std::pair<const char*, quint32>> list) {
    QByteArray out = right.left(52);
    for (const auto& [key, n] : list) {
      out += char(qstrlen(key));
      out += key;
      for (int i = 0; i < 4; ++i) out += char((n >> (8 * i)) & 0xFF);
    }
    return out;
  };
  ASSERT_EQ(entries({{"EA", 2}, {"EAB", 5}, {"EB", 1}, {"EB", 3}}), right);
  const struct {
    const char* what;
    QByteArray ndx;
  } cases[] = {
      {"equal keys out of record order", entries({{"EA", 2}, {"EAB", 5}, {"EB", 3}, {"EB", 1}})},
      {"a longer key before its prefix", entries({{"EAB", 5}, {"EA", 2}, {"EB", 1}, {"EB", 3}})},
      {"keys out of order", entries({{"EB", 1}, {"EB", 3}, {"EA", 2}, {"EAB", 5}})},
      {"a deleted record listed", entries({{"EA", 2}, {"EAB", 5}, {"EB", 1}, {"EC", 4}})},
      {"a record listed twice", entries({{"EA", 2}, {"EAB", 5}, {"EB", 1}, {"EB", 1}})},
      {"a key not the record's", entries({{"EA", 2}, {"EAB", 5}, {"EB", 1}, {"EB", 5}})},
      {"a key of its record's length, not its bytes",
       entries({{"EA", 2}, {"EAB", 5}, {"EB", 1}, {"EC", 3}})},
      {"a record beyond the table", entries({{"EA", 2}, {"EAB", 5}, {"EB", 1}, {"EB", 9}})},
      {"a record left out", entries({{"EA", 2}, {"EAB", 5}, {"EB", 1}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rewrite(ndx, c.ndx);
    rewrite(path + QStringLiteral(".dbf"), dbf);
    auto r = DrawingTable::open(path);
    EXPECT_EQ(r->all(QStringLiteral("EB")), (std::vector<int>{1, 3}));
    EXPECT_EQ(r->seek(QStringLiteral("EA")), 2);
    EXPECT_EQ(r->seek(QStringLiteral("EAB")), 5);
    EXPECT_EQ(r->seek(QStringLiteral("EC")), 0);
    EXPECT_EQ(bytesOf(ndx), right);
  }
  // The right one is taken as it is.
  const qint64 kept = inodeOf(ndx);
  rewrite(path + QStringLiteral(".dbf"), dbf);
  EXPECT_EQ(DrawingTable::open(path)->all(QStringLiteral("EB")), (std::vector<int>{1, 3}));
  EXPECT_EQ(inodeOf(ndx), kept);
}

// A .ndx of the first mark named its .dbf by the SHA-256 of the whole
// bytes: the open makes it anew in the mark of today, and the pair then
// opens without a write.
TEST(DrawingTableIndex, AnIndexOfTheFirstMarkIsMadeAnewOnce) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("pelto"));
  writeMap(path, 6000);
  const QString ndx = path + QStringLiteral(".ndx");
  const QByteArray today = bytesOf(ndx);
  const QByteArray dbf = bytesOf(path + QStringLiteral(".dbf"));
  QByteArray first = today;
  first.replace(0, 8, "RLVNDX01");
  first.replace(16, 32, QCryptographicHash::hash(dbf, QCryptographicHash::Sha256));
  rewrite(ndx, first);
  rewrite(path + QStringLiteral(".dbf"), dbf);
  auto t = DrawingTable::open(path);
  EXPECT_EQ(bytesOf(ndx), today);
  EXPECT_EQ(today, t->ndxBytes());
  const qint64 made = inodeOf(ndx);
  rewrite(path + QStringLiteral(".dbf"), dbf);
  DrawingTable::open(path);
  EXPECT_EQ(inodeOf(ndx), made);
}

// A view written in place over a table of several pieces (a megabyte each)
// leaves a .ndx that names the new bytes, one a fresh open takes without a
// write: with the keys kept only its head is written, with a key changed it
// is made anew. Another program's change of a byte in a piece the write did
// not touch is still told by the next open, which makes the .ndx anew.
TEST(DrawingTableIndex, AViewWrittenInPlaceLeavesAnIndexOfTheNewBytes) {
  const struct {
    const char* what;
    Field field;
    const char* text;
    bool headOnly;
    int alsoRecord;  // another record changed so, 0 for none
  } cases[] = {
      {"a layer hidden", Field::EColor, "-5", true, 0},
      {"a layer's key changed", Field::Id, "9", false, 0},
      {"a record in the first piece and one in the third", Field::EColor, "-5", true, 10000},
      {"two records in one piece", Field::EColor, "-5", true, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pelto"));
    const QString ndx = path + QStringLiteral(".ndx");
    const QString dbf = path + QStringLiteral(".dbf");
    writeMap(path, 12000);  // about three pieces
    const qint64 written = inodeOf(ndx);
    {
      auto t = DrawingTable::open(path);
      ASSERT_GT(QFileInfo(dbf).size(), 2 << 20);
      t->editView(1).set(int(c.field), QLatin1String(c.text), 40);
      if (c.alsoRecord) t->editView(c.alsoRecord).set(int(c.field), QLatin1String(c.text), 40);
      t->writeView();
      EXPECT_EQ(bytesOf(ndx), t->ndxBytes());
      EXPECT_EQ(inodeOf(ndx) == written, c.headOnly);
    }
    const QByteArray now = bytesOf(dbf);
    rewrite(dbf, now);  // read anew, not the cached table
    const qint64 kept = inodeOf(ndx);
    const QByteArray named = bytesOf(ndx);
    EXPECT_EQ(DrawingTable::open(path)->record(1)[c.field], QLatin1String(c.text));
    EXPECT_EQ(inodeOf(ndx), kept);

    QByteArray other = now;
    // The last corner's VX2, blank, made 7: the end mark and 112 bytes after.
    const qsizetype at = other.size() - 1 - 112;
    ASSERT_EQ(other.mid(at, 24), QByteArray(24, ' '));
    other[at] = '7';
    rewrite(dbf, other);
    auto r = DrawingTable::open(path);
    EXPECT_NE(bytesOf(ndx), named);
    EXPECT_EQ(bytesOf(ndx), r->ndxBytes());
  }
}

// A view written in place over a record that lies across the end of a
// piece: both pieces are hashed again, and a fresh open takes the .ndx
// without a write.
TEST(DrawingTableIndex, ARecordAcrossTwoPiecesIsHashedInBoth) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("pelto"));
  const QString ndx = path + QStringLiteral(".ndx");
  const QString dbf = path + QStringLiteral(".dbf");
  writeMap(path, 6000);
  const QByteArray before = bytesOf(dbf);
  const int header = qFromLittleEndian<quint16>(before.constData() + 8);
  const int length = qFromLittleEndian<quint16>(before.constData() + 10);
  // The record across the first megabyte's end: its TEXT, last, ends past it.
  constexpr qint64 kPiece = 1 << 20;
  int n = 1;
  while (header + qint64(n) * length <= kPiece) ++n;
  ASSERT_LT(header + qint64(n - 1) * length, kPiece);
  const QString text(40, u'X');
  {
    auto t = DrawingTable::open(path);
    t->editView(n).set(int(Field::Text), text, 40);
    t->writeView();
    ASSERT_NE(bytesOf(dbf).mid(kPiece), before.mid(kPiece));
  }
  rewrite(dbf, bytesOf(dbf));  // read anew, not the cached table
  const QByteArray named = bytesOf(ndx);
  const qint64 kept = inodeOf(ndx);
  EXPECT_EQ(DrawingTable::open(path)->record(n)[Field::Text], text);
  EXPECT_EQ(inodeOf(ndx), kept);
  EXPECT_EQ(bytesOf(ndx), named);
}

}  // namespace index_test
