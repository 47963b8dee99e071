// SPDX-License-Identifier: MIT
#pragma once
// The soil samples of one parcel: an ordered list of references to samples,
// positions counting from 1 in insertion order. An added sample is the
// caller's object itself; copies are made only where an operation says so.
// Every operation traps its own errors: a failure shows "Virhe: " with the
// error's description (warning box) where noted and answers its failure value.

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "plandb/clsViljavuusnayte.h"

namespace ralvo {

using NayteRef = std::shared_ptr<clsViljavuusnayte>;

class clsColLohkonNaytteet {
 public:
  // Appends the object itself; a null reference is refused with the box.
  bool LisaaNayte(const NayteRef& pNayte);
  // Appends a new sample from the values in field order, every text cut to
  // its field's width.
  bool LisaaNayteArvoina(std::int32_t pFKeyLohko, std::int32_t pNroLohkolla, bool pOnPaanayte,
                         const QString& pNumero, const QString& pTunniste, std::int16_t pMkerPaks,
                         const QString& pMultavuus, const QString& pMaalaji,
                         const QString& pMaalEtuliite, const QString& pJankonMaalaji,
                         double pJankonpH, const QString& pPHarvo, const QString& pPh,
                         const QString& pCaPit, const QString& pCa, const QString& pPPit,
                         const QString& pP, const QString& pKPit, const QString& pK,
                         const QString& pMgPit, const QString& pMg, const QString& pCuPit,
                         const QString& pCu, const QString& pBPit, const QString& pB,
                         const QString& pMnPit, const QString& pMn, const QString& pZnPit,
                         const QString& pZn);

  // The sample at a position 1..count; outside it the box and null.
  NayteRef LueNayteIndeksilla(std::int32_t pNaytteenIndeksi) const;
  // The last sample with that running number; none: "Virhe: Ei näytteitä." and null.
  NayteRef LueNayteJarjestysNrolla(std::int32_t pNaytteenJarjestysNro) const;
  // Removes the first sample with that running number; no when none has it (no box).
  bool PoistaNayte(std::int32_t pNaytteenNro);
  bool PoistaKaikkiNaytteet();

  std::int16_t naytteidenLkm() const;  // 0 when it cannot be counted
  bool OnkoJoukossaNaytettaNro(std::int32_t pJarjNumero) const;
  // Running numbers become the positions 1, 2, 3 ...
  void NumeroiNaytteet();
  // Every sample with that running number becomes main sample, all others
  // not; none matching: the box "Virhe päänäytettä määrättäessä." and no.
  bool TeePaanayteNayteestaNroX(std::int32_t pNaytteenNro);
  std::int16_t SuurinNaytteenNro() const;  // 0 for an empty list

  // Copies every field of the sample at the position into the target; no box.
  bool KopioiJoukosta(std::int16_t pKopioitavanInd, clsViljavuusnayte& pKohdeNayte) const;
  // The fields of the sample found as LueNayteJarjestysNrolla finds it.
  bool LueNayteArvoina(std::int32_t pNaytteenNro, std::int16_t& pMkerPaks, QString& pMultavuus,
                       QString& pMaalaji, QString& pMaalEtuliite, QString& pJankonMaalaji,
                       double& pJankonpH, QString& pPHarvo, QString& pPh, QString& pCaPit,
                       QString& pCa, QString& pPPit, QString& pP, QString& pKPit, QString& pK,
                       QString& pMgPit, QString& pMg, QString& pCuPit, QString& pCu, QString& pBPit,
                       QString& pB, QString& pMnPit, QString& pMn, QString& pZnPit,
                       QString& pZn) const;
  // Running number of the first main sample in list order, 0 when none.
  std::int32_t MikaOnPaanayte() const;
  // Appends a new copy of every sample to the target; stops at the first
  // that fails (copies made so far stay).
  bool KopioJoukostaJoukkoon(clsColLohkonNaytteet& pKohdejoukko) const;
  std::int16_t MontakoPaanaytetta() const;  // -1 on error

 private:
  std::vector<NayteRef> naytteet_;
};

// The current parcel's samples.
extern clsColLohkonNaytteet& gLohkonNaytteet;

}  // namespace ralvo
