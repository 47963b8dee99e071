#pragma once
// What the windows show of the program itself: its version and names, its
// icon and the small pictures that dialogs put on their buttons.

#include <QIcon>
#include <QPixmap>
#include <QString>

class QAbstractButton;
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

// The shared button pictures: accept, cancel, help.
enum class Painikekuva { OK, Hylkaa, Ohje };
void asetaPainikkeenKuva(QAbstractButton* painike, Painikekuva kuva);

// Gives a dialog the main window's icon (the program's icon without one).
void annaOhjelmanKuvake(QWidget* lomake);

}  // namespace ralvo
