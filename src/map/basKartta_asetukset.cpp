// SPDX-License-Identifier: MIT
#include "map/basKartta_asetukset.h"

#include <utility>

#include "map/basKartta_haku.h"
#include "platform/Error.h"
#include "platform/cad/CadCanvas.h"
#include "platform/ui/Pointer.h"

namespace ralvo {

namespace {

// Reads and writes the settings records by first walking the table in use to the record with the
// wanted ID. The walk leaves that record current, so the field calls act on it and must come after
// the walk. An Error while reading or writing ends as a false result, with no message shown from
// here.
bool etsiAsetus(cad::CadCanvas& kartta, const QString& tunnus) {
  return EtsiKarttatietue(kartta, "V", [&] {
    return kartta.GetField(QStringLiteral("ID")).trimmed() == tunnus.trimmed();
  });
}

}  // namespace

bool LueAsetus(cad::CadCanvas& kartta, const QString& tunnus, QString& vx1, QString& vy1,
               QString& vx2, QString& vy2, QString& rad, QString& text) {
  ui::HourglassGuard odota;
  try {
    // When the record is missing, the output strings keep what the caller had in them.
    if (!etsiAsetus(kartta, tunnus)) return false;
    vx1 = kartta.GetField(QStringLiteral("VX1"));
    vy1 = kartta.GetField(QStringLiteral("VY1"));
    vx2 = kartta.GetField(QStringLiteral("VX2"));
    vy2 = kartta.GetField(QStringLiteral("VY2"));
    rad = kartta.GetField(QStringLiteral("RAD"));
    text = kartta.GetField(QStringLiteral("TEXT"));
    return true;
  } catch (const Error&) {
    return false;
  }
}

bool KirjoitaAsetus(cad::CadCanvas& kartta, const QString& tunnus, const QString& vx1,
                    const QString& vy1, const QString& vx2, const QString& vy2, const QString& rad,
                    const QString& text) {
  ui::HourglassGuard odota;
  try {
    cad::Transaction muutos(kartta);
    if (!etsiAsetus(kartta, tunnus)) return false;
    const std::pair<const char*, const QString*> kentat[] = {
        {"VX1", &vx1}, {"VY1", &vy1}, {"VX2", &vx2}, {"VY2", &vy2}, {"RAD", &rad}, {"TEXT", &text}};
    // An empty value is skipped and its field keeps the stored text, so one field can be changed
    // alone: with `vx1` empty and `vy1` "3", only VY1 is written.
    for (const auto& [nimi, arvo] : kentat)
      if (!arvo->isEmpty()) kartta.SetField(QLatin1String(nimi), *arvo);
    muutos.commit();
    return true;
  } catch (const Error&) {
    return false;
  }
}

}  // namespace ralvo
