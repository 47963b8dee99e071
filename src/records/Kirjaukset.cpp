// SPDX-License-Identifier: MIT
#include "records/Kirjaukset.h"

#include <QDate>
#include <cmath>

#include "frame/PERUS.h"
#include "plandb/tLannoite.h"
#include "plandb/tLantalaji.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "records/Suunnitelmasta.h"

namespace ralvo {
namespace {

// Makes fertilising entries, orders them by date, sums their nutrients and carries them into a
// bookkeeping row. An entry starts in lannoitekirjaus or lantakirjaus, and kirjauksenRivi turns it
// into a list row that begins with its date. LisayskohtaListassa and SiirraKirjanpitoon later read
// that date back from the row's first eight characters, so the row's layout is part of the
// contract. Nutrients are summed as whole ten-thousandths of a kilogram per hectare: kiintea
// converts in and naytettava rounds out.
const QString kTuntematonPvm = QStringLiteral("??.??.??");

// Rounds down, never to the nearest: 12.9 gives "12". The transfer compares old amounts with the
// same floor, so the two must stay alike.
QString kokonaisena(double x) {
  return QString::number(static_cast<long long>(std::floor(x)));
}

// The century turns at 81: 81 gives 1981, while 80 gives 2080 and 5 gives 2005.
int kaksinumeroinenVuosi(int yy) {
  return yy >= 81 ? 1900 + yy : 2000 + yy;
}

bool alkaaIsoitta(const QString& teksti, const char* alku) {
  return teksti.startsWith(QString::fromUtf8(alku), Qt::CaseInsensitive);
}

}  // namespace

// ---------------------------------------------------------------- entries

clsKirjausAlkio lannoitekirjaus(const tLannoite& lannoite, const QString& levitystapa,
                                const QString& pvm, double kgHa) {
  clsKirjausAlkio k;
  k.bOnkoLannoite(true);
  k.sNimi = lannoite.nimi.trimmed() + QStringLiteral(", ") + lannoite.NPK.trimmed();
  // The entry keeps the analysis as the catalogue shows it, not the binary
  // error of its single column.
  k.dNpitoisuus = text::shownDecimal(lannoite.n);
  k.dPpitoisuus = text::shownDecimal(lannoite.p);
  k.dKpitoisuus = text::shownDecimal(lannoite.k);
  k.sLevitystapa = levitystapa;
  k.sPaivamaara = pvm;
  k.dKayttomaara = kgHa;
  // Fertiliser counts in full; kirjauksenRavinteet does not read these percentages for it.
  k.iNHyvaksikaytto = 100;
  k.iPHyvaksikaytto = 100;
  return k;
}

std::optional<clsKirjausAlkio> lantakirjaus(const tLantalaji& laji, const QString& levitystapa,
                                            const QString& pvm, double m3Ha,
                                            std::int16_t nHyvaksikaytto) {
  double kerroin = 1;
  // Contents given per tonne are changed to contents per cubic metre, after the user agrees; any
  // other answer makes no entry. With 800 kg/m3 the factor is 0.8, so 5 kg/t becomes 4 kg/m3.
  if (laji.pitOnKgPerTonni) {
    ui::Message m;
    m.text =
        laji.nimi.trimmed() + QStringLiteral(
                                  ": lannan ravinnepitoisuus on tallennettu muodossa kg/tonni. \n\n"
                                  "Kirjanpidossa lantaa käsitellään kuutiometrenä. Ohjelma muuntaa "
                                  "lannan ravinnepitoisuuden muotoon kg/kuutiometri.");
    m.buttons = ui::Buttons::OkCancel;
    m.icon = ui::Icon::Information;
    if (ui::showMessage(m) != ui::Ok) return std::nullopt;
    kerroin = text::shownDecimal(laji.kgM3) / 1000.0;
  }
  clsKirjausAlkio k;
  k.bOnkoLanta(true);
  k.sNimi = laji.nimi.trimmed();
  const auto pitoisuus = [&](float pit) {
    return text::decimalResult(text::shownDecimal(pit) * kerroin);
  };
  k.dNpitoisuus = pitoisuus(laji.NPit);
  k.dPpitoisuus = pitoisuus(laji.PPit);
  k.dKpitoisuus = pitoisuus(laji.KPit);
  k.sLevitystapa = levitystapa;
  k.sPaivamaara = pvm;
  k.dKayttomaara = m3Ha;
  // The tonnes are kept beside the cubic metres because the row text shows them and the residual
  // nitrogen depends on them.
  k.dLantaaTonniaHa = lannanTonnit(m3Ha, laji.kgM3);
  k.iNHyvaksikaytto = nHyvaksikaytto;
  k.iPHyvaksikaytto = laji.PnHyvaksikayttoPros;
  return k;
}

QString kirjauksenRivi(const clsKirjausAlkio& k) {
  // The date must stay first and the tab after it, since kirjauksenPaiva and the transfer look at
  // the start of the row.
  QString r = k.sPaivamaara + u'\t' + k.sNimi + u'\t' + kokonaisena(k.dKayttomaara);
  if (k.bOnkoLannoite()) return r + QStringLiteral(" kg/ha");
  return r + QStringLiteral(" m3/ha (") + kokonaisena(k.dLantaaTonniaHa) +
         QStringLiteral(" t/ha ), ") + k.sLevitystapa.toLower();
}

// ---------------------------------------------------------------- dates

std::optional<std::int32_t> kirjauksenPaiva(const QString& teksti) {
  const QString t = teksti.left(8);
  if (t.size() != 8 || t[2] != u'.' || t[5] != u'.') return std::nullopt;
  bool a = false, b = false, c = false;
  const int d = t.left(2).toInt(&a), m = t.mid(3, 2).toInt(&b), y = t.mid(6, 2).toInt(&c);
  if (!a || !b || !c) return std::nullopt;
  const QDate pvm(kaksinumeroinenVuosi(y), m, d);
  if (!pvm.isValid()) return std::nullopt;
  return static_cast<std::int32_t>(pvm.toJulianDay());
}

// The search runs from the end to the last row with an earlier date, passing over undated rows.
// With rows of 01.05.05, 10.05.05 and 10.05.05, a new 10.05.05 gets position 1, ahead of its
// equals. A new row without a valid date goes last, and one with no earlier row before it goes
// first.
int LisayskohtaListassa(const QStringList& rivit, const QString& pvm) {
  if (rivit.isEmpty()) return 0;
  const auto uusi = kirjauksenPaiva(pvm);
  if (!uusi) return int(rivit.size());
  for (int i = int(rivit.size()) - 1; i >= 0; --i) {
    const auto p = kirjauksenPaiva(rivit[i]);
    if (p && *p < *uusi) return i + 1;
  }
  return 0;
}

QString ValittuPaivamaara(const QString& paiva, const QString& kuukausi, const QString& vuosi) {
  const QString kaikki = paiva + u'.' + kuukausi + u'.' + vuosi;
  if (kaikki == kTuntematonPvm || kaikki == QStringLiteral("?.?.?")) return kTuntematonPvm;
  int kk = KuukaudenNumero(kuukausi);
  // The month may be a name or a number. One that is neither leaves a month QDate refuses, and the
  // result is empty.
  if (kk == 0) kk = static_cast<int>(text::val(kuukausi));
  bool a = false, c = false;
  const int pv = paiva.trimmed().toInt(&a);
  const QString v = vuosi.trimmed();
  int vv = v.toInt(&c);
  // toInt accepts a sign, and "-5" would otherwise pass the length test below as a two-digit year.
  if (!a || !c || v.startsWith(u'-') || v.startsWith(u'+')) return {};
  // One or two digits go through the century rule, four are taken as they are, and other lengths
  // are refused.
  if (v.size() <= 2)
    vv = kaksinumeroinenVuosi(vv);
  else if (v.size() != 4)
    return {};
  const QDate d(vv, kk, pv);
  if (!d.isValid()) return {};
  return d.toString(QStringLiteral("dd.MM.")) +
         QStringLiteral("%1").arg(vv % 100, 2, 10, QLatin1Char('0'));
}

// ---------------------------------------------------------------- nutrients

std::int64_t kiintea(double kgHa) {
  // The default rounding mode takes halves to the even count.
  return static_cast<std::int64_t>(std::nearbyint(kgHa * 10000.0));
}

// Rounds ten-thousandths to whole units with halves upwards: 25000 gives 3 and -25000 gives -2.
// Integer division cuts towards zero, so the negative branch adds 9999 first to round down: -25001
// becomes -20001 after the shift and gives -3.
int naytettava(std::int64_t summa) {
  const std::int64_t s = summa + 5000;
  return static_cast<int>(s >= 0 ? s / 10000 : -((-s + 9999) / 10000));
}

// Gives kilograms of nitrogen per hectare: 20, 10 or 0, with nothing below 20 tonnes per hectare.
// The name needs only to begin with the manure kind, in either case. The jaannosN switch governs
// the cattle and hen kinds but not the pig kind.
int LannanJaannosTyppi(const QString& nimi, double tonnitHa, bool jaannosN) {
  const double t = text::roundFigure(tonnitHa);
  if (t >= 20 && jaannosN &&
      (alkaaIsoitta(nimi, "Naudan kuivikelanta") || alkaaIsoitta(nimi, "Kanan kuivikelanta")))
    return 20;
  if (t >= 20 && alkaaIsoitta(nimi, "Sian kuivikelanta")) return 10;
  return 0;
}

bool onSyyslevitys(const QString& levitystapa) {
  // The whole text must match apart from case; the text is not trimmed, so a trailing blank makes
  // it another method.
  return levitystapa.compare(QStringLiteral("Syksy, pintalevitys"), Qt::CaseInsensitive) == 0 ||
         levitystapa.compare(QStringLiteral("Syksy, multaus"), Qt::CaseInsensitive) == 0;
}

tRavinteet kirjauksenRavinteet(const clsKirjausAlkio& k, bool syysvilja, bool jaannosN) {
  tRavinteet r;
  if (k.bOnkoLannoite()) {
    // The content is a percentage of the weight: 27 % of 300 kg/ha is 81 kg, kept as 810000.
    r.N = kiintea(k.dNpitoisuus * k.dKayttomaara / 100);
    r.P = kiintea(k.dPpitoisuus * k.dKayttomaara / 100);
    r.K = kiintea(k.dKpitoisuus * k.dKayttomaara / 100);
    return r;
  }
  // Manure content is in kg per cubic metre, and only N and P are scaled by their use percentage:
  // 4 kg/m3 at 30 m3/ha and 50 % gives 60 kg, kept as 600000. Potassium counts in full.
  r.N = kiintea(k.dNpitoisuus * k.dKayttomaara * k.iNHyvaksikaytto / 100);
  r.P = kiintea(k.dPpitoisuus * k.dKayttomaara * k.iPHyvaksikaytto / 100);
  r.K = kiintea(k.dKpitoisuus * k.dKayttomaara);
  // For a winter cereal the residual nitrogen of autumn spreading joins the entry's own nitrogen.
  // LaskeTase leaves out these same entries, so the two conditions must stay opposite or the
  // nitrogen is counted twice or lost.
  if (syysvilja && onSyyslevitys(k.sLevitystapa))
    r.N += kiintea(LannanJaannosTyppi(k.sNimi, k.dLantaaTonniaHa, jaannosN));
  return r;
}

tSummat LaskeRavinteetYhteensa(const colKirjaukset& kirjaukset, bool syysvilja, bool jaannosN) {
  tSummat s;
  for (const clsKirjausAlkio& k : kirjaukset) {
    // Each entry is rounded to fixed point before it is added, so the sums are of whole numbers
    // and do not depend on the order of entries.
    const tRavinteet r = kirjauksenRavinteet(k, syysvilja, jaannosN);
    (k.bOnkoLannoite() ? s.lannoite : s.lanta) += r;
    s.kaikki += r;
  }
  return s;
}

// Nitrogen shows only the residual of manure, while phosphorus and potassium show the amount
// received less the figure in their text. Without a plan there is nothing to compare with, and all
// three are "?".
tTase LaskeTase(const colKirjaukset& kirjaukset, bool eiSuunnitelmaa, bool syysvilja, bool jaannosN,
                bool perustuki, int saatuP, int saatuK, const QString& pTeksti,
                const QString& kTeksti) {
  tTase t;
  if (eiSuunnitelmaa) {
    t.N = t.P = t.K = QStringLiteral("?");
    return t;
  }
  // The third section writes zero as a bare "0", without a sign.
  const QString muoto = QStringLiteral("+0;-0;0");
  int n = 0;
  for (const clsKirjausAlkio& k : kirjaukset) {
    if (k.bOnkoLannoite() || (syysvilja && onSyyslevitys(k.sLevitystapa))) continue;
    n += LannanJaannosTyppi(k.sNimi, k.dLantaaTonniaHa, jaannosN);
  }
  t.N = text::format(n, muoto);
  const double pRaja = text::val(pTeksti);
  // Under perustuki a phosphorus shortfall is not shown as negative: 10 received against 15 gives
  // "0 *)" and sets both marks. Exactly 15 goes the other way and shows a plain "0".
  if (perustuki && saatuP < pRaja) {
    t.P = QStringLiteral("0 *)");
    t.pSininen = true;
    t.perustaso = true;
  } else {
    t.P = text::format(saatuP - pRaja, muoto);
  }
  t.K = text::format(saatuK - text::val(kTeksti), muoto);
  return t;
}

// ---------------------------------------------------------------- entry dialog

std::optional<tHehtaarille> maaraHehtaarille(double ala, const QString& lohkolle) {
  // Written as a negation so that a NaN area is refused along with zero and negative ones, before
  // the division.
  if (!(ala > 0)) return std::nullopt;
  tHehtaarille h;
  h.teksti = kokonaisena(text::roundFigure(text::val(lohkolle) / text::shownDecimal(float(ala))));
  // Five characters is the limit, so 99999 still fits and 100000 is reported as too large.
  h.liianSuuri = h.teksti.size() > 5;
  return h;
}

double lannanTonnit(double m3Ha, double kgM3) {
  // Cubic metres times kg/m3 gives kilograms, and 1000 makes tonnes: 30 m3 at 800 kg/m3 is 24 t.
  return text::roundFigure(m3Ha * kgM3 / 1000);
}

QStringList tonniIlmoitus(double m3Ha, double kgM3) {
  return {QStringLiteral("Lannan määrä tallennetaan myös tonneina."),
          QStringLiteral("Se lasketaan käyttämällä valitun lannan tilavuuspainoa."),
          QStringLiteral("Antamasi lantamäärä on :") + text::strShown(m3Ha) +
              QStringLiteral("m3 * ") + text::cstr(kgM3) + QStringLiteral("kg/m3 = ") +
              text::strShown(lannanTonnit(m3Ha, kgM3)) + QStringLiteral(" tonnia")};
}

// ---------------------------------------------------------------- to the bookkeeping

namespace {

// One dated manure spreading taken from the list; maara is already rounded down to a whole number
// and kept as text.
struct tKeratty {
  QString nimi, tapa, maara, pvm;
};

struct tLantarivi {
  QString teksti;
  double maara = 0;
  QString pvm;
};

// Packs all spreadings into the single manure field of the row and adds up their amounts. It
// expects at least one spreading; an empty list would fall into the last branch. The date is set
// only for a single spreading, as several have no common one.
tLantarivi lantarivi(const std::vector<tKeratty>& lannat) {
  tLantarivi r;
  if (lannat.size() == 1) {
    r.teksti = lannat[0].nimi + QStringLiteral(". ") + lannat[0].tapa;
    r.maara = lannat[0].maara.toDouble();
    r.pvm = lannat[0].pvm;
  } else if (lannat.size() == 2) {
    for (const tKeratty& l : lannat) {
      // "kevät" and "syksy" are five letters long, so the season alone is kept; other methods keep
      // nine characters.
      const bool aika = alkaaIsoitta(l.tapa, "kevät") || alkaaIsoitta(l.tapa, "syksy");
      const QString tapa = l.maara + QStringLiteral("m3,") + l.tapa.left(aika ? 5 : 9).toLower();
      if (!r.teksti.isEmpty()) r.teksti += u',';
      // Name and method share 24 characters: "30m3,syksy" takes 10 and leaves 14 for the name. The
      // lower bound of 0 matters because left() with a negative length returns the whole text.
      r.teksti += l.nimi.left(qMax(0, 24 - int(tapa.size()))) + u',' + tapa;
      r.maara += l.maara.toDouble();
    }
    // Two long names fill 51 characters; the column keeps 50.
    r.teksti = r.teksti.left(50);
  } else {
    ui::information(QStringLiteral("Lannan levityskertoja on ") + text::str(lannat.size()) +
                    QStringLiteral("kpl. Niiden tiedot eivät sovi varattuun tilaan. Käytä "
                                   "kirjaamiseen muistilappua."));
    r.teksti = QStringLiteral("Levityskertoja on  %1").arg(lannat.size());
    for (const tKeratty& l : lannat) r.maara += l.maara.toDouble();
  }
  return r;
}

}  // namespace

// Runs in order: count the dated rows, note what the row holds, write fertilisers, write manure,
// decide on the balance, and report once at the end. Questions are asked along the way, and a
// refusal skips that record only; what was written before it stays.
void SiirraKirjanpitoon(const tSiirrettavaLista& lista, Kirjanpitorivi& rivi,
                        const std::function<void(const QString&)>& nollaaPTasaus) {
  int paivattyja = 0;
  for (const QString& r : lista.rivit) paivattyja += kirjauksenPaiva(r) ? 1 : 0;
  if (paivattyja == 0) {
    if (lista.rivit.isEmpty())
      ui::information(QStringLiteral("Listassa ei ole yhtään siirrettävää lannoituskertaa."));
    else
      ui::information(QStringLiteral(
          "Ohjelma siirtää vain sellaisia lannoituskertoja, joille on merkitty päivämäärä.\n"
          "Korjaa tarvittaessa ??.??.?\?- päivämäärä painikkeella \"Muuta tietoja\""));
    return;
  }
  // Counted before anything is written, so that fertilisers already in the row can be told from
  // those this transfer adds; the manure amount below is noted here for the same reason.
  int taytettyja = 0;
  for (int i = 1; i <= 3; ++i)
    taytettyja += text::val(rivi.kentta(QStringLiteral("lannoite%1KgHa").arg(i))) != 0 ? 1 : 0;
  const double lantaEnnen = text::val(rivi.kentta(QStringLiteral("lantaM3Ha")));

  int lannoitteita = 0, lannoitteitaKirjattu = 0, paivaamattomia = 0;
  bool eriPaivat = false;
  std::vector<tKeratty> lannat;
  // The rows and the entries are matched by index, so both lists must be in the same order; the
  // shorter one ends the loop.
  for (std::size_t i = 0; i < lista.kirjaukset.size() && i < std::size_t(lista.rivit.size()); ++i) {
    if (lista.rivit[int(i)].startsWith(kTuntematonPvm)) {
      ++paivaamattomia;
      continue;
    }
    const clsKirjausAlkio& k = lista.kirjaukset[i];
    if (k.bOnkoLanta()) {
      lannat.push_back({k.sNimi.trimmed(), k.sLevitystapa.trimmed(), kokonaisena(k.dKayttomaara),
                        k.sPaivamaara.trimmed()});
      continue;
    }
    // The number is used up even when the user refuses the change or no slot is left. Later
    // fertilisers therefore keep their own slots, and lannoitteita counts all dated ones for the
    // balance decision below.
    const int n = ++lannoitteita;
    if (n > 4) continue;
    const QString nimiS = QStringLiteral("lannoite%1").arg(n);
    const QString haS = nimiS + QStringLiteral("KgHa");
    const QString pvmS = QStringLiteral("lan%1Pvm").arg(n);
    const QString nimi = rivi.kentta(nimiS).trimmed();
    const QString ha = rivi.kentta(haS).trimmed();
    const QString maara = kokonaisena(k.dKayttomaara);
    // An empty field is no difference, so a blank slot is filled without asking. Names are
    // compared without case and the amount with its rounded-down value, the form in which it is
    // written.
    const bool eri = (!nimi.isEmpty() && nimi.toUpper() != k.sNimi.trimmed().toUpper()) ||
                     (!ha.isEmpty() && text::val(ha) != std::floor(k.dKayttomaara));
    if (eri) {
      if (!ui::askYes(
              text::str(n) +
              QStringLiteral(". lannoituskerralla tehtävä kirjaus on erilainen kuin entinen: "
                             "\n\nEntinen: lannoite=") +
              nimi + QStringLiteral(", määrä=") + ha + QStringLiteral("\nUusi olisi: lannoite=") +
              k.sNimi.trimmed() + QStringLiteral(", määrä=") +
              text::strShown(std::floor(k.dKayttomaara)) +
              QStringLiteral("\n\nHyväksytkö muutoksen? ")))
        continue;
    }
    const QString pvm = rivi.kentta(pvmS).trimmed();
    // A date already in the bookkeeping is kept and only reported; the new one goes in only where
    // the field is empty.
    if (!pvm.isEmpty() && pvm != k.sPaivamaara.trimmed()) eriPaivat = true;
    rivi.aseta(nimiS, k.sNimi.trimmed());
    rivi.aseta(haS, maara);
    if (pvm.isEmpty()) rivi.aseta(pvmS, k.sPaivamaara.trimmed());
    ++lannoitteitaKirjattu;
  }

  bool lantaKirjattu = false;
  if (!lannat.empty()) {
    const tLantarivi l = lantarivi(lannat);
    const QString nimi = rivi.kentta(QStringLiteral("lanta")).trimmed();
    const QString ha = rivi.kentta(QStringLiteral("lantaM3Ha")).trimmed();
    const bool eri = (!nimi.isEmpty() && nimi.toUpper() != l.teksti.trimmed().toUpper()) ||
                     (!ha.isEmpty() && text::val(ha) != l.maara);
    bool kirjoita = true;
    if (eri) {
      kirjoita =
          ui::askYes(QStringLiteral("Lannan kirjaus on erilainen kuin entinen: \n\nEntinen: ") +
                     nimi + QStringLiteral(", määrä=") + ha + QStringLiteral("\nUusi olisi: ") +
                     l.teksti + QStringLiteral(", määrä=") + kirjanpidonNumero(l.maara) +
                     QStringLiteral("m3\n\nHyväksytkö muutoksen? "));
    }
    if (kirjoita) {
      rivi.aseta(QStringLiteral("lanta"), l.teksti);
      rivi.aseta(QStringLiteral("lantaM3Ha"), kirjanpidonNumero(l.maara));
      if (rivi.kentta(QStringLiteral("lantaPvm")).trimmed().isEmpty())
        rivi.aseta(QStringLiteral("lantaPvm"), l.pvm);
      lantaKirjattu = true;
    }
  }

  // The manure line covers all its spreadings, so writing it counts each of them as transferred.
  const int siirretty = lannoitteitaKirjattu + (lantaKirjattu ? int(lannat.size()) : 0);
  QString huomautus;
  bool tase = false;
  // With four fertilisers or fewer, everything in the list must have gone over: four written and
  // one undated row give 4 of 5, and the balance is withheld. With six, four fit at most, and the
  // next branch lets the user decide. After that, fertilisers or manure left in the row from
  // before, which the list does not cover, also stop the balance.
  if (siirretty < lista.rivit.size() && lannoitteita <= 4) {
    huomautus =
        QStringLiteral("Tase siirretään vasta kun kaikki lannoituskerrat ovat siirrettävissä");
  } else if (lannoitteitaKirjattu < lannoitteita) {
    tase = ui::askYes(QStringLiteral(
        "Listassa on enemmän lannoituskertoja kuin kirjanpitoon mahtuu. Kirjaatko ylimääräiset "
        "muistilappuun käsin, ohjelma laskee taseen."));
  } else if (lannoitteitaKirjattu < taytettyja) {
    huomautus = QStringLiteral(
        "Kirjanpitoon on merkitty ylimääräisiä lannoituskertoja. Tasetta ei siirretä.");
  } else {
    tase = lantaKirjattu || lantaEnnen == 0;
  }

  const QString merkki = QStringLiteral("+0;-0");
  const QStringList taseet = {QStringLiteral("yhtN"),         QStringLiteral("yhtP"),
                              QStringLiteral("yhtK"),         QStringLiteral("siirtyvaYmpN"),
                              QStringLiteral("siirtyvaYmpP"), QStringLiteral("siirtyvaK")};
  if (tase && lista.eiSuunnitelmaa) {
    huomautus = QStringLiteral("Koska lohkolla ei ole suunnitelmaa, ei tasetta voida laskea.");
  } else if (tase) {
    // Read before the field is overwritten below, because the callback is given the former value.
    const QString entinen = rivi.kentta(QStringLiteral("siirtyvaYmpP"));
    rivi.aseta(taseet[0], QString::number(lista.kaikkiN));
    rivi.aseta(taseet[1], QString::number(lista.kaikkiP));
    rivi.aseta(taseet[2], QString::number(lista.kaikkiK));
    rivi.aseta(taseet[3], text::format(text::val(lista.taseN), merkki));
    rivi.aseta(taseet[4], text::format(text::val(lista.taseP), merkki));
    rivi.aseta(taseet[5], text::format(text::val(lista.taseK), merkki));
    if (nollaaPTasaus) nollaaPTasaus(entinen);
  } else if (siirretty > 0) {
    // The rows have changed but no balance came with them, so the old figures are cleared rather
    // than left beside entries they were not computed from. When nothing was transferred, they
    // stay.
    for (const QString& s : taseet) rivi.aseta(s, QString());
  }

  QString raportti;
  if (siirretty > 0)
    raportti += QStringLiteral("Siirrettiin ") + text::str(siirretty) +
                QStringLiteral(" lannoituskerran tiedot.\n");
  if (paivaamattomia > 0)
    raportti += text::str(paivaamattomia) +
                QStringLiteral(
                    ":lle lannoituskerralle ei ole merkitty päivämäärää. Niitä ei "
                    "siirretä kirjanpitoon.\n");
  if (eriPaivat)
    raportti += QStringLiteral("Kirjanpidossa on erilaiset päivämäärät. Niitä ei muutettu.\n");
  raportti += huomautus;
  if (!raportti.isEmpty()) ui::information(raportti);
}

}  // namespace ralvo
