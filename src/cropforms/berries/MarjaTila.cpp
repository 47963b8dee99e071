// SPDX-License-Identifier: MIT
// The berry and vegetable window's crop choice, master recompute, grid
// steps, supply, and its store and fill.
#include "cropforms/berries/MarjaTila.h"

#include <optional>

#include "cropforms/berries/MarjaPerustelut.h"
#include "cropforms/frame/CropPlanBinding.h"
#include "cropforms/frame/CropPlanNote.h"
#include "cropforms/frame/CropPlanningFrame.h"
#include "inputs/ManureUse.h"
#include "plandb/CropRowLimits.h"
#include "plandb/clsColLanta.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLohko.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"
#include "rules/LANNOITA_maskit.h"
#include "rules/LANNOITA_taulukot.h"
#include "rules/basMarjat.h"
#include "rules/lannoita2007.h"

namespace ralvo {

namespace {

// Only the type and the analysis of each refinement go on to the N need lookup. The kg texts and
// the description are left out, so editing those alone does not change the need.
std::array<tMarjanTarkennus, 2> marjanTarkennukset(const tMarjaTila& t) {
  std::array<tMarjanTarkennus, 2> r;
  for (size_t i = 0; i < 2; ++i)
    r[i] = {text::cint(text::val(t.tarkennus[i].tyyppi)), text::val(t.tarkennus[i].analyysi)};
  return r;
}

bool marjaValittu(const tMarjaTila& t) {
  return MarjakasviValittu(t.kasvi);
}

void tyhjennaMarjanLannoitteet(tMarjaTila& t) {
  TyhjennaKerrat(t.ruudukko);
  PoistaTaydennyslannoite(t.ruudukko);
}

std::int16_t solu16(double v) {
  return text::cint(v);
}

}  // namespace

QString MarjanKasviteksti(const tMarjaTila& t) {
  return MarjakasvinNimi(t.kasvi);
}

bool MarjanNTarve(const tMarjaTila& t, tMarjanNTarve& tulos) {
  return HaeMarjanNTarve(MarjanKasviteksti(t), t.chkMarjanPerustaminen, marjanTarkennukset(t),
                         tulos);
}

// While eiLasketa is set nothing is applied and the answer is yes, so setting the boxes during a
// reset or fill cannot raise the warning. Otherwise the overload decides from the two ticks and
// nollausMaski, and its no brings the warning.
bool AsetaErikoislannoitteet(tMarjaTila& t) {
  if (t.eiLasketa) return true;
  if (AsetaErikoislannoitteet(t.chkErikoislannoite[0], t.chkErikoislannoite[1], t.nollausMaski))
    return true;
  ui::warning(kEiErikoislannoitetta);
  return false;
}

// lataus keeps a second click out while this one runs and is down again on return. The new crop
// starts without refinements, fertilizers or needs; only then are the figures worked out.
void cmbKasvit_Click(tMarjaTila& t, int indeksi) {
  if (t.lataus) return;
  t.lataus = true;
  // An index outside the list, such as -1 for no selection, becomes 0, so later lookups by t.kasvi
  // do not meet it.
  t.kasvi = indeksi >= 0 && indeksi < Marjakasvit().size() ? indeksi : 0;
  t.tarkennus = {};
  if (marjaValittu(t)) {
    // A single ticked box is the user's choice and stays. The answer of the next call is not used:
    // the crop change goes on even after a warning.
    if (!t.chkErikoislannoite[0] && !t.chkErikoislannoite[1]) t.chkErikoislannoite = {true, true};
    AsetaErikoislannoitteet(t);
  }
  t.perustaminenKaytossa = OnkoMarjakasvi(MarjanKasviteksti(t));
  t.chkSiemen = false;
  t.chkKorjausYmpMukaan = true;
  tyhjennaMarjanLannoitteet(t);
  TyhjennaRuudukko(t.ruudukko);
  if (marjaValittu(t)) {
    // LaskeMarjanRavinnetarve returns at once while lataus is set, so it has to come down first;
    // otherwise the emptied grid would get no needs for the new crop.
    t.lataus = false;
    LaskeMarjanRavinnetarve(t);
  } else {
    // Without a crop there is no need to look up, so only the limits and the supply are brought in
    // line with the emptied grid.
    FRMLaskeTarveYhteensa(t);
    FRMLaskeRavinnesaanti(t);
  }
  AsetaKayttajanNPKtarve(t, false);
  t.lataus = false;
}

// Looks up the needs first, then cancels fertilizers, writes the needs into the grid and derives
// limits, reductions and supply from it. It does nothing while either flag is up, so a caller that
// wants a result must lower both first.
void LaskeMarjanRavinnetarve(tMarjaTila& t) {
  if (t.lataus || t.eiLasketa) return;
  tMarjanNTarve n;
  const bool nLoytyi = MarjanNTarve(t, n);
  // A missing N need does not stop the run: P and K are still written, and the N text is built
  // from a null pointer.
  if (!nLoytyi) ui::warning(QStringLiteral("Kasvin N-tarvetta ei löydy"));
  const QString kasvi = MarjanKasviteksti(t);
  int lkm = 0;
  // lkm is shared by the P and K averages, so the P text must be made before the K call overwrites
  // the count. Reduced fertilization is passed for P only; K gets a fixed false.
  const int p =
      MarjanKeskiarvo(1, kasvi, t.chkMarjanPerustaminen, t.mbKaytaVahennettyaLannoitusta, lkm);
  const QString pTeksti = MarjanPKTeksti(p, lkm);
  const int k = MarjanKeskiarvo(2, kasvi, t.chkMarjanPerustaminen, false, lkm);
  const QString kTeksti = MarjanPKTeksti(k, lkm);
  // A summer refinement keeps the spring fertilizer.
  tKolmenKerranRuudukko& r = t.ruudukko;
  for (int j = 3; j >= (t.kesaTarkennus ? 2 : 1); --j) {
    PeruutaLannoituksetKerrasta(r, j);
  }
  KirjoitaTarpeet(r, MarjanNTeksti(nLoytyi ? &n : nullptr), pTeksti, kTeksti);
  // A need below zero, for example "-5", becomes "0" before the totals and reductions are worked
  // out. Other cells keep their text.
  for (auto& rivi : r.tarve)
    for (QString& solu : rivi)
      if (text::val(solu) < 0) solu = QStringLiteral("0");
  FRMLaskeTarveYhteensa(t);
  // The reductions are written twice, from application 1 and then from application 2, with the
  // limits brought up to date after the first pass. The supply comes last because its carry-over
  // reads the limits.
  LaskeMarjanVahennyksetKerrasta(t, 0);
  FRMLaskeTarveYhteensa(t);
  LaskeMarjanVahennyksetKerrasta(t, 1);
  FRMLaskeRavinnesaanti(t);
  // Needs from the tables replace the user's own.
  AsetaKayttajanNPKtarve(t, false);
}

// mikaRavinne is 0 for N, 1 for P and 2 for K. Fertilizers, manure and the given applications come
// from calls that do not take the state, so the result depends on more than t and changes when
// those do.
QString FRMLaskeRavinteenVahennykset(const tMarjaTila& t, int mikaRavinne) {
  tVahennysSyote s;
  s.ravinne = mikaRavinne;
  for (int k = 0; k < 3; ++k) s.tarve[size_t(k)] = text::cint(t.ruudukko.tarveArvo(k, mikaRavinne));
  s.lannoite = KertojenLannoitteet(mikaRavinne, t.ruudukko.miTaydennysKerralle);
  s.lanta = KertojenLannat(mikaRavinne);
  // txtEdVuodenEuKorjaus holds just N and P, so K takes its correction from slot 2 of
  // txtEdVuodenKorjaus. Index 2 in the two-element array would be out of bounds.
  s.korjaus =
      mikaRavinne == 2 ? t.txtEdVuodenKorjaus[2] : t.txtEdVuodenEuKorjaus[size_t(mikaRavinne)];
  s.kerta1Annettu = KertaAnnettu(1);
  s.kerta2Annettu = KertaAnnettu(2);
  return MarjanVahennykset(s, t.chkSiirraKesaan);
}

// The texts of N, P and K are worked out anew whatever j is; j goes only to the display, as a
// zero-based application.
void LaskeMarjanVahennyksetKerrasta(tMarjaTila& t, int j) {
  NaytaVahennykset(t.ruudukko, j, FRMLaskeRavinteenVahennykset(t, 0),
                   FRMLaskeRavinteenVahennykset(t, 1), FRMLaskeRavinteenVahennykset(t, 2));
}

// N and P are looked up again from the samples and rules, while K is the sum of the grid's three
// cells, so needs of 60, 40 and 0 make 100. A missing N need gives no warning here, which leaves
// the recompute's warning the only one.
void FRMLaskeTarveYhteensa(tMarjaTila& t) {
  tMarjanNTarve n;
  const bool kasvi = marjaValittu(t);
  const bool nLoytyi = kasvi && MarjanNTarve(t, n);
  int lkm = 0;
  const int p = kasvi ? MarjanKeskiarvo(1, MarjanKasviteksti(t), t.chkMarjanPerustaminen,
                                        t.mbKaytaVahennettyaLannoitusta, lkm)
                      : -1;
  // The P average counts only when lkm shows that samples were found; with none, or without a
  // crop, -1 is passed on.
  double kSumma = 0;
  for (int k = 0; k < 3; ++k) kSumma += t.ruudukko.tarveArvo(k, 2);
  t.lblTarveYht = MarjanTarveYhteensa(kasvi, nLoytyi ? &n : nullptr, lkm > 0 ? p : -1,
                                      text::cint(kSumma), t.txtEdVuodenEuKorjaus[0],
                                      t.txtEdVuodenEuKorjaus[1], t.txtEdVuodenKorjaus[2]);
}

// Manure is shown as a deduction, so 40 kg of a nutrient becomes -40. The figures come from
// gLannat, so this must run again after its entries change.
void LaskeLannanRavinteet(tMarjaTila& t) {
  if (gLannat.LevityskertojenLkm() > 0) {
    t.lblLantaselite = gLannat.LannanCaption();
    for (int n = 0; n < 3; ++n) t.lblLanta[size_t(n)] = -gLannat.LannanRavinteet(std::int16_t(n));
    for (int n = 0; n < 2; ++n)
      t.lblYmpLanta[size_t(n)] = -gLannat.LannanEuRavinteet(std::int16_t(n));
  } else {
    t.lblLantaselite = QStringLiteral("-");
    t.lblLanta = {};
    t.lblYmpLanta = {};
  }
}

// An application counts when its box is ticked and its slot has a key; slot 3, the supplementary
// one, has no box and needs just the key. With 50 kg N ticked, 30 kg N unticked and 10 kg N
// supplementary, the fertilizer N is 60.
void FRMLaskeRavinnesaanti(tMarjaTila& t) {
  std::array<double, 3> f{};
  for (int n = 0; n < 3; ++n) {
    for (int k = 0; k < 3; ++k)
      if (t.ruudukko.lannoiteRuksi[size_t(k)] && gValittuLannoite[size_t(k)] != 0)
        f[size_t(n)] += PaikanRavinneLukuna(k, n);
    if (gValittuLannoite[3] != 0) f[size_t(n)] += PaikanRavinneLukuna(3, n);
  }
  // Manure goes in with its negative label values: N and P from lblYmpLanta, K from lblLanta.
  t.lblSaantiYht = MarjanSaanti(f, t.lblYmpLanta[0], t.lblYmpLanta[1], t.lblLanta[2],
                                {t.mdHiventenN, t.mdHiventenP, t.mdHiventenK});
  LaskeSiirtyvatRavinteet(t);
}

// Compares the supply with the limits, so both lblSaantiYht and lblTarveYht must be current. Next
// year's manure N is asked for only when there are spreadings; otherwise it is 0.
void LaskeSiirtyvatRavinteet(tMarjaTila& t) {
  const bool lantaa = gLannat.LevityskertojenLkm() > 0;
  const tMarjanSiirtyvat s = MarjanSiirtyvat(t.lblSaantiYht, t.lblTarveYht, lantaa,
                                             lantaa ? gLannat.LannanSeurVuodenEuN() : 0);
  t.lblSeurVuodenN = s.n;
  t.lblSeurVuodenP = s.p;
  t.txtSeurVuodenK = s.k;
}

void AsetaKayttajanNPKtarve(tMarjaTila& t, bool kayttajan) {
  t.mbKayttajanNPKTarve = kayttajan;
}

// ---------------------------------------------------------------- reset, store, fill

void NollaaFrmMarjat(tMarjaTila& t, int alue, int maalajiryhma) {
  // The tag is up while the inputs are cleared. The fertilizer slots and gLannat lie outside t, so
  // a reset empties them for other code that reads them too.
  t.eiLasketa = true;
  t.nollausMaski = MuodostaSallittujenMaski();
  for (int i = 0; i < 4; ++i) TyhjennaLannoitepaikka(i);
  PoistaTaydennyslannoite(t.ruudukko);
  t.txtEdVuodenKorjaus = {};
  t.edVuodenKorjausTagi = {QStringLiteral("0"), QStringLiteral("0")};
  t.txtEdVuodenEuKorjaus = {};
  gLannat.PoistaKaikkiLannat();
  LaskeLannanRavinteet(t);
  t.eiLasketa = false;
  // A state left with lataus set would make the crop click below return without doing anything.
  t.lataus = false;
  // The crop choice runs its own steps; the tag is back so they do.
  cmbKasvit_Click(t, 0);
  t.eiLasketa = true;
  t.txtLajike.clear();
  t.alue = alue;
  t.maalajiryhma = maalajiryhma;
  t.chkKorjausYmpMukaan = true;
  t.tarkennus = {};
  t.chkSiirtyvaKonNolla = false;
  t.miSiirtynytK = 0;
  t.chkSiirraKesaan = false;
  t.mbKayttajanNPKTarve = false;
  t.eiLasketa = false;
  // This runs without regard to the tag. The mdHiventen values are not cleared above, so they
  // still count in the supply.
  FRMLaskeRavinnesaanti(t);
}

bool TallennaFrmMarjat(const tMarjaTila& t, const QString& muistilappu, tMarjaSuunnitelma& s) {
  // A no here ends the store before any field below is written.
  if (!TallennaLantaJaMuistilappu(gLannat, t.lblLantaselite, muistilappu, s)) return false;

  const tMarjanTarkennuskentat& kevat = t.tarkennus[0];
  const tMarjanTarkennuskentat& kesa = t.tarkennus[1];
  s.iNTarkennuksenTyyppi = solu16(text::val(kevat.tyyppi));
  s.dNAnalyysi = text::val(kevat.analyysi);
  s.sNAnalyysinSelite = kevat.selite;
  s.iNtarkennusKg = solu16(text::val(kevat.nTarkennus));
  s.iEuNtarkennusKg = solu16(text::val(kevat.euNTarkennus));
  s.iNTarkennuksenTyyppiKesa = solu16(text::val(kesa.tyyppi));
  s.dNAnalyysiKesa = text::val(kesa.analyysi);
  s.sNAnalyysinSeliteKesa = kesa.selite;
  s.iNtarkennusKgKesa = solu16(text::val(kesa.nTarkennus));
  s.iEuNtarkennusKgKesa = solu16(text::val(kesa.euNTarkennus));
  // This is the mask in force now, not nollausMaski; TaytaFrmMarjat applies it again.
  s.sallitutLan = MuodostaSallittujenMaski();
  s.alue = std::int16_t(t.alue);
  s.maalajiryhma = std::int16_t(t.maalajiryhma);
  s.cmbKasvitIndeksi = std::int16_t(t.kasvi);
  s.txtKasvinNimi = berryCropName(MarjanKasviteksti(t));
  s.txtLajike = t.txtLajike.left(25);
  s.bPerustettuMarja = t.chkMarjanPerustaminen;
  s.bPuutarhanLannoitteet = t.chkErikoislannoite[1];
  s.bPerunanLannoitteet = t.chkErikoislannoite[0];
  s.siemenenKaytto = t.chkSiemen ? 1 : 0;
  // N and P of this correction come from the tag texts, and only K from txtEdVuodenKorjaus; the
  // fill splits them the same way.
  s.txtEdVuodenKorjausN = solu16(text::val(t.edVuodenKorjausTagi[0]));
  s.txtEdVuodenKorjausP = solu16(text::val(t.edVuodenKorjausTagi[1]));
  s.txtEdVuodenKorjausK = std::int16_t(t.txtEdVuodenKorjaus[2]);
  s.txtEdVuodenEuKorjausN = std::int16_t(t.txtEdVuodenEuKorjaus[0]);
  s.txtEdVuodenEuKorjausP = std::int16_t(t.txtEdVuodenEuKorjaus[1]);
  TallennaRuudukko(t.ruudukko, s);
  TallennaSummat(t.lblLanta, t.lblYmpLanta, t.lblTarveYht, t.lblSaantiYht, s);
  setBerryCarryOver(s, std::int16_t(lukuTekstista(t.lblSeurVuodenN)),
                    std::int16_t(lukuTekstista(t.lblSeurVuodenP)),
                    std::int16_t(lukuTekstista(t.txtSeurVuodenK)));
  s.bKayttajanNPKTarve = t.mbKayttajanNPKTarve;

  // The justification texts.
  const QString kasvi = MarjanKasviteksti(t);
  // Sample indexes start at 1. Without samples the rule text and P class stay empty, but the
  // limit, correction and carry-over are still filled in.
  tMarjanPSelite p;
  p.naytteita = gLohkonNaytteet.naytteidenLkm();
  if (p.naytteita > 0) {
    const NayteRef eka = gLohkonNaytteet.LueNayteIndeksilla(1);
    if (eka) {
      HaePuutarhanPRaja(eka->naytP, kasvi, t.chkMarjanPerustaminen, p.saanto);
      p.pLuokka = eka->naytP;
    }
  }
  p.pRaja = t.lblTarveYht[1];
  p.korjaus = t.txtEdVuodenEuKorjaus[1];
  p.seurVuodenP = lukuTekstista(t.lblSeurVuodenP);
  s.txtEuSeliteP = MarjanPSelite(p);
  tMarjanNSelite n;
  tMarjanNTarve tarve;
  // The search runs from the last sample down and stops at the first main sample it meets: if
  // samples 1 and 3 are both marked, 3 is used. Only the rule text is kept; y, n1 and n2 are just
  // places for the other results.
  for (int i = gLohkonNaytteet.naytteidenLkm(); i >= 1; --i) {
    const NayteRef paa = gLohkonNaytteet.LueNayteIndeksilla(i);
    if (!paa || !paa->naytOnPaanayte) continue;
    QString multavuus = paa->naytMultavuus;
    short y = 0, n1 = 0, n2 = 0;
    HaePuutarhanNRaja(HaeLannoitusMaalajiryhma(paa->naytMaalaji), multavuus, kasvi,
                      t.chkMarjanPerustaminen, y, n1, n2, n.saanto);
    break;
  }
  n.maalajiryhma = t.maalajiryhma;
  // tarve is read only when the need was found; otherwise the text gets a total of 0.
  n.yhteensa = MarjanNTarve(t, tarve) ? tarve.yhteensa : 0;
  n.kevatTyyppi = text::cint(text::val(t.tarkennus[0].tyyppi));
  n.kesaTyyppi = text::cint(text::val(t.tarkennus[1].tyyppi));
  n.kevatEuTarkennus = t.tarkennus[0].euNTarkennus;
  n.kesaEuTarkennus = t.tarkennus[1].euNTarkennus;
  n.korjaus = t.txtEdVuodenEuKorjaus[0];
  n.nRaja = t.lblTarveYht[0];
  n.seurVuodenN = lukuTekstista(t.lblSeurVuodenN);
  s.txtEuSeliteN = MarjanNSelite(n);
  return true;
}

// Works on an adjusted copy, so the caller's record stays as it was. The master recompute is not
// run, because it would cancel the stored fertilizers and replace the stored needs.
QString TaytaFrmMarjat(const tMarjaSuunnitelma& talletettu, tMarjaTila& t) {
  const tMarjaSuunnitelma s = MarjanHyvaksytytArvot(talletettu);
  t.eiLasketa = true;
  t.chkSiirtyvaKonNolla = false;
  // The mask in force is what unticking both special boxes brings back.
  t.nollausMaski = MuodostaSallittujenMaski();
  // This changes the mask in force, so taking nollausMaski after it would save the plan's own mask
  // instead.
  AsetaSallitutMaskista(s.sallitutLan.str());
  t.alue = s.alue;
  t.maalajiryhma = s.maalajiryhma;
  // Index 7 is accepted separately from those MarjakasviValittu passes; other values fall back to
  // 0.
  t.kasvi =
      MarjakasviValittu(s.cmbKasvitIndeksi) || s.cmbKasvitIndeksi == 7 ? s.cmbKasvitIndeksi : 0;
  t.perustaminenKaytossa = OnkoMarjakasvi(MarjanKasviteksti(t));
  // The analysis labels hold a decimal point, as the refinement dialog
  // writes them, so the store reads the number back whole.
  t.tarkennus[0] = {QString::number(s.iNTarkennuksenTyyppi), QString::number(s.iNtarkennusKg),
                    QString::number(s.iEuNtarkennusKg), text::str(s.dNAnalyysi).trimmed(),
                    s.sNAnalyysinSelite};
  // The braces fill the fields by position: type, N kg, Eu N kg, analysis, description. All five
  // are QString, so a changed member order would still compile and put the texts in the wrong
  // fields.
  t.tarkennus[1] = {QString::number(s.iNTarkennuksenTyyppiKesa),
                    QString::number(s.iNtarkennusKgKesa), QString::number(s.iEuNtarkennusKgKesa),
                    text::str(s.dNAnalyysiKesa).trimmed(), s.sNAnalyysinSeliteKesa};
  t.txtLajike = s.txtLajike;
  t.chkMarjanPerustaminen = s.bPerustettuMarja;
  t.chkErikoislannoite = {s.bPerunanLannoitteet, s.bPuutarhanLannoitteet};
  t.chkSiemen = s.siemenenKaytto != 0;
  t.edVuodenKorjausTagi = {QString::number(s.txtEdVuodenKorjausN),
                           QString::number(s.txtEdVuodenKorjausP)};
  t.txtEdVuodenKorjaus[2] = s.txtEdVuodenKorjausK;
  t.txtEdVuodenEuKorjaus = {s.txtEdVuodenEuKorjausN, s.txtEdVuodenEuKorjausP};
  // lantaN and lantaP have no column: the labels come from the manure read
  // with the plan.
  LaskeLannanRavinteet(t);
  // The record has the opposite sign to the labels, so a stored 35 shows as -35. These lines must
  // follow LaskeLannanRavinteet, which would otherwise overwrite them.
  t.lblLanta[2] = -s.lantaK;
  t.lblYmpLanta = {-s.lantaEuN, -s.lantaEuP};
  TaytaRuudukko(t.ruudukko, s);
  // The limit line and next year's by the row's one rule.
  const CropRowLimits r = cropRowLimits(s);
  t.lblTarveYht = {r.limitN, r.limitP, r.limitK};
  t.lblSaantiYht = {s.lblSaantiYhtN, s.lblSaantiYhtP, s.lblSaantiYhtK};
  // The carry-over is built from stored values; LaskeSiirtyvatRavinteet would derive it anew from
  // supply and limits.
  const tMarjanSiirtyvat seur = MarjanSiirtyvatTekstit(
      -r.nextEuP, -s.txtSeurVuodenK, gLannat.LevityskertojenLkm() > 0, -s.lblSeurVuodenEuN);
  t.lblSeurVuodenN = seur.n;
  t.lblSeurVuodenP = seur.p;
  t.txtSeurVuodenK = seur.k;
  t.mbKayttajanNPKTarve = s.bKayttajanNPKTarve;
  // The transferred K comes from the parcel, not from the stored plan.
  t.miSiirtynytK = gLohko.edVuodenK;
  t.eiLasketa = false;
  return MuistilappuTallennetusta(s.txtMuistilappu, s.lannanKaytto);
}

}  // namespace ralvo
