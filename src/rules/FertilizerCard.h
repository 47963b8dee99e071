// SPDX-License-Identifier: MIT
#pragma once
// The fertilizer card without its window: the list texts, a card's fields
// as text and their checks, a card stored into the working list, the limit
// of 99 fertilizers and saving the working list into the catalogue in
// memory and a database.

#include <QString>
#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "plandb/tLannoite.h"

class QDate;

namespace ralvo {

// "PERUS": the whole master catalogue; "PÄIVITYS": fertilizers added to the
// catalogue in use.
enum class KortinToiminto { Perus, Paivitys };

// The list row of a fertilizer: name  (abbreviation analysis), each trimmed.
QString LannoitteenListarivi(const tLannoite& l);

// The card's fields as text, in the window's order.
struct KortinKentat {
  QString nimi;
  QString lyhenne;
  QString npk;
  QString hinta;
  std::array<QString, 8> ravinteet;  // N, P, K, B, Cu, Zn, Mn, Mg
  int kaytto = -1;                   // the ticked use class; -1 none
  bool sallittu = false;
  bool vede = false;
  bool zazazuv = false;
  bool luomu = false;
};

KortinKentat KortinKentatLannoitteesta(const tLannoite& l);

// The field a refused card puts the focus in.
enum class KortinKentta { Nimi, Lyhenne, NPK, Hinta, N };
struct KortinVirhe {
  QString viesti;
  KortinKentta kohde;
};
// The first failing check of "Hyväksy", or none.
std::optional<KortinVirhe> TarkistaKortti(const KortinKentat& k);

// The fertilizer the card stores over `pohja` (the edited row, or row 0 for a
// new one). The date becomes today only when a key was typed in the price.
tLannoite LannoiteKortista(const KortinKentat& k, const tLannoite& pohja, bool hintaMuuttunut,
                           const QDate& tanaan);

// How many fertilizers the result holds beyond 99 (0 or less: within). In
// "PÄIVITYS" those in use count with those in the list.
int LannoitteitaYli(KortinToiminto toiminto, int listalla, int kaytossa);
// True when some fertilizer of the list (from row 1) is allowed in planning.
bool OnkoSallittuja(const std::vector<tLannoite>& lista);

// Saving the card's working list. The catalogue's size is taken when the
// card opens: adding appends the list to that catalogue each time, so a
// save repeated after a failed write does not append the fertilizers twice.
class KortinTallennus {
 public:
  KortinTallennus(KortinToiminto toiminto, QString tallennustiedosto);
  // Fertilizers in use when the card opened.
  int kaytossa() const { return int(kaytossaAlussa_) - 1; }
  // The working list into gLannoitteet and, with changes pending
  // (gLannoitteetMuuttuneet), the whole catalogue into the file; a written
  // file clears the mark. No when the write failed.
  bool tallenna(const std::vector<tLannoite>& tyolista);

 private:
  KortinToiminto toiminto_;
  QString tiedosto_;
  std::size_t kaytossaAlussa_;
};

}  // namespace ralvo
