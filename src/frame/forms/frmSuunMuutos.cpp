// SPDX-License-Identifier: MIT
#include "frame/forms/frmSuunMuutos.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <functional>

#include "frame/FrameHooks.h"
#include "frame/PERUS_palvelut.h"
#include "frame/basTIEDOSTOT_tiedostot.h"
#include "frame/forms/Ohjelma.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "frame/forms/frmAloitus.h"
#include "frame/forms/frmHaeVarmuuskopio.h"
#include "frame/forms/frmTiedostot.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/basTIEDOSTOT_rekisteri.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"

namespace ralvo {
namespace {

// Runs a modal dialog that maintains one entry of the plan list and the file behind it.
// NaytaSuunMuutos stores the entry's name, path and key, and valitse resets the fields from them
// whenever an option is clicked. OK goes through hyvaksy to toteuta, which hands the chosen option
// to rekisteroi, poista, palauta or KorjaaTietokanta. Their yes closes the dialog and their no
// leaves it open, while a thrown Error is caught in hyvaksy and shown with the dialog still open.
// The start window's list is refilled after a change to the entries is reported as made.
const char* const kToiminnot[] = {
    "Korjaa suunnitelman tietoja (nimi tai kansio)",
    "Poista suunnitelman nimi listasta (EI levyltä)",
    "Poista suunnitelma listasta ja levyltä",
    "Lisää listaan olemassa oleva suunnitelma",
    "Palauta varmuuskopio",
    "Korjaa suunnitelman tietokanta",
};

}  // namespace

frmSuunMuutos::frmSuunMuutos(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmSuunMuutos"));
  setWindowTitle(QStringLiteral("Suunnitelman tiedot"));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
}

// Builds the fields, options and buttons in code and connects them. The object names carry the
// index, such as txtNimi_0 and optToiminto_3, and the lists are filled in the same order, so
// txtNimi[0] is the listed name and txtNimi[1] the path.
void frmSuunMuutos::luoOhjaimet() {
  auto* asettelu = new QVBoxLayout(this);
  const char* const otsikot[] = {"Suunnitelman tunnus listassa", "Suunnitelman tiedostonimi"};
  for (int i = 0; i < 2; ++i) {
    asettelu->addWidget(new QLabel(QString::fromUtf8(otsikot[i]), this));
    auto* t = new QLineEdit(this);
    t->setObjectName(QStringLiteral("txtNimi_%1").arg(i));
    txtNimi << t;
    asettelu->addWidget(t);
  }
  cmdSelaa = uusiPainike(this, "cmdSelaa", QStringLiteral("Selaa.."));
  auto* selaus = new QHBoxLayout;
  selaus->addStretch();
  selaus->addWidget(cmdSelaa);
  asettelu->addLayout(selaus);

  auto* kehys = new QGroupBox(this);
  auto* vaihtoehdot = new QVBoxLayout(kehys);
  auto* ryhma = new QButtonGroup(this);
  // The loop index is at once the place in kToiminnot, the button's id in the group and its place
  // in optToiminto. All three must agree with the Toiminto values: the button with id 3 shows the
  // fourth text and runs LisaaListaan.
  for (int i = 0; i < 6; ++i) {
    auto* b = new QRadioButton(QString::fromUtf8(kToiminnot[i]), kehys);
    b->setObjectName(QStringLiteral("optToiminto_%1").arg(i));
    ryhma->addButton(b, i);
    vaihtoehdot->addWidget(b);
    optToiminto << b;
  }
  asettelu->addWidget(kehys);

  cmdOK = uusiPainike(this, "cmdOK", QStringLiteral("Hyväksy"), Painikekuva::OK);
  cmdOK->setDefault(true);
  cmdPeruuta = uusiPainike(this, "cmdPeruuta", QStringLiteral("Hylkää"), Painikekuva::Hylkaa);
  cmdOhje = uusiPainike(this, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  auto* painikkeet = new QHBoxLayout;
  painikkeet->addStretch();
  for (QPushButton* b : {cmdOK, cmdPeruuta, cmdOhje}) painikkeet->addWidget(b);
  asettelu->addLayout(painikkeet);
  setMinimumWidth(twipsToPx(6600));

  // idClicked comes from a user's click and not from setChecked, so the state before the first
  // click has to be set by a direct call of valitse.
  connect(ryhma, &QButtonGroup::idClicked, this, [this](int i) { valitse(i); });
  connect(cmdSelaa, &QPushButton::clicked, this, [this] { selaa(); });
  connect(cmdOK, &QPushButton::clicked, this, [this] { hyvaksy(); });
  connect(cmdPeruuta, &QPushButton::clicked, this, [this] { reject(); });
  connect(cmdOhje, &QPushButton::clicked, this, [this] { NaytaOhje(this, 8100); });
}

// Fills a dialog that lives only for this call and runs it to its end. The result of exec is not
// needed, because hyvaksy does the work while the dialog is still showing.
int frmSuunMuutos::NaytaSuunMuutos(const QString& pNimiListassa, const QString& pPolku,
                                   std::optional<int> avain) {
  frmSuunMuutos d(Ohjelma::nykyinen());
  d.msNimi = pNimiListassa;
  d.msPolku = pPolku;
  d.mAvain = avain;
  d.txtNimi[0]->setText(pNimiListassa);
  d.txtNimi[1]->setText(pPolku);
  // Without a plan of the list there is no entry to correct or remove.
  const bool onSuunnitelma = !pNimiListassa.isEmpty() || !pPolku.isEmpty();
  for (int i : {KorjaaTiedot, PoistaListasta, PoistaLevylta})
    d.optToiminto[i]->setEnabled(onSuunnitelma);
  // No option is chosen yet: -1 disables the fields and the browse button but keeps the texts just
  // set.
  d.valitse(-1);
  d.adjustSize();
  KeskitaLomake(&d);
  d.exec();
  return 0;
}

// Only correcting and adding let the user edit the fields. Adding starts from empty fields, and
// every other option puts back the name and path the dialog was opened with. Edits made under one
// option are therefore dropped when another is clicked, and the repair, which reads the path
// field, gets the original path.
void frmSuunMuutos::valitse(int toiminto) {
  const bool muokattava = toiminto == KorjaaTiedot || toiminto == LisaaListaan;
  for (QLineEdit* t : txtNimi) t->setEnabled(muokattava);
  cmdSelaa->setEnabled(muokattava);
  if (toiminto < 0) return;
  txtNimi[0]->setText(toiminto == LisaaListaan ? QString() : msNimi);
  txtNimi[1]->setText(toiminto == LisaaListaan ? QString() : msPolku);
}

// The path field changes only when the browser gives a file that is on disk; otherwise the earlier
// text stays.
void frmSuunMuutos::selaa() {
  const QString polku = frmTiedostot::SelaaSuunnitelma(QStringLiteral("R90SUUNNITELMA"));
  if (TiedostoLoytyy(polku, false)) txtNimi[1]->setText(polku);
}

// With no option checked the index stays -1 and the dialog simply closes. An Error from any option
// ends here, so the user can correct the input and try again.
void frmSuunMuutos::hyvaksy() {
  int toiminto = -1;
  for (int i = 0; i < optToiminto.size(); ++i)
    if (optToiminto[i]->isChecked()) toiminto = i;
  try {
    if (toiminto < 0 || toteuta(toiminto)) accept();
  } catch (const Error& e) {
    // The pointer is restored before a message box opens, and the error is made the current one
    // first because NaytaLevyvirhe takes no argument.
    ui::restorePointer();
    setCurrentError(e);
    if (e.number() == 76)
      ui::warning(QStringLiteral("Antamasi tiedostoa ei ole levyllä. Korjaa tiedoston nimeä."));
    else
      NaytaLevyvirhe();
  }
}

bool frmSuunMuutos::toteuta(int toiminto) {
  switch (toiminto) {
    case KorjaaTiedot:
    case LisaaListaan:
      return rekisteroi(toiminto);
    case PoistaListasta:
    case PoistaLevylta:
      return poista(toiminto);
    case PalautaKopio:
      return palauta();
    case KorjaaKanta:
      KorjaaTietokanta();
      return true;
    default:
      return true;
  }
}

// Checks the name, the file, its type and duplicates in that order, and changes the list only when
// all of them pass. Each refusal moves the focus to the field to be corrected.
bool frmSuunMuutos::rekisteroi(int toiminto) {
  const QString nimi = txtNimi[0]->text();
  const QString polku = txtNimi[1]->text();
  if (nimi.trimmed().isEmpty()) {
    ui::warning(QStringLiteral("Suunnitelman tunnus listassa puuttuu."));
    txtNimi[0]->setFocus();
    return false;
  }
  if (!TiedostoLoytyy(polku, false)) {
    ui::warning(QStringLiteral("Tiedostoa ei ole levyllä. Korjaa tiedostonimeä."));
    txtNimi[1]->setFocus();
    return false;
  }
  // Only plan files go into the list.
  if (!OnkoSuunnitelmatiedosto(polku)) {
    txtNimi[1]->setFocus();
    return false;
  }
  // One entry per file: a plan listed under another entry is not added again.
  if (const std::optional<tSuunnitelmarivi> listassa = SuunnitelmaListassa(polku);
      listassa && !(toiminto == KorjaaTiedot && valittuRivi(*listassa))) {
    ui::warning(QStringLiteral("Suunnitelma on jo listassa nimellä \"%1\".").arg(listassa->tunnus));
    txtNimi[1]->setFocus();
    return false;
  }
  // The entry to replace is found by the path and key from the opening of the dialog, since the
  // path field may by now hold a different file.
  if (toiminto == KorjaaTiedot) PoistaSuunnitelmaListalta(msPolku, mAvain);
  if (LisaaSuunnitelmaListaan(nimi, polku)) TaytaSuunnitelmalista();
  return true;
}

// The key decides when there is one. Without it the trimmed paths are compared, so entries that
// differ only in spaces at the ends count as the same.
bool frmSuunMuutos::valittuRivi(const tSuunnitelmarivi& rivi) const {
  return mAvain ? rivi.avain == *mAvain : rivi.polku.trimmed() == msPolku.trimmed();
}

// Refusals come before the question, and the file goes before its entry, so that an entry is not
// lost while its file is still there.
bool frmSuunMuutos::poista(int toiminto) {
  const bool levylta = toiminto == PoistaLevylta;
  // False for a removal from the list only, and also when the file is already gone. In both cases
  // the file checks and the deletion are skipped and only the entry is removed.
  const bool onTiedosto = levylta && TiedostoLoytyy(msPolku, false);
  // Only a plan that is not open is ever deleted; anything else the entry names stays.
  if (onTiedosto && (!OnkoSuunnitelmatiedosto(msPolku) || SuunnitelmaAvoinna(msPolku, true)))
    return false;
  if (!ui::askYes(levylta ? QStringLiteral("Poistetaanko suunnitelma kokonaan levyltä.")
                          : QStringLiteral("Poistetaanko suunnitelma listasta. Tämä ei poista "
                                           "suunnitelmaa levyltä."),
                  ui::Ask().defaultNo()))
    return false;
  // Any result but 6 keeps the entry in the list, and the dialog closes.
  if (onTiedosto && PoistaRoskakoriin(msPolku, true, false) != 6) return true;
  if (PoistaSuunnitelmaListalta(msPolku, mAvain)) TaytaSuunnitelmalista();
  return true;
}

// Restores either from the backup folder (Yes) or from a file the user picks (No), in both cases
// into the program folder, and then lists the restored plan. Cancel keeps the dialog open.
bool frmSuunMuutos::palauta() {
  const int vastaus = ui::question(QStringLiteral("Palautatko kopion varmuuskopiokansiosta "
                                                  "(=KYLLÄ) vai toiselta asemalta (=EI). "
                                                  "Peruuta keskeyttää."),
                                   ui::Buttons::YesNoCancel);
  if (vastaus != ui::Yes && vastaus != ui::No) return false;
  const QString ohjelmakansio = gOhjelmanAsetukset.sOhjelmaKansio;
  if (vastaus == ui::Yes) {
    const QString palautettu = frmHaeVarmuuskopio::HaeKopio(ohjelmakansio);
    if (palautettu.isEmpty()) return false;
    if (LisaaSuunnitelmaListaan(palautetunKopionTunnus(), palautettu)) TaytaSuunnitelmalista();
    return true;
  }

  const QString valittu = frmTiedostot::SelaaSuunnitelma(QStringLiteral("R90SUUNNITELMA"));
  if (!TiedostoLoytyy(valittu, false)) return true;
  // The copy keeps its file name: /media/Talo.xyz is aimed at Talo.xyz in the program folder.
  QString kohde = QDir(ohjelmakansio).filePath(QFileInfo(valittu).fileName());
  // An existing file whose extension differs only in case counts as the same plan. Its own name is
  // then used for the comparison and the target, so that no second file appears beside it.
  const QString entinen = findFileIgnoringExtensionCase(kohde);
  // Copying a file onto itself is refused before anything is written.
  if (samaTiedosto(valittu, entinen.isEmpty() ? kohde : entinen)) {
    ui::messageBox(QStringLiteral("Yrität palauttaa suunnitelmaa, joka jo on ohjelmakansiossa. "
                                  "Valitse toinen tallennusväline (es. levyke tai CD), josta "
                                  "palautettava suunnitelma luetaan."),
                   ui::Buttons::Ok, ui::Icon::Information);
    return false;
  }
  if (!entinen.isEmpty()) {
    // The target for a name already in use comes from palautuksenKohde; an empty one ends the
    // restore with nothing copied.
    kohde = palautuksenKohde(entinen);
    if (kohde.isEmpty()) return true;
  }
  {
    // The block ends the guard's life before the list is updated, and also when the copy throws.
    ui::HourglassGuard odota;
    // A restored plan is the plan itself: where a link at its name ends.
    kopioiTiedostoTaiKanta(valittu, kohde, files::Links::Follow);
  }
  if (LisaaSuunnitelmaListaan(palautetunKopionTunnus(), kohde)) TaytaSuunnitelmalista();
  return true;
}

// Runs in a fixed order: path checks, plan type and open check, folder write test, consent,
// backup, rebuild. Every return before the rebuild leaves the plan untouched, and the rebuild is
// not reached without a backup.
void frmSuunMuutos::KorjaaTietokanta() {
  const QString polku = txtNimi[1]->text();
  if (polku.isEmpty() || !TiedostoLoytyy(polku, false)) {
    ui::warning(QStringLiteral("Tiedostoa ei löydy levyltä"));
    return;
  }
  // A bare file name without a folder is refused even if it is found, as the steps below work in
  // the plan's folder.
  if (!polku.contains(QLatin1Char('/'))) {
    ui::warning(QStringLiteral("Virhe tiedostonimessä."));
    return;
  }
  if (!OnkoSuunnitelmatiedosto(polku) || SuunnitelmaAvoinna(polku, true)) return;
  const QString eiTehty = QStringLiteral("Korjausta ei tehty.");
  // The mended copy is written beside the plan: a folder that cannot take it
  // is told before anything is copied.
  if (!KansioonVoiKirjoittaa(polku, QStringLiteral("Kopioi suunnitelma kansioon, johon voit "
                                                   "kirjoittaa, lisää se listaan ja korjaa se "
                                                   "siellä"))) {
    // The description is read before the current error is cleared.
    ui::warning(currentError().description + QStringLiteral(". ") + eiTehty);
    clearCurrentError();
    return;
  }
  const QString kansio = gOhjelmanAsetukset.sVarmuuskopioKansio;
  if (ui::messageBox(QStringLiteral("Tiedostosta otetaan ensin varmuuskopio.\nVarmuuskopio "
                                    "tallennetaan kansioon ") +
                         kansio + QLatin1Char('.'),
                     ui::Buttons::OkCancel, ui::Icon::Information) != ui::Ok) {
    ui::restorePointer();
    ui::information(eiTehty);
    return;
  }
  if (!VarmuuskopiokansioKaytettavissa(kansio)) {
    ui::warning(eiTehty);
    return;
  }
  // At a name of its own that nothing has: the start window's backup, or an
  // earlier repair's, may be the only good copy of the plan.
  const QString varmuuskopio = KopioiOmalleNimelle(
      polku, QDir(kansio).filePath(QFileInfo(polku).fileName()), QStringLiteral("ennen korjausta"));
  // An empty name means there is no backup, so the repair stops here.
  if (varmuuskopio.isEmpty()) {
    ui::warning(eiTehty);
    return;
  }
  // Every index built again from its table in a compacted copy, which
  // replaces the plan only when the check finds it sound and the plan
  // window's own checks of its content take it.
  const tKytkennat* k = Ohjelma::nykyinen() ? &Ohjelma::nykyinen()->kytkennat : nullptr;
  // Empty when there is no main window or it has set no check; the test after a failed repair then
  // falls back to db::repairDatabase.
  const std::function<bool(const QString&)> avautuu = k ? k->avausHyvaksyy : nullptr;
  bool korjattu = false;
  bool levyvirhe = false;
  try {
    ui::HourglassGuard odota;
    // An empty result means success. A text in it, or a throw, leaves korjattu false and leads to
    // the failure message below.
    korjattu = db::rebuildDatabase(polku, avautuu).isEmpty();
  } catch (const Error& e) {
    setCurrentError(e);
    // Damage that stops the rebuild is the plan's, told below; the disk's is
    // told as such first.
    levyvirhe = e.number() != db::kCorrupt;
    if (levyvirhe) NaytaLevyvirhe();
  }
  if (korjattu) {
    ui::messageBox(QStringLiteral("Tietokannan korjaus on suoritettu."), ui::Buttons::Ok,
                   ui::Icon::Warning);
    return;
  }
  // A plan that opens as it is needs no restore.
  bool ehja = false;
  try {
    // Tested only after an error other than corruption, when the plan itself may be sound. For a
    // corrupt plan ehja stays false, and the advice to restore an older backup is added.
    ehja = levyvirhe && (avautuu ? avautuu(polku) : db::repairDatabase(polku).isEmpty());
  } catch (const Error&) {
  }
  // The three values go in through one arg call, so a file name that contains %2 is not taken for
  // a placeholder.
  ui::warning(QStringLiteral("Suunnitelmatiedostoa %1 ei voitu korjata: %2 Varmuuskopio "
                             "suunnitelmasta sellaisena kuin se oli ennen korjausta on "
                             "tiedostossa '%3'.")
                  .arg(QFileInfo(polku).fileName(),
                       levyvirhe ? QStringLiteral("korjaus keskeytyi, joten suunnitelma jäi "
                                                  "ennalleen.")
                                 : QStringLiteral("sen vioittuneita tietoja ei voida rakentaa "
                                                  "uudelleen muista tiedoista, joten "
                                                  "suunnitelma jäi ennalleen."),
                       QDir::toNativeSeparators(varmuuskopio)) +
              (ehja ? QString()
                    : QStringLiteral(" Palauta suunnitelma aiemmasta, ehjästä varmuuskopiosta.")));
}

}  // namespace ralvo
