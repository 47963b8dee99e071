// SPDX-License-Identifier: MIT
#include "records/Lomake102bTekstit.h"

#include <QHash>

#include "frame/PERUS.h"
#include "platform/text/Format.h"

namespace ralvo {

// The table is built once, on the first call, and lives until the program ends, so the reference
// returned stays valid. The order of the entries is what the user sees, because the group list and
// the whole selection both walk it from top to bottom. A group's nimi is also its lookup key in
// Kasvilista102b, so rewording it changes the text callers must pass. A crop may stand in two
// groups: "20-v. erit.tukisopimus/velvoite" is under both the fallows and group D.
const std::vector<tKasviryhma102b>& Kasviryhmat102b() {
  static const std::vector<tKasviryhma102b> ryhmat{
      {QStringLiteral("A. PELTO, viljat"),
       {"Syysvehnä", "Kevätvehnä", "Spelttivehnä", "Ruisvehnä", "Kevätruis", "Syysruis", "Rehuohra",
        "Mallasohra", "Kaura", "Tattari", "Maissi", "Sokerimaissi",
        "Vihantavilja korjataan tähkälle", "Seosvilja, korsiviljat",
        "Seosvilja, korsiviljat+öljykasvit", "Muut viljat"}},
      {QStringLiteral("A. PELTO, öljykasvit"),
       {"Kevätrypsi", "Syysrypsi", "Kevätrapsi", "Syysrapsi", "Auringonkukka", "Soijapapu",
        "Öljypellava"}},
      {QStringLiteral("A. PELTO, valkuaiskasvit"),
       {"Ruokaherne", "Rehuherne", "Härkäpapu", "Makea lupiini",
        "Seoskasvusto,valk.kasvit+öljykasvit", "Seoskasvusto,valk.kasvit+viljat",
        "Herne/härkäpapu + viljaa max.15%", "Virna", "Muut valkuaiskasvit"}},
      {QStringLiteral("A. PELTO, erikoiskasvit"),
       {"Roukohelpi, alle 5v.",
        "Roukohelpi, kylvö t. hank.poik.",
        "Tärkkelysperuna",
        "Sokerijuurikas, sokerintuotantoon",
        "Sokerijuurikas, siementuotantoon",
        "Sokerijuurikas, energiantuotantoon",
        "Rehujuurikasvit ja rehukaali",
        "Kuitupellava",
        "Kuituhamppu",
        "Muu hamppu",
        "Humala",
        "Tupakka",
        "Kuitunokkonen",
        "Camelina",
        "Siemenmausteet (+nimi)",
        "Lääkekasvit (+nimi)",
        "Maustekasvit (+nimi)",
        "Koristekasvit, alle5v.",
        "Koristekasvit, avom.leikkokukat",
        "Koristekasvit, muut",
        "Kasvimaa (kotitarvetuotanto)",
        "Leikkovihreä, alle 5v."}},
      {QStringLiteral("A. PELTO, nurmikasvit, muut rehukasvit"),
       {"Monivuotinen säilörehunurmi", "Monivuotinen kuivaheinänurmi",
        "Monivuotinen tuorerehunurmi", "Yksivuotinen säilörehunurmi",
        "Yksivuotinen kuivaheinänurmi", "Yksivuotinen tuorerehunurmi",
        "Moniv. siemennurmi (+laji,lajike)", "Yksiv. siemennurmi (+laji,lajike)",
        "Monivuotinen laidunnurmi", "Yksivuotinen laidunnurmi", "Muut rehukasvit",
        "Viherlannoitusnurmi"}},
      {QStringLiteral("A. PELTO, tarralappukasvit"),
       {"Ruokaperuna", "Ruokateollisuusperuna", "Muu peruna", "Varhaisperuna (katteenalainen)",
        "Siemenperuna (sertif.siementuotanto)", "Siemenperuna (oma siemenlisäys)",
        "Tärk.perunan oma siemenlis.", "Avomaan vihannekset (+kasvi)", "Marjakasvit (+kasvi)",
        "Maustekasvit (+kasvi)", "Peltokasv.taimitarhat (tarralap.)", "Kasvihuoneala (tarralap.)"}},
      {QStringLiteral("A. PELTO, kesannot"),
       {"Velvoitekesanto", "Velvoitekesanto/monimuotoisuuskohde", "20-v. erit.tukisopimus/velvoite",
        "Viljelyyn liittyvä kesanto"}},
      {QStringLiteral("A. PELTO, erityiskäyttö"),
       {"Monimuotoisuuskohde", "Suojakaista", "20-v. erityistukisopimus", "Suojavyöhykenurmi",
        "Kasvihuoneala", "Tilapäisesti viljelemätön ala,peltoa", "Hoidettu viljelemätön pelto"}},
      {QStringLiteral("B. PYSYVÄ LAIDUN"),
       {"Pysyvä kuivaheinänurmi (laidun)", "Pysyvä säilörehunurmi (laidun)",
        "Pysyvä tuorerehunurmi (laidun)", "Pysyvä viljelty laidun",
        "Käyt.oleva luonnonlaidun,-niitty", "Hakamaa, avoin",
        "Erit.tukisopimusala, pysyvä laidun"}},
      {QStringLiteral("C. PYSYVÄ KASVI"),
       {"Hedelmäkasvit (+kasvi)", "Tyrni", "Marja-aronia", "Muu marjakasvi (+kasvi)",
        "Koristekasvit,väh. 5v.", "Pysyvien kasvien taimitarhat",
        "Pysyvien kasvien taimitarhat, metsäpuut", "Metsäp.taimitarhat pellolla, tilan oma käyttö",
        "Kaupalliset metsäp.taimitarhat", "Leikkovihreä,väh.5v.", "Leikkohavu", "Energiapaju",
        "Ruokohelpi, 5 v. ja yli", "Kasvihuoneala, pysyvät kasvit"}},
      {QStringLiteral("D. MUUSSA KUIN MAAT.KÄYTÖSSÄ OLEVA ALA"),
       {"Erit.tukisopimusala, muu kuin pysyvä laidun", "20-v. erit.tukisopimus/velvoite",
        "Tilapäisesti viljelemätön ala, muu kuin maat.käyttö", "Viljelemätön"}},
      {QStringLiteral("E. METSÄMAA"),
       {"Hakamaa,puustoinen", "Metsälaidun", "Metsäp.taimitarhat metsässä, oma käyttö",
        "Metsitystä varten käsitelty pelto", "Metsitetty", "Metsitetty/velvoite",
        "Joulukuusiviljelmä"}},
  };
  return ryhmat;
}

// The choices are taken from the table's own names, so whatever is picked here matches a group in
// Kasvilista102b letter for letter.
QStringList Kasvivalikoimat102b() {
  QStringList v{kKokoValikoima};
  for (const tKasviryhma102b& r : Kasviryhmat102b()) v << r.nimi;
  return v;
}

// The names are compared exactly, upper and lower case included. The whole selection simply
// appends group after group without removing duplicates, so a crop that stands in two groups is
// listed twice. The result is a fresh list that the caller may change.
QStringList Kasvilista102b(const QString& valikoima) {
  QStringList kasvit;
  for (const tKasviryhma102b& r : Kasviryhmat102b())
    if (valikoima == kKokoValikoima || valikoima == r.nimi) kasvit << r.kasvit;
  return kasvit;
}

// The lists are keyed by control name, and value() hands back an empty list for a name not found.
// The entries of cmbErikoistuki and cmbSTKT are the marks that LajikeMerkinnalla and
// KasviMerkinnalla understand, with "-" standing for no mark. A new variety mark must therefore be
// added both here and in the loop of LajikeMerkinnalla.
QStringList Kiintealista102b(const QString& ohjain) {
  static const QHash<QString, QStringList> listat{
      {QStringLiteral("cmbKylvosiemenenLaatu"), {"", "T", "S"}},
      {QStringLiteral("cmbKayttoTukijarjestelmassa"), {"", "X"}},
      {QStringLiteral("cmbKesantolaji"), {"", "A", "S", "V", "MM", "R", "RY", "M", "MY"}},
      {QStringLiteral("cmbLuomu"), {"", "1", "2", "3", "4", "5", "9"}},
      {QStringLiteral("cmbSiemen"), {"", "S", "K", "M"}},
      {QStringLiteral("cmbSopimus"), {"", "ST", "ES"}},
      {QStringLiteral("cmbOmistuksessa"), {"", "O", "V"}},
      {QStringLiteral("cmbErikoistuki"), {"-", "VP", "EK", "ST", "NF"}},
      {QStringLiteral("cmbSTKT"), {"-", "STKT"}},
  };
  return listat.value(ohjain);
}

// Choosing the same mark twice changes nothing: "Kaura" becomes "Kaura STKT" and stays so. With
// "-" the ten characters are cut to the first six, "Kaura ", and trimming takes the blank that had
// joined the mark. Any mark other than "STKT" acts as "-".
QString KasviMerkinnalla(const QString& kasvi, const QString& merkki) {
  static const QString stkt = QStringLiteral("STKT");
  if (merkki == stkt) return kasvi.endsWith(stkt) ? kasvi : kasvi + u' ' + stkt;
  if (kasvi.endsWith(stkt)) return kasvi.left(kasvi.size() - stkt.size()).trimmed();
  return kasvi;
}

// The old mark comes off before the length is measured, so swapping marks in a full field costs no
// letters: 17 letters with " VP" give 20 characters, and choosing "EK" gives 20 again.
QString LajikeMerkinnalla(const QString& lajike, const QString& merkki, int maksimi) {
  QString t = lajike.trimmed();
  for (const char* m : {"VP", "EK", "ST", "NF"}) {
    if (t.endsWith(QLatin1String(m))) {
      // The fixed 2 holds because the four marks are two characters long; a longer mark would need
      // its own length here.
      t = t.left(t.size() - 2).trimmed();
      // At most one mark is removed, the first in the list's order that fits the end of the text.
      break;
    }
  }
  // Without a new mark there is nothing to make room for, so the variety is returned uncut.
  if (merkki == QStringLiteral("-")) return t;
  // The 1 is the blank before the mark. With a limit of 20 and "VP", an 18-letter variety would
  // need 21 characters and is cut to 17. The floor of 0 matters because left() with a negative
  // count returns the whole text.
  if (t.size() + 1 + merkki.size() > maksimi)
    t = t.left(std::max(0, maksimi - 1 - int(merkki.size())));
  return t + u' ' + merkki;
}

double AlaTekstista(const QString& teksti) {
  return LukuarvoTekstista(teksti);
}

// The text goes to a number and back, so "12,5" and "12.50" end up looking the same.
QString AlaTekstina(const QString& teksti) {
  return text::format(AlaTekstista(teksti), QStringLiteral("0.00"));
}

// The whole text must be a number: "7" gives 8, while "7a" fails to convert, counts as 0 and gives
// 1.
int SeuraavaRivinNumero102b(const std::optional<QString>& viimeinen) {
  if (!viimeinen) return 1;
  bool ok = false;
  const int n = viimeinen->trimmed().toInt(&ok);
  return (ok ? n : 0) + 1;
}

std::optional<std::int16_t> RivinNumeroVastauksesta(const QString& vastaus) {
  QString t = vastaus.trimmed();
  // A single sign is dropped, so "+12" gives 12, but "++12" still starts with a sign and gives
  // none.
  if (t.startsWith(u'+')) t.remove(0, 1);
  qsizetype loppu = 0;
  while (loppu < t.size() && t[loppu].isDigit() && t[loppu].unicode() < 128) ++loppu;
  // Leading zeros of a long text must not overflow: only the value matters.
  long long n = 0;
  for (qsizetype i = 0; i < loppu; ++i) {
    // Subtracting '0' is right only for the ASCII digits, which is why the scan above also asks
    // for a code below 128; isDigit() alone accepts digits of other scripts.
    n = n * 10 + (t[i].unicode() - u'0');
    // Testing inside the loop keeps n at 30009 or less however long the text is, so it cannot
    // overflow.
    if (n > 3000) return std::nullopt;
  }
  // This also catches a text without leading digits, such as "-5" or "abc", where n is still 0.
  if (n < 1) return std::nullopt;
  // The narrowing loses nothing, since n is now between 1 and 3000.
  return static_cast<std::int16_t>(n);
}

}  // namespace ralvo
