// SPDX-License-Identifier: MIT
#pragma once
// The line buffer of the summary reports: lines gathered by a report builder
// and stored into the plan file's report table YHTEENVETO just before the
// report template prints them.

#include <QString>
#include <vector>

namespace ralvo {

struct tTulosterivi {
  QString sarake1, sarake2, sarake3, sarake4;
};

// Lines in order; every report builder empties it before it starts.
extern std::vector<tTulosterivi> gTulosterivit;

void LisaaTulosterivi(const QString& s1, const QString& s2, const QString& s3, const QString& s4);

// Replaces the rows of YHTEENVETO with the buffer's lines (the first column
// cut to 45 characters, the others to 25) in one transaction. A failure shows
// the disk-error box, leaves the table as it was and answers no. The buffer
// is kept.
bool TallennaYhteenveto(const QString& dbPolku);

// The same with five columns, for the report of fertilizers by application.
struct tTulosterivi5 {
  QString sarake1, sarake2, sarake3, sarake4, sarake5;
};
extern std::vector<tTulosterivi5> gTulosterivit5;
void LisaaTulosterivi5(const QString& s1, const QString& s2, const QString& s3, const QString& s4,
                       const QString& s5);
bool TallennaYhteenveto5(const QString& dbPolku);

}  // namespace ralvo
