// SPDX-License-Identifier: MIT
#include "frame/forms/PERUS_ikkunat.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPointer>
#include <QPolygon>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "platform/Error.h"
#include "platform/text/Number.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/PlaceAside.h"
#include "platform/ui/forms/ScrolledFrame.h"
#include "platform/ui/forms/TabStops.h"
#include "platform/ui/forms/Twips.h"

namespace ralvo {

using text::str;
using ui::information;
using ui::onScreen;
using ui::workArea;

namespace {

// Places top-level forms on the screen, measures fonts and column widths, and reads and sets the
// selection of lists. The screen placements share one path: OmistajaIkkuna finds the window to
// work from, shownSize settles the form's size, framedSize adds the frame still to come, and
// insideArea clamps the corner to the work area. The SijoitaKuvioiden functions only fill a
// ui::Aside and leave the choice of spot to ui::placeAside. The list functions go by row number
// and by the int under Qt::UserRole, where a row without data reads as 0. Nothing is kept here
// between calls except the former owner, which AsetaOmistaja stores on the form itself.
int itemData(const QListWidget* list, int row) {
  return list->item(row)->data(Qt::UserRole).toInt();
}

// A single-selection list keeps one selected row; others add to the selection.
QItemSelectionModel::SelectionFlags selectFlag(const QListWidget* list) {
  // Without ClearAndSelect a single-selection list could end up with two rows marked, since the
  // flags passed to setCurrentRow are applied as given.
  return list->selectionMode() == QAbstractItemView::SingleSelection
             ? QItemSelectionModel::ClearAndSelect
             : QItemSelectionModel::Select;
}

// The size the form will show at. A form never shown nor resized still has
// Qt's default size, and show() would grow it to its layout only after the
// move, leaving it off centre or partly off the screen.
QSize shownSize(QWidget* lomake) {
  if (!lomake->isVisible() && !lomake->testAttribute(Qt::WA_Resized)) lomake->adjustSize();
  return lomake->frameGeometry().size();
}

// The frame the form shows with: its own once known, else one like its
// owner's (the same window manager draws both).
QMargins frameOf(const QWidget* lomake, const QWidget* omistaja) {
  // The form comes first because its own frame is exact. A window handle is needed to ask for
  // margins, so a hidden form falls through to the owner's window, and with neither showing the
  // frame counts as zero.
  for (const QWidget* w :
       {lomake, omistaja ? omistaja->window() : static_cast<const QWidget*>(nullptr)}) {
    if (w && w->isVisible() && w->windowHandle()) return w->windowHandle()->frameMargins();
  }
  return {};
}

// The size the form takes on the screen with the frame it will get.
QSize framedSize(QWidget* lomake, const QWidget* omistaja) {
  const QSize size = shownSize(lomake);
  // frameGeometry() of a visible form already includes the frame it has, so adding margins here
  // would count it twice.
  if (lomake->isVisible()) return size;
  const QMargins m = frameOf(lomake, omistaja);
  // A hidden 400 x 300 form whose owner has margins of 4 at the sides and bottom and 30 on top
  // counts as 408 x 334.
  return size.grownBy(m);
}

// The top left corner moved so that a form of that size stays in the area
// (its top left corner first, when it is larger).
QPoint insideArea(QPoint p, QSize size, const QRect& area) {
  // With no known work area the right and bottom limits are missing, so only negative coordinates
  // are corrected.
  if (area.isEmpty()) return QPoint(std::max(0, p.x()), std::max(0, p.y()));
  // The minimum is taken before the maximum so that the left edge wins. In an area from 0 to 1000
  // a form 300 wide at x 900 moves to 700; one 1200 wide gives min(900, -200) = -200, which the
  // maximum lifts to 0.
  p.setX(std::max(area.left(), std::min(p.x(), area.left() + area.width() - size.width())));
  p.setY(std::max(area.top(), std::min(p.y(), area.top() + area.height() - size.height())));
  return p;
}

// The frame a shown form is still to get. On X11 a window shown a moment ago
// has none yet, and the window manager then puts it round the window where it
// stands: the title bar lands above the spot the window was moved to.
QMargins comingFrame(const QWidget* lomake) {
  // Null margins on a visible window are the sign that the frame is still missing. A hidden form
  // gets zero here, because framedSize already allows for its frame.
  return lomake->isVisible() && lomake->windowHandle() &&
                 lomake->windowHandle()->frameMargins().isNull()
             ? ui::frameMargins(lomake)
             : QMargins();
}

int selectedCount(const QListWidget* list) {
  int n = 0;
  for (int i = 0; i < list->count(); ++i) n += list->item(i)->isSelected() ? 1 : 0;
  return n;
}

}  // namespace

// ---------------------------------------------------------------- windows

void KeskitaLomake(QWidget* lomake) {
  if (!lomake) return;
  QWidget* omistaja = OmistajaIkkuna(lomake);
  const QRect area = workArea(omistaja ? omistaja : lomake);
  // Without a work area the form stays where it is.
  if (area.isEmpty()) return;
  // Must run before the position is computed: it may resize a form that was never shown. The
  // centring uses this size, while the clamp below uses the size with the frame.
  const QSize size = shownSize(lomake);
  // Over the window the form works on, else in the middle of the work area.
  const QRect over = omistaja
                         ? onScreen(lomake->parentWidget() && lomake->parentWidget()->isVisible()
                                        ? lomake->parentWidget()
                                        : omistaja)
                         : area;
  // Over a window at x 100 and 800 wide, a form 400 wide goes to 100 + 400 / 2 = 300 before the
  // clamp.
  lomake->move(insideArea(QPoint(over.left() + (over.width() - size.width()) / 2,
                                 over.top() + (over.height() - size.height()) / 2),
                          framedSize(lomake, omistaja), area));
}

void PidaTyoalueella(QWidget* lomake) {
  if (!lomake) return;
  const QWidget* omistaja = OmistajaIkkuna(lomake);
  // A shown window that its window manager has not framed yet is placed by
  // its inside: room is left above and beside it for the frame to come.
  const QMargins tulossa = comingFrame(lomake);
  // The clamp works on the outer corner the form will have once framed, so the offset is taken off
  // before it and put back after. With a coming title bar of 30 and an area starting at 0, a form
  // at y 10 is tested at -20, clamped to 0 and moved to 30, which leaves the title bar at 0.
  const QPoint kulma(tulossa.left(), tulossa.top());
  const QPoint p = insideArea(lomake->pos() - kulma, framedSize(lomake, omistaja).grownBy(tulossa),
                              workArea(omistaja ? omistaja : lomake)) +
                   kulma;
  // A form that already fits gets no move() call.
  if (p != lomake->pos()) lomake->move(p);
}

// Uses only the owner's size, not its position, so the result is right only for a form whose
// coordinates start at the owner's corner. An owner 800 wide and a form 501 wide give 149.5,
// rounded to 150; a form larger than the owner goes to 0.
void KeskitaLomakkeeseen(QWidget* omistaja, QWidget* lomake) {
  if (!omistaja || !lomake) return;
  const QSize owner = omistaja->frameGeometry().size();
  const QSize size = shownSize(lomake);
  lomake->move(std::max(0, qRound((owner.width() - size.width()) / 2.0)),
               std::max(0, qRound((owner.height() - size.height()) / 2.0)));
}

void KeskitaAsiakasalueelle(QWidget* omistaja, QWidget* lomake) {
  if (!omistaja || !lomake) return;
  const QSize owner = omistaja->size();  // the client area, without the frame
  const QSize size = shownSize(lomake);
  lomake->move(std::max(0, qRound((owner.width() - size.width()) / 2.0)),
               std::max(0, qRound((owner.height() - size.height()) / 2.0)));
}

// Unlike KeskitaLomake it takes the owner as given and looks for no other, and an empty work area
// still leads to a move, with the coordinates kept from going negative.
void KeskitaLomakkeenPaalle(QWidget* omistaja, QWidget* lomake) {
  if (!omistaja || !lomake) return;
  const QRect owner = onScreen(omistaja);
  const QSize size = shownSize(lomake);
  lomake->move(insideArea(QPoint(owner.left() + (owner.width() - size.width()) / 2,
                                 owner.top() + (owner.height() - size.height()) / 2),
                          framedSize(lomake, omistaja), workArea(omistaja)));
}

void SijoitaViereen(QWidget* omistaja, QWidget* lomake) {
  if (!lomake) return;
  if (!omistaja) omistaja = OmistajaIkkuna(lomake);
  if (!omistaja) {
    // With no window to stand beside, KeskitaLomake finds no owner either and uses the middle of
    // the work area.
    KeskitaLomake(lomake);
    return;
  }
  ui::placeBeside(omistaja, lomake);
}

void SijoitaKuvioidenOhi(QWidget* lomake, QWidget* alue, const std::vector<QPolygon>& kuviot) {
  ui::Aside ohi;
  ohi.keepOff = kuviot;
  ui::placeAside(lomake, alue, ohi);
}

void SijoitaKuvioidenOhi(QWidget* lomake, QWidget* alue, const std::vector<QPolygon>& kuviot,
                         const QPolygon& kohde) {
  ui::Aside ohi;
  ohi.keepOff = kuviot;
  ohi.target = kohde;
  ui::placeAside(lomake, alue, ohi);
}

void SijoitaKuvioidenLahelle(QWidget* lomake, QWidget* alue, const std::vector<QPolygon>& kuviot,
                             const QRect& lahella) {
  ui::Aside ohi;
  ohi.keepOff = kuviot;
  ohi.near = lahella;
  ui::placeAside(lomake, alue, ohi);
}

QWidget* OmistajaIkkuna(const QWidget* lomake) {
  // The form itself is refused because it may be the active or modal window at the time of the
  // call, and it would then be placed relative to itself. Hidden and minimized windows give no
  // useful position.
  const auto kelpaa = [lomake](QWidget* w) {
    return w && w != lomake && w->isVisible() && !w->isMinimized();
  };
  // A parent whose window fails the test does not end the search; the modal and active windows are
  // tried next.
  if (lomake && lomake->parentWidget() && kelpaa(lomake->parentWidget()->window()))
    return lomake->parentWidget()->window();
  if (QWidget* w = QApplication::activeModalWidget(); kelpaa(w)) return w;
  if (QWidget* w = QApplication::activeWindow(); kelpaa(w)) return w;
  // Without a window manager no window is active: the program's main window.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<QMainWindow*>(w) && kelpaa(w)) return w;
  return nullptr;
}

bool OnkoLadattu(const QWidget* lomake) {
  if (!lomake) return false;
  // Compares pointers only, so a deleted form is never touched.
  const QWidgetList all = QApplication::allWidgets();
  return std::find(all.begin(), all.end(), lomake) != all.end();
}

void AsetaOmistaja(QWidget* lomake, QWidget* omistaja, bool kylla) {
  if (!lomake) return;
  static const char* const kFormer = "ralvoEntinenOmistaja";
  // Only the first yes stores the former owner, so repeated calls with new owners still lead back
  // to the original. A form that had no owner stores a null QPointer, which still makes the
  // property valid. The QPointer turns null if the former owner is deleted meanwhile, so no
  // dangling parent is restored.
  if (kylla && !lomake->property(kFormer).isValid())
    lomake->setProperty(kFormer, QVariant::fromValue(QPointer<QWidget>(lomake->parentWidget())));
  QWidget* parent = nullptr;
  if (kylla) {
    parent = omistaja;
  } else {
    parent = lomake->property(kFormer).value<QPointer<QWidget>>();
    lomake->setProperty(kFormer, QVariant());
  }
  // The early return spares the form a needless hide and show.
  if (parent == lomake->parentWidget()) return;
  // setParent() hides the widget and may lose its place, so visibility and position are read
  // before it and restored after it. Qt::Window keeps the form a top-level window in spite of its
  // parent.
  const bool visible = lomake->isVisible();
  const QPoint pos = lomake->pos();
  lomake->setParent(parent, lomake->windowFlags() | Qt::Window);
  lomake->move(pos);
  if (visible) lomake->show();
}

int TekstinKorkeus(double fonttikoko, const QWidget* kuva, bool twipseina) {
  // Works on a copy of the font; a null widget means the application's default font.
  QFont font = kuva ? kuva->font() : QFont();
  font.setPointSizeF(fonttikoko);
  const int height = QFontMetrics(font).height();
  return twipseina ? qRound(ui::pixelsToTwips(height, ui::Axis::Y, kuva)) : height;
}

int MerkinLeveys(const QWidget* lomake, bool twipseina) {
  const int width = QFontMetrics(lomake ? lomake->font() : QFont()).averageCharWidth();
  return twipseina ? qRound(ui::pixelsToTwips(width, ui::Axis::X, lomake)) : width;
}

void AsetaSarakkeet(QListWidget* lista, const std::vector<int>& leveydet) {
  if (leveydet.size() < 2) {
    ui::messageBox(QStringLiteral("Suurenna taulukon kokoa."));
    return;
  }
  if (!lista) return;
  // Dialog units: four to an average character (+1 pixel) of the list's font.
  const int c = QFontMetrics(lista->font()).averageCharWidth() + 1;
  std::vector<int> sums;
  int sum = 0;
  for (int width : leveydet) {
    // The integer division comes first and drops the part of a character left over. With c = 7, a
    // width of 100 pixels gives 100 / 7 = 14 characters, or 56 units; reordering the factors would
    // change the columns.
    sum += qRound(ui::twipsToPixels(width, ui::Axis::X, lista)) / c * 4;
    sums.push_back(sum);
  }
  QList<int> stops;
  // The last sum is no stop, only the extent passed below. With c = 7, widths of 100 and 50 pixels
  // give sums of 56 and 84 units, so one stop at 98 pixels and an extent of 147.
  for (std::size_t i = 0; i + 1 < sums.size(); ++i) stops.append(sums[i] * c / 4);
  ui::setTabStops(lista, stops, qRound(sums.back() / 4.0 * c));
}

void LevennaSarakkeet(const std::vector<QStringList>& tekstit, std::vector<int>& leveydet,
                      const QWidget* lomake) {
  const QFontMetrics metrics(lomake ? lomake->font() : QFont());
  for (const QStringList& rivi : tekstit) {
    // Rows may differ in length, and texts beyond the last width are ignored.
    for (qsizetype j = 0; j < rivi.size() && std::size_t(j) < leveydet.size(); ++j) {
      const int width =
          qRound(ui::pixelsToTwips(metrics.horizontalAdvance(rivi[j]), ui::Axis::X, lomake));
      // Widths never shrink: a column changes only when a text is wider than the column stands.
      if (width > leveydet[j]) leveydet[j] = width + 120;
    }
  }
}

void PoistaIkkunanPainikkeet(QWidget* lomake, bool eiSuurenna, bool eiPienenna) {
  if (!lomake) return;
  Qt::WindowFlags flags = lomake->windowFlags();
  // A window that already has the customize hint keeps its own set of buttons, so ones removed by
  // an earlier call do not come back.
  if (!(flags & Qt::CustomizeWindowHint)) {
    // Spell out the default buttons, since customizing drops them.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
             Qt::WindowCloseButtonHint;
    // Only a plain window gets these by default; a dialog would gain buttons it never had.
    if (lomake->windowType() == Qt::Window) flags |= Qt::WindowMinMaxButtonsHint;
  }
  if (eiSuurenna) flags &= ~Qt::WindowMaximizeButtonHint;
  if (eiPienenna) flags &= ~Qt::WindowMinimizeButtonHint;
  // setWindowFlags() hides the window, so its visibility must be read first.
  const bool visible = lomake->isVisible();
  lomake->setWindowFlags(flags);
  if (visible) lomake->show();
}

// ---------------------------------------------------------------- focus

void ValitseTekstiTaiTyhjenna(QLineEdit* kentta) {
  if (!kentta) return;
  if (kentta->text() == QLatin1String("-"))
    kentta->clear();
  else
    ValitseTeksti(kentta);
}

bool TarkistaValilla(QLineEdit* kentta, int n) {
  // Infinity stands until the text is read, so a number too large to convert fails the range test
  // instead of passing as 0.
  double arvo = std::numeric_limits<double>::infinity();
  try {
    arvo = text::val(kentta->text());
  } catch (const Error&) {
    // Beyond any number: out of range.
  }
  if (arvo == 0) kentta->setText(QStringLiteral("0"));
  // Both ends are included: with n = 10, -10 and 10 pass and 10.5 does not.
  if (-n <= arvo && arvo <= n) return true;
  ui::beep();
  information(QStringLiteral(" Lukuarvon on oltava välillä ") + str(-n) + QStringLiteral(" - ") +
              str(n));
  if (kentta->isVisible()) kentta->setFocus();
  return false;
}

// ---------------------------------------------------------------- lists

int EnsimmainenValittu(const QListWidget* lista) {
  // Goes by selection, not by the current row, and gives the lowest selected row, or -1 when none
  // is selected or the list is empty.
  for (int i = 0; i < lista->count(); ++i)
    if (lista->item(i)->isSelected()) return i;
  return -1;
}

// Gives the lowest row when several carry the value, and -1 when none does. Searching for 0 also
// finds rows without item data.
int EtsiItemData(const QListWidget* lista, int arvo) {
  for (int i = 0; i < lista->count(); ++i)
    if (itemData(lista, i) == arvo) return i;
  return -1;
}

void ValitseItemData(QListWidget* lista, int arvo) {
  // A value not in the list leaves the selection as it was.
  const int i = EtsiItemData(lista, arvo);
  if (i >= 0) lista->setCurrentRow(i, selectFlag(lista));
}

void ValitseItemDataYksin(QListWidget* lista, int arvo) {
  // Clears first, so a missing value leaves nothing selected. Where several rows carry the value,
  // a multiple-selection list gets them all, while a single-selection list ends on the last.
  lista->clearSelection();
  for (int i = 0; i < lista->count(); ++i)
    if (itemData(lista, i) == arvo) lista->setCurrentRow(i, selectFlag(lista));
}

void ValitseRivi(QListWidget* lista, int rivi) {
  if (lista->count() == 0) return;
  // A negative row means the first one, whereas a row past the end changes nothing.
  rivi = std::max(rivi, 0);
  if (rivi < lista->count()) lista->setCurrentRow(rivi, selectFlag(lista));
}

void ValitseVainRivi(QListWidget* lista, int rivi) {
  // Here, unlike in ValitseRivi, a row out of range leaves the list with no selection.
  lista->clearSelection();
  if (rivi >= 0 && rivi < lista->count()) lista->setCurrentRow(rivi, selectFlag(lista));
}

void PoistaValinnat(QListWidget* lista) {
  // Qt keeps the current row, so currentRow() does not tell whether anything is selected.
  lista->clearSelection();
}

bool ValittuRiviTaiAinoa(const QListWidget* lista, int& rivi, int& data, bool naytaViestit) {
  // The only row of a list counts as chosen even when it is not selected.
  if (lista->count() == 1) {
    rivi = 0;
    data = itemData(lista, 0);
    return true;
  }
  return EnsimmainenValittuRivi(lista, rivi, data, naytaViestit);
}

// rivi and data are written only on success, so a caller's values survive a no.
bool EnsimmainenValittuRivi(const QListWidget* lista, int& rivi, int& data, bool naytaViestit) {
  if (lista->count() == 0) {
    if (naytaViestit) information(QStringLiteral("Lista on tyhjä."));
    return false;
  }
  const int i = EnsimmainenValittu(lista);
  if (i < 0) {
    if (naytaViestit) information(QStringLiteral("Valitse haluamasi rivi listasta"));
    return false;
  }
  rivi = i;
  data = itemData(lista, i);
  return true;
}

int ValittujenRivienMaara(const QListWidget* lista, bool naytaViestit) {
  // Counts real selections only; a lone unselected row gives 0, although ValitutRivit would accept
  // it.
  const int n = selectedCount(lista);
  if (naytaViestit) {
    if (lista->count() == 0) information(QStringLiteral("Lista on tyhjä."));
    if (n == 0) information(QStringLiteral("Valitse listasta haluamasi rivit."));
  }
  return n;
}

bool ValitutRivit(const QListWidget* lista, std::vector<int>& rivit, std::vector<int>& data,
                  bool naytaViestit) {
  if (lista->count() == 0) {
    if (naytaViestit) information(QStringLiteral("Lista on tyhjä."));
    return false;
  }
  if (lista->count() == 1) {
    // Results are appended and the vectors are not cleared, so the caller passes empty ones for a
    // fresh answer. The two stay parallel: selected rows 1 and 3 with data 12 and 30 give {1, 3}
    // and {12, 30}.
    rivit.push_back(0);
    data.push_back(itemData(lista, 0));
    return true;
  }
  bool lisatty = false;
  for (int i = 0; i < lista->count(); ++i) {
    if (!lista->item(i)->isSelected()) continue;
    rivit.push_back(i);
    data.push_back(itemData(lista, i));
    lisatty = true;
  }
  if (!lisatty && naytaViestit) information(QStringLiteral("Valitse listasta haluamasi rivit."));
  return lisatty;
}

bool ValittuYhdistelmarivi(const QComboBox* lista, int& rivi, int& data) {
  const int i = lista->currentIndex();
  // The index is -1 when nothing is chosen or the box is empty. The message cannot be switched off
  // here.
  if (i < 0) {
    information(QStringLiteral("Valitse haluamasi rivi pudotuslistasta."));
    return false;
  }
  rivi = i;
  data = lista->itemData(i, Qt::UserRole).toInt();
  return true;
}

QListWidget* uusiOtsikkolista(QWidget* vanhempi, const QString& nimi) {
  // The parent owns the list and deletes it.
  auto* l = new QListWidget(vanhempi);
  l->setObjectName(nimi);
  l->setFocusPolicy(Qt::NoFocus);
  l->setFixedHeight(l->fontMetrics().height() + 8);
  l->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return l;
}

}  // namespace ralvo
