#pragma once
// The fertilizer catalogue in memory: its load at start-up.

namespace ralvo {

// Reads the basic-data database's LANNOITTEET into gLannoitteet. When that
// fails the user is told to contact the supplier and the answer is no; the
// program cannot run without its catalogue.
bool LataaLannoitteet();

}  // namespace ralvo
