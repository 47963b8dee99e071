// SPDX-License-Identifier: MIT
// The grassland window's fertilizer choice, reset, store, fill and view texts.
#include "cropforms/grassland/NurmiTallennus.h"
#include "cropforms/frame/TuntemattomatArvot.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>

#include "cropforms/frame/CropPlanBinding.h"
#include "cropforms/frame/CropPlanNote.h"
#include "cropforms/frame/CropPlanningFrame.h"
#include "cropforms/frame/CropPlanningWindow.h"
#include "inputs/ManureUse.h"
#include "plandb/CropRowLimits.h"
#include "plandb/NameLists.h"
#include "plandb/clsColLanta.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLannoite.h"
#include "plandb/tLohko.h"
#include "plandb/tSiemenSuunnitelma.h"
#include "planwindow/PlanWindowState.h"
#include "platform/text/FixedText.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"
#include "rules/LANNOITA_maskit.h"
#include "rules/LANNOITA_taulukot.h"
#include "rules/LannoitteenValinta.h"
#include "rules/lannoita2007.h"
#include "rules/lannoita2007_vahennetty.h"

namespace ralvo {

namespace {

// Carries a grassland plan between three forms: the window state tNurmiTila, the stored record
// tNurmiSuunnitelma and the texts of the read-only view. The choice functions write into the
// state's grid and then recompute reductions and supply, while reset, store and fill also work on
// the shared manure list, fertilizer slots and seed plan. The fill first replaces unknown stored
// values, then replays the input handlers with recomputing held back, and last lays the stored
// sums over the result. This limit cuts both explanation texts built for the record.
constexpr int kNurmenPerustelunPituus = 240;

const tLannoite* nurmenLannoite(int avain) {
  // Key 0 stands for no fertilizer, so it gives null just like a negative key or one past the end
  // of the table; callers test the pointer instead of the key.
  if (avain <= 0 || avain >= int(gLannoitteet.size())) return nullptr;
  return &gLannoitteet[size_t(avain)];
}

std::int16_t nurmiRuksi(bool b) {
  return b ? 1 : 0;
}

// The fertilizer of a slot as the view shows it: name, analysis, kg/ha.
QString nurmenNakymanLannoite(int avain, float kg) {
  const tLannoite* l = nurmenLannoite(avain);
  if (!l) return {};
  return l->nimi.str().trimmed() + QStringLiteral(" ") + l->NPK.str() + text::strShown(kg) +
         QStringLiteral(" kg/ha");
}

}  // namespace

// ---------------------------------------------------------------- choice

tNurmenLannoitepyynto NurmenLannoitepyynto(const tNurmiTila& t, int k) {
  return KerranLannoitepyynto(t.ruudukko, k);
}

void NurmenKertaIlmanLannoitetta(tNurmiTila& t, int k) {
  gLannoitevalinta.kasvi = QStringLiteral("NIL");
  KertaIlmanLannoitetta(t.ruudukko, k);
}

QString NurmenLannoitteenOtsikko(int avain, float kg) {
  return KerranLannoitteenOtsikko(avain, kg);
}

void NurmenLannoiteValittu(tNurmiTila& t, int k, int avain, float kg) {
  // The choice goes into the grid first. After it come the question about applications k + 1 and
  // later, the manure-P exception, the reductions from k, and last the supply.
  KerranLannoiteValittu(t.ruudukko, k, avain, kg);
  KysyMyohempienPeruutus(t.ruudukko, k, k + 1);
  // The need totals are renewed here only when the cancelling answers -1; with another answer they
  // stay as they are.
  if (PeruutaLannanPPoikkeus(t, true) == -1) FRMLaskeTarveYhteensa(t, true);
  LaskeVahennyksetKerrasta(t, k);
  FRMLaskeRavinnesaanti(t);
}

int TaydennykselleKertoja(const tNurmiTila& t) {
  return TaydennykselleKertoja(t.ruudukko);
}

void NurmenTaydennysValittu(tNurmiTila& t, int k, int avain, float kg) {
  // Reductions are recomputed from k only, so the rows of earlier applications stay as they were;
  // supply and next year's carry-over follow.
  AsetaTaydennyslannoite(t.ruudukko, k, avain, kg);
  LaskeVahennyksetKerrasta(t, k);
  LaskeNurmenSaantiJaSiirtyvat(t);
}

void NurmenTaydennysPoistettu(tNurmiTila& t) {
  // Read before the removal, because the rows must be recomputed from the application the
  // fertilizer belonged to. The clamp keeps the row valid: a field of 0 gives 1.
  const int k = std::clamp(t.ruudukko.miTaydennysKerralle, 1, 3);
  PoistaTaydennyslannoite(t.ruudukko);
  LaskeVahennyksetKerrasta(t, k);
  LaskeNurmenSaantiJaSiirtyvat(t);
}

// ---------------------------------------------------------------- seed and trace elements

QString NurmenSiemenTeksti(const tSiemenSuunnitelma& s) {
  QString teksti;
  // The first seed is trimmed only at its end, the second at both ends. When only the second is
  // named, the text still begins with its two blanks.
  const QString eka = text::rtrim(s.lajike0.str());
  if (!eka.trimmed().isEmpty())
    teksti = eka + QStringLiteral(", ") + text::cstr(s.kgHa0) + QStringLiteral(" kg/ha");
  const QString toka = s.lajike1.str().trimmed();
  if (!toka.isEmpty())
    teksti += QStringLiteral("  ") + toka + QStringLiteral(", ") + text::cstr(s.kgHa1) +
              QStringLiteral(" kg/ha");
  return teksti;
}

bool NurmenHivenetKysytaan(const tNurmiTila& t) {
  const tKolmenKerranRuudukko& r = t.ruudukko;
  // Hidden boxes decide at once. Otherwise only shown applications count: an unticked box of a
  // hidden application 3 raises no question.
  if (r.lannoiteruudutPiilossa) return true;
  for (int k = 0; k < 3; ++k)
    if (r.kertaNakyy(k) && !r.lannoiteRuksi[size_t(k)]) return true;
  return false;
}

HivenetLannoitteista NurmenLannoitteidenHivenet() {
  return ValittujenLannoitteidenHivenet(3);
}

void NurmenHivenetMuuttui(tNurmiTila& t, bool ruksi, const TraceFertilization& h) {
  t.chkHivenet = ruksi;
  t.lblHivenet = ruksi ? NaytaHivenlannoitus(h) : QStringLiteral("-");
  // The amounts are copied whatever the box says, so on unticking the caller must pass an emptied
  // h. They are set before the last call, which sums the supply.
  t.mdHiventenN = h.mdHiventenN;
  t.mdHiventenP = h.mdHiventenP;
  t.mdHiventenK = h.mdHiventenK;
  LaskeNurmenSaantiJaSiirtyvat(t);
}

// ---------------------------------------------------------------- reset

QString NurmiOtsikko() {
  return IkkunanOtsikko(QStringLiteral("Nurmet"));
}

namespace {

void tyhjennaNurmiTila(tNurmiTila& t) {
  // The old state is handed to UusiTila as the source of what the new one keeps, then overwritten
  // whole; a value needed later must be read before this.
  t = UusiTila(t);
}

}  // namespace

void NollaaFrmNurmet(tNurmiTila& t) {
  tyhjennaNurmiTila(t);
  // The last plan's trace elements go with it, before the supply is summed.
  t.mdHiventenN = t.mdHiventenP = t.mdHiventenK = 0;
  t.eiLasketa = true;
  NollaaSiemensuunnitelma(gSiemenSuunnitelma);
  // Slots count from 0: 0 to 2 belong to applications 1 to 3, and the loop takes one more beyond
  // them.
  for (int i = 0; i < 4; ++i) TyhjennaLannoitepaikka(i);
  PoistaTaydennyslannoite(t.ruudukko);
  gLannat.PoistaKaikkiLannat();
  // Area and soil group choose the row of the N limits, so both are set before a crop can be
  // picked and a need computed.
  t.alue = gSuunnitelmaikkuna.pubViljelyvyohyke;
  t.maalajiryhma = HaeLannoitusMaalajiryhma(gLohko.Maalaji.str());
  t.monivuotinenKaytossa = t.mbTilallaLannan15KgP;
  t.eiLasketa = false;
  // Index 0 takes the branch for no crop: it sets the harvests back to one, hides the fertilizer
  // boxes and computes no need.
  lstKasvi_Click(t, 0);
  // Set again because the click for no crop has just switched it off.
  t.monivuotinenKaytossa = t.mbTilallaLannan15KgP;
  // The click for no crop returns with this flag still raised, and while it is up
  // LaskeNurmenTarpeet does nothing. Without this line a later change of input would not be
  // computed.
  t.valinta = false;
  LaskeNurmenSaantiJaSiirtyvat(t);
}

// ---------------------------------------------------------------- OK

bool NurmeltaPuuttuuLannoite(const tNurmiTila& t) {
  return KerraltaPuuttuuLannoite(t.ruudukko);
}

void NurmenPuuttuvatIlmanLannoitetta(tNurmiTila& t) {
  PuuttuvatIlmanLannoitetta(t.ruudukko);
}

std::array<QString, 4> NurmenTarkistukset(const tNurmiTila& t) {
  // The place in the array tells which check spoke, and an empty text means it did not apply; keep
  // the positions when changing a check.
  std::array<QString, 4> v;
  // One kilo over the limit is let through: with a limit of 100, a supply of 101 passes and more
  // than that is reported.
  if (t.lblEuSaantiYht[0] > t.lblEuTarveYht[0] + 1)
    v[0] = QStringLiteral("Typen saanti lohkolla ylittää ymp. tuen rajan. Korjaatko lannoitusta.");
  // P of one application, fertilizer and manure together. The slot counts from 0 but the manure
  // list from 1, hence the pairs (1, 2) and (2, 3); nutrient 1 is P.
  const auto kerranP = [](int paikka, int kerta) {
    return double(PaikanRavinne(paikka, 1)) + gLannat.LannanEuRavinteet(1, std::int16_t(kerta));
  };
  // Exactly 20 kg still passes.
  if (kerranP(1, 2) > 20)
    v[1] = QStringLiteral(
        "Fosforin saanti 2. lannoituksessa ylittää ymp. tuen rajan (max. 20kg). Korjaatko "
        "lannoitusta.");
  // When grass is being established this check is skipped; otherwise P above zero at application 3
  // is enough to report.
  if (kerranP(2, 3) > 0 && !Perustetaan(t))
    v[2] = QStringLiteral(
        "Fosforin saanti 3. lannoituksessa ylittää ymp. tuen rajan. P-lannoitusta ei lainkaan "
        "sallita. Korjaatko lannoitusta.");
  if (text::val(t.lblSeurVuodenEuP) > 10)
    v[3] =
        QStringLiteral("Seuraavalle vuodelle siirtyy runsas fosforimäärä. Korjaatko lannoitusta?");
  return v;
}

tNurmenPerustelut MuodostaNurmenPerustelut(const tNurmiTila& t, int naytteita,
                                           const QString& pLuokka) {
  const auto kg = [](int v) { return text::str(v) + QStringLiteral("kg"); };
  QString p = QStringLiteral("Fosfori. ");
  // When the manure exception sets the P limit, it replaces the rule, the fertility class and the
  // base amount. Last year's correction and next year's are still written after it.
  if (NurmenPoikkeusAsettaaPRajan(t)) {
    p += QStringLiteral("Lannankäytön poikkeus, %1kg lannan P:a").arg(NurmenPoikkeusKg(t));
  } else {
    if (t.mbKaytaVahennettyaLannoitusta) {
      p += QStringLiteral(" Vähennetty lannoitus: ");
    } else {
      // Needed only as an output argument; the explanation uses the rule text r alone.
      short yhteensa = 0;
      QString r;
      HaeNurmenPRaja(pLuokka, t.kasviNimi, Korjuukerrat(t), t.tuotantomuoto, Perustetaan(t),
                     yhteensa, r);
      if (!r.isEmpty()) p += r + QStringLiteral(". ");
    }
    // A single sample is named by its class; with another count, 0 included, the text speaks of an
    // average over that many samples.
    if (naytteita == 1)
      p += QStringLiteral("Viljavuusluokan '") + pLuokka.trimmed() + QStringLiteral("' mukaan");
    else
      p += QString::number(naytteita) + QStringLiteral(" näytteen keskiarvona");
    // The limit in the state already includes last year's correction, so it is taken off here and
    // shown separately. A limit of 18 with a correction of 3 gives 15kg, then the correction, then
    // 18kg as the total.
    p += kg(t.lblEuTarveYht[1] - t.txtEdVuodenEuKorjaus[1]);
  }
  if (t.txtEdVuodenEuKorjaus[1] != 0)
    p += QStringLiteral(". Ed.vuoden korjauserä ") + edVuodenTeksti(t.txtEdVuodenEuKorjaus[1]) +
         QStringLiteral("kg") + QStringLiteral(". Yhteensä ") +
         QString::number(t.lblEuTarveYht[1]) + QStringLiteral("kg");
  // The state holds the carry-over with the opposite sign to the one printed, as in the record. P
  // is written even when it is zero, whereas N below is left out then.
  p += QStringLiteral(". Seur. vuoden korjaus ") +
       siirtyvaTeksti(-lukuTekstista(t.lblSeurVuodenEuP)) + QStringLiteral("kg.");

  QString n = QStringLiteral("Typpi. ");
  QString r;
  short yhteensa = 0;
  // Reduced fertilization goes before extensive grassland, the same precedence as in
  // NurmenNTeksti. The extensive branch leaves r empty and writes its own wording into n.
  if (t.mbKaytaVahennettyaLannoitusta) {
    HaeVahennettyNurmenNRaja(t.alue, t.maalajiryhma, t.kasviNimi, t.tuotantomuoto, Korjuukerrat(t),
                             yhteensa, t.perustaminen[0], t.perustaminen[1],
                             text::cint(text::val(t.lblTarkennuksenTyyppi)),
                             text::val(t.lblAnalyysi), r);
  } else if (t.mbLaajaperainenNurmituotanto) {
    QString selitys;
    if (OnkoLaajaperainenNurmi(t.kasviNimi, t.tuotantomuoto, selitys))
      n += QStringLiteral(" ") + selitys + t.kasviNimi;
    else
      n += QStringLiteral(
               " Kasvi jota ei ole mainittu laajaperäisen nurmituotannon sopimuksessa. Lannoitus "
               "on normaali. ") +
           t.kasviNimi;
  } else {
    NurmenNTeksti(t, yhteensa);
    // Only the rule text r is kept from this call; the limits it returns are dropped. The false
    // stands for extensive grassland, which the branch above has already ruled out.
    HaeNurmenNRaja(t.alue, t.maalajiryhma, t.kasviNimi, t.tuotantomuoto, Korjuukerrat(t), yhteensa,
                   t.perustaminen[0], t.perustaminen[1],
                   text::cint(text::val(t.lblTarkennuksenTyyppi)), text::val(t.lblAnalyysi), false,
                   r);
  }
  n += r + QStringLiteral(", ") + QString::number(Korjuukerrat(t)) +
       QStringLiteral(" korjuukertaa") +
       (Perustetaan(t) ? QStringLiteral("+perustaminen") : QString()) + QStringLiteral(". ");
  static const QStringList alueet{QStringLiteral("E-Suomi"), QStringLiteral("K-Suomi"),
                                  QStringLiteral("P-Suomi")};
  static const QStringList maat{QStringLiteral(", savimaat."), QStringLiteral(", k-kiv. maat."),
                                QStringLiteral(", elop. maat.")};
  // value() gives an empty text for an index outside the list, so an unset area or soil group
  // leaves a gap instead of reading past the end.
  n += alueet.value(t.alue) + maat.value(t.maalajiryhma);
  if (text::val(t.lblTarkennuksenTyyppi) != 0)
    n += QStringLiteral(" N-lannoituksen tarkennus ") + t.lblEuNtarkennus + QStringLiteral("kg.");
  n += QStringLiteral(" Yht.") + kg(t.lblEuTarveYht[0] - t.txtEdVuodenEuKorjaus[0]);
  if (t.txtEdVuodenEuKorjaus[0] != 0)
    n += QStringLiteral(". Ed. vuoden korjauserä: ") + edVuodenTeksti(t.txtEdVuodenEuKorjaus[0]) +
         QStringLiteral("kg");
  if (lukuTekstista(t.lblSeurVuodenEuN) != 0)
    n += QStringLiteral(". Seur.vuoden korjaus: ") +
         siirtyvaTeksti(-lukuTekstista(t.lblSeurVuodenEuN)) + QStringLiteral("kg (lannan N)");
  n += QStringLiteral(".");
  // Each text is cut at its end, so in a long explanation the totals and corrections, written
  // last, are the first to go. N comes first in the struct although P is built first.
  return {n.left(kNurmenPerustelunPituus), p.left(kNurmenPerustelunPituus)};
}

// ---------------------------------------------------------------- store

bool TallennaFrmNurmet(const tNurmiTila& t, const QString& muistilappu, tNurmiSuunnitelma& s) {
  // Must stay the first step: this is the only place that can refuse, and everything after it
  // writes to the record.
  if (!TallennaLantaJaMuistilappu(gLannat, t.lblLantaselite, muistilappu, s)) return false;
  TallennaTarkennus(
      {std::int16_t(text::cint(text::val(t.lblTarkennuksenTyyppi))),
       text::cint(text::val(t.lblNtarkennus)), text::cint(text::val(t.lblEuNtarkennus)),
       text::val(t.lblAnalyysi), t.lblNAnalyysinSelite},
      s);
  s.sallitutLan = MuodostaSallittujenMaski();
  s.alue = std::int16_t(t.alue);
  s.maalajiryhma = std::int16_t(t.maalajiryhma);
  s.KasviList = std::int16_t(t.kasvi);
  // The name is kept for the view, which prints it as stored; the fill goes by the index
  // KasviList.
  s.txtKasvilaji = t.kasviNimi.left(25);
  s.iNurmiOnMonivuotinen = nurmiRuksi(t.chkKasviOnMonivuotinen);
  // Without a crop the state holds -1 here, which is stored as 0.
  s.optTuotantomuoto = std::int16_t(std::max(t.tuotantomuoto, 0));
  // The state counts harvests from 1, the record from 0: three harvests are stored as 2, and the
  // fill passes that number straight to optKorjuukerrat_Click.
  s.korjuukerrat = std::int16_t(std::max(t.korjuukerrat - 1, 0));
  s.optIka = std::int16_t(t.ika);
  s.iPerustaminenKesalla = nurmiRuksi(t.perustaminen[0]);
  s.iPerustaminenSyksylla = nurmiRuksi(t.perustaminen[1]);
  s.sPerustVuosi = t.txtPerustamisvuosi.trimmed().left(4);
  s.chkYmpN = nurmiRuksi(t.chkYmpN);
  s.chkYmpP = nurmiRuksi(t.chkYmpP);
  s.chkKorjausYmpMukaan = nurmiRuksi(t.chkKorjausYmpMukaan);
  s.siemenenKaytto = nurmiRuksi(t.chkSiemen);
  s.sKasvinsuojelu = t.lblKasvinsuojelu.left(60);
  TallennaEdVuodenKorjaukset(t.txtEdVuodenKorjaus, t.txtEdVuodenEuKorjaus, s);
  TallennaRuudukko(t.ruudukko, s);
  TallennaSummat(t.lblLanta, t.lblYmpLanta, t.lblTarveYht, t.lblSaantiYht, s);
  s.lblEuTarveYhtN = std::int16_t(t.lblEuTarveYht[0]);
  s.lblEuTarveYhtP = std::int16_t(t.lblEuTarveYht[1]);
  s.lblEuSaantiYhtN = std::int16_t(t.lblEuSaantiYht[0]);
  s.lblEuSaantiYhtP = std::int16_t(t.lblEuSaantiYht[1]);
  // Negated on the way in and again in the fill: a state value of 8 is stored as -8 and comes back
  // as 8. Changing one side alone would turn surplus into shortage.
  s.txtSeurVuodenN = std::int16_t(-lukuTekstista(t.txtSeurVuodenN));
  s.txtSeurVuodenP = std::int16_t(-lukuTekstista(t.txtSeurVuodenP));
  s.txtSeurVuodenK = std::int16_t(-lukuTekstista(t.txtSeurVuodenK));
  s.lblSeurVuodenEuN = std::int16_t(-lukuTekstista(t.lblSeurVuodenEuN));
  s.lblSeurVuodenEuP = std::int16_t(-lukuTekstista(t.lblSeurVuodenEuP));
  s.bLannan15kgP = t.poikkeus15;
  s.bLannan20kgP = t.poikkeus20;
  s.bLannan30kgP = t.poikkeus30;
  s.bRuutuLannanP = t.chkSalli15kgLannanP;
  KirjaaPerustelut(&MuodostaNurmenPerustelut, t, s);
  return true;
}

// ---------------------------------------------------------------- fill

tNurmiSuunnitelma NurmenHyvaksytytArvot(const tNurmiSuunnitelma& talletettu) {
  return HyvaksytytArvot(talletettu, [](tNurmiSuunnitelma& s, TuntemattomatArvot& tuntemattomat) {
    // Each limit is the length of the list, so valid values run from 0 to one less: harvests 0 to
    // 2, stored one below their number, and the supplementary application 0 to 3, where 0 means
    // none.
    tuntemattomat.indeksi(s.KasviList, gNurmikasvit.size(), QStringLiteral("kasvi"));
    tuntemattomat.indeksi(s.optTuotantomuoto, 3, QStringLiteral("tuotantomuoto"));
    tuntemattomat.indeksi(s.korjuukerrat, 3, QStringLiteral("korjuukerrat"));
    tuntemattomat.indeksi(s.optIka, 2, QStringLiteral("ikä"));
    tuntemattomat.indeksi(s.alue, 3, QStringLiteral("alue"));
    tuntemattomat.indeksi(s.maalajiryhma, 3, QStringLiteral("maalajiryhmä"));
    tuntemattomat.indeksi(s.lan4Kerralle, 4, QStringLiteral("täydennyslannoituskerta"));
    tuntemattomat.lannoite(s.lan1Ind, s.lan1Kg, nurmenLannoite(s.lan1Ind));
    tuntemattomat.lannoite(s.lan2Ind, s.lan2Kg, nurmenLannoite(s.lan2Ind));
    tuntemattomat.lannoite(s.lan3Ind, s.lan3Kg, nurmenLannoite(s.lan3Ind));
    tuntemattomat.lannoite(s.lan4Ind, s.lan4Kg, nurmenLannoite(s.lan4Ind));
    // Must follow the fertilizer checks, since they may just have emptied the slot; without a
    // supplementary fertilizer its application number means nothing.
    if (s.lan4Ind == 0) s.lan4Kerralle = 0;
  });
}

QString TaytaFrmNurmet(const tNurmiSuunnitelma& talletettu, tNurmiTila& t) {
  const tNurmiSuunnitelma s = NurmenHyvaksytytArvot(talletettu);
  tyhjennaNurmiTila(t);
  // Raised before the first handler: LaskeNurmenTarpeet then returns at once, so replaying the
  // clicks neither replaces the stored needs nor clears the fertilizer slots.
  t.eiLasketa = true;
  AsetaSallitutMaskista(s.sallitutLan.str());
  const tTarkennuskentat tk = TarkennusTietueesta(s);
  t.lblTarkennuksenTyyppi = QString::number(tk.tyyppi);
  t.lblNtarkennus = QString::number(tk.kg);
  t.lblEuNtarkennus = QString::number(tk.euKg);
  t.lblAnalyysi = text::str(tk.analyysi).trimmed();
  t.lblNAnalyysinSelite = tk.selite;
  t.alue = s.alue;
  t.maalajiryhma = s.maalajiryhma;
  // The crop goes first among the clicks, because its handler resets production form, harvests,
  // age and establishing. Each later click restores one of them.
  lstKasvi_Click(t, s.KasviList);
  t.chkKasviOnMonivuotinen = s.iNurmiOnMonivuotinen != 0;
  t.monivuotinenKaytossa = t.mbTilallaLannan15KgP;
  // Comes before the harvests and age, since this handler puts both back to defaults. It is
  // skipped where the crop offers no such choice, which keeps the -1 of no crop.
  if (t.tuotantomuotoKaytossa) optTuotantomuoto_Click(t, s.optTuotantomuoto);
  // Comes before the establishing boxes, because changing the harvests clears them.
  optKorjuukerrat_Click(t, s.korjuukerrat);
  optIka_Click(t, s.optIka);
  // A stored plan is no user's click: what the harvests refuse goes quietly.
  chkPerustaminen_Click(t, 1, s.iPerustaminenSyksylla != 0, false);
  // Should both be stored as set, this second tick takes off the first, so they never end up
  // ticked together.
  chkPerustaminen_Click(t, 0, s.iPerustaminenKesalla != 0, false);
  t.txtPerustamisvuosi = s.sPerustVuosi;
  t.chkYmpN = s.chkYmpN != 0;
  t.chkYmpP = s.chkYmpP != 0;
  t.chkSiemen = s.siemenenKaytto != 0;
  // The label is made from the shared seed plan, so that plan must be read before this fill runs.
  t.lblSiemen = t.chkSiemen ? NurmenSiemenTeksti(gSiemenSuunnitelma) : QString();
  t.chkHivenet = s.chkHivenet != 0;
  {
    const TraceFertilization h = HivenetTietueesta(s);
    t.lblHivenet = t.chkHivenet ? NaytaHivenlannoitus(h) : QStringLiteral("-");
    t.mdHiventenN = h.mdHiventenN;
    t.mdHiventenP = h.mdHiventenP;
    t.mdHiventenK = h.mdHiventenK;
  }
  t.lblKasvinsuojelu = s.sKasvinsuojelu;
  EdVuodenKorjauksetTietueesta(s, t.txtEdVuodenKorjaus, t.txtEdVuodenEuKorjaus);
  t.miSiirtynytK = gLohko.edVuodenK;
  LaskeLannanRavinteet(t);
  // Placed after LaskeLannanRavinteet so that the stored sums are the ones that stand; the minus
  // undoes the reversed sign of the record.
  t.lblLanta = {-s.lantaN, -s.lantaP, -s.lantaK};
  t.lblYmpLanta = {-s.lantaEuN, -s.lantaEuP};
  t.chkKorjausYmpMukaan = s.chkKorjausYmpMukaan != 0;
  // With this box ticked, the N and P of the ordinary rows follow the environmental ones, so both
  // sets must be filled by now. K has no environmental value and keeps its own.
  if (t.chkKorjausYmpMukaan) {
    t.txtEdVuodenKorjaus[0] = t.txtEdVuodenEuKorjaus[0];
    t.txtEdVuodenKorjaus[1] = t.txtEdVuodenEuKorjaus[1];
    t.lblLanta[0] = t.lblYmpLanta[0];
    t.lblLanta[1] = t.lblYmpLanta[1];
  }
  TaytaRuudukko(t.ruudukko, s);
  // Needs the grid filled, since it judges an application by its amounts.
  NaytaTyhjatKerrat(t.ruudukko);
  t.lblTarveYht = {s.lblTarveYhtN, s.lblTarveYhtP, s.lblTarveYhtK};
  t.lblEuTarveYht = {s.lblEuTarveYhtN, s.lblEuTarveYhtP};
  t.lblSaantiYht = {s.lblSaantiYhtN, s.lblSaantiYhtP, s.lblSaantiYhtK};
  t.lblEuSaantiYht = {s.lblEuSaantiYhtN, s.lblEuSaantiYhtP};
  // The P limit and next year's P by the row's one rule, whichever version
  // stored it.
  const CropRowLimits r = cropRowLimits(s, gLannoitteet);
  t.lblEuTarveYht[1] = r.limitP;
  // Mind the order of the five: P, environmental P, K, N, environmental N. Only the environmental
  // P comes from the limits above; the others are the record's own.
  KirjoitaSiirtyvat(t, {-s.txtSeurVuodenP, -r.nextEuP, -s.txtSeurVuodenK, -s.txtSeurVuodenN,
                        -s.lblSeurVuodenEuN});
  TarkistaKertojenLamput(t);
  TaytaLannanPPoikkeus(t, s.bRuutuLannanP, s.bLannan15kgP, s.bLannan20kgP, s.bLannan30kgP);
  // Lowered only after the last stored value is in place. The crop click leaves valinta raised
  // when the plan has no crop, so it is cleared here too.
  t.valinta = false;
  t.eiLasketa = false;
  return MuistilappuTallennetusta(s.txtMuistilappu, s.lannanKaytto);
}

// ---------------------------------------------------------------- view

tNaytaNurmiTekstit NaytaNurmiTekstit(const tNurmiSuunnitelma& s) {
  tNaytaNurmiTekstit v;
  v.lblLohko = NakymanLohko();
  v.lblKasvi = s.txtKasvilaji;
  // Stored harvests count from 0, so a stored 1 is shown as 2.
  v.lblTuotantomuoto = (s.optTuotantomuoto == 0   ? QStringLiteral("Säilörehu")
                        : s.optTuotantomuoto == 1 ? QStringLiteral("Laidun")
                                                  : QStringLiteral("Kuivaheinä")) +
                       QStringLiteral(",") + text::str(s.korjuukerrat + 1) +
                       QStringLiteral(" korjuukertaa");
  // The remark about the memo depends on the character U+00BB being in it, while muistilappuOn
  // further down only asks whether the memo has text.
  if (s.lannanKaytto != 0)
    v.lblLanta =
        s.lblLanta +
        (s.txtMuistilappu.contains(QChar(0xBB)) ? QStringLiteral(" +muistilappu.") : QString());
  else
    v.lblLanta = QStringLiteral("Ei käytetä");
  const std::int16_t ind[3] = {s.lan1Ind, s.lan2Ind, s.lan3Ind};
  const float kg[3] = {s.lan1Kg, s.lan2Kg, s.lan3Kg};
  const std::int16_t ruutu[3] = {s.lan1ruutu, s.lan2Ruutu, s.lan3ruutu};
  for (size_t i = 0; i < 3; ++i) {
    // The box decides first: unticked shows a dash even if a fertilizer is stored. Ticked shows
    // the fertilizer, or the caption for none when the slot is empty or its key unknown.
    if (ind[i] != 0 && ruutu[i] != 0 && nurmenLannoite(ind[i]))
      v.lblLannoite[i] = nurmenNakymanLannoite(ind[i], kg[i]);
    else if (ruutu[i] != 0)
      v.lblLannoite[i] = kEiVakilannoitetta;
    else
      v.lblLannoite[i] = QStringLiteral("-");
  }
  // Shown only when slot, box and a known key all agree; the text then starts with the application
  // number, such as 2:lle.
  if (s.lan4Ind != 0 && s.lan4ruutu != 0 && nurmenLannoite(s.lan4Ind))
    v.lblTaydennyslannoite = QString::number(s.lan4Kerralle) + QStringLiteral(":lle ") +
                             nurmenNakymanLannoite(s.lan4Ind, s.lan4Kg);
  else
    v.lblTaydennyslannoite = QStringLiteral("-");
  v.lblSiemen = SiemenNakymassa(s.siemenenKaytto);
  v.lblHivenet = HivenlannoitusNakymassa(s);
  const auto luku = [](int x) { return QString::number(x); };
  const auto siirtyva = [](int x) { return korjausTeksti(x); };
  v.lblSaanti = {luku(s.lblSaantiYhtN), luku(s.lblSaantiYhtP), luku(s.lblSaantiYhtK)};
  v.lblEusaanti = {luku(s.lblEuSaantiYhtN), luku(s.lblEuSaantiYhtP)};
  v.lblTarve = {luku(s.lblTarveYhtN), luku(s.lblTarveYhtP), luku(s.lblTarveYhtK)};
  // Limits and carry-over are taken from the same row rule the fill uses, so that view and window
  // agree on the P limit.
  const CropRowLimits r = cropRowLimits(s, gLannoitteet);
  v.lblEuTarve = {luku(r.limitN), luku(r.limitP)};
  v.lblSeurVuodelle = {siirtyva(-r.nextN), siirtyva(-r.nextP), siirtyva(-r.nextK)};
  v.lblSeurVuodelleEu = {siirtyva(-r.nextEuN), siirtyva(-r.nextEuP)};
  v.muistilappuOn = !s.txtMuistilappu.isEmpty();
  return v;
}

}  // namespace ralvo
