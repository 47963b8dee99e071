#include "plandb/Kierto_tapahtumat.h"

#include "plandb/RowColumns.h"
#include "plandb/basTIEDOSTOT.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"

namespace ralvo {
namespace {

const QString kKierrot = QStringLiteral("KIERROT");
const QString kPTasaus = QStringLiteral("sPTasaus");

QString teksti(db::Recordset& rs, const QString& sarake) {
  if (!rs.hasField(sarake)) return {};
  const db::Value v = rs.field(sarake).value();
  return v.isNull() ? QString() : v.toText();
}

double luku(RowColumns& rs, const QString& sarake) {
  const db::Value v = rs.field(sarake).value();
  return v.isNull() ? 0 : v.toDouble();
}

}  // namespace

bool TallennaKiertotapahtuma(db::Recordset& recsTaulu, std::int32_t vlPeruslohkonAvain,
                             const QString& vsTyyppi, const QString& vsVuosi,
                             const QString& vsKasvulohkonTunnus, double vdKasvulohkonAla,
                             const QString& vsKasvi, double vdNTase, double vdPTase, double vdKTase,
                             const QString& vsMuistiinpano, const QString& vsNurmenPerustVuosi,
                             const QString& vsSyksynLantamerkinta, const QString& vsPTasausmerkinta,
                             QString& rsDBAvain) {
  try {
    db::Recordset& rs = recsTaulu;
    rs.addNew();
    rs.field(QStringLiteral("lFKeyPeruslohko")) = vlPeruslohkonAvain;
    rs.field(QStringLiteral("sAlkionTyyppi")) = vsTyyppi.left(1);
    rs.field(QStringLiteral("sVuosi")) = vsVuosi.left(4);
    rs.field(QStringLiteral("sKasvulohkonTunnus")) = vsKasvulohkonTunnus.left(1);
    rs.field(QStringLiteral("dKasvulohkonAla")) = vdKasvulohkonAla;
    rs.field(QStringLiteral("sKasvi")) = vsKasvi.left(20);
    rs.field(QStringLiteral("dPTase")) = vdPTase;
    rs.field(QStringLiteral("dNTase")) = vdNTase;
    rs.field(QStringLiteral("dKTase")) = vdKTase;
    rs.field(QStringLiteral("sMuistiinpano")) = vsMuistiinpano.left(250);
    rs.field(QStringLiteral("sNurmenPerustVuosi")) = vsNurmenPerustVuosi.left(4);
    rs.field(QStringLiteral("sSyksynLantamerkinta")) = vsSyksynLantamerkinta.left(50);
    // Plans of older versions have no balancing marker.
    if (rs.hasField(kPTasaus)) rs.field(kPTasaus) = vsPTasausmerkinta.left(20);
    rs.update();
    // lAvain is the table's counter: the number the added row got.
    rsDBAvain = QString::number(rs.lastCounter());
    return true;
  } catch (const Error& e) {
    setCurrentError(e);
    try {
      if (recsTaulu.editMode() != db::EditMode::None) recsTaulu.cancelUpdate();
    } catch (const Error&) {
    }
    NaytaLevyvirhe();
    return false;
  }
}

void LisaaTapahtumaJoukkoon(colKiertoAlkiot& rcolTapahtumat, std::int32_t vlPeruslohkonFKey,
                            const QString& vsTyyppi, const QString& vsVuosi,
                            const QString& vsKasvulohkonTunnus, double vdKasvulohkonAla,
                            const QString& vsKasvi, double vdNTase, double vdPTase, double vdKTase,
                            const QString& vsMuistiinpano, const QString& vsNurmenPerustVuosi,
                            const QString& vsSyksynLantamerkinta, const QString& vsAvainLevylla,
                            const QString& vsPTasausmerkinta) {
  auto a = std::make_shared<clsKiertoAlkio>();
  a->lPeruslohkonFKey = vlPeruslohkonFKey;
  a->sAlkionTyyppi = vsTyyppi;
  a->sVuosi = vsVuosi;
  a->sKasvulohkonTunnus = vsKasvulohkonTunnus;
  a->dKasvulohkonAla = vdKasvulohkonAla;
  a->sKasvi = vsKasvi;
  a->dNTase = vdNTase;
  a->dPTase = vdPTase;
  a->dKTase = vdKTase;
  a->sMuistiinpano = vsMuistiinpano;
  a->sNurmenPerustVuosi = vsNurmenPerustVuosi;
  a->sSyksynLantamerkinta = vsSyksynLantamerkinta;
  a->sAvainLevylla = vsAvainLevylla;
  a->sPTausausmerkinta = vsPTasausmerkinta;
  rcolTapahtumat.add(vsAvainLevylla, std::move(a));
}

void lisaaKiertorivi(colKiertoAlkiot& tapahtumat, RowColumns& rs) {
  LisaaTapahtumaJoukkoon(
      tapahtumat, rs.field(QStringLiteral("lFKeyPeruslohko")).toInt32(),
      rs.text(QStringLiteral("sAlkionTyyppi")), rs.text(QStringLiteral("sVuosi")),
      rs.text(QStringLiteral("sKasvulohkonTunnus")), luku(rs, QStringLiteral("dKasvulohkonAla")),
      rs.text(QStringLiteral("sKasvi")), luku(rs, QStringLiteral("dNTase")),
      luku(rs, QStringLiteral("dPTase")), luku(rs, QStringLiteral("dKTase")),
      rs.text(QStringLiteral("sMuistiinpano")), rs.text(QStringLiteral("sNurmenPerustVuosi")),
      rs.text(QStringLiteral("sSyksynLantamerkinta")),
      QString::number(rs.field(QStringLiteral("lAvain")).toInt32()), rs.text(kPTasaus));
}

bool LuePeruslohkonKierrotDBsta(const QString& vsPolkunimi, colKiertoAlkiot& rcolTapahtumat,
                                std::int32_t vlPeruslohkonAvain) {
  ui::HourglassGuard kiire;
  rcolTapahtumat.clear();
  return runPlanOperation(vsPolkunimi, FailureReport::diskError(), [&](db::Database& d) {
    db::Recordset rs = d.openQuery(
        QStringLiteral("SELECT * FROM KIERROT WHERE lFKeyPeruslohko = ?"), {vlPeruslohkonAvain});
    RowColumns sarakkeet(rs);
    for (; !rs.eof(); rs.moveNext()) lisaaKiertorivi(rcolTapahtumat, sarakkeet);
    return true;
  });
}

bool LuePeruslohkojoukonKierrotDBsta(const QString& vsPolkunimi, colKiertoAlkiot& rcolTapahtumat,
                                     const std::vector<QString>& rlaAvaimet) {
  rcolTapahtumat.clear();
  // The keys as numbers, read once; a key given twice adds its rows twice
  // (and so fails), as comparing each row with every text did.
  std::vector<double> avaimet;
  avaimet.reserve(rlaAvaimet.size());
  for (const QString& avain : rlaAvaimet) avaimet.push_back(text::val(avain));
  return runPlanOperation(
      vsPolkunimi, FailureReport::errorReport(QStringLiteral("Lue peruslohkojen tapahtumat")),
      [&](db::Database& d) {
        db::Recordset rs = d.openQuery(QStringLiteral("SELECT * FROM KIERROT ORDER BY rowid"));
        RowColumns sarakkeet(rs);
        for (; !rs.eof(); rs.moveNext()) {
          const std::int32_t peruslohko =
              sarakkeet.field(QStringLiteral("lFKeyPeruslohko")).toInt32();
          for (const double avain : avaimet)
            if (avain == peruslohko) lisaaKiertorivi(rcolTapahtumat, sarakkeet);
        }
        return true;
      });
}

std::int16_t LueKiertolohkot(const QString& vsSunnitelmaDB, std::vector<QString>& rsaLohkot) {
  std::vector<QString> lohkot(1);
  const bool ok = runPlanOperation(
      vsSunnitelmaDB, FailureReport::errorReport(QStringLiteral("Lue peruslohkot")),
      [&](db::Database& d) {
        db::Recordset rs = d.openTable(QStringLiteral("KIERTOLOHKOT"));
        for (; !rs.eof(); rs.moveNext()) {
          lohkot.push_back(teksti(rs, QStringLiteral("sPeruslohkonNimi")).trimmed());
          lohkot.push_back(teksti(rs, QStringLiteral("sPeruslohkonTunnus")).trimmed());
          lohkot.push_back(QString::number(rs.field(QStringLiteral("lAvain")).toInt32()));
        }
        return true;
      });
  if (!ok) return 0;
  rsaLohkot = std::move(lohkot);
  return std::int16_t((rsaLohkot.size() - 1) / 3);
}

}  // namespace ralvo
