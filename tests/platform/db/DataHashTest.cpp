// SPDX-License-Identifier: MIT
#include "platform/db/DataHash.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "platform/db/DbFixture.h"
#include "support/TestFiles.h"

using namespace ralvo;

namespace {

// Checks that db::dataHash follows what a database holds and not how its file is laid out, and
// that for other files it is the SHA-256 of their bytes. The first test hashes one sample
// database, then gives a fresh copy to each case, changes it through raw bytes or SQL, and
// compares the copy's hash with the first. The second test needs no SQLite and computes the
// expected hash itself.
const char* const kData = R"sql(
  PRAGMA user_version = 3;
  CREATE TABLE LAJIKE (keyLajike INTEGER PRIMARY KEY, Nimi TEXT, Sato REAL, Kuva BLOB, Arvo);
  CREATE INDEX LajikeNimi ON LAJIKE (Nimi);
  CREATE TABLE AVAIMET (Koodi TEXT PRIMARY KEY, Arvo INTEGER) WITHOUT ROWID;
  INSERT INTO LAJIKE VALUES (1, 'Vilja', 4.25, x'00ff', 4.0), (2, 'Nurmi', NULL, NULL, NULL);
  INSERT INTO AVAIMET VALUES ('b', 2), ('a', 1);
)sql";

// The bytes of a file, changed by f.
void changeBytes(const QString& path, const std::function<void(QByteArray&)>& f) {
  QByteArray bytes = test::fileBytes(path);
  f(bytes);
  // The old bytes must be read before this open, which truncates the file. The destructor flushes
  // and closes it, so the caller sees the new bytes.
  QFile out(path);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
  out.write(bytes);
}

void exec(const QString& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  sqlite3_free(err);
  sqlite3_close(db);
}

}  // namespace

// The same data, however its bytes came to be, hashes alike; any change of
// what it holds does not.
TEST(DataHash, NamesADatabasesDataNotTheBytesSQLiteWrote) {
  QTemporaryDir dir;
  const QString original = dir.filePath("lajike.mdb");
  test::makeDatabase(original, kData);
  const QByteArray hash = db::dataHash(original);
  // An empty hash for both files would let the cases marked same pass, so a full SHA-256 in hex,
  // 32 bytes as 64 digits, is required first.
  ASSERT_EQ(hash.size(), 64);

  struct Case {
    const char* what;
    std::function<void(const QString&)> change;
    bool same;
  };
  // Arvo has no declared type, so it stores 4.0 and 4 as different types; in Sato, a REAL column,
  // the 4 would be turned back into a real.
  const Case cases[] = {
      {"the header as another SQLite release writes it (its version and the one the "
       "numbers are valid for), and another change counter",
       [](const QString& p) {
         changeBytes(p, [](QByteArray& b) {
           // The first and last bytes of the change counter (24 to 27) and of its copy (92 to 95)
           // get the same flips, so two equal numbers stay equal and SQLite still trusts the page
           // count in the header.
           for (int i : {24, 27, 92, 95, 96, 97, 98, 99}) b[i] = static_cast<char>(b[i] ^ 0x5a);
         });
       },
       true},
      {"written again page by page (VACUUM)", [](const QString& p) { exec(p, "VACUUM"); }, true},
      {"in WAL mode", [](const QString& p) { exec(p, "PRAGMA journal_mode = WAL"); }, true},
      {"a text",
       [](const QString& p) { exec(p, "UPDATE LAJIKE SET Nimi = 'vilja' WHERE keyLajike = 1"); },
       false},
      {"a real by its last bit",
       [](const QString& p) {
         // Doubles near 4.25 lie about 8.9e-16 apart, so this literal rounds to the very next one.
         exec(p, "UPDATE LAJIKE SET Sato = 4.250000000000001 WHERE keyLajike = 1");
       },
       false},
      {"a real made the integer it prints as",
       [](const QString& p) { exec(p, "UPDATE LAJIKE SET Arvo = 4 WHERE keyLajike = 1"); }, false},
      {"a blob",
       [](const QString& p) { exec(p, "UPDATE LAJIKE SET Kuva = x'00fe' WHERE keyLajike = 1"); },
       false},
      {"a blob made a text of the same bytes",
       [](const QString& p) {
         exec(p, "UPDATE LAJIKE SET Kuva = CAST(Kuva AS TEXT) WHERE keyLajike = 1");
       },
       false},
      {"a null made empty",
       [](const QString& p) { exec(p, "UPDATE LAJIKE SET Nimi = '' WHERE keyLajike = 2"); }, false},
      {"a row of a table without rowids",
       [](const QString& p) { exec(p, "DELETE FROM AVAIMET WHERE Koodi = 'a'"); }, false},
      {"the schema", [](const QString& p) { exec(p, "DROP INDEX LajikeNimi"); }, false},
      {"the application's version number",
       [](const QString& p) { exec(p, "PRAGMA user_version = 4"); }, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    const QString copy = dir.filePath(QStringLiteral("kopio%1.mdb").arg(++n));
    ASSERT_TRUE(QFile::copy(original, copy));
    c.change(copy);
    // Without a real change of the bytes, a case that expects the same hash would prove nothing.
    EXPECT_NE(test::fileBytes(copy), test::fileBytes(original)) << c.what << ": the bytes changed";
    EXPECT_EQ(db::dataHash(copy) == hash, c.same) << c.what;
  }
}

// A file that is no database, or only begins like one, is named by its
// bytes; one that cannot be read by nothing.
TEST(DataHash, AnyOtherFileIsHashedByItsBytes) {
  QTemporaryDir dir;
  // The length 16 takes in the literal's closing zero byte after its 15 characters, which
  // completes SQLite's file signature.
  const QByteArray notADatabase = QByteArray("SQLite format 3", 16) + "but no more";
  for (const QByteArray& bytes : {QByteArray("raportti\n"), notADatabase}) {
    const QString path = dir.filePath("tiedosto");
    test::writeFile(path, bytes);
    const QByteArray expected = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    EXPECT_EQ(db::dataHash(path), expected) << bytes.constData();
    EXPECT_EQ(db::bytesHash(path), expected) << bytes.constData();
  }
  EXPECT_EQ(db::dataHash(dir.filePath("puuttuu")), QByteArray());
}
