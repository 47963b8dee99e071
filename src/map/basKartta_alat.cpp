// SPDX-License-Identifier: MIT
#include "map/basKartta_alat.h"

#include <cmath>
#include <set>

#include "map/basKartta.h"
#include "map/basKartta_kuviot.h"
#include "map/basKartta_muokkaus.h"
#include "platform/Error.h"
#include "platform/cad/CadCanvas.h"
#include "platform/cad/Palette.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"

namespace ralvo {

namespace {

// Answers questions about the figures of one map: which lie inside or across a parcel, how large a
// figure or how long a line is, and what net area a parcel has left; it also recolours one layer.
// Records are read straight from the drawing table, most often by scanning from the first.
// Routines that take `avaaItse` either open the map in work slot 1 and leave it again, or rely on
// the caller having it in use. The net area opens the map at most once and runs its whole
// recursion on that open table, while the info display picks its reader by the figure's layer.
const QString kAlatKartta = QStringLiteral("Kartta");
const QString kEiHaettavissa = QStringLiteral("Tietoja ei voida hakea.");

// Swallows the error so that closing cannot replace a result the caller already has.
void suljeAlataulu(cad::CadCanvas& kartta) {
  try {
    kartta.SelectWorkSlot(1);
    kartta.UseTable({});
  } catch (const Error&) {
  }
}

// Returns the number of keys, 0 when nothing matches and -1 after an error. The search itself
// knows no layers, so each hit is tested against `kerros` here; `ohitaOma` drops the searched
// figure's own key.
int haeSuhteessa(const QString& taulu, const QString& kerros, cad::CadCanvas& kartta, bool sisalla,
                 const QString& avain, QStringList& tunnukset, bool avaaItse, bool ohitaOma) {
  tunnukset.clear();
  if (avaaItse && !AvaaKarttataulu(taulu, 1, kartta)) return -1;
  int tulos = 0;
  try {
    const int tapa = sisalla ? 1 : 2;
    kartta.BeginContainmentSearch(avain);
    kartta.FindNextRelative(tapa, 0);
    while (kartta.IsFound()) {
      const QString id = kartta.GetField(QStringLiteral("ID")).trimmed();
      if (kartta.GetField(QStringLiteral("LAYER")).trimmed() == kerros.trimmed() &&
          !(ohitaOma && id == avain.trimmed()))
        tunnukset << id;
      // Continues from the record just found; passing 0 again would restart the search.
      kartta.FindNextRelative(tapa, kartta.GetRecordNumber());
    }
    kartta.EndContainmentSearch();
    tulos = int(tunnukset.size());
  } catch (const Error& e) {
    NaytaVirhe(kAlatKartta, e);
    tulos = -1;
  }
  if (avaaItse) suljeAlataulu(kartta);
  return tulos;
}

// Declared ahead because the two functions call each other: `nettoala` keeps the path, this one
// does the sums.
bool nettoalaPolulla(cad::CadCanvas& kartta, const QString& taulu, const QString& lohkot,
                     const QString& esteet, const QString& avain, Nettoala& tulos,
                     std::set<QString>& polku);

// The parcels on the way down from the first one; a parcel nested deeper is
// still counted under every parcel that holds it.
bool nettoala(cad::CadCanvas& kartta, const QString& taulu, const QString& lohkot,
              const QString& esteet, const QString& avain, Nettoala& tulos,
              std::set<QString>& polku) {
  polku.insert(avain);
  const bool ok = nettoalaPolulla(kartta, taulu, lohkot, esteet, avain, tulos, polku);
  // Taken off again on failure too, so the set holds just the current way down and a sibling
  // branch may meet the same parcel.
  polku.erase(avain);
  return ok;
}

// Fills a local result and copies it to `tulos` at the end, so a failure at any depth leaves the
// caller's values untouched.
bool nettoalaPolulla(cad::CadCanvas& kartta, const QString& taulu, const QString& lohkot,
                     const QString& esteet, const QString& avain, Nettoala& tulos,
                     std::set<QString>& polku) {
  Nettoala t;
  QStringList sisaiset;
  // The keys are collected before any descent: the reads below move the table's current record,
  // which the search steps from.
  if (LohkonSisaisetLohkot(taulu, lohkot, kartta, true, avain, sisaiset, false) < 0) return false;
  for (const QString& s : sisaiset) {
    if (polku.count(s)) continue;  // a cycle in a damaged map
    Nettoala n;
    if (!nettoala(kartta, taulu, lohkot, esteet, s, n, polku)) return false;
    // The nested parcel's net area is added, not its gross one, because deeper parcels and
    // obstacles are found for this parcel as well. With areas A 10, B 4 inside A and C 1 inside B,
    // B nets 3 and C nets 1, so A gets 10 - 3 - 1 = 6, which is A without B. Gross areas would
    // take C off twice and give 5.
    t.sisaistenAla += n.netto;
    t.sisaistenKeha += n.keha;
  }
  QStringList estelista;
  if (LohkonEsteet(taulu, esteet, kartta, true, avain, estelista, false) < 0) return false;
  for (const QString& e : estelista) {
    double a = 0, k = 0;
    if (!LueKuvionMitat(taulu, esteet, kartta, e, a, k, false)) return false;
    t.esteidenAla += a;
    t.esteidenKeha += k;
  }
  if (!LueKuvionMitat(taulu, lohkot, kartta, avain, t.ala, t.keha, false)) return false;
  t.netto = t.ala - t.esteidenAla - t.sisaistenAla;
  tulos = t;
  return true;
}

}  // namespace

// Nothing is calculated from corners: the area is read from VY2 and the perimeter from VX2 of the
// first entity record with this layer and key. When no record matches, `ala` and `keha` keep their
// old values.
bool LueKuvionMitat(const QString& taulu, const QString& kerros, cad::CadCanvas& kartta,
                    const QString& avain, double& ala, double& keha, bool avaaItse) {
  if (avaaItse && !AvaaKarttataulu(taulu, 1, kartta)) {
    ui::information(kEiHaettavissa);
    return false;
  }
  bool loytyi = false;
  try {
    for (kartta.GoFirstRecord(); !kartta.IsEndOfTable(); kartta.Skip(1)) {
      if (kartta.GetField(QStringLiteral("SECTION")).trimmed() == QLatin1String("E") &&
          kartta.GetField(QStringLiteral("LAYER")).trimmed() == kerros.trimmed() &&
          kartta.GetField(QStringLiteral("ID")).trimmed() == avain.trimmed()) {
        ala = kartta.GetField(QStringLiteral("VY2")).toDouble();
        keha = kartta.GetField(QStringLiteral("VX2")).toDouble();
        loytyi = true;
        break;
      }
    }
  } catch (const Error& e) {
    NaytaVirhe(kAlatKartta, e);
  }
  if (avaaItse) suljeAlataulu(kartta);
  return loytyi;
}

// A line is stored as one LINE record per segment under a shared key, so the scan runs to the end
// of the table and adds up the segments. Segments (0,0)-(3,4) and (3,4)-(3,10) give 5 + 6 = 11.
// `pituus` is set only on success; `pisteet` is appended to, so pass it in empty.
bool ViivanPituus(const QString& taulu, cad::CadCanvas& kartta, const QString& avain,
                  double& pituus, cad::Ring* pisteet) {
  if (!AvaaKarttataulu(taulu, 1, kartta)) {
    ui::information(kEiHaettavissa);
    return false;
  }
  bool loytyi = false;
  double summa = 0;
  try {
    for (kartta.GoFirstRecord(); !kartta.IsEndOfTable(); kartta.Skip(1)) {
      if (kartta.GetField(QStringLiteral("SECTION")).trimmed() != QLatin1String("E") ||
          kartta.GetField(QStringLiteral("ID")).trimmed() != avain.trimmed() ||
          kartta.GetField(QStringLiteral("DESCR")).trimmed() != QLatin1String("LINE"))
        continue;
      auto f = [&](const char* n) { return kartta.GetField(QLatin1String(n)).toDouble(); };
      summa += std::hypot(f("VX1") - f("VX2"), f("VY1") - f("VY2"));
      if (pisteet) {
        // A joint shared by consecutive segments is stored once: the two segments of the example
        // leave three points.
        for (const QPointF p : {QPointF(f("VX1"), f("VY1")), QPointF(f("VX2"), f("VY2"))})
          if (pisteet->empty() || pisteet->back() != p) pisteet->push_back(p);
      }
      loytyi = true;
    }
  } catch (const Error& e) {
    NaytaVirhe(kAlatKartta, e);
    // A sum cut short by an error must not pass for the whole length.
    loytyi = false;
  }
  suljeAlataulu(kartta);
  if (loytyi) pituus = summa;
  return loytyi;
}

bool NaytaViivanPituus(const QString& taulu, cad::CadCanvas& kartta, const QString& avain,
                       const QString& otsikko, KuvioidenKysymykset& kysymykset) {
  double pituus = 0;
  cad::Ring viiva;
  if (!ViivanPituus(taulu, kartta, avain, pituus, &viiva)) return false;
  // The outline is lent to the dialogs for this one call and cleared afterwards, so a later
  // question does not show it.
  kysymykset.kuvio = std::move(viiva);
  kysymykset.NaytaPituus(pituus, otsikko);
  kysymykset.kuvio.clear();
  return true;
}

int LohkonEsteet(const QString& taulu, const QString& kerros, cad::CadCanvas& kartta, bool sisalla,
                 const QString& avain, QStringList& tunnukset, bool avaaItse) {
  return haeSuhteessa(taulu, kerros, kartta, sisalla, avain, tunnukset, avaaItse, false);
}

int LohkonSisaisetLohkot(const QString& taulu, const QString& kerros, cad::CadCanvas& kartta,
                         bool sisalla, const QString& avain, QStringList& tunnukset,
                         bool avaaItse) {
  return haeSuhteessa(taulu, kerros, kartta, sisalla, avain, tunnukset, avaaItse, true);
}

bool LohkonNettoala(cad::CadCanvas& kartta, const QString& taulu, bool avaaItse,
                    const QString& lohkot, const QString& esteet, const QString& avain,
                    Nettoala& tulos) {
  if (avaaItse && !AvaaKarttataulu(taulu, 1, kartta)) {
    ui::information(kEiHaettavissa);
    return false;
  }
  // The key is trimmed below because the path is compared with trimmed IDs; a padded key would not
  // be recognised when met again.
  std::set<QString> polku;
  const bool ok = nettoala(kartta, taulu, lohkot, esteet, avain.trimmed(), tulos, polku);
  if (avaaItse) suljeAlataulu(kartta);
  return ok;
}

bool NaytaKuvionTiedot(const QString& taulu, cad::CadCanvas& kartta, const QString& viivat,
                       const QString& esteet, const QString& lohkot, const QString& avain,
                       const QString& kerros, KuvioidenKysymykset& kysymykset) {
  // The table is left again after the flashing, as the readers below open the map themselves. A
  // failed opening here skips only the flashing.
  if (AvaaKarttataulu(taulu, 1, kartta)) {
    VilkutaKuviota(2, avain, kartta);
    suljeAlataulu(kartta);
  }
  const QString k = kerros.trimmed();
  if (k == viivat.trimmed()) {
    return NaytaViivanPituus(taulu, kartta, avain, QStringLiteral("Viivan pituus"), kysymykset);
  }
  if (k == esteet.trimmed()) {
    double ala = 0, keha = 0;
    if (!LueKuvionMitat(taulu, esteet, kartta, avain, ala, keha)) return false;
    kysymykset.NaytaPintaAla(ala, keha, std::nullopt, QStringLiteral("Viljelyesteen ala"), true);
    return true;
  }
  if (k != lohkot.trimmed()) return false;
  QStringList leikkaavat;
  // `sisalla` is false here: this asks for obstacles that cut the parcel's border, whose area
  // cannot simply be subtracted. Those wholly inside are handled by the net area.
  const int n = LohkonEsteet(taulu, esteet, kartta, false, avain, leikkaavat);
  if (n < 0) return false;
  if (n > 0) {
    ui::warning(QStringLiteral(
        "Lohkolle on piirretty virheellisesti lohkoa leikkaava viljelyeste(itä). Viljelyesteet "
        "on piirrettävä kokonaan lohkon sisälle. Tämän vuoksi pinta-alaa ei lasketa."));
    return false;
  }
  Nettoala t;
  if (LohkonNettoala(kartta, taulu, true, lohkot, esteet, avain, t))
    kysymykset.NaytaPintaAla(t.ala, t.keha, t.esteidenAla + t.sisaistenAla,
                             QStringLiteral("Lohkon ala"), true);
  return true;
}

// Works on the table already in use and opens nothing itself. `tunnus` is compared with the LAYER
// field, and a figure without an entry in `taytot` gets the defaults.
bool VaritaKartanLohkot(cad::CadCanvas& kartta, const QString& tunnus, int viivanMuoto,
                        int oletusvari, int oletustaytto, const QString& oletuskuvio,
                        const std::vector<clsKuvionTaytto>& taytot) {
  ui::HourglassGuard odota;
  try {
    // The commit comes after the last record, so an error midway never commits a half-coloured
    // layer.
    cad::Transaction tx(kartta);
    for (kartta.GoFirstRecord(); !kartta.IsEndOfTable(); kartta.Skip(1)) {
      if (kartta.GetField(QStringLiteral("SECTION")).trimmed() != QLatin1String("E") ||
          kartta.GetField(QStringLiteral("LAYER")).trimmed() != tunnus.trimmed())
        continue;
      const QString id = kartta.GetField(QStringLiteral("ID")).trimmed();
      const clsKuvionTaytto* loytyi = nullptr;
      for (const clsKuvionTaytto& t : taytot)
        if (t.sPolygAvain.trimmed() == id) {
          loytyi = &t;
          break;
        }
      const int taytto = loytyi ? loytyi->iFillStyle : oletustaytto;
      const int vari = loytyi ? loytyi->iColor : oletusvari;
      const QString& kuvio = loytyi ? loytyi->sCustomFilling : oletuskuvio;
      // The first ten characters are kept and padded, and the fill number follows from the
      // eleventh. "ABC" with fill 7 becomes "ABC", seven blanks and "7"; the next colouring cuts
      // the 7 off again. Without the padding, old numbers would pile up behind short names.
      const QString descr = kartta.GetField(QStringLiteral("DESCR")).left(10).leftJustified(10);
      kartta.SetField(QStringLiteral("ELINE"), QString::number(viivanMuoto));
      kartta.SetField(QStringLiteral("DESCR"), descr + QString::number(taytto));
      kartta.SetField(QStringLiteral("ECOLOR"), QString::number(vari));
      // The pattern is stored only with fill -1; for other fills TEXT keeps what it held.
      if (taytto == -1) kartta.SetField(QStringLiteral("TEXT"), kuvio);
    }
    tx.commit();
  } catch (const Error& e) {
    NaytaVirhe(QStringLiteral("Lohkon muotoilu"), e);
    return false;
  }
  return true;
}

// A negative number stands for no colour and never reaches the palette.
std::optional<QColor> KarttavarinRGB(int vari) {
  if (vari < 0) return std::nullopt;
  return cad::paletteColour(vari);
}

}  // namespace ralvo
