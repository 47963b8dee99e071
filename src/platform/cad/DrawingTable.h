// SPDX-License-Identifier: MIT
#pragma once
// A drawing table: the file pair "<path>.dbf" (the records, a dBase table of
// text fields in Windows-1252) and "<path>.ndx" (our index of the records by
// SECTION + ID), with "<path>.cpg" naming the code page. Every file a table
// has, and how each is written, is listed once in DrawingTableFiles.h. A table another
// program saved in UTF-8, 437 or 850 (its .cpg or its language byte says so)
// is read and written in that code page; one in any other is refused. The records live in memory in
// a compact stored form (their bytes as the file holds them, without the padding, and a coordinate
// as its number when its text is that number's shortest), decoded when asked; the files are written
// only by commit(), each under a temporary name, flushed and renamed over the old one, so a crash
// leaves the old pair or the new one; a commit that changes no record writes nothing. A change of
// the view alone (writeView) goes over its records' bytes in place, their old bytes kept in an undo
// file until it is whole; a .dbf with more than one name is written whole instead. The index is
// always built from the records: a .ndx that does not match them (damaged,
// stale, missing) is rewritten and never trusted.
//
// Record numbers count from 1, in file order, deleted records included.

#include <QByteArray>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/FileEvidence.h"
#include "platform/cad/KeyIndex.h"
#include "platform/cad/RecordStore.h"
#include "platform/text/CodePage.h"

class QFile;

namespace ralvo::cad {

// A write of a table's pair that failed: the runtime's number (61 when the
// disk is full, 75 otherwise), the errno behind it (0 when the index could
// not be made) and the file it names.
class WriteError : public Error {
 public:
  WriteError(int osError, const QString& file);
  int osError() const noexcept { return osError_; }
  const QString& file() const noexcept { return file_; }

 private:
  int osError_;
  QString file_;
};

// A write refused because another program changed the table's .dbf since
// this table read or wrote it: nothing was written over that program's
// records, and the text says so.
class ChangedOnDiskError : public Error {
 public:
  explicit ChangedOnDiskError(const QString& text) : Error(75, text) {}
};

// A table refused for its code page: the text names the code page (or why
// the .cpg naming it cannot be read), not damage.
class CodePageError : public Error {
 public:
  explicit CodePageError(const QString& text) : Error(321, text) {}
};

enum class Field { Section, Id, Layer, Descr, EColor, ELine, Vx1, Vy1, Vx2, Vy2, Rad, Text };
inline constexpr int kFieldCount = 12;
// The field named so (upper case, as in the file); -1 for none.
int fieldIndex(const QString& name);
const char* fieldName(int index);
// The width of each field; TEXT is 40 in a map and 20 in a temporary table.
int fieldWidth(int index, int textWidth);

// Coordinates beyond this many metres, or not finite, make a figure inert.
inline constexpr double kCoordinateLimit = 1e8;

struct DrawingRecord {
  std::array<QString, kFieldCount> f;  // trimmed texts as stored
  bool deleted = false;
  // Parsed once from VX1 .. RAD; valid = every one finite and within limits.
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, rad = 0;
  bool valid = true;

  const QString& operator[](Field k) const { return f[size_t(k)]; }
  // Sets a field (cut to its width) and parses it again.
  void set(int index, const QString& text, int textWidth);
  void parse();
};

// The longest stored form of a record: its flags, a head byte a field and
// the field's bytes, each of them twice at the most (a NUL is escaped).
inline constexpr int kMaxStored = 1 + kFieldCount + 2 * 233;

// A record as the table stores it, taken by record(): a copy, so it stays
// as it was taken whatever the table does after; its texts are decoded
// when asked, its coordinates at once.
class StoredRecord {
 public:
  // The fields by number, as DrawingRecord::f.
  class Fields {
   public:
    QString operator[](size_t k) const;

   private:
    friend class StoredRecord;
    friend class DrawingTable;
    std::array<quint16, kFieldCount + 1> at_;            // each field's head; [12] the end
    std::array<char, kMaxStored> bytes_;                 // only the record's own are set
    text::CodePage page_ = text::CodePage::Windows1252;  // of the bytes
  };

  Fields f;
  bool deleted = false;
  bool valid = true;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, rad = 0;

  QString operator[](Field k) const { return f[size_t(k)]; }
  // Whether the field is the ASCII text, or begins with it, read from its
  // bytes without making a QString.
  bool is(Field k, QLatin1StringView text) const;
  bool startsWith(Field k, QLatin1StringView text) const;

 private:
  friend class DrawingTable;
  explicit StoredRecord(const char* stored, text::CodePage page = text::CodePage::Windows1252);
};

// A record read where the table keeps it, for walks over many records: it
// copies nothing and holds until the table next changes.
class RecordView {
 public:
  bool deleted() const;
  bool valid() const;
  // As StoredRecord::is.
  bool is(Field k, QLatin1StringView text) const;
  // VX1 .. RAD as StoredRecord's x1 .. rad.
  double coordinate(Field k) const;

 private:
  friend class DrawingTable;
  friend class StoredRecord;
  explicit RecordView(const char* stored);
  const char* stored_;
  std::array<quint16, kFieldCount> at_;  // each field's head
};

// The shortest text that reads back as the same double ("0", "6", "12.5").
QString numberText(double value);

class DrawingTable : public std::enable_shared_from_this<DrawingTable> {
 public:
  // Creates an empty table in memory; nothing is written until commit().
  DrawingTable(QString path, int textWidth);

  // Reads the pair. Throws ralvo::Error when the .dbf is missing or is not a
  // drawing table ("Tiedosto … ei ole karttataulu."); the files are then left
  // untouched. A .ndx that does not match is rewritten at once.
  static std::shared_ptr<DrawingTable> open(const QString& path);

  const QString& path() const { return path_; }
  int textWidth() const { return textWidth_; }
  text::CodePage codePage() const { return codePage_; }

  int size() const { return int(records_.size()); }
  StoredRecord record(int number) const;
  RecordView view(int number) const;
  // Whether the record is live and of that SECTION, read without taking the
  // record: for walks over every record.
  bool isLiveIn(int number, QLatin1StringView section) const;
  // Marks the table changed and hands out the record to change. The
  // reference holds until the next call that reads the records (record,
  // seek, all, a write ...): the change is stored then, and the record's key
  // indexed again at the next seek or all.
  DrawingRecord& edit(int number);
  // A change of how the record is shown (a layer's visibility), not of the
  // drawing: it leaves changed() as it was and is written with the next
  // commit(), or by writeView().
  DrawingRecord& editView(int number);
  int append();             // a blank record; its number
  void remove(int number);  // marks deleted
  void pack();              // drops deleted records

  // The first live record with that SECTION + ID, 0 when none.
  int seek(const QString& sectionAndId) const;
  // The live records with that key, in record order.
  std::vector<int> all(const QString& sectionAndId) const;
  // The live records whose key begins with `prefix`, in the index's order
  // (equal keys in record order), as the index holds them until the table
  // next changes: one walk over it, where a lookup for each key would seek
  // again. With `runs`, where each key's records begin among them.
  std::span<const quint32> startingWith(const QString& prefix,
                                        std::vector<quint32>* runs = nullptr) const;
  // Orders the keys of two records, past their first `skip` characters, as
  // the index orders keys: below, at or above 0.
  int compareKeys(int a, int b, int skip = 0) const;
  // The highest number a live record's key spells as `prefix` and the
  // number padded with zeros to `digits`; -1 when none does.
  int highestNumber(const QString& prefix, int digits) const;

  bool changed() const { return changed_; }
  // Whether another program wrote the .dbf since this table read or wrote
  // it: its stamp moved and its bytes are not the table's (a touch, a mode
  // or a link moves the stamp alone, which is then taken). A missing .dbf
  // counts when `missingCounts`.
  bool changedOnDisk(bool missingCounts = true);
  // Shown differently since the last write (editView).
  bool viewChanged() const { return viewChanged_; }
  // Grows with every change, so that views of the records know when to renew.
  quint64 version() const { return version_; }
  // Writes the pair (each under a temporary name, synced, the .ndx renamed
  // first), unless the records are those the files hold: then nothing is
  // written.
  // Throws WriteError on a failure; the old pair then stays and the records
  // stay as they are, changed(), for the next write. Over a .dbf another
  // program wrote since (other bytes than the table's digest) nothing is
  // written: ChangedOnDiskError, the records kept as they are.
  void commit();
  // Writes view changes alone (changed() false) while the files still hold
  // the bytes this table read or wrote; over a file written meanwhile by
  // someone else they are dropped rather than putting old records back, and
  // the drop is thrown as a ChangedOnDiskError that says so. Only the
  // changed records' bytes are written, in place, and the .ndx for them.
  void writeView();
  // The view as it stands is what the table shows, not a change to write:
  // a later change of the view or of the records writes it with theirs.
  void keepViewUnwritten() { viewChanged_ = false; }
  // Marks the records a rollback returns to (a transaction's start).
  void savepoint();
  // The records as they were at the last open, commit or savepoint.
  void rollback();

  // The file bytes that commit() would write, for tests and the fuzz driver.
  QByteArray dbfBytes() const;
  QByteArray ndxBytes() const;

 private:
  // The records from the file after its header (`header`, as checked), and
  // the evidence of the bytes they came from; false when the file ends
  // early or its header is no longer the one checked.
  bool readRecords(QFile& dbf, quint32 count, const QByteArray& header);
  // The stored form of record `number` (from 1).
  const char* stored(int number) const { return records_.stored(number); }
  // Stores the records handed out by edit() since.
  void settle() const;
  // Its key's characters (SECTION + ID, at most 17); their count.
  int keyOf(int number, char16_t* out) const;
  int keyBytesOf(int number, char* out) const;
  // A key's bytes read in the table's code page into `out` (17 at most).
  int decodeKey(const char* bytes, int n, char16_t* out) const;
  // Orders two keys' bytes, past their first `skip` characters, as the index
  // orders keys: by the characters the code page reads them as.
  int compareKeyBytes(const char* a, int na, const char* b, int nb, int skip) const;
  // compareKeys without settling the records first: for the index's sorts.
  int keyOrder(int a, int b, int skip = 0) const;
  void rebuildIndex() const;
  void updateIndex() const;
  // The first entry of the index not below the key.
  std::vector<quint32>::const_iterator lowerBound(const QString& key) const;
  // Lays record `number` out as the .dbf holds it, recordLengthOf() bytes.
  void layRecord(int number, char* out) const;
  // Writes the records changed since the files were written over their old
  // bytes; false when the table is not laid out as the files are.
  bool writeInPlace();
  // Lays the .dbf into `out`: every record, or with `patch` only those
  // changed or added since the last write (`out` then holds that write).
  void layDbf(QByteArray& out, bool patch) const;
  // The .ndx for these .dbf bytes, from the index as it stands: it reads
  // and changes nothing else, so it may run beside the .dbf's write.
  QByteArray ndxOfIndex(const QByteArray& dbf) const;
  QByteArray ndxOfIndex(const files::Digest& dbf) const;
  // After a write in place of the records noted changed: the .ndx renamed
  // for the new bytes, its head alone rewritten when the keys are as its
  // entries hold them.
  // `written` holds the byte ranges written, from and to.
  void renameIndex(const std::vector<std::pair<qint64, qint64>>& written, bool keysKept);
  // After a write: the files' stamp kept, and this table cached for them.
  void rememberWritten();
  // Takes the index from the .ndx open at `fd` when it is what ndxOfIndex
  // would make for these records and the .dbf of that digest; false, the
  // index untouched, when it is not or when only the index built and the
  // whole comparison can tell.
  bool takeIndexFrom(int fd, const files::Digest& dbf) const;
  // The most bytes ndxOfIndex makes for these records.
  qint64 ndxLimit() const;

  // Whether the records are not those the files hold.
  bool differsFromFiles() const;
  // After a write: the records are those the files hold, and the savepoint's.
  void written();

  QString path_;
  int textWidth_;
  // The code page of the texts, and the header's byte that a write keeps.
  text::CodePage codePage_ = text::CodePage::Windows1252;
  uchar languageByte_ = 0x57;

  // The records, and those edit() handed out, stored at the next read.
  mutable RecordStore records_;
  mutable std::map<int, DrawingRecord> editing_;
  bool changed_ = false;
  bool viewChanged_ = false;
  quint64 version_ = 0;
  mutable KeyIndex index_;

  // The savepoint: the records at the last open, write or savepoint, and
  // them whole once a pack renumbered (the stored forms and where each is).
  RecordLog base_;
  std::vector<char> baseBytes_;
  std::vector<quint32> baseAt_;
  bool baseChanged_ = false;  // changes not yet written at the savepoint

  // The files: the records as they hold them (when onDisk_), so that a
  // commit that changes nothing writes nothing.
  RecordLog disk_;
  bool onDisk_ = false;
  // The .dbf as last written, kept so that the next write lays out only the
  // records noted in disk_ since; a fresh buffer of megabytes would also be
  // mapped in page by page. Empty until the first write, and again after a
  // failed one: what it holds then may not be on the disk.
  QByteArray image_;
  // The evidence of the .dbf's bytes as read or written: its stat, its
  // header and its digest.
  files::FileStamp diskFile_;
  // Read while another program wrote the .dbf's header: the records are
  // those of the header read first, and of no file the disk held. Never
  // written over the file; the next write succeeding clears it.
  bool readWhileWritten_ = false;
};

namespace testing {
// Makes the index of every write from now on fail to build, as a failed
// allocation would (false: built again).
void failIndexBuild(bool fail);
// Called on the reading thread before each stretch of a .dbf an open reads
// (numbered from 0 in file order) and once it has read all its bytes
// (`read`): another program's write can be made between the reads.
void setStretchHook(std::function<void(int stretch, bool read)> hook);
}  // namespace testing

}  // namespace ralvo::cad
