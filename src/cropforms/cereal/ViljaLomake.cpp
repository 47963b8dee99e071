// SPDX-License-Identifier: MIT
// The cereal window's fill from a stored plan and its store on OK.
#include <optional>

#include "cropforms/cereal/ViljaLajike.h"
#include "cropforms/cereal/ViljaLannoitteet.h"
#include "cropforms/cereal/ViljaPerustelut.h"
#include "cropforms/cereal/ViljaTallennus.h"
#include "cropforms/companions/LajikeN.h"
#include "cropforms/frame/CropPlanNote.h"
#include "cropforms/frame/CropPlanningFrame.h"
#include "cropforms/frame/TuntemattomatArvot.h"
#include "inputs/ManureUse.h"
#include "plandb/CropRowLimits.h"
#include "plandb/NameLists.h"
#include "plandb/clsColLanta.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLohko.h"
#include "plandb/tSiemenSuunnitelma.h"
#include "planwindow/PlanWindowState.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"
#include "rules/LANNOITA_maskit.h"

namespace ralvo {
namespace {

// Moves a cereal plan between its stored row and the window state, in both directions. Filling
// checks the stored indexes, replays the stored choices through the click handlers with eiLasketa
// raised, lays the row's limits over the result and builds the captions last. Storing goes the
// other way and completes the row with the mask of allowed fertilizers, the fertilizer names and
// nutrients, and the justification texts. Manure, the parcel and its samples are read from
// globals, so these must belong to the same plan as the row.
QString viljanLannoiteNimi(int avain, const QString& erotin) {
  const tLannoite* l = ViljanLannoite(avain);
  if (!l) return QStringLiteral("Ei lannoitetta");
  return l->nimi.str().trimmed().left(30) + erotin + l->NPK.str();
}

}  // namespace

// Works on a copy, so the stored row keeps its values. Each list index is checked against the
// number of choices, and a fertilizer key is passed with its kilograms and its lookup result.
// ilmoita comes after all the checks, so one call covers every finding.
tViljaSuunnitelma ViljanHyvaksytytIndeksit(const tViljaSuunnitelma& talletettu) {
  tViljaSuunnitelma s = talletettu;
  TuntemattomatArvot tuntemattomat;
  tuntemattomat.indeksi(s.KasviList, gViljakasvit.size(), QStringLiteral("kasvi"));
  tuntemattomat.indeksi(s.Esikasvi, gEsikasvit.size(), QStringLiteral("esikasvi"));
  tuntemattomat.indeksi(s.alue, 3, QStringLiteral("alue"));
  tuntemattomat.indeksi(s.maalajiryhma, 3, QStringLiteral("maalajiryhmä"));
  tuntemattomat.lannoite(s.lanInd, s.lanKg, ViljanLannoite(s.lanInd));
  tuntemattomat.lannoite(s.syysvilInd, s.syysvilKg, ViljanLannoite(s.syysvilInd));
  tuntemattomat.ilmoita();
  return s;
}

void TallennaFrmViljat(const tViljaTila& t, tViljaSuunnitelma& s) {
  s.sallitutLan = MuodostaSallittujenMaski();
  // This must come before the steps below, which read the fertilizer keys and lannanKaytto from s
  // and may then replace the memo and the manure caption.
  TallennaViljaTilaan(t, s);
  // OK refused a memo that does not fit; the writer would cut it.
  if (!TallennaLantaJaMuistilappu(gLannat, t.lblLanta, t.muistilappu, s))
    s.txtMuistilappu = t.muistilappu.left(kMuistilapunPituus);
  // The cereal row keeps the window's caption also without manure.
  if (s.lannanKaytto == 0) s.lblLanta = t.lblLanta;
  const auto pitoisuudet = [](int avain) -> std::optional<LannoitteenPitoisuudet> {
    const tLannoite* l = ViljanLannoite(avain);
    if (!l) return std::nullopt;
    return LannoitteenPitoisuudet{l->n, l->p, l->k};
  };
  const auto l1 = pitoisuudet(s.lanInd);
  const auto l2 = pitoisuudet(s.syysvilInd);
  // A key without a fertilizer is passed as a null pointer. The other pointers look into l1 and
  // l2, so those must live until the call is over.
  AsetaLannoitteidenRavinteet(s, l1 ? &*l1 : nullptr, l2 ? &*l2 : nullptr);
  s.lanNimi0 = viljanLannoiteNimi(s.lanInd, QStringLiteral("  "));
  s.lanNimi1 = viljanLannoiteNimi(s.syysvilInd, QStringLiteral(" "));
  const tPerustelunTiedot d = ViljanPerustelunTiedot(t);
  // The open plan's version picks the wording: 5 takes MuodostaPerustelut, 4 the older texts.
  const bool uusi = text::val(gSuunnitelmaikkuna.msSuunnitelmanVersio) >= 5;
  const tViljaPerustelut p = uusi ? MuodostaPerustelut(t, d) : MuodostaPerustelutVanhaVersio(t, d);
  s.txtEuSeliteN = p.n;
  s.txtEuSeliteP = p.p;
}

tPerustelunTiedot ViljanPerustelunTiedot(const tViljaTila& t) {
  return {t.lblTarkennuksenTyyppi, t.lblLajikeN.left(20), gLohkonNaytteet.naytteidenLkm(),
          gLohko.p.str()};
}

// Writes both texts into gViljaSuunnitelma as well as returning them, N first and P after an empty
// line. Without a crop it returns the message and leaves the plan's texts as they are.
QString PerusteleViljanLannoitus(const tViljaTila& t) {
  if (t.kasvi == 0)
    return QStringLiteral("Ravinnetarve voidaan laskea vasta kun kasvi on valittu.");
  const tViljaPerustelut p = MuodostaPerustelut(t, ViljanPerustelunTiedot(t));
  gViljaSuunnitelma.txtEuSeliteN = p.n;
  gViljaSuunnitelma.txtEuSeliteP = p.p;
  return p.n + QStringLiteral("\n\n") + p.p;
}

void ViljanLannoiteotsikot(const tViljaSuunnitelma& s, tViljaTila& t) {
  const bool eka = s.lanInd != 0, toka = s.syysvilInd != 0;
  // The captions as the choices wrote them while planning.
  if (s.syysvilja != 0) {
    // An autumn-sown crop has one caption for both fertilizers. When only one is chosen,
    // VainToisenTeksti gets its slot number: 0 for lanInd, 1 for syysvilInd.
    if (eka && toka)
      t.lblLannoite = LannoitteenTeksti(s.lanInd, s.lanKg, true, s.syysvilInd, s.syysvilKg);
    else if (eka)
      t.lblLannoite = VainToisenTeksti(0, s.lanInd, s.lanKg);
    else if (toka)
      t.lblLannoite = VainToisenTeksti(1, s.syysvilInd, s.syysvilKg);
    else
      t.lblLannoite = QStringLiteral("Ei väkilannoitetta");
    t.lblLannoite2.clear();
    return;
  }
  t.lblLannoite = eka ? LannoitteenTeksti(s.lanInd, s.lanKg, false, 0, 0)
                      : QStringLiteral("Ei väkilannoitetta");
  // The second caption has three outcomes: the fertilizer, the no-fertilizer text when lan2Ruutu
  // is set without a choice, or nothing.
  if (toka)
    t.lblLannoite2 = Lannoite2Teksti(s.syysvilInd, s.syysvilKg);
  else
    t.lblLannoite2 = s.lan2Ruutu ? QStringLiteral("Ei väkilannoitetta") : QString();
}

void TaytaFrmViljat(const tViljaSuunnitelma& talletettu, tViljaTila& t) {
  const tViljaSuunnitelma s = ViljanHyvaksytytIndeksit(talletettu);
  t.chkSiirtyvaKonNolla = false;
  // While this is up, LaskeTarveYhteensa and LaskeSiirtyvatRavinteet return at once. Otherwise a
  // handler that reached LaskeTarveYhteensa would clear fertilizer choices and recount sums from a
  // half-filled state.
  t.eiLasketa = true;
  AsetaSallitutMaskista(s.sallitutLan.str());
  t.alue = s.alue;
  t.maalajiryhma = s.maalajiryhma;
  t.lblTarkennuksenTyyppi = s.iNTarkennuksenTyyppi;
  t.lblNtarkennus = s.iNtarkennusKg;
  t.lblEuNtarkennus = s.iEuNtarkennusKg;
  KasviList_Click(t, s.KasviList);
  // The variety N in force when the plan was stored.
  gLajikeNValinta.lajike = s.lajikenimi;
  gLajikeNValinta.lajikeN = s.lajikeN;
  gLajikeNValinta.lajikeEuN = s.lajikeYmpN;
  t.lblLajikeN = s.lajikenimi;
  if (s.ruutuLajikeN == 1) {
    SovitaLajikkeenN(t);
    // The stored soil type and area go in after SovitaLajikkeenN, so they stand whatever that call
    // put there.
    t.msValitunLajikkeenMaalajiryhma = s.sLajikkeenMaalaji;
    t.msValitunLajikkeenAlue = s.sLajikkeenAlue;
  }
  chkSuojavilja_Click(t, s.suojavilja != 0);
  Esikasvi_Click(t, s.Esikasvi);
  chkPoutivuus_Click(t, s.poutivuus != 0);
  chkMyohainenKylvo_Click(t, s.myohainenKylvo != 0);
  chkMultavuus_Click(t, s.Multavuus != 0);
  chkKorrensaade_Click(t, s.korrenvahvistaja != 0);
  t.satotaso = s.voimaperaisyys;
  AsetaSatotasokorjaukset(t);
  TaytaViljaTilasta(s, t);
  // The P limit and next year's P by the row's one rule, whichever version
  // stored it.
  const CropRowLimits r = cropRowLimits(s, gLannoitteet);
  // lblEuLanta holds manure as a negative figure, so lblEuP is what remains: a limit of 15 with 10
  // kg of manure P gives 5. The carried amounts change sign, so a nextEuP of 4 becomes -4 in the
  // state.
  t.tarveEuP = r.limitP;
  t.lblEuP = r.limitP + t.lblEuLanta[1];
  t.lblSeurVuodenEuP = -r.nextEuP;
  t.txtseurVuodenP = -r.nextP;
  t.eiLasketa = true;
  if (s.lannanKaytto > 0 && gLannat.LevityskertojenLkm() > 0) {
    t.lblLanta = gLannat.LannanCaption();
    t.lantaPainikkeet = true;
  } else {
    // The caption the window showed: a plan that never had manure keeps its.
    t.lblLanta = s.lannanKaytto == 0 ? s.lblLanta : QStringLiteral(" - ");
    t.lantaPainikkeet = false;
  }
  t.lblSiemen =
      t.chkSiemen ? ViljanSiemenTeksti(gSiemenSuunnitelma, QStringLiteral(" / ")) : QString();
  ViljanLannoiteotsikot(s, t);
  t.muistilappu = MuistilappuTallennetusta(s.txtMuistilappu, s.lannanKaytto);
  // Sums are allowed again only here, and then just the supply is counted, so the needs and limits
  // taken from the row stay as filled.
  t.eiLasketa = false;
  LaskeRavinnesaanti(t);
  t.lblHivenet = t.chkHivenet ? NaytaHivenlannoitus(t.hivenet) : QStringLiteral("-");
}

// An empty first variety gives an empty text even if the second has a name. Otherwise a named
// second one is joined with erotin, in the form "A, 200 kg/ha / B, 50 kg/ha".
QString ViljanSiemenTeksti(const tSiemenSuunnitelma& siemen, const QString& erotin) {
  const QString eka = siemen.lajike0.str().trimmed();
  if (eka.isEmpty()) return {};
  const auto kg = [](float arvo) { return text::strShown(arvo).trimmed(); };
  QString teksti = eka + QStringLiteral(", ") + kg(siemen.kgHa0) + QStringLiteral(" kg/ha");
  const QString toka = siemen.lajike1.str().trimmed();
  if (!toka.isEmpty())
    teksti += erotin + toka + QStringLiteral(", ") + kg(siemen.kgHa1) + QStringLiteral(" kg/ha");
  return teksti;
}

}  // namespace ralvo
