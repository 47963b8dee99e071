// SPDX-License-Identifier: MIT
#include "inputs/ParcelCard.h"

#include "frame/PERUS.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLohko.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"
#include "rules/basKALKKI.h"
#include "rules/basLUOKAT.h"

namespace ralvo {
namespace {

constexpr int kBackspace = 8;
// The card's sign for a value that is not given. It is the first entry of each choice list and is
// treated like an empty box by puuttuu.
const QString kViiva = QStringLiteral("-");

bool puuttuu(const QString& teksti) {
  const QString t = teksti.trimmed();
  return t.isEmpty() || t == kViiva;
}

float arvo(const QString& teksti) {
  return static_cast<float>(LukuarvoTekstista(teksti));
}

// An area as the card shows it: up to three decimals after the comma, none
// shown for a whole number ("2,35", "3").
QString alaKortille(double ala) {
  return text::formatTrimmed(ala, QStringLiteral("0.###"));
}

std::int16_t kokonaisluku(const QString& teksti) {
  const double v = LukuarvoTekstista(teksti);
  // A number that does not fit 16 bits becomes 0 instead of overflowing: 40000 gives 0.
  return v > 32767 || v < -32768 ? 0 : text::cint(v);
}

// Matches the whole text, case included, after trimming the blanks around it. The literals are
// read as UTF-8 since many hold ä.
bool onKuuluu(const QString& teksti, std::initializer_list<const char*> joukko) {
  const QString t = teksti.trimmed();
  for (const char* j : joukko)
    if (t == QString::fromUtf8(j)) return true;
  return false;
}

bool onTurve(const QString& maalaji) {
  // The names must equal the entries of the soil list letter for letter. One that differs is
  // treated as an ordinary soil by KorjaaMultavuus and TarkistaMultavuus, which then demand
  // another humus class.
  return onKuuluu(
      maalaji, {"BCt, ruskos.turve", "Ct, saraturve", "LCt, metsäsaraturve", "SCt, rahkasaraturve",
                "Mt, muta", "CSt, sararahkaturve", "LSt, metsärahkaturve", "St, rahkaturve"});
}

bool onMultamaa(const QString& maalaji) {
  return onKuuluu(maalaji, {"Mm, multamaa", "Jm, järvimuta", "Lj, lieju"});
}

// The list's entry for the text, "-" for any other.
QString listanTeksti(const QStringList& lista, const QString& teksti) {
  return lista[ListanIndeksi(lista, teksti)];
}

int desimaalisuodin(const ui::FieldState& kentta, int key, int pituus, const QString& viesti) {
  // Let through before the other tests, which would refuse it as a control character. A return
  // value of 0 swallows the key.
  if (key == kBackspace) return key;
  // Either sign may be typed for the decimals; from here on the key is the one separator the
  // program uses.
  if (key == ',' || key == '.') key = text::kDecimalSeparator.unicode();
  if (key < 32 || !OnkoDesimaaliluku(PilkkuPisteeksi(kentta.text + QChar(key)))) {
    ui::beep();
    return 0;
  }
  // With a selection the typed character replaces text, so a full box may still be typed into.
  if (!kentta.hasSelection() && kentta.text.size() >= pituus) {
    ui::beep();
    ui::warning(viesti);
    return 0;
  }
  return key;
}

}  // namespace

// ---------------------------------------------------------------- lists

const QStringList& MultavuusLista() {
  // "-" has to stay first, as ListanIndeksi falls back on index 0. The texts are also compared as
  // literals in KorjaaMultavuus and TarkistaMultavuus, and the longest, "rm, runsasmultainen",
  // just fills the 19 characters that KorttiNaytteeseen keeps.
  static const QStringList l{QStringLiteral("-"),
                             QStringLiteral("vm, vähämultainen"),
                             QStringLiteral("m, multava"),
                             QStringLiteral("rm, runsasmultainen"),
                             QStringLiteral("erm, erit.runsasm."),
                             QStringLiteral("Mm, multamaa"),
                             QStringLiteral("turvemaa")};
  return l;
}

const QStringList& EtuliiteLista() {
  // The longest prefix, "hk, hiekkainen", has exactly the 14 characters that KorttiNaytteeseen
  // stores; a longer one would be cut and no longer be found in the list when shown again.
  static const QStringList l{QStringLiteral("-"),
                             QStringLiteral("sr, sorainen"),
                             QStringLiteral("hk, hiekkainen"),
                             QStringLiteral("ht, hietainen"),
                             QStringLiteral("hs, hiesuinen"),
                             QStringLiteral("s, savinen"),
                             QStringLiteral("mt, mutainen")};
  return l;
}

const QStringList& MaalajiLista() {
  // Built once, at the first call, from the soil table, with the "-" entry put in front.
  static const QStringList l = [] {
    QStringList t{QStringLiteral("-")};
    for (const tMaalaji& m : Maalajit()) t << QString::fromUtf8(m.nimi);
    return t;
  }();
  return l;
}

const QStringList& LeimaLista() {
  static const QStringList l = [] {
    QStringList t{QStringLiteral("-")};
    // From the highest class down, so the index is 8 minus the class: class 7 stands at 1 and
    // class 1 at 7.
    for (int luokka = 7; luokka >= 1; --luokka) t << PalautaLuokanNimi(luokka);
    return t;
  }();
  return l;
}

int ListanIndeksi(const QStringList& lista, const QString& teksti) {
  // The search is exact and case-sensitive apart from blanks around the text. An unknown text
  // gives 0, the "-" entry, so the result can be used as an index for any list that is not empty.
  const qsizetype i = lista.indexOf(teksti.trimmed());
  return i < 0 ? 0 : int(i);
}

const std::array<tKortinRivi, kKortinRivit>& KortinRivit() {
  // The row number is shared by the whole card: arvot and leimat, the order in NayteKortille and
  // KorttiNaytteeseen, and the switches in PaatteleViljavuusluokka all count pH, Ca, P, K, Mg, Cu,
  // B, Mn, Zn from 0. The last column is the genitive that the messages begin with.
  static const std::array<tKortinRivi, kKortinRivit> r{{
      {"pH", "txtPH", 9.0, "pH:n"},
      {"Ca, kalsium", "txtCaPitoisuus", 9999, "Kalsiumin"},
      {"P, fosfori", "txtPPitoisuus", 150, "Fosforin"},
      {"K, kalium", "txtKPitoisuus", 2000, "Kaliumin"},
      {"Mg, magnes.", "txtMgPitoisuus", 5000, "Magnesiumin"},
      {"Cu, kupari", "txtCuPitoisuus", 100, "Kuparin"},
      {"B, boori", "txtBPitoisuus", 10, "Boorin"},
      {"Mn, mangaani", "txtMnPitoisuus", 5000, "Mangaanin"},
      {"Zn, sinkki", "txtZnPitoisuus", 200, "Sinkin"},
  }};
  return r;
}

// ---------------------------------------------------------------- card texts

tNaytteenKentat::tNaytteenKentat() {
  // A new card starts with every value and class marked as not given rather than empty.
  arvot.fill(kViiva);
  leimat.fill(kViiva);
}

tLohkonKentat LohkoKortille(const tLohko& lohko) {
  tLohkonKentat l;
  l.nimi = lohko.Lohko.trimmed();
  l.ala = alaKortille(lohko.Pala);
  l.perTunnus = lohko.perLohTunnus;
  l.kasvuTunnus = lohko.kasvuLohTunnus;
  return l;
}

tNaytteenKentat NayteKortille(const clsViljavuusnayte& n) {
  tNaytteenKentat k;
  k.numero = n.naytNumero;
  k.tunniste = n.naytTunniste;
  k.paanayte = n.naytOnPaanayte;
  k.mKerPaks = text::str(n.naytmKerPaks);
  // A stored text that is not in its list shows as "-", and writing the card back then stores that
  // "-" in its place. The same holds for the soil, the prefix, the subsoil and the classes below.
  k.multavuus = listanTeksti(MultavuusLista(), n.naytMultavuus);
  k.maalaji = listanTeksti(MaalajiLista(), n.naytMaalaji);
  k.etuliite = listanTeksti(EtuliiteLista(), n.naytMaalEtuliite);
  k.jankonMaalaji = listanTeksti(MaalajiLista(), n.naytJankonMaalaji);
  k.jankonpH = text::strShown(n.naytJankonpH);
  // Stored with a point, shown with the comma.
  k.arvot = {PistePilkuksi(n.naytpHarvo), PistePilkuksi(n.naytCaPit), PistePilkuksi(n.naytPPit),
             PistePilkuksi(n.naytKPit),   PistePilkuksi(n.naytMgPit), PistePilkuksi(n.naytCuPit),
             PistePilkuksi(n.naytBPit),   PistePilkuksi(n.naytMnPit), PistePilkuksi(n.naytZnPit)};
  // Must list the classes in the same row order as the values above, or a class would stand beside
  // the wrong nutrient.
  const std::array<QString, kKortinRivit> leimat{n.naytpH, n.naytCa, n.naytP,  n.naytK, n.naytMg,
                                                 n.naytCu, n.naytB,  n.naytMn, n.naytZn};
  for (int i = 0; i < kKortinRivit; ++i)
    k.leimat[std::size_t(i)] = listanTeksti(LeimaLista(), leimat[std::size_t(i)]);
  return k;
}

tNaytteenKentat LaboratorionayteKortille(tNaytteenKentat k) {
  // Only the decimal signs change; the classes and the soil texts are handed on as they came.
  for (QString& arvo : k.arvot) arvo = PistePilkuksi(arvo);
  k.jankonpH = PistePilkuksi(k.jankonpH);
  return k;
}

void KorttiNaytteeseen(const tNaytteenKentat& k, clsViljavuusnayte& n) {
  // Concentrations are stored as text with a point and at most four characters, cut and not
  // rounded: "12,55" becomes "12.5".
  const auto pit = [&](int i) { return PilkkuPisteeksi(k.arvot[std::size_t(i)]).left(4); };
  const auto leima = [&](int i) { return k.leimat[std::size_t(i)].left(12); };
  // The card does not know the parcel's key, so any link the sample had is reset.
  n.naytFkeyLohko = 0;
  n.naytOnPaanayte = k.paanayte;
  n.naytNumero = k.numero.left(10);
  n.naytTunniste = k.tunniste.left(20);
  n.naytmKerPaks = kokonaisluku(k.mKerPaks);
  n.naytMultavuus = k.multavuus.left(19);
  n.naytMaalaji = k.maalaji.left(25);
  n.naytMaalEtuliite = k.etuliite.left(14);
  n.naytJankonMaalaji = k.jankonMaalaji.left(25);
  n.naytJankonpH = LukuarvoTekstista(k.jankonpH);
  n.naytpHarvo = pit(0);
  n.naytpH = leima(0);
  n.naytCaPit = pit(1);
  n.naytCa = leima(1);
  n.naytPPit = pit(2);
  n.naytP = leima(2);
  n.naytKPit = pit(3);
  n.naytK = leima(3);
  n.naytMgPit = pit(4);
  n.naytMg = leima(4);
  n.naytCuPit = pit(5);
  n.naytCu = leima(5);
  n.naytBPit = pit(6);
  n.naytB = leima(6);
  n.naytMnPit = pit(7);
  n.naytMn = leima(7);
  n.naytZnPit = pit(8);
  n.naytZn = leima(8);
}

bool LisaaNayteKortilta(clsColLohkonNaytteet& naytteet, std::int32_t nro,
                        const tNaytteenKentat& k) {
  clsViljavuusnayte n;
  // The card goes through a sample object first, so the lengths and number conversions are the
  // same as when KorttiLohkoon writes to the parcel.
  KorttiNaytteeseen(k, n);
  if (!naytteet.LisaaNayteArvoina(
          0, nro, n.naytOnPaanayte, n.naytNumero, n.naytTunniste, n.naytmKerPaks, n.naytMultavuus,
          n.naytMaalaji, n.naytMaalEtuliite, n.naytJankonMaalaji, n.naytJankonpH, n.naytpHarvo,
          n.naytpH, n.naytCaPit, n.naytCa, n.naytPPit, n.naytP, n.naytKPit, n.naytK, n.naytMgPit,
          n.naytMg, n.naytCuPit, n.naytCu, n.naytBPit, n.naytB, n.naytMnPit, n.naytMn, n.naytZnPit,
          n.naytZn))
    return false;
  // Renumbered only after a successful addition; on failure the function has returned without this
  // step.
  naytteet.NumeroiNaytteet();
  return true;
}

void KorttiLohkoon(const tLohkonKentat& l, const tNaytteenKentat& k, tLohko& lohko) {
  clsViljavuusnayte n;
  // The parcel keeps its own copy of the sample's fields. Using the same conversion gives both
  // copies equal texts, cut to the same lengths.
  KorttiNaytteeseen(k, n);
  lohko.Lohko = l.nimi;
  lohko.Pala = arvo(l.ala);
  lohko.perLohTunnus = l.perTunnus;
  lohko.kasvuLohTunnus = l.kasvuTunnus;
  lohko.sNumeroListassa.clear();
  lohko.MKerPaks = n.naytmKerPaks;
  lohko.Multavuus = n.naytMultavuus;
  lohko.Maalaji = n.naytMaalaji;
  lohko.MaalEtuliite = n.naytMaalEtuliite;
  lohko.JankonMaalaji = n.naytJankonMaalaji;
  lohko.JankonpH = n.naytJankonpH;
  lohko.pHarvo = n.naytpHarvo;
  lohko.pH = n.naytpH;
  lohko.CaPit = n.naytCaPit;
  lohko.Ca = n.naytCa;
  lohko.PPit = n.naytPPit;
  lohko.p = n.naytP;
  lohko.KPit = n.naytKPit;
  lohko.k = n.naytK;
  lohko.MgPit = n.naytMgPit;
  lohko.Mg = n.naytMg;
  lohko.CuPit = n.naytCuPit;
  lohko.Cu = n.naytCu;
  lohko.BPit = n.naytBPit;
  lohko.B = n.naytB;
  lohko.MnPit = n.naytMnPit;
  lohko.Mn = n.naytMn;
  lohko.ZnPit = n.naytZnPit;
  lohko.Zn = n.naytZn;
}

// ---------------------------------------------------------------- leaving a field

QString PoistuNimesta(const QString& teksti) {
  const QString t = teksti.trimmed();
  return t.isEmpty() ? kViiva : t;
}

QString PoistuTunnuksesta(const QString& teksti) {
  // Only leading blanks are removed, and only a truly empty box turns into "-". A box of blanks
  // comes out empty, which puuttuu also counts as missing.
  if (teksti.isEmpty()) return kViiva;
  qsizetype i = 0;
  while (i < teksti.size() && teksti[i] == u' ') ++i;
  return teksti.mid(i);
}

QString PoistuPitoisuudesta(const QString& teksti) {
  return PoistuTunnuksesta(teksti);
}

tPoistuminen PoistuAlasta(const QString& teksti) {
  const QString t = teksti.trimmed();
  const double v = LukuarvoTekstista(t);
  // An empty or zero area is shown as "-" and accepted on leaving the field; TarkistaLohkonKentat
  // is what reports it as missing later.
  if (t.isEmpty() || v == 0) return {kViiva, true, false};
  // An area above 100 is still accepted, and only the third value tells the caller about it.
  return {alaKortille(v), true, v > 100};
}

tPoistuminen PoistuPhsta(const QString& teksti, double ylaraja) {
  const double v = LukuarvoTekstista(teksti);
  if (v == 0) return {kViiva, true, false};
  // The range is 3 to ylaraja, both included. Outside it the text is still returned in the tidied
  // form, but the second value is false. Zero has already been taken as not given.
  return {text::strShown(v).trimmed(), v >= 3 && v <= ylaraja, false};
}

tPoistuminen PoistuKerroksesta(const QString& teksti) {
  const double v = LukuarvoTekstista(teksti);
  if (teksti.trimmed().isEmpty() || v == 0) return {kViiva, true, false};
  // The upper limit of 99 agrees with the two digits that SuodataKerrospaksuus lets in. A value
  // out of range returns the text untouched.
  if (v > 0 && v <= 99) return {text::strShown(v).trimmed(), true, false};
  return {teksti, false, false};
}

QString KorjaaMultavuus(const QString& maalaji, const QString& multavuus) {
  // The soil decides: peat and mull soils force their own humus class. Any other soil cannot keep
  // one of those two, so after a change from peat to clay "turvemaa" becomes "-", which
  // TarkistaMultavuus refuses until a proper class is chosen.
  if (onTurve(maalaji)) return QStringLiteral("turvemaa");
  if (onMultamaa(maalaji)) return QStringLiteral("Mm, multamaa");
  if (onKuuluu(multavuus, {"Mm, multamaa", "turvemaa"})) return kViiva;
  return multavuus;
}

// ---------------------------------------------------------------- class derivation

tPaattely PaatteleViljavuusluokka(int rivi, const QString& arvoteksti, const QString& maalaji,
                                  const QString& multavuus, const QString& ph) {
  const float v = arvo(arvoteksti);
  const float phArvo = arvo(ph);
  const bool eiMaalajia = puuttuu(maalaji);
  QString syy;
  // Collects what the class functions need besides the value itself: soil and humus for pH and P,
  // soil and pH for Cu and B, soil alone for Ca, K and Mg. Mn and Zn need nothing more.
  switch (rivi) {
    case 0:
    case 2:
      if (eiMaalajia || puuttuu(multavuus)) syy = QStringLiteral("maalaji tai multavuus puuttuu");
      break;
    case 5:
    case 6:
      if (eiMaalajia || phArvo == 0) syy = QStringLiteral("maalaji tai pH puuttuu");
      break;
    case 1:
    case 3:
    case 4:
      if (eiMaalajia) syy = QStringLiteral("maalaji puuttuu");
      break;
    default:
      break;
  }
  tPaattely tulos;
  // Comes before the warning so that clearing a value just clears its class, without a complaint
  // about a missing soil.
  if (v == 0) {
    tulos.asetaLuokka = true;
    tulos.luokka = kViiva;
    return tulos;
  }
  // Returns before any class is set, so the caller gets the warning and no derived class.
  if (!syy.isEmpty()) {
    tulos.varoitus =
        QString::fromUtf8(KortinRivit()[std::size_t(rivi)].nimiViesteissa) +
        QStringLiteral(" viljavuusleimaa ei voida päätellä koska ") + syy +
        QStringLiteral(". Korjaa tämä virhe tai valitse oikea leima selaamalla se listasta.");
    return tulos;
  }
  // Arguments that the class functions require; the limits are not used here, only the class.
  float ala = 0, yla = 0;
  QString luokka = kViiva;
  const QString mj = maalaji.trimmed();
  const QString mv = multavuus.trimmed();
  switch (rivi) {
    case 0:
      // Unlike the others, this function hands its result back through the first argument, which
      // holds "-" beforehand.
      HaeKalkituksenPhLuokka(luokka, v, mj, mv);
      break;
    case 1:
      luokka = HaeCaLuokka(v, mj, ala, yla);
      break;
    case 2:
      luokka = HaePLuokka(v, mj, mv, ala, yla);
      break;
    case 3:
      luokka = HaeKLuokka(double(v), mj, ala, yla);
      break;
    case 4:
      luokka = HaeMgLuokka(v, mj, ala, yla);
      break;
    case 5:
      luokka = HaeCuLuokka(v, mj, phArvo, ala, yla);
      break;
    case 6:
      luokka = HaeBLuokka(v, mj, phArvo, ala, yla);
      break;
    case 7:
      luokka = HaeMnLuokka(v, ala, yla);
      break;
    case 8:
      luokka = HaeZnLuokka(v, ala, yla);
      break;
    default:
      break;
  }
  tulos.asetaLuokka = true;
  // A class name that the card's list does not have becomes "-", so the result can always be
  // selected in the list.
  tulos.luokka = listanTeksti(LeimaLista(), luokka);
  return tulos;
}

// ---------------------------------------------------------------- checks

QString TarkistaLohkonKentat(const tLohkonKentat& l) {
  QStringList puuttuvat;
  // The names begin with a blank so that joining them with a bare comma reads properly. The growth
  // parcel's identifier is not asked for, so it may be left out.
  if (puuttuu(l.nimi)) puuttuvat << QStringLiteral(" lohkon nimi");
  if (arvo(l.ala) == 0) puuttuvat << QStringLiteral(" pinta-ala");
  if (puuttuu(l.perTunnus)) puuttuvat << QStringLiteral(" peruslohkon tunnus");
  if (puuttuvat.isEmpty()) return {};
  return QStringLiteral("Seuraavista kentistä puuttuu arvo:") + puuttuvat.join(u',') +
         QStringLiteral(". \nKorjaa virhe tai hylkää koko lohko.");
}

bool TarkistaMultavuus(const QString& maalaji, const QString& multavuus) {
  // Peat and mull soils may leave the humus class open, since the soil already tells it. Other
  // soils must have one of the four ordinary classes, and "-" does not pass.
  if (onTurve(maalaji)) return onKuuluu(multavuus, {"turvemaa", "-"});
  if (onMultamaa(maalaji)) return onKuuluu(multavuus, {"Mm, multamaa", "-"});
  return onKuuluu(multavuus,
                  {"vm, vähämultainen", "m, multava", "rm, runsasmultainen", "erm, erit.runsasm."});
}

QString TarkistaNaytteenKentat(const tNaytteenKentat& k) {
  const auto ilmanArvoa = [&](int i) {
    // For these nutrients half a pair is not enough: a value without a class and a class without a
    // value are both reported as missing.
    return arvo(k.arvot[std::size_t(i)]) == 0 || puuttuu(k.leimat[std::size_t(i)]);
  };
  QStringList puuttuvat;
  if (puuttuu(k.maalaji)) puuttuvat << QStringLiteral(" maalaji");
  // In the order of the card's first five rows, as the same index is used for the values and the
  // classes.
  const char* const nimet[] = {" pH", " kalsium", "  fosfori", " kali", " magnesium"};
  for (int i = 0; i < 5; ++i)
    if (ilmanArvoa(i)) puuttuvat << QString::fromUtf8(nimet[i]);
  if (!puuttuvat.isEmpty())
    return QStringLiteral("Seuraavista kentistä puuttuu arvo:") + puuttuvat.join(u',') +
           QStringLiteral(". Korjaa virhe tai poista näyte.");
  // Cu, B, Mn and Zn may be left out altogether, but not by halves: a copper value with the class
  // "-" stops here, and so does a class with the value 0. Only the first such row is reported.
  for (int i = 5; i < kKortinRivit; ++i) {
    const bool onArvo = arvo(k.arvot[std::size_t(i)]) > 0;
    const bool onLeima = !puuttuu(k.leimat[std::size_t(i)]);
    const bool eiArvoa = arvo(k.arvot[std::size_t(i)]) == 0;
    if ((eiArvoa && onLeima) || (onArvo && !onLeima))
      return QString::fromUtf8(KortinRivit()[std::size_t(i)].nimiViesteissa) +
             QStringLiteral(
                 " pitoisuus tai leima. Toinen on annettu, toinen on antamatta. Korjaa virhe.");
  }
  // Left to the end, when a missing soil has already been reported and can no longer pass for an
  // ordinary one.
  if (!TarkistaMultavuus(k.maalaji, k.multavuus)) return QString::fromUtf8(kMultavuusristiriita);
  return {};
}

tPaanaytepaatos PaataPaanaytteesta(int naytteita, int paanaytteita) {
  const QString rivit = QStringLiteral("\r\n\r\n");
  const QString ruutu = QStringLiteral("\"Lohkon päänäyte\"");
  if (naytteita <= 0) return {Paanaytetila::EiNaytteita, {}};
  // A single sample needs no main-sample mark, so the count of marks is looked at only from two
  // samples up.
  if (naytteita == 1) return {Paanaytetila::Yksi, {}};
  if (paanaytteita == 1) return {Paanaytetila::Useita, {}};
  if (paanaytteita >= 2)
    return {
        Paanaytetila::Virhe,
        QStringLiteral("Vain yksi näyte voi olla lohkon päänäyte. Nyt ") + text::str(paanaytteita) +
            QStringLiteral(" näytettä on asetettu päänäytteeksi.") + rivit +
            QStringLiteral("Selaa näytteitä ja jätä valintaruutu ") + ruutu +
            QStringLiteral(" voimaan vain sille näytteelle jonka maalaji edustaa koko lohkoa.")};
  // No mark among several samples is the one case that also sets the third value; the case of too
  // many marks does not.
  if (paanaytteita == 0)
    return {Paanaytetila::Virhe,
            QStringLiteral("Lohkolla on useampia näytteitä, mutta mitään näytettä ei ole "
                           "määritelty päänäytteeksi.") +
                rivit + QStringLiteral("Selaa näytteitä ja aseta valintaruutu ") + ruutu +
                QStringLiteral(" voimaan sille näytteelle jonka maalaji edustaa koko lohkoa."),
            true};
  // Only a negative count of main samples gets this far.
  return {Paanaytetila::Virhe, QStringLiteral("Määrittele uudelleen lohkon päänäyte.")};
}

QString PaanaytekysymysTeksti(const QString& numero, std::int32_t nro) {
  QString n = numero.trimmed();
  // Without a number of its own the sample is named by its order number, so the question does not
  // read "nro. -".
  if (n.isEmpty() || n == kViiva) n = text::str(nro);
  return QStringLiteral("Viljavuuskortilla nyt näkyvä näyte nro. ") + n +
         QStringLiteral(" on määritelty päänäytteeksi. ") +
         QStringLiteral("Suunnitellaanko lohkon N-lannoitus tämän näytteen perusteella?") +
         QStringLiteral("\r\n\r\n") +
         QStringLiteral("Jos vastaat KYLLÄ, käytetään tätä näytettä suunnitteluperusteena.") +
         QStringLiteral(
             " Jos vastaat EI, voit muuttaa minkä tahansa näytteen päänäytteeksi "
             "korjaamalla päänäytteen valintaruutua.");
}

QString NaytteenJarjestysTeksti(std::int32_t nro, int naytteita) {
  return QStringLiteral(" ( näyte nro.") + text::str(nro) + QStringLiteral(" , ") +
         QStringLiteral("näytteitä yhteensä") + text::str(naytteita) + QStringLiteral(" kpl.)  ");
}

QString SiirrettavaPeruslohkotunnus(const QString& tunnus) {
  // Takes the first four characters of an identifier with a dash, for example "123-" from
  // "123-456", as the start for another one. Without a dash, or with three characters or fewer,
  // nothing is carried over.
  return tunnus.size() > 3 && tunnus.contains(u'-') ? tunnus.left(4) : QString();
}

// ---------------------------------------------------------------- key filters

int SuodataAla(const ui::FieldState& kentta, int key) {
  return desimaalisuodin(kentta, key, 7, QStringLiteral("Kentässä sallitaan enintään 7 merkkiä"));
}

int SuodataPh(const ui::FieldState& kentta, int key) {
  // Three characters are one digit, the separator and one decimal, as in "6,5".
  return desimaalisuodin(kentta, key, 3, QStringLiteral("pH- arvossa saa olla vain 3 merkkiä"));
}

int SuodataKerrospaksuus(const ui::FieldState& kentta, int key) {
  if (key == kBackspace) return key;
  if (SalliNumerot(key) == 0) return 0;
  // Two digits are enough for the highest accepted thickness, 99. Selected text is about to be
  // replaced, so it does not count against the length.
  if (!kentta.hasSelection() && kentta.text.size() >= 2) {
    ui::beep();
    ui::warning(QString::fromUtf8(kKerrosVali));
    return 0;
  }
  return key;
}

int SuodataPitoisuus(int rivi, const ui::FieldState& kentta, int key) {
  // pH has its own length and message. The other rows share one filter, which gets the highest
  // accepted value from the row table, so a limit is changed there and not here.
  if (rivi == kRiviPH) return SuodataPh(kentta, key);
  return RajoitaDesimaaliluku(kentta, 4, key, KortinRivit()[std::size_t(rivi)].suurin);
}

}  // namespace ralvo
