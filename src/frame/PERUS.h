// SPDX-License-Identifier: MIT
#pragma once
// The program's toolbox of plain procedures: key filters with their limit
// messages, number/text conversions and checks. Nothing here keeps state or
// needs a window; the window helpers of the same module (centring, lists,
// focus) are in frame/forms/PERUS_ikkunat.h, the common error report
// (NaytaVirhe) in platform/ui/Messages.h.
//
// Numbers in messages are written with text::str (a blank before a
// non-negative number).
//
// The wait, web, trash, expansion and folder procedures of the same module
// live in PERUS_palvelut.h.

#include <QString>
#include <QStringList>

#include "platform/ui/KeyFilter.h"
#include "platform/ui/Messages.h"

namespace ralvo {

// ---------------------------------------------------------------- key filters
// Each gives the code to let through (possibly changed) or 0. Install one on
// a field with ui::installKeyFilter (platform/ui/forms/KeyFilterEdit.h).

// Digits and Backspace. The whole-number filters (this and
// RajoitaKokonaisluku) refuse any other printable key with ui::refuseKey: a
// beep and a note at the field naming what was left out.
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

// ---------------------------------------------------------------- checks and conversions

double Pyorista(double x);
double PyoristaKymmeniin(double x);
QString PilkkuPisteeksi(const QString& teksti);
// A text made for the call is changed where it lies.
QString PilkkuPisteeksi(QString&& teksti);
QString PistePilkuksi(const QString& teksti);
// Val of the text with its first "," as "."; a number beyond a double's
// range reads as 0 instead of raising the runtime's overflow.
double LukuarvoTekstista(const QString& teksti);
QString PaivamaaranPisteet(const QString& teksti);
QString NormalisoiLuku(const QString& teksti);
QString NormalisoiLuku(QString&& teksti);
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

}  // namespace ralvo
