// SPDX-License-Identifier: MIT
#include "map/basKartta_kuviot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <vector>

#include "map/KartanLiitokset.h"
#include "map/KartanTiedostot.h"
#include "map/KuvionAvain.h"
#include "map/basKartta.h"
#include "map/basKartta_kerrokset.h"
#include "map/basKartta_tausta.h"
#include "platform/Error.h"
#include "platform/cad/CadCanvas.h"
#include "platform/text/Format.h"
#include "platform/ui/Messages.h"

namespace ralvo {

namespace {

// Lets the user draw polygons, lines and a measuring line on the map with the mouse. Input code 13
// after a point request means a point was given; another code ends or cancels the drawing. A
// polygon is built in temporary tables in slots 2 and 3 and enters the map table in slot 1 only
// after the user accepts its area, whereas a line is added to the map segment by segment. The
// guide text is set at the start and emptied when the drawing ends.
const QString kKuviotKartta = QStringLiteral("Kartta");
const QString kPiirtoEiOnnistu = QStringLiteral("Piirtämista ei voida suorittaa.");
const QString kAloituspiste = QStringLiteral("Aloituspiste. Vasen=osoita, oikea=lopeta");

// The text callbacks are optional; an empty one is passed over, as calling it would throw.
void asetaKuviotekstiin(const std::function<void(const QString&)>& f, const QString& teksti) {
  if (f) f(teksti);
}

// The temporary tables of one drawing; their files go when it ends, errors
// ignored (a file already missing is no fault).
class Apukartat {
 public:
  Apukartat(cad::CadCanvas& kartta, const QString& juuri)
      : kartta_(kartta),
        piirto_(QDir(juuri).filePath(QLatin1String(kApukarttaPiirto))),
        kuvio_(QDir(juuri).filePath(QLatin1String(kApukarttaKuvio))) {}
  // The tables are closed before their files are removed. Each slot has its own try block, so an
  // Error in slot 3 does not keep slot 2 open, and none leaves the destructor.
  ~Apukartat() {
    for (int alue : {3, 2}) {
      try {
        kartta_.SelectWorkSlot(alue);
        kartta_.UseTable({});
      } catch (const Error&) {
      }
    }
    for (const QString& t : {piirto_, kuvio_}) PoistaKartanTiedostot(t);
  }
  const QString& piirto() const { return piirto_; }
  const QString& kuvio() const { return kuvio_; }

 private:
  cad::CadCanvas& kartta_;
  QString piirto_, kuvio_;
};

// Both temporary tables are created before any is opened, and the first failure stops the chain.
// The map table is opened last, because the fill of the new figure is then read from the table in
// use.
bool luoApukartat(cad::CadCanvas& kartta, const Apukartat& apu, const QString& taulu,
                  const QString& kerros) {
  try {
    if (!LuoApukartta(apu.piirto(), 2, kartta)) return false;
    if (!LuoApukartta(apu.kuvio(), 3, kartta)) return false;
  } catch (const Error& e) {
    NaytaKarttavirhe(e);
    return false;
  }
  return AvaaKarttataulu(apu.piirto(), 2, kartta) && AvaaKarttataulu(apu.kuvio(), 3, kartta) &&
         AvaaKarttataulu(taulu, 1, kartta, kerros);
}

void suljeKuviotaulu(cad::CadCanvas& kartta) {
  try {
    kartta.SelectWorkSlot(1);
    kartta.UseTable({});
  } catch (const Error& e) {
    NaytaVirhe(kKuviotKartta, e);
  }
}

}  // namespace

void KirjoitaMitat(const Kuviotekstit& tekstit, double ala, double keha) {
  // The area comes in square metres and is shown in hectares: 25000 becomes 2.5 ha, with two
  // decimals. The perimeter is shown in whole metres.
  asetaKuviotekstiin(tekstit.ala, QStringLiteral("Ala: ") +
                                      text::format(ala / 10000, QStringLiteral("0.00")) +
                                      QStringLiteral(" ha"));
  asetaKuviotekstiin(
      tekstit.keha,
      QStringLiteral("Kehä: ") + text::format(keha, QStringLiteral("0")) + QStringLiteral(" m"));
}

Kuviontaytto UudenKuvionTaytto(cad::CadCanvas& kartta, const QString& taulu,
                               const QString& kerros) {
  const QString k = kerros.trimmed();
  if (k == kLohkot || k == kEsteet) return {HaeKerroksenTaytto(kartta, taulu, k), {}};
  // The temporary polygon layer takes its look from the custom pattern, given together with fill
  // number -1.
  if (k == kTempPolyg) return {-1, kVinoviivoitus};
  // This handles the remaining layers here, since HaeKerroksenTaytto would give them 0 instead of
  // 7.
  return {7, {}};
}

QString PiirraKuvio(const QString& taulu, const QString& kerros, cad::CadCanvas& kartta,
                    bool& peruttu, bool naytaMitat, const Kuviotekstit& tekstit,
                    KuvioidenKysymykset& kysymykset) {
  peruttu = false;
  const QString juuri = HaeKarttojenJuurikansio();
  if (juuri.isEmpty()) {
    ui::information(kPiirtoEiOnnistu);
    return {};
  }
  // Lives until the function returns, so every way out below closes and removes the temporary
  // tables, also when only one of them could be created.
  Apukartat apu(kartta, juuri);
  if (!luoApukartat(kartta, apu, taulu, kerros)) {
    ui::information(kPiirtoEiOnnistu);
    return {};
  }
  QString tulos;
  try {
    const Kuviontaytto taytto = UudenKuvionTaytto(kartta, taulu, kerros);
    const int kuminauha = kerros.trimmed() == kTempPolyg ? 6 : 1;
    // This key is used only in the temporary table of slot 3. The map's own key is sought after
    // acceptance, when the map may have been read again.
    const QString elava = QStringLiteral("F0000001");

    asetaKuviotekstiin(
        tekstit.opaste,
        QStringLiteral("Osoita piirrettävän alueen kulmapisteet vasemmalla painikkeella"));
    kartta.SelectWorkSlot(3);
    double x = 0, y = 0;
    kartta.GetPoint(kAloituspiste, x, y);
    // Only a refusal of the first point counts as cancelled. Stopping later or rejecting the area
    // returns an empty key with `peruttu` still false.
    peruttu = kartta.GetLastInputCode() != 13;
    std::vector<QPointF> kulmat;
    if (!peruttu) {
      kartta.BeginPolygon(elava, taytto.taytto, taytto.kuvio);
      kartta.AddVertex(x, y);
      // The corners are also kept in memory, since the accepted figure is built again from them in
      // the map table.
      kulmat.emplace_back(x, y);
      QString kehote = QStringLiteral("Vasen=uusi kulma, oikea=seis");
      QPointF edellinen(x, y);
      kartta.GetPointFrom(kehote, x, y, edellinen.x(), edellinen.y(), 1);
      for (;;) {
        if (kartta.GetLastInputCode() == 13) {
          kulmat.emplace_back(x, y);
          // The previous round ended with slot 2 selected, so the polygon's slot must be chosen
          // again before the corner is added.
          kartta.SelectWorkSlot(3);
          kartta.AddVertex(x, y);
          // The polygon is ended after every new corner, so that its area (VY2) and perimeter
          // (VX2) can be read and shown while drawing goes on.
          kartta.EndPolygon(elava, 2, 0.0, 0.0);
          const double ala = kartta.GetField(QStringLiteral("VY2")).toDouble();
          const double keha = kartta.GetField(QStringLiteral("VX2")).toDouble();
          if (naytaMitat) KirjoitaMitat(tekstit, ala, keha);
          // The side just drawn goes into the other temporary table as a line, apart from the
          // growing polygon.
          kartta.SelectWorkSlot(2);
          kartta.AddLine(QStringLiteral("TMP"), edellinen.x(), edellinen.y(), x, y);
          kartta.DrawEntity(QStringLiteral("TMP"), kuminauha);
          // The next side starts from this corner; without the update every side would start from
          // the first point.
          edellinen = QPointF(x, y);
        } else if (kulmat.empty()) {
          break;
        } else if (kulmat.size() < 3) {
          if (ui::askYes(QStringLiteral("Kulmia on osoitettu vasta %1 kappaletta. Osoita vähintään "
                                        "3 kulmaa!\r\nHaluatko keskeyttää?")
                             .arg(kulmat.size()),
                         ui::Ask().defaultNo()))
            break;
        } else {
          kartta.SelectWorkSlot(3);
          // Drawing the last side left slot 2 selected, so the polygon's record is looked up again
          // before its measures are read.
          kartta.SeekKey(QStringLiteral("E") + elava);
          const double ala = kartta.GetField(QStringLiteral("VY2")).toDouble();
          const double keha = kartta.GetField(QStringLiteral("VX2")).toDouble();
          // Runs once, unless the key search met a plan it could not read; then the same corners
          // are offered for acceptance again.
          for (bool uudelleen = true; uudelleen;) {
            uudelleen = false;
            // The dialog gets the corners only for the time of the question; they are cleared at
            // once so that a later question does not get an old figure.
            kysymykset.kuvio = kulmat;
            const bool hyvaksytty = kysymykset.HyvaksyPintaAla(
                ala, keha, std::nullopt, QStringLiteral("Piirretty kuvio "), true);
            kysymykset.kuvio.clear();
            // A map another program wrote while the figure was drawn is read
            // again first: the figure goes beside that program's records, never
            // over them.
            bool auki = hyvaksytty && AvaaKarttataulu(taulu, 1, kartta, kerros);
            bool luettuUudelleen = false;
            if (auki && kartta.ReadAgainIfChangedOnDisk()) {
              luettuUudelleen = true;
              // The table is opened again after the re-reading, and if that fails nothing is
              // added.
              auki = AvaaKarttataulu(taulu, 1, kartta, kerros);
            }
            if (auki) {
              if (luettuUudelleen) {
                QString teksti = QStringLiteral(
                                     "Karttatiedosto on muuttunut levyllä: toinen ohjelma on "
                                     "vaihtanut %1 -tiedoston tilalle uuden tai muuttanut "
                                     "sitä sen jälkeen, kun kartta luettiin. Kartta luettiin "
                                     "uudelleen levyltä, ja piirretty kuvio lisätään siihen.")
                                     .arg(QFileInfo(taulu).fileName() + QStringLiteral(".dbf"));
                // The layers the user set since the last write, kept.
                if (!kartta.viewPutBack().empty())
                  teksti += QStringLiteral(" Kerrokset näytetään kuten ne valitsit: ") +
                            KerrostenNakyma(kartta.viewPutBack()) + u'.';
                ui::warning(teksti);
              }
              // No key is told where it is sought.
              QString lukematon;
              const QString avain = UusiMonikulmionAvain(kartta, lukematon);
              if (avain.isEmpty()) {
                // The map table is closed before the user is told or asked anything more, and the
                // next acceptance opens it again.
                suljeKuviotaulu(kartta);
                // The figure stays drawn, to be accepted again once the
                // plan is mended or off the list.
                if (!lukematon.isEmpty()) {
                  KerroTallentamatonKuvio(QStringLiteral("Piirrettyä kuviota"), taulu, lukematon,
                                          QStringLiteral("paina sitten uudelleen \"Hyväksy\". "
                                                         "\"Hylkää\" hylkää kuvion"));
                  uudelleen = true;
                  // Goes to the loop's condition, which is true now, so the acceptance question
                  // returns without the corners being pointed out again.
                  continue;
                }
                // This return bypasses the end of the function, so the guide text has to be
                // emptied here as well.
                asetaKuviotekstiin(tekstit.opaste, {});
                return {};
              }
              // The figure is built anew in the map table under its final key, with the same fill
              // as while drawing: four corners give four AddVertex calls between the begin and the
              // end.
              kartta.BeginPolygon(avain, taytto.taytto, taytto.kuvio);
              for (const QPointF& p : kulmat) kartta.AddVertex(p.x(), p.y());
              kartta.EndPolygon(avain, 2, 0.0, 0.0);
              kartta.DrawEntity(avain, 256);
              // Letting the table go writes the figure to the map's files
              // (CadCanvas::leave -> DrawingTable::commit); inside a canvas
              // transaction the write waits for CadCanvas::endTransaction.
              kartta.UseTable({});
              // The key is set only after the table was let go, so an Error while adding or
              // writing the figure does not return a key.
              tulos = avain;
              // The other program's records are shown too.
              if (luettuUudelleen) PiirraKarttaUudelleen(kartta, taulu, 1);
            }
          }
          // Accepted or rejected, the drawing is over; only the choice to go on with too few
          // corners leads back to pointing.
          break;
        }
        // With three corners the figure can be finished, so the prompt changes from stopping to
        // being ready.
        if (kulmat.size() > 2) kehote = QStringLiteral("Vasen= uusi kulma, oikea= valmis");
        // The answer to this request is judged at the top of the next round.
        kartta.GetPointFrom(kehote, x, y, edellinen.x(), edellinen.y(), 1);
      }
    }
  } catch (const Error& e) {
    NaytaVirhe(kKuviotKartta, e);
    tulos.clear();
  }
  asetaKuviotekstiin(tekstit.opaste, {});
  return tulos;
}

QString PiirraViiva(const QString& taulu, const QString& kerros, cad::CadCanvas& kartta,
                    bool& peruttu, const Kuviotekstit& tekstit) {
  peruttu = false;
  if (!AvaaKarttataulu(taulu, 1, kartta, kerros)) {
    ui::information(kPiirtoEiOnnistu);
    return {};
  }
  // Stays empty until the first segment is added, so an empty result means that no line was drawn.
  QString avain;
  try {
    asetaKuviotekstiin(tekstit.opaste,
                       QStringLiteral("Napsauta hiiren vasemmalla painikkeella aloituspistettä tai "
                                      "keskeytä oikealla"));
    double x = 0, y = 0;
    kartta.GetPoint(kAloituspiste, x, y);
    peruttu = kartta.GetLastInputCode() != 13;
    if (!peruttu) {
      asetaKuviotekstiin(tekstit.opaste,
                         QStringLiteral("Napsauta vasemmalla painikkeella seuraavaa pistettä tai "
                                        "lopeta oikealla"));
      double ex = x, ey = y;
      kartta.GetPointFrom(QStringLiteral("Seuraava piste. Vasen=osoita, oikea=lopeta"), x, y, ex,
                          ey, 1);
      while (kartta.GetLastInputCode() == 13) {
        // The first segment is added with an empty key, and each later one with the key read back
        // after the segment before it.
        kartta.AddLine(avain, ex, ey, x, y);
        avain = kartta.GetLastEntityKey();
        kartta.DrawEntity(avain, 256);
        // The end of this segment becomes the start of the next: points A, B and C give the
        // segments A-B and B-C.
        ex = x;
        ey = y;
        kartta.GetPointFrom(QStringLiteral("Lopetuspiste. Vasen=osoita, oikea=lopeta"), x, y, ex,
                            ey, 1);
      }
    }
  } catch (const Error& e) {
    // The key is not cleared here, so the caller still learns of the segments added before the
    // error.
    NaytaVirhe(kKuviotKartta, e);
  }
  asetaKuviotekstiin(tekstit.opaste, {});
  suljeKuviotaulu(kartta);
  return avain;
}

bool PiirraMittajana(const QString& taulu, cad::CadCanvas& kartta, const QString& kerros,
                     double& pituus, const std::function<void(const QString&)>& opaste) {
  // Degrees counted with 3.14 / 180, as the stored scales were made.
  constexpr double kSallittu = 3 * 0.017444444444444446;
  asetaKuviotekstiin(opaste, QStringLiteral("Piirrä kartalle vaakasuora viiva (+/- ") +
                                 QStringLiteral("3") + QStringLiteral(" astetta)"));
  bool tulos = false;
  try {
    for (;;) {
      double x1 = 0, y1 = 0;
      kartta.GetPoint(QStringLiteral("1. piste. Vasen=osoita, oikea=peruuta"), x1, y1);
      // Refusing either point leaves the loop with a false result, and `pituus` keeps the caller's
      // value.
      if (kartta.GetLastInputCode() != 13) break;
      double x2 = x1, y2 = y1;
      kartta.GetPointFrom(QStringLiteral("2. piste. Vasen=osoita, oikea=peruuta"), x2, y2, x1, y1,
                          1);
      if (kartta.GetLastInputCode() != 13) break;
      const double dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
      // The zero test comes first, as it guards the division and also rejects two equal points.
      // Absolute differences make the drawing direction irrelevant. With dx 100, dy 5 gives about
      // 0.050 and passes, while dy 6 gives about 0.060 and is refused.
      if (dx == 0 || std::atan(dy / dx) > kSallittu) {
        ui::Message m;
        m.text = QStringLiteral("Viiva on liian ") + QStringLiteral("jyrkkä") +
                 QStringLiteral(". Piirrä uusi viiva.");
        m.systemModal = true;
        ui::showMessage(m);
        // Starts over from the first point; nothing of the refused line has been stored.
        continue;
      }
      // The table is opened only for an approved line, and in slot 2, unlike the figures and lines
      // above, which go through slot 1.
      if (!AvaaKarttataulu(taulu, 2, kartta, kerros)) break;
      kartta.AddLine({}, x1, y1, x2, y2);
      kartta.DrawEntity(kartta.GetLastEntityKey(), 1);
      kartta.UseTable({});
      // The length is the horizontal distance, not the slanted one: dx 100 and dy 5 give 100, not
      // about 100.12.
      pituus = dx;
      tulos = true;
      break;
    }
  } catch (const Error& e) {
    NaytaVirhe(kKuviotKartta, e);
    tulos = false;
  }
  asetaKuviotekstiin(opaste, {});
  return tulos;
}

}  // namespace ralvo
