// SPDX-License-Identifier: MIT
// The open of a drawing table: the .dbf read and its records stored beside
// its hash, the .ndx checked, and the cache of tables opened.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstring>
#include <future>
#include <optional>
#include <thread>
#include <vector>

#include "platform/Error.h"
#include "platform/FilePatch.h"
#include "platform/GuardedRead.h"
#include "platform/TempFile.h"
#include "platform/TempSweep.h"
#include "platform/WholeWrite.h"
#include "platform/cad/DrawingTable.h"
#include "platform/cad/DrawingTableParts.h"
#include "platform/text/CodePage.h"

namespace ralvo::cad {

using namespace tablefile;

namespace {

constexpr int kReadBytes = 2 << 20;  // records read this much at a time

// Where the blanks at the start of [begin, end) end, and where those at
// its end begin. Most of a record is blank: eight bytes are looked at a time.
constexpr quint64 kEightBlanks = 0x2020202020202020ULL;

const char* pastBlanks(const char* begin, const char* end) {
  for (quint64 w; end - begin >= 8; begin += 8) {
    std::memcpy(&w, begin, 8);
    if (w != kEightBlanks) break;
  }
  while (begin < end && *begin == ' ') ++begin;
  return begin;
}

const char* beforeBlanks(const char* begin, const char* end) {
  for (quint64 w; end - begin >= 8; end -= 8) {
    std::memcpy(&w, end - 8, 8);
    if (w != kEightBlanks) break;
  }
  while (end > begin && end[-1] == ' ') --end;
  return end;
}

// Writes beside the target, syncs and renames it to the target's own name:
// a link there is replaced, never written through.
void writeAtomically(const QString& target, const QByteArray& bytes) {
  if (const int rc = files::writeWhole(target, bytes, files::TempFile::Links::Name))
    throw WriteError(rc, target);
}

}  // namespace

void tablefile::adviseHugePages(const void* bytes, size_t size) {
  constexpr quintptr kHuge = 2 << 20;
  const quintptr from = (quintptr(bytes) + kHuge - 1) & ~(kHuge - 1);
  const quintptr to = (quintptr(bytes) + size) & ~(kHuge - 1);
  if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

std::map<QString, tablefile::Cached>& tablefile::cache() {
  static std::map<QString, Cached> c;
  return c;
}

namespace {

// Whether the records hold no byte of 0x80 .. 0x9F, which ISO-8859-1 reads
// as control characters and Windows-1252 as letters and signs.
bool readsAsWindows1252(QFile& dbf, const QByteArray& header) {
  const qint64 at = dbf.pos();
  const qint64 length = qint64(qFromLittleEndian<quint32>(header.constData() + 4)) *
                        qFromLittleEndian<quint16>(header.constData() + 10);
  std::vector<char> piece(static_cast<size_t>(kReadBytes));
  bool alike = true;
  for (qint64 done = 0; alike && done < length;) {
    const qint64 got = dbf.read(piece.data(), std::min<qint64>(length - done, kReadBytes));
    if (got <= 0) break;
    alike = std::none_of(piece.data(), piece.data() + got,
                         [](char c) { return uchar(c) >= 0x80 && uchar(c) < 0xA0; });
    done += got;
  }
  dbf.seek(at);
  return alike;
}

}  // namespace

std::shared_ptr<DrawingTable> DrawingTable::open(const QString& path, bool repairIndex) {
  const QString dbfPath = dbfPathOf(path);
  const QString ndxPath = ndxPathOf(path);
  // What a write in place killed on its way left: the old records back.
  // Unless that can be done the table is not read half written.
  if (const int rc = settleUnfinishedWrite(path)) throw WriteError(rc, dbfPath);
  // Taken before the read: a write during it moves the stat away from it.
  const std::optional<files::FileStamp> stamp = files::stampAt(dbfPath);
  auto hit = cache().find(path);
  const std::optional<files::FileStamp> cpgStamp = files::stampAt(cpgPathOf(path));
  if (hit != cache().end() && stamp && files::untouched(hit->second.dbf, stamp) &&
      files::untouched(hit->second.cpg, cpgStamp) && !hit->second.table->changed())
    return hit->second.table;

  // What a writer killed in this folder left.
  files::sweepTempFilesBeside(dbfPath);
  // Read a piece at a time, hashed as read: a copy of the whole file would
  // be megabytes of fresh memory.
  // Only a file is read: a pipe or a device there is not waited on.
  QFile dbf;
  if (!files::openRegularFile(dbf, dbfPath, true))
    throw Error(kErrFileNotFound,
                QStringLiteral("Tiedostoa %1 ei löydy.").arg(QFileInfo(dbfPath).fileName()));
  const QByteArray header = dbf.read(kHeaderLength);
  const int textWidth = checkHeader(header, dbf.size());
  if (!textWidth) throw notADrawingTable(dbfPath);
  // The .cpg beside it names the code page, else the language byte does.
  const uchar languageByte = uchar(header[29]);
  // An empty one names none.
  const QString cpgPath = cpgPathOf(path);
  files::FileKind cpgKind{};
  const QByteArray cpg = files::readRegular(cpgPath, kCpgLimit, cpgKind);
  if (cpgKind == files::FileKind::Other)
    throw CodePageError(QStringLiteral("Karttataulun %1 merkistötiedosto %2 ei ole tavallinen "
                                       "tiedosto, eikä sitä lueta.")
                            .arg(QFileInfo(dbfPath).fileName(), QFileInfo(cpgPath).fileName()));
  const bool named = cpgKind == files::FileKind::File && !cpgName(cpg).isEmpty();
  bool latin1 = false;
  std::optional<text::CodePage> page =
      named ? codePageNamed(cpg, &latin1) : codePageOfByte(languageByte);
  // ISO-8859-1 reads as Windows-1252 only without the bytes it reads otherwise.
  if (latin1 && !readsAsWindows1252(dbf, header)) page.reset();
  if (!page)
    throw CodePageError(QStringLiteral("Karttataulun %1 merkistöä (%2) ei tueta. Tallenna taulu "
                                       "merkistössä UTF-8, 1252, 850 tai 437.")
                            .arg(QFileInfo(dbfPath).fileName(),
                                 named ? QString::fromLatin1(cpgName(cpg).left(40)).trimmed()
                                       : QStringLiteral("koodisivun tunnus 0x%1")
                                             .arg(int(languageByte), 2, 16, QLatin1Char('0'))));
  auto table = std::make_shared<DrawingTable>(path, textWidth);
  table->codePage_ = *page;
  table->languageByte_ = languageByte;
  table->diskFile_ = stamp.value_or(files::FileStamp{});
  if (!table->readRecords(dbf, qFromLittleEndian<quint32>(header.constData() + 4), header)) {
    // Fewer bytes than the header checked said, the file moved meanwhile:
    // cut while read.
    if (!files::untouched(stamp, files::stampAt(dbfPath)))
      throw ChangedOnDiskError(changedWhileRead(dbfPath) +
                               QStringLiteral("Karttaa ei luettu. Yritä uudelleen."));
    throw notADrawingTable(dbfPath);
  }
  table->base_.reset(table->records_.at.size());
  table->disk_.reset(table->records_.at.size());
  table->onDisk_ = true;
  const files::Digest& digest = *table->diskFile_.digest;

  // The index that the .ndx of these bytes holds is taken as it is, not
  // sorted again; any other is built here.
  files::FileKind ndxKind{};
  bool taken = false;
  if (const int fd = files::openRegular(ndxPath, ndxKind); fd >= 0) {
    taken = table->takeIndexFrom(fd, digest);
    ::close(fd);
  }
  if (!taken) {
    table->updateIndex();
    if (!repairIndex) return table;
    // An .ndx longer than this index's is not this table's: it is read no
    // further (nor at all when it is no file) and written anew.
    const QByteArray ndx = files::readRegular(ndxPath, table->ndxLimit(), ndxKind);
    if (ndxKind == files::FileKind::Other) QFile::remove(ndxPath);
    const QByteArray expected = table->ndxOfIndex(digest);
    if (ndx != expected) {
      try {
        writeAtomically(ndxPath, expected);
      } catch (const Error&) {
        // A read-only map still opens: the index in memory is built anyway.
      }
    }
  }
  cache()[path] = {stamp, table, cpgStamp};
  return table;
}

namespace {

std::function<void(int, bool)> gStretchHook;

// Where the records lie in the .dbf, and how each is stored.
struct RecordLayout {
  qint64 start = 0;  // the first record's offset
  qint64 end = 0;    // past the last record
  int length = 0;
  std::array<int, kFieldCount> widths{};

  // Stores the record at `p` after those `bytes` holds, noting where it
  // begins in `at`. The fields as shapelib reads a text: cut at a NUL,
  // blanks trimmed at both ends.
  void store(const char* p, std::vector<char>& bytes, std::vector<quint32>& at) const {
    std::array<QByteArrayView, kFieldCount> fields;
    char form[kMaxStored];
    // A NUL is rare: one look at the whole record for it.
    const bool nul = std::memchr(p, 0, size_t(length)) != nullptr;
    const bool deleted = *p++ == '*';
    for (int i = 0; i < kFieldCount; ++i) {
      const int width = widths[size_t(i)];
      const char* e = nul ? static_cast<const char*>(std::memchr(p, 0, size_t(width))) : nullptr;
      if (!e) e = p + width;
      const char* const begin = pastBlanks(p, e);
      fields[size_t(i)] = QByteArrayView(begin, beforeBlanks(begin, e) - begin);
      p += width;
    }
    at.push_back(quint32(bytes.size()));
    const int n = storeRecord(form, deleted, fields);
    bytes.insert(bytes.end(), form, form + n);
  }
  // The offset of the first record that begins at or after `offset`.
  qint64 recordFrom(qint64 offset) const {
    if (offset <= start) return start;
    return std::min(end, start + (offset - start + length - 1) / length * length);
  }
  // The offset past the last record that ends at or before `offset`.
  qint64 recordTo(qint64 offset) const {
    if (offset <= start) return start;
    return start + (std::min(offset, end) - start) / length * length;
  }
};

// A stretch of the .dbf read by one reader, from an offset of a whole
// piece of the digest: the records wholly inside it stored, the bytes of a
// record cut at either end kept for the stretch beside it, and its pieces
// hashed, all from the same bytes. So the digest is of the bytes the
// records came from, whatever another program writes meanwhile.
struct Stretch {
  std::vector<char> bytes;
  std::vector<quint32> at;
  QByteArray hashes;   // of its pieces, in order
  qint64 size = 0;     // the bytes read
  QByteArray head;     // the bytes at its start of a record begun before it
  QByteArray tail;     // the bytes at its end of a record it does not end
  QByteArray opening;  // its first bytes: the header, in the first stretch
  bool whole = false;
};

// Reads the stretch from `from` to `to` (to the end of the file when -1),
// storing its records into `bytes` and `at`.
void readStretch(int fd, qint64 from, qint64 to, const RecordLayout& layout, int number, Stretch& s,
                 std::vector<char>& bytes, std::vector<quint32>& at) {
  if (gStretchHook) gStretchHook(number, false);
  const qint64 recordsFrom = layout.recordFrom(from);
  const qint64 recordsTo = std::max(recordsFrom, layout.recordTo(to < 0 ? layout.end : to));
  const qint64 recordsEnd = to < 0 ? layout.end : std::min(to, layout.end);
  const quint32 count = quint32((recordsTo - recordsFrom) / layout.length);
  // Room for the longest stored forms: pages never written take no memory.
  bytes.reserve(bytes.size() + size_t(count) * size_t(1 + kFieldCount + layout.length));
  at.reserve(at.size() + count);
  adviseHugePages(bytes.data(), bytes.capacity());
  adviseHugePages(at.data(), at.capacity() * sizeof(quint32));
  // Whole pieces of the digest at a time, the cut record carried over.
  constexpr qint64 kChunk = 2 * files::Digest::kPiece;
  std::vector<char> raw(static_cast<size_t>(kChunk));
  std::vector<char> carry;
  carry.reserve(size_t(layout.length));
  const auto copy = [](QByteArray& into, const char* chunk, qint64 c0, qint64 c1, qint64 a,
                       qint64 b) {
    if (std::max(a, c0) < std::min(b, c1))
      into.append(chunk + (std::max(a, c0) - c0), std::min(b, c1) - std::max(a, c0));
  };
  qint64 offset = from;
  for (;;) {
    const qint64 want = to < 0 ? kChunk : std::min(kChunk, to - offset);
    if (want <= 0) break;
    const qint64 got = files::readUpTo(fd, raw.data(), want, offset);
    if (got < 0) return;
    for (qint64 p = 0; p < got; p += files::Digest::kPiece)
      s.hashes += files::Digest::ofPiece(raw.data() + p, std::min(files::Digest::kPiece, got - p));
    const qint64 c0 = offset, c1 = offset + got;
    if (offset == from)
      s.opening = QByteArray(raw.data(), qsizetype(std::min<qint64>(got, kHeaderLength)));
    copy(s.head, raw.data(), c0, c1, std::max(from, layout.start), recordsFrom);
    copy(s.tail, raw.data(), c0, c1, recordsTo, recordsEnd);
    qint64 p0 = std::max(c0, recordsFrom);
    const qint64 p1 = std::min(c1, recordsTo);
    for (; p0 < p1;) {
      const char* p = raw.data() + (p0 - c0);
      if (!carry.empty() || p1 - p0 < layout.length) {
        const size_t n = std::min(size_t(layout.length) - carry.size(), size_t(p1 - p0));
        carry.insert(carry.end(), p, p + n);
        p0 += qint64(n);
        if (carry.size() == size_t(layout.length)) {
          layout.store(carry.data(), bytes, at);
          carry.clear();
        }
        continue;
      }
      layout.store(p, bytes, at);
      p0 += layout.length;
    }
    offset = c1;
    s.size += got;
    if (got < want) break;  // the end of the file
  }
  if (gStretchHook) gStretchHook(number, true);
  s.whole = carry.empty() && offset >= (to < 0 ? layout.end : to);
}

// A table of this many records or more is read in stretches side by side,
// this many: a record's stored form depends on its bytes alone.
constexpr quint32 kRecordsInPieces = 1 << 14;
constexpr unsigned kMostPieces = 4;

}  // namespace

bool DrawingTable::readRecords(QFile& dbf, quint32 count, const QByteArray& header) {
  // The first stretch goes into the table as it is read, on this thread;
  // the others are read and stored on threads of their own (each with the
  // deferred fallback) and appended after it, one at a time, each freed
  // once appended, so that at most one stretch is held twice. They read the
  // same open file at offsets of their own.
  const int fd = dbf.handle();
  RecordLayout layout;
  layout.start = dbf.pos();
  layout.length = recordLengthOf(textWidth_);
  layout.end = layout.start + qint64(count) * layout.length;
  for (int i = 0; i < kFieldCount; ++i) layout.widths[size_t(i)] = fieldWidth(i, textWidth_);
  // The stretches begin at whole pieces of the digest, about as many bytes
  // each.
  const qint64 pieces = (dbf.size() + files::Digest::kPiece - 1) / files::Digest::kPiece;
  const qint64 parts = count < kRecordsInPieces ? 1 : kMostPieces;
  std::vector<qint64> starts{0};
  for (qint64 k = 1; k < parts; ++k)
    if (const qint64 at = k * pieces / parts * files::Digest::kPiece; at > starts.back())
      starts.push_back(at);
  // Room for every record's longest stored form, so that no append moves
  // the bytes: pages never written take no memory.
  records_.bytes.reserve(size_t(count) * size_t(1 + kFieldCount + layout.length));
  records_.at.reserve(count);
  std::vector<std::future<Stretch>> later;
  for (size_t k = 1; k < starts.size(); ++k) {
    const qint64 to = k + 1 < starts.size() ? starts[k + 1] : -1;
    later.push_back(std::async(std::launch::async | std::launch::deferred,
                               [fd, from = starts[k], to, &layout, k] {
                                 Stretch s;
                                 readStretch(fd, from, to, layout, int(k), s, s.bytes, s.at);
                                 return s;
                               }));
  }
  Stretch first;
  readStretch(fd, 0, starts.size() > 1 ? starts[1] : -1, layout, 0, first, records_.bytes,
              records_.at);
  bool whole = first.whole;
  files::Digest digest;
  digest.pieces = std::move(first.hashes);
  digest.size = first.size;
  QByteArray cut = std::move(first.tail);
  for (std::future<Stretch>& f : later) {
    Stretch s = f.get();
    whole = whole && s.whole;
    if (!whole) continue;
    // The record cut between the two stretches, between their records.
    cut += s.head;
    if (cut.size() == layout.length)
      layout.store(cut.constData(), records_.bytes, records_.at);
    else if (!cut.isEmpty())
      whole = false;
    cut = std::move(s.tail);
    const auto base = quint32(records_.bytes.size());
    for (const quint32 a : s.at) records_.at.push_back(base + a);
    records_.bytes.insert(records_.bytes.end(), s.bytes.begin(), s.bytes.end());
    digest.pieces += s.hashes;
    digest.size += s.size;
  }
  if (!whole || !cut.isEmpty() || records_.at.size() != count) return false;
  // The records were read as the header checked before them lays them out.
  // Another program that wrote the header since (a record added, its count
  // raised) left bytes those records are not of.
  readWhileWritten_ = !first.opening.startsWith(header);
  diskFile_.header = files::FileStamp::headerOf(first.opening.constData(), first.opening.size());
  diskFile_.digest = std::move(digest);
  return true;
}

namespace testing {
void setStretchHook(std::function<void(int, bool)> hook) {
  gStretchHook = std::move(hook);
}
}  // namespace testing

}  // namespace ralvo::cad
