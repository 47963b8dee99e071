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

tablefile::Stamp tablefile::stampOf(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
  const auto ns = [](const timespec& t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; };
  return {qint64(st.st_size), ns(st.st_mtim), ns(st.st_ctim), qint64(st.st_ino), qint64(st.st_dev)};
}
std::array<qint64, 5> tablefile::stampArray(const Stamp& s) {
  return {s.size, s.mtime, s.ctime, s.inode, s.dev};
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

std::shared_ptr<DrawingTable> DrawingTable::open(const QString& path) {
  const QString dbfPath = dbfPathOf(path);
  const QString ndxPath = ndxPathOf(path);
  // What a write in place killed on its way left: the old records back.
  // Unless that can be done the table is not read half written.
  if (const int rc = settleUnfinishedWrite(path)) throw WriteError(rc, dbfPath);
  const Stamp stamp = stampOf(dbfPath);
  auto hit = cache().find(path);
  const Stamp cpgStamp = stampOf(cpgPathOf(path));
  if (hit != cache().end() && hit->second.dbf == stamp && hit->second.cpg == cpgStamp &&
      stamp.size >= 0 && !hit->second.table->changed())
    return hit->second.table;

  // What a writer killed in this folder left.
  files::sweepTempFiles(QFileInfo(dbfPath).absolutePath());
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
  // The hash only tells whether the .ndx on the disk is this table's: it is
  // made on another thread while the records are read and indexed here.
  // Without a thread to spare it is made when asked for.
  auto digest = std::async(std::launch::async | std::launch::deferred,
                           [fd = dbf.handle()] { return FileDigest::ofFile(fd); });
  auto table = std::make_shared<DrawingTable>(path, textWidth);
  table->codePage_ = *page;
  table->languageByte_ = languageByte;
  if (!table->readRecords(dbf, qFromLittleEndian<quint32>(header.constData() + 4)))
    throw notADrawingTable(dbfPath);
  table->base_.reset(table->records_.at.size());
  table->disk_.reset(table->records_.at.size());
  table->onDisk_ = true;
  table->diskStamp_ = stampArray(stamp);

  bool digested = false;
  const auto digestOfDbf = [&]() -> const FileDigest& {
    if (!digested) table->diskDigest_ = digest.get();
    digested = true;
    return table->diskDigest_;
  };
  // The index that the .ndx of these bytes holds is taken as it is, not
  // sorted again; any other is built here.
  files::FileKind ndxKind{};
  bool taken = false;
  if (const int fd = files::openRegular(ndxPath, ndxKind); fd >= 0) {
    taken = table->takeIndexFrom(fd, digestOfDbf);
    ::close(fd);
  }
  // Built while the hash may still be in the making.
  if (!taken) table->updateIndex();
  digestOfDbf();
  if (!taken) {
    // An .ndx longer than this index's is not this table's: it is read no
    // further (nor at all when it is no file) and written anew.
    const QByteArray ndx = files::readRegular(ndxPath, table->ndxLimit(), ndxKind);
    if (ndxKind == files::FileKind::Other) QFile::remove(ndxPath);
    const QByteArray expected = table->ndxOfIndex(table->diskDigest_);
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

// Fills `out` from `offset` of the file; false when it ends first or the
// read fails.
bool readFully(int fd, char* out, qint64 size, qint64 offset) {
  while (size > 0) {
    const ssize_t n = ::pread(fd, out, size_t(size), off_t(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    out += n;
    size -= n;
    offset += n;
  }
  return true;
}

// Records stored one after another, and where each begins in `bytes`.
struct StoredPiece {
  std::vector<char> bytes;
  std::vector<quint32> at;
  bool whole = false;  // every record was read
};

// Reads `count` records of the table from `offset` of the file, and stores
// each after those `bytes` holds, noting where it begins in `at`; false
// when the file ends first. The fields as shapelib reads a text: cut at a
// NUL, blanks trimmed at both ends.
bool storeRecords(int fd, qint64 offset, quint32 count, int textWidth, std::vector<char>& bytes,
                  std::vector<quint32>& at) {
  const int recordLength = recordLengthOf(textWidth);
  // Room for the longest stored forms: pages never written take no memory.
  const size_t most = size_t(1 + kFieldCount + recordLength);
  bytes.reserve(bytes.size() + size_t(count) * most);
  at.reserve(at.size() + count);
  adviseHugePages(bytes.data(), bytes.capacity());
  adviseHugePages(at.data(), at.capacity() * sizeof(quint32));
  const quint32 perRead = std::min(quint32(std::max(1, kReadBytes / recordLength)), count);
  std::vector<char> raw(size_t(perRead) * size_t(recordLength));
  std::array<QByteArrayView, kFieldCount> fields;
  std::array<int, kFieldCount> widths;
  for (int i = 0; i < kFieldCount; ++i) widths[size_t(i)] = fieldWidth(i, textWidth);
  char form[kMaxStored];
  for (quint32 first = 0; first < count; first += perRead) {
    const quint32 here = std::min(perRead, count - first);
    const qint64 want = qint64(here) * recordLength;
    if (!readFully(fd, raw.data(), want, offset + qint64(first) * recordLength)) return false;
    for (quint32 r = 0; r < here; ++r) {
      const char* p = raw.data() + qsizetype(r) * recordLength;
      // A NUL is rare: one look at the whole record for it.
      const bool nul = std::memchr(p, 0, size_t(recordLength)) != nullptr;
      const bool deleted = *p++ == '*';
      for (int i = 0; i < kFieldCount; ++i) {
        const int width = widths[size_t(i)];
        const char* end =
            nul ? static_cast<const char*>(std::memchr(p, 0, size_t(width))) : nullptr;
        if (!end) end = p + width;
        const char* const begin = pastBlanks(p, end);
        fields[size_t(i)] = QByteArrayView(begin, beforeBlanks(begin, end) - begin);
        p += width;
      }
      at.push_back(quint32(bytes.size()));
      const int length = storeRecord(form, deleted, fields);
      bytes.insert(bytes.end(), form, form + length);
    }
  }
  return true;
}

// A table of this many records or more is read in pieces side by side, at
// most this many: a record's stored form depends on its bytes alone.
constexpr quint32 kRecordsInPieces = 1 << 14;
constexpr unsigned kMostPieces = 4;

}  // namespace

bool DrawingTable::readRecords(QFile& dbf, quint32 count) {
  // The first piece goes into the table as it is read, on this thread; the
  // others are read and stored on threads of their own (each with the
  // deferred fallback) and appended after it, one at a time, each freed
  // once appended, so that at most one piece is held twice. They read the
  // same open file at offsets of their own, as the digest does.
  const int fd = dbf.handle();
  const qint64 start = dbf.pos();
  const unsigned pieces = count < kRecordsInPieces
                              ? 1
                              : std::clamp(std::thread::hardware_concurrency(), 1u, kMostPieces);
  const quint32 each = count / pieces + (count % pieces != 0);
  const qint64 recordLength = recordLengthOf(textWidth_);
  // Room for every record's longest stored form, so that no append moves
  // the bytes: pages never written take no memory.
  records_.bytes.reserve(size_t(count) * size_t(1 + kFieldCount + recordLength));
  records_.at.reserve(count);
  std::vector<std::future<StoredPiece>> later;
  for (quint32 first = each; first < count; first += each) {
    const quint32 n = std::min(each, count - first);
    later.push_back(std::async(std::launch::async | std::launch::deferred,
                               [fd, offset = start + first * recordLength, n, w = textWidth_] {
                                 StoredPiece piece;
                                 piece.whole =
                                     storeRecords(fd, offset, n, w, piece.bytes, piece.at);
                                 return piece;
                               }));
  }
  bool whole =
      storeRecords(fd, start, std::min(each, count), textWidth_, records_.bytes, records_.at);
  for (std::future<StoredPiece>& f : later) {
    StoredPiece piece = f.get();
    whole = whole && piece.whole;
    if (!whole) continue;
    const auto base = quint32(records_.bytes.size());
    for (const quint32 a : piece.at) records_.at.push_back(base + a);
    records_.bytes.insert(records_.bytes.end(), piece.bytes.begin(), piece.bytes.end());
  }
  return whole;
}

}  // namespace ralvo::cad
