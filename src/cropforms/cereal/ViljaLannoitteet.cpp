// SPDX-License-Identifier: MIT
// The cereal window's fertilizer decisions.
#include "cropforms/cereal/ViljaLannoitteet.h"

#include <algorithm>
#include <cmath>

#include "cropforms/frame/CropPlanningFrame.h"
#include "cropforms/frame/StockPreview.h"
#include "plandb/tLohko.h"
#include "plandb/tViljaSuunnitelma.h"
#include "platform/text/FixedText.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"

namespace ralvo {
namespace {

// Decides what happens around the cereal window's two fertilizer slots. The needs in the window
// state determine which question comes before the choice; the answer then goes into the shared
// slot arrays and into a caption. For an autumn-sown crop TotNsyys, TotP and TotK belong to the
// autumn slot and TotN to the spring slot, and the tests, the one-fertilizer request and the skip
// boxes all follow that split. Keys are positions in the catalogue, and an unknown one appears as
// "-".
const QString kEiVakilannoitetta = QStringLiteral("Ei väkilannoitetta");

QString lannoitteenLyhenne(int avain) {
  const tLannoite* l = ViljanLannoite(avain);
  return l ? text::rtrim(l->lyhenne.str()) : QStringLiteral("-");
}

// Int(value - nutrient / 100 x kg + 0.5), at least 0.
int vahennaLannoite2(int arvo, float pitoisuus, float kg) {
  // The decimal product: 2.9 % of 500 kg is 14.5, where the singles' 14.500001
  // took 30 kg to 15 instead of 16.
  const double annettu = text::shownDecimal(pitoisuus) / 100 * text::shownDecimal(kg);
  // The floor covers oversupply: a need of 10 less 27 % of 50 kg, 13.5, would be negative and
  // becomes 0.
  return std::max(0, int(text::roundFigure(arvo - annettu)));
}

}  // namespace

const tLannoite* ViljanLannoite(int avain) {
  // Position 0 is never handed out, because key 0 means no fertilizer.
  if (avain <= 0 || avain >= int(gLannoitteet.size())) return nullptr;
  return &gLannoitteet[avain];
}

// The order of the tests counts: all needs zero must be caught before the one-season test, which
// would also match it. For an autumn-sown crop, TotNsyys 30 with TotN 0 gives VainToinen. For a
// spring-sown crop, N 5, P 3 and K 5 are still Merkityksetön, while N 6 leads to the choice.
tEnnenValintaa EnnenLannoitteenValintaa(const tViljaTila& t) {
  if (t.syysvilja) {
    if (t.TotNsyys == 0 && t.TotN == 0 && t.TotP == 0 && t.TotK == 0)
      return tEnnenValintaa::KaikkiNolla;
    if (t.TotN == 0 || (t.TotNsyys == 0 && t.TotP == 0 && t.TotK == 0))
      return tEnnenValintaa::VainToinen;
  }
  if (t.TotN <= 0 && t.TotP <= 0 && t.TotK <= 0) return tEnnenValintaa::KaikkiNolla;
  if (!t.syysvilja && t.TotN <= 5 && t.TotK <= 5 && t.TotP <= 3)
    return tEnnenValintaa::Merkityksetön;
  return tEnnenValintaa::Valitse;
}

QString EnnenValintaaKysymys(tEnnenValintaa vaihe) {
  switch (vaihe) {
    case tEnnenValintaa::KaikkiNolla:
      return QStringLiteral("Onko kaikkien ravinteiden tarve 0 ?");
    case tEnnenValintaa::VainToinen:
      return QStringLiteral(
          "Kevät- tai syyslannoituksessa on ravinteiden tarve 0.\nValitaan vain toinen lannoite.");
    case tEnnenValintaa::Merkityksetön:
      return QStringLiteral(
          "Ravinnetarve on merkityksettömän pieni. Jätetäänkö lannoite valitsematta?");
    case tEnnenValintaa::Valitse:
      break;
  }
  return {};
}

void EiLannoitetta1(tViljaTila& t) {
  t.lblLannoite = kEiVakilannoitetta;
  TyhjennaLannoitepaikka(0);
  if (t.syysvilja) TyhjennaLannoitepaikka(1);
}

// Picks the slot whose season still needs something. TotN 80 with no autumn needs gives slot 1
// with N 80 and P and K 0. If both seasons or neither have a need, the slot stays -1.
tVainToinen VainToisenPyynto(const tViljaTila& t) {
  tVainToinen p;
  const int syys = t.TotNsyys + t.TotP + t.TotK;
  if (t.TotN == 0 && syys != 0)
    p = {0, float(t.TotNsyys), float(t.TotP), float(t.TotK)};
  else if (t.TotN != 0 && syys == 0)
    p = {1, float(t.TotN), 0, 0};
  return p;
}

void AsetaVainToinen(tViljaTila& t, const tVainToinen& pyynto, int avain, float kg) {
  // A request without a slot must stop here, as -1 would index outside the slot arrays.
  if (pyynto.paikka < 0) return;
  t.lblLannoite = VainToisenTeksti(pyynto.paikka, avain, kg);
  // The slots are 0 and 1, so 1 - paikka is the other one.
  TyhjennaLannoitepaikka(1 - pyynto.paikka);
  gValittuLannoite[pyynto.paikka] = std::int16_t(avain);
  gValittuLannoiteKg[pyynto.paikka] = kg;
}

QString VainToisenTeksti(int paikka, int avain, float kg) {
  const QString teksti = lannoitteenLyhenne(avain) + text::strShown(kg);
  return paikka == 0 ? teksti + QStringLiteral("/ Ei väkilan.")
                     : QStringLiteral("Ei väkilan./ ") + teksti;
}

QString LannoitteenTeksti(int avain, float kg, bool syysvilja, int kevatAvain, float kevatKg) {
  const tLannoite* l = ViljanLannoite(avain);
  QString s = l ? l->nimi.str().trimmed() + QStringLiteral(" ") + text::rtrim(l->NPK.str())
                : QStringLiteral("-");
  s += QStringLiteral(",") + text::strShown(kg);
  // The spring part is added for an autumn-sown crop alone; otherwise the spring key and amount
  // are ignored.
  if (syysvilja)
    s += QStringLiteral(" /  ") + lannoitteenLyhenne(kevatAvain) + text::strShown(kevatKg);
  return s + QStringLiteral(" kg/ha");
}

QString Lannoite2Teksti(int avain, float kg) {
  const tLannoite* l = ViljanLannoite(avain);
  const QString nimi =
      l ? l->nimi.str().trimmed() + QStringLiteral(" ") + l->NPK.str() : QStringLiteral("-");
  return nimi + text::strShown(kg) + QStringLiteral(" kg/ha");
}

// Slot and caption are set even for an unknown key, but the needs are reduced only when the
// catalogue has the entry and fertilizer 1 is not ticked. Example: 100 kg of a fertilizer with 20
// % N takes TotN from 60 to 40.
void AsetaLannoite2(tViljaTila& t, int avain, float kg) {
  gValittuLannoite[1] = std::int16_t(avain);
  gValittuLannoiteKg[1] = kg;
  t.lblLannoite2 = Lannoite2Teksti(avain, kg);
  const tLannoite* l = ViljanLannoite(avain);
  if (t.chkLannoite || !l) return;
  t.TotN = vahennaLannoite2(t.TotN, l->n, kg);
  t.TotP = vahennaLannoite2(t.TotP, l->p, kg);
  t.TotK = vahennaLannoite2(t.TotK, l->k, kg);
}

void EnnakoiViljanVarastot() {
  const tViljaSuunnitelma& s = gViljaSuunnitelma;
  // Both stored slots: a spring crop's fertilizer 2 is in the plan's use too.
  const tLannoitepaikka talletetut[] = {{s.lanInd, s.lanKg}, {s.syysvilInd, s.syysvilKg}};
  EnnakoiLannoitevarastot(gLohko.Pala, talletetut, 2);
}

// Records "none" as a decision, so the box ends up ticked although the slot is empty. The
// eiLasketa flag is held up during the changes and then returned to its earlier value, before the
// next-year corrections run once.
void EiLannoitetta_Click(tViljaTila& t, int indeksi) {
  const bool tagi = t.eiLasketa;
  t.eiLasketa = true;
  if (indeksi == 0) {
    t.chkLannoite = false;
    t.lblLannoite = kEiVakilannoitetta;
    TyhjennaLannoitepaikka(0);
    t.chkLannoite = true;
    if (t.syysvilja) TyhjennaLannoitepaikka(1);
  } else {
    t.lblLannoite2 = kEiVakilannoitetta;
    TyhjennaLannoitepaikka(1);
    t.chk2Lannoite = true;
  }
  t.eiLasketa = tagi;
  LaskeSiirtyvatRavinteet(t);
}

// Skipping a season works by zeroing its needs. Unticking both boxes brings the needs back through
// the recalculation.
QString chkSyysviljaEiLannoitetta_Click(tViljaTila& t, int indeksi, bool ruksi) {
  auto& ruudut = t.chkSyysviljaEiLannoitetta;
  ruudut[std::size_t(indeksi)] = ruksi;
  if (!t.syysvilja) {
    ruudut = {};
    return QStringLiteral("Et ole valinnut viljelykasviksi syysviljaa.");
  }
  if (ruudut[0] && ruudut[1]) {
    // The boxes exclude each other and the latest click wins. The sums are renewed first because
    // the earlier tick had zeroed its own season: going from box 0 to box 1 must restore the
    // autumn needs before TotN is cleared.
    ruudut[std::size_t(1 - indeksi)] = false;
    LaskeTarveYhteensa(t);
  }
  if (ruudut[1]) {
    t.TotN = 0;
    t.totNollattu[0] = false;
  } else if (ruudut[0]) {
    t.TotNsyys = t.TotP = t.TotK = 0;
    t.totNollattu[1] = t.totNollattu[2] = t.totNollattu[3] = false;
  } else {
    LaskeTarveYhteensa(t);
  }
  return {};
}

}  // namespace ralvo
