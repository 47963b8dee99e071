#include "platform/cad/DrawingTable.h"

#include <openssl/evp.h>
#include <shapefil.h>
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <future>
#include <map>

#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/text/CodePage.h"
#include "platform/text/Number.h"

namespace ralvo::cad {

namespace {

constexpr const char* kFieldNames[kFieldCount] = {"SECTION", "ID",    "LAYER", "DESCR",
                                                  "ECOLOR",  "ELINE", "VX1",   "VY1",
                                                  "VX2",     "VY2",   "RAD",   "TEXT"};
constexpr int kFieldWidths[kFieldCount] = {1, 16, 16, 24, 8, 8, 24, 24, 24, 24, 24, 40};
constexpr int kHeaderLength = 32 + 32 * kFieldCount + 1;
constexpr char kNdxMagic[8] = {'R', 'L', 'V', 'N', 'D', 'X', '0', '1'};
// Error numbers of the runtime: file not found, bad file format, disk error.
constexpr int kErrFileNotFound = 53;
constexpr int kErrBadFormat = 321;
constexpr int kErrWrite = 75;
constexpr int kReadBytes = 256 * 1024;  // a table is read this much at a time

// Shapelib writes a table's frame (header and end mark) through these hooks
// into one memory buffer; the records are read and laid out by us.
struct MemFile {
  QByteArray data;
  qsizetype pos = 0;
};
MemFile* gMem = nullptr;
bool gShapelibError = false;

SAFile memOpen(const char* name, const char* access) {
  const std::size_t n = std::strlen(name);
  if (!gMem || n < 4 || qstricmp(name + n - 4, ".dbf") != 0) return nullptr;
  if (access[0] == 'w') gMem->data.clear();
  gMem->pos = 0;
  return reinterpret_cast<SAFile>(gMem);
}
SAOffset memRead(void* p, SAOffset size, SAOffset nmemb, SAFile f) {
  auto* m = reinterpret_cast<MemFile*>(f);
  const qsizetype want = qsizetype(size * nmemb);
  const qsizetype have = std::max<qsizetype>(0, std::min(want, m->data.size() - m->pos));
  if (have > 0) std::memcpy(p, m->data.constData() + m->pos, size_t(have));
  m->pos += have;
  return size ? SAOffset(have) / size : 0;
}
SAOffset memWrite(void* p, SAOffset size, SAOffset nmemb, SAFile f) {
  auto* m = reinterpret_cast<MemFile*>(f);
  const qsizetype n = qsizetype(size * nmemb);
  if (m->pos + n > m->data.size()) m->data.resize(m->pos + n);
  std::memcpy(m->data.data() + m->pos, p, size_t(n));
  m->pos += n;
  return nmemb;
}
SAOffset memSeek(SAFile f, SAOffset offset, int whence) {
  auto* m = reinterpret_cast<MemFile*>(f);
  qsizetype base = whence == SEEK_CUR ? m->pos : whence == SEEK_END ? m->data.size() : 0;
  m->pos = base + qsizetype(offset);
  return 0;
}
SAOffset memTell(SAFile f) {
  return SAOffset(reinterpret_cast<MemFile*>(f)->pos);
}
int memFlush(SAFile) {
  return 0;
}
int memClose(SAFile) {
  return 0;
}
int memRemove(const char*) {
  return 0;
}
void memError(const char*) {
  gShapelibError = true;
}
double memAtof(const char* s) {
  return std::atof(s);
}

SAHooks memHooks() {
  SAHooks h;
  h.FOpen = memOpen;
  h.FRead = memRead;
  h.FWrite = memWrite;
  h.FSeek = memSeek;
  h.FTell = memTell;
  h.FFlush = memFlush;
  h.FClose = memClose;
  h.Remove = memRemove;
  h.Error = memError;
  h.Atof = memAtof;
  return h;
}

Error notADrawingTable(const QString& path) {
  return Error(kErrBadFormat,
               QStringLiteral("Tiedosto %1 ei ole karttataulu.").arg(QFileInfo(path).fileName()));
}

// The TEXT width of a .dbf that is a drawing table of ours, or 0, from its
// header and the file's size.
int checkHeader(const QByteArray& b, qint64 fileSize) {
  if (b.size() < kHeaderLength) return 0;
  const auto* u = reinterpret_cast<const uchar*>(b.constData());
  const quint32 count = qFromLittleEndian<quint32>(u + 4);
  const int headerLength = qFromLittleEndian<quint16>(u + 8);
  const int recordLength = qFromLittleEndian<quint16>(u + 10);
  if (headerLength != kHeaderLength || u[kHeaderLength - 1] != 0x0D) return 0;
  int textWidth = 0;
  int sum = 1;
  for (int i = 0; i < kFieldCount; ++i) {
    const uchar* d = u + 32 + 32 * i;
    if (QByteArray(reinterpret_cast<const char*>(d), 11) !=
        QByteArray(kFieldNames[i]).leftJustified(11, '\0'))
      return 0;
    if (d[11] != 'C' || d[17] != 0) return 0;
    const int width = d[16];
    if (i == int(Field::Text)) {
      if (width != 40 && width != 20) return 0;
      textWidth = width;
    } else if (width != kFieldWidths[i]) {
      return 0;
    }
    sum += width;
  }
  if (recordLength != sum) return 0;
  if (quint64(headerLength) + quint64(count) * quint64(recordLength) > quint64(fileSize)) return 0;
  return textWidth;
}

QByteArray readWhole(const QString& path, bool& exists) {
  QFile f(path);
  exists = f.open(QIODevice::ReadOnly);
  return exists ? f.readAll() : QByteArray();
}

// Writes beside the target, syncs and renames over it.
void writeAtomically(const QString& target, const QByteArray& bytes) {
  if (const int rc = files::writeWhole(target, bytes)) throw WriteError(rc, target);
}

bool gFailIndexBuild = false;

// What identifies an unchanged file: a rewrite always gets a new inode.
struct Stamp {
  qint64 size = -1, mtime = 0, inode = 0, dev = 0;
  bool operator==(const Stamp&) const = default;
};
Stamp stampOf(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
  return {qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
          qint64(st.st_ino), qint64(st.st_dev)};
}
std::array<qint64, 4> stampArray(const Stamp& s) {
  return {s.size, s.mtime, s.inode, s.dev};
}

bool sameRecord(const DrawingRecord& a, const DrawingRecord& b) {
  return a.deleted == b.deleted && a.f == b.f;
}

// What shapelib writes before the records of an empty table of that TEXT
// width (the count is patched in) and after them (its end-of-file mark).
struct DbfFrame {
  QByteArray header, trailer;
};
const DbfFrame& dbfFrame(int textWidth) {
  static std::map<int, DbfFrame> frames;
  auto it = frames.find(textWidth);
  if (it != frames.end()) return it->second;
  MemFile mem;
  gMem = &mem;
  gShapelibError = false;
  SAHooks hooks = memHooks();
  DBFHandle h = DBFCreateLL("m.dbf", "LDID/87", &hooks);
  if (!h) {
    gMem = nullptr;
    throw Error(kErrWrite, QStringLiteral("Karttataulua ei voitu muodostaa."));
  }
  DBFSetLastModifiedDate(h, 126, 1, 1);
  for (int i = 0; i < kFieldCount; ++i)
    DBFAddField(h, kFieldNames[i], FTString, fieldWidth(i, textWidth), 0);
  DBFClose(h);
  gMem = nullptr;
  if (gShapelibError || mem.data.size() < kHeaderLength)
    throw Error(kErrWrite, QStringLiteral("Karttataulua ei voitu muodostaa."));
  DbfFrame f{mem.data.left(kHeaderLength), mem.data.mid(kHeaderLength)};
  return frames.emplace(textWidth, std::move(f)).first->second;
}

// One field as shapelib writes a text: its bytes cut at the width, then
// blanks. Most texts are ASCII and are copied as they are.
char* putField(char* out, const QString& text, int width) {
  const qsizetype n = std::min<qsizetype>(text.size(), width);
  bool plain = true;
  for (qsizetype i = 0; i < n && plain; ++i) plain = text[i].unicode() < 0x80;
  if (plain) {
    for (qsizetype i = 0; i < n; ++i) out[i] = char(text[i].unicode());
    std::memset(out + n, ' ', size_t(width - n));
  } else {
    const QByteArray b = text::toWindows1252(text);
    const qsizetype m = std::min<qsizetype>(b.size(), width);
    std::memcpy(out, b.constData(), size_t(m));
    std::memset(out + m, ' ', size_t(width - m));
  }
  return out + width;
}

struct Cached {
  Stamp dbf;
  std::shared_ptr<DrawingTable> table;
};
std::map<QString, Cached>& cache() {
  static std::map<QString, Cached> c;
  return c;
}

// A record's bytes: the deletion mark and every field at its width.
int recordLengthOf(int textWidth) {
  int length = 1;
  for (int i = 0; i < kFieldCount; ++i) length += fieldWidth(i, textWidth);
  return length;
}

QString keyOf(const DrawingRecord& r) {
  return r[Field::Section] + r[Field::Id];
}

}  // namespace

// SHA-256 through libcrypto, which uses the processor's SHA instructions:
// the index names a table of megabytes, hashed at every write and open. An
// open hashes the file as it reads it, piece by piece.
class Sha256 {
 public:
  Sha256() : ctx_(EVP_MD_CTX_new()) {
    if (!ctx_ || EVP_DigestInit_ex(ctx_, EVP_sha256(), nullptr) != 1) fail();
  }
  ~Sha256() { EVP_MD_CTX_free(ctx_); }
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;
  void add(const char* bytes, qint64 size) {
    if (EVP_DigestUpdate(ctx_, bytes, size_t(size)) != 1) fail();
    size_ += size;
  }
  qint64 size() const { return size_; }
  QByteArray digest() {
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx_, d, &length) != 1) fail();
    return QByteArray(reinterpret_cast<const char*>(d), int(length));
  }

 private:
  [[noreturn]] static void fail() {
    throw Error(kErrWrite, QStringLiteral("Karttataulua ei voitu muodostaa."));
  }
  EVP_MD_CTX* ctx_;
  qint64 size_ = 0;
};

int fieldIndex(const QString& name) {
  for (int i = 0; i < kFieldCount; ++i)
    if (name.compare(QLatin1String(kFieldNames[i]), Qt::CaseInsensitive) == 0) return i;
  return -1;
}

const char* fieldName(int index) {
  return kFieldNames[index];
}

int fieldWidth(int index, int textWidth) {
  return index == int(Field::Text) ? textWidth : kFieldWidths[index];
}

QString numberText(double value) {
  return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

void DrawingRecord::set(int index, const QString& text, int textWidth) {
  // As the file keeps it: one byte per character, cut at the width or a NUL,
  // blanks trimmed at both ends as the reader trims them.
  QString t = text.left(fieldWidth(index, textWidth));
  const qsizetype nul = t.indexOf(QChar(0));
  if (nul >= 0) t.truncate(nul);
  t = text::fromWindows1252(text::toWindows1252(t));
  qsizetype b = 0, e = t.size();
  while (b < e && t[b] == u' ') ++b;
  while (e > b && t[e - 1] == u' ') --e;
  f[size_t(index)] = t.mid(b, e - b);
  if (index >= int(Field::Vx1) && index <= int(Field::Rad)) parse();
}

void DrawingRecord::parse() {
  double* out[] = {&x1, &y1, &x2, &y2, &rad};
  valid = true;
  for (int i = 0; i < 5; ++i) {
    double v;
    try {
      v = text::val(f[size_t(int(Field::Vx1) + i)]);
    } catch (const Error&) {
      v = std::nan("");
    }
    if (!std::isfinite(v) || std::fabs(v) > kCoordinateLimit) {
      valid = false;
      v = 0;
    }
    *out[i] = v;
  }
}

DrawingTable::DrawingTable(QString path, int textWidth)
    : path_(std::move(path)), textWidth_(textWidth) {}

std::shared_ptr<DrawingTable> DrawingTable::open(const QString& path) {
  const QString dbfPath = path + QStringLiteral(".dbf");
  const QString ndxPath = path + QStringLiteral(".ndx");
  const Stamp stamp = stampOf(dbfPath);
  auto hit = cache().find(path);
  if (hit != cache().end() && hit->second.dbf == stamp && stamp.size >= 0 &&
      !hit->second.table->changed())
    return hit->second.table;

  // What a writer killed in this folder left.
  files::sweepTempFiles(QFileInfo(dbfPath).absolutePath());
  // Read a piece at a time, hashed as read: a copy of the whole file would
  // be megabytes of fresh memory.
  QFile dbf(dbfPath);
  if (!dbf.open(QIODevice::ReadOnly))
    throw Error(kErrFileNotFound,
                QStringLiteral("Tiedostoa %1 ei löydy.").arg(QFileInfo(dbfPath).fileName()));
  const QByteArray header = dbf.read(kHeaderLength);
  const int textWidth = checkHeader(header, dbf.size());
  if (!textWidth) throw notADrawingTable(dbfPath);
  Sha256 sha;
  sha.add(header.constData(), header.size());
  auto table = std::make_shared<DrawingTable>(path, textWidth);
  if (!table->readRecords(dbf, qFromLittleEndian<quint32>(header.constData() + 4), sha))
    throw notADrawingTable(dbfPath);
  table->base_.reset(table->records_.size());
  table->disk_.reset(table->records_.size());
  table->onDisk_ = true;
  table->diskStamp_ = stampArray(stamp);

  bool ndxExists = false;
  const QByteArray ndx = readWhole(ndxPath, ndxExists);
  table->updateIndex();
  const QByteArray expected = table->ndxOfIndex(sha.size(), sha.digest());
  if (ndx != expected) {
    try {
      writeAtomically(ndxPath, expected);
    } catch (const Error&) {
      // A read-only map still opens: the index in memory is built anyway.
    }
  }
  cache()[path] = {stamp, table};
  return table;
}

bool DrawingTable::readRecords(QIODevice& dbf, quint32 count, Sha256& sha) {
  // The fields as shapelib reads a text: cut at a NUL, blanks trimmed at both
  // ends. A field as the record before in the same piece had it shares that
  // record's text.
  const int recordLength = recordLengthOf(textWidth_);
  records_.resize(count);
  const quint32 perPiece = std::max(1, kReadBytes / recordLength);
  std::vector<char> piece(size_t(perPiece) * size_t(recordLength));
  std::array<QByteArrayView, kFieldCount> lastBytes;
  std::array<QString, kFieldCount> lastText;
  for (quint32 first = 0; first < count; first += perPiece) {
    const quint32 here = std::min(perPiece, count - first);
    const qint64 want = qint64(here) * recordLength;
    if (dbf.read(piece.data(), want) != want) return false;
    sha.add(piece.data(), want);
    for (quint32 r = 0; r < here; ++r) {
      DrawingRecord& rec = records_[first + r];
      const char* p = piece.data() + qsizetype(r) * recordLength;
      // A NUL is rare: one look at the whole record for it.
      const bool nul = std::memchr(p, 0, size_t(recordLength)) != nullptr;
      rec.deleted = *p++ == '*';
      for (int i = 0; i < kFieldCount; ++i) {
        const int width = fieldWidth(i, textWidth_);
        const char* end =
            nul ? static_cast<const char*>(std::memchr(p, 0, size_t(width))) : nullptr;
        if (!end) end = p + width;
        const char* begin = p;
        while (begin < end && *begin == ' ') ++begin;
        while (end > begin && end[-1] == ' ') --end;
        const QByteArrayView field(begin, end - begin);
        if (r == 0 || field != lastBytes[size_t(i)]) {
          lastBytes[size_t(i)] = field;
          lastText[size_t(i)] = text::fromWindows1252(field);
        }
        rec.f[size_t(i)] = lastText[size_t(i)];
        p += width;
      }
      rec.parse();
    }
  }
  // What follows the records (the end mark) is hashed too.
  for (qint64 got; (got = dbf.read(piece.data(), qint64(piece.size()))) > 0;)
    sha.add(piece.data(), got);
  return true;
}

DrawingRecord& DrawingTable::edit(int number) {
  changed_ = true;
  return editView(number);
}

DrawingRecord& DrawingTable::editView(int number) {
  if (!changed_) viewChanged_ = true;
  ++version_;
  base_.note(number, records_[size_t(number - 1)]);
  disk_.note(number, records_[size_t(number - 1)]);
  if (!indexStale_) {
    // Past as many notes as records, building anew is the cheaper way.
    if (touched_.size() >= records_.size())
      indexStale_ = true;
    else
      touched_.push_back(number);
  }
  return records_[size_t(number - 1)];
}

int DrawingTable::append() {
  records_.emplace_back();
  edit(size());
  return size();
}

void DrawingTable::remove(int number) {
  edit(number).deleted = true;
}

void DrawingTable::pack() {
  if (std::none_of(records_.begin(), records_.end(),
                   [](const DrawingRecord& r) { return r.deleted; }))
    return;
  // Numbers change: the records of the savepoint are kept whole from now on.
  if (!base_.renumbered) {
    baseRecords_ = records_;
    baseRecords_.resize(base_.size);
    for (const auto& [number, record] : base_.old) baseRecords_[size_t(number - 1)] = record;
    base_.renumbered = true;
  }
  disk_.renumbered = true;
  std::erase_if(records_, [](const DrawingRecord& r) { return r.deleted; });
  changed_ = true;
  ++version_;
  indexStale_ = true;
}

void DrawingTable::RecordLog::reset(size_t records) {
  size = records;
  old.clear();
  noted.assign(records, false);
  renumbered = false;
}

void DrawingTable::RecordLog::note(int number, const DrawingRecord& r) {
  if (renumbered || size_t(number) > size || noted[size_t(number - 1)]) return;
  noted[size_t(number - 1)] = true;
  old.emplace_back(number, r);
}

void DrawingTable::rebuildIndex() const {
  std::vector<Entry> sorted;
  sorted.reserve(records_.size());
  indexed_.assign(records_.size(), {});
  const DrawingRecord* before = nullptr;
  for (size_t i = 0; i < records_.size(); ++i) {
    const DrawingRecord& r = records_[i];
    if (r.deleted) continue;
    // A figure's corners follow it under its key: one text for them all.
    const bool same = before && r[Field::Section] == (*before)[Field::Section] &&
                      r[Field::Id] == (*before)[Field::Id];
    indexed_[i] = {same ? sorted.back().first : keyOf(r), true};
    before = &r;
    sorted.emplace_back(indexed_[i].key, int(i + 1));
  }
  // Equal keys in record order; the set fills from sorted input in linear time.
  std::sort(sorted.begin(), sorted.end(), EntryOrder());
  index_ = std::set<Entry, EntryOrder>(sorted.begin(), sorted.end());
  touched_.clear();
  indexStale_ = false;
}

void DrawingTable::updateIndex() const {
  if (indexStale_) {
    rebuildIndex();
    return;
  }
  indexed_.resize(records_.size());
  for (const int n : touched_) {
    const DrawingRecord& r = records_[size_t(n - 1)];
    Indexed& was = indexed_[size_t(n - 1)];
    const bool listed = !r.deleted;
    const QString key = listed ? keyOf(r) : QString();
    if (was.listed == listed && (!listed || was.key == key)) continue;
    if (was.listed) index_.erase({was.key, n});
    if (listed) index_.emplace(key, n);
    was = {key, listed};
  }
  touched_.clear();
}

int DrawingTable::seek(const QString& key) const {
  updateIndex();
  const auto it = index_.lower_bound({key, 0});
  return it != index_.end() && it->first == key ? it->second : 0;
}

std::vector<int> DrawingTable::all(const QString& key) const {
  updateIndex();
  std::vector<int> out;
  for (auto it = index_.lower_bound({key, 0}); it != index_.end() && it->first == key; ++it)
    out.push_back(it->second);
  return out;
}

int DrawingTable::firstFreeNumber(const QString& prefix, int digits, int last) const {
  updateIndex();
  // Keys of the prefix and that many digits sort as their numbers: the walk
  // from the first of them stops at the first number missing.
  int next = 0;
  for (auto it = index_.lower_bound({prefix, 0});
       it != index_.end() && next <= last && it->first.startsWith(prefix); ++it) {
    const QString& key = it->first;
    if (key.size() != prefix.size() + digits) continue;
    int number = 0;
    qsizetype i = prefix.size();
    for (; i < key.size() && key[i] >= u'0' && key[i] <= u'9'; ++i)
      number = number * 10 + (key[i].unicode() - u'0');
    if (i < key.size() || number < next) continue;  // not a number, or one counted
    if (number > next) break;
    ++next;
  }
  return next <= last ? next : -1;
}

void DrawingTable::layDbf(QByteArray& out, bool patch) const {
  // Byte for byte what shapelib writes record by record, laid straight into
  // one buffer: the header and the end mark are shapelib's own. Records
  // have one length, so a changed one is laid over its old bytes.
  const DbfFrame& frame = dbfFrame(textWidth_);
  const int recordLength = recordLengthOf(textWidth_);
  out.resize(frame.header.size() + qsizetype(records_.size()) * recordLength +
             frame.trailer.size());
  char* const first = out.data() + frame.header.size();
  const auto lay = [&](size_t i) {
    const DrawingRecord& r = records_[i];
    char* p = first + qsizetype(i) * recordLength;
    *p++ = r.deleted ? '*' : ' ';
    for (int k = 0; k < kFieldCount; ++k)
      p = putField(p, r.f[size_t(k)], fieldWidth(k, textWidth_));
  };
  size_t from = 0;
  if (patch) {
    for (const auto& entry : disk_.old) lay(size_t(entry.first - 1));
    from = disk_.size;
  } else {
    std::memcpy(out.data(), frame.header.constData(), size_t(frame.header.size()));
  }
  for (size_t i = from; i < records_.size(); ++i) lay(i);
  qToLittleEndian(quint32(records_.size()), out.data() + 4);
  std::memcpy(first + qsizetype(records_.size()) * recordLength, frame.trailer.constData(),
              size_t(frame.trailer.size()));
}

QByteArray DrawingTable::dbfBytes() const {
  QByteArray out;
  layDbf(out, false);
  return out;
}

QByteArray DrawingTable::ndxOfIndex(const QByteArray& dbf) const {
  Sha256 sha;
  sha.add(dbf.constData(), dbf.size());
  return ndxOfIndex(sha.size(), sha.digest());
}

QByteArray DrawingTable::ndxOfIndex(qint64 dbfSize, const QByteArray& dbfDigest) const {
  // The keys in the order of their bytes, equal keys in record order. The
  // index in memory holds that order already while every key is of
  // characters that the code page stores as their own number (below U+0080
  // or U+00A0 .. U+00FF); otherwise they are encoded and sorted here.
  const bool ownOrder = std::all_of(index_.begin(), index_.end(), [](const Entry& e) {
    return std::all_of(e.first.begin(), e.first.end(), [](QChar c) {
      return c.unicode() < 0x80 || (c.unicode() >= 0xA0 && c.unicode() <= 0xFF);
    });
  });
  std::vector<std::pair<QByteArray, quint32>> keys;
  if (!ownOrder) {
    for (size_t i = 0; i < records_.size(); ++i)
      if (!records_[i].deleted)
        keys.emplace_back(text::toWindows1252(keyOf(records_[i])), quint32(i + 1));
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
  }
  // Each entry is its key's length, the key and the record number.
  qsizetype size = qsizetype(sizeof kNdxMagic) + 8 + 32 + 4;
  if (ownOrder)
    for (const auto& e : index_) size += 5 + e.first.size();
  else
    for (const auto& k : keys) size += 5 + k.first.size();
  QByteArray out(size, Qt::Uninitialized);
  char* p = out.data();
  const auto put = [&p](auto v) {
    qToLittleEndian(v, p);
    p += sizeof v;
  };
  std::memcpy(p, kNdxMagic, sizeof kNdxMagic);
  p += sizeof kNdxMagic;
  put(quint64(dbfSize));
  std::memcpy(p, dbfDigest.constData(), 32);
  p += 32;
  if (ownOrder) {
    put(quint32(index_.size()));
    for (const auto& [k, n] : index_) {
      put(quint8(k.size()));
      for (const QChar c : k) *p++ = char(c.unicode());
      put(quint32(n));
    }
  } else {
    put(quint32(keys.size()));
    for (const auto& [k, n] : keys) {
      put(quint8(k.size()));
      std::memcpy(p, k.constData(), size_t(k.size()));
      p += k.size();
      put(n);
    }
  }
  return out;
}

QByteArray DrawingTable::ndxBytes() const {
  updateIndex();
  return ndxOfIndex(dbfBytes());
}

bool DrawingTable::differsFromFiles() const {
  if (!onDisk_ || disk_.renumbered || records_.size() != disk_.size) return true;
  for (const auto& [number, record] : disk_.old)
    if (!sameRecord(records_[size_t(number - 1)], record)) return true;
  return false;
}

void DrawingTable::written() {
  base_.reset(records_.size());
  baseRecords_.clear();
  disk_.reset(records_.size());
  baseChanged_ = false;
  changed_ = false;
  viewChanged_ = false;
}

void DrawingTable::commit() {
  if (!differsFromFiles()) {
    written();
    return;
  }
  // Only what changed since the last write is laid out again, unless the
  // records were renumbered or cut below what that write held.
  layDbf(image_, !image_.isEmpty() && !disk_.renumbered && records_.size() >= disk_.size);
  const QString dbfPath = path_ + QStringLiteral(".dbf");
  // The index is made (the table's hash the most of it) beside the .dbf's
  // write and sync; nothing changes the records meanwhile. Without a thread
  // to spare it is made when asked for.
  updateIndex();
  auto ndx = std::async(std::launch::async | std::launch::deferred, [this] {
    if (gFailIndexBuild) throw std::bad_alloc();
    return ndxOfIndex(image_);
  });
  // The index is renamed first: it is rebuilt from the table whenever it is
  // stale, so one folder sync after both renames is enough.
  const QString ndxPath = path_ + QStringLiteral(".ndx");
  int rc = 0;
  try {
    rc = files::writeWholePair(
        ndxPath, [&ndx] { return ndx.get(); }, dbfPath, image_);
  } catch (const std::exception&) {
    rc = -1;  // the index was not made: no pair is written without it
  }
  if (rc != 0) {
    // The image holds changes the file lacks, and the .ndx may be renamed
    // without its .dbf: the next write writes, and lays out every record.
    // The index's thread reads the image until it is done.
    if (ndx.valid()) ndx.wait();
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
  const Stamp stamp = stampOf(dbfPath);
  diskStamp_ = stampArray(stamp);
  // The next open of the same unchanged file takes this table as it is.
  if (auto self = weak_from_this().lock())
    cache()[path_] = {stamp, std::move(self)};
  else
    cache().erase(path_);
}

void DrawingTable::writeView() {
  if (!viewChanged_ || changed_) return;
  if (onDisk_ && stampArray(stampOf(path_ + QStringLiteral(".dbf"))) != diskStamp_) {
    viewChanged_ = false;  // the files are someone else's now
    return;
  }
  commit();
}

void DrawingTable::savepoint() {
  base_.reset(records_.size());
  baseRecords_.clear();
  baseChanged_ = changed_;
}

void DrawingTable::rollback() {
  if (base_.renumbered) {
    records_ = std::move(baseRecords_);
  } else {
    records_.resize(base_.size);
    for (const auto& [number, record] : base_.old) records_[size_t(number - 1)] = record;
  }
  base_.reset(records_.size());
  baseRecords_.clear();
  changed_ = baseChanged_;
  ++version_;
  indexStale_ = true;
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
