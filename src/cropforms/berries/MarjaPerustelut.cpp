// SPDX-License-Identifier: MIT
// The berry and vegetable plan's OK checks, justification texts and view
// lines.
#include "cropforms/berries/MarjaPerustelut.h"

#include "cropforms/frame/CropPlanBinding.h"
#include "cropforms/frame/KolmenKerranRuudukko.h"
#include "plandb/CropRowLimits.h"
#include "plandb/tLannoite.h"
#include "plandb/tLohko.h"
#include "plandb/tMarjaSuunnitelma.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"

namespace ralvo {

// Turns a berry plan's figures into texts: the questions put before saving, the P and N
// justifications, and the lines of the read-only view. The questions come back as a list, empty
// when nothing is over its limit; N is allowed 1 kg over, so with a limit of 100 a supply of 101
// passes and 102 asks. Figures are taken as given and no needs or reductions are recomputed. The
// view texts also read the global fertilizer catalogue and the current parcel, which must be
// loaded and belong to the plan shown.
QStringList MarjanTallennuksenKysymykset(int saantiN, int rajaN, double lannanKokonaisN,
                                         int seurVuodenP) {
  QStringList k;
  if (saantiN > rajaN + 1)
    k << QStringLiteral("Typen saanti lohkolla ylittää ymp. tuen rajan. Korjaatko lannoitusta.");
  if (lannanKokonaisN > 170)
    k << QStringLiteral(
        "Karjanlannan kokonaistyppi ylittäälohkolla ylittää sallitun 170kg. Korjaatko "
        "lannoitusta.");
  if (seurVuodenP > 10)
    k << QStringLiteral("Seuraavalle vuodelle siirtyy runsas fosforimäärä. Korjaatko lannoitusta?");
  return k;
}

QString MarjanPSelite(const tMarjanPSelite& s) {
  QString t = QStringLiteral("Fosfori. ") + s.saanto + QStringLiteral(". ");
  if (s.naytteita == 1)
    t += QStringLiteral("Viljavuusluokan '") + s.pLuokka.trimmed() + QStringLiteral("' mukaan");
  else
    t += text::str(s.naytteita) + QStringLiteral(" näytteen keskiarvona");
  // pRaja already includes last year's correction, so it is taken out for the base figure. With a
  // limit of 25 and a correction of 5 the text gives 20 first, then the correction, then the total
  // of 25.
  t += text::str(s.pRaja - s.korjaus) + QStringLiteral("kg");
  if (s.korjaus != 0)
    t += QStringLiteral(". Ed.vuoden korjauserä ") + QString::number(s.korjaus) +
         QStringLiteral("kg. Yhteensä ") + QString::number(s.pRaja) + QStringLiteral("kg");
  // The carried surplus is shown as next year's correction, with the opposite sign: 12 carried
  // over becomes -12. With two format sections a zero is printed as +0.
  t += QStringLiteral(". Seur. vuoden korjaus ") +
       text::format(-s.seurVuodenP, QStringLiteral("+0;-0")) + QStringLiteral("kg.");
  // The text is cut at 240 characters, so an unusually long rule name costs the end of the
  // sentence.
  return t.left(240);
}

QString MarjanNSelite(const tMarjanNSelite& s) {
  QString t = QStringLiteral("Typpi. ") + s.saanto;
  // The soil group opens the sentence when there is no rule text and needs a capital then: "Typpi.
  // Savimaat" against a rule followed by ", savimaat". An unknown group adds nothing.
  const bool tyhja = s.saanto.isEmpty();
  switch (s.maalajiryhma) {
    case 0:
      t += (tyhja ? QStringLiteral("S") : QStringLiteral(", s")) + QStringLiteral("avimaat");
      break;
    case 1:
      t += (tyhja ? QStringLiteral("K") : QStringLiteral(", k")) + QStringLiteral("ark. kiv. maat");
      break;
    case 2:
      t += (tyhja ? QStringLiteral("E") : QStringLiteral(", e")) + QStringLiteral("lop. maat");
      break;
    default:
      break;
  }
  t += QStringLiteral(", ") + QString::number(s.yhteensa) + QStringLiteral("kg");
  // Type 0 means no refinement was made, and its part is left out.
  if (s.kevatTyyppi != 0)
    t += QStringLiteral(". N-lannoituksen tarkennus keväällä ") + s.kevatEuTarkennus +
         QStringLiteral("kg");
  if (s.kesaTyyppi != 0)
    t += QStringLiteral(". Tarkennus kesällä ") + s.kesaEuTarkennus + QStringLiteral("kg");
  if (s.korjaus != 0)
    t += QStringLiteral(". Ed. vuoden korjauserä: ") + QString::number(s.korjaus) +
         QStringLiteral("kg");
  t += QStringLiteral(". Yht.") + text::str(s.nRaja) + QStringLiteral("kg");
  // Unlike in the P text, a zero carry-over is not mentioned here.
  if (s.seurVuodenN != 0)
    t += QStringLiteral(". Seur. vuoden korjaus ") +
         text::format(-s.seurVuodenN, QStringLiteral("+0;-0")) + QStringLiteral("kg (lannan N)");
  t += u'.';
  return t.left(240);
}

namespace {

const tLannoite* marjanLuettelonLannoite(std::int16_t avain) {
  // Gives null for 0, negative keys and keys past the end of the catalogue. The sign is tested
  // before the conversion to an unsigned size.
  if (avain <= 0 || size_t(avain) >= gLannoitteet.size()) return nullptr;
  return &gLannoitteet[size_t(avain)];
}

}  // namespace

QString MarjanNakymanLannoite(std::int16_t avain, float kg, bool ruksi) {
  if (!ruksi) return QStringLiteral("-");
  const tLannoite* l = marjanLuettelonLannoite(avain);
  // A ticked application with key 0 is a deliberate choice of no fertilizer and gets its own text.
  // A key that the catalogue does not have shows only a dash.
  if (!l) return avain == 0 ? kEiVakilannoitetta : QStringLiteral("-");
  return l->nimi.str().trimmed() + u' ' + l->NPK.str() + text::strShown(kg) +
         QStringLiteral(" kg/ha");
}

QString MarjanNakymanTaydennys(std::int16_t avain, float kg, bool ruksi, int kerralle) {
  // Key 0 also gives a dash here, since without a fertilizer there is no application to name.
  // Otherwise the line starts with the application, as in "2:lle ".
  const tLannoite* l = marjanLuettelonLannoite(avain);
  if (!ruksi || !l) return QStringLiteral("-");
  return QString::number(kerralle) + QStringLiteral(":lle ") +
         MarjanNakymanLannoite(avain, kg, true);
}

QString MarjanNakymanLanta(int lannanKaytto, const QString& lblLanta, const QString& muistilappu) {
  if (lannanKaytto == 0) return QStringLiteral("Ei käytetä");
  // The mark » in the memo is what makes the view point to it; a memo without the mark adds
  // nothing to the manure line.
  return muistilappu.contains(u'»') ? lblLanta + QStringLiteral(" +muistilappu.") : lblLanta;
}

}  // namespace ralvo

namespace ralvo {

tNaytaMarjaTekstit NaytaMarjaTekstit(const tMarjaSuunnitelma& s) {
  const auto oikea = [](const QString& x) {
    // Only trailing spaces go; leading ones in the parcel name are kept.
    qsizetype n = x.size();
    while (n > 0 && x[n - 1].isSpace()) --n;
    return x.left(n);
  };
  tNaytaMarjaTekstit v;
  v.lblLohko = oikea(gLohko.Lohko.str()) + QStringLiteral(";  ") +
               text::format(gLohko.Pala, QStringLiteral("0.00")) + QStringLiteral(" ha");
  v.lblKasvi = s.txtKasvinNimi;
  v.lblLajike = s.txtLajike;
  v.lblLanta = MarjanNakymanLanta(s.lannanKaytto, s.lblLanta, s.txtMuistilappu);
  v.lblLannoite = {MarjanNakymanLannoite(s.lan1Ind, s.lan1Kg, s.lan1ruutu != 0),
                   MarjanNakymanLannoite(s.lan2Ind, s.lan2Kg, s.lan2Ruutu != 0),
                   MarjanNakymanLannoite(s.lan3Ind, s.lan3Kg, s.lan3ruutu != 0)};
  v.lblTaydennyslannoite =
      MarjanNakymanTaydennys(s.lan4Ind, s.lan4Kg, s.lan4ruutu != 0, s.lan4Kerralle);
  v.lblHivenet = HivenlannoitusNakymassa(s);
  v.lblSiemen = SiemenNakymassa(s.siemenenKaytto);
  // The third section shows zero as plain 0, without the sign that the justification texts give
  // it.
  const QString muoto = QStringLiteral("+0;-0;0");
  v.lblSaanti = {QString::number(s.lblSaantiYhtN), QString::number(s.lblSaantiYhtP),
                 QString::number(s.lblSaantiYhtK)};
  const CropRowLimits r = cropRowLimits(s);
  v.lblTarve = {QString::number(r.limitN), QString::number(r.limitP), QString::number(r.limitK)};
  // The figures are carried surpluses and are shown as next year's corrections, so 8 left over
  // reads -8. The support-side pair below is turned the same way.
  v.lblSeurVuodelle = {text::format(-r.nextN, muoto), text::format(-r.nextP, muoto),
                       text::format(-r.nextK, muoto)};
  v.lblSeurVuodelleEu = {text::format(-r.nextEuN, muoto), text::format(-r.nextEuP, muoto)};
  v.muistilappuOn = !s.txtMuistilappu.isEmpty();
  return v;
}

}  // namespace ralvo
