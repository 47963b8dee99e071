// SPDX-License-Identifier: MIT
#pragma once
// The grid of up to three fertilization applications that the grassland and
// berry windows share, without its widgets: per application k (0..2) and
// nutrient n (0 N, 1 P, 2 K) a need cell, a reduction cell and an amount
// box; the fertilizer box of each application with its three states; the
// supplementary fertilizer that belongs to one application; and the N
// up-down controls.
//
// A nutrient travels over the applications as a text of three parts joined
// by "/" ("80/60/-1"): -1 is no value, "-1/-1/-1" no need found, " / / "
// blanks a grid row. Cells keep the texts they were given, as the window
// shows them; numbers are read back with Val.

#include <QString>
#include <array>

#include "plandb/ApplicationBlock.h"

namespace ralvo {

inline const QString kKolmiosaTyhja = QStringLiteral(" / / ");
inline const QString kKolmiosaEiArvoa = QStringLiteral("-1/-1/-1");
// Captions of an application's fertilizer box.
inline const QString kEiValittu = QStringLiteral(" -");
inline const QString kEiVakilannoitetta = QStringLiteral("Ei väkilannoitetta");
inline const QString kEiVakilannoitteita = QStringLiteral("Ei väkilannoitteita");

// Splits a three-part text; no (parts emptied) when it has fewer than two "/".
bool FRMPilkoJono(const QString& lahde, QString& tulos1, QString& tulos2, QString& tulos3);
// The three parts of a text; a text without two "/" gives three empty parts.
std::array<QString, 3> Kolmiosat(const QString& lahde);
QString KolmiosaTeksti(int a, int b, int c);

// A reduction as its cell shows it: "+0;-0;-0" ("+5", "-5", "-0"); a text
// that is no number stays as it is (the blank of an emptied row).
QString VahennysTeksti(const QString& arvo);
// The reduction cell is blue below 0, black otherwise.
bool VahennysSinisena(const QString& teksti);

// What the reductions of one nutrient are computed from.
struct tVahennysSyote {
  int ravinne = 0;                // 0 N, 1 P, 2 K
  std::array<int, 3> tarve{};     // a1..a3, the needs as CInt
  std::array<int, 3> lannoite{};  // F1..F3, already rounded (KertojenLannoitteet)
  std::array<int, 3> lanta{};     // M1..M3 (KertojenLannat)
  int korjaus = 0;                // C, the previous-year correction
  bool kerta1Annettu = false;     // slot 0 holds a fertilizer, or manure of autumn or 1
  bool kerta2Annettu = false;     // slot 1 holds a fertilizer, or manure of 2
  // P: at most 20 kg left to give in application 2.
  bool pEnintaan20Toiseen = true;
  // P may be given in application 3 (grassland: only the establishment
  // after two harvests).
  bool pKolmanteen = false;
  // P and K shortfalls carried on and given in applications 2 and 3 (the
  // berry window's "move to summer" box); without it both are 0.
  bool pkMyohemmin = true;
};

// The reductions of one nutrient for applications 1, 2, 3 joined by "/": a
// supply negative, a shortfall carried in from an earlier application
// positive, never more than the need. The correction reaches application 1
// only.
QString LaskeKolmenKerranVahennykset(const tVahennysSyote& s);

// F1..F3 of nutrient n from slots 0..2 (their boxes not looked at), the
// supplementary slot 3 added to its application (with an extra 0.5 in
// applications 2 and 3), each rounded half up.
std::array<int, 3> KertojenLannoitteet(int ravinne, int taydennysKerralle);
// M1 (autumn + application 1), M2, M3 of the parcel's manure; all 0 without
// manure entries.
std::array<int, 3> KertojenLannat(int ravinne);
// Slot 0 holds a fertilizer or the parcel has manure of autumn or
// application 1 (kerta 1); slot 1 or manure of application 2 (kerta 2).
bool KertaAnnettu(int kerta);

struct tKolmenKerranRuudukko {
  // [application 0..2][nutrient 0..2]
  std::array<std::array<QString, 3>, 3> tarve{};
  std::array<std::array<QString, 3>, 3> vahennys{};
  std::array<std::array<QString, 3>, 3> maara{};
  // Index of the last application shown, 0..2; the fertilizer boxes all
  // hidden (no crop) until the rows are set again.
  int viimeinenNakyva = 2;
  bool lannoiteruudutPiilossa = false;

  std::array<bool, 3> lannoiteRuksi{};
  std::array<QString, 3> lannoiteOtsikko{kEiValittu, kEiValittu, kEiValittu};
  // The supplementary fertilizer (slot 3) and its application (0 none).
  bool taydennysRuksi = false;
  QString taydennysOtsikko;
  int miTaydennysKerralle = 0;
  QString lblTaydennysKerta = QStringLiteral("-");

  // The N up-down controls and the guard set while an N box follows them.
  std::array<int, 3> ylosAlas{};
  bool ylosAlasVartija = false;
  // Set while code ticks or unticks fertilizer boxes.
  bool kiireinen = false;

  bool kertaNakyy(int k) const { return k <= viimeinenNakyva; }
  // The box of application k (0..2) ticked and shown.
  bool lannoiteValittuNakyvissa(int k) const {
    return lannoiteRuksi[size_t(k)] && kertaNakyy(k) && !lannoiteruudutPiilossa;
  }
  double tarveArvo(int k, int n) const;
  double vahennysArvo(int k, int n) const;
  double maaraArvo(int k, int n) const;
};

// Part k (0..2) of each text into the need cells of application k.
void KirjoitaTarpeet(tKolmenKerranRuudukko& r, const QString& nTeksti, const QString& pTeksti,
                     const QString& kTeksti);
// Writes the reductions from application j + 1 on (j = -1 writes 2 and 3
// only), then rewrites all nine amounts as need + reduction. No when a text
// has fewer than two "/" (nothing written then).
bool NaytaVahennykset(tKolmenKerranRuudukko& r, int j, const QString& nTeksti,
                      const QString& pTeksti, const QString& kTeksti);
// The up-down controls follow the N amount boxes (written by code or left
// by the user).
void SeuraaNLaatikoita(tKolmenKerranRuudukko& r);
// Every cell blank (" "), as choosing a crop leaves the grid.
void TyhjennaRuudukko(tKolmenKerranRuudukko& r);

// Removes the supplementary fertilizer: box, slot 3, its application.
void PoistaTaydennyslannoite(tKolmenKerranRuudukko& r);
// Unticks the boxes of applications k..3 (k = 1..3), captions " -", their
// slots cleared, with the grid held busy; the supplementary fertilizer stays.
void TyhjennaKerrat(tKolmenKerranRuudukko& r, int k = 1);
// TyhjennaKerrat, and the supplementary fertilizer when it belongs to one of
// them. The caller recomputes the reductions from application k.
void PeruutaLannoituksetKerrasta(tKolmenKerranRuudukko& r, int k);
// Shows the rows of applications 1..j + 1 and empties every fertilizer
// choice and the supplementary fertilizer.
void AsetaNakyvatTekstirivit(tKolmenKerranRuudukko& r, int viNakyvanInd);
// The up-down control i moved to arvo: the N box of application i and the
// control itself take the value held within 0..200; nothing when the N box
// is blank or the guard is set.
void YlosAlasMuuttui(tKolmenKerranRuudukko& r, int i, int arvo);

// The captions the choices write, one for planning and "Korjaa" alike: a
// chosen fertilizer "name, analysis, kg kg" (" -" for an unknown key); a
// box by its tick and slot (ticked without a fertilizer "Ei
// väkilannoitetta", unticked " -"); the supplementary fertilizer "name
// analysis kg kg" ("-" without one).
QString KerranLannoitteenOtsikko(int avain, float kg);
QString KerranRuudunOtsikko(bool ruksi, int avain, float kg);
QString TaydennyksenOtsikko(int avain, float kg);

// Store and fill of the record block: the nine needs, reductions and
// amounts, the four slots with their boxes and the supplementary
// fertilizer's application. The fill writes the captions as the choices
// do.
void TallennaRuudukko(const tKolmenKerranRuudukko& r, ApplicationBlock& b);
void TaytaRuudukko(tKolmenKerranRuudukko& r, const ApplicationBlock& b);
// Store of the totals block: the manure's N, P, K and the support rule's N
// and P (held negated), the needs and supplies, and the supply without the
// manure.
void TallennaSummat(const std::array<int, 3>& lanta, const std::array<int, 2>& ympLanta,
                    const std::array<int, 3>& tarve, const std::array<int, 3>& saanti,
                    ApplicationTotals& s);

}  // namespace ralvo
