// SPDX-License-Identifier: MIT
// The stored form of a record, as compact as its bytes allow, and the
// records read from it (StoredRecord, RecordView).
#include <QByteArrayView>
#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/Error.h"
#include "platform/cad/DrawingTable.h"
#include "platform/cad/DrawingTableParts.h"
#include "platform/text/CodePage.h"
#include "platform/text/Number.h"

namespace ralvo::cad {

using namespace tablefile;

namespace {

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

}  // namespace

int tablefile::storeRecord(char* out, bool deleted,
                           const std::array<QByteArrayView, kFieldCount>& fields) {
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

QString numberText(double value) {
  return QString::number(value, 'g', QLocale::FloatingPointShortest);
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

}  // namespace ralvo::cad
