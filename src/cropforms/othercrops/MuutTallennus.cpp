// SPDX-License-Identifier: MIT
// The other-crops window's reset, store, fill, justification and view texts.
#include "cropforms/othercrops/MuutTallennus.h"
#include "cropforms/frame/TuntemattomatArvot.h"

#include <QStringList>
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
#include "rules/lannoita2007_vahennetty.h"

namespace ralvo {

namespace {

// Both justification texts are cut to this many characters at the very end, so a long one loses
// its tail, where the total and next year's correction stand.
constexpr int kMuunPerustelunPituus = 240;

// A key is a direct index into gLannoitteet. Key 0 means no choice and gives null just like a
// negative key or one past the end; callers that must tell these apart look at the key itself. The
// pointer is into the global list, so it holds only as long as the list is not resized.
const tLannoite* muunLannoite(int avain) {
  if (avain <= 0 || avain >= int(gLannoitteet.size())) return nullptr;
  return &gLannoitteet[avain];
}

// The name is cut to 30 characters but the NPK text after it is kept whole. A key without a
// fertilizer gives an empty string, not a placeholder.
QString muunLannoitteenNimi(int avain) {
  const tLannoite* l = muunLannoite(avain);
  if (!l) return {};
  return l->nimi.str().trimmed().left(30) + QStringLiteral("  ") + l->NPK.str();
}

std::int16_t ruksi(bool b) {
  return b ? 1 : 0;
}

// The seed caption of the window and the view.
QString siemenenTeksti(const text::FixedText<40>& nimi, float kg, const QString& erotin) {
  // The unit comes from the caller with its own spacing: the window passes it with a leading
  // space, the view without one.
  return nimi.str().trimmed() + QStringLiteral(", ") + text::strShown(kg).trimmed() + erotin;
}

// The comparison is exact, so the caller trims the stored name first.
bool ruokaperunaNakymassa(const QString& kasvi) {
  return kasvi == u"Ruokaperuna" || kasvi == u"Tärkkelysperuna" ||
         kasvi == u"Ruokateollisuusperuna";
}

}  // namespace

// ---------------------------------------------------------------- justification

tMuutPerustelut MuodostaMuutPerustelut(const tMuutTila& t, int naytteita, const QString& pLuokka) {
  // Builds both texts from the window state alone, except for the sample count and P class given
  // as arguments. Index 0 of the EU arrays is N and index 1 is P.
  const QString kasvi = MuunKasvinNimi(t.kasvi);
  // A crop that passes OnkoKumina is written as "Siemenmausteet" in both texts instead of by its
  // list name.
  const bool kumina = OnkoKumina(kasvi);
  const bool vahennetty = MuutVahennetty(t);
  const bool vapaa = t.kasvi == muutkasvi::Vapaa;
  const bool poikkeus = LannanPPoikkeusKaytossa(t);
  const auto kg = [](int v) { return QString::number(v) + QStringLiteral("kg"); };

  QString p = vapaa ? QStringLiteral("Käyttäjän antama P:n tukiraja ") + kg(t.txtEuVapaa[1]) +
                          QStringLiteral(".")
                    : QStringLiteral("Fosfori. ");
  if (vahennetty) p += QStringLiteral(" Vähennetty lannoitus. ");
  p += (kumina ? QStringLiteral(" Siemenmausteet") : kasvi) + QStringLiteral(". ");
  // The manure P exception takes the place of the soil-sample wording. Only 20 and 30 have a text
  // of their own; any other poikkeusP falls to the 15 kg text.
  if (poikkeus) {
    if (t.poikkeusP == 20)
      p += QStringLiteral("Fosforin käytön poikkeus monivuot. nurmilla, 20kg lannan P");
    else if (t.poikkeusP == 30)
      p += QStringLiteral("Fosforin käytön poikkeus monivuot. nurmilla, 30kg lannan P");
    else
      p += QStringLiteral("Fosforin käytön poikkeus, 15kg lannan P");
  } else if (naytteita == 1) {
    // The class is named only for a single sample. Any other count, 0 included, takes the average
    // wording below, with the count written as it is.
    p += QStringLiteral("Viljavuusluokan '") + pLuokka.trimmed() + QStringLiteral("' mukaan ") +
         kg(t.lblEuKasvilaji[1]);
  } else {
    p += text::str(naytteita) + QStringLiteral(" näytteen keskiarvo ") + kg(t.lblEuKasvilaji[1]);
  }
  if (t.txtEdVuodenEuKorjaus[1] != 0)
    p += QStringLiteral(". Ed.vuoden korjaus ") + edVuodenTeksti(t.txtEdVuodenEuKorjaus[1]) +
         QStringLiteral("kg");
  // Under the exception the P total is left out; the N text always ends its sum with one.
  if (!poikkeus) p += QStringLiteral(". Yhteensä ") + kg(t.tarveEuP);
  // The state holds next year's correction with the opposite sign to the record, so the minus
  // gives the text the sign that is stored. This part is written even for 0, whereas the N text
  // drops a zero correction.
  p += QStringLiteral(". Seur. vuoden korjaus ") + siirtyvaTeksti(-t.lblSeurVuodenEuP) +
       QStringLiteral("kg.");

  QString n = vapaa ? QStringLiteral("Käyttäjän antama N:n tukiraja ") + kg(t.txtEuVapaa[0]) +
                          QStringLiteral(". ")
                    : QStringLiteral("Typpi. ");
  n += (kumina ? QStringLiteral("Siemenmausteet") : kasvi) + QStringLiteral(" ") +
       kg(t.lblEuKasvilaji[0]);
  if (vahennetty) {
    // The call fills all three variables, but the text uses only saanto. The limit itself is not
    // taken from here: the figures shown are the ones already in the state.
    short raja = 0, suositus = 0;
    QString saanto;
    HaeVahennettyMuunKasvinNRaja(t.alue, t.maalajiryhma, kasvi, MuutSatotaso(t), raja, suositus,
                                 saanto);
    n += QStringLiteral(". Vähennetty lannoitus, ") + saanto;
  }
  // Option 0 is 35 t and any other value 40 t, the same coding TaytaFrmMuut uses when it turns a
  // stored 35 or 40 back into the option.
  if (kasvi == u"Tärkkelysperuna" && !t.mbKaytaVahennettyaLannoitusta)
    n += QStringLiteral(" (satotaso ") +
         (t.optPerunanSatotaso == 0 ? QStringLiteral("35t") : QStringLiteral("40t")) +
         QStringLiteral(")");
  if (t.txtEdVuodenEuKorjaus[0] != 0)
    n += QStringLiteral(". Ed.vuoden korjauserä ") + edVuodenTeksti(t.txtEdVuodenEuKorjaus[0]) +
         QStringLiteral("kg");
  // The test is on the type, not on the amount, so a chosen adjustment of 0 kg is still mentioned.
  if (t.tarkennuksenTyyppi != 0)
    n += QStringLiteral(". N-lannoituksen tarkennus ") + korjausTeksti(t.lblEuNtarkennus) +
         QStringLiteral("kg");
  n += QStringLiteral(". Yhteensä ") + kg(t.tarveEuN);
  if (t.lblSeurVuodenEuN != 0)
    n += QStringLiteral(". Seur.vuoden korjaus ") + siirtyvaTeksti(-t.lblSeurVuodenEuN) +
         QStringLiteral("kg (lannan N)");
  n += QStringLiteral(".");
  // The order is N first, then P. The cut comes after everything is joined, so no part above needs
  // a length check.
  return {n.left(kMuunPerustelunPituus), p.left(kMuunPerustelunPituus)};
}

// ---------------------------------------------------------------- reset

QString MuutOtsikko() {
  return IkkunanOtsikko(QStringLiteral("Muut kasvit"));
}

namespace {

// A fresh state that keeps the plan window's settings and what lives with
// the loaded window.
void tyhjennaMuutTila(tMuutTila& t) {
  // The new state is built completely before t is overwritten, because t is both source and
  // target. A field that has to survive a reset and is not carried by UusiTila must be copied
  // here, or both the reset and the fill lose it.
  tMuutTila uusi = UusiTila(t);
  uusi.suunnitelmanVersio = t.suunnitelmanVersio;
  uusi.kuminaIlmoitusPois = t.kuminaIlmoitusPois;
  uusi.kuminaKysytty = t.kuminaKysytty;
  uusi.optPerunanSatotaso = t.optPerunanSatotaso;
  t = uusi;
}

}  // namespace

void NollaaFrmMuut(tMuutTila& t) {
  tyhjennaMuutTila(t);
  // The flag is up only while the inputs of the crop choice are set. It goes down before
  // MuutKasvi_Click, unlike in TaytaFrmMuut, where the choice runs with it up.
  t.eiLasketa = true;
  t.sallittujenMaski = MuodostaSallittujenMaski();
  TyhjennaLannoitepaikka(0);
  TyhjennaLannoitepaikka(1);
  // Region and soil group are set ahead of the crop choice, so the choice already finds this
  // parcel's values in the state.
  t.alue = gSuunnitelmaikkuna.pubViljelyvyohyke;
  t.maalajiryhma = HaeLannoitusMaalajiryhma(gLohko.Maalaji.str());
  t.eiLasketa = false;
  MuutKasvi_Click(t, 0);
  if (t.msSuunnittelutapa == u"Tarkennettu") t.chkYmpP = false;
  // These are cleared after the crop choice, so nothing it may have written to the sums stays in a
  // new plan.
  t.txtSumma = {};
  t.lblSaanti = {};
  t.lblEuSumma = {};
  t.lblEuSaanti = {};
  t.lblSeurVuodenEuN = t.lblSeurVuodenEuP = 0;
  t.txtSeurVuodenN = t.txtSeurVuodenP = t.txtSeurVuodenK = 0;
  PoistaLannatSuunnitelmasta(t);
  NollaaSiemensuunnitelma(gSiemenSuunnitelma);
  AsetaLannanPPoikkeus(t, 0);
  // Set after AsetaLannanPPoikkeus so that the flag ends up off whatever that call leaves in it.
  t.lannanPPoikkeus = false;
  t.lblKasvinsuojelu.clear();
  t.lblLannoite.clear();
  t.lblLannoite2.clear();
  // The warning lamps come last, because they must be judged from the finished state.
  TarkistaKaikkiVaroituslamput(t);
}

// ---------------------------------------------------------------- store

bool TallennaFrmMuut(const tMuutTila& t, const QString& muistilappu, tMuutSuunnitelma& s) {
  // The one step that can refuse comes first. Keep it ahead of the assignments, or a refused store
  // would leave a half-written record.
  if (!TallennaLantaJaMuistilappu(gLannat, t.lblLantaselite, muistilappu, s)) return false;

  TallennaTarkennus({std::int16_t(t.tarkennuksenTyyppi), t.lblNtarkennus, t.lblEuNtarkennus,
                     t.analyysi, t.analyysinSelite},
                    s);
  // The mask is built afresh here; the copy in t.sallittujenMaski, taken at reset or fill, is not
  // what gets stored.
  s.sallitutLannoitteet = MuodostaSallittujenMaski();
  s.alue = std::int16_t(t.alue);
  s.maalajiryhma = std::int16_t(t.maalajiryhma);
  TallennaEdVuodenKorjaukset(t.txtEdVuodenKorjaus, t.txtEdVuodenEuKorjaus, s);
  // The crop is kept twice: the fill restores it from the index, while the view shows the text.
  s.lstKasvi = std::int16_t(t.kasvi);
  s.txtKasvilaji = t.txtKasvilaji.left(50);
  s.lstEsikasvi = std::int16_t(t.esikasvi);
  s.txtEsikasvi = gEsikasvit.value(t.esikasvi).left(25);
  // A potato keeps the level its N rule used, and the caption the view shows.
  if (OnkoPeruna(MuunKasvinNimi(t.kasvi))) {
    s.optPerunanSatotaso = std::int16_t(MuutSatotaso(t));
    s.captPerunanSatotaso = QString::number(MuutSatotaso(t)) + QStringLiteral(" t/ha");
  } else {
    // For other crops the same field carries the number typed as yield level, and the fill writes
    // it back to txtSatotaso. The empty caption keeps a potato level from an earlier store out of
    // the view.
    s.optPerunanSatotaso = std::int16_t(text::val(t.txtSatotaso));
    s.captPerunanSatotaso.clear();
  }
  s.chkYmpP = ruksi(t.chkYmpP);
  s.chkVaihdaYmp = ruksi(t.chkVaihdaYmp);
  // The four special-fertilizer boxes are packed into one code, which ErikoislannoitteetKoodista
  // unpacks in the fill.
  s.chkErikoislannoite = ErikoislannoitteetKoodiksi(t);
  s.txtVapaaN = std::int16_t(t.txtVapaa[0]);
  s.txtVapaaP = std::int16_t(t.txtVapaa[1]);
  s.txtVapaaK = std::int16_t(t.txtVapaa[2]);
  s.txtEuVapaaN = std::int16_t(t.txtEuVapaa[0]);
  s.txtEuVapaaP = std::int16_t(t.txtEuVapaa[1]);
  // With the sign turned, a state value of -40 is stored as 40. The view relies on this when it
  // adds manure to the fertilizer amounts. Each minus here has its counterpart in TaytaFrmMuut, so
  // the two must change together.
  s.lblLantaN = std::int16_t(-t.lblLanta[0]);
  s.lblLantaP = std::int16_t(-t.lblLanta[1]);
  s.lblLantaK = std::int16_t(-t.lblLanta[2]);
  s.lblEuLantaN = std::int16_t(-t.lblEuLanta[0]);
  s.lblEuLantaP = std::int16_t(-t.lblEuLanta[1]);
  s.txtSeurVuodenN = std::int16_t(-t.txtSeurVuodenN);
  s.txtSeurVuodenP = std::int16_t(-t.txtSeurVuodenP);
  s.txtSeurVuodenK = std::int16_t(-t.txtSeurVuodenK);
  s.lblSeurVuodenEuN = std::int16_t(-t.lblSeurVuodenEuN);
  s.lblSeurVuodenEuP = std::int16_t(-t.lblSeurVuodenEuP);
  s.tarveN = std::int16_t(t.tarveN);
  s.tarveP = std::int16_t(t.tarveP);
  s.tarveK = std::int16_t(t.tarveK);
  s.tarveEuN = std::int16_t(t.tarveEuN);
  s.tarveEuP = std::int16_t(t.tarveEuP);
  s.txtSummaN = std::int16_t(t.txtSumma[0]);
  s.txtSummaP = std::int16_t(t.txtSumma[1]);
  s.txtSummaK = std::int16_t(t.txtSumma[2]);
  s.chkLannoite = ruksi(t.chkLannoite);
  // The chosen fertilizers live in the global slots, not in t, so the slots must still belong to
  // this window when it is stored.
  s.lanInd = gValittuLannoite[0];
  s.lanKg = gValittuLannoiteKg[0];
  s.lanNimi =
      muunLannoite(s.lanInd) ? muunLannoitteenNimi(s.lanInd) : QStringLiteral("Ei lannoitetta");
  s.chk2Lannoite = ruksi(t.chk2Lannoite);
  s.lan2Ind = gValittuLannoite[1];
  s.lan2Kg = gValittuLannoiteKg[1];
  s.lan2Nimi = muunLannoitteenNimi(s.lan2Ind);
  std::array<int, 3> saanti{};
  // chkLannoite governs both slots; chk2Lannoite plays no part in the sum. The rounding is done on
  // each slot's amount before adding, not once on the total. An empty slot adds nothing, and with
  // the box off all three figures are stored as 0.
  for (int paikka = 0; t.chkLannoite && paikka < 2; ++paikka)
    if (muunLannoite(gValittuLannoite[paikka]))
      for (int r = 0; r < 3; ++r) saanti[r] += pyoristaYlos(PaikanRavinneLukuna(paikka, r));
  s.saantiLanN = std::int16_t(saanti[0]);
  s.saantiLanP = std::int16_t(saanti[1]);
  s.saantiLanK = std::int16_t(saanti[2]);
  s.siemenenKaytto = ruksi(t.chkSiemen);
  s.sKasvinsuojelu = t.lblKasvinsuojelu.left(60);
  s.bLannan15kgP = t.lannanPPoikkeus;
  s.lblEuKasvilajiN = std::int16_t(t.lblEuKasvilaji[0]);
  s.lblEuKasvilajiP = std::int16_t(t.lblEuKasvilaji[1]);
  s.lblEuEsikasviN = std::int16_t(t.lblEuEsikasvi[0]);
  s.lblEuEsikasviP = std::int16_t(t.lblEuEsikasvi[1]);
  s.lblEuSatotasokorjaus = std::int16_t(t.lblEuSatotasokorjaus);
  // The function itself is handed over, since the sample count and P class it needs are not at
  // hand here.
  KirjaaPerustelut(&MuodostaMuutPerustelut, t, s);
  return true;
}

// ---------------------------------------------------------------- fill

tMuutSuunnitelma MuunHyvaksytytArvot(const tMuutSuunnitelma& talletettu) {
  return HyvaksytytArvot(talletettu, [](tMuutSuunnitelma& s, TuntemattomatArvot& tuntemattomat) {
    tuntemattomat.indeksi(s.lstKasvi, gMuutKasvit.size(), QStringLiteral("kasvi"));
    tuntemattomat.indeksi(s.lstEsikasvi, gEsikasvit.size(), QStringLiteral("esikasvi"));
    // Region and soil group have no list here, so their bound 3 is given in the place where the
    // crops give their list size.
    tuntemattomat.indeksi(s.alue, 3, QStringLiteral("alue"));
    tuntemattomat.indeksi(s.maalajiryhma, 3, QStringLiteral("maalajiryhmä"));
    std::array<bool, 4> ruudut{};
    // ruudut serves only to test the code; the fill decodes the accepted code again into the
    // state.
    if (!ErikoislannoitteetKoodista(s.chkErikoislannoite, ruudut)) {
      s.chkErikoislannoite = 0;
      tuntemattomat.lisaa(QStringLiteral("erikoislannoiteryhmä"));
    }
    // muunLannoite gives null for an empty slot as well as for an unknown key, so the key is
    // passed along with the pointer. The kilograms go with it because they belong to the same
    // choice.
    tuntemattomat.lannoite(s.lanInd, s.lanKg, muunLannoite(s.lanInd));
    tuntemattomat.lannoite(s.lan2Ind, s.lan2Kg, muunLannoite(s.lan2Ind));
  });
}

// The order matters: reset, then the crop and previous-crop choices as if made by hand, then the
// stored figures over what those choices left, and the P limit and the nutrient supply last.
// gLannat and gSiemenSuunnitelma must already hold this record's data.
QString TaytaFrmMuut(const tMuutSuunnitelma& talletettu, tMuutTila& t) {
  const tMuutSuunnitelma s = MuunHyvaksytytArvot(talletettu);
  tyhjennaMuutTila(t);
  t.eiLasketa = true;
  t.sallittujenMaski = MuodostaSallittujenMaski();
  t.alue = s.alue;
  t.maalajiryhma = s.maalajiryhma;
  // The option of a stored potato level, so the N rule uses that level. A
  // potato row that holds neither (an older plan's 0 or 30) gets 40 t, the
  // level the rule takes without 35 t: never the last parcel's choice.
  if (s.optPerunanSatotaso == 35)
    t.optPerunanSatotaso = 0;
  else if (s.optPerunanSatotaso == 40 || OnkoPeruna(MuunKasvinNimi(s.lstKasvi)))
    t.optPerunanSatotaso = 1;
  t.chkYmpP = s.chkYmpP != 0;
  // This runs before the texts, corrections and needs are read in, so the stored values have the
  // last word. Moved further down, it could replace them with the crop's defaults.
  MuutKasvi_Click(t, s.lstKasvi);
  AsetaSallitutMaskista(s.sallitutLannoitteet.str());
  EdVuodenKorjauksetTietueesta(s, t.txtEdVuodenKorjaus, t.txtEdVuodenEuKorjaus);
  // Last year's K comes from the parcel, not from the record.
  t.miSiirtynytK = gLohko.edVuodenK;
  t.txtVapaa = {s.txtVapaaN, s.txtVapaaP, s.txtVapaaK};
  t.txtEuVapaa = {s.txtEuVapaaN, s.txtEuVapaaP};
  t.txtKasvilaji = s.txtKasvilaji;
  MuutEsikasvi_Click(t, s.lstEsikasvi);
  t.txtSatotaso = QString::number(s.optPerunanSatotaso);
  const tTarkennuskentat tarkennus = TarkennusTietueesta(s);
  t.tarkennuksenTyyppi = tarkennus.tyyppi;
  t.analyysi = tarkennus.analyysi;
  t.analyysinSelite = tarkennus.selite;
  t.lblNtarkennus = tarkennus.kg;
  t.lblEuNtarkennus = tarkennus.euKg;
  t.chkVaihdaYmp = s.chkVaihdaYmp != 0;
  ErikoislannoitteetKoodista(s.chkErikoislannoite, t.chkErikoislannoite);
  // The stored use alone is not enough: without a spreading in gLannat the caption is a dash and
  // the manure buttons stay off.
  if (s.lannanKaytto >= 1 && gLannat.LevityskertojenLkm() > 0) {
    t.lblLantaselite = gLannat.LannanCaption();
    t.lantaPainikkeet = true;
  } else {
    t.lblLantaselite = QStringLiteral(" - ");
    t.lantaPainikkeet = false;
  }
  t.lblLanta = {-s.lblLantaN, -s.lblLantaP, -s.lblLantaK};
  t.lblEuLanta = {-s.lblEuLantaN, -s.lblEuLantaP};
  t.txtSeurVuodenN = -s.txtSeurVuodenN;
  t.txtSeurVuodenP = -s.txtSeurVuodenP;
  t.txtSeurVuodenK = -s.txtSeurVuodenK;
  t.lblSeurVuodenEuN = -s.lblSeurVuodenEuN;
  t.lblSeurVuodenEuP = -s.lblSeurVuodenEuP;
  t.tarveN = s.tarveN;
  t.tarveP = s.tarveP;
  t.tarveK = s.tarveK;
  t.tarveEuN = s.tarveEuN;
  t.tarveEuP = s.tarveEuP;
  // Need less manure, in record signs: a need of 100 with 40 from manure gives 60. The P figure is
  // replaced further down when the row's limit can be read.
  t.lblEuSumma = {s.tarveEuN - s.lblEuLantaN, s.tarveEuP - s.lblEuLantaP};
  t.txtSumma = {s.txtSummaN, s.txtSummaP, s.txtSummaK};
  t.chkLannoite = s.chkLannoite != 0;
  // The global slots are filled before LaskeRavinnesaanti at the end, so the supply is worked out
  // with this record's fertilizers.
  gValittuLannoite[0] = s.lanInd;
  gValittuLannoiteKg[0] = s.lanKg;
  t.chk2Lannoite = s.chk2Lannoite != 0;
  gValittuLannoite[1] = s.lan2Ind;
  gValittuLannoiteKg[1] = s.lan2Kg;
  // The fertilizer lines as the choices wrote them while planning.
  t.lblLannoite = s.lanInd != 0 ? MuunLannoitteenTeksti(s.lanInd, s.lanKg)
                                : QStringLiteral("Ei väkilannoitetta");
  // With no second fertilizer the line says so only when its box is ticked; otherwise it stays
  // empty.
  if (s.lan2Ind != 0)
    t.lblLannoite2 = MuunLannoitteenTeksti(s.lan2Ind, s.lan2Kg);
  else
    t.lblLannoite2 = t.chk2Lannoite ? QStringLiteral("Ei väkilannoitetta") : QString();
  t.chkSiemen = s.siemenenKaytto != 0;
  if (t.chkSiemen) {
    const tSiemenSuunnitelma& sp = gSiemenSuunnitelma;
    t.lblSiemen = siemenenTeksti(sp.lajike0, sp.kgHa0, QStringLiteral(" kg/ha"));
    // The second variety is added only when it has a name, so a single seed shows no trailing
    // separator.
    if (!sp.lajike1.str().trimmed().isEmpty())
      t.lblSiemen +=
          QStringLiteral(" / ") + siemenenTeksti(sp.lajike1, sp.kgHa1, QStringLiteral(" kg/ha"));
  }
  t.chkHivenet = s.chkHivenet != 0;
  t.mdHiventenN = s.dHiventenN;
  t.mdHiventenP = s.dHiventenP;
  t.mdHiventenK = s.dHiventenK;
  t.lblKasvinsuojelu = s.sKasvinsuojelu;
  // For a plan version below 5 the exception stays as the reset left it. From 5 on the stored flag
  // is written after the call, so it overrides what the call set. The P figure passed is the one
  // the crop choices above left in the state.
  if (text::val(gSuunnitelmaikkuna.msSuunnitelmanVersio) >= 5) {
    AsetaLannanPPoikkeus(t, t.lblEuKasvilaji[1]);
    t.lannanPPoikkeus = s.bLannan15kgP;
  }
  // The P limit and next year's P by the row's one rule, whichever version
  // stored it; a row that cannot be read that way is told, and shows no
  // figure until the window works them out again.
  const CropRowLimits r = cropRowLimits(s, gLannoitteet);
  // The flag is set on both paths, so the state shows whether its P figures came from the row's
  // rule.
  t.pRajaLukematon = !r.pReadable;
  if (r.pReadable) {
    t.tarveEuP = r.limitP;
    t.lblSeurVuodenEuP = -r.nextEuP;
    t.txtSeurVuodenP = -r.nextP;
    // lblEuLanta already has the state's sign here, so adding it takes the manure off: a limit of
    // 15 with 10 from manure gives 5.
    t.lblEuSumma[1] = r.limitP + t.lblEuLanta[1];
  } else {
    ui::warning(unreadablePText(r));
  }
  // Lowered only now, when every field is in place, so the supply is the first thing worked out
  // from the complete state.
  t.eiLasketa = false;
  LaskeRavinnesaanti(t);
  return MuistilappuTallennetusta(s.txtMuistilappu, s.lannanKaytto);
}

// ---------------------------------------------------------------- view

tNaytaMuutTekstit NaytaMuutTekstit(const tMuutSuunnitelma& s) {
  // Works from the record without a window state. The seeds are the exception among the plan's own
  // data: they come from gSiemenSuunnitelma, which must belong to the same plan.
  tNaytaMuutTekstit v;
  v.lblLohko = NakymanLohko();
  v.lblKasvi = s.txtKasvilaji;
  const QString kaption = s.captPerunanSatotaso.trimmed();
  // The level is shown only for the three names in ruokaperunaNakymassa and only if a caption was
  // stored, so a potato row without one shows the bare name.
  if (ruokaperunaNakymassa(s.txtKasvilaji.trimmed()) && !kaption.isEmpty())
    v.lblKasvi += QStringLiteral(" (") + kaption + QStringLiteral(")");
  v.lblEsikasvi = s.txtEsikasvi;
  if (s.lannanKaytto != 0) {
    v.lblLanta = s.lblLanta;
    // The mark is added only when the memo contains this character, and only on the manure line.
    // muistilappuOn below is a wider test: any memo that is not empty.
    if (s.txtMuistilappu.contains(QChar(0xBB))) v.lblLanta += QStringLiteral(" +muistilappu.");
  } else {
    v.lblLanta = QStringLiteral("Ei käytetä");
  }
  const auto lannoite = [](int avain, float kg) -> QString {
    const tLannoite* l = muunLannoite(avain);
    // An empty slot stays blank, while a key that has no fertilizer shows a dash, so the reader
    // sees that something was stored.
    if (!l) return avain == 0 ? QString() : QStringLiteral("-");
    return text::rtrim(l->nimi.str()) + QStringLiteral(" ") + text::rtrim(l->NPK.str()) +
           QStringLiteral(", ") + text::strShown(kg) + QStringLiteral(" kg/ha");
  };
  // Key 0 is handled here for the first slot, which then says that none is used; the second slot
  // simply stays blank.
  v.lblLannoite[1] =
      s.lanInd != 0 ? lannoite(s.lanInd, s.lanKg) : QStringLiteral("Ei väkilannoitetta");
  v.lblLannoite[2] = lannoite(s.lan2Ind, s.lan2Kg);
  v.lblLannoite[3] = HivenlannoitusNakymassa(s);
  if (s.siemenenKaytto != 0) {
    const tSiemenSuunnitelma& sp = gSiemenSuunnitelma;
    if (!sp.lajike0.str().trimmed().isEmpty())
      v.lblSiemen0 = siemenenTeksti(sp.lajike0, sp.kgHa0, QStringLiteral("kg/ha"));
    if (!sp.lajike1.str().trimmed().isEmpty())
      v.lblSiemen1 = siemenenTeksti(sp.lajike1, sp.kgHa1, QStringLiteral("kg/ha"));
  } else {
    v.lblSiemen0 = v.lblSiemen1 = QStringLiteral("Ei valittu");
  }
  // Stored manure has the sign of a supply, so it is plainly added: 60 from fertilizer, 25 from
  // manure and 0 from trace elements show as 85.
  v.lblSaanti = {text::strShown(s.saantiLanN + s.lblLantaN + s.dHiventenN),
                 text::strShown(s.saantiLanP + s.lblLantaP + s.dHiventenP),
                 text::strShown(s.saantiLanK + s.lblLantaK + s.dHiventenK)};
  v.lblEusaanti = {text::strShown(s.saantiLanN + s.lblEuLantaN + s.dHiventenN),
                   text::strShown(s.saantiLanP + s.lblEuLantaP + s.dHiventenP)};
  v.lblTarve = {text::str(s.tarveN), text::str(s.tarveP), text::str(s.tarveK)};
  // The same rule as in the fill, so the view and the window agree on the P limit and next year's
  // P.
  const CropRowLimits r = cropRowLimits(s, gLannoitteet);
  // Each P figure taken from r goes through this and becomes "?" when the row cannot be read. N
  // and K are shown regardless, and the view gives no warning.
  const auto p = [&](const QString& luku) { return r.pReadable ? luku : QStringLiteral("?"); };
  v.lblEuTarve = {text::str(r.limitN), p(text::str(r.limitP))};
  // r keeps the record's sign, so the minus gives the corrections the sign they have in the
  // window.
  v.lblSeurVuodelle = {korjausTeksti(-r.nextN), p(korjausTeksti(-r.nextP)),
                       korjausTeksti(-r.nextK)};
  v.lblSeurVuodelleEu = {korjausTeksti(-r.nextEuN), p(korjausTeksti(-r.nextEuP))};
  v.muistilappuOn = !s.txtMuistilappu.isEmpty();
  return v;
}

}  // namespace ralvo
