// SPDX-License-Identifier: MIT
#include "app/CropWindowHooks.h"

#include "app/CerealHooks.h"
#include "cropforms/berries/forms/frmMarjat.h"
#include "cropforms/berries/forms/frmNaytaMarja.h"
#include "cropforms/berries/forms/frmOmatRavinteet.h"
#include "cropforms/cereal/forms/Viljat.h"
#include "cropforms/cereal/forms/frmNaytaVilja.h"
#include "cropforms/companions/forms/frmMikaKasvi.h"
#include "cropforms/grassland/forms/frmNaytaNurmi.h"
#include "cropforms/grassland/forms/frmNurmet.h"
#include "cropforms/othercrops/forms/frmMuut.h"
#include "cropforms/othercrops/forms/frmNaytaMuut.h"
#include "inputs/forms/ManureDialogs.h"
#include "inputs/forms/frmSyyslannat.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "planwindow/forms/frmLannoitus.h"

namespace ralvo {

namespace {

// Ties the planning windows of four crop groups to the plan window through stored callables. This
// function turns a group code into its window, and gives null for other codes.
// kytkeViljelykasviikkunat sets the shared hooks and then calls the smaller wiring functions.
// Their order matters: the grassland and berry windows take over the cereal window's autumn note
// hook, so that hook has to be set before they are wired.
CropPlanningWindow* suunnitteluikkuna(const QString& koodi) {
  if (koodi == kVilja) return &Viljat::lomake();
  if (koodi == kMuut) return &frmMuut::lomake();
  if (koodi == kNurmi) return &frmNurmet::lomake();
  if (koodi == kMarja) return &frmMarjat::lomake();
  return nullptr;
}

// The grassland window's manure buttons.
void kytkeNurmenLannat() {
  auto& k = frmNurmet::kytkennat();
  // Takes the hook as it stands now; a later change to the cereal window's hook would not reach
  // the grassland window.
  k.naytaSyyslanta = Viljat::kytkennat().naytaSyyslanta;
  k.kysyLevityskerta = [](QWidget* omistaja, int korjuut, bool perustaminen) {
    return int(MilleLannanlevityskerralle(std::int16_t(korjuut), Suunnitteluikkuna::Nurmi,
                                          perustaminen, omistaja));
  };
  k.avaaLantalomake = [](QWidget* omistaja, const tNurmenLantapyynto& p) {
    // Only a result of -1 counts as yes, so 0 and 1 both give false.
    return AvaaLantalomake(Suunnitteluikkuna::Nurmi, p.n, p.p, p.k, p.nRaja, p.pRaja,
                           p.levityskerta, omistaja) == -1;
  };
  // The answer is passed on here as a yes or no, while the cereal window's hook of the same name
  // drops it.
  k.poistaLanta = [](QWidget* omistaja) { return NaytaPoistaLanta(omistaja) != 0; };
  k.naytaLannat = [](QWidget* omistaja) { NaytaLannat(omistaja); };
}

// The berry window's manure buttons.
void kytkeMarjanLannat() {
  auto& k = frmMarjat::kytkennat();
  k.naytaSyyslanta = Viljat::kytkennat().naytaSyyslanta;
  k.kysyLevityskerta = [](QWidget* omistaja) {
    // Berries pass a fixed 3 and no establishment, where grassland passes its own number of cuts
    // and its own flag.
    return int(MilleLannanlevityskerralle(3, Suunnitteluikkuna::Marjat, false, omistaja));
  };
  k.avaaLantalomake = [](QWidget* omistaja, const tKerranLantapyynto& p) {
    return AvaaLantalomake(Suunnitteluikkuna::Marjat, p.n, p.p, p.k, p.nRaja, p.pRaja,
                           p.levityskerta, omistaja) == -1;
  };
  k.poistaLanta = [](QWidget* omistaja) { return NaytaPoistaLanta(omistaja) != 0; };
  k.naytaLannat = [](QWidget* omistaja) { NaytaLannat(omistaja); };
  // The owner argument is left unused, because the dialog takes the berry window itself.
  k.omaNPK = [](QWidget*) { frmOmatRavinteet::NaytaOmaNPK(frmMarjat::lomake()); };
}

}  // namespace

void kytkeViljelykasviikkunat() {
  auto& k = suunnitelmaikkunanKytkennat();
  k.ikkunat.suunnitteluikkuna = suunnitteluikkuna;
  k.ikkunat.mikaKasvi = [] {
    // Every group has its planning window.
    return frmMikaKasvi::lomake().NaytaMikaKasvi(
        frmLannoitus::nykyinen(), [](const QString& koodi) {
          // These are the codes for which suunnitteluikkuna gives a window. Keep the two in step:
          // a code accepted here but unknown there would lead to a null window.
          return koodi == kVilja || koodi == kMuut || koodi == kNurmi || koodi == kMarja;
        });
  };
  // Extends the unload chain: the hook found here is captured by value and runs first, then the
  // crop windows and the chooser are unloaded.
  k.puraIkkunat = [muut = k.puraIkkunat] {
    if (muut) muut();
    Viljat::pura();
    frmMuut::pura();
    frmNurmet::pura();
    frmMarjat::pura();
    frmMikaKasvi::pura();
  };
  // The autumn notes are shown once the plan window has built them.
  Viljat::kytkennat().naytaSyyslanta = [](const QString& perLohTunnus) {
    // With no autumn window loaded, or its rows not yet read, the request is dropped without a
    // message.
    frmSyyslannat* syys = frmSyyslannat::ladattu();
    if (syys && syys->OnkoSyyslantarivitLuettu()) syys->NaytaPeruslohkonSyyslanta(perLohTunnus);
  };
  // The manure buttons open the manure dialogs for the cereal window.
  Viljat::kytkennat().avaaLantalomake = [](QWidget* omistaja, const tLantapyynto& p) {
    return AvaaLantalomake(Suunnitteluikkuna::Vilja, p.n, p.p, p.k, p.euN, p.euP, p.levityskerta,
                           omistaja) == -1;
  };
  Viljat::kytkennat().poistaLanta = [](QWidget* omistaja) { NaytaPoistaLanta(omistaja); };
  Viljat::kytkennat().naytaLannat = [](QWidget* omistaja) { NaytaLannat(omistaja); };
  kytkeViljanLannoitteet();
  kytkeViljanKumppanit();
  // Wraps the view hook first, and kytkeMuutKasvit then wraps the result. A kVilja parcel thus
  // fails the tests for kMuut, kNurmi and kMarja in the outer hook, goes on to the inner one and
  // opens the cereal view there.
  kytkeNaytaVilja();
  kytkeMuutKasvit();
  kytkeNurmenLannat();
  kytkeMarjanLannat();
}

void kytkeMuutKasvit() {
  auto& k = suunnitelmaikkunanKytkennat();
  // "Näytä" of a stored plan: the other crops' view; other groups go on to
  // whatever view was set before.
  k.ikkunat.naytaSuunnitelma = [muut = k.ikkunat.naytaSuunnitelma](const QString& koodi) {
    if (koodi == kMuut)
      frmNaytaMuut::NaytaMuut(frmLannoitus::nykyinen());
    else if (koodi == kNurmi)
      frmNaytaNurmi::NaytaNurmi(frmLannoitus::nykyinen());
    else if (koodi == kMarja)
      frmNaytaMarja::NaytaMarja(frmLannoitus::nykyinen());
    else if (muut)
      muut(koodi);
  };
  frmMuut::kytkennat().naytaSyyslanta = [](const QString& perLohTunnus) {
    frmSyyslannat* syys = frmSyyslannat::ladattu();
    if (syys && syys->OnkoSyyslantarivitLuettu()) syys->NaytaPeruslohkonSyyslanta(perLohTunnus);
  };
}

}  // namespace ralvo
