// SPDX-License-Identifier: MIT
#include "cropforms/cereal/forms/Viljat.h"
#include "cropforms/frame/forms/HiljainenAsetus.h"
#include "cropforms/frame/forms/Suodattimet.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>

#include "cropforms/cereal/ViljaLannoitteet.h"
#include "cropforms/cereal/ViljaTallennus.h"
#include "cropforms/companions/NTarkennus.h"
#include "cropforms/frame/CropPlanBinding.h"
#include "cropforms/frame/CropPlanNote.h"
#include "cropforms/frame/CropPlanningFrame.h"
#include "frame/PERUS.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/SijoitaOhi.h"
#include "inputs/forms/basLUOKAT_kuvakkeet.h"
#include "plandb/clsColLanta.h"
#include "plandb/tLohko.h"
#include "planwindow/PlanWindowHooks.h"
#include "planwindow/PlanningFlags.h"
#include "platform/text/Number.h"
#include "platform/ui/BoxPlacement.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/forms/KeyFilterEdit.h"
#include "platform/ui/forms/ScrolledFrame.h"
#include "platform/ui/forms/SelectOnEntry.h"

namespace ralvo {
namespace {

// Writes a label only when its text differs. paivita runs after nearly each user action and passes
// every figure through here, so unchanged labels are spared a repaint and a new layout.
void naytaArvo(QLabel* l, const QString& teksti) {
  if (l->text() != teksti) l->setText(teksti);
}

// With nollattu set the box reads "0" whatever arvo holds; otherwise strTeksti decides how the
// number looks.
QString totTeksti(int arvo, bool nollattu) {
  return nollattu ? QStringLiteral("0") : strTeksti(arvo);
}

// A minus gets through only where it will be the first character: the box is empty, or its whole
// text is selected and about to be replaced. In "12" with both digits selected '-' passes; with
// one selected the key goes to SalliNumerot like any other. The flag is captured by value because
// the filter outlives this call.
ui::KeyFilter maaranSuodatin(bool miinus) {
  return [miinus](const ui::FieldState& kentta, int key) {
    const bool tyhja = kentta.text.isEmpty() || kentta.selectionLength >= kentta.text.size();
    if (miinus && key == '-' && tyhja) return key;
    return SalliNumerot(key);
  };
}

}  // namespace

// The order matters: the control pointers are null until luoOhjaimet has run, and both the wiring
// and paivita dereference them. paivita comes last, so the window first appears with the figures
// of t_.
Viljat::Viljat() : CropWindowShell(QStringLiteral("Viljat"), QStringLiteral("Viljat")) {
  luoOhjaimet();
  kytkeOhjaimet();
  kytkeKomennot();
  // As large as its controls, at most the screen; a small screen gets the
  // window at its corner, and the frame scrolls.
  ui::fitToScreen(this);
  const QScreen* naytto = screen();
  // A null screen takes the corner branch too. A width of 800 centres the window, 799 does not.
  if (naytto && naytto->geometry().width() >= 800)
    KeskitaLomake(this);
  else
    move(0, 0);
  paivita();
}

// ---------------------------------------------------------------- the interface

void Viljat::nollaa() {
  otaAsetukset();
  // The reset works on t_ alone; the controls keep their old figures until paivita at the end. The
  // trace elements are therefore set from a t_ that is already reset.
  NollaaFrmViljat(t_);
  imgKuvakkeet->aseta();
  AsetaIkkunanHivenet(*this, t_.hivenet);
  setWindowTitle(ViljatOtsikko());
  tabPohja->setCurrentIndex(0);
  shaKorostaLanta->hide();
  paivita();
}

void Viljat::tayta() {
  otaAsetukset();
  // The hook gets the whole window, not just the state. The lamps are checked after it, since they
  // judge the filled figures.
  if (kytkennat().tayta)
    kytkennat().tayta(*this);
  else
    nollaa();
  imgKuvakkeet->aseta();
  TarkistaKaikkiVaroituslamput();
}

// Takes five control names and ignores any other. The parsed number goes to t_ and the text goes
// to the box quietly, as it was given. Nothing is recalculated here: the totals stay as they were
// until the caller runs the calculation and paivita.
void Viljat::asetaTeksti(const QString& ohjain, const QString& teksti) {
  const int arvo = lukuTekstista(teksti);
  int* kohde = ohjain == u"txtEdVuodenN"     ? &t_.txtEdVuodenN
               : ohjain == u"txtEdVuodenP"   ? &t_.txtEdVuodenP
               : ohjain == u"txtEdVuodenK"   ? &t_.txtEdVuodenK
               : ohjain == u"txtEdVuodenEuN" ? &t_.txtEdVuodenEuN
               : ohjain == u"txtEdVuodenEuP" ? &t_.txtEdVuodenEuP
                                             : nullptr;
  if (!kohde) return;
  *kohde = arvo;
  if (auto* e = findChild<QLineEdit*>(ohjain)) asetaHiljaa(e, teksti);
}

// Tags are accepted and dropped; neither t_ nor a control changes.
void Viljat::asetaTagi(const QString&, const QString&) {}

// ---------------------------------------------------------------- showing the state

void Viljat::naytaSarakkeet() {
  // The autumn N column exists for autumn cereals only. It is index 3 in the arrays of four and
  // index 2 in the lblEu arrays of three, so a new row with an autumn figure must be added to this
  // list as well.
  const bool syys = t_.syysvilja;
  // The casts give the braced list one element type; with labels, edits and scroll bars mixed, the
  // loop would not compile.
  for (QWidget* w : {static_cast<QWidget*>(LabelSyysN[0]), static_cast<QWidget*>(LabelSyysN[1]),
                     static_cast<QWidget*>(KasvilajiKg[3]), static_cast<QWidget*>(EsikasviKg[3]),
                     static_cast<QWidget*>(lblMyohainenKylvo[3]), static_cast<QWidget*>(LantaKg[3]),
                     static_cast<QWidget*>(TotNsyys), static_cast<QWidget*>(scrollMuutaSyysN),
                     static_cast<QWidget*>(lblEuKasvilaji[2]),
                     static_cast<QWidget*>(lblEuEsikasvi[2]), static_cast<QWidget*>(lblEuLanta[2]),
                     static_cast<QWidget*>(lblEuSyysN), static_cast<QWidget*>(lblEuSaanti[2])})
    w->setVisible(syys);
  // The second fertilizer and the autumn column exclude each other: an autumn cereal hides these
  // two controls, any other crop shows them.
  chk2Lannoite->setVisible(!syys);
  cmdEiLannoitetta[1]->setVisible(!syys);
  // Never shown: the supply row shows N and P of the limit column.
  for (QWidget* w :
       {static_cast<QWidget*>(lblSaanti[0]), static_cast<QWidget*>(lblSaanti[1]),
        static_cast<QWidget*>(lblSaanti[3]), static_cast<QWidget*>(txtEdVuodenN),
        static_cast<QWidget*>(txtEdVuodenP), static_cast<QWidget*>(txtSeurVuodenN),
        static_cast<QWidget*>(txtseurVuodenP), static_cast<QWidget*>(chkYmpN),
        static_cast<QWidget*>(chkYmpP), static_cast<QWidget*>(lblMyohainenKylvo[1]),
        static_cast<QWidget*>(lblMyohainenKylvo[2]), static_cast<QWidget*>(lblTarkennuksenTyyppi),
        static_cast<QWidget*>(lblAnalyysi)})
    w->setVisible(false);
}

void Viljat::paivita() {
  // A read-only view of t_: the display code below cannot change the state by accident. Only
  // PaivitaLamput near the end gets t_ itself.
  const tViljaTila& t = t_;
  naytaSarakkeet();
  {
    // Without the blockers, setting the row or index would look like a choice by the user and
    // could run the crop's change again from inside the display.
    const QSignalBlocker a(KasviList), b(Esikasvi);
    KasviList->setCurrentRow(t.kasvi);
    Esikasvi->setCurrentIndex(t.esikasvi);
  }
  for (int i = 0; i < 3; ++i) {
    mnuALue[i]->setChecked(t.alue == i);
    mnuMaalajiryhma[i]->setChecked(t.maalajiryhma == i);
  }
  asetaHiljaa(txtSatotaso, QString::number(t.satotaso));
  for (QWidget* w : {static_cast<QWidget*>(txtSatotaso), static_cast<QWidget*>(imgSatoMiinus),
                     static_cast<QWidget*>(imgSatoPlus)})
    w->setEnabled(t.satotasoKaytossa);
  // A mark's label takes the width of its figure: "1,5" in a label sized for
  // "3" would show "1".
  for (int i = 0; i < 4; ++i) {
    naytaArvo(lblSatotaso[i], t.satotasoMerkit[i]);
    lblSatotaso[i]->adjustSize();
  }
  // The bar is scaled to the distance between the left edges of the first and last marks.
  // adjustSize above changes their widths, not their x, so the scale holds.
  shaSatotaso->setFixedWidth(
      SatopalkinLeveys(t.kasviNimi, t.satotaso, lblSatotaso[3]->x() - lblSatotaso[0]->x()));
  const std::pair<QCheckBox*, bool> ruudut[] = {{chkMultavuus, t.chkMultavuus},
                                                {chkKorrensaade, t.chkKorrensaade},
                                                {chkMyohainenKylvo, t.chkMyohainenKylvo},
                                                {chkPoutivuus, t.chkPoutivuus},
                                                {chkSuojavilja, t.chkSuojavilja},
                                                {chkYmpN, t.chkYmpN},
                                                {chkLajikeN, t.chkLajikeN}};
  for (const auto& [ruutu, ruksi] : ruudut) asetaHiljaa(ruutu, ruksi);
  naytaYhteisetRuudut();
  naytaPoikkeusruutu(chkSalli15kgLannanP, kSalli15kgLannanP, t.salli15kgKaytossa,
                     LannanPPoikkeusHyodyton(t));

  // Three formats are at work: strTeksti for base amounts, korjausTeksti for corrections and
  // saantiTeksti for supply. Column 3 is the autumn N that naytaSarakkeet hides for other crops.
  for (int i = 0; i < 4; ++i) {
    naytaArvo(KasvilajiKg[i], strTeksti(t.KasvilajiKg[i]));
    naytaArvo(EsikasviKg[i], korjausTeksti(t.EsikasviKg[i]));
    naytaArvo(LantaKg[i], korjausTeksti(t.LantaKg[i]));
    naytaArvo(lblSaanti[i], saantiTeksti(t.lblSaanti[i]));
    naytaArvo(lblMyohainenKylvo[i], korjausTeksti(t.lblMyohainenKylvo[i]));
  }
  for (int i = 0; i < 3; ++i) {
    naytaArvo(lblEuKasvilaji[i], strTeksti(t.lblEuKasvilaji[i]));
    naytaArvo(lblEuEsikasvi[i], korjausTeksti(t.lblEuEsikasvi[i]));
    naytaArvo(lblEuLanta[i], korjausTeksti(t.lblEuLanta[i]));
    naytaArvo(lblEuSaanti[i], saantiTeksti(t.lblEuSaanti[i]));
    naytaArvo(lblVoimaperaisyys[i], korjausTeksti(t.lblVoimaperaisyys[i]));
  }
  for (int i = 0; i < 2; ++i)
    naytaArvo(lblEuVoimaperaisyys[i], korjausTeksti(t.lblEuVoimaperaisyys[i]));
  // While the manure-P exception sets the limit, its amount stands in the
  // crop's place and the yield level adds nothing: the column adds up to it.
  if (LannanPPoikkeusKaytossa(t)) {
    // The carried correction has a box of its own in this column, so it is taken off here. With a
    // limit of 15 and a correction of -3 the crop's place shows 18, and 18 + 0 - 3 gives 15. This
    // must follow the loops above, which write the ordinary figures to the same labels; t_ keeps
    // those.
    naytaArvo(lblEuKasvilaji[1], strTeksti(ViljanPRaja(t) - t.txtEdVuodenEuP));
    naytaArvo(lblEuVoimaperaisyys[1], korjausTeksti(0));
  }
  naytaArvo(MultavuusKg, korjausTeksti(t.MultavuusKg));
  naytaArvo(lblEuMultavuus, korjausTeksti(t.lblEuMultavuus));
  naytaArvo(CCCKg, korjausTeksti(t.CCCKg));
  naytaArvo(lblEuMyohainenKylvo, korjausTeksti(t.lblEuMyohainenKylvo));
  naytaArvo(lblPoutivuus, korjausTeksti(t.lblPoutivuus));
  naytaArvo(lblEuPoutivuus, korjausTeksti(t.lblEuPoutivuus));
  naytaArvo(lblSuojaviljanN, korjausTeksti(t.lblSuojaviljanN));
  naytaArvo(lblNtarkennus, korjausTeksti(t.lblNtarkennus));
  naytaArvo(lblEuNtarkennus, korjausTeksti(t.lblEuNtarkennus));
  naytaArvo(lblEuN, strTeksti(t.lblEuN));
  naytaArvo(lblEuP, strTeksti(t.lblEuP));
  naytaArvo(lblEuSyysN, strTeksti(t.lblEuSyysN));
  naytaArvo(lblSeurVuodenEuN, siirtyvaTeksti(t.lblSeurVuodenEuN));
  naytaArvo(lblSeurVuodenEuP, siirtyvaTeksti(t.lblSeurVuodenEuP));
  asetaHiljaa(TotN, totTeksti(t.TotN, t.totNollattu[0]));
  asetaHiljaa(TotP, totTeksti(t.TotP, t.totNollattu[1]));
  asetaHiljaa(TotK, totTeksti(t.TotK, t.totNollattu[2]));
  asetaHiljaa(TotNsyys, totTeksti(t.TotNsyys, t.totNollattu[3]));
  {
    // An unblocked setValue would come back through valueChanged, where the amount is written to
    // t_ and the chosen fertilizer can be dropped. A total beyond the bar's range would also
    // return cut to that range.
    const QSignalBlocker a(scrollMuutaN), b(scrollMuutaSyysN);
    scrollMuutaN->setValue(t.TotN);
    scrollMuutaSyysN->setValue(t.TotNsyys);
  }
  // Typed corrections stay as the user wrote them until they are left.
  for (const auto& [laatikko, arvo] :
       {std::pair{txtEdVuodenN, t.txtEdVuodenN}, std::pair{txtEdVuodenP, t.txtEdVuodenP},
        std::pair{txtEdVuodenK, t.txtEdVuodenK}, std::pair{txtEdVuodenEuN, t.txtEdVuodenEuN},
        std::pair{txtEdVuodenEuP, t.txtEdVuodenEuP}})
    if (!laatikko->hasFocus() && lukuTekstista(laatikko->text()) != arvo)
      asetaHiljaa(laatikko, edVuodenTeksti(arvo));
  asetaHiljaa(txtSeurVuodenN, siirtyvaTeksti(t.txtSeurVuodenN));
  asetaHiljaa(txtseurVuodenP, siirtyvaTeksti(t.txtseurVuodenP));
  // This box may be in use while another change redraws the window; rewriting it then would
  // disturb the typing. The two boxes above are hidden and need no such test.
  if (!txtSeurVuodenK->hasFocus()) asetaHiljaa(txtSeurVuodenK, siirtyvaTeksti(t.txtSeurVuodenK));
  // Red: K carried over is set aside; dark red: amounts follow the limits.
  txtEdVuodenK->setStyleSheet(t.chkSiirtyvaKonNolla && t.miSiirtynytK != 0
                                  ? QStringLiteral("color: rgb(255, 0, 0);")
                                  : QString());
  // An empty sheet takes the colour away again. TotK is left out, just as typing in it leaves
  // chkVaihdaYmp alone.
  const QString ymp = t.chkVaihdaYmp ? QStringLiteral("color: rgb(128, 0, 0);") : QString();
  for (QLineEdit* e : {TotN, TotNsyys, TotP, txtSeurVuodenN, txtseurVuodenP}) e->setStyleSheet(ymp);

  {
    const NTarkennuksenTekstit tarkennus =
        tarkennuskenttienTekstit(t.lblTarkennuksenTyyppi, t.lblNtarkennus, t.lblAnalyysi);
    naytaArvo(lblTarkennuksenTyyppi, tarkennus.tyyppi);
    naytaArvo(lblAnalyysi, tarkennus.analyysi);
    naytaArvo(lblNAnalyysinSelite, t.lblNAnalyysinSelite);
    lblNAnalyysinSelite->setVisible(t.lblTarkennuksenTyyppi != 0);
  }
  naytaArvo(lblLajikeN, t.lblLajikeN);
  naytaArvo(lblSiemen, t.lblSiemen);
  naytaArvo(lblHivenet, t.lblHivenet);
  naytaArvo(lblKasvinsuojelu, t.lblKasvinsuojelu);
  txtMuistilappuOn->setVisible(!t.muistilappu.isEmpty());
  asetaHiljaa(chkSyysviljaEiLannoitetta[0], t.chkSyysviljaEiLannoitetta[0]);
  asetaHiljaa(chkSyysviljaEiLannoitetta[1], t.chkSyysviljaEiLannoitetta[1]);
  naytaArvo(lblLanta, t.lblLanta);
  naytaArvo(lblLannoite, t.lblLannoite);
  naytaArvo(lblLannoite2, t.lblLannoite2);
  // Two conditions meet: the state allows the button and its hook is set. The first changes with
  // the manure, so these buttons are set on each redraw and not once in kytkeKomennot.
  cmdPoistaLanta->setEnabled(t.lantaPainikkeet && bool(kytkennat().poistaLanta));
  cmdNaytaLanta->setEnabled(t.lantaPainikkeet && bool(kytkennat().naytaLannat));

  // The lamps are worked out from the current state first and read afterwards; in the other order
  // they would show the previous figures.
  PaivitaLamput(t_);
  for (int i = 0; i < 5; ++i) imgLamppu[i]->setVisible(t_.lamppu[i]);
}

// ---------------------------------------------------------------- handlers

void Viljat::KasviList_Click(int indeksi) {
  // The ralvo:: prefix is needed: the member of the same name hides the free function. That
  // function changes t_ only, so paivita must follow it. The other handlers keep to the same
  // pattern.
  ralvo::KasviList_Click(t_, indeksi);
  paivita();
}

void Viljat::Esikasvi_Click(int indeksi) {
  ralvo::Esikasvi_Click(t_, indeksi);
  paivita();
}

// A row of gates, each of which returns with the window still open: no crop, no decision on
// fertilizer, a memo that is too long, or a -1 from the final checks. Only after them come the
// store and the closing. What an earlier gate changed in t_ stays, so a "no" to the fertilizer
// question is not asked again on the next OK.
void Viljat::OK_Click() {
  if (t_.kasvi == 0) {
    ui::warning(QStringLiteral("Kasvia ei ole valittu."));
    // Focus is moved only when this window is in front, so that a call on a hidden or inactive
    // window does not pull it.
    if (isVisible() && isActiveWindow()) KasviList->setFocus();
    return;
  }
  if (!t_.chkLannoite) {
    if (ui::question(QStringLiteral("Valitsetko väkilannoitteen?")) == ui::Yes) {
      tabPohja->setCurrentIndex(1);
      // Without the hook only the tab changes and chkLannoite stays false, so the next OK asks
      // again. With it, the tick is set and shown before the choice opens. Either way this OK ends
      // here and saving takes another one.
      if (kytkennat().lannoite1) {
        t_.chkLannoite = true;
        paivita();
        kytkennat().lannoite1(*this);
        // The user goes on from what the choice left: the next OK's
        // questions are about these figures.
        paivita();
      }
      return;
    }
    // Here the flag means that the question is settled, not that a fertilizer was chosen; the
    // label tells the difference. The places are emptied before the carried-over nutrients are
    // calculated, so that no earlier choice counts in them. An autumn cereal has a second place to
    // empty.
    t_.chkLannoite = true;
    t_.lblLannoite = QStringLiteral("Ei väkilannoitetta");
    TyhjennaLannoitepaikka(0);
    if (t_.syysvilja) TyhjennaLannoitepaikka(1);
    LaskeSiirtyvatRavinteet(t_);
    paivita();
  }
  // The memo and the manure note share one field: a memo that cannot fit
  // is refused rather than cut.
  if (!MuistilappuTallennettavaksi(gLannat, t_.muistilappu)) {
    ui::warning(MuistilappuLiianPitka(gLannat));
    return;
  }
  {
    // The checks ask about the supply over the limits and the P carried
    // over: those figures stay in sight beside their boxes.
    const ui::BoxPlacement ohiLuvuista([this](QWidget* laatikko) {
      SijoitaOsienOhi(laatikko, {TotN, TotNsyys, LantaKg[0], LantaKg[3], lblSaanti[0], lblSaanti[3],
                                 lblEuLanta[0], lblEuLanta[2], lblEuN, lblEuSyysN, lblEuSaanti[0],
                                 lblEuSaanti[2], lblSeurVuodenEuP});
    });
    // The placement above works through its scope: it must be alive while these questions are
    // asked, and the braces end it before the store.
    if (TarkistaEnnenTallennusta(t_) == -1) return;
  }
  // Without the store nothing would reach the record: the window stays.
  if (!kytkennat().tallenna) return;
  // Lives to the end of the method, so it covers both the store and the closing.
  ui::HourglassGuard tiimalasi;
  kytkennat().tallenna(*this);
  sulje(true);
}

void Viljat::cmdLisaaLanta_Click() {
  const auto& avaa = kytkennat().avaaLantalomake;
  // Tested before anything changes: without the dialog the fertilizer stays as it is.
  if (!avaa) return;
  // The request below is built from a need that no longer counts the first fertilizer. This
  // happens before the question and the dialog, so a Cancel in either leaves the fertilizer
  // removed.
  PoistaLannoite1(t_);
  LaskeTarveYhteensa(t_);
  paivita();
  // Stays false for crops other than autumn cereals, which are not asked.
  bool syksy = false;
  if (t_.syysvilja) {
    const int v = ui::question(QStringLiteral("Kohdistuuko lannan levitys syksyyn?"),
                               ui::Buttons::YesNoCancel);
    if (v == ui::Cancel) return;
    syksy = v == ui::Yes;
  }
  const tLantapyynto pyynto = LantapyyntoLisaykselle(t_, syksy);
  if (!avaa(this, pyynto)) return;
  // Reached only when the dialog was accepted; it brings the changed manure into t_ before the
  // redraw.
  LantaMuuttui(t_);
  paivita();
}

void Viljat::cmdPoistaLanta_Click() {
  if (!kytkennat().poistaLanta) return;
  kytkennat().poistaLanta(this);
  // The removal dialog returns no result, so this runs even when nothing was removed.
  LantaMuuttui(t_);
  paivita();
}

void Viljat::cmdEiLannoitetta_Click(int i) {
  EiLannoitetta_Click(t_, i);
  paivita();
}

void Viljat::chkSyysviljaEiLannoitetta_Click(int i, bool ruksi) {
  const QString viesti = ralvo::chkSyysviljaEiLannoitetta_Click(t_, i, ruksi);
  // Redrawn before the message, so the window behind it shows the outcome. If the tick was not
  // taken into t_, this also turns the box back.
  paivita();
  if (!viesti.isEmpty()) ui::information(viesti);
}

void Viljat::lamppu_Click(int lamppu) {
  // The index is cast straight to tLamppu, so imgLamppu must keep that order. An empty text means
  // there is nothing to tell and no box opens.
  const QString viesti = LampunViesti(t_, tLamppu(lamppu));
  if (!viesti.isEmpty()) ui::warning(viesti);
}

void Viljat::cmdPerustele_Click(int i) {
  ui::information(Perustelu(t_, i));
}

// Text that reads as 0 is first rewritten as "0", so the box is not left blank. A number out of
// range gives a beep, a message and the focus back; false tells the caller not to store it.
bool Viljat::tarkistaLukualue(QLineEdit* laatikko, int raja) {
  const int arvo = lukuTekstista(laatikko->text());
  if (arvo == 0) asetaHiljaa(laatikko, QStringLiteral("0"));
  if (LukuValilla(arvo, raja)) return true;
  ui::beep();
  ui::Message m;
  m.text = LukualueViesti(raja);
  m.parent = this;
  ui::showMessage(m);
  if (laatikko->isVisible() && isActiveWindow()) laatikko->setFocus();
  return false;
}

// The four Tot boxes are only checked for range, since their numbers went into t_ while they were
// typed. The Eu corrections, txtEdVuodenK and the yield are taken into t_ here and then run the
// shared calculation at the end. False means the box was refused.
bool Viljat::poistuLaatikosta(QLineEdit* e) {
  if (e == TotN) return tarkistaLukualue(e, 300);
  if (e == TotNsyys) return tarkistaLukualue(e, 150);
  if (e == TotP) return tarkistaLukualue(e, 100);
  if (e == TotK) return tarkistaLukualue(e, 300);
  if (e == txtSeurVuodenK) return tarkistaLukualue(e, 300);
  if (e == txtEdVuodenEuN) {
    // The sign is tested before the range: 20 gets this message, while 0 and -20 go on to the
    // check against 100 and are stored only if they pass.
    if (lukuTekstista(e->text()) > 0) {
      ui::warning(
          QStringLiteral("Typen korjauserä voi olla vain minus- merkkinen (siis vähennys)."));
      if (e->isVisible() && isActiveWindow()) e->setFocus();
      return false;
    }
    if (!tarkistaLukualue(e, 100)) return false;
    t_.txtEdVuodenEuN = lukuTekstista(e->text());
  } else if (e == txtEdVuodenEuP || e == txtEdVuodenK) {
    if (!tarkistaLukualue(e, 300)) return false;
    (e == txtEdVuodenEuP ? t_.txtEdVuodenEuP : t_.txtEdVuodenK) = lukuTekstista(e->text());
  } else if (e == txtSatotaso) {
    const int y = lukuTekstista(e->text());
    // Typing has already put the number in t_.satotaso, so a comparison with the state would find
    // no change. The value on entry is used instead: in at 4000 and out at 4500 calls
    // AsetaSatotaso, out at 4000 does not.
    if (y != satotasoTullessa_) AsetaSatotaso(t_, y, true);
  } else {
    return true;
  }
  LaskeTarveYhteensa(t_);
  paivita();
  return true;
}

bool Viljat::eventFilter(QObject* kohde, QEvent* e) {
  if (auto* laatikko = qobject_cast<QLineEdit*>(kohde)) {
    if (e->type() == QEvent::FocusIn && laatikko == txtSatotaso)
      satotasoTullessa_ = lukuTekstista(laatikko->text());
    // The result is not used, because the focus has already left; a refused box gets it back
    // through setFocus. The event itself goes on to QDialog in any case, since line edits need it
    // for their own work.
    if (e->type() == QEvent::FocusOut) poistuLaatikosta(laatikko);
    return QDialog::eventFilter(kohde, e);
  }
  bool vapautettu = false;
  QLabel* kuva = painettuKuva(kohde, e, vapautettu);
  if (!kuva) return QDialog::eventFilter(kohde, e);
  // The yield pictures act on the press, the lamps below on the release. Each recognised picture
  // event is consumed, including those that change nothing.
  if (!vapautettu && kuva == imgSatoPlus) {
    SatoPlus(t_);
    paivita();
  } else if (!vapautettu && kuva == imgSatoMiinus) {
    SatoMiinus(t_);
    paivita();
  }
  for (int i = 0; vapautettu && i < 5; ++i)
    if (kuva == imgLamppu[i]) lamppu_Click(i);
  return true;
}

// ---------------------------------------------------------------- wiring

void Viljat::kytkeOhjaimet() {
  kytkeKasvit(
      KasviList, [this](int rivi) { KasviList_Click(rivi); }, Esikasvi,
      [this](int i) { Esikasvi_Click(i); });
  kytkeRuutu(chkMultavuus, &chkMultavuus_Click);
  kytkeRuutu(chkKorrensaade, &chkKorrensaade_Click);
  kytkeRuutu(chkMyohainenKylvo, &chkMyohainenKylvo_Click);
  kytkeRuutu(chkPoutivuus, &chkPoutivuus_Click);
  kytkeRuutu(chkSuojavilja, &chkSuojavilja_Click);
  kytkeRuutu(chkVaihdaYmp, &chkVaihdaYmp_Click);
  kytkeRuutu(chkSiirtyvaKonNollaBox, &chkSiirtyvaKonNolla_Click);
  kytkeRuutu(chkSalli15kgLannanP, &chkSalli15kgLannanP_Click);
  // The yield: a typed number counts at once.
  ui::installKeyFilter(txtSatotaso, [](const ui::FieldState& kentta, int key) {
    return RajoitaKokonaisluku(kentta, 4, key, 9000);
  });
  valitseTullessa(txtSatotaso);
  // textEdited comes from the user's typing only, so the texts that paivita writes do not start
  // this again.
  connect(txtSatotaso, &QLineEdit::textEdited, this, [this](const QString& teksti) {
    // Text that is not a number leaves the last yield and its totals standing.
    if (!text::isNumeric(teksti)) return;
    t_.satotaso = lukuTekstista(teksti);
    // The yield's corrections are part of the need, so they are set before it is summed.
    AsetaSatotasokorjaukset(t_);
    LaskeTarveYhteensa(t_);
    paivita();
  });

  // The amount boxes.
  ui::installKeyFilter(TotN, maaranSuodatin(false));
  ui::installKeyFilter(TotNsyys, maaranSuodatin(false));
  ui::installKeyFilter(TotP, maaranSuodatin(true));
  ui::installKeyFilter(TotK, maaranSuodatin(true));
  for (QLineEdit* e : {TotN, TotNsyys, TotP, TotK}) {
    valitseTullessa(e);
    connect(e, &QLineEdit::textEdited, this, [this, e](const QString& teksti) {
      if (e != TotK) t_.chkVaihdaYmp = false;  // as if unticked under the crop guard
      const int arvo = lukuTekstista(teksti);
      (e == TotN ? t_.TotN : e == TotP ? t_.TotP : e == TotK ? t_.TotK : t_.TotNsyys) = arvo;
      // A flag left on would make paivita write "0" over the amount just typed: 80 in TotN would
      // turn back to 0.
      t_.totNollattu = {};
      // A typed amount no longer matches the chosen fertilizer, so the choice and its label are
      // dropped. They are kept while rajataan is on, and for the boxes other than TotNsyys also
      // while tarkennetaan3 is on.
      const bool pidetaan = t_.rajataan || (e != TotNsyys && t_.tarkennetaan3);
      if (!pidetaan && t_.chkLannoite) {
        PoistaLannoite1(t_);
        t_.lblLannoite.clear();
      }
      paivita();
    });
  }
  const auto vierita = [this](QScrollBar* palkki, QLineEdit* laatikko, int yla) {
    connect(palkki, &QScrollBar::valueChanged, this, [this, palkki, laatikko, yla](int arvo) {
      // With an empty box the bar has no amount to change, and its movement is ignored.
      if (laatikko->text().trimmed().isEmpty()) return;
      // Cuts the bar's value to its own limit: 170 becomes 150 for TotN, and 60 becomes 50 for
      // TotNsyys.
      const int v = std::clamp(arvo, 0, yla);
      (laatikko == TotN ? t_.TotN : t_.TotNsyys) = v;
      t_.totNollattu = {};
      if (!t_.rajataan && t_.chkLannoite) {
        PoistaLannoite1(t_);
        t_.lblLannoite.clear();
      }
      {
        // Puts the bar at the cut value without calling this handler a second time.
        const QSignalBlocker hiljaa(palkki);
        palkki->setValue(v);
      }
      paivita();
    });
  };
  // The bars reach less far than typing does: poistuLaatikosta checks the same boxes against 300
  // and 150.
  vierita(scrollMuutaN, TotN, 150);
  vierita(scrollMuutaSyysN, TotNsyys, 50);

  kytkeKorjauslaatikot({txtEdVuodenEuN, txtEdVuodenEuP, txtEdVuodenK}, txtSeurVuodenK);
  // clicked, unlike toggled, is not sent when code sets the tick, so paivita can write the box
  // freely.
  connect(chkLannoite, &QCheckBox::clicked, this, [this](bool ruksi) {
    if (ruksi) {
      t_.chkLannoite = true;
      if (kytkennat().lannoite1) kytkennat().lannoite1(*this);
    } else {
      // The click has unticked the box, but the state is held as chosen until PoistaLannoite1 has
      // taken the fertilizer out; paivita then shows the tick it left.
      t_.chkLannoite = true;
      PoistaLannoite1(t_);
    }
    paivita();
  });
  connect(chk2Lannoite, &QCheckBox::clicked, this, [this](bool ruksi) {
    if (ruksi) {
      t_.chk2Lannoite = true;
      if (kytkennat().lannoite2) kytkennat().lannoite2(*this);
    } else {
      t_.chk2Lannoite = true;
      PoistaLannoite2(t_);
      // The need is calculated again only when no first fertilizer is chosen; with one, the
      // amounts stay as PoistaLannoite2 left them.
      if (!t_.chkLannoite) LaskeTarveYhteensa(t_);
    }
    paivita();
  });

  kytkeLantapainikkeet();
  for (int i = 0; i < 2; ++i) {
    // i is captured by value, because the loop is long over when the button is clicked.
    connect(cmdPerustele[i], &QPushButton::clicked, this, [this, i] { cmdPerustele_Click(i); });
    connect(cmdEiLannoitetta[i], &QPushButton::clicked, this,
            [this, i] { cmdEiLannoitetta_Click(i); });
    connect(chkSyysviljaEiLannoitetta[i], &QCheckBox::clicked, this,
            [this, i](bool ruksi) { chkSyysviljaEiLannoitetta_Click(i, ruksi); });
  }
  connect(cmdPerusteleLannoitus, &QPushButton::clicked, this,
          [this] { ui::information(PerusteleViljanLannoitus(t_)); });
  kytkeOkJaPeruuta();
  kytkeOhje(kOhje);
}

void Viljat::kytkeKomennot() {
  // Runs from the constructor, so the hooks must be set before the window is made for these
  // buttons to be enabled. The handlers test their hooks again, since they are public and can be
  // called without the button.
  const tViljatKytkennat& k = kytkennat();
  cmdLisaaLanta->setEnabled(bool(k.avaaLantalomake));
  cmdSyyslanta->setEnabled(bool(k.naytaSyyslanta));
  chkLannoite->setEnabled(bool(k.lannoite1));
  chk2Lannoite->setEnabled(bool(k.lannoite2));
  OK->setEnabled(bool(k.tallenna));
  // The companions of other parts: each enabled once its hook is set.
  const QStringList nimet{
      QStringLiteral("chkSiemen"),        QStringLiteral("chkHivenet"),
      QStringLiteral("chkLajikeN"),       QStringLiteral("cmdTarkennaN"),
      QStringLiteral("cmdMallit"),        QStringLiteral("cmdNaytteet"),
      QStringLiteral("cmdHistoria"),      QStringLiteral("cmdPTasehistoria"),
      QStringLiteral("cmdKasvinsuojelu"), QStringLiteral("cmdMuistilappu"),
      QStringLiteral("mnuNPK"),           QStringLiteral("mnuViljavuusnaytteet"),
      QStringLiteral("mnuLaskin")};
  kytkeNimetyt(k.komennot, nimet);
}

}  // namespace ralvo
