// SPDX-License-Identifier: MIT
#include "records/Lomake102b.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <iterator>
#include <numeric>
#include <optional>

#include "frame/PERUS.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"

namespace ralvo {
namespace {

const QString kTaulu102b = QStringLiteral("tb102b");

QString teksti102b(const db::Value& v) {
  return v.isNull() ? QString() : v.toText();
}

QString teksti102b(db::Recordset& rs, const QString& sarake) {
  return teksti102b(rs.field(sarake).value());
}

template <class T>
T luku102b(const db::Value& v) {
  if (v.isNull()) return T{};
  if constexpr (std::is_same_v<T, double>)
    return v.toDouble();
  else if constexpr (std::is_same_v<T, std::int16_t>)
    return v.toInt16();
  else
    return v.toInt32();
}

template <class T>
T luku102b(db::Recordset& rs, const QString& sarake) {
  return luku102b<T>(rs.field(sarake).value());
}

// The form fields of a row by column, in the form's order.
struct Kentta102b {
  const char* sarake;
  QString tRivi102b::*jasen;
};
const Kentta102b kTekstikentat102b[] = {
    {"fdsPeruslohkonTunnus", &tRivi102b::fdsPeruslohkonTunnus},
    {"fdsPeruslohkonNimi", &tRivi102b::fdsPeruslohkonNimi},
    {"fdsKasvulohkonTunnus", &tRivi102b::fdsKasvulohkonTunnus},
    {"fdsKasvi", &tRivi102b::fdsKasvi},
    {"fdsLajike", &tRivi102b::fdsLajike},
    {"fdsSiemenenLaatu", &tRivi102b::fdsSiemenenLaatu},
    {"fdsKayttoTukijarjestelmassa", &tRivi102b::fdsKayttoTukijarjestelmassa},
    {"fdsKesantolaji", &tRivi102b::fdsKesantolaji},
    {"fdsLohkollaErityistukisopimus", &tRivi102b::fdsLohkollaErityistukisopimus},
    {"fdsLuomunSiirtymavaihe", &tRivi102b::fdsLuomunSiirtymavaihe},
    {"fdsPerunanSiemen", &tRivi102b::fdsPerunanSiemen},
    {"fdsPerunanSopimus", &tRivi102b::fdsPerunanSopimus},
    {"fdsLohkonOmistus", &tRivi102b::fdsLohkonOmistus},
    {"fdsVuokranantaja", &tRivi102b::fdsVuokranantaja},
};

tRivi102b lueNykyinen102b(db::Recordset& rs) {
  tRivi102b r;
  r.fdlAvain = luku102b<std::int32_t>(rs, QStringLiteral("fdlAvain"));
  r.fdiRivinNro = luku102b<std::int16_t>(rs, QStringLiteral("fdiRivinNro"));
  for (const Kentta102b& k : kTekstikentat102b)
    r.*k.jasen = teksti102b(rs, QLatin1String(k.sarake));
  r.fddKasvulohkonAla = luku102b<double>(rs, QStringLiteral("fddKasvulohkonAla"));
  r.fdiRehulohko = luku102b<std::int16_t>(rs, QStringLiteral("fdiRehulohko"));
  r.fdiLaidunlohko = luku102b<std::int16_t>(rs, QStringLiteral("fdiLaidunlohko"));
  return r;
}

void kirjoitaKentat102b(db::Recordset& rs, const tRivi102b& r) {
  for (const Kentta102b& k : kTekstikentat102b)
    rs.field(QLatin1String(k.sarake)) = db::Value(r.*k.jasen);
  rs.field(QStringLiteral("fddKasvulohkonAla")) = db::Value(r.fddKasvulohkonAla);
}

// The columns a fill writes, in the order of taytonArvot102b's values.
QStringList taytonSarakkeet102b() {
  QStringList s{QStringLiteral("fdiRivinNro")};
  for (const Kentta102b& k : kTekstikentat102b) s << QLatin1String(k.sarake);
  s << QStringLiteral("fddKasvulohkonAla");
  return s;
}

std::vector<db::Value> taytonArvot102b(const tRivi102b& r) {
  std::vector<db::Value> v;
  v.reserve(std::size(kTekstikentat102b) + 2);
  v.emplace_back(r.fdiRivinNro);
  for (const Kentta102b& k : kTekstikentat102b) v.emplace_back(r.*k.jasen);
  v.emplace_back(r.fddKasvulohkonAla);
  return v;
}

// The row of the key as the current row of a tb102b recordset.
bool etsiRivi102b(db::Recordset& rs, std::int32_t avain) {
  rs.setIndex(QStringLiteral("ix102b"));
  rs.seek({db::Value(avain)});
  return !rs.noMatch();
}

// The named columns of the plan row of the key in a crop-plan table opened
// on its index; none when there is no such row.
std::optional<db::Recordset> etsiSuunnitelma102b(db::Recordset& rs, std::int32_t avain,
                                                 const QStringList& sarakkeet) {
  db::Recordset rivi = rs.seekFields({db::Value(avain)}, sarakkeet);
  if (rivi.noMatch()) return std::nullopt;
  return rivi;
}

// The plan rows of a crop-plan table opened on its index, read in one pass
// instead of a seek a parcel: the named columns of the first row of each
// whole-number key in the index's order, as a seek finds it. A key not held
// here (or a table lacking a column) is sought as before.
class Suunnitelmat102b {
 public:
  Suunnitelmat102b(db::Recordset& rs, const QStringList& sarakkeet)
      : rs_(rs), sarakkeet_(sarakkeet) {
    const QStringList avain = rs.indexFields();
    if (avain.size() != 1 || !std::all_of(sarakkeet.begin(), sarakkeet.end(),
                                          [&](const QString& c) { return rs.hasField(c); }))
      return;
    rs.forEachRow(QStringList{avain.front()} + sarakkeet, [&](std::vector<db::Value>& v) {
      const db::Type t = v[0].type();
      if (t != db::Type::Byte && t != db::Type::Integer && t != db::Type::Long) return;
      const std::int32_t k = v[0].toInt32();
      if (rivit_.contains(k)) return;
      // The values taken, the vector left as it was handed (the pass reuses it).
      rivit_.insert(k, std::vector<db::Value>(std::make_move_iterator(v.begin() + 1),
                                              std::make_move_iterator(v.end())));
    });
  }
  // The plan row's columns in the order named; none without a row of the key.
  const std::vector<db::Value>* etsi(std::int32_t avain) {
    const auto r = rivit_.constFind(avain);
    if (r != rivit_.cend()) return &*r;
    std::optional<db::Recordset> rivi = etsiSuunnitelma102b(rs_, avain, sarakkeet_);
    if (!rivi) return nullptr;
    haettu_.clear();
    for (const QString& c : sarakkeet_) haettu_.push_back(rivi->field(c).value());
    return &haettu_;
  }

 private:
  db::Recordset& rs_;
  QStringList sarakkeet_;
  QHash<std::int32_t, std::vector<db::Value>> rivit_;
  std::vector<db::Value> haettu_;
};

std::vector<tLohko102b> lueLohkot102b(db::Database& tk) {
  db::Recordset viljaTaulu = tk.openTable(QStringLiteral("VILJA"));
  viljaTaulu.setIndex(QStringLiteral("ViljaInd"));
  db::Recordset marjaTaulu = tk.openTable(QStringLiteral("MARJA"));
  marjaTaulu.setIndex(QStringLiteral("MarjaInd"));
  db::Recordset siemen = tk.openTable(QStringLiteral("SIEMEN"));
  siemen.setIndex(QStringLiteral("SiemenInd"));
  Suunnitelmat102b vilja(viljaTaulu, {QStringLiteral("txtKasvilaji"), QStringLiteral("lajikenimi"),
                                      QStringLiteral("fKeySiemen")});
  Suunnitelmat102b marja(marjaTaulu, {QStringLiteral("txtKasvinNimi")});

  std::vector<tLohko102b> lohkot;
  db::Recordset rs = tk.openTable(QStringLiteral("LOHKOT"));
  lohkot.reserve(std::size_t(rs.recordCount()));
  // Only the columns the form takes, in stored order, a row at a time: a
  // first fill of a large farm pays for every new page of memory it holds.
  rs.forEachRow(
      {QStringLiteral("perLohTunnus"), QStringLiteral("Lohko"), QStringLiteral("kasvuLohTunnus"),
       QStringLiteral("Pala"), QStringLiteral("fKeyTamaVuosi"), QStringLiteral("tauluTamaVuosi")},
      [&](const std::vector<db::Value>& rivi) {
        tLohko102b& l = lohkot.emplace_back();
        l.perLohTunnus = teksti102b(rivi[0]);
        l.Lohko = teksti102b(rivi[1]);
        l.kasvuLohTunnus = teksti102b(rivi[2]);
        l.Pala = luku102b<double>(rivi[3]);
        const std::int32_t avain = luku102b<std::int32_t>(rivi[4]);
        const QString taulu = teksti102b(rivi[5]);
        l.suunniteltu = avain > 0;
        if (avain == 0) {
        } else if (taulu == kVilja) {
          if (const auto v = vilja.etsi(avain)) {
            l.vilja = true;
            l.txtKasvilaji = teksti102b((*v)[0]);
            l.lajikenimi = teksti102b((*v)[1]);
            const std::int32_t s = luku102b<std::int32_t>((*v)[2]);
            if (s != 0)
              if (std::optional<db::Recordset> r =
                      etsiSuunnitelma102b(siemen, s, {QStringLiteral("lajike0")}))
                l.siemenenLajike = teksti102b(*r, QStringLiteral("lajike0"));
          }
        } else if (taulu == kMarja) {
          if (const auto m = marja.etsi(avain)) {
            l.marja = true;
            l.txtKasvinNimi = teksti102b((*m)[0]);
          }
        }
      });
  return lohkot;
}

}  // namespace

tRivi102b Rivi102bLohkosta(const tLohko102b& lohko) {
  tRivi102b r;
  r.fdsPeruslohkonTunnus = lohko.perLohTunnus.trimmed().left(20);
  r.fdsPeruslohkonNimi = lohko.Lohko.trimmed().left(20);
  r.fdsKasvulohkonTunnus = lohko.kasvuLohTunnus.trimmed().left(5);
  r.fddKasvulohkonAla = LukuarvoTekstista(text::format(lohko.Pala, QStringLiteral("0.00")));
  if (lohko.vilja) {
    const QString kasvi = lohko.txtKasvilaji.trimmed();
    r.fdsKasvi = kasvi == QStringLiteral("Ohra") ? QStringLiteral("Rehuohra") : kasvi.left(25);
    const QString lajike = lohko.lajikenimi.trimmed();
    r.fdsLajike = (lajike.isEmpty() ? lohko.siemenenLajike.trimmed() : lajike).left(25);
  } else if (lohko.marja) {
    const QString kasvi = lohko.txtKasvinNimi.trimmed();
    const qsizetype tyhja = kasvi.indexOf(u' ');
    r.fdsKasvi = tyhja >= 0 ? kasvi.left(tyhja + 1) : kasvi.left(25);
  }
  return r;
}

void JarjestaLohkot102b(std::vector<tLohko102b>& lohkot) {
  QCollator c(QLocale(QLocale::Finnish, QLocale::Finland));
  c.setCaseSensitivity(Qt::CaseInsensitive);
  // The order sorted as positions, then the parcels moved into it in place:
  // no second copy of every parcel for the sort to fill.
  std::vector<std::size_t> jarjestys(lohkot.size());
  std::iota(jarjestys.begin(), jarjestys.end(), std::size_t{0});
  std::stable_sort(jarjestys.begin(), jarjestys.end(), [&](std::size_t a, std::size_t b) {
    const int p = c.compare(lohkot[a].perLohTunnus, lohkot[b].perLohTunnus);
    if (p != 0) return p < 0;
    return c.compare(lohkot[a].kasvuLohTunnus, lohkot[b].kasvuLohTunnus) < 0;
  });
  for (std::size_t i = 0; i < jarjestys.size(); ++i) {
    // Each cycle of the order once: position i takes jarjestys[i]'s parcel.
    if (jarjestys[i] == i) continue;
    tLohko102b siirrettava = std::move(lohkot[i]);
    std::size_t j = i;
    for (std::size_t k = jarjestys[j]; k != i; j = k, k = jarjestys[j]) {
      lohkot[j] = std::move(lohkot[k]);
      jarjestys[j] = j;
    }
    lohkot[j] = std::move(siirrettava);
    jarjestys[j] = j;
  }
}

std::vector<tRivilistanRivi> Rivilista102b(const QString& polku) {
  db::Database tk(polku);
  // Only the two columns the list shows, in one pass: a row is wide.
  db::Recordset rs = tk.openQuery(
      QStringLiteral("SELECT fdiRivinNro, fdlAvain FROM tb102b ORDER BY fdiRivinNro, fdlAvain"));
  std::vector<tRivilistanRivi> rivit;
  rs.forEachRow({QStringLiteral("fdiRivinNro"), QStringLiteral("fdlAvain")},
                [&](const std::vector<db::Value>& v) {
                  rivit.push_back({luku102b<std::int16_t>(v[0]), luku102b<std::int32_t>(v[1])});
                });
  return rivit;
}

int TaytaSuunnitelmasta102b(const QString& polku, bool vainSuunnitellut) {
  db::Database tk(polku);
  db::Transaction tx(tk);
  tk.execute(QStringLiteral("DELETE * FROM tb102b"));
  std::vector<tLohko102b> lohkot = lueLohkot102b(tk);
  JarjestaLohkot102b(lohkot);
  // A set held at a time, all in the one transaction: a set that fails
  // leaves the former rows.
  const QStringList sarakkeet = taytonSarakkeet102b();
  const std::size_t sarja = db::Database::rowsPerSet(std::size_t(sarakkeet.size()));
  std::vector<std::vector<db::Value>> rivit;
  rivit.reserve(sarja);
  std::int16_t nro = 0;
  for (const tLohko102b& l : lohkot) {
    if (vainSuunnitellut && !l.suunniteltu) continue;
    tRivi102b r = Rivi102bLohkosta(l);
    r.fdiRivinNro = ++nro;
    rivit.push_back(taytonArvot102b(r));
    if (rivit.size() == sarja) {
      tk.insertRows(kTaulu102b, sarakkeet, rivit);
      rivit.clear();
    }
  }
  tk.insertRows(kTaulu102b, sarakkeet, rivit);
  tx.commit();
  return nro;
}

std::int32_t UusiRivi102b(const QString& polku, std::int16_t rivinNro) {
  db::Database tk(polku);
  db::Transaction tx(tk);
  db::Recordset rs = tk.openTable(kTaulu102b);
  rs.addNew();
  rs.field(QStringLiteral("fdiRivinNro")) = db::Value(rivinNro);
  rs.update();
  tx.commit();
  return static_cast<std::int32_t>(rs.lastCounter());
}

std::optional<tRivi102b> LueRivi102b(const QString& polku, std::int32_t avain) {
  db::Database tk(polku);
  db::Recordset rs = tk.openTable(kTaulu102b);
  if (!etsiRivi102b(rs, avain)) return std::nullopt;
  return lueNykyinen102b(rs);
}

bool TallennaRivi102b(const QString& polku, const tRivi102b& rivi) {
  db::Database tk(polku);
  db::Transaction tx(tk);
  db::Recordset rs = tk.openTable(kTaulu102b);
  if (!etsiRivi102b(rs, rivi.fdlAvain)) return false;
  rs.edit();
  kirjoitaKentat102b(rs, rivi);
  rs.update();
  tx.commit();
  return true;
}

bool NumeroiRivi102b(const QString& polku, std::int32_t avain, std::int16_t rivinNro) {
  db::Database tk(polku);
  db::Transaction tx(tk);
  db::Recordset rs = tk.openTable(kTaulu102b);
  if (!etsiRivi102b(rs, avain)) return false;
  rs.edit();
  rs.field(QStringLiteral("fdiRivinNro")) = db::Value(rivinNro);
  rs.update();
  tx.commit();
  return true;
}

void PoistaRivi102b(const QString& polku, std::int32_t avain) {
  db::Database tk(polku);
  db::Transaction tx(tk);
  db::Recordset rs = tk.openTable(kTaulu102b);
  if (etsiRivi102b(rs, avain)) rs.deleteRow();
  tx.commit();
}

}  // namespace ralvo
