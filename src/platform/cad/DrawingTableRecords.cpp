// SPDX-License-Identifier: MIT
// The records of a drawing table in memory: their edits, appends and pack,
// and the savepoint a rollback returns to.
#include "platform/cad/DrawingTable.h"

#include <cmath>
#include <cstring>

#include "platform/Error.h"
#include "platform/cad/DrawingTableParts.h"
#include "platform/text/CodePage.h"
#include "platform/text/Number.h"

namespace ralvo::cad {

using namespace tablefile;

void DrawingRecord::set(int index, const QString& text, int textWidth) {
  // As the file keeps it: one byte per character, cut at the width or a NUL,
  // blanks trimmed at both ends as the reader trims them.
  QString t = text.left(fieldWidth(index, textWidth));
  const qsizetype nul = t.indexOf(QChar(0));
  if (nul >= 0) t.truncate(nul);
  // The round trip turns the text into what Windows-1252 gives back, so the blanks are trimmed
  // from the converted text.
  t = text::fromWindows1252(text::toWindows1252(t));
  qsizetype b = 0, e = t.size();
  while (b < e && t[b] == u' ') ++b;
  while (e > b && t[e - 1] == u' ') --e;
  f[size_t(index)] = t.mid(b, e - b);
  // The numbers are derived from these five texts, so a change to any other field leaves them as
  // they are.
  if (index >= int(Field::Vx1) && index <= int(Field::Rad)) parse();
}

// Relies on the five fields lying side by side from Vx1 in the order of `out`. One bad text makes
// the record invalid and its number 0, yet the others are still read.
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

// Numbers start at 1, and one past the last appends. A replaced form is not overwritten: the new
// one goes at the end and the old bytes count as garbage. The insert can move `bytes`, so pointers
// into it do not outlive this call.
void RecordStore::store(int number, const char* form, int length) {
  if (size_t(number) > at.size()) {
    at.push_back(quint32(bytes.size()));
  } else {
    garbage += size_t(storedLength(stored(number)));
    at[size_t(number - 1)] = quint32(bytes.size());
  }
  bytes.insert(bytes.end(), form, form + length);
}

void RecordStore::compact() {
  // With 3 MiB held, 1.6 MiB of garbage is packed away, while 1.4 MiB stays because it is less
  // than half.
  if (garbage > (1u << 20) && garbage * 2 > bytes.size()) {
    std::vector<char> packed;
    packed.reserve(bytes.size() - garbage);
    for (quint32& a : at) {
      const char* r = bytes.data() + a;
      a = quint32(packed.size());
      packed.insert(packed.end(), r, r + storedLength(r));
    }
    bytes = std::move(packed);
    garbage = 0;
  }
}

void RecordStore::replace(std::vector<char> newBytes, std::vector<quint32> newAt) {
  bytes = std::move(newBytes);
  at = std::move(newAt);
  garbage = 0;
}

void RecordStore::truncate(size_t count) {
  // Lengths are added up while the offsets still exist; the bytes themselves stay until a
  // compaction.
  for (size_t n = count + 1; n <= at.size(); ++n) garbage += size_t(storedLength(stored(int(n))));
  at.resize(count);
}

// Encodes the pending edits into stored forms and drops them, so a reference from edit() or
// editView() dies here, and thus at any record(), view() or isLiveIn() call too.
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
      // Looked up anew for each record, since a store before it may have moved the bytes. An edit
      // that changed nothing adds no garbage.
      const char* was = stored(number);
      if (storedLength(was) != length || std::memcmp(was, out, size_t(length)) != 0)
        records_.store(number, out, length);
    }
    editing_.clear();
  }
  records_.compact();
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
  // The section is compared with the stored bytes undecoded: r[1] is their length and they begin
  // at r + 2.
  return !(uchar(*r) & kDeleted) &&
         QByteArrayView(r + 2, uchar(r[1])) == QByteArrayView(section.data(), section.size());
}

DrawingRecord& DrawingTable::edit(int number) {
  // Set before editView(), which would otherwise count this as a change of the view alone.
  changed_ = true;
  return editView(number);
}

DrawingRecord& DrawingTable::editView(int number) {
  if (!changed_) viewChanged_ = true;
  ++version_;
  const auto it = editing_.find(number);
  // Already noted when its editing began: the logs are reset only after a settle has emptied
  // `editing_`.
  if (it != editing_.end()) return it->second;
  const char* was = stored(number);
  base_.note(number, was);
  disk_.note(number, was);
  if (!index_.stale && !index_.touchedMark[size_t(number - 1)]) {
    // Past as many notes as records, building anew is the cheaper way.
    if (index_.touched.size() >= records_.at.size()) {
      index_.stale = true;
    } else {
      char key[17];
      // The key is taken before the edit, as the index still holds the record under it.
      index_.touched.push_back(
          {number, !(uchar(*was) & kDeleted), std::string(key, size_t(keyBytesOf(number, key)))});
      index_.touchedMark[size_t(number - 1)] = true;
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
  // A blank form must be stored first, because editView() reads the record's old form. Its mark,
  // set below, keeps editView() from noting the blank's key as one in the index.
  records_.store(size() + 1, blank, storeRecord(blank, false, {}));
  // Not in the index yet, whatever it holds.
  index_.touchedMark.push_back(!index_.stale);
  if (!index_.stale) index_.touched.push_back({size(), false, {}});
  edit(size());
  return size();
}

void DrawingTable::remove(int number) {
  edit(number).deleted = true;
}

// Drops the deleted records and closes up the numbers: with 2 of 1 to 4 deleted, 3 becomes 2 and 4
// becomes 3.
void DrawingTable::pack() {
  settle();
  const auto live = [this](int n) { return !(uchar(*stored(n)) & kDeleted); };
  int kept = 0;
  for (int n = 1; n <= size(); ++n) kept += live(n);
  if (kept == size()) return;
  // Numbers change: the records of the savepoint are kept whole from now on.
  if (!base_.renumbered) {
    baseBytes_ = records_.bytes;
    // Offsets of the savepoint's records are copied, then those edited since are pointed at their
    // old forms. With 5 records then, 2 edited and a sixth appended, five offsets are kept and the
    // second leads to the noted form.
    baseAt_.assign(records_.at.begin(), records_.at.begin() + qsizetype(base_.size));
    for (const auto& [number, was] : base_.old) {
      baseAt_[size_t(number - 1)] = quint32(baseBytes_.size());
      baseBytes_.insert(baseBytes_.end(), was.begin(), was.end());
    }
    base_.renumbered = true;
  }
  // Notes by number no longer match the file, so the next write lays out every record.
  disk_.renumbered = true;
  std::vector<char> packed;
  std::vector<quint32> at;
  at.reserve(size_t(kept));
  for (int n = 1; n <= size(); ++n) {
    if (!live(n)) continue;
    at.push_back(quint32(packed.size()));
    packed.insert(packed.end(), stored(n), stored(n) + storedLength(stored(n)));
  }
  records_.replace(std::move(packed), std::move(at));
  changed_ = true;
  ++version_;
  index_.stale = true;
}

void RecordLog::reset(size_t records) {
  size = records;
  old.clear();
  noted.assign(records, false);
  renumbered = false;
}

void RecordLog::note(int number, const char* stored) {
  // Only the first form since the reset is kept; records appended later need none, as a rollback
  // cuts them off.
  if (renumbered || size_t(number) > size || noted[size_t(number - 1)]) return;
  noted[size_t(number - 1)] = true;
  old.emplace_back(number, std::string(stored, size_t(storedLength(stored))));
}

void DrawingTable::savepoint() {
  // Edits made so far belong to the savepoint, so they are stored before its log starts.
  settle();
  base_.reset(records_.at.size());
  baseBytes_.clear();
  baseAt_.clear();
  baseChanged_ = changed_;
}

void DrawingTable::rollback() {
  // Empties the pending edits, which would otherwise be stored over the restored records at the
  // next settle.
  settle();
  if (base_.renumbered) {
    records_.replace(std::move(baseBytes_), std::move(baseAt_));
  } else {
    records_.truncate(base_.size);
    for (const auto& [number, was] : base_.old) records_.store(number, was.data(), int(was.size()));
  }
  base_.reset(records_.at.size());
  baseBytes_.clear();
  baseAt_.clear();
  changed_ = baseChanged_;
  ++version_;
  index_.stale = true;
}

}  // namespace ralvo::cad
