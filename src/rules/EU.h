// SPDX-License-Identifier: MIT
#pragma once
// Nutrient tables of the support scheme before the 2007 rules, for the older
// crop lists. No current rule uses them. Soil-test classes are trimmed and
// compared exactly; -1 means no value; texts per cut are "N1/N2/N3". An
// "index" is a region or soil-group number 0..2 of the older rules.

#include <QString>

namespace ralvo::older::eu {

// The entry of gKasviprosentit for the crop (trimmed).
short cerealShare(const QString& kasvi);
// Class value, corrected by the trimmed crop when above 0 (no lower bound).
short cerealP(const QString& pLuokka, const QString& kasvi);
short otherCropN(const QString& kasvi);       // crop trimmed
short otherCropSecond(const QString& kasvi);  // crop trimmed
short potatoN(const QString& kasvi);          // crop as it is
short potatoNTrimmed(const QString& kasvi);
short classTableA(const QString& luokka);
short classTableB(const QString& luokka);
QString grassNPerCut(int indeksi, int niittoja);
QString grassNByCrop(const QString& kasvi, int maalajiryhma, int indeksi, int niittoja);
QString grassPPerCut(const QString& kasvi, int indeksi, int niittoja);
// As grassPPerCut, with 20 for spring establishment without a cover crop.
QString grassPPerCutSpring(const QString& kasvi, int indeksi, int niittoja);
short seedGrassN(const QString& kasvi, int a, int b);
short zoneA(int a, int b);
short zoneB(int a, int b, bool kylla);
short nByIndices(int a, int b);
short constant40();
short constant120();
short constant140();
short constant25or15(bool kylla);
// 3x - 90 as a whole number, at most 30; below 0 it is -10.
short boundedDifference(double x);
// The same, below 0 it is 0.
short boundedDifferenceFromZero(double x);

}  // namespace ralvo::older::eu
