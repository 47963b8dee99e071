// SPDX-License-Identifier: MIT
#pragma once
// The berry and vegetable window's computations without a widget: the crop
// list, the N need from the main sample with the spring and summer
// refinements, the P and K means over the samples, the chloride-free special
// fertilizers, the reductions of the three applications, the support limits,
// the supply and the carry-over. Needs travel as three-part texts
// ("45/0/0", see KolmenKerranRuudukko.h).

#include <QString>
#include <QStringList>
#include <array>
#include <span>

#include "cropforms/frame/KolmenKerranRuudukko.h"
#include "plandb/tLannoite.h"

namespace ralvo {

// cmbKasvit in its stored order: 0 and 7 are "-".
const QStringList& Marjakasvit();
// The crop text of a stored index; "-" outside 0..25.
QString MarjakasvinNimi(int indeksi);
// A crop is chosen: the index names no "-".
bool MarjakasviValittu(int indeksi);

// One N refinement as its labels hold it (type and analysis).
struct tMarjanTarkennus {
  int tyyppi = 0;
  double analyysi = 0;
};

struct tMarjanNTarve {
  short kevat = 0, kesa = 0, yhteensa = 0;
};

// The N need from the parcel's main sample (the last flagged one) with the
// spring (0) and summer (1) refinements. No without a main sample, without
// an N rule for the crop, or when a refinement cannot be applied.
bool HaeMarjanNTarve(const QString& kasvi, bool perustaminen,
                     const std::array<tMarjanTarkennus, 2>& tarkennukset, tMarjanNTarve& tulos);
// "kevät/kesä/0", or "-1/-1/-1" when there is no N need.
QString MarjanNTeksti(const tMarjanNTarve* tarve);

// The mean P (ravinne 1) or K (2) limit over the parcel's samples: Int(s / n),
// -1 as soon as a sample gives no value after a counted one, -1 with no
// counted sample. `lkm` receives the count.
int MarjanKeskiarvo(int ravinne, const QString& kasvi, bool perustaminen, bool vahennetty,
                    int& lkm);
// The need text: all of it in application 1 ("40/0/0"), or "-1/-1/-1".
QString MarjanPKTeksti(int keskiarvo, int lkm);
// The P or K explanation of the information images (crop index 0: the
// "choose a crop" text).
QString MarjanPerustelu(int ravinne, int kasviIndeksi, bool perustaminen, bool vahennetty);

// The chloride-free special fertilizers: use class 1 (" käytä perunan") or
// 3 (" käytä puutarhakasvien"), pure N, or "salpietari" in the name.
bool ErikoislannoiteSallittu(const tLannoite& l, bool peruna, bool puutarha);
// Sets the allowed-for-parcel flags for the two boxes. Neither ticked: the
// mask kept at reset is put back. No (flags left as they are) when the
// catalogue holds no fertilizer of the required use class.
bool AsetaErikoislannoitteet(bool peruna, bool puutarha, const QString& nollausMaski,
                             std::span<tLannoite> luettelo = gLannoitteet);
inline const QString kEiErikoislannoitetta = QStringLiteral(
    "Lannoitevalikoimaan ei kuulu yhtään vaadittua lannoitetta.\n\nOhjelma käyttää normaalia "
    "lannoitevalikoimaa.");

// The reductions of one nutrient with the berry options: P at most 20 in
// application 2 and none in 3; P and K shortfalls move on only with
// chkSiirraKesaan.
QString MarjanVahennykset(tVahennysSyote s, bool siirraKesaan);

// The support limits N, P, K: the total N limit and the P mean with their
// corrections, and the K needs of the grid summed with the K correction; all
// 0 without a crop, N rule or P mean.
std::array<int, 3> MarjanTarveYhteensa(bool kasviValittu, const tMarjanNTarve* nTarve,
                                       int pKeskiarvo, int kTarveSumma, int euKorjausN,
                                       int euKorjausP, int korjausK);

// Supply N, P, K: the fertilizer nutrients (not rounded) less the negative
// manure labels (support-side N and P, recommendation-side K) plus the
// trace elements.
std::array<int, 3> MarjanSaanti(const std::array<double, 3>& lannoitteet, int ympLantaN,
                                int ympLantaP, int lantaK, const std::array<double, 3>& hivenet);

struct tMarjanSiirtyvat {
  QString n, p, k;
};
// Next year: P and K as supply - limit ("+0;-0;0"); N "0", or the manure's
// carried N ("+0;-0") when the parcel has manure entries.
tMarjanSiirtyvat MarjanSiirtyvat(const std::array<int, 3>& saanti, const std::array<int, 3>& raja,
                                 bool lantaa, int lannanSeurVuodenEuN);
// The same texts of next year's figures as the window shows them, for a
// stored plan too.
tMarjanSiirtyvat MarjanSiirtyvatTekstit(int p, int k, bool lantaa, int n);

}  // namespace ralvo
