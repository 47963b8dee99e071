// SPDX-License-Identifier: MIT
// How a map's failures are told: by their cause, and a map gone from the
// disk once a command.
#pragma once

#include <QString>
#include <QStringList>

namespace ralvo {

class Error;

// The map's error report: a failed write of a map told by its cause (a full
// disk with the disk-error box, a read-only file by its name, a folder at
// one of its names and a map another program wrote meanwhile in words), a
// map whose files are gone from under it in words, any other error with the
// common error report "Kartta". Every canvas tells its failed writes
// through it.
void NaytaKarttavirhe(const Error& virhe);
// A folder another program put at the name of one of a map's files, named
// with what to do (`jotta`: what moving it away allows, "kartan voi
// palauttaa"); empty when none of the files is one.
QString KansioKartanTiedostonPaikalla(const QStringList& tiedostot, const QString& jotta);
// While one lives (a command of the map window), a map whose files are gone
// is told once: each later step that fails on it would tell it again.
class KarttavirheKerrotaanKerran {
 public:
  KarttavirheKerrotaanKerran();
  ~KarttavirheKerrotaanKerran();
  KarttavirheKerrotaanKerran(const KarttavirheKerrotaanKerran&) = delete;
  KarttavirheKerrotaanKerran& operator=(const KarttavirheKerrotaanKerran&) = delete;
};

}  // namespace ralvo
