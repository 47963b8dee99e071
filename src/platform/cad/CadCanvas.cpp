// SPDX-License-Identifier: MIT
// The canvas's work on its tables: records, figure operations, picking and
// searching, and what is drawn into the display list the widget paints.
#include "platform/cad/CadCanvas.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "platform/Error.h"
#include "platform/cad/BackgroundLevels.h"
#include "platform/cad/DisplayList.h"
#include "platform/cad/DrawingTable.h"
#include "platform/text/Number.h"

namespace ralvo::cad {

namespace {

// Runtime error numbers the map routines show with the description.
constexpr int kErrNoTable = 91;
constexpr int kErrNoRecord = 3021;
constexpr int kErrBadArgument = 5;

Error noTable() {
  return Error(kErrNoTable, QStringLiteral("Karttataulua ei ole avattu."));
}

// Pads the kind to ten columns, so that what follows starts at the same column whatever the kind:
// tagged("POLYGON", "2") gives "POLYGON", three spaces and "2".
QString tagged(const char* kind, const QString& rest) {
  return QString::fromLatin1(kind).leftJustified(10, u' ') + rest;
}

// Writes the numbers into the record's fields.
void setNumbers(DrawingTable& t, int record,
                std::initializer_list<std::pair<Field, double>> numbers) {
  DrawingRecord& r = t.edit(record);
  for (const auto& [field, value] : numbers) r.set(int(field), numberText(value), t.textWidth());
}

}  // namespace

CadCanvas::CadCanvas(QObject* parent) : QObject(parent) {}

// Open transactions are ended one by one with false before the canvas closes. An Error from either
// step ends in the handler below, because one leaving a destructor would end the program; the
// steps after it are then not run.
CadCanvas::~CadCanvas() {
  try {
    while (transactionDepth_ > 0) endTransaction(false);
    CloseCanvas();
  } catch (const Error&) {
    // A destructor cannot report; the old files stay whole.
  }
}

int CadCanvas::OpenCanvas() {
  open_ = true;
  return 1;
}

// ---------------------------------------------------------------- tables

void CadCanvas::SelectWorkSlot(int n) {
  // Callers count the slots 1 to 3, slots_ from 0. The test comes before the assignment, so a
  // refused number leaves the slot selected before in use.
  if (n < 1 || n > 3) throw Error(kErrBadArgument, QStringLiteral("Työalue %1 ei ole 1–3.").arg(n));
  slot_ = n - 1;
}

CadCanvas::Slot& CadCanvas::slot() {
  return slots_[size_t(slot_)];
}
const CadCanvas::Slot& CadCanvas::slot() const {
  return slots_[size_t(slot_)];
}

// Throws error 91 when the slot has no table, so methods that go through here need no test of
// their own. Those that must answer without a table, such as tablePath(), GetRecordNumber() and
// GetField(), look at slot().table themselves.
DrawingTable& CadCanvas::table() {
  if (!slot().table) throw noTable();
  return *slot().table;
}
const DrawingTable& CadCanvas::table() const {
  if (!slot().table) throw noTable();
  return *slot().table;
}

QString CadCanvas::tablePath() const {
  return slot().table ? slot().table->path() : QString();
}

void CadCanvas::UseTable(const QString& path) {
  // A routine that opens the table its caller holds keeps the caller's.
  if (!path.isEmpty() && slot().table && slot().table->path() == path) {
    GoFirstRecord();
    return;
  }
  leave(slot());
  if (path.isEmpty()) return;
  // A table already in memory is preferred to its file: first one in pending_, then one another
  // slot holds, then one in unwritten_. Slots on the same path thus share one DrawingTable and see
  // each other's edits, where a second copy read from the file would lack the changes not yet
  // written there.
  std::shared_ptr<DrawingTable> t;
  for (const auto& p : pending_)
    if (p->path() == path) t = p;
  for (const Slot& s : slots_)
    if (!t && s.table && s.table->path() == path) t = s.table;
  for (const FailedWrite& f : unwritten_) {
    // Passing over the entry once t is set also keeps the savepoint below to a table that was
    // taken from this list.
    if (t || f.table->path() != path) continue;
    t = f.table;
    // Its unwritten changes outlive a rollback of the transaction.
    if (transactionDepth_ > 0) t->savepoint();
  }
  if (!t) t = DrawingTable::open(path);
  slot().table = std::move(t);
  GoFirstRecord();
}

int CadCanvas::layerRecord(const QString& name) const {
  // The first in record order of the layer records, found through the
  // index: a name that no layer has costs no walk of a map's figures.
  const DrawingTable& t = table();
  const QString wanted = name.trimmed();
  int first = 0;
  // The lowest matching number is kept, whatever order the index gives: matches at records 12 and
  // then 5 leave first at 5. Testing the number first spares reading a record that could not win.
  // Record numbers start at 1, so 0 can stand for no such layer.
  for (const quint32 n : t.startingWith(QStringLiteral("L")))
    if ((first == 0 || int(n) < first) && t.isLiveIn(int(n), QLatin1String("L")) &&
        t.record(int(n))[Field::Descr] == wanted)
      first = int(n);
  return first;
}

QString CadCanvas::AddLayer(const QString& name, int colour, int lineStyle) {
  // A name some layer already has adds no record: its Id is returned, and the colour and line
  // style given here are not applied to it.
  if (const int n = layerRecord(name)) return table().record(n)[Field::Id];
  DrawingTable& t = table();
  int count = 0;
  for (int n = 1; n <= t.size(); ++n)
    if (!t.record(n).deleted && t.record(n)[Field::Section] == QLatin1String("L")) ++count;
  const QString id = QString::number(count);
  const int n = t.append();
  DrawingRecord& r = t.edit(n);
  const int w = t.textWidth();
  r.set(int(Field::Section), QStringLiteral("L"), w);
  r.set(int(Field::Id), id, w);
  r.set(int(Field::Descr), name, w);
  r.set(int(Field::EColor), QString::number(colour), w);
  r.set(int(Field::ELine), QString::number(lineStyle), w);
  changed(t);
  return id;
}

void CadCanvas::SetCurrentLayer(const QString& name) {
  const int n = layerRecord(name);
  if (!n) throw Error(kErrNoRecord, QStringLiteral("Karttatasoa %1 ei ole.").arg(name));
  // The layer's Id is kept, not its name, since that is what appendEntity() writes into the Layer
  // field of the figures added through this slot. An unknown name has thrown above and leaves the
  // earlier choice standing.
  slot().layerId = table().record(n)[Field::Id];
}

void CadCanvas::AddTextStyle(const QString& name, const QString& font, int weight, int styleBits,
                             double widthFactor) {
  DrawingTable& t = table();
  int count = 0;
  for (int n = 1; n <= t.size(); ++n)
    if (!t.record(n).deleted && t.record(n)[Field::Section] == QLatin1String("S")) ++count;
  const int n = t.append();
  DrawingRecord& r = t.edit(n);
  const int w = t.textWidth();
  r.set(int(Field::Section), QStringLiteral("S"), w);
  r.set(int(Field::Id), QString::number(count), w);
  r.set(int(Field::Descr), name, w);
  // A style has no fields of its own and borrows those of a figure: EColor holds the style bits,
  // ELine the weight, Vx1 the width factor and Text the font. Code that reads these fields must
  // look at Section first.
  r.set(int(Field::EColor), QString::number(styleBits), w);
  r.set(int(Field::ELine), QString::number(weight), w);
  r.set(int(Field::Vx1), numberText(widthFactor), w);
  r.set(int(Field::Text), font, w);
  changed(t);
}

void CadCanvas::SetCurrentTextStyle(const QString&) {
  // Every map text uses the map's one style, "STANDARD".
}

// ---------------------------------------------------------------- records

int CadCanvas::nextLive(int from, int step) const {
  // The record at `from` is itself a candidate, so callers that want to move on pass the one
  // beyond the current. With records 2 and 3 of 5 deleted, nextLive(2, 1) gives 4 and nextLive(3,
  // -1) gives 1. It returns 0 past either end; `step` must not be 0.
  const DrawingTable& t = table();
  for (int n = from; n >= 1 && n <= t.size(); n += step)
    if (!t.record(n).deleted) return n;
  return 0;
}

void CadCanvas::GoFirstRecord() {
  Slot& s = slot();
  const int n = nextLive(1, 1);
  // With no live record the position is one past the last, and both flags are set, so a loop in
  // either direction ends before its first step.
  s.current = n ? n : table().size() + 1;
  s.bof = s.eof = n == 0;
}

// Moves over live records only and stops at the first step that fails. Going forward, that leaves
// the position one past the last record with eof set; going back, on the first live record with
// bof set, where it can still be read. From past the end, Skip(-1) reaches the last live record. A
// count of 0 changes nothing.
void CadCanvas::Skip(int count) {
  Slot& s = slot();
  const int step = count < 0 ? -1 : 1;
  for (int i = 0; i < std::abs(count); ++i) {
    const int n = nextLive(s.current + step, step);
    if (!n) {
      if (step > 0) {
        s.eof = true;
        s.current = table().size() + 1;
      } else {
        s.bof = true;
        const int first = nextLive(1, 1);
        s.current = first ? first : table().size() + 1;
      }
      return;
    }
    s.current = n;
    s.bof = s.eof = false;
  }
}

// Only the range is tested: unlike Skip(), this also stops on a deleted record. A number outside
// the table gives the same state as running off its end.
void CadCanvas::GoToRecord(int number) {
  Slot& s = slot();
  const bool inside = number >= 1 && number <= table().size();
  s.current = inside ? number : table().size() + 1;
  s.eof = !inside;
  s.bof = false;
}

int CadCanvas::GetRecordNumber() const {
  return slot().table ? slot().current : 0;
}
// Without a table both the end and the start are reported, so a loop that runs until the end stops
// at once instead of meeting the error from table().
int CadCanvas::IsEndOfTable() const {
  return !slot().table || slot().eof ? 1 : 0;
}
int CadCanvas::IsStartOfTable() const {
  return !slot().table || slot().bof ? 1 : 0;
}

// SetField() and DeleteCurrentRecord() get their record here, so an edit without a valid position
// throws before anything is touched. GetField() makes the same tests but answers with an empty
// string.
int CadCanvas::currentRecord() const {
  const Slot& s = slot();
  if (!s.table) throw noTable();
  if (s.eof || s.current < 1 || s.current > s.table->size())
    throw Error(kErrNoRecord, QStringLiteral("Karttataulussa ei ole nykyistä tietuetta."));
  return s.current;
}

void CadCanvas::SeekKey(const QString& key) {
  Slot& s = slot();
  // A failed search does not keep the old position: it goes past the end with eof set, so that an
  // edit made without looking at found_ is refused by currentRecord(). PickAt() and
  // FindNextRelative() report through the same found_.
  const int n = table().seek(key);
  found_ = n > 0;
  s.current = n ? n : table().size() + 1;
  s.eof = !found_;
  s.bof = false;
}

int CadCanvas::HighestNumber(const QString& keyPrefix, int digits) const {
  return table().highestNumber(keyPrefix, digits);
}

QString CadCanvas::GetField(const QString& name) const {
  const int i = fieldIndex(name);
  const Slot& s = slot();
  if (i < 0 || !s.table || s.eof || s.current < 1 || s.current > s.table->size()) return {};
  return s.table->record(s.current).f[size_t(i)];
}

void CadCanvas::SetField(const QString& name, const QString& value) {
  const int i = fieldIndex(name);
  if (i < 0)
    throw Error(kErrBadArgument, QStringLiteral("Karttataulussa ei ole kenttää %1.").arg(name));
  const int n = currentRecord();
  table().edit(n).set(i, value, table().textWidth());
  changed(table());
}

int CadCanvas::GetFieldLength(const QString& name) const {
  // An unknown name gives 0 without a table being needed; a known one needs an open table, as the
  // width depends on the table's text width.
  const int i = fieldIndex(name);
  return i < 0 ? 0 : fieldWidth(i, table().textWidth());
}

void CadCanvas::AppendBlankRecord() {
  const int n = table().append();
  Slot& s = slot();
  // The new record becomes the current one, so the SetField() calls that follow fill it in.
  s.current = n;
  s.bof = s.eof = false;
  changed(table());
}

void CadCanvas::DeleteCurrentRecord() {
  // The position stays at the number of the record removed; the next Skip() leaves it from there.
  table().remove(currentRecord());
  changed(table());
}

void CadCanvas::DeleteEntity(const QString& section, const QString& key) {
  DrawingTable& t = table();
  // A key is the section letter followed by the Id, and a polygon's corners carry its Id under
  // "P". They must go with the "E" record: newKey() looks only for "E" records, so a later polygon
  // could get the same key and would find the old corners as its own. Both lists are gathered
  // before the first removal.
  std::vector<int> doomed = t.all(section + key);
  if (section == QLatin1String("E")) {
    const std::vector<int> corners = t.all(QStringLiteral("P") + key);
    doomed.insert(doomed.end(), corners.begin(), corners.end());
  }
  for (const int n : doomed) t.remove(n);
  changed(t);
}

void CadCanvas::PackTable() {
  DrawingTable& t = table();
  t.pack();
  Slot& s = slot();
  // Other slots may share this table, and packing may have shortened it. A slot at record 10 of a
  // table now 7 long goes to 8 with eof set, the state Skip() leaves past the end.
  for (Slot& other : slots_)
    if (other.table.get() == &t && other.current > t.size()) {
      other.current = t.size() + 1;
      other.eof = true;
    }
  // Inside a transaction the pack is passed to changed() like the other edits; only outside one is
  // the table written from here.
  if (transactionDepth_ > 0)
    changed(t);
  else
    write(s.table);
}

// ---------------------------------------------------------------- figures

QString CadCanvas::newKey(const QString& key) {
  if (!key.isEmpty()) return key;
  // "G" + a number: never a parcel key ("F" + 7 digits) nor one of the
  // prefixes the map routines give their own figures (TMP, V, J, Y, P).
  const DrawingTable& t = table();
  // The first free number is taken, counting from 1 at each call: with G1 and G2 in use the result
  // is G3, and a number whose figure is gone can come round again. Each figure so named adds a
  // lookup to the next call.
  for (int n = 1;; ++n) {
    const QString k = QStringLiteral("G%1").arg(n);
    if (!t.seek(QStringLiteral("E") + k)) return k;
  }
}

int CadCanvas::appendEntity(const QString& key, const QString& descr) {
  DrawingTable& t = table();
  const int n = t.append();
  DrawingRecord& r = t.edit(n);
  const int w = t.textWidth();
  r.set(int(Field::Section), QStringLiteral("E"), w);
  r.set(int(Field::Id), key, w);
  r.set(int(Field::Layer), slot().layerId, w);
  r.set(int(Field::Descr), descr, w);
  r.set(int(Field::EColor), QString::number(kOwnColour), w);
  r.set(int(Field::ELine), QString::number(kOwnColour), w);
  changed(t);
  Slot& s = slot();
  s.current = n;
  s.bof = s.eof = false;
  // Read back from the record rather than taken from `key`, so that the key remembered is the one
  // set() stored and later lookups can find.
  lastKey_ = r[Field::Id];
  return n;
}

void CadCanvas::AddLine(const QString& key, double x1, double y1, double x2, double y2) {
  const int n = appendEntity(newKey(key), QStringLiteral("LINE"));
  setNumbers(table(), n, {{Field::Vx1, x1}, {Field::Vy1, y1}, {Field::Vx2, x2}, {Field::Vy2, y2}});
}

void CadCanvas::BeginPolygon(const QString& key, int fill, const QString& pattern) {
  const int n = appendEntity(newKey(key), tagged("POLYGON", QString::number(fill)));
  DrawingRecord& r = table().edit(n);
  const int w = table().textWidth();
  // Perimeter and area stand at 0 until EndPolygon() works them out from the corners, so the order
  // is BeginPolygon(), AddVertex() for each corner, EndPolygon().
  r.set(int(Field::Vx2), QStringLiteral("0"), w);
  r.set(int(Field::Vy2), QStringLiteral("0"), w);
  // The pattern is stored for a fill of -1 only; with any other fill it is dropped.
  if (fill == -1) r.set(int(Field::Text), pattern, w);
  slot().polygonKey = r[Field::Id];
}

void CadCanvas::AddVertex(double x, double y) {
  const QString key = slot().polygonKey;
  if (key.isEmpty()) throw Error(kErrBadArgument, QStringLiteral("Monikulmiota ei ole aloitettu."));
  DrawingTable& t = table();
  // Corners are numbered from 1 by counting those already under the key, so numbering goes on
  // correctly when a polygon is taken up again. The current record is not moved: it is still the
  // polygon's own after BeginPolygon().
  const int corner = int(t.all(QStringLiteral("P") + key).size()) + 1;
  const int n = t.append();
  DrawingRecord& r = t.edit(n);
  const int w = t.textWidth();
  r.set(int(Field::Section), QStringLiteral("P"), w);
  r.set(int(Field::Id), key, w);
  // The number is right-justified in 18 columns, so that corners compared as text come in number
  // order: 9 before 10, as a space sorts before a digit.
  r.set(int(Field::Descr), QStringLiteral("VERTEX") + QString::number(corner).rightJustified(18),
        w);
  r.set(int(Field::Vx1), numberText(x), w);
  r.set(int(Field::Vy1), numberText(y), w);
  changed(t);
}

void CadCanvas::EndPolygon(const QString& key, int, double, double) {
  const QString k = key.isEmpty() ? slot().polygonKey : key;
  DrawingTable& t = table();
  const int n = t.seek(QStringLiteral("E") + k);
  if (!n) throw Error(kErrNoRecord, QStringLiteral("Monikulmiota %1 ei ole.").arg(k));
  const std::vector<Ring> rings = ringsOf(t, k);
  // Only the first ring is measured; further rings change neither figure. A polygon without
  // corners is measured as an empty ring.
  const Ring outer = rings.empty() ? Ring{} : rings.front();
  DrawingRecord& r = t.edit(n);
  r.set(int(Field::Vx2), numberText(polygonPerimeter(outer)), t.textWidth());
  r.set(int(Field::Vy2), numberText(polygonArea(outer)), t.textWidth());
  changed(t);
  Slot& s = slot();
  s.current = n;
  s.bof = s.eof = false;
  // Ending a polygon by its key also makes it the one AddVertex() adds to. After more corners
  // EndPolygon() must be called again, since only it updates the perimeter and area.
  s.polygonKey = k;
  lastKey_ = k;
}

void CadCanvas::AddCircle(const QString& key, double x, double y, double radius) {
  const int n = appendEntity(newKey(key), QStringLiteral("CIRCLE"));
  setNumbers(table(), n, {{Field::Vx1, x}, {Field::Vy1, y}, {Field::Rad, radius}});
}

void CadCanvas::AddText(const QString& key, double x, double y, const QString& justification,
                        double height, double, double angle, const QString& text) {
  const int n = appendEntity(newKey(key), tagged("TEXT", justification));
  DrawingRecord& r = table().edit(n);
  const int w = table().textWidth();
  // The angle is stored in whole degrees from 0 to 359. The remainder keeps the sign of its
  // operand, hence the second step: -90.4 rounds to -90, plus 360 is 270; 359.6 rounds to 360 and
  // becomes 0. An infinite or undefined angle becomes 0, as llround() has no defined result for
  // it.
  const long long degrees = std::isfinite(angle) ? (std::llround(angle) % 360 + 360) % 360 : 0;
  r.set(int(Field::Vx1), numberText(x), w);
  r.set(int(Field::Vy1), numberText(y), w);
  r.set(int(Field::Vx2), QString::number(degrees), w);
  r.set(int(Field::Rad), numberText(height), w);
  r.set(int(Field::Text), text, w);
}

const Figures& CadCanvas::figures() const {
  const DrawingTable& t = table();
  // The slot's figures are built when first asked for and again once they no longer match the
  // table; the cast lets const callers fill this cache. A later call may replace them, so the
  // reference returned must not be kept across an edit.
  auto& cached = const_cast<Slot&>(slot()).figures;
  if (!cached || !cached->current(t)) cached = Figures::of(t);
  return *cached;
}

void CadCanvas::drawRecord(int number, int colour, const Figures* figures) {
  if (std::optional<Drawable> d = drawableOf(table(), number, colour, figures))
    display_.push_back(std::move(*d));
}

void CadCanvas::DrawEntity(const QString& key, int colour) {
  // One leading asterisk is dropped, so "*F12" and "F12" draw the same figure. The drawing is
  // added over what the display list holds, and a second call adds it again.
  const QString k = key.startsWith(u'*') ? key.mid(1) : key;
  if (k.isEmpty()) return;
  for (const int n : table().all(QStringLiteral("E") + k)) drawRecord(n, colour);
  Q_EMIT displayChanged();
}

// Mode 0 makes the next Redraw() empty the display list first. Redraw() resets the flag, so the
// ones after it add to the list until mode 0 is set again.
void CadCanvas::SetRedrawMode(int mode) {
  clearOnRedraw_ = mode == 0;
}

void CadCanvas::Redraw() {
  if (clearOnRedraw_) display_.clear();
  clearOnRedraw_ = false;
  // A slot without a table adds nothing: what a map gone drew is cleared.
  if (!slot().table) {
    Q_EMIT displayChanged();
    return;
  }
  const Figures& f = figures();
  display_.reserve(display_.size() + f.figs.size());
  for (const Figures::Fig& g : f.figs)
    if (g.visible) drawRecord(g.record, kOwnColour, &f);
  Q_EMIT displayChanged();
}

// The sign of a layer's colour tells whether it shows: 7 is shown, -7 hidden. Showing and hiding
// both start from the absolute value, so repeating either changes nothing. An unknown name is
// passed over, where SetCurrentLayer() throws.
void CadCanvas::ShowLayer(const QString& name) {
  if (const int n = layerRecord(name)) {
    const int colour = std::abs(wholeNumber(table().record(n)[Field::EColor]));
    setLayerColour(n, QString::number(colour));
  }
}

void CadCanvas::HideLayer(const QString& name) {
  if (const int n = layerRecord(name)) {
    const int colour = std::abs(wholeNumber(table().record(n)[Field::EColor]));
    // A layer of colour 0 (white) cannot carry a sign; it is shown as "-0".
    setLayerColour(n, QStringLiteral("-%1").arg(colour));
  }
}

void CadCanvas::showUnwritten(const std::function<void()>& show) {
  const size_t before = viewChanged_.size();
  show();
  // Only tables that show() itself added to the list are treated so; one listed before has a view
  // change of its own still to be written and stays listed.
  for (size_t i = before; i < viewChanged_.size(); ++i) viewChanged_[i]->keepViewUnwritten();
  // The smaller size is taken because show() may have shortened the list, and resizing to the old
  // length would then add empty pointers.
  viewChanged_.resize(std::min(before, viewChanged_.size()));
}

void CadCanvas::setLayerColour(int record, const QString& colour) {
  DrawingTable& t = table();
  if (t.record(record)[Field::EColor] == colour) return;
  // Which layers show is a view of the drawing: written with the table's
  // next write or when the canvas closes, so that a box costs no write.
  t.editView(record).set(int(Field::EColor), colour, t.textWidth());
  // A table is listed once, however many of its layers change.
  if (std::none_of(viewChanged_.begin(), viewChanged_.end(),
                   [&](const auto& p) { return p == slot().table; }))
    viewChanged_.push_back(slot().table);
}

// ---------------------------------------------------------------- input

void CadCanvas::GetPoint(const QString& prompt, double& x, double& y) {
  prompt_ = prompt;
  const PointInput in = input_ ? input_->getPoint(prompt, std::nullopt, 0) : PointInput{};
  lastInput_ = in.code;
  // Without a point the caller's x and y keep their values, and lastInput_ tells why.
  // GetPointFrom() differs: it then sets them to the base point.
  if (in.code == 13) {
    x = in.point.x();
    y = in.point.y();
  }
}

void CadCanvas::GetPointFrom(const QString& prompt, double& x, double& y, double baseX,
                             double baseY, int mode) {
  prompt_ = prompt;
  const PointInput in =
      input_ ? input_->getPoint(prompt, QPointF(baseX, baseY), mode) : PointInput{};
  lastInput_ = in.code;
  const QPointF p = in.code == 13 ? in.point : QPointF(baseX, baseY);
  x = p.x();
  y = p.y();
}

// ---------------------------------------------------------------- picking

void CadCanvas::SetPickFilter(int pixels) {
  aperture_ = pixels > 0 ? pixels : 4;
}

void CadCanvas::PickAt(double x, double y, int startRecord) {
  const Figures& f = figures();
  const QPointF p(x, y);
  // The aperture is in pixels and the figures in map units: 4 pixels of 0.5 units each give a
  // tolerance of 2 units.
  const double tol = aperture_ * pixelSize_;
  found_ = false;
  // Passing the record of the last hit as startRecord goes on to the next figure under the same
  // point. When nothing is hit, the current record and lastKey_ stay as they were and only found_
  // tells.
  for (auto it = f.after(startRecord); it != f.figs.end(); ++it) {
    const Figures::Fig& g = *it;
    const int n = g.record;
    if (!g.visible) continue;
    // The box widened by the tolerance rules out most misses before the exact tests; for a text it
    // is the whole test.
    if (x < g.box.left() - tol || x > g.box.right() + tol || y < g.box.top() - tol ||
        y > g.box.bottom() + tol)
      continue;
    bool hit = false;
    switch (g.kind) {
      case Figures::Polygon:
        hit = hitsPolygon(p, g.rings.front(), g.box, tol);
        break;
      case Figures::Line:
        hit = nearSegment(p, g.rings.front()[0], g.rings.front()[1], tol);
        break;
      case Figures::Circle: {
        // A circle is hit anywhere inside, not just on its line. Half the box's width is the
        // radius: with a box 10 wide and a tolerance of 2, points up to 7 from the centre count.
        const QPointF d = p - g.box.center();
        hit = std::hypot(d.x(), d.y()) <= g.box.width() / 2 + tol;
        break;
      }
      default:
        hit = true;  // a text: its box
        break;
    }
    if (hit) {
      found_ = true;
      Slot& s = slot();
      s.current = n;
      s.bof = s.eof = false;
      lastKey_ = table().record(n)[Field::Id];
      return;
    }
  }
}

void CadCanvas::BeginContainmentSearch(const QString& polygonKey) {
  const DrawingTable& t = table();
  const int n = t.seek(QStringLiteral("E") + polygonKey);
  Ring ring;
  if (n) {
    const Figures::Fig* g = figures().at(n);
    if (g && g->kind == Figures::Polygon) ring = g->rings.front();
  }
  // A key with no visible polygon behind it still starts a search, with an empty ring, and an
  // earlier search is replaced. FindNextRelative() finds nothing until this has been called.
  search_ = std::make_unique<PolygonRelations>(ring);
}

void CadCanvas::FindNextRelative(int mode, int startRecord) {
  found_ = false;
  if (!search_) return;
  const Figures& f = figures();
  const QRectF& area = search_->bounds();
  const Relation wanted = mode == 1 ? Relation::Inside : Relation::Crossing;
  for (auto it = f.after(startRecord); it != f.figs.end(); ++it) {
    const Figures::Fig& g = *it;
    const int n = g.record;
    if (!g.visible || (g.kind != Figures::Polygon && g.kind != Figures::Line)) continue;
    // Cheap box tests before the exact one: a figure inside the area has its whole box within the
    // area's box, and one that crosses it has a box that at least meets it. Relaxing the wrong one
    // costs time; tightening either would lose figures.
    const bool within = g.box.left() >= area.left() && g.box.right() <= area.right() &&
                        g.box.top() >= area.top() && g.box.bottom() <= area.bottom();
    const bool meets = g.box.left() <= area.right() && g.box.right() >= area.left() &&
                       g.box.top() <= area.bottom() && g.box.bottom() >= area.top();
    if (mode == 1 ? !within : !meets) continue;
    const Shape shape{g.kind == Figures::Polygon ? Shape::Polygon : Shape::Path, g.rings.front()};
    if (search_->relationOf(shape) == wanted) {
      found_ = true;
      Slot& s = slot();
      s.current = n;
      s.bof = s.eof = false;
      lastKey_ = table().record(n)[Field::Id];
      return;
    }
  }
}

void CadCanvas::EndContainmentSearch() {
  search_.reset();
}

// ---------------------------------------------------------------- background

int CadCanvas::OpenBitmap(const QString& path) {
  // The reader that shows the background answers, so that what is taken
  // is shown.
  const PictureCheck c = BackgroundLevels::check(path);
  if (!c.ok()) return -1;
  // Only the size is kept, under a handle that is not given out again, so a closed handle reads as
  // 0 by 0 rather than as another picture. A refused picture uses up no handle.
  bitmaps_[nextBitmap_] = c.size;
  return nextBitmap_++;
}

int CadCanvas::GetBitmapWidth(int handle) const {
  const auto it = bitmaps_.find(handle);
  return it == bitmaps_.end() ? 0 : it->second.width();
}

int CadCanvas::GetBitmapHeight(int handle) const {
  const auto it = bitmaps_.find(handle);
  return it == bitmaps_.end() ? 0 : it->second.height();
}

void CadCanvas::CloseBitmap(int handle) {
  bitmaps_.erase(handle);
}

// A picture and a blank sheet exclude each other, so each setter clears what the other set.
// Neither touches calibration_, so a picture of another scale needs CalibrateBackground() again.
void CadCanvas::SetBackgroundImage(const QString& path) {
  background_ = path;
  blank_ = {};
  Q_EMIT displayChanged();
}

void CadCanvas::SetBlankBackground(int widthPx, int heightPx) {
  background_.clear();
  blank_ = QSize(widthPx, heightPx);
  Q_EMIT displayChanged();
}

void CadCanvas::CalibrateBackground(double px1, double py1, double x1, double y1, double px2,
                                    double py2, double x2, double y2) {
  calibration_ = Calibration{{px1, py1}, {x1, y1}, {px2, py2}, {x2, y2}};
  Q_EMIT displayChanged();
}

}  // namespace ralvo::cad
