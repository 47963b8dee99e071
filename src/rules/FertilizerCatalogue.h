#pragma once
// The fertilizer catalogue in memory: its load at start-up and the mark of
// edits not yet written.

#include <QString>
#include <cstdint>

namespace ralvo {

// -1 while the catalogue has changes that the fertilizer card has not yet
// written, else 0. Only the card reads it.
extern std::int16_t gLannoitteetMuuttuneet;

// Reads the basic-data database's LANNOITTEET into gLannoitteet. When that
// fails the user is told to contact the supplier and the answer is no; the
// program cannot run without its catalogue.
bool LataaLannoitteet();

// A number as the catalogue's windows show it: the pattern with a point.
QString lukuPisteella(double arvo, const QString& muoto);
QString lukuPisteella(float arvo, const QString& muoto);

}  // namespace ralvo
