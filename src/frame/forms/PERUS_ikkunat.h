// SPDX-License-Identifier: MIT
#pragma once
// The window helpers of the program's toolbox: centring, owners, font
// measures, list columns, focus and list selection.
//
// Yes/no results are bools. List positions count from 0; a row's item data
// is the int stored under Qt::UserRole.

#include <QString>
#include <QStringList>
#include <vector>

#include "frame/PERUS.h"
#include "platform/ui/forms/SelectOnEntry.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPolygon;
class QRect;
class QWidget;

namespace ralvo {

// ---------------------------------------------------------------- windows

// Centres a top-level form over what it works on: its parent as it shows on
// the screen (a window, or a window's part such as the map window in the
// main window), else OmistajaIkkuna, else the desktop's work area (the screen
// less panels). The form is kept inside the work area.
void KeskitaLomake(QWidget* lomake);
// Moves a top-level form back inside the desktop's work area where it
// reaches beyond it (a form placed by its owner's edge).
void PidaTyoalueella(QWidget* lomake);
// Centres the form within the owner's size, in the coordinates of the form's
// parent (the start window inside the main window).
void KeskitaLomakkeeseen(QWidget* omistaja, QWidget* lomake);
// As KeskitaLomakkeeseen, within the owner's client area.
void KeskitaAsiakasalueelle(QWidget* omistaja, QWidget* lomake);
// Centres the form over the owner on the screen, kept inside the work area.
void KeskitaLomakkeenPaalle(QWidget* omistaja, QWidget* lomake);
// Puts the form beside the owner as it shows on the screen (a window or a
// window's part; OmistajaIkkuna when null), so that it
// leaves the owner in sight: right of it, else left of it, else at the work
// area's right edge over as little of the owner as it can.
void SijoitaViereen(QWidget* omistaja, QWidget* lomake);
// The placements below follow the one rule of platform/ui/forms/PlaceAside.h.
// Puts the form where it covers the least of the figures (polygons on the
// screen) that the part `alue` shows, such as a map's figures on its canvas:
// beside the part (as SijoitaViereen puts it) where that covers none of
// them, else at the spot of the work area over the fewest of the figures'
// pixels that lies nearest to that one. Only what the part shows of a figure
// counts. When no spot is off every figure and `kohde` (the figure the user
// is to point, on the screen) is given, the form goes as far from that
// figure as the work area lets it, within the part's rows where it fits.
void SijoitaKuvioidenOhi(QWidget* lomake, QWidget* alue, const std::vector<QPolygon>& kuviot);
void SijoitaKuvioidenOhi(QWidget* lomake, QWidget* alue, const std::vector<QPolygon>& kuviot,
                         const QPolygon& kohde);
// As SijoitaKuvioidenOhi, but where the part's window has no room beside it
// the form keeps next to `lahella` (what it talks about, on the screen),
// off it where it can, rather than at the work area's edge.
void SijoitaKuvioidenLahelle(QWidget* lomake, QWidget* alue, const std::vector<QPolygon>& kuviot,
                             const QRect& lahella);
// The window a form works on: its parent's window, else the modal window or
// the active window, else the program's main window; null when none shows.
QWidget* OmistajaIkkuna(const QWidget* lomake);

// True when the widget still exists (safe on a pointer to a deleted form).
bool OnkoLadattu(const QWidget* lomake);

// Yes: the owner becomes the form's owner window, so the form stays in front
// of it. No: the form gets back the owner it had before.
void AsetaOmistaja(QWidget* lomake, QWidget* omistaja, bool kylla);

// Character height of the widget's font at the given point size, in pixels or
// twips. The widget's own font is left as it is.
int TekstinKorkeus(double fonttikoko, const QWidget* kuva, bool twipseina);
// Average character width of the form's font, in pixels or twips.
int MerkinLeveys(const QWidget* lomake, bool twipseina);

// Tab stops of a multi-column list from column widths in twips (elements 0
// to n): stops at the running sums of widths 0..n-1, the scroll extent at
// the sum of all, each width cut to whole average characters of the list's
// font. A single width: the box "Suurenna taulukon kokoa." and nothing else.
void AsetaSarakkeet(QListWidget* lista, const std::vector<int>& leveydet);

// Widens each column width (twips) to the width of the widest text of that
// column on the form's font + 120 twips. tekstit holds rows of columns.
void LevennaSarakkeet(const std::vector<QStringList>& tekstit, std::vector<int>& leveydet,
                      const QWidget* lomake);

// A one-row list that stands as the column heading above a list: no focus,
// no scroll bars, one line high.
QListWidget* uusiOtsikkolista(QWidget* vanhempi, const QString& nimi);

// Removes the maximize and/or minimize button from the window's frame.
void PoistaIkkunanPainikkeet(QWidget* lomake, bool eiSuurenna, bool eiPienenna);

// ---------------------------------------------------------------- focus
// ValitseTeksti: platform/ui/forms/SelectOnEntry.h.
// "-", the mark of an empty value, is cleared; otherwise as ValitseTeksti.
void ValitseTekstiTaiTyhjenna(QLineEdit* kentta);

// The range test of a signed field: an empty or zero text becomes "0".
bool TarkistaValilla(QLineEdit* kentta, int n);

// ---------------------------------------------------------------- lists

int EnsimmainenValittu(const QListWidget* lista);
int EtsiItemData(const QListWidget* lista, int arvo);
void ValitseItemData(QListWidget* lista, int arvo);
void ValitseItemDataYksin(QListWidget* lista, int arvo);
void ValitseRivi(QListWidget* lista, int rivi);
void ValitseVainRivi(QListWidget* lista, int rivi);
void PoistaValinnat(QListWidget* lista);
bool ValittuRiviTaiAinoa(const QListWidget* lista, int& rivi, int& itemData,
                         bool naytaViestit = true);
bool EnsimmainenValittuRivi(const QListWidget* lista, int& rivi, int& itemData,
                            bool naytaViestit = true);
int ValittujenRivienMaara(const QListWidget* lista, bool naytaViestit = true);
bool ValitutRivit(const QListWidget* lista, std::vector<int>& rivit, std::vector<int>& itemData,
                  bool naytaViestit = true);
bool ValittuYhdistelmarivi(const QComboBox* lista, int& rivi, int& itemData);

}  // namespace ralvo
