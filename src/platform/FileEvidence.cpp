// SPDX-License-Identifier: MIT
// The verdict on another program's change to a file, and the reads of the
// header and the digest it rests on.
#include "platform/FileEvidence.h"

// The calls that hash without EVP are kept by OpenSSL 3 as deprecated.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/sha.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "platform/GuardedRead.h"

namespace ralvo::files {

namespace {

// SHA-256 through libcrypto's own calls, which use the processor's SHA
// instructions: a map's table of megabytes is hashed at every write and
// open. Not through EVP: its first use sets up providers, megabytes of the
// peak memory of a process that only looks at a plan.
class Sha256 {
 public:
  Sha256() {
    if (SHA256_Init(&ctx_) != 1) fail();
  }
  void add(const char* bytes, qint64 size) {
    if (SHA256_Update(&ctx_, bytes, size_t(size)) != 1) fail();
  }
  QByteArray digest() {
    unsigned char d[SHA256_DIGEST_LENGTH];
    if (SHA256_Final(d, &ctx_) != 1) fail();
    return QByteArray(reinterpret_cast<const char*>(d), SHA256_DIGEST_LENGTH);
  }

 private:
  [[noreturn]] static void fail() { throw std::bad_alloc(); }
  SHA256_CTX ctx_;
};

std::optional<FileStamp::Header> headerOf(const ReadAt& read, off_t size) {
  FileStamp::Header h{};
  if (!read || size < 0 || !read(h.data(), std::min(h.size(), std::size_t(size)), 0))
    return std::nullopt;
  return h;
}

}  // namespace

qint64 readUpTo(int fd, char* out, qint64 size, qint64 offset) {
  qint64 got = 0;
  while (got < size) {
    const ssize_t n = ::pread(fd, out + got, size_t(size - got), off_t(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    got += n;
  }
  return got;
}

ReadAt readAtFd(int fd) {
  return [fd](char* into, std::size_t bytes, off_t offset) {
    return readUpTo(fd, into, qint64(bytes), qint64(offset)) == qint64(bytes);
  };
}

QByteArray Digest::name() const {
  return ofPiece(pieces.constData(), pieces.size());
}

QByteArray Digest::ofPiece(const char* bytes, qint64 size) {
  Sha256 sha;
  sha.add(bytes, size);
  return sha.digest();
}

Digest Digest::of(const char* bytes, qint64 size) {
  Digest d;
  d.size = size;
  for (qint64 at = 0; at < size; at += kPiece)
    d.pieces += ofPiece(bytes + at, std::min(kPiece, size - at));
  return d;
}

std::optional<Digest> Digest::read(const ReadAt& read, qint64 size, qint64 piece) {
  if (!read || size < 0 || piece <= 0) return std::nullopt;
  // A quarter of a megabyte at a time (whole pieces where they are
  // shorter), into a buffer each thread keeps: a look at a plan adds little
  // to the program's peak.
  constexpr qint64 kRead = kPiece / 4;
  const qint64 chunk = piece >= kRead ? kRead : kRead / piece * piece;
  thread_local std::vector<char> buffer;
  buffer.resize(size_t(std::min(chunk, size)));
  Digest d;
  d.size = size;
  d.piece = piece;
  Sha256 sha;
  qint64 inPiece = 0;
  for (qint64 at = 0; at < size;) {
    const qint64 n = std::min(chunk, size - at);
    if (!read(buffer.data(), size_t(n), off_t(at))) return std::nullopt;
    for (qint64 p = 0; p < n;) {
      const qint64 take = std::min(n - p, piece - inPiece);
      sha.add(buffer.data() + p, take);
      p += take;
      inPiece += take;
      if (inPiece == piece) {
        d.pieces += sha.digest();
        sha = Sha256();
        inPiece = 0;
      }
    }
    at += n;
  }
  if (inPiece > 0) d.pieces += sha.digest();
  return d;
}

std::optional<Digest> Digest::ofFile(int fd) {
  Digest d;
  std::vector<char> piece(static_cast<size_t>(kPiece));
  for (;;) {
    const qint64 got = readUpTo(fd, piece.data(), kPiece, d.size);
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    d.pieces += ofPiece(piece.data(), got);
    d.size += got;
    if (got < kPiece) break;
  }
  return d;
}

bool Digest::rehash(int fd, const std::vector<std::pair<qint64, qint64>>& written) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || st.st_size != size) return false;
  for (const auto& [from, to] : written)
    if (from < 0 || to > size) return false;
  return rehash(readAtFd(fd), size, written);
}

bool Digest::rehash(const ReadAt& read, qint64 now,
                    const std::vector<std::pair<qint64, qint64>>& written) {
  if (!read || now < 0 || piece <= 0) return false;
  const qint64 count = (now + piece - 1) / piece;
  // A piece is hashed once, however many of the writes fell in it.
  std::vector<qint64> touched;
  for (const auto& [from, to] : written)
    for (qint64 k = std::max<qint64>(from, 0) / piece; k * piece < std::min(to, now); ++k)
      touched.push_back(k);
  std::sort(touched.begin(), touched.end());
  touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
  // Pieces past the old end that no write reached hash as nothing.
  pieces.resize(qsizetype(count) * 32, '\0');
  size = now;
  std::vector<char> bytes(static_cast<size_t>(std::min(piece, std::max<qint64>(now, 1))));
  for (const qint64 k : touched) {
    const qint64 want = std::min(piece, now - k * piece);
    if (!read(bytes.data(), size_t(want), off_t(k * piece))) return false;
    pieces.replace(qsizetype(k) * 32, 32, ofPiece(bytes.data(), want));
  }
  return true;
}

FileStamp::Header FileStamp::headerOf(const char* bytes, qint64 size) {
  Header h{};
  std::memcpy(h.data(), bytes, std::min(h.size(), std::size_t(std::max<qint64>(size, 0))));
  return h;
}

Verdict judge(const FileStamp& then, FileLook& now) {
  if (!now.st) return Verdict::Unknown;
  if (now.st->st_size != then.size) return Verdict::Changed;
  const bool another = now.anotherFile || now.st->st_dev != then.dev || now.st->st_ino != then.ino;
  if (!now.written && !another && then.sameSizeAndTimes(*now.st)) return Verdict::Same;
  if (!now.header) now.header = headerOf(now.read, now.st->st_size);
  if (!then.header || !now.header || *then.header != *now.header) return Verdict::Changed;
  // A digest that cannot be read tells nothing of the bytes: not the same.
  if (!then.digest) return Verdict::Changed;
  if (!now.digest) now.digest = Digest::read(now.read, now.st->st_size, then.digest->piece);
  if (!now.digest || *then.digest != *now.digest) return Verdict::Changed;
  return Verdict::Same;
}

FileStamp stampOf(const struct stat& st, const ReadAt& read, qint64 piece) {
  FileStamp stamp = FileStamp::of(st);
  stamp.header = headerOf(read, st.st_size);
  if (stamp.header) stamp.digest = Digest::read(read, st.st_size, piece);
  return stamp;
}

FileStamp stampAfterWrites(const FileStamp& was, const struct stat& st, const ReadAt& read,
                           const std::vector<std::pair<qint64, qint64>>& written) {
  if (!was.digest) return stampOf(st, read);
  FileStamp stamp = FileStamp::of(st);
  stamp.header = headerOf(read, st.st_size);
  if (!stamp.header) return stamp;
  stamp.digest = was.digest;
  if (!stamp.digest->rehash(read, st.st_size, written))
    stamp.digest = Digest::read(read, st.st_size, was.digest->piece);
  return stamp;
}

std::optional<FileStamp> stampAt(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
  return FileStamp::of(st);
}

bool untouched(const std::optional<FileStamp>& then, const std::optional<FileStamp>& now) {
  return then && now ? then->untouched(*now) : !then && !now;
}

std::optional<FileStamp> stampOfFile(const QString& path) {
  FileKind kind{};
  const int fd = openRegular(path, kind);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::optional<FileStamp> stamp;
  if (::fstat(fd, &st) == 0) {
    stamp = stampOf(st, readAtFd(fd));
    if (!stamp->header || !stamp->digest) stamp.reset();
  }
  ::close(fd);
  return stamp;
}

Verdict changedSince(FileStamp& then, const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return Verdict::Unknown;
  if (!S_ISREG(st.st_mode)) return Verdict::Changed;
  FileLook now;
  now.st = &st;
  // The bytes are read only when the stat cannot tell, from the file at the
  // name then: what stands there is looked at again through the open.
  int fd = -1;
  bool opened = false;
  now.read = [&](char* into, std::size_t bytes, off_t offset) {
    if (!opened) {
      opened = true;
      FileKind kind{};
      struct stat at {};
      fd = openRegular(path, kind);
      if (fd >= 0 && (::fstat(fd, &at) != 0 || at.st_dev != st.st_dev || at.st_ino != st.st_ino ||
                      at.st_size != st.st_size)) {
        ::close(fd);
        fd = -1;
      }
    }
    return fd >= 0 && readUpTo(fd, into, qint64(bytes), qint64(offset)) == qint64(bytes);
  };
  const Verdict v = judge(then, now);
  if (fd >= 0) ::close(fd);
  if (v == Verdict::Same) then.movedTo(st);
  return v;
}

}  // namespace ralvo::files
