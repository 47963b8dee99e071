// SPDX-License-Identifier: MIT
#include "map/basKartta_tekstit.h"

#include <QFont>
#include <cmath>

#include "map/basKartta.h"
#include "map/basKartta_muokkaus.h"
#include "map/basKartta_tekstityyli.h"
#include "planwindow/PlanWindowState.h"
#include "platform/Error.h"
#include "platform/cad/CadCanvas.h"
#include "platform/cad/DrawingTable.h"
#include "platform/text/CodePage.h"
#include "platform/text/Number.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"

namespace ralvo {

namespace {

// Turns mouse clicks on the map into edits of single text entities in the map table, which is held
// open in work slot 1. Change, move, delete and format hand a lambda to kasitteleTeksti, which
// lets etsiTeksti take the click, passes the found key and layer to the lambda and closes the slot
// afterwards. KierraTekstia runs the same pick itself and also loads and resets the rotation bar,
// while LisaaTeksti picks a place instead of a text. Input code 13 counts as an accepted click,
// and other codes as a cancel.
const QString kTekstitKartta = QStringLiteral("Kartta");
const QString kValitseTeksti = QStringLiteral("Vasen=valitse, oikea=peruuta");
const QString kOsoitaPaikka = QStringLiteral("Vasen=osoita paikka. Oikea=peruuta");

// The guide callback is optional: calling an empty std::function would throw, so an unset one is
// skipped here once for the callers. An empty text clears the guide.
void naytaOpaste(const Opasteteksti& opaste, const QString& teksti) {
  if (opaste) opaste(teksti);
}

// Errors are swallowed because this is clean-up. kasitteleTeksti calls it from its catch block,
// where a second error would escape before the first one was shown.
void suljeTekstitaulu(cad::CadCanvas& kartta) {
  try {
    kartta.SelectWorkSlot(1);
    kartta.UseTable({});
  } catch (const Error&) {
  }
}

QString ohjelmanOtsikko() {
  return ui::applicationTitle();
}

// The text under a click on the map opened in slot 1: the first ticked
// topic wins. koodi: the input code of the click.
struct LoydettyTeksti {
  QString avain, kerros;
  int koodi = 27;
};

// Leaves the map open in slot 1 for the caller to work on and later close. An empty key with code
// 13 means that the click was accepted but hit no text of the given layers.
LoydettyTeksti etsiTeksti(const QString& taulu, const QStringList& kerrokset,
                          cad::CadCanvas& kartta) {
  LoydettyTeksti t;
  kartta.SelectWorkSlot(1);
  kartta.UseTable(taulu);
  double x = 0, y = 0;
  kartta.GetPoint(kValitseTeksti, x, y);
  t.koodi = kartta.GetLastInputCode();
  if (t.koodi != 13) return t;
  // The order of kerrokset is the priority: with LOHKOT_TXT before LANTA_TXT, a click where both
  // have a text gives the LOHKOT_TXT one. A layer without an id in this map is passed over.
  for (const QString& k : kerrokset) {
    bool avaaItse = false;
    const QString id = HaeKerroksenTunnus(taulu, k, kartta, avaaItse);
    if (id.isEmpty()) continue;
    t.avain = EtsiKuvioPisteesta(id, kartta, x, y);
    if (!t.avain.isEmpty()) {
      t.kerros = id;
      break;
    }
  }
  if (!t.avain.isEmpty()) VilkutaKuviota(2, t.avain, kartta);
  return t;
}

// The frame of the routines that pick one text and work on it: the guide,
// the pick (a right click cancels), the work on the text found, the table
// closed and an error reported in every case.
template <typename Tyo>
QString kasitteleTeksti(const QString& taulu, const QStringList& kerrokset, cad::CadCanvas& kartta,
                        bool& peruttu, const Opasteteksti& opaste, const QString& ohje, Tyo tyo) {
  peruttu = false;
  QString tulos;
  try {
    naytaOpaste(opaste, ohje);
    const LoydettyTeksti t = etsiTeksti(taulu, kerrokset, kartta);
    // Set before the work runs, so that tyo can still turn peruttu true when the user cancels a
    // later step. A left click that hits nothing leaves it false.
    peruttu = t.koodi != 13;
    if (!t.avain.isEmpty()) tulos = tyo(t);
  } catch (const Error& e) {
    // The slot is left before the message box opens, so the map table is not held while the user
    // reads the error. Errors thrown by tyo end here too.
    suljeTekstitaulu(kartta);
    naytaOpaste(opaste, {});
    NaytaVirhe(kTekstitKartta, e);
    return {};
  }
  suljeTekstitaulu(kartta);
  naytaOpaste(opaste, {});
  return tulos;
}

}  // namespace

// kTyylinAiheet in basKartta_tekstityyli.cpp lists the same six layers. Change both together: a
// layer added only here would keep its old colour when the map's text style is saved.
QStringList Tekstiaiheet() {
  return {QStringLiteral("LOHKOT_TXT"), QStringLiteral("LANNOITUS_TXT"),
          QStringLiteral("LANTA_TXT"),  QStringLiteral("HOITO_TXT"),
          QStringLiteral("KORJUU_TXT"), QStringLiteral("VAPAA_TXT")};
}

// Converts the character and looks for the "?" that replaces an unknown one. A real question mark
// gives the same byte and is therefore accepted first. Example: "ä" has a Windows-1252 byte and
// passes, a Cyrillic letter becomes "?" and is refused.
bool KelpaakoKarttatekstiin(QChar merkki) {
  if (merkki == u'?') return true;
  // A single QChar holds only half of a character beyond the basic plane, so such a half cannot be
  // stored by itself.
  if (merkki.isSurrogate()) return false;
  return text::toWindows1252(QString(merkki)) != QByteArrayLiteral("?");
}

// Walks through the entities under the point until one lies on the wanted layer. The table must
// already be open. An error is shown here and gives "", which etsiTeksti treats as no hit and goes
// on to the next layer.
QString EtsiKuvioPisteesta(const QString& kerrosTunnus, cad::CadCanvas& kartta, double x, double y,
                           int poimintasuodatin) {
  try {
    if (poimintasuodatin) kartta.SetPickFilter(poimintasuodatin);
    QString avain;
    // Record number 0 starts the search from the beginning. The loop then passes the number of the
    // record it just rejected, so that the search continues from there instead of finding the same
    // entity again.
    kartta.PickAt(x, y, 0);
    while (kartta.IsFound() && avain.isEmpty()) {
      if (kartta.GetField(QStringLiteral("LAYER")).trimmed() == kerrosTunnus.trimmed())
        avain = kartta.GetField(QStringLiteral("ID")).trimmed();
      else
        kartta.PickAt(x, y, kartta.GetRecordNumber());
    }
    if (poimintasuodatin) kartta.SetPickFilter(0);
    return avain;
  } catch (const Error& e) {
    NaytaVirhe(kTekstitKartta, e);
    return {};
  }
}

// An unreadable record also gives "", so the result alone does not tell it from a text without
// wording.
QString LueKuvionTeksti(const QString& taulu, const QString& kerrosTunnus, cad::CadCanvas& kartta,
                        const QString& avain, bool avaaItse) {
  Kuviontietue t;
  return LueKuviontietue(avaaItse, taulu, kartta, kerrosTunnus, avain, t) ? t.text : QString();
}

// Reads from the table already open in slot 1, which is why no table name is passed. A missing
// record or an angle that cannot be read as a number counts as 0 degrees.
double TekstinKulma(cad::CadCanvas& kartta, const QString& kerrosTunnus, const QString& avain) {
  Kuviontietue t;
  if (!LueKuviontietue(false, {}, kartta, kerrosTunnus, avain, t)) return 0;
  try {
    return text::val(t.vx2);
  } catch (const Error&) {
    return 0;
  }
}

// The opening, the settings, the wording and the place are settled in that order, so that a
// failure or a cancel at any of them leaves the map without a new entity. A table that cannot be
// opened returns "" with peruttu still false.
QString LisaaTeksti(const QString& taulu, const QString& kerros, cad::CadCanvas& kartta,
                    bool& peruttu, QString& tekstilaatikko, TekstienKysymykset& kysymykset,
                    const QString& tyyli, const Opasteteksti& opaste) {
  peruttu = false;
  if (!AvaaKarttataulu(taulu, 1, kartta, kerros)) {
    ui::information(QStringLiteral("Tekstia ei voida lisätä."));
    return {};
  }
  QString avain;
  bool kysytty = false;
  try {
    QString korkeus, vy1, vx2, vy2, rad, text;
    // Record "6" holds the text height in metres in its first value, where TallennaTekstityyli
    // writes it. Without it the new text would have no size.
    if (!LueAsetus(kartta, QStringLiteral("6"), korkeus, vy1, vx2, vy2, rad, text)) {
      ui::information(QStringLiteral("Tekstia ei voida lisätä, tekstin koko ei löydy."));
      peruttu = true;
      suljeTekstitaulu(kartta);
      return {};
    }
    if (tekstilaatikko.trimmed().isEmpty()) {
      QString sanat;
      if (!kysymykset.PyydaTeksti(sanat, kKartanTekstinPituus,
                                  QStringLiteral("Anna lisättävä teksti (enintään %1 merkkiä)")
                                      .arg(kKartanTekstinPituus),
                                  {}, ohjelmanOtsikko())) {
        peruttu = true;
        naytaOpaste(opaste, {});
        suljeTekstitaulu(kartta);
        return {};
      }
      tekstilaatikko = sanat.trimmed();
      kysytty = true;
    }
    if (!tyyli.isEmpty()) kartta.SetCurrentTextStyle(tyyli);
    naytaOpaste(opaste, QStringLiteral("Osoita lisättävän tekstin paikka."));
    double x = 0, y = 0;
    kartta.GetPoint(kOsoitaPaikka, x, y);
    peruttu = kartta.GetLastInputCode() != 13;
    // A wording that is blank after trimming adds nothing even when the place was clicked, and is
    // reported as a cancel.
    if (!peruttu && !tekstilaatikko.trimmed().isEmpty()) {
      kartta.AddText({}, x, y, QStringLiteral("LM"), text::val(korkeus), 1.0, 0.0,
                     tekstilaatikko.trimmed());
      // The key has to be fetched straight after AddText, while the new text is still the last
      // entity.
      avain = kartta.GetLastEntityKey();
      kartta.DrawEntity(avain, 256);
      VilkutaKuviota(2, avain, kartta);
    } else {
      peruttu = true;
    }
  } catch (const Error& e) {
    NaytaVirhe(kTekstitKartta, e);
    avain.clear();
  }
  suljeTekstitaulu(kartta);
  // Only wording that came from the dialog is removed, also after an error. Text the user typed in
  // the box stays there for the next placing.
  if (kysytty) tekstilaatikko.clear();
  naytaOpaste(opaste, {});
  return avain;
}

QString MuutaTekstia(const QString& taulu, const QStringList& kerrokset, cad::CadCanvas& kartta,
                     bool& peruttu, TekstienKysymykset& kysymykset, const Opasteteksti& opaste) {
  return kasitteleTeksti(
      taulu, kerrokset, kartta, peruttu, opaste,
      QStringLiteral("Valitse hiirellä muutettava teksti."), [&](const LoydettyTeksti& t) {
        QString sanat = LueKuvionTeksti(taulu, t.kerros, kartta, t.avain, false);
        if (!kysymykset.PyydaTeksti(sanat, kKartanTekstinPituus,
                                    QStringLiteral("Anna muutettava teksti (enintään %1 merkkiä)")
                                        .arg(kKartanTekstinPituus),
                                    sanat.trimmed(), ohjelmanOtsikko())) {
          peruttu = true;
          return QString();
        }
        // Only the wording is filled in; the other members of the record keep their defaults.
        Kuviontietue uusi;
        uusi.text = sanat.trimmed();
        return KirjoitaKuviontietue(false, taulu, kartta, t.kerros, t.avain, uusi) ? t.avain
                                                                                   : QString();
      });
}

QString SiirraTekstia(const QString& taulu, const QStringList& kerrokset, cad::CadCanvas& kartta,
                      bool& peruttu, const Opasteteksti& opaste) {
  const QString tulos = kasitteleTeksti(
      taulu, kerrokset, kartta, peruttu, opaste,
      QStringLiteral("Valitse hiirellä siirrettävä teksti."), [&](const LoydettyTeksti& t) {
        naytaOpaste(opaste, QStringLiteral("Osoita hiirellä tekstin uusi paikka."));
        double x = 0, y = 0;
        kartta.GetPoint(kOsoitaPaikka, x, y);
        // Replaces the result of the first click: a right click at the new place cancels the move
        // although a text was picked.
        peruttu = kartta.GetLastInputCode() != 13;
        if (peruttu) return QString();
        Kuviontietue uusi;
        uusi.vx1 = cad::numberText(x);
        uusi.vy1 = cad::numberText(y);
        return KirjoitaKuviontietue(false, taulu, kartta, t.kerros, t.avain, uusi) ? t.avain
                                                                                   : QString();
      });
  return peruttu ? QString() : tulos;
}

QString KierraTekstia(const QString& taulu, const QStringList& kerrokset, cad::CadCanvas& kartta,
                      bool& yksi, const Kiertopalkki& palkki, const Opasteteksti& opaste) {
  // Runs after an error as well, so the bar does not stay tied to a text whose command has ended.
  const auto nollaaPalkki = [&palkki] {
    // The tag first: the reset must not rotate the text.
    if (palkki.asetaAvain) palkki.asetaAvain({});
    if (palkki.asetaArvo) palkki.asetaArvo(0);
  };
  QString tulos;
  try {
    naytaOpaste(opaste, QStringLiteral("Valitse hiirellä kierrettävä teksti."));
    const LoydettyTeksti t = etsiTeksti(taulu, kerrokset, kartta);
    // A cancelled pick ends a repeating command. A left click that hits no text leaves yksi as it
    // was, so the caller may ask again.
    if (t.koodi != 13) yksi = true;
    if (!t.avain.isEmpty()) {
      naytaOpaste(opaste, QStringLiteral("Käytä kiertämiseen vierityspalkkia"));
      const long long kulma = std::llround(TekstinKulma(kartta, t.kerros, t.avain));
      // Brings the angle into 0 to 359, also when it is negative: -90 % 360 is -90, plus 360 is
      // 270. An angle of 450 becomes 90.
      if (palkki.asetaArvo) palkki.asetaArvo(int(((kulma % 360) + 360) % 360));
      // The tag comes after the value, so that setting the bar to the stored angle is not taken
      // for a turn of the text.
      if (palkki.asetaAvain) palkki.asetaAvain(t.avain);
      double x = 0, y = 0;
      // The wait for this click is the time in which the bar can be used. A single run stops at
      // whichever button is pressed; a repeating one stops unless the code is 13.
      if (yksi) {
        kartta.GetPoint(QStringLiteral("Napsautus=lopeta"), x, y);
        yksi = true;
      } else {
        kartta.GetPoint(QStringLiteral("Vasen=toista, oikea=lopeta"), x, y);
        yksi = kartta.GetLastInputCode() != 13;
      }
      nollaaPalkki();
      tulos = t.avain;
    }
  } catch (const Error& e) {
    NaytaVirhe(kTekstitKartta, e);
    nollaaPalkki();
    tulos.clear();
  }
  suljeTekstitaulu(kartta);
  naytaOpaste(opaste, {});
  return tulos;
}

QString PoistaTeksti(const QString& taulu, const QStringList& kerrokset, cad::CadCanvas& kartta,
                     bool& peruttu, QString* poistettu, const Opasteteksti& opaste) {
  return kasitteleTeksti(
      taulu, kerrokset, kartta, peruttu, opaste,
      QStringLiteral("Valitse hiirellä poistettava teksti."), [&](const LoydettyTeksti& t) {
        QString sanat;
        // The wording must be read before the deletion, as the record is gone afterwards. It is
        // read only when the caller wants it, and the question then quotes it too.
        if (poistettu) sanat = LueKuvionTeksti(taulu, t.kerros, kartta, t.avain, false).trimmed();
        QString kysymys = QStringLiteral("Poistetaanko valittu teksti");
        if (!sanat.isEmpty()) kysymys += QStringLiteral(":\r\"") + sanat + u'"';
        if (!ui::askYes(kysymys, ui::Ask().defaultNo())) return QString();
        if (!PoistaKuvio(false, taulu, kartta, t.avain)) {
          ui::warning(QStringLiteral(" Poistettavaa alkiota ei löydy."));
          return QString();
        }
        // Filled only after a successful deletion; a No or a missing entity leaves the caller's
        // string untouched.
        if (poistettu) *poistettu = sanat;
        return t.avain;
      });
}

QString MuotoileTekstia(const QString& taulu, const QStringList& kerrokset, cad::CadCanvas& kartta,
                        bool& peruttu, const QString& bittikartta, TekstienKysymykset& kysymykset,
                        const Opasteteksti& opaste) {
  return kasitteleTeksti(
      taulu, kerrokset, kartta, peruttu, opaste,
      QStringLiteral("Valitse hiirellä muotoiltava teksti."), [&](const LoydettyTeksti& t) {
        Kuviontietue oma;
        tTekstityyli tyyli;
        const bool luettu = LueKuviontietue(false, taulu, kartta, t.kerros, t.avain, oma) &&
                            LueTekstityyli(false, kartta, taulu, tyyli);
        const int omaVari =
            text::boundedInt(text::val(oma.ecolor.isEmpty() ? QStringLiteral("0") : oma.ecolor));
        // The text's own colour is used only within 1 to 14. With 0 or 15, for example, the dialog
        // starts from the colour of the map's style.
        if (luettu && omaVari >= 1 && omaVari <= 14) tyyli.vari = omaVari;
        QFont malli(tyyli.fontti);
        malli.setBold(tyyli.lihavoitu);
        malli.setItalic(tyyli.kursivoitu);
        malli.setUnderline(tyyli.alleviivattu);
        malli.setStrikeOut(tyyli.yliviivattu);
        const double omaKorkeus = text::val(oma.rad.isEmpty() ? QStringLiteral("0") : oma.rad);
        tyyli.pisteet =
            LahinFonttikoko(false, taulu, bittikartta, kartta, omaKorkeus, malli, gFonttikoot);
        // All reading is done by now, so slot 1 is released while the dialog is open. The write
        // below therefore opens the table itself, with true as its first argument.
        suljeTekstitaulu(kartta);
        if (!kysymykset.MuotoileTekstia(tyyli)) return QString();
        Kuviontietue uusi;
        uusi.ecolor = QString::number(tyyli.vari);
        uusi.rad = cad::numberText(tyyli.korkeusM);
        return KirjoitaKuviontietue(true, taulu, kartta, t.kerros, t.avain, uusi) ? t.avain
                                                                                  : QString();
      });
}

// Opens and closes slot 1 by itself. KierraTekstia can be waiting for its click meanwhile, which
// works because it has already copied the key and the angle and reads nothing more from the table.
void KirjoitaTekstinKulma(const QString& taulu, cad::CadCanvas& kartta, const QString& avain,
                          int arvo) {
  try {
    kartta.SelectWorkSlot(1);
    kartta.UseTable(taulu);
    kartta.SeekKey(QStringLiteral("E") + avain);
    if (kartta.IsFound()) {
      // Stored before the drawing, so that the text is drawn at its new angle.
      kartta.SetField(QStringLiteral("VX2"),
                      arvo < 0 ? QStringLiteral("0") : QString::number(arvo));
      kartta.DrawEntity(avain,
                        text::boundedInt(text::val(kartta.GetField(QStringLiteral("ECOLOR")))));
      kartta.SetRedrawMode(0);
      kartta.Redraw();
    }
    kartta.UseTable({});
  } catch (const Error&) {
    // The bar goes on; the text keeps its last stored angle.
  }
}

}  // namespace ralvo
