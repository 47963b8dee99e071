// SPDX-License-Identifier: MIT
#include "records/Suunnitelmasta.h"

#include <QStringList>
#include <cmath>

#include "plandb/CropRowLimits.h"
#include "plandb/NameLists.h"
#include "plandb/ParcelKilos.h"
#include "plandb/State.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "plandb/clsColLanta.h"
#include "plandb/tLannoite.h"
#include "plandb/tMarjaSuunnitelma.h"
#include "plandb/tMuutSuunnitelma.h"
#include "plandb/tNurmiSuunnitelma.h"
#include "plandb/tSiemenSuunnitelma.h"
#include "plandb/tViljaSuunnitelma.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"
#include "rules/LANNOITA_lanta.h"

namespace ralvo {
namespace {

// Carries a parcel's plan into its bookkeeping row. The suunnitelmanTiedot overloads first bring
// the four kinds of crop record into one common form, and the Kirjaa functions write from that
// form, with manure and seed handed in separately. Those functions compare the new texts with what
// the row holds and, where entries differ, mostly ask before replacing them. The last functions
// give planned fertilizers, manure and limits to a dialog without touching the row. The lists
// gLannoitteet, gLantalajit and gLevitystavat are read as shared state and must be loaded first.
double kokonaisenaYlos(double x) {
  return text::roundFigure(x);
}

// Fields holding only blanks count as empty. The writers use this to decide whether there is
// anything to ask about.
bool kaikkiTyhjia(const Kirjanpitorivi& r, std::initializer_list<QString> sarakkeet) {
  for (const QString& s : sarakkeet)
    if (!r.kentta(s).trimmed().isEmpty()) return false;
  return true;
}

// onRyhmalla tells that the crop group has this slot at all, kaytossa that the plan uses it.
// HaeSuunnitellutLannoitteet looks at the first, KirjaaLannoitteetSuunnitelmasta at the second.
tSuunniteltuLannoite paikka(bool onRyhmalla, bool kaytossa, const QString& nimi, float kg,
                            std::int16_t avain) {
  return {onRyhmalla, kaytossa, nimi, kg, avain};
}

// The grassland and berry rows keep their four fertilizers alike.
void sovellusLannoitteet(const ApplicationBlock& s, tSuunnitelmanTiedot& t) {
  const QString* nimet[] = {&s.lan1Nimi, &s.lan2Nimi, &s.lan3Nimi, &s.lan4Nimi};
  const float kg[] = {s.lan1Kg, s.lan2Kg, s.lan3Kg, s.lan4Kg};
  const std::int16_t avain[] = {s.lan1Ind, s.lan2Ind, s.lan3Ind, s.lan4Ind};
  for (int i = 0; i < 4; ++i) {
    QString nimi = *nimet[i];
    // The fourth fertilizer carries its application number in the name: 2 and "X" give "2:lle X".
    // Whether the slot is used is therefore tested on the bare name, since the prefixed one is not
    // blank even without a fertilizer.
    if (i == 3) nimi = QString::number(s.lan4Kerralle) + QStringLiteral(":lle ") + nimi;
    t.lannoitteet[i] = paikka(true, !nimet[i]->trimmed().isEmpty(), nimi, kg[i], avain[i]);
  }
}

// The limits for "Laske" and next year's values, by the row's one rule.
void otaRajat(const CropRowLimits& r, tSuunnitelmanTiedot& t) {
  t.tarveN = r.limitN;
  t.tarveNsvKevat = r.limitNSpring;
  t.tarveP = r.limitP;
  t.tarveK = r.limitK;
  t.seurN = r.nextN;
  t.seurEuN = r.nextEuN;
  t.seurP = r.nextP;
  t.seurEuP = r.nextEuP;
  t.seurK = r.nextK;
  // The P figures are copied even when they cannot be read, so whoever uses them must look at
  // pLuettavissa first, as KirjaaTaseetSuunnitelmasta and kirjauksenRajat do.
  t.pLuettavissa = r.pReadable;
  if (!r.pReadable) t.pEste = unreadablePText(r);
}

QString hivenmaara(std::int16_t kg) {
  return QString::number(kg);
}

}  // namespace

// Trimmed, because the writers compare the result with trimmed fields of the row.
QString kirjanpidonNumero(double luku) {
  return text::str(luku).trimmed();
}

// Floats have their own overload so that they are not widened first: 0.1f as a double is
// 0.10000000149, and the extra digits could end up in the text.
QString kirjanpidonNumero(float luku) {
  return text::str(luku).trimmed();
}

tSuunnitelmanTiedot suunnitelmanTiedot(const tViljaSuunnitelma& s) {
  tSuunnitelmanTiedot t;
  t.ryhma = kVilja;
  t.siemenenKaytto = s.siemenenKaytto;
  t.syysvilja = s.syysvilja;
  t.lannoitteet[0] = paikka(true, true, s.lanNimi0, s.lanKg, s.lanInd);
  // The second slot is in use for a winter cereal, marked by -1, even with 0 kg, and otherwise
  // only when it has kilos.
  t.lannoitteet[1] =
      paikka(true, s.syysvilja == -1 || s.syysvilKg != 0, s.lanNimi1, s.syysvilKg, s.syysvilInd);
  t.saatuN = s.saantiLanN + s.lantaEuN + s.dHiventenN;
  // For a winter cereal the spring N comes on top of the first figures: 30 and 10 with spring 80
  // and 0 give 120. P and K have no separate spring part.
  if (s.syysvilja == -1) t.saatuN += s.saantiLanNsvKevat + s.lantaEuNsvKevat;
  t.saatuP = s.saantiLanP + s.lantaEuP + s.dHiventenP;
  t.saatuK = s.saantiLanK + s.lantaK + s.dHiventenK;
  otaRajat(cropRowLimits(s, gLannoitteet), t);
  t.hivenilmoitus = true;
  t.hivenN = s.dHiventenN;
  t.hivenP = s.dHiventenP;
  t.hivenK = s.dHiventenK;
  t.kasvi = s.txtKasvilaji;
  t.esikasvi = s.txtEsikasvi;
  // Only the trace element part of the record is kept, for KirjaaHivenetSuunnitelmasta.
  t.hivenet = s;
  t.tasoN = s.ruutuYmpN;
  t.tasoP = s.ruutuYmpP;
  return t;
}

tSuunnitelmanTiedot suunnitelmanTiedot(const tNurmiSuunnitelma& s) {
  tSuunnitelmanTiedot t;
  t.ryhma = kNurmi;
  t.siemenenKaytto = s.siemenenKaytto;
  sovellusLannoitteet(s, t);
  // The totals are taken ready from the record here, not added up from fertilizer, manure and
  // trace elements as for cereals.
  t.saatuN = s.lblEuSaantiYhtN;
  t.saatuP = s.lblEuSaantiYhtP;
  t.saatuK = s.lblSaantiYhtK;
  otaRajat(cropRowLimits(s, gLannoitteet), t);
  t.hivenilmoitus = true;
  t.hivenN = s.dHiventenN;
  t.hivenP = s.dHiventenP;
  t.hivenK = s.dHiventenK;
  static const char* const kMuodot[] = {"Säilörehu, ", "Laidun, ", "Kuivaheinä, "};
  // The range test guards the array; a value outside 0 to 2 gives the crop name without a prefix.
  // Value 1 and "Nurmi" give "Laidun, nurmi".
  const QString muoto = s.optTuotantomuoto >= 0 && s.optTuotantomuoto <= 2
                            ? QString::fromUtf8(kMuodot[s.optTuotantomuoto])
                            : QString();
  t.kasvi = muoto + s.txtKasvilaji.toLower();
  t.hivenet = s;
  t.tasoN = s.chkYmpN;
  t.tasoP = s.chkYmpP;
  // Used as an index from 0 in kirjauksenRajat, so 0 means one harvest and 2 means three.
  t.korjuukerrat = s.korjuukerrat;
  return t;
}

tSuunnitelmanTiedot suunnitelmanTiedot(const tMuutSuunnitelma& s) {
  tSuunnitelmanTiedot t;
  t.ryhma = kMuut;
  t.siemenenKaytto = s.siemenenKaytto;
  t.lannoitteet[0] = paikka(true, true, s.lanNimi, s.lanKg, s.lanInd);
  // The second slot counts as used by its key alone; its name and kilos are not looked at.
  t.lannoitteet[1] = paikka(true, s.lan2Ind != 0, s.lan2Nimi, s.lan2Kg, s.lan2Ind);
  t.saatuN = s.lblEuLantaN + s.saantiLanN;
  t.saatuP = s.lblEuLantaP + s.saantiLanP;
  t.saatuK = s.lblLantaK + s.saantiLanK;
  otaRajat(cropRowLimits(s, gLannoitteet), t);
  t.kasvi = s.txtKasvilaji;
  t.esikasvi = s.txtEsikasvi;
  t.hivenet = s;
  // This group sets only the P level, which is why lannoitustasonValinta uses tasoP in both places
  // for it.
  t.tasoP = s.chkYmpP;
  return t;
}

tSuunnitelmanTiedot suunnitelmanTiedot(const tMarjaSuunnitelma& s) {
  tSuunnitelmanTiedot t;
  t.ryhma = kMarja;
  t.siemenenKaytto = s.siemenenKaytto;
  sovellusLannoitteet(s, t);
  t.saatuN = s.lblSaantiYhtN;
  t.saatuP = s.lblSaantiYhtP;
  t.saatuK = s.lblSaantiYhtK;
  otaRajat(cropRowLimits(s), t);
  t.kasvi = s.txtKasvinNimi;
  t.hivenet = s;
  // A fixed 2 stands for three harvests, in line with kirjauksenRajat, which shows "I,II,III" for
  // this group.
  t.korjuukerrat = 2;
  return t;
}

bool ladatunSuunnitelmanTiedot(const QString& ryhma, tSuunnitelmanTiedot& tiedot) {
  // The generic lambda is compiled for each record type the visitor hands over, and the type picks
  // the overload. A new crop record therefore needs its own suunnitelmanTiedot before this
  // compiles.
  return visitLoadedCropRecord(ryhma, [&](const auto& s) { tiedot = suunnitelmanTiedot(s); });
}

// ---------------------------------------------------------------- manure

QString lantarivinTeksti(const clsColLanta& lannat) {
  // One application gets 30 characters of its name, two get 15 each, and other counts only the
  // number. -1 is written as autumn, 1 as spring, the rest by number. "Liete" at -1 and
  // "Kuivalanta" at 1 give "Liete.,syys. Kuivalanta.,kevät". A count of 0 also gets a text, which
  // KirjaaLannatSuunnitelmasta replaces with an empty one.
  const int n = lannat.LevityskertojenLkm();
  QString t;
  if (n == 1) {
    const clsLanta& l = *lannat.HaeLanta(1);
    t = l.lantanimi.trimmed().left(30);
    if (l.milleLevityskerralle == -1)
      t += QStringLiteral(",syys.");
    else if (l.milleLevityskerralle == 1)
      t += QStringLiteral(",kevät.");
    else
      t += QStringLiteral(", lev. ") + QString::number(l.milleLevityskerralle) + u'.';
  } else if (n == 2) {
    for (std::int16_t i = 1; i <= 2; ++i) {
      const clsLanta& l = *lannat.HaeLanta(i);
      const QString loppu = i == 1 ? QStringLiteral(".") : QString();
      if (i == 2) t += u' ';
      t += l.lantanimi.trimmed().left(15) + u'.';
      if (l.milleLevityskerralle == -1)
        t += QStringLiteral(",syys") + loppu;
      else if (l.milleLevityskerralle == 1)
        t += QStringLiteral(",kevät") + loppu;
      else
        t += QStringLiteral("lev. ") + QString::number(l.milleLevityskerralle) + u'.';
    }
  } else {
    t = QStringLiteral("Levityskertoja on  ") + QString::number(n);
  }
  return t.left(50);
}

bool KirjaaLannatSuunnitelmasta(Kirjanpitorivi& rivi, const clsColLanta& lannat, double ala) {
  const int n = lannat.LevityskertojenLkm();
  const QString teksti = lantarivinTeksti(lannat);
  const int maara = lannat.MaaraYhtM3();
  const double yht = parcelKilos(ala, maara);
  // Both figures are cut before the comparison, so the row is held against the very texts that
  // would be written.
  const QString maaraTeksti = QString::number(maara).left(4);
  const QString yhtTeksti = kirjanpidonNumero(yht).left(6);
  // A plan without manure gives three empty texts. Old entries in the row then differ from it, and
  // the user is asked whether they may be cleared.
  const QString uusiTeksti = n == 0 ? QString() : teksti;
  const QString uusiMaara = n == 0 ? QString() : maaraTeksti;
  const QString uusiYht = n == 0 ? QString() : yhtTeksti;
  // The question comes only when the row has something in these fields and at least one differs; a
  // blank row is filled, and an equal one rewritten, without asking.
  if (!kaikkiTyhjia(rivi, {QStringLiteral("lanta"), QStringLiteral("lantaM3Ha"),
                           QStringLiteral("lantaM3Yht")}) &&
      (rivi.kentta(QStringLiteral("lanta")).trimmed() != uusiTeksti.trimmed() ||
       rivi.kentta(QStringLiteral("lantaM3Ha")).trimmed() != uusiMaara ||
       rivi.kentta(QStringLiteral("lantaM3Yht")).trimmed() != uusiYht)) {
    const int v =
        ui::question(QStringLiteral("Lannan kirjanpidossa on merkintöjä. Saako ne muuttaa?"),
                     ui::Buttons::YesNoCancel);
    // Cancel answers no, so the caller can tell it from the user's No, which leaves the row as it
    // was but answers yes.
    if (v == ui::Cancel) return false;
    if (v != ui::Yes) return true;
  }
  rivi.aseta(QStringLiteral("lanta"), uusiTeksti);
  rivi.aseta(QStringLiteral("lantaM3Ha"), uusiMaara);
  rivi.aseta(QStringLiteral("lantaM3Yht"), uusiYht);
  return true;
}

// ---------------------------------------------------------------- fertilizers

bool KirjaaLannoitteetSuunnitelmasta(Kirjanpitorivi& rivi, const tSuunnitelmanTiedot& s,
                                     double ala) {
  // Each slot is compared, asked about and written on its own. A slot the plan does not use has
  // three empty texts, so entries left in the row are offered for clearing.
  for (int k = 1; k <= 4; ++k) {
    const tSuunniteltuLannoite& l = s.lannoitteet[k - 1];
    const QString nimiS = QStringLiteral("lannoite%1").arg(k);
    const QString haS = nimiS + QStringLiteral("KgHa");
    const QString yhtS = nimiS + QStringLiteral("KgYht");
    QString nimi, kgHa, yht;
    if (l.kaytossa) {
      nimi = l.nimi.left(30);
      // "Ei lannoitetta" is written as a name, but its kilos stay empty instead of showing 0.
      if (nimi.trimmed() != QStringLiteral("Ei lannoitetta")) {
        kgHa = kirjanpidonNumero(l.kgHa).left(4);
        // The kilos every sheet prints for the parcel, which the tab works out
        // again from the kg/ha without a question.
        yht = kirjanpidonNumero(parcelKilos(ala, l.kgHa)).left(6);
      }
    }
    if (!kaikkiTyhjia(rivi, {nimiS, haS, yhtS}) &&
        (rivi.kentta(nimiS).trimmed() != nimi.trimmed() || rivi.kentta(haS).trimmed() != kgHa ||
         rivi.kentta(yhtS).trimmed() != yht)) {
      const int v = ui::question(
          QStringLiteral(" %1. lannoiteen kirjanpidossa on merkintöjä. Saako ne muuttaa?").arg(k),
          ui::Buttons::YesNoCancel);
      // Cancel ends the whole run, yet the slots handled before it keep their new values in rivi.
      // A No skips only this slot.
      if (v == ui::Cancel) return false;
      if (v != ui::Yes) continue;
    }
    rivi.aseta(nimiS, nimi);
    rivi.aseta(haS, kgHa);
    rivi.aseta(yhtS, yht);
  }
  return true;
}

// ---------------------------------------------------------------- balances

void KirjaaTaseetSuunnitelmasta(Kirjanpitorivi& rivi, const tSuunnitelmanTiedot& s) {
  // This only informs and the writing goes on. The totals include the nutrients of the trace
  // element fertilizers, so the user is told to enter those separately.
  if (s.hivenilmoitus && s.hivenN + s.hivenP + s.hivenK > 0)
    ui::information(QStringLiteral("Siirtyvät taseet sisältävät hivenlannoitteiden ravinteita:\n"
                                   "N=%1\nP=%2\nK=%3\n\n"
                                   "Kirjaa hivenet erikseen viimeiselle välilehdelle.")
                        .arg(kirjanpidonNumero(s.hivenN), kirjanpidonNumero(s.hivenP),
                             kirjanpidonNumero(s.hivenK)));
  // The next-year figures change sign when they become balances, and this pattern writes the sign
  // out: seurP -8 becomes "+8" and 5 becomes "-5". The two N balances are plain numbers without a
  // plus.
  const QString merkki = QStringLiteral("+0;-0");
  std::vector<std::pair<QString, QString>> arvot = {
      {QStringLiteral("yhtN"), kirjanpidonNumero(kokonaisenaYlos(s.saatuN))},
      {QStringLiteral("yhtP"), kirjanpidonNumero(kokonaisenaYlos(s.saatuP))},
      {QStringLiteral("yhtK"), kirjanpidonNumero(kokonaisenaYlos(s.saatuK))},
      {QStringLiteral("siirtyvaN"), QString::number(-s.seurN)},
      {QStringLiteral("siirtyvaYmpN"), QString::number(-s.seurEuN)},
      {QStringLiteral("siirtyvaP"), text::format(-s.seurP, merkki)},
      {QStringLiteral("siirtyvaYmpP"), text::format(-s.seurEuP, merkki)},
      {QStringLiteral("siirtyvaK"), text::format(-s.seurK, merkki)},
  };
  // A P that cannot be read is told, and the bookkeeping's P stays as it is.
  if (!s.pLuettavissa) {
    ui::warning(s.pEste);
    std::erase_if(
        arvot, [](const auto& a) { return a.first == u"siirtyvaP" || a.first == u"siirtyvaYmpP"; });
  }
  const bool naytetytTyhjia =
      kaikkiTyhjia(rivi, {QStringLiteral("yhtN"), QStringLiteral("yhtP"), QStringLiteral("yhtK"),
                          QStringLiteral("siirtyvaYmpN"), QStringLiteral("siirtyvaYmpP"),
                          QStringLiteral("siirtyvaK")});
  if (!naytetytTyhjia) {
    // Every field written is compared in its written form, so no value of
    // the user's is replaced unasked.
    bool eri = false;
    for (const auto& [sarake, arvo] : arvot) eri = eri || rivi.kentta(sarake).trimmed() != arvo;
    // One question covers the whole set: a no leaves the row untouched, a yes writes every value
    // still in arvot. The form compared is the form written, so the signs count too, and "8"
    // differs from "+8".
    if (eri &&
        !ui::askYes(QStringLiteral("Ravinnetaseen kirjanpidossa on merkintöjä. Saako ne muuttaa?"),
                    ui::Ask().defaultNo()))
      return;
  }
  for (const auto& [sarake, arvo] : arvot) rivi.aseta(sarake, arvo);
}

// Gives 0 when both levels are 1, 1 when both are 0, and -1 when they differ or the version is
// below 5; N 1 with P 0 gives -1. The berry group gives 1 whatever its levels are, and an unknown
// group -2.
int lannoitustasonValinta(const tSuunnitelmanTiedot& s, const QString& versio) {
  if (text::val(versio) < 5) return -1;
  const auto taso = [](int a, int b) { return a == 1 && b == 1 ? 0 : a == 0 && b == 0 ? 1 : -1; };
  if (s.ryhma == kVilja || s.ryhma == kNurmi) return taso(s.tasoN, s.tasoP);
  if (s.ryhma == kMuut) return taso(s.tasoP, s.tasoP);
  if (s.ryhma == kMarja) return 1;
  return -2;
}

// ---------------------------------------------------------------- crop and seed

void KirjaaKasviSuunnitelmasta(Kirjanpitorivi& rivi, const tSuunnitelmanTiedot& s,
                               const tSiemenSuunnitelma* siemen) {
  const QString kasvi = s.kasvi.left(35);
  const QString esikasvi = s.esikasvi.left(35);
  const QString nyt = rivi.kentta(QStringLiteral("kasvilaji"));
  // A blank or equal field is written without asking. Crop and previous crop are asked about
  // separately, so a no to one does not hold back the other.
  if (nyt.trimmed().isEmpty() || nyt.trimmed() == kasvi.trimmed() ||
      ui::askYes(QStringLiteral("Kasvilaji on eri kuin suunnitelmassa. Saako sen muuttaa?"),
                 ui::Ask().defaultNo()))
    rivi.aseta(QStringLiteral("kasvilaji"), kasvi);
  // The grassland and berry overloads set no previous crop. For them a field with text in it
  // differs from the empty plan, and a yes clears it.
  const QString ennen = rivi.kentta(QStringLiteral("esikasvi"));
  if (ennen.trimmed().isEmpty() || ennen.trimmed() == esikasvi.trimmed() ||
      ui::askYes(QStringLiteral("Esikasvi on eri kuin suunnitelmassa. Saako sen muuttaa?"),
                 ui::Ask().defaultNo()))
    rivi.aseta(QStringLiteral("esikasvi"), esikasvi);

  for (int k = 1; k <= 2; ++k) {
    QString nimi;
    float kgHa = 0, yht = 0;
    // Without a seed plan the name stays empty and the kilos 0, so the user is asked before
    // varieties already in the row are cleared.
    if (siemen) {
      nimi = (k == 1 ? siemen->lajike0 : siemen->lajike1).trimmed();
      kgHa = k == 1 ? siemen->kgHa0 : siemen->kgHa1;
      yht = k == 1 ? siemen->yhteensa0 : siemen->yhteensa1;
    }
    const QString nimiS = QStringLiteral("lajike%1").arg(k);
    const QString haS = nimiS + QStringLiteral("KgHa");
    const QString yhtS = nimiS + QStringLiteral("Yht");
    // Nothing in the row and no variety in the plan: there is nothing to compare, even if the plan
    // has kilos.
    if (kaikkiTyhjia(rivi, {nimiS, haS, yhtS}) && nimi.isEmpty()) continue;
    // The name is compared as text but the kilos as numbers, with the planned ones rounded to
    // whole kilos first, so a planned 199.6 equals "200" in the row. shownDecimal is applied to
    // the float before the rounding.
    const bool eri = rivi.kentta(nimiS).trimmed() != nimi ||
                     text::val(rivi.kentta(haS)) != kokonaisenaYlos(text::shownDecimal(kgHa)) ||
                     text::val(rivi.kentta(yhtS)) != kokonaisenaYlos(text::shownDecimal(yht));
    if (!eri) continue;
    if (!kaikkiTyhjia(rivi, {nimiS, haS, yhtS}) &&
        !ui::askYes(
            QStringLiteral(" %1. siemenen kirjanpidossa on merkintöjä. Saako ne muuttaa?").arg(k),
            ui::Ask().defaultNo()))
      continue;
    // The name decides for all three fields: without a variety the kilos are emptied too, whatever
    // the plan holds for them.
    const bool tyhja = nimi.isEmpty();
    rivi.aseta(nimiS, tyhja ? QString() : nimi.left(30));
    rivi.aseta(haS, tyhja ? QString() : kirjanpidonNumero(kgHa).left(4));
    rivi.aseta(yhtS, tyhja ? QString() : kirjanpidonNumero(yht).left(6));
  }
}

// ---------------------------------------------------------------- trace elements

void KirjaaHivenetSuunnitelmasta(Kirjanpitorivi& rivi, const tSuunnitelmanTiedot& s, int vuosi) {
  const TraceElementFertilizers& h = s.hivenet;
  struct Alkio {
    const char* merkki;
    const QString& nimi;
    std::int16_t kg;
  };
  const Alkio alkiot[] = {{"B", h.BLanNimi, h.BLanKg},
                          {"Cu", h.CuLanNimi, h.CuLanKg},
                          {"Zn", h.ZnLanNimi, h.ZnLanKg},
                          {"Mn", h.MnLanNimi, h.MnLanKg},
                          {"Mg", h.MgLanNimi, h.MgLanKg}};
  int yliNollan = 0;
  // Counts the elements with an amount. Exactly one means that its full name fits in the text
  // below; with several, only the symbols are used.
  for (const Alkio& a : alkiot) yliNollan += a.kg > 0 ? 1 : 0;
  bool kaikkiNollia = true;
  for (const Alkio& a : alkiot) kaikkiNollia = kaikkiNollia && a.kg == 0;
  // Without any planned amount both trace element fields stay as they are, and the user is only
  // told.
  if (kaikkiNollia) {
    ui::warning(QStringLiteral("Lohkolle ei ole suunniteltu hivenlannoitusta."));
    return;
  }
  QString teksti;
  QStringList merkit;
  for (const Alkio& a : alkiot) {
    // An element is listed by its name, not its amount, so a named fertilizer with 0 kg still
    // appears in the text and among the symbols.
    if (a.nimi.trimmed().isEmpty()) continue;
    merkit << QLatin1String(a.merkki);
    if (yliNollan == 1) {
      if (!teksti.isEmpty()) teksti += QStringLiteral(", ");
      teksti += a.nimi.trimmed() + u' ' + hivenmaara(a.kg);
    } else if (qstrcmp(a.merkki, "B") == 0) {
      teksti += QStringLiteral("B-lan ") + hivenmaara(a.kg);
    } else {
      // Each element after B brings its own separator. B 2 and Mg 10 give "B-lan 2,  Mg-lan. 10
      // kg/ha" once the unit is added.
      teksti += QStringLiteral(",  %1-lan. ").arg(QLatin1String(a.merkki)) + hivenmaara(a.kg);
    }
  }
  teksti += QStringLiteral(" kg/ha");
  // Without B the text starts with a comma and two blanks. Dropping two characters leaves one
  // blank in front, which the trimmed comparison below passes over.
  if (teksti.startsWith(u',')) teksti = teksti.mid(2);
  teksti = teksti.left(70);

  const QString nyt = rivi.kentta(QStringLiteral("txtHivenet")).trimmed();
  if (nyt.isEmpty() || nyt == teksti.trimmed() ||
      ui::askYes(QStringLiteral("Hivenlannoitteen kirjanpidossa on merkintöjä. Saako ne muuttaa?"),
                 ui::Ask().defaultNo()))
    rivi.aseta(QStringLiteral("txtHivenet"), teksti);

  // B and Mg in 2024 give "B, Mg: 2024".
  const QString vuosiTeksti =
      merkit.join(QStringLiteral(", ")) + QStringLiteral(": ") + QString::number(vuosi);
  const QString viimeksi = rivi.kentta(QStringLiteral("txtHivViimeksi")).trimmed();
  // An older entry is not replaced and no question is asked; the user is told to update it by
  // hand. This step runs even after a no to the text above.
  if (viimeksi.isEmpty() || viimeksi == vuosiTeksti)
    rivi.aseta(QStringLiteral("txtHivViimeksi"), vuosiTeksti);
  else
    ui::warning(QStringLiteral("Päivitä käsin hivenlannoituksen toteutusvuosi."));
}

// ---------------------------------------------------------------- for the dialog

void HaeSuunnitellutLannoitteet(const tSuunnitelmanTiedot& s, std::array<std::int16_t, 4>& avaimet,
                                std::array<double, 4>& maarat) {
  for (int i = 0; i < 4; ++i) {
    // Slots the crop group lacks leave the caller's array elements alone, so the caller must give
    // them starting values.
    if (!s.lannoitteet[i].onRyhmalla) continue;
    avaimet[i] = s.lannoitteet[i].avain;
    maarat[i] = s.lannoitteet[i].kgHa;
  }
}

// tulos is filled only at the very end, so after a no it still holds what the caller had there. A
// missing application, an unknown spreading method or a missing volume weight gives no without a
// message; changed manure data gives a warning first.
bool HaeSuunniteltuLanta(const clsColLanta& lannat, int n, bool syysvilja,
                         tSuunniteltuLanta& tulos) {
  const clsLanta* l = lannat.HaeLanta(static_cast<std::int16_t>(n));
  if (!l) return false;
  int indeksi = -1;
  // The plan stores the manure's key, while the dialog gets a position in the list. If a key were
  // there twice, the last one would be taken; -1 means the kind has been removed.
  for (std::size_t i = 0; i < gLantalajit.size(); ++i)
    if (gLantalajit[i].keyLantalaji == l->keyLantalaji) indeksi = int(i);
  QString ongelma;
  // Compared as shown with two decimals, so differences too small to see do not count: 0.304 and
  // 0.301 are equal here.
  const auto eri = [](double a, double b) {
    return text::format(a, QStringLiteral("0.00")) != text::format(b, QStringLiteral("0.00"));
  };
  if (indeksi < 0) {
    ongelma = QStringLiteral("lantanimikettä ei enää löydy");
  } else {
    const tLantalaji& t = gLantalajit[indeksi];
    // The chain stops at the first difference, so the warning names one cause even when several
    // values have changed.
    if (eri(l->pitoisuusN, t.NPit))
      ongelma = QStringLiteral("väärä N pitoisuus");
    else if (eri(l->pitoisuusP, t.PPit))
      ongelma = QStringLiteral("väärä P pitoisuus");
    else if (eri(l->pitoisuusK, t.KPit))
      ongelma = QStringLiteral("väärä K pitoisuus");
    else if (l->hyvKayttoP != t.PnHyvaksikayttoPros)
      ongelma = QStringLiteral("väärä P:n hyväksikäyttö-%");
    else if (eri(l->tilPaino, t.kgM3))
      ongelma = QStringLiteral("väärä tilavuuspaino");
  }
  if (!ongelma.isEmpty()) {
    ui::warning(QStringLiteral("Suunnitelmassa käytetyn lannan tietoja on muutettu (virhe: ") +
                ongelma + QStringLiteral(").\nKirjaa lannan käyttö erikseen."));
    return false;
  }
  // Tested before gLevitystavat is indexed, because the number comes from the plan and the list
  // may be shorter.
  if (l->levitystapa < 0 || l->levitystapa >= gLevitystavat.size()) return false;
  double maara = l->maara;
  if (l->maaranIlmoitustapa == -1) {
    // Tonnes into m3 by the volume weight; none known, no amount to give.
    if (l->tilPaino == 0) return false;
    // Tonnes divided by kg per m3 and multiplied by 1000: 20 t at 800 kg/m3 give 25 m3, rounded to
    // a whole number.
    maara = kokonaisenaYlos(double(l->maara) / l->tilPaino * 1000);
  }
  tulos.lantalaji = indeksi;
  tulos.levitystapa = gLevitystavat[l->levitystapa];
  tulos.nHyvaksikaytto = HaeLannanLevitystavanKerroin(l->levitystapa, syysvilja);
  tulos.maara = maara;
  return true;
}

tKirjauksenRajat kirjauksenRajat(const tSuunnitelmanTiedot& s) {
  tKirjauksenRajat r;
  // An unknown group gets the untouched default limits.
  if (s.ryhma != kVilja && s.ryhma != kNurmi && s.ryhma != kMuut && s.ryhma != kMarja) return r;
  // An unreadable P gives 0 as the limit, so only the text "?" tells it from a real limit of 0.
  r.P = s.pLuettavissa ? s.tarveP : 0;
  r.K = s.tarveK;
  r.Pteksti = s.pLuettavissa ? QString::number(s.tarveP) : QStringLiteral("?");
  r.Kteksti = QString::number(s.tarveK);
  static const char* const kKerrat[] = {"I", "I,II", "I,II,III"};
  // Guards the array: a harvest number outside 0 to 2 gives an empty text between the brackets.
  const auto korjuut = [](int k) {
    return k >= 0 && k <= 2 ? QLatin1String(kKerrat[k]) : QLatin1String("");
  };
  if (s.ryhma == kVilja) {
    if (s.syysvilja == 0) {
      r.tyyppi = 1;
      r.N = s.tarveN;
      r.Nteksti = QString::number(s.tarveN);
    } else if (s.syysvilja == -1) {
      // A winter cereal shows both N limits but passes on only the first as a number: 30 and
      // spring 90 give "30+90" with N 30.
      r.tyyppi = 2;
      r.N = s.tarveN;
      r.Nteksti = QString::number(s.tarveN) + u'+' + QString::number(s.tarveNsvKevat);
    } else {
      r.tyyppi = 0;
      r.N = 0;
      r.Nteksti.clear();
    }
  } else if (s.ryhma == kNurmi || s.ryhma == kMarja) {
    // The harvests covered by the N limit stand in brackets: 200 with korjuukerrat 1 gives "200 (
    // I,II )". For berries the number in the record is passed over and 2 is used.
    r.tyyppi = 3;
    r.N = s.tarveN;
    r.Nteksti = QString::number(s.tarveN) + QStringLiteral(" ( ") +
                korjuut(s.ryhma == kMarja ? 2 : s.korjuukerrat) + QStringLiteral(" )");
  } else if (s.ryhma == kMuut) {
    r.tyyppi = 4;
    r.N = s.tarveN;
    r.Nteksti = QString::number(s.tarveN);
  }
  return r;
}

}  // namespace ralvo
