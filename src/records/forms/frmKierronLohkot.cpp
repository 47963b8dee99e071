// SPDX-License-Identifier: MIT
#include "records/forms/frmKierronLohkot.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/PERUS.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/ProgramInfo.h"
#include "plandb/basTIEDOSTOT.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/Twips.h"

namespace ralvo {

// Asks for the identifier and name of one base parcel, either typed or picked from those already
// in the plan. AnnaPeruslohkonNimi() builds the dialog, has lueLohkot() fill the list from the
// database, prefills the fields with the caller's values and runs it. A list click copies a row
// into the two fields, and the accept button cleans and checks them. The fields, not the list, are
// what the caller gets back.
frmKierronLohkot::frmKierronLohkot(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmKierronLohkot"));
  setWindowTitle(QStringLiteral("Peruslohkot"));
  annaOhjelmanKuvake(this);
  lstValmiitLohkot = new QListWidget(this);
  lstValmiitLohkot->setObjectName(QStringLiteral("lstValmiitLohkot"));
  txtPeruslohkonTunnus = new QLineEdit(this);
  txtPeruslohkonTunnus->setObjectName(QStringLiteral("txtPeruslohkonTunnus"));
  txtPeruslohkonNimi = new QLineEdit(this);
  txtPeruslohkonNimi->setObjectName(QStringLiteral("txtPeruslohkonNimi"));
  for (QLineEdit* e : {txtPeruslohkonTunnus, txtPeruslohkonNimi}) e->setMaxLength(20);
  cmdLisaaLohko = uusiPainike(this, "cmdLisaaLohko", QStringLiteral("Hyväksy"), Painikekuva::OK);
  cmdPeruuta = uusiPainike(this, "cmdPeruuta", QStringLiteral("Peruuta"), Painikekuva::Hylkaa);
  connect(cmdLisaaLohko, &QPushButton::clicked, this, [this] { cmdLisaaLohko_Click(); });
  connect(cmdPeruuta, &QPushButton::clicked, this, &QDialog::reject);
  connect(lstValmiitLohkot, &QListWidget::itemClicked, this, [this] { lstValmiitLohkot_Click(); });

  auto* oikea = new QVBoxLayout;
  oikea->addWidget(new QLabel(QStringLiteral("Kiertoon tai historiatietoihin "), this));
  oikea->addWidget(new QLabel(QStringLiteral("lisättävä lohko"), this));
  oikea->addWidget(new QLabel(QStringLiteral("Peruslohkon tunnus"), this));
  oikea->addWidget(txtPeruslohkonTunnus);
  oikea->addWidget(new QLabel(QStringLiteral("Peruslohkon nimi"), this));
  oikea->addWidget(txtPeruslohkonNimi);
  oikea->addStretch();
  auto* napit = new QHBoxLayout;
  napit->addWidget(cmdLisaaLohko);
  napit->addWidget(cmdPeruuta);
  oikea->addLayout(napit);
  auto* vasen = new QVBoxLayout;
  vasen->addWidget(new QLabel(QStringLiteral("Lohkolistassa olevat peruslohkot"), this));
  vasen->addWidget(lstValmiitLohkot, 1);
  auto* asettelu = new QHBoxLayout(this);
  asettelu->addLayout(vasen, 1);
  asettelu->addLayout(oikea);

  // The column width comes from a sample text in the list's own font plus a tenth, converted from
  // pixels to twips, so it follows the font size.
  const int leveys =
      int(1.1 * ui::pixelsToTwips(QFontMetrics(lstValmiitLohkot->font())
                                      .horizontalAdvance(QStringLiteral("423-90909090-90")),
                                  ui::Axis::X, lstValmiitLohkot));
  AsetaSarakkeet(lstValmiitLohkot, {leveys, leveys});
  resize(twipsToPx(7000), twipsToPx(3600));
  KeskitaLomake(this);
}

// Fills the list within runPlanOperation(), whose result decides whether the dialog is shown at
// all.
bool frmKierronLohkot::lueLohkot(const QString& polku) {
  return runPlanOperation(
      polku, FailureReport::errorReport(QStringLiteral("Lue peruslohkot")), [&](db::Database& d) {
        // DISTINCT applies to the pair, so an identifier stored with two different names is listed
        // twice.
        db::Recordset rs =
            d.openQuery(QStringLiteral("SELECT DISTINCT perLohTunnus , Lohko FROM LOHKOT"));
        // A parcel without an identifier or name lists it empty.
        const auto teksti = [&rs](int i) {
          const db::Value v = rs.field(i).value();
          return v.isNull() ? QString() : v.toText().trimmed();
        };
        // The tab both separates the columns and marks where lstValmiitLohkot_Click() splits the
        // row, so the two must change together.
        for (; !rs.eof(); rs.moveNext()) lstValmiitLohkot->addItem(teksti(0) + u'\t' + teksti(1));
        return true;
      });
}

void frmKierronLohkot::lstValmiitLohkot_Click() {
  const QListWidgetItem* rivi = lstValmiitLohkot->currentItem();
  if (!rivi) return;
  const QString teksti = rivi->text();
  const qsizetype tab = teksti.indexOf(u'\t');
  // Split at the first tab; a row without one counts as a bare identifier and empties the name.
  // Each field holds 20 characters, so longer stored texts are cut here.
  txtPeruslohkonTunnus->setText(tab < 0 ? teksti : teksti.left(tab));
  txtPeruslohkonNimi->setText(tab < 0 ? QString() : teksti.mid(tab + 1));
}

// The cleaned texts are written back before the check, so a field with nothing but spaces counts
// as empty and the caller later reads the cleaned values. When either is missing the dialog stays
// open.
void frmKierronLohkot::cmdLisaaLohko_Click() {
  txtPeruslohkonTunnus->setText(PoistaValilyonnit(txtPeruslohkonTunnus->text()));
  txtPeruslohkonNimi->setText(txtPeruslohkonNimi->text().trimmed());
  if (txtPeruslohkonTunnus->text().isEmpty() || txtPeruslohkonNimi->text().isEmpty()) {
    ui::information(QStringLiteral("Anna peruslohkon nimi ja tunnus"));
    return;
  }
  accept();
}

bool frmKierronLohkot::AnnaPeruslohkonNimi(const QString& vsTietokanta, QString& rsPeruslohkonNimi,
                                           QString& rsPeruslohkonTunnus, QWidget* omistaja) {
  frmKierronLohkot dialogi(omistaja);
  // If reading fails, the dialog is never shown and the caller's strings keep their values.
  if (!dialogi.lueLohkot(vsTietokanta)) return false;
  dialogi.txtPeruslohkonNimi->setText(rsPeruslohkonNimi);
  dialogi.txtPeruslohkonTunnus->setText(rsPeruslohkonTunnus);
  // The caller's strings are overwritten only after acceptance, so cancelling leaves both as they
  // were.
  if (dialogi.exec() != QDialog::Accepted) return false;
  rsPeruslohkonNimi = dialogi.txtPeruslohkonNimi->text();
  rsPeruslohkonTunnus = dialogi.txtPeruslohkonTunnus->text();
  return true;
}

}  // namespace ralvo
