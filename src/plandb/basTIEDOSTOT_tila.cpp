// SPDX-License-Identifier: MIT
#include "plandb/basTIEDOSTOT_tila.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>

#include "plandb/basTIEDOSTOT.h"
#include "platform/Error.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"

namespace ralvo {
namespace {

// Reads and writes the farm's own data, held in the first row of TILA; rows after it are not
// looked at. Single-plan calls open the plan through runPlanOperation, most of them by way of
// muokkaaTilaa for changes or lueTila for reads, and pass a FailureReport that sets how an error
// is told. Savers fill a temporary tTila and name the columns to store, so the rest of the row
// survives. TallennaTilatiedot and KopioiTilatiedot can create the row; the other savers need it
// to exist. Readers collect into locals and hand values to the caller after success.
const QString kTila = QStringLiteral("TILA");

using R = tTila;
// The column list of TILA, used both for the writes here and by tilaSarakkeet(). The name in each
// entry is what kirjoitaSarakkeet looks up, so a column must be listed here before a saver can
// name it. The number in PLAN_CUT is the width its text is cut to.
const PlanColumn<R> kTilaSarakkeet[] = {
    PLAN_CUT(nimi, 50),
    PLAN_CUT(suunnitteluvuosi, 10),
    PLAN_FIELD(Viljelyvyohyke),
    PLAN_FIELD(laidunvyohyke),
    PLAN_CUT(fdtxtTiltu, 30),
    PLAN_CUT(fdtxtTilanSallitutLannoitteet, 100),
    PLAN_CUT(sSuunnittelutapa, 20),
    PLAN_FIELD(bKotElTilanP),
    PLAN_FIELD(iVahennettyLannoitus),
    PLAN_FIELD(iLaajaperainenNurmituotanto),
    PLAN_CUT(fdtxtTamanVuodenMemo, 250),
    PLAN_CUT(fdtxtEdVuodenMemo, 250),
};

// A column name the list lacks is a fault of the caller ("invalid procedure call").
constexpr int kVirheellinenKutsu = 5;

// Writes the named columns of the row from the record, each cut to its width;
// the other columns keep what they hold.
void kirjoitaSarakkeet(db::Recordset& rs, const tTila& tila,
                       std::initializer_list<const char*> sarakkeet) {
  for (const char* nimi : sarakkeet) {
    // The match is exact, letter case included: "Viljelyvyohyke" is found, "viljelyvyohyke" is
    // not.
    const auto c =
        std::find_if(std::begin(kTilaSarakkeet), std::end(kTilaSarakkeet),
                     [&](const PlanColumn<R>& k) { return std::strcmp(k.name, nimi) == 0; });
    // Throwing stops the operation before the caller reaches update(), so a misspelt name cannot
    // leave a row stored with some of its columns skipped.
    if (c == std::end(kTilaSarakkeet))
      throw Error(kVirheellinenKutsu,
                  QStringLiteral("TILA: ei saraketta %1").arg(QLatin1String(nimi)));
    planrow::write(rs, tila, *c);
  }
}

// Runs `muuta` on the first row of TILA in edit mode and stores it. Without
// a row nothing is written, the answer is no and `rivitPuuttui` is set.
bool muokkaaTilaa(const QString& dbPolku, const FailureReport& raportti, bool& rivitPuuttui,
                  const std::function<void(db::Recordset&)>& muuta) {
  // Cleared before the file is opened, so when the open itself fails the flag stays false and the
  // caller does not blame a missing row for it.
  rivitPuuttui = false;
  return runPlanOperation(dbPolku, raportti, [&](db::Database& d) {
    db::Recordset rs = d.openTable(kTila);
    if (!EnsimmainenRivi(rs)) {
      rivitPuuttui = true;
      return false;
    }
    rs.edit();
    // If the change throws, update() is not reached and the edit is not stored.
    muuta(rs);
    rs.update();
    return true;
  });
}

// Runs `lue` on the first row of TILA when there is one.
bool lueTila(const QString& dbPolku, const FailureReport& raportti,
             const std::function<bool(db::Recordset&)>& lue, const std::function<bool()>& eiRivia) {
  return runPlanOperation(dbPolku, raportti, [&](db::Database& d) {
    db::Recordset rs = d.openTable(kTila);
    // The caller decides what a missing row means: eiRivia answers yes where empty values are an
    // acceptable result (the planning year, the memos) and no where the row is required.
    return EnsimmainenRivi(rs) ? lue(rs) : eiRivia();
  });
}

// Turns a null into an empty text by testing before the conversion. A column that the table lacks
// is not handled here; lueTunnistetiedot therefore asks hasField first.
QString tekstiTaiTyhja(db::Recordset& rs, const QString& sarake) {
  const db::Value v = rs.field(sarake).value();
  return v.isNull() ? QString() : v.toText();
}

}  // namespace

std::span<const PlanColumn<tTila>> tilaSarakkeet() {
  // The span refers to the static list itself, so it stays valid for the whole run and nothing is
  // copied.
  return kTilaSarakkeet;
}

bool TallennaTilatiedot(const QString& dbPolku, const QString& nimi, const QString& tunnus,
                        std::int16_t viljelyvyohyke, std::int16_t laidunvyohyke,
                        const QString& suunnitteluvuosi) {
  return runPlanOperation(dbPolku, FailureReport::silent(), [&](db::Database& d) {
    db::Recordset rs = d.openTable(kTila);
    // The row is edited when there is one and added otherwise, so repeated saves keep to the same
    // first row instead of piling up new ones.
    if (EnsimmainenRivi(rs))
      rs.edit();
    else
      rs.addNew();
    tTila t;
    t.suunnitteluvuosi = suunnitteluvuosi;
    t.nimi = nimi;
    t.Viljelyvyohyke = viljelyvyohyke;
    t.laidunvyohyke = laidunvyohyke;
    t.fdtxtTiltu = tunnus;
    // The fields of t left at their defaults must not reach the row: when an existing farm is
    // edited, its memos, planning mode and fertilizer mask stay because they are not named here.
    kirjoitaSarakkeet(
        rs, t, {"suunnitteluvuosi", "nimi", "Viljelyvyohyke", "laidunvyohyke", "fdtxtTiltu"});
    rs.update();
    return true;
  });
}

bool TallennaSuunnitteluvuosi(const QString& dbPolku, const QString& suunnitteluvuosi) {
  bool puuttui = false;
  const bool ok =
      muokkaaTilaa(dbPolku, FailureReport::diskError(), puuttui, [&](db::Recordset& rs) {
        tTila t;
        t.suunnitteluvuosi = suunnitteluvuosi;
        kirjoitaSarakkeet(rs, t, {"suunnitteluvuosi"});
      });
  // The box waits for the user after the file is closed.
  if (puuttui)
    ui::information(QStringLiteral("Suunnitteluvuotta ei tallenneta. Tilan tiedot puuttuvat."));
  return ok;
}

// The answer is empty for a missing row, a null year and a failed read alike, so a caller cannot
// tell these apart from the value.
QString LueSuunnitteluvuosi(const QString& dbPolku) {
  QString vuosi;
  const bool ok = lueTila(
      dbPolku, FailureReport::diskError(),
      [&](db::Recordset& rs) {
        vuosi = tekstiTaiTyhja(rs, QStringLiteral("suunnitteluvuosi"));
        return true;
      },
      [] { return true; });
  return ok ? vuosi : QString();
}

namespace {

void lueTunnistetiedot(const QString& dbPolku, QString& nimi, QString& suunnitteluvuosi,
                       QString* tunnus) {
  // Read into locals so that an error halfway leaves all the caller's texts as they were. Once the
  // row is found they are replaced together, and the identification number becomes empty if its
  // column is absent or null.
  QString n, v, t;
  const bool loytyi = lueTila(
      dbPolku, FailureReport::diskError(),
      [&](db::Recordset& rs) {
        n = rs.field(QStringLiteral("nimi")).toText();
        v = rs.field(QStringLiteral("suunnitteluvuosi")).toText();
        // Plans of the older formats have no identification number.
        if (tunnus && rs.hasField(QStringLiteral("fdtxtTiltu")))
          t = tekstiTaiTyhja(rs, QStringLiteral("fdtxtTiltu"));
        return true;
      },
      [] { return false; });
  if (!loytyi) return;
  nimi = n;
  suunnitteluvuosi = v;
  if (tunnus) *tunnus = t;
}

}  // namespace

void LueTilanTunnistetiedot(const QString& dbPolku, QString& nimi, QString& suunnitteluvuosi) {
  lueTunnistetiedot(dbPolku, nimi, suunnitteluvuosi, nullptr);
}

void LueTilanTunnistetiedot(const QString& dbPolku, QString& nimi, QString& suunnitteluvuosi,
                            QString& tunnus) {
  lueTunnistetiedot(dbPolku, nimi, suunnitteluvuosi, &tunnus);
}

bool TallennaSuunnittelutapa(const QString& dbPolku, const QString& suunnittelutapa,
                             bool kotElTilanP, std::int16_t vahennettyLannoitus,
                             std::int16_t laajaperainenNurmituotanto) {
  bool puuttui = false;
  const bool ok =
      muokkaaTilaa(dbPolku, FailureReport::diskError(), puuttui, [&](db::Recordset& rs) {
        tTila t;
        t.sSuunnittelutapa = suunnittelutapa;
        t.bKotElTilanP = kotElTilanP;
        t.iVahennettyLannoitus = vahennettyLannoitus;
        t.iLaajaperainenNurmituotanto = laajaperainenNurmituotanto;
        kirjoitaSarakkeet(rs, t,
                          {"sSuunnittelutapa", "bKotElTilanP", "iVahennettyLannoitus",
                           "iLaajaperainenNurmituotanto"});
      });
  if (puuttui)
    ui::information(QStringLiteral("Tilatiedot puuttuvat. Suunnittelutapaa ei voida tallentaa."));
  return ok;
}

namespace {

struct Suunnittelutavat {
  QString tapa;
  bool kotElTilanP = false;
  std::int16_t vahennetty = 0;
  std::int16_t laaja = 0;
};

// The planning mode and exception flag, and with `optiot` the two integer
// options. Nothing when the row or either of the first two values is missing.
bool lueSuunnittelutavat(const QString& dbPolku, bool optiot, Suunnittelutavat& tulos) {
  return lueTila(
      dbPolku, FailureReport::diskError(),
      [&](db::Recordset& rs) {
        const db::Value tapa = rs.field(QStringLiteral("sSuunnittelutapa")).value();
        const db::Value kotEl = rs.field(QStringLiteral("bKotElTilanP")).value();
        // An empty text is not null and passes: a stored mode of blanks is read as found and comes
        // back as an empty text after trimming.
        if (tapa.isNull() || kotEl.isNull()) return false;
        tulos.tapa = tapa.toText().trimmed();
        tulos.kotElTilanP = kotEl.toBool();
        if (optiot) {
          // Only the first two are tested for a missing value: a missing
          // option fails the read.
          tulos.vahennetty = rs.field(QStringLiteral("iVahennettyLannoitus")).toInt16();
          tulos.laaja = rs.field(QStringLiteral("iLaajaperainenNurmituotanto")).toInt16();
        }
        return true;
      },
      [] { return false; });
}

}  // namespace

// Does not touch the two integer options, so a row where one of them is null can be read here
// though LueSuunnittelutavat answers no for it.
bool LueSuunnittelutapa(const QString& dbPolku, QString& suunnittelutapa, bool& kotElTilanP) {
  Suunnittelutavat t;
  if (!lueSuunnittelutavat(dbPolku, false, t)) return false;
  suunnittelutapa = t.tapa;
  kotElTilanP = t.kotElTilanP;
  return true;
}

bool LueSuunnittelutavat(const QString& dbPolku, QString& suunnittelutapa, bool& kotElTilanP,
                         std::int16_t& vahennettyLannoitus,
                         std::int16_t& laajaperainenNurmituotanto) {
  Suunnittelutavat t;
  // On a no, t may already hold the mode and the flag, since the options are read last. Returning
  // here keeps such a half-filled result from the caller.
  if (!lueSuunnittelutavat(dbPolku, true, t)) return false;
  suunnittelutapa = t.tapa;
  kotElTilanP = t.kotElTilanP;
  vahennettyLannoitus = t.vahennetty;
  laajaperainenNurmituotanto = t.laaja;
  return true;
}

// puuttui is needed for the call but not looked at: a missing row gives a no without a box of its
// own, unlike the planning year and mode.
bool TallennaSallitutLannoitteet(const QString& dbPolku, const QString& maski) {
  bool puuttui = false;
  return muokkaaTilaa(
      dbPolku,
      FailureReport::errorReport(QStringLiteral("Tallenna tilalla sallittavat lannoitteet.")),
      puuttui, [&](db::Recordset& rs) {
        tTila t;
        t.fdtxtTilanSallitutLannoitteet = maski;
        kirjoitaSarakkeet(rs, t, {"fdtxtTilanSallitutLannoitteet"});
      });
}

bool LueSallitutLannoitteet(const QString& dbPolku, QString& maski) {
  QString luettu;
  const bool ok = lueTila(
      dbPolku, FailureReport::errorReport(QStringLiteral("Lue tilalla sallittavat lannoitteet.")),
      [&](db::Recordset& rs) {
        luettu = tekstiTaiTyhja(rs, QStringLiteral("fdtxtTilanSallitutLannoitteet"));
        // A mask of blanks counts as none stored and leaves maski unchanged. The trimming is for
        // the test alone; a mask that passes is handed over with its blanks.
        return !luettu.trimmed().isEmpty();
      },
      [] { return false; });
  if (ok) maski = luettu;
  return ok;
}

bool TallennaTilanMuistiinpanot(const QString& dbPolku, const QString& tamanVuodenMemo,
                                const QString& edVuodenMemo) {
  bool puuttui = false;
  // Both memos are always written together, each cut to 250, so a caller changing one must pass
  // the other's present text too.
  return muokkaaTilaa(dbPolku,
                      FailureReport::errorReport(QStringLiteral("Tallenna tilan muistiinpanot")),
                      puuttui, [&](db::Recordset& rs) {
                        tTila t;
                        t.fdtxtTamanVuodenMemo = tamanVuodenMemo;
                        t.fdtxtEdVuodenMemo = edVuodenMemo;
                        kirjoitaSarakkeet(rs, t, {"fdtxtTamanVuodenMemo", "fdtxtEdVuodenMemo"});
                      });
}

bool LueTilanMuistiinpanot(const QString& dbPolku, QString& tamanVuodenMemo,
                           QString& edVuodenMemo) {
  QString tama, ed;
  const bool ok = lueTila(
      dbPolku, FailureReport::errorReport(QStringLiteral("Lue tilan muistiinpanot")),
      [&](db::Recordset& rs) {
        tama = tekstiTaiTyhja(rs, QStringLiteral("fdtxtTamanVuodenMemo"));
        ed = tekstiTaiTyhja(rs, QStringLiteral("fdtxtEdVuodenMemo"));
        return true;
      },
      [] { return true; });
  // A missing row is a success here and clears both memos; after an error they keep what they
  // held.
  if (!ok) return false;
  tamanVuodenMemo = tama;
  edVuodenMemo = ed;
  return true;
}

bool KopioiTilatiedot(db::Database& vanha, db::Database& uusi, const QString& suunnitteluvuosi) {
  // Opening the new plan by its path joins the caller's connection, so the
  // copy is one transaction of its own.
  return runPlanOperation(uusi.path(), FailureReport::silent(), [&](db::Database& kohde) {
    db::Recordset lahde = vanha.openTable(kTila);
    db::Recordset rs = kohde.openTable(kTila);
    // A target that already has a row is left alone, and a source without one gives nothing to
    // copy; both count as success. The order matters: EnsimmainenRivi also puts lahde on the row
    // that is read below.
    if (!(rs.bof() && rs.eof()) || !EnsimmainenRivi(lahde)) return true;
    rs.addNew();
    // Values pass from field to field without the width cut of kTilaSarakkeet. The year comes from
    // the argument, as the new plan is for another year than the old one may hold.
    for (const char* sarake : {"nimi", "Viljelyvyohyke", "laidunvyohyke"})
      rs.field(QString::fromUtf8(sarake)) = lahde.field(QString::fromUtf8(sarake)).value();
    rs.field(QStringLiteral("suunnitteluvuosi")) = suunnitteluvuosi;
    // An identification number that cannot be copied (an older plan without
    // the column) becomes the empty text and never fails the copy.
    const QString tiltu = QStringLiteral("fdtxtTiltu");
    try {
      rs.field(tiltu) = lahde.field(tiltu).value();
    } catch (const Error&) {
      // The target may be what lacks the column, and then the empty text fails as well; the inner
      // catch lets the row be stored without it. An error from update() below is outside both and
      // still fails the copy.
      try {
        rs.field(tiltu) = QStringLiteral("");
      } catch (const Error&) {
      }
    }
    rs.update();
    return true;
  });
}

}  // namespace ralvo
