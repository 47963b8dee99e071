// SPDX-License-Identifier: MIT
#include "commands/forms/frmUusiSuunnitelma.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "commands/UusiSuunnitelma_siirto.h"
#include "frame/PERUS_palvelut.h"
#include "frame/RollOverQuestions.h"
#include "frame/forms/Ohjelma.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "frame/forms/frmAloitus.h"
#include "frame/forms/frmKysySiirto.h"
#include "frame/forms/frmMistaLannoiteLuetaan.h"
#include "frame/forms/frmTiedostot.h"
#include "inputs/forms/frmLantaVaroitus.h"
#include "plandb/basTIEDOSTOT_rekisteri.h"
#include "planwindow/forms/frmLannoitus.h"
#include "planwindow/forms/frmSuunnitteluvuosi.h"
#include "platform/Error.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"

namespace ralvo {

// Runs the new-plan dialog and carries its answer on to the plan window. cmdJatka_Click hides the
// dialog and calls jatka, which asks for the old and the new plan and has TeeSiirto roll one over
// into the other. The answer travels in these static fields, because TeeUusiSuunnitelma reads them
// after its local dialog object is gone. It then opens an empty plan, lists and opens the
// rolled-over one, or brings the start window back. pubKumpiPainike is the field that decides: the
// others count only when it is -1.
std::int16_t frmUusiSuunnitelma::pubKumpiPainike = 0;
std::int16_t frmUusiSuunnitelma::pubTeeUusiSuunnitelma = 0;
QString frmUusiSuunnitelma::pubUudenSuunitelmanNimi;
QString frmUusiSuunnitelma::pubTilanNimi;
QString frmUusiSuunnitelma::pubSuunnitteluvuosi;

namespace {

// Used for both prompts in jatka: picking an old plan with option 3, and naming the new plan
// whichever older plan was picked.
const QString kR90 = QStringLiteral("R90SUUNNITELMA");

}  // namespace

frmUusiSuunnitelma::frmUusiSuunnitelma(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmUusiSuunnitelma"));
  setWindowTitle(QStringLiteral("Uusi suunnitelma"));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
}

void frmUusiSuunnitelma::luoOhjaimet() {
  auto* asettelu = new QVBoxLayout(this);
  auto* kehys = new QGroupBox(QStringLiteral("Kuinka suunnitelman lohkot muodostetaan?"), this);
  kehys->setObjectName(QStringLiteral("fraValinta"));
  auto* sisus = new QVBoxLayout(kehys);
  const QString vuosi = QStringLiteral("* vaihdetaan suunnitteluvuosi ");
  const QString tekstit[5][2] = {
      {QStringLiteral("Lohkot annetaan suunnitelmassa "),
       QStringLiteral("* uusi suunnitelma, suunnitteluvuotta ei vaihdeta")},
      {QStringLiteral("Lohkot  haetaan Ralvo 7.0 suunnitelmasta "), vuosi},
      {QStringLiteral("Lohkot  haetaan  Ralvo 8.0 suunnitelmasta "), vuosi},
      {QStringLiteral("Lohkot  haetaan  Ralvo 9.0 suunnitelmasta "), vuosi},
      {QStringLiteral("Ralvo 7.0 MUUTETAAN muotoon 8.0"),
       QStringLiteral("* entinen suunnitelma muutetaan uudeksi versioksi")}};
  // The index is the option's meaning all the way to jatka and TeeSiirto: 0 is an empty plan, 1, 2
  // and 3 roll over from 7.0, 8.0 and 9.0. Reordering the texts would change what the options do.
  for (int i = 0; i < 5; ++i) {
    optValinta[i] = new QRadioButton(tekstit[i][0], kehys);
    optValinta[i]->setObjectName(QStringLiteral("optValinta_%1").arg(i));
    lblSelite[i] = new QLabel(tekstit[i][1], kehys);
    lblSelite[i]->setObjectName(QStringLiteral("lblSelite_%1").arg(i));
    lblSelite[i]->setIndent(twipsToPx(300));
    sisus->addWidget(optValinta[i]);
    sisus->addWidget(lblSelite[i]);
    connect(optValinta[i], &QRadioButton::clicked, this, [this, i] { optValinta_Click(i); });
  }
  // The conversion that the fifth option names is not offered.
  for (QWidget* w : {static_cast<QWidget*>(optValinta[4]), static_cast<QWidget*>(lblSelite[4])}) {
    w->setVisible(false);
    w->setEnabled(false);
  }
  chKLannanTiedot =
      new QCheckBox(QStringLiteral("Lannan tiedot haetaan entisestä suunnitelmasta"), kehys);
  chKLannanTiedot->setObjectName(QStringLiteral("chKLannanTiedot"));
  // Set by hand, since the setChecked call below does not emit clicked and optValinta_Click
  // therefore does not run for the starting option.
  chKLannanTiedot->setEnabled(false);
  sisus->addWidget(chKLannanTiedot);
  asettelu->addWidget(kehys);
  optValinta[0]->setChecked(true);

  auto* rivi = new QHBoxLayout;
  cmdJatka = uusiPainike(this, "cmdJatka", QStringLiteral("Jatka"), Painikekuva::OK);
  cmdPeruuta = uusiPainike(this, "cmdPeruuta", QStringLiteral("Peruuta"), Painikekuva::Hylkaa);
  cmdOhje = uusiPainike(this, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  cmdJatka->setDefault(true);
  for (QPushButton* b : {cmdJatka, cmdPeruuta, cmdOhje}) rivi->addWidget(b);
  asettelu->addLayout(rivi);
  connect(cmdJatka, &QPushButton::clicked, this, [this] { cmdJatka_Click(); });
  connect(cmdPeruuta, &QPushButton::clicked, this, [this] {
    // Esc and the window's close button skip this slot; for them the reset at the start of
    // TeeUusiSuunnitelma gives the same 0.
    pubKumpiPainike = 0;
    reject();
  });
  connect(cmdOhje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kOhje); });
}

void frmUusiSuunnitelma::optValinta_Click(int indeksi) {
  // The manure types can be carried only from a plan of this version.
  chKLannanTiedot->setEnabled(indeksi == 3);
  // jatka hands the tick to TeeSiirto whatever the option is, so one left over from option 3 has
  // to go when another option is clicked.
  if (indeksi != 3) chKLannanTiedot->setChecked(false);
}

// The radio buttons share a parent, which makes them exclusive, so the first checked one is the
// only one. With none checked the answer is 0, an empty plan.
int frmUusiSuunnitelma::valinta() const {
  for (int i = 0; i < 5; ++i)
    if (optValinta[i]->isChecked()) return i;
  return 0;
}

void frmUusiSuunnitelma::cmdJatka_Click() {
  const int v = valinta();
  if (v == 3) {
    // Without an address the menu command is disabled too: the notice
    // points to neither.
    const QString osoite = kotisivunOsoite();
    const QString sivu =
        osoite.isEmpty()
            ? QString()
            : QStringLiteral("Päivitys löytyy osoitteesta ") + osoite +
                  QStringLiteral(" tai avaamalla selaimen valikosta Ohje - Ohjelman kotisivut.\r");
    const QString teksti =
        QStringLiteral(
            "Voit tarkistaa Internetistä, onko lannoitevalikoimaan olemassa "
            "päivitys.\r") +
        sivu +
        QStringLiteral(
            "\rMahdollinen päivitys on tehtävä ennen uuden suunnitelman laatimista. "
            "Olemassa olevaan suunnitelmaan voidaan lisätä lannoitteita käsin.\r\r"
            "Jatkatko suunnitelman laatimista (OK) vai peruutatko ja tarkistat "
            "päivityksen (Peruuta)");
    // Anything but OK returns with the dialog still open, so the user can choose again or cancel.
    if (ui::messageBox(teksti, ui::Buttons::OkCancel, ui::Icon::Information) != ui::Ok) return;
  }
  // Hiding tells the exec loop to end, but exec can return only when this slot is done. The
  // prompts in jatka thus run without the dialog on the screen, and the static fields are settled
  // before TeeUusiSuunnitelma looks at them.
  hide();
  try {
    if (jatka(v)) {
      pubKumpiPainike = -1;
    } else {
      pubUudenSuunitelmanNimi.clear();
      pubTilanNimi.clear();
      pubKumpiPainike = 0;
    }
  } catch (const std::exception& e) {
    // An Error brings its own description and number; another standard exception has only its
    // text, and is shown with number 0.
    const Error* virhe = dynamic_cast<const Error*>(&e);
    NaytaVirhe(QStringLiteral("Uusi suunnitelma"),
               virhe ? virhe->description() : QString::fromUtf8(e.what()),
               virhe ? virhe->number() : 0);
    // Enough to void the run even if jatka had already set the names, since they are read only
    // when this is -1.
    pubKumpiPainike = 0;
    ui::restorePointer();
  }
  done(pubKumpiPainike == -1 ? Accepted : Rejected);
}

bool frmUusiSuunnitelma::jatka(int v) {
  if (v == 0) {
    pubTeeUusiSuunnitelma = -1;
    pubUudenSuunitelmanNimi.clear();
    pubTilanNimi.clear();
    // Cleared along with the names, so that nothing from an earlier rollover in the same session
    // stays beside an empty plan.
    pubSuunnitteluvuosi.clear();
    return true;
  }
  pubTeeUusiSuunnitelma = 0;
  ui::information(QStringLiteral("Osoita seuraavasta ikkunasta vanhan suunnitelman nimi."));
  QString vanha;
  if (v == 1 || v == 2) {
    QString kansio;
    const bool loytyi = v == 1 ? EtsiVersio70Kansio(kansio) : EtsiVersio80Kansio(kansio);
    // A folder that is not found only brings a warning: the file prompt still opens, and the user
    // can point to the right place there.
    if (!loytyi)
      ui::warning(QStringLiteral("Ralvo %1:n hakemistoa ei löydy. Hakemisto voi olla eri nimellä "
                                 "kuin asennusohjelman ehdottama. Osoita seuraavasta ikkunasta "
                                 "oikea hakemisto.")
                      .arg(v == 1 ? QStringLiteral("7.0") : QStringLiteral("8.0")));
    vanha =
        frmTiedostot::FRMHaeDBNimi(
            v == 1 ? QStringLiteral("R70SUUNNITELMA") : QStringLiteral("R80SUUNNITELMA"), kansio)
            .trimmed();
  } else {
    vanha = frmTiedostot::FRMHaeDBNimi(kR90).trimmed();
  }
  // No old plan was picked. False makes cmdJatka_Click clear the names and end as cancelled,
  // before a new plan is asked for.
  if (vanha.isEmpty()) return false;

  ui::information(QStringLiteral("Anna seuraavassa ikkunassa uuden suunnitelman nimi."));
  QString uusi = frmTiedostot::LuoUusiDB(kR90, true).trimmed();
  QString nimi, vuosi;
  const bool valmis = TeeSiirto(v, vanha, uusi, chKLannanTiedot->isChecked(), nimi, vuosi);
  const QString vanhaKansio = QFileInfo(vanha).absolutePath();
  if (v == 1 || v == 2) KopioiTaustakuva(vanhaKansio);
  if (!valmis) return false;

  pubUudenSuunitelmanNimi = uusi;
  pubTilanNimi = nimi;
  pubSuunnitteluvuosi = vuosi;
  if (v == 2) {
    // The default is No, because Yes replaces the current seed data. Either answer leaves the
    // rollover valid, and jatka still returns true.
    if (ui::askYes(
            QStringLiteral(
                "Kopioidaanko kylvösiemenlista nykyiseen kansioon? Kopioiminen poistaa nykyiset "
                "siementiedot ja korvaa ne edellisvuoden tiedoilla.\r\n\r\nTämä on suositeltavaa, "
                "kun "
                "siirrät suunnitelmaa ensimmäistä kertaa. Jos olet jo muokannut siementietoja, "
                "niin älä "
                "siirrä."),
            ui::Ask().defaultNo()))
      KopioiLajiketietokanta(vanhaKansio);
  }
  return true;
}

std::int16_t frmUusiSuunnitelma::TeeUusiSuunnitelma() {
  pubKumpiPainike = 0;
  {
    // The inner block destroys the dialog before a plan window opens; the static fields are what
    // is left of it.
    frmUusiSuunnitelma d(Ohjelma::nykyinen());
    d.adjustSize();
    KeskitaLomake(&d);
    d.exec();
  }
  Ohjelma* ohjelma = Ohjelma::nykyinen();
  if (pubKumpiPainike == -1 && pubTeeUusiSuunnitelma == -1) {
    frmLannoitus::UusiLannoituslomake();
  } else if (pubKumpiPainike == -1) {
    QString nimi = pubTilanNimi.trimmed();
    // The plan list needs something to show, so a plan without a farm name gets a text that asks
    // the user to correct it.
    if (nimi.isEmpty()) nimi = QStringLiteral("Korjaa nimi");
    // The list is filled again only when the plan was really added; the plan is opened in both
    // cases.
    if (LisaaSuunnitelmaListaan(nimi, pubUudenSuunitelmanNimi, pubSuunnitteluvuosi))
      TaytaSuunnitelmalista();
    frmLannoitus::VanhaLannoituslomake(pubUudenSuunitelmanNimi);
  } else if (ohjelma && ohjelma->aloitus()->mbOnRuudulla) {
    // Cancelled or failed: the start window is shown again only if its own flag says it was up.
    ohjelma->aloitus()->NaytaFrmAloitus();
  }
  return 0;
}

}  // namespace ralvo
