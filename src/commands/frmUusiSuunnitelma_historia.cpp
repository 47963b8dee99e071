// The cultivation history carried into a new plan: the old plan's basic
// parcels and their entries, then one realised entry per bookkeeping row of
// the year that has just ended.
#include "commands/frmUusiSuunnitelma_siirto.h"
#include "frame/PERUS.h"
#include "frame/RollOverQuestions.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/frmKierto_tapahtumat.h"
#include "planwindow/PlanReading.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"

namespace ralvo {
namespace {

// Brings cultivation history from an old plan database into a new one in two passes. The first
// copies the basic parcels and their rotation entries and fills a table that pairs old keys with
// new ones. The second walks the bookkeeping rows, finds or adds the basic parcel of each and
// writes one entry under its new key. The passes share that table: row 0 is an unused placeholder,
// and an empty uusiAvain marks a basic parcel whose add failed. A failed row does not stop the
// run, it only turns the final result from -1 to 0.
const QString kKiertolohkot = QStringLiteral("KIERTOLOHKOT");
const QString kKierrot = QStringLiteral("KIERROT");
const QString kRivinvaihto = QStringLiteral("\r\n");

QString ilmanValeja(const QString& s) {
  return PoistaMerkit(s, {QStringLiteral(" ")});
}

QString arvo(db::Recordset& rs, const char* sarake) {
  return sarakkeenTeksti(rs, QLatin1String(sarake)).trimmed();
}

// The memo of one bookkeeping row, with the details the user chose.
QString muistiinpano(db::Recordset& k, const tHistoriavalinnat& v) {
  QString memo;
  // Each line ends with a line break, the last one too, so parts can be joined without a
  // separator.
  const auto rivi = [&](const QString& s) { memo += s + kRivinvaihto; };
  if (v.rbLajike) {
    // The column names are built from the slot number, lajike1 with lajike1KgHa and so on. A slot
    // without a name is left out even if it has an amount.
    for (int i = 1; i <= 2; ++i) {
      const QString lajike = sarakkeenTeksti(k, QStringLiteral("lajike%1").arg(i)).trimmed();
      if (!lajike.isEmpty())
        rivi(lajike + QStringLiteral(", ") +
             sarakkeenTeksti(k, QStringLiteral("lajike%1KgHa").arg(i)).trimmed() +
             QStringLiteral(" kg/ha"));
    }
  }
  if (v.rbLannoitus) {
    for (int i = 1; i <= 4; ++i) {
      const QString nimi = sarakkeenTeksti(k, QStringLiteral("lannoite%1").arg(i)).trimmed();
      if (nimi.isEmpty()) continue;
      // The printed number is the slot, not a running count: with slot 2 empty the memo goes from
      // "1. " to "3. ".
      rivi(QStringLiteral("%1. ").arg(i) + nimi + QStringLiteral(", ") +
           sarakkeenTeksti(k, QStringLiteral("lannoite%1KgHa").arg(i)).trimmed() +
           QStringLiteral(" kg/ha"));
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

double ala(db::Recordset& lohko) {
  // A null area counts as 0, so a parcel without one still gets its history entry.
  const db::Value v = lohko.field(QStringLiteral("Pala")).value();
  return v.isNull() ? 0 : v.toDouble();
}

// The grass plan's establishment year of a parcel planned as grassland.
QString perustamisvuosi(db::Recordset& lohko, db::Recordset& nurmi) {
  // The parcel's key for this year belongs to the table named in tauluTamaVuosi. Looked up in
  // NURMI for another kind of plan, it could hit an unrelated grass plan.
  if (sarakkeenTeksti(lohko, QStringLiteral("tauluTamaVuosi")).trimmed() != QLatin1String("NURMI"))
    return {};
  // The seek uses the index set on the recordset by MuodostaHistoriatapahtumat; with no matching
  // row the year stays empty.
  nurmi.seek({lohko.field(QStringLiteral("fKeyTamaVuosi")).toInt32()});
  return nurmi.noMatch() ? QString() : arvo(nurmi, "sPerustVuosi");
}

}  // namespace

// Returns the index of the first row with this identifier, or -1. Both sides pass through
// ilmanValeja before they are compared.
int EtsiPeruslohko(const QString& tunnus, const tPeruslohkotaulu& taulu) {
  const QString etsittava = ilmanValeja(tunnus);
  // Row 0 is the placeholder; if it were searched, an empty identifier would match it.
  for (std::size_t i = 1; i < taulu.size(); ++i)
    if (ilmanValeja(taulu[i].sPeruslohkonTunnus) == etsittava) return int(i);
  return -1;
}

// Adds one basic parcel and returns its new key, or -1 after showing the error. It does not pass a
// database error on, so the loops that call it can go on with the next parcel. Identifier and name
// are cut to 20 characters.
std::int32_t LisaaPeruslohkoKiertoon(db::Recordset& rs, const QString& tunnus,
                                     const QString& nimi) {
  try {
    rs.addNew();
    rs.field(QStringLiteral("sPeruslohkonTunnus")) = tunnus.trimmed().left(20);
    rs.field(QStringLiteral("sPeruslohkonNimi")) = nimi.trimmed().left(20);
    rs.update();
    // The key must come from the row just added, so the recordset is moved there first.
    // MuodostaHistoriatapahtumat also relies on this position when it reads the stored identifier
    // and name back.
    rs.setBookmark(rs.lastModified());
    return rs.field(QStringLiteral("lAvain")).toInt32();
  } catch (const Error& e) {
    setCurrentError(e);
    // An add left pending would get in the way of the next one on the same recordset. An error
    // from the cancel itself is dropped so that the first error is the one shown.
    try {
      if (rs.editMode() != db::EditMode::None) rs.cancelUpdate();
    } catch (const Error&) {
    }
    NaytaVirhe(QStringLiteral("Lisää peruslohko kiertoon"), e);
    return -1;
  }
}

// Fills taulu and copies the old entries in three steps: read the old basic parcels, add them to
// the new plan, then rewrite the entries under the new keys. Returns -1 when all writes succeeded,
// otherwise 0.
std::int16_t KopioiKiertohistoria(db::Database& vanha, db::Database& uusi,
                                  tPeruslohkotaulu& taulu) {
  bool ehja = true;
  try {
    // Whatever the caller had in the table is replaced by the single placeholder row, so real rows
    // start at 1.
    taulu.assign(1, {});
    {
      db::Recordset rs = vanha.openTable(kKiertolohkot);
      for (; !rs.eof(); rs.moveNext())
        taulu.push_back({arvo(rs, "sPeruslohkonTunnus"),
                         arvo(rs, "sPeruslohkonNimi"),
                         QString::number(rs.field(QStringLiteral("lAvain")).toInt32()),
                         {}});
    }
    {
      db::Recordset rs = uusi.openTable(kKiertolohkot);
      // uusiAvain is filled only when the add succeeds; left empty, it tells both passes to write
      // nothing under this basic parcel.
      for (std::size_t i = 1; i < taulu.size(); ++i) {
        const std::int32_t avain =
            LisaaPeruslohkoKiertoon(rs, taulu[i].sPeruslohkonTunnus, taulu[i].sPeruslohkonNimi);
        if (avain >= 0)
          taulu[i].uusiAvain = QString::number(avain);
        else
          ehja = false;
      }
    }
    colKiertoAlkiot tapahtumat;
    {
      db::Recordset rs = vanha.openTable(kKierrot);
      for (; !rs.eof(); rs.moveNext()) lisaaKiertorivi(tapahtumat, rs);
    }
    db::Recordset kierrot = uusi.openTable(kKierrot);
    for (const auto& t : tapahtumat) {
      for (std::size_t i = 1; i < taulu.size(); ++i) {
        // Old keys lead to new ones here: with vanhaAvain "7" and uusiAvain "3", an entry that
        // points to 7 is saved under 3.
        if (text::val(taulu[i].vanhaAvain) != t->lPeruslohkonFKey) continue;
        // A basic parcel that could not be added takes no rows: under key 0
        // they would belong to no basic parcel.
        if (taulu[i].uusiAvain.isEmpty()) break;
        QString avain;
        if (!TallennaKiertotapahtuma(kierrot, std::int32_t(text::val(taulu[i].uusiAvain)),
                                     t->sAlkionTyyppi, t->sVuosi, t->sKasvulohkonTunnus,
                                     t->dKasvulohkonAla, t->sKasvi, t->dNTase, t->dPTase, t->dKTase,
                                     t->sMuistiinpano, t->sNurmenPerustVuosi,
                                     t->sSyksynLantamerkinta, t->sPTausausmerkinta, avain))
          ehja = false;
        break;
      }
    }
    return ehja ? -1 : 0;
  } catch (const Error& e) {
    setCurrentError(e);
    NaytaVirhe(QStringLiteral("Käsittele kiertotapahtumat"), e);
    return 0;
  }
}

// Runs the whole transfer for two database paths. Returns -1 when everything was written, 0 when
// some row failed or a database error ended the run.
std::int16_t MuodostaHistoriatapahtumat(const QString& vsVanhaSuunnitelma,
                                        const QString& vsUusiSuunnitelma) {
  ui::HourglassGuard kiire;
  bool ehja = true;
  try {
    db::Database vanha(vsVanhaSuunnitelma);
    db::Database uusi(vsUusiSuunnitelma);
    // The question mark remains as the year when TILA has no row.
    QString vuosi = QStringLiteral("?");
    {
      db::Recordset tila = vanha.openTable(QStringLiteral("TILA"));
      if (EnsimmainenRivi(tila)) vuosi = sarakkeenTeksti(tila, QStringLiteral("suunnitteluvuosi"));
    }
    tHistoriavalinnat v;
    KysyHistoriasiirrot(v.rbLajike, v.rbLannoitus, v.rbLannanKaytto, v.rbHivenet, v.rbKalkitus);

    // The placeholder is needed even when the old plan has no KIERTOLOHKOT table. Without it the
    // first basic parcel added below would land at index 0, where EtsiPeruslohko does not look.
    tPeruslohkotaulu taulu(1);
    if (vanha.tableExists(kKiertolohkot) && KopioiKiertohistoria(vanha, uusi, taulu) != -1)
      ehja = false;

    db::Recordset kiertolohkot = uusi.openTable(kKiertolohkot);
    db::Recordset kierrot = uusi.openTable(kKierrot);
    db::Recordset kirjanpito = vanha.openTable(QStringLiteral("KIRJANPITO"));
    db::Recordset lohkot = vanha.openTable(QStringLiteral("LOHKOT"));
    // The seeks below need an index chosen on each recordset.
    lohkot.setIndex(QStringLiteral("LohkoInd"));
    db::Recordset nurmi = vanha.openTable(QStringLiteral("NURMI"));
    nurmi.setIndex(QStringLiteral("NurmiInd"));

    for (; !kirjanpito.eof(); kirjanpito.moveNext()) {
      lohkot.seek({kirjanpito.field(QStringLiteral("fKeyLohko")).toInt32()});
      // A bookkeeping row whose parcel no longer exists is passed over and does not count as a
      // failure.
      if (lohkot.noMatch()) continue;
      const QString tunnus = sarakkeenTeksti(lohkot, QStringLiteral("perLohTunnus"));
      std::int32_t avain = -1;
      if (const int i = EtsiPeruslohko(tunnus, taulu); i >= 0) {
        // Its add failed while the old history was carried: reported then.
        if (taulu[std::size_t(i)].uusiAvain.isEmpty()) {
          ehja = false;
          continue;
        }
        avain = std::int32_t(text::val(taulu[std::size_t(i)].uusiAvain));
      } else {
        avain = LisaaPeruslohkoKiertoon(kiertolohkot, ilmanValeja(tunnus),
                                        sarakkeenTeksti(lohkot, QStringLiteral("Lohko")));
        if (avain == -1) {
          ehja = false;
          continue;
        }
        // The new basic parcel joins the table with the values as stored, so a later bookkeeping
        // row with the same identifier reuses its key instead of adding it again. It has no old
        // key.
        taulu.push_back({arvo(kiertolohkot, "sPeruslohkonTunnus"),
                         arvo(kiertolohkot, "sPeruslohkonNimi"),
                         {},
                         QString::number(avain)});
      }

      QString memo = muistiinpano(kirjanpito, v);
      const QString perustettu = perustamisvuosi(lohkot, nurmi);
      const QString tasaus = arvo(kirjanpito, "sPTasaus");
      const QString syyslanta = arvo(kirjanpito, "sSyksynLanta");
      // Autumn manure goes to the head of the memo whatever details the user chose, followed by
      // the chosen lines and one more line break.
      if (!syyslanta.isEmpty())
        memo = QStringLiteral("LANTAA SYKSYLLÄ: ") + syyslanta + kRivinvaihto + memo + kRivinvaihto;
      QString kasvi = arvo(kirjanpito, "kasvilaji");
      if (kasvi.isEmpty()) kasvi = QStringLiteral("??");
      QString uusiAvain;
      if (!TallennaKiertotapahtuma(kierrot, avain, QStringLiteral("T"), vuosi,
                                   sarakkeenTeksti(lohkot, QStringLiteral("kasvuLohTunnus")),
                                   ala(lohkot), kasvi, text::val(arvo(kirjanpito, "siirtyvaYmpN")),
                                   text::val(arvo(kirjanpito, "siirtyvaYmpP")),
                                   text::val(arvo(kirjanpito, "siirtyvaK")), memo, perustettu,
                                   syyslanta, tasaus, uusiAvain))
        ehja = false;
    }
    return ehja ? -1 : 0;
  } catch (const Error& e) {
    setCurrentError(e);
    NaytaVirhe(QStringLiteral("Käsittele kiertotapahtumat"), e);
    return 0;
  }
}

}  // namespace ralvo
