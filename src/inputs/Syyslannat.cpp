// SPDX-License-Identifier: MIT
#include "inputs/Syyslannat.h"

#include <QCollator>
#include <QDate>
#include <QLocale>
#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>

#include "frame/PERUS.h"
#include "plandb/basTIEDOSTOT.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"

namespace ralvo {
namespace {

struct Peruslohko {
  QString nimi;
  QString tunnus;
  std::int32_t avain = 0;
};

// A realised entry with an autumn-manure note.
struct Merkinta {
  QString vuosi;
  QString kasvulohko;
  double ala = 0;
  QString merkinta;
};

double luku(const db::Value& v) {
  return v.isNull() ? 0 : v.toDouble();
}

// The notes of every basic parcel in one pass over the history, each in
// stored order as a lookup of its key (lFKeyPeruslohko = key) finds its
// entries: a text, a fraction or no value belongs to none. Only the entries
// with a note come out of SQLite, and those whose numbers the read of a basic
// parcel's entries would fail to convert (a text in a number column, a key
// beyond 32 bits); lAvain, the row's own number, is never twice in the table.
// A failure: the disk-error box, as that read shows it, and no.
// Adds the entries of the recordset's rows (the columns of kMerkintojenSarakkeet)
// to their basic parcels' lists.
void lisaaMerkinnat(db::Recordset& rs,
                    std::unordered_map<std::int32_t, std::vector<Merkinta>>& lohkoille) {
  for (; !rs.eof(); rs.moveNext()) {
    const db::Value avain = rs.field(0).value();
    if (avain.isNull() || avain.type() == db::Type::Text) continue;
    const double peruslohko = avain.toDouble();
    if (peruslohko != std::floor(peruslohko) || peruslohko < INT32_MIN || peruslohko > INT32_MAX)
      continue;
    const auto oma = lohkoille.find(std::int32_t(peruslohko));
    if (oma == lohkoille.end()) continue;
    Merkinta m;
    m.ala = luku(rs.field(4).value());
    for (int i = 6; i <= 8; ++i) luku(rs.field(i).value());
    rs.field(9).toInt32();
    const db::Value tyyppi = rs.field(1).value();
    const db::Value merkinta = rs.field(5).value();
    if (tyyppi.isNull() || tyyppi.toText() != QLatin1String("T") || merkinta.isNull() ||
        merkinta.toText().trimmed().isEmpty())
      continue;
    const db::Value vuosi = rs.field(2).value();
    const db::Value kasvulohko = rs.field(3).value();
    m.vuosi = vuosi.isNull() ? QString() : vuosi.toText();
    m.kasvulohko = kasvulohko.isNull() ? QString() : kasvulohko.toText();
    m.merkinta = merkinta.toText();
    oma->second.push_back(std::move(m));
  }
}

const char* const kMerkintojenSarakkeet =
    "SELECT lFKeyPeruslohko, sAlkionTyyppi, sVuosi, sKasvulohkonTunnus, dKasvulohkonAla, "
    "sSyksynLantamerkinta, dNTase, dPTase, dKTase, lAvain FROM KIERROT ";

// The notes of every basic parcel in one pass over the history, each in
// stored order as a lookup of its key (lFKeyPeruslohko = key) finds its
// entries: a text, a fraction or no value belongs to none. Only the entries
// with a note come out of SQLite, and those whose numbers the read of a basic
// parcel's entries would fail to convert (a text in a number column, a key
// beyond 32 bits); lAvain, the row's own number, is never twice in the table.
// With `vain`, the entries of those keys only (each through the key's index).
// A failure: the disk-error box, as that read shows it, and no.
bool lueMerkinnat(db::Database& d,
                  std::unordered_map<std::int32_t, std::vector<Merkinta>>& lohkoille,
                  const std::vector<std::int32_t>* vain = nullptr) {
  try {
    if (vain) {
      for (const std::int32_t avain : *vain) {
        db::Recordset rs =
            d.openQuery(QLatin1String(kMerkintojenSarakkeet) +
                            QStringLiteral("WHERE lFKeyPeruslohko = ? ORDER BY rowid"),
                        {avain});
        lisaaMerkinnat(rs, lohkoille);
      }
      return true;
    }
    db::Recordset rs = d.openQuery(
        QLatin1String(kMerkintojenSarakkeet) +
        QStringLiteral("WHERE (sAlkionTyyppi = 'T' AND sSyksynLantamerkinta <> '') "
                       "OR typeof(dKasvulohkonAla) = 'text' OR typeof(dNTase) = 'text' "
                       "OR typeof(dPTase) = 'text' OR typeof(dKTase) = 'text' "
                       "OR lAvain NOT BETWEEN -2147483648 AND 2147483647 ORDER BY rowid"));
    lisaaMerkinnat(rs, lohkoille);
    return true;
  } catch (const Error& e) {
    setCurrentError(e);
    NaytaLevyvirhe();
    return false;
  }
}

// The basic parcels' three columns in stored order. With `tunnus` (an
// identifier without blanks) only the rows that may be that basic parcel come
// out of SQLite: an identifier of printable ASCII (whose one blank is the
// space) when it equals `tunnus` with its spaces removed, any other one to be
// compared in code; and every row the read would fail on (a Null, a key
// beyond 32 bits), so that one basic parcel's read fails as the whole one's.
db::Recordset lueLohkot(db::Database& d, const QString* tunnus) {
  const QString sarakkeet =
      QStringLiteral("SELECT sPeruslohkonNimi, sPeruslohkonTunnus, lAvain FROM KIERTOLOHKOT ");
  if (!tunnus) return d.openQuery(sarakkeet + QStringLiteral("ORDER BY rowid"));
  return d.openQuery(
      sarakkeet +
          QStringLiteral("WHERE replace(sPeruslohkonTunnus, ' ', '') = ? "
                         "OR typeof(sPeruslohkonTunnus) <> 'text' "
                         "OR sPeruslohkonTunnus GLOB '*[^ -~]*' OR sPeruslohkonNimi IS NULL "
                         "OR typeof(lAvain) <> 'integer' "
                         "OR lAvain NOT BETWEEN -2147483648 AND 2147483647 ORDER BY rowid"),
      {*tunnus});
}

// The rows of the plan's basic parcels (with `tunnus`, of those whose
// identifier without blanks is it, each one's notes read through the
// history's key index) in Finnish name order, each with its notes; the
// collection is replaced only on success.
bool lueRivit(const QString& polku, std::vector<clsSyyslantarivi>& rivit,
              const QString* tunnus = nullptr) {
  rivit.clear();
  std::vector<clsSyyslantarivi> uudet;
  const bool ok = runPlanOperation(
      polku, FailureReport::errorReport(QStringLiteral("Lue syksyn lannat")), [&](db::Database& d) {
        std::vector<Peruslohko> lohkot;
        db::Recordset rs = lueLohkot(d, tunnus);
        for (; !rs.eof(); rs.moveNext()) {
          Peruslohko l{rs.field(0).toText(), rs.field(1).toText(), rs.field(2).toInt32()};
          if (!tunnus || PoistaValilyonnit(l.tunnus.trimmed()) == *tunnus)
            lohkot.push_back(std::move(l));
        }
        // Finnish order in code: the file keeps no collation of its own.
        QCollator jarjestys(QLocale(QLocale::Finnish, QLocale::Finland));
        std::stable_sort(lohkot.begin(), lohkot.end(),
                         [&](const Peruslohko& a, const Peruslohko& b) {
                           return jarjestys.compare(a.nimi, b.nimi) < 0;
                         });
        std::unordered_map<std::int32_t, std::vector<Merkinta>> merkinnat;
        std::vector<std::int32_t> avaimet;
        for (const Peruslohko& lohko : lohkot)
          if (merkinnat.try_emplace(lohko.avain).second) avaimet.push_back(lohko.avain);
        if (!lohkot.empty() && !lueMerkinnat(d, merkinnat, tunnus ? &avaimet : nullptr))
          return false;
        for (const Peruslohko& lohko : lohkot) {
          for (const Merkinta& m : merkinnat[lohko.avain]) {
            clsSyyslantarivi r;
            r.sPeruslohkonNimi = lohko.nimi.trimmed();
            r.sPeruslohkonTunnus = lohko.tunnus.trimmed();
            r.sVuosi = m.vuosi;
            r.sKasvulohkonTunnus = m.kasvulohko;
            r.dKasvulohkonAla = m.ala;
            r.sSyksynLantamerkinta = m.merkinta;
            r.sAvainJoukossa = QString::number(qsizetype(uudet.size()) + 1);
            uudet.push_back(std::move(r));
          }
        }
        return true;
      });
  if (ok) rivit = std::move(uudet);
  return ok;
}

}  // namespace

bool LueSyyslantarivit(const QString& polku, std::vector<clsSyyslantarivi>& rivit) {
  return lueRivit(polku, rivit);
}

bool LuePeruslohkonSyyslantarivit(const QString& polku, const QString& tunnus,
                                  std::vector<clsSyyslantarivi>& rivit) {
  const QString etsittava = PoistaValilyonnit(tunnus.trimmed());
  return lueRivit(polku, rivit, &etsittava);
}

bool OnkoSamaPeruslohko(const QString& a, const QString& b) {
  return PoistaValilyonnit(a) == PoistaValilyonnit(b);
}

bool OnkoEdellinenVuosi(const QString& vuosi, const QString& suunnitteluvuosi) {
  return text::val(vuosi) == text::val(suunnitteluvuosi) - 1;
}

QStringList SyyslantarivinListarivit(const clsSyyslantarivi& rivi) {
  return {rivi.sPeruslohkonNimi, rivi.sPeruslohkonTunnus + QStringLiteral(", ") +
                                     rivi.sKasvulohkonTunnus + QStringLiteral(", ") +
                                     text::format(rivi.dKasvulohkonAla, QStringLiteral("0.00")) +
                                     QStringLiteral(" ha\t") + rivi.sSyksynLantamerkinta};
}

std::optional<QString> PeruslohkonLantamerkinta(const std::vector<clsSyyslantarivi>& rivit,
                                                const QString& tunnus,
                                                const QString& suunnitteluvuosi) {
  for (const clsSyyslantarivi& r : rivit)
    if (OnkoSamaPeruslohko(r.sPeruslohkonTunnus, tunnus) &&
        OnkoEdellinenVuosi(r.sVuosi, suunnitteluvuosi))
      return r.sSyksynLantamerkinta;
  return std::nullopt;
}

bool OnkoPaivamaara(const QString& teksti) {
  const QStringList osat = PaivamaaranPisteet(teksti.trimmed()).split(u'.');
  if (osat.size() != 3) return false;
  for (const QString& o : osat)
    if (o.isEmpty() || (&o != &osat[2] && o.size() > 2) ||
        !std::all_of(o.begin(), o.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
      return false;
  const QString& v = osat[2];
  if (v.size() != 2 && v.size() != 4) return false;
  int vuosi = v.toInt();
  // A two-digit year as the runtime read it: 00..29 this century, 30..99 the last.
  if (v.size() == 2) vuosi += vuosi < 30 ? 2000 : 1900;
  return QDate::isValid(vuosi, osat[1].toInt(), osat[0].toInt());
}

SyyslannanPuute TarkistaSyyslanta(const QString& maara, const QString& yksikko,
                                  const QString& paivamaara) {
  if (maara.trimmed().isEmpty()) return SyyslannanPuute::Maara;
  if (yksikko.isEmpty()) return SyyslannanPuute::Yksikko;
  const QString pvm = PaivamaaranPisteet(paivamaara);
  if (pvm.trimmed().isEmpty()) return SyyslannanPuute::Paivamaara;
  if (!OnkoPaivamaara(pvm)) return SyyslannanPuute::TodellinenPaivamaara;
  return SyyslannanPuute::Ei;
}

QString SyyslantaTeksti(const QString& lanta, const QString& maara, const QString& yksikko,
                        const QString& paivamaara) {
  return lanta + QStringLiteral(", ") + maara + u' ' + yksikko + QStringLiteral(", ") +
         PaivamaaranPisteet(paivamaara);
}

}  // namespace ralvo
