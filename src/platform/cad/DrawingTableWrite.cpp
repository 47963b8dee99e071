// SPDX-License-Identifier: MIT
// The writes of a drawing table. The whole write (commit): the .dbf laid
// out (only what changed since the last write), written with its .ndx and
// .cpg, each renamed over the old. The write in place of a view change
// (writeView): only the changed records' bytes over their old ones, with
// an undo file of both kept until they are whole (files::patchInPlace),
// and the .ndx named anew in its head alone; a .dbf with another name, or
// more records than a write in place takes, is written whole instead; a
// view, as the whole write, goes only over the table's own bytes (its
// digest), never over another program's. And a failure of either told in
// words.
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <future>
#include <new>
#include <string_view>
#include <vector>

#include "platform/Error.h"
#include "platform/FileErrors.h"
#include "platform/FilePatch.h"
#include "platform/GuardedRead.h"
#include "platform/TempFile.h"
#include "platform/WholeWrite.h"
#include "platform/cad/DrawingTable.h"
#include "platform/cad/DrawingTableParts.h"

namespace ralvo::cad {

using namespace tablefile;

namespace {

bool gFailIndexBuild = false;

// One field as shapelib writes a text: its bytes cut at the width, then
// blanks.
char* putField(char* out, const char* head, int width) {
  char text[64];
  const int n = std::min(fieldText(head, text), width);
  std::memcpy(out, text, size_t(n));
  std::memset(out + n, ' ', size_t(width - n));
  return out + width;
}

// Whether two stored forms are of one key, both live or both deleted.
bool sameKey(const char* a, const char* b) {
  const char* end = nextField(nextField(a + 1));
  return (uchar(*a) & kDeleted) == (uchar(*b) & kDeleted) &&
         std::memcmp(a + 1, b + 1, size_t(end - a - 1)) == 0;
}

ChangedOnDiskError changedOnDiskError(const QString& dbfPath, bool whileRead,
                                      const QString& unsaved) {
  if (whileRead) return ChangedOnDiskError(changedWhileRead(dbfPath) + unsaved);
  return ChangedOnDiskError(QStringLiteral("Karttatiedosto on muuttunut levyllä: toinen ohjelma "
                                           "on vaihtanut %1 -tiedoston tilalle uuden tai "
                                           "muuttanut sitä sen jälkeen, kun kartta luettiin. ")
                                .arg(QFileInfo(dbfPath).fileName()) +
                            unsaved);
}

}  // namespace

bool DrawingTable::changedOnDisk(bool missingCounts) {
  if (!onDisk_) return false;
  // A mode, an attribute or a link moves the stat and leaves the bytes:
  // only other bytes are someone else's.
  switch (files::changedSince(diskFile_, dbfPathOf(path_))) {
    case files::Verdict::Same:
      // Records read while another program wrote the file are of no file
      // the disk held: never written over it.
      return readWhileWritten_;
    case files::Verdict::Unknown:
      return missingCounts;
    case files::Verdict::Changed:
      break;
  }
  return true;
}

void DrawingTable::layRecord(int number, char* p) const {
  const char* r = stored(number);
  *p++ = uchar(*r) & kDeleted ? '*' : ' ';
  const char* head = r + 1;
  for (int k = 0; k < kFieldCount; ++k) {
    p = putField(p, head, fieldWidth(k, textWidth_));
    head = nextField(head);
  }
}

void DrawingTable::layDbf(QByteArray& out, bool patch) const {
  // Byte for byte what shapelib writes record by record, laid straight into
  // one buffer: the header and the end mark are shapelib's own. Records
  // have one length, so a changed one is laid over its old bytes.
  settle();
  const DbfFrame& frame = dbfFrame(textWidth_);
  const int recordLength = recordLengthOf(textWidth_);
  out.resize(frame.header.size() + qsizetype(records_.at.size()) * recordLength +
             frame.trailer.size());
  char* const first = out.data() + frame.header.size();
  const auto lay = [&](size_t i) { layRecord(int(i + 1), first + qsizetype(i) * recordLength); };
  size_t from = 0;
  if (patch) {
    for (const auto& entry : disk_.old) lay(size_t(entry.first - 1));
    from = disk_.size;
  } else {
    std::memcpy(out.data(), frame.header.constData(), size_t(frame.header.size()));
    out[29] = char(languageByte_);  // the code page the table was read in
  }
  for (size_t i = from; i < records_.at.size(); ++i) lay(i);
  qToLittleEndian(quint32(records_.at.size()), out.data() + 4);
  std::memcpy(first + qsizetype(records_.at.size()) * recordLength, frame.trailer.constData(),
              size_t(frame.trailer.size()));
}

QByteArray DrawingTable::dbfBytes() const {
  QByteArray out;
  layDbf(out, false);
  return out;
}

bool DrawingTable::differsFromFiles() const {
  settle();
  if (!onDisk_ || disk_.renumbered || records_.at.size() != disk_.size) return true;
  for (const auto& [number, was] : disk_.old)
    if (std::string_view(stored(number), size_t(storedLength(stored(number)))) != was) return true;
  return false;
}

void DrawingTable::written() {
  base_.reset(records_.at.size());
  baseBytes_.clear();
  baseAt_.clear();
  disk_.reset(records_.at.size());
  baseChanged_ = false;
  changed_ = false;
  viewChanged_ = false;
}

void DrawingTable::commit() {
  if (!differsFromFiles()) {
    written();
    return;
  }
  // A write in place that failed and could not put its old bytes back left
  // its undo file: settled first, or the next open would put those bytes
  // back over this write's.
  if (const int rc = settleUnfinishedWrite(path_)) throw WriteError(rc, dbfPathOf(path_));
  // Another program's records are not written over: the caller hears of
  // them first. A .dbf gone has none to lose, and is written anew as before.
  if (changedOnDisk(false))
    throw changedOnDiskError(
        dbfPathOf(path_), readWhileWritten_,
        QStringLiteral("Karttaan tehtyjä muutoksia ei tallennettu sen päälle."));
  // The .cpg names a map's code page for programs that read no language
  // byte, and an open takes it over the byte: it is written first, as any
  // file of the map. It names the code page the .dbf on the disk is in too,
  // so a .dbf write that fails after it leaves the pair read as before. A
  // temporary table (TEXT 20) is deleted after use and has none.
  const QString cpgPath = cpgPathOf(path_);
  const QByteArray cpg = cpgText(codePage_);
  files::FileKind cpgKind{};
  if (textWidth_ == 40 && files::readRegular(cpgPath, kCpgLimit, cpgKind) != cpg) {
    // Anything but a file at the name is replaced, never written through.
    if (const int cpgRc = files::writeWhole(cpgPath, cpg, files::TempFile::Links::Name))
      throw WriteError(cpgRc, cpgPath);
  }
  // Only what changed since the last write is laid out again, unless the
  // records were renumbered or cut below what that write held.
  layDbf(image_, !image_.isEmpty() && !disk_.renumbered && records_.at.size() >= disk_.size);
  const QString dbfPath = dbfPathOf(path_);
  // The index is made (the table's hash the most of it) beside the .dbf's
  // write and sync; nothing changes the records meanwhile. Without a thread
  // to spare it is made when asked for.
  updateIndex();
  files::Digest digest;
  auto ndx = std::async(std::launch::async | std::launch::deferred, [this, &digest] {
    if (gFailIndexBuild) throw std::bad_alloc();
    digest = files::Digest::of(image_.constData(), image_.size());
    return ndxOfIndex(digest);
  });
  // The index is renamed first: it is rebuilt from the table whenever it is
  // stale, so one folder sync after both renames is enough.
  const QString ndxPath = ndxPathOf(path_);
  int rc = 0;
  try {
    // A table made anew is the program's own from its first write: a link
    // found at its name is replaced, never written through.
    rc = files::writeWholePair(
        ndxPath, [&ndx] { return ndx.get(); }, dbfPath, image_,
        onDisk_ ? files::Links::Follow : files::Links::Name);
  } catch (const std::exception&) {
    rc = -1;  // the index was not made: no pair is written without it
  }
  if (rc != 0) {
    // The image holds changes the file lacks, and the .ndx may be renamed
    // without its .dbf: the next write writes, and lays out every record.
    // The index's thread reads the image until it is done.
    if (ndx.valid()) ndx.wait();
    // The .dbf is renamed last: it still holds the bytes of the digest.
    image_.clear();
    disk_.renumbered = true;
    // A read-only .ndx beside a writable .dbf is the one to name.
    const bool ndxReadOnly = rc == EACCES && QFileInfo(dbfPath).permissions() & QFile::WriteOwner &&
                             QFileInfo::exists(ndxPath) &&
                             !(QFileInfo(ndxPath).permissions() & QFile::WriteOwner);
    throw WriteError(rc < 0 ? 0 : rc, ndxReadOnly ? ndxPath : dbfPath);
  }
  written();
  onDisk_ = true;
  readWhileWritten_ = false;
  diskFile_.header = files::FileStamp::headerOf(image_.constData(), image_.size());
  diskFile_.digest = std::move(digest);
  rememberWritten();
}

void DrawingTable::rememberWritten() {
  // The next open of the same untouched files takes this table as it is.
  const std::optional<files::FileStamp> at = files::stampAt(dbfPathOf(path_));
  files::FileStamp now = at.value_or(files::FileStamp{});
  now.header = std::move(diskFile_.header);
  now.digest = std::move(diskFile_.digest);
  diskFile_ = std::move(now);
  if (auto self = weak_from_this().lock())
    cache()[path_] = {at, std::move(self), files::stampAt(cpgPathOf(path_))};
  else
    cache().erase(path_);
}

void DrawingTable::writeView() {
  if (!viewChanged_ || changed_) return;
  // Over someone else's bytes the view is not written, nor dropped unsaid.
  if (changedOnDisk()) {
    viewChanged_ = false;
    throw changedOnDiskError(
        dbfPathOf(path_), readWhileWritten_,
        QStringLiteral("Kerrosten näkyvyyteen tehtyjä muutoksia ei tallennettu."));
  }
  if (!writeInPlace()) commit();
}

bool DrawingTable::writeInPlace() {
  settle();
  if (!onDisk_ || disk_.renumbered || records_.at.size() != disk_.size) return false;
  // A record has one length: a changed one's bytes go over its old ones,
  // and nothing else of the file is written.
  const int recordLength = recordLengthOf(textWidth_);
  const qint64 first = dbfFrame(textWidth_).header.size();
  std::vector<files::Piece> pieces;
  bool keysKept = true;
  for (const auto& [number, was] : disk_.old) {
    const char* now = stored(number);
    if (std::string_view(now, size_t(storedLength(now))) == was) continue;
    keysKept = keysKept && sameKey(now, was.data());
    QByteArray bytes(recordLength, Qt::Uninitialized);
    layRecord(number, bytes.data());
    pieces.push_back({first + qint64(number - 1) * recordLength, std::move(bytes)});
  }
  // Shown or hidden back to what the file holds: nothing to write.
  if (pieces.empty()) {
    written();
    return true;
  }
  const QString dbfPath = dbfPathOf(path_);
  if (const int rc =
          files::patchInPlace(dbfPath, tableFile(path_, TableFile::Undo), pieces, undoLimit())) {
    // Another name of the same file takes no change of this one's: the
    // whole write gives this name a file of its own. More records than a
    // write in place takes are written whole too.
    if (rc == EMLINK || rc == E2BIG) return false;
    // The old bytes were put back: the file is still the one this table
    // wrote, for the next try, as its digest tells.
    throw WriteError(rc, dbfPath);
  }
  // The last write's image stays that of the file.
  if (!image_.isEmpty())
    for (const files::Piece& p : pieces)
      std::memcpy(image_.data() + p.offset, p.bytes.constData(), size_t(p.bytes.size()));
  written();
  std::vector<std::pair<qint64, qint64>> ranges;
  for (const files::Piece& p : pieces) ranges.emplace_back(p.offset, p.offset + p.bytes.size());
  renameIndex(ranges, keysKept);
  rememberWritten();
  return true;
}

void DrawingTable::renameIndex(const std::vector<std::pair<qint64, qint64>>& written,
                               bool keysKept) {
  // The .ndx names the .dbf by its pieces' hashes: only those written are
  // hashed again. With every key as it was its entries stand, and over the
  // old bytes' .ndx only the name in its head is written, in place; a torn
  // head names no file and is made anew at the next open. Otherwise the
  // .ndx is made anew now. One that cannot be written is stale, and the
  // next open makes it again.
  const QString dbfPath = dbfPathOf(path_);
  const QString ndxPath = ndxPathOf(path_);
  std::optional<files::Digest>& digest = diskFile_.digest;
  const std::optional<files::Digest> was = digest;
  {
    QFile dbf;
    if (!files::openRegularFile(dbf, dbfPath, true)) {
      digest.reset();
      return;
    }
    if (!digest || !digest->rehash(dbf.handle(), written))
      digest = files::Digest::ofFile(dbf.handle());
  }
  // Without a digest the .ndx names none of the .dbf's bytes: the next open
  // makes it again.
  if (!digest) return;
  updateIndex();
  if (keysKept && was && was->size == digest->size) {
    files::FileKind kind{};
    const QByteArray ndx = files::readRegular(ndxPath, kNdxHead, kind);
    // Written in place only at the name's own file, never through a link.
    if (kind == files::FileKind::File && !QFileInfo(ndxPath).isSymLink() &&
        ndx.size() >= kNdxHead && ndxHeadNames(ndx, *was, index_.entries.size()) &&
        files::overwriteInPlace(ndxPath, kNdxNameAt, digest->name()) == 0)
      return;
  }
  files::writeWhole(ndxPath, ndxOfIndex(*digest), files::TempFile::Links::Name);
}

namespace {

// The runtime's numbers: disk full, and path or file access.
constexpr int kErrDiskFull = 61;

QString writeErrorText(int osError, const QString& file) {
  const QString name = QFileInfo(file).fileName();
  const QString head = QStringLiteral("Tiedostoa %1 ei voitu kirjoittaa").arg(name);
  if (osError == 0) return head;
  QString cause = files::causeText(osError, file);
  // A cause that names the file is told as it is.
  if (cause.startsWith(name + u':')) return cause.chopped(1);
  cause[0] = cause[0].toLower();
  return head + QStringLiteral(": ") + cause.chopped(1);
}

}  // namespace

WriteError::WriteError(int osError, const QString& file)
    : Error(files::isDiskFull(osError) ? kErrDiskFull : kErrWrite, writeErrorText(osError, file)),
      osError_(osError),
      file_(file) {}

namespace testing {
void failIndexBuild(bool fail) {
  gFailIndexBuild = fail;
}
}  // namespace testing

}  // namespace ralvo::cad
