// SPDX-License-Identifier: MIT
#include "map/basKartta.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <cerrno>
#include <utility>

#include "frame/ProgramFolder.h"
#include "map/KartanTiedostot.h"
#include "map/basKartta_haku.h"
#include "map/basKartta_kerrokset.h"
#include "map/basKartta_virhe.h"
#include "plandb/State.h"
#include "plandb/basTIEDOSTOT.h"
#include "platform/Error.h"
#include "platform/FileErrors.h"
#include "platform/TempSweep.h"
#include "platform/cad/CadCanvas.h"
#include "platform/cad/DrawingTable.h"
#include "platform/cad/TableErrors.h"
#include "platform/text/CodePage.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"

namespace ralvo {

namespace {

const QString kKartta = QStringLiteral("Kartta");
bool gKarttajuuriTarkistettu = false;
const bool kKarttajuuriNollataan = ProgramState::addPart([] { gKarttajuuriTarkistettu = false; });

void raportoiKarttavirhe(const Error& e) {
  NaytaKarttavirhe(e);
}

// Leaves slot 1 without throwing: the routines report their own error first.
void suljeKarttaHiljaa(cad::CadCanvas& kartta) {
  try {
    kartta.SelectWorkSlot(1);
    kartta.UseTable({});
  } catch (const Error&) {
  }
}

void avaaKartta(cad::CadCanvas& kartta, const QString& taulu) {
  kartta.SelectWorkSlot(1);
  kartta.UseTable(taulu);
}

bool etsiKuvio(cad::CadCanvas& kartta, const QString& kerros, const QString& tunnus) {
  return EtsiKarttatietue(kartta, "E", [&] {
    return kartta.GetField(QStringLiteral("LAYER")).trimmed() == kerros.trimmed() &&
           kartta.GetField(QStringLiteral("ID")).trimmed() == tunnus.trimmed();
  });
}

QString etsiKerroksenTunnus(cad::CadCanvas& kartta, const QString& nimi) {
  if (EtsiKarttatietue(kartta, "L",
                       [&] { return kartta.GetField(QStringLiteral("DESCR")).trimmed() == nimi; }))
    return kartta.GetField(QStringLiteral("ID")).trimmed();
  return {};
}

void lisaaAsetus(cad::CadCanvas& kartta, const QString& tunnus, const QString& nimi,
                 const QString& vx1, const QString& vy1) {
  kartta.AppendBlankRecord();
  kartta.SetField(QStringLiteral("SECTION"), QStringLiteral("V"));
  kartta.SetField(QStringLiteral("ID"), tunnus);
  kartta.SetField(QStringLiteral("DESCR"), nimi);
  kartta.SetField(QStringLiteral("VX1"), vx1);
  kartta.SetField(QStringLiteral("VY1"), vy1);
}

const char* const kKuvionKentat[] = {"DESCR", "ECOLOR", "ELINE", "VX1", "VY1",
                                     "VX2",   "VY2",    "RAD",   "TEXT"};

std::array<QString*, 9> kentatTietueesta(Kuviontietue& t) {
  return {&t.descr, &t.ecolor, &t.eline, &t.vx1, &t.vy1, &t.vx2, &t.vy2, &t.rad, &t.text};
}

// Whether the path comes back whole from the map's text fields: they hold
// Windows-1252 and lose the blanks at both ends of each piece (the end ones
// the reader pads back, the leading ones are gone).
bool sailyyKartassa(const QString& polku, int leveys) {
  if (text::fromWindows1252(text::toWindows1252(polku)) != polku) return false;
  for (qsizetype i = leveys; i < polku.size(); i += leveys)
    if (polku.at(i) == u' ') return false;
  return true;
}

}  // namespace

namespace {

// The map root's path, made or not.
QString juurenPolku() {
  return QDir(programFolder()).filePath(QStringLiteral("r_kartat"));
}

}  // namespace

QString HaeKarttojenJuurikansio() {
  const QString juuri = juurenPolku();
  if (gKarttajuuriTarkistettu) return juuri;
  if (programFolder().isEmpty()) {
    NaytaVirhe(kKartta, QStringLiteral("Kansiota %1 ei voitu luoda.").arg(juuri), 75);
    return {};
  }
  // What another program or the user put at its name is theirs: named, and
  // left where it is.
  if (!QDir().mkpath(juuri)) {
    ui::warning(files::folderProblem(juuri) + QStringLiteral(" Karttoja ei voida käyttää."));
    return {};
  }
  gKarttajuuriTarkistettu = true;
  // Before any map is read: a restore that a kill or a power cut stopped is
  // finished, so that no table is read in another's code page; and what
  // killed writers left in the root (its temporary tables) and the farms
  // is swept.
  files::sweepTempFiles(juuri);
  for (const QString& tila : QDir(juuri).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    ViimeisteleKansionKopiot(QDir(juuri).filePath(tila));
    files::sweepTempFiles(QDir(juuri).filePath(tila));
  }
  return juuri;
}

bool OnkoApukartanNimi(const QString& nimi) {
  for (const char* apu : {kApukarttaPiirto, kApukarttaKuvio, kApukarttaMittaus, kApukarttaNaytto})
    if (nimi.compare(QLatin1String(apu), Qt::CaseInsensitive) == 0) return true;
  return false;
}

bool OnkoJuurenApukartta(const QString& taulu) {
  const QFileInfo t(taulu);
  return t.absolutePath() == QFileInfo(juurenPolku()).absoluteFilePath() &&
         OnkoApukartanNimi(t.fileName());
}

QString HaeKartanTila(const QString& karttapolku) {
  const QString juuri = juurenPolku();
  const QString polku = QFileInfo(karttapolku).absoluteFilePath();
  const QString suhteellinen = QDir(juuri).relativeFilePath(polku);
  if (!suhteellinen.startsWith(QLatin1String("..")) && !QDir::isAbsolutePath(suhteellinen)) {
    const qsizetype vali = suhteellinen.indexOf(u'/');
    return vali > 0 ? suhteellinen.left(vali) : QString();
  }
  // A map under the map root of another program folder: the one this folder
  // was copied from, whose paths the plan's links keep. Its farm is its
  // folder under that root all the same.
  const QFileInfo tila(QFileInfo(polku).absolutePath());
  return QFileInfo(tila.absolutePath()).fileName() == QFileInfo(juuri).fileName() ? tila.fileName()
                                                                                  : QString();
}

bool AvaaKarttataulu(const QString& taulu, int tyoalue, cad::CadCanvas& kartta,
                     const QString& kerros) {
  try {
    kartta.SelectWorkSlot(tyoalue);
    kartta.UseTable(taulu);
    if (!kerros.isEmpty()) kartta.SetCurrentLayer(kerros);
    return true;
  } catch (const Error& e) {
    raportoiKarttavirhe(e);
    return false;
  }
}

bool KirjoitaKartta(cad::CadCanvas& kartta, const QString& taulu) {
  try {
    cad::Transaction tx(kartta);
    // Left, a table changed in memory joins the transaction.
    kartta.SelectWorkSlot(1);
    kartta.UseTable(taulu);
    kartta.UseTable({});
    return tx.commitStored(true);
  } catch (const Error& e) {
    raportoiKarttavirhe(e);
    return false;
  }
}

QString LuoKarttatietokanta(cad::CadCanvas& kartta, const QString& tiedostonimi,
                            const QString& tilakansio, const QString& tausta) {
  // The map is named by the file name up to its first point ("pelto.dbf",
  // "pelto.1.dbf" -> "pelto"); the folder is joined with QDir.
  const QString nimi = tiedostonimi.section(u'.', 0, 0);
  const QString taulu = QDir(tilakansio).filePath(nimi);
  try {
    kartta.SelectWorkSlot(1);
    kartta.CreateDrawing(taulu, 40);
  } catch (const Error& e) {
    suljeKarttaHiljaa(kartta);
    raportoiKarttavirhe(e);
    return {};
  }
  // A map is made only with its layers and settings on the disk: a write
  // that fails (told once) takes the files away again.
  bool tallennettu = false;
  try {
    cad::Transaction tx(kartta);
    kartta.AddLayer(QStringLiteral("0"), 7, 1);
    kartta.AddLayer(kLohkot, 6, 5);
    kartta.AddLayer(kEsteet, 5, 5);
    kartta.AddLayer(kViivat, 9, 5);
    for (const char* kerros :
         {"LOHKOT_TXT", "LANNOITUS_TXT", "LANTA_TXT", "HOITO_TXT", "KORJUU_TXT", "VAPAA_TXT"})
      kartta.AddLayer(QLatin1String(kerros), 7, 2);
    for (int i = 1; i <= 4; ++i)
      lisaaAsetus(kartta, QString::number(i), QStringLiteral("kartan_tiedot_%1").arg(i),
                  QStringLiteral("0"), QStringLiteral("0"));
    lisaaAsetus(kartta, QStringLiteral("5"), QStringLiteral("polyg_taytto"), QStringLiteral("7"),
                QStringLiteral("7"));
    lisaaAsetus(kartta, QStringLiteral("6"), QStringLiteral("font_size"), QStringLiteral("21"),
                QStringLiteral("12"));
    kartta.AddTextStyle(QStringLiteral("STANDARD"), QStringLiteral("Arial"), 400, 0, 1.0);
    kartta.UseTable({});
    TallennaKerroksenMuotoilu(true, kartta, taulu, kLohkot, 5, 1, 7);
    TallennaKerroksenMuotoilu(true, kartta, taulu, kEsteet, 1, 1, 3);
    int eiTayttoa = 0;
    TallennaKerroksenMuotoilu(true, kartta, taulu, kViivat, 5, 2, eiTayttoa);
    if (!tausta.isEmpty()) TallennaTaustakartanNimi(kartta, taulu, tausta);
    tallennettu = tx.commitStored(true);
  } catch (const Error& e) {
    raportoiKarttavirhe(e);
  }
  suljeKarttaHiljaa(kartta);
  if (!tallennettu) {
    PoistaKartanTiedostot(taulu);
    return {};
  }
  return QDir(tilakansio).filePath(tiedostonimi);
}

bool LuoApukartta(const QString& taulu, int tyoalue, cad::CadCanvas& kartta, int vari, int viiva) {
  kartta.SelectWorkSlot(tyoalue);
  kartta.CreateDrawing(taulu, 20);
  kartta.AddLayer(QStringLiteral("0"), 1, 1);
  kartta.AddLayer(QStringLiteral("TEMP_POLYG"), vari, viiva);
  kartta.AddLayer(QStringLiteral("TEMP_LINES"), vari, viiva);
  // The layers are in the files before the files are tested.
  kartta.PackTable();
  if (!KarttaLevylla(taulu)) {
    ui::warning(QStringLiteral(
        "Haettavaa tiedostoa ei löydy levyltä. Tiedosto on poistettu tai kansio on väärä."));
    return false;
  }
  return true;
}

QString KopioiNayttokartta(const QString& karttaDbf) {
  const QString juuri = HaeKarttojenJuurikansio();
  if (juuri.isEmpty()) return {};
  const QFileInfo lahde(karttaDbf);
  const QString taulu = QDir(juuri).filePath(QLatin1String(kApukarttaNaytto));
  // As every copy of a map: its files from the one list, a view write that
  // a kill cut settled first, the code page along with the records.
  if (KopioiKartta(QDir(lahde.path()).filePath(lahde.completeBaseName()), taulu,
                   files::Links::Name) != 0) {
    // A folder another program left at the copy's name is named, not taken
    // as this program's fault.
    if (const QString kansio = KansioKartanTiedostonPaikalla(
            KartanTiedostot(taulu), QStringLiteral("näyttötoimintoa voi käyttää"));
        !kansio.isEmpty()) {
      ui::warning(kansio);
      return {};
    }
    NaytaVirhe(kKartta, QStringLiteral("Tiedostoa %1 ei voitu kopioida.").arg(lahde.fileName()), 53,
               QStringLiteral("Näyttötoimintoa ei voida käyttää."));
    return {};
  }
  return taulu;
}

bool LueKartanMitat(cad::CadCanvas& kartta, const QString& taulu, double& leveys, double& korkeus) {
  try {
    avaaKartta(kartta, taulu);
    QString vx1, vy1, vx2, vy2, rad, text;
    const bool loytyi = LueAsetus(kartta, QStringLiteral("1"), vx1, vy1, vx2, vy2, rad, text);
    kartta.UseTable({});
    if (!loytyi) return false;
    leveys = text::val(vx1);
    korkeus = text::val(vy1);
    return leveys != 0 && korkeus != 0;
  } catch (const Error&) {
    suljeKarttaHiljaa(kartta);
    return false;
  }
}

bool LueKartanKoko(bool avaaItse, cad::CadCanvas& kartta, const QString& taulu, double& korkeus,
                   double& leveys) {
  try {
    if (avaaItse) avaaKartta(kartta, taulu);
    QString vx1, vy1, vx2, vy2, rad, text;
    if (LueAsetus(kartta, QStringLiteral("1"), vx1, vy1, vx2, vy2, rad, text)) {
      korkeus = text::val(vy1);
      leveys = text::val(vx1);
    }
    if (avaaItse) kartta.UseTable({});
    return true;
  } catch (const Error&) {
    if (avaaItse) suljeKarttaHiljaa(kartta);
    return false;
  }
}

bool LueTaustakartanNimi(cad::CadCanvas& kartta, const QString& taulu, QString& bitmap) {
  avaaKartta(kartta, taulu);
  QString polku;
  int loytyi = 0;
  // The table gives a field without its trailing blanks: a piece that
  // ended in a blank of the path gets it back.
  const int leveys = kartta.GetFieldLength(QStringLiteral("TEXT"));
  for (int i = 1; i <= 4; ++i) {
    QString vx1, vy1, vx2, vy2, rad, text;
    if (LueAsetus(kartta, QString::number(i), vx1, vy1, vx2, vy2, rad, text)) {
      polku += text.leftJustified(leveys, u' ');
      ++loytyi;
    }
  }
  kartta.UseTable({});
  bitmap = polku.trimmed();
  return loytyi == 4;
}

int LueTekstikentanPituus(cad::CadCanvas& kartta, const QString& taulu) {
  try {
    avaaKartta(kartta, taulu);
    kartta.GoFirstRecord();
    const int pituus = kartta.GetFieldLength(QStringLiteral("TEXT"));
    kartta.UseTable({});
    return pituus;
  } catch (const Error&) {
    suljeKarttaHiljaa(kartta);
    return 0;
  }
}

bool TallennaTaustakartanNimi(cad::CadCanvas& kartta, const QString& taulu, const QString& bitmap) {
  // The extension is the file name's last suffix: a dotted folder is fine.
  if (QFileInfo(bitmap).suffix().compare(QLatin1String("bmp"), Qt::CaseInsensitive) != 0) {
    ui::information(QStringLiteral("Taustakartan tarkenninosa on väärin (olisi oltava BMP)"));
    return false;
  }
  const int leveys = LueTekstikentanPituus(kartta, taulu);
  if (leveys <= 0 || bitmap.size() > 4 * leveys) {
    ui::warning(
        QStringLiteral("Taustakartan tiedostonimeä ei voida tallentaa. Tiedostonimen ja "
                       "polun yhteispituus on liian suuri."));
    return false;
  }
  if (!sailyyKartassa(bitmap, leveys)) {
    ui::warning(
        QStringLiteral("Taustakartan tiedostonimeä ei voida tallentaa karttaan "
                       "sellaisenaan. Siirrä kuva toiseen kansioon tai muuta sen "
                       "nimeä."));
    return false;
  }
  try {
    // All four pieces or none: a half-written path would name another file.
    cad::Transaction muutos(kartta);
    kartta.SelectWorkSlot(1);
    kartta.UseTable(taulu);
    const QString pitka = bitmap + QString(4 * leveys, u' ');
    bool kaikki = true;
    for (int i = 0; i < 4 && kaikki; ++i)
      kaikki = KirjoitaAsetus(kartta, QString::number(i + 1), {}, {}, {}, {}, {},
                              pitka.mid(i * leveys, leveys));
    kartta.UseTable({});
    if (kaikki) {
      muutos.commit();
      return true;
    }
  } catch (const Error&) {
    try {
      kartta.SelectWorkSlot(1);
      kartta.UseTable({});
    } catch (const Error&) {
    }
  }
  ui::critical(QStringLiteral("Taustakartan nimen tallentaminen ei onnistunut. "));
  return false;
}

QString HaeKerroksenTunnus(const QString& taulu, const QString& kerros, cad::CadCanvas& kartta,
                           bool& avaaItse) {
  try {
    if (avaaItse) avaaKartta(kartta, taulu);
    const QString tunnus = etsiKerroksenTunnus(kartta, kerros.trimmed());
    if (avaaItse) kartta.UseTable({});
    return tunnus;
  } catch (const Error& e) {
    if (avaaItse) suljeKarttaHiljaa(kartta);
    raportoiKarttavirhe(e);
    return {};
  }
}

QString KerroksenTunnusNimella(const QString& taulu, const QString& kerros,
                               cad::CadCanvas& kartta) {
  ui::HourglassGuard odota;
  avaaKartta(kartta, taulu);
  const QString tunnus = etsiKerroksenTunnus(kartta, kerros);
  kartta.UseTable({});
  return tunnus;
}

QString KerroksenNimi(bool avaaItse, const QString& taulu, cad::CadCanvas& kartta,
                      const QString& tunnus) {
  if (avaaItse) avaaKartta(kartta, taulu);
  QString nimi;
  if (EtsiKarttatietue(kartta, "L", [&] {
        return kartta.GetField(QStringLiteral("ID")).trimmed() == tunnus.trimmed();
      }))
    nimi = kartta.GetField(QStringLiteral("DESCR")).trimmed();
  if (avaaItse) kartta.UseTable({});
  return nimi;
}

bool LueKuviontietue(bool avaaItse, const QString& taulu, cad::CadCanvas& kartta,
                     const QString& kerros, const QString& tunnus, Kuviontietue& tietue) {
  try {
    if (avaaItse) avaaKartta(kartta, taulu);
    const bool loytyi = etsiKuvio(kartta, kerros, tunnus);
    if (loytyi) {
      const auto kentat = kentatTietueesta(tietue);
      for (size_t i = 0; i < kentat.size(); ++i)
        *kentat[i] = kartta.GetField(QLatin1String(kKuvionKentat[i]));
    }
    if (avaaItse) kartta.UseTable({});
    return loytyi;
  } catch (const Error&) {
    if (avaaItse) suljeKarttaHiljaa(kartta);
    return false;
  }
}

bool KirjoitaKuviontietue(bool avaaItse, const QString& taulu, cad::CadCanvas& kartta,
                          const QString& kerros, const QString& tunnus,
                          const Kuviontietue& tietue) {
  ui::HourglassGuard odota;
  try {
    cad::Transaction muutos(kartta);
    if (avaaItse) avaaKartta(kartta, taulu);
    const bool loytyi = etsiKuvio(kartta, kerros, tunnus);
    if (loytyi) {
      Kuviontietue kopio = tietue;
      const auto kentat = kentatTietueesta(kopio);
      for (size_t i = 0; i < kentat.size(); ++i)
        if (!kentat[i]->isEmpty()) kartta.SetField(QLatin1String(kKuvionKentat[i]), *kentat[i]);
    }
    if (avaaItse) kartta.UseTable({});
    muutos.commit();
    return loytyi;
  } catch (const Error&) {
    if (avaaItse) suljeKarttaHiljaa(kartta);
    return false;
  }
}

int HaeTilakansiot(const QString& juuri, QStringList& nimet) {
  ui::HourglassGuard odota;
  nimet.clear();
  const QDir kansio(juuri);
  if (!kansio.exists()) {
    ui::warning(QStringLiteral("Karttakansio on poistettu kiintolevyltä"));
    NaytaVirhe(kKartta, QStringLiteral("Polkua ei löydy"), 76);
    return 0;
  }
  for (const QString& nimi :
       kansio.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted))
    if (nimi.compare(QLatin1String("BACKUP"), Qt::CaseInsensitive) != 0) nimet << nimi;
  return int(nimet.size());
}

}  // namespace ralvo
