// SPDX-License-Identifier: MIT
#include "commands/UusiSuunnitelma_siirto.h"

#include <QFileInfo>
#include <climits>
#include <deque>
#include <limits>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "frame/RollOverQuestions.h"
#include "map/KartanSuunnitelmat.h"
#include "plandb/MissingRow.h"
#include "plandb/PlanRow.h"
#include "plandb/RowColumns.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/basTIEDOSTOT_kartta.h"
#include "plandb/basTIEDOSTOT_lohkot.h"
#include "plandb/basTIEDOSTOT_luettelot.h"
#include "plandb/basTIEDOSTOT_naytteet.h"
#include "plandb/basTIEDOSTOT_tila.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/clsKartanAvaimet.h"
#include "plandb/tLantalaji.h"
#include "plandb/tLohko.h"
#include "planwindow/PlanOpenChecks.h"
#include "planwindow/PlanReading.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/db/PlanLock.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "rules/lannoita2007_vahennetty.h"

namespace ralvo {
namespace {

const QString kKirjanpito = QStringLiteral("KIRJANPITO");
const QString kTarkennettu = QStringLiteral("Tarkennettu");

// Why the roll-over ends early: the user's choice or a failure that has been
// reported already. An engine error is thrown as it is and reported at the top.
struct Keskeytys {};

// What the roll-over takes from an old parcel's bookkeeping row.
struct tKirjanpidosta {
  bool loytyi = false;
  QString siirtyvat[5];  // siirtyvaN, siirtyvaP, siirtyvaK, siirtyvaYmpN, siirtyvaYmpP
  QString kalkittuVuonna;
  QString hivViimeksi;
  QString suojakaista;
  bool piennar = false;
  QString tasauksenAlVuosi;
  QString muistiinpano;  // sMPanoTamaVuosi
};

// The rows of a table of the old plan by parcel key as a query on the key
// finds them: those whose key is that whole number, in stored order. Read a
// window of keys at a time, since the parcels come mostly in key order, so
// that neither a statement a parcel nor every row at once is needed.
class RivitAvaimittain {
 public:
  RivitAvaimittain(db::Database& d, const QString& sarakkeet, const QString& taulu)
      : d_(d),
        sql_(QStringLiteral("SELECT %1 FROM %2 WHERE typeof(fKeyLohko) = 'integer' AND "
                            "fKeyLohko >= ? ORDER BY fKeyLohko, rowid LIMIT ?")
                 .arg(sarakkeet, taulu)) {}

  // Stands at the key's first row; how many rows it has (0: none).
  int etsi(std::int32_t avain) {
    if (!rs_ || avain < alku_ || (avain >= loppu_ && !loppuun_)) lataa(avain);
    const auto loytyi = paikat_.find(avain);
    if (loytyi == paikat_.end()) return 0;
    const auto [ensimmainen, maara] = loytyi->second;
    if (ensimmainen < paikka_) {
      rs_->moveFirst();
      paikka_ = 0;
    }
    for (; paikka_ < ensimmainen; ++paikka_) rs_->moveNext();
    return maara;
  }
  db::Recordset& rs() { return *rs_; }
  // After reading the current row: on to the next.
  void seuraava() {
    rs_->moveNext();
    ++paikka_;
  }

 private:
  static constexpr int kIkkuna = 512;

  void lataa(std::int32_t avain) {
    for (int raja = kIkkuna;; raja *= 2) {
      rs_.emplace(d_.openQuery(sql_, {avain, raja}));
      paikat_.clear();
      paikka_ = 0;
      int i = 0;
      std::int32_t viimeinen = avain;
      for (; !rs_->eof(); rs_->moveNext(), ++i) {
        const double k = rs_->field(QStringLiteral("fKeyLohko")).toDouble();
        if (k > INT32_MAX) break;  // no parcel has such a key
        viimeinen = std::int32_t(k);
        ++paikat_.try_emplace(viimeinen, i, 0).first->second.second;
      }
      loppuun_ = i < raja;
      // The last key's rows may go on past the window: it is read again.
      if (!loppuun_) paikat_.erase(viimeinen);
      alku_ = avain;
      loppu_ = viimeinen;
      if (loppuun_ || !paikat_.empty()) break;
    }
    if (rs_->recordCount() > 0) rs_->moveFirst();
  }

  db::Database& d_;
  QString sql_;
  std::optional<db::Recordset> rs_;
  std::int32_t alku_ = 0, loppu_ = 0;  // keys [alku_, loppu_) are in the window
  bool loppuun_ = false;               // and every key from loppu_ on
  int paikka_ = 0;
  std::unordered_map<std::int32_t, std::pair<int, int>> paikat_;  // first row, rows
};

// The old plan's bookkeeping columns that the roll-over carries, those the
// file has, each parcel's row found as a seek on the parcel key finds it:
// the first stored whose key is that whole number.
class VanhatKirjanpidot {
 public:
  explicit VanhatKirjanpidot(db::Database& vanha) : rivit_(vanha, sarakkeet(vanha), kKirjanpito) {}
  tKirjanpidosta lue(std::int32_t avain) {
    tKirjanpidosta k;
    if (rivit_.etsi(avain) == 0) return k;
    RowColumns s(rivit_.rs());
    k.loytyi = true;
    // A column holding no value reads as "": an older plan's bookkeeping
    // often has such columns, and they mean nothing was written.
    for (int i = 0; i < 5; ++i) k.siirtyvat[i] = s.text(QLatin1String(kSarakkeet[i]));
    k.kalkittuVuonna = s.text(QStringLiteral("txtKalkittuVuonna"));
    k.hivViimeksi = s.text(QStringLiteral("txtHivViimeksi"));
    k.suojakaista = s.text(QStringLiteral("txtSuojakaista"));
    const db::Value piennar = s.field(QStringLiteral("chkPiennar")).value();
    k.piennar = !piennar.isNull() && piennar.toBool();
    k.tasauksenAlVuosi = s.text(QStringLiteral("sTasauksenAlVuosi"));
    k.muistiinpano = s.text(QStringLiteral("sMPanoTamaVuosi"));
    return k;
  }

 private:
  static QString sarakkeet(db::Database& vanha) {
    QStringList sarakkeet = {QStringLiteral("fKeyLohko")};
    for (const char* s : kSarakkeet)
      if (vanha.fieldExists(kKirjanpito, QLatin1String(s))) sarakkeet << QLatin1String(s);
    // A plan without it fails at the first read, as a read of the whole row did.
    sarakkeet << QStringLiteral("chkPiennar");
    return sarakkeet.join(QStringLiteral(", "));
  }

  // The five carried values first, in their order.
  static constexpr const char* kSarakkeet[] = {
      "siirtyvaN",         "siirtyvaP",         "siirtyvaK",      "siirtyvaYmpN",
      "siirtyvaYmpP",      "txtKalkittuVuonna", "txtHivViimeksi", "txtSuojakaista",
      "sTasauksenAlVuosi", "sMPanoTamaVuosi"};
  RivitAvaimittain rivit_;
};

// Rows of one table of the new plan, each assigned as the stores assign it
// and written as the stores write it, through statements prepared once.
class Rivit {
 public:
  Rivit(db::Database& d, const QString& taulu) : d_(d), taulu_(taulu), rs_(d.openTable(taulu)) {}
  db::Recordset& uusi() {
    rs_.addNew();
    return rs_;
  }
  // Writes the row assigned since uusi(); its rowid.
  std::int64_t lisaa() {
    otaRivi();
    return kirjoittaja().insert(arvot_);
  }
  // Writes the fields assigned since uusi() to the row of that rowid.
  void paivita(std::int64_t rivi) {
    otaRivi();
    kirjoittaja().update(rivi, arvot_);
  }

 private:
  void otaRivi() { rs_.takeNewRow(kentat_, arvot_); }
  // The writer of the fields taken, made once for each set of fields.
  db::RowWriter& kirjoittaja() {
    for (db::RowWriter& k : kirjoittajat_)
      if (k.columns() == kentat_) return k;
    return kirjoittajat_.emplace_back(d_, taulu_, kentat_);
  }

  db::Database& d_;
  QString taulu_;
  db::Recordset rs_;
  QStringList kentat_;
  std::vector<db::Value> arvot_;
  std::deque<db::RowWriter> kirjoittajat_;
};

// The new plan's parcels with their samples and bookkeeping rows, each row
// written as the stores wrote it one at a time and in their order (the
// parcel, its empty bookkeeping row, its samples, then the bookkeeping
// values), so that the file's pages come out as theirs did. A failure is
// told as the stores tell it and ends the roll-over.
class UudetLohkot {
 public:
  explicit UudetLohkot(db::Database& uusi)
      : lohkot_(uusi, QStringLiteral("LOHKOT")),
        naytteet_(uusi, QStringLiteral("NAYTTEET")),
        kirjanpidot_(uusi, kKirjanpito),
        seuraava_(SeuraavaAvain(uusi, QStringLiteral("LOHKOT"), QStringLiteral("keyLohko"))) {}

  // The parcel's key in the new plan.
  std::int32_t lisaa(tLohko& lohko, clsColLohkonNaytteet& naytteet, const tKirjanpidosta& k,
                     bool vanhaVersio) {
    const std::int32_t entinen = lohko.keyLohko;
    const std::int32_t avain = seuraava_;
    lohko.keyLohko = avain;
    db::Recordset& rs = lohkot_.uusi();
    if (!writeParcelRow(rs, lohko)) {
      rs.cancelUpdate();
      lohko.keyLohko = entinen;
      NaytaLevyvirhe();
      throw Keskeytys{};
    }
    kirjoita([&] { lohkot_.lisaa(); });
    ++seuraava_;
    std::int64_t kirjanpito = 0;
    kirjoita([&] {
      kirjanpidot_.uusi().field(QStringLiteral("fKeyLohko")) = avain;
      kirjanpito = kirjanpidot_.lisaa();
    });
    for (int i = 1; i <= naytteet.naytteidenLkm(); ++i) {
      const NayteRef nayte = naytteet.LueNayteIndeksilla(i);
      if (!nayte) {
        reportMissingRow();
        throw Keskeytys{};
      }
      nayte->naytFkeyLohko = avain;
      db::Recordset& n = naytteet_.uusi();
      if (!TallennaNayterivi(*nayte, n)) {
        n.cancelUpdate();
        reportMissingRow();
        throw Keskeytys{};
      }
      kirjoita([&] { naytteet_.lisaa(); });
    }
    kirjanpitoon(kirjanpito, k, vanhaVersio);
    return avain;
  }

 private:
  // A failed write is told as a disk error.
  template <class Kirjoitus>
  static void kirjoita(Kirjoitus kirjoitus) {
    try {
      kirjoitus();
    } catch (const Error& e) {
      setCurrentError(e);
      FailureReport::diskError().show();
      throw Keskeytys{};
    }
  }

  // The carried values and memos of the parcel's bookkeeping row. A failure
  // ends the roll-over: a parcel without its liming year or balancing period
  // would be carried wrong without a word.
  void kirjanpitoon(std::int64_t rivi, const tKirjanpidosta& k, bool vanhaVersio) {
    db::Recordset& rs = kirjanpidot_.uusi();
    try {
      rs.field(QStringLiteral("txtKalkittuVuonna")) = k.kalkittuVuonna;
      rs.field(QStringLiteral("txtHivViimeksi")) = k.hivViimeksi;
      rs.field(QStringLiteral("txtSuojakaista")) = k.suojakaista;
      rs.field(QStringLiteral("chkPiennar")) = k.piennar;
      if (!vanhaVersio) {
        rs.field(QStringLiteral("sTasauksenAlVuosi")) = k.tasauksenAlVuosi;
        rs.field(QStringLiteral("sMPanoEdVuosi")) = k.muistiinpano;
      }
      rs.field(QStringLiteral("sMPanoTamaVuosi")) = QString();
      kirjanpidot_.paivita(rivi);
    } catch (const Error& e) {
      if (rs.editMode() != db::EditMode::None) rs.cancelUpdate();
      setCurrentError(e);
      FailureReport::errorReport(QStringLiteral("Uusi suunnitelma")).show();
      throw Keskeytys{};
    }
  }

  Rivit lohkot_;
  Rivit naytteet_;
  Rivit kirjanpidot_;
  std::int32_t seuraava_;
};

QString lohkonNimike() {
  return QLatin1Char('"') + gLohko.Lohko.str().trimmed() + QLatin1Char(' ') +
         gLohko.kasvuLohTunnus.trimmed() + QLatin1Char('"');
}

std::int16_t siirrettava(const QString& teksti) {
  return std::int16_t(-text::cint(text::val(teksti)));
}

// Sets the five carried values of gLohko from the bookkeeping row, asking
// where the row leaves them open.
void asetaSiirtyvat(const tKirjanpidosta& k) {
  std::int16_t* kohteet[] = {&gLohko.edVuodenN, &gLohko.edVuodenP, &gLohko.edVuodenK,
                             &gLohko.edVuodenYmpN, &gLohko.edVuodenYmpP};
  if (!k.loytyi) {
    for (std::int16_t* t : kohteet) *t = 0;
    return;
  }
  const QString nimike = lohkonNimike();
  const bool suunniteltu = gLohko.fKeyTamaVuosi != 0;
  if (k.siirtyvat[3].trimmed().isEmpty() || k.siirtyvat[4].trimmed().isEmpty()) {
    const QString teksti =
        QStringLiteral("Lohkolla   ") + nimike +
        (suunniteltu
             ? QStringLiteral(" on suunnitelma mutta sen ymp.tuen tasekirjanpito on täyttämättä "
                              "(N tai P). Siirtyvät ravinteet luetaan AINA kirjanpidosta. "
                              "Todennäköisesti on kysymys virheestä. ")
             : QStringLiteral(" kirjanpidosta puuttuu ymp.tuen ravinnetase (N tai P). Siirtyvät "
                              "ravinteet luetaan AINA kirjanpidosta. Kysymyksessä voi olla "
                              "virhe.")) +
        QStringLiteral("\nKeskeytetäänkö uuden suunnitelman luominen.");
    if (ui::askYes(teksti, ui::Icon::Warning)) throw Keskeytys{};
  }
  QString kaikki;
  for (const QString& s : k.siirtyvat) kaikki += s;
  if (!kaikki.trimmed().isEmpty()) {
    for (int i = 0; i < 5; ++i) *kohteet[i] = siirrettava(k.siirtyvat[i]);
    return;
  }
  if (!suunniteltu) {
    const int vastaus = ui::question(
        QStringLiteral("Lohkolla  ") + nimike +
            QStringLiteral(" ei ole kirjapidossa siirtyviä ravinteita.\nLuetaanko kaikki "
                           "siirtyvät ravinteet aikaisemman vuoden tiedoista (vastaa KYLLÄ), vai "
                           "merkitäänkö nollaksi (vastaa EI)."),
        ui::Buttons::YesNo);
    if (vastaus == ui::Yes) return;
  } else {
    ui::messageBox(QStringLiteral("Lohkolla  ") + nimike +
                       QStringLiteral(" kirjanpitoon ei ole merkitty siirtyviä ravinteita.\n"
                                      "Ohjelma merkitsee siirtyvät nollaksi."),
                   ui::Buttons::Ok, ui::Icon::Warning);
  }
  for (std::int16_t* t : kohteet) *t = 0;
}

// The old plan's parcels in stored order, read a set of rows at a time, each
// row taken as a seek on its key finds it when the key is a whole number met
// first; any other parcel is read as LueLohko reads it.
class VanhatLohkot {
 public:
  VanhatLohkot(db::Database& vanha, const QString& polku)
      : d_(vanha),
        polku_(polku),
        // Without the key index every read fails as LueLohko's does.
        indeksi_(vanha.indexExists(QStringLiteral("LOHKOT"), QStringLiteral("LohkoInd"))) {}

  // The i-th parcel, of key `avain`, into gLohko; no after its box.
  bool lue(std::size_t i, std::int32_t avain) {
    if (!indeksi_ || !rivi(i) || !omaAvain()) return LueLohko(polku_, avain);
    try {
      tLohko l;
      readColumns(*rs_, l, lohkoSarakkeet());
      gLohko = l;
      return true;
    } catch (const Error& e) {
      setCurrentError(e);
      FailureReport::errorReport(QStringLiteral("Lohkon tietojen lukeminen")).show();
      return false;
    }
  }

 private:
  static constexpr int kSarja = 256;

  // Stands at the i-th row; no when there is none.
  bool rivi(std::size_t i) {
    while (!rs_ || i >= alku_ + std::size_t(maara_)) {
      if (rs_ && maara_ < kSarja) return false;
      alku_ += std::size_t(maara_);
      rs_.emplace(d_.openQuery(
          QStringLiteral("SELECT *, rowid AS ralvoRivi, typeof(keyLohko) = 'integer' AS "
                         "ralvoKokonainen FROM LOHKOT WHERE rowid > ? ORDER BY rowid LIMIT %1")
              .arg(kSarja),
          {db::Value(viimeinen_)}));
      maara_ = rs_->recordCount();
      paikka_ = 0;
      if (maara_ == 0) return false;
      rs_->moveLast();
      viimeinen_ = static_cast<long long>(rs_->field(QStringLiteral("ralvoRivi")).toDouble());
      rs_->moveFirst();
    }
    if (i < alku_ + paikka_) return false;
    for (; alku_ + paikka_ < i; ++paikka_) rs_->moveNext();
    return true;
  }
  // Whether a seek on the row's key finds this row.
  bool omaAvain() {
    if (!rs_->field(QStringLiteral("ralvoKokonainen")).toBool()) return false;
    return nahdyt_.insert(rs_->field(QStringLiteral("keyLohko")).toInt32()).second;
  }

  db::Database& d_;
  QString polku_;
  bool indeksi_;
  std::optional<db::Recordset> rs_;
  std::size_t alku_ = 0;
  int maara_ = 0;
  std::size_t paikka_ = 0;
  long long viimeinen_ = std::numeric_limits<long long>::min();
  std::unordered_set<std::int32_t> nahdyt_;
};

// The old plan's samples, each parcel's as a query on its key finds them.
class VanhatNaytteet {
 public:
  explicit VanhatNaytteet(db::Database& vanha)
      : rivit_(vanha, QStringLiteral("*"), QStringLiteral("NAYTTEET")) {}

  bool onko(std::int32_t avain) { return rivit_.etsi(avain) > 0; }
  // The parcel's samples into the collection as LueLohkonNaytteet reads
  // them; no after the box.
  bool lue(std::int32_t avain, clsColLohkonNaytteet& naytteet) {
    const int maara = rivit_.etsi(avain);
    if (maara == 0) return reportMissingRow();
    for (int i = 0; i < maara; ++i, rivit_.seuraava()) {
      auto nayte = std::make_shared<clsViljavuusnayte>();
      bool luettu = false;
      LueNayte(luettu, rivit_.rs(), *nayte);
      if (!luettu || !naytteet.LisaaNayte(nayte)) return reportMissingRow();
    }
    return true;
  }

 private:
  RivitAvaimittain rivit_;
};

// What the roll-over reads of the old plan.
struct VanhaSuunnitelma {
  VanhaSuunnitelma(db::Database& vanha, const QString& polku)
      : lohkot(vanha, polku), naytteet(vanha), kirjanpidot(vanha) {}
  VanhatLohkot lohkot;
  VanhatNaytteet naytteet;
  VanhatKirjanpidot kirjanpidot;
};

// Carries one old parcel into the new plan; its moved link, if any, joins
// the list.
void siirraLohko(VanhaSuunnitelma& vanha, UudetLohkot& uudet, std::size_t i,
                 std::int32_t vanhaAvain, bool vanhaVersio, const colKartanAvaimet& liitokset,
                 colKartanAvaimet& siirretyt) {
  if (!vanha.lohkot.lue(i, vanhaAvain)) {
    clearCurrentError();
    return;
  }
  if (!gLohkonNaytteet.PoistaKaikkiNaytteet()) throw Keskeytys{};
  if (!vanha.naytteet.onko(vanhaAvain)) {
    ui::messageBox(QStringLiteral("Lohkolla ") + lohkonNimike() +
                       QStringLiteral(" ei ole yhtään viljavuusnäytettä. Lisää lohkolle näyte "
                                      "vanhassa suunnitelmassa ja luo uusi suunnitelma sitten "
                                      "uudelleen."),
                   ui::Buttons::Ok, ui::Icon::Warning);
    throw Keskeytys{};
  }
  if (!vanha.naytteet.lue(vanhaAvain, gLohkonNaytteet)) throw Keskeytys{};

  tKirjanpidosta k = vanha.kirjanpidot.lue(vanhaAvain);
  asetaSiirtyvat(k);

  gLohko.fKeyTamaVuosi = 0;
  gLohko.tauluTamaVuosi = QStringLiteral("UUSI ");
  gLohko.fKeyVilja = gLohko.fKeyNurmi = gLohko.fKeyMuut = gLohko.fKeyMarja = 0;
  gLohko.fKeyKalSu = 0;
  const std::int32_t uusiAvain = uudet.lisaa(gLohko, gLohkonNaytteet, k, vanhaVersio);

  for (const clsKartanAvaimet& l : liitokset) {
    if (l.lFKeyLohko != vanhaAvain) continue;
    if (!LisaaKartanLiitos(siirretyt, uusiAvain, l.sKartanPolkunimi, l.sFKeyPolygon))
      throw Keskeytys{};
    break;
  }
}

void tiedote(const QString& teksti, int ohje = 0) {
  ui::Message m;
  m.text = teksti;
  m.icon = ui::Icon::Information;
  m.helpContext = ohje;
  ui::showMessage(m);
}

// Whether last year's plan still opens as a plan with its links: another
// program may have put something else at its name while a question was up.
// What stands there instead is told, naming it; the new plan stays whole.
bool vanhaOnSuunnitelma(const QString& vanha) {
  try {
    db::Database d(vanha);
    if (d.tableExists(QStringLiteral("KARTANAVAIMET"))) return true;
    IlmoitaEiSuunnitelmaa(vanha);
  } catch (const Error& e) {
    if (!IlmoitaAvaamatonSuunnitelma(e, vanha)) throw;
  }
  return false;
}

std::int16_t siirra(const QString& vanha, const QString& uusi, bool lannanTiedot, bool vanhaVersio,
                    QString& tilanNimi, QString& vuosi, const std::function<void()>& kokonainen) {
  try {
    int tila = 0;
    std::vector<std::int32_t> avaimet;
    try {
      db::Database vanhaDb(vanha);
      db::Recordset lohkot = vanhaDb.openTable(QStringLiteral("LOHKOT"));
      // A plan the open refuses as damaged inside is refused here in the
      // open's words, before any row of it is read or anything written: its
      // rows would come over short, and its links would be dropped from a
      // file the user must mend first.
      if (IlmoitaJosVioittunut(vanha)) return 0;
      // Only the key column, read in one pass.
      if (!lohkot.eof())
        for (const db::Value& avain : lohkot.columnValues(QStringLiteral("keyLohko")))
          avaimet.push_back(avain.toInt32());
      const QString kartta = QStringLiteral("KARTANAVAIMET");
      if (vanhaDb.tableExists(kartta) && vanhaDb.openTable(kartta).recordCount() > 0) {
        tila = SiirretaankoKartanLiitokset();
        if (tila != 1 && tila != 2) return 0;
      }
    } catch (const Error& e) {
      // Nothing is written yet: an old plan that is missing, damaged or no
      // plan at all is named as such.
      if (!IlmoitaAvaamatonSuunnitelma(e, vanha)) throw;
      setCurrentError(e);
      return 0;
    }
    // Its name is opened again from here on: what was put there while the
    // links' question was up is named before anything is written.
    if (tila != 0 && !vanhaOnSuunnitelma(vanha)) return 0;
    if (avaimet.empty()) ui::messageBox(QStringLiteral("Suunnitelmassa ei ole yhtään lohkoa."));

    ui::HourglassGuard tiimalasi;
    colKartanAvaimet liitokset;
    colKartanAvaimet siirretyt;
    if (tila != 0 && !LueSuunnitelmanKartanAvaimet(vanha, liitokset)) {
      clearCurrentError();
      ui::warning(
          QStringLiteral("Karttojen liitoksia ei pystytä lukemaan. Ne on muodostettava "
                         "uudelleen."));
      tila = 2;
      liitokset.clear();
    }
    const bool vanhassaLiitoksia = !liitokset.empty();

    // The new file is written as a whole or not at all.
    db::Database uusiDb(uusi);
    db::Transaction tx(uusiDb);
    // The old plan is only read until the new one is whole: held steady, each
    // read joins this one instead of locking the file row by row.
    std::optional<PlanReadSession> lukukerta(std::in_place, vanha);
    {
      db::Database vanhaDb(vanha);
      VanhaSuunnitelma vanhat(vanhaDb, vanha);
      UudetLohkot uudet(uusiDb);
      for (std::size_t i = 0; i < avaimet.size(); ++i)
        siirraLohko(vanhat, uudet, i, avaimet[i], vanhaVersio, liitokset, siirretyt);
    }

    if (KopioiTilaJaSuunnittelutapa(vanha, uusi) != -1) throw Keskeytys{};
    if (!vanhaVersio) {
      QString tama, ed;
      clearCurrentError();
      const bool luettu = LueTilanMuistiinpanot(vanha, tama, ed);
      clearCurrentError();
      // A plan without a farm row takes no memos; a failed write ends here.
      if (!TallennaTilanMuistiinpanot(uusi, QString(), luettu ? tama : QString()) &&
          currentError().number != 0)
        throw Keskeytys{};
    }
    if (lannanTiedot && SiirraLantalajit(vanha, uusi) != -1) throw Keskeytys{};
    if (tila == 1 && !TallennaKartanAvaimet(uusi, siirretyt)) throw Keskeytys{};

    // A plan without a farm row gives back no name and no year.
    tilanNimi.clear();
    vuosi.clear();
    LueTilanTunnistetiedot(uusi, tilanNimi, vuosi);
    if (MuodostaHistoriatapahtumat(vanha, uusi) == 0)
      tiedote(QStringLiteral("Tarkasta kiertohistoria virheiden varalta."));
    lukukerta.reset();
    tx.commit();
    uusiDb.close();
    if (kokonainen) kokonainen();

    // The old plan gives up its links only now that the new plan is whole;
    // one another running copy holds open is not written: the drop waits.
    // Held from the check to the store.
    db::PlanLock vanhanLukko;
    const bool vanhaPidetty = tila == 1 && db::holdPlanLock(vanhanLukko, vanha);
    // What came to wait for the old plan's links since they were read goes
    // with them to the new plan, and is stored there.
    if (tila == 1 && !siirretyt.empty()) {
      SiirraOdottavat(vanha, uusi);
      TallennaOdottavatKartanAvaimet(uusi);
    }
    if (tila == 1 && !vanhaPidetty) {
      QStringList kartat;
      for (const clsKartanAvaimet& l : liitokset)
        if (!kartat.contains(l.sKartanPolkunimi)) kartat << l.sKartanPolkunimi;
      for (const QString& kartta : kartat) OdotaKartanPudotusta(vanha, {kartta, {}, true});
      if (!kartat.isEmpty())
        ui::information(
            ToisenKopionSuunnitelma(vanha, QStringLiteral("Sen karttojen liitosten poisto")));
    } else if (tila == 1 && vanhaOnSuunnitelma(vanha) &&
               !TallennaKartanAvaimet(vanha, colKartanAvaimet{})) {
      throw Keskeytys{};
    }
    if (tila == 1) {
      if (!siirretyt.empty())
        tiedote(QStringLiteral("1)  Kartta on siirretty uuden suunnitelman käyttöön. Älä liitä "
                               "samaa karttaa vanhaan suunnitelmaan.\r2)  Poista tarvittaessa "
                               "kartalle tehdyt edellisen vuoden viljelymuisiinpanot.\r\r"
                               "Ohje: paina F1"),
                5510);
    } else if (tila == 2 && vanhassaLiitoksia) {
      tiedote(QStringLiteral("Kartta on jätetty entisen suunnitelman käyttöön. Älä liitä samaa "
                             "karttaa uuteen suunnitelmaan.\rOhje: paina F1"),
              5510);
    }
    return -1;
  } catch (const Keskeytys&) {
    return 0;
  } catch (const Error& e) {
    setCurrentError(e);
    NaytaVirhe(QStringLiteral("Uusi suunnitelma"), e);
    return 0;
  }
}

}  // namespace

bool onkoVanhaVersio(const QString& polku) {
  const QString loppu = polku.right(3).toLower();
  return loppu == QLatin1String("s70") || loppu == QLatin1String("s80");
}

std::int16_t TeeSeuraavanVuodenSuunnitelma(const QString& vanha, const QString& uusi,
                                           bool lannanTiedot, QString& tilanNimi, QString& vuosi,
                                           const std::function<void()>& kokonainen) {
  return siirra(vanha, uusi, lannanTiedot, false, tilanNimi, vuosi, kokonainen);
}

std::int16_t TeeSeuraavanVuodenSuunnitelmaVanhasta(const QString& vanha, const QString& uusi,
                                                   bool /*lannanTiedot*/, QString& tilanNimi,
                                                   QString& vuosi,
                                                   const std::function<void()>& kokonainen) {
  // The manure types of an older version are never carried.
  return siirra(vanha, uusi, false, true, tilanNimi, vuosi, kokonainen);
}

std::int16_t KopioiTilaJaSuunnittelutapa(const QString& vanha, const QString& uusi) {
  try {
    const bool vanhaVersio = onkoVanhaVersio(vanha);
    bool kopioitu = false;
    {
      db::Database vanhaDb(vanha);
      db::Database uusiDb(uusi);
      const QString vuosi = KysyUusiVuosi();
      kopioitu = KopioiTilatiedot(vanhaDb, uusiDb, vuosi);
    }
    if (!kopioitu) {
      NaytaLevyvirhe();
      return 0;
    }
    QString tapa;
    bool kotElain = false;
    std::int16_t vahennetty = 0, laaja = 0;
    const bool luettu = vanhaVersio ? LueSuunnittelutapa(vanha, tapa, kotElain)
                                    : LueSuunnittelutavat(vanha, tapa, kotElain, vahennetty, laaja);
    if (!luettu) {
      clearCurrentError();
      tapa.clear();
      kotElain = false;
      vahennetty = laaja = 0;
    }
    if (tapa != kTarkennettu) {
      ui::warning(
          QStringLiteral("Edellisen version suunnittelutapa on \"Perustuen mukainen\". Koska vain "
                         "tarkennettu suunnittelu on mahdollista, niin ohjelma korjaa sen muotoon "
                         "\"Tarkennettu\".\r\rTarkista valikosta PERUSTIEDOT (- TILATIEDOT), onko "
                         "kysymyksessä KOTIELÄINTILA, jolla voidaan käyttää lannan "
                         "P-poikkeusta, ja onko lisätoimenpide \"vähennetty lannoitus\" "
                         "valittu."));
      tapa = kTarkennettu;
    }
    IlmoitaPuuttuvaLisatoimenpide(vahennetty, laaja);
    clearCurrentError();
    if (!TallennaSuunnittelutapa(uusi, tapa, kotElain, vahennetty, laaja)) {
      // A failed write has shown the disk-error box and ends the roll-over;
      // a missing farm row is only told.
      if (currentError().number != 0) return 0;
      ui::information(QStringLiteral(
          "Koko tilan suunnittelutapaa ei voitu tallentaa. Korjaa se tilatiedoista."));
    }
    return -1;
  } catch (const Error& e) {
    setCurrentError(e);
    NaytaLevyvirhe();
    return 0;
  }
}

std::int16_t SiirraLantalajit(const QString& vanha, const QString& uusi) {
  std::int16_t tulos = 0;
  try {
    if (LueLantalajit(vanha)) {
      QString luettelo;
      int maara = 0;
      for (const tLantalaji& l : gLantalajit) {
        if (l.nimi.trimmed() == QLatin1String("-") || l.PnHyvaksikayttoPros != 75) continue;
        ++maara;
        luettelo += l.nimi + QStringLiteral(", P:n hyväksikäyttö ") +
                    text::str(l.PnHyvaksikayttoPros) + QStringLiteral("%\n");
      }
      if (maara > 0 &&
          ui::askYes(QStringLiteral("Luettelosta löytyi ") + text::str(maara) +
                         QStringLiteral(" lantanimikettä, joissa P:n hyväksikäyttö on 75%. "
                                        "Pitäisi olla 85%. Korjataanko nämä luvut "
                                        "oikeiksi?\n\n") +
                         luettelo,
                     ui::Icon::Warning)) {
        for (tLantalaji& l : gLantalajit)
          if (l.PnHyvaksikayttoPros == 75) l.PnHyvaksikayttoPros = 85;
      }
      for (tLantalaji& l : gLantalajit) l.aloitusvarastoM3 = l.varastoM3 = l.kaytettyM3 = 0;
      tulos = TallennaLantalajit(uusi) ? -1 : 0;
    }
  } catch (const Error& e) {
    setCurrentError(e);
    ui::warning(QStringLiteral("Virhe lantaa siirrettäessä."));
    tulos = 0;
  }
  NaytaVaroitus();
  return tulos;
}

}  // namespace ralvo
