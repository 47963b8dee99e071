// SPDX-License-Identifier: MIT
#include "map/basKartta_osoitus.h"

#include <QStringList>
#include <map>

#include "map/KartanLiitokset.h"
#include "map/basKartta.h"
#include "map/basKartta_kerrokset.h"
#include "map/basKartta_muokkaus.h"
#include "platform/Error.h"
#include "platform/cad/CadCanvas.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"

namespace ralvo {

namespace {

// Finds parcel figures by a click or a table scan and recolours them by writing fields of the
// record the canvas stands on. That current record is shared state, so a seek or a skip must come
// before the helpers that write. A figure is one "E" record plus its "P" corner records, joined by
// ID. Some functions open the table themselves, while the smallest-figure search and the
// recolouring work on the table already in use. The fill set built from the links is what the
// highlighting later restores colours from.
const clsKuvionTaytto* taytonKuvio(const colKuvioidenTaytot& taytot, const QString& polygoni) {
  for (const clsKuvionTaytto& t : taytot)
    if (t.sPolygAvain.trimmed() == polygoni) return &t;
  return nullptr;
}

// DESCR keeps the figure kind in its first ten characters; the fill follows.
QString kuvionLaji(const cad::CadCanvas& kartta) {
  // Padding keeps the fill number at the eleventh character even for a short kind: "POLYGON" with
  // fill 7 is stored as "POLYGON   7".
  return kartta.GetField(QStringLiteral("DESCR")).left(10).leftJustified(10, u' ');
}

// Writes to the current record. The kind is cut from the old DESCR first, so the new fill replaces
// the old one instead of being added after it. TEXT is touched only for fill -1; with other fills
// it keeps its earlier content.
void asetaTaytto(cad::CadCanvas& kartta, int vari, int taytto, const QString& kuvio) {
  kartta.SetField(QStringLiteral("DESCR"), kuvionLaji(kartta) + QString::number(taytto));
  kartta.SetField(QStringLiteral("ECOLOR"), QString::number(vari));
  if (taytto == -1) kartta.SetField(QStringLiteral("TEXT"), kuvio);
}

}  // namespace

QString OsoitaLiitettavaLohko(const QString& taulu, cad::CadCanvas& kartta,
                              const std::function<void(const QString&)>& opaste) {
  try {
    const QString lohkot = KerroksenTunnusNimella(taulu, kLohkot, kartta);
    std::vector<KuvioPisteessa> kuviot;
    if (KuviotPisteessa(taulu, kartta, kuviot, opaste) <= 0) return {};
    QString avain;
    // No break here: a later match replaces an earlier one.
    for (const KuvioPisteessa& k : kuviot)
      if (k.layer == lohkot) avain = k.id;
    return avain;
  } catch (const Error& e) {
    NaytaVirhe(QStringLiteral("Kartta"), e);
    return {};
  }
}

cad::Ring EnsimmainenLiittamatonKuvio(const QString& taulu, cad::CadCanvas& kartta,
                                      const colKartanAvaimet& liitokset) {
  // Links name their map with the extension, and this comparison is case-sensitive, unlike the one
  // for polygon keys below.
  const QString dbf = taulu + QStringLiteral(".dbf");
  QStringList liitetyt;
  for (const clsKartanAvaimet& l : liitokset)
    if (l.sKartanPolkunimi == dbf) liitetyt << l.sFKeyPolygon.trimmed();
  try {
    const QString lohkot = KerroksenTunnusNimella(taulu, kLohkot, kartta);
    if (lohkot.isEmpty()) return {};
    kartta.SelectWorkSlot(1);
    kartta.UseTable(taulu);
    QString ensimmainen;
    // Corners are gathered for every figure, so one pass is enough even if corner records come
    // before their entity record.
    std::map<QString, cad::Ring> kulmat;
    for (kartta.GoFirstRecord(); !kartta.IsEndOfTable() && !kartta.IsStartOfTable();
         kartta.Skip(1)) {
      const QString osa = kartta.GetField(QStringLiteral("SECTION")).trimmed();
      const QString id = kartta.GetField(QStringLiteral("ID")).trimmed();
      const QString laji = kartta.GetField(QStringLiteral("DESCR"));
      if (osa == QLatin1String("E") && ensimmainen.isEmpty() &&
          laji.startsWith(QLatin1String("POLYGON")) &&
          kartta.GetField(QStringLiteral("LAYER")).trimmed() == lohkot &&
          !liitetyt.contains(id, Qt::CaseInsensitive))
        ensimmainen = id;
      else if (osa == QLatin1String("P") && laji.startsWith(QLatin1String("VERTEX")))
        kulmat[id].push_back(QPointF(kartta.GetField(QStringLiteral("VX1")).trimmed().toDouble(),
                                     kartta.GetField(QStringLiteral("VY1")).trimmed().toDouble()));
    }
    kartta.UseTable({});
    // A figure that has no corner records also gives an empty ring.
    const auto k = kulmat.find(ensimmainen);
    return k == kulmat.end() ? cad::Ring() : k->second;
  } catch (const Error&) {
    // The table is released after a failure too; a second error is swallowed so that the caller
    // still gets the empty ring.
    try {
      kartta.UseTable({});
    } catch (const Error&) {
    }
    return {};
  }
}

QString PieninKuvioPisteessa(cad::CadCanvas& kartta, const QString& kerros, double x, double y) {
  QString pienin;
  double ala = 0;
  // Record number 0 starts the search; passing the number of the last hit continues it from there.
  kartta.PickAt(x, y, 0);
  while (kartta.IsFound()) {
    if (kartta.GetField(QStringLiteral("LAYER")).trimmed() == kerros) {
      const double a = kartta.GetField(QStringLiteral("VY2")).trimmed().toDouble();
      // The first hit is taken whatever its area, since nothing would be below the initial 0.
      // Areas 500, 120, 120 give the second figure.
      if (pienin.isEmpty() || a < ala) {
        pienin = kartta.GetField(QStringLiteral("ID")).trimmed();
        ala = a;
      }
    }
    kartta.PickAt(x, y, kartta.GetRecordNumber());
  }
  return pienin;
}

void LisaaKuvioidenTaytot(const colKartanAvaimet& liitokset, const QList<std::int32_t>& avaimet,
                          colKuvioidenTaytot& taytot, int vari, int taytto, const QString& kuvio) {
  for (const std::int32_t avain : avaimet) {
    // The lookup works on a copy, so the entry keeps the key from the list. Repeated calls add
    // further entries for a polygon, and the restoring search uses the first.
    std::int32_t a = avain;
    QString kartta, polygoni;
    if (!PalautaLiitetynKentat(liitokset, a, kartta, polygoni)) continue;
    taytot.push_back({avain, polygoni, std::int16_t(vari), std::int16_t(taytto), kuvio});
  }
}

bool AsetaKuvionMuotoilu(cad::CadCanvas& kartta, const QString& polygoni, int viiva, int vari,
                         int taytto, const QString& kuvio) {
  try {
    kartta.GoFirstRecord();
    kartta.SeekKey(QStringLiteral("E") + polygoni);
    if (!kartta.IsFound()) return false;
    asetaTaytto(kartta, vari, taytto, kuvio);
    kartta.SetField(QStringLiteral("ELINE"), QString::number(viiva));
    kartta.DrawEntity(kartta.GetField(QStringLiteral("ID")).trimmed(), 256);
    return true;
  } catch (const Error& e) {
    NaytaVirhe(QStringLiteral("Osoituskartta"), e);
    return false;
  }
}

bool KorostaKuvio(cad::CadCanvas& kartta, const QString& kerros, const QString& polygoni,
                  bool palauta, const colKuvioidenTaytot& taytot) {
  try {
    // Restoring comes first because its loop moves the current record. It also stands when the
    // polygon is then not found.
    if (palauta) {
      for (kartta.GoFirstRecord(); !kartta.IsEndOfTable(); kartta.Skip(1)) {
        const QString id = kartta.GetField(QStringLiteral("ID")).trimmed();
        // Marked figures are recognised by colour 5 alone, with no list kept of them. The polygon
        // about to be marked is skipped, as it would only be recoloured again.
        if (kartta.GetField(QStringLiteral("SECTION")).trimmed() != QLatin1String("E") ||
            kartta.GetField(QStringLiteral("LAYER")).trimmed() != kerros ||
            kartta.GetField(QStringLiteral("ECOLOR")).trimmed() != QLatin1String("5") ||
            id == polygoni.trimmed())
          continue;
        // The wide outline stays until the view is painted anew.
        if (const clsKuvionTaytto* t = taytonKuvio(taytot, id))
          asetaTaytto(kartta, t->iColor, t->iFillStyle, t->sCustomFilling);
        else
          asetaTaytto(kartta, 7, 7, {});
        kartta.DrawEntity(id, 256);
      }
    }
    kartta.GoFirstRecord();
    kartta.SeekKey(QStringLiteral("E") + polygoni);
    if (!kartta.IsFound()) {
      ui::warning(QStringLiteral("Osoitettua lohkoa ei löydy"));
      return false;
    }
    // The 5 written here is what the restoring loop looks for on the next call, so the two must
    // change together.
    asetaTaytto(kartta, 5, 7, {});
    kartta.SetField(QStringLiteral("ELINE"), QStringLiteral("2"));
    kartta.DrawEntity(kartta.GetField(QStringLiteral("ID")).trimmed(), 256);
    return true;
  } catch (const Error& e) {
    NaytaVirhe(QStringLiteral("Lohkon valinta"), e);
    return false;
  }
}

}  // namespace ralvo
