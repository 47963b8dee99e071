// SPDX-License-Identifier: MIT
// The berry and vegetable window's steps around its grid: fertilizers per
// application, the supplementary fertilizer, manure, corrections, menus,
// refinements, the own recommendation and the stored values it accepts.
#include <algorithm>

#include "cropforms/berries/MarjaTila.h"
#include "cropforms/frame/CropPlanningFrame.h"
#include "cropforms/frame/TuntemattomatArvot.h"
#include "plandb/tLannoite.h"
#include "plandb/tLohko.h"
#include "plandb/tSiemenSuunnitelma.h"
#include "platform/text/FixedText.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"
#include "rules/lannoita2007.h"

namespace ralvo {

namespace {

// Handles the events of the berry and vegetable window: a handler changes the shared tMarjaTila
// and then recomputes what depends on the change. The usual order is reductions from the affected
// application onwards, then the totals where needs changed, and the supply last. Applications are
// numbered 1 to 3 in the handlers but 0 to 2 in the computation; this helper converts and clamps,
// so 1 becomes 0 and both 0 and 1 start from the first. At the end come the seed line and the
// check of a stored plan's values before it is taken into use.
void marjanVahennyksetKerrasta(tMarjaTila& t, int k) {
  LaskeMarjanVahennyksetKerrasta(t, std::clamp(k, 1, 3) - 1);
}

}  // namespace

QString MarjaOtsikko() {
  return IkkunanOtsikko(QStringLiteral("Marjat,vihanneskasvit"));
}

// Packs the berry reductions and supply as two callbacks, so that the common grid steps can run
// them. Both hold t by reference and must not outlive it.
tKerranLaskenta MarjanLaskenta(tMarjaTila& t) {
  return {[&t](int k) { marjanVahennyksetKerrasta(t, k); }, [&t] { FRMLaskeRavinnesaanti(t); }};
}

void MarjanLannoiteValittu(tMarjaTila& t, int k, int avain, float kg) {
  KerranLannoiteValittu(t.ruudukko, k, avain, kg);
  // The choice is already in the grid when the question about the later applications, from k + 1
  // on, is put. The recomputation waits for the answer, since it covers those applications too.
  KysyMyohempienPeruutus(t.ruudukko, k, k + 1);
  marjanVahennyksetKerrasta(t, k);
  FRMLaskeRavinnesaanti(t);
}

void FRMPeruutaLannoitus(tMarjaTila& t, int mika) {
  // mika counts from 0 while the grid's steps count from 1, so 0 becomes application 1.
  const int k = std::clamp(mika, 0, 2) + 1;
  PeruutaLannoituksetKerrasta(t.ruudukko, k);
  marjanVahennyksetKerrasta(t, k);
}

void MarjanTaydennysValittu(tMarjaTila& t, int k, int avain, float kg) {
  AsetaTaydennyslannoite(t.ruudukko, k, avain, kg);
  marjanVahennyksetKerrasta(t, k);
  FRMLaskeRavinnesaanti(t);
}

void MarjanTaydennysPoistettu(tMarjaTila& t) {
  // The application is read before the removal changes the grid. A value of 0 means none was set,
  // and then the reductions are recomputed from the first.
  const int k = t.ruudukko.miTaydennysKerralle;
  PoistaTaydennyslannoite(t.ruudukko);
  marjanVahennyksetKerrasta(t, k == 0 ? 1 : k);
  FRMLaskeRavinnesaanti(t);
}

bool MarjaltaPuuttuuLannoite(const tMarjaTila& t) {
  const tKolmenKerranRuudukko& r = t.ruudukko;
  for (int k = 0; k < 3; ++k) {
    // N, P and K are summed, so one positive amount is enough: 0 + 12 + 0 with no fertilizer
    // ticked gives true.
    const double summa = r.maaraArvo(k, 0) + r.maaraArvo(k, 1) + r.maaraArvo(k, 2);
    if (summa > 0 && !r.lannoiteRuksi[size_t(k)]) return true;
  }
  return false;
}

void MarjanMaaraMuuttui(tMarjaTila& t, int k) {
  FRMLaskeTarveYhteensa(t);
  // k counts from 1 but lannoiteValittuNakyvissa from 0. The question appears only when a
  // fertilizer is chosen for this application.
  if (t.ruudukko.lannoiteValittuNakyvissa(k - 1) &&
      ui::askYes(QStringLiteral("Poistetaanko lannoite?")))
    PoistaKerranLannoite(t.ruudukko, MarjanLaskenta(t), k);
}

void MarjanKorjausMuuttui(tMarjaTila& t, int laatikko, int arvo) {
  // The warning only informs; the value is stored all the same.
  if (laatikko == 0 && arvo > 0)
    ui::warning(QStringLiteral("Typen korjauserä voi olla vain minus- merkkinen (siis vähennys)."));
  // Box 2 has its own array, while boxes 0 and 1 go to the support-side corrections. The change
  // affects the reductions from the first application on.
  if (laatikko == 2)
    t.txtEdVuodenKorjaus[2] = arvo;
  else
    t.txtEdVuodenEuKorjaus[size_t(std::clamp(laatikko, 0, 1))] = arvo;
  marjanVahennyksetKerrasta(t, 1);
  LaskeMarjanRavinnetarve(t);
}

void MarjanKonNollaKlikattu(tMarjaTila& t, bool ruksi) {
  t.chkSiirtyvaKonNolla = ruksi;
  // Ticking sets the carried K to 0, and clearing the tick brings back the figure kept in
  // miSiirtynytK.
  t.txtEdVuodenKorjaus[2] = ruksi ? 0 : t.miSiirtynytK;
  if (!t.eiLasketa) marjanVahennyksetKerrasta(t, 1);
}

void MarjanAlueValittu(tMarjaTila& t, int i) {
  t.alue = std::clamp(i, 0, 2);
  if (MarjakasviValittu(t.kasvi)) LaskeMarjanRavinnetarve(t);
}

void MarjanMaalajiryhmaValittu(tMarjaTila& t, int i) {
  t.maalajiryhma = std::clamp(i, 0, 2);
  if (MarjakasviValittu(t.kasvi)) LaskeMarjanRavinnetarve(t);
}

void MarjanErikoislannoiteKlikattu(tMarjaTila& t, int i, bool ruksi) {
  t.chkErikoislannoite[size_t(std::clamp(i, 0, 1))] = ruksi;
  AsetaErikoislannoitteet(t);
}

void MarjanPerustaminenKlikattu(tMarjaTila& t, bool ruksi) {
  t.chkMarjanPerustaminen = ruksi;
  cmbKasvit_Click(t, t.kasvi);
}

// Returns the reason why refinement i (0 spring, 1 summer) cannot be made, or an empty text when
// it can. The crop is checked first, then for summer the N need of application 2.
QString MarjanTarkennuksenEste(const tMarjaTila& t, int i) {
  if (!OnkoVihannes(MarjanKasviteksti(t)))
    return QStringLiteral(
        "Tarkennuksen voi tehdä vain ryhmä 1 puutarhakasveille. Valitsemasi "
        "kasvi ei kuulu ryhmään.");
  if (i == 1 && t.ruudukko.tarveArvo(1, 0) == 0)
    return QStringLiteral(
        "Et voi lisätä kesän N-tarkennusta, koska kesän N-lannoitustarve on "
        "nolla.");
  return {};
}

void MarjanTarkennusMuuttui(tMarjaTila& t, int i, const tMarjanTarkennuskentat& kentat) {
  const size_t j = size_t(std::clamp(i, 0, 1));
  t.tarkennus[j] = kentat;
  // The flag tells the need computation which refinement is being changed. It holds only for that
  // call and is cleared afterwards, so that later recomputations do not run as summer ones.
  t.kesaTarkennus = j == 1;
  LaskeMarjanRavinnetarve(t);
  t.kesaTarkennus = false;
}

void MarjanLantaLisatty(tMarjaTila& t) {
  // The question comes first because the answer may change the grid. The manure nutrients are then
  // computed before the reductions and the supply.
  KysyLannanLisayksenPeruutus(t.ruudukko, MarjanLaskenta(t));
  LaskeLannanRavinteet(t);
  marjanVahennyksetKerrasta(t, 1);
  FRMLaskeTarveYhteensa(t);
  FRMLaskeRavinnesaanti(t);
}

void MarjanLantaPoistettu(tMarjaTila& t) {
  KysyLannanPoistonPeruutus(t.ruudukko, MarjanLaskenta(t));
  LaskeLannanRavinteet(t);
  marjanVahennyksetKerrasta(t, 1);
  FRMLaskeRavinnesaanti(t);
}

void MarjanOmatTarpeet(tMarjaTila& t, const std::array<int, 9>& arvot) {
  bool annettu = false;
  for (size_t i = 0; i < arvot.size(); ++i) {
    // A negative number means the field was not given and leaves the old need; 0 is a real value
    // and is stored.
    if (arvot[i] < 0) continue;
    // The nine values run application by application in the order N, P, K: index 5 gives row 1 and
    // column 2, the K need of application 2.
    t.ruudukko.tarve[i / 3][i % 3] = QString::number(arvot[i]);
    annettu = true;
  }
  if (!annettu) return;
  AsetaKayttajanNPKtarve(t, true);
  marjanVahennyksetKerrasta(t, 1);
  FRMLaskeTarveYhteensa(t);
  FRMLaskeRavinnesaanti(t);
}

QString MarjanSiemenRivi() {
  const tSiemenSuunnitelma& s = gSiemenSuunnitelma;
  QString rivi;
  if (!s.lajike0.str().trimmed().isEmpty())
    rivi = text::rtrim(s.lajike0.str()) + QStringLiteral(", ") + text::strShown(s.kgHa0).trimmed() +
           QStringLiteral(" kg/ha");
  // The two leading spaces separate the varieties; they stay even when the first one is missing.
  if (!s.lajike1.str().trimmed().isEmpty())
    rivi += QStringLiteral("  ") + s.lajike1.str().trimmed() + QStringLiteral(", ") +
            text::strShown(s.kgHa1).trimmed() + QStringLiteral(" kg/ha");
  return rivi;
}

tMarjaSuunnitelma MarjanHyvaksytytArvot(const tMarjaSuunnitelma& talletettu) {
  // The checks work on a copy, so the stored plan passed in stays as it was.
  tMarjaSuunnitelma s = talletettu;
  TuntemattomatArvot tuntemattomat;
  tuntemattomat.indeksi(s.cmbKasvitIndeksi, Marjakasvit().size(), QStringLiteral("kasvi"));
  tuntemattomat.indeksi(s.alue, 3, QStringLiteral("alue"));
  tuntemattomat.indeksi(s.maalajiryhma, 3, QStringLiteral("maalajiryhmä"));
  tuntemattomat.indeksi(s.lan4Kerralle, 4, QStringLiteral("täydennyslannoituskerta"));
  const auto loytyy = [](std::int16_t avain) {
    // Usable keys run from 1 to size - 1; key 0 means no fertilizer.
    return avain > 0 && avain < std::int16_t(gLannoitteet.size());
  };
  tuntemattomat.lannoite(s.lan1Ind, s.lan1Kg, loytyy(s.lan1Ind));
  tuntemattomat.lannoite(s.lan2Ind, s.lan2Kg, loytyy(s.lan2Ind));
  tuntemattomat.lannoite(s.lan3Ind, s.lan3Kg, loytyy(s.lan3Ind));
  tuntemattomat.lannoite(s.lan4Ind, s.lan4Kg, loytyy(s.lan4Ind));
  // Without a supplementary fertilizer its application has no meaning. This comes after the
  // fertilizer checks so that it sees the final key.
  if (s.lan4Ind == 0) s.lan4Kerralle = 0;
  tuntemattomat.ilmoita();
  return s;
}

}  // namespace ralvo
