// SPDX-License-Identifier: MIT
#include "app/SoilCardCommands.h"

#include <QListWidget>
#include <utility>

#include "inputs/forms/Viljavuuskortti.h"
#include "inputs/forms/frmVilPalvelu.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/basTIEDOSTOT_lohkot.h"
#include "plandb/tLohko.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/forms/frmLannoitus.h"
#include "planwindow/forms/frmMuutaLohko.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/WindowStands.h"

namespace ralvo {

namespace {

// Stores the parcel of gLohko as a new parcel with its samples and lists it.
bool lisaaUusiLohko(frmLannoitus& f, std::int32_t& uusiAvain) {
  if (!f.LisaaUusiLohko()) return false;
  // Read after the add, when gLohko holds the new parcel's key.
  uusiAvain = gLohko.keyLohko;
  return true;
}

// Passes the card the same callback for both of its store steps. Each successful add overwrites
// avain, so after several adds it names the last one.
void uusi(frmLannoitus& f) {
  if (f.lista()->count() == 0)
    f.dtaKirjanpito_.lueUudelleen();
  else
    f.dtaKirjanpito_.tallenna();
  std::int32_t avain = 0;
  const auto lisaa = [&f, &avain] { return lisaaUusiLohko(f, avain); };
  // The last parcel is stored by the card's "Hyväksy", so that a failure
  // keeps the card open.
  const ui::WindowStands seisoo(&f);
  const bool lisatty = NaytaUusilleLohkoille(&f, lisaa, lisaa);
  // Key 0 is passed when the card reports no parcel added. The list is left alone if the plan
  // window went away while the card was open.
  if (seisoo) f.ValitseListanLohko(lisatty ? avain : 0);
}

// A parcel with a plan: only its name, identifiers and area change.
void muutaSuunniteltua(frmLannoitus& f) {
  const ui::WindowStands seisoo(&f);
  // Static, so the notice is shown once in a program run, not once for each parcel or plan.
  static bool ilmoitettu = false;
  if (!ilmoitettu) {
    ilmoitettu = true;
    ui::information(
        QStringLiteral("Lohkolla on jo suunnitelma. Sen viljavuusarvoja ei voida "
                       "muuttaa. Pura tarvittaessa suunnitelma."));
    // The window can go while the message is up, so f is not used after that.
    if (!seisoo) return;
  }
  // The dialog edits copies, so cancelling it leaves gLohko as it was.
  QString nimi = gLohko.Lohko;
  QString per = gLohko.perLohTunnus;
  QString kasvu = gLohko.kasvuLohTunnus;
  float ala = gLohko.Pala;
  frmMuutaLohko d(&f);
  // Only -1 means accepted; any other answer ends here with nothing stored.
  if (d.PerustietojenMuutos(nimi, per, kasvu, ala) != -1 || !seisoo) return;
  // Must be compared before gLohko.Pala is overwritten below: a change from 2.5 to 3 gives true
  // here but would give false afterwards.
  const bool alaMuuttui = ala != gLohko.Pala;
  gLohko.Lohko = nimi;
  gLohko.perLohTunnus = per;
  gLohko.kasvuLohTunnus = kasvu;
  gLohko.Pala = ala;
  // Gets only the path and the key, so the new values must already be in gLohko.
  if (!PaivitaLohko(gSuunnitelmaikkuna.pubDBPolku, gLohko.keyLohko)) {
    NaytaLevyvirhe();
    return;
  }
  f.PaivitaVapaatListanRivi(gLohko.keyLohko, gLohko.sNumeroListassa, gLohko.Lohko,
                            gLohko.kasvuLohTunnus, gLohko.Pala);
  f.PaivitaPeruslohkolista();
  if (alaMuuttui)
    ui::information(
        QStringLiteral("Pinta-alojen muutokset näkyvät tulosteissa ja varastolaskelmissa VASTA "
                       "kun suunnitelma on avattu uudelleen. Tee tarvittava muutokset muillekin "
                       "lohkoille, sulje suunnitelma ja avaa se uudelleen.") +
        QStringLiteral("\r") +
        QStringLiteral("Kalkitussuunnitelmissa kalkin kokonaismäärät eivät muutu uutta "
                       "pinta-alaa vastaaviksi. Ne on tarvittaessa tehtävä uudelleen."));
}

void muuta(frmLannoitus& f) {
  if (!f.TarkistaYksiLohkoValittuna(f.lista())) return;
  // Either key being nonzero marks a planned parcel, which gets the narrower dialog instead of the
  // card.
  if (gLohko.fKeyTamaVuosi != 0 || gLohko.fKeyKalSu != 0) {
    muutaSuunniteltua(f);
    return;
  }
  if (gLohko.keyLohko == 0) return;
  f.dtaKirjanpito_.tallenna();
  // Kept as a copy so that the store callback and the list update name the parcel the card was
  // opened for, whatever gLohko holds by then.
  const std::int32_t avain = gLohko.keyLohko;
  // Stored by the card's "Hyväksy"; a failure is told there and keeps the card open.
  const auto tallenna = [avain] { return PaivitaLohko(gSuunnitelmaikkuna.pubDBPolku, avain); };
  const ui::WindowStands seisoo(&f);
  const Kortinmuutos muutos = NaytaLohkonMuutokselle(&f, tallenna);
  if (!seisoo) return;
  // Only an accepted card goes on to the list update. One that never opened changes nothing, and a
  // cancelled one runs the list's click handling again.
  switch (muutos) {
    case Kortinmuutos::EiAvattu:
      return;
    case Kortinmuutos::Peruttu:
      f.KlikkaaVapaatListaa();
      return;
    case Kortinmuutos::Hyvaksytty:
      break;
  }
  // The row is taken out and added anew, not updated in place as for a planned parcel, so the
  // selection has to be set again at the end.
  f.PoistaVapaatListasta(avain);
  f.LisaaVapaatListaan(gLohko.sNumeroListassa, gLohko.Lohko, gLohko.kasvuLohTunnus, gLohko.Pala,
                       avain, -1, gLohko.fKeyKalSu != 0 ? -1 : 0);
  f.PaivitaPeruslohkolista();
  f.ValitseListanLohko(avain);
}

}  // namespace

void kytkeViljavuuskortti(tSuunnitelmaikkunanKytkennat& k) {
  k.komennot.insert(QStringLiteral("cmdUusi"), uusi);
  k.komennot.insert(QStringLiteral("cmdMuutaVapaa"), muuta);
  // tiedotLevylta() gives access to the card's slot itself, so assigning to the call's result
  // installs the function.
  Viljavuuskortti::tiedotLevylta() = frmVilPalvelu::NaytaKortille;
  // The laboratory's list serves every parcel of the plan and goes with it.
  k.puraIkkunat = [aiempi = std::move(k.puraIkkunat)] {
    if (aiempi) aiempi();
    frmVilPalvelu::pura();
  };
}

}  // namespace ralvo
