// SPDX-License-Identifier: MIT
#include "frame/forms/frmHaeVarmuuskopio.h"

#include <QCollator>
#include <QDir>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "frame/PERUS_versiot.h"
#include "frame/basTIEDOSTOT_tiedostot.h"
#include "frame/forms/Ohjelma.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/ProgramInfo.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "platform/Error.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"

namespace ralvo {
namespace {

// Restores a plan from the backup folder. HaeKopio waits until the folder has files, lets the user
// pick a plan in the dialog, checks the picked file, settles the target name and copies. An empty
// string means throughout that nothing is restored, whether the user cancelled or a step failed,
// and a path is returned only after the copy is done. The dialog hands its choice back through
// valittu_, not through the result of exec.
bool onkoSuunnitelmanNimi(const QString& nimi) {
  return nimi.trimmed().right(4).toUpper() == QLatin1String(".S90");
}

}  // namespace

QString palautetunKopionTunnus(const QDate& paiva) {
  // 5 March 2024 gives "05.03.24" at the end.
  return QStringLiteral("Palautettu varmuuskopio ") + paiva.toString(QStringLiteral("dd.MM.yy"));
}

// Returns the path to write to, or an empty string to give up. Yes keeps the name unless the plan
// is open, No asks for a new version name, and anything else cancels. No is the default button, so
// a hasty Enter does not overwrite the old plan.
QString palautuksenKohde(const QString& kohde) {
  switch (ui::question(
      QStringLiteral(
          "Ralvo:n kansiossa on jo samanniminen tiedosto. Saako varmuuskopion tallentaa sen "
          "päälle?\r\rKyllä= kopioi entisen päälle, jolloin entinen tiedosto tuhoutuu.\r") +
          QStringLiteral("Ei= ei kopioida päälle, vaan yritetään muodostaa toinen nimi, jolloin "
                         "entinen tiedosto säilyy.\rPeruuta= en osaa päättää, keskeytän."),
      ui::Buttons::YesNoCancel, ui::Ask(ui::Icon::Warning).defaultNo())) {
    case ui::Yes:
      return SuunnitelmaAvoinna(kohde, true) ? QString() : kohde;
    case ui::No: {
      QString uusi;
      return UusiVersionNimi(kohde, uusi) ? uusi : QString();
    }
    default:
      return {};
  }
}

frmHaeVarmuuskopio::frmHaeVarmuuskopio(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmHaeVarmuuskopio"));
  setWindowTitle(QStringLiteral("Varmuuskopiot"));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
}

void frmHaeVarmuuskopio::luoOhjaimet() {
  fLstTiedostot = new QListWidget(this);
  fLstTiedostot->setObjectName(QStringLiteral("fLstTiedostot"));
  OK = uusiPainike(this, "OK", QStringLiteral("Hyväksy"), Painikekuva::OK);
  OK->setDefault(true);
  Peruuta = uusiPainike(this, "Peruuta", QStringLiteral("Hylkää"), Painikekuva::Hylkaa);
  auto* painikkeet = new QHBoxLayout;
  painikkeet->addStretch();
  painikkeet->addWidget(OK);
  painikkeet->addWidget(Peruuta);
  auto* asettelu = new QVBoxLayout(this);
  asettelu->addWidget(fLstTiedostot);
  asettelu->addLayout(painikkeet);
  resize(twipsToPx(4200), twipsToPx(3600));

  connect(fLstTiedostot, &QListWidget::itemDoubleClicked, this, [this] { hyvaksy(); });
  connect(OK, &QPushButton::clicked, this, [this] { hyvaksy(); });
  connect(Peruuta, &QPushButton::clicked, this, [this] {
    // HaeKopio looks only at valittu_, so it must be empty after a cancel. Escape needs no such
    // step, as the name is set only just before accept.
    valittu_.clear();
    reject();
  });
}

void frmHaeVarmuuskopio::hyvaksy() {
  if (fLstTiedostot->count() == 0) {
    ui::warning(QStringLiteral("Levyllä ei ole nykyisen Ralvo-version suunnitelmia."));
    return;
  }
  const QListWidgetItem* rivi = fLstTiedostot->currentItem();
  // The name is tested again here, so whatever the list holds, only a plan file's name gets into
  // valittu_.
  if (!rivi || !onkoSuunnitelmanNimi(rivi->text())) {
    ui::warning(QStringLiteral("Valitse suunnitelman nimi listasta."));
    return;
  }
  valittu_ = rivi->text();
  accept();
}

QString frmHaeVarmuuskopio::HaeKopio(const QString& pKohdeHakemisto) {
  const QString kansio = gOhjelmanAsetukset.sVarmuuskopioKansio;
  // Reads the folder anew at each call, so a file added while the message is open is found on the
  // next round.
  const auto tiedostot = [&kansio] {
    return QDir(kansio).entryList(QDir::Files | QDir::Hidden | QDir::System);
  };
  // An empty or missing backup folder: the user may put the copy there and go on.
  while (tiedostot().isEmpty()) {
    if (ui::messageBox(QStringLiteral("Aseta varmuuskopion sisältävä tiedosto kansioon ") + kansio +
                           QLatin1Char('.'),
                       ui::Buttons::OkCancel, ui::Icon::Information) != ui::Ok)
      return {};
  }

  frmHaeVarmuuskopio d(Ohjelma::nykyinen());
  QStringList nimet;
  for (const QString& n : tiedostot())
    if (onkoSuunnitelmanNimi(n)) nimet << n;
  // Finnish collation puts å, ä and ö after z, where a plain comparison of character codes would
  // order them differently.
  QCollator jarjestys(QLocale(QLocale::Finnish, QLocale::Finland));
  std::sort(nimet.begin(), nimet.end(), jarjestys);
  d.fLstTiedostot->addItems(nimet);
  KeskitaLomake(&d);
  d.exec();
  if (d.valittu_.isEmpty()) return {};

  const QString lahde = QDir(kansio).filePath(d.valittu_);
  // The copy is checked before the target is considered, so the user is not asked about
  // overwriting for a file that cannot be used.
  if (!TarkistaSuunnitelmatiedosto(lahde)) return {};
  QString kohde = QDir(pKohdeHakemisto).filePath(d.valittu_);
  const QString entinen = findFileIgnoringExtensionCase(kohde);
  if (!entinen.isEmpty()) {
    // The question concerns the name found on disk, whose extension may differ in case from the
    // backup's, so that Yes replaces that file rather than adding a second one beside it.
    kohde = palautuksenKohde(entinen);
    if (kohde.isEmpty()) return {};
  }
  try {
    // The guard lives only inside the try block, so it has ended before the catch part shows its
    // message.
    ui::HourglassGuard odota;
    // A restored plan is the plan itself: where a link at its name ends.
    kopioiTiedostoTaiKanta(lahde, kohde, files::Links::Follow);
    return kohde;
  } catch (const Error& e) {
    setCurrentError(e);
    NaytaLevyvirhe();
    return {};
  }
}

}  // namespace ralvo
