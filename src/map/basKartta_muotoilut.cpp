// SPDX-License-Identifier: MIT
#include "map/basKartta_muotoilut.h"

#include "map/basKartta.h"
#include "map/basKartta_kerrokset.h"
#include "platform/Error.h"
#include "platform/cad/CadCanvas.h"
#include "platform/ui/Messages.h"

namespace ralvo {

// Loads and stores a map's whole look as one set by chaining the layer and text style calls with
// &&, so the first false ends the chain. Loading fills m directly: after a failure the earlier
// layers may already hold the map's values while those not reached keep the caller's. Storing runs
// the same chain inside one transaction.
bool LueKartanMuotoilut(cad::CadCanvas& kartta, const QString& taulu, tKartanMuotoilut& m) {
  try {
    return LueKerroksenMuotoilu(true, kartta, taulu, kLohkot, m.lohkonVari, m.lohkonMuoto,
                                m.lohkonTaytto) &&
           LueKerroksenMuotoilu(true, kartta, taulu, kEsteet, m.esteenVari, m.esteenMuoto,
                                m.esteenTaytto) &&
           LueKerroksenMuotoilu(true, kartta, taulu, kViivat, m.viivanVari, m.viivanMuoto,
                                m.viivanTaytto) &&
           LueTekstityyli(true, kartta, taulu, m.tyyli);
  } catch (const Error& e) {
    NaytaKarttavirhe(e);
    return false;
  }
}

bool TallennaKartanMuotoilut(cad::CadCanvas& kartta, const QString& taulu,
                             const tKartanMuotoilut& m) {
  try {
    // Covers all four writes; the destructor undoes whatever has not been committed.
    cad::Transaction tx(kartta);
    const bool kaikki = TallennaKerroksenMuotoilu(true, kartta, taulu, kLohkot, m.lohkonVari,
                                                  m.lohkonMuoto, m.lohkonTaytto) &&
                        TallennaKerroksenMuotoilu(true, kartta, taulu, kEsteet, m.esteenVari,
                                                  m.esteenMuoto, m.esteenTaytto) &&
                        TallennaKerroksenMuotoilu(true, kartta, taulu, kViivat, m.viivanVari,
                                                  m.viivanMuoto, m.viivanTaytto) &&
                        TallennaTekstityyli(true, kartta, taulu, m.tyyli);
    // If the lines fail, for example, parcels and obstacles have already been written, and leaving
    // here without commit() takes them back.
    if (!kaikki) return false;
    tx.commit();
    return true;
  } catch (const Error& e) {
    NaytaVirhe(QStringLiteral("Kartta"), e);
    return false;
  }
}

}  // namespace ralvo
