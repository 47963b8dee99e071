// SPDX-License-Identifier: MIT
#include "map/basKartta_kerrokset.h"

#include <cmath>

#include "map/basKartta_asetukset.h"
#include "map/basKartta_haku.h"
#include "map/basKartta_virhe.h"
#include "planwindow/PlanWindowState.h"
#include "platform/Error.h"
#include "platform/cad/CadCanvas.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"

namespace ralvo {

namespace {

// Keeps the layers' formats in the map table and switches layers on and off. Colour and line style
// sit in the layer's own record and fills in a settings record; finding either one moves the
// current record, so the layer's fields are handled before the fill. The format calls open the
// table in slot 1 when asked to, and otherwise work on the table the caller has open. They and the
// visibility call turn an Error into a message and a false result.
const QString kKarttaKerrokset = QStringLiteral("Kartta");

// Truncates toward zero, so a value of 7.9 gives 7. A value that is not finite, or is 1e9 or
// larger in size, gives 0; the bound keeps the conversion within the range of int.
int kokonaisluku(const QString& teksti) {
  const double v = text::val(teksti);
  return std::isfinite(v) && std::fabs(v) < 1e9 ? int(v) : 0;
}

// Walks to the layer record of that name; it is left current.
bool etsiKerros(cad::CadCanvas& kartta, const QString& kerros) {
  return EtsiKarttatietue(kartta, "L", [&] {
    return kartta.GetField(QStringLiteral("DESCR")).trimmed() == kerros.trimmed();
  });
}

// Leaves a table the caller opened alone. The slot is selected again because UseTable acts on the
// selected one. An Error is dropped here, since the catch blocks call this too and must still
// report their own error.
void suljeKerroksenKartta(cad::CadCanvas& kartta, bool avaaItse) {
  if (!avaaItse) return;
  try {
    kartta.SelectWorkSlot(1);
    kartta.UseTable({});
  } catch (const Error&) {
  }
}

}  // namespace

int HaeKerroksenTaytto(cad::CadCanvas& kartta, const QString&, const QString& kerros) {
  try {
    QString vx1, vy1, vx2, vy2, rad, text;
    if (!LueAsetus(kartta, QStringLiteral("5"), vx1, vy1, vx2, vy2, rad, text)) return 7;
    // VX1 holds the parcel fill and VY1 the obstacle fill, the same order in which TallennaTaytot
    // passes them.
    if (kerros.trimmed() == kLohkot) return kokonaisluku(vx1);
    if (kerros.trimmed() == kEsteet) return kokonaisluku(vy1);
    return 0;
  } catch (const Error& e) {
    NaytaVirhe(kKarttaKerrokset, e);
    return 7;
  }
}

bool LueKerroksenMuotoilu(bool avaaItse, cad::CadCanvas& kartta, const QString& taulu,
                          const QString& kerros, int& vari, int& viiva, int& taytto) {
  try {
    if (avaaItse) {
      kartta.SelectWorkSlot(1);
      kartta.UseTable(taulu);
    }
    const bool loytyi = etsiKerros(kartta, kerros);
    if (loytyi) {
      // The sign only marks a hidden layer, so a stored "-4" is read as colour 4.
      vari = std::abs(kokonaisluku(kartta.GetField(QStringLiteral("ECOLOR"))));
      viiva = kokonaisluku(kartta.GetField(QStringLiteral("ELINE")));
      // This comes last because looking up the settings record leaves the layer record no longer
      // current. For other layers `taytto` keeps the caller's value.
      if (kerros.trimmed() == kLohkot || kerros.trimmed() == kEsteet)
        taytto = HaeKerroksenTaytto(kartta, taulu, kerros);
    }
    suljeKerroksenKartta(kartta, avaaItse);
    return loytyi;
  } catch (const Error& e) {
    suljeKerroksenKartta(kartta, avaaItse);
    NaytaKarttavirhe(e);
    return false;
  }
}

bool TallennaKerroksenMuotoilu(bool avaaItse, cad::CadCanvas& kartta, const QString& taulu,
                               const QString& kerros, int vari, int viiva, int taytto) {
  try {
    // A failing write leaves the layer and record "5" as they were.
    cad::Transaction muutos(kartta);
    if (avaaItse) {
      kartta.SelectWorkSlot(1);
      kartta.UseTable(taulu);
    }
    bool tulos = etsiKerros(kartta, kerros);
    if (tulos) {
      // The stored sign decides visibility, not the sign of `vari`: with "-3" stored and 5 given,
      // "-5" is written and the layer stays off; with "3" stored, "5" is written.
      const bool pois = kartta.GetField(QStringLiteral("ECOLOR")).trimmed().startsWith(u'-');
      const int uusi = std::abs(vari);
      kartta.SetField(QStringLiteral("ECOLOR"),
                      pois ? QStringLiteral("-%1").arg(uusi) : QString::number(uusi));
      // Both layer fields must be set before TallennaTaytot, which walks to another record.
      kartta.SetField(QStringLiteral("ELINE"), QString::number(viiva));
      if (kerros.trimmed() == kLohkot)
        tulos = TallennaTaytot(kartta, taytto);
      else if (kerros.trimmed() == kEsteet)
        tulos = TallennaTaytot(kartta, std::nullopt, taytto);
    }
    // The table is let go while the transaction is still open, so its write waits for the
    // transaction to end.
    suljeKerroksenKartta(kartta, avaaItse);
    muutos.commit();
    return tulos;
  } catch (const Error& e) {
    suljeKerroksenKartta(kartta, avaaItse);
    NaytaVirhe(kKarttaKerrokset, e);
    return false;
  }
}

bool NaytaKerrokset(bool& tulos, const QString& taulu, int tyoalue, cad::CadCanvas& kartta,
                    bool piilotaKaikki, const QStringList& kerrokset, bool piirra) {
  tulos = false;
  try {
    kartta.SelectWorkSlot(tyoalue);
    kartta.UseTable(taulu);
    // Hiding runs before showing, so a layer found in both lists ends up visible.
    if (piilotaKaikki)
      for (const QString& nimi : gKarttakerrokset) kartta.HideLayer(nimi);
    for (const QString& nimi : kerrokset) kartta.ShowLayer(nimi);
    if (piirra) {
      kartta.SetRedrawMode(0);
      kartta.Redraw();
    }
    kartta.UseTable({});
    tulos = true;
  } catch (const Error& e) {
    // Closing has its own try block, so that a second failure here does not replace the first
    // error, which is the one shown.
    try {
      kartta.UseTable({});
    } catch (const Error&) {
    }
    NaytaKarttavirhe(e);
  }
  return tulos;
}

bool TallennaTaytot(cad::CadCanvas& kartta, std::optional<int> lohkojenTaytto,
                    std::optional<int> esteidenTaytto) {
  if (!lohkojenTaytto && !esteidenTaytto) return false;
  // A fill that is not given goes on as an empty string, which KirjoitaAsetus skips. Storing only
  // the obstacle fill therefore leaves the parcel fill as it was.
  return KirjoitaAsetus(kartta, QStringLiteral("5"),
                        lohkojenTaytto ? QString::number(*lohkojenTaytto) : QString(),
                        esteidenTaytto ? QString::number(*esteidenTaytto) : QString());
}

QString KerrostenNakyma(const std::vector<std::pair<QString, bool>>& nakyma) {
  // The captions of the window's display boxes; another layer by its name.
  static const std::pair<const char*, const char*> kOtsikot[] = {
      {"LOHKOT", "Lohkot"},
      {"ESTEET", "Viljelyesteet"},
      {"VIIVAT", "Viivat"},
      {"LOHKOT_TXT", "Lohkojen nimet"},
      {"LANNOITUS_TXT", "Kylvö- ja lannoitus"},
      {"LANTA_TXT", "Lannan käyttö"},
      {"HOITO_TXT", "Hoito"},
      {"KORJUU_TXT", "Korjuu"},
      {"VAPAA_TXT", "Vapaa"}};
  QStringList naytetyt, piilotetut;
  for (const auto& [kerros, naytetty] : nakyma) {
    // The trimmed layer name is the fallback caption, replaced when the table has a match
    // regardless of case: "lohkot" becomes "Lohkot".
    QString otsikko = kerros.trimmed();
    for (const auto& [nimi, teksti] : kOtsikot) {
      if (kerros.trimmed().compare(QLatin1String(nimi), Qt::CaseInsensitive) != 0) continue;
      otsikko = QString::fromUtf8(teksti);
      break;
    }
    (naytetty ? naytetyt : piilotetut) << otsikko;
  }
  // A group without layers is left out with its heading, so a view with nothing hidden has no
  // semicolon and an empty view gives an empty string.
  QStringList osat;
  if (!naytetyt.isEmpty())
    osat << QStringLiteral("näkyvissä ") + naytetyt.join(QStringLiteral(", "));
  if (!piilotetut.isEmpty())
    osat << QStringLiteral("piilossa ") + piilotetut.join(QStringLiteral(", "));
  return osat.join(QStringLiteral("; "));
}

}  // namespace ralvo
