// SPDX-License-Identifier: MIT
// The grassland window's manure, supply, carry-over, warning lamps, the
// manure-P exception and the establishment year of last year's rotation.
#include <cmath>

#include "cropforms/frame/CropPlanningFrame.h"
#include "cropforms/frame/KolmenKerranValinta.h"
#include "cropforms/grassland/NurmiTila.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/clsColLanta.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLohko.h"
#include "platform/db/Database.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"

namespace ralvo {

namespace {

// Weighs what the parcel gets from manure, fertilizers and trace-element products against its
// needs, and derives next year's carry-over, the warning lamps and the manure-P exception.
// FRMLaskeRavinnesaanti is the hub: it writes the supplies, then the carry-over and the
// application lamps, so the manure figures and need totals must be up to date before it runs. The
// exception lives in three flags read through NurmenPoikkeusKg, and a change to them calls for new
// support totals. The establishment year is fetched separately, from the plan database.
void tyhjennaPoikkeus(tNurmiTila& t) {
  t.poikkeus15 = t.poikkeus20 = t.poikkeus30 = false;
}

// Fertilizer nutrient n over the ticked applications with a fertilizer and
// the supplementary slot, not rounded.
double lannoitteidenRavinne(const tNurmiTila& t, int n) {
  double s = 0;
  for (int k = 0; k < 3; ++k)
    if (t.ruudukko.lannoiteRuksi[size_t(k)] && gValittuLannoite[size_t(k)] != 0)
      s += PaikanRavinneLukuna(k, n);
  // The supplementary fertilizer in slot 3 has no tick of its own, so having one chosen is enough.
  if (gValittuLannoite[3] != 0) s += PaikanRavinneLukuna(3, n);
  return s;
}

// m and f of an application's N lamp.
void kerranTyppi(const tNurmiTila& t, int k, int& m, int& f) {
  // k counts from 1, as the manure call expects, while the fertilizer slots count from 0. The
  // supplementary slot is added to the application it was given to, and the sum is rounded once at
  // the end.
  m = gLannat.LannanEuRavinteet(0, std::int16_t(k));
  double x = PaikanRavinneLukuna(k - 1, 0);
  if (t.ruudukko.miTaydennysKerralle == k) x += PaikanRavinneLukuna(3, 0);
  f = pyoristaYlos(x);
}

int kerranNRaja(const tNurmiTila& t, int k) {
  const double tarve = t.ruudukko.tarveArvo(k - 1, 0);
  // Last year's nitrogen correction falls on the first application alone: with a need of 60 and a
  // correction of -10 its limit is 50, while a later application with the same need keeps 60.
  return text::cint(k == 1 ? tarve + t.txtEdVuodenEuKorjaus[0] : tarve);
}

QString typenYlitys(int m, int f, const QString& mista) {
  return QStringLiteral("Typen tarve ylittyy. N-saanti on lannasta") + text::str(m) +
         QStringLiteral("kg ja ") + mista + text::str(f) + QStringLiteral("kg, yhteensä") +
         text::str(m + f) + QStringLiteral(" kg.");
}

// The P need q of the exception boxes: the visible applications' P needs.
int nakyvienPTarve(const tNurmiTila& t) {
  int q = 0;
  // viimeinenNakyva is an index, so the loop includes it; a negative one gives a need of 0.
  for (int k = 0; k <= t.ruudukko.viimeinenNakyva; ++k) q += text::cint(t.ruudukko.tarveArvo(k, 1));
  return q;
}

const QString kPoikkeusFosforia = QStringLiteral(
    "Valittu lannoite sisältää fosforia. Poikkeusta 15-20-30kg karjanlannan P:a ei voida "
    "käyttää.");

}  // namespace

// ---------------------------------------------------------------- manure

void LaskeLannanRavinteet(tNurmiTila& t) {
  // Manure is stored negated, as a reduction: 25 kg becomes -25. Readers rely on that sign, and on
  // lblYmpLanta[1] being 0 when no manure is planned, which NurmenPRaja takes as no manure P.
  if (gLannat.LevityskertojenLkm() > 0) {
    t.lblLantaselite = gLannat.LannanCaption();
    for (int n = 0; n < 3; ++n) t.lblLanta[size_t(n)] = -gLannat.LannanRavinteet(std::int16_t(n));
    for (int n = 0; n < 2; ++n)
      t.lblYmpLanta[size_t(n)] = -gLannat.LannanEuRavinteet(std::int16_t(n));
    t.lantaPainikkeet = true;
  } else {
    t.lblLantaselite = QStringLiteral("-");
    t.lblLanta = {};
    t.lblYmpLanta = {};
    t.lantaPainikkeet = false;
  }
}

bool TarjotaankoPerustaminen(const tNurmiTila& t) {
  return Korjuukerrat(t) <= 2 && Perustetaan(t) && t.perustaminenKaytossa;
}

// Starts from the request of the spreading and replaces its P limit when the exception is allowed;
// a request with levityskerta 0 is returned as it came. The limit does not go below zero: an
// allowance of 20 with 15 planned leaves 5, and with 25 planned leaves 0.
tNurmenLantapyynto NurmenLantapyynto(const tNurmiTila& t, int levityskerta) {
  tNurmenLantapyynto p = KerranLantapyynto(t.ruudukko, levityskerta);
  if (p.levityskerta == 0 || !NurmenPoikkeusSallittu(t)) return p;
  // Under the manure-P exception the allowance is the parcel's, whatever
  // the cut: what the manure planned so far leaves of it. (Carried cut by
  // cut, what one cut left unused came back as a need of the next.)
  p.pRaja = std::max(0, NurmenPRajaLannalle(t) - gLannat.LannanEuRavinteet(1));
  return p;
}

// The order matters. The question may cancel fertilizers, so it comes before the figures. The
// manure figures must precede the totals, whose P limit depends on whether there is manure P, and
// the supply comes last because its lamps and carry-over compare it with those totals.
void NurmenLantaLisatty(tNurmiTila& t) {
  KysyLannanLisayksenPeruutus(t.ruudukko, NurmenLaskenta(t));
  LaskeLannanRavinteet(t);
  LaskeVahennyksetKerrasta(t, 1);
  FRMLaskeTarveYhteensa(t, true);
  FRMLaskeRavinnesaanti(t);
}

void NurmenLantaPoistettu(tNurmiTila& t) {
  KysyLannanPoistonPeruutus(t.ruudukko, NurmenLaskenta(t));
  LaskeLannanRavinteet(t);
  LaskeVahennyksetKerrasta(t, 1);
  FRMLaskeRavinnesaanti(t);
}

// ---------------------------------------------------------------- supply and carry-over

void FRMLaskeRavinnesaanti(tNurmiTila& t) {
  const std::array<double, 3> hivenet{t.mdHiventenN, t.mdHiventenP, t.mdHiventenK};
  // The manure figure is negative, so subtracting it adds the manure: fertilizer 50 and manure -20
  // give 70. The sum is rounded once, after all parts are in.
  for (int n = 0; n < 3; ++n)
    t.lblSaantiYht[size_t(n)] =
        pyoristaNayttoon(lannoitteidenRavinne(t, n) - t.lblLanta[size_t(n)] + hivenet[size_t(n)]);
  for (int n = 0; n < 2; ++n)
    t.lblEuSaantiYht[size_t(n)] = pyoristaNayttoon(lannoitteidenRavinne(t, n) -
                                                   t.lblYmpLanta[size_t(n)] + hivenet[size_t(n)]);
  // One kilogram over is tolerated: against a total of 100, 101 leaves the lamp off and 102 lights
  // it.
  t.lamppuNSaanti = t.lblEuSaantiYht[0] > t.lblEuTarveYht[0] + 1;
  // Reads the supplies written above, so it can't come earlier.
  LaskeSiirtyvatRavinteet(t);
  TarkistaKertojenLamput(t);
}

void LaskeSiirtyvatRavinteet(tNurmiTila& t) {
  const int euP = t.lblEuSaantiYht[1] - t.lblEuTarveYht[1];
  // A supply of 32 against a limit of 21 carries 11 over and lights the lamp; a carry-over of
  // exactly 10 does not.
  t.lamppuSeurVuodenP = euP > 10;
  // Nitrogen carries over from manure alone, so without spreadings both figures are 0.
  const bool lantaa = gLannat.LevityskertojenLkm() > 0;
  KirjoitaSiirtyvat(
      t, {t.lblSaantiYht[1] - t.lblTarveYht[1], euP, t.lblSaantiYht[2] - t.lblTarveYht[2],
          lantaa ? -gLannat.LannanSeurVuodenN() : 0, lantaa ? -gLannat.LannanSeurVuodenEuN() : 0});
}

void KirjoitaSiirtyvat(tNurmiTila& t, const tNurmenSiirtyvat& s) {
  t.txtSeurVuodenP = korjausTeksti(s.p);
  t.lblSeurVuodenEuP = korjausTeksti(s.euP);
  t.txtSeurVuodenK = korjausTeksti(s.k);
  // Without manure both nitrogen fields show "0", whatever s holds.
  if (gLannat.LevityskertojenLkm() == 0) {
    t.txtSeurVuodenN = t.lblSeurVuodenEuN = QStringLiteral("0");
  } else {
    t.lblSeurVuodenEuN = siirtyvaTeksti(s.euN);
    t.txtSeurVuodenN = siirtyvaTeksti(s.n);
  }
}

void LaskeNurmenSaantiJaSiirtyvat(tNurmiTila& t) {
  FRMLaskeRavinnesaanti(t);
  LaskeSiirtyvatRavinteet(t);
}

// ---------------------------------------------------------------- lamps

void TarkistaKertojenLamput(tNurmiTila& t) {
  const int h = Korjuukerrat(t);
  for (int k = 1; k <= 3; ++k) {
    // Applications beyond the cuts have their lamp put out, so an old warning does not linger when
    // the number of cuts drops.
    if (k > h) {
      t.lamppuNRaja[size_t(k - 1)] = false;
      continue;
    }
    int m = 0, f = 0;
    kerranTyppi(t, k, m, f);
    // Reaching the limit is allowed: at 60, manure 40 with fertilizer 20 stays dark, and 40 with
    // 21 lights the lamp.
    t.lamppuNRaja[size_t(k - 1)] = kerranNRaja(t, k) < m + f;
  }
}

// Sets the two parcel lamps again from figures already written, without recalculating them. The P
// carry-over is read back from its text, so that text must be current.
int TarkistaKaikkiVaroituslamput(tNurmiTila& t) {
  t.lamppuNSaanti = t.lblEuSaantiYht[0] > t.lblEuTarveYht[0] + 1;
  t.lamppuSeurVuodenP = text::val(t.lblSeurVuodenEuP) > 10;
  return 0;
}

QString KerranLampunViesti(const tNurmiTila& t, int k) {
  int m = 0, f = 0;
  // The same sums light the lamp, so the message shows the figures behind the warning.
  kerranTyppi(t, k, m, f);
  return typenYlitys(m, f, QStringLiteral("lannoitteesta")) +
         QStringLiteral("\nJos typen kokonaismäärä ei ylity, niin tämä ei ole virhe.");
}

QString NSaantiLampunViesti(const tNurmiTila& t) {
  const int m = gLannat.LannanEuRavinteet(0);
  double x = 0;
  for (int i = 0; i < 4; ++i) x += PaikanRavinneLukuna(i, 0);
  // Trace-element nitrogen goes in before rounding. When it is above zero, the message names it
  // and tells how much to take off the need.
  const int f = pyoristaYlos(x + t.mdHiventenN);
  if (t.mdHiventenN > 0)
    return typenYlitys(m, f, QStringLiteral("lannoitteista+hivenistä")) +
           QStringLiteral("\rVähennä hiventen vuoksi typentarvetta ") + text::cstr(t.mdHiventenN) +
           QStringLiteral("kg ja suunnittele lannoitus uudelleen.");
  return typenYlitys(m, f, QStringLiteral("lannoitteista"));
}

QString SeurVuodenPLampunViesti() {
  return QStringLiteral(
      "Seuraavalle vuodelle siirtyy epäilyttävän suuri P-määrä. Sitä ei mahdollisesti kyetä "
      "vähentämään 3 vuoden tasausjakson aikana.");
}

// ---------------------------------------------------------------- the manure-P exception

int NurmenPoikkeusKg(const tNurmiTila& t) {
  // If several flags were set, 15 would win over 20 and 20 over 30; 0 means that no exception is
  // in force.
  return t.poikkeus15 ? 15 : t.poikkeus20 ? 20 : t.poikkeus30 ? 30 : 0;
}

void NaytaLannanPPoikkeus(tNurmiTila& t) {
  // Besides enabling the box, this is how the click handlers learn whether AsetaLannanPPoikkeus
  // found an exception.
  t.salliKaytossa = NurmenPoikkeusKg(t) != 0;
  t.salliOtsikko = t.poikkeus20   ? QStringLiteral("Salli 20kg lannan P")
                   : t.poikkeus30 ? QStringLiteral("Salli 30kg lannan P")
                   : t.poikkeus15 ? QStringLiteral("Salli 15kg lannan P")
                                  : QStringLiteral("Salli 20/30kg lannan P");
}

void AsetaLannanPPoikkeus(tNurmiTila& t, int q, bool asetaRuutu) {
  bool arvKorkea = false, hyva = false;
  int heikot = 0;
  const int n = gLohkonNaytteet.naytteidenLkm();
  for (int i = 1; i <= n; ++i) {
    const NayteRef nayte = gLohkonNaytteet.LueNayteIndeksilla(i);
    // A sample that can't be read gives an empty class. It matches no class below but still counts
    // in n, so it rules out the 30 kg exception.
    const QString luokka = nayte ? nayte->naytP.trimmed().toUpper() : QString();
    if (luokka == u"ARV. KORKEA") arvKorkea = true;
    if (luokka == u"HYVÄ" || luokka == u"KORKEA") hyva = true;
    if (luokka == u"TYYDYTTÄVÄ" || luokka == u"VÄLTTÄVÄ" || luokka == u"HUONONLAINEN" ||
        luokka == u"HUONO")
      ++heikot;
  }
  const bool lupa = t.mbTilallaLannan15KgP;
  const bool monivuotinen = t.chkKasviOnMonivuotinen;
  // Cleared first, because the branches below set at most one flag and some set none.
  tyhjennaPoikkeus(t);
  // The order of the tests decides. One sample of class ARV. KORKEA rules out everything; one good
  // sample limits a perennial crop to 20 kg; 30 kg needs every sample in the weak classes; 15 kg
  // is for other crops. Without mbTilallaLannan15KgP no branch sets a flag.
  if (arvKorkea && lupa) {
  } else if (hyva && monivuotinen && lupa) {
    // An exception is of use only above the need q: with q 18 the 20 kg exception applies, with q
    // 20 it gives nothing more.
    t.poikkeus20 = q < 20;
  } else if (monivuotinen && heikot == n && lupa) {
    t.poikkeus30 = q < 30;
  } else if (monivuotinen || !lupa) {
  } else {
    t.poikkeus15 = q < 15;
  }
  NaytaLannanPPoikkeus(t);
  // Callers that pass false set the tick themselves.
  if (asetaRuutu) t.chkSalli15kgLannanP = t.salliKaytossa;
}

void TaytaLannanPPoikkeus(tNurmiTila& t, bool ruutu, bool p15, bool p20, bool p30) {
  // Run for the caption and the enabled state. The given tick and flags are written afterwards, as
  // the rules would otherwise overwrite them.
  AsetaLannanPPoikkeus(t, nakyvienPTarve(t), false);
  t.chkSalli15kgLannanP = ruutu;
  t.poikkeus15 = p15;
  t.poikkeus20 = p20;
  t.poikkeus30 = p30;
}

// Returns -1 when a phosphorus fertilizer in slots 0 to 2 has cancelled an exception in force,
// otherwise 0 with nothing changed. Callers with a message of their own pass kerro as false and
// test for -1.
int PeruutaLannanPPoikkeus(tNurmiTila& t, bool kerro) {
  if (NurmenPoikkeusKg(t) == 0) return 0;
  if (!(PaikallaFosforia(0) || PaikallaFosforia(1) || PaikallaFosforia(2))) return 0;
  t.chkSalli15kgLannanP = false;
  tyhjennaPoikkeus(t);
  if (kerro && t.lblYmpLanta[1] != 0)
    ui::information(
        QStringLiteral("Koska lannoite sisältää fosforia, ei lohkolla ei voida "
                       "käyttää lannan 15-20-30kg P poikkeusta."));
  return -1;
}

void chkSalli15kgLannanP_Click(tNurmiTila& t, bool ruksi) {
  t.chkSalli15kgLannanP = ruksi;
  if (ruksi) {
    AsetaLannanPPoikkeus(t, nakyvienPTarve(t), false);
    if (!t.salliKaytossa) {
      ui::information(QStringLiteral(
          "Lannan P-poikkeusta ei voida käyttää liian hyvien viljavuusleimojen takia."));
      t.chkSalli15kgLannanP = false;
    }
  } else {
    tyhjennaPoikkeus(t);
  }
  // After unticking, the flags are already clear, so this returns 0 and no message appears. After
  // ticking, it takes back an exception that a chosen phosphorus fertilizer rules out.
  if (PeruutaLannanPPoikkeus(t, false) == -1) ui::information(kPoikkeusFosforia);
  // The exception can move the P limit, so the support totals are redone before the carry-over
  // that is measured against them.
  FRMLaskeTarveYhteensa(t, true);
  LaskeSiirtyvatRavinteet(t);
}

void chkKasviOnMonivuotinen_Click(tNurmiTila& t, bool ruksi) {
  // Stored first, because AsetaLannanPPoikkeus reads it from the state.
  t.chkKasviOnMonivuotinen = ruksi;
  AsetaLannanPPoikkeus(t, nakyvienPTarve(t), true);
  if (ruksi && !t.salliKaytossa) {
    ui::information(QStringLiteral(
        "Lannan P-poikkeusta ei voida käyttää joko siksi, että viljavuusleimat ovat korkeat tai "
        "siksi, että jo sallittu P-määrä on suurempi kuin mitä poikkeussääntö sallii "
        "(poikkeussääntö olisi hyödytön)."));
    // A perennial tick that brings no exception is taken back, and the branch below then clears
    // the rest.
    t.chkKasviOnMonivuotinen = false;
  }
  if (t.chkKasviOnMonivuotinen) {
    if (PeruutaLannanPPoikkeus(t, false) == -1) ui::information(kPoikkeusFosforia);
  } else {
    // Also drops a 15 kg exception the rules may just have given; for a crop that is not perennial
    // it comes through chkSalli15kgLannanP_Click.
    t.chkSalli15kgLannanP = false;
    tyhjennaPoikkeus(t);
  }
  FRMLaskeTarveYhteensa(t, true);
  LaskeSiirtyvatRavinteet(t);
}

// ---------------------------------------------------------------- "=vanha"

bool HaeVanhaPerustamisvuosi(const QString& dbPolku, const QString& perLohTunnus,
                             const QString& kasvuLohTunnus, QString& vuosi) {
  // The return value tells whether the read succeeded, and vuosi whether a year was found. True
  // with an empty vuosi means there was none, and after a failure vuosi stays empty.
  vuosi.clear();
  QString tulos;
  const bool ok = runPlanOperation(
      dbPolku, FailureReport::errorReport(QStringLiteral("Nurmet")), [&](db::Database& d) {
        QString suunnitteluvuosi;
        {
          // The inner block closes this recordset before the next queries are opened.
          db::Recordset tila = d.openTable(QStringLiteral("TILA"));
          if (tila.recordCount() == 1) {
            tila.moveFirst();
            suunnitteluvuosi = tila.field(QStringLiteral("suunnitteluvuosi")).toText().trimmed();
          }
        }
        db::Recordset lohkot = d.openQuery(
            QStringLiteral("SELECT lAvain FROM KIERTOLOHKOT WHERE sPeruslohkonTunnus = ?"),
            {perLohTunnus.trimmed()});
        // A missing or ambiguous parcel, or no planning year, counts as "not found" and not as a
        // failure, hence true.
        if (lohkot.recordCount() != 1 || suunnitteluvuosi.isEmpty()) return true;
        lohkot.moveFirst();
        const std::int32_t avain = lohkot.field(QStringLiteral("lAvain")).toInt32();
        // Searches the year before the plan: for a planning year of 2024 the rows of 2023. A year
        // is taken only when exactly one row matches.
        db::Recordset kierrot = d.openQuery(
            QStringLiteral("SELECT sNurmenPerustVuosi FROM KIERROT WHERE lFkeyPeruslohko = ? AND "
                           "sAlkionTyyppi = 'T' AND sKasvulohkonTunnus = ? AND sVuosi = ?"),
            {avain, kasvuLohTunnus.trimmed(),
             QString::number(text::clng(text::val(suunnitteluvuosi)) - 1)});
        if (kierrot.recordCount() == 1) {
          kierrot.moveLast();
          tulos = kierrot.field(QStringLiteral("sNurmenPerustVuosi")).toText();
        }
        return true;
      });
  if (ok) vuosi = tulos;
  return ok;
}

void cmdVanhaPerustamisvuosi_Click(tNurmiTila& t, const QString& dbPolku) {
  QString vuosi;
  // After a failed read the field keeps its value and the "not found" message is skipped, since
  // nothing is known about the year.
  if (!HaeVanhaPerustamisvuosi(dbPolku, gLohko.perLohTunnus, gLohko.kasvuLohTunnus, vuosi)) return;
  if (!vuosi.isEmpty())
    t.txtPerustamisvuosi = vuosi;
  else
    ui::information(QStringLiteral("Perustamisvuotta ei löydy levyltä."));
}

}  // namespace ralvo
