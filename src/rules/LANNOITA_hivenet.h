// SPDX-License-Identifier: MIT
#pragma once
// Trace elements (boron, copper, manganese, zinc, magnesium): a crop's trace
// crop group, each element's need by group and soil-test class, what the
// chosen NPK fertilizers bring along, and the trace fertilization that a
// crop planning window holds.

#include <QString>
#include <cstdint>

namespace ralvo {

// The trace fertilization of a crop planning window, as the trace-element
// dialog hands it back: one fertilizer (name, kg/ha) per element, and the
// N, P and K those fertilizers bring. An empty name is no fertilizer.
struct TraceFertilization {
  QString pubBLanNimi, pubCuLanNimi, pubZnLanNimi, pubMnLanNimi, pubMgLanNimi;
  std::int16_t pubBLanKg = 0, pubCuLanKg = 0, pubZnLanKg = 0, pubMnLanKg = 0, pubMgLanKg = 0;
  double mdHiventenN = 0, mdHiventenP = 0, mdHiventenK = 0;
};

// 0 (no group), 1, 2, 3, 4, 5 or 8 for the trimmed crop name, compared exactly.
std::int16_t HaeHivenKasviryhma(const QString& kasvi);

// kg of the element per hectare for the group and the trimmed class text;
// 0 for a group or class the tables do not hold.
float HaeBTarve(std::int16_t ryhma, const QString& luokka);
float HaeCuTarve(std::int16_t ryhma, const QString& luokka);
float HaeMnTarve(std::int16_t ryhma, const QString& luokka);
float HaeZnTarve(std::int16_t ryhma, const QString& luokka);
float HaeMgTarve(std::int16_t ryhma, const QString& luokka);

// Adds what kg/ha of the catalogue's fertilizer brings of each element to
// the sums; a key outside the catalogue (0 included) changes nothing.
void LisaaLannoitteenHivenet(int avain, float maara, double& B, double& Cu, double& Mn, double& Zn,
                             double& Mg);

void NollaaHivenlannoitus(TraceFertilization& ikkuna);
// The window takes the dialog's result.
void SiirraHivenlannoitus(TraceFertilization& ikkuna, const TraceFertilization& dialogi);
// The one-line summary the window shows in lblHivenet.
QString NaytaHivenlannoitus(const TraceFertilization& ikkuna);

}  // namespace ralvo
