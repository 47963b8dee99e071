// SPDX-License-Identifier: MIT
#include "map/KartanLiitokset.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "map/basKartta.h"
#include "plandb/basTIEDOSTOT_kartta.h"
#include "platform/Error.h"
#include "platform/cad/CadCanvas.h"
#include "platform/ui/Messages.h"

namespace ralvo {

namespace {

// Polygon keys are the canvas's "F" + digits; their case carries nothing.
bool samaPolygoni(const QString& a, const QString& b) {
  // So "f12" and "F12" name the same polygon; spaces still count, as nothing is trimmed here.
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

// The map is not looked at: a link to whichever map makes the parcel count as linked.
bool OnkoRLohkoLiitetty(const colKartanAvaimet& liitokset, std::int32_t keyLohko) {
  return std::any_of(liitokset.begin(), liitokset.end(),
                     [&](const clsKartanAvaimet& l) { return l.lFKeyLohko == keyLohko; });
}

bool OnkoKartanLohkoLiitetty(const colKartanAvaimet& liitokset, const QString& kartta,
                             const QString& polygoni) {
  return std::any_of(liitokset.begin(), liitokset.end(), [&](const clsKartanAvaimet& l) {
    return l.sKartanPolkunimi == kartta && samaPolygoni(l.sFKeyPolygon, polygoni);
  });
}

// One pass tests each link for the parcel first and for the polygon second, so the earliest link
// that matches either way picks the message. On a refusal the list is unchanged; lohkonNimi is
// called only then, to name a parcel.
bool LisaaLiitos(colKartanAvaimet& liitokset, std::int32_t keyLohko, const QString& kartta,
                 const QString& polygoni,
                 const std::function<QString(std::int32_t keyLohko)>& lohkonNimi) {
  for (const clsKartanAvaimet& l : liitokset) {
    if (l.lFKeyLohko == keyLohko) {
      ui::warning(QStringLiteral("Lohko ") + lohkonNimi(keyLohko).trimmed() +
                  QStringLiteral(" on jo liitetty toiseen karttaan."));
      return false;
    }
    if (l.sKartanPolkunimi == kartta && samaPolygoni(l.sFKeyPolygon, polygoni)) {
      // The parcel named is the one the lookup finds: the last link wins.
      std::int32_t haltija = 0;
      // Copies, because the lookup takes both by non-const reference and kartta and polygoni are
      // const here.
      QString k = kartta, p = polygoni;
      PalautaLiitetynKentat(liitokset, haltija, k, p);
      ui::warning(QStringLiteral("Ei voida liittää. Osoittamasi lohko on jo liitetty toiseen "
                                 "Ralvo:n lohkoon\n(") +
                  lohkonNimi(haltija) + QStringLiteral(")"));
      return false;
    }
  }
  return LisaaKartanLiitos(liitokset, keyLohko, kartta, polygoni);
}

// Works in two passes: every figure is sought first and the list is rebuilt only after the whole
// search went through, so an error halfway costs no link.
QList<std::int32_t> PuraPuuttuvienKuvioidenLiitokset(colKartanAvaimet& liitokset,
                                                     const QString& kartta,
                                                     cad::CadCanvas& kanvaasi) {
  QList<std::int32_t> puretut;
  // Without a link to this map the canvas is left alone: no slot is selected and no table opened.
  if (std::none_of(liitokset.begin(), liitokset.end(),
                   [&](const clsKartanAvaimet& l) { return l.sKartanPolkunimi == kartta; }))
    return puretut;
  // Runs parallel to liitokset by index, so the list must not change before the second pass. Links
  // to other maps stay false and are kept.
  std::vector<bool> puuttuu(liitokset.size(), false);
  try {
    kanvaasi.SelectWorkSlot(1);
    // Cuts the four characters of ".dbf": "C:\tila\kartta.dbf" opens as "C:\tila\kartta".
    kanvaasi.UseTable(kartta.left(kartta.size() - 4));
    for (size_t i = 0; i < liitokset.size(); ++i) {
      // A stored key "F12 " is sought as "EF12".
      if (liitokset[i].sKartanPolkunimi != kartta) continue;
      // The key as stored: a table of another program may hold small letters.
      kanvaasi.SeekKey(QStringLiteral("E") + liitokset[i].sFKeyPolygon.trimmed());
      puuttuu[i] = !kanvaasi.IsFound();
    }
    // Still inside the try: an error from this call also discards the marks gathered above.
    kanvaasi.UseTable({});
  } catch (const Error&) {
    // A second error here must not leave the function, or the caller would get an exception
    // instead of the empty result.
    try {
      kanvaasi.UseTable({});
    } catch (const Error&) {
    }
    return puretut;
  }
  // The links that stay keep their order, which matters to lookups that take the first or last
  // match.
  colKartanAvaimet jaavat;
  for (size_t i = 0; i < liitokset.size(); ++i) {
    if (puuttuu[i])
      puretut << liitokset[i].lFKeyLohko;
    else
      jaavat.push_back(liitokset[i]);
  }
  liitokset = std::move(jaavat);
  return puretut;
}

void KerroPuuttuvienKuvioidenLiitokset(const QStringList& lohkot, const QString& suunnitelma) {
  const QString kenen =
      suunnitelma.isEmpty() ? QString() : QStringLiteral("suunnitelman %1 ").arg(suunnitelma);
  ui::warning(QStringLiteral("Lohkoihin liitettyjä kuvioita puuttuu kartalta. Ohjelma purki ") +
              kenen + QStringLiteral("näiden lohkojen liitokset: ") +
              lohkot.join(QStringLiteral(", ")));
}

// Each parcel's links become a list of "path|KEY" in link order, and the two lists are compared
// whole; the same links in another order thus count as a change. If parcel 5 held a figure before
// and parcel 7 holds it now, the result is 7, 5.
QList<std::int32_t> LiitoksiltaanMuuttuneet(const colKartanAvaimet& ennen,
                                            const colKartanAvaimet& nyt) {
  const auto lohkon = [](const colKartanAvaimet& l, std::int32_t avain) {
    QStringList t;
    for (const clsKartanAvaimet& k : l)
      if (k.lFKeyLohko == avain) t << k.sKartanPolkunimi + u'|' + k.sFKeyPolygon.toUpper();
    return t;
  };
  QList<std::int32_t> muuttuneet;
  for (const colKartanAvaimet* l : {&nyt, &ennen})
    for (const clsKartanAvaimet& k : *l)
      if (!muuttuneet.contains(k.lFKeyLohko) &&
          lohkon(ennen, k.lFKeyLohko) != lohkon(nyt, k.lFKeyLohko))
        muuttuneet << k.lFKeyLohko;
  return muuttuneet;
}

// A parcel with two links to the map appears twice.
QList<std::int32_t> DBFaanLiitetytAvaimet(const colKartanAvaimet& liitokset,
                                          const QString& kartta) {
  QList<std::int32_t> avaimet;
  for (const clsKartanAvaimet& l : liitokset)
    if (l.sKartanPolkunimi == kartta) avaimet << l.lFKeyLohko;
  return avaimet;
}

// Takes the first match, whereas PalautaLiitetynKentat takes the last: with duplicate links, the
// one cut is not the one looked up.
bool PuraLiitos(colKartanAvaimet& liitokset, std::int32_t keyLohko, const QString& kartta,
                const QString& polygoni) {
  const auto osuu = [&](const clsKartanAvaimet& l) {
    if (kartta.isEmpty()) return l.lFKeyLohko == keyLohko;
    return l.sKartanPolkunimi == kartta && samaPolygoni(l.sFKeyPolygon, polygoni);
  };
  const auto i = std::find_if(liitokset.begin(), liitokset.end(), osuu);
  if (i == liitokset.end()) return false;
  liitokset.erase(i);
  return true;
}

bool PalautaLiitetynKentat(const colKartanAvaimet& liitokset, std::int32_t& keyLohko,
                           QString& kartta, QString& polygoni) {
  // Settled before kartta, which is also an output, can be written.
  const bool lohkolla = kartta.isEmpty();
  const auto osuu = [&](const clsKartanAvaimet& l) {
    if (lohkolla) return l.lFKeyLohko == keyLohko;
    return l.sKartanPolkunimi == kartta && samaPolygoni(l.sFKeyPolygon, polygoni);
  };
  // Searching from the end makes the last match win.
  const auto i = std::find_if(liitokset.rbegin(), liitokset.rend(), osuu);
  if (i == liitokset.rend()) return false;
  if (lohkolla) {
    kartta = i->sKartanPolkunimi;
    polygoni = i->sFKeyPolygon;
  } else {
    keyLohko = i->lFKeyLohko;
  }
  return true;
}

int PuraKaikkiKartanLiitokset(colKartanAvaimet& liitokset, const QString& kartta) {
  const auto ennen = liitokset.size();
  std::erase_if(liitokset, [&](const clsKartanAvaimet& l) { return l.sKartanPolkunimi == kartta; });
  return int(ennen - liitokset.size());
}

bool PoistaKaikkiLiitokset(colKartanAvaimet& liitokset) {
  liitokset.clear();
  return true;
}

// Paths differing only in case are listed separately.
void SuunnitelmanKarttojenNimet(const colKartanAvaimet& liitokset, QStringList& kartat) {
  kartat.clear();
  for (const clsKartanAvaimet& l : liitokset)
    if (!kartat.contains(l.sKartanPolkunimi)) kartat << l.sKartanPolkunimi;
}

QString PalautaLiitettyTila(const colKartanAvaimet& liitokset) {
  // The empty test must come first, as front() on an empty list is undefined.
  return liitokset.empty() ? QString() : HaeKartanTila(liitokset.front().sKartanPolkunimi);
}

}  // namespace ralvo
