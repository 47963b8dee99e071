// SPDX-License-Identifier: MIT
// The cereal window's crop choice and the need column it fills: base need
// and limits from the rule tables, P and K over the parcel's samples,
// previous crop, conditions and yield level.
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "cropforms/cereal/ViljaTila.h"
#include "plandb/NameLists.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLohko.h"
#include "plandb/tSiemenSuunnitelma.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"
#include "rules/LANNOITA_taulukot.h"
#include "rules/lannoita2007.h"
#include "rules/lannoita2007_vahennetty.h"

namespace ralvo {

namespace {

// Turns the choice of a crop into the need column of tViljaTila and keeps that column up to date
// when a condition changes. KasviList_Click clears what belonged to the old crop, then
// HaeKasvinRavinnetarve takes N from the rule tables and P and K as averages over the samples in
// gLohkonNaytteet. The handlers for previous crop, conditions and yield write their own correction
// fields and finish with LaskeTarveYhteensa. That sum returns at once while kasviVaihtuu or the
// tag is set, so a handler that raises the guard must lower or restore it before its last sum.
const QString kEiNaytteita = QStringLiteral("Lohkolla ei ole viljavuusnäytteitä.");

// Rounds down to whole kilograms: 17 over 2 samples gives 8. The count must be positive, which the
// callers ensure by leaving early when there are no samples.
int keskiarvo(int summa, int n) {
  return int(std::floor(double(summa) / n));
}

// The mean is worked out by the same keskiarvo as the labels, so the explanation shows the figure
// that the window uses.
QString naytteidenSelitys(const QStringList& rivit, int summa, int n) {
  QString s = QStringLiteral("Näytteitä yhteensä ") + text::str(n) + QStringLiteral(" kpl.\n");
  for (const QString& r : rivit) s += r;
  s += QStringLiteral("\n\nKeskiarvo:") + text::str(summa) + QStringLiteral(" /") + text::str(n) +
       QStringLiteral(" =") + text::str(keskiarvo(summa, n)) + QStringLiteral(" kg/ha");
  return s;
}

QString naytteenRivi(int paikka, const QString& luokka, int arvo) {
  return QString::number(paikka) + QStringLiteral(". ") + luokka.trimmed() + QStringLiteral(": ") +
         text::str(arvo) + QStringLiteral(" kg/ha.\r");
}

}  // namespace

// ---------------------------------------------------------------- yield level

tSatotasonLaji SatotasonLaji(const QString& kasvi) {
  // Names are compared exactly as they stand in the crop list. A name found in no group falls to
  // Ei, which gets no yield corrections and a bar of width 0.
  static const QStringList vilja{
      QStringLiteral("Ohra"),       QStringLiteral("Kaura"),
      QStringLiteral("Mallasohra"), QStringLiteral("Ohra/kaura seosvilja"),
      QStringLiteral("Kevätvehnä"), QStringLiteral("Syysvehnä"),
      QStringLiteral("Ruisvehnä"),  QStringLiteral("Spelttivehnä"),
      QStringLiteral("Muu vilja")};
  static const QStringList oljy{QStringLiteral("Kevätrypsi"), QStringLiteral("Kevätrapsi"),
                                QStringLiteral("Syysrypsi"), QStringLiteral("Syysrapsi"),
                                QStringLiteral("Ruistankio")};
  if (vilja.contains(kasvi)) return tSatotasonLaji::Vilja;
  if (kasvi == u"Syysruis" || kasvi == u"Kevätruis") return tSatotasonLaji::Ruis;
  if (oljy.contains(kasvi)) return tSatotasonLaji::Oljykasvi;
  return tSatotasonLaji::Ei;
}

int SatotasonOletus(const QString& kasvi) {
  switch (SatotasonLaji(kasvi)) {
    case tSatotasonLaji::Ruis:
      return 3000;
    case tSatotasonLaji::Oljykasvi:
      return 1750;
    // Covers both Vilja and Ei, so a crop without yield corrections still has a yield to show.
    default:
      return 4000;
  }
}

// N and P grow in a straight line from the default yield of the kind. A Vilja crop at 5000 kg/ha
// gets N 1000 * 0.02 = 20, P 1000 * 0.003 = 3 and K 50 - 40 = 10.
tSatotasokorjaus SatotasonKorjaukset(const QString& kasvi, int y) {
  double n = 0, p = 0;
  switch (SatotasonLaji(kasvi)) {
    case tSatotasonLaji::Vilja:
      n = (y - 4000) * 0.02;
      p = (y - 4000) * 0.003;
      break;
    case tSatotasonLaji::Ruis:
      n = (y - 3000) * 0.02;
      p = (y - 3000) * 0.004;
      break;
    case tSatotasonLaji::Oljykasvi:
      n = (y - 1750) * 0.04;
      p = (y - 1750) * 12.0 / 1750.0;
      break;
    case tSatotasonLaji::Ei:
      break;
  }
  // K is counted from 4000 kg/ha for every kind that has corrections, not from the kind's own
  // default. Syysruis at 3000 comes to -10, which the limits below turn into 0.
  const double k = SatotasonLaji(kasvi) == tSatotasonLaji::Ei ? 0 : y * 0.01 - 40;
  const auto pyorista = [](double x, int yla) {
    // Rounding comes before the limits, and the lower limit is 0, so a yield below the default
    // never reduces the need.
    return std::clamp(int(text::roundFigure(x)), 0, yla);
  };
  return {pyorista(n, 30), pyorista(p, 6), pyorista(k, 20)};
}

std::array<QString, 4> SatotasonMerkit(const QString& kasvi) {
  if (SatotasonLaji(kasvi) == tSatotasonLaji::Oljykasvi) {
    // SatoPlus and SatoMiinus read these texts back as numbers and multiply them by 1000, so they
    // must stay readable by text::valShown.
    const QString yksi = QStringLiteral("0.0");
    return {text::format(1.5, yksi), text::format(2.0, yksi), text::format(2.5, yksi),
            text::format(3.0, yksi)};
  }
  return {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")};
}

void SatopalkinRajat(const QString& kasvi, int& alku, int& loppu) {
  switch (SatotasonLaji(kasvi)) {
    case tSatotasonLaji::Ruis:
      alku = 3000, loppu = 4500;
      break;
    case tSatotasonLaji::Oljykasvi:
      alku = 1500, loppu = 3000;
      break;
    default:
      alku = 3000, loppu = 6000;
      break;
  }
}

// With marks 300 apart, a Vilja yield of 4500 lies 1500 along a span of 3000, giving 150 + 50 =
// 200.
int SatopalkinLeveys(const QString& kasvi, int y, int merkkienVali) {
  if (SatotasonLaji(kasvi) == tSatotasonLaji::Ei) return 0;
  int alku = 0, loppu = 0;
  SatopalkinRajat(kasvi, alku, loppu);
  int d = y - alku;
  // A yield outside the scale is drawn just past the end it exceeds, however far out it is. On the
  // 3000..6000 scale with marks 300 apart the width stays between 45 and 360.
  if (d < 0)
    d = -50;
  else if (d > loppu - alku)
    d = loppu - alku + 100;
  return int(std::floor(double(merkkienVali) * d / (loppu - alku))) + 50;
}

void AsetaSatotasokorjaukset(tViljaTila& t) {
  const tSatotasokorjaus k = SatotasonKorjaukset(t.kasviNimi, t.satotaso);
  t.lblVoimaperaisyys[0] = t.lblEuVoimaperaisyys[0] = k.n;
  // A nutrient whose base need is 0 gets no yield addition. The recommendation and the support
  // limit are tested separately because they can differ.
  t.lblVoimaperaisyys[1] = t.KasvilajiKg[1] == 0 ? 0 : k.p;
  t.lblEuVoimaperaisyys[1] = t.lblEuKasvilaji[1] == 0 ? 0 : k.p;
  t.lblVoimaperaisyys[2] = t.KasvilajiKg[2] == 0 ? 0 : k.k;
}

void AsetaSatotasonOletus(tViljaTila& t) {
  t.satotasoKaytossa = !t.mbKaytaVahennettyaLannoitusta;
  // Reduced fertilization has no yield corrections. The yield and its marks are left as they were.
  if (t.mbKaytaVahennettyaLannoitusta) {
    t.lblVoimaperaisyys = {};
    t.lblEuVoimaperaisyys = {};
    return;
  }
  t.satotasoMerkit = SatotasonMerkit(t.kasviNimi);
  t.satotaso = SatotasonOletus(t.kasviNimi);
  AsetaSatotasokorjaukset(t);
}

void LaskeSatotasokorjaus(tViljaTila& t) {
  if (t.kasvi == 0) return;
  AsetaSatotasokorjaukset(t);
  LaskeTarveYhteensa(t);
}

// Writes the corrections even without a crop chosen, unlike LaskeSatotasokorjaus. The notice
// concerns the support limit for P, not the recommendation.
void AsetaSatotaso(tViljaTila& t, int y, bool ilmoita) {
  t.satotaso = y;
  AsetaSatotasokorjaukset(t);
  if (ilmoita && t.lblEuKasvilaji[1] == 0)
    ui::information(QStringLiteral("P:n satotasokorjausta ei tehdä jos suositus =0"));
  LaskeTarveYhteensa(t);
}

void SatoPlus(tViljaTila& t) {
  // Moves to the next multiple of 50, so a typed 4020 becomes 4050, as 4070 / 50 rounds down to
  // 81. Nothing happens at or above the last mark.
  if (t.satotaso < text::valShown(t.satotasoMerkit[3]) * 1000)
    AsetaSatotaso(t, int(std::floor((t.satotaso + 50) / 50.0)) * 50, true);
}

void SatoMiinus(tViljaTila& t) {
  // From 4050 the step gives 4000. At or below the first mark the yield stays.
  if (t.satotaso > text::valShown(t.satotasoMerkit[0]) * 1000)
    AsetaSatotaso(t, int(std::floor((t.satotaso - 50) / 50.0)) * 50, true);
}

// ---------------------------------------------------------------- crop

bool OnkoSyysvilja(const QString& kasvi) {
  // Ruisvehnä and Spelttivehnä count as autumn-sown although their names do not say so, which is
  // why this is a list and not a test of the name's beginning.
  static const QStringList syys{QStringLiteral("Syysruis"),  QStringLiteral("Syysvehnä"),
                                QStringLiteral("Syysrypsi"), QStringLiteral("Syysrapsi"),
                                QStringLiteral("Ruisvehnä"), QStringLiteral("Spelttivehnä")};
  return syys.contains(kasvi);
}

void AsetaSyysviljanSarakkeet(tViljaTila& t) {
  const bool syys = OnkoSyysvilja(t.kasviNimi);
  // A change within the same kind keeps the previous crop and the manure; only a switch between
  // spring and autumn sowing clears them.
  if (syys == t.syysvilja) return;
  const bool vartija = t.kasviVaihtuu;
  t.kasviVaihtuu = true;
  // The N effect of a previous crop depends on the crop kind, so the old choice cannot be carried
  // over.
  t.esikasvi = 0;
  t.EsikasviKg = {};
  t.lblEuEsikasvi = {};
  // Under the tag a stored plan is being filled, and its manure entries must survive the crop
  // choice. KasviList_Click protects the seed plan in the same way.
  if (!t.eiLasketa) PoistaLannatSuunnitelmasta(t);
  t.chkKorrensaade = false;
  t.CCCKg = 0;
  t.MultavuusKg = 0;
  // Restored rather than cleared: when KasviList_Click is the caller the guard stays up, and the
  // sum below returns at once.
  t.kasviVaihtuu = vartija;
  LaskeTarveYhteensa(t);
  t.syysvilja = syys;
  if (syys) t.lblLannoite2.clear();
}

// Starts the crop from a clean state, so it also drops ticks and fertilizers when the same crop is
// chosen again. Anything that should survive, such as values of a stored plan, has to be written
// after this call.
void KasviList_Click(tViljaTila& t, int indeksi) {
  t.lannanPPoikkeus = false;
  t.kasviVaihtuu = true;
  t.chkSuojavilja = false;
  t.lblSuojaviljanN = 0;
  t.chkLajikeN = false;
  t.kasvi = indeksi;
  t.kasviNimi =
      indeksi >= 0 && indeksi < gViljakasvit.size() ? gViljakasvit[indeksi] : QStringLiteral("-");
  AsetaSyysviljanSarakkeet(t);
  if (t.msSuunnittelutapa == QLatin1String("Tarkennettu")) t.chkYmpN = t.chkYmpP = false;
  if (t.chkSiemen) {
    t.chkSiemen = false;
    // Unticking "Siemen" drops the seed plan.
    if (!t.eiLasketa) NollaaSiemensuunnitelma(gSiemenSuunnitelma);
  }
  // At the default yield all corrections come to 0 for every kind, so it does no harm that the
  // base P and K still belong to the previous crop here.
  AsetaSatotasonOletus(t);
  t.chkMultavuus = t.chkPoutivuus = t.chkMyohainenKylvo = t.chkKorrensaade = false;
  t.chkVaihdaYmp = false;
  // The tick was cleared just above, so this brings the humus correction to 0.
  AsetaMultavuuskorjaus(t);
  t.CCCKg = 0;
  t.lblMyohainenKylvo = {};
  t.lblEuMyohainenKylvo = 0;
  t.lblPoutivuus = t.lblEuPoutivuus = 0;
  if (t.kasvi == 0) {
    t.KasvilajiKg = {};
    t.lblEuKasvilaji = {};
    if (!t.eiLasketa) PoistaLannatSuunnitelmasta(t);
  } else if (!HaeKasvinRavinnetarve(t)) {
    // Without a usable need the choice falls back to "-". Index 0 takes the first branch and looks
    // nothing up, so the recursion goes one level deep.
    KasviList_Click(t, 0);
  }
  PoistaLannoite1(t);
  PoistaLannoite2(t);
  // Must come before the sums, which would otherwise return without computing anything.
  t.kasviVaihtuu = false;
  LaskeTarveYhteensa(t);
}

bool HaeViljanTaulukonN(const tViljaTila& t, short& nRaja, short& suositus, short& syysN) {
  // The reduced table also gives the text of the rule it applied, which is not needed here and is
  // dropped.
  if (t.mbKaytaVahennettyaLannoitusta) {
    QString saanto;
    return HaeVahennettyViljanNRaja(t.alue, t.maalajiryhma, t.kasviNimi, nRaja, suositus, syysN,
                                    saanto);
  }
  return HaeViljanNRaja(t.alue, t.maalajiryhma, t.kasviNimi, nRaja, suositus, syysN);
}

bool HaeKasvinRavinnetarve(tViljaTila& t) {
  // The lookup's return value is not used; a value still at -1 afterwards means the table gave no
  // amount.
  short nRaja = -1, suositus = -1, syysN = -1;
  HaeViljanTaulukonN(t, nRaja, suositus, syysN);
  // An autumn-sown crop needs an autumn amount as well, so a spring limit alone is not enough for
  // it.
  if (nRaja == -1 || (OnkoSyysvilja(t.kasviNimi) && syysN == -1)) {
    ui::warning(QStringLiteral(
        "Kasville ei löydy sopivaa typen määrää. Vaihda viljelyaluetta tai maalajia"));
    return false;
  }
  t.KasvilajiKg[0] = suositus;
  t.lblEuKasvilaji[0] = nRaja;
  if (OnkoSyysvilja(t.kasviNimi)) t.lblEuKasvilaji[2] = t.KasvilajiKg[3] = syysN;
  AsetaMultavuuskorjaus(t);
  // Both are computed before the test, so a failure in P does not leave K uncomputed.
  const bool p = LaskeFosforintarveNaytteista(t);
  const bool k = LaskeKalintarveNaytteista(t);
  if (p && k) return true;
  NaytaVirhe(QStringLiteral("Viljalohkon suunnittelu"), kEiNaytteita, 0,
             QStringLiteral("Ravinnetarvetta ei löydy."));
  return false;
}

// Called with selitys it leaves the state untouched and shows no notice, which lets Perustelu ask
// for the text at any time. Without it the limit, the recommendation and the manure-P exception
// are updated.
bool LaskeFosforintarveNaytteista(tViljaTila& t, QString* selitys) {
  const QString suoja = t.chkSuojavilja ? QStringLiteral(", suojavilja.") : QString();
  // With this box ticked the P values already in the state are kept and the samples are not read;
  // only the exception is judged again.
  if (t.chkYmpP) {
    if (selitys) {
      *selitys = suoja;
      return true;
    }
    AsetaLannanPPoikkeus(t);
    return true;
  }
  const int n = gLohkonNaytteet.naytteidenLkm();
  if (n <= 0) {
    if (selitys) {
      *selitys = QStringLiteral("?");
      return false;
    }
    NaytaVirhe(QStringLiteral("Viljat"), kEiNaytteita, 0,
               QStringLiteral("Ymp. tue P-rajaa ei voida hakea."));
    t.lblEuKasvilaji[1] = 0;
    t.lannanPPoikkeus = false;
    return false;
  }
  int summa = 0;
  QStringList rivit;
  // Samples are numbered from 1. One that cannot be fetched is looked up with an empty class and
  // still counts in the divisor.
  for (int i = 1; i <= n; ++i) {
    const NayteRef nayte = gLohkonNaytteet.LueNayteIndeksilla(i);
    const QString luokka = nayte ? nayte->naytP : QString();
    short arvo = 0;
    // Reduced fertilization goes before the cover crop, so with both in force the reduced table
    // decides.
    if (t.mbKaytaVahennettyaLannoitusta)
      arvo = HaeVahennettyPRaja(luokka, t.kasviNimi);
    else if (t.chkSuojavilja)
      arvo = HaeSuojaviljanPRaja(luokka);
    else
      arvo = HaeViljanPRaja(luokka, t.kasviNimi);
    summa += arvo;
    rivit << naytteenRivi(i, luokka, arvo);
  }
  if (selitys) {
    *selitys = naytteidenSelitys(rivit, summa, n);
    if (t.mbKaytaVahennettyaLannoitusta)
      *selitys += QStringLiteral("\n\nLisätoimi: vähennetty lannoitus");
    *selitys += suoja;
    return true;
  }
  // P has a single figure for recommendation and support limit. Samples giving 16, 8 and 5 sum to
  // 29, and 29 / 3 is held as 9.
  t.lblEuKasvilaji[1] = t.KasvilajiKg[1] = keskiarvo(summa, n);
  // Has to follow the assignment above, because the exception depends on the new limit.
  AsetaLannanPPoikkeus(t);
  return true;
}

// K depends on the sample class alone, not on the crop or reduced fertilization, and fills only
// the recommendation since the limit column has no K.
bool LaskeKalintarveNaytteista(tViljaTila& t, QString* selitys) {
  const int n = gLohkonNaytteet.naytteidenLkm();
  if (n <= 0) {
    if (selitys) {
      *selitys = QStringLiteral("?");
      return false;
    }
    NaytaVirhe(QStringLiteral("Viljat"), kEiNaytteita, 0,
               QStringLiteral("Ymp. tue rajaa ei voida hakea."));
    t.KasvilajiKg[2] = 0;
    return false;
  }
  int summa = 0;
  QStringList rivit;
  for (int i = 1; i <= n; ++i) {
    const NayteRef nayte = gLohkonNaytteet.LueNayteIndeksilla(i);
    const QString luokka = nayte ? nayte->naytK : QString();
    const short arvo = HaeYleinenKRaja(luokka);
    summa += arvo;
    rivit << naytteenRivi(i, luokka, arvo);
  }
  if (selitys)
    *selitys = naytteidenSelitys(rivit, summa, n);
  else
    t.KasvilajiKg[2] = keskiarvo(summa, n);
  return true;
}

QString Perustelu(tViljaTila& t, int ravinne) {
  if (t.kasvi == 0)
    return QStringLiteral("Ravinnetarve voidaan laskea vasta kun kasvi on valittu.");
  QString s;
  if (ravinne == 0)
    LaskeFosforintarveNaytteista(t, &s);
  else
    LaskeKalintarveNaytteista(t, &s);
  return s;
}

// The exception needs the farm's permission, a P limit below 15 and no sample in the class "ARV.
// KORKEA". One such sample is enough to rule it out for the whole parcel.
void AsetaLannanPPoikkeus(tViljaTila& t) {
  bool sallittu = t.mbTilallaLannan15KgP && t.lblEuKasvilaji[1] < 15;
  const int n = gLohkonNaytteet.naytteidenLkm();
  for (int i = 1; sallittu && i <= n; ++i) {
    const NayteRef nayte = gLohkonNaytteet.LueNayteIndeksilla(i);
    if (nayte && nayte->naytP.trimmed().toUpper() == QLatin1String("ARV. KORKEA")) sallittu = false;
  }
  // The box is enabled and ticked together, so each run replaces a choice the user had made.
  t.salli15kgKaytossa = sallittu;
  t.lannanPPoikkeus = sallittu;
}

// ---------------------------------------------------------------- previous crop and conditions

int EsikasvinNVaikutus(int esikasvi, bool syysvilja) {
  // The effect table begins at list index 3, so index 5 reads its entry 2. Earlier indexes and
  // those beyond the table have no effect.
  if (esikasvi < 3 || esikasvi - 3 >= int(gEsikasvinNVaikutus.size())) return 0;
  if (esikasvi == 6 && !syysvilja) return 0;  // bare fallow helps autumn crops only
  return gEsikasvinNVaikutus[esikasvi - 3];
}

void Esikasvi_Click(tViljaTila& t, int indeksi) {
  t.esikasviVaihtuu = true;
  t.esikasvi = indeksi;
  // Reads t.syysvilja, so the crop kind must be settled before a previous crop is chosen.
  t.EsikasviKg[0] = EsikasvinNVaikutus(indeksi, t.syysvilja);
  t.lblEuEsikasvi[0] = t.lblEuEsikasvi[2] = 0;
  t.EsikasviKg[1] = t.EsikasviKg[3] = 0;
  // The K correction starts from the crop's base need. For index 10 it cancels at most 150: a need
  // of 120 gives -120, a need of 180 gives -150.
  const int kTarve = t.KasvilajiKg[2];
  if (indeksi == 2 || indeksi == 3)  // straw ploughed in
    t.EsikasviKg[2] = t.chkSuojavilja ? 0 : LaskeEsikasvinNKorjaus(short(kTarve));
  else if (indeksi == 10 && !t.chkSuojavilja)  // beet tops ploughed in
    t.EsikasviKg[2] = kTarve < 150 ? -kTarve : -150;
  else
    t.EsikasviKg[2] = 0;
  LaskeTarveYhteensa(t);
  t.esikasviVaihtuu = false;
}

void AsetaMultavuuskorjaus(tViljaTila& t) {
  // The class text is matched whole, apart from surrounding blanks; only these two classes earn
  // the correction.
  const QString multavuus = gLohko.Multavuus.trimmed();
  const bool multava = multavuus == QLatin1String("rm, runsasmultainen") ||
                       multavuus == QLatin1String("erm, erit.runsasm.");
  // Takes effect only when the box is ticked and the parcel's class qualifies. The support limit
  // is not changed by it.
  t.MultavuusKg =
      t.chkMultavuus && multava && !gMultavuusNKorjaus.empty() ? gMultavuusNKorjaus[0] : 0;
  t.lblEuMultavuus = 0;
}

void chkMultavuus_Click(tViljaTila& t, bool ruksi) {
  t.chkMultavuus = ruksi;
  AsetaMultavuuskorjaus(t);
  LaskeTarveYhteensa(t);
}

void chkKorrensaade_Click(tViljaTila& t, bool ruksi) {
  t.chkKorrensaade = ruksi;
  // The growth regulator raises the recommended N by 10 kg/ha, and the support limit has no
  // counterpart for it.
  t.CCCKg = ruksi ? 10 : 0;
  LaskeTarveYhteensa(t);
}

void chkMyohainenKylvo_Click(tViljaTila& t, bool ruksi) {
  t.chkMyohainenKylvo = ruksi;
  t.lblMyohainenKylvo = {};
  // The reduction falls on the autumn N of an autumn-sown crop and otherwise on index 0. Both
  // slots were cleared first, so an earlier reduction cannot remain in the other one.
  if (ruksi) t.lblMyohainenKylvo[t.syysvilja ? 3 : 0] = -10;
  t.lblEuMyohainenKylvo = 0;
  LaskeTarveYhteensa(t);
}

void chkPoutivuus_Click(tViljaTila& t, bool ruksi) {
  t.chkPoutivuus = ruksi;
  // Lowers the recommendation alone; the support limit gets 0 whether the box is ticked or not.
  t.lblPoutivuus = ruksi ? -10 : 0;
  t.lblEuPoutivuus = 0;
  LaskeTarveYhteensa(t);
}

void chkSuojavilja_Click(tViljaTila& t, bool ruksi) {
  t.chkSuojavilja = ruksi;
  const bool vartija = t.kasviVaihtuu;
  // Esikasvi_Click ends with a sum of its own, which the guard holds back until the new N and P
  // values are in place.
  t.kasviVaihtuu = true;
  // Run again with the same index because the K correction for straw or beet tops is dropped under
  // a cover crop.
  Esikasvi_Click(t, t.esikasvi);
  t.lblSuojaviljanN = ruksi ? -HaeSuojaviljanNVahennys(t.alue, t.maalajiryhma) : 0;
  // The cover crop has its own P table, so the limit is fetched anew both on ticking and on
  // unticking.
  if (t.kasvi != 0) LaskeFosforintarveNaytteista(t);
  t.kasviVaihtuu = vartija;
  LaskeTarveYhteensa(t);
}

void mnuALue_Click(tViljaTila& t, int i) {
  t.alue = i;
  // The N tables are read by region, so the crop choice is run again in full, which also clears
  // the condition boxes and both fertilizers. Without a crop the region is just stored.
  if (t.kasvi != 0) KasviList_Click(t, t.kasvi);
}

void mnuMaalajiryhma_Click(tViljaTila& t, int i) {
  t.maalajiryhma = i;
  // Soil group selects the N amounts in the same way as the region, with the same clearing as a
  // consequence.
  if (t.kasvi != 0) KasviList_Click(t, t.kasvi);
}

}  // namespace ralvo
