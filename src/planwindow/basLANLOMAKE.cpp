// SPDX-License-Identifier: MIT
#include "planwindow/basLANLOMAKE.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "plandb/NameLists.h"
#include "plandb/State.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "plandb/clsColKaytetytLannat.h"
#include "plandb/clsColLanta.h"
#include "plandb/tLannoite.h"
#include "plandb/tLohko.h"
#include "plandb/tMarjaSuunnitelma.h"
#include "plandb/tMuutSuunnitelma.h"
#include "plandb/tNurmiSuunnitelma.h"
#include "plandb/tSiemenSuunnitelma.h"
#include "plandb/tViljaSuunnitelma.h"
#include "platform/text/FixedText.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/ui/MessageBox.h"

namespace ralvo {

// Keeps for each planned parcel a row in the summary table of its crop group and an index entry
// with the group number, the row number and a display text. A refresh copies the plan into a row,
// keeps the used manure in step, reports the row number and returns the text;
// kirjaaSuunniteltuLohko then stores both in the index. Deletion goes from the index entry to the
// row and renumbers the entries of the rows after it. Element 0 of each vector is a placeholder,
// so real rows start at 1. The functions with a capital first letter work on the open plan's
// globals.
PlanSummaries gYhteenvedot;
[[maybe_unused]] static const bool kYhteenvedotOsana =
    PlanState::addPart([] { gYhteenvedot.reset(); });
// These names are bound to the vectors inside gYhteenvedot, so code that uses either sees the same
// rows.
std::vector<tSuunniteltuLohko>& gSuunnitellutLohkot = gYhteenvedot.suunnitellut;
std::vector<tViljaYhteenveto>& gViljaYhteenvedot = gYhteenvedot.vilja;
std::vector<tNurmiYhteenveto>& gNurmiYhteenvedot = gYhteenvedot.nurmi;
std::vector<tMuutYhteenveto>& gMuutYhteenvedot = gYhteenvedot.muut;
std::vector<tMarjaYhteenveto>& gMarjaYhteenvedot = gYhteenvedot.marja;

// Leaves one blank element in each vector, which is why tyhja() compares the sizes with 1 and the
// searches start at 1.
void PlanSummaries::reset() {
  suunnitellut.assign(1, {});
  vilja.assign(1, {});
  nurmi.assign(1, {});
  muut.assign(1, {});
  marja.assign(1, {});
  vainUusia = false;
}

bool PlanSummaries::tyhja() const {
  return suunnitellut.size() == 1 && vilja.size() == 1 && nurmi.size() == 1 && muut.size() == 1 &&
         marja.size() == 1;
}

namespace {

// The fertilizer's name with its trailing blanks removed; "" outside the
// catalogue.
QStringView nimi(const std::vector<tLannoite>& lannoitteet, int ind) {
  // Index 0 passes this test and would give the catalogue's first entry, so the callers rule out
  // 0, which means no fertilizer in a plan, before they ask for a name.
  if (ind < 0 || ind >= int(lannoitteet.size())) return {};
  return text::rtrimmed(lannoitteet[size_t(ind)].nimi.str());
}

// A summary text is built in one buffer kept between calls and handed out
// as a copy of its exact length: the texts are kept, one for each parcel,
// and the pieces of a text would otherwise each be a string of its own.
class Teksti {
 public:
  // The buffer is common to all Teksti objects, so only one may be in use at a time: starting a
  // second empties the text of the first.
  Teksti() { puskuri().truncate(0); }
  Teksti(const Teksti&) = delete;
  Teksti& operator=(const Teksti&) = delete;
  template <class T>
  Teksti& operator<<(const T& osa) {
    puskuri() += osa;
    return *this;
  }
  bool paattyy(QStringView loppu) const { return puskuri().endsWith(loppu); }
  void lyhenna(qsizetype n) { puskuri().chop(n); }
  // Returning the buffer itself would share its data, and the next write would then have to detach
  // and allocate anew.
  QString valmis() const { return QString(puskuri().constData(), puskuri().size()); }

 private:
  static QString& puskuri() {
    static QString p = [] {
      QString t;
      t.reserve(256);
      return t;
    }();
    return p;
  }
};

// A plan repeats a few amounts over all its parcels: the texts of the last
// ones are kept, by the amount's bits.
QString maara(float kg) {
  struct Teksti {
    std::uint32_t bitit = 0;
    QString teksti;
  };
  static std::array<Teksti, 8> viimeiset;
  static std::size_t kaytossa = 0, seuraava = 0;
  // Comparing bits instead of float values keeps 0 and -0 apart and lets a NaN find its own entry
  // again.
  const auto bitit = std::bit_cast<std::uint32_t>(kg);
  for (std::size_t i = 0; i < kaytossa; ++i)
    if (viimeiset[i].bitit == bitit) return viimeiset[i].teksti;
  Teksti& uusi = viimeiset[seuraava];
  uusi = {bitit, text::strShown(kg)};
  seuraava = (seuraava + 1) % viimeiset.size();
  // The slots are replaced in ring order. While they fill, kaytossa follows seuraava from 1 to 7;
  // the eighth store wraps seuraava to 0 and sets kaytossa to 8, where max then holds it.
  kaytossa = std::max(kaytossa, seuraava == 0 ? viimeiset.size() : seuraava);
  return uusi.teksti;
}

template <class Rivi, class Suunnitelma>
void taytaYhteiset(Rivi& r, const Suunnitelma& s, const YhteenvedonLahteet& l) {
  r.keyLohko = l.lohko.keyLohko;
  r.Pala = l.lohko.Pala;
  r.lannanKaytto = s.lannanKaytto;
  r.siemenenKaytto = s.siemenenKaytto;
  r.lajike0 = l.siemen.lajike0;
  r.yhteensa0 = l.siemen.yhteensa0;
  r.lajike1 = l.siemen.lajike1;
  r.yhteensa1 = l.siemen.yhteensa1;
  // The cast selects the assignment of the trace-element base alone, so the fields set above stay
  // as they are.
  static_cast<TraceElementFertilizers&>(r) = s;
}

template <class Rivi, class Suunnitelma>
void taytaPaikat(Rivi& r, const Suunnitelma& s) {
  r.lan1Ind = s.lan1Ind;
  r.lan1Kg = s.lan1Kg;
  r.lan2Ind = s.lan2Ind;
  r.lan2Kg = s.lan2Kg;
  r.lan3Ind = s.lan3Ind;
  r.lan3Kg = s.lan3Kg;
  r.lan4Ind = s.lan4Ind;
  r.lan4Kg = s.lan4Kg;
  r.lan4Kerralle = s.lan4Kerralle;
}

// Steps 1, 3 and 4 of every refresh: finds the row, keeps the used manure in
// step and moves the row in place or last.
template <class Rivi>
std::int16_t kirjoitaRivi(std::vector<Rivi>& rivit, Rivi&& uusi, const YhteenvedonLahteet& l,
                          bool vainUusia) {
  // With vainUusia the search starts past the end and the row is appended unseen, so the caller
  // must know that the parcel has no row yet; otherwise it would get a second one.
  size_t i = vainUusia ? rivit.size() : 1;
  while (i < rivit.size() && rivit[i].keyLohko != uusi.keyLohko) ++i;
  const bool oli = i < rivit.size();
  // The parcel's earlier manure is taken out before the new is added, so that a parcel planned
  // again is not counted twice. The old row must still be in place here, as its lannanKaytto tells
  // whether there is anything to take out.
  if (oli && rivit[i].lannanKaytto > 0) l.kaytetyt.PoistaLohkonLannat(uusi.keyLohko);
  // A failed addition is told to the user, but the row is still written.
  if (uusi.lannanKaytto > 0 && !l.kaytetyt.LisaaLohkonLannat(l.lannat, uusi.keyLohko, uusi.Pala))
    ui::messageBox(QStringLiteral("Virhe lannan kokonaismäärissä. Muisti voi olla lopussa."));
  if (oli)
    rivit[i] = std::move(uusi);
  else
    rivit.push_back(std::move(uusi));
  // After an append i equals the old size, which is the new row's index: the first row after a
  // reset gets 1.
  return std::int16_t(i);
}

void lanta(Teksti& t, std::int16_t lannanKaytto, const clsColLanta& lannat) {
  if (lannanKaytto > 0) t << QLatin1String("  ") << lannat.LannanCaption();
}

// One fertilizer slot of the grassland and berry texts.
void paikka(Teksti& t, const std::vector<tLannoite>& lannoitteet, int ind, float kg) {
  t << nimi(lannoitteet, ind) << maara(kg) << QLatin1String(" / ");
}

const QString kEiVakil = QStringLiteral(" Ei väkil.");
const QString kEiVakilPaikka = QStringLiteral(" Ei väkil. / ");

// Steps 4 to 7 of the grassland and berry texts.
template <class Suunnitelma>
void lopetaPaikat(Teksti& t, const std::vector<tLannoite>& lannoitteet, const Suunnitelma& s) {
  if (s.lan4Ind > 0) {
    t << QLatin1String("+ ") << QString::number(s.lan4Kerralle) << QLatin1String(":lle ");
    paikka(t, lannoitteet, s.lan4Ind, s.lan4Kg);
  }
  // Each slot ends in " / ", and cutting two characters leaves its first blank. After " Ei väkil.
  // / " the text then ends in ". " and takes no unit; after an amount it does not, and " kg/ha."
  // is added. At least one slot must have been written before, or the cut would eat into the
  // heading.
  t.lyhenna(2);
  if (!t.paattyy(u". ")) t << QLatin1String(" kg/ha.");
}

// Gathers the open plan's globals for a refresh, which changes gKaytetytLannat through the record.
YhteenvedonLahteet avoimenSuunnitelmanLahteet() {
  return {gLohko, gSiemenSuunnitelma, gLannat, gLannoitteet, gKaytetytLannat};
}

}  // namespace

QString paivitaViljaYhteenveto(PlanSummaries& y, const tViljaSuunnitelma& s,
                               const YhteenvedonLahteet& l, std::int16_t& rivi) {
  tViljaYhteenveto r;
  taytaYhteiset(r, s, l);
  r.txtKasvilaji = s.txtKasvilaji;
  r.lanInd = s.lanInd;
  r.lanKg = s.lanKg;
  r.syysvilja = s.syysvilja;
  r.syysvilInd = s.syysvilInd;
  r.syysvilKg = s.syysvilKg;
  rivi = kirjoitaRivi(y.vilja, std::move(r), l, y.vainUusia);

  Teksti t;
  t << gViljakasvit.value(s.KasviList) << u' ' << QStringView(l.siemen.lajike0.str()).trimmed()
    << QLatin1String(". |");
  if (s.lanInd != 0)
    t << nimi(l.lannoitteet, s.lanInd) << maara(s.lanKg);
  else
    t << kEiVakil;
  // The second part is written for a chosen fertilizer, or as a note of none when syysvilja is -1;
  // otherwise the text goes on without it.
  if (s.syysvilInd != 0)
    t << QLatin1String("/ ") << nimi(l.lannoitteet, s.syysvilInd) << maara(s.syysvilKg);
  else if (s.syysvilja == -1)
    t << QStringLiteral("/ Ei väkil.");
  // The test looks at the last piece only: "Ei väkil." brings its own full stop, while an amount
  // still needs its unit.
  if (!t.paattyy(u".")) t << QLatin1String(" kg/ha.");
  lanta(t, s.lannanKaytto, l.lannat);
  return t.valmis();
}

QString paivitaMuutYhteenveto(PlanSummaries& y, const tMuutSuunnitelma& s,
                              const YhteenvedonLahteet& l, std::int16_t& rivi) {
  tMuutYhteenveto r;
  taytaYhteiset(r, s, l);
  r.txtKasvilaji = s.txtKasvilaji;
  r.lanInd = s.lanInd;
  r.lanKg = s.lanKg;
  r.lan2Ind = s.lan2Ind;
  // The row keeps this amount as cint converts it, while the text below shows the plan's own
  // value.
  r.lan2Kg = text::cint(s.lan2Kg);
  rivi = kirjoitaRivi(y.muut, std::move(r), l, y.vainUusia);

  Teksti t;
  t << s.txtKasvilaji << u' ' << QStringView(l.siemen.lajike0.str()).trimmed()
    << QLatin1String(". |");
  // Here the unit follows each amount directly, so no closing test is needed as in the cereal
  // text.
  if (s.lanInd != 0)
    t << nimi(l.lannoitteet, s.lanInd) << maara(s.lanKg) << QLatin1String(" kg/ha. ");
  else
    t << kEiVakil;
  if (s.lan2Ind != 0)
    t << nimi(l.lannoitteet, s.lan2Ind) << maara(s.lan2Kg) << QLatin1String(" kg/ha");
  lanta(t, s.lannanKaytto, l.lannat);
  return t.valmis();
}

QString paivitaNurmiYhteenveto(PlanSummaries& y, const tNurmiSuunnitelma& s,
                               const YhteenvedonLahteet& l, std::int16_t& rivi) {
  tNurmiYhteenveto r;
  taytaYhteiset(r, s, l);
  taytaPaikat(r, s);
  r.txtKasvilaji = s.txtKasvilaji;
  r.optTuotantomuoto = s.optTuotantomuoto;
  rivi = kirjoitaRivi(y.nurmi, std::move(r), l, y.vainUusia);

  const bool perustetaan = s.iPerustaminenSyksylla > 0 || s.iPerustaminenKesalla > 0;
  const int kerrat = s.korjuukerrat;
  Teksti t;
  t << (s.optTuotantomuoto == 0   ? QStringLiteral("S.rehu. |")
        : s.optTuotantomuoto == 1 ? QStringLiteral("Laidun. |")
                                  : QStringLiteral("K.heinä. |"));
  if (s.lan1Ind != 0)
    paikka(t, l.lannoitteet, s.lan1Ind, s.lan1Kg);
  else
    t << kEiVakilPaikka;
  // The harvest count decides which empty slots are mentioned: the second from one harvest up, the
  // third at exactly two. With perustetaan a filled slot is shown whatever the count. For example,
  // with one harvest and no perustetaan a filled third slot is left out, and an empty second one
  // reads "Ei väkil.".
  if ((kerrat > 0 || perustetaan) && s.lan2Ind != 0)
    paikka(t, l.lannoitteet, s.lan2Ind, s.lan2Kg);
  else if (kerrat > 0)
    t << kEiVakilPaikka;
  if ((kerrat == 2 || perustetaan) && s.lan3Ind != 0)
    paikka(t, l.lannoitteet, s.lan3Ind, s.lan3Kg);
  else if (kerrat == 2)
    t << kEiVakilPaikka;
  lopetaPaikat(t, l.lannoitteet, s);
  lanta(t, s.lannanKaytto, l.lannat);
  return t.valmis();
}

QString paivitaMarjaYhteenveto(PlanSummaries& y, const tMarjaSuunnitelma& s,
                               const YhteenvedonLahteet& l, std::int16_t& rivi) {
  tMarjaYhteenveto r;
  taytaYhteiset(r, s, l);
  taytaPaikat(r, s);
  r.txtKasvinNimi = s.txtKasvinNimi;
  rivi = kirjoitaRivi(y.marja, std::move(r), l, y.vainUusia);

  Teksti t;
  t << QStringView(s.txtKasvinNimi).trimmed() << QLatin1String(" |");
  // The first slot writes something in either case, which gives lopetaPaikat a separator to cut;
  // the empty second and third slots are passed over in silence.
  if (s.lan1Ind != 0)
    paikka(t, l.lannoitteet, s.lan1Ind, s.lan1Kg);
  else
    t << kEiVakilPaikka;
  if (s.lan2Ind != 0) paikka(t, l.lannoitteet, s.lan2Ind, s.lan2Kg);
  if (s.lan3Ind != 0) paikka(t, l.lannoitteet, s.lan3Ind, s.lan3Kg);
  lopetaPaikat(t, l.lannoitteet, s);
  lanta(t, s.lannanKaytto, l.lannat);
  return t.valmis();
}

// The key argument is not read: the parcel comes from gLohko, so the parcel, its seed plan, its
// manure and the group's plan must be in the globals before the call. The same holds for the three
// functions below.
QString PaivitaViljaYhteenveto(std::int32_t, std::int16_t& rivi) {
  return paivitaViljaYhteenveto(gYhteenvedot, gViljaSuunnitelma, avoimenSuunnitelmanLahteet(),
                                rivi);
}
QString PaivitaNurmiYhteenveto(std::int32_t, std::int16_t& rivi) {
  return paivitaNurmiYhteenveto(gYhteenvedot, gNurmiSuunnitelma, avoimenSuunnitelmanLahteet(),
                                rivi);
}
QString PaivitaMuutYhteenveto(std::int32_t, std::int16_t& rivi) {
  return paivitaMuutYhteenveto(gYhteenvedot, gMuutSuunnitelma, avoimenSuunnitelmanLahteet(), rivi);
}
QString PaivitaMarjaYhteenveto(std::int32_t, std::int16_t& rivi) {
  return paivitaMarjaYhteenveto(gYhteenvedot, gMarjaSuunnitelma, avoimenSuunnitelmanLahteet(),
                                rivi);
}

// The position in koodit is the group number by which poistaYhteenvetorivi and suunniteltujenAla
// choose a table, so the order must match their cases. An unknown code gives -1.
int kasviryhmanNumero(const QString& koodi) {
  // Asked several times for each parcel as a plan opens: the length and the
  // first letter rule out the other codes before a whole comparison.
  static const QString* const koodit[] = {&kVilja, &kNurmi, &kMuut, &kMarja};
  for (int i = 0; i < 4; ++i) {
    const QString& k = *koodit[i];
    // The length is compared first, so front() is not asked of an empty koodi.
    if (koodi.size() == k.size() && koodi.front() == k.front() && koodi == k) return i;
  }
  return -1;
}

// A parcel that moves to another crop group needs poistaSuunniteltuLohko first: that function
// finds the old row by the group number stored here, which this call overwrites.
void kirjaaSuunniteltuLohko(PlanSummaries& y, std::int32_t keyLohko, const QString& koodi,
                            std::int16_t rivi, const QString& teksti) {
  auto& hakemisto = y.suunnitellut;
  size_t i = 0;
  for (size_t j = y.vainUusia ? hakemisto.size() : 1; j < hakemisto.size(); ++j)
    if (hakemisto[j].keyLohko == keyLohko) i = j;
  // Entry 0 is the placeholder, so 0 can stand for not found.
  if (i == 0) {
    hakemisto.emplace_back();
    i = hakemisto.size() - 1;
  }
  tSuunniteltuLohko& e = hakemisto[i];
  // An unknown code leaves the group number as it was.
  if (const int ryhma = kasviryhmanNumero(koodi); ryhma >= 0)
    e.iKasviryhmaNro = std::int16_t(ryhma);
  e.iYhteenvetoRivi = rivi;
  e.keyLohko = keyLohko;
  e.sYhteenvetoTeksti = teksti;
}

void KirjaaSuunniteltuLohko(std::int32_t keyLohko, const QString& koodi, std::int16_t rivi,
                            const QString& teksti) {
  kirjaaSuunniteltuLohko(gYhteenvedot, keyLohko, koodi, rivi, teksti);
}

namespace {

template <class Rivi>
void poistaRivi(std::vector<Rivi>& rivit, std::vector<tSuunniteltuLohko>& hakemisto, int ryhma,
                std::int32_t keyLohko, clsColKaytetytLannat& kaytetyt) {
  size_t i = 1;
  while (i < rivit.size() && rivit[i].keyLohko != keyLohko) ++i;
  // A parcel without a row in this table changes neither the index nor the used manure.
  if (i >= rivit.size()) return;
  if (rivit[i].lannanKaytto > 0) kaytetyt.PoistaLohkonLannat(keyLohko);
  // The rows after the removed one move down by one, and their index entries must follow. When row
  // 2 of 4 goes, the entry with 3 becomes 2 and the one with 4 becomes 3. The rising order
  // matters: going down, the entry just changed from 4 to 3 could be matched again as row 3.
  for (size_t j = i + 1; j < rivit.size(); ++j) {
    for (size_t e = 1; e < hakemisto.size(); ++e) {
      if (hakemisto[e].iKasviryhmaNro == ryhma && hakemisto[e].iYhteenvetoRivi == int(j)) {
        hakemisto[e].iYhteenvetoRivi = std::int16_t(j - 1);
        break;
      }
    }
  }
  rivit.erase(rivit.begin() + std::ptrdiff_t(i));
}

}  // namespace

void poistaYhteenvetorivi(PlanSummaries& y, int ryhma, std::int32_t keyLohko,
                          clsColKaytetytLannat& kaytetyt) {
  switch (ryhma) {
    case 0:
      return poistaRivi(y.vilja, y.suunnitellut, ryhma, keyLohko, kaytetyt);
    case 1:
      return poistaRivi(y.nurmi, y.suunnitellut, ryhma, keyLohko, kaytetyt);
    case 2:
      return poistaRivi(y.muut, y.suunnitellut, ryhma, keyLohko, kaytetyt);
    case 3:
      return poistaRivi(y.marja, y.suunnitellut, ryhma, keyLohko, kaytetyt);
    default:
      return;
  }
}

void FRMPoistaViljatMtrsta(std::int32_t keyLohko) {
  poistaYhteenvetorivi(gYhteenvedot, 0, keyLohko, gKaytetytLannat);
}
void FRMPoistaNurmetMtrsta(std::int32_t keyLohko) {
  poistaYhteenvetorivi(gYhteenvedot, 1, keyLohko, gKaytetytLannat);
}
void FRMPoistaMuutMtrsta(std::int32_t keyLohko) {
  poistaYhteenvetorivi(gYhteenvedot, 2, keyLohko, gKaytetytLannat);
}

void poistaSuunniteltuLohko(PlanSummaries& y, std::int32_t keyLohko,
                            clsColKaytetytLannat& kaytetyt) {
  auto& hakemisto = y.suunnitellut;
  for (size_t i = 1; i < hakemisto.size(); ++i) {
    if (hakemisto[i].keyLohko != keyLohko) continue;
    // The row goes first, because its group number is read from the entry that is erased next.
    poistaYhteenvetorivi(y, hakemisto[i].iKasviryhmaNro, keyLohko, kaytetyt);
    hakemisto.erase(hakemisto.begin() + std::ptrdiff_t(i));
    return;
  }
}

void PoistaSuunniteltuLohko(std::int32_t keyLohko) {
  poistaSuunniteltuLohko(gYhteenvedot, keyLohko, gKaytetytLannat);
}

std::int16_t SuunnitelmienLkm() {
  // The placeholder is not counted. The test for an empty vector keeps the unsigned subtraction
  // from wrapping below 0.
  return std::int16_t(gSuunnitellutLohkot.empty() ? 0 : gSuunnitellutLohkot.size() - 1);
}

// The pointer leads into the vector, so it holds only until entries are added or removed; null
// means the parcel is not in the index.
const tSuunniteltuLohko* suunniteltuLohko(const PlanSummaries& y, std::int32_t keyLohko) {
  for (size_t i = 1; i < y.suunnitellut.size(); ++i)
    if (y.suunnitellut[i].keyLohko == keyLohko) return &y.suunnitellut[i];
  return nullptr;
}

namespace {
template <class Rivi>
float ala(const std::vector<Rivi>& rivit, int i) {
  // A row number outside the table, or 0 for the placeholder, counts as no area.
  return i >= 1 && i < int(rivit.size()) ? rivit[size_t(i)].Pala : 0.0f;
}
}  // namespace

// Sums by way of the index, so a row adds its area only when an entry points to it.
float suunniteltujenAla(const PlanSummaries& y) {
  float summa = 0;
  for (size_t i = 1; i < y.suunnitellut.size(); ++i) {
    const tSuunniteltuLohko& e = y.suunnitellut[i];
    switch (e.iKasviryhmaNro) {
      case 0:
        summa += ala(y.vilja, e.iYhteenvetoRivi);
        break;
      case 1:
        summa += ala(y.nurmi, e.iYhteenvetoRivi);
        break;
      case 2:
        summa += ala(y.muut, e.iYhteenvetoRivi);
        break;
      case 3:
        summa += ala(y.marja, e.iYhteenvetoRivi);
        break;
      default:
        break;
    }
  }
  return summa;
}

QString SuunniteltujenAlaYhteensa() {
  return text::format(suunniteltujenAla(gYhteenvedot), QStringLiteral("0.00"));
}

}  // namespace ralvo
