// SPDX-License-Identifier: MIT
#include "inputs/LabResultFile.h"

#include <QFile>

#include "frame/PERUS.h"
#include "platform/GuardedRead.h"
#include "platform/text/CodePage.h"
#include "rules/basLUOKAT.h"

namespace ralvo {
namespace {

// Turns the bytes of a semicolon-separated result file into samples, and one sample into the
// values of the parcel card. LueAnaltulTiedostosta reads the bytes and hands them to LueAnaltul,
// which cuts them into lines and fields and notes where the header puts each name of this table.
// SiirraLaboratorionayte later finds a sample's fields through those positions, so it needs the
// same tAnaltul that the sample came from. The table follows the order of the enum
// LaboratorionSarake, which indexes it. A sample with a wrong field count stays in the list with
// its reason and is refused only at the transfer.
const char* const kSarakkeet[kLaboratorionSarakkeita] = {
    "PIMAAL", "MULTAV", "POMAAL", "POpH",  "PIpH",  "VL/PIpH", "K",    "P",
    "Mg",     "Ca",     "B",      "Cu",    "Mn",    "Zn",      "VL/K", "VL/P",
    "VL/Mg",  "VL/Ca",  "VL/B",   "VL/Cu", "VL/Mn", "VL/Zn"};

// Drops the characters of the Unicode control category, tabs included, so a tab between two words
// joins them.
QString ilmanOhjausmerkkeja(const QString& teksti) {
  QString t;
  t.reserve(teksti.size());
  for (QChar c : teksti)
    if (c.category() != QChar::Other_Control) t += c;
  return t;
}

// The lines of the text, ended by CR LF, LF or CR; a last line without an
// end counts.
QStringList rivit(const QString& teksti) {
  QStringList r;
  qsizetype alku = 0;
  for (qsizetype i = 0; i < teksti.size(); ++i) {
    const QChar c = teksti[i];
    if (c != u'\r' && c != u'\n') continue;
    r << teksti.mid(alku, i - alku);
    // CR LF is one line end. Counted as two, it would add an empty line after each line and shift
    // the line numbers that LueAnaltul relies on.
    if (c == u'\r' && i + 1 < teksti.size() && teksti[i + 1] == u'\n') ++i;
    alku = i + 1;
  }
  // Text that ends in a line end gets no empty line after it: "a", LF, "b", LF gives two lines.
  if (alku < teksti.size()) r << teksti.mid(alku);
  return r;
}

// The line's fields as CSV writers put them: separated by ";", where a field
// that begins with a double quote runs to its closing quote (";" inside it
// is text, a doubled quote is a quote) and what follows up to the next ";"
// is added as it stands. A quote left open runs to the end of the line.
QStringList kentat(const QString& rivi) {
  QStringList k;
  QString kentta;
  // The loop goes one step past the last character so that the last field is closed by the same
  // branch as the others. An empty line gives one empty field, and "a;" gives two.
  for (qsizetype i = 0; i <= rivi.size(); ++i) {
    if (i == rivi.size() || rivi[i] == u';') {
      k << ilmanOhjausmerkkeja(kentta);
      kentta.clear();
      continue;
    }
    // A quote opens a quoted part only while the field is still empty; later in the field it is
    // plain text. The line "a;b"c;d gives the fields a;bc and d.
    if (rivi[i] != u'"' || !kentta.isEmpty()) {
      kentta += rivi[i];
      continue;
    }
    for (++i; i < rivi.size(); ++i) {
      if (rivi[i] != u'"') {
        kentta += rivi[i];
      } else if (i + 1 < rivi.size() && rivi[i + 1] == u'"') {
        kentta += u'"';
        ++i;
      } else {
        break;
      }
    }
    // The inner loop has stopped at the line's length, and the outer ++i would step beyond it and
    // lose the open field.
    if (i == rivi.size()) --i;  // the line's end still ends the field
  }
  return k;
}

// Drops the "&" and the character after it, whatever that is; a shorter line gives an empty text.
QString infoteksti(const QString& rivi) {
  return ilmanOhjausmerkkeja(rivi.mid(2)).trimmed();
}

}  // namespace

QString laboratorionSarake(int sarake) {
  return sarake >= 0 && sarake < kLaboratorionSarakkeita ? QString::fromLatin1(kSarakkeet[sarake])
                                                         : QString();
}

QString tLaboratorionayte::listateksti() const {
  return kentat.value(1).trimmed() + QStringLiteral(" | ") + kentat.value(2).trimmed();
}

// Only the end is compared, so a full path passes, and so does a longer name such as
// "2_ANALTUL.DAT".
bool OnkoAnaltulNimi(const QString& nimi) {
  return nimi.toLower().endsWith(QLatin1String("analtul.dat"));
}

QString AnaltulVirhe(const QString& polku) {
  return QStringLiteral("Analyysitiedoston ") + polku + QStringLiteral(" lukeminen epäonnistui.");
}

// The first character decides what a line is: "&" information, "%" header, "#" sample; other lines
// are passed over. All is gathered in a local tAnaltul and moved to tulos at the end, so a failure
// leaves the caller's earlier data as they were.
bool LueAnaltul(const QByteArray& tavut, tAnaltul& tulos, QString& syy) {
  if (tavut.size() > kAnaltulEnintaan) {
    syy = QStringLiteral("Tiedosto on liian suuri.");
    return false;
  }
  if (tavut.contains('\0')) {
    syy = QStringLiteral("Tiedosto ei ole tekstitiedosto.");
    return false;
  }
  tAnaltul t;
  bool otsikkoLuettu = false;
  const QStringList r = rivit(text::fromUtf8OrWindows1252(tavut));
  for (qsizetype i = 0; i < r.size(); ++i) {
    const int nro = int(i + 1);
    const QString& rivi = r[i];
    // Counts the characters of the decoded text, not the bytes of the file, and comes before the
    // line is split into fields.
    if (rivi.size() > kAnaltulRiviEnintaan) {
      syy = QStringLiteral("Rivi %1 on liian pitkä.").arg(nro);
      return false;
    }
    if (rivi.startsWith(u'&')) {
      // These are line numbers in the file, not a count of the "&" lines; other lines before them
      // would shift the texts.
      if (nro == 2) t.nimi = infoteksti(rivi);
      if (nro == 3) t.osoite = infoteksti(rivi);
      if (nro == 4) t.osoite += QStringLiteral("  ") + infoteksti(rivi);
      if (nro == 10) t.rivi10 = infoteksti(rivi);
    } else if (rivi.startsWith(u'%') && !otsikkoLuettu) {
      // Only the first "%" line sets the columns. Samples above it have no field count to be
      // compared with.
      otsikkoLuettu = true;
      const QStringList k = kentat(rivi);
      t.otsikonKentat = int(k.size());
      // Field 0 holds the "%" mark, as it holds "#" on a sample line, so the same index fits both.
      // With "%;A;B;PIMAAL" the position of kPIMAAL becomes 3. Unknown names are ignored, and of a
      // name given twice the last position stays.
      for (qsizetype j = 1; j < k.size(); ++j)
        for (int s = 0; s < kLaboratorionSarakkeita; ++s)
          if (k[j].trimmed() == QLatin1String(kSarakkeet[s])) t.sarakkeet[std::size_t(s)] = int(j);
    } else if (rivi.startsWith(u'#')) {
      tLaboratorionayte n;
      n.rivi = nro;
      n.kentat = kentat(rivi);
      // Fields 1 and 2 are the sample's number and identifier. One line without them fails the
      // whole file, unlike a wrong field count, which marks only its own sample.
      if (n.kentat.size() < 3) {
        syy = QStringLiteral("Rivillä %1 ei ole näytteen numeroa ja tunnistetta.").arg(nro);
        return false;
      }
      // Its values would be read from the neighbouring columns.
      if (otsikkoLuettu && n.kentat.size() != t.otsikonKentat)
        n.hylatty = QStringLiteral("rivillä on %1 kenttää, otsikkorivillä %2")
                        .arg(n.kentat.size())
                        .arg(t.otsikonKentat);
      t.naytteet.push_back(std::move(n));
    }
  }
  tulos = std::move(t);
  return true;
}

// The sample's text and reason go in through one arg call, so a "%1" inside the text is not taken
// for a place to fill.
QString OhitetutNaytteet(const tAnaltul& tiedosto) {
  QString ohitetut;
  int luettu = 0;
  for (const tLaboratorionayte& n : tiedosto.naytteet) {
    if (n.hylatty.isEmpty())
      ++luettu;
    else
      ohitetut += QStringLiteral("\nrivi %1 (%2): %3").arg(n.rivi).arg(n.listateksti(), n.hylatty);
  }
  if (ohitetut.isEmpty()) return {};
  return QStringLiteral(
             "Tiedostosta luettiin %1 näytettä. Näitä näytteitä ei luettu, koska "
             "niiden kenttiä ei voida tunnistaa:")
             .arg(luettu) +
         ohitetut;
}

bool LueAnaltulTiedostosta(const QString& polku, tAnaltul& tulos, QString& syy) {
  // Only a file is read: a pipe or a device there is not waited on. One byte
  // more than allowed tells a file too large, or one that grew meanwhile.
  QFile f;
  const QByteArray tavut =
      files::openRegularFile(f, polku, true) ? f.read(kAnaltulEnintaan + 1) : QByteArray();
  // A read that breaks off midway can still return some bytes; without the error test they would
  // be taken for the whole file.
  if (!f.isOpen() || f.error() != QFileDevice::NoError) {
    syy = QStringLiteral("Tiedostoa ei voi lukea.");
    return false;
  }
  if (tavut.size() > kAnaltulEnintaan) {
    syy = QStringLiteral("Tiedosto on liian suuri.");
    return false;
  }
  return LueAnaltul(tavut, tulos, syy);
}

// ---------------------------------------------------------------- code tables

QString LaboratorionMaalaji(const QString& koodi) {
  // The order is a rule: code i stands for entry i + 1 of MaalajiLista, so "SrMr" gives entry 1
  // and "St" entry 28. Case counts.
  static const char* const koodit[] = {"SrMr", "HkMr", "HtMr", "HsMr", "SMr", "Sr",  "KHk",
                                       "HHk",  "KHt",  "HHt",  "He",   "Hs",  "HtS", "HeS",
                                       "HsS",  "AS",   "LjS",  "Lj",   "Jm",  "Mm",  "Mt",
                                       "BCt",  "Ct",   "LCt",  "SCt",  "CSt", "LSt", "St"};
  QString k = koodi.trimmed();
  // A second spelling of the same code; the table holds only "AS".
  if (k == QLatin1String("As")) k = QStringLiteral("AS");
  for (int i = 0; i < 28; ++i)
    if (k == QLatin1String(koodit[i])) return MaalajiLista()[i + 1];
  return QStringLiteral("-");
}

QString LaboratorionEtuliite(const QString& koodi) {
  // Tied by position to EtuliiteLista in the same way: "hk" gives entry 2.
  static const char* const koodit[] = {"sr", "hk", "ht", "hs", "s", "mt"};
  for (int i = 0; i < 6; ++i)
    if (koodi.trimmed() == QLatin1String(koodit[i])) return EtuliiteLista()[i + 1];
  return QStringLiteral("-");
}

QString LaboratorionMultavuus(const QString& koodi) {
  // Tied by position to MultavuusLista: "rm" gives entry 3.
  static const char* const koodit[] = {"vm", "m", "rm", "erm"};
  for (int i = 0; i < 4; ++i)
    if (koodi.trimmed() == QLatin1String(koodit[i])) return MultavuusLista()[i + 1];
  return QStringLiteral("-");
}

QString LaboratorionLeima(const QString& numero) {
  const QString n = numero.trimmed();
  // Exactly one digit from 1 to 7 is looked up; "0", "8", "12" and an empty text give "-".
  if (n.size() == 1 && n[0] >= u'1' && n[0] <= u'7') return PalautaLuokanNimi(n[0].digitValue());
  return QStringLiteral("-");
}

// ---------------------------------------------------------------- transfer

tLaboratoriosiirto SiirraLaboratorionayte(const tAnaltul& tiedosto,
                                          const tLaboratorionayte& nayte) {
  tLaboratoriosiirto s;
  const auto paikka = [&](int sarake) { return tiedosto.sarakkeet[std::size_t(sarake)]; };
  // The upper bound matters for a sample above the header line or one with too few fields, as both
  // get this far.
  const auto loytyy = [&](int sarake) {
    return paikka(sarake) >= 0 && paikka(sarake) < nayte.kentat.size();
  };
  const auto kentta = [&](int sarake) {
    return loytyy(sarake) ? nayte.kentat[paikka(sarake)] : QString();
  };

  // Only these columns must be there; the others come out empty or as "-". The test is for the
  // field's place, so an empty field passes. A file without a header fails here with all the names
  // listed.
  const std::pair<int, const char*> pakolliset[] = {
      {kPIMAAL, "maalaji"}, {kPIpH, "pH"}, {kVL_PIpH, "pH-leima"}, {kK, "K"},
      {kVL_K, "K-leima"},   {kP, "P"},     {kVL_P, "P-leima"},     {kMg, "Mg"},
      {kVL_Mg, "Mg-Leima"}, {kCa, "Ca"},   {kVL_Ca, "Ca-leima"}};
  QStringList puuttuvat;
  for (const auto& [sarake, nimi] : pakolliset)
    if (!loytyy(sarake)) puuttuvat << QString::fromUtf8(nimi);
  if (!puuttuvat.isEmpty()) {
    s.syy = QStringLiteral("Seuraavia arvoja ei löydy: ") + puuttuvat.join(QStringLiteral(", ")) +
            QStringLiteral(" .Lohkon tietoja ei pystytä siirtämään.");
    return s;
  }

  if (!nayte.hylatty.isEmpty()) {
    s.syy = QStringLiteral("Rivin %1 näytettä ei siirretä: ").arg(nayte.rivi) + nayte.hylatty +
            QLatin1Char('.');
    return s;
  }

  // A value keeps its first 4 characters; one whose whole part is longer
  // than that would change its size on the card.
  bool liianPitka = false;
  const auto arvo = [&](int sarake) {
    const QString v = PilkkuPisteeksi(kentta(sarake).trimmed());
    const qsizetype piste = v.indexOf(u'.');
    // Only the part before the point is measured: "1234.5" passes and becomes "1234", "12345"
    // fails, and "6.789" is cut to "6.78", not rounded. The first value that fails gives the
    // message.
    if ((piste < 0 ? v.size() : piste) > 4 && !liianPitka) {
      liianPitka = true;
      s.syy = QStringLiteral("Sarakkeen ") + laboratorionSarake(sarake) + QStringLiteral(" arvo ") +
              v + QStringLiteral(" on liian pitkä.");
    }
    return v.left(4);
  };

  tNaytteenKentat& k = s.kentat;
  const QString pintamaa = kentta(kPIMAAL);
  QString etuliite, maalaji;
  // The field holds prefix and soil type together, and its leading blanks carry meaning, so it
  // must not be trimmed before this. "hkHtMr" splits at the first capital into "hk" and "HtMr"; "
  // HtMr" has no prefix. Without a capital both parts stay empty and give "-".
  if (pintamaa.startsWith(QLatin1String("  "))) {
    maalaji = pintamaa.mid(2);
  } else {
    for (qsizetype i = 0; i < pintamaa.size(); ++i)
      if (pintamaa[i] >= u'A' && pintamaa[i] <= u'Z') {
        etuliite = pintamaa.left(i);
        maalaji = pintamaa.mid(i);
        break;
      }
  }
  k.maalaji = LaboratorionMaalaji(maalaji);
  k.etuliite = LaboratorionEtuliite(etuliite);
  k.multavuus = LaboratorionMultavuus(kentta(kMULTAV));
  k.jankonMaalaji = LaboratorionMaalaji(kentta(kPOMAAL));
  k.jankonpH = arvo(kPOpH);
  // Both lists follow the rows of the card, and place i must name the same nutrient in each, or a
  // value gets another nutrient's class.
  const int arvot[kKortinRivit] = {kPIpH, kCa, kP, kK, kMg, kCu, kB, kMn, kZn};
  const int leimat[kKortinRivit] = {kVL_PIpH, kVL_Ca, kVL_P,  kVL_K, kVL_Mg,
                                    kVL_Cu,   kVL_B,  kVL_Mn, kVL_Zn};
  for (int i = 0; i < kKortinRivit; ++i) {
    k.arvot[std::size_t(i)] = arvo(arvot[i]);
    k.leimat[std::size_t(i)] = LaboratorionLeima(kentta(leimat[i]));
  }
  // Tested after the last call of arvo, so that the subsoil pH and every row are covered. The
  // result may be partly filled here, but onnistui is still false.
  if (liianPitka) return s;
  k.numero = nayte.kentat.value(1).left(20).trimmed();
  // Blanks that pad the field must not push the name out of the last 20.
  k.tunniste = nayte.kentat.value(2).trimmed().right(20).trimmed();
  s.lohkonNimi = PoistaMerkit(k.tunniste, {"*", "+", "!", ";", "[", "]"}).left(20);
  s.onnistui = true;
  return s;
}

}  // namespace ralvo
