#include "platform/cad/DrawingTable.h"

#include <openssl/evp.h>
#include <shapefil.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <future>
#include <map>
#include <optional>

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
constexpr int kReadBytes = 256 * 1024;  // a table is hashed this much at a time
constexpr int kStoreBytes = 2 << 20;    // and its records stored this much on one thread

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

// The code page a table's .cpg names ("UTF-8", "CP850", "ANSI 1252" ...), or
// none when it names one the table cannot be read in.
std::optional<text::CodePage> codePageNamed(const QByteArray& cpg) {
  QString n = QString::fromLatin1(cpg).trimmed().toUpper();
  n.remove(QLatin1Char(' ')).remove(QLatin1Char('-')).remove(QLatin1Char('_'));
  for (const char* prefix : {"WINDOWS", "ANSI", "OEM", "IBM", "CP"})
    if (n.startsWith(QLatin1String(prefix))) n = n.mid(qsizetype(std::strlen(prefix)));
  if (n == QLatin1String("UTF8") || n == QLatin1String("65001")) return text::CodePage::Utf8;
  if (n == QLatin1String("1252")) return text::CodePage::Windows1252;
  if (n == QLatin1String("437")) return text::CodePage::Dos437;
  if (n == QLatin1String("850")) return text::CodePage::Dos850;
  return std::nullopt;
}

// The code page of the header's language byte; none for a byte of another.
// No byte (0) is read as the program's own code page.
std::optional<text::CodePage> codePageOfByte(uchar b) {
  switch (b) {
    case 0x00:
    case 0x03:
    case 0x57:
      return text::CodePage::Windows1252;
    case 0x01:
      return text::CodePage::Dos437;
    case 0x02:
      return text::CodePage::Dos850;
    default:
      return std::nullopt;
  }
}

const char* cpgText(text::CodePage page) {
  switch (page) {
    case text::CodePage::Utf8:
      return "UTF-8";
    case text::CodePage::Dos437:
      return "437";
    case text::CodePage::Dos850:
      return "850";
    case text::CodePage::Windows1252:
      break;
  }
  return "1252";
}

// The text's bytes in the code page, at most `width` of them: in UTF-8 a
// character is never cut in two.
QByteArray encodedField(text::CodePage page, const QString& text, int width) {
  QByteArray b = text::encode(page, text);
  if (b.size() <= width) return b;
  qsizetype n = width;
  if (page == text::CodePage::Utf8)
    while (n > 0 && (uchar(b[n]) & 0xC0) == 0x80) --n;
  return b.left(n);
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

// The stored form of a record (see DrawingTable.h): a flags byte, then for
// each field a head byte and its bytes. A head below kNumber is the count of
// the bytes that follow, the field's text as the file holds it without the
// padding; in fields past ID a run of three blanks or more is kept as a NUL
// and the run's length, and a NUL as two. kNumber is a coordinate kept as
// its number (8 bytes) whose shortest text is the field's: longer than the
// number, and read without parsing.
constexpr uchar kDeleted = 1, kValid = 2;
constexpr uchar kNumber = 0x80;
constexpr int kBlankRun = 3;

bool isCoordinate(int field) {
  return field >= int(Field::Vx1) && field <= int(Field::Rad);
}

// The field's text as a coordinate: its value, 0 when it is not one (not
// finite, beyond the limit, not a number); `sane` tells.
double coordinateOf(QByteArrayView text, bool& sane) {
  double v = 0;
  // Digits, a sign and a point read as from_chars reads them; the rest as
  // the runtime's Val.
  const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '.';
  });
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (!plain || ec != std::errc() || end != text.data() + text.size()) {
    try {
      v = text::val(text::fromWindows1252(text));
    } catch (const Error&) {
      v = std::nan("");
    }
  }
  sane = std::isfinite(v) && std::fabs(v) <= kCoordinateLimit;
  return sane ? v : 0;
}

// Whether the text is the shortest form of a sane number, and the number.
bool isShortestNumber(QByteArrayView text, double& v) {
  if (text.size() <= qsizetype(sizeof v) || text.size() > 32) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) ||
      std::fabs(v) > kCoordinateLimit)
    return false;
  char shortest[32];
  const auto out = std::to_chars(shortest, shortest + sizeof shortest, v);
  return out.ec == std::errc() && QByteArrayView(shortest, out.ptr - shortest) == text;
}

// Stores the fields (their texts as the file holds them, cut at the width)
// into `out`, at least kMaxStored bytes; the length.
int storeRecord(char* out, bool deleted, const std::array<QByteArrayView, kFieldCount>& fields) {
  char* p = out + 1;
  bool valid = true;
  for (int k = 0; k < kFieldCount; ++k) {
    const QByteArrayView text = fields[size_t(k)];
    if (isCoordinate(k) && !text.isEmpty()) {
      double v;
      if (isShortestNumber(text, v)) {
        *p++ = char(kNumber);
        std::memcpy(p, &v, sizeof v);
        p += sizeof v;
        continue;
      }
      bool sane;
      coordinateOf(text, sane);
      valid = valid && sane;
    }
    char* head = p++;
    if (k <= int(Field::Id)) {
      // A blank record's fields have no bytes at all (null).
      if (!text.isEmpty()) std::memcpy(p, text.data(), size_t(text.size()));
      p += text.size();
    } else {
      for (qsizetype i = 0; i < text.size();) {
        qsizetype run = 0;
        while (i + run < text.size() && text[i + run] == ' ') ++run;
        if (run >= kBlankRun) {
          *p++ = 0;
          *p++ = char(run);
          i += run;
        } else if (run > 0) {
          std::memset(p, ' ', size_t(run));
          p += run;
          i += run;
        } else {
          if (text[i] == 0) *p++ = 0;
          *p++ = text[i++];
        }
      }
    }
    *head = char(p - head - 1);
  }
  out[0] = char((deleted ? kDeleted : 0) | (valid ? kValid : 0));
  return int(p - out);
}

// The field whose head is at `head` as the file holds it (without the
// padding) into `out`, at least 40 bytes; its length.
int fieldText(const char* head, char* out) {
  const uchar h = uchar(*head);
  if (h == kNumber) {
    double v;
    std::memcpy(&v, head + 1, sizeof v);
    return int(std::to_chars(out, out + 32, v).ptr - out);
  }
  const char* p = head + 1;
  const char* const end = p + h;
  char* o = out;
  while (p < end) {
    if (*p != 0) {
      *o++ = *p++;
    } else if (p[1] == 0) {
      *o++ = 0;
      p += 2;
    } else {
      std::memset(o, ' ', size_t(uchar(p[1])));
      o += uchar(p[1]);
      p += 2;
    }
  }
  return int(o - out);
}

inline const char* nextField(const char* head) {
  return head + 1 + (uchar(*head) == kNumber ? int(sizeof(double)) : uchar(*head));
}

// The coordinate a field holds (see coordinateOf), 0 when it is empty.
double coordinateAt(const char* head) {
  double v = 0;
  if (uchar(*head) == kNumber) {
    std::memcpy(&v, head + 1, sizeof v);
  } else if (*head != 0) {
    char text[64];
    bool sane;
    v = coordinateOf(QByteArrayView(text, fieldText(head, text)), sane);
  }
  return v;
}

// Whether the field is the ASCII text, or with `prefix` begins with it,
// read from its bytes without making a QString.
bool fieldMatches(const char* head, QLatin1StringView text, bool prefix) {
  if (*head == 0) return text.isEmpty();  // an empty field, as most are
  char t[64];
  if (uchar(*head) == kNumber || text.size() > 40) {
    const QString field = text::fromWindows1252(QByteArrayView(t, fieldText(head, t)));
    return prefix ? field.startsWith(text) : field == text;
  }
  const QByteArrayView field(t, fieldText(head, t));
  const QByteArrayView want(text.data(), text.size());
  return prefix ? field.startsWith(want) : field == want;
}

int storedLength(const char* stored) {
  const char* head = stored + 1;
  for (int k = 0; k < kFieldCount; ++k) head = nextField(head);
  return int(head - stored);
}

// One field as shapelib writes a text: its bytes cut at the width, then
// blanks.
char* putField(char* out, const char* head, int width) {
  char text[64];
  const int n = std::min(fieldText(head, text), width);
  std::memcpy(out, text, size_t(n));
  std::memset(out + n, ' ', size_t(width - n));
  return out + width;
}

// The character of each byte of the code page.
const std::array<char16_t, 256>& characters() {
  static const std::array<char16_t, 256> table = [] {
    std::array<char16_t, 256> t{};
    for (int b = 0; b < 256; ++b) {
      const char c = char(b);
      t[size_t(b)] = text::fromWindows1252(QByteArrayView(&c, 1)).at(0).unicode();
    }
    return t;
  }();
  return table;
}

struct Cached {
  Stamp dbf;
  std::shared_ptr<DrawingTable> table;
  Stamp cpg;  // a code page named anew is a table read anew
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

}  // namespace

// SHA-256 through libcrypto, which uses the processor's SHA instructions:
// the index names a table of megabytes, hashed at every write and open. An
// open hashes the file beside its read of the records (wholeFileDigest).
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

namespace {

// The size and SHA-256 of the whole file open at `fd`, read a piece at a
// time at offsets of its own, so that it runs on another thread beside the
// reads of the records through the same open file. A read that fails ends
// it: the records' own read tells that failure.
std::pair<qint64, QByteArray> wholeFileDigest(int fd) {
  Sha256 sha;
  std::vector<char> piece(static_cast<size_t>(kReadBytes));
  for (ssize_t got; (got = ::pread(fd, piece.data(), piece.size(), off_t(sha.size()))) != 0;) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    sha.add(piece.data(), got);
  }
  return {sha.size(), sha.digest()};
}

}  // namespace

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
  const Stamp cpgStamp = stampOf(path + QStringLiteral(".cpg"));
  if (hit != cache().end() && hit->second.dbf == stamp && hit->second.cpg == cpgStamp &&
      stamp.size >= 0 && !hit->second.table->changed())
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
  // The .cpg beside it names the code page, else the language byte does.
  const uchar languageByte = uchar(header[29]);
  bool cpgExists = false;
  const QByteArray cpg = readWhole(path + QStringLiteral(".cpg"), cpgExists);
  const std::optional<text::CodePage> page =
      cpgExists ? codePageNamed(cpg) : codePageOfByte(languageByte);
  if (!page)
    throw Error(kErrBadFormat,
                QStringLiteral("Karttataulun %1 merkistöä (%2) ei tueta. Tallenna taulu "
                               "merkistössä UTF-8, 1252, 850 tai 437.")
                    .arg(QFileInfo(dbfPath).fileName(),
                         cpgExists ? QString::fromLatin1(cpg.left(40)).trimmed()
                                   : QStringLiteral("koodisivun tunnus 0x%1")
                                         .arg(int(languageByte), 2, 16, QLatin1Char('0'))));
  // The hash only tells whether the .ndx on the disk is this table's: it is
  // made on another thread while the records are read and indexed here.
  // Without a thread to spare it is made when asked for.
  auto digest = std::async(std::launch::async | std::launch::deferred,
                           [fd = dbf.handle()] { return wholeFileDigest(fd); });
  auto table = std::make_shared<DrawingTable>(path, textWidth);
  table->codePage_ = *page;
  table->languageByte_ = languageByte;
  if (!table->readRecords(dbf, qFromLittleEndian<quint32>(header.constData() + 4)))
    throw notADrawingTable(dbfPath);
  table->base_.reset(table->at_.size());
  table->disk_.reset(table->at_.size());
  table->onDisk_ = true;
  table->diskStamp_ = stampArray(stamp);

  bool ndxExists = false;
  const QByteArray ndx = readWhole(ndxPath, ndxExists);
  table->updateIndex();
  const auto [dbfSize, dbfDigest] = digest.get();
  if (!table->ndxMatches(ndx, dbfSize, dbfDigest)) {
    const QByteArray expected = table->ndxOfIndex(dbfSize, dbfDigest);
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

// The stored forms of `records` records of the file at `raw`, one after
// another, and where each begins in them.
struct StoredPiece {
  std::vector<char> bytes;
  std::vector<quint32> at;
};

void storePiece(const char* raw, quint32 records, int recordLength, int textWidth,
                StoredPiece& out) {
  // The fields as shapelib reads a text: cut at a NUL, blanks trimmed at both
  // ends; stored as they are read.
  out.bytes.clear();
  out.at.clear();
  out.bytes.reserve(size_t(records) * size_t(1 + kFieldCount + recordLength));
  out.at.reserve(records);
  std::array<QByteArrayView, kFieldCount> fields;
  char form[kMaxStored];
  for (quint32 r = 0; r < records; ++r) {
    const char* p = raw + qsizetype(r) * recordLength;
    // A NUL is rare: one look at the whole record for it.
    const bool nul = std::memchr(p, 0, size_t(recordLength)) != nullptr;
    const bool deleted = *p++ == '*';
    for (int i = 0; i < kFieldCount; ++i) {
      const int width = fieldWidth(i, textWidth);
      const char* end = nul ? static_cast<const char*>(std::memchr(p, 0, size_t(width))) : nullptr;
      if (!end) end = p + width;
      const char* begin = p;
      while (begin < end && *begin == ' ') ++begin;
      while (end > begin && end[-1] == ' ') --end;
      fields[size_t(i)] = QByteArrayView(begin, end - begin);
      p += width;
    }
    out.at.push_back(quint32(out.bytes.size()));
    const int length = storeRecord(form, deleted, fields);
    out.bytes.insert(out.bytes.end(), form, form + length);
  }
}

}  // namespace

bool DrawingTable::readRecords(QIODevice& dbf, quint32 count) {
  const int recordLength = recordLengthOf(textWidth_);
  // Room for the longest stored forms: pages never written take no memory.
  bytes_.reserve(size_t(count) * size_t(1 + kFieldCount + recordLength));
  at_.reserve(count);
  // A few pieces read at a time, each stored on a thread of its own (the
  // first on this one) and taken in file order. Each piece's room is kept
  // from read to read: fresh memory is slow to touch the first time.
  constexpr quint32 kPieces = 4;
  const quint32 perPiece = quint32(std::max(1, kStoreBytes / recordLength));
  const quint32 perRead = std::min(kPieces * perPiece, count);
  std::vector<char> raw(size_t(perRead) * size_t(recordLength));
  std::array<StoredPiece, kPieces> forms;
  for (quint32 first = 0; first < count; first += perRead) {
    const quint32 here = std::min(perRead, count - first);
    const qint64 want = qint64(here) * recordLength;
    if (dbf.read(raw.data(), want) != want) return false;
    std::vector<std::future<void>> pieces;
    for (quint32 at = 0; at < here; at += perPiece)
      pieces.push_back(std::async(
          at == 0 ? std::launch::deferred : std::launch::async | std::launch::deferred, storePiece,
          raw.data() + qsizetype(at) * recordLength, std::min(perPiece, here - at), recordLength,
          textWidth_, std::ref(forms[pieces.size()])));
    for (size_t k = 0; k < pieces.size(); ++k) {
      pieces[k].get();
      const auto base = quint32(bytes_.size());
      for (const quint32 at : forms[k].at) at_.push_back(base + at);
      bytes_.insert(bytes_.end(), forms[k].bytes.begin(), forms[k].bytes.end());
    }
  }
  return true;
}

StoredRecord::StoredRecord(const char* stored, text::CodePage page) {
  f.page_ = page;
  const RecordView v(stored);
  deleted = v.deleted();
  valid = v.valid();
  x1 = v.coordinate(Field::Vx1);
  y1 = v.coordinate(Field::Vy1);
  x2 = v.coordinate(Field::Vx2);
  y2 = v.coordinate(Field::Vy2);
  rad = v.coordinate(Field::Rad);
  std::copy(v.at_.begin(), v.at_.end(), f.at_.begin());
  const auto length = quint16(nextField(stored + v.at_.back()) - stored);
  f.at_[kFieldCount] = length;
  std::memcpy(f.bytes_.data(), stored, length);
}

QString StoredRecord::Fields::operator[](size_t k) const {
  char text[64];
  return text::decode(page_, QByteArrayView(text, fieldText(bytes_.data() + at_[k], text)));
}

bool StoredRecord::is(Field k, QLatin1StringView text) const {
  return fieldMatches(f.bytes_.data() + f.at_[size_t(k)], text, false);
}

bool StoredRecord::startsWith(Field k, QLatin1StringView text) const {
  return fieldMatches(f.bytes_.data() + f.at_[size_t(k)], text, true);
}

RecordView::RecordView(const char* stored) : stored_(stored) {
  const char* head = stored + 1;
  for (int k = 0; k < kFieldCount; ++k) {
    at_[size_t(k)] = quint16(head - stored);
    head = nextField(head);
  }
}

bool RecordView::deleted() const {
  return uchar(*stored_) & kDeleted;
}

bool RecordView::valid() const {
  return uchar(*stored_) & kValid;
}

bool RecordView::is(Field k, QLatin1StringView text) const {
  return fieldMatches(stored_ + at_[size_t(k)], text, false);
}

double RecordView::coordinate(Field k) const {
  return coordinateAt(stored_ + at_[size_t(k)]);
}

void DrawingTable::store(int number, const char* form, int length) const {
  if (size_t(number) > at_.size()) {
    at_.push_back(quint32(bytes_.size()));
  } else {
    garbage_ += size_t(storedLength(stored(number)));
    at_[size_t(number - 1)] = quint32(bytes_.size());
  }
  bytes_.insert(bytes_.end(), form, form + length);
}

void DrawingTable::settle() const {
  if (!editing_.empty()) {
    char out[kMaxStored];
    std::array<QByteArray, kFieldCount> texts;
    std::array<QByteArrayView, kFieldCount> fields;
    for (const auto& [number, r] : editing_) {
      for (int k = 0; k < kFieldCount; ++k) {
        texts[size_t(k)] = encodedField(codePage_, r.f[size_t(k)], fieldWidth(k, textWidth_));
        fields[size_t(k)] = texts[size_t(k)];
      }
      const int length = storeRecord(out, r.deleted, fields);
      const char* was = stored(number);
      if (storedLength(was) != length || std::memcmp(was, out, size_t(length)) != 0)
        store(number, out, length);
    }
    editing_.clear();
  }
  // Laid out again once the unused bytes outweigh the records'.
  if (garbage_ > (1u << 20) && garbage_ * 2 > bytes_.size()) {
    std::vector<char> packed;
    packed.reserve(bytes_.size() - garbage_);
    for (quint32& at : at_) {
      const char* r = bytes_.data() + at;
      at = quint32(packed.size());
      packed.insert(packed.end(), r, r + storedLength(r));
    }
    bytes_ = std::move(packed);
    garbage_ = 0;
  }
}

StoredRecord DrawingTable::record(int number) const {
  settle();
  return StoredRecord(stored(number), codePage_);
}

RecordView DrawingTable::view(int number) const {
  settle();
  return RecordView(stored(number));
}

bool DrawingTable::isLiveIn(int number, QLatin1StringView section) const {
  settle();
  const char* r = stored(number);
  return !(uchar(*r) & kDeleted) &&
         QByteArrayView(r + 2, uchar(r[1])) == QByteArrayView(section.data(), section.size());
}

DrawingRecord& DrawingTable::edit(int number) {
  changed_ = true;
  return editView(number);
}

DrawingRecord& DrawingTable::editView(int number) {
  if (!changed_) viewChanged_ = true;
  ++version_;
  const auto it = editing_.find(number);
  if (it != editing_.end()) return it->second;
  const char* was = stored(number);
  base_.note(number, was);
  disk_.note(number, was);
  if (!indexStale_ && !touchedMark_[size_t(number - 1)]) {
    // Past as many notes as records, building anew is the cheaper way.
    if (touched_.size() >= at_.size()) {
      indexStale_ = true;
    } else {
      char key[17];
      touched_.push_back(
          {number, !(uchar(*was) & kDeleted), std::string(key, size_t(keyBytesOf(number, key)))});
      touchedMark_[size_t(number - 1)] = true;
    }
  }
  DrawingRecord& r = editing_[number];
  const StoredRecord now(was, codePage_);
  for (int k = 0; k < kFieldCount; ++k) r.f[size_t(k)] = now.f[size_t(k)];
  r.deleted = now.deleted;
  r.parse();
  return r;
}

int DrawingTable::append() {
  char blank[kMaxStored];
  store(size() + 1, blank, storeRecord(blank, false, {}));
  // Not in the index yet, whatever it holds.
  touchedMark_.push_back(!indexStale_);
  if (!indexStale_) touched_.push_back({size(), false, {}});
  edit(size());
  return size();
}

void DrawingTable::remove(int number) {
  edit(number).deleted = true;
}

void DrawingTable::pack() {
  settle();
  const auto live = [this](int n) { return !(uchar(*stored(n)) & kDeleted); };
  int kept = 0;
  for (int n = 1; n <= size(); ++n) kept += live(n);
  if (kept == size()) return;
  // Numbers change: the records of the savepoint are kept whole from now on.
  if (!base_.renumbered) {
    baseBytes_ = bytes_;
    baseAt_.assign(at_.begin(), at_.begin() + qsizetype(base_.size));
    for (const auto& [number, was] : base_.old) {
      baseAt_[size_t(number - 1)] = quint32(baseBytes_.size());
      baseBytes_.insert(baseBytes_.end(), was.begin(), was.end());
    }
    base_.renumbered = true;
  }
  disk_.renumbered = true;
  std::vector<char> packed;
  std::vector<quint32> at;
  at.reserve(size_t(kept));
  for (int n = 1; n <= size(); ++n) {
    if (!live(n)) continue;
    at.push_back(quint32(packed.size()));
    packed.insert(packed.end(), stored(n), stored(n) + storedLength(stored(n)));
  }
  bytes_ = std::move(packed);
  at_ = std::move(at);
  garbage_ = 0;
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

void DrawingTable::RecordLog::note(int number, const char* stored) {
  if (renumbered || size_t(number) > size || noted[size_t(number - 1)]) return;
  noted[size_t(number - 1)] = true;
  old.emplace_back(number, std::string(stored, size_t(storedLength(stored))));
}

int DrawingTable::keyBytesOf(int number, char* out) const {
  // SECTION and ID are kept as their bytes.
  const char* section = stored(number) + 1;
  const char* id = nextField(section);
  std::memcpy(out, section + 1, uchar(*section));
  std::memcpy(out + uchar(*section), id + 1, uchar(*id));
  return uchar(*section) + uchar(*id);
}

int DrawingTable::keyOf(int number, char16_t* out) const {
  char bytes[17];
  const int n = keyBytesOf(number, bytes);
  const auto& unit = characters();
  for (int i = 0; i < n; ++i) out[i] = unit[uchar(bytes[i])];
  return n;
}

namespace {

struct Key {
  char16_t units[17];
  int size = 0;
  std::u16string_view view() const { return {units, size_t(size)}; }
};

// Orders two keys' bytes, past their first `skip`, as the index orders keys:
// by the characters the code page reads them as.
int compareKeyBytes(const char* a, int na, const char* b, int nb, int skip) {
  const auto& unit = characters();
  for (int i = skip; i < na && i < nb; ++i) {
    if (a[i] == b[i]) continue;
    const char16_t ca = unit[uchar(a[i])], cb = unit[uchar(b[i])];
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return std::max(na, skip) - std::max(nb, skip);
}

// Whether the key's bytes are each read as their own number (below 0x80 or
// 0xA0 .. 0xFF): the order of its characters is then that of its bytes.
bool sortsAsItsBytes(const char* key, int length) {
  return std::none_of(key, key + length,
                      [](char c) { return uchar(c) >= 0x80 && uchar(c) < 0xA0; });
}

}  // namespace

void DrawingTable::rebuildIndex() const {
  settle();
  // The live records by the first character of their key (none first), in
  // record order, each group placed where its count says: a map's figures
  // were mostly drawn in the order of their keys, so each group is then a
  // few runs already in order, merged.
  const auto& unit = characters();
  const auto groupOf = [this](int n) {
    char key[17];
    return keyBytesOf(n, key) == 0 ? size_t(0) : size_t(1 + uchar(key[0]));
  };
  std::array<size_t, 257> count{};
  for (int n = 1; n <= size(); ++n)
    if (!(uchar(*stored(n)) & kDeleted)) ++count[groupOf(n)];
  std::vector<int> order(256);
  for (int b = 0; b < 256; ++b) order[size_t(b)] = b;
  std::stable_sort(order.begin(), order.end(),
                   [&unit](int a, int b) { return unit[size_t(a)] < unit[size_t(b)]; });
  std::array<size_t, 257> from{};
  size_t live = count[0];
  for (const int b : order) {
    from[size_t(1 + b)] = live;
    live += count[size_t(1 + b)];
  }
  std::array<size_t, 257> next = from;
  index_.assign(live, 0);
  for (int n = 1; n <= size(); ++n)
    if (!(uchar(*stored(n)) & kDeleted)) index_[next[groupOf(n)]++] = quint32(n);
  const auto less = [this](quint32 a, quint32 b) { return keyOrder(int(a), int(b)) < 0; };
  for (size_t g = 0; g < 257; ++g) {
    // Merges runs in order, pairwise, until one is left (stable).
    const auto begin = qsizetype(from[g]), end = qsizetype(from[g] + count[g]);
    std::vector<qsizetype> runs{begin};
    for (qsizetype i = begin + 1; i < end; ++i)
      if (less(index_[size_t(i)], index_[size_t(i - 1)])) runs.push_back(i);
    runs.push_back(end);
    while (runs.size() > 2) {
      std::vector<qsizetype> merged;
      for (size_t i = 0; i + 2 < runs.size(); i += 2) {
        std::inplace_merge(index_.begin() + runs[i], index_.begin() + runs[i + 1],
                           index_.begin() + runs[i + 2], less);
        merged.push_back(runs[i]);
      }
      if (runs.size() % 2 == 0) merged.push_back(runs[runs.size() - 2]);
      merged.push_back(runs.back());
      runs = std::move(merged);
    }
  }
  touched_.clear();
  touchedMark_.assign(at_.size(), false);
  indexStale_ = false;
}

void DrawingTable::updateIndex() const {
  if (indexStale_) {
    rebuildIndex();
    return;
  }
  settle();
  if (touched_.empty()) return;
  // Those whose key changed leave in one pass, then come in at their place.
  std::vector<quint32> leave, come;
  for (const Touched& t : touched_) {
    const bool listed = !(uchar(*stored(t.number)) & kDeleted);
    char key[17];
    const std::string_view now(key, size_t(keyBytesOf(t.number, key)));
    if (t.listed == listed && (!listed || t.key == now)) {
      touchedMark_[size_t(t.number - 1)] = false;
      continue;
    }
    if (t.listed) leave.push_back(quint32(t.number));
    if (listed) come.push_back(quint32(t.number));
  }
  touched_.clear();
  if (!leave.empty())
    std::erase_if(index_, [this](quint32 n) { return touchedMark_[size_t(n - 1)]; });
  for (const quint32 n : leave) touchedMark_[size_t(n - 1)] = false;
  for (const quint32 n : come) touchedMark_[size_t(n - 1)] = false;
  const auto less = [this](quint32 a, quint32 b) {
    const int c = keyOrder(int(a), int(b));
    return c != 0 ? c < 0 : a < b;
  };
  if (come.size() <= 16) {
    for (const quint32 n : come)
      index_.insert(std::upper_bound(index_.begin(), index_.end(), n, less), n);
  } else {
    std::sort(come.begin(), come.end(), less);
    const size_t middle = index_.size();
    index_.insert(index_.end(), come.begin(), come.end());
    std::inplace_merge(index_.begin(), index_.begin() + qsizetype(middle), index_.end(), less);
  }
}

std::vector<quint32>::const_iterator DrawingTable::lowerBound(const QString& key) const {
  updateIndex();
  const std::u16string_view probe(reinterpret_cast<const char16_t*>(key.utf16()),
                                  size_t(key.size()));
  return std::lower_bound(index_.cbegin(), index_.cend(), probe,
                          [this](quint32 n, std::u16string_view k) {
                            Key kn;
                            kn.size = keyOf(int(n), kn.units);
                            return kn.view() < k;
                          });
}

int DrawingTable::seek(const QString& key) const {
  const auto it = lowerBound(key);
  if (it == index_.cend()) return 0;
  Key k;
  k.size = keyOf(int(*it), k.units);
  return k.view() == std::u16string_view(reinterpret_cast<const char16_t*>(key.utf16()),
                                         size_t(key.size()))
             ? int(*it)
             : 0;
}

std::vector<int> DrawingTable::all(const QString& key) const {
  const std::u16string_view probe(reinterpret_cast<const char16_t*>(key.utf16()),
                                  size_t(key.size()));
  std::vector<int> out;
  for (auto it = lowerBound(key); it != index_.cend(); ++it) {
    Key k;
    k.size = keyOf(int(*it), k.units);
    if (k.view() != probe) break;
    out.push_back(int(*it));
  }
  return out;
}

std::span<const quint32> DrawingTable::startingWith(const QString& prefix,
                                                    std::vector<quint32>* runs) const {
  const auto& unit = characters();
  if (runs) runs->clear();
  char key[17], last[17];
  int lastLength = -1;
  const auto first = lowerBound(prefix);
  auto it = first;
  for (; it != index_.cend(); ++it) {
    const int length = keyBytesOf(int(*it), key);
    if (length < prefix.size()) break;
    qsizetype i = 0;
    while (i < prefix.size() && unit[uchar(key[i])] == prefix[i].unicode()) ++i;
    if (i < prefix.size()) break;
    // Equal bytes are equal keys; unequal ones are told by their characters.
    if (runs && (length != lastLength || std::memcmp(key, last, size_t(length)) != 0) &&
        (lastLength < 0 || compareKeyBytes(key, length, last, lastLength, 0) != 0)) {
      runs->push_back(quint32(it - first));
      std::memcpy(last, key, size_t(length));
      lastLength = length;
    }
  }
  return {index_.data() + (first - index_.cbegin()), size_t(it - first)};
}

int DrawingTable::compareKeys(int a, int b, int skip) const {
  settle();
  return keyOrder(a, b, skip);
}

int DrawingTable::keyOrder(int a, int b, int skip) const {
  char ka[17], kb[17];
  const int na = keyBytesOf(a, ka);
  return compareKeyBytes(ka, na, kb, keyBytesOf(b, kb), skip);
}

int DrawingTable::firstFreeNumber(const QString& prefix, int digits, int last) const {
  // Keys of the prefix and that many digits sort as their numbers: the walk
  // from the first of them stops at the first number missing.
  const std::u16string_view start(reinterpret_cast<const char16_t*>(prefix.utf16()),
                                  size_t(prefix.size()));
  int next = 0;
  for (auto it = lowerBound(prefix); it != index_.cend() && next <= last; ++it) {
    Key k;
    k.size = keyOf(int(*it), k.units);
    const std::u16string_view key = k.view();
    if (!key.starts_with(start)) break;
    if (key.size() != start.size() + size_t(digits)) continue;
    int number = 0;
    size_t i = start.size();
    for (; i < key.size() && key[i] >= u'0' && key[i] <= u'9'; ++i)
      number = number * 10 + (key[i] - u'0');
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
  settle();
  const DbfFrame& frame = dbfFrame(textWidth_);
  const int recordLength = recordLengthOf(textWidth_);
  out.resize(frame.header.size() + qsizetype(at_.size()) * recordLength + frame.trailer.size());
  char* const first = out.data() + frame.header.size();
  const auto lay = [&](size_t i) {
    const char* r = stored(int(i + 1));
    char* p = first + qsizetype(i) * recordLength;
    *p++ = uchar(*r) & kDeleted ? '*' : ' ';
    const char* head = r + 1;
    for (int k = 0; k < kFieldCount; ++k) {
      p = putField(p, head, fieldWidth(k, textWidth_));
      head = nextField(head);
    }
  };
  size_t from = 0;
  if (patch) {
    for (const auto& entry : disk_.old) lay(size_t(entry.first - 1));
    from = disk_.size;
  } else {
    std::memcpy(out.data(), frame.header.constData(), size_t(frame.header.size()));
    out[29] = char(languageByte_);  // the code page the table was read in
  }
  for (size_t i = from; i < at_.size(); ++i) lay(i);
  qToLittleEndian(quint32(at_.size()), out.data() + 4);
  std::memcpy(first + qsizetype(at_.size()) * recordLength, frame.trailer.constData(),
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
  // index in memory holds that order already while every key is of bytes
  // that the code page reads as their own number (below 0x80 or 0xA0 ..
  // 0xFF); otherwise they are sorted here.
  std::vector<std::pair<QByteArray, quint32>> keys;
  qsizetype total = qsizetype(sizeof kNdxMagic) + 8 + 32 + 4;
  char key[17];
  bool ownOrder = true;
  for (const quint32 n : index_) {
    const int length = keyBytesOf(int(n), key);
    total += 5 + length;
    ownOrder = ownOrder && sortsAsItsBytes(key, length);
  }
  if (!ownOrder) {
    for (int n = 1; n <= size(); ++n)
      if (!(uchar(*stored(n)) & kDeleted))
        keys.emplace_back(QByteArray(key, keyBytesOf(n, key)), quint32(n));
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
  }
  // Each entry is its key's length, the key and the record number.
  QByteArray out(total, Qt::Uninitialized);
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
  put(quint32(index_.size()));
  if (ownOrder) {
    for (const quint32 n : index_) {
      const int length = keyBytesOf(int(n), key);
      put(quint8(length));
      std::memcpy(p, key, size_t(length));
      p += length;
      put(n);
    }
  } else {
    for (const auto& [k, n] : keys) {
      put(quint8(k.size()));
      std::memcpy(p, k.constData(), size_t(k.size()));
      p += k.size();
      put(n);
    }
  }
  return out;
}

bool DrawingTable::ndxMatches(const QByteArray& ndx, qint64 dbfSize,
                              const QByteArray& dbfDigest) const {
  // Read in place where the index in memory holds the order of the keys'
  // bytes; any doubt is left to the whole comparison.
  constexpr qsizetype kHead = qsizetype(sizeof kNdxMagic) + 8 + 32 + 4;
  if (ndx.size() < kHead || dbfDigest.size() != 32) return false;
  const char* p = ndx.constData();
  const char* const end = p + ndx.size();
  if (std::memcmp(p, kNdxMagic, sizeof kNdxMagic) != 0 ||
      qFromLittleEndian<quint64>(p + 8) != quint64(dbfSize) ||
      std::memcmp(p + 16, dbfDigest.constData(), 32) != 0 ||
      qFromLittleEndian<quint32>(p + 48) != index_.size())
    return false;
  p += kHead;
  char key[17];
  for (const quint32 n : index_) {
    const int length = keyBytesOf(int(n), key);
    if (end - p < 5 + length || uchar(*p) != length ||
        std::memcmp(p + 1, key, size_t(length)) != 0 ||
        qFromLittleEndian<quint32>(p + 1 + length) != n || !sortsAsItsBytes(key, length))
      return false;
    p += 5 + length;
  }
  return p == end;
}

QByteArray DrawingTable::ndxBytes() const {
  updateIndex();
  return ndxOfIndex(dbfBytes());
}

bool DrawingTable::differsFromFiles() const {
  settle();
  if (!onDisk_ || disk_.renumbered || at_.size() != disk_.size) return true;
  for (const auto& [number, was] : disk_.old)
    if (std::string_view(stored(number), size_t(storedLength(stored(number)))) != was) return true;
  return false;
}

void DrawingTable::written() {
  base_.reset(at_.size());
  baseBytes_.clear();
  baseAt_.clear();
  disk_.reset(at_.size());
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
  layDbf(image_, !image_.isEmpty() && !disk_.renumbered && at_.size() >= disk_.size);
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
  // The .cpg names a map's code page for programs that read no language
  // byte. The byte tells it too: a .cpg that cannot be written is no
  // failure. A temporary table (TEXT 20) is deleted after use and has none.
  bool cpgExists = false;
  const QString cpgPath = path_ + QStringLiteral(".cpg");
  const QByteArray cpg = cpgText(codePage_);
  if (textWidth_ == 40 && readWhole(cpgPath, cpgExists) != cpg) files::writeWhole(cpgPath, cpg);
  const Stamp stamp = stampOf(dbfPath);
  diskStamp_ = stampArray(stamp);
  // The next open of the same unchanged file takes this table as it is.
  if (auto self = weak_from_this().lock())
    cache()[path_] = {stamp, std::move(self), stampOf(path_ + QStringLiteral(".cpg"))};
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
  settle();
  base_.reset(at_.size());
  baseBytes_.clear();
  baseAt_.clear();
  baseChanged_ = changed_;
}

void DrawingTable::rollback() {
  settle();
  if (base_.renumbered) {
    bytes_ = std::move(baseBytes_);
    at_ = std::move(baseAt_);
    garbage_ = 0;
  } else {
    for (size_t n = base_.size + 1; n <= at_.size(); ++n)
      garbage_ += size_t(storedLength(stored(int(n))));
    at_.resize(base_.size);
    for (const auto& [number, was] : base_.old) store(number, was.data(), int(was.size()));
  }
  base_.reset(at_.size());
  baseBytes_.clear();
  baseAt_.clear();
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
