// SPDX-License-Identifier: MIT
#include "records/Satomerkinnat.h"

#include <QSet>
#include <algorithm>
#include <cmath>

#include "frame/PERUS.h"
#include "inputs/Syyslannat.h"
#include "plandb/State.h"
#include "plandb/basTIEDOSTOT.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"

namespace ralvo {

// Counts, writes and checks the care and harvest slots of KIRJANPITO rows, and works out yield
// figures for the dialogs. The database functions do their work in a lambda given to
// runPlanOperation and turn a failed run into no or -1. They get column names from
// merkintapaikanSarakkeet, and the texts to write must come in that same order. The checks, the
// calculator and the average sums work only on their arguments, so they can be called without a
// plan open. The one shared state defined here is the dialogs' memory, which the program state
// resets.
tSatomerkintojenMuisti gSatomerkintojenMuisti;

namespace {

// Only the side effect of this initializer matters: at program start it registers a reset that
// puts a fresh object over the memory, so both picks return to -1 and the texts to empty.
[[maybe_unused]] const bool kSatomuistiNollataan =
    ProgramState::addPart([] { gSatomerkintojenMuisti = tSatomerkintojenMuisti(); });

const QString kKirjanpitotaulu = QStringLiteral("KIRJANPITO");

// A column's text; Null reads as empty.
QString merkinnanTeksti(db::Recordset& rs, const QString& sarake) {
  const db::Field f = rs.field(sarake);
  return f.isNull() ? QString() : f.toText();
}

// Slot number as typed: a whole number in the range, else 0.
int merkintakerta(const QString& kerta, int enintaan) {
  bool ok = false;
  // Blanks around the number are accepted; "2.5" or an empty text fails toInt. Since slots start
  // at 1, the checks below can take 0 as no valid slot.
  const int k = kerta.trimmed().toInt(&ok);
  return ok && k >= 1 && k <= enintaan ? k : 0;
}

// Walks the whole table once and tests each row's parcel key against the chosen set, instead of
// seeking parcel by parcel. A failed run gives -1, which the caller can tell from a count of 0.
std::int16_t laskeTaytetyt(const QString& dbPolku, Merkintalaji laji, int k,
                           const std::vector<std::int32_t>& lohkot, const QString& nimi) {
  const QStringList sarakkeet = merkintapaikanSarakkeet(laji, k);
  std::int16_t maara = 0;
  // A set makes the test for each row quick, and a key listed twice still counts its row once.
  const QSet<std::int32_t> joukko(lohkot.begin(), lohkot.end());
  const bool ok = runPlanOperation(dbPolku, FailureReport::errorReport(nimi), [&](db::Database& d) {
    // A slot out of range ends as a success before the table is opened, so the count is 0 and no
    // error is reported.
    if (sarakkeet.isEmpty()) return true;
    db::Recordset rs = d.openTable(kKirjanpitotaulu);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
      if (!joukko.contains(rs.field(QStringLiteral("fKeyLohko")).toInt32())) continue;
      QStringList arvot;
      for (const QString& s : sarakkeet) arvot << merkinnanTeksti(rs, s);
      if (OnkoMerkintaTaytetty(arvot)) ++maara;
    }
    return true;
  });
  return ok ? maara : std::int16_t(-1);
}

// Texts are matched to columns by position only. Parcels without a row are passed over and no row
// is added for them; a key listed twice just writes the same texts again.
bool tallennaPaikka(const QString& dbPolku, Merkintalaji laji, int k, const QStringList& arvot,
                    const std::vector<std::int32_t>& lohkot, const QString& nimi) {
  const QStringList sarakkeet = merkintapaikanSarakkeet(laji, k);
  return runPlanOperation(dbPolku, FailureReport::errorReport(nimi), [&](db::Database& d) {
    db::Recordset rs = d.openTable(kKirjanpitotaulu);
    // The index is chosen before the loop, so each seek below looks up a parcel key and not some
    // other key.
    rs.setIndex(QStringLiteral("fKeyLohkoInd"));
    for (std::int32_t avain : lohkot) {
      rs.seek({avain});
      if (rs.noMatch()) continue;
      rs.edit();
      // The shorter list sets the bound. For a slot out of range there are no columns, so the rows
      // are opened and updated with nothing changed and the answer is still yes.
      for (qsizetype i = 0; i < sarakkeet.size() && i < arvot.size(); ++i) {
        db::Field f = rs.field(sarakkeet[i]);
        // A column with a size takes only that many characters: size 4 turns "abcdef" into "abcd".
        // A size of 0 is read as no limit and the text goes in whole.
        f = f.size() > 0 ? arvot[i].left(f.size()) : arvot[i];
      }
      rs.update();
    }
    return true;
  });
}

// Parcel kg per hectare; area 0 gives none.
std::optional<double> hehtaarisato(const tLohkonSadot& l, int i) {
  if (l.ala == 0) return std::nullopt;
  return l.sato[size_t(i)] / l.ala;
}

// Looks at the first two columns, description and kg/ha; date and total are left out, so a slot
// with only those counts as blank here. Needs k 1 to 4, because the column list is empty for other
// numbers and s[0] would then be out of bounds.
bool kuvausJaKgHaTyhjia(db::Recordset& rs, int k) {
  const QStringList s = merkintapaikanSarakkeet(Merkintalaji::Sato, k);
  return merkinnanTeksti(rs, s[0]).trimmed().isEmpty() &&
         merkinnanTeksti(rs, s[1]).trimmed().isEmpty();
}

}  // namespace

// The order of the names is relied on by callers, which index s[0] and s[1] or pass texts by
// position. Harvest slot 2 gives sato2, sato2KgHa, sato2Pvm, sato2KgYht; a change of order must be
// made in the callers too.
QStringList merkintapaikanSarakkeet(Merkintalaji laji, int k) {
  if (k < 1 || k > merkintapaikkoja(laji)) return {};
  const QString n = QString::number(k);
  if (laji == Merkintalaji::Hoito)
    return {QStringLiteral("kasvins") + n, QStringLiteral("kasvins") + n + QStringLiteral("Pvm")};
  const QString s = QStringLiteral("sato") + n;
  return {s, s + QStringLiteral("KgHa"), s + QStringLiteral("Pvm"), s + QStringLiteral("KgYht")};
}

int merkintapaikkoja(Merkintalaji laji) {
  return laji == Merkintalaji::Hoito ? 6 : 4;
}

// Nothing is trimmed, so a single blank already makes a slot filled, whereas kuvausJaKgHaTyhjia
// treats blanks as empty.
bool OnkoMerkintaTaytetty(const QStringList& arvot) {
  return std::any_of(arvot.begin(), arvot.end(), [](const QString& a) { return !a.isEmpty(); });
}

std::int16_t LaskeHoitomerkinnat(const QString& dbPolku, int k,
                                 const std::vector<std::int32_t>& lohkot) {
  return laskeTaytetyt(dbPolku, Merkintalaji::Hoito, k, lohkot,
                       QStringLiteral("Laske hoitomerkintöjen lukumäärä."));
}

std::int16_t LaskeSatomerkinnat(const QString& dbPolku, int k,
                                const std::vector<std::int32_t>& lohkot) {
  return laskeTaytetyt(dbPolku, Merkintalaji::Sato, k, lohkot,
                       QStringLiteral("Laske satomerkintöjen lukumäärä."));
}

bool TallennaHoitomerkinnat(const QString& dbPolku, int k, const QString& kuvaus,
                            const QString& pvm, const std::vector<std::int32_t>& lohkot) {
  return tallennaPaikka(dbPolku, Merkintalaji::Hoito, k, {kuvaus, pvm}, lohkot,
                        QStringLiteral("Tee hoitomerkintä usealle lohkolle"));
}

bool TallennaSatomerkinnat(const QString& dbPolku, int k, const QString& kuvaus, const QString& pvm,
                           const QString& satoKgHa, const std::vector<std::int32_t>& lohkot) {
  // The texts follow the column order, so kg/ha goes before the date, unlike in the parameters.
  // The empty last text clears the slot's total, which would otherwise stay from the former entry
  // beside a new kg/ha.
  return tallennaPaikka(dbPolku, Merkintalaji::Sato, k, {kuvaus, satoKgHa, pvm, QString()}, lohkot,
                        QStringLiteral("Tee satomerkintä usealle lohkolle"));
}

QStringList ValmiitHoitotoimet() {
  static const char* const kToimet[] = {"Rikkakasviruiskutus ", "Tuhohyönteisruiskutus ",
                                        "Kasvitautiruiskutus ", "Juolavehnä torjuntaruiskutus ",
                                        "Kesantomuokkaus ",     "Viherkesannon niitto ",
                                        "Kesannon kyntö ",      "Kesannon muokkaus ",
                                        "Rivivälien haraus ",   "Multaus ",
                                        "Rikkakasvien niitto ", "Rikkakasvien kitkentä ",
                                        "Hukkakauratarkastus "};
  QStringList t;
  // fromUtf8 joins the bytes of ä and ö into one character each; a Latin-1 conversion would make
  // two of them.
  for (const char* s : kToimet) t << QString::fromUtf8(s);
  return t;
}

QString paivamaaraTaaksepain(const QDate& paiva, int n) {
  // MM must be in capitals, as mm means minutes in Qt. addDays handles month ends: 3 March 2024
  // with n 3 gives 29.02.24. A negative n gives a later day.
  return paiva.addDays(-n).toString(QStringLiteral("dd.MM.yy"));
}

// The first check that fails is returned, so the order of the tests decides which message the user
// sees when several things are wrong. No value means that all passed.
std::optional<tMerkinnanEste> tarkistaHoitomerkinta(const QString& kuvaus, const QString& pvm,
                                                    const QString& kerta) {
  if (kuvaus.trimmed().isEmpty())
    return tMerkinnanEste{QStringLiteral("Anna hoitotapahtuman kuvaus"), QStringLiteral("kuvaus")};
  if (!OnkoPaivamaara(pvm))
    return tMerkinnanEste{QStringLiteral("Anna kelvollinen päivämäärä"), QStringLiteral("pvm")};
  // The untrimmed length counts: 60 characters pass and 61 do not. Nothing is cut here; the true
  // in the result tells the caller to do it.
  if (kuvaus.size() > 60)
    return tMerkinnanEste{
        QStringLiteral("Hoitotavan kuvaus on liian pitkä (max. 60 mrk). Se katkaistaan lopusta 60 "
                       "merkkiin. Tarkista teksti ja yritä uudelleen."),
        QStringLiteral("kuvaus"), true};
  if (pvm.size() > 10)
    return tMerkinnanEste{QStringLiteral("Päivämäärä on liian pitkä"), QStringLiteral("pvm")};
  if (merkintakerta(kerta, 6) == 0)
    return tMerkinnanEste{QStringLiteral("Anna tapahtumakerta"), QStringLiteral("kerta")};
  return std::nullopt;
}

// The slot number is tested before the date here, the other way round than for care. An overlong
// description is refused without asking for a cut.
std::optional<tMerkinnanEste> tarkistaSatomerkinta(const QString& kuvaus, const QString& pvm,
                                                   const QString& kerta, const QString& sato) {
  if (kuvaus.trimmed().isEmpty())
    return tMerkinnanEste{QStringLiteral("Anna korjuutavan kuvaus"), QStringLiteral("kuvaus")};
  if (merkintakerta(kerta, 4) == 0)
    return tMerkinnanEste{QStringLiteral("Anna korjuukerta"), QStringLiteral("kerta")};
  if (!OnkoPaivamaara(pvm))
    return tMerkinnanEste{QStringLiteral("Anna kelvollinen päivämäärä"), QStringLiteral("pvm")};
  if (kuvaus.size() > 25)
    return tMerkinnanEste{QStringLiteral("Korjuutavan kuvaus on liian pitkä"),
                          QStringLiteral("kuvaus")};
  // Only the length of the yield text is tested, so an empty text passes. The limits 25 and 6 are
  // the same as the cuts in TallennaKeskisato.
  if (sato.size() > 6)
    return tMerkinnanEste{QStringLiteral("Satomerkintä on liian pitkä"), QStringLiteral("sato")};
  if (pvm.size() > 10)
    return tMerkinnanEste{QStringLiteral("Päivämäärä on liian pitkä"), QStringLiteral("pvm")};
  return std::nullopt;
}

QString korvauskysymys(int valittuja, int taytettyja) {
  return QStringLiteral("Valittuna on ") + text::str(valittuja) +
         QStringLiteral(" lohkoa, joista ") + text::str(taytettyja) +
         QStringLiteral(
             " lohkolla on jo entinen merkintä. Jos jatkat, niin entinen merkintä "
             "tuhoutuu.\n\nJatkatko?");
}

int satolaskunDesimaalit(const QString& lkm, const QString& yksikkopaino) {
  const auto desimaalit = [](const QString& t) {
    // The separator is sought in the converted text but counted against the length of the
    // original, so the conversion must keep the length. "12,50" has it at 2 and gives 5 - 2 - 1 =
    // 2; a text without one gives 0.
    const qsizetype p = PilkkuPisteeksi(t).indexOf(u'.');
    return p < 0 ? 0 : int(t.size() - p - 1);
  };
  return std::max(desimaalit(lkm), desimaalit(yksikkopaino));
}

QString satolukuMuodossa(double arvo, int desimaalit) {
  return text::format(arvo, desimaalit > 0 ? QStringLiteral("0.") + QString(desimaalit, u'0')
                                           : QStringLiteral("0"));
}

tSatolaskelma laskeSatolaskurilla(int tapa, const QString& lkm, const QString& yksikkopaino,
                                  double ala) {
  const int d = satolaskunDesimaalit(lkm, yksikkopaino);
  const double tulo = text::valShown(lkm) * text::valShown(yksikkopaino);
  tSatolaskelma t;
  if (tapa == 0) {
    t.lohkolta = satolukuMuodossa(tulo, d);
    if (ala > 0) t.hehtaarilta = satolukuMuodossa(text::valShown(*t.lohkolta) / ala, d);
  } else if (tapa == 1) {
    t.hehtaarilta = satolukuMuodossa(tulo, d);
    t.lohkolta = satolukuMuodossa(text::valShown(*t.hehtaarilta) * ala, d);
  }
  return t;
}

// The mean is weighted by area, total yield over total area: 6000 kg from 2 ha and 4500 kg from 1
// ha give 10500 / 3 = 3500, not the 3750 between 3000 and 4500.
std::array<tKorjuunSummat, 4> laskeKeskisadot(const std::vector<tLohkonSadot>& lohkot) {
  std::array<tKorjuunSummat, 4> s{};
  for (const tLohkonSadot& l : lohkot)
    for (size_t i = 0; i < 4; ++i) {
      // A negative yield means none for this harvest. A yield of 0 is counted, and its area lowers
      // the mean.
      if (l.sato[i] < 0) continue;
      ++s[i].lohkoja;
      s[i].ala += l.ala;
      s[i].sato += l.sato[i];
    }
  for (tKorjuunSummat& k : s) {
    k.keskisato = k.ala == 0 ? 0 : std::int64_t(text::roundFigure(k.sato / k.ala));
    k.kokonaissato = std::int64_t(text::roundFigure(k.sato));
  }
  return s;
}

QStringList keskisatolistanRivit(const std::vector<tLohkonSadot>& lohkot, int k) {
  const int i = k - 1;
  // The pointers refer to the caller's vector, which stays unchanged during the call, so nothing
  // is copied for sorting.
  std::vector<const tLohkonSadot*> jarjestys;
  for (const tLohkonSadot& l : lohkot)
    if (l.sato[size_t(i)] > -1) jarjestys.push_back(&l);
  // Highest per hectare first; a parcel of area 0 has none and goes last.
  std::stable_sort(jarjestys.begin(), jarjestys.end(),
                   [i](const tLohkonSadot* a, const tLohkonSadot* b) {
                     const auto ha = hehtaarisato(*a, i);
                     const auto hb = hehtaarisato(*b, i);
                     // Two parcels without a figure count as equal. This keeps the ordering
                     // consistent, as std::stable_sort requires, and leaves them in their incoming
                     // order.
                     if (!ha || !hb) return ha.has_value() && !hb.has_value();
                     return *ha > *hb;
                   });
  QStringList rivit;
  for (const tLohkonSadot* l : jarjestys) {
    const auto ha = hehtaarisato(*l, i);
    rivit << (ha ? QString::number(std::int64_t(text::roundFigure(*ha))) : QStringLiteral("?")) +
                 QStringLiteral(", ") + l->nimi;
  }
  return rivit;
}

bool LaskeKeskisadonAlat(const QString& dbPolku, const std::vector<std::int32_t>& lohkot, int k,
                         bool vainTyhjat, tKeskisadonAlat& alat) {
  // Emptied first, so that sums of an earlier call are not added to.
  alat = {};
  return runPlanOperation(dbPolku, FailureReport::errorReport(QStringLiteral("Tallenna keskisato")),
                          [&](db::Database& d) {
                            db::Recordset kp = d.openTable(kKirjanpitotaulu);
                            kp.setIndex(QStringLiteral("fKeyLohkoInd"));
                            db::Recordset lohkorivit = d.openTable(QStringLiteral("LOHKOT"));
                            lohkorivit.setIndex(QStringLiteral("LohkoInd"));
                            for (std::int32_t avain : lohkot) {
                              kp.seek({avain});
                              if (kp.noMatch()) continue;
                              // The area is in another table: the bookkeeping row gives the parcel
                              // key, and that key finds the LOHKOT row with Pala.
                              lohkorivit.seek({kp.field(QStringLiteral("fKeyLohko")).toInt32()});
                              if (lohkorivit.noMatch()) continue;
                              const double ala =
                                  lohkorivit.field(QStringLiteral("Pala")).toDouble();
                              alat.kasvinAla += ala;
                              // Three parcels of 2 ha, one of them already filled, give a crop
                              // area of 6 and with vainTyhjat an area to fill of 4. Without
                              // vainTyhjat the slot is not read at all.
                              if (!vainTyhjat || kuvausJaKgHaTyhjia(kp, k)) alat.tayttoAla += ala;
                            }
                            return true;
                          });
}

QString keskisadonAlateksti(const tKeskisadonAlat& alat) {
  const QString kasvin = text::format(alat.kasvinAla, QStringLiteral("0.00"));
  // Comparing the doubles exactly works, because with no parcel left out both sums add the same
  // areas in the same order.
  if (alat.tayttoAla != alat.kasvinAla)
    return QStringLiteral("p-ala: ") + text::format(alat.tayttoAla, QStringLiteral("0.00")) +
           QStringLiteral(" / ") + kasvin + QStringLiteral(" ha");
  return QStringLiteral("p-ala: ") + kasvin + QStringLiteral(" ha");
}

int TallennaKeskisato(const QString& dbPolku, const std::vector<std::int32_t>& lohkot, int k,
                      const QString& keskisato, const QString& selite, bool vainTyhjat) {
  const QStringList s = merkintapaikanSarakkeet(Merkintalaji::Sato, k);
  int maara = 0;
  const bool ok =
      runPlanOperation(dbPolku, FailureReport::errorReport(QStringLiteral("Tallenna keskisato")),
                       [&](db::Database& d) {
                         // Ends with a count of 0 for a slot out of range, before s[0] and s[1]
                         // are used.
                         if (s.isEmpty()) return true;
                         db::Recordset rs = d.openTable(kKirjanpitotaulu);
                         rs.setIndex(QStringLiteral("fKeyLohkoInd"));
                         for (std::int32_t avain : lohkot) {
                           rs.seek({avain});
                           if (rs.noMatch()) continue;
                           // The same blank test as in LaskeKeskisadonAlat, so the rows written
                           // are those whose area was shown. The two must change together.
                           if (vainTyhjat && !kuvausJaKgHaTyhjia(rs, k)) continue;
                           rs.edit();
                           // Only these two columns are written; the slot's date and total keep
                           // what they had, unlike in TallennaSatomerkinnat.
                           rs.field(s[0]) = selite.left(25);
                           rs.field(s[1]) = keskisato.left(6);
                           rs.update();
                           ++maara;
                         }
                         return true;
                       });
  // maara may have grown before a failure, so the outcome of the run decides and not the count.
  return ok ? maara : -1;
}

}  // namespace ralvo
