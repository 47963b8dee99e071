// SPDX-License-Identifier: MIT
#include "cropforms/berries/OmatRavinteet.h"

#include "plandb/basTIEDOSTOT.h"
#include "platform/db/Database.h"

namespace ralvo {

namespace {

const QString kOmatTaulu = QStringLiteral("tbOmatSuositukset");

// The index runs by nutrient within application: 5 gives 5 % 3 = 2, K, and 5 / 3 + 1 = 2, so the
// column is "fdiKTarve2".
QString omanSarake(size_t i) {
  static const char* const ravinteet[3] = {"N", "P", "K"};
  return QStringLiteral("fdi%1Tarve%2").arg(QLatin1String(ravinteet[i % 3])).arg(i / 3 + 1);
}

FailureReport omaVirhe() {
  return FailureReport::errorReport(QStringLiteral("Oma NPK-tarve"));
}

}  // namespace

// An empty table gives an empty list; none means that the operation failed.
std::optional<std::vector<tOmaSuositus>> LueOmatSuositukset(const QString& polku) {
  std::vector<tOmaSuositus> rivit;
  const bool ok = runPlanOperation(polku, omaVirhe(), [&](db::Database& d) {
    db::Recordset rs = d.openTable(kOmatTaulu);
    for (; !rs.eof(); rs.moveNext()) {
      tOmaSuositus r;
      r.avain = rs.field(QStringLiteral("fdlAvain")).toInt32();
      r.kuvaus = rs.field(QStringLiteral("fdtxtKuvaus")).toText().trimmed();
      // An empty column is read as -1, which keeps it apart from a given 0.
      for (size_t i = 0; i < r.arvot.size(); ++i)
        r.arvot[i] = rs.field(omanSarake(i)).isNull() ? -1 : rs.field(omanSarake(i)).toInt16();
      rivit.push_back(r);
    }
    return true;
  });
  if (!ok) return std::nullopt;
  return rivit;
}

// The key in rivi is not used; the caller gets the new row's key from the table.
std::optional<std::int32_t> LisaaOmaSuositus(const QString& polku, const tOmaSuositus& rivi) {
  std::int32_t avain = 0;
  const bool ok = runPlanOperation(polku, omaVirhe(), [&](db::Database& d) {
    db::Recordset rs = d.openTable(kOmatTaulu);
    rs.addNew();
    rs.field(QStringLiteral("fdtxtKuvaus")) = rivi.kuvaus.trimmed().left(kOmanKuvauksenPituus);
    // A value not given is written as -1 rather than null; reading turns both into -1.
    for (size_t i = 0; i < rivi.arvot.size(); ++i)
      rs.field(omanSarake(i)) = std::int16_t(rivi.arvot[i]);
    rs.update();
    // The added row has to be made current before its key can be read.
    rs.setBookmark(rs.lastModified());
    avain = rs.field(QStringLiteral("fdlAvain")).toInt32();
    return true;
  });
  if (!ok) return std::nullopt;
  return avain;
}

bool PoistaOmaSuositus(const QString& polku, std::int32_t avain) {
  return runPlanOperation(polku, omaVirhe(), [&](db::Database& d) {
    db::Recordset rs = d.openTable(kOmatTaulu);
    // The seek looks the key up in this index, so it must be set first.
    rs.setIndex(QStringLiteral("indOmatSuositukset"));
    rs.seek({avain});
    if (!rs.noMatch()) rs.deleteRow();
    return true;
  });
}

// Spaces around a value are dropped, so " 12 " gives 12, while an empty box, "-5", "1,5" and
// "1000" all give -1. The length limit also keeps the values within the 16-bit columns.
std::array<int, 9> OmatArvotLaatikoista(const std::array<QString, 9>& laatikot) {
  std::array<int, 9> arvot;
  for (size_t i = 0; i < laatikot.size(); ++i) {
    const QString s = laatikot[i].trimmed();
    bool luku = !s.isEmpty() && s.size() <= kOmanArvonPituus;
    for (QChar c : s) luku = luku && c.isDigit();
    arvot[i] = luku ? s.toInt() : -1;
  }
  return arvot;
}

// The reverse step: -1 gives an empty box, and 0 is shown as "0".
QString OmaArvoLaatikkoon(int arvo) {
  return arvo < 0 ? QString() : QString::number(arvo);
}

}  // namespace ralvo
