// SPDX-License-Identifier: MIT
#pragma once
// The trace-element dialog without its widgets: five tabs (boron, copper,
// zinc, manganese, magnesium), each with a crop group, the need from the
// rules, what the window's fertilizers give, a product of the catalogue
// HIVLANNOITTEET with a proposed amount and its N, P and K. Every handler of
// the dialog is a method here; a handler that sets another control runs
// that control's handling as one explicit call. Messages go through the
// program's message boxes.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

#include "rules/LANNOITA_hivenet.h"

namespace ralvo {

inline constexpr int kHivenia = 5;
// Tab numbers.
enum HivenTab { kBoori = 0, kKupari = 1, kSinkki = 2, kMangaani = 3, kMagnesium = 4 };

// What the window's fertilizers give of each element, kg/ha. Fields by name,
// so that the amounts (B, Cu, Mn, Zn, Mg) cannot go to the wrong element.
struct HivenetLannoitteista {
  double B = 0, Cu = 0, Mn = 0, Zn = 0, Mg = 0;
};
// The parcel's soil-test class texts of the elements.
struct HivenLeimat {
  QString B, Cu, Zn, Mn, Mg;
};

// What the fertilizers chosen in the open window's first `paikkoja` slots
// give (gValittuLannoite / gValittuLannoiteKg; empty slots skipped).
HivenetLannoitteista ValittujenLannoitteidenHivenet(int paikkoja);
// The current parcel's class texts of the elements, as stored (gLohko).
HivenLeimat LohkonHivenLeimat();

// One product of the catalogue; entry 0 of each element is "-".
struct tHivenlannoite {
  QString nimi;
  float Pitoisuus = 0;
  std::int16_t varoitusrajaKg = 0;
  double dNpitoisuus = 0, dPpitoisuus = 0, dKpitoisuus = 0;
};
using HivenLuettelo = std::array<std::vector<tHivenlannoite>, kHivenia>;

// Each element's products with "-" first; the rows of HIVLANNOITTEET in
// table order by the trimmed `ravinne`, other rows skipped, Null numbers 0.
// A read failure shows the disk-error box and keeps what was read.
HivenLuettelo lueHivenlannoitteet(const QString& kanta);

// The fixed crop-group lists of the tabs.
const QStringList& hivenKasviryhmat(int tab);

// The default crop group of each tab for a trace crop code; -1 no default.
std::array<int, kHivenia> hivenOletusryhmat(int kasvi);

struct HivenValilehti {
  int kasviryhma = 0;  // list index; -1 none selected
  QString ohje;
  QString tarve = QStringLiteral("0"), vahennys = QStringLiteral("0"),
          jaannos = QStringLiteral("0");
  int lannoite = 0;  // list index; -1 a name the user typed
  QString lannoiteTeksti = QStringLiteral("-");
  QString maara = QStringLiteral("0");
  QString n, p, k;
  QString tila;
  QString leima;   // the class in use
  QString kuvake;  // the class whose icon the tab shows
  int oletusryhma = -1;
  int nayte = 0;     // the shown sample's position; 0 the parcel's class
  QString nayteNro;  // "" hidden
  bool marjoillaPerustaminen = false;
  bool vihannesSijoittaen = false;  // boron only
};

class HivenValinta {
 public:
  explicit HivenValinta(HivenLuettelo luettelo = {});

  // Opening: clears the tabs and the results and takes the given amounts
  // and classes afresh; the check boxes keep their state.
  void avaa(int kasvi, const HivenetLannoitteista& annetut, const HivenLeimat& leimat);

  // The user's actions.
  void kasviryhmaValittu(int tab, int ryhma);
  void marjoillaPerustaminen(int tab, bool paalla);
  void vihannesSijoittaen(bool paalla);
  void lannoiteValittu(int tab, int indeksi);
  void lannoiteKirjoitettu(int tab, const QString& teksti);
  void lannoiteJatetty(int tab);
  void maaraMuuttui(int tab, const QString& teksti);
  void maaraJatetty(int tab);
  // What the user writes in the N (0), P (1) or K (2) box is what the totals sum.
  void paaravinneKirjoitettu(int tab, int ravinne, const QString& teksti);
  void haeKaikki();
  // Another sample: the classes of this element of the parcel's samples in
  // position order (1 onward).
  void vaihdaNayte(int tab, const QStringList& naytteidenLuokat);
  // "Hyväksy"'s check; on a No the tab to show comes in naytettava().
  bool TarkistaHivenmaarat();

  // The result of an accepted dialog.
  TraceFertilization tulos() const;

  // The computation of one tab: 1 / 2 a product proposed, 0 nothing to
  // do, -1 no class (or an error), -2 several products, -3 no crop group,
  // -4 no product in the catalogue.
  int LaskeHivenenTarve(int tab, int ryhma, bool viestit);

  const HivenValilehti& valilehti(int tab) const { return tabit_[size_t(tab)]; }
  const HivenLuettelo& luettelo() const { return luettelo_; }
  int naytettava() const { return naytettava_; }

 private:
  HivenValilehti& t(int tab) { return tabit_[size_t(tab)]; }
  void asetaKasviryhma(int tab, int ryhma);
  void asetaLannoite(int tab, int indeksi);
  void asetaMaara(int tab, const QString& teksti);
  void LaskePaaravinteet(int tab);
  double ehdotus(int tab, const tHivenlannoite& l) const;

  HivenLuettelo luettelo_;
  std::array<HivenValilehti, kHivenia> tabit_{};
  bool haetaanKaikki_ = false;
  int naytettava_ = 0;
};

}  // namespace ralvo
