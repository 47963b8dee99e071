// SPDX-License-Identifier: MIT
#pragma once
// The limit line and the next-year line of a stored crop-plan row by this
// version's rule, worked out from the row's own figures: where the manure-P
// exception holds (its flag set, manure bringing P, no fertilizer with P),
// from the crop's own P limit (table, yield term, last year's correction),
// the exception's amount, the manure's P and the trace elements' P; never a
// stored limit or next-year P moved by a difference. Where the exception
// does not hold, the earlier program and every version since stored the
// parcel's own limit and next year's P counted from it, which is the rule's
// answer, so those are read as they stand. A row stored by the earlier
// program, by the previous version or by this one reads alike, and a row
// this version stores reads back as stored. Every reader of a stored row's
// limit or next-year line takes it from here: the window after "Korjaa",
// the plan views, the sheets, the bookkeeping taken from the plan, the
// balances and next year's start.
//
// The rule is the windows' own (pLimitWithException): the exception gives
// manure room beyond the parcel's own P limit, never takes any.

#include <QString>
#include <cstdint>
#include <vector>

namespace ralvo {

struct tLannoite;
struct tViljaSuunnitelma;
struct tNurmiSuunnitelma;
struct tMuutSuunnitelma;
struct tMarjaSuunnitelma;

// ---------------------------------------------------------------- the rule

// The P limit with the manure-P exception: the larger of the parcel's own
// limit and the exception's amount while the exception holds (its flag set,
// manure bringing P and no fertilizer with P), else the own limit.
int pLimitWithException(int own, int exception, bool holds);

// A number as a window shows it: the decimal arithmetic's figure rounded to
// the nearest whole number.
int roundAsShown(double value);

// N (0), P (1) or K (2) in kg/ha that kg/ha of a fertilizer brings: its
// per cent / 100 x kg/ha as the decimals shown (4.1 % of 500 kg is 20.5).
double fertilizerNutrient(const tLannoite& fertilizer, int nutrient, float kg);
// Whether kg/ha of the fertilizer brings phosphorus (kg x P % above 0).
bool fertilizerHasP(const tLannoite& fertilizer, float kg);

// The amount of manure P the exception of another field crop allows: 15,
// or 20 or 30 for a seed grass or reed canary grass by the parcel's classes.
bool otherCropTakesLeyException(const QString& crop);
// The correction of an other-crop parcel's P limit after ploughed beet tops:
// sugar beet's limit less its P up to 10 (none with the box of the basic P
// level).
int otherCropBeetTopsP(const QString& crop, bool basicLevel, int ownP);

// ---------------------------------------------------------------- a stored row

// The two lines of a stored row. The next-year figures are held as the row
// holds them: need less supply (the windows and sheets show them negated).
struct CropRowLimits {
  // False: the row holds too little to work out its P limit and next-year P
  // either way (this version's figures, or as the earlier program stored
  // them); pProblem says what is missing. The P figures are then 0.
  bool pReadable = true;
  QString pProblem = {};
  int limitN = 0;        // an autumn cereal: the autumn N
  int limitNSpring = 0;  // an autumn cereal's spring N; 0 otherwise
  int limitP = 0, limitK = 0;
  int nextN = 0, nextEuN = 0, nextP = 0, nextEuP = 0, nextK = 0;
};

// Whether a fertilizer brings P is the catalogue's the plan carries.
CropRowLimits cropRowLimits(const tViljaSuunnitelma& row, const std::vector<tLannoite>& catalogue);
CropRowLimits cropRowLimits(const tNurmiSuunnitelma& row, const std::vector<tLannoite>& catalogue);
CropRowLimits cropRowLimits(const tMuutSuunnitelma& row, const std::vector<tLannoite>& catalogue);
CropRowLimits cropRowLimits(const tMarjaSuunnitelma& row);

// The same for the row of a group code ("VILJA", "NURMI", "MUUT ", "MARJA")
// held in the shared plan records; false for a code of no group.
bool loadedCropRowLimits(const QString& group, CropRowLimits& limits);

// What the user is told when a stored row's P limit cannot be read.
QString unreadablePText(const CropRowLimits& limits);

// Lets the sheets read the two lines beside the crop tables' columns
// ({VILJA.rajaP}, {NURMI.seurVuodelleEuP} ...): rajaN, rajaNKevat, rajaP,
// rajaK, and next year's as shown, seurVuodelleN, seurVuodelleEuN,
// seurVuodelleP, seurVuodelleEuP, seurVuodelleK ("?" where unreadable).
// Installed at start-up.
void installCropRowFigures();

}  // namespace ralvo
