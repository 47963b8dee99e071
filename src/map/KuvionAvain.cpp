// SPDX-License-Identifier: MIT
#include "map/KuvionAvain.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <map>

#include "map/KartanTiedostot.h"
#include "map/basKartta.h"
#include "platform/Error.h"
#include "platform/GuardedRead.h"
#include "platform/WholeWrite.h"
#include "platform/cad/CadCanvas.h"
#include "platform/cad/DrawingTable.h"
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

// The folder's record: a line a map, its name and the highest key given.
// A few lines a map: past this it is no record of ours.
constexpr qint64 kAvainkirjaEnintaan = 1 << 20;

QString avainkirja(const QString& taulu) {
  return QFileInfo(taulu).dir().filePath(QLatin1String(kAnnetutAvaimet));
}

std::map<QString, int> lueAvainkirja(const QString& taulu) {
  std::map<QString, int> kirja;
  files::FileKind laji{};
  const QByteArray tavut = files::readRegular(avainkirja(taulu), kAvainkirjaEnintaan, laji);
  if (laji != files::FileKind::File || tavut.size() > kAvainkirjaEnintaan) return kirja;
  for (const QString& rivi : QString::fromUtf8(tavut).split(u'\n')) {
    const qsizetype vali = rivi.lastIndexOf(u'\t');
    if (vali <= 0) continue;
    if (const std::optional<int> n = rajattuNumero(rivi.mid(vali + 1))) {
      int& kept = kirja.try_emplace(rivi.left(vali), -1).first->second;
      kept = std::max(kept, *n);
    }
  }
  return kirja;
}

// The highest key the folder keeps for the map; -1 when none (a temporary
// table of the root keeps none).
int kansionMuistama(const QString& taulu) {
  if (taulu.isEmpty() || OnkoJuurenApukartta(taulu)) return -1;
  const std::map<QString, int> kirja = lueAvainkirja(taulu);
  const auto i = kirja.find(QFileInfo(taulu).fileName());
  return i == kirja.end() ? -1 : i->second;
}

// The folder comes to keep at least this for the map. A folder that cannot
// take it leaves the map's own record to hold it.
void muistaKansioon(const QString& taulu, int numero) {
  if (numero < 0 || taulu.isEmpty() || OnkoJuurenApukartta(taulu)) return;
  std::map<QString, int> kirja = lueAvainkirja(taulu);
  const QString nimi = QFileInfo(taulu).fileName();
  if (const auto i = kirja.find(nimi); i != kirja.end() && i->second >= numero) return;
  kirja[nimi] = numero;
  QByteArray tavut;
  for (const auto& [kartta, n] : kirja)
    tavut += (kartta + u'\t' + QString::number(n) + u'\n').toUtf8();
  files::writeWhole(avainkirja(taulu), tavut, files::TempFile::Links::Name);
}

// Found through the index: a map of many figures is not walked for it.
bool etsiAvainasetus(cad::CadCanvas& kartta) {
  kartta.SeekKey(QStringLiteral("V7"));
  return kartta.IsFound() != 0;
}

// What a table holds of the keys given: its highest key, and its record of
// the highest given (none without the record).
int annettuTaulussa(int korkeinAvain, const std::optional<QString>& kirjattu) {
  return std::max(kirjattu ? rajattuNumero(*kirjattu).value_or(-1) : -1, korkeinAvain);
}

int taulunAnnettu(cad::CadCanvas& kartta) {
  const int korkein = kartta.HighestNumber(QStringLiteral("EF"), 7);
  return annettuTaulussa(korkein, etsiAvainasetus(kartta)
                                      ? std::optional(kartta.GetField(QStringLiteral("VX1")))
                                      : std::nullopt);
}

int viimeksiAnnettu(cad::CadCanvas& kartta) {
  return std::max(taulunAnnettu(kartta), kansionMuistama(kartta.tablePath()));
}

void kirjaaTauluun(cad::CadCanvas& kartta, int numero) {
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

// What the map at the path has given, its folder's record included; -1
// when none. Only looked at: nothing of the map is written.
int kartanAnnettu(const QString& taulu) {
  const int kansiossa = kansionMuistama(taulu);
  if (!QFileInfo::exists(taulu + QStringLiteral(".dbf"))) return kansiossa;
  try {
    const std::shared_ptr<cad::DrawingTable> t = cad::DrawingTable::open(taulu, false);
    const int v = t->seek(QStringLiteral("V7"));
    return std::max(kansiossa, annettuTaulussa(t->highestNumber(QStringLiteral("EF"), 7),
                                               v ? std::optional(t->record(v)[cad::Field::Vx1])
                                                 : std::nullopt));
  } catch (const Error&) {
    // A map that cannot be read gave what its folder keeps.
    return kansiossa;
  }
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
    // The folder first: it is never behind what the map has given.
    muistaKansioon(kartta.tablePath(), n);
    kirjaaTauluun(kartta, n);
  }
  // The table is left where a search for the key leaves it.
  if (!avain.isEmpty()) kartta.SeekKey(QStringLiteral("E") + avain);
  return avain;
}

void MuistaAnnetutAvaimet(cad::CadCanvas& kartta) {
  if (const int n = viimeksiAnnettu(kartta); n >= 0) kirjaaTauluun(kartta, n);
}

void KansioMuistaaKartan(const QString& taulu) {
  muistaKansioon(taulu, kartanAnnettu(taulu));
}

int AnnetutEnnenKopiota(const QString& lahdeTaulu, const QString& kohdeTaulu) {
  const int annettu = kartanAnnettu(kohdeTaulu);
  if (annettu < 0 || annettu <= kartanAnnettu(lahdeTaulu)) return -1;
  muistaKansioon(kohdeTaulu, annettu);
  return annettu;
}

void AnnetutKopionJalkeen(const QString& kohdeTaulu, int annettu) {
  if (annettu < 0) return;
  try {
    cad::CadCanvas kartta;
    kartta.SelectWorkSlot(1);
    kartta.UseTable(kohdeTaulu);
    if (taulunAnnettu(kartta) < annettu) kirjaaTauluun(kartta, annettu);
    // Letting the table go writes it.
    kartta.UseTable({});
  } catch (const Error&) {
    // The folder keeps it.
  }
}

}  // namespace ralvo
