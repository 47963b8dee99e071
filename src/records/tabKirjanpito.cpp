// SPDX-License-Identifier: MIT
#include "records/tabKirjanpito.h"

#include "frame/PERUS.h"
#include "plandb/ParcelKilos.h"
#include "planwindow/basLANLOMAKE.h"
#include "platform/Error.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"
#include "rules/LANNOITA_lanta.h"

namespace ralvo {
namespace {

using K = Kirjanpitokentta;

// Drives the fields of a parcel's bookkeeping row from one table, in which the kind of an entry
// selects how keys are filtered, how text passes between row and field, and how it is tidied on
// leaving. The calculations take the texts of the row and hand back a small result that tells the
// caller what to write, ask or show; they never write the row themselves. Figures are read through
// kirjanpidonLuku, so unreadable text takes part as 0. The code keeps no state between calls.
constexpr tKirjanpidonKentta kKentat[] = {
    // "Lannoitus"
    {"txtLannoite_0", "lanta", 0, K::Teksti},
    {"txtKgHa_2", "lantaM3Ha", 0, K::KgHa},
    {"txtYhtKg_2", "lantaM3Yht", 0, K::YhtKg},
    {"txtPvm_4", "lantaPvm", 0, K::Pvm},
    {"txtLannoite_1", "lannoite1", 0, K::Teksti},
    {"txtKgHa_3", "lannoite1KgHa", 0, K::KgHa},
    {"txtYhtKg_3", "lannoite1KgYht", 0, K::YhtKg},
    {"txtPvm_5", "lan1Pvm", 0, K::Pvm},
    {"txtLannoite_2", "lannoite2", 0, K::Teksti},
    {"txtKgHa_4", "lannoite2KgHa", 0, K::KgHa},
    {"txtYhtKg_4", "lannoite2KgYht", 0, K::YhtKg},
    {"txtPvm_6", "lan2Pvm", 0, K::Pvm},
    {"txtLannoite_3", "lannoite3", 0, K::Teksti},
    {"txtKgHa_5", "lannoite3KgHa", 0, K::KgHa},
    {"txtYhtKg_5", "lannoite3KgYht", 0, K::YhtKg},
    {"txtPvm_7", "lan3Pvm", 0, K::Pvm},
    {"txtLannoite_4", "lannoite4", 0, K::Teksti},
    {"txtKgHa_6", "lannoite4KgHa", 0, K::KgHa},
    {"txtYhtKg_6", "lannoite4KgYht", 0, K::YhtKg},
    {"txtPvm_15", "lan4Pvm", 0, K::Pvm},
    {"txtRavinteet_0", "yhtN", 0, K::Ravinne},
    {"txtRavinteet_1", "yhtP", 0, K::Ravinne},
    {"txtRavinteet_2", "yhtK", 0, K::Ravinne},
    {"txtRavinteet_3", "siirtyvaN", 0, K::SiirtyvaN},
    {"txtRavinteet_4", "siirtyvaYmpN", 0, K::SiirtyvaN},
    {"txtRavinteet_5", "siirtyvaP", 0, K::Etumerkki},
    {"txtRavinteet_6", "siirtyvaYmpP", 0, K::Etumerkki},
    {"txtRavinteet_7", "siirtyvaK", 0, K::Etumerkki},
    {"txtTasausAlkanut", "sTasauksenAlVuosi", 0, K::Vapaa},
    // "Kylvö"
    {"txtKasvilaji35_0", "kasvilaji", 1, K::Kasvilaji},
    {"txtKasvilaji35_1", "esikasvi", 1, K::Kasvilaji},
    {"txtSiemen_0", "lajike1", 1, K::Teksti},
    {"txtKgHa_0", "lajike1KgHa", 1, K::KgHa},
    {"txtYhtKg_0", "lajike1Yht", 1, K::YhtKg},
    {"txtPvm_2", "kylvoPvm1", 1, K::Pvm},
    {"txtSiemen_1", "lajike2", 1, K::Teksti},
    {"txtKgHa_1", "lajike2KgHa", 1, K::KgHa},
    {"txtYhtKg_1", "lajike2Yht", 1, K::YhtKg},
    {"txtPvm_3", "kylvoPvm2", 1, K::Pvm},
    {"cmbMuokkaus50_0", "perusmuokkaus", 1, K::Muokkaus},
    {"txtPvm_0", "perusmuokkausPvm", 1, K::Pvm},
    {"cmbMuokkaus50_1", "kylvomuokkaus", 1, K::Muokkaus},
    {"txtPvm_1", "kylvomuokPvm", 1, K::Pvm},
    // "Hoito"
    {"txtChar60_0", "kasvins1", 2, K::Vapaa},
    {"txtKasvinsPvm_0", "kasvins1Pvm", 2, K::Teksti},
    {"txtChar60_1", "kasvins2", 2, K::Vapaa},
    {"txtKasvinsPvm_1", "kasvins2Pvm", 2, K::Teksti},
    {"txtChar60_2", "kasvins3", 2, K::Vapaa},
    {"txtKasvinsPvm_2", "kasvins3Pvm", 2, K::Teksti},
    {"txtChar60_3", "kasvins4", 2, K::Vapaa},
    {"txtKasvinsPvm_3", "kasvins4Pvm", 2, K::Teksti},
    {"txtChar60_4", "kasvins5", 2, K::Vapaa},
    {"txtKasvinsPvm_4", "kasvins5Pvm", 2, K::Teksti},
    {"txtChar60_5", "kasvins6", 2, K::Vapaa},
    {"txtKasvinsPvm_5", "kasvins6Pvm", 2, K::Teksti},
    // "Sato"
    {"txtChar25_5", "sato1", 3, K::Teksti},
    {"txtPvm_12", "sato1Pvm", 3, K::Pvm},
    {"txtSingle_4", "sato1KgHa", 3, K::SatoHa},
    {"txtSum_4", "sato1KgYht", 3, K::SatoYht},
    {"txtChar25_6", "sato2", 3, K::Teksti},
    {"txtPvm_13", "sato2Pvm", 3, K::Pvm},
    {"txtSingle_5", "sato2KgHa", 3, K::SatoHa},
    {"txtSum_5", "sato2KgYht", 3, K::SatoYht},
    {"txtChar25_7", "sato3", 3, K::Teksti},
    {"txtPvm_14", "sato3Pvm", 3, K::Pvm},
    {"txtSingle_6", "sato3KgHa", 3, K::SatoHa},
    {"txtSum_6", "sato3KgYht", 3, K::SatoYht},
    {"txtChar25_8", "sato4", 3, K::Teksti},
    {"txtPvm_16", "sato4Pvm", 3, K::Pvm},
    {"txtSingle_7", "sato4KgHa", 3, K::SatoHa},
    {"txtSum_7", "sato4KgYht", 3, K::SatoYht},
    {"chkKasvipeitteisyys_2", "chkKasvipeite", 3, K::Valinta},
    {"chkPiennar", "chkPiennar", 3, K::Valinta},
    {"txtSuojakaista", "txtSuojakaista", 3, K::Desimaali},
    // "Kalkki,hivenet"
    {"txtToteutettuKalkitus", "txtKalkitus", 4, K::Teksti},
    {"txtKalkittuVuonna", "txtKalkittuVuonna", 4, K::Vuosi},
    {"txtToteutettuHivLan", "txtHivenet", 4, K::Teksti},
    {"txtHivLanVuonna", "txtHivViimeksi", 4, K::Teksti},
    // "Muistiinpanot"
    {"txtKirjanpidonMuistiinpano", "txtMuistilappu", 5, K::Muistio},
    {"txtEdVuodenMuistiinpano", "sMPanoEdVuosi", 5, K::Muistio},
    {"txtSeuraavanVuodenMpano", "sMPanoTamaVuosi", 5, K::Muistio},
    {"lblLantaSyksylla", "sSyksynLanta", 5, K::Nimike},
    {"txtLisatoimenpide", "txtLisatoimenpiteenMuistiinpano", 5, K::Muistio},
    {"chkVahennettyLannoitus", "bVahennettyLannoitus", 5, K::Valinta},
    {"chkN_TarkentaminenPelto", "bN_TarkentaminenPelto", 5, K::Valinta},
    {"chkTalviaikainenKasvipeiteJaKevMuok", "bTalviaikainenKasvipeiteJaKevMuok", 5, K::Valinta},
    {"chkTalviaikainenKasvipeite", "bTalviaikainenKasvipeite", 5, K::Valinta},
    {"chkTalviaikainenKasvipeiteTehostettu", "bTalviaikainenKasvipeiteTehostettu", 5, K::Valinta},
    {"chkViljelynMonipuolistaminen", "bViljelynMonipuolistaminen", 5, K::Valinta},
    {"chkLaajaperainenNurmituotanto", "bLaajaperainenNurmituotanto", 5, K::Valinta},
    {"chkKeraajakasvienViljely", "bKeraajakasvienViljely", 5, K::Valinta},
    {"chkN_TarkentaminenPuutarha", "bN_TarkentaminenPuutarha", 5, K::Valinta},
    {"chkKatteenKaytto", "bKatteenKaytto", 5, K::Valinta},
    {"chkTuhoelaintenTarkkailu", "bTuhoelaintenTarkkailu", 5, K::Valinta},
};

// The character code that must get past the range and width checks, since it shortens the text
// instead of adding to it.
constexpr int kBackspace = 8;

// Fixed notation without decimals or group separators, so a large total never turns into exponent
// form: 1234567 stays "1234567". The callers also measure the length of this text to see whether
// it fits a field.
QString numeroina(double luku) {
  return QString::number(luku, 'f', 0);
}

// What the field holds once the key replaces its selection.
QString nappaimenJalkeen(const ui::FieldState& kentta, int key) {
  // Works on a copy, so the field state stays as it was. With nothing selected this is a plain
  // insertion: "120" with its middle digit selected and the key 5 gives "150".
  QString t = kentta.text;
  t.replace(kentta.selectionStart, kentta.selectionLength, QChar(key));
  return t;
}

}  // namespace

// The view points at the static table, so it stays valid for the whole run.
std::span<const tKirjanpidonKentta> kirjanpidonKentat() {
  return kKentat;
}

const tKirjanpidonKentta* kirjanpidonKentta(const QString& sarake) {
  // The case of the column name does not matter, and the first match wins. The returned pointer
  // goes into the static table and must not be freed.
  for (const tKirjanpidonKentta& k : kKentat)
    if (sarake.compare(QLatin1String(k.sarake), Qt::CaseInsensitive) == 0) return &k;
  return nullptr;
}

double kirjanpidonLuku(const QString& teksti) {
  try {
    // A failed parse becomes 0, so callers cannot tell unreadable text from a real zero. Those
    // that care about an empty field test the text itself first.
    return text::valShown(teksti);
  } catch (const Error&) {
    return 0;
  }
}

namespace {

// Decides for both conversions below which kinds hold a figure. Dates must stay out of this list,
// because the points between day, month and year would be taken for decimal points. A new numeric
// kind has to be added here, or its separator passes through unchanged.
bool lukukentta(Kirjanpitokentta laji) {
  switch (laji) {
    case K::KgHa:
    case K::YhtKg:
    case K::Ravinne:
    case K::SiirtyvaN:
    case K::Etumerkki:
    case K::SatoHa:
    case K::SatoYht:
    case K::Desimaali:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Shares its test with kirjanpidonRiville, so a kind converted on the way to the field is also
// converted on the way back.
QString kirjanpidonKentalle(Kirjanpitokentta laji, const QString& tallessa) {
  return lukukentta(laji) ? PistePilkuksi(tallessa) : tallessa;
}

QString kirjanpidonRiville(Kirjanpitokentta laji, const QString& kentalla) {
  return lukukentta(laji) ? PilkkuPisteeksi(kentalla) : kentalla;
}

// Works in two stages: the kind first changes or refuses the key, then the column width is checked
// with whatever key came out of that.
int kirjanpidonNappain(Kirjanpitokentta laji, const ui::FieldState& kentta, int key, int leveys) {
  int k = key;
  switch (laji) {
    case K::KgHa:
    case K::Ravinne:
      k = RajoitaKokonaisluku(kentta, 4, key, 9999);
      break;
    case K::YhtKg:
      k = RajoitaKokonaisluku(kentta, 6, key, 999999);
      break;
    case K::SiirtyvaN:
      k = RajoitaKokonaisluku(kentta, 3, key, 999);
      break;
    case K::Etumerkki:
      k = SalliNumerotJaEtumerkki(kentta, key);
      break;
    case K::Pvm:
      if (key == ',') k = '.';
      break;
    case K::Muokkaus:
      k = RajoitaNimenPituus(kentta.text, key, 50);
      break;
    case K::SatoHa:
      k = SalliDesimaaliluku(kentta, key);
      // The limit is tested on the text as it would be after the key, not on the present one.
      // "9999" followed by 5 gives 99995 and passes; "99999" followed by 1 gives 999991 and is
      // refused with the message. Backspace is left out because it would be inserted as a
      // character.
      if (k != 0 && k != kBackspace && kirjanpidonLuku(nappaimenJalkeen(kentta, k)) > 99999) {
        ui::warning(QStringLiteral("Lukuarvon on oltava välillä 0.. 99999."));
        return 0;
      }
      break;
    case K::SatoYht:
      k = SalliNumerot(key);
      break;
    case K::Desimaali:
      k = SalliDesimaaliluku(kentta, key);
      break;
    case K::Vuosi:
      k = SalliNumerotJaPlus(kentta, key);
      break;
    // Text, memo and the remaining kinds have no filter of their own; only the width below can
    // refuse a key.
    default:
      break;
  }
  // A key already refused must not beep a second time here, and a width of 0 or less means no
  // limit.
  if (k == 0 || k == kBackspace || leveys <= 0) return k;
  // The selected characters vanish when the key goes in, so they are taken off before one is
  // added. With a width of 10 and ten characters in the field, a key is refused if nothing is
  // selected but passes if three are, as 8 characters remain.
  if (kentta.text.size() - kentta.selectionLength + 1 > leveys) {
    // A paste refused whole is told in words, a typed key beeps.
    if (kentta.paste) return ui::refuseLength(kentta, leveys);
    ui::beep();
    return 0;
  }
  return k;
}

QString poistuttavaTeksti(Kirjanpitokentta laji, const QString& teksti) {
  switch (laji) {
    case K::KgHa:
    case K::Ravinne:
    case K::SiirtyvaN:
    case K::Etumerkki:
      // Cut but not trimmed, unlike the cases below: a leading blank uses up one of the four
      // places.
      return teksti.left(4);
    case K::Pvm:
      // Trimming comes before the cut, so that leading blanks do not push out the end of the date.
      return teksti.trimmed().left(10);
    case K::Kasvilaji:
      return teksti.trimmed().left(35);
    case K::Muokkaus:
      return teksti.trimmed().left(50);
    default:
      return teksti;
  }
}

// The result is filled in completely even when the total is too large, so the caller has to look
// at liianSuuri before using teksti.
tKokonaismaara kokonaismaaraHehtaarilta(double ala, const QString& kgHa, const QString& yhtKg) {
  const double yht = parcelKilos(ala, kirjanpidonLuku(kgHa));
  tKokonaismaara t;
  t.teksti = numeroina(yht);
  // No question when the per-hectare box is blank or the stored total already has the same value.
  // The comparison is by number, so a different spelling of the same figure does not cause a
  // question.
  t.kysy = !kgHa.trimmed().isEmpty() && kirjanpidonLuku(yhtKg) != yht;
  // The limit follows the total field, which takes six digits: 999999 still fits and 1000000 does
  // not.
  t.liianSuuri = yht >= 1000000;
  return t;
}

tHehtaarimaara hehtaarimaaraKokonaismaarasta(double ala, const QString& yhtKg,
                                             const QString& kgHa) {
  // An area of zero or less gives 0 instead of a division, and the check below then offers
  // nothing. A total of 1000 on 2.5 ha gives 400.
  const double maara =
      ala > 0 ? text::roundFigure(kirjanpidonLuku(yhtKg) / text::shownDecimal(float(ala))) : 0;
  tHehtaarimaara t;
  t.teksti = numeroina(maara);
  // The per-hectare field holds four digits. 30000 kg on 2 ha would be 15000, five characters, so
  // the action stays Ei although teksti is filled.
  if (maara == 0 || t.teksti.size() > 4) return t;
  // Only a truly empty box is written without asking. One holding just blanks reads as 0, differs
  // from the amount and leads to the question.
  if (kgHa.isEmpty())
    t.toimi = Maaratoimi::Kirjoita;
  else if (kirjanpidonLuku(kgHa) != maara)
    t.toimi = Maaratoimi::Kysy;
  return t;
}

namespace {

// The common end of both yield buttons: the text against the box's value.
tSatolasku satolasku(QString teksti, int pituus, double suurin, const QString& vanha,
                     const QString& eiSovi) {
  // The action starts as Ei, so each early return below leaves the yield box untouched.
  tSatolasku t;
  if (teksti.startsWith(u'.')) teksti.prepend(u'0');
  // Too long a result carries only the message; teksti stays empty, so there is nothing to write
  // by mistake.
  if (teksti.size() > pituus) {
    t.viesti = eiSovi;
    return t;
  }
  t.teksti = teksti.left(pituus);
  // A result of 0 or one above the limit is dropped silently, without a message.
  if (t.teksti == QLatin1String("0") || kirjanpidonLuku(t.teksti) > suurin) return t;
  // An old value of 0 covers an empty or unreadable box as well, and is overwritten at once. Any
  // other old value is replaced only after the question, and an equal one is left alone.
  const double entinen = kirjanpidonLuku(vanha);
  if (entinen == 0)
    t.toimi = Maaratoimi::Kirjoita;
  else if (entinen != kirjanpidonLuku(t.teksti) || t.teksti.isEmpty())
    t.toimi = Maaratoimi::Kysy;
  return t;
}

}  // namespace

// 2.5 ha at 4000 kg/ha gives "10000", written at once if the total box is empty. A total of
// 10000000 has eight characters against the seven allowed and ends in the message.
tSatolasku laskeYhtSato(double ala, const QString& satoHa, const QString& satoYht) {
  return satolasku(
      numeroina(text::roundFigure(text::shownDecimal(float(ala)) * kirjanpidonLuku(satoHa))), 7,
      9999999, satoYht, QStringLiteral("Tulos ei sovi varattuun tilaan"));
}

// A total of 10000 on 2.5 ha gives "4000". With an area of 0 the text is empty rather than a
// division result; satolasku then offers that empty text, after the question if the box holds a
// value other than 0.
tSatolasku laskeKeskisato(double ala, const QString& satoYht, const QString& satoHa) {
  const QString teksti =
      ala != 0
          ? numeroina(text::roundFigure(kirjanpidonLuku(satoYht) / text::shownDecimal(float(ala))))
          : QString();
  return satolasku(teksti, 5, 99999, satoHa, QStringLiteral("Tulos ei sovi kenttään"));
}

tPaivamaaranKopio kopioiLannoituksenPaivamaara(const QString& lan1Pvm, const QString& kylvomuokkaus,
                                               const QString& lajike1, const QString& lajike2) {
  tPaivamaaranKopio k;
  // The source date is checked first, so its message wins even if the target fields are empty too.
  if (lan1Pvm.isEmpty()) {
    k.viesti = QStringLiteral("Ei voida kopioida. 1. lannoitteen pvm. kenttä on tyhjä.");
    return k;
  }
  // A date column qualifies only when the field it belongs to is filled in: the sowing tillage for
  // kylvomuokPvm and each variety for its own sowing date. The caller does the copying. Either the
  // list or the message is filled, never both.
  if (!kylvomuokkaus.isEmpty()) k.sarakkeet << QStringLiteral("kylvomuokPvm");
  if (!lajike1.isEmpty()) k.sarakkeet << QStringLiteral("kylvoPvm1");
  if (!lajike2.isEmpty()) k.sarakkeet << QStringLiteral("kylvoPvm2");
  if (k.sarakkeet.isEmpty())
    k.viesti = QStringLiteral("Päivämäärää ei kopioitu, koska tekstikentät ovat tyhjiä.");
  return k;
}

QString syksynLantaRivilla(const QString& merkinta) {
  return PaivamaaranPisteet(merkinta.left(50));
}

QString syksynLannanOhje() {
  return QStringLiteral(
             "Tähän merkitään muistiinpano suunnitteluvuoden syksyllä levitetystä lannasta, joka "
             "EI kuulu tämän viljelyvuoden lannoitukseen (ravinteet eivät tule käyttöön tänä "
             "satovuotena).") +
         QStringLiteral("\n\n") +
         QStringLiteral(
             "Syksyllä levitetty lanta lisätään seuraavan vuoden suunnitelmaan samalla tavalla "
             "kuin keväällä levitetty lantakin, mutta levitysajankohta=syksy.");
}

std::pair<QString, QString> suunnitelmanSelitteet(const tSuunniteltuLohko* lohko) {
  if (!lohko) return {QStringLiteral("Ei suunniteltu"), QStringLiteral("Ei suunniteltu")};
  const QString& teksti = lohko->sYhteenvetoTeksti;
  // The part before the first bar is the first legend; the second is both parts joined with the
  // bar dropped. "Ohra|, 90 kg" gives "Ohra" and "Ohra, 90 kg". Later bars stay in the text.
  const qsizetype i = teksti.indexOf(u'|');
  // A summary without its separator cannot be split: shown as unknown.
  if (i < 0) return {QStringLiteral("?"), QStringLiteral("?")};
  const QString kasvi = teksti.left(i);
  return {kasvi, kasvi + teksti.mid(i + 1)};
}

// An unknown box number gives an empty text, the same as an unticked box.
QString ptasausMerkinta(int ruutu) {
  switch (ruutu) {
    case 0:
      return QString::fromUtf8(kPTasausAlkaa);
    case 1:
      return QString::fromUtf8(kPTasausKesken);
    case 2:
      return QString::fromUtf8(kPTasausLoppuu);
    case 3:
      return QString::fromUtf8(kEiPTasausta);
    default:
      return {};
  }
}

int ptasausRuutu(const QString& merkinta) {
  // Searches by comparing with ptasausMerkinta, so the two cannot drift apart in wording. The
  // bound of 4 has to follow its cases, and the match is exact, blanks and case included.
  for (int i = 0; i < 4; ++i)
    if (merkinta == ptasausMerkinta(i)) return i;
  return -1;
}

tPTasauksenValinta valitsePTasaus(int ruutu, bool ruksattu, const QString& siirtyvaYmpP) {
  tPTasauksenValinta v;
  // Unticking stores an empty marker, and the balance is still checked with it.
  v.merkinta = ruksattu ? ptasausMerkinta(ruutu) : QString();
  const std::optional<double> luku = text::parseNumber(siirtyvaYmpP);
  // Without a readable balance there is nothing to check, and the marker stands as chosen.
  if (!luku) return v;
  std::int16_t tase = 0;
  try {
    // The check works on 16-bit whole numbers. A figure that cannot be converted skips it, just
    // like a missing one.
    tase = text::cint(*luku);
  } catch (const Error&) {
    return v;
  }
  bool muuttui = false, hylatty = false;
  std::int16_t uusiTase = tase;
  // A true result keeps the choice as it is. After a false one the two flags act separately: the
  // marker may be cleared, the balance replaced, or both.
  if (TarkistaPTasaus(true, tase, v.merkinta, muuttui, uusiTase, hylatty)) return v;
  if (hylatty) v.merkinta.clear();
  // Left unset when the balance did not change, so the caller can tell "write nothing" from "write
  // 0".
  if (muuttui) v.tase = QString::number(uusiTase);
  return v;
}

bool ptaseMuuttui(const QString& entinen, const QString& nykyinen) {
  // Compares values and not spellings: "12" and "12,0" are the same, and so are an empty text and
  // "0".
  return kirjanpidonLuku(entinen) != kirjanpidonLuku(nykyinen);
}

TasausNyt tasausNyt(bool alkaa, const QString& alkanut, int vuosi) {
  // The marker is required before the start year is even looked at.
  if (!alkaa) return TasausNyt::MerkitseEnsin;
  if (alkanut.isEmpty()) return TasausNyt::Kirjoita;
  // The year is compared as text, so the same year with an extra blank still leads to the
  // question.
  return alkanut == QString::number(vuosi) ? TasausNyt::Ei : TasausNyt::Kysy;
}

QString lannoitustaso(bool perustaso, bool tarkennettu) {
  // The basic level wins if both options are set.
  if (perustaso) return QStringLiteral("perustaso");
  if (tarkennettu) return QStringLiteral("tarkennettu");
  return QStringLiteral("ei määritelty");
}

int lannoitustasonOptio(const QString& taso, const QString& tilanTapa) {
  if (taso == QLatin1String("tarkennettu")) return 1;
  if (taso == QLatin1String("perustaso")) return 0;
  // Any other text in the row, such as "ei määritelty", counts as a stated level and gives -1. The
  // farm's mode is consulted only when the row is blank.
  if (!taso.trimmed().isEmpty()) return -1;
  // The farm's mode is spelled with a capital, the row's level without one, and both comparisons
  // are case-sensitive. The two spellings must not be mixed.
  if (tilanTapa == QLatin1String("Tarkennettu")) return 1;
  if (tilanTapa == QLatin1String("Perustaso")) return 0;
  return -1;
}

QString toteutettuKalkitus(const QString& kalkkilaji, float tHa) {
  // The product is cut first so that a long name cannot push out the amount. 30 characters and a
  // blank leave 9, enough for an amount of four characters such as "12,5" with its unit.
  return (kalkkilaji.left(30) + u' ' + text::cstr(tHa) + QStringLiteral(" t/ha")).left(40);
}

}  // namespace ralvo
