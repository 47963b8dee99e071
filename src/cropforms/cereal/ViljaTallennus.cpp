// SPDX-License-Identifier: MIT
// The binding of the cereal window's state to its plan record.
#include "cropforms/cereal/ViljaTallennus.h"

#include <cstdint>

#include "cropforms/companions/LajikeN.h"
#include "cropforms/frame/CropPlanBinding.h"
#include "cropforms/frame/CropPlanningFrame.h"
#include "frame/PERUS.h"
#include "plandb/NameLists.h"
#include "plandb/clsColLanta.h"

namespace ralvo {
namespace {

// A whole-number field bound both ways; negated: the record holds -value.
struct ViljaSidos {
  // Pointers to members let one table row serve both directions, so TallennaViljaTilaan and
  // TaytaViljaTilasta walk the same list and cannot disagree about a field or its sign. With
  // negatoitu, a state value of 12 is stored as -12 and comes back as 12.
  std::int16_t tViljaSuunnitelma::*tietue;
  int tViljaTila::*tila;
  bool negatoitu = false;
};

// The record keeps a check box as a 16-bit number, not as a bool, so these fields need a table of
// their own with a conversion each way.
struct ViljaRuutuSidos {
  std::int16_t tViljaSuunnitelma::*tietue;
  bool tViljaTila::*tila;
};

using S = tViljaSuunnitelma;
using T = tViljaTila;

// Fields that keep the same place for autumn- and spring-sown crops.
const ViljaSidos kViljaSidokset[] = {
    {&S::alue, &T::alue},
    {&S::maalajiryhma, &T::maalajiryhma},
    {&S::KasviList, &T::kasvi},
    {&S::Esikasvi, &T::esikasvi},
    {&S::voimaperaisyys, &T::satotaso},
    {&S::TotNsyys, &T::TotNsyys},
    {&S::TotN, &T::TotN},
    {&S::TotP, &T::TotP},
    {&S::TotK, &T::TotK},
    {&S::multavuusEuN, &T::lblEuMultavuus},
    {&S::myohKylvoEuN, &T::lblEuMyohainenKylvo},
    {&S::poutivuusEuN, &T::lblEuPoutivuus},
    {&S::edVuodenN, &T::txtEdVuodenN},
    {&S::edVuodenEuN, &T::txtEdVuodenEuN},
    {&S::edVuodenP, &T::txtEdVuodenP},
    {&S::edVuodenEuP, &T::txtEdVuodenEuP},
    {&S::edVuodenK, &T::txtEdVuodenK},
    {&S::seurVuodenN, &T::txtSeurVuodenN, true},
    {&S::seurVuodenP, &T::txtseurVuodenP, true},
    {&S::seurVuodenK, &T::txtSeurVuodenK, true},
    {&S::seurVuodenEuN, &T::lblSeurVuodenEuN, true},
    {&S::seurVuodenEuP, &T::lblSeurVuodenEuP, true},
    {&S::tarveNsvKevat, &T::tarveNsvKevat},
    {&S::tarveN, &T::tarveN},
    {&S::tarveP, &T::tarveP},
    {&S::tarveK, &T::tarveK},
    {&S::tarveEuNsvKevat, &T::tarveEuNsvKevat},
    {&S::tarveEuN, &T::tarveEuN},
    {&S::tarveEuP, &T::tarveEuP},
};

// chkHivenet is not in this table because it travels with the trace elements, and lannanPPoikkeus
// is copied by itself because its record field is assigned without conversion.
const ViljaRuutuSidos kViljaRuudut[] = {
    {&S::suojavilja, &T::chkSuojavilja},
    {&S::Multavuus, &T::chkMultavuus},
    {&S::korrenvahvistaja, &T::chkKorrensaade},
    {&S::poutivuus, &T::chkPoutivuus},
    {&S::myohainenKylvo, &T::chkMyohainenKylvo},
    {&S::siemenenKaytto, &T::chkSiemen},
    {&S::ruutuYmpN, &T::chkYmpN},
    {&S::ruutuYmpP, &T::chkYmpP},
    {&S::ruutuLajikeN, &T::chkLajikeN},
    {&S::ruutuYmpEhdonMukaan, &T::chkVaihdaYmp},
    {&S::lanRuutu, &T::chkLannoite},
    {&S::lan2Ruutu, &T::chk2Lannoite},
};

// A check box as the record keeps it: ticked 1.
std::int16_t viljaRuutuArvo(bool ruksi) {
  // The fill takes any nonzero value as ticked, so the 1 matters only to other readers of the
  // record.
  return ruksi ? std::int16_t(1) : std::int16_t(0);
}

}  // namespace

// Besides the state this reads the globals gLannat, gLajikeNValinta and gValittuLannoite with its
// amounts, so they must belong to the same plan as t when it is called.
void TallennaViljaTilaan(const tViljaTila& t, tViljaSuunnitelma& s) {
  for (const auto& b : kViljaSidokset) {
    const int arvo = t.*b.tila;
    // The state holds int and the record 16 bits, so a value has to lie within -32768..32767 to
    // come back unchanged.
    s.*b.tietue = std::int16_t(b.negatoitu ? -arvo : arvo);
  }
  for (const auto& r : kViljaRuudut) s.*r.tietue = viljaRuutuArvo(t.*r.tila);
  // The crop kind is kept as -1 for yes, unlike the check boxes with their 1. TaytaViljaTilasta
  // compares with 0 and reads either form.
  s.syysvilja = t.syysvilja ? std::int16_t(-1) : std::int16_t(0);
  s.txtKasvilaji = t.kasviNimi.left(25);
  s.txtEsikasvi = gEsikasvit.value(t.esikasvi).left(25);
  s.lannanKaytto = gLannat.LevityskertojenLkm();
  s.bLannan15kgP = t.lannanPPoikkeus;
  // An autumn-sown crop keeps its autumn manure N in the spring slot's
  // place of a spring-sown one, and the spring N apart.
  if (t.syysvilja) {
    // LantaKg[3] is the autumn N and LantaKg[0] the spring N, both negative as reductions. With
    // -20 and -35 the record gets lantaN 20 and lantaNsvKevat 35.
    s.lantaN = std::int16_t(-t.LantaKg[3]);
    s.lantaNsvKevat = std::int16_t(-t.LantaKg[0]);
    s.lantaEuN = std::int16_t(-t.lblEuLanta[2]);
    s.lantaEuNsvKevat = std::int16_t(-t.lblEuLanta[0]);
  } else {
    s.lantaN = std::int16_t(-t.LantaKg[0]);
    // Written as 0 rather than skipped, so that a record which earlier held an autumn-sown crop
    // does not keep its spring part.
    s.lantaNsvKevat = 0;
    s.lantaEuN = std::int16_t(-t.lblEuLanta[0]);
    s.lantaEuNsvKevat = 0;
  }
  s.lantaP = std::int16_t(-t.LantaKg[1]);
  s.lantaK = std::int16_t(-t.LantaKg[2]);
  s.lantaEuP = std::int16_t(-t.lblEuLanta[1]);
  // The record names its fields by nutrient while the array runs N, P, autumn N, hence the index
  // order 0, 2, 1. TaytaViljaTilasta does not read these limits, nor those of the previous crop
  // and yield level, back into the state.
  s.kasviEuNke = std::int16_t(t.lblEuKasvilaji[0]);
  s.kasviEuNsy = std::int16_t(t.lblEuKasvilaji[2]);
  s.kasviEuP = std::int16_t(t.lblEuKasvilaji[1]);
  s.esikasviEuNke = std::int16_t(t.lblEuEsikasvi[0]);
  s.esikasviEuNsy = std::int16_t(t.lblEuEsikasvi[2]);
  s.voimaperaisyysN = std::int16_t(t.lblEuVoimaperaisyys[0]);
  s.voimaperaisyysP = std::int16_t(t.lblEuVoimaperaisyys[1]);
  // Stored with the point the plan files have always held.
  s.txtVoimaperaisyys = PilkkuPisteeksi(t.satotasoMerkit[2]).left(3);
  TallennaTarkennus({t.lblTarkennuksenTyyppi, t.lblNtarkennus, t.lblEuNtarkennus, t.lblAnalyysi,
                     t.lblNAnalyysinSelite},
                    s);
  TallennaHivenet(t.chkHivenet, t.hivenet, s);
  s.lajikenimi = t.lblLajikeN.left(20);
  s.lajikeN = gLajikeNValinta.lajikeN;
  s.lajikeYmpN = gLajikeNValinta.lajikeEuN;
  s.sLajikkeenMaalaji = t.msValitunLajikkeenMaalajiryhma;
  s.sLajikkeenAlue = t.msValitunLajikkeenAlue;
  s.sKasvinsuojelu = t.lblKasvinsuojelu;
  s.lanInd = gValittuLannoite[0];
  s.lanKg = gValittuLannoiteKg[0];
  s.syysvilInd = gValittuLannoite[1];
  s.syysvilKg = gValittuLannoiteKg[1];
}

void LaskeJaljellaOlevatRajat(tViljaTila& t) {
  // Reductions are already negative, so everything is added. A crop limit of 100, a previous-crop
  // effect of -10 and manure of -30, with the rest 0, leave 60.
  t.lblEuN = t.lblEuKasvilaji[0] + t.txtEdVuodenEuN + t.lblEuEsikasvi[0] + t.lblEuMultavuus +
             t.lblEuLanta[0] + t.lblEuVoimaperaisyys[0] + t.lblEuMyohainenKylvo + t.lblEuPoutivuus +
             t.lblEuNtarkennus;
  // The window's one P limit, also for a plan stored with the table's limit
  // under the manure-P exception.
  t.lblEuP = ViljanPRaja(t) + t.lblEuLanta[1];
  // Autumn N has a smaller sum: last year's correction, the yield level and the conditions count
  // towards lblEuN alone.
  t.lblEuSyysN = t.lblEuKasvilaji[2] + t.lblEuEsikasvi[2] + t.lblEuLanta[2];
}

// The crop, previous-crop and yield parts of the limit column are not filled here, yet the closing
// sum reads them. They must therefore be in the state before the call.
void TaytaViljaTilasta(const tViljaSuunnitelma& s, tViljaTila& t) {
  // The earlier tag is kept and put back at the end, so a caller that already fills under the tag
  // does not have it cleared midway.
  const bool ennen = t.eiLasketa;
  t.eiLasketa = true;
  for (const auto& b : kViljaSidokset) {
    const int arvo = s.*b.tietue;
    t.*b.tila = b.negatoitu ? -arvo : arvo;
  }
  for (const auto& r : kViljaRuudut) t.*r.tila = s.*r.tietue != 0;
  // The crop kind has to be known before the manure values, since it decides which slot lantaN and
  // lantaEuN belong to.
  t.syysvilja = s.syysvilja != 0;
  if (t.syysvilja) {
    t.LantaKg[3] = -s.lantaN;
    t.LantaKg[0] = -s.lantaNsvKevat;
    t.lblEuLanta[2] = -s.lantaEuN;
    t.lblEuLanta[0] = -s.lantaEuNsvKevat;
  } else {
    t.LantaKg[0] = -s.lantaN;
    // An autumn amount left from a previously shown plan would otherwise stay in the state of a
    // spring-sown crop.
    t.LantaKg[3] = 0;
    t.lblEuLanta[0] = -s.lantaEuN;
    t.lblEuLanta[2] = 0;
  }
  t.LantaKg[1] = -s.lantaP;
  t.LantaKg[2] = -s.lantaK;
  t.lblEuLanta[1] = -s.lantaEuP;
  t.lannanPPoikkeus = s.bLannan15kgP;
  const tTarkennuskentat tarkennus = TarkennusTietueesta(s);
  t.lblTarkennuksenTyyppi = tarkennus.tyyppi;
  t.lblNtarkennus = tarkennus.kg;
  t.lblEuNtarkennus = tarkennus.euKg;
  t.lblAnalyysi = tarkennus.analyysi;
  t.lblNAnalyysinSelite = tarkennus.selite;
  t.chkHivenet = s.chkHivenet != 0;
  t.hivenet = HivenetTietueesta(s);
  t.lblKasvinsuojelu = s.sKasvinsuojelu;
  gValittuLannoite[0] = s.lanInd;
  gValittuLannoiteKg[0] = s.lanKg;
  gValittuLannoite[1] = s.syysvilInd;
  gValittuLannoiteKg[1] = s.syysvilKg;
  // Runs last because it adds up the manure, refinement and correction values filled above.
  LaskeJaljellaOlevatRajat(t);
  t.eiLasketa = ennen;
}

}  // namespace ralvo
