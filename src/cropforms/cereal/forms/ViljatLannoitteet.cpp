// SPDX-License-Identifier: MIT
// The cereal window's fertilizer boxes, fill and store, wired to the
// fertilizer choice, the hand setting and the plan record.
#include <QCheckBox>
#include <QLabel>
#include <QString>
#include <algorithm>
#include <cmath>

#include "cropforms/cereal/ViljaLannoitteet.h"
#include "cropforms/cereal/ViljaTallennus.h"
#include "cropforms/cereal/forms/Viljat.h"
#include "cropforms/frame/CropPlanBinding.h"
#include "cropforms/frame/CropPlanningFrame.h"
#include "cropforms/frame/CropPlanningWindow.h"
#include "frame/forms/SijoitaOhi.h"
#include "plandb/tViljaSuunnitelma.h"
#include "planwindow/PlanningFlags.h"
#include "platform/ui/BoxPlacement.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "rules/forms/LannoitteenValinta.h"
#include "rules/forms/frmMaaraaLannoite.h"

namespace ralvo {
namespace {

bool viljanValintaHyvaksytty() {
  return gLomakeHyvaksytty == -1;
}

// The window's columns of figures, which the fertilizer choice fills: it
// stands beside them, where the user sees what it is to fill.
std::vector<const QWidget*> lukuruudukko(const Viljat& w) {
  std::vector<const QWidget*> osat;
  for (const auto& sarake : {w.KasvilajiKg, w.EsikasviKg, w.LantaKg, w.lblSaanti})
    osat.insert(osat.end(), sarake.begin(), sarake.end());
  for (const auto& sarake : {w.lblEuKasvilaji, w.lblEuEsikasvi, w.lblEuLanta, w.lblEuSaanti})
    osat.insert(osat.end(), sarake.begin(), sarake.end());
  osat.insert(osat.end(),
              {w.TotN, w.TotP, w.TotK, w.TotNsyys, w.lblEuN, w.lblEuP, w.lblEuSyysN, w.txtEdVuodenN,
               w.txtEdVuodenP, w.txtEdVuodenK, w.txtSeurVuodenN, w.txtseurVuodenP, w.txtSeurVuodenK,
               w.lblSeurVuodenEuN, w.lblSeurVuodenEuP});
  return osat;
}

// An accepted fertilizer cancels the manure-P exception; the information
// shows over the window as it will be stored (the fertilizer, the box
// unticked and the figures they leave), so the next-year figures are
// computed before it rather than after.
void peruPoikkeusNakyvasti(Viljat& w) {
  tViljaTila& t = w.tila();
  const bool kerrotaan = PeruutaLannanPPoikkeus(t, false) == -1 && t.lblEuLanta[1] != 0;
  LaskeSiirtyvatRavinteet(t);
  if (!kerrotaan) return;
  w.paivita();
  // The information is about the P of both columns, the exception's box and
  // the fertilizer: they stay in sight beside it.
  const ui::BoxPlacement ohiPsarakkeista([&w](QWidget* laatikko) {
    SijoitaOsienOhi(laatikko, {w.KasvilajiKg[1], w.lblVoimaperaisyys[1], w.LantaKg[1], w.TotP,
                               w.lblSaanti[1], w.lblEuKasvilaji[1], w.lblEuVoimaperaisyys[1],
                               w.txtEdVuodenEuP, w.lblEuLanta[1], w.lblEuP, w.lblEuSaanti[1],
                               w.lblSeurVuodenEuP, w.chkSalli15kgLannanP, w.lblLannoite});
  });
  ui::information(LannanPPoikkeusPeruttu());
}

}  // namespace

void valitseViljanLannoite1(Viljat& w) {
  tViljaTila& t = w.tila();
  if (t.kasvi == 0) {
    ui::warning(QStringLiteral("Kasvia ei ole valittu."));
    t.chkLannoite = false;
    return;
  }
  const tEnnenValintaa vaihe = EnnenLannoitteenValintaa(t);
  if (vaihe != tEnnenValintaa::Valitse) {
    const bool kylla = ui::question(EnnenValintaaKysymys(vaihe)) == ui::Yes;
    if (vaihe == tEnnenValintaa::VainToinen) {
      const tVainToinen p = VainToisenPyynto(t);
      if (!kylla || p.paikka < 0) {
        t.chkLannoite = kylla;
        return;
      }
      gLannoitevalinta = {};
      gLannoitevalinta.kasvi = QStringLiteral("vilja");
      gLannoitevalinta.N = p.N;
      gLannoitevalinta.P = p.P;
      gLannoitevalinta.K = p.K;
      LannoitteenValinta::NaytaLannoitteenValinta(0, 0, 0, &w, lukuruudukko(w));
      if (!viljanValintaHyvaksytty()) {
        t.chkLannoite = false;
        return;
      }
      AsetaVainToinen(t, p, int(gLannoitevalinta.N), gLannoitevalinta.P);
      peruPoikkeusNakyvasti(w);
      EnnakoiViljanVarastot();
      return;
    }
    if (!kylla) {
      // "Too small" answered No goes on to the choice.
      if (vaihe != tEnnenValintaa::Merkityksetön) {
        t.chkLannoite = false;
        return;
      }
    } else {
      EiLannoitetta1(t);
      LaskeSiirtyvatRavinteet(t);
      return;
    }
  }
  gLannoitevalinta = {};
  gLannoitevalinta.kasvi = t.syysvilja ? QStringLiteral("syysvilja") : QStringLiteral("vilja");
  gLannoitevalinta.N = float(t.syysvilja ? t.TotNsyys : t.TotN);
  gLannoitevalinta.P = float(t.TotP);
  gLannoitevalinta.K = float(t.TotK);
  if (t.syysvilja) {
    gLannoitevalinta.kevatN = float(t.TotN);
    LannoitteenValinta::NaytaLannoitteenValinta(t.lblEuSyysN, t.lblEuP, t.lblEuN, &w,
                                                lukuruudukko(w));
  } else {
    int nRaja = t.lblEuN, pRaja = t.lblEuP;
    if (t.chk2Lannoite) {
      nRaja = std::max(0, pyoristaYlos(t.lblEuN - PaikanRavinneLukuna(1, 0)));
      pRaja = std::max(0, pyoristaYlos(t.lblEuP - PaikanRavinneLukuna(1, 1)));
    }
    LannoitteenValinta::NaytaLannoitteenValinta(nRaja, pRaja, t.lblEuSyysN, &w, lukuruudukko(w));
  }
  if (!viljanValintaHyvaksytty()) {
    t.chkLannoite = false;
    LaskeSiirtyvatRavinteet(t);
    return;
  }
  const tLannoitevalinta& v = gLannoitevalinta;
  gValittuLannoite[0] = std::int16_t(v.N);
  gValittuLannoiteKg[0] = v.P;
  if (t.syysvilja) {
    gValittuLannoite[1] = std::int16_t(v.kevatN);
    gValittuLannoiteKg[1] = v.kevatKg;
  } else if (!t.chk2Lannoite) {
    TyhjennaLannoitepaikka(1);
  }
  t.lblLannoite = LannoitteenTeksti(gValittuLannoite[0], gValittuLannoiteKg[0], t.syysvilja,
                                    gValittuLannoite[1], gValittuLannoiteKg[1]);
  EnnakoiViljanVarastot();
  peruPoikkeusNakyvasti(w);
}

void valitseViljanLannoite2(Viljat& w) {
  tViljaTila& t = w.tila();
  if (t.syysvilja) {
    ui::information(QStringLiteral("Täydennyslannoite voidaan valita vain kevätviljoille."));
    t.chk2Lannoite = false;
    return;
  }
  if (t.kasvi == 0) {
    ui::warning(QStringLiteral("Kasvia ei ole valittu."));
    t.chk2Lannoite = false;
    TyhjennaLannoitepaikka(1);
    return;
  }
  const auto vastaus = frmMaaraaLannoite::NaytaMaaraaLannoite(false, std::nullopt, &w);
  if (!vastaus) {
    t.chk2Lannoite = false;
    return;
  }
  AsetaLannoite2(t, vastaus->pubKevatlanInd, float(vastaus->pubKevatKg));
  peruPoikkeusNakyvasti(w);
}

void tallennaViljat(Viljat& w) {
  tViljaSuunnitelma& s = gViljaSuunnitelma;
  // A new plan starts from an empty record, not from the one read last.
  if (gKorjaustila != 1) s = tViljaSuunnitelma{};
  TallennaFrmViljat(w.tila(), s);
}

void taytaViljat(Viljat& w) {
  // A fresh state with the plan window's settings; the manure entries read
  // with the plan stay.
  tViljaTila& t = w.tila();
  tViljaTila uusi;
  KopioiAsetukset(t, uusi);
  t = uusi;
  TaytaFrmViljat(gViljaSuunnitelma, t);
  w.asetaOtsikko(ViljatOtsikko());
  AsetaIkkunanHivenet(w, t.hivenet);
  w.paivita();
}

}  // namespace ralvo
