// SPDX-License-Identifier: MIT
// The .dbf's frame and code pages: a table named only by its language
// byte, a UTF-8 text cut at its field, and the records in memory against
// those the written file gives back.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <random>

#include "platform/cad/DrawingTable.h"
#include "platform/text/CodePage.h"

using namespace ralvo;
using cad::DrawingTable;
using cad::Field;

namespace frame_test {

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

// Records of 234 bytes after a header of 417; DESCR at 34, TEXT at 194.
constexpr int kRecord = 234, kHeader = 417, kDescr = 34, kText = 194;

QByteArray field(const QByteArray& dbf, int record, int at, int width) {
  return dbf.mid(kHeader + (record - 1) * kRecord + at, width);
}

// A map of one text record, written, then opened with its .cpg saying `cpg`.
std::shared_ptr<DrawingTable> oneRecordMap(const QString& path, const char* cpg) {
  DrawingTable t(path, 40);
  const int n = t.append();
  t.edit(n).set(int(Field::Section), QStringLiteral("E"), 40);
  t.edit(n).set(int(Field::Id), QStringLiteral("G1"), 40);
  t.commit();
  rewrite(path + QStringLiteral(".cpg"), cpg);
  rewrite(path + QStringLiteral(".dbf"), bytesOf(path + QStringLiteral(".dbf")));
  return DrawingTable::open(path);
}

// The table written, then read from its file.
std::shared_ptr<DrawingTable> readBack(DrawingTable& t) {
  t.commit();
  const QString dbf = t.path() + QStringLiteral(".dbf");
  rewrite(dbf, bytesOf(dbf));
  return DrawingTable::open(t.path());
}

// Without a .cpg the language byte names the code page: no byte and 0x03
// are Windows-1252, 0x01 is 437 and 0x02 850 (whose "Ø" and "×" 437 lacks).
// Each is read in it, and a change is written back in it with the same byte.
TEST(DrawingTableFrame, ATableNamedOnlyByItsLanguageByteIsReadAndWrittenInIt) {
  const struct {
    const char* what;
    uchar languageByte;
    QByteArray text;  // as the file holds it
    const char* read;
    QByteArray aija;  // "Äijä" in the code page
  } cases[] = {
      {"no byte", 0x00, "\xC4ij\xE4l\xE4", "Äijälä", "\xC4ij\xE4"},
      {"0x03", 0x03, "\xC4ij\xE4l\xE4", "Äijälä", "\xC4ij\xE4"},
      {"0x01", 0x01, "\x8Eij\x84l\x84", "Äijälä", "\x8Eij\x84"},
      {"0x02", 0x02, "\x8Eij\x84l\x84 \x9D\x9E", "Äijälä Ø×", "\x8Eij\x84"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pelto"));
    oneRecordMap(path, "1252");
    QByteArray dbf = bytesOf(path + QStringLiteral(".dbf"));
    dbf[29] = char(c.languageByte);
    dbf.replace(kHeader + kText, 40, c.text.leftJustified(40, ' '));
    rewrite(path + QStringLiteral(".dbf"), dbf);
    QFile::remove(path + QStringLiteral(".cpg"));

    std::shared_ptr<DrawingTable> t;
    try {
      t = DrawingTable::open(path);
    } catch (const Error& e) {
      FAIL() << e.description().toStdString();
    }
    EXPECT_EQ(t->record(1)[Field::Text], QString::fromUtf8(c.read));
    t->edit(1).set(int(Field::Descr), QStringLiteral("Äijä"), 40);
    auto r = readBack(*t);
    const QByteArray written = bytesOf(path + QStringLiteral(".dbf"));
    EXPECT_EQ(uchar(written[29]), c.languageByte);
    EXPECT_EQ(field(written, 1, kDescr, 24), c.aija.leftJustified(24, ' '));
    EXPECT_EQ(field(written, 1, kText, 40), c.text.leftJustified(40, ' '));
    EXPECT_EQ(r->record(1)[Field::Text], QString::fromUtf8(c.read));
    EXPECT_EQ(r->record(1)[Field::Descr], QStringLiteral("Äijä"));
  }
}

// 41 bytes of UTF-8 into TEXT's 40: the last "ä" goes whole, never half.
TEST(DrawingTableFrame, AUtf8TextLongerThanItsFieldIsCutBetweenCharacters) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("pelto"));
  auto t = oneRecordMap(path, "UTF-8");
  ASSERT_EQ(t->codePage(), text::CodePage::Utf8);
  t->edit(1).set(int(Field::Text), QStringLiteral("a") + QString(20, u'ä'), 40);
  auto r = readBack(*t);
  const QByteArray text = field(bytesOf(path + QStringLiteral(".dbf")), 1, kText, 40);
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString decoded = utf8(text);
  EXPECT_FALSE(utf8.hasError()) << text.toHex().toStdString();
  EXPECT_EQ(decoded, QStringLiteral("a") + QString(19, u'ä') + u' ');
  const QString read = r->record(1)[Field::Text];
  EXPECT_EQ(read, QStringLiteral("a") + QString(19, u'ä'));
  EXPECT_FALSE(read.contains(QChar::ReplacementCharacter));
  EXPECT_EQ(t->record(1)[Field::Text], read) << "in memory as on the disk";
}

// A UTF-8 map edited at random with texts of blanks and letters of one to
// three bytes, longer and shorter than their fields, a cut landing on a
// blank among them: after each write every record in memory is the one the
// file gives back.
TEST(DrawingTableFrame, AfterAWriteTheRecordsInMemoryAreThoseOfTheFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("pelto"));
  auto t = oneRecordMap(path, "UTF-8");
  ASSERT_EQ(t->codePage(), text::CodePage::Utf8);
  // The first: a cut at 40 bytes ends at the blank before "bb".
  t->edit(1).set(int(Field::Text), QStringLiteral("a") + QString(19, u'ä') + QStringLiteral(" bb"),
                 40);
  const QString letters[] = {QStringLiteral("a"), QStringLiteral("ä"), QStringLiteral("€"),
                             QStringLiteral(" "), QStringLiteral("  ")};
  const int fields[] = {int(Field::Layer), int(Field::Descr), int(Field::Text)};
  std::mt19937 rng(7);
  for (int round = 0; round < 20; ++round) {
    for (int k = 0; k < 30; ++k) {
      const int n = t->size() == 0 || rng() % 3 == 0 ? t->append() : 1 + int(rng() % t->size());
      QString s;
      for (int i = int(rng() % 45); i > 0; --i) s += letters[rng() % std::size(letters)];
      t->edit(n).set(fields[rng() % std::size(fields)], s, 40);
    }
    auto r = readBack(*t);
    ASSERT_EQ(r->size(), t->size());
    for (int n = 1; n <= t->size(); ++n)
      for (int f = 0; f < cad::kFieldCount; ++f)
        ASSERT_EQ(t->record(n).f[size_t(f)], r->record(n).f[size_t(f)])
            << "round " << round << ", record " << n << ", field " << cad::fieldName(f);
  }
}

}  // namespace frame_test
