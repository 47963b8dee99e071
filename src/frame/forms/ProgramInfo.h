// SPDX-License-Identifier: MIT
#pragma once
// What the windows show of the program itself: its version and names, its
// icon and the small pictures that dialogs put on their buttons.

#include <QIcon>
#include <QPixmap>
#include <QString>

class QAbstractButton;
class QDialog;
class QPushButton;
class QWidget;

namespace ralvo {

// "major.minor" of the program's version.
QString ohjelmanVersio();
// The application's title ("Ralvo").
QString ohjelmanOtsikko();
// The product name: the title with the version.
QString tuotenimi();

// The program's picture, drawn at the given size: a field of green furrows.
QPixmap ohjelmanKuva(int koko);
QIcon ohjelmanKuvake();

// The shared button pictures: the desktop theme's icon where the theme has
// one of its standard names, else the picture the program ships.
enum class Painikekuva {
  OK,
  Hylkaa,
  Ohje,
  Uusi,
  Miinus,
  Siirra,
  Tulosta,
  Esikatsele,
  Avaa,
  Tallenna,
  Laskin,
  Lopeta,
  Piilota
};
QIcon painikkeenKuvake(Painikekuva kuva);
void asetaPainikkeenKuva(QAbstractButton* painike, Painikekuva kuva);

// A push button of a form, with its picture when given.
QPushButton* uusiPainike(QWidget* vanhempi, const char* nimi, const QString& teksti);
QPushButton* uusiPainike(QWidget* vanhempi, const char* nimi, const QString& teksti,
                         Painikekuva kuva);
// The accept and cancel buttons of a modal dialog: each sets the mark,
// hides the dialog and ends it.
void kytkeHyvaksyJaPeruuta(QDialog* lomake, QAbstractButton* hyvaksy, QAbstractButton* peruuta,
                           bool& hyvaksytty);

// Twips as whole pixels of the primary screen (layout figures of forms).
int twipsToPx(double twips);

// Gives a dialog the main window's icon (the program's icon without one).
void annaOhjelmanKuvake(QWidget* lomake);

}  // namespace ralvo
