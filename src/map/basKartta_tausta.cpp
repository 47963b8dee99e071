// SPDX-License-Identifier: MIT
#include "map/basKartta_tausta.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cstdlib>
#include <optional>

#include "map/KartanTiedostot.h"
#include "map/basKartta.h"
#include "plandb/State.h"
#include "platform/Error.h"
#include "platform/GuardedRead.h"
#include "platform/cad/BackgroundLevels.h"
#include "platform/cad/CadCanvas.h"
#include "platform/cad/DrawingTable.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"

namespace ralvo {

namespace {

const QString kTaustaKartta = QStringLiteral("Kartta");

struct BmpOtsikko {
  quint32 koko = 0;
  qint32 leveys = 0, korkeus = 0;
  quint16 tasot = 0, bitit = 0;
  qint32 vaakaTiheys = 0, pystyTiheys = 0;
};

// The information header at byte 14. The 108- and 124-byte headers of later
// bitmaps and OS/2's 64-byte one begin with the same fields; OS/2's 12-byte
// one gives the sizes in 16 bits and no resolution. A file too short for
// its header gives one that is not accepted; none when the name holds no
// file that can be read.
std::optional<BmpOtsikko> lueBmpOtsikko(const QString& polku) {
  QFile f;
  if (!files::openRegularFile(f, polku, true)) return std::nullopt;
  const QByteArray alku = f.read(54);
  BmpOtsikko o;
  if (alku.size() < 26 ||
      (alku.size() < 54 && qFromLittleEndian<quint32>(alku.constData() + 14) != 12))
    return o;
  const auto* p = reinterpret_cast<const uchar*>(alku.constData()) + 14;
  o.koko = qFromLittleEndian<quint32>(p);
  if (o.koko == 12) {
    o.leveys = qFromLittleEndian<quint16>(p + 4);
    o.korkeus = qFromLittleEndian<quint16>(p + 6);
    o.tasot = qFromLittleEndian<quint16>(p + 8);
    o.bitit = qFromLittleEndian<quint16>(p + 10);
    return o;
  }
  o.leveys = qFromLittleEndian<qint32>(p + 4);
  o.korkeus = qFromLittleEndian<qint32>(p + 8);
  o.tasot = qFromLittleEndian<quint16>(p + 12);
  o.bitit = qFromLittleEndian<quint16>(p + 14);
  o.vaakaTiheys = qFromLittleEndian<qint32>(p + 24);
  o.pystyTiheys = qFromLittleEndian<qint32>(p + 28);
  return o;
}

bool otsikkoKelpaa(const BmpOtsikko& o) {
  return o.tasot == 1 &&
         (o.koko == 12 || o.koko == 40 || o.koko == 64 || o.koko == 108 || o.koko == 124) &&
         o.leveys != 0 && o.korkeus != 0;
}

// The drawing table's error for a file that is no drawing table (cut short,
// a record count beyond the file, a header not ours).
constexpr int kEiKarttataulu = 321;

// The stored background's path, or none when the map table cannot be read.
// That is told here: no background message fits a map that does not open.
std::optional<QString> taustanPolku(cad::CadCanvas& kartta, const QString& taulu,
                                    const QString& annettu) {
  if (!annettu.isEmpty()) return annettu;
  QString polku;
  try {
    LueTaustakartanNimi(kartta, taulu, polku);
  } catch (const cad::CodePageError& e) {
    // Not damage: the table is in a code page that is not read.
    ui::warning(e.description());
    return std::nullopt;
  } catch (const Error& e) {
    if (e.number() == kEiKarttataulu)
      ui::warning(QStringLiteral("Karttataulu ") + taulu + QStringLiteral(".dbf") +
                  QStringLiteral(" on vioittunut, eikä sitä voida lukea. Palauta kartan "
                                 "varmuuskopio painikkeella \"Käsittele karttoja\" ja hae "
                                 "tarvittaessa tausta painikkeella \"Hae tausta\"."));
    else
      NaytaVirhe(kTaustaKartta, e);
    return std::nullopt;
  }
  return polku;
}

QString& viimeisinKuvakansio() {
  static QString kansio;
  return kansio;
}
const bool kKuvakansioNollataan = ProgramState::addPart([] { viimeisinKuvakansio().clear(); });

const QString kEiAsetettu = QStringLiteral(
    "Taustakarttaa ei pystytty asettamaan. Tiedosto voi olla poistettu tai kansio on väärä.");

// What is wrong with a background that did not open: a file that is there
// but is no picture is not "missing".
QString taustanPuute(const QString& polku) {
  if (QFileInfo(polku).isFile())
    return QStringLiteral(
               "Taustakarttaa ei pystytty asettamaan. Tiedosto ei ole kelvollinen "
               "BMP-kuva.") +
           u'\n' + QStringLiteral("Tiedosto on: ") + polku + u'\n' +
           cad::BackgroundLevels::check(polku).problem;
  return kEiAsetettu + u'\n' + QStringLiteral("Puuttuva tiedosto on: ") + polku;
}

}  // namespace

bool LueKuvanMitat(const QString& bitmap, bool ilmoita, double& leveys, double& korkeus) {
  const std::optional<BmpOtsikko> luettu = lueBmpOtsikko(bitmap);
  // Nothing, a folder, a pipe or a device at the name is no fault of ours.
  if (!luettu) {
    ui::warning(taustanPuute(bitmap));
    return false;
  }
  const BmpOtsikko& o = *luettu;
  if (!otsikkoKelpaa(o)) {
    if (ilmoita)
      ui::warning(
          QStringLiteral("Kuvatiedoston otsikko on väärä. Sen mittoja ei voida palauttaa."));
    return false;
  }
  if (o.vaakaTiheys <= 0 || o.pystyTiheys <= 0) {
    if (ilmoita) ui::warning(QStringLiteral("Kuvatiedoston mitat puuttuva."));
    return false;
  }
  leveys = double(std::abs(o.leveys)) / o.vaakaTiheys;
  korkeus = double(std::abs(o.korkeus)) / o.pystyTiheys;
  return true;
}

int LueKuvanVarisyvyys(const QString& bitmap, bool ilmoita) {
  const std::optional<BmpOtsikko> luettu = lueBmpOtsikko(bitmap);
  if (!luettu) {
    ui::warning(taustanPuute(bitmap));
    return 0;
  }
  const BmpOtsikko& o = *luettu;
  switch (o.bitit) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
      if (otsikkoKelpaa(o)) return o.bitit;
      break;
    default:
      break;
  }
  if (ilmoita) ui::warning(QStringLiteral("Kuvatiedosto on tuntematonta muotoa"));
  return 0;
}

bool OnkoKuvaLadattavissa(cad::CadCanvas& kartta, const QString& bitmap) {
  const int kahva = kartta.OpenBitmap(bitmap);
  if (kahva == -1) return false;
  kartta.CloseBitmap(kahva);
  return true;
}

namespace {

// Shows the background at `polku` when the map can show it, else tells why
// not.
QString naytaTaiKerro(cad::CadCanvas& kartta, const QString& polku, bool naytettavissa) {
  if (naytettavissa) {
    kartta.SetBackgroundImage(polku);
    return polku;
  }
  if (!polku.trimmed().isEmpty())
    ui::warning(taustanPuute(polku) + u'\n' +
                QStringLiteral("Asenna karttaan uusi tausta painikkeella \"Tausta\".") + u'\n' +
                QStringLiteral("Lue taustakartan asennusohje."));
  else
    ui::warning(QStringLiteral("Taustakarttaa ei ole asennettu.") + u'\n' +
                QStringLiteral("Asenna karttaan uusi tausta painikkeella \"Tausta\"."));
  return {};
}

}  // namespace

QString NaytaTausta(cad::CadCanvas& kartta, const QString& taulu, const QString& bitmap) {
  const std::optional<QString> luettu = taustanPolku(kartta, taulu, bitmap);
  if (!luettu) return {};
  const QString& polku = *luettu;
  return naytaTaiKerro(kartta, polku, !polku.isEmpty() && OnkoKuvaLadattavissa(kartta, polku));
}

QString PiilotaTausta(cad::CadCanvas& kartta, const QString& taulu, const QString& bitmap) {
  const std::optional<QString> luettu = taustanPolku(kartta, taulu, bitmap);
  if (!luettu) return {};
  const QString& polku = *luettu;
  if (!polku.isEmpty()) {
    const int kahva = kartta.OpenBitmap(polku);
    if (kahva != -1) {
      kartta.SetBlankBackground(kartta.GetBitmapWidth(kahva), kartta.GetBitmapHeight(kahva));
      kartta.CloseBitmap(kahva);
      return polku;
    }
  }
  ui::warning(taustanPuute(polku) + u'\n' +
              QStringLiteral("Lue painikkeen ohje ja hae ohjelmaan uusi taustakartta painikkeella "
                             "\"Tausta\"."));
  return {};
}

bool TarkastaTaustakuva(cad::CadCanvas& kartta, const QString& bitmap) {
  if (OnkoKuvaLadattavissa(kartta, bitmap)) return true;
  ui::warning(taustanPuute(bitmap));
  return false;
}

QString KuvienKansio() {
  const QString& kansio = viimeisinKuvakansio();
  return !kansio.isEmpty() && QFileInfo(kansio).isDir() ? kansio : QDir::homePath();
}

void MuistaKuvanKansio(const QString& kuva) {
  viimeisinKuvakansio() = QFileInfo(kuva).absolutePath();
}

QString KartanMittojenVirhe(double leveys, double korkeus) {
  if (leveys == 0 && korkeus == 0) return {};
  const auto sopii = [](double m) { return m >= kPieninMitta && m <= kSuurinMitta; };
  if (sopii(leveys) && sopii(korkeus)) return {};
  return QStringLiteral("Kartan leveyden ja korkeuden on oltava 1 - 100000 metriä.");
}

bool KalibroiKartta(cad::CadCanvas& kartta, const QString& taulu, const QString& bitmap,
                    bool& mittakaavaAnnettu, bool kerro) {
  double leveys = 0, korkeus = 0;
  if (LueKartanMitat(kartta, taulu, leveys, korkeus)) {
    mittakaavaAnnettu = true;
  } else {
    leveys = kKartanOletusLeveys;
    korkeus = kKartanOletusKorkeus;
    mittakaavaAnnettu = false;
    if (kerro)
      ui::information(
          QStringLiteral("Kartan leveyttä ja korkeutta ei ole asetettu. \r\n"
                         "Ohjema käyttää oletusarvoja lev.= 100m ja kork.= 200m .\r\n"
                         "Aseta kartan leveys ja korkeus oikeiksi välilehdeltä "
                         "\"Kartta\""));
  }
  const int kahva = kartta.OpenBitmap(bitmap);
  // Shown a moment ago: another program replaced or removed it since.
  if (kahva == -1) {
    ui::warning(taustanPuute(bitmap));
    return false;
  }
  const int lev = kartta.GetBitmapWidth(kahva);
  const int kork = kartta.GetBitmapHeight(kahva);
  kartta.CloseBitmap(kahva);
  kartta.CalibrateBackground(0, kork, 0, 0, lev, 0, leveys, korkeus);
  return true;
}

QString bittikarttasuodatin() {
  return QStringLiteral("BMP- kuvat (*.bmp *.BMP *.Bmp)");
}

QString HaeUusiTausta(cad::CadCanvas& kartta, const QString& taulu,
                      const Tiedostovalinta& valitse) {
  ui::information(QStringLiteral("Osoita seuraavassa taustakartan tiedosto."));
  const QString valinta = valitse ? valitse(KuvienKansio(), bittikarttasuodatin()) : QString();
  if (valinta.trimmed().isEmpty()) return {};
  MuistaKuvanKansio(valinta);
  // A picture the map refuses, or a table that cannot be written, must leave
  // the stored picture and the scale as they were: the name and the size
  // reset are stored together before the picture is shown.
  if (!TarkastaTaustakuva(kartta, valinta.trimmed())) return {};
  try {
    cad::Transaction muutos(kartta);
    if (!TallennaTaustakartanNimi(kartta, taulu, valinta)) return {};
    kartta.SelectWorkSlot(1);
    kartta.UseTable(taulu);
    if (!KirjoitaAsetus(kartta, QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")))
      ui::warning(
          QStringLiteral("Kartan mittakaavaa ei saatu nollattua. Aseta mittakaava erikseen."));
    kartta.UseTable({});
    // A failed write is told by the map's own box and undone.
    if (!muutos.commitStored(true)) return {};
  } catch (const Error& e) {
    try {
      kartta.SelectWorkSlot(1);
      kartta.UseTable({});
    } catch (const Error&) {
    }
    NaytaVirhe(kTaustaKartta, e);
    return {};
  }
  // The picture was asked about above: it is not opened again for that.
  return naytaTaiKerro(kartta, valinta.trimmed(), true);
}

int OnkoTaustaKaytossa(cad::CadCanvas& kartta, const QString& tilakansio, const QString& bitmap) {
  QStringList kartat;
  int lkm = 0;
  if (!HaeTiedostot(tilakansio, QStringLiteral(".DBF"), kartat, lkm)) return 2;
  for (const QString& nimi : kartat) {
    const QString taulu = QDir(tilakansio).filePath(QFileInfo(nimi).completeBaseName());
    QString polku;
    try {
      LueTaustakartanNimi(kartta, taulu, polku);
    } catch (const Error& e) {
      NaytaVirhe(kTaustaKartta, e);
      return 2;
    }
    if (polku == bitmap) return 1;
  }
  return 0;
}

QString PoistaTarkenne(const QString& polku) {
  if (polku.size() < 4 || polku.at(polku.size() - 4) != u'.') return {};
  return polku.left(polku.size() - 4);
}

QString KartanNimiPolusta(const QString& polku) {
  const qsizetype vali = polku.lastIndexOf(u'/');
  if (vali < 0) return {};
  QString nimi = polku.mid(vali + 1);
  if (nimi.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive)) nimi.chop(4);
  return nimi;
}

QString TilanNimiPolusta(const QString& polku) {
  const qsizetype viimeinen = polku.lastIndexOf(u'/');
  if (viimeinen <= 0) return {};
  const qsizetype edellinen = polku.lastIndexOf(u'/', viimeinen - 1);
  if (edellinen < 0) return {};
  return polku.mid(edellinen + 1, viimeinen - edellinen - 1);
}

bool PiirraKarttaUudelleen(cad::CadCanvas& kartta, const QString& taulu, int tyoalue,
                           const QString& toinenTaulu, int toinenAlue) {
  ui::HourglassGuard odota;
  bool tulos = false;
  try {
    kartta.SelectWorkSlot(tyoalue);
    kartta.UseTable(taulu);
    kartta.SetRedrawMode(0);
    kartta.Redraw();
    kartta.UseTable({});
    tulos = true;
  } catch (const Error&) {
    return false;
  }
  if (toinenTaulu.isEmpty()) return tulos;
  try {
    kartta.SelectWorkSlot(toinenAlue);
    kartta.UseTable(toinenTaulu);
    kartta.Redraw();
    kartta.UseTable({});
    return true;
  } catch (const Error&) {
    return false;
  }
}

}  // namespace ralvo
