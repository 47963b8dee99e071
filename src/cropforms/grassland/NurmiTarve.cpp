// SPDX-License-Identifier: MIT
// The grassland window's inputs, the need per application over the parcel's
// samples, and the master recompute.
#include <QStringList>
#include <cmath>

#include "cropforms/frame/CropPlanningFrame.h"
#include "cropforms/grassland/NurmiTila.h"
#include "plandb/NameLists.h"
#include "plandb/clsColLanta.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tSiemenSuunnitelma.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"
#include "rules/LANNOITA_taulukot.h"
#include "rules/lannoita2007.h"
#include "rules/lannoita2007_vahennetty.h"

namespace ralvo {

namespace {

// Turns the choices of the grassland window into the N, P and K need of up to three applications.
// The handlers store an input, adjust the options that depend on it and end in LaskeNurmenTarpeet,
// which fetches the three need texts, checks them, and rewrites the grid, totals and fertilizer
// slots. P and K are averaged over the parcel's samples. Two flags in the state hold the recompute
// back: valinta while one handler drives others, eiLasketa while a plan is being loaded. This
// message is shown when a chosen crop yields no usable need.
const QString kEiSuositusta = QStringLiteral(
    "Valitulle kasville ei löydy ravinnesuositusta. Vaihda maalajia, aluetta tai vähennä "
    "lannoituskertoja.");

// The choice flag set for the length of a step and put back afterwards.
class ValintaVartija {
 public:
  // vanha_ takes the old value before the body raises the flag. A guard inside another therefore
  // puts back true, not false, and the outer step stays protected.
  explicit ValintaVartija(tNurmiTila& t) : t_(t), vanha_(t.valinta) { t.valinta = true; }
  ~ValintaVartija() { t_.valinta = vanha_; }
  ValintaVartija(const ValintaVartija&) = delete;
  ValintaVartija& operator=(const ValintaVartija&) = delete;

 private:
  // A reference, so the state must outlive the guard.
  tNurmiTila& t_;
  bool vanha_;
};

void poistaPerustamiset(tNurmiTila& t) {
  ValintaVartija v(t);
  t.perustaminen = {};
}

bool onKasvi(const tNurmiTila& t) {
  return t.kasvi > 0;
}

// One sample's three-part text of P (ravinne 1) or K (2).
QString naytteenTeksti(const tNurmiTila& t, int ravinne, const QString& luokka, int h, int tm) {
  short yhteensa = 0;
  QString saanto;
  // K is the only nutrient here that looks at the age, passed to the rule as 1 or 2; reduced
  // fertilization does not change it.
  if (ravinne == 2)
    return HaeNurmenKRaja(luokka, h, t.ika == 0 ? 1 : 2, t.maalajiryhma, tm, Perustetaan(t));
  if (t.mbKaytaVahennettyaLannoitusta) {
    // Reduced fertilization gives all P at the first application. Later ones get 0 if there is a
    // harvest for them and -1, no value, if not: a limit of 8 with two harvests gives 8/0/-1.
    const QString v = QString::number(HaeVahennettyPRaja(luokka, t.kasviNimi));
    if (h <= 1) return v + QStringLiteral("/-1/-1");
    if (h == 2) return v + QStringLiteral("/0/-1");
    return v + QStringLiteral("/0/0");
  }
  return HaeNurmenPRaja(luokka, t.kasviNimi, h, tm, Perustetaan(t), yhteensa, saanto);
}

// The loop of the P and K need: the averages per application, and the
// explanation's sample lines ("?" as soon as a needed part is -1 or less).
// No when a sample's text cannot be split.
bool naytteidenKeskiarvot(const tNurmiTila& t, int ravinne, int h, int tm,
                          std::array<int, 3>& tulos, QString& rivit, bool& kysymys) {
  const int n = gLohkonNaytteet.naytteidenLkm();
  const QString kirjain = ravinne == 1 ? QStringLiteral("P") : QStringLiteral("K");
  std::array<int, 3> s{};
  kysymys = false;
  for (int i = 1; i <= n; ++i) {
    const NayteRef nayte = gLohkonNaytteet.LueNayteIndeksilla(i);
    const QString luokka = nayte ? (ravinne == 1 ? nayte->naytP : nayte->naytK) : QString();
    std::array<QString, 3> osat;
    // One text that cannot be split ends the whole calculation; the caller's results are then not
    // to be used.
    if (!FRMPilkoJono(naytteenTeksti(t, ravinne, luokka, h, tm), osat[0], osat[1], osat[2]))
      return false;
    QString rivi =
        QString::number(i) + QStringLiteral(". ") + luokka.trimmed() + QStringLiteral(": ");
    bool riviKysymys = false;
    for (int j = 0; j < 3; ++j) {
      const double arvo = text::val(osat[size_t(j)]);
      // -1 sticks: once a sample has no value for an application, later samples cannot bring it
      // back. Parts of 10, -1 and 14 end as -1, not as an average of two. Decimals are dropped
      // before adding.
      if (arvo >= 0 && s[size_t(j)] != -1)
        s[size_t(j)] += int(arvo);
      else
        s[size_t(j)] = -1;
      // Only applications up to the harvest count, and at least the first, are listed and can
      // raise the question mark.
      if (j < std::max(h, 1)) {
        if (arvo <= -1) riviKysymys = true;
        rivi += (j == 0 ? QString() : QStringLiteral("  ")) + kirjain + QString::number(j + 1) +
                QStringLiteral(" = ") + osat[size_t(j)];
      }
    }
    if (riviKysymys) kysymys = true;
    rivit += riviKysymys ? QStringLiteral("?") : rivi + QStringLiteral(" kg/ha\n");
  }
  if (n > 0) {
    // Rounded down: 25 kg over two samples gives 12. The -1 mark is left alone, since dividing it
    // would make it look like an amount.
    for (int& x : s)
      if (x != -1) x = int(std::floor(double(x) / n));
  } else if (ravinne == 1) {
    // Without samples P is 0 for the first application and has no value after it, while K below
    // has none at all. A needed part of -1 is refused by TarkistaTarpeet.
    s = {0, -1, -1};
  } else {
    s = {-1, -1, -1};
  }
  tulos = s;
  return true;
}

int selityksenKorjuut(const tNurmiTila& t) {
  // With no harvest count chosen, the explanation shows all three applications.
  return t.korjuukerrat == 0 ? 3 : t.korjuukerrat;
}

// Parts marked -1 are left out: averages of 12, 6 and -1 name only the first two applications.
QString keskiarvoSelitys(const QString& kirjain, const std::array<int, 3>& s) {
  QString r;
  for (int j = 0; j < 3; ++j)
    if (s[size_t(j)] > -1)
      r += (j == 0 ? QStringLiteral(" ") : QStringLiteral("  ")) + kirjain +
           QString::number(j + 1) + u'=' + text::str(s[size_t(j)]);
  return r;
}

// Works in two ways. With selitys given, it writes the explanation there, returns an empty text
// and leaves the state alone. Without it, it returns the three-part need, and for P also updates
// the manure exception in the state.
QString ravinteenTeksti(tNurmiTila& t, int ravinne, int h, int tm, QString* selitys) {
  std::array<int, 3> s{};
  QString rivit;
  bool kysymys = false;
  if (!naytteidenKeskiarvot(t, ravinne, h, tm, s, rivit, kysymys)) {
    NaytaVirhe(QStringLiteral("Nurmet"), QStringLiteral("Virheellinen tarve."), 5,
               ravinne == 1 ? QStringLiteral("P-tarvetta ei voida hakea.")
                            : QStringLiteral("K-tarvetta ei voida hakea."));
    if (selitys) *selitys = QStringLiteral("?");
    return kKolmiosaEiArvoa;
  }
  const int n = gLohkonNaytteet.naytteidenLkm();
  if (selitys) {
    // One missing value in a needed application replaces the whole explanation with a question
    // mark, not just the sample's line.
    if (kysymys) {
      *selitys = QStringLiteral("?");
    } else {
      const QString kirjain = ravinne == 1 ? QStringLiteral("P") : QStringLiteral("K");
      QString r =
          QStringLiteral("Näytteitä yhteensä ") + text::str(n) + QStringLiteral(" kpl.\n") + rivit;
      if (ravinne == 1) {
        r += QStringLiteral("\nKeskiarvo:") + keskiarvoSelitys(kirjain, s) +
             QStringLiteral(" kg/ha");
        if (t.mbKaytaVahennettyaLannoitusta)
          r += QStringLiteral("\n\nLisätoimi: vähennetty lannoitus");
      } else {
        if (s[0] > -1) r += QStringLiteral("\nKeskiarvo:");
        r += keskiarvoSelitys(kirjain, s) + QStringLiteral(" kg/ha");
      }
      *selitys = r;
    }
    return {};
  }
  if (ravinne == 1) {
    // Without samples there is no P need to measure the exceptions against, so all three are
    // dropped first.
    if (n == 0) t.poikkeus15 = t.poikkeus20 = t.poikkeus30 = false;
    int q = 0;
    // Adds only positive parts, so that a -1 mark does not lower the sum: 12, -1, -1 counts as 12.
    for (int x : s)
      if (x > 0) q += x;
    AsetaLannanPPoikkeus(t, q, true);
  }
  return KolmiosaTeksti(s[0], s[1], s[2]);
}

// The crop list's enabling rows.
enum class Valinnat { Ei, Nurmi, Vihanta, Suojakasvi, KevatPerustaminen, Kesa, Syys };

// Crops are matched by their exact names. A name in the crop list that differs by one letter lands
// in Ei and gets no options, so the two must be changed together.
Valinnat kasvinRyhma(const QString& kasvi) {
  static const QStringList nurmi{
      QStringLiteral("Monivuotinen nurmi"),    QStringLiteral("Apilapitoinen nurmi"),
      QStringLiteral("Apilavaltainen nurmi"),  QStringLiteral("1 v. raiheinä"),
      QStringLiteral("Vihantavilja+raiheinä"), QStringLiteral("Muut nurmikasvustot")};
  if (nurmi.contains(kasvi)) return Valinnat::Nurmi;
  if (kasvi == u"Vihantavilja" || kasvi == u"Kokovilja") return Valinnat::Vihanta;
  if (kasvi == u"Vihantavilja suojakasvina (perustaminen)" ||
      kasvi == u"Kokovilja suojakasvina (perustaminen)")
    return Valinnat::Suojakasvi;
  if (kasvi == u"Perust. ilman suojaviljaa (kevät)") return Valinnat::KevatPerustaminen;
  if (kasvi == u"Perustaminen kesällä") return Valinnat::Kesa;
  if (kasvi == u"Perustaminen syksyllä") return Valinnat::Syys;
  return Valinnat::Ei;
}

}  // namespace

// ---------------------------------------------------------------- inputs

int Korjuukerrat(const tNurmiTila& t) {
  return t.korjuukerrat;
}

bool Perustetaan(const tNurmiTila& t) {
  return t.perustaminen[0] || t.perustaminen[1];
}

int LannoituskertojenLkm(const tNurmiTila& t) {
  const int h = Korjuukerrat(t);
  // Establishing takes an application of its own, up to three in all: two harvests with
  // establishing give 3, and three harvests stay at 3.
  return h + (Perustetaan(t) && h < 3 ? 1 : 0);
}

tKasvinValinnat KasvinValinnat(const QString& kasvi, int tuotantomuoto, bool perustetaan) {
  tKasvinValinnat v;
  switch (kasvinRyhma(kasvi)) {
    case Valinnat::Ei:
      break;
    case Valinnat::Nurmi:
      // The fields are production form, the three harvest counts, and establishing. A third
      // harvest is closed when establishing, which needs the third application itself.
      v = {true, {true, true, !perustetaan}, true};
      break;
    case Valinnat::Vihanta:
      v = {true, {true, false, false}, true};
      break;
    case Valinnat::Suojakasvi:
    case Valinnat::Kesa:
      v = {true, {true, false, false}, false};
      break;
    case Valinnat::KevatPerustaminen:
      v = {true, {true, true, false}, false};
      break;
    case Valinnat::Syys:
      v = {false, {true, false, false}, false};
      break;
  }
  // Placed after the switch so that it overrides every crop group.
  if (tuotantomuoto == 2) v.korjuu[2] = false;  // no third harvest of hay
  return v;
}

void AsetaKasvinValinnat(tNurmiTila& t) {
  const tKasvinValinnat v = KasvinValinnat(t.kasviNimi, t.tuotantomuoto, Perustetaan(t));
  t.tuotantomuotoKaytossa = v.tuotantomuoto;
  t.korjuuKaytossa = v.korjuu;
  t.perustaminenKaytossa = v.perustaminen;
}

void ValitseOletusKorjuukerrat(tNurmiTila& t) {
  // Keeps the clicks below from recomputing; the caller does that once afterwards.
  // AsetaKasvinValinnat must have run, because the default is picked from what it allowed: two
  // harvests, else one.
  ValintaVartija v(t);
  if (t.korjuuKaytossa[1])
    optKorjuukerrat_Click(t, 1);
  else if (t.korjuuKaytossa[0])
    optKorjuukerrat_Click(t, 0);
  else
    return;
  optIka_Click(t, 0);
}

void lstKasvi_Click(tNurmiTila& t, int indeksi) {
  // Raised for the whole change of crop, so the handlers called below set their fields without
  // computing half-finished needs.
  t.valinta = true;
  // The shared seed plan is emptied only outside loading; during a fill just the box and its label
  // go.
  if (t.chkSiemen) {
    t.chkSiemen = false;
    t.lblSiemen.clear();
    // Unticking "Siemen" drops the seed plan.
    if (!t.eiLasketa) NollaaSiemensuunnitelma(gSiemenSuunnitelma);
  }
  t.chkKorjausYmpMukaan = true;
  TyhjennaKerrat(t.ruudukko);
  TyhjennaRuudukko(t.ruudukko);
  FRMLaskeTarveYhteensa(t, false);
  t.chkYmpN = t.chkYmpP = false;
  // An index outside the list falls back to 0, which means no crop.
  t.kasvi = indeksi >= 0 && indeksi < gNurmikasvit.size() ? indeksi : 0;
  t.kasviNimi = gNurmikasvit.isEmpty() ? QStringLiteral("-") : gNurmikasvit[t.kasvi];
  if (t.kasviNimi != u"-" && t.kasvi != 0) {
    // Order matters: the allowed options depend on production form and establishing, and the
    // default harvests depend on the allowed options.
    optTuotantomuoto_Click(t, 0);
    poistaPerustamiset(t);
    AsetaKasvinValinnat(t);
    ValitseOletusKorjuukerrat(t);
    // Must be lowered before the recompute, which would otherwise return at once.
    t.valinta = false;
    t.monivuotinenKaytossa = t.mbTilallaLannan15KgP;
    LaskeNurmenTarpeet(t);
  } else {
    // No crop: the grid is emptied and no need is computed. valinta stays raised on this path, so
    // a caller that wants later changes computed has to lower it.
    t.kasvi = 0;
    t.tuotantomuoto = 0;
    t.korjuukerrat = 1;
    AsetaKasvinValinnat(t);
    // The last row to show, counted from 0, so 2 means all three.
    int kaikki = 2;
    AsetaNakyvatTekstirivit(t, kaikki);
    t.ruudukko.lannoiteruudutPiilossa = true;
    // Set only after the options were worked out with 0; -1 means that no production form is
    // chosen.
    t.tuotantomuoto = -1;
    PeruutaLannoituksetKerrasta(t.ruudukko, 1);
    PoistaTaydennyslannoite(t.ruudukko);
    FRMLaskeTarveYhteensa(t, true);
    FRMLaskeRavinnesaanti(t);
    t.monivuotinenKaytossa = false;
  }
}

void optTuotantomuoto_Click(tNurmiTila& t, int i) {
  t.tuotantomuoto = i;
  // Establishing is cleared even when the handler stops at the next line, so a caller restoring a
  // plan must tick it afterwards.
  poistaPerustamiset(t);
  if (!onKasvi(t) || t.valinta) return;
  AsetaKasvinValinnat(t);
  ValitseOletusKorjuukerrat(t);
  LaskeNurmenTarpeet(t);
}

void optKorjuukerrat_Click(tNurmiTila& t, int i) {
  t.korjuukerrat = i + 1;
  poistaPerustamiset(t);
  if (!onKasvi(t)) return;
  int j = i;
  AsetaNakyvatTekstirivit(t, j);
  // The visible rows are already set, which loading needs too. Manure and needs below are touched
  // only on a change made by the user.
  if (t.eiLasketa || t.valinta) return;
  if (gLannat.LevityskertojenLkm() > 0) {
    // Manure spread at applications that no longer have a harvest is taken out: one harvest
    // removes the third and second, two harvests only the third.
    if (i == 0) {
      gLannat.PoistaLantaLevityskerralta(3);
      gLannat.PoistaLantaLevityskerralta(2);
    } else if (i == 1) {
      gLannat.PoistaLantaLevityskerralta(3);
    }
    LaskeLannanRavinteet(t);
  }
  // Counted again, since the removal above may have left nothing to ask about. The need is
  // recomputed whatever the answer.
  if (gLannat.LevityskertojenLkm() > 0) {
    if (ui::askYes(QStringLiteral("Korjuukertojen muuttaminen muuttaa ravinnetarvetta. "
                                  "Poistetaanko suunnitelmasta lanta?")))
      gLannat.PoistaKaikkiLannat();
    LaskeLannanRavinteet(t);
  }
  LaskeNurmenTarpeet(t);
}

void optIka_Click(tNurmiTila& t, int i) {
  t.ika = i;
  if (onKasvi(t) && !t.valinta) LaskeNurmenTarpeet(t);
}

void chkPerustaminen_Click(tNurmiTila& t, int i, bool ruksi, bool ilmoita) {
  t.perustaminen[size_t(i)] = ruksi;
  // Establishing cannot be combined with reduced fertilization: a tick is taken off again, with a
  // message only if asked for, and nothing is recomputed.
  if (t.mbKaytaVahennettyaLannoitusta) {
    if (Perustetaan(t)) {
      if (ilmoita)
        ui::information(QStringLiteral(
            "Ymp. tuen ohjeiden epäselvyyden vuoksi tätä ruutua ei voida valita käytettäessä "
            "vähennettyä lannoitusta."));
      t.perustaminen = {};
    }
    return;
  }
  // Summer (0) and autumn (1) exclude each other, so ticking one clears the other.
  if (ruksi) t.perustaminen[size_t(1 - i)] = false;
  const int h = Korjuukerrat(t);
  // Three harvests already use all three applications, so neither kind of establishing fits.
  if (h == 3) {
    if (ilmoita && !t.valinta)
      ui::information(QStringLiteral(
          "Ruutua ei voida valita, koska lannoituskertoja on jo kolme. Vähennä korjuukertoja."));
    t.perustaminen = {};
    return;
  }
  // With two harvests only summer establishing is refused; autumn may still take the third
  // application.
  if (h == 2 && t.perustaminen[0]) {
    if (ilmoita && !t.valinta)
      ui::information(QStringLiteral(
          "Ruutua ei voida valita, koska lannoituskertoja on kaksi. Vähennä korjuukertoja."));
    t.perustaminen[0] = false;
    return;
  }
  if (!onKasvi(t) || t.valinta) return;
  LaskeNurmenTarpeet(t);
  // Again the last row counted from 0: two harvests with autumn establishing give 2 + 1 - 1 = 2,
  // three rows.
  int j = h + (Perustetaan(t) ? 1 : 0) - 1;
  AsetaNakyvatTekstirivit(t, j);
}

void mnuAlue_Click(tNurmiTila& t, int i) {
  t.alue = i;
  if (onKasvi(t)) LaskeNurmenTarpeet(t);
}

void mnuMaalajiryhma_Click(tNurmiTila& t, int i) {
  t.maalajiryhma = i;
  if (onKasvi(t)) LaskeNurmenTarpeet(t);
}

// ---------------------------------------------------------------- need

QString NurmenNTeksti(const tNurmiTila& t, short& yhteensa) {
  QString saanto;
  const int tyyppi = text::cint(text::val(t.lblTarkennuksenTyyppi));
  const double analyysi = text::val(t.lblAnalyysi);
  // Reduced fertilization is asked first, so the extensive setting has no effect while it is on.
  // The rule text is dropped here; the explanation fetches its own.
  if (t.mbKaytaVahennettyaLannoitusta)
    return HaeVahennettyNurmenNRaja(t.alue, t.maalajiryhma, t.kasviNimi, t.tuotantomuoto,
                                    Korjuukerrat(t), yhteensa, t.perustaminen[0], t.perustaminen[1],
                                    tyyppi, analyysi, saanto);
  return HaeNurmenNRaja(t.alue, t.maalajiryhma, t.kasviNimi, t.tuotantomuoto, Korjuukerrat(t),
                        yhteensa, t.perustaminen[0], t.perustaminen[1], tyyppi, analyysi,
                        t.mbLaajaperainenNurmituotanto, saanto);
}

QString LaskeFosforintarveNaytteista(tNurmiTila& t, int h, int tuotantomuoto, QString* selitys) {
  return ravinteenTeksti(t, 1, h, tuotantomuoto, selitys);
}

QString LaskeKalintarveNaytteista(tNurmiTila& t, int h, int tuotantomuoto, QString* selitys) {
  return ravinteenTeksti(t, 2, h, tuotantomuoto, selitys);
}

QString NurmenPerustelu(tNurmiTila& t, int ravinne) {
  if (t.kasvi <= 0) return QStringLiteral("Ravinetarve voidaan laskea vasta kun kasvi on valittu.");
  QString s;
  const int h = selityksenKorjuut(t);
  // Here 0 means P and other values K, unlike the 1 and 2 that ravinteenTeksti takes.
  if (ravinne == 0)
    LaskeFosforintarveNaytteista(t, h, t.tuotantomuoto, &s);
  else
    LaskeKalintarveNaytteista(t, h, t.tuotantomuoto, &s);
  return s;
}

bool TarkistaTarpeet(const tNurmiTila& t, const QString& n, const QString& p, const QString& k) {
  const int h = std::max(Korjuukerrat(t), 1);
  for (const QString* teksti : {&n, &p, &k}) {
    std::array<QString, 3> osat;
    if (!FRMPilkoJono(*teksti, osat[0], osat[1], osat[2])) {
      NaytaVirhe(QStringLiteral("Nurmi"), QStringLiteral("Virheellinen tarve."), 5,
                 QStringLiteral("Tarve: ") + *teksti);
      return false;
    }
    // Only the parts of the chosen harvests must hold a number other than -1. With two harvests
    // 60/40/-1 passes and 60/-1/-1 does not. This refusal is silent; the caller gives the warning.
    for (int j = 0; j < h; ++j) {
      const std::optional<double> arvo = text::parseNumber(osat[size_t(j)]);
      if (!arvo || *arvo == -1) return false;
    }
  }
  return true;
}

void LaskeNurmenTarpeet(tNurmiTila& t) {
  // The one gate that lets handlers call this freely: nothing happens while a crop change or a
  // load is under way.
  if (t.valinta || t.eiLasketa) return;
  const int h = Korjuukerrat(t);
  short yhteensa = 0;
  const QString n = NurmenNTeksti(t, yhteensa);
  // Besides returning the text, this call updates the manure-P exception, so it is not a plain
  // query.
  const QString p = LaskeFosforintarveNaytteista(t, h, t.tuotantomuoto);
  const QString k = LaskeKalintarveNaytteista(t, h, t.tuotantomuoto);
  if (!TarkistaTarpeet(t, n, p, k)) {
    if (t.kasvi != 0) ui::warning(kEiSuositusta);
    // Falls back to no crop. That path does not call this function, so the refusal cannot loop.
    // The warning above comes only when a crop had been chosen.
    lstKasvi_Click(t, 0);
    PeruutaLannoituksetKerrasta(t.ruudukko, 1);
    PoistaTaydennyslannoite(t.ruudukko);
    FRMLaskeTarveYhteensa(t, true);
    return;
  }
  // Fertilizers are taken out from the last application backwards, before the new need is written.
  // With a late analysis application 1 is kept.
  for (int kerta = 3; kerta >= (t.myohainenAnalyysi ? 2 : 1); --kerta)
    if (t.ruudukko.lannoiteRuksi[size_t(kerta - 1)]) PoistaKerranLannoite(t, kerta);
  KirjoitaTarpeet(t.ruudukko, n, p, k);
  // The totals are made twice: once from the fresh need, and again after the reductions have
  // changed the rows.
  FRMLaskeTarveYhteensa(t, true);
  LaskeVahennyksetKerrasta(t, 1);
  FRMLaskeTarveYhteensa(t, true);
  tKolmenKerranRuudukko& r = t.ruudukko;
  const bool kiireinen = r.kiireinen;
  // Held up while boxes and captions are rewritten, then put back to its earlier value so that an
  // outer holder is not released too soon.
  r.kiireinen = true;
  for (int kerta = t.myohainenAnalyysi ? 2 : 1; kerta <= 3; ++kerta) {
    const int i = kerta - 1;
    const double summa = r.maaraArvo(i, 0) + r.maaraArvo(i, 1) + r.maaraArvo(i, 2);
    // An application with nothing left to give is ticked as settled, with the caption for no
    // fertilizer; the others are unticked and wait for a choice. The slot is emptied in both
    // cases.
    r.lannoiteRuksi[size_t(i)] = summa == 0;
    r.lannoiteOtsikko[size_t(i)] = summa == 0 ? TyhjanKerranOtsikko(kerta) : kEiValittu;
    TyhjennaLannoitepaikka(i);
  }
  r.kiireinen = kiireinen;
  NaytaVahennykset(r, t.myohainenAnalyysi ? 2 : 1, FRMLaskeRavinteenVahennykset(t, 0, false),
                   FRMLaskeRavinteenVahennykset(t, 1, false),
                   FRMLaskeRavinteenVahennykset(t, 2, false));
  // Last, because the supply must be counted after the slots were emptied.
  FRMLaskeRavinnesaanti(t);
}

QString TyhjanKerranOtsikko(int kerta) {
  return kerta == 3 ? kEiVakilannoitteita : kEiVakilannoitetta;
}

void NaytaTyhjatKerrat(tKolmenKerranRuudukko& r) {
  for (int kerta = 1; kerta <= 3; ++kerta) {
    const int i = kerta - 1;
    const double summa = r.maaraArvo(i, 0) + r.maaraArvo(i, 1) + r.maaraArvo(i, 2);
    // Used after a fill, so it asks for all three: box ticked, slot empty, amounts zero. An
    // application that still has a need keeps the caption it was filled with.
    if (r.lannoiteRuksi[size_t(i)] && gValittuLannoite[size_t(i)] == 0 && summa == 0)
      r.lannoiteOtsikko[size_t(i)] = TyhjanKerranOtsikko(kerta);
  }
}

int LaskeNurmenRavinnetarve(tNurmiTila& t) {
  LaskeNurmenTarpeet(t);
  // The result is 0 in every case; a refused need shows only in the crop having gone back to 0.
  return 0;
}

// ---------------------------------------------------------------- N refinement

bool NTarkennusSallittu(const tNurmiTila& t) {
  if (!t.mbLaajaperainenNurmituotanto) return true;
  ui::information(QStringLiteral(
      "Typpilannoituksen tarkentamista ei voida valita, kun käytössä on lisätoimenpide "
      "\"laajaperäinen nurmituotanto\"."));
  return false;
}

void NTarkennusMuuttui(tNurmiTila& t, int tyyppi) {
  if (tyyppi == 3) {
    // Raised for this one recompute: application 1 keeps its fertilizer, box and caption, and only
    // 2 and 3 are planned anew. It must be lowered after, or later changes would skip application
    // 1 too.
    t.myohainenAnalyysi = true;
    LaskeNurmenTarpeet(t);
    t.myohainenAnalyysi = false;
    return;
  }
  // Lowered so that the recompute is not skipped; eiLasketa can still hold it back.
  t.valinta = false;
  LaskeNurmenTarpeet(t);
}

}  // namespace ralvo
