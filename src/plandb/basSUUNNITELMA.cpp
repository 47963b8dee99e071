// SPDX-License-Identifier: MIT
#include "plandb/basSUUNNITELMA.h"

#include <QHash>
#include <algorithm>
#include <limits>

#include "plandb/MissingRow.h"
#include "plandb/RowSink.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "platform/Error.h"
#include "platform/ui/Messages.h"

namespace ralvo {

QString suunnitelmaVaroitus(std::int16_t laji, bool lannoitus, bool kalkitus) {
  const QString ensin = QStringLiteral(" Suunnitelma on ensin poistettava.");
  if (laji == -1 && (lannoitus || kalkitus)) {
    QString t = QStringLiteral("Lohkolla on seuraavat suunnitelmat: ");
    if (lannoitus) t += QStringLiteral(" lannoitus");
    if (kalkitus) t += QStringLiteral(" kalkitus");
    return t + QStringLiteral(".\r") + ensin;
  }
  if ((laji == 1 && lannoitus) || (laji == 2 && kalkitus))
    return QStringLiteral("Lohkolla on ") +
           (laji == 1 ? QStringLiteral(" lannoitus") : QStringLiteral(" kalkitus")) +
           QStringLiteral("suunnitelma.") + ensin;
  return {};
}

namespace {

// The answer for a parcel read, with its warning when asked.
bool onLajinSuunnitelma(std::int16_t laji, bool lannoitus, bool kalkitus, bool varoita) {
  if (laji != -1 && laji != 1 && laji != 2) return false;
  const bool on = laji == -1 ? (lannoitus || kalkitus) : laji == 1 ? lannoitus : kalkitus;
  if (varoita && on) ui::warning(suunnitelmaVaroitus(laji, lannoitus, kalkitus));
  return on;
}

struct tLohkonSuunnitelmat {
  bool lannoitus = false, kalkitus = false;
};

// Keys bound per statement, well under SQLite's limit of bound values.
constexpr std::size_t kAvaimiaKerralla = 500;
// From this many keys on, the parcels' rows are read in one pass over the
// table: a seek a key through the index read a large plan's pages again and
// again once they outgrew SQLite's page cache (10,000 parcels).
constexpr std::size_t kYhdellaLukukerralla = 2 * kAvaimiaKerralla;

// A parcel's plans from the current row; a value that does not convert
// leaves the parcel to be checked on its own.
void lueSuunnitelmat(db::Recordset& rs, QHash<std::int32_t, tLohkonSuunnitelmat>& luetut) {
  try {
    const std::int32_t avain = rs.field(QStringLiteral("keyLohko")).toInt32();
    const tLohkonSuunnitelmat s{rs.field(QStringLiteral("fKeyTamaVuosi")).toInt32() != 0,
                                rs.field(QStringLiteral("fKeyKalSu")).toInt32() != 0};
    luetut.insert(avain, s);
  } catch (const Error&) {
    clearCurrentError();
  }
}

}  // namespace

bool OnkoLohkollaSuunnitelma(const QString& dbPolku, std::int32_t keyLohko, std::int16_t laji,
                             bool varoita) {
  bool lannoitus = false, kalkitus = false;
  const bool luettu = runPlanOperation(dbPolku, FailureReport::diskError(), [&](db::Database& d) {
    db::Recordset rs = etsiRivi(d, QStringLiteral("LOHKOT"), QStringLiteral("LohkoInd"), keyLohko);
    if (rs.noMatch()) return reportMissingRow();
    lannoitus = rs.field(QStringLiteral("fKeyTamaVuosi")).toInt32() != 0;
    kalkitus = rs.field(QStringLiteral("fKeyKalSu")).toInt32() != 0;
    return true;
  });
  if (!luettu) return true;
  return onLajinSuunnitelma(laji, lannoitus, kalkitus, varoita);
}

int MontakoLohkollaSuunnitelma(const QString& dbPolku, const std::vector<std::int32_t>& avaimet,
                               std::int16_t laji, bool varoita) {
  QHash<std::int32_t, tLohkonSuunnitelmat> luetut;
  luetut.reserve(qsizetype(avaimet.size()));
  // A failure here is quiet: every parcel is then checked on its own, which
  // reports it as each check always has.
  const bool luettu = runPlanOperation(dbPolku, FailureReport::silent(), [&](db::Database& d) {
    if (avaimet.size() >= kYhdellaLukukerralla) {
      // Only rows a key of the list can match: a whole number stored as one.
      db::Recordset rs = d.openQuery(
          QStringLiteral("SELECT keyLohko, fKeyTamaVuosi, fKeyKalSu FROM LOHKOT WHERE "
                         "typeof(keyLohko) = 'integer' AND keyLohko BETWEEN ? AND ? "
                         "ORDER BY rowid"),
          {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()});
      for (; !rs.eof(); rs.moveNext()) lueSuunnitelmat(rs, luetut);
      return true;
    }
    for (std::size_t alku = 0; alku < avaimet.size(); alku += kAvaimiaKerralla) {
      const std::size_t n = std::min(kAvaimiaKerralla, avaimet.size() - alku);
      db::Params sidotut(avaimet.begin() + std::ptrdiff_t(alku),
                         avaimet.begin() + std::ptrdiff_t(alku + n));
      QString sql = QStringLiteral(
          "SELECT keyLohko, fKeyTamaVuosi, fKeyKalSu FROM LOHKOT WHERE keyLohko IN (?");
      sql += QStringLiteral(",?").repeated(qsizetype(n) - 1) + u')';
      db::Recordset rs = d.openQuery(sql, sidotut);
      for (; !rs.eof(); rs.moveNext()) lueSuunnitelmat(rs, luetut);
    }
    return true;
  });
  if (!luettu) {
    luetut.clear();
    clearCurrentError();
  }
  int on = 0;
  for (const std::int32_t avain : avaimet) {
    const auto s = luetut.constFind(avain);
    const bool vastaus = s == luetut.cend()
                             ? OnkoLohkollaSuunnitelma(dbPolku, avain, laji, varoita)
                             : onLajinSuunnitelma(laji, s->lannoitus, s->kalkitus, varoita);
    if (vastaus) ++on;
  }
  return on;
}

void ListaaNaytteet(const clsColLohkonNaytteet& naytteet, RowSink& lista, bool tyhjenna) {
  if (tyhjenna) lista.clear();
  for (int i = 1; i <= naytteet.naytteidenLkm(); ++i) {
    const NayteRef n = naytteet.LueNayteIndeksilla(i);
    if (!n) continue;
    const QString numero = n->naytNumero.trimmed();
    const QString teksti =
        (QString::number(n->naytNroLohkolla) + QStringLiteral(".  Kartalla nro:") +
         (numero.isEmpty() ? QStringLiteral("?") : numero))
            .trimmed();
    lista.addRow((n->naytOnPaanayte ? QStringLiteral("# ") : QStringLiteral("   ")) + teksti,
                 n->naytNroLohkolla);
  }
}

}  // namespace ralvo
