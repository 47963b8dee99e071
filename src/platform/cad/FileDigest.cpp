// SPDX-License-Identifier: MIT
// A .dbf's digest: its pieces hashed from memory or from the open file, and
// again only where a write in place touched them.
#include "platform/cad/FileDigest.h"

#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/cad/TableErrors.h"

namespace ralvo::cad {

// SHA-256 through libcrypto, which uses the processor's SHA instructions:
// the index names a table of megabytes, hashed at every write and open. An
// open hashes the file beside its read of the records (FileDigest::ofFile).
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
  [[noreturn]] static void fail() { throw tablefile::cannotMakeTable(); }
  EVP_MD_CTX* ctx_;
  qint64 size_ = 0;
};

namespace {

QByteArray sha256(const char* bytes, qint64 size) {
  Sha256 sha;
  sha.add(bytes, size);
  return sha.digest();
}

// Up to a piece's bytes from `offset`, fewer only at the end of the file;
// -1 when the read fails.
qint64 readPiece(int fd, char* out, qint64 offset) {
  qint64 got = 0;
  while (got < FileDigest::kPiece) {
    const ssize_t n = ::pread(fd, out + got, size_t(FileDigest::kPiece - got), off_t(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    got += n;
  }
  return got;
}

}  // namespace

QByteArray FileDigest::name() const {
  return sha256(pieces.constData(), pieces.size());
}

FileDigest FileDigest::of(const char* bytes, qint64 size) {
  FileDigest d;
  d.size = size;
  for (qint64 at = 0; at < size; at += kPiece)
    d.pieces += sha256(bytes + at, std::min(kPiece, size - at));
  return d;
}

FileDigest FileDigest::ofFile(int fd) {
  FileDigest d;
  d.size = 0;
  std::vector<char> piece(static_cast<size_t>(kPiece));
  for (qint64 got; (got = readPiece(fd, piece.data(), d.size)) > 0; d.size += got) {
    d.pieces += sha256(piece.data(), got);
    if (got < kPiece) {
      d.size += got;
      break;
    }
  }
  return d;
}

bool FileDigest::rehash(int fd, const std::vector<std::pair<qint64, qint64>>& written) {
  struct stat st {};
  if (size < 0 || ::fstat(fd, &st) != 0 || st.st_size != size) return false;
  // A piece is hashed once, however many of the writes fell in it.
  std::vector<qint64> touched;
  for (const auto& [from, to] : written) {
    if (from < 0 || to > size) return false;
    for (qint64 k = from / kPiece; k * kPiece < to; ++k) touched.push_back(k);
  }
  std::sort(touched.begin(), touched.end());
  touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
  std::vector<char> piece(static_cast<size_t>(kPiece));
  for (const qint64 k : touched) {
    const qint64 want = std::min(kPiece, size - k * kPiece);
    if (readPiece(fd, piece.data(), k * kPiece) != want) return false;
    pieces.replace(qsizetype(k) * 32, 32, sha256(piece.data(), want));
  }
  return true;
}

}  // namespace ralvo::cad
