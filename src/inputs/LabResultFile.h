// SPDX-License-Identifier: MIT
#pragma once
// The laboratory's result file "analtul.dat": one sample a line, fields
// separated by ";" (a field in double quotes may hold one). Reading gives the file's information
// lines, its column positions and its samples; the transfer turns one read sample into the values
// of the parcel card. Both work on what was read: nothing is read again from the disk.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "inputs/ParcelCard.h"

namespace ralvo {

// The columns that the transfer uses.
enum LaboratorionSarake {
  kPIMAAL,
  kMULTAV,
  kPOMAAL,
  kPOpH,
  kPIpH,
  kVL_PIpH,
  kK,
  kP,
  kMg,
  kCa,
  kB,
  kCu,
  kMn,
  kZn,
  kVL_K,
  kVL_P,
  kVL_Mg,
  kVL_Ca,
  kVL_B,
  kVL_Cu,
  kVL_Mn,
  kVL_Zn,
  kLaboratorionSarakkeita
};
// The column's name in the file's header ("VL/PIpH" …).
QString laboratorionSarake(int sarake);

// A file larger than this is refused unread.
inline constexpr qint64 kAnaltulEnintaan = 10 * 1024 * 1024;
inline constexpr qsizetype kAnaltulRiviEnintaan = 64 * 1024;

struct tLaboratorionayte {
  int rivi = 0;        // the line's number in the file, from 1
  QStringList kentat;  // field 0 onward, control characters removed
  // Why it is not transferred (its field count is not the header's); empty
  // for a sample that is.
  QString hylatty;
  // "12 | Kotipelto": fields 1 and 2 trimmed.
  QString listateksti() const;
};

struct tAnaltul {
  QString nimi;                                        // information line 2
  QString osoite;                                      // lines 3 and 4
  QString rivi10;                                      // line 10
  std::array<int, kLaboratorionSarakkeita> sarakkeet;  // field positions, -1 absent
  std::vector<tLaboratorionayte> naytteet;
  // The header's field count; a sample line after it with another count is
  // not transferred, as its fields cannot be told apart.
  int otsikonKentat = 0;
  tAnaltul() { sarakkeet.fill(-1); }
};

// Reads the file's bytes. No, with the cause ("Tiedosto on liian suuri." …)
// for the second line of the message, when the file cannot be taken whole.
bool LueAnaltul(const QByteArray& tavut, tAnaltul& tulos, QString& syy);
// The same from a file; a file that cannot be read: "Tiedostoa ei voi lukea.".
bool LueAnaltulTiedostosta(const QString& polku, tAnaltul& tulos, QString& syy);
// How many samples were read and which lines were left out, each with its
// number and why; "" when none was.
QString OhitetutNaytteet(const tAnaltul& tiedosto);
// Whether the file name ends in "analtul.dat", case ignored.
bool OnkoAnaltulNimi(const QString& nimi);
// "Analyysitiedoston <polku> lukeminen epäonnistui."
QString AnaltulVirhe(const QString& polku);

// One sample as the parcel card takes it.
struct tLaboratoriosiirto {
  bool onnistui = false;
  // Why it failed: the missing-fields warning, or a value too long for the
  // card. Shown before the reading failure.
  QString syy;
  // Every list and value of the sample area; the main-sample box and the
  // plough layer are not the laboratory's.
  tNaytteenKentat kentat;
  QString lohkonNimi;  // the identifier as a parcel name
};
tLaboratoriosiirto SiirraLaboratorionayte(const tAnaltul& tiedosto, const tLaboratorionayte& nayte);

// The code tables: a code to its card list entry, "-" for any other code.
QString LaboratorionMaalaji(const QString& koodi);
QString LaboratorionEtuliite(const QString& koodi);
QString LaboratorionMultavuus(const QString& koodi);
QString LaboratorionLeima(const QString& numero);

}  // namespace ralvo
