// SPDX-License-Identifier: MIT
// The key index of a drawing table (SECTION + ID) and the .ndx that keeps
// it on the disk.
#include <unistd.h>

#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include "platform/Error.h"
#include "platform/cad/DrawingTable.h"
#include "platform/cad/DrawingTableParts.h"
#include "platform/text/CodePage.h"

namespace ralvo::cad {

using namespace tablefile;

namespace {

// 01 named the .dbf by the SHA-256 of its whole bytes: such a .ndx is made
// anew at the next open.
constexpr char kNdxMagic[8] = {'R', 'L', 'V', 'N', 'D', 'X', '0', '2'};

// The character of each byte of a single-byte code page; none for UTF-8,
// whose keys are decoded whole.
const std::array<char16_t, 256>* charactersOf(text::CodePage page) {
  using Table = std::array<char16_t, 256>;
  const auto make = [](text::CodePage p) {
    Table t{};
    for (int b = 0; b < 256; ++b) {
      const char c = char(b);
      t[size_t(b)] = text::decode(p, QByteArrayView(&c, 1)).at(0).unicode();
    }
    return t;
  };
  static const Table windows1252 = make(text::CodePage::Windows1252);
  static const Table dos437 = make(text::CodePage::Dos437);
  static const Table dos850 = make(text::CodePage::Dos850);
  switch (page) {
    case text::CodePage::Windows1252:
      return &windows1252;
    case text::CodePage::Dos437:
      return &dos437;
    case text::CodePage::Dos850:
      return &dos850;
    case text::CodePage::Utf8:
      break;
  }
  return nullptr;
}

}  // namespace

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
  return decodeKey(bytes, keyBytesOf(number, bytes), out);
}

int DrawingTable::decodeKey(const char* bytes, int n, char16_t* out) const {
  if (const auto* unit = charactersOf(codePage_)) {
    for (int i = 0; i < n; ++i) out[i] = (*unit)[uchar(bytes[i])];
    return n;
  }
  // UTF-8 never takes more units than bytes; a cut character reads as one.
  const QString s = QString::fromUtf8(bytes, n);
  std::memcpy(out, s.utf16(), size_t(s.size()) * sizeof(char16_t));
  return int(s.size());
}

namespace {

struct Key {
  char16_t units[17];
  int size = 0;
  std::u16string_view view() const { return {units, size_t(size)}; }
};

// Whether the key's bytes are each read as their own number (below 0x80,
// and in Windows-1252 also 0xA0 .. 0xFF): the order of its characters is
// then that of its bytes.
bool sortsAsItsBytes(text::CodePage page, const char* key, int length) {
  const uchar top = page == text::CodePage::Windows1252 ? 0xA0 : 0xFF;
  return std::none_of(key, key + length,
                      [top](char c) { return uchar(c) >= 0x80 && uchar(c) < top; });
}

}  // namespace

void DrawingTable::rebuildIndex() const {
  settle();
  // The live records by the first character of their key (none first), in
  // record order, each group placed where its count says: a map's figures
  // were mostly drawn in the order of their keys, so each group is then a
  // few runs already in order, merged.
  // A UTF-8 key's first byte does not tell its place: one group then.
  const auto* unit = charactersOf(codePage_);
  const auto groupOf = [this, unit](int n) {
    char key[17];
    return keyBytesOf(n, key) == 0 || !unit ? size_t(0) : size_t(1 + uchar(key[0]));
  };
  std::array<size_t, 257> count{};
  for (int n = 1; n <= size(); ++n)
    if (!(uchar(*stored(n)) & kDeleted)) ++count[groupOf(n)];
  std::vector<int> order(256);
  for (int b = 0; b < 256; ++b) order[size_t(b)] = b;
  if (unit)
    std::stable_sort(order.begin(), order.end(),
                     [unit](int a, int b) { return (*unit)[size_t(a)] < (*unit)[size_t(b)]; });
  std::array<size_t, 257> from{};
  size_t live = count[0];
  for (const int b : order) {
    from[size_t(1 + b)] = live;
    live += count[size_t(1 + b)];
  }
  std::array<size_t, 257> next = from;
  index_.entries.assign(live, 0);
  for (int n = 1; n <= size(); ++n)
    if (!(uchar(*stored(n)) & kDeleted)) index_.entries[next[groupOf(n)]++] = quint32(n);
  const auto less = [this](quint32 a, quint32 b) { return keyOrder(int(a), int(b)) < 0; };
  for (size_t g = 0; g < 257; ++g) {
    // Merges runs in order, pairwise, until one is left (stable).
    const auto begin = qsizetype(from[g]), end = qsizetype(from[g] + count[g]);
    std::vector<qsizetype> runs{begin};
    for (qsizetype i = begin + 1; i < end; ++i)
      if (less(index_.entries[size_t(i)], index_.entries[size_t(i - 1)])) runs.push_back(i);
    runs.push_back(end);
    while (runs.size() > 2) {
      std::vector<qsizetype> merged;
      for (size_t i = 0; i + 2 < runs.size(); i += 2) {
        std::inplace_merge(index_.entries.begin() + runs[i], index_.entries.begin() + runs[i + 1],
                           index_.entries.begin() + runs[i + 2], less);
        merged.push_back(runs[i]);
      }
      if (runs.size() % 2 == 0) merged.push_back(runs[runs.size() - 2]);
      merged.push_back(runs.back());
      runs = std::move(merged);
    }
  }
  index_.built(records_.at.size());
}

void DrawingTable::updateIndex() const {
  if (index_.stale) {
    rebuildIndex();
    return;
  }
  settle();
  if (index_.touched.empty()) return;
  // Those whose key changed leave in one pass, then come in at their place.
  std::vector<quint32> leave, come;
  for (const KeyIndex::Touched& t : index_.touched) {
    const bool listed = !(uchar(*stored(t.number)) & kDeleted);
    char key[17];
    const std::string_view now(key, size_t(keyBytesOf(t.number, key)));
    if (t.listed == listed && (!listed || t.key == now)) {
      index_.touchedMark[size_t(t.number - 1)] = false;
      continue;
    }
    if (t.listed) leave.push_back(quint32(t.number));
    if (listed) come.push_back(quint32(t.number));
  }
  index_.touched.clear();
  if (!leave.empty())
    std::erase_if(index_.entries, [this](quint32 n) { return index_.touchedMark[size_t(n - 1)]; });
  for (const quint32 n : leave) index_.touchedMark[size_t(n - 1)] = false;
  for (const quint32 n : come) index_.touchedMark[size_t(n - 1)] = false;
  const auto less = [this](quint32 a, quint32 b) {
    const int c = keyOrder(int(a), int(b));
    return c != 0 ? c < 0 : a < b;
  };
  if (come.size() <= 16) {
    for (const quint32 n : come)
      index_.entries.insert(std::upper_bound(index_.entries.begin(), index_.entries.end(), n, less),
                            n);
  } else {
    std::sort(come.begin(), come.end(), less);
    const size_t middle = index_.entries.size();
    index_.entries.insert(index_.entries.end(), come.begin(), come.end());
    std::inplace_merge(index_.entries.begin(), index_.entries.begin() + qsizetype(middle),
                       index_.entries.end(), less);
  }
}

std::vector<quint32>::const_iterator DrawingTable::lowerBound(const QString& key) const {
  updateIndex();
  const std::u16string_view probe(reinterpret_cast<const char16_t*>(key.utf16()),
                                  size_t(key.size()));
  return std::lower_bound(index_.entries.cbegin(), index_.entries.cend(), probe,
                          [this](quint32 n, std::u16string_view k) {
                            Key kn;
                            kn.size = keyOf(int(n), kn.units);
                            return kn.view() < k;
                          });
}

int DrawingTable::seek(const QString& key) const {
  const auto it = lowerBound(key);
  if (it == index_.entries.cend()) return 0;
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
  for (auto it = lowerBound(key); it != index_.entries.cend(); ++it) {
    Key k;
    k.size = keyOf(int(*it), k.units);
    if (k.view() != probe) break;
    out.push_back(int(*it));
  }
  return out;
}

std::span<const quint32> DrawingTable::startingWith(const QString& prefix,
                                                    std::vector<quint32>* runs) const {
  if (runs) runs->clear();
  const std::u16string_view start(reinterpret_cast<const char16_t*>(prefix.utf16()),
                                  size_t(prefix.size()));
  // Every code page read keeps printable ASCII as its own bytes, and no
  // other byte reads as one of them: such a prefix is looked for in the
  // key's bytes, which are not read into characters.
  const bool ascii =
      std::all_of(start.begin(), start.end(), [](char16_t c) { return c >= 0x20 && c < 0x7F; });
  const auto startsSo = [&](const char* key, int length) {
    if (ascii)
      return size_t(length) >= start.size() &&
             std::equal(start.begin(), start.end(), key,
                        [](char16_t c, char b) { return c == char16_t(uchar(b)); });
    Key k;
    k.size = decodeKey(key, length, k.units);
    return k.view().starts_with(start);
  };
  char key[17], last[17];
  int lastLength = -1;
  const auto first = lowerBound(prefix);
  auto it = first;
  for (; it != index_.entries.cend(); ++it) {
    const int length = keyBytesOf(int(*it), key);
    if (!startsSo(key, length)) break;
    // Equal bytes are equal keys; unequal ones are told by their characters.
    if (runs && (length != lastLength || std::memcmp(key, last, size_t(length)) != 0) &&
        (lastLength < 0 || compareKeyBytes(key, length, last, lastLength, 0) != 0)) {
      runs->push_back(quint32(it - first));
      std::memcpy(last, key, size_t(length));
      lastLength = length;
    }
  }
  return {index_.entries.data() + (first - index_.entries.cbegin()), size_t(it - first)};
}

int DrawingTable::compareKeyBytes(const char* a, int na, const char* b, int nb, int skip) const {
  if (const auto* unit = charactersOf(codePage_)) {
    for (int i = skip; i < na && i < nb; ++i) {
      if (a[i] == b[i]) continue;
      const char16_t ca = (*unit)[uchar(a[i])], cb = (*unit)[uchar(b[i])];
      if (ca != cb) return ca < cb ? -1 : 1;
    }
    return std::max(na, skip) - std::max(nb, skip);
  }
  Key ka, kb;
  ka.size = decodeKey(a, na, ka.units);
  kb.size = decodeKey(b, nb, kb.units);
  const auto va = ka.view().substr(std::min(size_t(skip), size_t(ka.size)));
  const auto vb = kb.view().substr(std::min(size_t(skip), size_t(kb.size)));
  return va < vb ? -1 : va == vb ? 0 : 1;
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

int DrawingTable::highestNumber(const QString& prefix, int digits) const {
  // Among keys of one length that are all digits the index's order is the
  // numbers' order: the last such key of the prefix is the highest.
  const std::span<const quint32> keys = startingWith(prefix);
  for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
    Key k;
    k.size = keyOf(int(*it), k.units);
    const std::u16string_view key = k.view();
    if (key.size() != size_t(prefix.size() + digits)) continue;
    int number = 0;
    size_t i = size_t(prefix.size());
    for (; i < key.size() && key[i] >= u'0' && key[i] <= u'9'; ++i)
      number = number * 10 + (key[i] - u'0');
    if (i == key.size()) return number;
  }
  return -1;
}

QByteArray DrawingTable::ndxOfIndex(const QByteArray& dbf) const {
  return ndxOfIndex(files::Digest::of(dbf.constData(), dbf.size()));
}

QByteArray DrawingTable::ndxOfIndex(const files::Digest& dbf) const {
  // The keys in the order of their bytes, equal keys in record order. The
  // index in memory holds that order already while every key is of bytes
  // that the code page reads as their own number (below 0x80 or 0xA0 ..
  // 0xFF); otherwise they are sorted here.
  std::vector<std::pair<QByteArray, quint32>> keys;
  qsizetype total = kNdxHead;
  char key[17];
  bool ownOrder = true;
  for (const quint32 n : index_.entries) {
    const int length = keyBytesOf(int(n), key);
    total += 5 + length;
    ownOrder = ownOrder && sortsAsItsBytes(codePage_, key, length);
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
  put(quint64(dbf.size));
  std::memcpy(p, dbf.name().constData(), 32);
  p += 32;
  put(quint32(index_.entries.size()));
  if (ownOrder) {
    for (const quint32 n : index_.entries) {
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

qint64 DrawingTable::ndxLimit() const {
  return kNdxHead + qint64(index_.entries.size()) * (5 + 17);
}

bool tablefile::ndxHeadNames(const QByteArray& head, const files::Digest& dbf, size_t keys) {
  if (head.size() < kNdxHead) return false;
  const char* p = head.constData();
  return std::memcmp(p, kNdxMagic, sizeof kNdxMagic) == 0 &&
         qFromLittleEndian<quint64>(p + 8) == quint64(dbf.size) &&
         std::memcmp(p + kNdxNameAt, dbf.name().constData(), 32) == 0 &&
         qFromLittleEndian<quint32>(p + 48) == keys;
}

bool DrawingTable::takeIndexFrom(int fd, const files::Digest& dbf) const {
  // The .ndx is taken only as the index that building would give: every
  // live record once, its key as the record holds it, in the order of the
  // keys' bytes (equal keys in record order), and bytes that the code page
  // reads as their own numbers, so that this order is the characters'. It
  // is read a piece at a time into the same bytes: megabytes of fresh
  // memory cost more than the read.
  settle();
  size_t live = 0;
  for (int n = 1; n <= size(); ++n) live += !(uchar(*stored(n)) & kDeleted);
  std::vector<char> piece(static_cast<size_t>(kNdxPiece));
  size_t have = 0, at = 0;
  bool ended = false;
  const auto fill = [&] {
    std::memmove(piece.data(), piece.data() + at, have - at);
    have -= at;
    at = 0;
    while (!ended && have < piece.size()) {
      const ssize_t n = ::read(fd, piece.data() + have, piece.size() - have);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0)
        ended = true;
      else
        have += size_t(n);
    }
  };
  fill();
  if (have < size_t(kNdxHead)) return false;
  const QByteArray head(piece.data(), kNdxHead);
  if (qFromLittleEndian<quint32>(head.constData() + 48) != live) return false;
  at = kNdxHead;
  std::vector<quint32> order;
  order.reserve(live);
  adviseHugePages(order.data(), live * sizeof(quint32));
  char key[17], last[17];
  int lastLength = -1;
  for (;;) {
    if (!ended && have - at < 5 + sizeof key) fill();
    if (at == have) break;
    const char* p = piece.data() + at;
    const int length = uchar(*p);
    if (length > int(sizeof key) || have - at < size_t(5 + length) || order.size() == live)
      return false;
    const quint32 n = qFromLittleEndian<quint32>(p + 1 + length);
    if (n < 1 || n > records_.at.size() || (uchar(*stored(int(n))) & kDeleted) ||
        keyBytesOf(int(n), key) != length || std::memcmp(p + 1, key, size_t(length)) != 0 ||
        !sortsAsItsBytes(codePage_, key, length))
      return false;
    // A record's entries have its key, so that one listed twice is in the
    // run of that key: the record numbers rising there tell it.
    if (lastLength >= 0) {
      const int c = std::memcmp(last, key, size_t(std::min(lastLength, length)));
      if (c > 0 || (c == 0 && (lastLength > length || (lastLength == length && order.back() >= n))))
        return false;
    }
    order.push_back(n);
    std::memcpy(last, key, size_t(length));
    lastLength = length;
    at += size_t(5 + length);
  }
  if (order.size() != live || !ndxHeadNames(head, dbf, live)) return false;
  index_.entries = std::move(order);
  index_.built(records_.at.size());
  return true;
}

QByteArray DrawingTable::ndxBytes() const {
  updateIndex();
  return ndxOfIndex(dbfBytes());
}

}  // namespace ralvo::cad
