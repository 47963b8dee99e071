// SPDX-License-Identifier: MIT
#include "cropforms/companions/forms/frmNTarkennukset.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "cropforms/companions/NTarkennus.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/ProgramInfo.h"
#include "plandb/basTIEDOSTOT_lukijat.h"
#include "platform/Error.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/WindowStands.h"

namespace ralvo {

frmNTarkennukset::frmNTarkennukset(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmNTarkennukset"));
  setWindowTitle(QStringLiteral("N- tarkennukset"));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
}

void frmNTarkennukset::luoOhjaimet() {
  lstLohkot = new QListWidget(this);
  lstLohkot->setObjectName(QStringLiteral("lstLohkot"));
  lstLohkot->setMinimumSize(twipsToPx(3600), twipsToPx(2400));
  // Plain text format shows characters such as < as they are instead of reading them as markup.
  const auto arvo = [this](const char* nimi) {
    auto* l = new QLabel(this);
    l->setObjectName(QLatin1String(nimi));
    l->setTextFormat(Qt::PlainText);
    l->setMinimumWidth(twipsToPx(1800));
    return l;
  };
  lblTyyppi1 = arvo("lblTyyppi1");
  lblAnalyysi1 = arvo("lblAnalyysi1");
  lblMaara1 = arvo("lblMaara1");
  lblTyyppi2 = arvo("lblTyyppi2");
  lblAnalyysi2 = arvo("lblAnalyysi2");
  lblMaara2 = arvo("lblMaara2");
  cmdSulje = uusiPainike(this, "cmdSulje", QStringLiteral("Sulje"), Painikekuva::OK);
  connect(cmdSulje, &QPushButton::clicked, this, [this] { accept(); });
  // The signal comes from keyboard moves as well as clicks, and also with row -1 when the list
  // loses its current row, which is why lstLohkot_Click accepts having no row.
  connect(lstLohkot, &QListWidget::currentRowChanged, this, [this] { lstLohkot_Click(); });

  // Adding the value labels to the grid moves them from the dialog to the group box as children.
  // They must therefore be created before this is called.
  const auto ryhma = [this](const QString& otsikko, QLabel* tyyppi, QLabel* analyysi, QLabel* maara,
                            const char* maaranOtsikko) {
    auto* g = new QGroupBox(otsikko, this);
    auto* l = new QGridLayout(g);
    l->addWidget(new QLabel(QStringLiteral("Tarkennuksen tyyppi"), g), 0, 0);
    l->addWidget(tyyppi, 0, 1);
    l->addWidget(new QLabel(QStringLiteral("Analyysi"), g), 1, 0);
    l->addWidget(analyysi, 1, 1);
    l->addWidget(new QLabel(QString::fromUtf8(maaranOtsikko), g), 2, 0);
    l->addWidget(maara, 2, 1);
    return g;
  };
  auto* oikea = new QVBoxLayout;
  oikea->addWidget(ryhma(QString(), lblTyyppi1, lblAnalyysi1, lblMaara1, "Tarkennuksen määrä"));
  oikea->addWidget(ryhma(QStringLiteral("Marjat ym. 2. tarkennus"), lblTyyppi2, lblAnalyysi2,
                         lblMaara2, "Tarkennuksen märä"));
  oikea->addStretch();
  auto* vasen = new QVBoxLayout;
  vasen->addWidget(new QLabel(
      QStringLiteral("Lohkot, joiden suunnitelmassa on käytetty typpilannoituksen tarkentamista"),
      this));
  vasen->addWidget(lstLohkot);
  auto* ylaosa = new QHBoxLayout;
  ylaosa->addLayout(vasen);
  ylaosa->addLayout(oikea);
  auto* alaosa = new QHBoxLayout;
  alaosa->addStretch();
  alaosa->addWidget(cmdSulje);
  auto* asettelu = new QVBoxLayout(this);
  asettelu->addLayout(ylaosa);
  asettelu->addLayout(alaosa);
}

// Reads the refinements into the window, lists the parcels they belong to and runs the window
// modally. The window lives on the stack, so each early return destroys it without its having been
// shown.
void frmNTarkennukset::NaytaNTarkennukset(const QString& vsSuunnitelmanNimi,
                                          const QListWidget* rlstLohkolista, QWidget* omistaja) {
  frmNTarkennukset w(omistaja);
  try {
    // A false answer ends the call with no window and no message from here.
    if (!LueNTarkennukset(vsSuunnitelmanNimi, w.tarkennukset_)) return;
    if (!w.tarkennukset_.empty()) {
      w.lstLohkot->clear();
      // Pairs each refinement with the row that has the same parcel key, to borrow the row's text.
      // The new list follows the order of the refinements: with keys 7 and 12 against rows 12, 3,
      // 7 it shows 7 and then 12. A refinement whose key is not among the rows is not listed.
      for (const clsNTarkennus& t : w.tarkennukset_)
        for (int i = 0; i < rlstLohkolista->count(); ++i) {
          const QListWidgetItem* rivi = rlstLohkolista->item(i);
          if (rivi->data(Qt::UserRole).toInt() != t.lLohkonAvain) continue;
          // Giving the list as the parent appends the item and hands its ownership to the list.
          auto* uusi = new QListWidgetItem(rivi->text(), w.lstLohkot);
          // The key travels with the row, since row numbers here differ from those in the plan
          // window and lstLohkot_Click has to find the refinement again.
          uusi->setData(Qt::UserRole, t.lLohkonAvain);
        }
    } else {
      // The message runs its own event loop, during which the owner may go away, so the guard is
      // set up before it and tested after it. If the guard still holds, the window opens with an
      // empty list.
      const ui::WindowStands seisoo(omistaja);
      ui::information(
          QStringLiteral("Suunnitelmassa ei ole lohkoja, joilla olisi käytetty N- tarkennusta."));
      if (!seisoo) return;
    }
  } catch (const Error& e) {
    NaytaVirhe(QStringLiteral("Typpilannoituksen tarkennukset"), e);
    return;
  }
  // The size has to be settled before centring, which depends on it.
  w.adjustSize();
  KeskitaLomake(&w);
  w.exec();
}

void frmNTarkennukset::lstLohkot_Click() {
  // All six labels are emptied first, so that a parcel without a second refinement does not keep
  // the texts of the parcel picked before it.
  for (QLabel* l : {lblTyyppi1, lblAnalyysi1, lblMaara1, lblTyyppi2, lblAnalyysi2, lblMaara2})
    l->clear();
  const QListWidgetItem* rivi = lstLohkot->currentItem();
  if (!rivi) return;
  const int avain = rivi->data(Qt::UserRole).toInt();
  for (const clsNTarkennus& t : tarkennukset_) {
    // The search goes on after a match, so if a parcel has several refinements the last one
    // remains in the first group.
    if (t.lLohkonAvain != avain) continue;
    const NTarkennuksenRivi r1 =
        tarkennuksenRivi(t.iNTarkennuksenTyyppi, t.dNAnalyysi, t.iEuNtarkennusKg);
    lblTyyppi1->setText(r1.tyyppi);
    lblAnalyysi1->setText(r1.analyysi);
    lblMaara1->setText(r1.maara);
    // Type 0 in the second refinement means there is none, and its group stays blank.
    if (t.iNTarkennuksenTyyppiMarjatKesa == 0) continue;
    const NTarkennuksenRivi r2 = tarkennuksenRivi(
        t.iNTarkennuksenTyyppiMarjatKesa, t.dNAnalyysiMarjatKesa, t.iEuNtarkennusKgMarjatKesa);
    lblTyyppi2->setText(r2.tyyppi);
    lblAnalyysi2->setText(r2.analyysi);
    lblMaara2->setText(r2.maara);
  }
}

}  // namespace ralvo
