// SPDX-License-Identifier: MIT
// A map's text style: read from and written to the map's own table (the
// "STANDARD" style record, settings record "6" and the colour of the topic
// layers' texts), and the font size in points turned into a text height in
// metres on the map and back.
#include "map/basKartta_tekstityyli.h"

#include <QFontMetricsF>
#include <QImage>
#include <cmath>

#include "map/basKartta.h"
#include "map/basKartta_haku.h"
#include "map/basKartta_kerrokset.h"
#include "platform/Error.h"
#include "platform/cad/CadCanvas.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"

namespace ralvo {

namespace {

// Keeps a map's text style as one value although the table spreads it over several records, and
// ties its point size to metres through the map's background bitmap. LueTekstityyli collects the
// parts and TallennaTekstityyli writes them back in one transaction. FonttikokoMetreiksi scales a
// pixel height to the map, and LahinFonttikoko goes the other way by trying the offered sizes.
// PaivitaTekstinKorkeus joins reading, conversion and saving. With avaaItse false, these routines
// expect the caller to have the table open in work slot 1.
const char* const kTyylinAiheet[] = {"LOHKOT_TXT", "LANNOITUS_TXT", "LANTA_TXT",
                                     "HOITO_TXT",  "KORJUU_TXT",    "VAPAA_TXT"};

// Slot 1 opened by the routine itself is left on every path.
class TyylinTaulu {
 public:
  TyylinTaulu(cad::CadCanvas& kartta, bool avaaItse) : kartta_(kartta), avaaItse_(avaaItse) {}
  // Closes only what avaa opened, so a table belonging to the caller stays open. The error is
  // swallowed because an exception leaving a destructor would end the program.
  ~TyylinTaulu() {
    if (!auki_) return;
    try {
      kartta_.SelectWorkSlot(1);
      kartta_.UseTable({});
    } catch (const Error&) {
    }
  }
  // A copy would close the slot a second time, possibly under a table opened since.
  TyylinTaulu(const TyylinTaulu&) = delete;
  TyylinTaulu& operator=(const TyylinTaulu&) = delete;

  bool avaa(const QString& taulu) {
    if (!avaaItse_) return true;
    try {
      kartta_.SelectWorkSlot(1);
      kartta_.UseTable(taulu);
    } catch (const Error&) {
      return false;
    }
    auki_ = true;
    return true;
  }

 private:
  cad::CadCanvas& kartta_;
  bool avaaItse_;
  bool auki_ = false;
};

// On success the style record is the current one, and the callers read or write its fields
// directly afterwards.
bool etsiTyyli(cad::CadCanvas& kartta) {
  return EtsiKarttatietue(kartta, "S", [&] {
    return kartta.GetField(QStringLiteral("DESCR")).trimmed() == QLatin1String("STANDARD");
  });
}

// Drops the decimals, so 6.9 gives 6. NaN, infinity and values from 1e9 up give 0, since
// converting a double that does not fit an int is undefined.
int kokonaisluvuksi(const QString& teksti) {
  const double v = text::val(teksti);
  return std::isfinite(v) && std::fabs(v) < 1e9 ? int(v) : 0;
}

// Settings are written as plain decimal text with a point.
QString asetusluku(double arvo) {
  return text::str(arvo).trimmed();
}

}  // namespace

int TyylinKorostus(const tTekstityyli& tyyli) {
  return (tyyli.kursivoitu ? 2 : 0) + (tyyli.alleviivattu ? 4 : 0) + (tyyli.yliviivattu ? 8 : 0);
}

// Takes the parts off from the largest down: 14 is strikeout and leaves 6, which is underline and
// leaves 2, which is italic. The last test is exact, so a rest of 1 or 3 does not mean italic.
// Bold is not part of the sum; it is stored as the weight 700 or 400.
void AsetaKorostus(tTekstityyli& tyyli, int n) {
  tyyli.yliviivattu = n >= 8;
  if (tyyli.yliviivattu) n -= 8;
  tyyli.alleviivattu = n >= 4;
  if (tyyli.alleviivattu) n -= 4;
  tyyli.kursivoitu = n == 2;
}

bool LueTekstityyli(bool avaaItse, cad::CadCanvas& kartta, const QString& taulu,
                    tTekstityyli& tyyli) {
  {
    // The inner block ends before the layer is read: LueKerroksenMuotoilu gets the same avaaItse
    // and opens the slot itself. When a later part is missing, tyyli may already hold the earlier
    // ones.
    TyylinTaulu auki(kartta, avaaItse);
    if (!auki.avaa(taulu) || !etsiTyyli(kartta)) return false;
    tyyli.fontti = kartta.GetField(QStringLiteral("TEXT")).trimmed();
    tyyli.lihavoitu = text::val(kartta.GetField(QStringLiteral("ELINE"))) == 700;
    AsetaKorostus(tyyli, kokonaisluvuksi(kartta.GetField(QStringLiteral("ECOLOR"))));
    QString vx1, vy1, vx2, vy2, rad, teksti;
    if (!LueAsetus(kartta, QStringLiteral("6"), vx1, vy1, vx2, vy2, rad, teksti)) return false;
    tyyli.korkeusM = text::val(vx1);
    tyyli.pisteet = text::val(vy1);
  }
  int viiva = 0, taytto = 0;
  return LueKerroksenMuotoilu(avaaItse, kartta, taulu, QStringLiteral("LOHKOT_TXT"), tyyli.vari,
                              viiva, taytto);
}

bool TallennaTekstityyli(bool avaaItse, cad::CadCanvas& kartta, const QString& taulu,
                         const tTekstityyli& tyyli) {
  // A style written halfway would give the texts a colour the style does not
  // name: nothing is kept unless every part was written.
  cad::Transaction muutos(kartta);
  // Declared after the transaction and so destroyed before it: on an early return the table is
  // closed first and the unfinished change is dropped after that.
  TyylinTaulu auki(kartta, avaaItse);
  if (!auki.avaa(taulu) || !etsiTyyli(kartta)) return false;
  kartta.SetField(QStringLiteral("TEXT"), tyyli.fontti.trimmed());
  kartta.SetField(QStringLiteral("ELINE"),
                  tyyli.lihavoitu ? QStringLiteral("700") : QStringLiteral("400"));
  kartta.SetField(QStringLiteral("ECOLOR"), QString::number(TyylinKorostus(tyyli)));
  if (!KirjoitaAsetus(kartta, QStringLiteral("6"), asetusluku(tyyli.korkeusM),
                      asetusluku(tyyli.pisteet)))
    return false;
  for (const char* aihe : kTyylinAiheet) {
    int vari = 0, viiva = 0, taytto = 0;
    const QString kerros = QLatin1String(aihe);
    // The line and fill values are read first only to be written back unchanged, so that the layer
    // gets a new colour and nothing else.
    if (!LueKerroksenMuotoilu(false, kartta, taulu, kerros, vari, viiva, taytto) ||
        !TallennaKerroksenMuotoilu(false, kartta, taulu, kerros, tyyli.vari, viiva, taytto))
      return false;
  }
  muutos.commit();
  return true;
}

double TekstinKorkeusPikseleina(const QFont& malli, double pisteet) {
  // A device of exactly 96 dpi, whatever the screen says.
  static const QImage laite = [] {
    QImage kuva(1, 1, QImage::Format_RGB32);
    // 96 dots per inch divided by 0.0254 metres is 3779.5, rounded because QImage takes whole
    // numbers.
    constexpr int kPisteitaMetrilla = 3780;  // 96 dpi
    kuva.setDotsPerMeterX(kPisteitaMetrilla);
    kuva.setDotsPerMeterY(kPisteitaMetrilla);
    return kuva;
  }();
  // Written as a negation so that NaN gives 0 as well.
  if (!(pisteet > 0)) return 0;
  QFont fontti = malli;
  if (fontti.family().isEmpty()) fontti.setFamily(QStringLiteral("Arial"));
  fontti.setPointSizeF(pisteet);
  return QFontMetricsF(fontti, &laite).height();
}

// Example: a font 18 pixels high on a map of 200 m with a bitmap of 1000 pixels gives 18 x 0.2 /
// 1.5 = 2.4 m. On failure korkeusM is left unchanged.
bool FonttikokoMetreiksi(bool avaaItse, const QString& taulu, const QString& bittikartta,
                         cad::CadCanvas& kartta, double& korkeusM, double pisteet,
                         const QFont& malli) {
  double karttaKorkeus = 0, karttaLeveys = 0;
  if (!LueKartanKoko(avaaItse, kartta, taulu, karttaKorkeus, karttaLeveys)) return false;
  const int kuva = kartta.OpenBitmap(bittikartta);
  if (kuva < 0) return false;
  const int kuvanKorkeus = kartta.GetBitmapHeight(kuva);
  // Closed before the height is checked, so that the bitmap is released on both paths.
  kartta.CloseBitmap(kuva);
  if (kuvanKorkeus <= 0) return false;
  korkeusM = TekstinKorkeusPikseleina(malli, pisteet) * (karttaKorkeus / kuvanKorkeus) / 1.5;
  return true;
}

int ValitseLahinFonttikoko(const QStringList& tarjotut, double korkeusM,
                           const std::function<std::optional<double>(double)>& korkeusKoolle) {
  int tulos = 12;
  double paras = 0;
  for (int i = 0; i < tarjotut.size(); ++i) {
    const double koko = text::val(tarjotut[i]);
    const std::optional<double> korkeus = korkeusKoolle(koko);
    if (!korkeus) continue;
    const double etaisyys = std::fabs(*korkeus - korkeusM);
    // Relies on sizes offered in rising order, where the distance shrinks and then grows. With
    // heights 2.0, 2.4 and 2.8 for sizes 10, 12 and 14 and 2.3 wanted, the distances are 0.3, 0.1
    // and 0.5: the search stops at 14 and returns 12. A tie keeps the smaller size.
    if (i != 0 && !(etaisyys < paras)) break;
    paras = etaisyys;
    tulos = int(koko);
  }
  return tulos;
}

int LahinFonttikoko(bool avaaItse, const QString& taulu, const QString& bittikartta,
                    cad::CadCanvas& kartta, double korkeusM, const QFont& malli,
                    const QStringList& tarjotut) {
  // Each size tried reads the map's size and opens the bitmap anew. When none can be converted,
  // the result is 12.
  return ValitseLahinFonttikoko(tarjotut, korkeusM, [&](double koko) -> std::optional<double> {
    double korkeus = 0;
    if (!FonttikokoMetreiksi(avaaItse, taulu, bittikartta, kartta, korkeus, koko, malli))
      return std::nullopt;
    return korkeus;
  });
}

bool PaivitaTekstinKorkeus(cad::CadCanvas& kartta, const QString& taulu, const QString& bittikartta,
                           bool avaaItse, const QFont& malli) {
  try {
    // Opens the slot once for all the steps below, which are therefore called with false. It is
    // also left before the catch block shows an error.
    TyylinTaulu auki(kartta, avaaItse);
    if (!auki.avaa(taulu)) return false;
    tTekstityyli tyyli;
    // An unread style is not written back: its blanks would replace the font.
    if (!LueTekstityyli(false, kartta, taulu, tyyli)) return false;
    QFont fontti = malli;
    if (!tyyli.fontti.isEmpty()) fontti.setFamily(tyyli.fontti);
    fontti.setBold(tyyli.lihavoitu);
    double korkeus = 0;
    const bool laskettu =
        FonttikokoMetreiksi(false, taulu, bittikartta, kartta, korkeus, tyyli.pisteet, fontti);
    // A failed conversion leaves korkeus at 0, so the 21 m is passed on for saving in that case
    // too, while the return value is false.
    tyyli.korkeusM = korkeus > 0 ? korkeus : 21;
    TallennaTekstityyli(false, kartta, taulu, tyyli);
    return laskettu;
  } catch (const Error& e) {
    NaytaVirhe(QStringLiteral("Kartta"), e);
    return false;
  }
}

}  // namespace ralvo
