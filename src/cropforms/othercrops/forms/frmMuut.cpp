// SPDX-License-Identifier: MIT
#include "cropforms/othercrops/forms/frmMuut.h"
#include "cropforms/frame/forms/HiljainenAsetus.h"
#include "cropforms/frame/forms/Suodattimet.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <algorithm>

#include "cropforms/frame/CropPlanBinding.h"
#include "cropforms/frame/CropPlanNote.h"
#include "cropforms/frame/CropPlanningFrame.h"
#include "cropforms/frame/StockPreview.h"
#include "cropforms/othercrops/MuutTallennus.h"
#include "frame/PERUS.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/SijoitaOhi.h"
#include "inputs/ManureUse.h"
#include "inputs/Siemen.h"
#include "inputs/forms/ManureDialogs.h"
#include "inputs/forms/basLUOKAT_kuvakkeet.h"
#include "plandb/clsColLanta.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLohko.h"
#include "planwindow/PlanWindowHooks.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/PlanningFlags.h"
#include "planwindow/forms/frmMuistio.h"
#include "platform/text/Number.h"
#include "platform/ui/BoxPlacement.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/forms/KeyFilterEdit.h"
#include "platform/ui/forms/PlaceAside.h"
#include "platform/ui/forms/SelectOnEntry.h"
#include "rules/LANNOITA_hivenet.h"
#include "rules/LannoitteenValinta.h"
#include "rules/forms/LannoitteenValinta.h"
#include "rules/forms/frmMaaraaLannoite.h"

namespace ralvo {
namespace {

// Connects the widgets of the planning window to the state in t_. A handler changes t_, mostly
// through the free calculation functions, and then calls paivita, which redraws the widgets from
// that state. Because of this, paivita has to set values without setting off the handlers again,
// and it leaves many of the boxes alone while the user is typing in them. Before use, nollaa or
// tayta loads t_ with an empty or a stored plan. OK_Click checks the state, lets the user correct
// it, and replaces gMuutSuunnitelma only when a complete new record has been built.
constexpr int kVapaanRajat[3] = {300, 100, 250};

}  // namespace

// The controls must exist before they are wired, and paivita runs last because it writes to all of
// them.
frmMuut::frmMuut() : CropWindowShell(QStringLiteral("frmMuut"), QStringLiteral("Muut kasvit")) {
  luoOhjaimet();
  kytkeOhjaimet();
  kytkeKomennot();
  kytkeSeuralaiset();
  keskita();
  paivita();
}

frmMuut::~frmMuut() = default;

// ---------------------------------------------------------------- the interface

void frmMuut::otaAsetukset() {
  CropWindowShell::otaAsetukset();
  // The version is kept as a number because the rules and a caption compare it with 5.
  t_.suunnitelmanVersio = int(text::val(gSuunnitelmaikkuna.msSuunnitelmanVersio));
}

void frmMuut::nollaa() {
  TraceFertilization h;
  NollaaHivenlannoitus(h);
  AsetaIkkunanHivenet(*this, h);
  otaAsetukset();
  NollaaFrmMuut(t_);
  imgKuvakkeet->aseta();
  // The record's justification texts and note are emptied together with the window's own note, so
  // nothing from the plan read before shows up in the new one.
  gMuutSuunnitelma.txtEuSeliteN.clear();
  gMuutSuunnitelma.txtEuSeliteP.clear();
  gMuutSuunnitelma.txtMuistilappu.clear();
  muistilappu_.clear();
  setWindowTitle(MuutOtsikko());
  shaKorostaLanta->hide();
  SSTab1->setCurrentIndex(0);
  paivita();
}

void frmMuut::tayta() {
  otaAsetukset();
  const tMuutSuunnitelma& s = gMuutSuunnitelma;
  // Fills t_ from the record and returns the note, which the window keeps outside t_.
  muistilappu_ = TaytaFrmMuut(s, t_);
  imgKuvakkeet->aseta();
  AsetaIkkunanHivenet(*this, HivenetTietueesta(s));
  // The caption is made from the window's trace values, so they must be set on the line above
  // first.
  t_.lblHivenet = t_.chkHivenet ? NaytaHivenlannoitus(IkkunanHivenet(*this)) : QStringLiteral("-");
  setWindowTitle(MuutOtsikko());
  SSTab1->setCurrentIndex(0);
  paivita();
}

// Sets a box by its object name. Last year's corrections go into t_ as well, because paivita would
// otherwise see a different number there and write the old one back.
void frmMuut::asetaTeksti(const QString& ohjain, const QString& teksti) {
  const int arvo = lukuTekstista(teksti);
  for (int i = 0; i < 3; ++i)
    if (ohjain == txtEdVuodenKorjaus[i]->objectName()) t_.txtEdVuodenKorjaus[i] = arvo;
  for (int i = 0; i < 2; ++i)
    if (ohjain == txtEdVuodenEuKorjaus[i]->objectName()) t_.txtEdVuodenEuKorjaus[i] = arvo;
  if (auto* e = findChild<QLineEdit*>(ohjain)) asetaHiljaa(e, teksti);
}

void frmMuut::asetaTagi(const QString&, const QString&) {}

// ---------------------------------------------------------------- showing the state

void frmMuut::naytaArvo(const char* nimi, const QString& teksti) {
  QLabel* l = arvot_.value(QLatin1String(nimi));
  // A name without a label is passed over, and an unchanged text is not set again.
  if (l && l->text() != teksti) l->setText(teksti);
}

// Shows t_ as it stands and calculates no needs itself, so it can be called after any change.
// Handlers must finish changing t_ before they call it.
void frmMuut::paivita() {
  const tMuutTila& t = t_;
  {
    // Selecting a row in code would otherwise run the crop handlers, and choosing a crop clears
    // its data.
    const QSignalBlocker a(lstKasvi), b(lstEsikasvi);
    lstKasvi->setCurrentRow(t.kasvi);
    lstEsikasvi->setCurrentIndex(t.esikasvi);
  }
  for (int i = 0; i < 3; ++i) {
    mnuAlue[i]->setChecked(t.alue == i);
    mnuMaalajiryhma[i]->setChecked(t.maalajiryhma == i);
  }
  for (int i = 0; i < 2; ++i) {
    const QSignalBlocker hiljaa(optPerunanSatotaso[i]);
    optPerunanSatotaso[i]->setChecked(t.optPerunanSatotaso == i);
  }
  // A box being typed in is left alone here and below, so a redraw does not replace the text under
  // the cursor.
  if (!txtKasvilaji->hasFocus()) asetaHiljaa(txtKasvilaji, t.txtKasvilaji);
  txtKasvilaji->setEnabled(t.kasvilajiKaytossa);
  asetaHiljaa(txtSatotaso, t.txtSatotaso);
  // The yield is only shown here; it changes through the potato yield options or a crop reset.
  txtSatotaso->setEnabled(false);
  chkYmpP->setText(t.suunnitelmanVersio >= 5 ? QStringLiteral("Käytä N, P perustasoa")
                                             : QStringLiteral("Käytä P:n perustasoa"));
  naytaYhteisetRuudut();
  naytaPoikkeusruutu(chkSalli15kgLannanP, t.poikkeusOtsikko, t.salliKaytossa,
                     LannanPPoikkeusHyodyton(t));
  for (int i = 1; i <= 3; ++i) {
    asetaHiljaa(chkErikoislannoite[i], t.chkErikoislannoite[i]);
    chkErikoislannoite[i]->setEnabled(t.erikoisKaytossa[i]);
  }
  for (int i = 0; i < 3; ++i) {
    const QString n = QString::number(i);
    naytaArvo(qPrintable(QStringLiteral("lblKasvi_") + n), strTeksti(t.lblKasvi[i]));
    naytaArvo(qPrintable(QStringLiteral("lblEsikasvi_") + n), korjausTeksti(t.lblEsikasvi[i]));
    naytaArvo(qPrintable(QStringLiteral("lblLanta_") + n), korjausTeksti(t.lblLanta[i]));
    naytaArvo(qPrintable(QStringLiteral("lblSaanti_") + n), saantiTeksti(t.lblSaanti[i]));
    if (!txtVapaa[i]->hasFocus()) asetaHiljaa(txtVapaa[i], QString::number(t.txtVapaa[i]));
    txtVapaa[i]->setEnabled(t.vapaaKaytossa);
    if (!txtSumma[i]->hasFocus()) asetaHiljaa(txtSumma[i], QString::number(t.txtSumma[i]));
    // Rewritten only when the number differs, so another way of writing the same number stays as
    // the user typed it.
    if (!txtEdVuodenKorjaus[i]->hasFocus() &&
        lukuTekstista(txtEdVuodenKorjaus[i]->text()) != t.txtEdVuodenKorjaus[i])
      asetaHiljaa(txtEdVuodenKorjaus[i], edVuodenTeksti(t.txtEdVuodenKorjaus[i]));
  }
  for (int i = 0; i < 2; ++i) {
    const QString n = QString::number(i);
    naytaArvo(qPrintable(QStringLiteral("lblEuKasvilaji_") + n), strTeksti(t.lblEuKasvilaji[i]));
    naytaArvo(qPrintable(QStringLiteral("lblEuEsikasvi_") + n), korjausTeksti(t.lblEuEsikasvi[i]));
    naytaArvo(qPrintable(QStringLiteral("lblEuLanta_") + n), korjausTeksti(t.lblEuLanta[i]));
    naytaArvo(qPrintable(QStringLiteral("lblEuSaanti_") + n), saantiTeksti(t.lblEuSaanti[i]));
    naytaArvo(qPrintable(QStringLiteral("lblEuSumma_") + n),
              i == 1 && t.pRajaLukematon ? QStringLiteral("?") : strTeksti(t.lblEuSumma[i]));
    if (!txtEuVapaa[i]->hasFocus()) asetaHiljaa(txtEuVapaa[i], QString::number(t.txtEuVapaa[i]));
    txtEuVapaa[i]->setEnabled(t.vapaaKaytossa);
    if (!txtEdVuodenEuKorjaus[i]->hasFocus() &&
        lukuTekstista(txtEdVuodenEuKorjaus[i]->text()) != t.txtEdVuodenEuKorjaus[i])
      asetaHiljaa(txtEdVuodenEuKorjaus[i], edVuodenTeksti(t.txtEdVuodenEuKorjaus[i]));
  }
  // While the manure-P exception sets the limit, its amount stands in the
  // crop's place: the column adds up to it.
  if (LannanPPoikkeusKaytossa(t))
    naytaArvo("lblEuKasvilaji_1",
              strTeksti(MuunPRaja(t) - t.txtEdVuodenEuKorjaus[1] - t.txtEuVapaa[1]));
  naytaArvo("lblSatotasokorjaus", korjausTeksti(t.lblSatotasokorjaus));
  naytaArvo("lblEuSatotasokorjaus", korjausTeksti(t.lblEuSatotasokorjaus));
  naytaArvo("lblNtarkennus", korjausTeksti(t.lblNtarkennus));
  naytaArvo("lblEuNtarkennus", korjausTeksti(t.lblEuNtarkennus));
  naytaArvo("lblTarkennuksenTyyppi", QString::number(t.tarkennuksenTyyppi));
  naytaArvo("lblAnalyysi", QString::number(t.analyysi));
  naytaArvo("lblNAnalyysinSelite", t.analyysinSelite);
  arvot_.value(QStringLiteral("lblNAnalyysinSelite"))->setVisible(t.tarkennuksenTyyppi != 0);
  naytaArvo("lblSeurVuodenEuN", siirtyvaTeksti(t.lblSeurVuodenEuN));
  naytaArvo("lblSeurVuodenEuP",
            t.pRajaLukematon ? QStringLiteral("?") : siirtyvaTeksti(t.lblSeurVuodenEuP));
  asetaHiljaa(txtSeurVuodenN, siirtyvaTeksti(t.txtSeurVuodenN));
  asetaHiljaa(txtSeurVuodenP, siirtyvaTeksti(t.txtSeurVuodenP));
  if (!txtSeurVuodenK->hasFocus()) asetaHiljaa(txtSeurVuodenK, siirtyvaTeksti(t.txtSeurVuodenK));
  {
    // Without the blocker, setting the bar would run its handler, which cancels fertilizer 1 and
    // limits the N sum to 200. A typed sum of 250 would then be lost by a mere redraw.
    const QSignalBlocker hiljaa(scrollMuutaN);
    scrollMuutaN->setValue(t.txtSumma[0]);
  }
  // Red marks that the carried-over K is being left out, and only when there is some to leave out.
  txtEdVuodenKorjaus[2]->setStyleSheet(t.chkSiirtyvaKonNolla && t.miSiirtynytK != 0
                                           ? QStringLiteral("color: rgb(255, 0, 0);")
                                           : QString());
  const QString ymp = t.chkVaihdaYmp ? QStringLiteral("color: rgb(128, 0, 0);") : QString();
  for (QLineEdit* e : {txtSumma[0], txtSumma[1], txtSeurVuodenN, txtSeurVuodenP})
    e->setStyleSheet(ymp);
  naytaArvo("lblLantaselite", t.lblLantaselite);
  naytaArvo("lblLannoite", t.lblLannoite);
  naytaArvo("lblLannoite2", t.lblLannoite2);
  naytaArvo("lblHivenet", t.lblHivenet);
  naytaArvo("lblSiemen", t.lblSiemen);
  naytaArvo("lblKasvinsuojelu", t.lblKasvinsuojelu);
  // The show and remove buttons follow one flag, so they are enabled and disabled together.
  cmdPoistaLanta->setEnabled(t.lantaPainikkeet);
  cmdNaytaLanta->setEnabled(t.lantaPainikkeet);
  if (QWidget* on = findChild<QWidget*>(QStringLiteral("txtMuistilappuOn")))
    on->setVisible(!muistilappu_.isEmpty());
  for (int i = 0; i < 3; ++i) imgLamppu[i]->setVisible(t.lamppu[i]);
}

// ---------------------------------------------------------------- handlers

void frmMuut::lstKasvi_Click(int indeksi) {
  MuutKasvi_Click(t_, indeksi);
  paivita();
  // The cursor moves to the name box only in the active window, so a choice made from code does
  // not take the focus.
  if (t_.kasvilajiKaytossa && isVisible() && isActiveWindow()) txtKasvilaji->setFocus();
}

void frmMuut::lstEsikasvi_Click(int indeksi) {
  MuutEsikasvi_Click(t_, indeksi);
  paivita();
}

void frmMuut::chkErikoislannoite_Click(int i, bool ruksi) {
  // The qualification is needed because this member hides the free function of the same name.
  ralvo::chkErikoislannoite_Click(t_, i, ruksi);
  paivita();
}

// Runs with chkLannoite already ticked and unticks it again if the user backs out. The caller
// redraws the window.
void frmMuut::valitseLannoite1() {
  tMuutTila& t = t_;
  // Two cases can end without the selection dialog: no need at all, and a need too small to
  // matter. Answering "no" to the second goes on to the dialog, while "no" to the first unticks
  // the box.
  switch (MuutEnnenValintaa(t)) {
    case tMuutEnnenValintaa::KaikkiNolla:
      if (ui::question(QStringLiteral("Kaikkien ravinteiden tarve on 0.")) != ui::Yes) {
        t.chkLannoite = false;
        if (isVisible()) txtSumma[0]->setFocus();
        return;
      }
      MuutEiLannoitetta(t);
      LaskeSiirtyvatRavinteet(t);
      return;
    case tMuutEnnenValintaa::Merkitykseton:
      if (ui::question(QStringLiteral("Ravinnetarve on merkityksettömän pieni. Jätetäänkö "
                                      "lannoite valitsematta?")) == ui::Yes) {
        MuutEiLannoitetta(t);
        LaskeSiirtyvatRavinteet(t);
        if (isVisible()) OK->setFocus();
        return;
      }
      break;
    case tMuutEnnenValintaa::Valitse:
      break;
  }
  // The stock the choice sees: a stored plan being edited gives its own back.
  const tLannoitepaikka talletetut[] = {{gMuutSuunnitelma.lanInd, gMuutSuunnitelma.lanKg},
                                        {gMuutSuunnitelma.lan2Ind, gMuutSuunnitelma.lan2Kg}};
  // Must run before the dialog opens, so that the stock shown there already counts the stored
  // plan's own amounts as available.
  EnnakoiLannoitevarastot(gLohko.Pala, talletetut, 2);
  gLannoitevalinta = {};
  gLannoitevalinta.kasvi = QStringLiteral("vilja");
  // The same fields carry the request in and the answer out: before the dialog N, P and K hold the
  // needs, after acceptance N holds the fertilizer key and P its kilograms.
  gLannoitevalinta.N = float(t.txtSumma[0]);
  gLannoitevalinta.P = float(t.txtSumma[1]);
  gLannoitevalinta.K = float(t.txtSumma[2]);
  {
    // The block limits the hourglass to the dialog call, so the normal pointer is back before the
    // result is handled.
    ui::HourglassGuard tiimalasi;
    // The figures it changes stay in sight: the sums of the first tab or the
    // supply of the second, whichever shows.
    std::vector<const QWidget*> luvut = ui::partsOf(luvut_);
    for (const QWidget* w : ui::partsOf(tulos_)) luvut.push_back(w);
    LannoitteenValinta::NaytaLannoitteenValinta(t.lblEuSumma[0], t.lblEuSumma[1], -1, this, luvut);
  }
  // The value -1 means the dialog was accepted; anything else counts as a cancel.
  if (gLomakeHyvaksytty == -1) {
    // The key comes back as a floating-point number, so it is rounded to the nearest whole number
    // and not cut off.
    gValittuLannoite[0] = std::int16_t(std::lround(gLannoitevalinta.N));
    gValittuLannoiteKg[0] = gLannoitevalinta.P;
    t.lblLannoite = MuunLannoitteenTeksti(gValittuLannoite[0], gValittuLannoiteKg[0]);
    // The manure-P exception holds only while no fertilizer brings P, so a new choice has to test
    // whether it can stay.
    PeruutaLannanPPoikkeus(t, true);
  } else {
    t.chkLannoite = false;
  }
  LaskeSiirtyvatRavinteet(t);
}

void frmMuut::chkLannoite_Click(bool ruksi) {
  tMuutTila& t = t_;
  // Clicks are ignored while a plan is being filled in or negative amounts are being zeroed, and
  // t_ keeps its old tick.
  if (t.eiLasketa || t.siivotaan) return;
  t.chkLannoite = ruksi;
  if (ruksi && t.kasvi == muutkasvi::Kesanto) {
    ui::warning(QStringLiteral("Kesannolle ei voi valita lannoitetta."));
    t.chkLannoite = false;
  } else if (ruksi && t.kasvi == muutkasvi::Ei) {
    ui::warning(QStringLiteral("Kasvia ei ole valittu."));
    t.chkLannoite = false;
    if (isVisible()) lstKasvi->setFocus();
  } else if (ruksi) {
    valitseLannoite1();
  } else {
    // Fertilizer 2 only supplements fertilizer 1, so unticking the first empties both places.
    t.lblLannoite = QStringLiteral(" -");
    TyhjennaLannoitepaikka(0);
    TyhjennaLannoitepaikka(1);
    t.chk2Lannoite = false;
    t.lblLannoite2.clear();
    LaskeSiirtyvatRavinteet(t);
  }
  paivita();
}

void frmMuut::chk2Lannoite_Click(bool ruksi) {
  tMuutTila& t = t_;
  if (t.eiLasketa || t.siivotaan) return;
  t.chk2Lannoite = ruksi;
  if (ruksi && t.kasvi == muutkasvi::Kesanto) {
    ui::warning(QStringLiteral("Kesannolle ei voi valita lannoitetta."));
    t.chk2Lannoite = false;
    paivita();
    return;
  }
  // A ticked fertilizer 1 with key 0 means "none chosen on purpose", and that does not allow a
  // supplement.
  if (ruksi && t.chkLannoite && gValittuLannoite[0] != 0) {
    const auto vastaus = frmMaaraaLannoite::NaytaMaaraaLannoite(false, std::nullopt, this);
    // An empty answer means the dialog was cancelled, so the tick is taken back and the stored
    // choice stays untouched.
    if (vastaus) {
      gValittuLannoite[1] = vastaus->pubKevatlanInd;
      gValittuLannoiteKg[1] = float(vastaus->pubKevatKg);
      t.lblLannoite2 = MuunLannoitteenTeksti(gValittuLannoite[1], gValittuLannoiteKg[1]);
      PeruutaLannanPPoikkeus(t, true);
    } else {
      t.chk2Lannoite = false;
    }
  } else if (ruksi) {
    ui::warning(QStringLiteral("Varsinainen lannoite on valittava ennen täydennyslannoitetta."));
    t.chk2Lannoite = false;
  } else {
    TyhjennaLannoitepaikka(1);
    t.lblLannoite2.clear();
  }
  LaskeSiirtyvatRavinteet(t);
  paivita();
}

// Records "no fertilizer" as a deliberate choice: the box is ticked while its place is empty, so
// OK_Click does not ask about it again.
void frmMuut::cmdEiLannoitetta_Click(int i) {
  tMuutTila& t = t_;
  const bool tagi = t.eiLasketa;
  t.eiLasketa = true;
  TyhjennaLannoitepaikka(i);
  if (i == 0) {
    t.lblLannoite = QStringLiteral("Ei väkilannoitetta");
    t.chkLannoite = true;
  } else {
    t.lblLannoite2 = QStringLiteral("Ei väkilannoitetta");
    t.chk2Lannoite = true;
  }
  // The tag has to be back at its old value before the next call, because LaskeSiirtyvatRavinteet
  // returns at once while it is set.
  t.eiLasketa = tagi;
  LaskeSiirtyvatRavinteet(t);
  paivita();
}

// Goes from the cheap refusals to the questions and writes last, so every early return leaves the
// stored plan as it was.
void frmMuut::OK_Click() {
  tMuutTila& t = t_;
  const bool nakyva = isVisible() && isActiveWindow();
  if (t.kasvi == muutkasvi::Ei) {
    ui::warning(QStringLiteral("Kasvia ei ole valittu."));
    if (nakyva) lstKasvi->setFocus();
    SSTab1->setCurrentIndex(0);
    return;
  }
  // The name is taken straight from the box, since that is the text the user sees. A name of
  // spaces alone counts as empty.
  t.txtKasvilaji = txtKasvilaji->text();
  if (t.txtKasvilaji.trimmed().isEmpty()) {
    ui::warning(QStringLiteral("Anna kasville nimi"));
    if (nakyva && txtKasvilaji->isEnabled()) txtKasvilaji->setFocus();
    SSTab1->setCurrentIndex(0);
    return;
  }
  // Leaves fertilizer 1 ticked but empty, which satisfies the check below, and recalculates the
  // supply without any fertilizer.
  const auto eiVakilannoitetta = [&t] {
    t.chkLannoite = true;
    t.lblLannoite = QStringLiteral("Ei väkilannoitetta");
    TyhjennaLannoitepaikka(0);
    TyhjennaLannoitepaikka(1);
    LaskeSiirtyvatRavinteet(t);
  };
  // These three crops get "no fertilizer" without a question if the user has chosen nothing.
  const bool ilmanLannoitetta = t.kasvi == muutkasvi::Kesanto ||
                                t.kasvi == muutkasvi::HoidettuViljelematon ||
                                t.kasvi == muutkasvi::Viherlannoitusnurmi;
  if (ilmanLannoitetta && !t.chkLannoite) eiVakilannoitetta();
  if (!t.chkLannoite) {
    if (ui::question(QStringLiteral("Valitsetko väkilannoitteen?")) == ui::Yes) {
      SSTab1->setCurrentIndex(1);
      // Runs the same path as a click on the box. If the choice is refused or cancelled the tick
      // is gone again, and OK stops so the user can decide anew.
      chkLannoite_Click(true);
      if (!t.chkLannoite) return;
    } else {
      eiVakilannoitetta();
    }
  }
  // A stored P limit that could not be read is stored as the window works it
  // out, never as the unread figure.
  if (t.pRajaLukematon) LaskeSiirtyvatRavinteet(t);
  // The checks below point at figures in the window, so these must be up to date before the first
  // box opens.
  paivita();
  {
    // The checks ask about the supply over the limits and the P carried
    // over: those figures stay in sight beside their boxes.
    const ui::BoxPlacement ohiLuvuista([this](QWidget* laatikko) {
      std::vector<const QWidget*> luvut{txtSumma[0]};
      for (const char* nimi : {"lblLanta_0", "lblSaanti_0", "lblEuLanta_0", "lblEuSumma_0",
                               "lblEuSaanti_0", "lblSeurVuodenEuP"})
        luvut.push_back(findChild<QWidget*>(QLatin1String(nimi)));
      SijoitaOsienOhi(laatikko, luvut);
    });
    // On -1 the user wants to go back and correct the plan; nothing has been written to the record
    // yet.
    if (ralvo::TarkistaEnnenTallennusta(t) == -1) return;
  }
  // Saving fills the copy `uusi`, and the shared record is replaced only after every part has
  // succeeded. When editing, the copy starts from the stored plan, so fields this window does not
  // write are kept.
  tMuutSuunnitelma& s = gMuutSuunnitelma;
  // A new plan starts from an empty record, not from the one read last.
  tMuutSuunnitelma uusi = gKorjaustila == 1 ? s : tMuutSuunnitelma{};
  // A failure here means the note is too long for the record; the window stays open with the
  // shared record unchanged.
  if (!TallennaFrmMuut(t, muistilappu_, uusi)) {
    ui::warning(MuistilappuLiianPitka(gLannat));
    return;
  }
  TallennaHivenet(t.chkHivenet, IkkunanHivenet(*this), uusi);
  s = uusi;
  sulje(true);
}

void frmMuut::cmdLisaaLanta_Click() {
  // Manure on fallow is possible only after an explicit "yes"; the default answer is "no".
  if (t_.kasvi == muutkasvi::Kesanto) {
    if (!ui::askYes(
            QStringLiteral("Lannan levittämistä kesannolle ei sallita. Jatkatko kuitenkin."),
            ui::Ask().defaultNo().parent(this)))
      return;
  }
  // Building the request cancels fertilizer 1 and recalculates, so the window is redrawn before
  // the manure dialog opens over it.
  const tLantapyynto p = MuutLantapyynto(t_);
  paivita();
  if (AvaaLantalomake(Suunnitteluikkuna::MuutKasvit, p.n, p.p, p.k, p.euN, p.euP, 0, this) != -1)
    return;
  // Reached only when the dialog was accepted; the manure's nutrients and everything that depends
  // on them are then worked out again.
  MuutLantaMuuttui(t_);
  paivita();
}

void frmMuut::cmdPoistaLanta_Click() {
  NaytaPoistaLanta(this);
  // The removal dialog gives no result to test, so the figures are recalculated whether or not
  // something was removed.
  MuutLantaMuuttui(t_);
  paivita();
}

void frmMuut::cmdPerusteleLannoitus_Click() {
  if (t_.kasvi <= 0) {
    ui::information(QStringLiteral("Ravinnetarve voidaan laskea vasta kun kasvi on valittu."));
    return;
  }
  const tMuutPerustelut p = KirjaaPerustelut(&MuodostaMuutPerustelut, t_, gMuutSuunnitelma);
  ui::information(p.n + QStringLiteral("\r") + p.p);
}

void frmMuut::lamppu_Click(int lamppu) {
  const QString viesti = MuunLampunViesti(t_, tMuutLamppu(lamppu));
  if (!viesti.isEmpty()) ui::warning(viesti);
}

// Takes over a box's value when the user leaves it. Returns false when the value was refused; t_
// then keeps the old correction.
bool frmMuut::poistuLaatikosta(QLineEdit* e) {
  tMuutTila& t = t_;
  const int arvo = lukuTekstista(e->text());
  const auto valilla = [&](int raja) {
    if (LukuValilla(arvo, raja)) return true;
    ui::beep();
    ui::warning(LukualueViesti(raja));
    // Focus goes back only in the active window, so switching to another window does not pull the
    // user back.
    if (e->isVisible() && isActiveWindow()) e->setFocus();
    return false;
  };
  for (int i = 0; i < 3; ++i) {
    // The free values have no branch of their own below: they are stored here and fall through to
    // the recalculation at the end.
    if (e == txtVapaa[i]) t.txtVapaa[i] = arvo;
    // A typed sum is already in t_ from the edit handler. Running the totals here would work the
    // sums out anew and overwrite it.
    if (e == txtSumma[i]) return true;
  }
  for (int i = 0; i < 2; ++i)
    if (e == txtEuVapaa[i]) t.txtEuVapaa[i] = arvo;
  if (e == txtEdVuodenKorjaus[2]) {
    if (!valilla(300)) return false;
    t.txtEdVuodenKorjaus[2] = arvo;
  } else if (e == txtEdVuodenEuKorjaus[0]) {
    // The limit's N correction may only lower the limit: 5 is refused here, while -20 goes on to
    // the range check.
    if (arvo > 0) {
      ui::warning(
          QStringLiteral("Typen korjauserä voi olla vain minus- merkkinen (siis vähennys)."));
      if (e->isVisible() && isActiveWindow()) e->setFocus();
      return false;
    }
    if (!valilla(300)) return false;
    t.txtEdVuodenEuKorjaus[0] = arvo;
  } else if (e == txtEdVuodenEuKorjaus[1]) {
    if (!valilla(300)) return false;
    t.txtEdVuodenEuKorjaus[1] = arvo;
  } else if (e == txtSeurVuodenK) {
    // Next year's K is only checked against its range; nothing is stored from this box here.
    return valilla(300);
  } else if (e == txtKasvilaji) {
    t.txtKasvilaji = e->text();
    return true;
  } else if (std::find(txtVapaa.begin(), txtVapaa.end(), e) == txtVapaa.end() &&
             std::find(txtEuVapaa.begin(), txtEuVapaa.end(), e) == txtEuVapaa.end()) {
    return true;
  }
  // The free values and the accepted corrections arrive here, and both columns are totalled again.
  LaskeTarveYhteensa(t);
  paivita();
  return true;
}

bool frmMuut::eventFilter(QObject* kohde, QEvent* e) {
  if (auto* laatikko = qobject_cast<QLineEdit*>(kohde)) {
    // Leaving any watched text box triggers the check. The event itself still goes on to the
    // dialog, so normal focus handling is not disturbed.
    if (e->type() == QEvent::FocusOut) poistuLaatikosta(laatikko);
    return QDialog::eventFilter(kohde, e);
  }
  bool vapautettu = false;
  QLabel* kuva = painettuKuva(kohde, e, vapautettu);
  if (!kuva) return QDialog::eventFilter(kohde, e);
  // Lamps and question marks act when the button is released, while a press alone does nothing
  // yet. Both events end here.
  for (int i = 0; vapautettu && i < 3; ++i)
    if (kuva == imgLamppu[i]) lamppu_Click(i);
  for (int i = 0; vapautettu && i < 2; ++i)
    if (kuva == imgKysymysmerkki[i]) ui::information(MuunTarpeenSelitys(t_, i));
  return true;
}

// ---------------------------------------------------------------- wiring

void frmMuut::kytkeOhjaimet() {
  kytkeKasvit(
      lstKasvi, [this](int rivi) { lstKasvi_Click(rivi); }, lstEsikasvi,
      [this](int i) { lstEsikasvi_Click(i); });
  // The signal is `clicked`, which Qt sends for the user's own clicks and not for setChecked, so
  // paivita can set the buttons without starting a new lookup.
  for (int i = 0; i < 2; ++i)
    connect(optPerunanSatotaso[i], &QRadioButton::clicked, this, [this, i] {
      MuutSatotaso_Click(t_, i);
      paivita();
    });
  for (int i = 1; i <= 3; ++i)
    connect(chkErikoislannoite[i], &QCheckBox::clicked, this,
            [this, i](bool ruksi) { chkErikoislannoite_Click(i, ruksi); });
  kytkeRuutu(chkVaihdaYmp, &chkVaihdaYmp_Click);
  connect(chkSiirtyvaKonNollaBox, &QCheckBox::clicked, this, [this](bool ruksi) {
    t_.miSiirtynytK = miSiirtynytK;  // the plan window sets it after the reset
    ralvo::chkSiirtyvaKonNolla_Click(t_, ruksi);
    paivita();
  });
  kytkeRuutu(chkSalli15kgLannanP, &chkSalli15kgLannanP_Click);
  connect(chkYmpP, &QCheckBox::clicked, this, [this](bool ruksi) { t_.chkYmpP = ruksi; });
  connect(chkLannoite, &QCheckBox::clicked, this, &frmMuut::chkLannoite_Click);
  connect(chk2Lannoite, &QCheckBox::clicked, this, &frmMuut::chk2Lannoite_Click);
  for (int i = 0; i < 2; ++i)
    connect(cmdEiLannoitetta[i], &QPushButton::clicked, this,
            [this, i] { cmdEiLannoitetta_Click(i); });

  // Free values: whole numbers within their limits; a change cancels
  // fertilizer 1.
  const auto vapaa = [this](QLineEdit* e, int raja) {
    // The limit is captured by value because the filter outlives this function.
    ui::installKeyFilter(e, [raja](const ui::FieldState& kentta, int key) {
      return RajoitaKokonaisluku(kentta, 3, key, raja);
    });
    valitseTullessa(e);
    // `textEdited` comes only from typing, so a redraw that sets the text does not cancel
    // fertilizer 1. The value itself is stored when the box is left.
    connect(e, &QLineEdit::textEdited, this, [this] {
      if (t_.siivotaan || !t_.chkLannoite) return;
      PeruutaLannoite1(t_);
      t_.lblLannoite.clear();
      paivita();
    });
  };
  // The limits are 300 for N, 100 for P and 250 for K. The support-limit boxes use the first two.
  for (int i = 0; i < 3; ++i) vapaa(txtVapaa[i], kVapaanRajat[i]);
  for (int i = 0; i < 2; ++i) vapaa(txtEuVapaa[i], kVapaanRajat[i]);
  for (int i = 0; i < 3; ++i) {
    QLineEdit* e = txtSumma[i];
    const int raja = kVapaanRajat[i];
    ui::installKeyFilter(e, [raja](const ui::FieldState& kentta, int key) {
      return RajoitaKokonaisluku(kentta, 3, key, raja);
    });
    valitseTullessa(e);
    connect(e, &QLineEdit::textEdited, this, [this, i](const QString& teksti) {
      // Typing an N or P sum ends the chkVaihdaYmp setting, whose colour marks those fields. A
      // typed K sum leaves it on.
      if (i < 2) t_.chkVaihdaYmp = false;
      t_.txtSumma[i] = lukuTekstista(teksti);
      // pidaLannoite1 protects fertilizer 1 while an N refinement of type 3 is being recalculated;
      // otherwise a changed sum makes the choice outdated.
      if (!t_.siivotaan && !t_.pidaLannoite1 && t_.chkLannoite) {
        PeruutaLannoite1(t_);
        t_.lblLannoite.clear();
      }
      paivita();
    });
  }
  connect(scrollMuutaN, &QScrollBar::valueChanged, this, [this](int arvo) {
    // An empty N box means the user is in the middle of typing, so the bar does not put a number
    // there.
    if (txtSumma[0]->text().trimmed().isEmpty()) return;
    // The bar covers 0 to 200, while the box accepts up to 300; larger sums have to be typed.
    const int v = std::clamp(arvo, 0, 200);
    t_.txtSumma[0] = v;
    if (t_.chkLannoite && !t_.pidaLannoite1) {
      PeruutaLannoite1(t_);
      t_.lblLannoite.clear();
    }
    {
      // Putting the limited value back on the bar must not run this handler a second time.
      const QSignalBlocker hiljaa(scrollMuutaN);
      scrollMuutaN->setValue(v);
    }
    paivita();
  });
  kytkeKorjauslaatikot({txtEdVuodenKorjaus[2], txtEdVuodenEuKorjaus[0], txtEdVuodenEuKorjaus[1]},
                       txtSeurVuodenK);
  valitseTullessa(txtKasvilaji);
  ui::installKeyFilter(txtKasvilaji, [](const ui::FieldState& kentta, int key) {
    // Key 8 is backspace and always passes. Selected text is about to be replaced, so it does not
    // count: a 50-character name with 3 selected counts as 47 and takes another key.
    if (key != 8 && kentta.text.size() - kentta.selectionLength >= 50) {
      ui::beep();
      ui::warning(QStringLiteral("Nimessä sallitaan enintään 50 merkkiä"));
      return 0;
    }
    return key;
  });
  connect(txtKasvilaji, &QLineEdit::textEdited, this,
          [this](const QString& teksti) { t_.txtKasvilaji = teksti; });

  // The manures are shown by their own dialog here, not through a hook.
  static const std::function<void(QWidget*)> naytaLannat = [](QWidget* w) { NaytaLannat(w); };
  CropWindowBase::kytkeLantapainikkeet([this] { cmdLisaaLanta_Click(); },
                                       [this] { cmdPoistaLanta_Click(); }, naytaLannat,
                                       kytkennat().naytaSyyslanta);
  // The buttons are looked up by name and wired only if the window has them.
  if (auto* p = findChild<QPushButton*>(QStringLiteral("cmdPerusteleLannoitus_2")))
    connect(p, &QPushButton::clicked, this, &frmMuut::cmdPerusteleLannoitus_Click);
  if (auto* p = findChild<QPushButton*>(QStringLiteral("cmdMuistilappu")))
    connect(p, &QPushButton::clicked, this, [this] {
      // The note cannot be opened while a plan is being filled in.
      if (t_.eiLasketa) return;
      muistilappu_ = frmMuistio::MuokkaaMuistilappua(muistilappu_);
      paivita();
    });
  kytkeOkJaPeruuta();
  kytkeOhje(kOhje);
}

void frmMuut::kytkeKomennot() {
  const tMuutKytkennat& k = kytkennat();
  // The button works only when another part has supplied the function behind it.
  cmdSyyslanta->setEnabled(bool(k.naytaSyyslanta));
  // Companions whose dialogs other parts build.
  const QStringList nimet{QStringLiteral("cmdMallit"), QStringLiteral("cmdPTasehistoria")};
  kytkeNimetyt(k.komennot, nimet);
}

}  // namespace ralvo
