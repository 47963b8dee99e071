// SPDX-License-Identifier: MIT
// The settings file "RALVO2.INI" and the backup folder's "varmuuskopiot.ini":
// any bytes read give usable settings.
#include <QDir>
#include <cmath>

#include "FuzzSupport.h"
#include "frame/SettingsFile.h"
#include "plandb/tOhjelmanAsetukset.h"

using namespace ralvo;

// Beyond an ordinary file, the seeds hold a decimal comma, a negative number, an exponent, empty
// keys and values, and folders given as relative, with ":" in front or with "~". The last has no
// leading numbers.
std::vector<QByteArray> fuzzSeeds() {
  return {
      "12\r\n12\r\n7152\r\n9600\r\n",
      "1500\r\n300\r\n8000\r\n12000\r\ntiedosto=/home/viljelija/ralvo/Kotitila.s90\r\n"
      "tiedosto=/home/viljelija/ralvo/Vanha tila.S90\r\n",
      "12,5\n-40\n1e3\n9600\ntiedosto=\n=\nkansio=varmistukset\nkansio=:varmuus\n",
      "# kansio\nkansio=~/kopiot\r\nkansio=/media/muisti/Ralvo\r\n",
  };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  const QString folder = fuzz::workFolder() + QStringLiteral("ohjelma/");
  // The folder must exist before the two files are written into it.
  QDir().mkpath(folder);
  // Both files get the same bytes, so one input drives both parsers.
  fuzz::writeInput(QStringLiteral("ohjelma/RALVO2.INI"), data, size);
  fuzz::writeInput(QStringLiteral("ohjelma/varmuuskopiot.ini"), data, size);
  tOhjelmanAsetukset a;
  if (!LueAlustustiedosto(a, folder)) fuzz::finding("an existing folder's settings refused");
  // A backup folder is always a real folder: never relative, never a resource.
  if (!a.sVarmuuskopioKansio.startsWith(QLatin1Char('/')) ||
      !a.sVarmuuskopioKansio.endsWith(QLatin1Char('/')))
    fuzz::finding("backup folder not an absolute folder");
  if (gViimeisetSuunnitelmat.size() > kViimeisiaEnintaan) fuzz::finding("too many recent plans");
  RajaaIkkunanPaikka(a, 15360, 11520);
  // isfinite is needed beside the bounds: NaN compares false with both 0 and 15360 and would pass
  // them.
  for (const double v : {a.vYla, a.vVasen, a.vKorkeus, a.vLeveys})
    if (!std::isfinite(v) || v < 0 || v > 15360) fuzz::finding("window off the screen");
  return 0;
}
