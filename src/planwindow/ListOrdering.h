// SPDX-License-Identifier: MIT
#pragma once
// The list order of the parcels (sNumeroListassa of LOHKOT) without the
// ordering dialog: the records it edits, the number texts, the rows of its
// two lists, consecutive numbering, and reading and storing the numbers.

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace ralvo {

struct tJarjestettavaLohko {
  std::int32_t avain = 0;
  QString Lohko;
  QString kasvuLohTunnus;
  QString perLohTunnus;
  QString numero;  // the list number as text, "" for none
  bool muutettu = false;
};

// A list number must be 1..99: the column holds two characters.
bool jarjestysnumeroSallittu(double arvo);
// The number as stored: a single digit gets a leading "0" ("7" -> "07").
QString jarjestysnumero(int arvo);
// What is stored of a record's number: its first two characters, trimmed.
QString tallennettavaNumero(const QString& numero);

// The row of a numbered parcel, "07. Kotipelto (123)", and of an unnumbered one.
QString jarjestettyRivi(const tJarjestettavaLohko& l);
QString jarjestamatonRivi(const tJarjestettavaLohko& l);

// The numbers of rows 1..rivit-1 after the first row's number: alku+1,
// alku+2 ...; none when the last would pass 99.
std::optional<std::vector<QString>> juoksevatNumerot(int alku, int rivit);

// Reads every parcel of LOHKOT in the table's own order. Errors: the
// disk-error box and no.
bool lueJarjestettavat(const QString& dbPolku, std::vector<tJarjestettavaLohko>& lohkot);
// Stores the numbers of the changed records, all or nothing. Errors: the
// disk-error box and no.
bool tallennaJarjestys(const QString& dbPolku, const std::vector<tJarjestettavaLohko>& lohkot);

}  // namespace ralvo
