#include "plandb/basTIEDOSTOT_luettelot.h"

#include "plandb/MissingRow.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/basTIEDOSTOT_lantalajit.h"
#include "platform/Error.h"

namespace ralvo {
namespace {

const QString kLannoitteet = QStringLiteral("LANNOITTEET");
const QString kLantalajit = QStringLiteral("LANTALAJIT");

// The placeholder row and keys 1 to 99.
constexpr int kLannoiteriviaEnintaan = kLannoitteitaEnintaan + 1;

// The runtime's error for an index outside an array.
constexpr int kSubscriptOutOfRange = 9;

tLannoite lueLannoite(db::Recordset& rs) {
  tLannoite l;
  l.sallittuTilalla = rs.field(QStringLiteral("sallittuTilalla")).toInt16();
  l.sallittuLohkolla = rs.field(QStringLiteral("sallittuLohkolla")).toInt16();
  l.nimi = rs.field(QStringLiteral("nimi")).toText();
  l.lyhenne = rs.field(QStringLiteral("lyhenne")).toText();
  const db::Field npk = rs.field(QStringLiteral("NPK"));
  l.NPK = npk.isNull() ? QString() : npk.toText();
  l.hinta = rs.field(QStringLiteral("hinta")).toFloat();
  l.pvm = rs.field(QStringLiteral("pvm")).toText();
  l.n = rs.field(QStringLiteral("n")).toFloat();
  l.p = rs.field(QStringLiteral("p")).toFloat();
  l.k = rs.field(QStringLiteral("k")).toFloat();
  l.B = rs.field(QStringLiteral("B")).toFloat();
  l.Cu = rs.field(QStringLiteral("Cu")).toFloat();
  l.Mn = rs.field(QStringLiteral("Mn")).toFloat();
  l.Zn = rs.field(QStringLiteral("Zn")).toFloat();
  l.Mg = rs.field(QStringLiteral("Mg")).toFloat();
  l.kaytto = rs.field(QStringLiteral("kaytto")).toInt16();
  l.aloitusvarasto = rs.field(QStringLiteral("aloitusvarasto")).toFloat();
  l.varasto = rs.field(QStringLiteral("varasto")).toFloat();
  l.kaytetty = rs.field(QStringLiteral("kaytetty")).toFloat();
  l.bVedeLannoite = rs.field(QStringLiteral("bVedeLannoite")).toBool();
  l.bLuomuLannoite = rs.field(QStringLiteral("bLuomuLannoite")).toBool();
  l.bZazazuvnLannoite = rs.field(QStringLiteral("bZazazuvnLannoite")).toBool();
  return l;
}

void kirjoitaLannoite(db::Recordset& rs, int avain, const tLannoite& l) {
  rs.field(QStringLiteral("keyLannoitteet")) = avain;
  rs.field(QStringLiteral("sallittuTilalla")) = l.sallittuTilalla;
  rs.field(QStringLiteral("sallittuLohkolla")) = l.sallittuLohkolla;
  rs.field(QStringLiteral("nimi")) = l.nimi.str();
  rs.field(QStringLiteral("lyhenne")) = l.lyhenne.str();
  rs.field(QStringLiteral("NPK")) = l.NPK.str();
  rs.field(QStringLiteral("hinta")) = l.hinta;
  rs.field(QStringLiteral("pvm")) = l.pvm.str();
  rs.field(QStringLiteral("n")) = l.n;
  rs.field(QStringLiteral("p")) = l.p;
  rs.field(QStringLiteral("k")) = l.k;
  rs.field(QStringLiteral("B")) = l.B;
  rs.field(QStringLiteral("Cu")) = l.Cu;
  rs.field(QStringLiteral("Mn")) = l.Mn;
  rs.field(QStringLiteral("Zn")) = l.Zn;
  rs.field(QStringLiteral("Mg")) = l.Mg;
  rs.field(QStringLiteral("kaytto")) = l.kaytto;
  rs.field(QStringLiteral("aloitusvarasto")) = l.aloitusvarasto;
  rs.field(QStringLiteral("varasto")) = l.varasto;
  rs.field(QStringLiteral("kaytetty")) = l.kaytetty;
  rs.field(QStringLiteral("bVedeLannoite")) = l.bVedeLannoite;
  rs.field(QStringLiteral("bLuomuLannoite")) = l.bLuomuLannoite;
  rs.field(QStringLiteral("bZazazuvnLannoite")) = l.bZazazuvnLannoite;
}

}  // namespace

bool LueLannoitteet(const QString& dbPolku, std::vector<tLannoite>& lannoitteet) {
  return runPlanOperation(dbPolku, FailureReport::diskError(), [&](db::Database& d) {
    db::Recordset rs = d.openTable(kLannoitteet);
    const int rivit = rs.recordCount();
    // Beyond 100 rows the allowed-fertilizer masks cannot index the keys.
    if (rivit == 0 || rivit > kLannoiteriviaEnintaan) return reportMissingRow();
    std::vector<tLannoite> luetut(static_cast<size_t>(rivit));
    std::vector<bool> luettu(static_cast<size_t>(rivit), false);
    for (; !rs.eof(); rs.moveNext()) {
      const int avain = rs.field(QStringLiteral("keyLannoitteet")).toInt16();
      if (avain < 0 || avain >= rivit)
        throw Error(kSubscriptOutOfRange, QStringLiteral("Indeksi alueen ulkopuolella"));
      // A key given twice would leave another key's place empty.
      if (luettu[size_t(avain)]) return reportMissingRow();
      luettu[size_t(avain)] = true;
      luetut[size_t(avain)] = lueLannoite(rs);
    }
    lannoitteet = std::move(luetut);
    return true;
  });
}

bool TallennaLannoitteet(const QString& dbPolku, const std::vector<tLannoite>& lannoitteet) {
  return runPlanOperation(dbPolku, FailureReport::diskError(), [&](db::Database& d) {
    db::Recordset rs = d.openTable(kLannoitteet);
    if (!(rs.bof() && rs.eof())) d.execute(QStringLiteral("DELETE FROM LANNOITTEET"));
    for (size_t i = 0; i < lannoitteet.size(); ++i) {
      rs.addNew();
      kirjoitaLannoite(rs, int(i), lannoitteet[i]);
      rs.update();
    }
    return true;
  });
}

bool LueLantalajit(const QString& dbPolku) {
  return runPlanOperation(dbPolku, FailureReport::diskError(), [&](db::Database& d) {
    db::Recordset rs =
        d.openQuery(QStringLiteral("SELECT * FROM lantalajit ORDER BY keyLantalaji DESC"));
    if (rs.bof() && rs.eof()) return reportMissingRow();
    std::vector<tLantalaji> luetut;
    for (; !rs.eof(); rs.moveNext())
      if (rs.field(QStringLiteral("keyLantalaji")).toInt32() != 0)
        luetut.push_back(lueLantalaji(rs));
    gLantalajit = std::move(luetut);
    if (gLantalajit.empty()) return reportMissingRow();
    return true;
  });
}

bool TallennaLantalajit(const QString& dbPolku) {
  return runPlanOperation(dbPolku, FailureReport::diskError(), [&](db::Database& d) {
    d.execute(QStringLiteral("DELETE FROM lantalajit WHERE keyLantalaji<>0"));
    db::Recordset rs = d.openTable(kLantalajit);
    for (auto it = gLantalajit.rbegin(); it != gLantalajit.rend(); ++it) {
      rs.addNew();
      kirjoitaLantalaji(rs, *it);
      rs.update();
    }
    return true;
  });
}

}  // namespace ralvo
