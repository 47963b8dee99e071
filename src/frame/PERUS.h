#pragma once
// The program's toolbox of plain procedures, called from every window: the
// common error report, centring, key filters with their limit messages,
// number/text conversions and list helpers. Nothing here keeps state.
//
// Yes/no results are bools. List positions count from 0; a row's item data
// is the int stored under Qt::UserRole. Numbers in messages are written with
// text::str (a blank before a non-negative number).
//
// The help, wait, web, trash, expansion and folder procedures of the same
// module live in PERUS_palvelut.h.

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/ui/KeyFilter.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QWidget;

namespace ralvo {

class Error;

// ---------------------------------------------------------------- error report

// A system-modal warning box under the program's title: the form or
// operation name, the error's description and number, and an optional extra
// line, joined by line feeds.
void NaytaVirhe(const QString& nimi, const QString& kuvaus, int numero);
void NaytaVirhe(const QString& nimi, const QString& kuvaus, int numero, const QString& lisa);
void NaytaVirhe(const QString& nimi, const Error& virhe);

// ---------------------------------------------------------------- windows

// Centres a top-level form in the desktop's work area (the screen less panels).
void KeskitaLomake(QWidget* lomake);
// Centres the form within the owner's size, in the coordinates of the form's
// parent (the start window inside the main window).
void KeskitaLomakkeeseen(QWidget* omistaja, QWidget* lomake);
// As KeskitaLomakkeeseen, within the owner's client area.
void KeskitaAsiakasalueelle(QWidget* omistaja, QWidget* lomake);
// Centres the form over the owner on the screen, kept inside the screen.
void KeskitaLomakkeenPaalle(QWidget* omistaja, QWidget* lomake);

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

// Removes the maximize and/or minimize button from the window's frame.
void PoistaIkkunanPainikkeet(QWidget* lomake, bool eiSuurenna, bool eiPienenna);

// ---------------------------------------------------------------- key filters
// Each gives the code to let through (possibly changed) or 0. Install one on
// a field with ui::installKeyFilter and a lambda.

int SalliNumerot(int key);
// A sign passes into an empty field only; a key typed in front of a leading
// sign is refused, so the sign always stays first.
int SalliNumerotJaPlus(const ui::FieldState& kentta, int key);
int SalliNumerotJaEtumerkki(const ui::FieldState& kentta, int key);
// Digits, Backspace, and "," or "." as "."; a second point is refused (the
// field's text outside its selection already has one).
int SalliDesimaaliluku(const ui::FieldState& kentta, int key);
int SalliProsentti(const QString& teksti, int key);
int EstaErikoismerkit(int key);
int RajoitaPituus(const ui::FieldState& kentta, int key, int maksimipituus);
int RajoitaNimenPituus(const QString& teksti, int key, int maksimi);
int RajoitaKokonaisluku(const ui::FieldState& kentta, int maksimipituus, int key,
                        double maksimiarvo);
int RajoitaDesimaaliluku(const ui::FieldState& kentta, int maksimipituus, int key,
                         double maksimiarvo);

// ---------------------------------------------------------------- focus

void ValitseTeksti(QLineEdit* kentta);
// "-", the mark of an empty value, is cleared; otherwise as ValitseTeksti.
void ValitseTekstiTaiTyhjenna(QLineEdit* kentta);

// ---------------------------------------------------------------- checks and conversions

double Pyorista(double x);
double PyoristaKymmeniin(double x);
QString PilkkuPisteeksi(const QString& teksti);
QString PistePilkuksi(const QString& teksti);
// Val of the text with its first "," as "."; a number beyond a double's
// range reads as 0 instead of raising the runtime's overflow.
double LukuarvoTekstista(const QString& teksti);
QString PaivamaaranPisteet(const QString& teksti);
QString NormalisoiLuku(const QString& teksti);
QString HintaTekstiksi(const QString& teksti);
QString PoistaValilyonnit(const QString& teksti);
QString PoistaMerkit(const QString& teksti, const QStringList& merkit);
// Removes the leading blanks of the caller's text itself; the const overload
// leaves it alone.
bool OnkoNumeroita(QString& teksti);
bool OnkoNumeroita(const QString& teksti);
bool OnkoDesimaaliluku(const QString& teksti);
bool OnkoKelvollinenVuosi(const QString& teksti, int alin, int ylin, bool naytaViesti);
bool OnkoKirjainTaiNumero(QChar merkki);
QStringList KuukaudenNimet();
int KuukaudenNumero(const QString& teksti);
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
