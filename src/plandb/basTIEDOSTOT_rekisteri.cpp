// SPDX-License-Identifier: MIT
#include "plandb/basTIEDOSTOT_rekisteri.h"

#include "plandb/basTIEDOSTOT.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "platform/SameFile.h"

namespace ralvo {
namespace {

// Keeps the list of plan files in the SUUNNITELMAT table of the database that
// gOhjelmanAsetukset.sYhteinenKanta names, so that setting must be in place before the table is
// used. Each operation opens the table afresh and walks its rows. Lookup and adding share
// listattu, which takes two paths to one file as the same, while removal compares the path text
// itself.
const QString kTaulu = QStringLiteral("SUUNNITELMAT");
constexpr int kTunnusEnintaan = 100;
constexpr int kPolkuEnintaan = 250;
constexpr int kNimiVuodenKanssa = 21;

}  // namespace

// The name "Kotipelto" with the year "2024" gives "Kotipelto -24"; a year of one character is used
// whole.
QString suunnitelmanListateksti(const QString& nimi, const std::optional<QString>& vuosi) {
  if (!vuosi) return nimi;
  const QString v = vuosi->trimmed();
  if (v.isEmpty()) return nimi.left(kNimiVuodenKanssa);
  return nimi.left(kNimiVuodenKanssa) + QStringLiteral(" -") + v.right(2);
}

bool LueSuunnitelmarekisteri(std::vector<tSuunnitelmarivi>& rivit, bool ilmoita) {
  rivit.clear();
  return runPlanOperation(
      gOhjelmanAsetukset.sYhteinenKanta,
      ilmoita ? FailureReport::diskError() : FailureReport::silent(), [&](db::Database& d) {
        db::Recordset rs = d.openTable(kTaulu);
        rs.setIndex(QStringLiteral("indSuunnitelmat"));
        for (; !rs.eof(); rs.moveNext()) {
          const db::Value polku = rs.field(QStringLiteral("SuunPolku")).value();
          // A row that names no file cannot be opened; the rest of the list stands.
          if (polku.isNull() || polku.toText().trimmed().isEmpty()) continue;
          const db::Value tunnus = rs.field(QStringLiteral("SuunTunnus")).value();
          rivit.push_back({rs.field(QStringLiteral("keySuunnitelmat")).toInt32(),
                           tunnus.isNull() ? QStringLiteral("?") : tunnus.toText(),
                           polku.toText()});
        }
        return true;
      });
}

namespace {

// The first row of the open table whose path names the file.
std::optional<tSuunnitelmarivi> listattu(db::Recordset& rs, const QString& polku) {
  // Walks on from the row the recordset stands on, so it needs a freshly opened table. Its callers
  // set no index, so the first match need not be the one LueSuunnitelmarekisteri lists first.
  for (; !rs.eof(); rs.moveNext()) {
    const db::Value p = rs.field(QStringLiteral("SuunPolku")).value();
    // Blank paths are ruled out before sameFile is asked. Trimming serves the comparison only: the
    // row returned holds the path as stored.
    if (p.isNull() || p.toText().trimmed().isEmpty() ||
        !files::sameFile(p.toText().trimmed(), polku.trimmed()))
      continue;
    const db::Value tunnus = rs.field(QStringLiteral("SuunTunnus")).value();
    return tSuunnitelmarivi{rs.field(QStringLiteral("keySuunnitelmat")).toInt32(),
                            tunnus.isNull() ? QStringLiteral("?") : tunnus.toText(), p.toText()};
  }
  return std::nullopt;
}

}  // namespace

std::optional<tSuunnitelmarivi> SuunnitelmaListassa(const QString& polku) {
  // Filled from inside the operation, whose own answer is dropped, so an empty result means either
  // an unlisted file or an error.
  std::optional<tSuunnitelmarivi> rivi;
  runPlanOperation(gOhjelmanAsetukset.sYhteinenKanta, FailureReport::diskError(),
                   [&](db::Database& d) {
                     db::Recordset rs = d.openTable(kTaulu);
                     rivi = listattu(rs, polku);
                     return true;
                   });
  return rivi;
}

bool LisaaSuunnitelmaListaan(const QString& nimi, const QString& polku,
                             const std::optional<QString>& vuosi) {
  const QString teksti = suunnitelmanListateksti(nimi, vuosi);
  return runPlanOperation(
      gOhjelmanAsetukset.sYhteinenKanta, FailureReport::diskError(), [&](db::Database& d) {
        // A cut path would name another file.
        if (polku.size() > kPolkuEnintaan) db::raise(db::kFieldTooSmall);
        db::Recordset rs = d.openTable(kTaulu);
        // A second entry of one file would let a removal or a delete taken
        // on one act on the other's plan.
        if (listattu(rs, polku)) return true;
        rs.addNew();
        // Only a name given without a year can reach this cut: with one, the text is at most 21 +
        // 2 + 2 = 25 characters.
        rs.field(QStringLiteral("SuunTunnus")) = db::Value(teksti.left(kTunnusEnintaan));
        rs.field(QStringLiteral("SuunPolku")) = db::Value(polku);
        rs.update();
        return true;
      });
}

bool PoistaSuunnitelmaListalta(const QString& polku, std::optional<int> avain) {
  const QString haettu = polku.trimmed();
  return runPlanOperation(
      gOhjelmanAsetukset.sYhteinenKanta, FailureReport::diskError(), [&](db::Database& d) {
        db::Recordset rs = d.openTable(kTaulu);
        for (; !rs.eof(); rs.moveNext()) {
          const db::Value p = rs.field(QStringLiteral("SuunPolku")).value();
          // A given key does not replace the path test below: the row must match both, so a key
          // whose row names another file deletes nothing.
          if (avain && rs.field(QStringLiteral("keySuunnitelmat")).toInt32() != *avain) continue;
          if (!p.isNull() && p.toText().trimmed() == haettu) {
            // Returning at once keeps a call to one removed row, even if several hold the same
            // path.
            rs.deleteRow();
            return true;
          }
        }
        return false;
      });
}

}  // namespace ralvo
