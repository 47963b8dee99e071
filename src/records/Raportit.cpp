// SPDX-License-Identifier: MIT
#include "records/Raportit.h"

#include <algorithm>
#include <array>
#include <limits>

#include "frame/PERUS.h"
#include "plandb/State.h"
#include "plandb/Tulosterivit.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/basTIEDOSTOT_lukijat.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "plandb/clsColKaytetytLannat.h"
#include "plandb/tLannoite.h"
#include "plandb/tLantalaji.h"
#include "planwindow/basLANLOMAKE.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"
#include "rules/Varastot.h"

namespace ralvo {

namespace {

// The sums take kilos already cut to whole numbers, so a printed total equals the sum of the rows
// printed above it.
struct tNPKSumma {
  long long n = 0, p = 0, k = 0;
  void lisaa(long long dn, long long dp, long long dk) {
    n += dn;
    p += dp;
    k += dk;
  }
};

void lisaaNPKRivi(const QString& otsikko, long long n, long long p, long long k) {
  LisaaTulosterivi(otsikko, text::str(n), text::str(p), text::str(k));
}

// The whole part of a product of the catalogues' single-precision values,
// each taken as the decimal it shows: 1.9 kg/m3 of 130 m3 is 247.
long long kokonaiset(double x) {
  // decimalResult has to come before the cut: a product a hair under 247 would otherwise become
  // 246.
  return static_cast<long long>(text::intPart(text::decimalResult(x)));
}

struct tNPKMaara {
  double n = 0, p = 0, k = 0;
};

// The kilos one manure type brings: each parcel's entry counts its own m3
// with its own contents, so the total is the sum of what the parcels' plans
// say even where the user typed an analysis of the entry's own. Without
// entries (a plan whose parcels were not read) the type's use and contents.
tNPKMaara lannanRavinteet(const tLantalaji& l) {
  // Contents given per tonne need the volume turned into tonnes: 10 m3 at 800 kg/m3 are 8 t, and 5
  // kg per tonne then make 40 kg. Contents given per m3 use the factor 1.
  const auto kerroin = [&l](double kgM3) { return l.pitOnKgPerTonni ? kgM3 / 1000.0 : 1.0; };
  tNPKMaara m;
  bool merkintoja = false;
  // HaeLanta takes a 16-bit index, so the count is capped at its maximum. The loop itself counts
  // in 32 bits, which lets it step past 32767 and end.
  const std::int32_t kpl =
      std::min<std::int32_t>(gKaytetytLannat.Lukumaara(), std::numeric_limits<std::int16_t>::max());
  for (std::int32_t i = 1; i <= kpl; ++i) {
    const clsKaytettyLanta* e = gKaytetytLannat.HaeLanta(std::int16_t(i));
    if (!e || e->keyLantalaji != l.keyLantalaji) continue;
    // A flag rather than a non-zero sum tells that entries were found, so entries whose contents
    // are all 0 still win over the type's own figures.
    merkintoja = true;
    // The entry's own density goes first; 0 means it has none, and the type's is used.
    const double tilavuus =
        text::shownDecimal(e->maaraM3) *
        kerroin(e->tilPaino != 0 ? double(e->tilPaino) : text::shownDecimal(l.kgM3));
    m.n += tilavuus * text::shownDecimal(e->pitoisuusN);
    m.p += tilavuus * text::shownDecimal(e->pitoisuusP);
    m.k += tilavuus * text::shownDecimal(e->pitoisuusK);
  }
  if (merkintoja) return m;
  const double tilavuus = kerroin(text::shownDecimal(l.kgM3)) * l.kaytettyM3;
  return {tilavuus * text::shownDecimal(l.NPit), tilavuus * text::shownDecimal(l.PPit),
          tilavuus * text::shownDecimal(l.KPit)};
}

// The test for an entry is the same as in lannanRavinteet, so the m3 on a row and its kilos come
// from the same source. Change the two together.
bool lannanMerkintoja(const tLantalaji& l) {
  const std::int32_t kpl =
      std::min<std::int32_t>(gKaytetytLannat.Lukumaara(), std::numeric_limits<std::int16_t>::max());
  for (std::int32_t i = 1; i <= kpl; ++i) {
    const clsKaytettyLanta* e = gKaytetytLannat.HaeLanta(std::int16_t(i));
    if (e && e->keyLantalaji == l.keyLantalaji) return true;
  }
  return false;
}

}  // namespace

// The rows are gathered in the shared gTulosterivit, stored by TallennaYhteenveto and cleared
// again, so the list must not be in use by another report meanwhile. Fertilizers come first, then
// manures, each with a subtotal if it has rows, and last the grand total and the average per
// hectare.
bool TeeRavinteetYhteensa(const QString& dbPolku) {
  gTulosterivit.clear();
  tNPKSumma lannoitteet, lannat;
  bool lannoitteita = false, lantaa = false;
  for (std::size_t i = 1; i < gLannoitteet.size(); ++i) {
    const tLannoite& l = gLannoitteet[i];
    if (l.kaytetty <= 0) continue;
    const double kg = text::shownDecimal(l.kaytetty);
    // The contents are percentages: 500 kg at 20 % gives 100 kg. The kilos are cut to whole
    // numbers per product, before they are added up.
    const long long n = kokonaiset(text::shownDecimal(l.n) / 100 * kg);
    const long long p = kokonaiset(text::shownDecimal(l.p) / 100 * kg);
    const long long k = kokonaiset(text::shownDecimal(l.k) / 100 * kg);
    lannoitteet.lisaa(n, p, k);
    lisaaNPKRivi(l.nimi.trimmed() + ' ' + l.NPK.str() + ',' + text::str(kokonaiset(kg)) +
                     QStringLiteral(" kg"),
                 n, p, k);
    lannoitteita = true;
  }
  if (lannoitteita) {
    lisaaNPKRivi(QStringLiteral("** Lannoitteet yhteensä"), lannoitteet.n, lannoitteet.p,
                 lannoitteet.k);
    LisaaTulosterivi({}, {}, {}, {});
  }
  // Element 0 is the "-" type, no manure.
  for (std::size_t i = 1; i < gLantalajit.size(); ++i) {
    const tLantalaji& l = gLantalajit[i];
    if (l.kaytettyM3 <= 0) continue;
    const tNPKMaara m = lannanRavinteet(l);
    // The cut comes after the entries of the type are summed in lannanRavinteet, so fractions of
    // single parcels are not lost one by one.
    const long long n = kokonaiset(m.n), p = kokonaiset(m.p), k = kokonaiset(m.k);
    lannat.lisaa(n, p, k);
    // The m3 "Tilan yhteenveto" prints for the type; a type whose entries
    // were not read, its kept use.
    const int m3 =
        lannanMerkintoja(l) ? lannanKayttoKokonaisina(gKaytetytLannat, l).yhteensa() : l.kaytettyM3;
    lisaaNPKRivi(l.nimi + QStringLiteral(", ") + text::str(m3) + QStringLiteral(" m3"), n, p, k);
    lantaa = true;
  }
  if (lantaa) lisaaNPKRivi(QStringLiteral("** Lanta yhteensä"), lannat.n, lannat.p, lannat.k);
  if (!lannoitteita && !lantaa) {
    ui::warning(QStringLiteral("Suunnitelmassa ei ole tulostettavia rivejä."));
    // No row has been added on this path, so gTulosterivit is still empty, and nothing is stored.
    return false;
  }
  LisaaTulosterivi({}, {}, {}, {});
  const tNPKSumma kaikki{lannoitteet.n + lannat.n, lannoitteet.p + lannat.p,
                         lannoitteet.k + lannat.k};
  lisaaNPKRivi(QStringLiteral("** Kaikki yhteensä:"), kaikki.n, kaikki.p, kaikki.k);
  const double ala = LukuarvoTekstista(SuunniteltujenAlaYhteensa());
  // Without a planned area there is nothing to divide by, and the average row is left out. 1200 kg
  // on 10 ha would show 120.0.
  if (ala != 0) {
    const QString kaava = QStringLiteral("0.0;0.0");
    LisaaTulosterivi(QStringLiteral("** Suunnitellut lohkot keskim:"),
                     text::format(double(kaikki.n) / ala, kaava),
                     text::format(double(kaikki.p) / ala, kaava),
                     text::format(double(kaikki.k) / ala, kaava));
  }
  // The result is kept in a variable so that the rows are cleared whether storing succeeded or
  // not.
  const bool tallennettu = TallennaYhteenveto(dbPolku);
  gTulosterivit.clear();
  return tallennettu;
}

// The parcels go straight into the caller's vector, so a failure midway can leave some of them
// there; use the vector only when the result is true.
bool HaeLohkotJaKasvit(const QString& dbPolku, std::vector<tLohkoJaKasvi>& lohkot) {
  lohkot.clear();
  return runPlanOperation(
      dbPolku, FailureReport::errorReport(QStringLiteral("Lue lohkot ja kasvit")),
      [&](db::Database& d) {
        for (db::Recordset rs = d.openTable(QStringLiteral("LOHKOT")); !rs.eof(); rs.moveNext()) {
          tLohkoJaKasvi l;
          l.Lohko = rs.field(QStringLiteral("Lohko")).toText();
          l.kasvuLohTunnus = rs.field(QStringLiteral("kasvuLohTunnus")).toText();
          l.perLohTunnus = rs.field(QStringLiteral("perLohTunnus")).toText();
          l.Pala = rs.field(QStringLiteral("Pala")).toDouble();
          // The "?" stays when the parcel's table is no known crop group, when the plan row is not
          // found, or when a grass row's production form is outside 0 to 2.
          l.kasvi = QStringLiteral("?");
          const std::int32_t avain = rs.field(QStringLiteral("fKeyTamaVuosi")).toInt32();
          const QString taulu = rs.field(QStringLiteral("tauluTamaVuosi")).toText();
          if (const CropGroup* ryhma = cropGroup(taulu)) {
            const bool nurmi = taulu == kNurmi;
            const QString sarake = nurmi             ? QStringLiteral("optTuotantomuoto")
                                   : taulu == kMarja ? QStringLiteral("txtKasvinNimi")
                                                     : QStringLiteral("txtKasvilaji");
            // Table and column names cannot be bound as parameters, so they are put into the text
            // from the crop group and the fixed names above; only the key is bound.
            db::Recordset s =
                d.openQuery(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE \"%3\" = ?")
                                .arg(sarake, ryhma->table, ryhma->keyColumn),
                            {avain});
            if (!s.eof()) {
              static const std::array<QString, 3> kTuotantomuodot = {QStringLiteral("säilörehu"),
                                                                     QStringLiteral("laidun"),
                                                                     QStringLiteral("kuivaheinä")};
              const db::Field f = s.field(sarake);
              if (!nurmi) {
                l.kasvi = f.toText();
              } else if (const int m = f.toInt16(); m >= 0 && m <= 2) {
                // The number stored in the grass row is the index: 0 silage, 1 pasture, 2 hay.
                l.kasvi = kTuotantomuodot[std::size_t(m)];
              }
            }
          }
          lohkot.push_back(l);
        }
        return true;
      });
}

// Each parcel's row ends in a field of tyhjia carriage returns, which is the room left for
// writing: 3 gives three line breaks.
bool TeeTyhjaMuistiinpanolomake(const QString& dbPolku, int tyhjia) {
  const QString tila(tyhjia, QChar(13));
  std::vector<tLohkoJaKasvi> lohkot;
  // Reading comes before the clearing, so a failed read leaves the rows in gTulosterivit as they
  // were.
  if (!HaeLohkotJaKasvit(dbPolku, lohkot)) return false;
  gTulosterivit.clear();
  for (const tLohkoJaKasvi& l : lohkot) {
    LisaaTulosterivi(l.Lohko.trimmed() + QStringLiteral(": ") +
                         text::format(l.Pala, QStringLiteral("0.00")) + QStringLiteral(" ha"),
                     l.perLohTunnus.trimmed() + ' ' + l.kasvuLohTunnus, l.kasvi, tila);
  }
  return TallennaYhteenveto(dbPolku);
}

namespace {

// The sums keep full precision and are rounded only when a row is written, so a total can differ
// slightly from the sum of the rounded figures above it.
struct tLevityskertaSumma {
  double kg = 0, l1 = 0, l2 = 0, l3 = 0;
  void lisaa(const clsLannoitteenKaytto& k) {
    kg += k.dLannoitteenKayttoKg;
    l1 += k.dLanKgHaLevitys1;
    l2 += k.dLanKgHaLevitys2;
    l3 += k.dLanKgHaLevitys3;
  }
  void lisaaRivi(const QString& otsikko) const {
    const auto luku = [](double x) { return text::cstr(text::roundFigure(x)); };
    LisaaTulosterivi5(otsikko, luku(kg), luku(l1), luku(l2), luku(l3));
  }
};

}  // namespace

// The uses are grouped by fertilizer in the order in which each is first met. A group is its total
// row, one row for each use and an empty row.
bool TeeLannoitteetLevityskerroittain(const QString& dbPolku) {
  gTulosterivit5.clear();
  std::vector<clsLannoitteenKaytto> kaytot;
  if (!LaskeLannoitemaaratLohkoittain(dbPolku, kaytot)) return false;
  try {
    std::vector<std::int32_t> jarjestys;
    for (const clsLannoitteenKaytto& k : kaytot) {
      // Searching the list keeps the order of first appearance, which a sorted set would lose.
      if (std::find(jarjestys.begin(), jarjestys.end(), k.lLannoitteenIndeksi) == jarjestys.end())
        jarjestys.push_back(k.lLannoitteenIndeksi);
    }
    tLevityskertaSumma kaikki;
    for (const std::int32_t avain : jarjestys) {
      tLevityskertaSumma summa;
      // The total is printed above the parcels, so the uses are gone through once for the sum and
      // again for the rows.
      for (const clsLannoitteenKaytto& k : kaytot) {
        if (k.lLannoitteenIndeksi == avain) summa.lisaa(k);
      }
      // An index outside gLannoitteet gets the label "?", but its figures still count in the
      // totals.
      const tLannoite* l = avain >= 0 && std::size_t(avain) < gLannoitteet.size()
                               ? &gLannoitteet[std::size_t(avain)]
                               : nullptr;
      summa.lisaaRivi(l ? l->nimi.trimmed() + QStringLiteral("   ") + l->NPK.trimmed()
                        : QStringLiteral("?"));
      for (const clsLannoitteenKaytto& k : kaytot) {
        if (k.lLannoitteenIndeksi != avain) continue;
        // A sum of one use gives the row the same rounding and layout as the totals.
        tLevityskertaSumma rivi;
        rivi.lisaa(k);
        rivi.lisaaRivi(QStringLiteral("       - ") + k.sLohkonNimi);
      }
      LisaaTulosterivi5({}, {}, {}, {}, {});
      // The unrounded group sums are added, so rounding does not build up in the grand total.
      kaikki.kg += summa.kg;
      kaikki.l1 += summa.l1;
      kaikki.l2 += summa.l2;
      kaikki.l3 += summa.l3;
    }
    // With no uses, or nothing but zeros, the grand total row is left out, yet the summary is
    // still stored.
    if (kaikki.kg + kaikki.l1 + kaikki.l2 + kaikki.l3 > 0)
      kaikki.lisaaRivi(QStringLiteral("*** KAIKKI LANNOITTEET YHTEENSÄ ***"));
    const bool tallennettu = TallennaYhteenveto5(dbPolku);
    gTulosterivit5.clear();
    return tallennettu;
  } catch (const Error& e) {
    // Rows gathered before the failure are dropped, so a half-built report does not stay in the
    // shared list.
    gTulosterivit5.clear();
    NaytaVirhe(QStringLiteral("Lue lannoitteet levityskerroittain"), e);
    return false;
  }
}

}  // namespace ralvo
