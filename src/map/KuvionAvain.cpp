// SPDX-License-Identifier: MIT
#include "map/KuvionAvain.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <set>
#include <utility>
#include <vector>

#include "map/KartanTiedostot.h"
#include "map/basKartta.h"
#include "map/basKartta_virhe.h"
#include "platform/Error.h"
#include "platform/FileErrors.h"
#include "platform/GuardedRead.h"
#include "platform/WholeWrite.h"
#include "platform/cad/CadCanvas.h"
#include "platform/cad/DrawingTable.h"
#include "platform/ui/Messages.h"

namespace ralvo {

std::function<bool(const QString& kartta, const QString& avain, QString& lukematon)>
    gUusiAvainOtetaan;
std::function<std::optional<QSet<QString>>(const QString& kartta, QString& lukematon)>
    gKartanLiitetytAvaimet;

namespace {

QString avainNumerolla(int n) {
  return u'F' + QString::number(n).rightJustified(7, u'0');
}

// A number as the program writes it into a record of the keys given: plain
// digits, short of the last key (a map comes to its last key only after ten
// million figures). Anything else there, a text, a number written another
// way, the last key or past it, is no number the program gave.
bool kirjattava(int n) {
  return n >= 0 && n < kViimeinenKuvionNumero;
}

std::optional<int> annettuNumero(const QString& teksti) {
  const QString t = teksti.trimmed();
  if (t.isEmpty() || t.size() > 7) return std::nullopt;
  for (const QChar c : t)
    if (c < u'0' || c > u'9') return std::nullopt;
  const int n = t.toInt();
  if (!kirjattava(n)) return std::nullopt;
  return n;
}

// What the records hold of a map: the highest key the program gave, and
// the entries it never wrote (where, and what), told and not taken.
struct Annetut {
  int annettu = -1;
  std::vector<std::pair<QString, QString>> vieraat;
  void lisaa(const QString& paikka, const QString& teksti) {
    if (teksti.trimmed().isEmpty()) return;
    if (const std::optional<int> n = annettuNumero(teksti))
      annettu = std::max(annettu, *n);
    else
      vieraat.emplace_back(paikka, teksti.trimmed());
  }
};

// What was told of each map since its last open, so that the same words
// are not repeated at every figure: "<table>\n<what>".
std::set<QString>& kerrotut() {
  static std::set<QString> k;
  return k;
}

bool kerrotaanKerran(const QString& taulu, const QString& mita) {
  return kerrotut().insert(QFileInfo(taulu).absoluteFilePath() + u'\n' + mita).second;
}

QString kartanNimi(const QString& taulu) {
  return QFileInfo(taulu).fileName() + QStringLiteral(".dbf");
}

// A record file of lines "<name>\t<number>": the lines by name, in order.
// Past this it is no record of ours.
constexpr qint64 kAvainkirjaEnintaan = 1 << 20;

struct Kirja {
  files::FileKind laji = files::FileKind::Missing;
  std::vector<std::pair<QString, QString>> rivit;
  // Why the file cannot be read whole, in words; empty when it can. Such a
  // file is not written over: what it holds past what was read may be the
  // other maps' keys.
  QString vajaa;
};

Kirja lueKirja(const QString& tiedosto) {
  Kirja kirja;
  const QByteArray tavut = files::readRegular(tiedosto, kAvainkirjaEnintaan, kirja.laji);
  if (kirja.laji != files::FileKind::File) return kirja;
  if (tavut.size() > kAvainkirjaEnintaan) {
    kirja.vajaa =
        QStringLiteral("se on yli %1 Mt, eikä ohjelma lue sitä").arg(kAvainkirjaEnintaan >> 20);
    return kirja;
  }
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString teksti = utf8(tavut);
  if (utf8.hasError()) {
    kirja.vajaa = QStringLiteral("siinä on merkkejä, joita ohjelma ei kirjoita");
    return kirja;
  }
  for (const QString& rivi : teksti.split(u'\n')) {
    const qsizetype vali = rivi.lastIndexOf(u'\t');
    if (vali > 0)
      kirja.rivit.emplace_back(rivi.left(vali), rivi.mid(vali + 1));
    else if (!rivi.trimmed().isEmpty() && kirja.vajaa.isEmpty())
      kirja.vajaa = QStringLiteral("siinä on rivi '%1', jota ohjelma ei ole kirjoittanut")
                        .arg(rivi.trimmed());
  }
  return kirja;
}

// A file there that cannot be read: not written over, as it may hold the
// other maps' keys. A pipe or a device there holds none.
bool lukematon(const Kirja& kirja, const QString& tiedosto) {
  return kirja.laji == files::FileKind::Other && QFileInfo(tiedosto).isFile();
}

// Where a record keeps a map: its file, and the map's name in it.
struct Kirjanpaikka {
  QString tiedosto;
  QString nimi;
};

// The one record: in the folder above the map's farm folder (the map root),
// the map by farm and name, so that nothing that goes with the farm's
// folder or comes at the map's name takes it.
Kirjanpaikka yhteinenKirja(const QString& taulu) {
  const QFileInfo kartta(QFileInfo(taulu).absoluteFilePath());
  const QFileInfo tila(kartta.absolutePath());
  return {QDir(tila.absolutePath()).filePath(QLatin1String(kAnnetutAvaimet)),
          tila.fileName() + u'/' + kartta.fileName()};
}

// The farm folder's record earlier versions kept, the map by name.
Kirjanpaikka kansionKirja(const QString& taulu) {
  const QFileInfo kartta(QFileInfo(taulu).absoluteFilePath());
  return {QDir(kartta.absolutePath()).filePath(QLatin1String(kAnnetutAvaimet)), kartta.fileName()};
}

QString kirjanPaikka(const QString& tiedosto) {
  return QStringLiteral("kuviotunnusten kirjanpidossa '%1'")
      .arg(QDir::toNativeSeparators(tiedosto));
}

void lisaaKirjasta(Annetut& a, const Kirjanpaikka& k) {
  for (const auto& [nimi, teksti] : lueKirja(k.tiedosto).rivit)
    if (nimi == k.nimi) a.lisaa(kirjanPaikka(k.tiedosto), teksti);
}

// What the records outside the map keep of it: the one record, and where
// that holds no number the program gave, the farm folder's earlier record.
// None for a temporary table of the root.
Annetut kirjojenAnnetut(const QString& taulu) {
  Annetut a;
  if (taulu.isEmpty() || OnkoJuurenApukartta(taulu)) return a;
  lisaaKirjasta(a, yhteinenKirja(taulu));
  if (a.annettu < 0) lisaaKirjasta(a, kansionKirja(taulu));
  return a;
}

// Why the one record cannot take a write, as the write would find it: a
// folder at its name, a file its owner may not write, a folder where no file
// can be made; else 0.
int kirjaEiKirjoitettavissa(const QString& tiedosto) {
  const QFileInfo f(tiedosto);
  if (f.isDir() && !f.isSymLink()) return EISDIR;
  if (const int syy = files::replaceable(tiedosto, files::Links::Name)) return syy;
  if (::access(QFile::encodeName(f.absolutePath()).constData(), W_OK) != 0) return errno;
  return 0;
}

// A record that could not be written, told as a map that cannot be written
// is, `miksi` naming it and why: once a cause from one open of the map to
// the next.
void kerroKirjaamaton(const QString& taulu, const QString& syy, const QString& miksi) {
  if (!kerrotaanKerran(taulu, QStringLiteral("kirjaamaton ") + syy)) return;
  ui::warning(miksi +
              QStringLiteral(" Kartan %1 antamat kuviotunnukset ovat tallessa vain kartassa "
                             "itsessään: jos kartta korvataan varmuuskopiolla tai se poistetaan "
                             "ja tehdään uudelleen, uusi kuvio voi saada tunnuksen, johon jokin "
                             "suunnitelma on jo liittänyt lohkon.")
                  .arg(kartanNimi(taulu)));
}

// A record that cannot be read whole, told in words naming it.
void kerroVajaa(const QString& taulu, const QString& tiedosto, const QString& vajaa) {
  kerroKirjaamaton(taulu, vajaa,
                   QStringLiteral("Kuviotunnusten kirjanpitoa '%1' ei kirjoitettu: %2, joten "
                                  "siinä voi olla muiden karttojen tunnuksia, jotka kirjoitus "
                                  "hävittäisi.")
                       .arg(QDir::toNativeSeparators(tiedosto), vajaa));
}

void kerroKirjaamaton(const QString& taulu, const QString& tiedosto, int syy) {
  const QString kansio =
      KansioKartanTiedostonPaikalla({tiedosto}, QStringLiteral("kuviotunnukset voidaan kirjata"));
  kerroKirjaamaton(
      taulu, QString::number(syy),
      kansio.isEmpty()
          ? QStringLiteral("Kuviotunnusten kirjanpitoa '%1' ei voitu tallentaa: %2")
                .arg(QDir::toNativeSeparators(tiedosto), files::causeText(syy, tiedosto))
          : kansio);
}

// The one record comes to keep at least this for the map, written whole
// from the record as it stands, every other map's line kept; an entry there
// the program never wrote gives way to it. A record that cannot be read
// whole is not written over; that, and a write that fails, is told.
void muistaKirjaan(const QString& taulu, int numero) {
  // A figure's key at the end or past it (another program's) is no number
  // the program gave: its figure counts while it is there.
  if (!kirjattava(numero) || taulu.isEmpty() || OnkoJuurenApukartta(taulu)) return;
  const Kirjanpaikka k = yhteinenKirja(taulu);
  const Kirja kirja = lueKirja(k.tiedosto);
  Annetut ennen;
  for (const auto& [nimi, teksti] : kirja.rivit)
    if (nimi == k.nimi) ennen.lisaa({}, teksti);
  if (ennen.annettu >= numero && ennen.vieraat.empty()) return;
  if (!kirja.vajaa.isEmpty()) {
    kerroVajaa(taulu, k.tiedosto, kirja.vajaa);
    return;
  }
  int syy = lukematon(kirja, k.tiedosto) ? EACCES : 0;
  if (!syy) {
    QByteArray tavut;
    for (const auto& [nimi, teksti] : kirja.rivit)
      if (nimi != k.nimi) tavut += (nimi + u'\t' + teksti + u'\n').toUtf8();
    tavut += (k.nimi + u'\t' + QString::number(std::max(numero, ennen.annettu)) + u'\n').toUtf8();
    syy = files::writeWhole(k.tiedosto, tavut, files::TempFile::Links::Name);
  }
  if (syy) kerroKirjaamaton(taulu, k.tiedosto, syy);
}

// Found through the index: a map of many figures is not walked for it.
bool etsiAvainasetus(cad::CadCanvas& kartta) {
  kartta.SeekKey(QStringLiteral("V7"));
  return kartta.IsFound() != 0;
}

const QString& asetuksenPaikka() {
  static const QString p = QStringLiteral("asetustietueessa 7 (polyg_avain)");
  return p;
}

// What the table holds of the keys given: its highest key (the figures are
// there, whoever drew them) and its record of the highest given.
void lisaaTaulusta(Annetut& a, int korkeinAvain, const std::optional<QString>& kirjattu) {
  a.annettu = std::max(a.annettu, korkeinAvain);
  if (kirjattu) a.lisaa(asetuksenPaikka(), *kirjattu);
}

void lisaaTaulusta(Annetut& a, cad::CadCanvas& kartta) {
  lisaaTaulusta(a, kartta.HighestNumber(QStringLiteral("EF"), 7),
                etsiAvainasetus(kartta) ? std::optional(kartta.GetField(QStringLiteral("VX1")))
                                        : std::nullopt);
}

// The entries the program never wrote, told once a map's open.
void kerroVieraat(const QString& taulu, const Annetut& a) {
  QStringList rivit;
  for (const auto& [paikka, teksti] : a.vieraat)
    if (kerrotaanKerran(taulu, QStringLiteral("vieras ") + paikka + u'\t' + teksti))
      rivit << QStringLiteral("Kartan %1 %2 on merkintä '%3', jota ohjelma ei ole kirjannut.")
                   .arg(kartanNimi(taulu), paikka, teksti);
  if (rivit.isEmpty()) return;
  // Another program's entry, kept from the keys as a plain warning.
  ui::warning(rivit.join(u' ') +
              (rivit.size() == 1 ? QStringLiteral(" Sitä") : QStringLiteral(" Niitä")) +
              QStringLiteral(" ei oteta huomioon: kartan uudet kuviot saavat tunnuksensa "
                             "ohjelman itse antamien tunnusten jälkeen."));
}

Annetut viimeksiAnnetut(cad::CadCanvas& kartta) {
  Annetut a = kirjojenAnnetut(kartta.tablePath());
  lisaaTaulusta(a, kartta);
  return a;
}

void kirjaaTauluun(cad::CadCanvas& kartta, int numero) {
  if (!kirjattava(numero)) return;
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

// What the table at the path holds of the keys given, added to `a`; nothing
// when it cannot be read. Only looked at: nothing of it is written.
void lisaaTaulusta(Annetut& a, const QString& taulu) {
  if (!QFileInfo::exists(taulu + QStringLiteral(".dbf"))) return;
  try {
    const std::shared_ptr<cad::DrawingTable> t = cad::DrawingTable::open(taulu, false);
    const int v = t->seek(QStringLiteral("V7"));
    lisaaTaulusta(a, t->highestNumber(QStringLiteral("EF"), 7),
                  v ? std::optional(t->record(v)[cad::Field::Vx1]) : std::nullopt);
  } catch (const Error&) {
    // A map that cannot be read gave what the records keep.
  }
}

// What the map at the path has given, the records outside it included.
Annetut kartanAnnetut(const QString& taulu) {
  Annetut a = kirjojenAnnetut(taulu);
  lisaaTaulusta(a, taulu);
  return a;
}

// Past the last key: the first that no figure of the map holds and no plan
// the program sees links, told as a key taken again (once a map's open).
QString uudelleenKaytettava(cad::CadCanvas& kartta, int viimeinen, QString& lukematon) {
  const QString dbf = kartta.tablePath() + QStringLiteral(".dbf");
  QSet<QString> liitetyt;
  if (gKartanLiitetytAvaimet) {
    const std::optional<QSet<QString>> l = gKartanLiitetytAvaimet(dbf, lukematon);
    if (!l) return {};
    for (const QString& k : *l) liitetyt.insert(k.trimmed().toUpper());
  }
  const QString nimi = QFileInfo(dbf).fileName();
  for (int n = 0; n <= viimeinen; ++n) {
    const QString avain = avainNumerolla(n);
    if (liitetyt.contains(avain)) continue;
    kartta.SeekKey(QStringLiteral("E") + avain);
    if (kartta.IsFound()) continue;
    if (kerrotaanKerran(kartta.tablePath(), QStringLiteral("uudelleen")))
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
  QString lukematon;
  return UusiMonikulmionAvain(kartta, lukematon, viimeinen);
}

QString UusiMonikulmionAvain(cad::CadCanvas& kartta, QString& lukematon, int viimeinen) {
  lukematon.clear();
  const QString taulu = kartta.tablePath();
  const Annetut annetut = viimeksiAnnetut(kartta);
  kerroVieraat(taulu, annetut);
  const int n = annetut.annettu + 1;
  QString avain;
  if (n > viimeinen) {
    avain = uudelleenKaytettava(kartta, viimeinen, lukematon);
  } else {
    avain = avainNumerolla(n);
    if (gUusiAvainOtetaan && !gUusiAvainOtetaan(taulu + QStringLiteral(".dbf"), avain, lukematon))
      return {};
    // The record first: it is never behind what the map has given.
    muistaKirjaan(taulu, n);
    kirjaaTauluun(kartta, n);
  }
  // The table is left where a search for the key leaves it.
  if (!avain.isEmpty()) kartta.SeekKey(QStringLiteral("E") + avain);
  return avain;
}

void KerroTallentamatonKuvio(const QString& kuvio, const QString& taulu, const QString& suunnitelma,
                             const QString& uudelleen) {
  ui::warning(QStringLiteral("%1 ei tallennettu karttaan %2: suunnitelmaa %3 ei voitu lukea, "
                             "joten ohjelma ei tiedä, onko jokin sen lohkoista liitetty "
                             "tunnukseen, jonka kuvio saisi. Korjaa suunnitelma tai poista se "
                             "suunnitelmien listasta, ja %4.")
                  .arg(kuvio, kartanNimi(taulu), QDir::toNativeSeparators(suunnitelma), uudelleen));
}

void MuistaAnnetutAvaimet(cad::CadCanvas& kartta) {
  const int n = viimeksiAnnetut(kartta).annettu;
  muistaKirjaan(kartta.tablePath(), n);
  kirjaaTauluun(kartta, n);
}

void KansioMuistaaKartan(const QString& taulu) {
  if (taulu.isEmpty() || OnkoJuurenApukartta(taulu)) return;
  // Each open may tell again what an earlier one told.
  const QString alku = QFileInfo(taulu).absoluteFilePath() + u'\n';
  std::erase_if(kerrotut(), [&](const QString& k) { return k.startsWith(alku); });
  const Annetut annetut = kartanAnnetut(taulu);
  kerroVieraat(taulu, annetut);
  muistaKirjaan(taulu, annetut.annettu);
  // Told at each open, as a map that cannot be written is.
  const QString tiedosto = yhteinenKirja(taulu).tiedosto;
  const Kirja kirja = lueKirja(tiedosto);
  if (!kirja.vajaa.isEmpty())
    kerroVajaa(taulu, tiedosto, kirja.vajaa);
  else if (const int syy = lukematon(kirja, tiedosto) ? EACCES : kirjaEiKirjoitettavissa(tiedosto))
    kerroKirjaamaton(taulu, tiedosto, syy);
}

void TilaMuistaaKarttansa(const QString& tilakansio) {
  const QDir kansio(tilakansio);
  QSet<QString> kartat;
  for (const QString& dbf :
       kansio.entryList({QStringLiteral("*.dbf")}, QDir::Files | QDir::Hidden, QDir::Name))
    kartat.insert(QFileInfo(dbf).completeBaseName());
  // The maps an earlier version's record names, those deleted before too.
  for (const auto& [nimi, teksti] : lueKirja(kansio.filePath(QLatin1String(kAnnetutAvaimet))).rivit)
    if (!nimi.contains(u'/')) kartat.insert(nimi);
  for (const QString& kartta : kartat) {
    const QString taulu = kansio.filePath(kartta);
    muistaKirjaan(taulu, kartanAnnetut(taulu).annettu);
  }
}

int AnnetutEnnenKopiota(const QString& lahdeTaulu, const QString& kohdeTaulu) {
  const int annettu = kartanAnnetut(kohdeTaulu).annettu;
  // The record keeps it whatever the copy brings.
  muistaKirjaan(kohdeTaulu, annettu);
  Annetut lahteen;
  lisaaTaulusta(lahteen, lahdeTaulu);
  if (annettu < 0 || annettu <= lahteen.annettu) return -1;
  return annettu;
}

void AnnetutKopionJalkeen(const QString& kohdeTaulu, int annettu) {
  if (annettu < 0) return;
  try {
    cad::CadCanvas kartta;
    kartta.SelectWorkSlot(1);
    kartta.UseTable(kohdeTaulu);
    Annetut a;
    lisaaTaulusta(a, kartta);
    if (a.annettu < annettu) kirjaaTauluun(kartta, annettu);
    // Letting the table go writes it.
    kartta.UseTable({});
  } catch (const Error&) {
    // The record keeps it.
  }
}

}  // namespace ralvo
