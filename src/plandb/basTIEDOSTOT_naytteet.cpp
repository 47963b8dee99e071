// SPDX-License-Identifier: MIT
#include "plandb/basTIEDOSTOT_naytteet.h"

#include "plandb/MissingRow.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "platform/Error.h"

namespace ralvo {
namespace {

// Moves soil samples between the NAYTTEET table and a sample collection, one row per sample.
// Reading queries the parcel's rows and passes each through LueNayte; storing walks the collection
// and passes each sample through TallennaNayterivi, so the column lists of the two must stay in
// step. Storing only adds rows, so replacing a parcel's samples takes a PoistaLohkonNaytteet call
// before it. The functions that take a parcel key run inside runPlanOperation, and
// LueLohkonNaytteet and TallennaLohkonNaytteet work on the shared gLohkonNaytteet.
const QString kNaytteet = QStringLiteral("NAYTTEET");

}  // namespace

// Catches the read error itself and answers through onnistui, so the caller must test that flag
// before using the sample.
void LueNayte(bool& onnistui, db::Recordset& rs, clsViljavuusnayte& nayte) {
  try {
    // The columns go into a local sample first: a conversion that fails halfway, say at JankonpH,
    // leaves the caller's object as it was.
    clsViljavuusnayte n;
    const auto teksti = [&](const char* sarake) {
      return rs.field(QString::fromLatin1(sarake)).toText();
    };
    n.naytFkeyLohko = rs.field(QStringLiteral("fKeyLohko")).toInt32();
    n.naytNroLohkolla = rs.field(QStringLiteral("nroLohkolla")).toInt32();
    n.naytOnPaanayte = rs.field(QStringLiteral("onPaanayte")).toBool();
    n.naytNumero = teksti("Numero");
    n.naytTunniste = teksti("tunniste");
    n.naytmKerPaks = rs.field(QStringLiteral("MKerPaks")).toInt16();
    n.naytMultavuus = teksti("Multavuus");
    n.naytMaalaji = teksti("Maalaji");
    n.naytMaalEtuliite = teksti("MaalEtuliite");
    n.naytJankonMaalaji = teksti("JankonMaalaji");
    // Held as a number, unlike pH, Ca and the others below, which are carried as text;
    // TallennaNayterivi writes back the same types.
    n.naytJankonpH = rs.field(QStringLiteral("JankonpH")).toDouble();
    n.naytpHarvo = teksti("pHarvo");
    n.naytpH = teksti("pH");
    n.naytCaPit = teksti("CaPit");
    n.naytCa = teksti("Ca");
    n.naytPPit = teksti("PPit");
    n.naytP = teksti("p");
    n.naytKPit = teksti("KPit");
    n.naytK = teksti("k");
    n.naytMgPit = teksti("MgPit");
    n.naytMg = teksti("Mg");
    n.naytCuPit = teksti("CuPit");
    n.naytCu = teksti("Cu");
    n.naytBPit = teksti("BPit");
    n.naytB = teksti("B");
    n.naytMnPit = teksti("MnPit");
    n.naytMn = teksti("Mn");
    n.naytZnPit = teksti("ZnPit");
    n.naytZn = teksti("Zn");
    nayte = n;
    onnistui = true;
  } catch (const Error& e) {
    setCurrentError(e);
    NaytaLevyvirhe();
    onnistui = false;
  }
}

// Fills a pending row only: the caller calls addNew before it, and on a no must drop the
// half-filled row with cancelUpdate, as saveParcelSamples does.
bool TallennaNayterivi(const clsViljavuusnayte& n, db::Recordset& rs) {
  try {
    const auto aseta = [&](const char* sarake, const db::Value& arvo) {
      rs.field(QString::fromLatin1(sarake)) = arvo;
    };
    aseta("fKeyLohko", n.naytFkeyLohko);
    aseta("nroLohkolla", n.naytNroLohkolla);
    aseta("onPaanayte", n.naytOnPaanayte);
    aseta("Numero", n.naytNumero);
    aseta("tunniste", n.naytTunniste);
    aseta("MKerPaks", n.naytmKerPaks);
    aseta("Multavuus", n.naytMultavuus);
    aseta("Maalaji", n.naytMaalaji);
    aseta("MaalEtuliite", n.naytMaalEtuliite);
    aseta("JankonMaalaji", n.naytJankonMaalaji);
    aseta("JankonpH", n.naytJankonpH);
    aseta("pHarvo", n.naytpHarvo);
    aseta("pH", n.naytpH);
    aseta("CaPit", n.naytCaPit);
    aseta("Ca", n.naytCa);
    aseta("PPit", n.naytPPit);
    aseta("p", n.naytP);
    aseta("KPit", n.naytKPit);
    aseta("k", n.naytK);
    aseta("MgPit", n.naytMgPit);
    aseta("Mg", n.naytMg);
    aseta("CuPit", n.naytCuPit);
    aseta("Cu", n.naytCu);
    aseta("BPit", n.naytBPit);
    aseta("B", n.naytB);
    aseta("MnPit", n.naytMnPit);
    aseta("Mn", n.naytMn);
    aseta("ZnPit", n.naytZnPit);
    aseta("Zn", n.naytZn);
    return true;
  } catch (const Error& e) {
    setCurrentError(e);
    NaytaLevyvirhe();
    return false;
  }
}

bool readParcelSamples(const QString& dbPolku, std::int32_t avain, clsColLohkonNaytteet& naytteet) {
  return runPlanOperation(dbPolku, FailureReport::diskError(), [&](db::Database& d) {
    // In stored order, as a read of the whole table would meet them.
    db::Recordset rs = d.openQuery(
        QStringLiteral("SELECT * FROM NAYTTEET WHERE fKeyLohko=? ORDER BY rowid"), {avain});
    if (rs.bof() && rs.eof()) {
      // Every parcel keeps at least its main sample.
      return reportMissingRow();
    }
    for (; !rs.eof(); rs.moveNext()) {
      // A new object for each row, since the collection is handed the pointer; one reused object
      // could make several entries show the last row read.
      auto nayte = std::make_shared<clsViljavuusnayte>();
      bool luettu = false;
      LueNayte(luettu, rs, *nayte);
      // Stops at the first row that cannot be read or added; nothing here takes back the samples
      // appended before it.
      if (!luettu || !naytteet.LisaaNayte(nayte)) {
        return reportMissingRow();
      }
    }
    return true;
  });
}

bool LueLohkonNaytteet(const QString& dbPolku, std::int32_t avain) {
  return readParcelSamples(dbPolku, avain, gLohkonNaytteet);
}

bool PoistaLohkonNaytteet(const QString& dbPolku, std::int32_t avain) {
  return runPlanOperation(dbPolku, FailureReport::diskError(), [&](db::Database& d) {
    d.execute(QStringLiteral("DELETE FROM NAYTTEET WHERE fKeyLohko=?"), {avain});
    return true;
  });
}

bool saveParcelSamples(const QString& dbPolku, std::int32_t avain, clsColLohkonNaytteet& naytteet) {
  return runPlanOperation(dbPolku, FailureReport::diskError(), [&](db::Database& d) {
    db::Recordset rs = d.openTable(kNaytteet);
    const int lkm = naytteet.naytteidenLkm();
    // The collection counts from 1, so with three samples i takes 1, 2 and 3.
    for (int i = 1; i <= lkm; ++i) {
      const NayteRef nayte = naytteet.LueNayteIndeksilla(i);
      if (!nayte) {
        return reportMissingRow();
      }
      // Set on the collection's sample before its row is written, so samples already passed keep
      // the new key even if a later one fails.
      nayte->naytFkeyLohko = avain;
      rs.addNew();
      if (!TallennaNayterivi(*nayte, rs)) {
        rs.cancelUpdate();
        return reportMissingRow();
      }
      rs.update();
    }
    return true;
  });
}

bool TallennaLohkonNaytteet(const QString& dbPolku, std::int32_t avain) {
  return saveParcelSamples(dbPolku, avain, gLohkonNaytteet);
}

}  // namespace ralvo
