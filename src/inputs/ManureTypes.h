// SPDX-License-Identifier: MIT
#pragma once
// The rules of the manure-type editor that need no window: the bulk density
// derived from dry matter, the field checks and the acceptance check.

#include <QString>
#include <array>

namespace ralvo {

// Keys up to this one are the delivered manure types: never deleted, never
// renamed.
inline constexpr int kToimitetutLantalajit = 100;
// The phosphorus utilisation of the support scheme (fur animals 40).
inline constexpr int kPnHyvaksikaytto = 85;

// Bulk density (kg/m3) of a manure of the given dry matter per cent:
// 1000 up to 15 %, 30 less for each further per cent, 400 from 35 % up.
int tilavuuspainoKuivaAineesta(double kuivaAine);

// A table value as the editor shows it: "?" for one that is not known.
QString taulukkoarvonTeksti(double arvo);

// What a field check decided when its field lost the focus.
struct tKentanTarkistus {
  bool hyvaksytty = true;
  bool piippaa = false;
  QString viesti;  // a plain box when not empty
  bool tyhjennaLiukoinenN = false;
  bool kohdistaKokonaisN = false;  // the focus to the total N instead of back
};

tKentanTarkistus tarkistaTilavuuspaino(const QString& teksti);
// Also gives the bulk density to show when the dry matter is acceptable.
tKentanTarkistus tarkistaKuivaAine(const QString& teksti, QString& tilavuuspaino);
// Contents: 0 soluble N, 1 P, 2 K, 3 total N, as in the boxes.
tKentanTarkistus tarkistaPitoisuus(int kentta, const std::array<QString, 4>& pitoisuudet,
                                   bool kgTonnia);

// The boxes of one manure type as texts.
struct tLantalajinKentat {
  QString nimi;
  std::array<QString, 4> pitoisuudet;
  QString tilavuuspaino;
  QString kuivaAine;
  QString PnHyvaksikaytto;
  bool yksikkoValittu = true;
};
bool kaikkiKentatHyvaksyttavia(const tLantalajinKentat& k);

// Why a listed type cannot be deleted, or "" when it can.
QString lantalajinPoistonEste(int avain, int listanRiveja);

// The question asked when the P utilisation is not the scheme's.
QString hyvaksikaytonKysymys();

}  // namespace ralvo
