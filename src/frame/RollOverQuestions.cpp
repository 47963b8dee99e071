// SPDX-License-Identifier: MIT
#include "frame/RollOverQuestions.h"

#include <QDate>

namespace ralvo {

// Answers each question through a replaceable callback held in one function-local static, so what
// is assigned through the returned reference is what the later calls run. A callback left unset
// gives a fixed answer instead, without a dialog.
tValintaikkunat& valintaikkunat() {
  static tValintaikkunat ikkunat;
  return ikkunat;
}

std::int16_t MinkaVuodenTase() {
  const auto& k = valintaikkunat().minkaVuodenTase;
  return k ? k() : 2;
}

std::int16_t SiirretaankoKartanLiitokset() {
  const auto& k = valintaikkunat().siirretaankoKartanLiitokset;
  return k ? k() : 0;
}

std::int16_t KysyHistoriasiirrot(bool& rbLajike, bool& rbLannoitus, bool& rbLannanKaytto,
                                 bool& rbHivenet, bool& rbKalkitus) {
  const auto& k = valintaikkunat().kysyHistoriasiirrot;
  // With no callback the value-initialised struct sets all five out arguments to false, so a true
  // left in the caller's variables never survives.
  const tHistoriavalinnat v = k ? k() : tHistoriavalinnat{};
  rbLajike = v.rbLajike;
  rbLannoitus = v.rbLannoitus;
  rbLannanKaytto = v.rbLannanKaytto;
  rbHivenet = v.rbHivenet;
  rbKalkitus = v.rbKalkitus;
  return 0;
}

QString KysyUusiVuosi() {
  const auto& k = valintaikkunat().kysyVuosi;
  return k ? k() : QString::number(QDate::currentDate().year());
}

void NaytaVaroitus() {
  if (const auto& k = valintaikkunat().naytaVaroitus) k();
}

}  // namespace ralvo
