// SPDX-License-Identifier: MIT
#pragma once
// The area-aid parcel form's code lists and the text rules of its fields:
// the crop groups, the fixed lists, the marks after the crop and the
// variety, the area text and the row numbers.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace ralvo {

struct tKasviryhma102b {
  QString nimi;
  QStringList kasvit;
};

// The twelve crop groups of the form in their order.
const std::vector<tKasviryhma102b>& Kasviryhmat102b();
// "KOKO VALIKOIMA": every group's crops one group after another.
inline const QString kKokoValikoima = QStringLiteral("KOKO VALIKOIMA");
// The choices of the crop-group list: "KOKO VALIKOIMA" and the groups.
QStringList Kasvivalikoimat102b();
// The crops of a group, or of all groups for "KOKO VALIKOIMA"; an unknown
// name gives none.
QStringList Kasvilista102b(const QString& valikoima);

// The form's fixed lists by control name (cmbKylvosiemenenLaatu …
// cmbSTKT); an unknown name gives none.
QStringList Kiintealista102b(const QString& ohjain);

// The typing limits of the form's fields.
inline constexpr int kLajikkeenPituus102b = 20;
inline constexpr int kKasvinPituus102b = 70;

// The crop with the mark "STKT" or "-" chosen: "STKT" is appended after a
// blank unless the crop already ends with it; "-" removes a trailing "STKT".
QString KasviMerkinnalla(const QString& kasvi, const QString& merkki);

// The variety with the mark "VP", "EK", "ST", "NF" or "-" chosen: a mark the
// variety ends with is removed first; then the new mark follows a blank,
// the variety cut so that the whole fits in maksimi characters.
QString LajikeMerkinnalla(const QString& lajike, const QString& merkki,
                          int maksimi = kLajikkeenPituus102b);

// The area text as it stands after the field is left: its number (a decimal
// comma read as a point) with two decimals.
QString AlaTekstina(const QString& teksti);
// The area text read as a number, "," or "." as the decimal sign.
double AlaTekstista(const QString& teksti);

// The row number after the last listed one: its text as a whole number + 1;
// a text that is no number counts as 0, so an empty list gives 1.
int SeuraavaRivinNumero102b(const std::optional<QString>& viimeinen);

// The leading whole number of a typed row number (a "+" before it allowed);
// none when it is 0, no number, negative or above 3000.
std::optional<std::int16_t> RivinNumeroVastauksesta(const QString& vastaus);

}  // namespace ralvo
