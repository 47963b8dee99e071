// SPDX-License-Identifier: MIT
// The cultivation history carried into a new plan: the old plan's basic
// parcels and their entries, then one realised entry per bookkeeping row of
// the year that has just ended.
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <climits>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "commands/UusiSuunnitelma_siirto.h"
#include "frame/PERUS.h"
#include "frame/RollOverQuestions.h"
#include "plandb/Kierto_tapahtumat.h"
#include "plandb/RowColumns.h"
#include "plandb/basTIEDOSTOT.h"
#include "planwindow/PlanReading.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"

namespace ralvo {
namespace {

const QString kKiertolohkot = QStringLiteral("KIERTOLOHKOT");
const QString kKierrot = QStringLiteral("KIERROT");
const QString kRivinvaihto = QStringLiteral("\r\n");

QString ilmanValeja(const QString& s) {
  return PoistaMerkit(s, {QStringLiteral(" ")});
}

QString arvo(RowColumns& rs, const char* sarake) {
  return rs.text(QLatin1String(sarake)).trimmed();
}

// The memo of one bookkeeping row, with the details the user chose.
QString muistiinpano(RowColumns& k, const tHistoriavalinnat& v) {
  QString memo;
  const auto rivi = [&](const QString& s) { memo += s + kRivinvaihto; };
  if (v.rbLajike) {
    for (int i = 1; i <= 2; ++i) {
      const QString lajike = k.text(QStringLiteral("lajike%1").arg(i)).trimmed();
      if (!lajike.isEmpty())
        rivi(lajike + QStringLiteral(", ") +
             k.text(QStringLiteral("lajike%1KgHa").arg(i)).trimmed() + QStringLiteral(" kg/ha"));
    }
  }
  if (v.rbLannoitus) {
    for (int i = 1; i <= 4; ++i) {
      const QString nimi = k.text(QStringLiteral("lannoite%1").arg(i)).trimmed();
      if (nimi.isEmpty()) continue;
      rivi(QStringLiteral("%1. ").arg(i) + nimi + QStringLiteral(", ") +
           k.text(QStringLiteral("lannoite%1KgHa").arg(i)).trimmed() + QStringLiteral(" kg/ha"));
    }
  }
  if (v.rbLannanKaytto) {
    const QString lanta = arvo(k, "lanta");
    if (!lanta.isEmpty())
      rivi(lanta + QStringLiteral(", ") + arvo(k, "lantaM3Ha") + QStringLiteral(" m3/ha"));
  }
  if (v.rbKalkitus && !arvo(k, "txtKalkitus").isEmpty()) rivi(arvo(k, "txtKalkitus"));
  if (v.rbHivenet && !arvo(k, "txtHivenet").isEmpty()) rivi(arvo(k, "txtHivenet"));
  return memo;
}

// What the history takes of an old parcel.
struct Lohkorivi {
  QString tunnus;  // perLohTunnus
  QString nimi;    // Lohko
  QString kasvulohko;
  QString taulu;  // tauluTamaVuosi
  db::Value pala;
  db::Value suunnitelma;  // fKeyTamaVuosi
};

// Every parcel of the old plan by its key, as a seek on the key index finds
// it (a key equal as a number; of two, the first stored).
std::unordered_map<std::int32_t, Lohkorivi> lueLohkot(db::Database& vanha) {
  std::unordered_map<std::int32_t, Lohkorivi> lohkot;
  db::Recordset rs = vanha.openQuery(
      QStringLiteral("SELECT keyLohko, perLohTunnus, Lohko, kasvuLohTunnus, Pala, tauluTamaVuosi, "
                     "fKeyTamaVuosi FROM LOHKOT ORDER BY rowid"));
  RowColumns s(rs);
  for (; !rs.eof(); rs.moveNext()) {
    const db::Value avain = rs.field(0).value();
    if (avain.isNull() || avain.type() == db::Type::Text) continue;
    const double luku = avain.toDouble();
    if (luku != std::floor(luku) || luku < INT32_MIN || luku > INT32_MAX) continue;
    lohkot.try_emplace(std::int32_t(luku), Lohkorivi{s.text(QStringLiteral("perLohTunnus")),
                                                     s.text(QStringLiteral("Lohko")),
                                                     s.text(QStringLiteral("kasvuLohTunnus")),
                                                     s.text(QStringLiteral("tauluTamaVuosi")),
                                                     rs.field(4).value(), rs.field(6).value()});
  }
  return lohkot;
}

// The columns of the list the table has, joined for a SELECT.
QString sarakkeetJoilla(db::Database& d, const QString& taulu,
                        std::initializer_list<const char*> nimet) {
  QStringList olevat;
  for (const char* nimi : nimet)
    if (d.fieldExists(taulu, QLatin1String(nimi))) olevat << QLatin1String(nimi);
  return olevat.join(QStringLiteral(", "));
}

double ala(const Lohkorivi& lohko) {
  return lohko.pala.isNull() ? 0 : lohko.pala.toDouble();
}

// The grass plan's establishment year of a parcel planned as grassland.
QString perustamisvuosi(const Lohkorivi& lohko, db::Recordset& nurmi, RowColumns& nurmenSarakkeet) {
  if (lohko.taulu.trimmed() != QLatin1String("NURMI")) return {};
  nurmi.seek({lohko.suunnitelma.toInt32()});
  return nurmi.noMatch() ? QString() : arvo(nurmenSarakkeet, "sPerustVuosi");
}

// The entries of the table by identifier without blanks: the first entry of
// each, as EtsiPeruslohko finds it, without a pass over the table for every
// bookkeeping row. Entries appended to the table are added here too.
class Peruslohkohakemisto {
 public:
  explicit Peruslohkohakemisto(const tPeruslohkotaulu& taulu) {
    for (std::size_t i = 1; i < taulu.size(); ++i) lisaa(taulu[i].sPeruslohkonTunnus, int(i));
  }
  void lisaa(const QString& tunnus, int i) {
    const QString avain = ilmanValeja(tunnus);
    if (!paikat_.contains(avain)) paikat_.insert(avain, i);
  }
  int etsi(const QString& tunnus) const { return paikat_.value(ilmanValeja(tunnus), -1); }

 private:
  QHash<QString, int> paikat_;
};

// What the roll-over carries of an old entry.
struct Kiertorivi {
  std::int32_t peruslohko = 0;
  QString tyyppi, vuosi, kasvulohko;
  double ala = 0;
  QString kasvi;
  double n = 0, p = 0, k = 0;
  QString muistiinpano, perustamisvuosi, syyslanta, tasaus;
};

// The columns of an entry the roll-over reads; those from sAlkionTyyppi on
// that begin with "s" are texts, read as "" when an older plan lacks them.
enum Kiertosarake {
  kAvain,
  kPeruslohko,
  kTyyppi,
  kVuosi,
  kKasvulohko,
  kAla,
  kKasvi,
  kN,
  kP,
  kK,
  kMuistiinpano,
  kPerustamisvuosi,
  kSyyslanta,
  kTasaus,
  kKiertosarakkeita
};
const char* const kKiertosarakkeet[kKiertosarakkeita] = {"lAvain",
                                                         "lFKeyPeruslohko",
                                                         "sAlkionTyyppi",
                                                         "sVuosi",
                                                         "sKasvulohkonTunnus",
                                                         "dKasvulohkonAla",
                                                         "sKasvi",
                                                         "dNTase",
                                                         "dPTase",
                                                         "dKTase",
                                                         "sMuistiinpano",
                                                         "sNurmenPerustVuosi",
                                                         "sSyksynLantamerkinta",
                                                         "sPTasaus"};

// Every entry of the old plan in stored order, only the columns carried read,
// in one pass, and all before anything is written. Values convert as the
// entry collection converts them, and a key met twice fails as it does (457).
std::vector<Kiertorivi> lueKierrot(db::Database& vanha) {
  db::Recordset rs = vanha.openTable(kKierrot);
  QStringList nimet;
  int paikka[kKiertosarakkeita];
  for (int i = 0; i < kKiertosarakkeita; ++i) {
    const QLatin1String nimi(kKiertosarakkeet[i]);
    paikka[i] = rs.hasField(nimi) ? int(nimet.size()) : -1;
    if (paikka[i] >= 0) {
      nimet << nimi;
    } else if (nimi[0] != u's' && !rs.eof()) {
      rs.field(nimi);  // a number the file lacks fails at the first row (3265)
    }
  }
  // Reserved for every entry: a vector grown row by row copies all it holds.
  const std::size_t kaikki = std::size_t(std::max(rs.recordCount(), 0));
  std::vector<Kiertorivi> rivit;
  rivit.reserve(kaikki);
  std::unordered_set<std::int32_t> avaimet;
  avaimet.reserve(kaikki);
  rs.forEachRow(nimet, [&](const std::vector<db::Value>& arvot) {
    const auto teksti = [&](Kiertosarake s) {
      if (paikka[s] < 0) return QString();
      const db::Value& v = arvot[std::size_t(paikka[s])];
      return v.isNull() ? QString() : v.toText();
    };
    const auto luku = [&](Kiertosarake s) {
      const db::Value& v = arvot[std::size_t(paikka[s])];
      return v.isNull() ? 0 : v.toDouble();
    };
    Kiertorivi r{arvot[std::size_t(paikka[kPeruslohko])].toInt32(),
                 teksti(kTyyppi),
                 teksti(kVuosi),
                 teksti(kKasvulohko),
                 luku(kAla),
                 teksti(kKasvi),
                 luku(kN),
                 luku(kP),
                 luku(kK),
                 teksti(kMuistiinpano),
                 teksti(kPerustamisvuosi),
                 teksti(kSyyslanta),
                 teksti(kTasaus)};
    if (!avaimet.insert(arvot[std::size_t(paikka[kAvain])].toInt32()).second)
      throw Error(457, QStringLiteral("Tämä avain on jo liitetty tämän kokoelman elementtiin"));
    rivit.push_back(std::move(r));
  });
  return rivit;
}

// Runs a step of the history that adds entries to the new plan, held for
// set writes: -1 when every entry was stored, 0 after a failure. An engine
// error is reported under one title once the entries read before it are
// stored, as they were when each was written at once.
template <class Vaihe>
std::int16_t kiertotapahtumina(const QString& uusi, Vaihe vaihe) {
  std::optional<HistoryRowWriter> rivit;
  try {
    rivit.emplace(uusi);
    bool ehja = vaihe(*rivit);
    if (!rivit->flush()) ehja = false;
    return ehja ? -1 : 0;
  } catch (const Error& e) {
    setCurrentError(e);
    try {
      if (rivit) rivit->flush();
    } catch (const Error&) {
    }
    NaytaVirhe(QStringLiteral("Käsittele kiertotapahtumat"), e);
    return 0;
  }
}

}  // namespace

int EtsiPeruslohko(const QString& tunnus, const tPeruslohkotaulu& taulu) {
  const QString etsittava = ilmanValeja(tunnus);
  for (std::size_t i = 1; i < taulu.size(); ++i)
    if (ilmanValeja(taulu[i].sPeruslohkonTunnus) == etsittava) return int(i);
  return -1;
}

std::int32_t LisaaPeruslohkoKiertoon(db::Recordset& rs, const QString& tunnus,
                                     const QString& nimi) {
  try {
    rs.addNew();
    rs.field(QStringLiteral("sPeruslohkonTunnus")) = tunnus.trimmed().left(20);
    rs.field(QStringLiteral("sPeruslohkonNimi")) = nimi.trimmed().left(20);
    rs.update();
    rs.setBookmark(rs.lastModified());
    return rs.field(QStringLiteral("lAvain")).toInt32();
  } catch (const Error& e) {
    setCurrentError(e);
    try {
      if (rs.editMode() != db::EditMode::None) rs.cancelUpdate();
    } catch (const Error&) {
    }
    NaytaVirhe(QStringLiteral("Lisää peruslohko kiertoon"), e);
    return -1;
  }
}

std::int16_t KopioiKiertohistoria(db::Database& vanha, db::Database& uusi,
                                  tPeruslohkotaulu& taulu) {
  return kiertotapahtumina(uusi.path(), [&](HistoryRowWriter& rivit) {
    bool ehja = true;
    taulu.assign(1, {});
    {
      db::Recordset rs = vanha.openTable(kKiertolohkot);
      RowColumns sarakkeet(rs);
      for (; !rs.eof(); rs.moveNext())
        taulu.push_back({arvo(sarakkeet, "sPeruslohkonTunnus"),
                         arvo(sarakkeet, "sPeruslohkonNimi"),
                         QString::number(sarakkeet.field(QStringLiteral("lAvain")).toInt32()),
                         {}});
    }
    {
      db::Recordset rs = uusi.openTable(kKiertolohkot);
      for (std::size_t i = 1; i < taulu.size(); ++i) {
        const std::int32_t avain =
            LisaaPeruslohkoKiertoon(rs, taulu[i].sPeruslohkonTunnus, taulu[i].sPeruslohkonNimi);
        if (avain >= 0)
          taulu[i].uusiAvain = QString::number(avain);
        else
          ehja = false;
      }
    }
    const std::vector<Kiertorivi> tapahtumat = lueKierrot(vanha);
    // Each entry goes to the first basic parcel of its old key, found by
    // lookup rather than by a pass over the table per entry.
    std::unordered_map<double, std::size_t> vanhatAvaimet;
    for (std::size_t i = 1; i < taulu.size(); ++i)
      vanhatAvaimet.emplace(text::val(taulu[i].vanhaAvain), i);
    for (const Kiertorivi& t : tapahtumat) {
      const auto loytyi = vanhatAvaimet.find(double(t.peruslohko));
      if (loytyi == vanhatAvaimet.end()) continue;
      const tPeruslohkoVastaavuus& lohko = taulu[loytyi->second];
      // A basic parcel that could not be added takes no rows: under key 0
      // they would belong to no basic parcel.
      if (lohko.uusiAvain.isEmpty()) continue;
      if (!rivit.add(std::int32_t(text::val(lohko.uusiAvain)), t.tyyppi, t.vuosi, t.kasvulohko,
                     t.ala, t.kasvi, t.n, t.p, t.k, t.muistiinpano, t.perustamisvuosi, t.syyslanta,
                     t.tasaus))
        ehja = false;
    }
    return ehja;
  });
}

std::int16_t MuodostaHistoriatapahtumat(const QString& vsVanhaSuunnitelma,
                                        const QString& vsUusiSuunnitelma) {
  ui::HourglassGuard kiire;
  return kiertotapahtumina(vsUusiSuunnitelma, [&](HistoryRowWriter& rivit) {
    bool ehja = true;
    db::Database vanha(vsVanhaSuunnitelma);
    db::Database uusi(vsUusiSuunnitelma);
    QString vuosi = QStringLiteral("?");
    {
      db::Recordset tila = vanha.openTable(QStringLiteral("TILA"));
      if (EnsimmainenRivi(tila)) vuosi = sarakkeenTeksti(tila, QStringLiteral("suunnitteluvuosi"));
    }
    tHistoriavalinnat v;
    KysyHistoriasiirrot(v.rbLajike, v.rbLannoitus, v.rbLannanKaytto, v.rbHivenet, v.rbKalkitus);

    tPeruslohkotaulu taulu(1);
    if (vanha.tableExists(kKiertolohkot) && KopioiKiertohistoria(vanha, uusi, taulu) != -1)
      ehja = false;

    db::Recordset kiertolohkot = uusi.openTable(kKiertolohkot);
    RowColumns kiertolohko(kiertolohkot);
    // The bookkeeping rows in stored order, their columns the history takes
    // (those the file has), and the parcels, each read in one statement.
    db::Recordset kirjanpito = vanha.openQuery(
        QStringLiteral("SELECT fKeyLohko, %1 FROM KIRJANPITO ORDER BY rowid")
            .arg(sarakkeetJoilla(
                vanha, QStringLiteral("KIRJANPITO"),
                {"kasvilaji",     "lajike1",       "lajike1KgHa",   "lajike2",       "lajike2KgHa",
                 "lannoite1",     "lannoite1KgHa", "lannoite2",     "lannoite2KgHa", "lannoite3",
                 "lannoite3KgHa", "lannoite4",     "lannoite4KgHa", "lanta",         "lantaM3Ha",
                 "txtKalkitus",   "txtHivenet",    "sPTasaus",      "sSyksynLanta",  "siirtyvaYmpN",
                 "siirtyvaYmpP",  "siirtyvaK"})));
    RowColumns k(kirjanpito);
    const std::unordered_map<std::int32_t, Lohkorivi> lohkot = lueLohkot(vanha);
    db::Recordset nurmi = vanha.openTable(QStringLiteral("NURMI"));
    nurmi.setIndex(QStringLiteral("NurmiInd"));
    RowColumns nurmenSarakkeet(nurmi);

    Peruslohkohakemisto hakemisto(taulu);
    for (; !kirjanpito.eof(); kirjanpito.moveNext()) {
      const auto loytyi = lohkot.find(k.field(QStringLiteral("fKeyLohko")).toInt32());
      if (loytyi == lohkot.end()) continue;
      const Lohkorivi& lohko = loytyi->second;
      const QString tunnus = lohko.tunnus;
      std::int32_t avain = -1;
      if (const int i = hakemisto.etsi(tunnus); i >= 0) {
        // Its add failed while the old history was carried: reported then.
        if (taulu[std::size_t(i)].uusiAvain.isEmpty()) {
          ehja = false;
          continue;
        }
        avain = std::int32_t(text::val(taulu[std::size_t(i)].uusiAvain));
      } else {
        // The entries held go first: the counters' page comes out as when
        // each entry was written at once.
        if (!rivit.flush()) ehja = false;
        avain = LisaaPeruslohkoKiertoon(kiertolohkot, ilmanValeja(tunnus), lohko.nimi);
        if (avain == -1) {
          ehja = false;
          continue;
        }
        taulu.push_back({arvo(kiertolohko, "sPeruslohkonTunnus"),
                         arvo(kiertolohko, "sPeruslohkonNimi"),
                         {},
                         QString::number(avain)});
        hakemisto.lisaa(taulu.back().sPeruslohkonTunnus, int(taulu.size() - 1));
      }

      QString memo = muistiinpano(k, v);
      const QString perustettu = perustamisvuosi(lohko, nurmi, nurmenSarakkeet);
      const QString tasaus = arvo(k, "sPTasaus");
      const QString syyslanta = arvo(k, "sSyksynLanta");
      if (!syyslanta.isEmpty())
        memo = QStringLiteral("LANTAA SYKSYLLÄ: ") + syyslanta + kRivinvaihto + memo + kRivinvaihto;
      QString kasvi = arvo(k, "kasvilaji");
      if (kasvi.isEmpty()) kasvi = QStringLiteral("??");
      if (!rivit.add(avain, QStringLiteral("T"), vuosi, lohko.kasvulohko, ala(lohko), kasvi,
                     text::val(arvo(k, "siirtyvaYmpN")), text::val(arvo(k, "siirtyvaYmpP")),
                     text::val(arvo(k, "siirtyvaK")), memo, perustettu, syyslanta, tasaus))
        ehja = false;
    }
    return ehja;
  });
}

}  // namespace ralvo
