// SPDX-License-Identifier: MIT
#include "cropforms/companions/NTarkennus.h"

#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "rules/lannoita2007.h"

namespace ralvo {

namespace {

// Supports the refinement dialog and the refinement texts of the planning windows. The reduction
// comes from LaskeNTarkennus, both when the dialog computes it and when it checks an entered one,
// so the two can't disagree. An accepted entry becomes an NTarkennus, from which the boxes can be
// preset again. Only the reduction is kept here; the second output, raja, is dropped.
short virallinenVahennys(int tyyppi, double analyysi) {
  short n = 0, raja = 0;
  LaskeNTarkennus(tyyppi, analyysi, n, raja);
  return n;
}

}  // namespace

// Type 2 has no analysis to compute from, so it is turned away before the text is looked at.
// Exactly one of the two result texts is filled.
NTarkennusLaskettu laskeNTarkennus(int tyyppi, const QString& analyysi) {
  if (tyyppi == 2)
    return {QStringLiteral("Ei voida laskea. Analyysin viipyessä vähennys on 20kg."), {}};
  if (analyysi.trimmed().isEmpty()) return {QStringLiteral("Anna analyysin typpimäärä."), {}};
  return {{}, QString::number(virallinenVahennys(tyyppi, text::valShown(analyysi)))};
}

std::optional<QString> tarkistaNTarkennus(int tyyppi, const QString& analyysi,
                                          const QString& vahennys) {
  const short r = virallinenVahennys(tyyppi, text::valShown(analyysi));
  if (tyyppi == 1 || tyyppi == 3) {
    if (vahennys.isEmpty())
      return QStringLiteral("Anna analyysin tulos ja laske vähennettävän typen määrä.");
    // Compared as numbers, so the way the figure is written doesn't matter. Type 0 passes with no
    // check at all.
    if (text::valShown(vahennys) != r)
      return QStringLiteral(
          "Vähennettävä N-määrä on erilainen kuin virallinen laskentatapa \"analyysi - 20kg.\"");
  } else if (tyyppi == 2 && text::valShown(vahennys) != -20) {
    return QStringLiteral(
        "Virallinen laskentatapa edellyttää, että vähennettävä määrä on 20kg, kun analyysi ei ole "
        "käytettävissä. Olet antanut toisen määrän.");
  }
  return std::nullopt;
}

NTarkennus hyvaksyttyNTarkennus(int tyyppi, const QString& analyysi, const QString& vahennys) {
  // Whatever is left in the boxes is ignored for type 0.
  if (tyyppi == 0) return {};
  return {std::int16_t(tyyppi), text::cint(text::valShown(vahennys)), text::valShown(analyysi)};
}

std::optional<NTarkennuksenKentat> esitaytaNTarkennus(const NTarkennus& t) {
  if (t.tyyppi == 0) return NTarkennuksenKentat{QStringLiteral("0"), QStringLiteral("0")};
  if (t.tyyppi < 1 || t.tyyppi > 3) return std::nullopt;
  return NTarkennuksenKentat{text::strShown(t.analyysi).trimmed(), QString::number(t.kg)};
}

NTarkennuksenTekstit tarkennuskenttienTekstit(int tyyppi, int kg, double analyysi) {
  NTarkennuksenTekstit t;
  const QString maara = text::cstr(analyysi);
  switch (tyyppi) {
    case 0:
      t.selite = QString();
      t.seliteNakyvissa = false;
      break;
    case 1:
      t.selite = QStringLiteral("analyysi ") + maara + QStringLiteral(" kg/ha");
      break;
    case 2:
      t.selite = QStringLiteral("analyysi ei ole käytettävissä");
      break;
    case 3:
      t.selite = QStringLiteral("analyysi ") + maara + QStringLiteral(" kg/ha, oli myöhässä");
      break;
    default:
      break;
  }
  // Types 1 to 3 arrive here with the visibility unset and become visible, while type 0 keeps its
  // false. An unknown type has no explanation, so both members stay empty.
  if (t.selite) {
    *t.selite = t.selite->left(50);
    if (!t.seliteNakyvissa) t.seliteNakyvissa = true;
  }
  t.tyyppi = QString::number(tyyppi);
  // The reduction is shown as not above 0: 15 and -15 both give "-15".
  t.kg = QString::number(kg > 0 ? -kg : kg);
  t.analyysi = text::str(analyysi).trimmed();
  return t;
}

NTarkennuksenRivi tarkennuksenRivi(std::int16_t tyyppi, double analyysi, std::int16_t euKg) {
  return {HaeNTarkennustyypinNimi(tyyppi), text::cstr(analyysi) + QStringLiteral("kg"),
          text::cstr(euKg) + QStringLiteral("kg")};
}

}  // namespace ralvo
