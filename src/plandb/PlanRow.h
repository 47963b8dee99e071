// SPDX-License-Identifier: MIT
#pragma once
// Records stored one field per column of the same name (the crop-plan rows,
// the seed row, the manure rows).
//
// Each record declares ONE list of PlanColumn entries, in its declared order;
// the writers and readers of the crop-plan store only walk that list. An entry
// names the column and the member, and says:
//   kind    Plan: written by the writer and read by the reader.
//           Link: the row's key and links (the key column, fKeyLohko,
//           fKeyLanta, fKeySiemen, mikaVuosi): the writer sets these columns
//           itself, the reader fills them into the record.
//   width   for a text, the characters the writer keeps (0: all of it).
//   whole   a text the writer keeps whole: width is then the most its window
//           makes, which the column holds.
//   emptyAsDefault  a column that older plan files may hold empty: Null
//           reads as "" or false. Any other Null fails the read (error 94).
//   negated the field holds the value the window shows with its sign
//           reversed; it is stored as held, and whoever shows it reverses it.
//   optional a column that older files may lack: a missing column or one
//           that cannot be read leaves the field as it is, and the writer
//           skips a missing column.
// A fixed-width text (text::FixedText<N>) of any width is a field too.
// A field that lives in memory only has no entry.
//
// Declare entries with the macros at the end, which take the column name
// from the member so the two can never differ:
//   using R = tViljaSuunnitelma;
//   const PlanColumn<R> kSarakkeet[] = {PLAN_LINK(keyVilja), PLAN_FIELD(alue),
//                                       PLAN_CUT(BLanNimi, 25), PLAN_NEGATED(lantaN)};

#include <QString>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>
#include <variant>
#include <vector>

#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/text/FixedText.h"

namespace ralvo {

enum class ColumnKind { Plan, Link };

// A fixed-width text member of R, whatever its width.
template <class R>
class FixedTextMember {
 public:
  template <int N>
  FixedTextMember(text::FixedText<N> R::*m)  // NOLINT: taken as a member pointer
      : width_(N), get_(&getAs<N>), set_(&setAs<N>) {
    static_assert(sizeof m == sizeof member_);
    std::memcpy(member_, &m, sizeof m);
  }
  int width() const { return width_; }
  const QString& get(const R& r) const { return get_(r, member_); }
  void set(R& r, const QString& t) const { set_(r, member_, t); }

 private:
  using Pointer = text::FixedText<1> R::*;
  template <int N>
  static text::FixedText<N> R::*pointer(const unsigned char* m) {
    text::FixedText<N> R::*p;
    std::memcpy(&p, m, sizeof p);
    return p;
  }
  template <int N>
  static const QString& getAs(const R& r, const unsigned char* m) {
    return (r.*pointer<N>(m)).str();
  }
  template <int N>
  static void setAs(R& r, const unsigned char* m, const QString& t) {
    r.*pointer<N>(m) = t;
  }
  int width_;
  const QString& (*get_)(const R&, const unsigned char*);
  void (*set_)(R&, const unsigned char*, const QString&);
  unsigned char member_[sizeof(Pointer)];
};

template <class R>
using PlanMember = std::variant<std::int16_t R::*, std::int32_t R::*, float R::*, double R::*,
                                bool R::*, QString R::*, FixedTextMember<R>>;

template <class R>
struct PlanColumn {
  const char* name;
  PlanMember<R> member;
  ColumnKind kind = ColumnKind::Plan;
  int width = 0;
  bool emptyAsDefault = false;
  bool negated = false;
  bool optional = false;
  bool whole = false;
};

// The characters a text column must hold (0: the column's own width is
// enough, or the column holds no text).
template <class R>
int textWidth(const PlanColumn<R>& c) {
  return std::visit(
      [&](const auto& m) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(m)>, FixedTextMember<R>>)
          return m.width();
        else
          return c.width;
      },
      c.member);
}

// The text the writer stores of a text column of the record; false for a
// column that holds no text.
template <class R>
bool storedText(const R& record, const PlanColumn<R>& c, QString& text) {
  return std::visit(
      [&](const auto& m) {
        using M = std::remove_cvref_t<decltype(m)>;
        if constexpr (std::is_same_v<M, FixedTextMember<R>>) {
          text = m.get(record);
          return true;
        } else if constexpr (std::is_same_v<std::remove_cvref_t<decltype(record.*m)>, QString>) {
          text = c.width > 0 && !c.whole ? (record.*m).left(c.width) : record.*m;
          return true;
        } else {
          return false;
        }
      },
      c.member);
}

namespace planrow {

template <class R>
void write(db::Recordset& rs, const R& record, const PlanColumn<R>& c) {
  const QLatin1String name(c.name);
  if (c.optional && !rs.hasField(name)) return;
  db::Field f = rs.field(name);
  std::visit(
      [&](const auto& m) {
        using M = std::remove_cvref_t<decltype(m)>;
        if constexpr (std::is_same_v<M, FixedTextMember<R>>) {
          f = db::Value(m.get(record));
        } else {
          using T = std::remove_cvref_t<decltype(record.*m)>;
          if constexpr (std::is_same_v<T, QString>)
            f = db::Value(c.width > 0 && !c.whole ? (record.*m).left(c.width) : record.*m);
          else
            f = db::Value(record.*m);
        }
      },
      c.member);
}

template <class R>
void readValue(const db::Value& v, R& record, const PlanColumn<R>& c) {
  std::visit(
      [&](const auto& m) {
        using M = std::remove_cvref_t<decltype(m)>;
        const bool tyhja = v.isNull() && c.emptyAsDefault;
        if constexpr (std::is_same_v<M, FixedTextMember<R>>) {
          m.set(record, tyhja ? QString() : v.toText());
        } else {
          using T = std::remove_cvref_t<decltype(record.*m)>;
          if constexpr (std::is_same_v<T, QString>)
            record.*m = tyhja ? QString() : v.toText();
          else if constexpr (std::is_same_v<T, bool>)
            record.*m = tyhja ? false : v.toBool();
          else if constexpr (std::is_same_v<T, std::int16_t>)
            record.*m = v.toInt16();
          else if constexpr (std::is_same_v<T, std::int32_t>)
            record.*m = v.toInt32();
          else if constexpr (std::is_same_v<T, float>)
            record.*m = v.toFloat();
          else
            record.*m = v.toDouble();
        }
      },
      c.member);
}

// The value of a column the row has; `value` gives it.
template <class R, class Value>
void readPresent(const Value& value, R& record, const PlanColumn<R>& c) {
  if (!c.optional) {
    readValue(value(), record, c);
    return;
  }
  // A value is converted before it is stored: a failed one changes nothing.
  try {
    readValue(value(), record, c);
  } catch (const Error&) {
    clearCurrentError();
  }
}

template <class R>
void read(db::Recordset& rs, R& record, const PlanColumn<R>& c) {
  const QLatin1String name(c.name);
  if (c.optional && !rs.hasField(name)) return;
  readPresent([&] { return rs.field(name).value(); }, record, c);
}

}  // namespace planrow

// Sets the Plan columns of the row being added or edited from the record.
template <class R>
void writePlanColumns(db::Recordset& rs, const R& record, std::span<const PlanColumn<R>> columns) {
  for (const PlanColumn<R>& c : columns)
    if (c.kind == ColumnKind::Plan) planrow::write(rs, record, c);
}

// Sets the Link columns of the row from the record (rows whose keys the
// record itself carries, such as a manure entry read back).
template <class R>
void writeLinkColumns(db::Recordset& rs, const R& record, std::span<const PlanColumn<R>> columns) {
  for (const PlanColumn<R>& c : columns)
    if (c.kind == ColumnKind::Link) planrow::write(rs, record, c);
}

// Fills every listed field of the record from the current row. Stops at the
// first column that cannot be read (the record is then partly filled).
template <class R>
void readColumns(db::Recordset& rs, R& record, std::span<const PlanColumn<R>> columns) {
  for (const PlanColumn<R>& c : columns) planrow::read(rs, record, c);
}

// The same from values read beforehand, one for each column in its order
// (a row of a table read whole, every column there).
template <class R>
void readColumns(std::span<const db::Value> values, R& record,
                 std::span<const PlanColumn<R>> columns) {
  for (std::size_t i = 0; i < columns.size(); ++i)
    planrow::readPresent([&]() -> const db::Value& { return values[i]; }, record, columns[i]);
}

// A crop-plan record as the store sees it: the group's program-wide record
// behind its column list.
class PlanRecord {
 public:
  virtual ~PlanRecord() = default;
  virtual void writePlan(db::Recordset& rs) const = 0;
  virtual void read(db::Recordset& rs) = 0;
  virtual std::int16_t lannanKaytto() const = 0;
  virtual std::int16_t siemenenKaytto() const = 0;
  // The texts the writer stores, by column.
  virtual std::vector<std::pair<QString, QString>> texts() const = 0;
};

template <class R>
class PlanRecordOf final : public PlanRecord {
 public:
  PlanRecordOf(R& record, std::span<const PlanColumn<R>> columns)
      : record_(record), columns_(columns) {}
  void writePlan(db::Recordset& rs) const override { writePlanColumns(rs, record_, columns_); }
  void read(db::Recordset& rs) override { readColumns(rs, record_, columns_); }
  std::int16_t lannanKaytto() const override { return record_.lannanKaytto; }
  std::int16_t siemenenKaytto() const override { return record_.siemenenKaytto; }
  std::vector<std::pair<QString, QString>> texts() const override {
    std::vector<std::pair<QString, QString>> out;
    QString text;
    for (const PlanColumn<R>& c : columns_)
      if (c.kind == ColumnKind::Plan && storedText(record_, c, text))
        out.emplace_back(QLatin1String(c.name), text);
    return out;
  }

 private:
  R& record_;
  std::span<const PlanColumn<R>> columns_;
};

}  // namespace ralvo

// Entries of a column list; `R` names the record type where they are used.
#define PLAN_FIELD(m)      \
  ::ralvo::PlanColumn<R> { \
#m, &R::m              \
  }
#define PLAN_LINK(m)                     \
  ::ralvo::PlanColumn<R> {               \
#m, &R::m, ::ralvo::ColumnKind::Link \
  }
#define PLAN_CUT(m, width)                      \
  ::ralvo::PlanColumn<R> {                      \
#m, &R::m, ::ralvo::ColumnKind::Plan, width \
  }
#define PLAN_NEGATED(m)                                  \
  ::ralvo::PlanColumn<R> {                               \
#m, &R::m, ::ralvo::ColumnKind::Plan, 0, false, true \
  }
#define PLAN_NEWER(m, width)                          \
  ::ralvo::PlanColumn<R> {                            \
#m, &R::m, ::ralvo::ColumnKind::Plan, width, true \
  }
#define PLAN_OPTIONAL(m, width)                                     \
  ::ralvo::PlanColumn<R> {                                          \
#m, &R::m, ::ralvo::ColumnKind::Plan, width, false, false, true \
  }
#define PLAN_WHOLE(m, width)                                               \
  ::ralvo::PlanColumn<R> {                                                 \
#m, &R::m, ::ralvo::ColumnKind::Plan, width, false, false, false, true \
  }
// Defines, after a record's list kSarakkeet, the accessor of the list and the
// record's PlanRecord over the program-wide record.
#define PLAN_RECORD_ACCESSORS(Record, global, columnsName, recordName) \
  std::span<const ::ralvo::PlanColumn<Record>> columnsName() {         \
    return kSarakkeet;                                                 \
  }                                                                    \
  ::ralvo::PlanRecord& recordName() {                                  \
    static ::ralvo::PlanRecordOf<Record> tietue(global, kSarakkeet);   \
    return tietue;                                                     \
  }
