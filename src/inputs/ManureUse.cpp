// SPDX-License-Identifier: MIT
#include "inputs/ManureUse.h"

#include <cmath>

#include "plandb/NameLists.h"
#include "plandb/clsColLanta.h"
#include "platform/text/Number.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"

namespace ralvo {
namespace {

// Whole number, halves up, of the decimal the product shows; the figures here
// are never negative.
int puoliYlos(double x) {
  return int(text::roundFigure(x));
}

// The index is the method number and the columns follow tLevitystapa: kuivike, liete, virtsa, euN,
// kerta. The row order is a rule in itself: onSyyslevitys and sailytaLevitystapa name the rows by
// bare number (3 and 4 autumn, 5 to 10 grass), so a moved or inserted row must be followed there
// too.
constexpr tLevitystapa kLevitystavat[] = {
    {100, 100, 100, 100, 1},  // -
    {90, 80, 60, 100, 1},     // Kevät, pintalevitys
    {100, 100, 100, 100, 1},  // Kevät, multaus
    {50, 30, 10, 75, -1},     // Syksy, pintalevitys
    {70, 50, 40, 75, -1},     // Syksy, multaus
    {90, 80, 60, 100, 1},     // Nurmen 1.sato, pintaan
    {90, 80, 60, 100, 2},    {90, 80, 60, 100, 3},
    {100, 100, 100, 100, 1},  // Nurmen 1.sato, mullattu
    {100, 100, 100, 100, 2}, {100, 100, 100, 100, 3},
};

}  // namespace

Suunnitteluikkuna suunnitteluikkunaNimesta(const QString& lomake) {
  if (lomake == QLatin1String("Viljat")) return Suunnitteluikkuna::Vilja;
  if (lomake == QLatin1String("frmMuut")) return Suunnitteluikkuna::MuutKasvit;
  if (lomake == QLatin1String("frmNurmet")) return Suunnitteluikkuna::Nurmi;
  if (lomake == QLatin1String("frmMarjat")) return Suunnitteluikkuna::Marjat;
  // The comparison is exact and case-sensitive, so any other form name ends up here and gets none
  // of the crop-specific rules.
  return Suunnitteluikkuna::Muu;
}

tLevitystapa levitystavanArvot(int levitystapa) {
  // Keeps the index inside the eleven rows; the bound 10 has to grow with the table. Note that row
  // 0 carries occasion 1, not 0.
  if (levitystapa < 0 || levitystapa > 10) levitystapa = 0;
  return kLevitystavat[levitystapa];
}

std::int16_t lannanNHyvaksikaytto(int levitystapa, const QString& lantanimi) {
  const tLevitystapa t = levitystavanArvot(levitystapa);
  // The first word found decides, so the order matters for a name holding two of them. Example:
  // method 3 with "Naudan lietelanta" reads the liete column and gives 30. A name with none of the
  // three words gives 100, that is, no reduction.
  if (lantanimi.contains(QLatin1String("lietelanta"), Qt::CaseInsensitive)) return t.liete;
  if (lantanimi.contains(QLatin1String("virtsa"), Qt::CaseInsensitive)) return t.virtsa;
  if (lantanimi.contains(QLatin1String("kuivikelanta"), Qt::CaseInsensitive)) return t.kuivike;
  return 100;
}

bool onSyyslevitys(int levitystapa) {
  return levitystapa == 3 || levitystapa == 4;
}

bool sailytaLevitystapa(int m, Suunnitteluikkuna ikkuna, int pakotettuKerta) {
  // No method chosen is nothing to drop, so it stays whatever the window or occasion.
  if (m <= 0) return true;
  const bool nurmi = ikkuna == Suunnitteluikkuna::Nurmi;
  // Methods 5 to 10 are the grass ones and only the grass window may carry them over.
  if (!nurmi && m > 4) return false;
  // 0 means that no occasion is forced. With one forced, the method must belong to it: in the
  // grass window method 6 stays for occasion 2 and is dropped for occasion 3.
  switch (pakotettuKerta) {
    case 0:
      return true;
    case 1:
      // For occasion 1 the grass window keeps only its own first-cut methods, and the spring
      // methods 1 and 2 survive only in the Vilja window. The other windows start without a
      // method.
      return nurmi ? (m == 5 || m == 8)
                   : (ikkuna == Suunnitteluikkuna::Vilja && (m == 1 || m == 2));
    case 2:
      return nurmi && (m == 6 || m == 9);
    case 3:
      return nurmi && (m == 7 || m == 10);
    case -1:
      return m == 3 || m == 4;
    default:
      return false;
  }
}

QString levitystavanVirhe(int m, Suunnitteluikkuna ikkuna, int pakotettuKerta) {
  // Berries are not refused here, because the texts for occasions 2 and 3 below tell their users
  // to pick the grass methods.
  if ((ikkuna == Suunnitteluikkuna::Vilja || ikkuna == Suunnitteluikkuna::MuutKasvit) && m > 4)
    return QStringLiteral(
        "Olet valinnut levityksen nurmelle. Suunnitelmaa ei kuitenkaan laadita nurmilohkolle. "
        "Valitse jokin muu levitystapa.");
  // The occasion is compared through the table, so method 1 (occasion 1) under a forced autumn
  // (-1) gives the warning. Method 0 needs its own exemption, since its row says occasion 1 and
  // would otherwise be reported as a wrong choice.
  if (pakotettuKerta == 0 || m == 0 || levitystavanArvot(m).kerta == pakotettuKerta) return {};
  QString oikea;
  switch (pakotettuKerta) {
    case -1:
      oikea = QStringLiteral("syyslevitys.");
      break;
    case 1:
      oikea = QStringLiteral("kevätlevitys tai nurmen 1. levitys.");
      break;
    case 2:
      oikea = QStringLiteral(
          "nurmen 2. levitys (käytä tätä jos kasvi on marjat, vihannekset ja kesälevitys).");
      break;
    case 3:
      oikea = QStringLiteral(
          "nurmen 3. levitys (käytä tätä myos silloin, jos kasvi on marjat, vihannekset ja "
          "kyseessä 3. levitys).");
      break;
    default:
      break;
  }
  return QStringLiteral(
             "Olet valinnut eri levityskerran, kuin mitä lomaketta avattaessa "
             "ilmoitit. Oikea levityskerta on ") +
         oikea;
}

tLannanVaikutus laskeLannanVaikutus(const tLannanLahto& l) {
  tLannanVaikutus v;
  const double A = l.maara;
  const double D = l.tilavuuspaino;
  if (l.tonneina) {
    // Without a bulk density the tonnes cannot become m3: nothing is received.
    v.tilavuuspainoNolla = D <= 0;
    // Tonnes to m3: 30 t at 800 kg/m3 is 37.5 m3. The zero case is settled first, as the division
    // needs D above 0.
    v.V = v.tilavuuspainoNolla ? 0 : A * 1000 / D;
    v.T = v.tilavuuspainoNolla ? 0 : A;
  } else {
    v.V = A;
    // T is rounded here but not when the amount is entered in tonnes, which matters for the limit
    // of 20 below: 25 m3 at 790 kg/m3 is 19.75 and counts as 20, while 19.75 t entered directly
    // stays under it.
    v.T = puoliYlos(A * D / 1000);
  }
  // Brings a content given per tonne to one per m3, so that every figure below can start from V.
  // With 37.5 m3, 800 kg/m3 and 5 kg/t the product is 37.5 * 0.8 * 5 = 150 kg, the same as 30 t *
  // 5. A content already per m3 needs no factor.
  v.k = (D > 0 && l.pitOnKgPerTonni) ? D / 1000 : 1;
  v.euSaantiN = puoliYlos(v.V * l.euHyvN / 100 * v.k * l.pitoisuus[0]);
  v.euSaantiP = puoliYlos(v.V * l.euHyvP / 100 * v.k * l.pitoisuus[1]);
  v.saantiK = puoliYlos(v.V * l.hyvK / 100 * v.k * l.pitoisuus[2]);

  const auto alkaa = [&l](const char* s) {
    return l.nimi.startsWith(QLatin1String(s), Qt::CaseInsensitive);
  };
  // The carry-over is a fixed amount by the beginning of the name, not a share of the nitrogen
  // given. Names that begin otherwise keep 0, as do amounts under 20 t.
  if (l.jalkivaikutus && v.T >= 20) {
    if (alkaa("Naudan kuivikelanta") || alkaa("Kanan kuivikelanta"))
      v.seurVuodenEuN = 20;
    else if (alkaa("Sian kuivikelanta"))
      v.seurVuodenEuN = 10;
  }
  if (!l.nimi.contains(QLatin1String("virtsa"), Qt::CaseInsensitive)) {
    // A quarter of the nitrogen beyond nPit is carried to the next year: 30 for V * k, total 6 and
    // nPit 2 give 30 * 4 / 4 = 30 kg. An nPit larger than the total would make it negative, hence
    // the floor at 0. Urine is left out and keeps 0.
    const double s = v.V * v.k * (l.kokonaisN - l.nPit) / 4;
    v.seurVuodenN = s < 0 ? 0 : puoliYlos(s);
  }
  // Taken without any utilisation per cent, because tarkistaHyvaksynta holds this figure against
  // the limit of 170 kg of total nitrogen.
  v.kokonaisN = puoliYlos(v.V * v.k * l.kokonaisN);
  return v;
}

tErotus erotusJaYlitys(int tarve, int saanti) {
  // At most one of the two is above zero: need 50 and supply 70 give {0, 20}, and equal figures
  // give {0, 0}.
  const int d = tarve - saanti;
  return d < 0 ? tErotus{0, -d} : tErotus{d, 0};
}

tVarastoTekstit jaljellaOlevaVarasto(const tVarastonLahto& v) {
  if (!v.lajiValittu) return {QStringLiteral("0"), QStringLiteral("0")};
  tVarastoTekstit t;
  t.aloitus = text::cstr(v.aloitusvarasto);
  double kaytetty = v.kaytettySuunnitelmassa;
  // When an entry is being corrected, the plan's total already holds what is stored for this
  // parcel. It is taken off first, as the parcel's present entries and the new amount are counted
  // again below.
  if (v.korjaustila) kaytetty -= v.kaytettyLohkolla;
  kaytetty += v.pala * v.lannatHehtaarille;
  double m3 = v.maara;
  if (v.tonneina) {
    // Tonnes without a bulk density cannot be set against a stock in m3. A zero amount takes
    // nothing, so it goes on to a real figure.
    if (v.tilavuuspaino <= 0 && v.maara != 0) {
      t.jaljella = QStringLiteral(" ? ");
      return t;
    }
    // The zero amount skips the division, which with a zero density would be 0 / 0.
    m3 = v.maara == 0 ? 0 : v.maara * 1000 / v.tilavuuspaino;
  }
  // Example: stock 500, plan 300 of which 50 on this parcel under correction, 10 m3/ha already
  // listed, 30 m3/ha new, pala 4. Used is 300 - 50 + 40 = 290, and 500 - 290 - 120 leaves 90.
  const double jaljella = v.aloitusvarasto - kaytetty - m3 * v.pala;
  // Must come before the cast to qint64, which is undefined for an infinite or NaN value.
  if (!std::isfinite(jaljella))
    t.jaljella = QStringLiteral(" ? ");
  else if (jaljella < 0)
    t.jaljella = QStringLiteral("Tyhjä");
  else
    t.jaljella = QString::number(qint64(std::floor(text::decimalResult(jaljella))));
  return t;
}

tMaaraTarpeesta laskeMaaraTarpeesta(int tarve, bool lajiValittu, int u, double c, bool tonneina,
                                    bool pitOnKgPerTonni, double D) {
  tMaaraTarpeesta r;
  // The checks run from the need to the type to the divisor, and the first that fails names the
  // message. Here the box gets a zero, while a missing type leaves maara empty and so the box as
  // it was.
  if (tarve <= 0) {
    r.viesti = tMaaraTarpeesta::TarveNolla;
    r.maara = QStringLiteral(" 0");
    return r;
  }
  if (!lajiValittu) {
    r.viesti = tMaaraTarpeesta::EiLajia;
    return r;
  }
  // Both figures are divisors in the formula below.
  if (u == 0 || c == 0) {
    r.viesti = tMaaraTarpeesta::JakoNollalla;
    r.maara = QStringLiteral("0");
    return r;
  }
  // The amount comes out in the unit of the content: a need of 60 kg with 3 kg per unit at 80 % is
  // 6000 / 240 = 25, tonnes for kg/t and m3 for kg/m3. The next two lines convert only when the
  // chosen unit differs from it.
  double x = tarve * 100.0 / (c * u);
  // 25 t at 800 kg/m3 become 31.25 m3, shown as 31.
  if (!tonneina && pitOnKgPerTonni && D != 0) x = 1000 / D * x;
  // The opposite case: 25 m3 at 800 kg/m3 become 20 t.
  if (tonneina && !pitOnKgPerTonni) x = x * D / 1000;
  // Judged before the rounding down, so 9.5 is not small although the box will show 9.
  r.pieni = x > 0 && x <= 9;
  r.maara = QString::number(qint64(std::floor(text::decimalResult(x))));
  return r;
}

Syyskysymys syyskysymys(int levitystapa, double A, bool tonneina, double D,
                        const QString& lantanimi) {
  if (!onSyyslevitys(levitystapa)) return Syyskysymys::Ei;
  const double t = tonneina ? A : A * D / 1000;
  // No tonnage, no question. This also covers an amount in m3 of a type without a bulk density.
  if (t <= 0) return Syyskysymys::Ei;
  const QString n = lantanimi.toLower();
  const auto on = [&n](const char* s) { return n.contains(QLatin1String(s)); };
  // Must stay ahead of the "kuivike" test: "Kanan kuivikelanta" holds both words and has to meet
  // the limit of 10 t, not 30 t. The limits themselves are still allowed, as the comparisons are
  // strict.
  if (on("minkin") || on("ketun") || on("kanan") || on("broilerin"))
    return t > 10 ? Syyskysymys::Siipikarja10 : Syyskysymys::Ei;
  if (on("kuivike")) return t > 30 ? Syyskysymys::Kuivike30 : Syyskysymys::Ei;
  if (on("naudan") && on("liete")) return t > 20 ? Syyskysymys::Naudan20 : Syyskysymys::Ei;
  if (on("sian") && on("liete")) return t > 15 ? Syyskysymys::Sian15 : Syyskysymys::Ei;
  // Reached by names that fit no group, such as urine or slurry of an unnamed animal. The question
  // then lists all the limits and leaves the judgement to the user.
  return Syyskysymys::Tuntematon;
}

QString syyskysymyksenTeksti(Syyskysymys k) {
  switch (k) {
    case Syyskysymys::Kuivike30:
      return QStringLiteral(
          "Nitraattiasetuksen mukainen kuivikelannan levitysmäärä saa olla  enintään 30 t. "
          "Korjaatko?");
    case Syyskysymys::Naudan20:
      return QStringLiteral(
          "Nitraattiasetuksen mukainen naudan lietelannan levitysmäärä saa olla  enintään 20 t. "
          "Korjaatko?");
    case Syyskysymys::Sian15:
      return QStringLiteral(
          "Nitraattiasetuksen mukainen sian lietelannan levitysmäärä saa olla enintään 15 t. "
          "Korjaatko?");
    case Syyskysymys::Siipikarja10:
      return QStringLiteral(
          "Nitraattiasetuksen mukainen levitysmäärä saa olla  enintään 10 t. Korjaatko?");
    case Syyskysymys::Tuntematon:
      return QStringLiteral(
                 "Ohjelma ei pysty tarkistamaan lannan nimestä nitraattiasetuksen mukaista "
                 "enimmäismäärää. Sallitut enimmäismäärät ovat: ") +
             u'\r' + QStringLiteral("30 tn/ha kuivikelantaa") + u'\r' +
             QStringLiteral("20 tn/ha naudan lietelantaa") + u'\r' +
             QStringLiteral("15 tn/ha sian lietelantaa") + u'\r' +
             QStringLiteral("10 tn/ha siipikarjan ja turkiseläinten lantaa") + u'\r' + u'\r' +
             QStringLiteral("Hyväksytkö lantamäärän?");
    case Syyskysymys::Ei:
      break;
  }
  return {};
}

bool SyysmaaraKorjattava(int levitystapa, double A, bool tonneina, double D,
                         const QString& lantanimi, int syksynTonnit) {
  const double t = tonneina ? A : A * D / 1000;
  // The form !(t > 0) turns away a NaN as well as zero and negative amounts.
  if (!onSyyslevitys(levitystapa) || !(t > 0)) return false;
  bool korjaa = false;
  const Syyskysymys k = syyskysymys(levitystapa, A, tonneina, D, lantanimi);
  // The answers run in opposite directions: this text asks whether the amount is accepted, so No
  // means correct it, while the other texts ask whether to correct, so Yes does. A changed text
  // must keep its direction.
  if (k == Syyskysymys::Tuntematon)
    korjaa = !ui::askYes(syyskysymyksenTeksti(k), ui::Ask().defaultNo());
  else if (k != Syyskysymys::Ei)
    korjaa = ui::askYes(syyskysymyksenTeksti(k), ui::Icon::Warning);
  // Asked in addition to the question above, even when that one already led to a correction. A Yes
  // here can add a correction but a No does not take the earlier one back.
  if (syksynTonnit > 0 && A > 0) {
    const QString s = QStringLiteral("Lohkolle on jo valittu syyslevitykseen ") +
                      text::str(syksynTonnit) +
                      QStringLiteral(
                          " t/ha. Suositellaan ettei lantamääräkokonaismäärä ylitä 10 - 30 t/ha "
                          "rajaa. Katso ohje. Korjaatko määrää?");
    if (ui::askYes(s, ui::Icon::Warning)) korjaa = true;
  }
  return korjaa;
}

QString ylitysteksti(int saantiK, int tarveK, int euSaantiN, int euTarveN, int euSaantiP,
                     int euTarveP) {
  // The parts carry a leading comma so that they can be chained; the one that ends up first loses
  // it. Without this, an excess of P alone would start with a comma.
  const auto ilmanPilkkua = [](QString s) {
    if (s.startsWith(u',')) s.remove(0, 1);
    return s;
  };
  QString suositus;
  // An excess of exactly 1 kg is let pass, here and for N and P below: supply 51 for a need of 50
  // says nothing, 52 is reported as 2.
  if (saantiK - tarveK > 1)
    suositus = QStringLiteral(", K ") + text::str(saantiK - tarveK) + QStringLiteral(" kg:lla");
  suositus = ilmanPilkkua(suositus);
  QString tuki;
  if (euSaantiN - euTarveN > 1)
    tuki += QStringLiteral(" N ") + text::str(euSaantiN - euTarveN) + QStringLiteral(" kg:lla");
  if (euSaantiP - euTarveP > 1)
    tuki += QStringLiteral(", P ") + text::str(euSaantiP - euTarveP) + QStringLiteral(" kg:lla");
  tuki = ilmanPilkkua(tuki);
  if (!suositus.isEmpty()) suositus = QStringLiteral("Ravinteen tarve ylittyy: \n") + suositus;
  if (!tuki.isEmpty()) tuki = QStringLiteral(" Ymp. tuen mukainen tarve ylittyy: \n") + tuki;
  if (!suositus.isEmpty() && !tuki.isEmpty()) return suositus + u'\n' + tuki;
  // With nothing exceeded both parts are empty and so is the result, which tarkistaHyvaksynta
  // takes as no question to ask.
  return suositus.isEmpty() ? tuki : suositus;
}

QString maaranRajaviesti() {
  return QStringLiteral("Lukuarvon on oltava välillä 0 - 300");
}

Hyvaksynta tarkistaHyvaksynta(const tHyvaksynnanLahto& h) {
  // An amount computed from a need never passed the box's range check.
  if (h.maara < 0 || h.maara > kSuurinLantamaara) {
    ui::beep();
    ui::warning(maaranRajaviesti());
    return Hyvaksynta::Maaraan;
  }
  // The refusals that cannot be overridden come first and the questions the user may answer after
  // them. Each return value names the box to go back to.
  if (!h.lajiValittu) {
    ui::warning(QStringLiteral("Valitse lantantalaji."));
    return Hyvaksynta::Lantalajiin;
  }
  if (h.levitystapa == 0) {
    ui::warning(QStringLiteral("Valitse levitystapa."));
    return Hyvaksynta::Levitystapaan;
  }
  if (h.maara == 0) {
    ui::warning(QStringLiteral("Valitse lannan käyttömäärä."));
    return Hyvaksynta::Maaraan;
  }
  if (h.tilavuuspainoNolla) {
    ui::warning(
        QStringLiteral("Lantalajin tilavuuspaino on 0. Korjaa lantalaji valikosta Karjanlanta."));
    return Hyvaksynta::Maaraan;
  }
  // Yes means going back to correct, No goes on. With 100 kg from earlier entries and 80 kg now
  // the sum 180 brings the second text, as the new amount alone stays within 170.
  if (h.aiemmatKokonaisN + h.kokonaisN > 170) {
    const QString s = h.kokonaisN > 170
                          ? QStringLiteral(
                                "Antamasi lantamäärä ylittää nitraattiasetuksen rajan 170 kg "
                                "kokonaistyppeä/ha, korjaatko?")
                          : QStringLiteral(
                                "Antamasi lantamäärä ja edelliset lannanlevityskerrat ylittävät "
                                "nitraattiasetuksen rajan\n170 kg kokonaistyppeä/ha, korjaatko?");
    if (ui::askYes(s)) return Hyvaksynta::Maaraan;
  }
  // Asks when the fixed carry-over is larger than the manure can bear: for 20 kg a computed 15
  // gives 1.3 * 15 = 19.5 and the question, 16 gives 20.8 and none. A supply below the carry-over
  // asks too. Here Yes accepts, unlike the question above.
  if (h.seurVuodenEuN > 1.3 * h.seurVuodenN || h.euSaantiN < h.seurVuodenEuN) {
    const QString s = QStringLiteral(
        "Ymp. tuen suosituksen mukaan seuraavan vuoden typen vähennyseräksi siirretään "
        "naudan-, sian- ja kanan kuivikelannalla 20, 10 ja 20 kg typpeä. "
        "Nykyisellä lantamäärällä joudutaan laskelmassa tilanteeseen, "
        "jossa typpeä siirtyy laskennallisesti enemmän kuin todellisuudessa. \n\n"
        "Oikea vähennyserä muodostuisi naudan n.30, sian n.15 ja kanan n.25  kuivikelanta "
        "m3:stä. Nyt lantaa on vähemmän.\n\n"
        "Jos hyväksyt tämänhetkisen N:n vähennyserän korjaamattomana, vastaa \"Kyllä\".");
    if (!ui::askYes(s, ui::Icon::Warning)) return Hyvaksynta::Maaraan;
  }
  if (!h.ylitys.isEmpty() &&
      ui::messageBox(h.ylitys, ui::Buttons::OkCancel, ui::Icon::Warning) != ui::Ok)
    return Hyvaksynta::Maaraan;
  if (h.maara > 60 && !ui::askYes(QStringLiteral("Onko lannan käyttömäärä oikein?")))
    return Hyvaksynta::Maaraan;
  return Hyvaksynta::Hyvaksytty;
}

clsLanta muodostaLanta(const tLannanKentat& k) {
  clsLanta l;
  // The occasion is taken from the method and not from the one forced at opening, so the stored
  // pair always agrees with the table.
  l.milleLevityskerralle = levitystavanArvot(k.levitystapa).kerta;
  l.keyLantalaji = k.keyLantalaji;
  l.levitystapa = std::int16_t(k.levitystapa);
  l.lantanimi = k.lantanimi;
  l.maara = text::cint(k.maara);
  l.pitoisuusN = float(k.pitoisuus[0]);
  l.pitoisuusP = float(k.pitoisuus[1]);
  l.pitoisuusK = float(k.pitoisuus[2]);
  l.hyvKayttoN = text::cint(k.hyvKayttoN);
  l.hyvKayttoP = text::cint(k.hyvKayttoP);
  l.hyvKayttoK = text::cint(k.hyvKayttoK);
  l.saantiK = float(k.saantiK);
  l.saantiEuN = text::cint(k.euSaantiN);
  l.saantiEuP = text::cint(k.euSaantiP);
  // Shown as a positive figure but stored negative, as a deduction from the next year's need. The
  // sign is turned only here.
  l.seurVuodenEuN = text::cint(-k.seurVuodenEuN);
  // The recommendation's N, P and next-year N are filled from the support figures, so these lines
  // must follow the ones that set them.
  l.saantiN = l.saantiEuN;
  l.saantiP = l.saantiEuP;
  l.seurVuodenN = l.seurVuodenEuN;
  l.tilPaino = text::cint(k.tilavuuspaino);
  // -1 marks tonnes and 0 m3. MuodostaLantanimet tests for exactly -1, lannanRivi for anything but
  // 0, so other values would be read differently.
  l.maaranIlmoitustapa = k.tonneina ? -1 : 0;
  l.saantiKokonaisN = float(k.kokonaisN);
  return l;
}

void MuodostaLantanimet(const clsColLanta& lannat, QString& pLantanimet, QString& pMuistilappu) {
  const int n = lannat.LevityskertojenLkm();
  // Entries are numbered from 1, and a number without an entry is passed over.
  for (int i = 1; i <= n; ++i) {
    const clsLanta* l = lannat.HaeLanta(std::int16_t(i));
    if (!l) continue;
    QString s = i == 2 ? QStringLiteral(". ") : QString();
    s += l->lantanimi.trimmed() + text::str(l->maara);
    s += l->maaranIlmoitustapa == -1 ? QStringLiteral(" t/ha") : QStringLiteral(" m3/ha");
    if (onSyyslevitys(l->levitystapa)) s += QStringLiteral(" (syys)");
    if (i <= 2)
      pLantanimet += s;
    else
      pMuistilappu += s + QStringLiteral("\r\n");
  }
  // The closing sign and the pointer in pLantanimet come only with a third entry or later. Both
  // strings are appended to and not cleared, so text already in pMuistilappu would bring them as
  // well.
  if (!pMuistilappu.isEmpty()) {
    pMuistilappu += QChar(187);
    pLantanimet += QStringLiteral("+muistilappu");
  }
}

std::array<tLevityskerta, 4> levityskerrat(int suurin, Suunnitteluikkuna ikkuna,
                                           bool lisaaPerustaminen) {
  std::array<tLevityskerta, 4> k{{{false, QStringLiteral("Syyslevitys")},
                                  {false, QStringLiteral("1. sadolle")},
                                  {false, QStringLiteral("2. sadolle")},
                                  {false, QStringLiteral("3. sadolle")}}};
  int korkein = -1;
  for (int i = 0; i < 4; ++i) {
    k[size_t(i)].kaytossa = i <= suurin;
    if (i <= suurin) korkein = i;
  }
  // The first option after the enabled ones becomes the establishment: with suurin 1 it replaces
  // "2. sadolle" at index 2, and with -1 it takes index 0. With all four in use there is no room,
  // and the test keeps the index inside the array.
  if (korkein < 3 && lisaaPerustaminen) {
    k[size_t(korkein + 1)] = {true, QStringLiteral("Perustaminen")};
  }
  // Runs last, so for berries these texts also replace "Perustaminen" at index 1 to 3; whether the
  // option is enabled stays as set above.
  if (ikkuna == Suunnitteluikkuna::Marjat) {
    k[1].teksti = QStringLiteral("Keväällä");
    k[2].teksti = QStringLiteral("Kesällä");
    k[3].teksti = QStringLiteral("3. levitykseen");
  }
  return k;
}

std::int16_t levityskertaValinnasta(int valinta) {
  // Autumn cannot be passed on as 0, because the checks of the method read a forced occasion of 0
  // as none.
  return valinta == 0 ? -1 : std::int16_t(valinta);
}

tLannanRivi lannanRivi(const clsLanta& l) {
  tLannanRivi r;
  r.nimi = l.lantanimi.str();
  // A stored method number outside the list leaves the column empty instead of reading past its
  // end.
  if (l.levitystapa >= 0 && l.levitystapa < gLevitystavat.size())
    r.levitystapa = gLevitystavat.at(l.levitystapa);
  r.maara = QString::number(l.maara) +
            (l.maaranIlmoitustapa != 0 ? QStringLiteral(" t/ha") : QStringLiteral(" m3/ha"));
  return r;
}

}  // namespace ralvo
