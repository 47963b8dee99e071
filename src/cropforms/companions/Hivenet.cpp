// SPDX-License-Identifier: MIT
#include "cropforms/companions/Hivenet.h"

#include "cropforms/frame/CropPlanningFrame.h"
#include "frame/PERUS.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/tLohko.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"

namespace ralvo {

namespace {

// Plans trace-element fertilizing for five elements: it reads the product catalogue, works out
// what is still needed, proposes a product and an amount, and gathers the accepted result.
// Choosing a crop group leads to LaskeHivenenTarve, which sets a product; that sets the amount,
// and the amount sets N, P and K. The state of each tab is in tabit_, mostly as the texts shown,
// which are parsed back for later steps, so calculations follow the rounded figures. avaa starts a
// session, TarkistaHivenmaarat checks the amounts and tulos collects them. Arrays indexed by tab
// follow the order B, Cu, Zn, Mn, Mg.
const std::array<const char*, kHivenia> kHivenSymbolit = {"B", "Cu", "Zn", "Mn", "Mg"};
const std::array<const char*, kHivenia> kHivenNimet = {"boori", "kupari", "sinkki", "mangaani",
                                                       "magnesium"};
// Kilograms above which TarkistaHivenmaarat asks about a product that it cannot check against the
// catalogue.
const std::array<int, kHivenia> kOmanLannoitteenRaja = {200, 200, 330, 400, 400};

// Two decimals, as on the labels. The same text is later read back by hivenLuettu, so this
// rounding also affects the results.
QString hivenLuku(double x) {
  return text::format(x, QStringLiteral("0.00"));
}

double hivenLuettu(const QString& s) {
  return text::valShown(s);
}

// Empty, blank and "-" all mean that no product is chosen.
bool onTuote(const QString& teksti) {
  const QString t = teksti.trimmed();
  return !t.isEmpty() && t != QLatin1String("-");
}

}  // namespace

// The "-" entries are added before the database is opened, so index 0 means no product even when
// reading fails.
HivenLuettelo lueHivenlannoitteet(const QString& kanta) {
  HivenLuettelo l;
  for (auto& a : l) {
    tHivenlannoite tyhja;
    tyhja.nimi = QStringLiteral("-");
    a.push_back(tyhja);
  }
  try {
    db::Database d(kanta);
    db::Recordset rs = d.openTable(QStringLiteral("HIVLANNOITTEET"));
    // Both helpers read the row on which rs stands at the call, so they follow moveNext.
    const auto teksti = [&rs](const char* n) {
      const db::Value v = rs.field(QLatin1String(n)).value();
      return v.isNull() ? QString() : v.toText();
    };
    const auto luku = [&rs](const char* n) {
      const db::Value v = rs.field(QLatin1String(n)).value();
      return v.isNull() ? 0.0 : v.toDouble();
    };
    for (; !rs.eof(); rs.moveNext()) {
      const QString ravinne = teksti("ravinne").trimmed();
      // Stays -1 when the symbol matches no tab. The comparison is case-sensitive: "Cu" is found,
      // "cu" is not.
      int tab = -1;
      for (int i = 0; i < kHivenia; ++i)
        if (ravinne == QLatin1String(kHivenSymbolit[size_t(i)])) tab = i;
      // continue still runs moveNext in the loop header, so a skipped row cannot stall the loop.
      if (tab < 0) continue;
      tHivenlannoite h;
      h.nimi = teksti("nimi");
      h.Pitoisuus = float(luku("Pitoisuus"));
      const db::Value raja = rs.field(QStringLiteral("varoitusrajaKg")).value();
      h.varoitusrajaKg = raja.isNull() ? 0 : raja.toInt16();
      h.dNpitoisuus = luku("dNpitoisuus");
      h.dPpitoisuus = luku("dPpitoisuus");
      h.dKpitoisuus = luku("dKpitoisuus");
      l[size_t(tab)].push_back(h);
    }
  } catch (const Error&) {
    NaytaLevyvirhe();
  }
  return l;
}

// The position in a list is the group number that LaskeHivenenTarve uses, so the order carries
// meaning. For boron 1 to 3 are field crops, 4 to 6 berries and apple, and 7 to 13 vegetables; for
// copper, zinc and manganese 3 is berries and apple. The tab must be 0 to 4.
const QStringList& hivenKasviryhmat(int tab) {
  static const std::array<QStringList, kHivenia> ryhmat = {
      QStringList{"-", "Juurikasvit ja härkäpapu. Sijoituslannoitus",
                  "Öljykasvit ja siemenapila. Sijoituslannoitus",
                  "Herne, peruna, vilja, nurmet. Sijoituslannoitus", "Mansikka",
                  "Herukat, vadelma, karviainen", "Omena",
                  "Kurkku, palkokasvit, salaatti, varhaisperuna", "Kurpitsa, sipuli",
                  "Kukkakaali, purjo", "Kiinankaali, punajuuri", "Porkkana, selleri", "Lanttu",
                  "Keräkaali"},
      QStringList{"-", "Juurikasvit, palkokasvit", "Vilja, peruna, nurmet, öljykasvit",
                  "Marjakasvit ja omena", "Avomaan kurkku, kurpitsa, palkokasvit",
                  "Sipulikasvit, salaatti, varhaisperuna", "Juurikasvit", "Kaalikasvit"},
      QStringList{"-", "Vihanta- ja nurmirehukasvit", "Viljat, jos olkisato rehuksi",
                  "Marjakasvit ja omena", "Kaikki vihanneskasvit"},
      QStringList{"-", "Juurikasvit", "Muut kuin juurikasvit", "Marjakasvit ja omena",
                  "Avomaan kurkku, kurpitsa", "Palkokasvit", "Varhaisperuna",
                  "Sipulikasvit, salaatti", "Juurikasvit", "Kaalikasvit"},
      QStringList{"-", "Viljat, nurmet, öljy- ja palkokasvit",
                  "Peruna, juurikasvit, vihanneskasvit, marjakasvit"}};
  return ryhmat[size_t(tab)];
}

// Values are in tab order. 0 selects "-", meaning nothing to calculate, while -1 makes haeKaikki
// report that the group is not recognised. Crop 1 gives boron group 3, copper 2, no zinc group,
// manganese 2 and magnesium 1.
std::array<int, kHivenia> hivenOletusryhmat(int kasvi) {
  switch (kasvi) {
    case 1:
      return {3, 2, -1, 2, 1};
    case 2:
      return {3, 1, 0, 2, 1};
    case 3:
      return {3, 2, 0, 2, 2};
    case 4:
      return {3, 2, 1, 2, 1};
    case 5:
      return {2, 2, 0, 2, 1};
    case 6:
      return {1, 1, 0, 2, 1};
    case 7:
      return {2, 1, 0, 2, 1};
    case 8:
      return {1, 1, 0, 1, 2};
    case 9:
      return {3, 1, 1, 2, 1};
    default:
      return {-1, -1, -1, -1, -1};
  }
}

// Gives each empty product list its "-" entry, because asetaLannoite reads index 0 without
// checking the size. This also makes the default empty catalogue usable.
HivenValinta::HivenValinta(HivenLuettelo luettelo) : luettelo_(std::move(luettelo)) {
  for (auto& a : luettelo_)
    if (a.empty()) {
      tHivenlannoite tyhja;
      tyhja.nimi = QStringLiteral("-");
      a.push_back(tyhja);
    }
}

void HivenValinta::avaa(int kasvi, const HivenetLannoitteista& annetut, const HivenLeimat& leimat) {
  // Must be off before the loop: while it is on, asetaKasviryhma changes the group number and
  // nothing else, and old needs and amounts would remain.
  haetaanKaikki_ = false;
  // Maps the named fields to tab order. HivenetLannoitteista declares Mn before Zn, so its fields
  // cannot be taken in declaration order.
  const std::array<QString, kHivenia> l = {leimat.B, leimat.Cu, leimat.Zn, leimat.Mn, leimat.Mg};
  const std::array<double, kHivenia> a = {annetut.B, annetut.Cu, annetut.Zn, annetut.Mn,
                                          annetut.Mg};
  const auto oletukset = hivenOletusryhmat(kasvi);
  for (int i = 0; i < kHivenia; ++i) {
    HivenValilehti& v = t(i);
    v.leima = l[size_t(i)];
    v.kuvake = v.leima;
    v.vahennys = hivenLuku(a[size_t(i)]);
    v.nayte = 0;
    // Group 0 clears the guidance, status, need, product and amount through the normal handler.
    asetaKasviryhma(i, 0);
    v.nayteNro.clear();
    // Only remembered here; the tab opens on "-" and haeKaikki applies the default.
    v.oletusryhma = oletukset[size_t(i)];
  }
  naytettava_ = 0;
}

void HivenValinta::asetaKasviryhma(int tab, int ryhma) {
  t(tab).kasviryhma = ryhma;
  kasviryhmaValittu(tab, ryhma);
}

void HivenValinta::kasviryhmaValittu(int tab, int ryhma) {
  HivenValilehti& v = t(tab);
  v.kasviryhma = ryhma;
  // During haeKaikki the calculation itself calls back here to reset the group. Returning now
  // keeps the status it has just written and prevents a second round of clearing.
  if (haetaanKaikki_) return;
  v.tila.clear();
  if (ryhma <= 0)
    v.ohje.clear();
  else if (ryhma <= (tab == kBoori ? 3 : 2))
    v.ohje = QStringLiteral("peltoviljely, VARASTOLANNOITUS");
  else
    v.ohje = QStringLiteral("Vihannes, marja, VUOTUISLANNOITUS");
  // A negative group goes to the calculation too, which then selects group 0 and comes back here.
  // Group 0 does not calculate, and this ends the recursion.
  if (ryhma != 0) {
    LaskeHivenenTarve(tab, ryhma, true);
    return;
  }
  v.tarve = QStringLiteral("0");
  v.jaannos = QStringLiteral("0");
  asetaLannoite(tab, 0);
  asetaMaara(tab, QStringLiteral("0"));
}

// Runs the group's handling again because the check box changes the coefficient. The product and
// amount chosen so far are reset on the way.
void HivenValinta::marjoillaPerustaminen(int tab, bool paalla) {
  t(tab).marjoillaPerustaminen = paalla;
  kasviryhmaValittu(tab, t(tab).kasviryhma);
}

void HivenValinta::vihannesSijoittaen(bool paalla) {
  t(kBoori).vihannesSijoittaen = paalla;
  kasviryhmaValittu(kBoori, t(kBoori).kasviryhma);
}

// Clears the old proposal, multiplies the table need by a coefficient, subtracts what the other
// fertilizers give and then proposes a product for the remainder. With viestit the user is told of
// problems and chooses among several products; without it the first product is taken and the
// return value tells the caller.
int HivenValinta::LaskeHivenenTarve(int tab, int ryhma, bool viestit) {
  HivenValilehti& v = t(tab);
  try {
    v.tarve = QStringLiteral("0");
    v.jaannos = QStringLiteral("0");
    asetaLannoite(tab, 0);
    asetaMaara(tab, QStringLiteral("0"));
    v.tila.clear();
    const bool eiLeimaa = v.leima.trimmed() == QLatin1String("-") || v.leima.trimmed().isEmpty();
    double tarve = 0;
    if (!eiLeimaa && ryhma >= 1) {
      const auto r = std::int16_t(ryhma);
      double kerroin = 1;
      float taulukko = 0;
      switch (tab) {
        case kBoori:
          // Vegetables, from group 7, need a third when the fertilizer is placed: 1.5 becomes 0.5.
          // Berries and apple, groups 4 to 6, get half unless the planting is being established.
          taulukko = HaeBTarve(r, v.leima);
          if (ryhma >= 7)
            kerroin = v.vihannesSijoittaen ? 1.0 / 3 : 1;
          else if (ryhma >= 4 && !v.marjoillaPerustaminen)
            kerroin = 0.5;
          break;
        case kKupari:
        case kSinkki:
        case kMangaani:
          taulukko = tab == kKupari   ? HaeCuTarve(r, v.leima)
                     : tab == kSinkki ? HaeZnTarve(r, v.leima)
                                      : HaeMnTarve(r, v.leima);
          // Group 3 is berries and apple in these three lists, with the same halving as for boron.
          if (ryhma == 3 && !v.marjoillaPerustaminen) kerroin = 0.5;
          break;
        default:
          taulukko = HaeMgTarve(r, v.leima);
          // Asked even when viestit is false, so haeKaikki can also stop at this question. Any
          // answer but yes returns the tab to "-" with no need.
          if (taulukko > 0 &&
              !ui::askYes(QStringLiteral("Mg-lannoitus tapahtuu parhaiten kalkituksen yhteydessä. "
                                         "Haetaanko erillinen Mg-lannos?"))) {
            v.tila.clear();
            asetaKasviryhma(tab, 0);
            return 0;
          }
          break;
      }
      tarve = kerroin * taulukko;
    }
    // Both as the labels show them, so that a single-precision need equals
    // the same amount given.
    v.tarve = hivenLuku(tarve);
    tarve = hivenLuettu(v.tarve);
    const double annettu = hivenLuettu(v.vahennys);
    // Given 0.75 against a need of 2.00 leaves 1.25. A surplus gives "0", not a negative
    // remainder.
    v.jaannos = annettu < tarve ? hivenLuku(tarve - annettu) : QStringLiteral("0");
    // Tested before the group, so a tab lacking both a class and a group is reported as lacking
    // the class. These cases and group 0 also leave the need at 0, so they must be settled before
    // the remainder is tested, or they would pass for "not needed".
    if (eiLeimaa) {
      if (viestit) ui::warning(QStringLiteral("Viljavuusleimaa ei ole, tarvetta ei voida laskea."));
      v.tila = QStringLiteral("Leimaa ei ole");
      asetaKasviryhma(tab, 0);
      return -1;
    }
    if (ryhma < 0) {
      v.tila = QStringLiteral("?");
      asetaKasviryhma(tab, 0);
      return -3;
    }
    if (ryhma == 0) {
      v.tila.clear();
      asetaKasviryhma(tab, 0);
      return 0;
    }
    if (hivenLuettu(v.jaannos) == 0) {
      if (viestit) ui::warning(QStringLiteral("Hivenlannoitusta ei tarvita"));
      v.tila = QStringLiteral("Ei tarvetta");
      return 0;
    }
    // Entry 0 is "-" and is not a product.
    const int tuotteita = int(luettelo_[size_t(tab)].size()) - 1;
    if (tuotteita <= 0) {
      v.tila = QStringLiteral("?");
      return -4;
    }
    // The choice is left to the user; the need and remainder stay in place, so lannoiteValittu can
    // propose an amount for the product then picked.
    if (tuotteita > 1 && viestit) {
      ui::warning(QStringLiteral(
          "Valikoimassa on useampia lannoitteita. Valitse haluamasi lannoite listasta."));
      v.tila.clear();
      return -2;
    }
    // Takes the first product in catalogue order. The amount is computed from jaannos, which must
    // therefore be set by now.
    asetaLannoite(tab, 1);
    v.tila =
        hivenLuettu(v.maara) > 0 ? QStringLiteral("Suunniteltu") : QStringLiteral("Ei tarvetta");
    return tuotteita > 1 ? 2 : 1;
  } catch (const Error&) {
    asetaKasviryhma(tab, 0);
    // Needed as a separate step: during haeKaikki the call above changes the group alone and would
    // leave a product and amount behind.
    asetaLannoite(tab, 0);
    return -1;
  }
}

// Converts the missing nutrient to kilograms of product: 2 kg at a content of 10 % is 20 kg before
// the rounding. Pitoisuus is the divisor, so callers must first check that it is above zero.
double HivenValinta::ehdotus(int tab, const tHivenlannoite& l) const {
  return PyoristaKymmeniin(hivenLuettu(tabit_[size_t(tab)].jaannos) * 100 /
                           text::shownDecimal(l.Pitoisuus));
}

// The index must be valid, since the list is read before lannoiteValittu checks the range. The
// callers pass 0, or 1 once a product is known to exist.
void HivenValinta::asetaLannoite(int tab, int indeksi) {
  HivenValilehti& v = t(tab);
  v.lannoite = indeksi;
  v.lannoiteTeksti = luettelo_[size_t(tab)][size_t(indeksi)].nimi;
  lannoiteValittu(tab, indeksi);
}

void HivenValinta::lannoiteValittu(int tab, int indeksi) {
  HivenValilehti& v = t(tab);
  const auto& tuotteet = luettelo_[size_t(tab)];
  // An index outside the list changes nothing, so the earlier product and amount remain.
  if (indeksi < 0 || indeksi >= int(tuotteet.size())) return;
  v.lannoite = indeksi;
  v.lannoiteTeksti = tuotteet[size_t(indeksi)].nimi;
  double maara = 0;
  if (indeksi == 0) {
    v.tila.clear();
  } else {
    const tHivenlannoite& l = tuotteet[size_t(indeksi)];
    // Keeps ehdotus from dividing by zero; a product without a content gets the amount 0.
    if (l.Pitoisuus > 0) {
      maara = ehdotus(tab, l);
      // The proposal is capped at the product's own warning limit: 250 with a limit of 200 gives
      // 200.
      if (maara > l.varoitusrajaKg) maara = l.varoitusrajaKg;
    }
  }
  // The fraction is dropped. Setting the amount also renews N, P and K, so the new product index
  // has to be stored before this.
  asetaMaara(tab, QString::number(qint64(maara)));
}

void HivenValinta::lannoiteKirjoitettu(int tab, const QString& teksti) {
  HivenValilehti& v = t(tab);
  v.lannoiteTeksti = teksti;
  // -1 marks a product of the user's own unless the exact name is in the catalogue. If a name
  // occurs twice, the later entry is taken.
  v.lannoite = -1;
  const auto& tuotteet = luettelo_[size_t(tab)];
  for (int i = 0; i < int(tuotteet.size()); ++i)
    if (tuotteet[size_t(i)].nimi == teksti) v.lannoite = i;
  LaskePaaravinteet(tab);
}

// Updates the status when the user leaves the product box. A positive amount without a product, or
// a negative amount, leaves the status as it was.
void HivenValinta::lannoiteJatetty(int tab) {
  HivenValilehti& v = t(tab);
  const double maara = hivenLuettu(v.maara);
  if (maara > 0 && onTuote(v.lannoiteTeksti))
    v.tila = QStringLiteral("Suunniteltu");
  else if (maara == 0)
    v.tila = QStringLiteral("Ei tarvetta");
  // Recalculates the main nutrients, which replaces values typed by hand.
  LaskePaaravinteet(tab);
}

void HivenValinta::asetaMaara(int tab, const QString& teksti) {
  maaraMuuttui(tab, teksti);
}

// Keeps the text exactly as typed; it is parsed where a number is needed.
void HivenValinta::maaraMuuttui(int tab, const QString& teksti) {
  t(tab).maara = teksti;
  LaskePaaravinteet(tab);
}

// Unlike lannoiteJatetty, this empties the status unless there is both a product and a positive
// amount.
void HivenValinta::maaraJatetty(int tab) {
  HivenValilehti& v = t(tab);
  v.tila = hivenLuettu(v.maara) > 0 && onTuote(v.lannoiteTeksti) ? QStringLiteral("Suunniteltu")
                                                                 : QString();
  LaskePaaravinteet(tab);
}

// The typed value lasts until the next LaskePaaravinteet on the same tab, which a change of
// product or amount triggers.
void HivenValinta::paaravinneKirjoitettu(int tab, int ravinne, const QString& teksti) {
  HivenValilehti& v = t(tab);
  (ravinne == 0 ? v.n : ravinne == 1 ? v.p : v.k) = teksti;
}

void HivenValinta::LaskePaaravinteet(int tab) {
  HivenValilehti& v = t(tab);
  v.n.clear();
  v.p.clear();
  v.k.clear();
  // The boxes were emptied first, so "-", a user's own product or an amount that is not a number
  // leaves them empty. The check also keeps index -1 from reaching the catalogue.
  if (v.lannoite <= 0 || !text::isNumeric(v.maara)) return;
  const tHivenlannoite& l = luettelo_[size_t(tab)][size_t(v.lannoite)];
  const double maara = text::valShown(v.maara);
  const auto osuus = [maara](double pitoisuus) {
    // 4.1 % of 500 kg is 20.5 kg and rounds up; the double product falls short.
    return QString::number(qint64(text::roundFigure(pitoisuus / 100 * maara)));
  };
  v.n = osuus(l.dNpitoisuus);
  v.p = osuus(l.dPpitoisuus);
  v.k = osuus(l.dKpitoisuus);
}

// Calculates the tabs with their default groups, replacing the user's selections. Messages are
// off, so the problems are gathered by return code and shown in one box at the end.
void HivenValinta::haeKaikki() {
  haetaanKaikki_ = true;
  QStringList muutLannoitteet, tunnistamattomat, leimattomat, tuotteettomat;
  for (int i = 0; i < kHivenia; ++i) {
    const int ryhma = t(i).oletusryhma;
    // The group is stored directly and the calculation is called explicitly, because the group
    // handler does not calculate while the flag is on.
    t(i).kasviryhma = ryhma;
    const QString nimi = QString::fromUtf8(kHivenNimet[size_t(i)]);
    switch (LaskeHivenenTarve(i, ryhma, false)) {
      case 2:
        muutLannoitteet << nimi;
        break;
      case -3:
        tunnistamattomat << nimi;
        break;
      case -1:
        leimattomat << nimi;
        break;
      case -4:
        tuotteettomat << nimi;
        break;
      // 0 and 1 need no message, and -2 cannot come because it is returned only when messages are
      // on.
      default:
        break;
    }
  }
  QString viesti;
  const auto rivi = [&viesti](const char* alku, const QStringList& lista) {
    if (!lista.isEmpty())
      viesti += QString::fromUtf8(alku) + lista.join(QStringLiteral(", ")) + QStringLiteral(".\n");
  };
  rivi("Viljavuusleimaa ei ole: ", leimattomat);
  rivi("Ohjelma ei tunnista oikeaa kasviryhmää: ", tunnistamattomat);
  rivi("Käyttäjä voi valita myös muun lannoitteen: ", muutLannoitteet);
  rivi("Valikoimassa ei ole lannoitetta: ", tuotteettomat);
  if (!viesti.isEmpty())
    ui::warning(QStringLiteral("Ongelmat:\n") + viesti +
                QStringLiteral("\nSuunnittele erikseen käsin."));
  // Until this is cleared, choosing a group would not start a calculation.
  haetaanKaikki_ = false;
}

// Moves to the next sample that has a class for this element and starts again from the first after
// the last. With classes "2", "-", "4" the candidates are 1 and 3: from 0 it goes to 1, from 1 to
// 3 and from 3 back to 1.
void HivenValinta::vaihdaNayte(int tab, const QStringList& naytteidenLuokat) {
  HivenValilehti& v = t(tab);
  try {
    std::vector<int> ehdokkaat;
    for (int i = 0; i < naytteidenLuokat.size(); ++i) {
      const QString l = naytteidenLuokat[i].trimmed();
      if (!l.isEmpty() && l != QLatin1String("-")) ehdokkaat.push_back(i + 1);
    }
    int uusi = 0;
    for (int p : ehdokkaat)
      if (p > v.nayte) {
        uusi = p;
        break;
      }
    // Going round needs at least two candidates. With a single one already shown, uusi stays 0 and
    // the position does not move.
    if (uusi == 0 && ehdokkaat.size() >= 2) uusi = ehdokkaat.front();
    if (uusi != 0) v.nayte = uusi;
    if (ehdokkaat.empty()) {
      ui::information(QStringLiteral("Tällä ravinteesta ei ole näytettä."));
      // Only the icon changes; leima keeps the class in use.
      v.kuvake = QStringLiteral("-");
    } else {
      if (ehdokkaat.size() == 1)
        ui::information(QStringLiteral("Valitusta ravinteesta on vain yksi näyte."));
      // Positions start at 1 and list indexes at 0. nayte is at least 1 here, because from 0 any
      // candidate counts as the next.
      v.leima = naytteidenLuokat[v.nayte - 1];
      v.kuvake = v.leima;
    }
    v.tila.clear();
    asetaLannoite(tab, 0);
    asetaMaara(tab, QString());
    // The old proposal was based on another class, so it is made again. Without messages the first
    // product is proposed even if there are several.
    if (v.kasviryhma > 0) LaskeHivenenTarve(tab, v.kasviryhma, false);
    if (uusi != 0) v.nayteNro = QStringLiteral("Näyte nro. ") + QString::number(uusi);
  } catch (const Error& e) {
    NaytaVirhe(QStringLiteral("Hivenlannoitus"), e);
    asetaKasviryhma(tab, 0);
  }
}

// Goes through the tabs in order and stops at the first amount the user does not confirm. Tabs
// with amount 0 are passed over.
bool HivenValinta::TarkistaHivenmaarat() {
  for (int i = 0; i < kHivenia; ++i) {
    const HivenValilehti& v = t(i);
    const double maara = hivenLuettu(v.maara);
    if (maara == 0) continue;
    const QString symboli = QLatin1String(kHivenSymbolit[size_t(i)]);
    // The index is tested first, so -1 for a typed name does not reach the product list. A
    // catalogue product without a crop group or content counts as the user's own, since no
    // recommendation can be computed for it.
    const bool luettelosta = v.lannoite > 0 && v.kasviryhma > 0 &&
                             luettelo_[size_t(i)][size_t(v.lannoite)].Pitoisuus > 0;
    bool kysytaan = false;
    QString kysymys;
    if (!luettelosta) {
      if (v.lannoiteTeksti.trimmed() != QLatin1String("-") &&
          maara > kOmanLannoitteenRaja[size_t(i)]) {
        kysytaan = true;
        kysymys = QStringLiteral("Liiallinen lannoitus alentaa satoja.\n") + symboli +
                  QStringLiteral(
                      "-lannoite on käyttäjän antama. Määrä on epäilyttävän korkea. "
                      "Onko määrä oikein?");
      }
    } else {
      const double suositus = ehdotus(i, luettelo_[size_t(i)][size_t(v.lannoite)]);
      // Allows five percent over: with a recommendation of 100 kg, 105 passes and 106 asks. The
      // recommendation here is not capped by varoitusrajaKg.
      if (maara > 1.05 * suositus) {
        kysytaan = true;
        kysymys = QStringLiteral("Liiallinen hivenlannoitus alentaa satoja.\n") + symboli +
                  QStringLiteral(
                      "-lannoitetta on valittu enemmän kuin sen suositus on. Onko "
                      "määrä oikein?");
      }
    }
    // Any reply other than Yes counts as No, including closing the box if that returns another
    // value.
    if (kysytaan &&
        ui::showMessage({kysymys, ui::Buttons::YesNo, ui::Icon::Critical, {}, 0, 1}) != ui::Yes) {
      // Tells the caller which tab to bring forward for correction.
      naytettava_ = i;
      return false;
    }
  }
  return true;
}

TraceFertilization HivenValinta::tulos() const {
  TraceFertilization r;
  // These pointer tables tie tab order to the named result fields; both must keep the order B, Cu,
  // Zn, Mn, Mg.
  std::array<QString*, kHivenia> nimet = {&r.pubBLanNimi, &r.pubCuLanNimi, &r.pubZnLanNimi,
                                          &r.pubMnLanNimi, &r.pubMgLanNimi};
  std::array<std::int16_t*, kHivenia> kilot = {&r.pubBLanKg, &r.pubCuLanKg, &r.pubZnLanKg,
                                               &r.pubMnLanKg, &r.pubMgLanKg};
  for (int i = 0; i < kHivenia; ++i) {
    const HivenValilehti& v = tabit_[size_t(i)];
    const double maara = hivenLuettu(v.maara);
    // The name and kilograms are written together or not at all, so a product without an amount
    // leaves both fields at their defaults.
    if (onTuote(v.lannoiteTeksti) && maara != 0) {
      *nimet[size_t(i)] = v.lannoiteTeksti;
      *kilot[size_t(i)] = text::cint(maara);
    }
    // Summed outside the condition and from the box texts, so values typed by hand count, also on
    // a tab with no product.
    r.mdHiventenN += text::val(v.n);
    r.mdHiventenP += text::val(v.p);
    r.mdHiventenK += text::val(v.k);
  }
  return r;
}

// paikkoja must not exceed the size of the global slot arrays. The adding call takes Mn before Zn,
// unlike the tab order, so its arguments must not be rearranged to match the tabs.
HivenetLannoitteista ValittujenLannoitteidenHivenet(int paikkoja) {
  HivenetLannoitteista h;
  for (int i = 0; i < paikkoja; ++i)
    if (gValittuLannoite[size_t(i)] != 0)
      LisaaLannoitteenHivenet(gValittuLannoite[size_t(i)], gValittuLannoiteKg[size_t(i)], h.B, h.Cu,
                              h.Mn, h.Zn, h.Mg);
  return h;
}

// The values are matched to the struct by position, so this order must follow the declaration of
// HivenLeimat; as all are texts, the compiler would not notice a swap.
HivenLeimat LohkonHivenLeimat() {
  return {gLohko.B.str(), gLohko.Cu.str(), gLohko.Zn.str(), gLohko.Mn.str(), gLohko.Mg.str()};
}

}  // namespace ralvo
