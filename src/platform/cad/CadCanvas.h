// SPDX-License-Identifier: MIT
#pragma once
// The map canvas without a screen: three work slots of drawing tables, the
// figure operations under their own names, point input through an
// InputSource, picking and containment searches, and a display list that a
// widget paints (and a printer prints) without looking at the tables.
//
// Points are map metres, x to the right and y up. Yes/no answers are int,
// non-zero for yes. A failing operation throws ralvo::Error (number and
// description), which the map routines report; nothing is thrown from a
// getter of the current record.
//
// Writes reach the files when a table is left (UseTable), at CreateDrawing,
// PackTable and CloseCanvas, or when the outermost cad::Transaction ends
// committed; one that ends without commit() puts every table it touched back.
// A table is written only when a record differs from the files. Showing and
// hiding layers is a view: it is written with the table's next write, or at
// CloseCanvas.
//
// A write that fails (a full disk, a read-only map) loses nothing: the table
// keeps its changes in memory, UseTable takes it back, and the next write of
// it writes them all; it is tried again when it changes, and at CloseCanvas,
// which drops what it still cannot write. With a reporter set (see
// setWriteFailureReporter) the failure is told through it and nothing is
// thrown, but at CreateDrawing, whose table never was on the disk. A write
// refused because another program wrote the table's .dbf meanwhile is not
// kept (it could never go over that program's records): the table is read
// again as its files hold it, and that is told.
//
// Record kinds and fields of a drawing table: DrawingTable.h. What the canvas
// writes:
//  - layers: "L", ID "0", "1", … in adding order, DESCR name, ECOLOR colour
//    (negative while hidden), ELINE line style;
//  - text styles: "S", DESCR name, TEXT font, ELINE weight, ECOLOR style bits,
//    VX1 width factor;
//  - polygons: "E", DESCR "POLYGON" padded to 10 characters + fill style,
//    TEXT the custom pattern, VX2 perimeter m, VY2 area m² (EndPolygon);
//    corners "P", ID the key, DESCR "VERTEX" + the corner number in its last
//    10 characters, VX1/VY1 the corner;
//  - lines: "E", DESCR "LINE", VX1/VY1 to VX2/VY2, one record per segment,
//    segments of one polyline sharing the key;
//  - circles: "E", DESCR "CIRCLE", VX1/VY1 centre, RAD radius;
//  - texts: "E", DESCR "TEXT" padded to 10 + justification, VX1/VY1 the
//    insertion point, VX2 the angle in whole degrees, RAD height, TEXT text.
// A figure is drawn, picked and searched only when its coordinates are sane
// (finite, within kCoordinateLimit); holes and islands of a polygon (vertex
// records marked "HOLE" or "POLYGON") are drawn but take no part in picking
// or searching, where the outer ring alone counts.

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Error.h"
#include "platform/cad/Drawable.h"
#include "platform/cad/Geometry.h"

namespace ralvo::cad {

class DrawingTable;
struct Figures;

// Where points come from: the canvas widget's clicks in the program, a script
// in tests. code 13 = confirmed with the left button; 27 = right button, Esc
// or the canvas closing.
struct PointInput {
  int code = 27;
  QPointF point;
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Waits for one point. base: the rubber line's or rectangle's fixed corner
  // (mode 1 line, 2 rectangle), none for a plain point.
  virtual PointInput getPoint(const QString& prompt, std::optional<QPointF> base, int mode) = 0;
};

struct Calibration {
  QPointF pixel1, map1, pixel2, map2;
};

class CadCanvas : public QObject {
  Q_OBJECT

 public:
  explicit CadCanvas(QObject* parent = nullptr);
  ~CadCanvas() override;

  // ---- canvas
  int OpenCanvas();
  // Commits and leaves every slot's table.
  void CloseCanvas();
  bool isOpen() const { return open_; }
  void SetDisplayOption(int option) { displayOption_ = option; }

  // ---- tables (work slots 1..3)
  void SelectWorkSlot(int slot);
  int workSlot() const { return slot_ + 1; }
  // Puts the table "<path>.dbf" + ".ndx" in use in the slot; "" leaves it.
  // The table the slot already holds stays (unwritten, back at its start).
  void UseTable(const QString& path);
  // The path of the table in use in the slot ("" for none).
  QString tablePath() const;
  // Creates the pair (overwriting), writes it and puts it in use.
  void CreateDrawing(const QString& path, int textWidth);
  QString AddLayer(const QString& name, int colour, int lineStyle);
  void SetCurrentLayer(const QString& name);
  void AddTextStyle(const QString& name, const QString& font, int weight, int styleBits,
                    double widthFactor);
  void SetCurrentTextStyle(const QString& name);

  // ---- records
  void GoFirstRecord();
  void Skip(int count);
  void GoToRecord(int number);
  int GetRecordNumber() const;
  int IsEndOfTable() const;
  int IsStartOfTable() const;
  void SeekKey(const QString& sectionAndId);
  int IsFound() const { return found_ ? 1 : 0; }
  // DrawingTable::highestNumber of the current table.
  int HighestNumber(const QString& keyPrefix, int digits) const;
  QString GetField(const QString& name) const;
  void SetField(const QString& name, const QString& value);
  int GetFieldLength(const QString& name) const;
  void AppendBlankRecord();
  void DeleteCurrentRecord();
  // Every record of that section and key; for "E" the polygon's corners too.
  void DeleteEntity(const QString& section, const QString& key);
  void PackTable();

  // ---- figures (on the current layer of the slot's table)
  void AddLine(const QString& key, double x1, double y1, double x2, double y2);
  void BeginPolygon(const QString& key, int fill, const QString& pattern);
  void AddVertex(double x, double y);
  void EndPolygon(const QString& key, int mode, double a, double b);
  void AddCircle(const QString& key, double x, double y, double radius);
  void AddText(const QString& key, double x, double y, const QString& justification, double height,
               double widthFactor, double angle, const QString& text);
  QString GetLastEntityKey() const { return lastKey_; }
  // Overlays the entity (every record of the key) in a colour, 256 its own;
  // a leading "*" is ignored and "" ends a series without drawing.
  void DrawEntity(const QString& key, int colour);
  // 0: the next Redraw starts the display afresh. Redraw adds the slot's
  // table, if it holds one.
  void SetRedrawMode(int mode);
  void Redraw();
  void ShowLayer(const QString& name);
  void HideLayer(const QString& name);
  // Runs `show`, which shows and hides layers as a window does at its open:
  // no view the user chose, so what it changes is left unwritten, unless the
  // table's view had changed before or changes again.
  void showUnwritten(const std::function<void()>& show);

  // ---- input
  void setInputSource(InputSource* source) { input_ = source; }
  // The point, or (x, y) left as they were when cancelled.
  void GetPoint(const QString& prompt, double& x, double& y);
  // A cancel gives the base point back.
  void GetPointFrom(const QString& prompt, double& x, double& y, double baseX, double baseY,
                    int mode);
  int GetLastInputCode() const { return lastInput_; }
  const QString& prompt() const { return prompt_; }

  // ---- picking and searching in the slot's table, visible layers only
  // The aperture in pixels; 0 gives the default 4. Never a kind filter.
  void SetPickFilter(int pixels);
  // The next entity record after startRecord under the point.
  void PickAt(double x, double y, int startRecord);
  // Metres per pixel of the view (the widget sets it; 1 without one).
  void setPixelSize(double metres) { pixelSize_ = metres > 0 ? metres : 1; }
  void BeginContainmentSearch(const QString& polygonKey);
  // 1: the next figure after startRecord that the polygon covers; 2: the
  // next one that crosses its boundary. Touching is neither.
  void FindNextRelative(int mode, int startRecord);
  void EndContainmentSearch();

  // ---- background
  int OpenBitmap(const QString& path);
  int GetBitmapWidth(int handle) const;
  int GetBitmapHeight(int handle) const;
  void CloseBitmap(int handle);
  void SetBackgroundImage(const QString& path);
  void SetBlankBackground(int widthPx, int heightPx);
  void CalibrateBackground(double px1, double py1, double x1, double y1, double px2, double py2,
                           double x2, double y2);
  const QString& backgroundImage() const { return background_; }
  QSize blankBackground() const { return blank_; }
  const std::optional<Calibration>& calibration() const { return calibration_; }

  // ---- what the widget paints
  const std::vector<Drawable>& displayList() const { return display_; }

  // ---- transactions (see cad::Transaction)
  void beginTransaction();
  void endTransaction(bool committed);
  // See Transaction::commitStored.
  bool endTransactionStored(bool dropUnwritten);

  // ---- failed writes
  // Kept: the changes wait in memory for the next write. Dropped: the canvas
  // closed without them. Reverted: a command's failed write put the table
  // back as its files hold it, and with it changes kept from an earlier
  // failure (told with the command's own failure, which was told as Kept).
  // Reread: another program wrote the table's .dbf (ChangedOnDiskError); the
  // changes were not written over its records, and the table was read again.
  enum class Unwritten { Kept, Dropped, Reverted, Reread };
  // The error and the table's path.
  using WriteFailureReporter = std::function<void(const Error&, const QString&, Unwritten)>;
  // For every canvas. A kept failure of a table is told once: again only
  // when its cause changes, after a write of the table succeeded or after
  // tellFailuresAgain; a dropped one always. Without a reporter a failure
  // is thrown.
  static void setWriteFailureReporter(WriteFailureReporter reporter);
  // A new step of the user (an open, a command): the failures it meets are
  // told, also those told before.
  static void tellFailuresAgain();
  // Tells as a failed write would, once, when the table's files or their
  // folder cannot be written (read-only); false then.
  bool CheckWritable(const QString& path);
  // Grows with every revert that dropped changes kept from an earlier
  // failure: what was drawn from them (a size too) is no longer the table's.
  quint64 heldDropped() const { return heldDropped_; }
  // The slot's table read again from its files when another program wrote
  // its .dbf since it was read or written, unless it holds changes of its
  // own: whether it was. What a figure adds then goes to that program's
  // records, not over them.
  // The layers the user showed or hid since the table's last write stay so
  // on the table read again.
  bool ReadAgainIfChangedOnDisk();
  // The layers (name, shown) that the last read-again put back as the user
  // had them, where the files held them otherwise.
  const std::vector<std::pair<QString, bool>>& viewPutBack() const { return viewPutBack_; }

 Q_SIGNALS:
  void PointClicked(int button, double x, double y);
  void PointerMoved(double x, double y);
  void OverviewOpened();
  // The display list changed.
  void displayChanged();

 private:
  struct Slot {
    std::shared_ptr<DrawingTable> table;
    int current = 0;
    bool bof = true, eof = true;
    QString layerId = QStringLiteral("0");
    QString polygonKey;                // the polygon that AddVertex extends
    std::shared_ptr<Figures> figures;  // of the table's last version looked at
  };

  Slot& slot();
  const Slot& slot() const;
  DrawingTable& table();
  const DrawingTable& table() const;
  void changed(DrawingTable& t);
  void leave(Slot& s);
  void settle(const std::shared_ptr<DrawingTable>& t);
  // Commits; a failure keeps the table in unwritten_ and is told (thrown
  // without a reporter).
  void write(const std::shared_ptr<DrawingTable>& t);
  // Puts the table back as its files hold it, whatever it held unwritten.
  void revert(const std::shared_ptr<DrawingTable>& t);
  int nextLive(int from, int step) const;
  int currentRecord() const;
  int layerRecord(const QString& name) const;
  QString newKey(const QString& key);
  int appendEntity(const QString& key, const QString& descr);
  const Figures& figures() const;
  // The record's drawable; a polygon's rings and its layer's style are
  // looked up unless the figures hold them.
  void drawRecord(int number, int colour, const Figures* figures = nullptr);
  void setLayerColour(int record, const QString& colour);

  std::array<Slot, 3> slots_;
  int slot_ = 0;
  bool open_ = false;
  int displayOption_ = 0;
  bool found_ = false;
  QString lastKey_;
  InputSource* input_ = nullptr;
  int lastInput_ = 0;
  QString prompt_;
  int aperture_ = 4;
  double pixelSize_ = 1;
  std::unique_ptr<PolygonRelations> search_;
  bool clearOnRedraw_ = false;
  std::vector<Drawable> display_;
  std::map<int, QSize> bitmaps_;
  int nextBitmap_ = 1;
  QString background_;
  QSize blank_;
  std::optional<Calibration> calibration_;
  int transactionDepth_ = 0;
  bool transactionFailed_ = false;
  quint64 heldDropped_ = 0;
  std::vector<std::shared_ptr<DrawingTable>> pending_;
  // Tables whose layers were shown or hidden (see ShowLayer).
  std::vector<std::shared_ptr<DrawingTable>> viewChanged_;
  std::vector<std::pair<QString, bool>> viewPutBack_;
  // Tables whose last write failed, with their version then: one not
  // changed since is not tried again until CloseCanvas.
  struct FailedWrite {
    std::shared_ptr<DrawingTable> table;
    quint64 version = 0;
    Error cause{0, QString()};  // of the last failure
  };
  std::vector<FailedWrite> unwritten_;
};

// Holds the canvas's writes until commit(); ending without commit() puts the
// tables back as they were. Nested ones join the outermost.
class Transaction {
 public:
  explicit Transaction(CadCanvas& canvas) : canvas_(canvas) { canvas_.beginTransaction(); }
  ~Transaction() {
    if (!done_) canvas_.endTransaction(false);
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  // Throws ralvo::Error when the files cannot be written.
  void commit() {
    done_ = true;
    canvas_.endTransaction(true);
  }
  // Commits, answering whether every table the outermost transaction changed
  // is on the disk now (a nested one answers yes and joins). A failure is told
  // through the reporter, also when the same one was told before, and the
  // table keeps its changes for the next write, or with `dropUnwritten` is
  // put back as its files hold it. Without a reporter it throws as commit().
  bool commitStored(bool dropUnwritten) {
    done_ = true;
    return canvas_.endTransactionStored(dropUnwritten);
  }

 private:
  CadCanvas& canvas_;
  bool done_ = false;
};

}  // namespace ralvo::cad
