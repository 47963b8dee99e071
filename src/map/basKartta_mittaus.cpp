// SPDX-License-Identifier: MIT
#include "map/basKartta_mittaus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <vector>

#include "map/KartanTiedostot.h"
#include "map/basKartta.h"
#include "map/basKartta_alat.h"
#include "map/basKartta_kuviot.h"
#include "map/basKartta_muokkaus.h"
#include "map/basKartta_tausta.h"
#include "platform/Error.h"
#include "platform/cad/CadCanvas.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"

namespace ralvo {

namespace {

// Measures distances and routes that the user clicks on the map, and runs the measuring command
// over a temporary table. While a point is awaited, Mittaustila holds the last fixed point, the
// length so far and the label callback; pointer moves read these through NaytaElavaMatka, and
// lopetaElava releases them when the measurement ends. Mittaa picks the measurement, which draws
// into the temporary table, and passes the result to the question interface.
// ValmisteleMittaustaulu has to make that table before Mittaa can draw in it. A click counts as a
// given point when the last input code is 13; other codes cancel or end.
void naytaMittausopaste(const Mittausopaste& opaste, const QString& teksti) {
  if (opaste) opaste(teksti);
}

// Clears the label before dropping the callback, so no old length stays on screen. Calling it
// again, or when nothing was started, does no harm, which lets the error paths call it without
// checking how far the measurement got.
void lopetaElava(Mittaustila& tila) {
  tila.mbMittausKaynnissa = false;
  if (tila.mlblMatka) tila.mlblMatka({});
  tila.mlblMatka = nullptr;
}

// Leaves the work slot by choosing an empty table name. Errors are swallowed because this runs
// after the result is settled, also from catch blocks, where another exception would escape to the
// caller.
void suljeMittausalue(cad::CadCanvas& kartta, int alue) {
  try {
    kartta.SelectWorkSlot(alue);
    kartta.UseTable({});
  } catch (const Error&) {
  }
}

}  // namespace

std::optional<QString> ElavaMatka(const Mittaustila& tila, double x, double y) {
  if (!tila.mbMittausKaynnissa || !tila.mlblMatka) return std::nullopt;
  // The fixed length plus the straight line to the pointer: with 120 m so far, the last point at
  // (10, 20) and the pointer at (13, 24), it is 120 + 5 = 125 m.
  const double matka = tila.mdMatkaTahanAsti + std::hypot(x - tila.mdAlkuX, y - tila.mdAlkuY);
  return QStringLiteral("Matka: ") + text::format(matka, QStringLiteral("0.0 m"));
}

void NaytaElavaMatka(const Mittaustila& tila, double x, double y) {
  if (const auto teksti = ElavaMatka(tila, x, y)) tila.mlblMatka(*teksti);
}

QString MittaaEtaisyys(cad::CadCanvas& kartta, const std::function<void(const QString&)>& elava,
                       Mittaustila& tila, const Mittausopaste& opaste, bool piirra,
                       const QString& taulu, const QString& kerros, double sade) {
  QString tulos;
  try {
    naytaMittausopaste(opaste, QStringLiteral("Mittaa kahden pisteen etäisyys"));
    double x1 = 0, y1 = 0;
    kartta.GetPoint(QStringLiteral("1. piste. Vasen=osoita, oikea=peruuta"), x1, y1);
    // The second point starts equal to the first, so the pair is defined even when no second point
    // is asked for.
    double x2 = x1, y2 = y1;
    if (kartta.GetLastInputCode() == 13) {
      // The live state is filled before the second point is asked for, because pointer moves read
      // it during that wait. The length so far is 0, so the label shows just the distance from the
      // first point.
      tila.mdAlkuX = x1;
      tila.mdAlkuY = y1;
      tila.mdMatkaTahanAsti = 0;
      tila.mlblMatka = elava;
      tila.mbMittausKaynnissa = true;
      kartta.GetPointFrom(QStringLiteral("2. piste. Vasen=mittaa, oikea=peruuta"), x2, y2, x1, y1,
                          1);
      lopetaElava(tila);
    }
    // This one test covers both clicks: if the first was cancelled, the second was not asked for
    // and its code still stands. The first point stays in mdAlkuX and mdAlkuY, where Mittaa picks
    // it up together with the end point set here.
    if (kartta.GetLastInputCode() == 13) {
      tila.mdMatkaTahanAsti = std::hypot(x1 - x2, y1 - y2);
      tila.mdLoppuX = x2;
      tila.mdLoppuY = y2;
      if (!piirra) {
        tulos = text::strShown(tila.mdMatkaTahanAsti);
      } else {
        // When the table or its layer cannot be opened, nothing is drawn and the result stays
        // empty, although the measured length is already in the state.
        bool auki = true;
        try {
          kartta.SelectWorkSlot(2);
          kartta.UseTable(taulu);
          kartta.SetCurrentLayer(kerros);
        } catch (const Error&) {
          auki = false;
        }
        if (auki) {
          kartta.AddCircle({}, x1, y1, sade);
          kartta.DrawEntity(QStringLiteral("*") + kartta.GetLastEntityKey(), 256);
          kartta.AddLine({}, x1, y1, x2, y2);
          kartta.DrawEntity(QStringLiteral("*") + kartta.GetLastEntityKey(), 256);
          // The end mark is added last because the key returned is the one read after it; the
          // start mark and the line have been added and drawn before.
          kartta.AddCircle({}, x2, y2, sade);
          tulos = kartta.GetLastEntityKey();
          kartta.DrawEntity(QStringLiteral("*") + tulos, 256);
          kartta.DrawEntity({}, 256);
          suljeMittausalue(kartta, 2);
        }
      }
    }
  } catch (const Error&) {
    lopetaElava(tila);
    suljeMittausalue(kartta, 2);
    tulos.clear();
  }
  naytaMittausopaste(opaste, {});
  return tulos;
}

QString MittaaMatka(const QString& taulu, const QString& kerros, cad::CadCanvas& kartta,
                    const std::function<void(const QString&)>& elava, Mittaustila& tila,
                    const Mittausopaste& opaste, double sade) {
  if (!AvaaKarttataulu(taulu, 1, kartta, kerros)) {
    ui::information(QStringLiteral("Piirtämista ei voida suorittaa."));
    return {};
  }
  QString reitti;
  try {
    naytaMittausopaste(
        opaste,
        QStringLiteral("Mittaa matka. Osoita  reitin taitepisteet vasemmalla näppäimellä."));
    double x = 0, y = 0;
    kartta.GetPoint(QStringLiteral("1. piste. Vasen=osoita, oikea=peruuta"), x, y);
    if (kartta.GetLastInputCode() == 13) {
      tila.mdMatkaTahanAsti = 0;
      tila.mdAlkuX = x;
      tila.mdAlkuY = y;
      tila.mlblMatka = elava;
      tila.mbMittausKaynnissa = true;
      // The start is kept apart because mdAlkuX and mdAlkuY move on with each accepted point,
      // while the start mark is drawn only later.
      const double alkuX = x, alkuY = y;
      double ex = x, ey = y;
      kartta.GetPointFrom(QStringLiteral("Vasen=seuraava piste, oikea=peruuta"), x, y, ex, ey, 1);
      while (kartta.GetLastInputCode() == 13) {
        // The finished segment is added before the base point moves. Points (0, 0), (3, 4) and (3,
        // 10) give 5 and then 5 + 6 = 11.
        tila.mdMatkaTahanAsti += std::hypot(x - ex, y - ey);
        tila.mdAlkuX = x;
        tila.mdAlkuY = y;
        // The start mark waits for the first real segment, so a route cancelled after one click
        // leaves nothing in the table.
        if (reitti.isEmpty()) {
          kartta.AddCircle({}, alkuX, alkuY, sade);
          kartta.DrawEntity(kartta.GetLastEntityKey(), 256);
        }
        // The first line is added with an empty key and the canvas gives it one; passing that key
        // on ties the later segments to the same route.
        kartta.AddLine(reitti, ex, ey, x, y);
        reitti = kartta.GetLastEntityKey();
        kartta.DrawEntity(reitti, 256);
        ex = x;
        ey = y;
        kartta.GetPointFrom(QStringLiteral("Vasen=seuraava piste, oikea=lopeta"), x, y, ex, ey, 1);
      }
      // An empty key means that no segment was accepted, and then there is no end mark either.
      if (!reitti.isEmpty()) {
        // The last segment ends where the canvas puts the ending click: the
        // base point, so the stored route is the measured length.
        kartta.AddLine(reitti, ex, ey, x, y);
        kartta.DrawEntity(reitti, 256);
        kartta.AddCircle({}, x, y, sade);
        kartta.DrawEntity(kartta.GetLastEntityKey(), 256);
      }
      lopetaElava(tila);
    }
  } catch (const Error&) {
    lopetaElava(tila);
    reitti.clear();
  }
  suljeMittausalue(kartta, 1);
  naytaMittausopaste(opaste, {});
  return reitti;
}

// The bitmap is opened just to read its pixel width and closed at once. A map 1000 m wide on a 500
// pixel bitmap has 2 m per pixel, so the radius is 4 m. A bitmap number or width of 0 or less
// gives 0 and avoids the division.
double MerkinSade(cad::CadCanvas& kartta, const QString& taulu, const QString& bittikartta) {
  double leveys = 0, korkeus = 0;
  LueKartanMitat(kartta, taulu, leveys, korkeus);
  const int kuva = kartta.OpenBitmap(bittikartta);
  const int pikselit = kuva > 0 ? kartta.GetBitmapWidth(kuva) : 0;
  if (kuva > 0) kartta.CloseBitmap(kuva);
  return pikselit > 0 ? 2 * leveys / pikselit : 0;
}

QString Mittaustaulu() {
  const QString juuri = HaeKarttojenJuurikansio();
  return juuri.isEmpty() ? QString() : QDir(juuri).filePath(QLatin1String(kApukarttaMittaus));
}

bool ValmisteleMittaustaulu(cad::CadCanvas& kartta, bool tallennaTilapaiset, bool& luotuAjossa) {
  const QString apu = Mittaustaulu();
  if (apu.isEmpty()) return false;
  const bool olemassa = KarttaLevylla(apu);
  // The old table survives only when all three hold: figures are to be kept, the table is on disk,
  // and it was made in this run. A table left by an earlier run is therefore made anew, even when
  // keeping is asked for.
  if (!(tallennaTilapaiset && olemassa && luotuAjossa)) {
    try {
      if (!LuoApukartta(apu, 2, kartta)) return false;
      // The new table is released at once, since the measuring routines open it themselves in
      // their own slots.
      kartta.UseTable({});
    } catch (const Error& e) {
      NaytaKarttavirhe(e);
      return false;
    }
  }
  luotuAjossa = true;
  return true;
}

void PoistaMittaustaulu() {
  const QString apu = Mittaustaulu();
  if (apu.isEmpty()) return;
  PoistaKartanTiedostot(apu);
}

bool Mittaa(int laji, const QString& kartanTaulu, cad::CadCanvas& kartta, Mittaustila& tila,
            const Mittausvalinnat& valinnat, KuvioidenKysymykset& kysymykset) {
  const QString apu = Mittaustaulu();
  switch (laji) {
    case 0: {
      Kuviotekstit tekstit;
      tekstit.opaste = valinnat.opaste;
      tekstit.keha = valinnat.mitta0;
      tekstit.ala = valinnat.mitta1;
      bool peruttu = false;
      // An empty key leads to a redraw of the map and the temporary table. The return value rests
      // on peruttu alone, so a figure that was started but not stored still lets the command
      // repeat.
      if (PiirraKuvio(apu, kTempPolyg, kartta, peruttu, valinnat.esitaMitat, tekstit, kysymykset)
              .isEmpty())
        PiirraKarttaUudelleen(kartta, kartanTaulu, 1, apu, 2);
      return !peruttu;
    }
    case 1: {
      const QString reitti = MittaaMatka(apu, kTempLines, kartta, valinnat.mitta0, tila,
                                         valinnat.opaste, valinnat.sade);
      if (reitti.isEmpty()) return false;
      // The length is looked up from the stored figure by its key, not taken from the live state.
      // A failed lookup gives a message but still counts as a measurement made.
      if (!NaytaViivanPituus(apu, kartta, reitti, QStringLiteral("Matkan pituus"), kysymykset))
        ui::information(QStringLiteral("Viivan pituutta ei löydy"));
      return true;
    }
    case 2: {
      if (MittaaEtaisyys(kartta, valinnat.mitta0, tila, valinnat.opaste, true, apu, kTempLines,
                         valinnat.sade)
              .isEmpty())
        return false;
      // The two end points are handed over so that the dialog keeps off the line, and cleared
      // afterwards so that the next question does not inherit them.
      kysymykset.kuvio = {QPointF(tila.mdAlkuX, tila.mdAlkuY),
                          QPointF(tila.mdLoppuX, tila.mdLoppuY)};
      kysymykset.NaytaPituus(tila.mdMatkaTahanAsti, QStringLiteral("Pisteiden etäisyys"));
      kysymykset.kuvio.clear();
      return true;
    }
    case 3: {
      std::vector<KuvioPisteessa> kuviot;
      const int n = KuviotPisteessa(apu, kartta, kuviot, valinnat.opaste);
      // A cancelled pick ends the repeat, while a point with no figure under it lets the user try
      // again.
      if (n < 0) return false;
      if (n == 0) return true;
      const QString viivat = KerroksenTunnusNimella(apu, kTempLines, kartta);
      const QString monikulmiot = KerroksenTunnusNimella(apu, kTempPolyg, kartta);
      QString pienin;
      double pieninAla = 0, pieninKeha = 0;
      for (const KuvioPisteessa& k : kuviot) {
        if (k.layer == viivat) {
          NaytaViivanPituus(apu, kartta, k.id, QStringLiteral("Viivan pituus"), kysymykset);
          break;
        }
        if (k.layer != monikulmiot) continue;
        double ala = 0, keha = 0;
        if (!LueKuvionMitat(apu, monikulmiot, kartta, k.id, ala, keha)) continue;
        // Of overlapping polygons the smallest is reported, as a small one inside a large one
        // could not be reached otherwise: areas 500 and 120 give 120. An equal area keeps the
        // earlier one, and polygons whose measures cannot be read have been passed over.
        if (pienin.isEmpty() || ala < pieninAla) {
          pienin = k.id;
          pieninAla = ala;
          pieninKeha = keha;
        }
      }
      if (!pienin.isEmpty())
        kysymykset.NaytaPintaAla(pieninAla, pieninKeha, std::nullopt, {}, true);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace ralvo
