// SPDX-License-Identifier: MIT
#pragma once
// What the lime and manure dialogs build alike: named plain-text labels
// and edit boxes, the lime dialogs' crop options and sample change, and the
// window of two columns over a row of buttons.

#include <QString>
#include <initializer_list>

class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ralvo {

struct tKalkinNaytetiedot;

// A label with the object name, showing its text as plain text.
QLabel* nimettyLeima(QWidget* vanhempi, const QString& nimi, const QString& teksti = {});
QLineEdit* nimettyKentta(QWidget* vanhempi, const QString& nimi);

// A crop option of the lime dialogs: its caption, the note under it and the
// pH class of its target.
struct KalkinKasvi {
  const char* teksti;
  const char* selite;
  const char* luokka;
};

// "Vaihda näyte" of both lime windows: d takes the parcel's next sample and
// the label its number, "<etuliite><number>/<samples>". No when there is
// none to go to, or after a read error reported under otsikko.
bool vaihdaNaytteeseen(tKalkinNaytetiedot& d, QLabel* numero, const QString& etuliite,
                       const QString& otsikko);

// Lays out the window: the two columns side by side, under them one button
// at the left and the others at the right.
void kaksiSarakettaJaPainikkeet(QWidget* ikkuna, QLayout* vasen, QLayout* oikea,
                                QPushButton* vasemmalla,
                                std::initializer_list<QPushButton*> oikealla);

}  // namespace ralvo
