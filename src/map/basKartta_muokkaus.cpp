// SPDX-License-Identifier: MIT
#include "map/basKartta_muokkaus.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <cmath>
#include <set>

#include "map/KuvionAvain.h"
#include "map/basKartta.h"
#include "map/basKartta_kerrokset.h"
#include "platform/Error.h"
#include "platform/cad/CadCanvas.h"
#include "platform/cad/DrawingTable.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"

namespace ralvo {

// Picks, reshapes, flashes, deletes and formats figures already stored in a map table. Most
// operations open the table in work slot 1, walk or seek its records, write, and leave the slot
// again through suljeMuokattava; errors become messages and an empty, false or negative result.
// Records with SECTION "E" describe a figure and those with "P" its corners, tied together by ID.
// Layers are matched by their IDs, so names are turned into IDs first. Functions with an avaaItse
// flag can also run on a table the caller has open, which the caller then closes.
std::function<void(int ms)> gKuvionVilkutusTauko = [](int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) {
    // Events are handled during the wait so that the window stays alive, which means that other
    // handlers can run in the middle of a flash. The short sleep keeps the loop from using a full
    // processor core.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(5);
  }
};

namespace {

const QString kMuokkausKartta = QStringLiteral("Kartta");

// Errors are swallowed because this is the last step of operations whose result is already
// decided; a failure here must not replace that result or leave the function as an exception.
void suljeMuokattava(cad::CadCanvas& kartta) {
  try {
    kartta.SelectWorkSlot(1);
    kartta.UseTable({});
  } catch (const Error&) {
  }
}

// The IDs of the named layers that exist.
QStringList kerrostenTunnukset(const QString& taulu, cad::CadCanvas& kartta,
                               const QStringList& kerrokset) {
  QStringList tunnukset;
  for (const QString& k : kerrokset) {
    // Unknown names are dropped, so the result can be shorter than the input and its positions
    // need not match the names. An empty list tells the caller that there is nothing to work on.
    const QString t = KerroksenTunnusNimella(taulu, k, kartta);
    if (!t.isEmpty()) tunnukset << t;
  }
  return tunnukset;
}

}  // namespace

namespace {

// Asks a point and hands every entity record under it, in the canvas's
// order, to the visitor: the pick's count, -1 when cancelled or on an error.
int poimiPisteesta(cad::CadCanvas& kartta, const QString& ohje,
                   const std::function<void(const QString&)>& opaste,
                   const std::function<bool(cad::CadCanvas&)>& lisaa) {
  // The result stays -1 until a point is given, which keeps a cancelled pick apart from a pick
  // that found nothing, 0.
  int tulos = -1;
  try {
    if (opaste) opaste(ohje);
    double x = 0, y = 0;
    kartta.GetPoint(QStringLiteral("Vasen=valitse kohde, oikea=peruuta"), x, y);
    if (kartta.GetLastInputCode() == 13) {
      tulos = 0;
      kartta.SetPickFilter(6);
      // The search starts from record 0, and each further pick continues from the record just
      // found. The visitor must therefore leave the canvas on that record, or the walk would go on
      // from the wrong place.
      kartta.PickAt(x, y, 0);
      while (kartta.IsFound()) {
        // Only records that the visitor accepts are counted, so the count equals the number of
        // entries the visitors here put in their lists.
        if (lisaa(kartta)) ++tulos;
        kartta.PickAt(x, y, kartta.GetRecordNumber());
      }
    }
  } catch (const Error& e) {
    NaytaVirhe(kMuokkausKartta, e);
    // An error turns the result to -1 even after some records were visited; the caller's list may
    // then be partly filled and should be judged by the count, not by its size.
    tulos = -1;
  }
  // The table was opened by the caller but is released here, on every outcome. A caller that goes
  // on editing has to open it again.
  suljeMuokattava(kartta);
  if (opaste) opaste({});
  return tulos;
}

// Field values are trimmed so that padding does not upset comparisons with keys, layer IDs and
// section letters.
QString kentta(cad::CadCanvas& kartta, const char* nimi) {
  return kartta.GetField(QLatin1String(nimi)).trimmed();
}

}  // namespace

int KuviotPisteessa(const QString& taulu, cad::CadCanvas& kartta,
                    std::vector<KuvioPisteessa>& kuviot,
                    const std::function<void(const QString&)>& opaste) {
  kuviot.clear();
  if (!AvaaKarttataulu(taulu, 1, kartta)) {
    ui::information(QStringLiteral("Tietoja ei voida hakea."));
    return 0;
  }
  return poimiPisteesta(
      kartta, QStringLiteral("Valitse kohde napsauttamalla vasemmalla painikkeella"), opaste,
      [&](cad::CadCanvas& k) {
        // The values are copied out now because the table is closed when the pick returns. A VY2
        // text that is not a number becomes 0.
        kuviot.push_back({kentta(k, "SECTION"), kentta(k, "ID"), kentta(k, "DESCR"),
                          kentta(k, "LAYER"), kentta(k, "VY2").toDouble()});
        return true;
      });
}

// A table that cannot be opened gives -1, like a cancelled pick. KorjaaKuvio asks again on 0, so a
// 0 here would keep it asking about a table it cannot read.
int KerroksenKuviotPisteessa(const QString& taulu, cad::CadCanvas& kartta,
                             std::vector<KerroksenKuvio>& kuviot, const QString& tunnus,
                             const std::function<void(const QString&)>& opaste) {
  kuviot.clear();
  if (!AvaaKarttataulu(taulu, 1, kartta)) {
    ui::information(QStringLiteral("Tietoja ei voida hakea."));
    return -1;
  }
  return poimiPisteesta(
      kartta, QStringLiteral("Valitse kohde napsauttamalla sitä vasemmalla painikkeella"), opaste,
      [&](cad::CadCanvas& k) {
        // Figures of other layers are turned down and not counted, so a click on a parcel that
        // also hits an obstacle yields only the layer asked for.
        if (kentta(k, "LAYER") != tunnus.trimmed()) return false;
        kuviot.push_back({kentta(k, "ID"), kentta(k, "LAYER"), kentta(k, "VY2").toDouble(),
                          kentta(k, "VX2").toDouble()});
        return true;
      });
}

// Moves corners of one figure in two stages: first the figure is picked, again and again until a
// click hits one, then corners are moved until the user ends. Returns the figure's key once at
// least one corner was moved. peruttu becomes true when the user backs out before the first move.
QString KorjaaKuvio(const QString& taulu, const QString& kerros, cad::CadCanvas& kartta,
                    bool& peruttu, bool naytaMitat, const Kuviotekstit& tekstit) {
  const auto opaste = [&](const QString& t) {
    if (tekstit.opaste) tekstit.opaste(t);
  };
  bool avaa = true;
  QString tunnus;
  try {
    tunnus = HaeKerroksenTunnus(taulu, kerros, kartta, avaa);
  } catch (const Error&) {
  }
  if (tunnus.isEmpty()) return {};
  const bool lohko = kerros.trimmed() == kLohkot;
  const QString sana = lohko ? QStringLiteral("lohkoa") : QStringLiteral("estettä");
  QString avain;
  for (;;) {
    opaste(QStringLiteral("Valitse hiirellä muutettava ") +
           (lohko ? QStringLiteral("lohko.") : QStringLiteral("este.")));
    std::vector<KerroksenKuvio> kuviot;
    const int n = KerroksenKuviotPisteessa(taulu, kartta, kuviot, tunnus);
    if (n < 0) {
      peruttu = true;
      opaste({});
      return {};
    }
    if (n > 0) {
      size_t pienin = 0;
      // Where figures overlap the one with the smallest VY2, its area, is taken, so that a small
      // figure inside a larger one can be reached. Equal areas keep the first.
      for (size_t i = 1; i < kuviot.size(); ++i)
        if (kuviot[i].vy2 < kuviot[pienin].vy2) pienin = i;
      avain = kuviot[pienin].id;
      break;
    }
    ui::warning(QStringLiteral("Osoittamassasi pisteessä ei ole ") + sana +
                QStringLiteral("\r\nOsoita uudestaan tai muuta toiminnon kohdetta."));
  }
  // The pick released the table, so it is opened again for the flashing and the corner edits.
  if (!AvaaKarttataulu(taulu, 1, kartta)) {
    opaste({});
    return {};
  }
  QString tulos;
  try {
    VilkutaKuviota(2, avain, kartta);
    opaste(QStringLiteral("Valitse hiirellä kulma jota siirretään"));
    double x = 0, y = 0;
    kartta.GetPoint(QStringLiteral("Vasen=valitse kulma, oikea=peruuta"), x, y);
    peruttu = kartta.GetLastInputCode() != 13;
    while (kartta.GetLastInputCode() == 13 && !peruttu) {
      // The nearest corner; a later one only when strictly nearer. Every
      // corner record counts, wherever the table holds it.
      int lahin = 0;
      double etaisyys = 0;
      for (kartta.GoFirstRecord(); !kartta.IsEndOfTable(); kartta.Skip(1)) {
        if (kentta(kartta, "SECTION") != QLatin1String("P") || kentta(kartta, "ID") != avain)
          continue;
        const double d =
            std::hypot(kentta(kartta, "VX1").toDouble() - x, kentta(kartta, "VY1").toDouble() - y);
        // A lahin of 0 means that no corner has been seen yet, so the first one is taken at any
        // distance. For a click at (0, 0) and corners at (3, 4), (0, 5) and (1, 1), the distances
        // 5, 5 and 1.4 choose the first, keep it on the tie, and then move to the third.
        if (lahin == 0 || d < etaisyys) {
          lahin = kartta.GetRecordNumber();
          etaisyys = d;
        }
      }
      if (lahin > 0) {
        kartta.GoToRecord(lahin);
        const double vx = kentta(kartta, "VX1").toDouble(), vy = kentta(kartta, "VY1").toDouble();
        opaste(QStringLiteral("Osoita hiirellä siirrettävän kulman uusi paikka."));
        kartta.GetPointFrom(QStringLiteral("Vasen=osoita, oikea=peruuta"), x, y, vx, vy, 1);
        const bool annettu = kartta.GetLastInputCode() == 13;
        // Backing out of the first move cancels the whole operation. After a successful move it
        // only drops the current corner, and the user is asked for another.
        if (tulos.isEmpty() && !annettu) {
          peruttu = true;
          break;
        }
        if (annettu) {
          // The figure is drawn with its old corners before the fields change, and again after
          // they hold the new place; the order matters because drawing takes the shape from the
          // table.
          kartta.DrawEntity(avain, 7);
          // The record is chosen again because the fields are written to the current record, which
          // must be the corner and not wherever the drawing ended.
          kartta.GoToRecord(lahin);
          kartta.SetField(QStringLiteral("VX1"), cad::numberText(x));
          kartta.SetField(QStringLiteral("VY1"), cad::numberText(y));
          kartta.DrawEntity(avain, -256);
          kartta.EndPolygon(avain, 2, 0.0, 0.0);
          // The area and perimeter are read from the record that is current after EndPolygon, so
          // nothing that moves the record may come between the two.
          if (naytaMitat)
            KirjoitaMitat(tekstit, kentta(kartta, "VY2").toDouble(),
                          kentta(kartta, "VX2").toDouble());
          tulos = avain;
        }
      }
      opaste(QStringLiteral("Valitse hiirellä siirrettävä kulma "));
      kartta.GetPoint(QStringLiteral("Vasen=valitse kulma, oikea=lopeta"), x, y);
    }
  } catch (const Error& e) {
    NaytaVirhe(kMuokkausKartta, e);
    tulos.clear();
  }
  suljeMuokattava(kartta);
  opaste({});
  return tulos;
}

// Chooses what a click meant when several figures lie under it: a line beats an obstacle and an
// obstacle beats a parcel, since lines and obstacles usually lie on top of a parcel and would be
// out of reach otherwise. With a parcel of 5000 and obstacles of 90 and 40 the result is the
// obstacle of 40. Of several lines the last wins. Without a match indeksi and laji keep their
// values, and only an empty list brings a message.
bool ValitseOsoitettuKuvio(const std::vector<KuvioPisteessa>& kuviot, int& indeksi, QString& laji,
                           const QString& viivat, const QString& esteet, const QString& lohkot) {
  if (kuviot.empty()) {
    ui::warning(QStringLiteral("Kartan kohdetta ei löydy"));
    return false;
  }
  int viiva = -1, este = -1, lohko = -1;
  for (int i = 0; i < int(kuviot.size()); ++i) {
    const KuvioPisteessa& k = kuviot[size_t(i)];
    // Corner records carry the same ID as their figure, so only the "E" record may stand for it.
    if (k.section != QLatin1String("E")) continue;
    if (k.layer == viivat) {
      viiva = i;
    } else if (k.layer == esteet) {
      if (este < 0 || k.vy2 < kuviot[size_t(este)].vy2) este = i;
    } else if (k.layer == lohkot) {
      if (lohko < 0 || k.vy2 < kuviot[size_t(lohko)].vy2) lohko = i;
    }
  }
  if (viiva >= 0) {
    indeksi = viiva;
    laji = QStringLiteral("viiva");
  } else if (este >= 0) {
    indeksi = este;
    laji = QStringLiteral("este");
  } else if (lohko >= 0) {
    indeksi = lohko;
    laji = QStringLiteral("lohko");
  } else {
    return false;
  }
  return true;
}

namespace {

// The figure's own colour (its layer's for 256) and the one it flashes in;
// false for a missing or hidden (negative colour) figure.
bool kuvionVarit(const QString& avain, cad::CadCanvas& kartta, int& vari, int& vilkku,
                 bool* loytyi = nullptr) {
  kartta.SeekKey(QStringLiteral("E") + avain);
  // This is set before the colour is checked, so a hidden figure is reported as found even though
  // the function returns false for it.
  if (loytyi) *loytyi = kartta.IsFound();
  if (!kartta.IsFound()) return false;
  vari = kartta.GetField(QStringLiteral("ECOLOR")).toInt();
  if (vari < 0) return false;
  // The layer's colour replaces 256 in vari, so callers that draw the figure back use the real
  // colour number.
  if (vari == 256) {
    const QString kerros =
        KerroksenNimi(false, {}, kartta, kartta.GetField(QStringLiteral("LAYER")).trimmed());
    int viiva = 0, taytto = 0;
    LueKerroksenMuotoilu(false, kartta, {}, kerros, vari, viiva, taytto);
  }
  // The flash colour has to differ from the figure's own: colour 1 flashes in 4, the others in 1.
  vilkku = vari == 1 ? 4 : 1;
  return true;
}

}  // namespace

// The table must already be open. Each round draws the flash colour and then the figure's own, so
// the figure ends as it began; two rounds with the default pause take about 400 ms. An empty pause
// function is allowed and makes the rounds follow each other at once.
void VilkutaKuviota(int kertaa, const QString& avain, cad::CadCanvas& kartta, bool* loytyi) {
  try {
    int vari = 0, vilkku = 0;
    if (!kuvionVarit(avain, kartta, vari, vilkku, loytyi)) return;
    for (int i = 0; i < kertaa; ++i) {
      kartta.DrawEntity(avain, vilkku);
      if (gKuvionVilkutusTauko) gKuvionVilkutusTauko(100);
      kartta.DrawEntity(avain, vari);
      if (gKuvionVilkutusTauko) gKuvionVilkutusTauko(100);
    }
  } catch (const Error& e) {
    NaytaVirhe(kMuokkausKartta, e);
  }
}

// Returns the colour the caller needs for drawing the figure back after the mark, or -1 when
// nothing was marked and there is nothing to restore.
int MerkitseKuvio(const QString& avain, cad::CadCanvas& kartta) {
  try {
    int vari = 0, vilkku = 0;
    if (!kuvionVarit(avain, kartta, vari, vilkku)) return -1;
    kartta.DrawEntity(avain, vilkku);
    return vari;
  } catch (const Error& e) {
    NaytaVirhe(kMuokkausKartta, e);
    return -1;
  }
}

// With avaaItse false the table must already be open and stays open, which lets PoistaKuvioKysyen
// run the deletion inside its own transaction.
bool PoistaKuvio(bool avaaItse, const QString& taulu, cad::CadCanvas& kartta,
                 const QString& avain) {
  if (avaaItse && !AvaaKarttataulu(taulu, 1, kartta)) return false;
  bool ok = true;
  try {
    // This comes before the deletion, while the figure's records are still in the table.
    MuistaAnnetutAvaimet(kartta);
    kartta.DeleteEntity(QStringLiteral("E"), avain);
    kartta.PackTable();
  } catch (const Error& e) {
    NaytaVirhe(kMuokkausKartta, e);
    ok = false;
  }
  if (avaaItse) suljeMuokattava(kartta);
  return ok;
}

QString PoistaKuvioKysyen(const QString& taulu, cad::CadCanvas& kartta, const QString& avain,
                          const QString& laji, const KuvionPoistonTallennus& tallennus,
                          const QString& lisa) {
  if (!AvaaKarttataulu(taulu, 1, kartta)) return {};
  QString tulos;
  VilkutaKuviota(2, avain, kartta);
  // The figure asked about stays marked while the question waits.
  const int vari = MerkitseKuvio(avain, kartta);
  // The default answer is no, so an accidental Enter does not delete anything.
  const bool kylla = ui::askYes(QStringLiteral("Poistetaanko tämä ") + laji + QStringLiteral("?") +
                                    (lisa.isEmpty() ? QString() : QStringLiteral("\r\r") + lisa),
                                ui::Ask().defaultNo());
  if (kylla) {
    if (!tallennus) {
      if (PoistaKuvio(false, taulu, kartta, avain)) tulos = avain;
    } else {
      // The map deletion is handed over as a function, so the callback decides when it runs in
      // relation to its own saving. It returns true only when both the deletion and the commit
      // succeed; after a failed deletion the transaction ends without a commit.
      const auto kirjoitaKartta = [&] {
        try {
          cad::Transaction tx(kartta);
          return PoistaKuvio(false, taulu, kartta, avain) && tx.commitStored(true);
        } catch (const Error& e) {
          NaytaVirhe(kMuokkausKartta, e);
          return false;
        }
      };
      if (tallennus(avain, kirjoitaKartta)) tulos = avain;
    }
  }
  // When the figure remains, by refusal or failure, its mark is removed by drawing it in its own
  // colour. A negative vari means that it was never marked.
  if (tulos.isEmpty() && vari >= 0) {
    try {
      kartta.DrawEntity(avain, vari);
    } catch (const Error&) {
      // The next redraw shows it in its own colour anyway.
    }
  }
  suljeMuokattava(kartta);
  return tulos;
}

namespace {

// The IDs of the named layers, with the map opened in slot 1: 1 when there
// is something to do, 0 when none of the layers exists, -1 on a failure.
int avaaKerroksille(const QString& taulu, cad::CadCanvas& kartta, const QStringList& kerrokset,
                    QStringList& tunnukset) {
  // The names are turned into IDs before the table is opened for the work, so when no layer exists
  // the callers return 0 with nothing to close.
  try {
    tunnukset = kerrostenTunnukset(taulu, kartta, kerrokset);
  } catch (const Error& e) {
    NaytaVirhe(kMuokkausKartta, e);
    return -1;
  }
  if (tunnukset.isEmpty()) return 0;
  return AvaaKarttataulu(taulu, 1, kartta) ? 1 : -1;
}

}  // namespace

int PoistaKerrostenKuviot(const QString& taulu, cad::CadCanvas& kartta,
                          const QStringList& kerrokset) {
  QStringList tunnukset;
  if (const int auki = avaaKerroksille(taulu, kartta, kerrokset, tunnukset); auki <= 0) return auki;
  ui::HourglassGuard odota;
  int tulos = 0;
  try {
    // The keys are collected first and deleted afterwards, so the scan does not walk a table that
    // changes under it. The set drops repeated keys: segments of one line share a key, and the
    // count is of figures, not of records.
    std::vector<QString> avaimet;
    std::set<QString> nahdyt;
    for (kartta.GoFirstRecord(); !kartta.IsEndOfTable(); kartta.Skip(1)) {
      if (kartta.GetField(QStringLiteral("SECTION")).trimmed() != QLatin1String("E")) continue;
      if (!tunnukset.contains(kartta.GetField(QStringLiteral("LAYER")).trimmed())) continue;
      const QString id = kartta.GetField(QStringLiteral("ID")).trimmed();
      if (nahdyt.insert(id).second) avaimet.push_back(id);
    }
    // One transaction: a failure leaves every layer as it was.
    cad::Transaction tx(kartta);
    MuistaAnnetutAvaimet(kartta);
    for (const QString& a : avaimet) {
      kartta.DeleteEntity(QStringLiteral("E"), a);
      ++tulos;
    }
    // Packing waits until every key has been deleted and still belongs to the transaction, so it
    // is undone with the deletions if something fails.
    kartta.PackTable();
    tx.commit();
  } catch (const Error& e) {
    ui::warning(QStringLiteral("Kaikkia monikulmioita ei saatu poistetuksi."));
    tulos = -1;
  }
  suljeMuokattava(kartta);
  return tulos;
}

// Unlike PoistaKerrostenKuviot this deletes "E" records directly during the scan, without going
// through figure keys, so the number returned counts records: a line of three segments adds 3, not
// 1.
int TyhjennaKerrokset(const QString& taulu, cad::CadCanvas& kartta, const QStringList& kerrokset) {
  QStringList tunnukset;
  if (const int auki = avaaKerroksille(taulu, kartta, kerrokset, tunnukset); auki <= 0) return auki;
  ui::HourglassGuard odota;
  int lkm = 0;
  try {
    cad::Transaction tx(kartta);
    for (kartta.GoFirstRecord(); !kartta.IsEndOfTable(); kartta.Skip(1)) {
      if (kartta.GetField(QStringLiteral("SECTION")).trimmed() == QLatin1String("E") &&
          tunnukset.contains(kartta.GetField(QStringLiteral("LAYER")).trimmed())) {
        kartta.DeleteCurrentRecord();
        ++lkm;
      }
    }
    // Packing is left until the scan is over, so that Skip does not step through a table being
    // rearranged, and is skipped when nothing was deleted.
    if (lkm > 0) kartta.PackTable();
    tx.commit();
  } catch (const Error& e) {
    NaytaVirhe(kMuokkausKartta, e);
    lkm = -1;
  }
  suljeMuokattava(kartta);
  return lkm;
}

QString MuotoileKuvio(const QString& taulu, cad::CadCanvas& kartta, const QString& avain,
                      const QString& kerros, const QString& tunnus,
                      KuvioidenKysymykset& kysymykset) {
  if (!AvaaKarttataulu(taulu, 1, kartta)) return {};
  int vari = 0, muoto = 0, taytto = 7;
  Kuviontietue tietue;
  try {
    VilkutaKuviota(2, avain, kartta);
    LueKuviontietue(false, taulu, kartta, tunnus, avain, tietue);
    const int omaVari = text::boundedInt(text::val(tietue.ecolor));
    const int omaMuoto = text::boundedInt(text::val(tietue.eline));
    vari = omaVari;
    muoto = omaMuoto;
    // A value of 256 means that the layer decides. Colour and line style are settled separately:
    // with colour 256, style 2 and a layer colour of 3, the dialog opens with 3 and 2, and
    // accepting it stores those numbers on the figure.
    if (omaVari == 256 || omaMuoto == 256) {
      int kv = 0, km = 0, kt = 0;
      LueKerroksenMuotoilu(false, kartta, taulu, kerros, kv, km, kt);
      vari = omaVari != 256 ? omaVari : kv;
      muoto = omaMuoto != 256 ? omaMuoto : km;
    }
    // The fill number sits in DESCR from the eleventh character on; the first ten hold other text.
    taytto = text::boundedInt(text::val(tietue.descr.mid(10)));
  } catch (const Error& e) {
    suljeMuokattava(kartta);
    NaytaVirhe(kMuokkausKartta, e);
    return {};
  }
  // The table is released before the dialog opens, so it is not held while the user thinks. The
  // write functions below are called with avaaItse true and open it again.
  suljeMuokattava(kartta);
  const QString k = kerros.trimmed();
  const int tila = k == kLohkot ? 2 : k == kEsteet ? 3 : k == kViivat ? 4 : 0;
  // On a layer that is none of the three no question is asked, because the first condition already
  // ends the function.
  if (tila == 0 || !kysymykset.KysyKuvionMuotoilu(tila, vari, muoto, taytto)) return {};
  bool kirjoitettu = false;
  if (tila == 4) {
    kirjoitettu = TallennaViivanMuotoilu(true, taulu, kartta, tunnus, avain, QString::number(vari),
                                         QString::number(muoto));
  } else {
    Kuviontietue uusi;
    // The first ten characters are kept and padded, so the fill again starts at the eleventh:
    // "abc" with fill 5 becomes "abc", seven spaces and "5", which reads back as 5.
    uusi.descr = tietue.descr.left(10).leftJustified(10, u' ') + QString::number(taytto);
    uusi.ecolor = QString::number(vari);
    uusi.eline = QString::number(muoto);
    kirjoitettu = KirjoitaKuviontietue(true, taulu, kartta, tunnus, avain, uusi);
  }
  return kirjoitettu ? avain : QString();
}

// The segments of a line share one key, so the whole table is scanned and each matching record is
// written; seeking the key would reach just one segment. An empty vari or muoto leaves that
// property as it is. Returns false when no record matched.
bool TallennaViivanMuotoilu(bool avaaItse, const QString& taulu, cad::CadCanvas& kartta,
                            const QString& tunnus, const QString& avain, const QString& vari,
                            const QString& muoto) {
  if (avaaItse && !AvaaKarttataulu(taulu, 1, kartta)) return false;
  ui::HourglassGuard odota;
  bool loytyi = false;
  try {
    cad::Transaction tx(kartta);
    for (kartta.GoFirstRecord(); !kartta.IsEndOfTable(); kartta.Skip(1)) {
      if (kentta(kartta, "SECTION") != QLatin1String("E") ||
          kentta(kartta, "LAYER") != tunnus.trimmed() || kentta(kartta, "ID") != avain.trimmed())
        continue;
      if (!vari.isEmpty()) kartta.SetField(QStringLiteral("ECOLOR"), vari);
      if (!muoto.isEmpty()) kartta.SetField(QStringLiteral("ELINE"), muoto);
      loytyi = true;
    }
    tx.commit();
  } catch (const Error& e) {
    NaytaVirhe(kMuokkausKartta, e);
    // The records were matched but the change did not go through, so the find must not be reported
    // as a success.
    loytyi = false;
  }
  if (avaaItse) suljeMuokattava(kartta);
  return loytyi;
}

}  // namespace ralvo
