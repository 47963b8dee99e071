// SPDX-License-Identifier: MIT
// The drawing-table file pair: what is written, what is refused, and the
// index that is rebuilt rather than trusted.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <optional>
#include <random>
#include <system_error>
#include <thread>

#include "platform/DiskSteps.h"
#include "platform/Error.h"
#include "platform/FileEvidence.h"
#include "platform/FilePatch.h"
#include "platform/cad/DrawingTable.h"
#include "platform/cad/DrawingTableFiles.h"
#include "platform/text/CodePage.h"
#include "support/ChildProcess.h"
#include "support/FailOneStep.h"
#include "support/FileSizeLimit.h"
#include "support/TestFiles.h"

using namespace ralvo;
using cad::DrawingTable;
using cad::Field;

namespace {

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
  QFile::remove(path);  // a new inode, as any rewrite makes
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

int addRecord(DrawingTable& t, std::initializer_list<std::pair<Field, QString>> fields) {
  const int n = t.append();
  for (const auto& [k, v] : fields) t.edit(n).set(int(k), v, t.textWidth());
  return n;
}

// Up to `most` random steps: records added with a key of the lists, keys
// changed, records deleted.
void churn(DrawingTable& t, std::mt19937& rng, int most, const QStringList& sections,
           const QStringList& ids) {
  auto pick = [&rng](const QStringList& l) { return l[int(rng() % unsigned(l.size()))]; };
  for (int k = int(rng() % unsigned(most)); k > 0; --k) {
    const unsigned op = rng() % 10;
    if (op < 6 || t.size() == 0) {
      addRecord(t, {{Field::Section, pick(sections)}, {Field::Id, pick(ids)}});
    } else if (op < 8) {
      t.edit(1 + int(rng() % unsigned(t.size()))).set(int(Field::Id), pick(ids), 40);
    } else {
      t.remove(1 + int(rng() % unsigned(t.size())));
    }
  }
}

// The table written, then read from its file (a rewrite: not the cached one).
std::shared_ptr<DrawingTable> writtenAndRead(DrawingTable& t) {
  t.commit();
  const QString dbf = t.path() + QStringLiteral(".dbf");
  writeAll(dbf, readAll(dbf));
  return DrawingTable::open(t.path());
}

// A small map: a layer, a polygon with two corners and a text.
std::shared_ptr<DrawingTable> sample(const QString& path, int width = 40) {
  auto t = std::make_shared<DrawingTable>(path, width);
  addRecord(*t, {{Field::Section, "L"}, {Field::Id, "1"}, {Field::Descr, "LOHKOT"}});
  addRecord(*t, {{Field::Section, "E"}, {Field::Id, "F0000000"}, {Field::Layer, "1"}});
  addRecord(*t, {{Field::Section, "P"}, {Field::Id, "F0000000"}, {Field::Vx1, "1.5"}});
  addRecord(*t, {{Field::Section, "P"}, {Field::Id, "F0000000"}, {Field::Vx1, "-2"}});
  addRecord(*t, {{Field::Section, "E"},
                 {Field::Id, "G1"},
                 {Field::Text, QStringLiteral("Äijälän pelto, 12 ha – ő")}});
  return t;
}

// The live records' key as the table reads it.
QString keyOf(const DrawingTable& table, int n) {
  const auto r = table.record(n);
  return r[Field::Section] + r[Field::Id];
}

// The walks in key order, the lookups and the key comparisons answer as a
// sort and a scan of the live records by key.
void checkKeyOrderedWalks(const DrawingTable& table, const QStringList& prefixes,
                          std::mt19937& rng) {
  std::vector<std::pair<QString, int>> live;
  for (int n = 1; n <= table.size(); ++n)
    if (!table.record(n).deleted) live.emplace_back(keyOf(table, n), n);
  std::stable_sort(live.begin(), live.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const QString& prefix : prefixes) {
    std::vector<quint32> want;
    std::vector<quint32> wantRuns;
    for (const auto& [key, n] : live) {
      if (!key.startsWith(prefix)) continue;
      if (want.empty() || keyOf(table, int(want.back())) != key)
        wantRuns.push_back(quint32(want.size()));
      want.push_back(quint32(n));
    }
    std::vector<quint32> runs{99};
    const auto walked = table.startingWith(prefix, &runs);
    ASSERT_EQ(std::vector<quint32>(walked.begin(), walked.end()), want) << prefix.toStdString();
    ASSERT_EQ(runs, wantRuns) << prefix.toStdString();
    const auto alone = table.startingWith(prefix);
    ASSERT_EQ(std::vector<quint32>(alone.begin(), alone.end()), want);
  }
  const auto sign = [](int v) { return (v > 0) - (v < 0); };
  for (int i = 0; i < 200 && table.size() > 0; ++i) {
    const int a = 1 + int(rng() % unsigned(table.size()));
    const int b = 1 + int(rng() % unsigned(table.size()));
    for (const int skip : {0, 1, 2})
      ASSERT_EQ(sign(table.compareKeys(a, b, skip)),
                sign(keyOf(table, a).mid(skip).compare(keyOf(table, b).mid(skip))))
          << keyOf(table, a).toStdString() << " " << keyOf(table, b).toStdString() << " " << skip;
  }
  for (int n = 1; n <= table.size(); ++n) {
    if (table.record(n).deleted) continue;
    const QString key = keyOf(table, n);
    ASSERT_NE(table.seek(key), 0) << key.toStdString();
    const std::vector<int> all = table.all(key);
    ASSERT_TRUE(std::find(all.begin(), all.end(), n) != all.end()) << key.toStdString();
  }
}

}  // namespace

TEST(DrawingTable, WritesThePairAndReadsItBack) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("pelto"));
  auto t = sample(path);
  t->commit();
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
            QStringList({QStringLiteral("pelto.cpg"), QStringLiteral("pelto.dbf"),
                         QStringLiteral("pelto.ndx")}));
  const QByteArray dbf = readAll(path + QStringLiteral(".dbf"));
  EXPECT_EQ(uchar(dbf[29]), 87);  // the Windows-1252 language driver
  EXPECT_TRUE(dbf.contains("\xC4ij\xE4l\xE4n pelto, 12 ha \x96 ?"));

  // Read from the files, not from the cache of the unchanged file.
  writeAll(path + QStringLiteral(".dbf"), dbf);
  auto r = DrawingTable::open(path);
  EXPECT_NE(r.get(), t.get());
  ASSERT_EQ(r->size(), 5);
  EXPECT_EQ(r->textWidth(), 40);
  EXPECT_EQ(r->record(5)[Field::Text], QStringLiteral("Äijälän pelto, 12 ha – ?"));
  EXPECT_EQ(r->record(3).x1, 1.5);
  EXPECT_EQ(r->all(QStringLiteral("PF0000000")), std::vector<int>({3, 4}));
  EXPECT_EQ(r->seek(QStringLiteral("EG1")), 5);
  EXPECT_EQ(r->seek(QStringLiteral("EG")), 0);
  // The next open of the unchanged file reuses the records.
  EXPECT_EQ(DrawingTable::open(path).get(), r.get());
}

// The code page a table names: its .cpg, else its language byte. Ours says
// 1252 both ways; one another program saved in UTF-8, 850 or 437 is read in
// it and written back in it (its byte and .cpg kept); any other is refused
// in words with its files untouched.
TEST(DrawingTable, ATableIsReadAndWrittenInTheCodePageItNames) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("pelto"));
  sample(path)->commit();
  EXPECT_EQ(readAll(path + QStringLiteral(".cpg")), QByteArray("1252"));
  EXPECT_EQ(uchar(readAll(path + QStringLiteral(".dbf"))[29]), 0x57);
  const QByteArray own = readAll(path + QStringLiteral(".dbf"));
  const struct {
    const char* what;
    uchar languageByte;
    const char* cpg;         // null: none beside it
    QByteArray descr, text;  // of record 5 as the file holds them
    const char* descrRead;   // the DESCR read; null when refused
    QByteArray aija;         // "Äijä" in the code page
    const char* cpgAfter;    // the .cpg after a write
    const char* refused = "";
  } cases[] = {
      {"UTF-8 by its .cpg", 0x00, "UTF-8\r\n", "\xC3\xA4\xC3\xA4ni \xE2\x82\xAC", "M\xC3\xB6kki",
       "ääni €", "\xC3\x84ij\xC3\xA4", "UTF-8"},
      {"850 by its byte", 0x02, nullptr, "\x84\x84ni", "M\x94kki", "ääni", "\x8Eij\x84", "850"},
      {"437 by its .cpg", 0x00, "OEM 437", "\x84\x84ni", "M\x94kki", "ääni", "\x8Eij\x84", "437"},
      {"1252 by its .cpg over another byte", 0x65, "ANSI 1252", "\xE4\xE4ni", "M\xF6kki", "ääni",
       "\xC4ij\xE4", "1252"},
      {"866 by its byte",
       0x65,
       nullptr,
       "\xA0",
       "x",
       nullptr,
       {},
       nullptr,
       "Karttataulun pelto.dbf merkistöä (koodisivun tunnus 0x65) ei tueta. Tallenna taulu "
       "merkistössä UTF-8, 1252, 850 tai 437."},
      {"1251 by its .cpg",
       0x57,
       "CP1251",
       "\xE4",
       "x",
       nullptr,
       {},
       nullptr,
       "Karttataulun pelto.dbf merkistöä (CP1251) ei tueta. Tallenna taulu merkistössä UTF-8, "
       "1252, 850 tai 437."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QByteArray dbf = own;
    dbf[29] = char(c.languageByte);
    // Records of 234 bytes after a header of 417; DESCR at 34, TEXT at 194.
    dbf.replace(417 + 4 * 234 + 34, 24, c.descr.leftJustified(24, ' '));
    dbf.replace(417 + 4 * 234 + 194, 40, c.text.leftJustified(40, ' '));
    writeAll(path + QStringLiteral(".dbf"), dbf);
    QFile::remove(path + QStringLiteral(".cpg"));
    if (c.cpg) writeAll(path + QStringLiteral(".cpg"), c.cpg);
    if (!c.descrRead) {
      try {
        DrawingTable::open(path);
        ADD_FAILURE() << "opened";
      } catch (const Error& e) {
        EXPECT_EQ(e.number(), 321);
        EXPECT_EQ(e.description(), QString::fromUtf8(c.refused));
      }
      EXPECT_EQ(readAll(path + QStringLiteral(".dbf")), dbf);
      EXPECT_EQ(readAll(path + QStringLiteral(".cpg")), QByteArray(c.cpg));
      continue;
    }
    auto t = DrawingTable::open(path);
    EXPECT_EQ(t->record(5)[Field::Descr], QString::fromUtf8(c.descrRead));
    EXPECT_EQ(t->record(5)[Field::Text], QStringLiteral("Mökki"));
    // A change is written in the same code page; the rest stays as it was.
    t->edit(5).set(int(Field::Descr), QStringLiteral("Äijä"), t->textWidth());
    auto r = writtenAndRead(*t);
    const QByteArray written = readAll(path + QStringLiteral(".dbf"));
    EXPECT_EQ(uchar(written[29]), c.languageByte);
    EXPECT_EQ(written.mid(417 + 4 * 234 + 34, 24), c.aija.leftJustified(24, ' '));
    EXPECT_EQ(written.mid(417 + 4 * 234 + 194, 40), c.text.leftJustified(40, ' '));
    EXPECT_EQ(readAll(path + QStringLiteral(".cpg")), QByteArray(c.cpgAfter));
    EXPECT_EQ(r->record(5)[Field::Descr], QStringLiteral("Äijä"));
    EXPECT_EQ(r->record(5)[Field::Text], QStringLiteral("Mökki"));
    EXPECT_EQ(r->record(1)[Field::Descr], QStringLiteral("LOHKOT"));
  }
}

TEST(DrawingTable, FieldsWrittenByAnotherProgramReadCutAtANulAndTrimmed) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("pelto"));
  sample(path)->commit();
  QByteArray dbf = readAll(path + QStringLiteral(".dbf"));
  // Records of 234 bytes after a header of 417; LAYER at 18, DESCR at 34.
  const auto field = [&](int record, int at, int width, const QByteArray& text) {
    dbf.replace(417 + (record - 1) * 234 + at, width, text.leftJustified(width, ' '));
  };
  dbf[417 + 234] = '*';  // the second record deleted
  field(3, 18, 16, QByteArray("ab\0cd", 5));
  field(3, 34, 24, "  kaksi  sanaa ");
  field(4, 34, 24, "  kaksi  sanaa ");  // as the record before it
  field(5, 34, 24, "\xE4\xE4ni \x80");
  writeAll(path + QStringLiteral(".dbf"), dbf);
  auto t = DrawingTable::open(path);
  EXPECT_TRUE(t->record(2).deleted);
  EXPECT_FALSE(t->record(3).deleted);
  EXPECT_EQ(t->record(3)[Field::Layer], QStringLiteral("ab"));
  EXPECT_EQ(t->record(3)[Field::Descr], QStringLiteral("kaksi  sanaa"));
  EXPECT_EQ(t->record(4)[Field::Descr], QStringLiteral("kaksi  sanaa"));
  EXPECT_EQ(t->record(4)[Field::Layer], QString());
  EXPECT_EQ(t->record(5)[Field::Descr], QStringLiteral("ääni €"));
  EXPECT_EQ(t->record(4).x1, -2);

  // Blanks on either side of a text, fewer and more than eight, and a field
  // of blanks only: the fourth record's TEXT (at 194, 40 wide), with a blank
  // after it (the next record's mark).
  for (const int before : {0, 1, 7, 8, 9, 16, 17, 39})
    for (const int after : {0, 1, 7, 8, 9, 16, 17, 38})
      for (const QByteArray& text : {QByteArray("x"), QByteArray("a  b"), QByteArray()}) {
        if (before + text.size() + after > 40) continue;
        const QByteArray padded = QByteArray(before, ' ') + text + QByteArray(after, ' ');
        dbf.replace(417 + 3 * 234 + 194, 40, padded.leftJustified(40, ' '));
        const QString casePath =
            dir.filePath(QStringLiteral("t%1_%2_%3").arg(before).arg(after).arg(text.size()));
        sample(casePath)->commit();
        writeAll(casePath + QStringLiteral(".dbf"), dbf);
        EXPECT_EQ(DrawingTable::open(casePath)->record(4)[Field::Text], QString::fromLatin1(text))
            << before << " blanks before, " << after << " after";
      }
}

TEST(DrawingTable, NumbersAreTheShortestTextThatReadsBackTheSame) {
  for (const double v : {0.0, 6.0, 12.5, -0.1, 1.0 / 3, 1e-7, 123456789.125, 2.5e-300}) {
    const QString t = cad::numberText(v);
    EXPECT_LE(t.size(), 24);
    cad::DrawingRecord r;
    r.set(int(Field::Vx1), t, 40);
    EXPECT_EQ(r.x1, std::fabs(v) > cad::kCoordinateLimit ? 0 : v) << t.toStdString();
  }
  EXPECT_EQ(cad::numberText(6), QStringLiteral("6"));
  EXPECT_EQ(cad::numberText(0.1), QStringLiteral("0.1"));
}

TEST(DrawingTable, FieldsAreCutToTheirWidthAndInsaneCoordinatesMakeARecordInert) {
  cad::DrawingRecord r;
  r.set(int(Field::Text), QStringLiteral("  kaksikymmentä merkkiä ja yli  "), 20);
  EXPECT_EQ(r[Field::Text], QStringLiteral("kaksikymmentä merk"));  // the blanks count
  r.set(int(Field::Descr), QStringLiteral("VERTEX") + QStringLiteral("7").rightJustified(18), 40);
  EXPECT_EQ(r[Field::Descr].right(10).trimmed(), QStringLiteral("7"));
  for (const char* bad : {"1E+9", "-100000001", "1E+400"}) {
    r.set(int(Field::Vy2), QLatin1String(bad), 40);
    EXPECT_FALSE(r.valid) << bad;
  }
  r.set(int(Field::Vy2), QStringLiteral("-100000000"), 40);
  EXPECT_TRUE(r.valid);
}

TEST(DrawingTable, RefusesFilesThatAreNotDrawingTablesWithoutWritingThem) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("vieras"));
  const QByteArray good = sample(path)->dbfBytes();
  struct Case {
    const char* what;
    QByteArray bytes;
  };
  std::vector<Case> cases;
  auto changed = [&](int at, char value) {
    QByteArray b = good;
    b[at] = value;
    return b;
  };
  cases.push_back({"empty", QByteArray()});
  cases.push_back({"text", QByteArray("SECTION;ID;LAYER\nE;F0000000;1\n")});
  cases.push_back({"a numeric field", changed(32 + 32 * 6 + 11, 'N')});
  cases.push_back({"another field name", changed(32 + 32 * 2, 'K')});
  cases.push_back({"TEXT 30 wide", changed(32 + 32 * 11 + 16, 30)});
  cases.push_back({"more records than bytes", changed(4, 6)});
  cases.push_back({"cut short", good.left(good.size() - 10)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeAll(path + QStringLiteral(".dbf"), c.bytes);
    QFile::remove(path + QStringLiteral(".ndx"));
    try {
      DrawingTable::open(path);
      ADD_FAILURE() << "opened";
    } catch (const Error& e) {
      EXPECT_EQ(e.description(), QStringLiteral("Tiedosto vieras.dbf ei ole karttataulu."));
    }
    EXPECT_EQ(readAll(path + QStringLiteral(".dbf")), c.bytes);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".ndx")));
  }
  EXPECT_THROW(DrawingTable::open(dir.filePath(QStringLiteral("puuttuu"))), Error);
}

TEST(DrawingTable, AnIndexThatDoesNotMatchIsRewrittenNeverTrusted) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("pelto"));
  auto t = sample(path);
  t->commit();
  const QString ndx = path + QStringLiteral(".ndx");
  const QByteArray right = readAll(ndx);
  const QByteArray dbf = readAll(path + QStringLiteral(".dbf"));
  QByteArray stale = right;
  stale[20] = char(stale[20] ^ 1);  // the hash of another .dbf
  QByteArray lying = right;
  lying[lying.size() - 4] = 1;                              // a key pointing at the wrong record
  const QByteArray trailing = right + QByteArray(1, '\0');  // bytes past the last key
  for (const QByteArray& bad :
       {QByteArray(), QByteArray("roskaa"), stale, lying, right.left(30), trailing}) {
    if (bad.isEmpty())
      QFile::remove(ndx);
    else
      writeAll(ndx, bad);
    writeAll(path + QStringLiteral(".dbf"), dbf);
    auto r = DrawingTable::open(path);
    EXPECT_EQ(r->seek(QStringLiteral("EG1")), 5);
    EXPECT_EQ(readAll(ndx), right);
  }
}

// A farm's map is thousands of records, stored 2 MB of the file at a time
// (8,962 records of 234 bytes a piece), four pieces to a read, each piece on
// a thread of its own and taken back in file order: 37,000 records are two
// reads, the second cut short, and five pieces. LAYER cycles by three, so
// that no piece begins as the one before it.
TEST(DrawingTable, AMapOfManyPiecesReadsBackEveryRecord) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("pelto"));
  auto t = std::make_shared<DrawingTable>(path, 40);
  for (int n = 1; n <= 37000; ++n)
    addRecord(*t, {{Field::Section, QStringLiteral("P")},
                   {Field::Id, QStringLiteral("F%1").arg(n / 20, 7, 10, QLatin1Char('0'))},
                   {Field::Layer, QString::number(n % 3)},
                   {Field::Vx1, QString::number(n)}});
  t->commit();
  // Read from the file, not from the cache of the unchanged file.
  writeAll(path + QStringLiteral(".dbf"), readAll(path + QStringLiteral(".dbf")));
  auto r = DrawingTable::open(path);
  ASSERT_NE(r.get(), t.get());
  ASSERT_EQ(r->size(), t->size());
  for (int n = 1; n <= t->size(); ++n)
    for (int k = 0; k < cad::kFieldCount; ++k)
      ASSERT_EQ(r->record(n).f[size_t(k)], t->record(n).f[size_t(k)])
          << "record " << n << ", " << cad::fieldName(k);
}

TEST(DrawingTable, DeletedRecordsLeaveTheIndexAndGoAtThePack) {
  QTemporaryDir dir;
  auto t = sample(dir.filePath(QStringLiteral("pelto")));
  t->remove(3);
  EXPECT_EQ(t->all(QStringLiteral("PF0000000")), std::vector<int>({4}));
  t->commit();
  auto r = DrawingTable::open(t->path());
  EXPECT_TRUE(r->record(3).deleted);
  r->pack();
  EXPECT_EQ(r->size(), 4);
  EXPECT_EQ(r->seek(QStringLiteral("EG1")), 4);
  r->rollback();
  EXPECT_EQ(r->size(), 5);
}

// The index follows appends, edits of key fields (through a reference held
// until the next lookup), deletions, packs and rollbacks: after every step
// seek and all answer as a scan of the records does.
TEST(DrawingTable, IndexKeptUpToDateAnswersAsAScanOfTheRecords) {
  QTemporaryDir dir;
  auto t = sample(dir.filePath(QStringLiteral("pelto")));
  const QStringList sections = {"E", "P", "L", ""};
  const QStringList ids = {"F0000000", "F0000001", "G1", "G2", ""};
  auto scan = [&](const QString& key) {
    std::vector<int> out;
    for (int n = 1; n <= t->size(); ++n) {
      const auto& r = t->record(n);
      if (!r.deleted && r[Field::Section] + r[Field::Id] == key) out.push_back(n);
    }
    return out;
  };
  std::mt19937 rng(67);
  auto pick = [&rng](const QStringList& l) { return l[int(rng() % unsigned(l.size()))]; };
  auto anyRecord = [&] { return 1 + int(rng() % unsigned(t->size())); };
  t->savepoint();
  for (int step = 0; step < 3000; ++step) {
    const unsigned op = rng() % 100;
    if (op < 30) {
      const int n = t->append();
      t->edit(n).set(int(Field::Section), pick(sections), t->textWidth());
      if (rng() % 4) t->edit(n).set(int(Field::Id), pick(ids), t->textWidth());
    } else if (op < 60) {
      auto& r = t->edit(anyRecord());
      r.set(int(Field::Id), pick(ids), t->textWidth());
      if (rng() % 2) r.set(int(Field::Section), pick(sections), t->textWidth());
    } else if (op < 75) {
      t->edit(anyRecord()).set(int(Field::Vx1), QString::number(step), t->textWidth());
    } else if (op < 90) {
      t->remove(anyRecord());
    } else if (op < 93) {
      t->pack();
      if (t->size() == 0) t->append();
    } else if (op < 96) {
      t->rollback();
    } else if (op < 98) {
      t->savepoint();
    } else {
      t->edit(anyRecord()).deleted = false;
    }
    if (rng() % 3) continue;  // several changes between lookups too
    for (const QString& s : sections)
      for (const QString& id : ids) {
        const std::vector<int> want = scan(s + id);
        ASSERT_EQ(t->all(s + id), want) << "step " << step << " key " << (s + id).toStdString();
        ASSERT_EQ(t->seek(s + id), want.empty() ? 0 : want.front()) << "step " << step;
      }
  }
}

// A failed write says why, with the errno behind it (a full disk as the
// runtime's 61), and leaves both files as they were; the records keep their
// changes and the next write that succeeds stores them. An index that cannot
// be built (a failed allocation) writes no pair at all.
TEST(DrawingTable, AFailedWriteTellsItsCauseAndLeavesBothFiles) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("pelto"));
  auto t = sample(path);
  t->commit();
  const QByteArray dbf = readAll(path + QStringLiteral(".dbf"));
  const QByteArray ndx = readAll(path + QStringLiteral(".ndx"));
  const struct {
    const char* what;
    int error;  // of every file step; 0: the index fails
    int number;
    const char* text;
  } cases[] = {
      {"full disk", ENOSPC, 61,
       "Tiedostoa pelto.dbf ei voitu kirjoittaa: levyllä ei ole tarpeeksi tilaa"},
      {"file too large", EFBIG, 61,
       "Tiedostoa pelto.dbf ei voitu kirjoittaa: levyllä ei ole tarpeeksi tilaa"},
      {"device error", EIO, 75, "Tiedostoa pelto.dbf ei voitu kirjoittaa: levy- tai verkkovirhe"},
      {"index not built", 0, 75, "Tiedostoa pelto.dbf ei voitu kirjoittaa"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    addRecord(*t, {{Field::Section, "E"}, {Field::Id, QString::fromLatin1(c.what)}});
    const int records = t->size();
    if (c.error)
      files::testing::setStepHook([&c](files::testing::Step) { return c.error; });
    else
      cad::testing::failIndexBuild(true);
    std::optional<cad::WriteError> seen;
    try {
      t->commit();
    } catch (const cad::WriteError& e) {
      seen = e;
    }
    files::testing::setStepHook({});
    cad::testing::failIndexBuild(false);
    ASSERT_TRUE(seen) << "the write reported no failure";
    EXPECT_EQ(seen->osError(), c.error);
    EXPECT_EQ(seen->number(), c.number);
    EXPECT_EQ(seen->description(), QString::fromUtf8(c.text));
    EXPECT_EQ(seen->file(), path + QStringLiteral(".dbf"));
    EXPECT_EQ(readAll(path + QStringLiteral(".dbf")), dbf);
    EXPECT_EQ(readAll(path + QStringLiteral(".ndx")), ndx);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              QStringList({QStringLiteral("pelto.cpg"), QStringLiteral("pelto.dbf"),
                           QStringLiteral("pelto.ndx")}));
    EXPECT_TRUE(t->changed());
    EXPECT_EQ(t->size(), records);
  }
  t->commit();
  EXPECT_EQ(readAll(path + QStringLiteral(".dbf")), t->dbfBytes());
  EXPECT_EQ(readAll(path + QStringLiteral(".ndx")), t->ndxBytes());
  EXPECT_TRUE(readAll(path + QStringLiteral(".dbf")).contains("index not built"));
}

// A write lays out again only the records changed since the last one. After
// each write, whatever came between (appends, edits, deletions, packs,
// rollbacks, a failed write, another writer's pair read again), the files
// hold what a whole layout of the records makes; a failed write leaves them
// as they were, and none goes over another writer's pair.
TEST(DrawingTable, EveryWriteHoldsTheRecordsAsAWholeLayoutOfThem) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("pelto"));
  auto t = sample(path);
  t->commit();
  const QStringList texts = {
      "", "E", "F0000001", "1.25", QStringLiteral("Äijälän pelto – ő"), QString(45, u'x')};
  std::mt19937 rng(74);
  auto pick = [&rng](const QStringList& l) { return l[int(rng() % unsigned(l.size()))]; };
  auto anyRecord = [&] { return 1 + int(rng() % unsigned(t->size())); };
  auto change = [&] {
    const unsigned op = rng() % 10;
    if (op < 4) {
      addRecord(*t, {{Field::Section, pick(texts)}, {Field(rng() % 12), pick(texts)}});
    } else if (op < 8) {
      t->edit(anyRecord()).set(int(rng() % 12), pick(texts), t->textWidth());
    } else if (op < 9) {
      t->remove(anyRecord());
    } else {
      t->edit(anyRecord()).deleted = false;
    }
  };
  auto filesHold = [&](const QByteArray& dbf, const QByteArray& ndx) {
    return readAll(path + QStringLiteral(".dbf")) == dbf &&
           readAll(path + QStringLiteral(".ndx")) == ndx;
  };
  for (int step = 0; step < 300; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    const unsigned op = rng() % 100;
    for (unsigned k = rng() % 4; k > 0; --k) change();
    if (op < 8) {
      t->pack();
    } else if (op < 16) {
      t->savepoint();
      for (unsigned k = 1 + rng() % 4; k > 0; --k) change();
      t->rollback();
    } else if (op < 22) {
      // Refused at its first write: the old pair stays.
      const QByteArray dbf = readAll(path + QStringLiteral(".dbf"));
      const QByteArray ndx = readAll(path + QStringLiteral(".ndx"));
      addRecord(*t, {{Field::Id, QString::number(step)}});
      files::testing::setStepHook([](files::testing::Step) { return ENOSPC; });
      EXPECT_THROW(t->commit(), Error);
      files::testing::setStepHook({});
      ASSERT_TRUE(filesHold(dbf, ndx));
    } else if (op < 30) {
      // With the records written, a write refused at one of its steps, of an
      // edit then undone by hand or by a rollback, so that the records are
      // those of the files again, or of a new record. The old .dbf stays, the
      // whole pair when the .ndx was not renamed yet; a failed sync of the
      // folder after both renames is a write that happened.
      using files::testing::Step;
      t->commit();
      ASSERT_TRUE(filesHold(t->dbfBytes(), t->ndxBytes()));
      const QByteArray dbf = readAll(path + QStringLiteral(".dbf"));
      const QByteArray ndx = readAll(path + QStringLiteral(".ndx"));
      const unsigned undo = rng() % 3;
      t->savepoint();
      const int n = anyRecord(), k = int(rng() % 12);
      const QString was = t->record(n).f[size_t(k)];
      if (undo == 0)
        addRecord(*t, {{Field::Id, QString::number(step)}});
      else
        t->edit(n).set(k, pick(texts), t->textWidth());
      std::optional<Step> failed;
      int renamedBefore = 0;
      bool refused = false;
      {
        const test::FailOneStep fail(1 + int(rng() % 7));
        try {
          t->commit();
        } catch (const Error&) {
          refused = true;
        }
        failed = fail.failed();
        renamedBefore = fail.renamedBefore();
      }
      EXPECT_EQ(refused, failed && *failed != Step::FolderSync);
      if (refused) {
        ASSERT_EQ(readAll(path + QStringLiteral(".dbf")), dbf);
        if (renamedBefore == 0) {
          ASSERT_EQ(readAll(path + QStringLiteral(".ndx")), ndx);
        }
      } else {
        ASSERT_TRUE(filesHold(t->dbfBytes(), t->ndxBytes()));
      }
      if (undo == 1) t->edit(n).set(k, was, t->textWidth());
      if (undo == 2) t->rollback();
      t->commit();
      ASSERT_TRUE(filesHold(t->dbfBytes(), t->ndxBytes()));
      change();  // the next real change
    } else if (op < 34) {
      // Another writer's pair in between: nothing is written over it, and
      // the table read again goes on from there.
      auto other = sample(path);
      addRecord(*other,
                {{Field::Section, QStringLiteral("E")}, {Field::Id, QString::number(step)}});
      other->commit();
      const QByteArray theirs = readAll(path + QStringLiteral(".dbf"));
      addRecord(*t, {{Field::Id, QString::number(step)}});
      EXPECT_THROW(t->commit(), cad::ChangedOnDiskError);
      ASSERT_EQ(readAll(path + QStringLiteral(".dbf")), theirs);
      t = DrawingTable::open(path);
      change();
    }
    if (rng() % 3) continue;  // several rounds of changes in one write too
    t->commit();
    ASSERT_TRUE(filesHold(t->dbfBytes(), t->ndxBytes()));
  }
}

// The highest number of a key series answers as trying each number does,
// among duplicates, deleted records, other sections and keys that only look
// like the series.
TEST(DrawingTable, HighestNumberAnswersAsTryingEveryNumber) {
  const QStringList ids = {"F0000000", "F0000001",  "F0000002", "F0000004", "F0000000X",
                           "F000000A", "F00000003", "F000003",  "F",        "G0000001",
                           "F0000010", "F9999999",  "f0000020"};
  std::mt19937 rng(7);
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    DrawingTable t(QStringLiteral("x"), 40);
    for (int k = int(rng() % 12); k > 0; --k) {
      const int n = addRecord(t, {{Field::Section, rng() % 5 ? "E" : "P"},
                                  {Field::Id, ids[int(rng() % unsigned(ids.size()))]}});
      if (rng() % 6 == 0) t.remove(n);
    }
    int highest = -1;
    for (const int n : {0, 1, 2, 3, 4, 10, 20, 9999999})
      if (t.seek(QStringLiteral("EF") + QString::number(n).rightJustified(7, u'0'))) highest = n;
    EXPECT_EQ(t.highestNumber(QStringLiteral("EF"), 7), highest);
  }
}

TEST(DrawingTable, TheFilesHoldTheBytesTheyAlwaysHeld) {
  // Digests of the .dbf and .ndx as the table writes them (the .ndx naming
  // the .dbf by its pieces' digests since its mark 02): the sample (Finnish
  // letters, a character the code page lacks); with a record deleted, a
  // field filled to its width and one cut; the same at TEXT width 20; an
  // empty table.
  const char* const kDigests[][2] = {
      {"58a2cc4a1f128b2d10f009088e2585b3d5da44b9a8d5cb5dec8b150ab4631ef6",
       "5a728538236a697e23f5ca611037c5c94c6c08e67ad3b477e84ed1435be1001a"},
      {"58071b2b79566386bcf7f688960acdd44e93c7d9be285f7fbc0dc390aed7ced6",
       "1360749390df14f500e3729b9d54ded1d4442a26bc193a48e3d859b3d4669d79"},
      {"ab2e54101fd7e01befdaaf0bb33258c40bfa535cd42e45205ddd9c88a7b240e4",
       "7e59b1769c5dcc3daf9368dc8f6839c6f430a85db966cb68dfc1382b26305d2e"},
      {"d8acb914f7b0af19e1c35eed952f48ea1039973cb213df3a908c4a1b3cfe70f4",
       "775a30e488e2fda17af1333fd75b848d6d5a139ebf510894f8eb247629d903ec"},
  };
  QTemporaryDir dir;
  auto t = sample(dir.filePath(QStringLiteral("a")));
  std::vector<std::shared_ptr<DrawingTable>> tables{t};
  for (const int width : {40, 20}) {
    auto u = sample(dir.filePath(QStringLiteral("b%1").arg(width)), width);
    u->remove(3);
    addRecord(*u, {{Field::Descr, QString(24, u'Ö')}, {Field::Text, QString(45, u'x')}});
    tables.push_back(u);
  }
  tables.push_back(std::make_shared<DrawingTable>(dir.filePath(QStringLiteral("c")), 40));
  for (size_t i = 0; i < tables.size(); ++i) {
    const auto digest = [](const QByteArray& b) {
      return QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex();
    };
    EXPECT_EQ(digest(tables[i]->dbfBytes()), QByteArray(kDigests[i][0])) << i;
    EXPECT_EQ(digest(tables[i]->ndxBytes()), QByteArray(kDigests[i][1])) << i;
  }
}

// A coordinate whose text is its number's shortest is kept as the number,
// and runs of blanks are kept short: every text still reads back as it was
// set, from memory and from the file, and lays out the same bytes.
TEST(DrawingTable, TextsReadBackAsTheyWereSetWhateverFormTheyAreKeptIn) {
  const QStringList coordinates = {"3950.5316954888",
                                   "-0.000123456789",
                                   "12345678.9",
                                   "100000000",
                                   "1.2500000000",
                                   "0012.5000000",
                                   "1.0E+05",
                                   "1e+08",
                                   "0",
                                   "-2",
                                   "",
                                   "1e300",
                                   "abc",
                                   "1 2",
                                   "-.5"};
  const QStringList texts = {QStringLiteral("VERTEX") + QString(17, u' ') + QStringLiteral("1"),
                             "a   b",
                             "a  b",
                             "   ",
                             QString(40, u'z'),
                             QStringLiteral("Äijä   €   ő"),
                             ""};
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("pelto"));
  auto t = std::make_shared<DrawingTable>(path, 40);
  std::vector<cad::DrawingRecord> want;
  for (int i = 0; i < int(coordinates.size()); ++i) {
    const int n = t->append();
    cad::DrawingRecord& w = want.emplace_back();
    const auto set = [&](int k, const QString& text) {
      t->edit(n).set(k, text, 40);
      w.set(k, text, 40);
    };
    set(int(Field::Section), QStringLiteral("P"));
    set(int(Field::Id), QStringLiteral("F1"));
    for (int k = int(Field::Vx1); k <= int(Field::Rad); ++k)
      set(k, coordinates[(i + k) % coordinates.size()]);
    set(int(Field::Descr), texts[i % texts.size()]);
    set(int(Field::Text), texts[(i + 1) % texts.size()]);
  }
  t->commit();
  writeAll(path + QStringLiteral(".dbf"), readAll(path + QStringLiteral(".dbf")));
  auto r = DrawingTable::open(path);
  ASSERT_NE(r.get(), t.get());
  for (const auto& table : {t, r})
    for (int n = 1; n <= int(want.size()); ++n) {
      const cad::DrawingRecord& w = want[size_t(n - 1)];
      const auto got = table->record(n);
      for (int k = 0; k < cad::kFieldCount; ++k)
        ASSERT_EQ(got.f[size_t(k)], w.f[size_t(k)]) << "record " << n << ", " << cad::fieldName(k);
      EXPECT_EQ((std::array<double, 5>{got.x1, got.y1, got.x2, got.y2, got.rad}),
                (std::array<double, 5>{w.x1, w.y1, w.x2, w.y2, w.rad}))
          << "record " << n;
      EXPECT_EQ(got.valid, w.valid) << "record " << n;
    }
  EXPECT_EQ(r->dbfBytes(), t->dbfBytes());
}

// Keys of letters that the code page keeps above 0x7F sort by their
// characters in memory and by their bytes in the .ndx ("€" is the byte 0x80
// but U+20AC). After batches of appends, key edits and deletions between
// lookups, and after the table is read back, a lookup answers as a scan of
// the records and the .ndx lists every live record once in byte order.
TEST(DrawingTable, LookupsAnswerAsAScanAfterBatchesAndForKeysBeyondAscii) {
  const QStringList sections = {"E", "P", "Ä", "€", ""};
  const QStringList ids = {"F0000001", "F0000002", "Ä1", "€1", "ÿ", "Œ", "a", ""};
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("pelto"));
  auto t = std::make_shared<DrawingTable>(path, 40);
  std::mt19937 rng(93);
  auto check = [&](const DrawingTable& table) {
    std::vector<std::pair<QByteArray, int>> live;
    for (int n = 1; n <= table.size(); ++n) {
      const auto r = table.record(n);
      if (!r.deleted) live.emplace_back(text::toWindows1252(r[Field::Section] + r[Field::Id]), n);
    }
    for (const QString& s : sections)
      for (const QString& id : ids) {
        std::vector<int> want;
        for (const auto& [key, n] : live)
          if (key == text::toWindows1252(s + id)) want.push_back(n);
        ASSERT_EQ(table.all(s + id), want) << (s + id).toStdString();
        ASSERT_EQ(table.seek(s + id), want.empty() ? 0 : want.front());
      }
    const auto bytesBefore = [](const QByteArray& a, const QByteArray& b) {
      return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                          [](char x, char y) { return uchar(x) < uchar(y); });
    };
    std::stable_sort(live.begin(), live.end(),
                     [&](const auto& a, const auto& b) { return bytesBefore(a.first, b.first); });
    const QByteArray ndx = table.ndxBytes();
    std::vector<std::pair<QByteArray, int>> listed;
    qsizetype at = 48;
    ASSERT_GE(ndx.size(), at + 4);
    const auto* u = reinterpret_cast<const uchar*>(ndx.constData());
    const quint32 count = qFromLittleEndian<quint32>(u + at);
    at += 4;
    for (quint32 i = 0; i < count && at < ndx.size(); ++i) {
      const int length = u[at];
      listed.emplace_back(ndx.mid(at + 1, length),
                          int(qFromLittleEndian<quint32>(u + at + 1 + length)));
      at += 5 + length;
    }
    EXPECT_EQ(at, ndx.size());
    ASSERT_EQ(listed, live);
  };
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    churn(*t, rng, 60, sections, ids);
    check(*t);
    if (round % 10 == 9) {
      t = writtenAndRead(*t);
      check(*t);
    }
  }
}

// Every edit keeps the record anew; once the bytes left behind outweigh the
// records', the rest are laid out again. The records read as last set
// through any number of such rounds, and a write holds them.
TEST(DrawingTable, RecordsEditedOverAndOverReadAsLastSet) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("pelto"));
  auto t = std::make_shared<DrawingTable>(path, 40);
  std::vector<QString> want;
  for (int n = 1; n <= 3000; ++n) {
    want.push_back(QStringLiteral("alku %1").arg(n));
    addRecord(*t,
              {{Field::Section, "P"}, {Field::Id, QString::number(n)}, {Field::Text, want.back()}});
  }
  std::mt19937 rng(5);
  for (int round = 0; round < 12; ++round) {
    for (int n = 1; n <= t->size(); ++n) {
      if (rng() % 4 == 0) continue;
      want[size_t(n - 1)] = QStringLiteral("kierros %1 tietue %2 x")
                                .arg(round)
                                .arg(n)
                                .leftJustified(int(20 + rng() % 20), u'x');
      t->edit(n).set(int(Field::Text), want[size_t(n - 1)], 40);
    }
    for (int n = 1; n <= t->size(); ++n)
      ASSERT_EQ(t->record(n)[Field::Text], want[size_t(n - 1)]) << "round " << round << " " << n;
    ASSERT_EQ(t->seek(QStringLiteral("P2999")), 2999);
  }
  t->commit();
  writeAll(path + QStringLiteral(".dbf"), readAll(path + QStringLiteral(".dbf")));
  auto r = DrawingTable::open(path);
  for (int n = 1; n <= r->size(); ++n)
    ASSERT_EQ(r->record(n)[Field::Text], want[size_t(n - 1)]) << n;
}

// The walks in key order answer as a sort of the live records by key (the
// characters the code page reads, equal keys in record order), for keys
// beyond ASCII and records without a SECTION whose ID spells another
// section's key, through edits, deletions, packs and a read from the file.
TEST(DrawingTable, KeyOrderedWalksAnswerAsASortOfTheRecords) {
  const QStringList sections = {"E", "P", "Ä", ""};
  const QStringList ids = {"F1", "F10", "F2", "PF1", "EF1", "Ä1", "€1", "ÿ", "Œ", ""};
  const QStringList prefixes = {"", "E", "P", "PF1", "Ä", "€", "Z"};
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("pelto"));
  auto t = std::make_shared<DrawingTable>(path, 40);
  std::mt19937 rng(29);
  auto check = [&](const DrawingTable& table) { checkKeyOrderedWalks(table, prefixes, rng); };
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    churn(*t, rng, 50, sections, ids);
    check(*t);
    if (round % 10 == 4) {
      t->pack();
      check(*t);
    }
    if (round % 10 == 9) {
      t = writtenAndRead(*t);
      check(*t);
    }
  }
}

// A table another program saved in UTF-8, 850 or 437 is looked up by the
// characters its code page reads: a key of letters beyond ASCII is found as
// the record reads it, and the walks keep the order of those characters.
TEST(DrawingTable, KeysAreReadInTheTablesOwnCodePage) {
  const QStringList sections = {"E", "P", "Ä", ""};
  const QStringList ids = {"F1", "F10", "Äijälä", "ö2", "Ø", "×", "€1", "ÿ", "Œ", ""};
  const QStringList prefixes = {"", "E", "EÄ", "Ä", "Äö", "Ø", "Z"};
  for (const char* cpg : {"UTF-8", "850", "437"}) {
    SCOPED_TRACE(cpg);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pelto"));
    {
      auto own = std::make_shared<DrawingTable>(path, 40);
      addRecord(*own, {{Field::Section, "L"}, {Field::Id, "1"}});
      own->commit();
    }
    writeAll(path + QStringLiteral(".cpg"), cpg);
    writeAll(path + QStringLiteral(".dbf"), readAll(path + QStringLiteral(".dbf")));
    auto t = DrawingTable::open(path);
    addRecord(*t, {{Field::Section, "E"}, {Field::Id, QStringLiteral("Äijälä")}});
    EXPECT_EQ(t->seek(QStringLiteral("EÄijälä")), 2);
    EXPECT_EQ(t->startingWith(QStringLiteral("EÄ")).size(), 1u);
    std::mt19937 rng(41);
    for (int round = 0; round < 12; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      churn(*t, rng, 40, sections, ids);
      checkKeyOrderedWalks(*t, prefixes, rng);
      if (round % 4 == 3) {
        t = writtenAndRead(*t);
        checkKeyOrderedWalks(*t, prefixes, rng);
      }
    }
  }
}

// The names other programs write in a .cpg: ISO-8859-1 read as Windows-1252
// where that reads the table's bytes alike (none of 0x80 .. 0x9F), UTF-8
// with a byte order mark, and an empty .cpg as none (the byte tells). A
// refusal names the code page as the .cpg names it.
TEST(DrawingTable, CodePagesAreTakenByTheNamesOtherProgramsWrite) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("pelto"));
  sample(path)->commit();
  const QByteArray own = readAll(path + QStringLiteral(".dbf"));
  // Record 5's TEXT holds "–", the byte 0x96; DESCR at 34, TEXT at 194.
  QByteArray latin = own;
  latin.replace(417 + 4 * 234 + 194, 40, QByteArray("M\xF6kki").leftJustified(40, ' '));
  QByteArray oem = latin;
  oem[29] = char(0x02);
  oem.replace(417 + 4 * 234 + 194, 40, QByteArray("M\x94kki").leftJustified(40, ' '));
  QByteArray utf8 = latin;
  utf8[29] = 0;
  utf8.replace(417 + 4 * 234 + 194, 40, QByteArray("M\xC3\xB6kki").leftJustified(40, ' '));
  const struct {
    QByteArray cpg;
    QByteArray dbf;
    const char* refused;  // null: read as "Mökki"
  } cases[] = {
      {"ISO-8859-1", latin, nullptr},
      {"88591\r\n", latin, nullptr},
      {"\xEF\xBB\xBFUTF-8", utf8, nullptr},
      {"", oem, nullptr},
      {" \r\n", oem, nullptr},
      {"ISO-8859-1", own, "ISO-8859-1"},
      // A byte past the 256 a .cpg may hold: read so far, it names nothing.
      {QByteArray("UTF-8").leftJustified(256, ' ') + 'X', utf8, "UTF-8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cpg.toStdString());
    writeAll(path + QStringLiteral(".dbf"), c.dbf);
    writeAll(path + QStringLiteral(".cpg"), c.cpg);
    if (c.refused) {
      try {
        DrawingTable::open(path);
        ADD_FAILURE() << "opened";
      } catch (const cad::CodePageError& e) {
        EXPECT_EQ(e.description(), QStringLiteral("Karttataulun pelto.dbf merkistöä (%1) ei tueta. "
                                                  "Tallenna taulu merkistössä UTF-8, 1252, 850 "
                                                  "tai 437.")
                                       .arg(QString::fromLatin1(c.refused)));
      }
      EXPECT_EQ(readAll(path + QStringLiteral(".dbf")), c.dbf);
      continue;
    }
    auto t = DrawingTable::open(path);
    EXPECT_EQ(t->record(5)[Field::Text], QStringLiteral("Mökki"));
    EXPECT_EQ(t->record(1)[Field::Descr], QStringLiteral("LOHKOT"));
  }
}

// A pipe, a device or an endless file at the name of a table's .cpg or
// .ndx is not waited on nor read to its end: a .cpg so is refused in words,
// an .ndx so is made anew as a file; a long .ndx is read no further than
// this table's index takes. (The device is met only where nothing writes:
// a write through a link to it, as root, would replace the device.) Each open runs in a child with
// a deadline and little memory, so that a wait or a read without end fails the test.
TEST(DrawingTable, OnlyFilesAreReadAsATablesFiles) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("pelto"));
  const QString cpg = path + QStringLiteral(".cpg"), ndx = path + QStringLiteral(".ndx");
  const QString undo = path + QStringLiteral(".dbf-undo");
  sample(path)->commit();
  const QByteArray dbf = readAll(path + QStringLiteral(".dbf"));
  const QByteArray goodNdx = readAll(ndx);
  const auto fifo = [](const QString& at) {
    return ::mkfifo(QFile::encodeName(at).constData(), 0600) == 0;
  };
  const auto endless = [](const QString& at) { return QFile::link("/dev/zero", at); };
  const auto huge = [](const QString& at) {
    QFile f(at);
    return f.open(QIODevice::WriteOnly) && f.resize(qint64(4) << 30);
  };
  enum Side { Cpg, Ndx, Undo };
  const struct {
    const char* what;
    Side side;
    std::function<bool(const QString&)> make;
  } cases[] = {
      {"a pipe as the .cpg", Cpg, fifo},
      {"a link to /dev/zero as the .cpg", Cpg, endless},
      {"a pipe as the .ndx", Ndx, fifo},
      {"a sparse 4 GB .ndx", Ndx, huge},
      {"a pipe as the undo file", Undo, fifo},
      {"a link to /dev/zero as the undo file", Undo, endless},
      {"a sparse 4 GB undo file", Undo, huge},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeAll(path + QStringLiteral(".dbf"), dbf);  // not the table cached
    const bool cpgSide = c.side == Cpg;
    const QString at = cpgSide ? cpg : c.side == Ndx ? ndx : undo;
    QFile::remove(at);
    ASSERT_TRUE(c.make(at));
    const int code = test::runWithAddressSpaceLimit(long(256) << 20, [&] {
      ::alarm(60);
      try {
        auto t = DrawingTable::open(path);
        if (cpgSide) return 2;
        if (t->record(5)[Field::Text] != QStringLiteral("Äijälän pelto, 12 ha – ?")) return 3;
        struct stat st {};
        if (::lstat(QFile::encodeName(ndx).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return 4;
        if (c.side == Undo && ::lstat(QFile::encodeName(undo).constData(), &st) == 0) return 7;
        return readAll(ndx) == goodNdx ? 0 : 5;
      } catch (const cad::CodePageError& e) {
        return cpgSide && e.description() == QStringLiteral(
                                                 "Karttataulun pelto.dbf merkistötiedosto "
                                                 "pelto.cpg ei ole tavallinen tiedosto, eikä "
                                                 "sitä lueta.")
                   ? 0
                   : 6;
      }
    });
    EXPECT_EQ(code, 0) << "-1: it waited or ran out; 2, 6: the .cpg taken; 3-5: the .ndx; 7: the "
                          "undo file's name kept";
    QFile::remove(at);
  }
}

namespace {

qint64 inodeOf(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? qint64(st.st_ino) : -1;
}

struct stat statOf(const QString& path) {
  struct stat st {};
  ::stat(QFile::encodeName(path).constData(), &st);
  return st;
}

// A map of a few hundred records whose first and last are layers, written.
std::shared_ptr<DrawingTable> layeredMap(const QString& path) {
  auto t = sample(path);
  for (int i = 0; i < 300; ++i)
    addRecord(*t,
              {{Field::Section, "P"}, {Field::Id, "F0000000"}, {Field::Vx1, QString::number(i)}});
  addRecord(
      *t,
      {{Field::Section, "L"}, {Field::Id, "2"}, {Field::Descr, "ESTEET"}, {Field::EColor, "3"}});
  t->commit();
  return t;
}

}  // namespace

// A change of the view alone goes over its records' bytes in place: every
// other byte of the .dbf stays, it stays the same file, and the file layer
// takes the steps of the two records and their undo, not of the table. Its
// keys unchanged, the .ndx is named anew in its head alone, in place.
TEST(DrawingTable, AViewChangeWritesOnlyItsRecordsInPlace) {
  using files::testing::Step;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("pelto"));
  const QString dbf = path + QStringLiteral(".dbf");
  auto t = layeredMap(path);
  const int last = t->size();
  const QByteArray before = readAll(dbf);
  const qint64 inode = inodeOf(dbf);
  t->editView(1).set(int(Field::EColor), QStringLiteral("-7"), t->textWidth());
  t->editView(last).set(int(Field::EColor), QStringLiteral("-3"), t->textWidth());
  int steps = 0, writes = 0;
  files::testing::setStepHook([&](Step s) {
    steps += s != Step::Renamed;
    writes += s == Step::Write;
    return 0;
  });
  t->writeView();
  files::testing::setStepHook({});
  EXPECT_EQ(writes, 4);  // the undo file, each record, the .ndx's head
  EXPECT_EQ(steps, 10);  // and the syncs, the undo file's rename and folder syncs
  EXPECT_FALSE(t->viewChanged());

  const QByteArray after = readAll(dbf);
  ASSERT_EQ(after, t->dbfBytes());
  EXPECT_EQ(inodeOf(dbf), inode);
  const int header = qFromLittleEndian<quint16>(before.constData() + 8);
  const int length = qFromLittleEndian<quint16>(before.constData() + 10);
  EXPECT_EQ(after.left(header), before.left(header));
  for (int n = 1; n <= last; ++n) {
    const qsizetype at = header + qsizetype(n - 1) * length;
    EXPECT_EQ(after.mid(at, length) == before.mid(at, length), n != 1 && n != last) << n;
  }
  EXPECT_EQ(after.mid(header + last * length), before.mid(header + last * length));
  EXPECT_EQ(readAll(path + QStringLiteral(".ndx")), t->ndxBytes());
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
            QStringList({QStringLiteral("pelto.cpg"), QStringLiteral("pelto.dbf"),
                         QStringLiteral("pelto.ndx")}));

  writeAll(dbf, after);  // read anew, not the cached table
  auto r = DrawingTable::open(path);
  EXPECT_EQ(r->record(1)[Field::EColor], QStringLiteral("-7"));
  EXPECT_EQ(r->record(last)[Field::EColor], QStringLiteral("-3"));
  EXPECT_EQ(readAll(path + QStringLiteral(".ndx")), r->ndxBytes());
  EXPECT_EQ(r->seek(QStringLiteral("L2")), last);
}

// A write in place refused at any of its steps leaves the old records and
// no undo file, and the next write writes the view; a failed sync of the
// folder after a rename or a removal is no failure of the write, nor is a
// failed .ndx (its last four steps): the next open makes it again.
TEST(DrawingTable, AWriteInPlaceRefusedAtAnyStepLeavesTheOldRecords) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("pelto"));
  const QString dbf = path + QStringLiteral(".dbf");
  auto t = layeredMap(path);
  for (int n = 1; n <= 12; ++n) {
    SCOPED_TRACE("step " + std::to_string(n));
    const QByteArray before = readAll(dbf);
    const int colour = t->record(1)[Field::EColor].toInt();
    t->editView(1).set(int(Field::EColor), QString::number(colour - 1), t->textWidth());
    bool refused = false;
    std::optional<test::FailOneStep::Step> failed;
    {
      const test::FailOneStep fail(n);
      try {
        t->writeView();
      } catch (const cad::WriteError& e) {
        refused = true;
        EXPECT_EQ(e.file(), dbf);
      }
      failed = fail.failed();
    }
    EXPECT_EQ(refused, failed && *failed != test::FailOneStep::Step::FolderSync && n <= 7);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              QStringList({QStringLiteral("pelto.cpg"), QStringLiteral("pelto.dbf"),
                           QStringLiteral("pelto.ndx")}));
    if (refused) {
      EXPECT_EQ(readAll(dbf), before);
      EXPECT_TRUE(t->viewChanged());
      t->writeView();
    }
    EXPECT_EQ(readAll(dbf), t->dbfBytes());
    EXPECT_FALSE(t->viewChanged());
  }
}

// Where no thread can start, a table of several megabytes (read a piece at
// a time) opens on the program's thread with every record as written and
// its .ndx checked.
TEST(DrawingTable, OpensWhereNoThreadCanStart) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("pelto"));
  DrawingTable t(path, 40);
  constexpr int kRecords = 30000;
  for (int i = 0; i < kRecords; ++i)
    addRecord(t, {{Field::Section, i % 7 ? "P" : "E"},
                  {Field::Id, QStringLiteral("F%1").arg(i / 7, 7, 10, QLatin1Char('0'))},
                  {Field::Vx1, QString::number(i * 0.25)},
                  {Field::Text, QString(i % 41, u'x')}});
  t.commit();
  const QString dbf = path + QStringLiteral(".dbf");
  writeAll(dbf, readAll(dbf));  // read anew in the child, not the cached table
  QFile::remove(path + QStringLiteral(".ndx"));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (!test::forbidThreads()) ::_exit(3);
    try {
      std::thread([] {}).join();
      ::_exit(4);  // a thread started after all
    } catch (const std::system_error&) {
    }
    try {
      auto r = DrawingTable::open(path);
      if (r->size() != kRecords) ::_exit(5);
      for (int n = 1; n <= kRecords; ++n) {
        const auto a = r->record(n), b = t.record(n);
        for (size_t k = 0; k < cad::kFieldCount; ++k)
          if (a.f[k] != b.f[k]) ::_exit(6);
      }
      if (readAll(path + QStringLiteral(".ndx")) != t.ndxBytes()) ::_exit(7);
    } catch (...) {
      ::_exit(8);
    }
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "3 no filter, 4 a thread started, 5 a record count, 6 a "
                                       "record, 7 the .ndx, 8 an error";
}

namespace {

// A map big enough to be read in stretches side by side (16,384 records,
// four megabytes), written and then put anew at its name a clock tick ago,
// so that it is read from the file and a write now moves its times.
void mapOfStretches(const QString& path) {
  DrawingTable t(path, 40);
  for (int i = 0; i < 1 << 14; ++i)
    addRecord(t, {{Field::Section, "P"},
                  {Field::Id, QStringLiteral("F%1").arg(i / 5, 7, 10, QLatin1Char('0'))},
                  {Field::Vx1, QString::number(i)}});
  t.commit();
  const QString dbf = path + QStringLiteral(".dbf");
  writeAll(dbf, readAll(dbf));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// Opens the map while another program writes over a record of its second
// stretch once that stretch has read it, then commits a figure. 0 when the
// commit is refused and the other program's bytes are kept; otherwise what
// went wrong.
int commitAfterAWriteDuringTheRead(const QString& path) {
  const QString dbf = path + QStringLiteral(".dbf");
  QByteArray theirs;
  cad::testing::setStretchHook([&](int stretch, bool read) {
    if (stretch != 1 || !read) return;
    QFile f(dbf);
    if (!f.open(QIODevice::ReadWrite) || !f.seek(files::Digest::kPiece + 500) ||
        f.write("MUUTETTU") != 8)
      return;
    f.close();
    theirs = readAll(dbf);
  });
  std::shared_ptr<DrawingTable> t;
  try {
    t = DrawingTable::open(path);
  } catch (...) {
    cad::testing::setStretchHook({});
    return 2;
  }
  cad::testing::setStretchHook({});
  if (theirs.isEmpty()) return 3;
  addRecord(*t, {{Field::Section, "E"}, {Field::Id, "F9999999"}, {Field::Layer, "1"}});
  try {
    t->commit();
  } catch (const cad::ChangedOnDiskError&) {
    return readAll(dbf) == theirs ? 0 : 5;
  }
  return 4;
}

}  // namespace

// Another program writes the .dbf while the map opens, over bytes already
// read: the table's digest is of the bytes its records came from, so the
// next commit finds the disk changed and writes nothing over their bytes.
// With threads, and where none can start (each stretch then read in turn
// after the first).
TEST(DrawingTable, AnotherProgramsWriteDuringTheReadIsNeverWrittenOver) {
  for (const bool threads : {true, false}) {
    SCOPED_TRACE(threads ? "threads" : "no thread can start");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pelto"));
    mapOfStretches(path);
    int code = -1;
    if (threads) {
      code = commitAfterAWriteDuringTheRead(path);
    } else {
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) ::_exit(test::forbidThreads() ? commitAfterAWriteDuringTheRead(path) : 6);
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status));
      code = WEXITSTATUS(status);
    }
    EXPECT_EQ(code, 0) << "2 the open failed, 3 no second stretch, 4 the commit wrote over "
                          "their bytes, 5 their bytes not kept, 6 no filter";
  }
}

// A map cut by another program while it is read, in a stretch after the
// first: the open fails in words rather than opening as a smaller map,
// whose next write would lose the rest.
TEST(DrawingTable, AMapCutDuringTheReadIsNotOpenedSmaller) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("pelto"));
  const QString dbf = path + QStringLiteral(".dbf");
  mapOfStretches(path);
  bool cut = false;
  cad::testing::setStretchHook([&](int stretch, bool read) {
    if (stretch == 2 && !read)
      cut = ::truncate(QFile::encodeName(dbf).constData(), 2 * files::Digest::kPiece + 1000) == 0;
  });
  std::shared_ptr<DrawingTable> t;
  EXPECT_THROW(t = DrawingTable::open(path), Error);
  cad::testing::setStretchHook({});
  ASSERT_TRUE(cut);
  if (t) ADD_FAILURE() << "opened as a map of " << t->size() << " records";
}

// Another program writes a figure into the map after the open read the
// map's header and before it read the records: a record appended and the
// header's count raised, past the file's end or into room left at its end
// (the file's size kept), or the file cut short. The map opened is never
// written over that program's figure: the next figure's commit is refused,
// and told, as the cut open is, as a change while the map was read.
TEST(DrawingTable, AFigureWrittenByAnotherProgramWhileTheMapIsReadIsNeverWrittenOver) {
  const QString whileRead = QStringLiteral(
      "Karttatiedosto on muuttunut levyllä: toinen ohjelma muutti pelto.dbf -tiedostoa samaan "
      "aikaan, kun karttaa luettiin. ");
  const struct {
    const char* name;
    bool room;     // room for a record left at the file's end, past its end mark
    qint64 cutBy;  // instead, the other program's write cuts the file this much shorter
  } rows[] = {
      {"a record appended past the end", false, 0},
      {"a record appended into room at the end", true, 0},
      {"the file cut short", false, 100},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pelto"));
    const QString dbf = path + QStringLiteral(".dbf");
    // Theirs: the map with their figure after ours.
    const QString other = dir.filePath(QStringLiteral("heidan"));
    for (const QString& p : {path, other}) {
      DrawingTable t(p, 40);
      addRecord(t, {{Field::Section, "E"}, {Field::Id, "F0000000"}, {Field::Layer, "1"}});
      if (p == other)
        addRecord(t, {{Field::Section, "E"}, {Field::Id, "F0000007"}, {Field::Layer, "1"}});
      t.commit();
    }
    QByteArray ours = readAll(dbf);
    QByteArray theirs = readAll(other + QStringLiteral(".dbf"));
    ASSERT_GT(theirs.size(), ours.size());
    if (r.room) ours += QByteArray(theirs.size() - ours.size(), ' ');
    if (r.cutBy) theirs = ours.left(ours.size() - r.cutBy);
    // Read from the file, not the cached table, a clock tick ago.
    writeAll(dbf, ours);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    bool written = false;
    cad::testing::setStretchHook([&](int stretch, bool read) {
      if (stretch != 0 || read || written) return;
      QFile f(dbf);
      written =
          f.open(QIODevice::ReadWrite | QIODevice::Truncate) && f.write(theirs) == theirs.size();
    });
    std::shared_ptr<DrawingTable> t;
    QString refused;
    try {
      t = DrawingTable::open(path);
    } catch (const cad::ChangedOnDiskError& e) {
      refused = e.description();
    } catch (const Error& e) {
      refused = QStringLiteral("(not a change) ") + e.description();
    }
    cad::testing::setStretchHook({});
    ASSERT_TRUE(written);
    if (r.cutBy) {
      EXPECT_FALSE(t) << "opened as a map of " << t->size() << " records";
      EXPECT_EQ(refused.toStdString(),
                (whileRead + QStringLiteral("Karttaa ei luettu. Yritä uudelleen.")).toStdString());
      continue;
    }
    ASSERT_TRUE(t) << qPrintable(refused);
    addRecord(*t, {{Field::Section, "E"}, {Field::Id, "F0000001"}, {Field::Layer, "1"}});
    try {
      t->commit();
      ADD_FAILURE() << "written over their figure";
    } catch (const cad::ChangedOnDiskError& e) {
      EXPECT_EQ(
          e.description().toStdString(),
          (whileRead + QStringLiteral("Karttaan tehtyjä muutoksia ei tallennettu sen päälle."))
              .toStdString());
    }
    EXPECT_TRUE(readAll(dbf) == theirs) << "their figure kept";
  }
}

// A view shown or hidden back to what the file holds writes nothing, the
// .ndx included. A .dbf with another name too (a copy made as a hard link)
// takes a view by a whole write: the other name keeps its own file.
TEST(DrawingTable, AViewWriteChangesNothingItNeedNot) {
  using files::testing::Step;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("pelto"));
  const QString dbf = path + QStringLiteral(".dbf"),
                copy = dir.filePath(QStringLiteral("kopio.dbf"));
  auto t = layeredMap(path);
  const QString was = t->record(1)[Field::EColor];
  t->editView(1).set(int(Field::EColor), QStringLiteral("-7"), t->textWidth());
  t->editView(1).set(int(Field::EColor), was, t->textWidth());
  int steps = 0;
  files::testing::setStepHook([&](Step) { return ++steps, 0; });
  t->writeView();
  files::testing::setStepHook({});
  EXPECT_EQ(steps, 0);
  EXPECT_FALSE(t->viewChanged());

  const QByteArray before = readAll(dbf);
  ASSERT_EQ(::link(QFile::encodeName(dbf).constData(), QFile::encodeName(copy).constData()), 0);
  t = DrawingTable::open(path);
  t->editView(1).set(int(Field::EColor), QStringLiteral("-7"), t->textWidth());
  t->writeView();
  EXPECT_EQ(readAll(copy), before);
  EXPECT_EQ(readAll(dbf), t->dbfBytes());
  EXPECT_NE(inodeOf(dbf), inodeOf(copy));
  writeAll(dbf, readAll(dbf));  // read anew, not the cached table
  EXPECT_EQ(DrawingTable::open(path)->record(1)[Field::EColor], QStringLiteral("-7"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
            QStringList({QStringLiteral("kopio.dbf"), QStringLiteral("pelto.cpg"),
                         QStringLiteral("pelto.dbf"), QStringLiteral("pelto.ndx")}));
}

namespace {

// What may befall a map's .dbf while it is open: touches that leave its
// bytes (its mode set to what it is, an attribute, a link taken, kept or
// removed), and records another program writes (in place with its time put
// back, or a file of its own renamed over the name): `theirs`.
struct DbfTouch {
  const char* name;
  std::function<bool(const QByteArray& dbf, const QByteArray& link)> touch;
  bool theirs = false;
};

const DbfTouch kDbfTouches[] = {
    {"its mode set to what it is",
     [](const QByteArray& dbf, const QByteArray&) {
       struct stat st {};
       return ::stat(dbf.constData(), &st) == 0 &&
              ::chmod(dbf.constData(), st.st_mode & 07777) == 0;
     }},
    {"an attribute set",
     [](const QByteArray& dbf, const QByteArray&) {
       return ::setxattr(dbf.constData(), "user.ralvo.koe", "1", 1, 0) == 0;
     }},
    {"a link taken",
     [](const QByteArray& dbf, const QByteArray& link) {
       return ::link(dbf.constData(), link.constData()) == 0;
     }},
    {"a link made and removed",
     [](const QByteArray& dbf, const QByteArray& link) {
       return ::link(dbf.constData(), link.constData()) == 0 && ::unlink(link.constData()) == 0;
     }},
    {"its records changed by another program",
     [](const QByteArray& dbf, const QByteArray&) {
       const QString path = QFile::decodeName(dbf);
       test::rewriteKeepingTime(path, readAll(path).lastIndexOf("ESTEET"), "AITAUS");
       return true;
     },
     true},
    {"another program's file renamed over it",
     [](const QByteArray& dbf, const QByteArray& link) {
       QByteArray bytes = readAll(QFile::decodeName(dbf));
       bytes.replace("ESTEET", "AITAUS");
       writeAll(QFile::decodeName(link), bytes);
       return ::rename(link.constData(), dbf.constData()) == 0;
     },
     true},
};

// Touches the .dbf as the row says, its change time moved by it; what the
// .dbf holds then.
void touchDbf(const DbfTouch& c, const QString& dbf, const QString& copy, QByteArray& touched) {
  const struct stat was = statOf(dbf);
  // The file's times come from the kernel's coarse clock: a tick apart.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(c.touch(QFile::encodeName(dbf), QFile::encodeName(copy)));
  const struct stat now = statOf(dbf);
  ASSERT_TRUE(now.st_ctim.tv_sec != was.st_ctim.tv_sec ||
              now.st_ctim.tv_nsec != was.st_ctim.tv_nsec);
  touched = readAll(dbf);
}

// What a write refused for another program's change says; empty when it
// was not refused.
QString refusalOf(const std::function<void()>& write) {
  try {
    write();
  } catch (const cad::ChangedOnDiskError& e) {
    return e.description();
  }
  return {};
}

const QString kChangedOnDisk = QStringLiteral(
    "Karttatiedosto on muuttunut levyllä: toinen ohjelma on vaihtanut pelto.dbf -tiedoston "
    "tilalle uuden tai muuttanut sitä sen jälkeen, kun kartta luettiin. ");

// The table's bytes written at the .dbf's own name, a link taken there
// keeping the old ones.
void expectWrittenAtItsName(const DrawingTable& t, const QString& dbf, const QString& copy,
                            const QByteArray& before, const char* what) {
  EXPECT_TRUE(readAll(dbf) == t.dbfBytes() && t.dbfBytes() != before) << what;
  if (QFileInfo::exists(copy)) {
    EXPECT_TRUE(readAll(copy) == before) << "the link keeps the old bytes";
    EXPECT_NE(inodeOf(dbf), inodeOf(copy));
  }
}

}  // namespace

// A map's .dbf touched while it is open: its mode set to what it is, an
// attribute set, a link taken (cp -al) and kept or removed. Its bytes are
// the table's, and the view goes to the file at its name, the link keeping
// the old bytes. Records another program changed in place (its time put
// back) take no view over them: the write says so in words.
TEST(DrawingTable, AViewIsWrittenOverTheTablesOwnBytesOnly) {
  const auto& touches = kDbfTouches;
  for (const auto& c : touches) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pelto"));
    const QString dbf = path + QStringLiteral(".dbf"),
                  copy = dir.filePath(QStringLiteral("kopio.dbf"));
    auto t = layeredMap(path);
    t = DrawingTable::open(path);
    const QByteArray before = readAll(dbf);
    t->editView(1).set(int(Field::EColor), QStringLiteral("-7"), t->textWidth());
    QByteArray touched;
    ASSERT_NO_FATAL_FAILURE(touchDbf(c, dbf, copy, touched));
    const QString told = refusalOf([&] { t->writeView(); });
    EXPECT_FALSE(t->viewChanged());
    if (c.theirs) {
      EXPECT_EQ(told, kChangedOnDisk + QStringLiteral("Kerrosten näkyvyyteen tehtyjä muutoksia "
                                                      "ei tallennettu."));
      EXPECT_TRUE(readAll(dbf) == touched) << "their records kept";
      continue;
    }
    EXPECT_EQ(told, QString());
    expectWrittenAtItsName(*t, dbf, copy, before, "the view written");
  }
}

// The same touches while a figure is drawn, and after a write of it the
// full disk refused: the whole write goes over the table's own bytes, and
// the link keeps the old ones. Over another program's records nothing is
// written: the write says so in words and the table keeps the figure,
// changed, as a failed write does.
TEST(DrawingTable, AWholeWriteGoesOverTheTablesOwnBytesOnly) {
  for (const bool refusedFirst : {false, true}) {
    for (const DbfTouch& c : kDbfTouches) {
      SCOPED_TRACE(std::string(c.name) + (refusedFirst ? ", a write refused first" : ""));
      QTemporaryDir dir;
      const QString path = dir.filePath(QStringLiteral("pelto"));
      const QString dbf = path + QStringLiteral(".dbf"),
                    copy = dir.filePath(QStringLiteral("kopio.dbf"));
      layeredMap(path);
      auto t = DrawingTable::open(path);
      const QByteArray before = readAll(dbf);
      addRecord(*t, {{Field::Section, "E"}, {Field::Id, "F0000001"}, {Field::Layer, "1"}});
      if (refusedFirst) {
        files::testing::setStepHook([](files::testing::Step) { return ENOSPC; });
        EXPECT_THROW(t->commit(), cad::WriteError);
        files::testing::setStepHook({});
        ASSERT_TRUE(readAll(dbf) == before);
      }
      QByteArray touched;
      ASSERT_NO_FATAL_FAILURE(touchDbf(c, dbf, copy, touched));
      const QString told = refusalOf([&] { t->commit(); });
      if (c.theirs) {
        EXPECT_EQ(told, kChangedOnDisk + QStringLiteral("Karttaan tehtyjä muutoksia ei "
                                                        "tallennettu sen päälle."));
        EXPECT_TRUE(readAll(dbf) == touched) << "their records kept";
        EXPECT_TRUE(t->changed());
        EXPECT_EQ(t->seek(QStringLiteral("EF0000001")), t->size());
        continue;
      }
      EXPECT_EQ(told, QString());
      EXPECT_FALSE(t->changed());
      expectWrittenAtItsName(*t, dbf, copy, before, "the figure written");
    }
  }
}

// A view written in place, then a record changed and the table written
// whole in the same session: the whole write keeps the view.
TEST(DrawingTable, AWholeWriteAfterAViewWrittenInPlaceKeepsTheView) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("pelto"));
  const QString dbf = path + QStringLiteral(".dbf");
  auto t = layeredMap(path);
  const qint64 inode = inodeOf(dbf);
  t->editView(1).set(int(Field::EColor), QStringLiteral("-7"), t->textWidth());
  t->writeView();
  ASSERT_EQ(inodeOf(dbf), inode);  // in place
  addRecord(*t, {{Field::Section, "P"}, {Field::Id, "F0000001"}});
  t->commit();
  ASSERT_NE(inodeOf(dbf), inode);  // whole
  writeAll(dbf, readAll(dbf));
  auto r = DrawingTable::open(path);
  EXPECT_EQ(r->record(1)[Field::EColor], QStringLiteral("-7"));
  EXPECT_EQ(r->size(), t->size());
}

namespace {

// A write in place run in a child, killed before the sync of the records it
// wrote: the undo file left beside them.
void killedBeforeSync(const QString& undo, const std::function<void()>& write) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int syncs = 0;
    files::testing::setStepHook([&](files::testing::Step s) {
      if (s == files::testing::Step::Sync && ++syncs == 2) ::raise(SIGKILL);
      return 0;
    });
    write();
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_TRUE(QFile::exists(undo));
}

}  // namespace

// A view write killed before its sync, then a whole write of the table of
// the same size with the same view: the undo file is settled first, so the
// next open does not put the killed write's old bytes over the new file.
TEST(DrawingTable, AWholeWriteSettlesAViewWriteKilledBeforeIt) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("pelto"));
  const QString dbf = path + QStringLiteral(".dbf"), undo = path + QStringLiteral(".dbf-undo");
  auto t = layeredMap(path);
  const auto hide = [&] {
    t->editView(1).set(int(Field::EColor), QStringLiteral("-7"), t->textWidth());
  };
  killedBeforeSync(undo, [&] {
    hide();
    t->writeView();
  });
  hide();
  t->edit(3).set(int(Field::Vx1), QStringLiteral("2.5"), t->textWidth());
  t->commit();
  EXPECT_FALSE(QFile::exists(undo));
  writeAll(dbf, readAll(dbf));  // read anew, not the cached table
  auto r = DrawingTable::open(path);
  EXPECT_EQ(r->record(1)[Field::EColor], QStringLiteral("-7"));
  EXPECT_EQ(r->record(3)[Field::Vx1], QStringLiteral("2.5"));
}

// A write in place changes a few records: a view of more is written whole,
// and an undo file of more records than that beside the table is no write's
// of ours: the open drops it and reads the records the file holds.
TEST(DrawingTable, AViewOfMoreRecordsThanAWriteInPlaceTakesIsWrittenWhole) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("pelto"));
  const QString dbf = path + QStringLiteral(".dbf"), undo = path + QStringLiteral(".dbf-undo");
  auto t = layeredMap(path);
  const QByteArray before = readAll(dbf);
  const qint64 inode = inodeOf(dbf);
  const QString was = t->record(1)[Field::EColor];
  const int many = cad::kRecordsInPlace + 1;
  for (int n = 1; n <= many; ++n)
    t->editView(n).set(int(Field::EColor), QStringLiteral("-7"), t->textWidth());
  t->writeView();
  EXPECT_NE(inodeOf(dbf), inode);
  EXPECT_FALSE(QFile::exists(undo));
  const QByteArray written = readAll(dbf);
  ASSERT_EQ(written, t->dbfBytes());

  // Those records put back in place, killed before the sync, by a patch
  // allowed an undo file that long.
  const int header = qFromLittleEndian<quint16>(before.constData() + 8);
  const int length = qFromLittleEndian<quint16>(before.constData() + 10);
  std::vector<files::Piece> pieces;
  for (int n = 1; n <= many; ++n) {
    const qsizetype at = header + qsizetype(n - 1) * length;
    pieces.push_back({at, before.mid(at, length)});
  }
  killedBeforeSync(
      undo, [&] { files::patchInPlace(dbf, undo, pieces, files::undoLength(many, length)); });
  ASSERT_EQ(readAll(dbf), before);
  EXPECT_EQ(DrawingTable::open(path)->record(1)[Field::EColor], was);
  EXPECT_FALSE(QFile::exists(undo));
}

// A .dbf another program changed in place and dated back to the time it had
// is read anew, not answered from the table this process cached.
TEST(DrawingTable, AFileChangedInPlaceWithItsTimeKeptIsReadAnew) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("pelto"));
  const QString dbf = path + QStringLiteral(".dbf");
  auto t = layeredMap(path);
  const int last = t->size();
  const qsizetype at = readAll(dbf).lastIndexOf("ESTEET");
  ASSERT_GT(at, 0);
  test::rewriteKeepingTime(dbf, at, "AITAUS");
  auto r = DrawingTable::open(path);
  EXPECT_EQ(r->record(last)[Field::Descr], QStringLiteral("AITAUS"));
}

// A .cpg that cannot be written fails the write, naming it; nothing else of
// the map is written after it.
TEST(DrawingTable, ACodePageFileThatCannotBeWrittenIsTold) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("pelto"));
  const QString cpg = path + QStringLiteral(".cpg");
  auto t = layeredMap(path);
  const QByteArray dbf = readAll(path + QStringLiteral(".dbf"));
  ASSERT_TRUE(QFile::remove(cpg));
  addRecord(*t, {{Field::Section, "P"}, {Field::Id, "F0000001"}});
  files::testing::setStepHook(
      [](files::testing::Step s) { return s == files::testing::Step::Write ? ENOSPC : 0; });
  int osError = -1;
  QString file;
  try {
    t->commit();
  } catch (const cad::WriteError& e) {
    osError = e.osError();
    file = e.file();
  }
  files::testing::setStepHook({});
  EXPECT_EQ(osError, ENOSPC);
  EXPECT_EQ(file, cpg);
  EXPECT_EQ(readAll(path + QStringLiteral(".dbf")), dbf);
}
