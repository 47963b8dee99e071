// SPDX-License-Identifier: MIT
// The read-only view of a stored cereal plan.
#include "cropforms/cereal/ViljaNakyma.h"

#include "cropforms/cereal/ViljaLannoitteet.h"
#include "plandb/CropRowLimits.h"
#include "plandb/NameLists.h"
#include "plandb/tLannoite.h"
#include "plandb/tLohko.h"
#include "platform/text/FixedText.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"

namespace ralvo {
namespace {

// Builds the display texts of one stored cereal plan without changing the plan or the window
// state. ViljanNakyma reads the row, the seed plan, the global parcel and the name lists. The
// helpers turn a missing fertilizer, an index outside its list or a zero amount into a fixed or
// empty text, so such a row can still be shown. The P limit and next year's amounts come from
// cropRowLimits and not straight from the row's fields.
const QString kEiValittu = QStringLiteral("Ei valittu");
const QString kEiKayteta = QStringLiteral("Ei käytetä");

QString nakymanLannoite(int avain, float kg) {
  const tLannoite* l = ViljanLannoite(avain);
  if (!l) return QStringLiteral("Ei väkilannoitetta");
  return text::rtrim(l->nimi.str()) + QStringLiteral(" ") + text::rtrim(l->NPK.str()) +
         QStringLiteral(", ") + text::strShown(kg) + QStringLiteral(" kg/ha");
}

// A stored index may lie outside the present list, so both ends are tested before the lookup.
QString listanKohta(const QStringList& lista, int i) {
  return i >= 0 && i < lista.size() ? lista[i] : QStringLiteral("-");
}

// Zero kilograms leaves the substance out altogether. Name and figure are joined without a space,
// and loppu brings the unit and any gap before the next substance.
QString hivenTeksti(const QString& nimi, int kg, const char* loppu) {
  return kg != 0 ? nimi + text::str(kg) + QString::fromUtf8(loppu) : QString();
}

}  // namespace

tViljaNakyma ViljanNakyma(const tViljaSuunnitelma& s, const tSiemenSuunnitelma& siemen) {
  tViljaNakyma v;
  v.lblLohko = gLohko.Lohko.str().trimmed() + QStringLiteral(";  ") +
               text::format(gLohko.Pala, QStringLiteral("0.00")) + QStringLiteral(" ha");
  v.lblKasvi = listanKohta(gViljakasvit, s.KasviList);
  if (s.suojavilja == 1) v.lblKasvi += QStringLiteral(", suojavilja");
  v.lblEsikasvi = listanKohta(gEsikasvit, s.Esikasvi);
  if (s.lannanKaytto != 0) {
    v.lblLanta = s.lblLanta;
    if (s.txtMuistilappu.contains(QChar(0xBB))) v.lblLanta += QStringLiteral(" +muistilappu.");
  } else {
    v.lblLanta = kEiKayteta;
  }
  v.lblKorrenvahvistaja = s.korrenvahvistaja != 0 ? QStringLiteral("Käytetään") : kEiKayteta;
  // The autumn flag counts here when it is stored as -1, whereas suojavilja, chkHivenet and
  // siemenenKaytto count when they are 1.
  const bool syys = s.syysvilja == -1;
  v.lblLannoite1 = nakymanLannoite(s.lanInd, s.lanKg);
  v.lblSyysOtsikko = syys ? QStringLiteral("Kevätlannoite:") : QStringLiteral("Lannoite 2:");
  v.lblLannoite2 = nakymanLannoite(s.syysvilInd, s.syysvilKg);
  if (s.chkHivenet == 1) {
    v.lblHivenet =
        hivenTeksti(s.BLanNimi, s.BLanKg, "kg. ") + hivenTeksti(s.CuLanNimi, s.CuLanKg, "kg. ") +
        hivenTeksti(s.ZnLanNimi, s.ZnLanKg, "kg. ") + hivenTeksti(s.MnLanNimi, s.MnLanKg, "kg.") +
        hivenTeksti(s.MgLanNimi, s.MgLanKg, "kg.");
  } else {
    v.lblHivenet = kEiValittu;
  }
  if (s.siemenenKaytto == 1) {
    const auto siemenTeksti = [](const QString& nimi, float kg) {
      return nimi.isEmpty() ? QString()
                            : nimi + QStringLiteral(", ") + text::strShown(kg).trimmed() +
                                  QStringLiteral("kg/ha");
    };
    // Each variety has its own field, so the second is shown even when the first has no name.
    v.lblSiemen0 = siemenTeksti(siemen.lajike0.str().trimmed(), siemen.kgHa0);
    v.lblSiemen1 = siemenTeksti(siemen.lajike1.str().trimmed(), siemen.kgHa1);
  } else {
    v.lblSiemen0 = v.lblSiemen1 = kEiValittu;
  }
  const auto luku = [](double arvo) { return text::cstr(arvo); };
  v.lblTarve[0] = luku(s.tarveN);
  v.lblEuTarve[0] = luku(s.tarveEuN);
  // The row's manure figures are added, unlike the window state's negative LantaKg, which is
  // subtracted: 80 from fertilizer, 20 from manure and 1 from micronutrients give 101.
  v.lblSaanti[0] = luku(s.saantiLanN + s.lantaN + s.dHiventenN);
  v.lblEuSaanti[0] = luku(s.saantiLanN + s.lantaEuN + s.dHiventenN);
  v.euSarake2Nakyvissa = syys;
  // An autumn plan's spring N goes to index 3, or 2 in the limit column, and index 0 holds the
  // autumn share. The window state numbers its supply the other way round, so indexes cannot be
  // copied across.
  if (syys) {
    v.lblTarve[3] = luku(s.tarveNsvKevat);
    v.lblEuTarve[2] = luku(s.tarveEuNsvKevat);
    v.lblSaanti[3] = luku(s.saantiLanNsvKevat + s.lantaNsvKevat);
    v.lblEuSaanti[2] = luku(s.saantiLanNsvKevat + s.lantaEuNsvKevat);
  }
  v.lblSaanti[1] = luku(s.saantiLanP + s.lantaP + s.dHiventenP);
  v.lblEuSaanti[1] = luku(s.saantiLanP + s.lantaEuP + s.dHiventenP);
  v.lblSaanti[2] = luku(s.saantiLanK + s.lantaK + s.dHiventenK);
  v.lblTarve[1] = luku(s.tarveP);
  v.lblTarve[2] = luku(s.tarveK);
  const CropRowLimits r = cropRowLimits(s, gLannoitteet);
  v.lblEuTarve[1] = luku(r.limitP);
  // The parts of the format serve positive, negative and zero values. The sign is turned before
  // the call: a nextP of 4 gives -4, and -4 gives +4.
  const auto etumerkki = [](int arvo) { return text::format(arvo, QStringLiteral("+0;-0;0")); };
  v.lblSeurVuodelle = {etumerkki(-r.nextN), etumerkki(-r.nextP), etumerkki(-r.nextK)};
  v.lblSeurVuodelleEu = {etumerkki(-r.nextEuN), etumerkki(-r.nextEuP)};
  v.lblSatotaso = text::str(s.voimaperaisyys) + QStringLiteral(" kg/ha");
  v.muistilappuOn = !s.txtMuistilappu.isEmpty();
  return v;
}

}  // namespace ralvo
