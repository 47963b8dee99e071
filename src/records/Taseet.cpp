// SPDX-License-Identifier: MIT
#include "records/Taseet.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "frame/PERUS.h"
#include "inputs/Siemen.h"
#include "plandb/State.h"
#include "plandb/Tulosterivit.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/basTIEDOSTOT_kirjanpito.h"
#include "plandb/basTIEDOSTOT_lohkot.h"
#include "plandb/basTIEDOSTOT_lukijat.h"
#include "platform/Error.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"

namespace ralvo {

namespace {

// Sums of area x balance kept as four-decimal fixed point, each term rounded
// half to even before it is added, as the stored sums always were.
std::int64_t taseKiintea(double x) {
  // A product that kiintea4 gives no value for counts as 0, so such a term drops out of the sum
  // and the balance goes on.
  return kiintea4(x).value_or(0);
}

// Running sums in ten-thousandths of a kilogram. Integer addition keeps the totals independent of
// the order of the parcels, which differs between the two reports.
struct tTasesummat {
  std::int64_t n = 0, p = 0, k = 0;
  void lisaa(const tTaseenLohko& l) {
    // Each balance is kg/ha, so it is weighted by the hectares: 2 ha at N +10 adds 200000 and 3 ha
    // at -5 adds -150000. The 50000 left over 5 ha is printed as +1.0 by taseKeskiarvo.
    n += taseKiintea(l.ala * l.n);
    p += taseKiintea(l.ala * l.p);
    k += taseKiintea(l.ala * l.k);
  }
};

// A weighted average; "?" when there is no area to divide by.
QString taseKeskiarvo(std::int64_t summa, double ala) {
  // The "?" is also read later: lapaiseePTesti cannot parse it as a number, so a basic parcel
  // without area lands in neither P list.
  if (ala == 0) return QStringLiteral("?");
  return text::format(text::decimalResult(double(summa) / 10000.0 / ala),
                      QStringLiteral("+0.0;-0.0;0.0"));
}

// The bookkeeping basis (3) has no remark of its own and gets the empty text, as does a number
// outside the bases.
QString taseenHuomautus(std::int16_t tapa) {
  switch (tapa) {
    case 0:
      return QStringLiteral(
          "Tase on laskettu edelliseltä vuodelta siirtyneiden ravinteiden perusteella.");
    case 1:
      return QStringLiteral("Tase on laskettu tämän vuoden suunnitelman perusteella.");
    case 2:
      return QStringLiteral(
          "Tase on laskettu suunnitelmasta edellisvuoden korjauserien perusteella.");
    default:
      return {};
  }
}

// An area of the balance rows: summed in fixed point, shown as every area.
QString lohkonAla4(double ala) {
  return text::format(double(taseKiintea(ala)) / 10000.0, QStringLiteral("0.00"));
}

// The readers leave each parcel they read in the open plan's records; a
// balance over many parcels puts back what the plan window was showing, and
// holds the plan file in one read session, so that every read joins it
// instead of opening and locking the file again.
class tTaseenLukukerta {
 public:
  // Members are built in the order they are declared, so the snapshot is taken before the read
  // session opens. An object of this class must exist before the first reader is called.
  explicit tTaseenLukukerta(const QString& polku) : tila_(planState()), istunto_(polku) {}
  // The restore runs on every way out of the caller's scope, early returns included. The body runs
  // before the members are destroyed, so the records are back in place when the session ends.
  ~tTaseenLukukerta() {
    PlanState& p = planState();
    p.gLohko = tila_.gLohko;
    p.gViljaSuunnitelma = tila_.gViljaSuunnitelma;
    p.gNurmiSuunnitelma = tila_.gNurmiSuunnitelma;
    p.gMuutSuunnitelma = tila_.gMuutSuunnitelma;
    p.gMarjaSuunnitelma = tila_.gMarjaSuunnitelma;
    p.gSiemenSuunnitelma = tila_.gSiemenSuunnitelma;
    p.gLannat = tila_.gLannat;
    p.gLohkonNaytteet = tila_.gLohkonNaytteet;
  }
  // A copy would write the same snapshot back a second time, at the end of its own life.
  tTaseenLukukerta(const tTaseenLukukerta&) = delete;
  tTaseenLukukerta& operator=(const tTaseenLukukerta&) = delete;

 private:
  // Full copies, not references, since the readers overwrite the originals. A record added here
  // must also be added to the constructor's list and to the destructor, or it will not be put
  // back.
  struct Tila {
    explicit Tila(const PlanState& p)
        : gLohko(p.gLohko),
          gViljaSuunnitelma(p.gViljaSuunnitelma),
          gNurmiSuunnitelma(p.gNurmiSuunnitelma),
          gMuutSuunnitelma(p.gMuutSuunnitelma),
          gMarjaSuunnitelma(p.gMarjaSuunnitelma),
          gSiemenSuunnitelma(p.gSiemenSuunnitelma),
          gLannat(p.gLannat),
          gLohkonNaytteet(p.gLohkonNaytteet) {}
    tLohko gLohko;
    tViljaSuunnitelma gViljaSuunnitelma;
    tNurmiSuunnitelma gNurmiSuunnitelma;
    tMuutSuunnitelma gMuutSuunnitelma;
    tMarjaSuunnitelma gMarjaSuunnitelma;
    tSiemenSuunnitelma gSiemenSuunnitelma;
    clsColLanta gLannat;
    clsColLohkonNaytteet gLohkonNaytteet;
  } tila_;
  // A file that cannot be opened: the first reader reports it as it always has.
  PlanReadSession istunto_;
};

// The balance values of a parcel read, as the summaries use them.
void asetaLohkonTase(tTaseenLohko& l, std::int32_t k, std::int32_t ympN, std::int32_t ympP) {
  // The area is a single column: weigh by the hectares the user typed.
  l.ala = text::shownDecimal(float(l.ala));
  // The balance's N and P are the ymp figures; the plain n and p that LueLohkonTase reads beside
  // them go no further. The three arguments share one type and K comes first, so a swapped call
  // would compile without a word.
  l.n = ympN;
  l.p = ympP;
  l.k = k;
}

// Below this many parcels each is sought on its own; above, the parcels'
// rows are read in one pass (a seek a parcel was most of a large balance).
constexpr std::size_t kYhdellaLukukerralla = 16;

// What one pass of each table read for the balance of many parcels.
struct tTaseenLuetut {
  // Keyed by the parcel's key. A key that is not found means "read it on its own", which is why an
  // empty table is a valid result.
  QHash<std::int32_t, tLohkonTaseTiedot> lohkot;
  QHash<std::int32_t, tKirjanpidonSiirtyvat> kirjanpito;  // the bookkeeping basis only
};

// The parcels' rows read in one pass when there are many; empty otherwise.
tTaseenLuetut lueTaseTiedot(const QString& dbPolku, std::size_t lohkoja, std::int16_t tapa) {
  tTaseenLuetut luetut;
  // 15 parcels give empty tables and are read one by one; 16 already use the pass.
  if (lohkoja < kYhdellaLukukerralla) return luetut;
  // For bases 1 and 2 both flags are false, and the pass then serves only the identifiers and the
  // planned mark. Their balances are still read parcel by parcel in taseenArvot.
  luetut.lohkot = LueLohkojenTaseTiedot(dbPolku, tapa == 0, tapa == 3);
  if (tapa == 3) luetut.kirjanpito = LueKirjanpidonSiirtyvat(dbPolku);
  return luetut;
}

// A parcel's identifiers from the pass, or read on its own; no when that fails.
bool taseenTunnukset(const tTaseenLuetut& luetut, const QString& dbPolku, std::int32_t avain,
                     tTaseenLohko& l, bool* suunniteltu = nullptr) {
  // A miss covers both cases alike: no pass was made, or the pass has no row for this parcel.
  const auto t = luetut.lohkot.constFind(avain);
  if (t == luetut.lohkot.cend())
    return LueLohkonTunnukset(dbPolku, avain, l.nimi, l.perLohTunnus, l.kasvuLohTunnus,
                              suunniteltu);
  l.nimi = t->nimi;
  l.perLohTunnus = t->perLohTunnus;
  l.kasvuLohTunnus = t->kasvuLohTunnus;
  if (suunniteltu) *suunniteltu = t->suunniteltu;
  return true;
}

// A parcel's balance from the passes (last year's carried nutrients, or the
// bookkeeping's), or read on its own by the basis.
bool taseenArvot(const tTaseenLuetut& luetut, const QString& dbPolku, std::int16_t tapa,
                 std::int32_t avain, tTaseenLohko& l, bool* kaikki = nullptr,
                 bool* pTaytetty = nullptr) {
  const auto t = luetut.lohkot.constFind(avain);
  // A row without edVuosi is not taken as a zero balance; it falls through to the single read at
  // the end, whose answer decides.
  if (t != luetut.lohkot.cend() && tapa == 0 && t->edVuosi) {
    l.ala = t->ala;
    asetaLohkonTase(l, t->k, t->ympN, t->ympP);
    return true;
  }
  const auto kp = luetut.kirjanpito.constFind(avain);
  // The area comes from one table and the nutrients from the other, so both rows must be there,
  // and pala must be set, before the pass is used.
  if (t != luetut.lohkot.cend() && tapa == 3 && t->pala && kp != luetut.kirjanpito.cend()) {
    l.ala = t->ala;
    asetaLohkonTase(l, kp->k, kp->ympN, kp->ympP);
    // Both marks are optional for the caller. They are written on this basis only, so a caller
    // that reads them must give them a starting value.
    if (kaikki) *kaikki = kp->kaikkiNumeerisia;
    if (pTaytetty) *pTaytetty = kp->pNumeerinen;
    return true;
  }
  return LueLohkonTase(dbPolku, tapa, avain, l, kaikki, pTaytetty);
}

}  // namespace

// Picks the reader by basis: 0 last year's nutrients, 1 this year's plan, 2 last year's
// corrections, 3 the bookkeeping. The kaikki and pTaytetty marks are touched for basis 3 only. On
// no, the balance fields of l have not been set, though its area may have been.
bool LueLohkonTase(const QString& dbPolku, std::int16_t tapa, std::int32_t avain, tTaseenLohko& l,
                   bool* kaikki, bool* pTaytetty) {
  std::int32_t n = 0, p = 0, k = 0, ympN = 0, ympP = 0;
  bool ok = false;
  switch (tapa) {
    case 0:
      // This reader reports success through its first argument, unlike the others, which return
      // it. That is why ok starts as false.
      LueEdVuodenRavinteet(ok, dbPolku, avain, l.ala, n, p, k, ympN, ympP);
      break;
    case 1:
      ok = LueSiirtyvatRavinteet(dbPolku, avain, l.ala, n, p, k, ympN, ympP);
      break;
    case 2:
      ok = LueEdVuodenKorjaukset(dbPolku, avain, l.ala, n, p, k, ympN, ympP);
      break;
    case 3: {
      bool kaikkiNum = true, pNum = true;
      ok = LueSiirtyvatKirjanpidosta(dbPolku, avain, l.ala, kaikkiNum, pNum, ympN, ympP, k);
      if (kaikki) *kaikki = kaikkiNum;
      if (pTaytetty) *pTaytetty = pNum;
      break;
    }
    default:
      return false;
  }
  if (!ok) return false;
  // Must follow the read, because it also rounds the area that the reader has just put into l.
  asetaLohkonTase(l, k, ympN, ympP);
  return true;
}

// Builds the text from parcels already read and touches no file. One parcel gives only its own
// line; the total area and weighted average appear from two parcels on.
QString koostaValittujenTase(const std::vector<tTaseenLohko>& lohkot, std::int16_t tapa) {
  QString t = QStringLiteral("Tunnus / nimi / siirtyvät\n");
  tTasesummat summat;
  double alaYht = 0;
  // The first parcel sets the basic parcel for all. Blanks at the ends and case are ignored, so "
  // 12a" and "12A" are the same. LaskeValittujenTase compares in the same way, and the two must
  // stay alike.
  const QString viite =
      lohkot.empty() ? QString() : lohkot.front().perLohTunnus.trimmed().toUpper();
  const QString luku = QStringLiteral(" +0; -0");
  for (const tTaseenLohko& l : lohkot) {
    // The refusal replaces the whole text, including the lines already gathered for earlier
    // parcels.
    if (l.perLohTunnus.trimmed().toUpper() != viite)
      return QStringLiteral(
          "Valitut lohkot ovat eri peruslohkolta. Lohkojen ravinnetasetta ei lasketa.");
    summat.lisaa(l);
    alaYht += l.ala;
    t += l.perLohTunnus.trimmed() + ' ' + l.kasvuLohTunnus.trimmed() + QStringLiteral(" / ") +
         l.nimi.trimmed() + QStringLiteral("; ") + text::format(l.ala, QStringLiteral("0.00")) +
         QStringLiteral(" ha / N=") + text::format(l.n, luku) + QStringLiteral(",  P=") +
         text::format(l.p, luku) + QStringLiteral(",  K=") + text::format(l.k, luku) + '\n';
  }
  if (lohkot.size() >= 2) {
    t += QStringLiteral("Pinta-ala yhteensä: ") + text::format(alaYht, QStringLiteral("0.00")) +
         QStringLiteral(" ha\n\nTase kg/ha (painotettu keskiarvo): N= ") +
         taseKeskiarvo(summat.n, alaYht) + QStringLiteral("  P= ") +
         taseKeskiarvo(summat.p, alaYht) + QStringLiteral("  K= ") +
         taseKeskiarvo(summat.k, alaYht);
  }
  t += '\n' + taseenHuomautus(tapa);
  // Parcels whose identifier is blank or "-" all match each other, so the check above proves
  // nothing about them. The balance is still shown, with a warning.
  if (lohkot.size() >= 2 && (viite.isEmpty() || viite == QStringLiteral("-")))
    t += QStringLiteral(
        "\nHUOM. peruslohkon tunnusta ei pystytty tarkastamaa. Laskelma voi olla väärä.");
  return t;
}

// An empty teksti on return means that a read failed; a refusal or a finished balance always
// leaves text.
void LaskeValittujenTase(const QString& dbPolku, const std::vector<std::int32_t>& valitut,
                         QString& teksti, std::int16_t tapa) {
  teksti.clear();
  const tTaseenLukukerta lukukerta(dbPolku);
  const tTaseenLuetut luetut = lueTaseTiedot(dbPolku, valitut.size(), tapa);
  std::vector<tTaseenLohko> lohkot;
  lohkot.reserve(valitut.size());
  QString viite;
  for (const std::int32_t avain : valitut) {
    tTaseenLohko l;
    if (!taseenTunnukset(luetut, dbPolku, avain, l)) return;
    // A differing basic parcel refuses before anything more is read.
    if (lohkot.empty()) viite = l.perLohTunnus.trimmed().toUpper();
    if (l.perLohTunnus.trimmed().toUpper() != viite) {
      // The odd parcel is added with its balance unread, so that koostaValittujenTase meets the
      // mismatch and returns the refusal. Without it the earlier parcels would be shown as a
      // complete balance.
      lohkot.push_back(l);
      break;
    }
    if (!taseenArvot(luetut, dbPolku, tapa, avain, l)) return;
    lohkot.push_back(std::move(l));
  }
  teksti = koostaValittujenTase(lohkot, tapa);
}

// Makes one heading row for each basic parcel, with its area and weighted averages, followed by a
// row for each of its growing parcels. The list is taken by value because it is rewritten and
// sorted here.
std::vector<tTaserivi> koostaTaserivit(std::vector<tTaseenLohko> lohkot) {
  // Done before the sort, since both the sort and the grouping compare these identifiers as they
  // stand.
  for (tTaseenLohko& l : lohkot) l.perLohTunnus = PoistaValilyonnit(l.perLohTunnus);
  // Without case first so that case variants sit together, then with case
  // so that each variant stays one group whatever its growing parcels.
  std::stable_sort(lohkot.begin(), lohkot.end(), [](const tTaseenLohko& a, const tTaseenLohko& b) {
    if (const int c = a.perLohTunnus.compare(b.perLohTunnus, Qt::CaseInsensitive)) return c < 0;
    if (const int c = a.perLohTunnus.compare(b.perLohTunnus)) return c < 0;
    return a.kasvuLohTunnus.trimmed().compare(b.kasvuLohTunnus.trimmed(), Qt::CaseInsensitive) < 0;
  });
  std::vector<tTaserivi> rivit;
  const QString lohkonLuku = QStringLiteral("+0;-0;0");
  // The index moves in the last inner loop, which runs it up to j. The first parcel of a group
  // equals itself, so j is at least i + 1 and the loop always advances.
  for (std::size_t i = 0; i < lohkot.size();) {
    std::size_t j = i;
    tTasesummat summat;
    std::int64_t ala4 = 0;
    while (j < lohkot.size() && lohkot[j].perLohTunnus == lohkot[i].perLohTunnus) {
      summat.lisaa(lohkot[j]);
      // Each area is rounded to four decimals before it is added, like the nutrient terms it will
      // divide.
      ala4 += taseKiintea(lohkot[j].ala);
      ++j;
    }
    const double ala = double(ala4) / 10000.0;
    rivit.push_back(
        {lohkot[i].perLohTunnus + QStringLiteral("  ") + lohkonAla4(ala) + QStringLiteral("ha"),
         taseKeskiarvo(summat.n, ala), taseKeskiarvo(summat.p, ala), taseKeskiarvo(summat.k, ala)});
    for (; i < j; ++i) {
      const tTaseenLohko& l = lohkot[i];
      // The leading "  *" is more than layout: MuodostaTaserivit counts parcels by it and
      // onKasvulohkorivi tells them from headings by it. Change all three together.
      rivit.push_back({QStringLiteral("  *") + l.nimi.trimmed() + ' ' + l.kasvuLohTunnus.trimmed() +
                           ' ' + lohkonAla4(l.ala) + QStringLiteral("ha"),
                       text::format(l.n, lohkonLuku), text::format(l.p, lohkonLuku),
                       text::format(l.k, lohkonLuku)});
    }
  }
  return rivit;
}

// Any parcel that cannot be read makes the whole call fail, with no rows and a count of 0. The two
// optional counters are added to, not reset, so the caller must start them at 0.
bool MuodostaTaserivit(const QString& dbPolku, std::int16_t tapa,
                       const std::vector<std::int32_t>& lohkot, std::vector<tTaserivi>& rivit,
                       std::int16_t& lukumaara, int* taseTaytt, int* pTaytt) {
  ui::setHourglass();
  rivit.clear();
  lukumaara = 0;
  std::vector<tTaseenLohko> tasetut;
  const tTaseenLukukerta lukukerta(dbPolku);
  // A basis outside 0 to 3 reads nothing; the loop stops at once and the call succeeds with no
  // rows.
  const tTaseenLuetut luetut =
      tapa < 0 || tapa > 3 ? tTaseenLuetut() : lueTaseTiedot(dbPolku, lohkot.size(), tapa);
  for (const std::int32_t avain : lohkot) {
    if (tapa < 0 || tapa > 3) break;
    tTaseenLohko l;
    bool suunniteltu = false;
    bool ok = taseenTunnukset(luetut, dbPolku, avain, l, &suunniteltu);
    // Unplanned parcels are left out without an error on the two plan bases.
    // TeeKaikkienRavinteidenTase notices them by comparing lukumaara with the number of parcels
    // asked for.
    if (ok && (tapa == 1 || tapa == 2) && !suunniteltu) continue;
    bool kaikki = true, pOk = true;
    if (ok) ok = taseenArvot(luetut, dbPolku, tapa, avain, l, &kaikki, &pOk);
    if (!ok) {
      ui::restorePointer();
      return false;
    }
    // A parcel with unfilled fields is counted for the warning but keeps its place among the rows.
    if (tapa == 3 && !kaikki && taseTaytt) ++*taseTaytt;
    if (tapa == 3 && !pOk && pTaytt) ++*pTaytt;
    tasetut.push_back(std::move(l));
  }
  rivit = koostaTaserivit(std::move(tasetut));
  lukumaara =
      static_cast<std::int16_t>(std::count_if(rivit.begin(), rivit.end(), [](const auto& r) {
        return r[0].startsWith(QStringLiteral("  *"));
      }));
  ui::restorePointer();
  return true;
}

namespace {

const QString kTaseenKirjanpito = QStringLiteral("kirjanpitoon merkitystä taseesta. ");

bool onKasvulohkorivi(const tTaserivi& r) {
  return r[0].startsWith(QStringLiteral("  *"));
}

void lisaaTekstirivi(const QString& s) {
  LisaaTulosterivi(s, {}, {}, {});
}

// A balance read as currency with the decimal comma; "?" passes no test.
bool lapaiseePTesti(const QString& p, bool plus) {
  // The test reads the printed text, so one-decimal rounding applies first: a heading average of
  // 0.04 counts as 0.
  const std::optional<double> arvo = text::parseNumber(p);
  if (!arvo) return false;
  // Zero belongs to the "0 or less" side, so a row with a readable balance is in exactly one of
  // the two reports.
  return plus ? *arvo > 0 : *arvo <= 0;
}

// Adds the report's lines with the hourglass up and stores them as the
// plan's summary; an engine error is reported under "Tulosta tase".
template <class Rivit>
bool tallennaTase(const QString& dbPolku, Rivit rivit) {
  // Building the lines and saving them share one try, so an Error from either restores the pointer
  // before its box is shown. The caller must have emptied gTulosterivit first, as lines are only
  // added here.
  try {
    ui::setHourglass();
    rivit();
    const bool tallennettu = TallennaYhteenveto(dbPolku);
    ui::restorePointer();
    return tallennettu;
  } catch (const Error& e) {
    ui::restorePointer();
    NaytaVirhe(QStringLiteral("Tulosta tase"), e);
    return false;
  }
}

}  // namespace

bool TeeKaikkienRavinteidenTase(const QString& dbPolku, std::int16_t tapa,
                                const std::vector<std::int32_t>& lohkot) {
  gTulosterivit.clear();
  std::vector<tTaserivi> rivit;
  std::int16_t lukumaara = 0;
  int u = 0;
  if (!MuodostaTaserivit(dbPolku, tapa, lohkot, rivit, lukumaara, &u)) return false;
  // Answering yes still stores a report, with its headings but no parcel rows.
  if (lukumaara == 0 &&
      !ui::askYes(QStringLiteral("Tulostettavia lohkoja ei ole (ei suunnitelmia). Jatketaanko?"),
                  ui::Ask().defaultNo()))
    return false;
  return tallennaTase(dbPolku, [&] {
    // Indexed by tapa, so the order must follow the basis numbers. The text of basis 2 ends in a
    // comma and is finished by the next line of the report.
    static const QString kPerusteet[] = {QStringLiteral("edellisen vuoden kirjanpidosta."),
                                         QStringLiteral("tämän vuoden suunnitelmasta."),
                                         QStringLiteral("suunnitelmaan merkityistä, "),
                                         kTaseenKirjanpito};
    lisaaTekstirivi(QStringLiteral("Laskettu ") +
                    (tapa >= 0 && tapa <= 3 ? kPerusteet[tapa] : QString()));
    if (tapa == 2) lisaaTekstirivi(QStringLiteral("edellisen vuoden siirtyvistä ravinteista."));
    if (tapa == 3 && u > 0)
      lisaaTekstirivi(QStringLiteral("HUOM. täyttämättömät kentät merkitty 0:ksi"));
    lisaaTekstirivi({});
    if (tapa == 3 && u > 0) {
      lisaaTekstirivi(QStringLiteral("HUOM. KIRJANPIDOSSA ON ") + text::cstr(u) +
                      QStringLiteral(" LOHKOA JOIDEN TASE"));
      lisaaTekstirivi(QStringLiteral("ON TÄYTTÄMÄTTÄ. NIIDEN TASE ON MERKITTY 0:KSI."));
      lisaaTekstirivi(QStringLiteral("TULOSTE VOI OLLA VÄÄRÄ. TÄYTÄ TASEKENTÄT."));
      lisaaTekstirivi({});
    }
    for (const tTaserivi& r : rivit) LisaaTulosterivi(r[0], r[1], r[2], r[3]);
    // Headings are not in lukumaara, so this compares parcels with parcels: 10 chosen and 8
    // planned gives 8 against 10, and the note is printed.
    if (tapa != 3 && std::size_t(lukumaara) != lohkot.size()) {
      lisaaTekstirivi(QStringLiteral("Osa lohkoista on suunnittelematta."));
      lisaaTekstirivi(QStringLiteral("Jos peruslohkolla on suunnittelemattomia kas-"));
      lisaaTekstirivi(QStringLiteral("vulohkoja, on tuloste niiltä osin väärä."));
    }
  });
}

// Prints two lists from one set of rows: basic parcels judged by their weighted average, then
// growing parcels judged by their own P. With plus the lists take balances above 0, otherwise 0
// and below.
bool TeePTaseKirjanpidosta(const QString& dbPolku, bool plus,
                           const std::vector<std::int32_t>& lohkot) {
  gTulosterivit.clear();
  std::vector<tTaserivi> rivit;
  std::int16_t lukumaara = 0;
  // Here u counts parcels whose P is unfilled, the last counter of MuodostaTaserivit; the
  // all-nutrients report uses the other one. The kaikki count is only needed to reach that
  // argument.
  int kaikki = 0, u = 0;
  if (!MuodostaTaserivit(dbPolku, 3, lohkot, rivit, lukumaara, &kaikki, &u)) return false;
  if (lukumaara == 0 && !ui::askYes(QStringLiteral("Tulostettavia lohkoja ei ole. Jatketaanko?"),
                                    ui::Ask().defaultNo()))
    return false;
  return tallennaTase(dbPolku, [&] {
    if (u > 0) {
      lisaaTekstirivi(QStringLiteral("HUOM. KIRJANPIDOSSA ON ") + text::cstr(u) +
                      QStringLiteral(" LOHKOA JOIDEN TASE"));
      lisaaTekstirivi(plus ? QStringLiteral("ON TÄYTTÄMÄTTÄ.")
                           : QStringLiteral("ON TÄYTTÄMÄTTÄ. NIIDEN TASE ON MERKITTY 0:KSI."));
      lisaaTekstirivi(QStringLiteral("TULOSTE VOI OLLA VÄÄRÄ."));
      lisaaTekstirivi(QStringLiteral("TÄYTÄ KIRJANPIDON TASEKENTÄT."));
      lisaaTekstirivi({});
    }
    const QString tase = QStringLiteral("tase");
    const QString viiva = QStringLiteral("-");
    LisaaTulosterivi(plus ? QStringLiteral("Peruslohkot joilla P-tase suurempi kuin 0")
                          : QStringLiteral("Peruslohkot joilla P-tase on 0 tai pienempi"),
                     {}, tase, {});
    const QString sisennys = plus ? QStringLiteral("     ") : QStringLiteral("    ");
    for (const tTaserivi& r : rivit) {
      if (!onKasvulohkorivi(r) && lapaiseePTesti(r[2], plus))
        LisaaTulosterivi(sisennys + r[0], viiva, r[2], viiva);
    }
    lisaaTekstirivi({});
    LisaaTulosterivi(plus ? QStringLiteral("Kasvulohkot joilla P-tase suurempi kuin 0")
                          : QStringLiteral("Kasvulohkot joilla P-tase on 0 tai pienempi"),
                     {}, tase, {});
    // The heading waiting to be printed. It is written just before the first growing parcel that
    // passes and then cleared, so it appears once, and not at all when none passes. It points into
    // rivit, which must not change during the loop.
    const tTaserivi* peruslohko = nullptr;
    for (const tTaserivi& r : rivit) {
      if (!onKasvulohkorivi(r)) {
        peruslohko = &r;
        continue;
      }
      // A growing parcel can pass where its basic parcel did not: 1 ha at +5 and 1 ha at -7
      // average -1.0, so with plus the basic parcel is missing from the first list, yet the +5
      // parcel is listed here under its heading.
      if (!lapaiseePTesti(r[2], plus)) continue;
      if (peruslohko) {
        LisaaTulosterivi(QStringLiteral("     ") + (*peruslohko)[0], viiva, {}, viiva);
        peruslohko = nullptr;
      }
      LisaaTulosterivi(QStringLiteral("          ") + r[0], viiva, r[2], viiva);
    }
    lisaaTekstirivi({});
    lisaaTekstirivi(QStringLiteral("Laskettu ") + kTaseenKirjanpito);
    if (u > 0) lisaaTekstirivi(QStringLiteral("HUOM. täyttämättömät kentät käsitelty 0:na"));
  });
}

}  // namespace ralvo
