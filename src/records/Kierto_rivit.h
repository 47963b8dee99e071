// SPDX-License-Identifier: MIT
#pragma once
// The texts of the rotation window's lists and the checks of its entry
// dialog, without the window.

#include <QString>
#include <cstdint>

namespace ralvo {

class clsKiertoAlkio;

// The order of the basic-parcel list: by name or by identifier.
enum class Kiertolohkojarjestys { Nimi = 0, Tunnus = 1 };
// The order the rotation window last had in this run (0 by name).
std::int16_t& miLajitteluperuste();

// A basic parcel's row: "name, identifier" or "identifier, name".
QString KiertolohkonRivi(const QString& nimi, const QString& tunnus, Kiertolohkojarjestys j);
// The identifier part of such a row: after the first comma and its blank
// by name, before the first comma by identifier.
QString KiertolohkonTunnusosa(const QString& rivi, Kiertolohkojarjestys j);

// An entry's row of either list: "2005,  A:  2,50 ha <tab>Ohra".
QString KiertotapahtumanRivi(const clsKiertoAlkio& a);
// A realised entry's balance label: "N= +12" (zero "+0").
QString KiertotapahtumanTase(const QString& ravinne, double tase);

// The entry's texts cut to their columns, as a write stores them.
void KatkaiseSarakkeisiin(clsKiertoAlkio& a);

// Val of a year text; a text that is no number (or too big) gives 0.
double Kiertovuosiluku(const QString& vuosi);
// The entry dialog's year: its value must lie within 1981 .. 2049.
bool OnkoKiertovuosi(const QString& vuosi);

}  // namespace ralvo
