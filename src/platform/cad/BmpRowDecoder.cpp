// SPDX-License-Identifier: MIT
// A bitmap's rows decoded one at a time in file order.
#include "platform/cad/BmpRowDecoder.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cstring>

namespace ralvo::cad {

namespace {

constexpr qint64 kReadBytes = 256 * 1024;  // read at a time, about
constexpr int kShort = 16;                 // a short command's pixels written at once (see index_)
constexpr int kMarkRows = 32;              // run-length rows between two marks

}  // namespace

std::vector<QRgb> colours16(const quint32 (&masks)[3]) {
  Channel r, g, b;
  r.valid(masks[0]);
  g.valid(masks[1]);
  b.valid(masks[2]);
  std::vector<QRgb> out(65536);
  for (quint32 v = 0; v < 65536; ++v) out[v] = qRgb(r.scaled(v), g.scaled(v), b.scaled(v));
  return out;
}

BmpRowDecoder::BmpRowDecoder(QFile& f, const BmpRows& b, int first, std::vector<RunMark>* marks)
    : f_(f), b_(b), marks_(b.compression == 0 ? nullptr : marks) {
  for (int i = 0; i < 3; ++i) channels_[i].valid(b.masks[i]);
  qint64 at = b.start + (b.compression == 0 ? qint64(first) * b.stride : 0);
  if (marks_ && !marks_->empty()) {
    const size_t k = std::min(size_t(first / kMarkRows), marks_->size() - 1);
    const RunMark& m = (*marks_)[k];
    at = m.at;
    skipRows_ = m.skipRows;
    startX_ = m.startX;
    ended_ = m.ended;
    row_ = int(k) * kMarkRows;
  }
  bufferAt_ = at;
  more_ = f.seek(at);
  // Never a buffer larger than what the file still holds, whatever the
  // header claims.
  const qint64 left = std::max<qint64>(f.size() - at, 0);
  qint64 want = kReadBytes;
  if (b.compression == 0) want = std::max(kReadBytes / b.stride, qint64(1)) * b.stride;
  buffer_.resize(size_t(std::min(want, left)));
  if (b.compression == 0) return;
  index_.resize(size_t(b.width) + kShort);
  while (row_ < first) decode();
}

void BmpRowDecoder::next(QRgb* row, int from, int to) {
  if (b_.compression == 0) {
    plainRow(row, from, to);
    return;
  }
  decode();
  const QRgb* table = b_.colours.data();
  const uchar* index = index_.data();
  for (int x = from; x < to; ++x) row[x - from] = table[index[x]];
}

const uchar* BmpRowDecoder::bytesOfRow(qint64& have) {
  fill(b_.stride);
  have = std::min(end_ - pos_, b_.stride);
  const uchar* p = buffer_.data() + pos_;
  pos_ += have;
  return p;
}

void BmpRowDecoder::fill(qint64 need) {
  if (end_ - pos_ >= need || !more_) return;
  const qint64 kept = end_ - pos_;
  if (kept > 0) std::memmove(buffer_.data(), buffer_.data() + pos_, size_t(kept));
  bufferAt_ += pos_;
  pos_ = 0;
  end_ = kept;
  const qint64 size = qint64(buffer_.size());
  while (end_ < need && end_ < size) {
    const qint64 got = f_.read(reinterpret_cast<char*>(buffer_.data()) + end_, size - end_);
    if (got <= 0) {
      more_ = false;
      break;
    }
    end_ += got;
  }
}

void BmpRowDecoder::plainRow(QRgb* row, int from, int to) {
  qint64 have = 0;
  const uchar* const bytes = bytesOfRow(have);
  const uchar* p = bytes;
  const QRgb zero = b_.colours.empty() ? qRgb(0, 0, 0) : b_.colours[0];
  // The pixels whose bytes are all here; the rest are zeros.
  const int whole = int(std::clamp<qint64>(have * 8 / b_.bits, from, to));
  const QRgb* table = b_.colours.data();
  QRgb* o = row - from;
  // No pixel here, no offset into the bytes: there may be none (null).
  switch (whole > from ? b_.bits : 0) {
    case 0:
      break;
    case 24:
      p += 3 * from;
      for (int x = from; x < whole; ++x, p += 3) o[x] = 0xff000000u | p[2] << 16 | p[1] << 8 | p[0];
      break;
    case 32:
      p += 4 * from;
      if (b_.fields)
        for (int x = from; x < whole; ++x, p += 4)
          o[x] = fieldColour(qFromLittleEndian<quint32>(p));
      else
        for (int x = from; x < whole; ++x, p += 4)
          o[x] = 0xff000000u | (qFromLittleEndian<quint32>(p) & 0xffffffu);
      break;
    case 16:
      p += 2 * from;
      for (int x = from; x < whole; ++x, p += 2) o[x] = table[qFromLittleEndian<quint16>(p)];
      break;
    case 8:
      for (int x = from; x < whole; ++x) o[x] = table[p[x]];
      break;
    case 4:
      for (int x = from; x < whole; ++x) o[x] = table[(p[x >> 1] >> (x & 1 ? 0 : 4)) & 15];
      break;
    default:
      for (int x = from; x < whole; ++x) o[x] = table[(p[x >> 3] >> (7 - (x & 7))) & 1];
  }
  std::fill(o + whole, o + to, zero);
  // A pixel the file ends within keeps the bytes it has.
  if (whole < to && b_.bits >= 24 && !b_.fields && have / (b_.bits / 8) == whole &&
      have % (b_.bits / 8) != 0) {
    uchar last[4] = {};
    std::memcpy(last, bytes + qint64(whole) * (b_.bits / 8), size_t(have % (b_.bits / 8)));
    o[whole] = qRgb(last[2], last[1], last[0]);
  }
}

QRgb BmpRowDecoder::fieldColour(quint32 v) const {
  return qRgb(channels_[0].scaled(v), channels_[1].scaled(v), channels_[2].scaled(v));
}

void BmpRowDecoder::decode() {
  if (b_.compression == 2)
    decodeRuns<true>();
  else
    decodeRuns<false>();
}

template <bool four>
void BmpRowDecoder::decodeRuns() {
  if (marks_ && row_ % kMarkRows == 0 && size_t(row_ / kMarkRows) == marks_->size())
    marks_->push_back({bufferAt_ + pos_, skipRows_, startX_, ended_});
  ++row_;
  const int w = b_.width;
  uchar* const index = index_.data();
  if (skipRows_ > 0 || ended_) {
    skipRows_ = std::max(skipRows_ - 1, 0);
    std::memset(index, 0, size_t(w));
    return;
  }
  // A short command's pixels are written kShort at once, past its end
  // into pixels the next command writes, or that are cleared as skipped.
  int x = startX_;
  startX_ = 0;
  std::memset(index, 0, size_t(x));
  // One command at a time from local pointers, the longest whole in the
  // buffer unless the file ends: the indices written cannot be taken to
  // move them. The buffer is filled again only when a command might not be
  // whole in it, not before every command.
  constexpr qint64 kLongest = 2 + 255 + 1;
  const uchar* p = buffer_.data() + pos_;
  const uchar* stop = buffer_.data() + end_;
  for (;;) {
    if (stop - p < kLongest) {
      pos_ = p - buffer_.data();
      fill(kLongest);
      p = buffer_.data() + pos_;
      stop = buffer_.data() + end_;
      if (stop - p < 2) {
        ended_ = true;
        break;
      }
    }
    const int n = *p++, c = *p++;
    if (n > 0) {  // a run of one colour, or of two in turn
      const int k = std::min(w - x, n);
      if (!four) {
        // kShort pixels at a time, also of a longer run: a fill of its
        // exact count starts slowly, and runs of 17 to 255 are common.
        const quint64 v = quint64(c) * 0x0101010101010101ull;
        int i = 0;
        do {
          std::memcpy(index + x + i, &v, 8);
          std::memcpy(index + x + i + 8, &v, 8);
          i += kShort;
        } while (i < k);
      } else
        for (int i = 0; i < k; ++i) index[x + i] = uchar(i & 1 ? c & 15 : c >> 4);
      x += k;
      continue;  // the commonest command, with no end to look for
    }
    bool rowEnds = false;
    if (c == 0) {  // the row ends
      rowEnds = true;
    } else if (c == 1) {  // the picture ends
      ended_ = true;
    } else if (c == 2) {  // a jump right and up
      if (stop - p < 2) {
        ended_ = true;
      } else {
        const int dx = *p++, dy = *p++;
        const int to = std::min(x + dx, w);
        std::memset(index + x, 0, size_t(to - x));
        x = to;
        if (dy > 0) {
          startX_ = x;
          skipRows_ = dy - 1;
          rowEnds = true;
        }
      }
    } else {  // pixels as they are, the bytes padded to an even count
      // (Those of a cut file as far as it goes.)
      const int bytes = four ? (c + 1) / 2 : c;
      const int have = int(std::min<qint64>(stop - p, bytes));
      const int k = std::min({w - x, c, four ? 2 * have : have});
      if (!four && k <= kShort && stop - p >= kShort)
        std::memcpy(index + x, p, kShort);
      else if (!four)
        std::memcpy(index + x, p, size_t(k));
      else
        for (int i = 0; i < k; ++i) index[x + i] = uchar(i & 1 ? p[i >> 1] & 15 : p[i >> 1] >> 4);
      x += k;
      ended_ = stop - p < bytes + (bytes & 1);
      p += ended_ ? have : bytes + (bytes & 1);
    }
    if (rowEnds || ended_) break;
  }
  pos_ = p - buffer_.data();
  std::memset(index + x, 0, size_t(w - x));
}

}  // namespace ralvo::cad
