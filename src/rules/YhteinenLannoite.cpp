// SPDX-License-Identifier: MIT
#include "rules/YhteinenLannoite.h"

#include <algorithm>
#include <cmath>

#include "frame/PERUS.h"
#include "plandb/Tulosterivit.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/basTIEDOSTOT_naytteet.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "platform/Error.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "rules/LANNOITA_taulukot.h"
#include "rules/lannoita2007.h"

namespace ralvo {

// Takes a crop entry and the soil samples of several parcels to one area-weighted P and K need,
// keeps the rows planned from it and turns them into report lines. NaytteenPKTarve gives the need
// of a single sample and LaskeKeskitarve averages over them. YhteisetSuunnitelmat holds the rows,
// and its totals are worked out anew at each call. The report passes through shared buffers:
// MuodostaPikaraportti must have filled gTulosterivit before TallennaPikaraportti copies it into
// gTulosterivit5 and stores that. Most failures are thrown as Error, while LueLohkonNaytteetDBsta
// catches them and shows the disk-error box.
bool PilkoJono(const QString& lahde, QString& tulos1, QString& tulos2, QString& tulos3) {
  const qsizetype eka = lahde.indexOf(u'/');
  const qsizetype toka = eka < 0 ? -1 : lahde.indexOf(u'/', eka + 1);
  if (toka < 0) {
    tulos1.clear(), tulos2.clear(), tulos3.clear();
    return false;
  }
  tulos1 = lahde.left(eka);
  tulos2 = lahde.mid(eka + 1, toka - eka - 1);
  tulos3 = lahde.mid(toka + 1);
  return true;
}

// Built once and returned by reference, so the pointers HaePikaKasvi hands out stay valid while
// the program runs.
const std::array<tPikaKasvi, 15>& PikaKasvit() {
  static const std::array<tPikaKasvi, 15> kasvit{{
      {u"Ohra", false, 0, 0, 0},
      {u"Kaura", false, 0, 0, 0},
      {u"Vehnä", false, 0, 0, 0},
      {u"Mallasohra", false, 0, 0, 0},
      {u"Rypsi", false, 0, 0, 0},
      {u"2x s.rehu 1.lannoite", true, 2, 0, 1},
      {u"2x s.rehu 2.lannoite", true, 2, 0, 2},
      {u"3x s.rehu 1.lannoite", true, 3, 0, 1},
      {u"3x s.rehu 2.lannoite", true, 3, 0, 2},
      {u"3x s.rehu 3.lannoite", true, 3, 0, 3},
      {u"2x niittonurmi 1.lannoite", true, 2, 2, 1},
      {u"2x niittonurmi 2.lannoite", true, 2, 2, 2},
      {u"3x laidun 1.lannoite", true, 3, 1, 1},
      {u"3x laidun 2.lannoite", true, 3, 1, 2},
      {u"3x laidun 3.lannoite", true, 3, 1, 3},
  }};
  return kasvit;
}

const tPikaKasvi* HaePikaKasvi(const QString& nimi) {
  for (const tPikaKasvi& k : PikaKasvit()) {
    if (nimi == QString::fromUtf16(k.nimi)) return &k;
  }
  return nullptr;
}

namespace {

// The application's part of a three-part text as a number; a text that
// cannot be split is an error of the caller's operation.
int pikaKerranOsa(const QString& jono, int kerta) {
  // kerta counts from 1 and indexes osat directly, so it must be 1 to 3. The cereal entries carry
  // 0 and must not get here; NaytteenPKTarve returns before that.
  QString osat[3];
  if (!PilkoJono(jono, osat[0], osat[1], osat[2])) {
    throw Error(5, QStringLiteral("Virheellinen arvo: ") + jono);
  }
  return static_cast<int>(text::val(osat[kerta - 1]));
}

}  // namespace

bool NaytteenPKTarve(const tPikaKasvi& kasvi, const clsViljavuusnayte& nayte, int& p, int& k) {
  const QString nimi = QString::fromUtf16(kasvi.nimi);
  // Cereals get plain numbers from their limit functions, so this branch has no -1 to test and
  // always succeeds.
  if (!kasvi.nurmi) {
    p = HaeViljanPRaja(nayte.naytP, nimi);
    k = HaeYleinenKRaja(nayte.naytK);
    return true;
  }
  const short ryhma = HaeLannoitusMaalajiryhma(nayte.naytMaalaji);
  short yhteensa = 0;
  QString saanto;
  const QString pJono =
      HaeNurmenPRaja(nayte.naytP, QStringLiteral("Monivuotinen nurmi"), kasvi.niittoja,
                     kasvi.tuotantomuoto, false, yhteensa, saanto);
  const QString kJono =
      HaeNurmenKRaja(nayte.naytK, kasvi.niittoja, 2, ryhma, kasvi.tuotantomuoto, false);
  const int pOsa = pikaKerranOsa(pJono, kasvi.kerta);
  const int kOsa = pikaKerranOsa(kJono, kasvi.kerta);
  // Tested on both parts before either result is written, so a missing K value does not leave a
  // new P behind.
  if (pOsa == -1 || kOsa == -1) return false;
  p = pOsa, k = kOsa;
  return true;
}

PikaTarve LaskeKeskitarve(const tPikaKasvi& kasvi, const std::vector<tPikaLohko>& lohkot, int& p,
                          int& k) {
  double alat = 0, pSumma = 0, kSumma = 0;
  for (const tPikaLohko& lohko : lohkot) {
    for (const clsViljavuusnayte& nayte : lohko.naytteet) {
      int np = 0, nk = 0;
      // One sample without a value ends the whole calculation; it is not skipped, as the mean
      // would then cover only part of the group.
      if (!NaytteenPKTarve(kasvi, nayte, np, nk)) return PikaTarve::EiTarvetta;
      alat += lohko.ala;
      pSumma += lohko.ala * np;
      kSumma += lohko.ala * nk;
    }
  }
  // Checked before dividing: parcels without samples (or of no area) give no mean.
  if (alat == 0) return PikaTarve::EiNaytteita;
  p = static_cast<int>(text::roundFigure(pSumma / alat));
  k = static_cast<int>(text::roundFigure(kSumma / alat));
  return PikaTarve::Ok;
}

double PikaLohkonAla(db::Database& d, std::int32_t avain) {
  db::Recordset rs =
      d.openQuery(QStringLiteral("SELECT Pala FROM LOHKOT WHERE keyLohko=?"), {avain});
  // An unknown parcel and an empty area both give 0, which LaskeKeskitarve then counts with no
  // weight.
  if (rs.eof()) return 0;
  const db::Value ala = rs.field(QStringLiteral("Pala")).value();
  return ala.isNull() ? 0 : text::shownDecimal(float(ala.toDouble()));
}

QString PikaRivinNimi(const QString& rivi) {
  const qsizetype i = rivi.indexOf(u'[');
  return (i < 0 ? rivi : rivi.left(i)).trimmed();
}

bool LueLohkonNaytteetDBsta(db::Database& d, std::int32_t vlLohkonAvain,
                            clsColLohkonNaytteet& rcolKaikkiNaytteet) {
  // Emptied before the query, so samples of an earlier parcel cannot remain. After an error it may
  // hold the samples read up to that point.
  rcolKaikkiNaytteet = clsColLohkonNaytteet();
  try {
    db::Recordset rs = d.openQuery(
        QStringLiteral("SELECT * FROM NAYTTEET WHERE fKeyLohko=? ORDER BY rowid"), {vlLohkonAvain});
    for (; !rs.eof(); rs.moveNext()) {
      auto nayte = std::make_shared<clsViljavuusnayte>();
      bool luettu = false;
      LueNayte(luettu, rs, *nayte);
      // A single unreadable or refused sample fails the whole read through the catch below, so a
      // mean is not taken from half the samples.
      if (!luettu || !rcolKaikkiNaytteet.LisaaNayte(nayte)) {
        throw Error(3021, QStringLiteral("Näytettä ei voitu lukea."));
      }
    }
    return true;
  } catch (const Error& e) {
    // NaytaLevyvirhe takes no argument, so the error is made current before the call.
    setCurrentError(e);
    NaytaLevyvirhe();
    return false;
  }
}

QString YhteisetSuunnitelmat::lisaa(clsYhteinenLannoite rivi) {
  // The counter only grows, so a removed key is not given out again: after a1 and a2, removing a2
  // makes the next row a3. A key already in the row is overwritten.
  rivi.sAvainJoukossa = QStringLiteral("a") + QString::number(seuraava_++);
  rivit_.push_back(rivi);
  tulostettu_ = false;
  return rivit_.back().sAvainJoukossa;
}

bool YhteisetSuunnitelmat::poista(const QString& avain) {
  for (auto it = rivit_.begin(); it != rivit_.end(); ++it) {
    if (it->sAvainJoukossa == avain) {
      // erase invalidates the iterator, so the loop must end here. The printed flag is left as it
      // was.
      rivit_.erase(it);
      return true;
    }
  }
  return false;
}

// The pointer goes into the vector and holds only until the next lisaa or poista.
const clsYhteinenLannoite* YhteisetSuunnitelmat::hae(const QString& avain) const {
  for (const clsYhteinenLannoite& r : rivit_) {
    if (r.sAvainJoukossa == avain) return &r;
  }
  return nullptr;
}

// Rows are grouped by fertilizer key, and the name comes from the first row of the group. Rounding
// at each step can change the total: two rows of 123.4 kg give 123, then 246.4 and so 246, while
// the plain sum 246.8 would give 247.
std::vector<clsYhteinenLannoite> YhteisetSuunnitelmat::summat() const {
  std::vector<clsYhteinenLannoite> summat;
  for (const clsYhteinenLannoite& r : rivit_) {
    const double kg = r.dLannoitettaKgHa * r.dLohkonAla;
    auto it = std::find_if(summat.begin(), summat.end(), [&](const clsYhteinenLannoite& s) {
      return s.lLannoitteenIndeksi == r.lLannoitteenIndeksi;
    });
    if (it == summat.end()) {
      clsYhteinenLannoite s;
      s.sLannoite = r.sLannoite;
      s.lLannoitteenIndeksi = r.lLannoitteenIndeksi;
      s.dLannoitettaKgHa = text::clng(kg);
      summat.push_back(s);
    } else {
      it->dLannoitettaKgHa = text::clng(it->dLannoitettaKgHa + kg);
    }
  }
  return summat;
}

QString SummanTeksti(const clsYhteinenLannoite& summa) {
  return summa.sLannoite + QStringLiteral(", ") +
         text::format(PyoristaKymmeniin(summa.dLannoitettaKgHa), QStringLiteral("0")) +
         QStringLiteral(" kg");
}

void MuodostaPikaraportti(const YhteisetSuunnitelmat& suunnitelmat) {
  gTulosterivit.clear();
  LisaaTulosterivi({}, {}, {}, {});
  for (const clsYhteinenLannoite& r : suunnitelmat.rivit()) {
    LisaaTulosterivi(r.sLohkonNimi, r.sKasvi, r.sLannoite,
                     QString::number(r.dLannoitettaKgHa) + QStringLiteral(" kg/ha"));
  }
  LisaaTulosterivi({}, {}, {}, {});
  LisaaTulosterivi(QStringLiteral("*** Lannoitteita yhteensä ***"), {}, {}, {});
  for (const clsYhteinenLannoite& s : suunnitelmat.summat()) {
    LisaaTulosterivi(SummanTeksti(s), {}, {}, {});
  }
}

bool TallennaPikaraportti(const QString& dbPolku) {
  // A name of 20 and an analysis of 12 characters exceed the 25 of a column,
  // and an analysis cut short reads as another product.
  gTulosterivit5.clear();
  for (const tTulosterivi& r : gTulosterivit) {
    // "Salpietari 27-0-1" is split into "Salpietari" and "27-0-1". Empty lines, the heading and
    // the totals have nothing in column 3, so they take the first branch with an empty fifth
    // column.
    const qsizetype vali = r.sarake3.lastIndexOf(u' ');
    if (vali < 0)
      LisaaTulosterivi5(r.sarake1, r.sarake2, r.sarake3, r.sarake4, {});
    else
      LisaaTulosterivi5(r.sarake1, r.sarake2, r.sarake3.left(vali), r.sarake4,
                        r.sarake3.mid(vali + 1));
  }
  // The result is held back so that gTulosterivit5 is emptied after a failed save as well.
  const bool tallennettu = TallennaYhteenveto5(dbPolku);
  gTulosterivit5.clear();
  return tallennettu;
}

}  // namespace ralvo
