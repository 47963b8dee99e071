// SPDX-License-Identifier: MIT
#include "map/KuvionAvain.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "platform/cad/CadCanvas.h"
#include "platform/ui/Messages.h"

namespace ralvo {

std::function<bool(const QString& kartta, const QString& avain)> gUusiAvainOtetaan;
std::function<std::optional<QSet<QString>>(const QString& kartta)> gKartanLiitetytAvaimet;

namespace {

QString avainNumerolla(int n) {
  return u'F' + QString::number(n).rightJustified(7, u'0');
}

// A number another program may have written: bounded before anything is
// added to it, so that past the last key it reads as past the last key.
// None for a text that holds no number.
std::optional<int> rajattuNumero(const QString& teksti) {
  const QString t = teksti.trimmed();
  bool ok = false;
  double luku = double(t.toLongLong(&ok));
  if (!ok) luku = std::ceil(t.toDouble(&ok));
  if (!ok || !std::isfinite(luku)) return std::nullopt;
  return int(std::clamp(luku, -1.0, double(kViimeinenKuvionNumero) + 1));
}

// Found through the index: a map of many figures is not walked for it.
bool etsiAvainasetus(cad::CadCanvas& kartta) {
  kartta.SeekKey(QStringLiteral("V7"));
  return kartta.IsFound() != 0;
}

int viimeksiAnnettu(cad::CadCanvas& kartta) {
  const int taulussa = kartta.HighestNumber(QStringLiteral("EF"), 7);
  if (!etsiAvainasetus(kartta)) return taulussa;
  return std::max(rajattuNumero(kartta.GetField(QStringLiteral("VX1"))).value_or(-1), taulussa);
}

void kirjaaAnnetuksi(cad::CadCanvas& kartta, int numero) {
  if (!etsiAvainasetus(kartta)) {
    kartta.AppendBlankRecord();
    kartta.SetField(QStringLiteral("SECTION"), QStringLiteral("V"));
    kartta.SetField(QStringLiteral("ID"), QStringLiteral("7"));
    kartta.SetField(QStringLiteral("DESCR"), QStringLiteral("polyg_avain"));
  } else if (kartta.GetField(QStringLiteral("VX1")).trimmed() == QString::number(numero)) {
    return;
  }
  kartta.SetField(QStringLiteral("VX1"), QString::number(numero));
}

// Past the last key: the first that no figure of the map holds and no plan
// the program sees links, told as a key taken again.
QString uudelleenKaytettava(cad::CadCanvas& kartta, int viimeinen) {
  const QString dbf = kartta.tablePath() + QStringLiteral(".dbf");
  QSet<QString> liitetyt;
  if (gKartanLiitetytAvaimet) {
    const std::optional<QSet<QString>> l = gKartanLiitetytAvaimet(dbf);
    if (!l) return {};
    for (const QString& k : *l) liitetyt.insert(k.trimmed().toUpper());
  }
  const QString nimi = QFileInfo(dbf).fileName();
  for (int n = 0; n <= viimeinen; ++n) {
    const QString avain = avainNumerolla(n);
    if (liitetyt.contains(avain)) continue;
    kartta.SeekKey(QStringLiteral("E") + avain);
    if (kartta.IsFound()) continue;
    ui::information(
        QStringLiteral("Kartan %1 kuviotunnukset ovat loppuneet: viimeinen tunnus %2 on jo "
                       "annettu. Uusi kuvio saa tunnuksen %3, jota millään kartan kuviolla ei "
                       "ole eikä mikään ohjelman tuntema suunnitelma ole liittänyt. Tunnuksia "
                       "käytetään nyt uudelleen: suunnitelma, jota ohjelma ei tunne, voi yhä "
                       "olla liittänyt lohkonsa tähän tunnukseen.")
            .arg(nimi, avainNumerolla(viimeinen), avain));
    return avain;
  }
  ui::information(QStringLiteral("Kartan %1 kuviotunnukset ovat loppuneet: jokainen tunnus %2–%3 "
                                 "on kartan kuviolla tai suunnitelman liitoksessa. Kuviota ei "
                                 "tallennettu.")
                      .arg(nimi, avainNumerolla(0), avainNumerolla(viimeinen)));
  return {};
}

}  // namespace

QString UusiMonikulmionAvain(cad::CadCanvas& kartta, int viimeinen) {
  const int n = viimeksiAnnettu(kartta) + 1;
  QString avain;
  if (n > viimeinen) {
    avain = uudelleenKaytettava(kartta, viimeinen);
  } else {
    avain = avainNumerolla(n);
    if (gUusiAvainOtetaan && !gUusiAvainOtetaan(kartta.tablePath() + QStringLiteral(".dbf"), avain))
      return {};
    kirjaaAnnetuksi(kartta, n);
  }
  // The table is left where a search for the key leaves it.
  if (!avain.isEmpty()) kartta.SeekKey(QStringLiteral("E") + avain);
  return avain;
}

void MuistaAnnetutAvaimet(cad::CadCanvas& kartta) {
  if (const int n = viimeksiAnnettu(kartta); n >= 0) kirjaaAnnetuksi(kartta, n);
}

}  // namespace ralvo
