// SPDX-License-Identifier: MIT
#include "plandb/clsColLohkonNaytteet.h"

#include <algorithm>
#include <limits>

#include "platform/ui/MessageBox.h"

namespace ralvo {

namespace {

// The runtime's descriptions of the errors these operations meet.
const char* const kAlueenUlkopuolella = "Indeksi on alueen ulkopuolella";
const char* const kEiAsetettu = "Objektimuuttujaa ei ole asetettu";
const char* const kYlivuoto = "Ylivuoto";

// Only shows the box; the calling method still has to return its own failure value. An empty
// description shows nothing.
void naytaVirhe(const QString& kuvaus) {
  if (kuvaus.isEmpty()) return;
  ui::messageBox(QStringLiteral("Virhe: ") + kuvaus, ui::Buttons::Ok, ui::Icon::Warning);
}

// Takes the wide type so that the range is tested before the value is narrowed; after a cast the
// overflow would no longer show.
bool mahtuu16(long long n) {
  return n >= std::numeric_limits<std::int16_t>::min() &&
         n <= std::numeric_limits<std::int16_t>::max();
}

}  // namespace

// The list shares the sample with the caller, so a later change through either reference is seen
// by both. Refusing null here is what lets the other methods use every element without a check.
bool clsColLohkonNaytteet::LisaaNayte(const NayteRef& pNayte) {
  if (!pNayte) {
    naytaVirhe(QString::fromUtf8(kEiAsetettu));
    return false;
  }
  naytteet_.push_back(pNayte);
  return true;
}

// Builds a new sample from single values and hands it to LisaaNayte. The number within the parcel
// is stored as given, without looking for another sample that already has it.
bool clsColLohkonNaytteet::LisaaNayteArvoina(
    std::int32_t pFKeyLohko, std::int32_t pNroLohkolla, bool pOnPaanayte, const QString& pNumero,
    const QString& pTunniste, std::int16_t pMkerPaks, const QString& pMultavuus,
    const QString& pMaalaji, const QString& pMaalEtuliite, const QString& pJankonMaalaji,
    double pJankonpH, const QString& pPHarvo, const QString& pPh, const QString& pCaPit,
    const QString& pCa, const QString& pPPit, const QString& pP, const QString& pKPit,
    const QString& pK, const QString& pMgPit, const QString& pMg, const QString& pCuPit,
    const QString& pCu, const QString& pBPit, const QString& pB, const QString& pMnPit,
    const QString& pMn, const QString& pZnPit, const QString& pZn) {
  auto n = std::make_shared<clsViljavuusnayte>();
  // Each text keeps its leftmost characters up to the width of its column.
  const auto pitoisuus = [](const QString& s) { return s.left(4); };
  const auto luokka = [](const QString& s) { return s.left(12); };
  n->naytFkeyLohko = pFKeyLohko;
  n->naytNroLohkolla = pNroLohkolla;
  n->naytOnPaanayte = pOnPaanayte;
  n->naytNumero = pNumero.left(10);
  n->naytTunniste = pTunniste.left(20);
  n->naytmKerPaks = pMkerPaks;
  n->naytMultavuus = pMultavuus.left(19);
  n->naytMaalaji = pMaalaji.left(25);
  n->naytMaalEtuliite = pMaalEtuliite.left(14);
  n->naytJankonMaalaji = pJankonMaalaji.left(25);
  n->naytJankonpH = pJankonpH;
  // The concentration texts are cut, not rounded: "12.38" is kept as "12.3". Shorter texts stay
  // whole.
  n->naytpHarvo = pitoisuus(pPHarvo);
  n->naytpH = luokka(pPh);
  n->naytCaPit = pitoisuus(pCaPit);
  n->naytCa = luokka(pCa);
  n->naytPPit = pitoisuus(pPPit);
  n->naytP = luokka(pP);
  n->naytKPit = pitoisuus(pKPit);
  n->naytK = luokka(pK);
  n->naytMgPit = pitoisuus(pMgPit);
  n->naytMg = luokka(pMg);
  n->naytCuPit = pitoisuus(pCuPit);
  n->naytCu = luokka(pCu);
  n->naytBPit = pitoisuus(pBPit);
  n->naytB = luokka(pB);
  n->naytMnPit = pitoisuus(pMnPit);
  n->naytMn = luokka(pMn);
  n->naytZnPit = pitoisuus(pZnPit);
  n->naytZn = luokka(pZn);
  return LisaaNayte(n);
}

// Goes by position in the list, from 1, not by naytNroLohkolla; the two can differ after a
// removal. The reference returned is to the listed sample itself, so changes made through it show
// in the list.
NayteRef clsColLohkonNaytteet::LueNayteIndeksilla(std::int32_t pNaytteenIndeksi) const {
  // The test for less than 1 also keeps 0 from reaching the subtraction below, where it would wrap
  // round to a huge index.
  if (pNaytteenIndeksi < 1 || std::size_t(pNaytteenIndeksi) > naytteet_.size()) {
    naytaVirhe(QString::fromUtf8(kAlueenUlkopuolella));
    return nullptr;
  }
  return naytteet_[std::size_t(pNaytteenIndeksi) - 1];
}

// Goes by naytNroLohkolla, and a miss shows a box as well as returning null. Use
// OnkoJoukossaNaytettaNro to ask without a box.
NayteRef clsColLohkonNaytteet::LueNayteJarjestysNrolla(std::int32_t pNaytteenJarjestysNro) const {
  NayteRef loytynyt;
  for (const NayteRef& n : naytteet_)
    if (n->naytNroLohkolla == pNaytteenJarjestysNro) loytynyt = n;  // the last match
  if (!loytynyt) naytaVirhe(QStringLiteral("Ei näytteitä."));
  return loytynyt;
}

// Removes the first sample with the number, while LueNayteJarjestysNrolla returns the last: with
// numbers 1, 2, 2 this takes the second sample and the lookup finds the third. The others keep
// their numbers, so removing 2 from 1, 2, 3 leaves 1, 3 until NumeroiNaytteet is called.
bool clsColLohkonNaytteet::PoistaNayte(std::int32_t pNaytteenNro) {
  const auto it = std::find_if(naytteet_.begin(), naytteet_.end(), [&](const NayteRef& n) {
    return n->naytNroLohkolla == pNaytteenNro;
  });
  if (it == naytteet_.end()) return false;
  naytteet_.erase(it);
  return true;
}

// Drops only the list's own references; a sample still held elsewhere lives on.
bool clsColLohkonNaytteet::PoistaKaikkiNaytteet() {
  naytteet_.clear();
  return true;
}

std::int16_t clsColLohkonNaytteet::naytteidenLkm() const {
  const long long n = static_cast<long long>(naytteet_.size());
  // A count too large for 16 bits is returned as 0, without a box.
  return mahtuu16(n) ? std::int16_t(n) : std::int16_t(0);
}

bool clsColLohkonNaytteet::OnkoJoukossaNaytettaNro(std::int32_t pJarjNumero) const {
  return std::any_of(naytteet_.begin(), naytteet_.end(),
                     [&](const NayteRef& n) { return n->naytNroLohkolla == pJarjNumero; });
}

// Numbers follow list positions, so 1, 3, 7 become 1, 2, 3. The samples are changed in place, and
// a number remembered from before may now mean another sample.
void clsColLohkonNaytteet::NumeroiNaytteet() {
  std::int32_t nro = 0;
  for (const NayteRef& n : naytteet_) n->naytNroLohkolla = ++nro;
}

bool clsColLohkonNaytteet::TeePaanayteNayteestaNroX(std::int32_t pNaytteenNro) {
  bool loytyi = false;
  for (const NayteRef& n : naytteet_) {
    // Sets the mark on a match and clears it on all others in the same pass, so an earlier main
    // sample needs no separate step. When no number matches, every mark is already cleared by the
    // time the box appears.
    n->naytOnPaanayte = n->naytNroLohkolla == pNaytteenNro;
    loytyi = loytyi || n->naytOnPaanayte;
  }
  if (!loytyi)
    ui::messageBox(QStringLiteral("Virhe päänäytettä määrättäessä."), ui::Buttons::Ok,
                   ui::Icon::Warning);
  return loytyi;
}

std::int16_t clsColLohkonNaytteet::SuurinNaytteenNro() const {
  // Starting from 0 makes an empty list give 0, and negative numbers never win. The wide type lets
  // a 32-bit number be compared with the 16-bit limit before narrowing.
  long long suurin = 0;
  for (const NayteRef& n : naytteet_) suurin = std::max<long long>(suurin, n->naytNroLohkolla);
  if (!mahtuu16(suurin)) {
    naytaVirhe(QString::fromUtf8(kYlivuoto));
    return 0;
  }
  return std::int16_t(suurin);
}

// Copies the sample's values, not the reference, so the target can be edited without touching the
// list. A position out of range leaves the target as it was and shows nothing.
bool clsColLohkonNaytteet::KopioiJoukosta(std::int16_t pKopioitavanInd,
                                          clsViljavuusnayte& pKohdeNayte) const {
  if (pKopioitavanInd < 1 || std::size_t(pKopioitavanInd) > naytteet_.size()) return false;
  pKohdeNayte = *naytteet_[std::size_t(pKopioitavanInd) - 1];
  return true;
}

bool clsColLohkonNaytteet::LueNayteArvoina(
    std::int32_t pNaytteenNro, std::int16_t& pMkerPaks, QString& pMultavuus, QString& pMaalaji,
    QString& pMaalEtuliite, QString& pJankonMaalaji, double& pJankonpH, QString& pPHarvo,
    QString& pPh, QString& pCaPit, QString& pCa, QString& pPPit, QString& pP, QString& pKPit,
    QString& pK, QString& pMgPit, QString& pMg, QString& pCuPit, QString& pCu, QString& pBPit,
    QString& pB, QString& pMnPit, QString& pMn, QString& pZnPit, QString& pZn) const {
  // The lookup has already shown its box when this is null, and the arguments keep what the caller
  // put in them. The parcel key, the main sample mark, naytNumero and naytTunniste are not among
  // the values handed back.
  const NayteRef n = LueNayteJarjestysNrolla(pNaytteenNro);
  if (!n) return false;
  pMkerPaks = n->naytmKerPaks;
  pMultavuus = n->naytMultavuus;
  pMaalaji = n->naytMaalaji;
  pMaalEtuliite = n->naytMaalEtuliite;
  pJankonMaalaji = n->naytJankonMaalaji;
  pJankonpH = n->naytJankonpH;
  pPHarvo = n->naytpHarvo;
  pPh = n->naytpH;
  pCaPit = n->naytCaPit;
  pCa = n->naytCa;
  pPPit = n->naytPPit;
  pP = n->naytP;
  pKPit = n->naytKPit;
  pK = n->naytK;
  pMgPit = n->naytMgPit;
  pMg = n->naytMg;
  pCuPit = n->naytCuPit;
  pCu = n->naytCu;
  pBPit = n->naytBPit;
  pB = n->naytB;
  pMnPit = n->naytMnPit;
  pMn = n->naytMn;
  pZnPit = n->naytZnPit;
  pZn = n->naytZn;
  return true;
}

// Returns the number of the first marked sample, not its position; 0 means that none is marked.
std::int32_t clsColLohkonNaytteet::MikaOnPaanayte() const {
  for (const NayteRef& n : naytteet_)
    if (n->naytOnPaanayte) return n->naytNroLohkolla;
  return 0;
}

// Appends to what the target already holds, each sample as a new object of its own. Numbers and
// main marks come along unchanged: copying 1, 2 into a list with 1, 2 gives 1, 2, 1, 2, so the
// target may need NumeroiNaytteet and a new choice of main sample.
bool clsColLohkonNaytteet::KopioJoukostaJoukkoon(clsColLohkonNaytteet& pKohdejoukko) const {
  // Positions are taken before the first append, so copying a list into
  // itself copies each sample once.
  const int lkm = naytteidenLkm();
  for (int i = 1; i <= lkm; ++i) {
    auto kopio = std::make_shared<clsViljavuusnayte>();
    if (!KopioiJoukosta(std::int16_t(i), *kopio)) return false;
    if (!pKohdejoukko.LisaaNayte(kopio)) return false;
  }
  return true;
}

std::int16_t clsColLohkonNaytteet::MontakoPaanaytetta() const {
  const long long n = std::count_if(naytteet_.begin(), naytteet_.end(),
                                    [](const NayteRef& s) { return s->naytOnPaanayte; });
  // A count that does not fit gives -1, which keeps it apart from 0 for no main sample.
  return mahtuu16(n) ? std::int16_t(n) : std::int16_t(-1);
}

}  // namespace ralvo
