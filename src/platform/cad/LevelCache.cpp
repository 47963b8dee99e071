// SPDX-License-Identifier: MIT
// A large background's levels saved in the user's cache folder and read back
// only when the picture is shown to be the same.
#include "platform/cad/LevelCache.h"

#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

#include "platform/GuardedRead.h"
#include "platform/cad/PictureCheck.h"

namespace ralvo::cad {

namespace {

// A saved level: the magic, the picture's key, the level's number and size,
// its rows of RGB32 pixels top first, the picture's path (its length in
// bytes, then UTF-8), and the SHA-256 of all before it.
constexpr char kMagic[8] = {'R', 'A', 'L', 'V', 'O', 'L', 'V', '2'};
constexpr qint64 kKeyBytes = 32;
constexpr qint64 kHeadBytes = sizeof kMagic + kKeyBytes + 3 * 4;
constexpr qint64 kLongestPath = 16 * 1024;
// What the saved levels of all pictures may take together: about a dozen
// large scans' levels. The least recently used go first.
std::atomic<qint64> gMostBytes{qint64(512) << 20};
// Rows hashed over the picture, and how much of each.
constexpr int kSampledRows = 17;
constexpr qint64 kSampleBytes = 256 * 1024;

class Digest {
 public:
  Digest() : ctx_(EVP_MD_CTX_new()) {
    ok_ = ctx_ && EVP_DigestInit_ex(ctx_, EVP_sha256(), nullptr) == 1;
  }
  ~Digest() { EVP_MD_CTX_free(ctx_); }
  Digest(const Digest&) = delete;
  Digest& operator=(const Digest&) = delete;
  void add(const void* bytes, qint64 size) {
    ok_ = ok_ && EVP_DigestUpdate(ctx_, bytes, size_t(size)) == 1;
  }
  void add(const QByteArray& bytes) { add(bytes.constData(), bytes.size()); }
  void add(qint64 n) {
    const quint64 le = qToLittleEndian(quint64(n));
    add(&le, sizeof le);
  }
  // Empty when the digest failed.
  QByteArray result() {
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!ok_ || EVP_DigestFinal_ex(ctx_, d, &length) != 1) return {};
    return QByteArray(reinterpret_cast<const char*>(d), int(length));
  }

 private:
  EVP_MD_CTX* ctx_;
  bool ok_ = false;
};

// A part of the file, or false when it cannot be read whole.
bool addPart(Digest& d, QFile& f, qint64 at, qint64 size) {
  if (!f.seek(at)) return false;
  const QByteArray bytes = f.read(size);
  if (bytes.size() != size) return false;
  d.add(bytes);
  return true;
}

void putHead(char* out, const QByteArray& key, int n, QSize size) {
  std::memcpy(out, kMagic, sizeof kMagic);
  std::memcpy(out + sizeof kMagic, key.constData(), size_t(kKeyBytes));
  char* p = out + sizeof kMagic + kKeyBytes;
  qToLittleEndian(quint32(n), p);
  qToLittleEndian(quint32(size.width()), p + 4);
  qToLittleEndian(quint32(size.height()), p + 8);
}

}  // namespace

LevelCache::LevelCache(QFile& file, const QString& path, const BmpRows& rows) {
  if (qint64(rows.width) * rows.height <= kLeastPixels) return;
  struct stat st {};
  if (fstat(file.handle(), &st) != 0) return;
  const qint64 size = qint64(st.st_size);
  Digest d;
  d.add(QFileInfo(path).absoluteFilePath().toUtf8());
  d.add(size);
  d.add(qint64(st.st_mtim.tv_sec));
  d.add(qint64(st.st_mtim.tv_nsec));
  // What a kept modification time cannot hide: a picture changed in place
  // has a new change time, one copied or moved over it another inode.
  d.add(qint64(st.st_ctim.tv_sec));
  d.add(qint64(st.st_ctim.tv_nsec));
  d.add(qint64(st.st_dev));
  d.add(qint64(st.st_ino));
  // The header and colour table, then rows spread from the first to the
  // last: where the rows are uncompressed, whole rows (up to kSampleBytes);
  // of runs, pieces spread over the bytes alike.
  if (!addPart(d, file, 0, std::min(rows.start, size))) return;
  const qint64 data = size - rows.start;
  for (int i = 0; i < kSampledRows && data > 0; ++i) {
    qint64 at = 0, length = 0;
    if (rows.compression == 0) {
      const qint64 row = qint64(rows.height - 1) * i / (kSampledRows - 1);
      at = rows.start + row * rows.stride;
      length = std::min({rows.stride, kSampleBytes, size - at});
    } else {
      length = std::min(kSampleBytes, data);
      at = rows.start + (data - length) * i / (kSampledRows - 1);
    }
    if (length > 0 && !addPart(d, file, at, length)) return;
  }
  key_ = d.result();
  path_ = path;
}

QString LevelCache::folder() {
  QString base = qEnvironmentVariable("XDG_CACHE_HOME");
  // A relative XDG_CACHE_HOME is to be ignored, as other desktop programs do;
  // QStandardPaths of Qt 6.4 keeps it, so it is not asked here.
  if (base.isEmpty() || QDir::isRelativePath(base))
    base = QDir::home().filePath(QStringLiteral(".cache"));
  return QDir(base).filePath(QStringLiteral("ralvo"));
}

QString LevelCache::fileOf(const QString& path, int n) {
  Digest d;
  d.add(QFileInfo(path).absoluteFilePath().toUtf8());
  return QDir(folder()).filePath(QStringLiteral("taso-%1-%2.bin")
                                     .arg(QString::fromLatin1(d.result().toHex().left(32)))
                                     .arg(n));
}

bool LevelCache::load(int n, QImage& into) const {
  if (!enabled() || into.format() != QImage::Format_RGB32) return false;
  QFile f;
  const qint64 pixelBytes = qint64(into.width()) * into.height() * 4;
  const QByteArray pathBytes = tail();
  // Only a file of ours: a pipe, a device or a link at the name is passed over.
  if (!files::openRegularFile(f, fileOf(path_, n), false) ||
      f.size() != kHeadBytes + pixelBytes + pathBytes.size() + kKeyBytes)
    return false;
  char want[kHeadBytes];
  putHead(want, key_, n, into.size());
  char head[kHeadBytes];
  if (f.read(head, kHeadBytes) != kHeadBytes || std::memcmp(head, want, size_t(kHeadBytes)) != 0)
    return false;
  // Read into a copy first: a damaged file must leave `into` as it was.
  QImage level(into.size(), QImage::Format_RGB32);
  if (level.isNull() || level.bytesPerLine() != into.width() * 4) return false;
  Digest d;
  d.add(head, kHeadBytes);
  const qint64 rowBytes = level.bytesPerLine();
  for (int y = 0; y < level.height(); ++y) {
    auto* row = reinterpret_cast<char*>(level.scanLine(y));
    if (f.read(row, rowBytes) != rowBytes) return false;
    d.add(row, rowBytes);
  }
  if (f.read(pathBytes.size()) != pathBytes) return false;
  d.add(pathBytes);
  const QByteArray sum = f.read(kKeyBytes);
  const QByteArray mine = d.result();
  if (mine.isEmpty() || sum != mine) return false;
  into = std::move(level);
  // Used now: the bound drops the levels used longest ago first.
  ::futimens(f.handle(), nullptr);
  return true;
}

void LevelCache::save(int n, const QImage& level) const {
  if (!enabled() || level.format() != QImage::Format_RGB32 || level.isNull()) return;
  if (!QDir().mkpath(folder())) return;
  const QString name = fileOf(path_, n);
  // Written beside and renamed over the name itself: a link or anything but
  // a file there is replaced, never written through.
  QTemporaryFile f(QDir(folder()).filePath(QStringLiteral("kesken-XXXXXX.tmp")));
  if (!f.open()) return;
  char head[kHeadBytes];
  putHead(head, key_, n, level.size());
  Digest d;
  d.add(head, kHeadBytes);
  if (f.write(head, kHeadBytes) != kHeadBytes) return;
  const qint64 rowBytes = qint64(level.width()) * 4;
  for (int y = 0; y < level.height(); ++y) {
    const auto* row = reinterpret_cast<const char*>(level.constScanLine(y));
    d.add(row, rowBytes);
    if (f.write(row, rowBytes) != rowBytes) return;
  }
  const QByteArray pathBytes = tail();
  d.add(pathBytes);
  if (f.write(pathBytes) != pathBytes.size()) return;
  const QByteArray sum = d.result();
  if (sum.size() != kKeyBytes || f.write(sum) != kKeyBytes) return;
  if (!f.flush() || ::rename(QFile::encodeName(f.fileName()).constData(),
                             QFile::encodeName(name).constData()) != 0)
    return;
  f.setAutoRemove(false);
  sweep(name);
}

QByteArray LevelCache::tail() const {
  const QByteArray path = QFileInfo(path_).absoluteFilePath().toUtf8();
  QByteArray b(4, '\0');
  qToLittleEndian(quint32(path.size()), b.data());
  return b + path;
}

QString LevelCache::pictureOf(const QString& saved) {
  QFile f;
  if (!files::openRegularFile(f, saved, false)) return {};
  char head[kHeadBytes];
  if (f.read(head, kHeadBytes) != kHeadBytes || std::memcmp(head, kMagic, sizeof kMagic) != 0)
    return {};
  const char* p = head + sizeof kMagic + kKeyBytes;
  const qint64 pixels =
      qint64(qFromLittleEndian<quint32>(p + 4)) * qFromLittleEndian<quint32>(p + 8) * 4;
  char length[4];
  if (!f.seek(kHeadBytes + pixels) || f.read(length, 4) != 4) return {};
  const qint64 n = qFromLittleEndian<quint32>(length);
  if (n > kLongestPath || f.size() != kHeadBytes + pixels + 4 + n + kKeyBytes) return {};
  const QByteArray path = f.read(n);
  return path.size() == n ? QString::fromUtf8(path) : QString();
}

void LevelCache::sweep(const QString& kept) {
  const QDir dir(folder());
  // Newest first: the bound keeps the levels used last.
  const QFileInfoList saved = dir.entryInfoList(
      {QStringLiteral("taso-*.bin")}, QDir::Files | QDir::System | QDir::Hidden, QDir::Time);
  const QString keptPath = QFileInfo(kept).absoluteFilePath();
  qint64 total = 0;
  for (const QFileInfo& i : saved) {
    const QString name = i.absoluteFilePath();
    struct stat st {};
    if (::lstat(QFile::encodeName(name).constData(), &st) != 0) continue;
    bool drop = !S_ISREG(st.st_mode);
    if (!drop && name != keptPath) {
      // Of a picture moved, renamed or deleted since, or of no picture.
      const QString picture = pictureOf(name);
      drop = picture.isEmpty() || !QFileInfo(picture).isFile() ||
             total + qint64(st.st_size) > gMostBytes.load();
    }
    if (drop)
      QFile::remove(name);
    else
      total += qint64(st.st_size);
  }
  // Left by a save that was killed; one of an hour ago is no save going on.
  const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
  for (const QFileInfo& i : dir.entryInfoList({QStringLiteral("kesken-*.tmp")}, QDir::Files))
    if (i.lastModified() < hourAgo) QFile::remove(i.absoluteFilePath());
}

qint64 LevelCache::setMostBytes(qint64 bytes) {
  return gMostBytes.exchange(bytes);
}

}  // namespace ralvo::cad
