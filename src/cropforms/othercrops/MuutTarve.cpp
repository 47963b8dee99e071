// SPDX-License-Identifier: MIT
// The other-crops window's crop choice and the base need it fills: N from
// the rule tables, P and K over the parcel's samples, the previous crop and
// the potato yield level.
#include <QStringList>
#include <cmath>
#include <functional>

#include "cropforms/companions/NTarkennus.h"
#include "cropforms/frame/CropPlanningFrame.h"
#include "cropforms/othercrops/MuutTila.h"
#include "plandb/CropRowLimits.h"
#include "plandb/NameLists.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tSiemenSuunnitelma.h"
#include "platform/text/Number.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "rules/LANNOITA_maskit.h"
#include "rules/LANNOITA_taulukot.h"
#include "rules/basKumina.h"
#include "rules/lannoita2007.h"
#include "rules/lannoita2007_vahennetty.h"

namespace ralvo {

namespace {

// Turns a crop choice into its base need and keeps that need in step with the inputs behind it. A
// choice first clears what belonged to the old crop, then looks the need up into lblKasvi and
// lblEuKasvilaji, and only then lets the totals run. Region, soil group and potato yield changes
// repeat the lookup without the clearing. A lookup that fails falls back to crop 0, whose need is
// all zeros. The P and K needs share one averaging routine, which can also produce the explanation
// text in place of a number.
const QString kMuutKasvitNimi = QStringLiteral("Muut kasvit");

// Rounds the average down: a sum of 25 over 2 samples gives 12. The caller must have made sure
// that n is above zero.
int muunKeskiarvo(int summa, int n) {
  return int(std::floor(double(summa) / n));
}

// The explanation of a need averaged over the samples.
QString muunNaytteidenSelitys(const QStringList& rivit, int summa, int n) {
  QString s = QStringLiteral("Näytteitä yhteensä ") + text::str(n) + QStringLiteral(" kpl.\n");
  for (const QString& r : rivit) s += r;
  return s + QStringLiteral("\nKeskiarvo:") + text::str(summa) + QStringLiteral(" /") +
         text::str(n) + QStringLiteral(" =") + text::str(muunKeskiarvo(summa, n)) +
         QStringLiteral(" kg/ha");
}

// Samples' values summed by `arvo` (class -> kg/ha, -1 unknown). -1 on a
// failure, after the error report; `selite` then becomes "?".
int muunNaytteidenKeskiarvo(bool fosfori, const std::function<int(const QString&)>& arvo,
                            QString* selite, const QString& lisarivi) {
  const int n = gLohkonNaytteet.naytteidenLkm();
  QString virhe;
  int summa = 0;
  QStringList rivit;
  // The error text doubles as the stop flag: with no samples the loop never starts, and the
  // division by n further down is never reached.
  if (n <= 0) virhe = QStringLiteral("Lohkolla ei ole viljavuusnäytteitä.");
  // Samples are numbered from 1. Values 14, 8 and 8 sum to 30 and average 10.
  for (int i = 1; virhe.isEmpty() && i <= n; ++i) {
    const NayteRef nayte = gLohkonNaytteet.LueNayteIndeksilla(i);
    // A sample that cannot be read counts as an empty class, so `arvo` decides whether it has a
    // value.
    const QString luokka = nayte ? (fosfori ? nayte->naytP : nayte->naytK) : QString();
    const int v = arvo(luokka);
    // One unknown class fails the whole average. Skipping the sample would divide the sum by a
    // count that still included it.
    if (v == -1) {
      virhe = QStringLiteral("Viljavuusluokalle \"") + luokka.trimmed() +
              QStringLiteral("\" ei löydy tarvetta.");
      break;
    }
    summa += v;
    rivit << QString::number(i) + QStringLiteral(". ") + luokka.trimmed() + QStringLiteral(": ") +
                 text::str(v) + QStringLiteral(" kg/ha.\r");
  }
  if (!virhe.isEmpty()) {
    NaytaVirhe(kMuutKasvitNimi, virhe, 0, QStringLiteral("Ymp. tue rajaa ei voida hakea."));
    if (selite) *selite = QStringLiteral("?");
    return -1;
  }
  if (selite) {
    *selite = muunNaytteidenSelitys(rivit, summa, n) + lisarivi;
    return 0;
  }
  return muunKeskiarvo(summa, n);
}

// Ticks the box through its click handler, as a user would, instead of only setting the flag.
void asetaErikoisruutu(tMuutTila& t, int i) {
  chkErikoislannoite_Click(t, i, true);
}

}  // namespace

QString MuunKasvinNimi(int indeksi) {
  if (indeksi < 0 || indeksi >= gMuutKasvit.size()) return QStringLiteral("-");
  return gMuutKasvit[indeksi].trimmed();
}

// Compares the whole name, so the argument must be the trimmed text that MuunKasvinNimi gives.
bool OnkoKumina(const QString& kasvi) {
  return kasvi == u"Kumina, perustettava" || kasvi == u"Kumina, satovuodet";
}

// Potatoes are recognised by their K table, number 1, the same number that LaskeMuunKalintarve
// sends to the potato lookup.
bool OnkoPeruna(const QString& kasvi) {
  return HaeMuunKasvinKTaulukko(kasvi) == 1;
}

bool OnkoMonivuotinenNurmi(const QString& kasvi) {
  return otherCropTakesLeyException(kasvi);
}

bool MuutVahennetty(const tMuutTila& t) {
  return t.mbKaytaVahennettyaLannoitusta && !OnkoKumina(MuunKasvinNimi(t.kasvi));
}

int MuutSatotaso(const tMuutTila& t) {
  return t.optPerunanSatotaso == 0 ? 35 : 40;
}

// ---------------------------------------------------------------- crop

void NollaaKasvinTiedot(tMuutTila& t) {
  // The old guard value is kept and put back at the end, so a caller that already holds the guard
  // does not lose it here.
  const bool vartija = t.estaLaskenta;
  t.estaLaskenta = true;
  t.tarkennuksenTyyppi = 0;
  t.analyysi = 0;
  t.analyysinSelite.clear();
  t.lblNtarkennus = t.lblEuNtarkennus = 0;
  // Clears the previous crop through its own handler, which ends in LaskeTarveYhteensa; the guard
  // set above keeps that from totalling half-cleared fields.
  MuutEsikasvi_Click(t, 0);
  // Manure goes only when the choice becomes "no crop". Changing from one crop to another keeps
  // it.
  if (!t.eiLasketa && t.kasvi == muutkasvi::Ei) PoistaLannatSuunnitelmasta(t);
  if (t.chkSiemen) {
    t.chkSiemen = false;
    t.lblSiemen.clear();
    if (!t.eiLasketa) NollaaSiemensuunnitelma(gSiemenSuunnitelma);
  }
  t.lblKasvi = {};
  t.lblEsikasvi = {};
  t.txtVapaa = {};
  t.txtSumma = {};
  t.lblEuKasvilaji = {};
  t.txtEuVapaa = {};
  t.vapaaKaytossa = false;
  t.lblSeurVuodenEuN = t.lblSeurVuodenEuP = 0;
  t.lblEuSumma = {};
  // Must be read before the array is emptied on the next line, or the saved mask would never be
  // put back.
  const bool erikoisia =
      t.chkErikoislannoite[1] || t.chkErikoislannoite[2] || t.chkErikoislannoite[3];
  t.chkErikoislannoite = {};
  // Unticking the last group puts the saved mask back.
  if (erikoisia && !t.eiLasketa) AsetaSallitutMaskista(t.sallittujenMaski);
  t.txtSatotaso = QStringLiteral("30");
  t.lblSatotasokorjaus = t.lblEuSatotasokorjaus = 0;
  t.txtKasvilaji.clear();
  t.kasvilajiKaytossa = false;
  t.chkVaihdaYmp = false;
  // While this box is ticked the carried-over K is held out of last year's correction, so
  // unticking has to restore the plan's figure.
  if (t.chkSiirtyvaKonNolla) {
    t.chkSiirtyvaKonNolla = false;
    t.txtEdVuodenKorjaus[2] = t.miSiirtynytK;
  }
  t.estaLaskenta = vartija;
}

void MuutKasvi_Click(tMuutTila& t, int indeksi) {
  t.kasvi = indeksi >= 0 && indeksi < gMuutKasvit.size() ? indeksi : 0;
  NollaaKasvinTiedot(t);
  // On failure the lookup has already called this function again with crop 0, so everything is
  // reset and totalled; going on would work on the replaced crop.
  if (!HaeMuunKasvinRavinnetarve(t)) return;
  const QString kasvi = MuunKasvinNimi(t.kasvi);
  t.txtKasvilaji = gMuutKasvit.value(t.kasvi);
  if (OnkoPeruna(kasvi) && t.kasvi != muutkasvi::Ei) {
    asetaErikoisruutu(t, 1);
  } else if (t.kasvi == muutkasvi::Sokerijuurikas) {
    asetaErikoisruutu(t, 2);
  } else if (t.kasvi == muutkasvi::MuutPeltokasvit) {
    // The user types the name for this choice, so the list text set above is removed. OK_Click
    // refuses an empty name.
    t.kasvilajiKaytossa = true;
    t.txtKasvilaji.clear();
  } else if (OnkoKumina(kasvi) && t.mbKaytaVahennettyaLannoitusta && !t.kuminaIlmoitusPois) {
    ui::information(QStringLiteral(
        "Kuminan lannoitus haetaan perustaulukosta, koska sille ei voi valita lisätoimenpidettä "
        "\"Vähennetty lannoitus\""));
    // The follow-up question comes once per loaded window, whatever the answer. After a "no" the
    // notice itself still appears at each caraway choice.
    if (!t.kuminaKysytty) {
      if (ui::question(QStringLiteral("Haluatko, että ilmoitusta kuminasta ei enää toisteta?")) ==
          ui::Yes)
        t.kuminaIlmoitusPois = true;
      t.kuminaKysytty = true;
    }
  } else if (t.kasvi == muutkasvi::Vapaa) {
    t.kasvilajiKaytossa = true;
    t.txtKasvilaji.clear();
    t.vapaaKaytossa = true;
  }
  LaskeTarveYhteensa(t);
}

bool HaeMuunKasvinRavinnetarve(tMuutTila& t) {
  const QString kasvi = MuunKasvinNimi(t.kasvi);
  short nRaja = -1, n = -1;
  int p = 0, k = 0;
  if (t.kasvi == muutkasvi::Ei) {
    // Crop 0 succeeds without a table lookup. This ends the recursion when a failed lookup below
    // chooses crop 0.
    nRaja = n = 0;
  } else {
    const int sato = MuutSatotaso(t);
    if (!MuutVahennetty(t)) {
      HaeMuunKasvinNRaja(t.alue, t.maalajiryhma, kasvi, sato, nRaja, n);
    } else {
      QString saanto;
      HaeVahennettyMuunKasvinNRaja(t.alue, t.maalajiryhma, kasvi, sato, nRaja, n, saanto);
    }
    // Besides returning the need, a successful P lookup sets up the manure-P exception for this
    // crop.
    p = LaskeMuunFosforintarve(t);
    // One error report is enough: the samples that failed P fail K too.
    k = p == -1 ? -1 : LaskeMuunKalintarve(t);
  }
  if (nRaja == -1 || n == -1 || p == -1 || k == -1) {
    ui::warning(QStringLiteral(
        "Valitulle kasville ei löydy lannoitussuositusta.\nVaihda aluetta tai maalajia."));
    MuutKasvi_Click(t, 0);
    return false;
  }
  // The P need fills both columns, while N has a recommendation and a separate limit. With n 60,
  // nRaja 70, p 10 and k 40 the columns become {60, 10, 40} and {70, 10}.
  t.lblKasvi = {n, p, k};
  t.lblEuKasvilaji = {nRaja, p};
  return true;
}

int LaskeMuunFosforintarve(tMuutTila& t, QString* selite) {
  const QString kasvi = MuunKasvinNimi(t.kasvi);
  const bool vahennetty = MuutVahennetty(t);
  const auto arvo = [&](const QString& luokka) -> int {
    return vahennetty ? HaeVahennettyPRaja(luokka, kasvi) : HaeMuunKasvinPRaja(luokka, kasvi);
  };
  const QString lisa =
      vahennetty ? QStringLiteral("\n\nLisätoimi: vähennetty lannoitus") : QString();
  const int tarve = muunNaytteidenKeskiarvo(true, arvo, selite, lisa);
  // An explanation request returns 0 instead of the need, so it must not reach the exception; a
  // failed lookup must not either.
  if (!selite && tarve != -1) AsetaLannanPPoikkeus(t, tarve);
  return tarve;
}

int LaskeMuunKalintarve(tMuutTila& t, QString* selite) {
  const QString kasvi = MuunKasvinNimi(t.kasvi);
  if (t.kasvi == muutkasvi::Ei) return 0;
  const short taulukko = HaeMuunKasvinKTaulukko(kasvi);
  // A crop without a K table gets a notice and a K need of 0, not -1, so the crop choice itself
  // still stands.
  if (taulukko == 0) {
    ui::information(QStringLiteral("K-tarvetta ei löydy"));
    return 0;
  }
  const int ryhma = t.maalajiryhma;
  const auto arvo = [&](const QString& luokka) -> int {
    switch (taulukko) {
      case 1:
        return HaePerunanKRaja(kasvi, luokka);
      case 2:
        return HaeSokerijuurikkaanKRaja(luokka, ryhma);
      case 3:
        return HaeYleinenKRaja(luokka);
      case 4:
        return HaeSiemennurmenKRaja(luokka);
      case 5:
        return HaeKuminanKRaja(luokka);
      case 6:
        return HaeRuokohelvenKRaja(luokka, kasvi);
      // A table number without a case adds 0 for each sample and does not fail the lookup.
      default:
        return 0;
    }
  };
  return muunNaytteidenKeskiarvo(false, arvo, selite, QString());
}

// Runs the same lookups as the need itself but only collects their text, so the stored need stays
// as it was. If a lookup fails, the text is "?".
QString MuunTarpeenSelitys(tMuutTila& t, int ravinne) {
  if (t.kasvi == muutkasvi::Ei)
    return QStringLiteral("Ravinnetarve voidaan laskea vasta kun kasvilaji on valittu.");
  if (t.kasvi == muutkasvi::Vapaa)
    return QStringLiteral("Tarve on käyttäjän määrittelemä, ei voida laskea.");
  QString s;
  if (ravinne == 0)
    LaskeMuunFosforintarve(t, &s);
  else
    LaskeMuunKalintarve(t, &s);
  return s;
}

// ---------------------------------------------------------------- previous crop

void MuutEsikasvi_Click(tMuutTila& t, int indeksi) {
  t.esikasvi = indeksi >= 0 && indeksi < gEsikasvit.size() ? indeksi : 0;
  // Both columns start from zero, so each case below writes only the nutrients it changes.
  t.lblEsikasvi = {};
  t.lblEuEsikasvi = {};
  // Fallow takes no previous crop.
  if (t.kasvi == muutkasvi::Kesanto) {
    t.esikasvi = 0;
    return;
  }
  const auto vaikutus = [](int i) {
    return i < int(gEsikasvinNVaikutus.size()) ? int(gEsikasvinNVaikutus[i]) : 0;
  };
  // Choices 4 to 8 read items 1 to 5 of the effect table, so choice 6 reads item 3. Choices 9 and
  // 11 read items 6 and 8, and choice 10 has its own function. Choices without a case keep zero.
  switch (t.esikasvi) {
    case 2:
    case 3:
      t.lblEsikasvi[0] = 10;
      break;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
      t.lblEsikasvi[0] = vaikutus(t.esikasvi - 3);
      break;
    case 9:
      t.lblEsikasvi[0] = vaikutus(6);
      break;
    case 10:
      AsetaNaattienVaikutus(t);
      break;
    case 11:
      t.lblEsikasvi[0] = vaikutus(8);
      break;
    default:
      break;
  }
  LaskeTarveYhteensa(t);
}

// Reads the crop's base need from lblKasvi and lblEuKasvilaji, so these must be filled before it
// runs.
void AsetaNaattienVaikutus(tMuutTila& t) {
  const int kTarve = t.lblKasvi[2];
  if (t.kasvi != muutkasvi::Sokerijuurikas) {
    t.lblEsikasvi[0] = int(gEsikasvinNVaikutus.size()) > 7 ? gEsikasvinNVaikutus[7] : 0;
    // The K reduction is capped at 140 and never exceeds the need: a need of 90 gives -90, one of
    // 180 gives -140.
    t.lblEsikasvi[2] = kTarve < 140 ? -kTarve : -140;
    return;
  }
  t.lblEsikasvi[0] = -20;
  t.lblEuEsikasvi[0] = t.suunnitelmanVersio >= 5 && t.chkYmpP ? 0 : -20;
  const int p = t.lblKasvi[1];
  // The P reduction stops at 10 and at the need itself: 25 gives -10, 6 gives -6 and 0 gives 0.
  t.lblEsikasvi[1] = p >= 10 ? -10 : p > 0 ? -p : 0;
  t.lblEuEsikasvi[1] = otherCropBeetTopsP(MuunKasvinNimi(t.kasvi), t.chkYmpP, t.lblEuKasvilaji[1]);
  t.lblEsikasvi[2] = LaskeNaattienKKorjaus(short(t.maalajiryhma), short(kTarve));
}

// ---------------------------------------------------------------- yield, region, soil group

void MuutSatotaso_Click(tMuutTila& t, int optio) {
  // The level is stored for any crop, so a potato chosen later uses it; only a potato already
  // chosen is looked up again.
  t.optPerunanSatotaso = optio;
  if (!OnkoPeruna(MuunKasvinNimi(t.kasvi))) return;
  t.txtSatotaso = optio == 0 ? QStringLiteral("35") : QStringLiteral("40");
  HaeMuunKasvinRavinnetarve(t);
  LaskeTarveYhteensa(t);
}

QString MuunTarkennuksenEste(const tMuutTila& t) {
  if (!OnkoKumina(MuunKasvinNimi(t.kasvi))) return {};
  return QStringLiteral(
      "Lisätoimenpidettä \"Typpilannoituksen tarkentaminen\" ei voi valita kuminalle, joka on "
      "maustekasvi");
}

void AsetaMuunNTarkennus(tMuutTila& t, int tyyppi, int kg, double analyysi) {
  const NTarkennuksenTekstit k = tarkennuskenttienTekstit(tyyppi, kg, analyysi);
  // The figures are read back from the texts made for the fields, so the state holds what those
  // texts say.
  t.tarkennuksenTyyppi = int(text::val(k.tyyppi));
  t.lblNtarkennus = t.lblEuNtarkennus = int(text::val(k.kg));
  t.analyysi = text::val(k.analyysi);
  if (k.selite) t.analyysinSelite = *k.selite;
  // The flag is up only during this recalculation. Left on, it would also keep fertilizer 1
  // through later changes of the sums.
  t.pidaLannoite1 = tyyppi == 3;
  LaskeTarveYhteensa(t);
  t.pidaLannoite1 = false;
}

void MuutAlue_Click(tMuutTila& t, int i) {
  // The region is stored even while a plan is being filled in; only the lookup waits for the tag
  // to be off.
  t.alue = i;
  if (t.eiLasketa) return;
  if (HaeMuunKasvinRavinnetarve(t)) LaskeTarveYhteensa(t);
}

void MuutMaalajiryhma_Click(tMuutTila& t, int i) {
  t.maalajiryhma = i;
  if (t.eiLasketa) return;
  // A failed lookup has already switched to crop 0, and the totals below then run on that crop's
  // zeros.
  HaeMuunKasvinRavinnetarve(t);
  LaskeTarveYhteensa(t);
}

}  // namespace ralvo
