// SPDX-License-Identifier: MIT
#pragma once
// The row calculator without its window: the rows' text, their sum, the
// printed layout, the transfer choices and where the plan window puts the
// calculator.
//
// A row is one blank, a signed number with a decimal comma padded with
// blanks to the list's row width, and "[explanation]" when there is one.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace ralvo {

// The choices of moving parcel areas into the row calculator. They outlive
// the window: closing it keeps them.
struct tLaskimenSiirtotapa {
  bool mbKysySiirtotapa = true;   // ask the choices before areas are moved
  bool mbSiirraNimi = true;       // the parcel's name becomes the explanation
  bool mbSiirraKasvilaji = true;  // the parcel's crop becomes the explanation
  void reset() { *this = tLaskimenSiirtotapa(); }
};
extern tLaskimenSiirtotapa gLaskimenSiirtotapa;

// Width of a text in some font and unit.
using Tekstinleveys = std::function<double(const QString&)>;

// The number as the calculator accepts it: the first "." made "," and read
// with a decimal comma. None when it is no number.
std::optional<QString> laskimenLuku(const QString& luku);

// A row: leading blanks of the number removed, "+" in front unless it has a
// sign, blanks added while its width is below the row width (at most 50).
QString laskimenRivi(const QString& luku, const QString& selite, const Tekstinleveys& leveys,
                     double rivinLeveys);
// The number part (before the first "[") and the explanation (between the
// first "[" and the first "]"), each trimmed.
QString rivinLuku(const QString& rivi);
QString rivinSelite(const QString& rivi);

// The sum with a sign and as many decimals as the row with the most; " ? "
// when a row is no number.
QString rivienSumma(const QStringList& rivit);

// "Vähennä": the number negated (decimal comma), or the text as it was when
// it is no number.
QString vastaluku(const QString& luku);

// The explanation a parcel's area gets: name and crop as chosen, joined by
// ",  " when both remain.
QString siirronSelite(const QString& nimi, const QString& kasvi, const tLaskimenSiirtotapa& tapa);

// The printed page, in centimetres from the paper's corner. Each number is
// placed so that the part before its comma ends at the sum's comma; the
// explanations stand in one column after the widest decimals.
struct Tulostesijoittelu {
  struct Teksti {
    double x = 0;
    double y = 0;
    int sivu = 0;
    QString teksti;
  };
  double b = 0;  // where the whole part of every number ends
  double c = 0;  // the explanations' column
  std::vector<Teksti> tekstit;
  // The line under the numbers.
  int viivanSivu = 0;
  double viivanY = 0;
  double viivanLoppu = 0;
  int sivuja = 1;
};
inline constexpr double kTulosteenReunus = 2.5;
Tulostesijoittelu tulostesijoittelu(const QStringList& rivit, const QString& summa,
                                    const Tekstinleveys& leveys, double rivinKorkeus,
                                    double sivunKorkeus);

// Where the plan window shows the row calculator, in twips: below the
// window's frame at the top of the parcel's pane, centred on the pane; kept
// on the screen.
struct Laskimenpaikka {
  int yla = 0;
  int vasen = 0;
};
Laskimenpaikka laskimenPaikka(int ikkunanYla, int kehyksenKorkeus, int ruudunYla, int ikkunanVasen,
                              int ruudunVasen, int ruudunLeveys, int laskimenLeveys,
                              int naytonLeveys, int naytonKorkeus);

}  // namespace ralvo
