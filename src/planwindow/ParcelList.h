// SPDX-License-Identifier: MIT
#pragma once
// The plan window's parcel list without the window: the row text of a
// parcel, its crop tag, the split of a row back into its parts, the
// one-parcel check, the area collections behind the totals, and the other
// texts and rules of opening a plan.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>
#include <vector>

namespace ralvo {

// The row of a parcel: "03 Kotipelto (123); 2,50 ha  " (number, name,
// growing-parcel identifier, area).
QString vapaatListanRivi(const QString& numero, const QString& nimi, const QString& tunnus,
                         float ala);
// The area as the row and the header show it, as every area the user reads:
// "0.00" with the decimal comma ("2,50", "2,00", "0,00").
QString listanAla(float ala);

// The crop tag of a summary text: the part before its "|" (when the "|"
// stands third or later), else the text up to its first blank; trimmed, and
// a last "." or "," dropped.
QString kasviTagi(const QString& yhteenveto);
// The row with its tag part (from the first "[") replaced by the summary's tag.
QString rivinTagilla(const QString& rivi, const QString& yhteenveto);
// The row without its tag part.
QString rivinIlmanTagia(const QString& rivi);

// The parts of a row: name (before ";"), area (after "; " up to "ha",
// trimmed, its comma a point: "2.5") and crop (between "[" and "]", lower
// case). A part not in the row leaves its argument as it was. No when a "["
// has no "]" after it.
bool erotteleRivi(const QString& rivi, QString& nimi, QString& ala, QString& kasvi);

// The check that one parcel is chosen.
enum class YksiValittu { Kylla, EiRiveja, EiNykyista, MontaValittuna };
YksiValittu yksiLohkoValittuna(int riveja, int nykyinen, int valittuja);
// Its message; empty for Kylla.
QString yksiValittuViesti(YksiValittu tulos);

// The stored allowed-fertilizer mask fitted to a catalogue of n fertilizers:
// a short one padded with "*", a long one cut (all blanks then: n "*").
QString sovitaMaski(const QString& maski, int n);

// Areas of listed parcels by key, in the order they were listed; the totals
// are summed in single precision.
class ListanAlat {
 public:
  void lisaa(std::int32_t avain, float ala);
  void poista(std::int32_t avain);
  void tyhjenna() { alat_.clear(); }
  float yhteensa() const;
  int maara() const { return int(alat_.size()); }

 private:
  std::vector<std::pair<std::int32_t, float>> alat_;
};
// A total as the labels show it ("0.00").
QString alaTekstina(float ala);

// The plant-cover message for the marked area and the listed total; empty
// when the total is not above 0 or the area is negative (not computed).
QString kasvipeiteviesti(double ala, double kokonaisala);

// The main window's caption while a plan is open: the plan's file name, then
// the program's, as desktop programs name their documents (the whole path is
// the window's file path).
QString suunnitelmanOtsikko(const QString& ohjelma, const QString& polku);

// Adds the trimmed text to the pick list unless it is empty, "-" or already
// there (compared trimmed, in upper case).
void LisaaKasvinsuojelurivi(QStringList& rivit, const QString& teksti);

// The parcel header of the right-hand pane.
QString lohkonOtsikko(const QString& nimi, float ala, const QString& perTunnus,
                      const QString& kasvuTunnus);

}  // namespace ralvo
