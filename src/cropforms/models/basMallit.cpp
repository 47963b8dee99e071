// SPDX-License-Identifier: MIT
#include "cropforms/models/basMallit.h"

#include "cropforms/cereal/ViljaLajike.h"
#include "cropforms/cereal/ViljaLannoitteet.h"
#include "cropforms/cereal/ViljaTila.h"
#include "cropforms/companions/LajikeN.h"
#include "cropforms/frame/CropPlanningFrame.h"
#include "cropforms/frame/KolmenKerranRuudukko.h"
#include "cropforms/grassland/NurmiTila.h"
#include "cropforms/othercrops/MuutTila.h"
#include "inputs/Siemen.h"
#include "plandb/State.h"
#include "plandb/clsColLanta.h"
#include "plandb/tLohko.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"

namespace ralvo {
namespace {

// Takes a snapshot of a planning window into one of three in-memory lists and plays it back onto
// another parcel's window. Making a model reads the window state together with globals such as the
// parcel, the fertilizer slots, the seed plan and the manure. Applying one goes the other way: the
// window's click handlers run first for the choices that differ, then the fertilizers, seed plan
// and plant protection are written directly with eiLasketa set. That order matters, because a
// recalculation set off by a handler can cancel fertilizer 1. Models are addressed by their
// zero-based position in the list, so a removal renumbers those after it.
struct Mallit {
  std::vector<tViljaMalli> vilja;
  std::vector<tMuutMalli> muut;
  std::vector<tNurmiMalli> nurmi;
};

// A function-local static is built on the first call, so the lists exist whenever an initializer
// in this unit first asks for them.
Mallit& mallit() {
  static Mallit m;
  return m;
}

// Hands the emptying of the lists to the plan state during static initialization. The constant
// exists just to make that call run.
[[maybe_unused]] const bool kMallitNollataan = PlanState::addPart([] { PoistaKaikkiMallit(); });

const QString kMallinMuodostaminen = QStringLiteral("Mallin muodostaminen");
const QString kMallinPoistaminen = QStringLiteral("Mallin poistaminen");

void malliaEiOle(const QString& nimi) {
  NaytaVirhe(nimi, QStringLiteral("Indeksi alueen ulkopuolella"), 9);
}

// Gives a pointer into the vector itself, which stops being valid when the list grows or shrinks,
// so the callers copy the model at once. An index outside the list shows the error and gives null.
template <class Malli>
const Malli* mallinIndeksilla(const std::vector<Malli>& lista, int indeksi) {
  if (indeksi >= 0 && indeksi < int(lista.size())) return &lista[size_t(indeksi)];
  malliaEiOle(kMallinMuodostaminen);
  return nullptr;
}

// A weight of 62.5 is stored as 62 and 63.5 as 64, so an applied amount can differ from the
// window's by up to half a kilogram.
int kokonaisluvuksi(double arvo) {
  return text::cint(arvo);  // halves to the even number
}

// The box and caption come from the window, the key and amount from the global slot. The key is
// stored even when the box is clear.
tMallinLannoite lannoitePaikasta(bool ruksi, const QString& otsikko, int paikka) {
  return {ruksi ? 1 : 0, otsikko, gValittuLannoite[size_t(paikka)],
          kokonaisluvuksi(gValittuLannoiteKg[size_t(paikka)])};
}

// Key 0 means no fertilizer. It passes the catalogue check, so writing this value back clears the
// box, shows "-" and zeroes the slot.
const tMallinLannoite kTyhjaLannoite{0, QStringLiteral("-"), 0, 0};

bool parcelHasManure() {
  return gLannat.LevityskertojenLkm() != 0;
}

// Key 0 counts as present, so an empty slot gets back its own stored caption instead of being
// treated as a lost fertilizer.
bool lannoiteLuettelossa(int avain) {
  return avain == 0 || ViljanLannoite(avain) != nullptr;
}

// Writes a model's slot back; a fertilizer the catalogue no longer holds
// goes in as none.
void kirjoitaLannoite(const tMallinLannoite& l, int paikka, bool& ruksi, QString& otsikko) {
  if (!lannoiteLuettelossa(l.avain)) {
    ruksi = false;
    otsikko = kTyhjaLannoite.otsikko;
    TyhjennaLannoitepaikka(paikka);
    return;
  }
  ruksi = l.ruksi != 0;
  otsikko = l.otsikko;
  gValittuLannoite[size_t(paikka)] = std::int16_t(l.avain);
  gValittuLannoiteKg[size_t(paikka)] = float(l.kg);
}

// Stores the whole global seed plan, whether or not the box is ticked.
tMallinSiemen siemenIkkunasta(bool ruksi, const QString& otsikko) {
  return {ruksi ? 1 : 0, otsikko, gSiemenSuunnitelma};
}

// Replaces the global seed plan even when the model's box is clear. Amounts per hectare stay as
// they were, while the totals are worked out for this parcel's area.
void kirjoitaSiemen(const tMallinSiemen& s, double ala, bool& ruksi, QString& otsikko) {
  ruksi = s.ruksi != 0;
  gSiemenSuunnitelma = SiemenLohkolle(s.suunnitelma, ala);
  otsikko = s.otsikko;
}

bool samaAlue(int mallinAlue, int mallinMaalaji, int alue, int maalaji) {
  return mallinAlue == alue && mallinMaalaji == maalaji;
}

// Calls the handler just when the box differs from the model, so an unchanged choice causes no
// recalculation. The current value is read at the time of the call, after earlier handlers may
// have changed it. The state type also selects the right overload of chkVaihdaYmp_Click.
template <class Tila>
void asetaRuutu(Tila& t, bool nyt, int arvo, void (*kasittelija)(Tila&, bool)) {
  if (nyt != (arvo != 0)) kasittelija(t, arvo != 0);
}

QString viljanTeksti(const tViljaMalli& m) {
  QString s = m.lohko.trimmed() + QStringLiteral(", ") + m.kasviNimi.toLower();
  // The seed caption, not the box, decides whether the seed plan names the variety. Without a seed
  // caption the variety of the variety N choice is used, if there is one.
  if (!m.siemen.otsikko.isEmpty() && m.siemen.otsikko != u"-")
    s += QStringLiteral(". ") + m.siemen.suunnitelma.lajike0.str().trimmed();
  else if (!m.lajike.isEmpty())
    s += QStringLiteral(". ") + m.lajike.trimmed();
  if (m.suojavilja == 1) s += QStringLiteral(", suojavilja");
  return s;
}

// There is no variety N for these crops, so without a seed caption the text ends at the crop name.
QString muunTeksti(const tMuutMalli& m) {
  QString s = m.lohko.trimmed() + QStringLiteral(", ") + m.kasviNimi.toLower();
  if (!m.siemen.otsikko.isEmpty() && m.siemen.otsikko != u"-")
    s += QStringLiteral(". ") + m.siemen.suunnitelma.lajike0.str().trimmed();
  return s;
}

QString nurmenTeksti(const tNurmiMalli& m) {
  static const char* const muodot[] = {", säilörehu", ", laidun", ", kuivaheinä"};
  QString s = m.lohko.trimmed();
  // An unchosen form (-1) is left out. With form 1, parcel "Takapelto" and crop "Nurmi" the text
  // is "Takapelto, laidun, nurmi".
  if (m.tuotantomuoto >= 0 && m.tuotantomuoto < 3) s += QString::fromUtf8(muodot[m.tuotantomuoto]);
  return s + QStringLiteral(", ") + m.kasviNimi.toLower();
}

template <class Malli>
int luo(std::vector<Malli>& lista, Malli malli, const tMallinViestit& viestit, bool naytaViesti) {
  // The model is stored before the message is shown, so it is already in the list while the box is
  // open.
  lista.push_back(std::move(malli));
  const QString teksti = viestit.teksti();
  if (naytaViesti && !teksti.isEmpty()) ui::information(teksti);
  return -1;
}

}  // namespace

// These are references to the members of the single Mallit object, so PoistaKaikkiMallit empties
// what they show and they never need rebinding.
std::vector<tViljaMalli>& gViljaMallit = mallit().vilja;
std::vector<tMuutMalli>& gMuutMallit = mallit().muut;
std::vector<tNurmiMalli>& gNurmiMallit = mallit().nurmi;

// ---------------------------------------------------------------- making

QString tMallinViestit::teksti() const {
  if (lanta.isEmpty() && hivenet.isEmpty()) return {};
  // The carriage return is added even when one part is empty: with trace elements alone the text
  // starts with it.
  return lanta + QStringLiteral("\r") + hivenet;
}

namespace {

// The fields the cereal and other-crop models share: with manure on the
// parcel the fertilizers are stored empty.
template <class Tila>
void kahdenLannoitteenKentat(tKahdenLannoitteenMalli& m, const Tila& t, tMallinViestit& viestit) {
  m.lantaa = parcelHasManure();
  if (m.lantaa) {
    viestit.lanta = kMalliIlmanLantaa;
    m.lannoitteet = {kTyhjaLannoite, kTyhjaLannoite};
  } else {
    m.lannoitteet = {lannoitePaikasta(t.chkLannoite, t.lblLannoite, 0),
                     lannoitePaikasta(t.chk2Lannoite, t.lblLannoite2, 1)};
  }
  // The trace elements are just reported here; the model's own hivenet field keeps its 0.
  if (t.chkHivenet) viestit.hivenet = kMalliIlmanHivenia;
  m.siemen = siemenIkkunasta(t.chkSiemen, t.lblSiemen);
  m.kasvinsuojelu = t.lblKasvinsuojelu;
}

}  // namespace

tViljaMalli MuodostaViljaMalli(const tViljaTila& t, tMallinViestit& viestit) {
  tViljaMalli m;
  m.lohko = gLohko.Lohko.str();
  m.suunnittelutapa = t.msSuunnittelutapa;
  m.kasviNimi = t.kasviNimi;
  m.kasvi = t.kasvi;
  m.suojavilja = t.chkSuojavilja ? 1 : 0;
  m.alue = t.alue;
  m.maalajiryhma = t.maalajiryhma;
  m.lajikeNKaytossa = t.chkLajikeN ? 1 : 0;
  // Without the box the variety fields keep their zeros and empty name, so a leftover choice in
  // gLajikeNValinta does not reach the model or its list text.
  if (t.chkLajikeN) {
    m.lajikeN = gLajikeNValinta.lajikeN;
    m.lajikeEuN = gLajikeNValinta.lajikeEuN;
    m.lajike = gLajikeNValinta.lajike.str();
  }
  m.esikasvi = t.esikasvi;
  m.multavuus = t.chkMultavuus ? 1 : 0;
  m.poutivuus = t.chkPoutivuus ? 1 : 0;
  m.myohainenKylvo = t.chkMyohainenKylvo ? 1 : 0;
  m.korrensaade = t.chkKorrensaade ? 1 : 0;
  m.satotaso = t.satotaso;
  m.vaihdaYmp = t.chkVaihdaYmp ? 1 : 0;
  kahdenLannoitteenKentat(m, t, viestit);
  return m;
}

tMuutMalli MuodostaMuutMalli(const tMuutTila& t, tMallinViestit& viestit) {
  tMuutMalli m;
  m.lohko = gLohko.Lohko.str();
  m.kasvi = t.kasvi;
  m.alue = t.alue;
  m.maalajiryhma = t.maalajiryhma;
  m.kasviNimi = t.txtKasvilaji;
  m.vapaa = t.txtVapaa;
  m.euVapaa = t.txtEuVapaa;
  m.esikasvi = t.esikasvi;
  // The yield is a text in this window, so it is parsed and rounded to a whole number. Applying
  // the model writes that number back as text.
  m.satotaso = kokonaisluvuksi(text::val(t.txtSatotaso));
  m.vaihdaYmp = t.chkVaihdaYmp ? 1 : 0;
  kahdenLannoitteenKentat(m, t, viestit);
  return m;
}

tNurmiMalli MuodostaNurmiMalli(const tNurmiTila& t, tMallinViestit& viestit) {
  const tKolmenKerranRuudukko& r = t.ruudukko;
  tNurmiMalli m;
  m.lohko = gLohko.Lohko.str();
  m.kasviNimi = t.kasviNimi;
  m.kasvi = t.kasvi;
  m.alue = t.alue;
  m.maalajiryhma = t.maalajiryhma;
  // A value outside the known options is stored as -1, none chosen, so applying the model never
  // passes a bad index to the option handlers.
  m.tuotantomuoto = t.tuotantomuoto >= 0 && t.tuotantomuoto < 3 ? t.tuotantomuoto : -1;
  m.ika = t.ika == 0 || t.ika == 1 ? t.ika : -1;
  // The window counts harvests from 1, the handler's options from 0: three harvests are stored as
  // 2, and 0 becomes -1.
  m.korjuukerrat = t.korjuukerrat >= 1 && t.korjuukerrat <= 3 ? t.korjuukerrat - 1 : -1;
  m.perustaminen = {t.perustaminen[0] ? 1 : 0, t.perustaminen[1] ? 1 : 0};
  m.lantaa = parcelHasManure();
  if (m.lantaa) {
    viestit.lanta = kMalliIlmanLantaa;
    // The keys, amounts and boxes keep their initial zeros, so with "-" as caption the slots read
    // as empty when the model is applied.
    m.lannoiteOtsikko = {QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-")};
  } else {
    for (size_t k = 0; k < 3; ++k) {
      m.lannoiteRuksi[k] = r.lannoiteRuksi[k] ? 1 : 0;
      m.lannoiteOtsikko[k] = r.lannoiteOtsikko[k];
    }
    m.taydennysRuksi = r.taydennysRuksi ? 1 : 0;
    m.taydennysOtsikko = r.taydennysOtsikko;
    // One more slot than the three applications above: index 3 holds the supplementary fertilizer.
    for (size_t i = 0; i < 4; ++i) {
      m.avain[i] = gValittuLannoite[i];
      m.kg[i] = kokonaisluvuksi(gValittuLannoiteKg[i]);
    }
    m.taydennysKerralle = r.miTaydennysKerralle;
  }
  if (t.chkHivenet) viestit.hivenet = kMalliIlmanHivenia;
  m.siemen = siemenIkkunasta(t.chkSiemen, t.lblSiemen);
  m.kasvinsuojelu = t.lblKasvinsuojelu;
  return m;
}

int LuoViljaMalli(const tViljaTila& t, bool naytaViesti) {
  tMallinViestit viestit;
  // viestit is filled while the model argument is built, and luo takes it by reference and reads
  // it in its body, so the order in which the arguments are evaluated does not matter.
  return luo(gViljaMallit, MuodostaViljaMalli(t, viestit), viestit, naytaViesti);
}

int LuoMuutMalli(const tMuutTila& t, bool naytaViesti) {
  tMallinViestit viestit;
  return luo(gMuutMallit, MuodostaMuutMalli(t, viestit), viestit, naytaViesti);
}

int LuoNurmiMalli(const tNurmiTila& t, bool naytaViesti) {
  tMallinViestit viestit;
  return luo(gNurmiMallit, MuodostaNurmiMalli(t, viestit), viestit, naytaViesti);
}

// ---------------------------------------------------------------- applying

QString SuunnittelutavanEste(const QString& mallin, const QString& tamanLohkon) {
  if (mallin == tamanLohkon) return {};
  return QStringLiteral(
             "Tällä lohkolla ja mallilohkolla on eri suunnittelutapa. Mallia ei voida "
             "käyttää.\r(mallilohko=") +
         mallin.toLower() + QStringLiteral(", tämä lohko=") + tamanLohkon.toLower() +
         QStringLiteral(")");
}

tSiemenSuunnitelma SiemenLohkolle(const tSiemenSuunnitelma& malli, double ala) {
  // Works on a copy, so the stored model keeps the totals of its own parcel and can be applied
  // again to others.
  tSiemenSuunnitelma s = malli;
  s.yhteensa0 = float(LaskeSimentarveLohkolla(ala, double(s.kgHa0)));
  s.yhteensa1 = float(LaskeSimentarveLohkolla(ala, double(s.kgHa1)));
  return s;
}

namespace {

// The shared fields written back without recalculation: the fertilizers
// (none when the model's may not be copied), no trace elements, the seed
// plan for a parcel of `ala` hectares and the plant protection.
template <class Tila>
void kahdenLannoitteenKentatTilaan(const tKahdenLannoitteenMalli& m, bool lannoitteet, double ala,
                                   Tila& t) {
  // Keeps the recalculation off while the fields are half written, since a recalculation could
  // cancel the fertilizer being put in.
  t.eiLasketa = true;
  kirjoitaLannoite(lannoitteet ? m.lannoitteet[0] : kTyhjaLannoite, 0, t.chkLannoite,
                   t.lblLannoite);
  kirjoitaLannoite(lannoitteet ? m.lannoitteet[1] : kTyhjaLannoite, 1, t.chk2Lannoite,
                   t.lblLannoite2);
  t.chkHivenet = false;
  kirjoitaSiemen(m.siemen, ala, t.chkSiemen, t.lblSiemen);
  t.lblKasvinsuojelu = m.kasvinsuojelu;
  // Ends with false whatever the flag was before, so a caller that needs it set afterwards must
  // set it again.
  t.eiLasketa = false;
}

}  // namespace

std::optional<bool> KaytaViljaMallia(tViljaTila& t, int indeksi, double ala) {
  const tViljaMalli* p = mallinIndeksilla(gViljaMallit, indeksi);
  if (!p) return false;
  // A copy, so the model stays valid through the handlers and message boxes below even if the list
  // changes.
  const tViljaMalli m = *p;
  // Checked before anything in the window is changed, so a refusal leaves the state as it was.
  const QString este = SuunnittelutavanEste(m.suunnittelutapa, t.msSuunnittelutapa);
  if (!este.isEmpty()) {
    ui::information(este);
    return std::nullopt;
  }
  // The crop goes first, because the boxes below are compared with the state as its handler leaves
  // it.
  if (m.kasvi != t.kasvi) KasviList_Click(t, m.kasvi);
  asetaRuutu(t, t.chkSuojavilja, m.suojavilja, &chkSuojavilja_Click);

  // Variety N is looked up per region and soil group: another parcel's
  // value cannot be taken over, nor the fertilizers chosen by it.
  bool lannoitteet = true;
  t.chkLajikeN = false;
  // With variety N in use, a model from region 1, soil group 2 applied to region 1, group 3 shows
  // the message and goes in without fertilizers. When the model does not use variety N, the areas
  // are not compared and the fertilizers are copied.
  if (m.lajikeNKaytossa != 0) {
    if (samaAlue(m.alue, m.maalajiryhma, t.alue, t.maalajiryhma)) {
      t.chkLajikeN = true;
    } else {
      ui::information(kEriAlueLajikeN);
      lannoitteet = false;
    }
  }
  if (t.chkLajikeN) AsetaLajikeN(t, m.lajikeN, m.lajikeEuN, m.lajike);

  if (m.esikasvi != t.esikasvi) Esikasvi_Click(t, m.esikasvi);
  asetaRuutu(t, t.chkMultavuus, m.multavuus, &chkMultavuus_Click);
  asetaRuutu(t, t.chkPoutivuus, m.poutivuus, &chkPoutivuus_Click);
  asetaRuutu(t, t.chkMyohainenKylvo, m.myohainenKylvo, &chkMyohainenKylvo_Click);
  asetaRuutu(t, t.chkKorrensaade, m.korrensaade, &chkKorrensaade_Click);
  // Set directly instead of through a handler, so the yield correction that depends on it has to
  // be called here.
  t.satotaso = m.satotaso;
  LaskeSatotasokorjaus(t);
  asetaRuutu(t, t.chkVaihdaYmp, m.vaihdaYmp, &chkVaihdaYmp_Click);

  kahdenLannoitteenKentatTilaan(m, lannoitteet, ala, t);
  return true;
}

int KaytaMuutMallia(tMuutTila& t, int indeksi, double ala) {
  const tMuutMalli* p = mallinIndeksilla(gMuutMallit, indeksi);
  if (!p) return 0;
  const tMuutMalli m = *p;
  if (m.kasvi != t.kasvi) MuutKasvi_Click(t, m.kasvi);
  // Unlike for cereals, a different region or soil group always leaves out the fertilizers here.
  const bool lannoitteet = samaAlue(m.alue, m.maalajiryhma, t.alue, t.maalajiryhma);
  if (!lannoitteet) ui::information(kEriAlueLannoitus);
  t.txtKasvilaji = m.kasviNimi;
  t.txtVapaa = m.vapaa;
  t.txtEuVapaa = m.euVapaa;
  if (m.esikasvi != t.esikasvi) MuutEsikasvi_Click(t, m.esikasvi);
  t.txtSatotaso = QString::number(m.satotaso);
  // The free values count in the totals at once, as when typed.
  LaskeTarveYhteensa(t);
  asetaRuutu(t, t.chkVaihdaYmp, m.vaihdaYmp, &chkVaihdaYmp_Click);

  // Has to come last: LaskeTarveYhteensa, also called by the handler above, empties both
  // fertilizer slots unless pidaLannoite1 is set.
  kahdenLannoitteenKentatTilaan(m, lannoitteet, ala, t);
  return -1;
}

int KaytaNurmiMallia(tNurmiTila& t, int indeksi, double ala) {
  const tNurmiMalli* p = mallinIndeksilla(gNurmiMallit, indeksi);
  if (!p) return 0;
  const tNurmiMalli m = *p;
  tKolmenKerranRuudukko& r = t.ruudukko;
  // Holds back the sums while the handlers run, so the nutrient need is calculated once, after all
  // the choices are in.
  t.eiLasketa = true;
  if (m.kasvi != t.kasvi) lstKasvi_Click(t, m.kasvi);
  const bool lannoitteet = samaAlue(m.alue, m.maalajiryhma, t.alue, t.maalajiryhma);
  if (!lannoitteet) ui::information(kEriAlueLannoitus);
  // No option button stands for -1, so that value is written to the field directly. The harvest
  // count uses 0 for none in the window but -1 in the model.
  if (m.tuotantomuoto < 0)
    t.tuotantomuoto = -1;
  else
    optTuotantomuoto_Click(t, m.tuotantomuoto);
  // The handler of a harvest count also shows its rows of the grid.
  if (m.korjuukerrat < 0)
    t.korjuukerrat = 0;
  else
    optKorjuukerrat_Click(t, m.korjuukerrat);
  if (m.ika < 0)
    t.ika = -1;
  else
    optIka_Click(t, m.ika);
  for (int i = 0; i < 2; ++i)
    if (t.perustaminen[size_t(i)] != (m.perustaminen[size_t(i)] != 0))
      chkPerustaminen_Click(t, i, m.perustaminen[size_t(i)] != 0);
  // Released just for the need calculation, then set again while the fertilizers are written.
  t.eiLasketa = false;
  LaskeNurmenRavinnetarve(t);

  t.eiLasketa = true;
  if (lannoitteet) {
    for (int k = 0; k < 3; ++k) {
      bool ruksi = false;
      QString otsikko;
      kirjoitaLannoite({m.lannoiteRuksi[size_t(k)], m.lannoiteOtsikko[size_t(k)],
                        m.avain[size_t(k)], m.kg[size_t(k)]},
                       k, ruksi, otsikko);
      r.lannoiteRuksi[size_t(k)] = ruksi;
      r.lannoiteOtsikko[size_t(k)] = otsikko;
    }
    // The supplementary fertilizer is checked here first, because losing it from the catalogue
    // concerns more than its slot: it also belongs to one application, so the grid removes it as a
    // whole.
    if (lannoiteLuettelossa(m.avain[3])) {
      kirjoitaLannoite({m.taydennysRuksi, m.taydennysOtsikko, m.avain[3], m.kg[3]}, 3,
                       r.taydennysRuksi, r.taydennysOtsikko);
      r.miTaydennysKerralle = m.taydennysKerralle;
    } else {
      PoistaTaydennyslannoite(r);
    }
    r.lblTaydennysKerta =
        r.miTaydennysKerralle == 0 ? QStringLiteral("-") : QString::number(r.miTaydennysKerralle);
    // The later applications' amounts follow the fertilizers, as when
    // chosen by hand.
    LaskeVahennyksetKerrasta(t, 1);
  } else {
    // Nothing from the model's fertilizers is used here. The grid's boxes and captions and all
    // four global slots are emptied together, so that neither keeps a choice the other lacks.
    for (int k = 0; k < 3; ++k) {
      r.lannoiteRuksi[size_t(k)] = false;
      r.lannoiteOtsikko[size_t(k)].clear();
    }
    r.taydennysRuksi = false;
    r.taydennysOtsikko.clear();
    r.lblTaydennysKerta.clear();
    r.miTaydennysKerralle = 0;
    for (int i = 0; i < 4; ++i) TyhjennaLannoitepaikka(i);
  }
  t.chkHivenet = false;
  kirjoitaSiemen(m.siemen, ala, t.chkSiemen, t.lblSiemen);
  t.lblKasvinsuojelu = m.kasvinsuojelu;
  t.eiLasketa = false;
  return -1;
}

// ---------------------------------------------------------------- the list

int PoistaMalli(const QString& lomake, int indeksi) {
  const auto poista = [indeksi](auto& lista) {
    // An empty list answers 0 silently; the error is for a bad index in a list that has models.
    if (lista.empty()) return 0;
    if (indeksi < 0 || indeksi >= int(lista.size())) {
      malliaEiOle(kMallinPoistaminen);
      return 0;
    }
    // Later models move down one place: after model 1 is removed, the former model 2 is found at
    // index 1.
    lista.erase(lista.begin() + indeksi);
    return -1;
  };
  if (lomake == kMallitViljat) return poista(gViljaMallit);
  if (lomake == kMallitMuut) return poista(gMuutMallit);
  if (lomake == kMallitNurmet) return poista(gNurmiMallit);
  return 0;
}

int HaeMallienTekstit(const QString& lomake, QStringList& tekstit) {
  tekstit.clear();
  // The texts keep the order of the list, so a row's position is the index that applying and
  // removing expect.
  const auto hae = [&tekstit](const auto& lista, auto teksti) {
    for (const auto& m : lista) tekstit << teksti(m);
    return int(tekstit.size());
  };
  if (lomake == kMallitViljat) return hae(gViljaMallit, viljanTeksti);
  if (lomake == kMallitMuut) return hae(gMuutMallit, muunTeksti);
  if (lomake == kMallitNurmet) return hae(gNurmiMallit, nurmenTeksti);
  return 0;
}

void PoistaKaikkiMallit() {
  Mallit& m = mallit();
  m.vilja.clear();
  m.muut.clear();
  m.nurmi.clear();
  // Clearing keeps the vectors' capacity; this asks for the memory back as well.
  m.vilja.shrink_to_fit();
  m.muut.shrink_to_fit();
  m.nurmi.shrink_to_fit();
}

}  // namespace ralvo
