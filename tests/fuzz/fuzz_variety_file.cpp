// SPDX-License-Identifier: MIT
// The variety file "lajike.lke" of 58-byte records: a file read is written
// back byte for byte, and no value read is one the catalogue cannot store.
#include <cmath>

#include "FuzzSupport.h"
#include "plandb/basTIEDOSTOT_lajikkeet.h"
#include "plandb/tLajike.h"

using namespace ralvo;

// Records are built by the program's own writer and then joined, so the seeds start out with whole
// records and mutation goes on from there.
std::vector<QByteArray> fuzzSeeds() {
  tLajike ohra;
  ohra.fdtxtLajike = QStringLiteral("Ohra Vertti");
  ohra.fdsgKylvotiheys = 450;
  ohra.fdsgTsp = 48.5f;
  ohra.fdsgItavyys = 95;
  ohra.fdsgKgHa = 227.25f;
  ohra.fdiMinkaVuodenSiementa = 2025;
  tLajike outo = ohra;
  outo.fdtxtLajike = QStringLiteral("Äijä € ñ");
  // Minus zero equals 0 in a comparison but differs in its sign bit, so it shows whether the value
  // is carried through byte for byte.
  outo.fdsgTsp = -0.0f;
  outo.fdiMinkaVuodenSiementa = -1;
  const QByteArray a = lajiketietue(lajikePaikanpitaja());
  const QByteArray b = lajiketietue(ohra);
  const QByteArray c = lajiketietue(outo);
  // In the last seed five high bytes replace the first five of a record; mid(5) keeps its length
  // unchanged.
  return {a, a + b, a + b + c + b, QByteArray("\x81\x8D\x8F\x90\x9D") + b.mid(5)};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  const QString file = fuzz::writeInput(QStringLiteral("lajike.lke"), data, size);
  // The catalogue is global, so it is put back to the placeholder alone; otherwise varieties from
  // an earlier input could be written back with this one.
  gLajikkeet = {lajikePaikanpitaja()};
  // Refusing the file is a valid outcome; the checks below concern files that were accepted.
  if (!LueLajiketiedosto(file)) return 0;
  for (const tLajike& l : gLajikkeet)
    for (const float x : {l.fdsgKylvotiheys, l.fdsgTsp, l.fdsgItavyys, l.fdsgKgHa})
      if (!std::isfinite(x)) fuzz::finding("a value that is no number was read");
  // Writing goes to a second file, leaving the input as it was.
  const QString back = fuzz::workFolder() + QStringLiteral("takaisin.lke");
  if (!TallennaLajiketiedosto(back)) fuzz::finding("a file read could not be written");
  // fromRawData wraps the input without copying it, which holds here because data outlives the
  // comparison.
  if (fuzz::readFile(back) !=
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)))
    fuzz::finding("written back differently");
  return 0;
}
