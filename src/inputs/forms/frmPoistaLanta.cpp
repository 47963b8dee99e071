// SPDX-License-Identifier: MIT
#include "inputs/forms/frmPoistaLanta.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/ProgramInfo.h"
#include "inputs/forms/ManureTables.h"
#include "plandb/clsColLanta.h"
#include "platform/Error.h"
#include "platform/ui/Messages.h"

namespace ralvo {

// Lets the user choose one manure entry of gLannat from a table of radio buttons and removes it
// there. NaytaPoistaLanta fills the table, runs the dialog and returns priPoistettu, which
// cmdOK_Click sets after a removal and the cancelling paths reset to 0. One number i ties together
// the grid row, the button and the entry, so the dialog closes right after the removal, before
// shifted entry numbers could matter.
frmPoistaLanta::frmPoistaLanta(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmPoistaLanta"));
  setWindowTitle(QStringLiteral("Poista lannan levityskerta"));
  annaOhjelmanKuvake(this);
}

void frmPoistaLanta::taytaTaulukko() {
  auto* koko = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  koko->addLayout(g);
  constexpr int kSarakkeita = 4;
  const QString otsikot[] = {QStringLiteral("Poista"), QStringLiteral("Nimi"),
                             QStringLiteral("Levitystapa"), QStringLiteral("Määrä")};
  for (int s = 0; s < kSarakkeita; ++s) g->addWidget(new QLabel(otsikot[s], this), 0, s);
  const int n = lisaaLantarivit(g, this, 1, kSarakkeita);
  auto* ryhma = new QButtonGroup(this);
  // A null at index 0 lets the entry number be used directly as the index. Loops over the vector
  // must therefore start at 1.
  optPoista_.assign(1, nullptr);
  for (int i = 1; i <= n; ++i) {
    auto* o = new QRadioButton(this);
    o->setObjectName(QStringLiteral("optPoista_%1").arg(i));
    ryhma->addButton(o, i);
    // The same row rule as the entry's texts: entry 1 in row 1, entry 2 in row 3.
    g->addWidget(o, 2 * i - 1, 0);
    optPoista_.push_back(o);
    // A click on the row's texts chooses the row.
    for (const char* sarake : {"lblNimi_%1", "lblLevitystapa_%1", "lblMaara_%1"})
      if (auto* l = findChild<QLabel*>(QString::fromLatin1(sarake).arg(i)))
        l->installEventFilter(this);
  }
  auto* ok = uusiPainike(this, "cmdOK", QStringLiteral("Hyväksy"), Painikekuva::OK);
  auto* peruuta = uusiPainike(this, "cmdPeruuta", QStringLiteral("Hylkää"), Painikekuva::Hylkaa);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(peruuta, &QPushButton::clicked, this, [this] { cmdPeruuta_Click(); });
  auto* painikkeet = new QHBoxLayout;
  painikkeet->addWidget(ok);
  painikkeet->addWidget(peruuta);
  koko->addLayout(painikkeet);
}

bool frmPoistaLanta::eventFilter(QObject* kohde, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress) {
    const QString nimi = kohde->objectName();
    // The entry number is read from the label's name: "lblMaara_3" gives 3. A name without a
    // number gives 0, which the range check rejects, so the null element is not touched.
    const int i = nimi.mid(nimi.lastIndexOf(u'_') + 1).toInt();
    if (i > 0 && i < int(optPoista_.size())) optPoista_[size_t(i)]->setChecked(true);
  }
  return QDialog::eventFilter(kohde, e);
}

void frmPoistaLanta::cmdOK_Click() {
  for (int i = 1; i < int(optPoista_.size()); ++i) {
    if (!optPoista_[size_t(i)]->isChecked()) continue;
    // The number is recorded only when the collection reports the removal. The dialog closes
    // either way, and the caller then gets 0 for a removal that did not happen.
    if (gLannat.PoistaLanta(std::int16_t(i))) priPoistettu = std::int16_t(i);
    QDialog::accept();
    return;
  }
  // Reached when no button is checked; the dialog stays open for a choice.
  ui::warning(QStringLiteral("Valitse poistettava lanta."));
}

void frmPoistaLanta::cmdPeruuta_Click() {
  priPoistettu = 0;
  QDialog::reject();
}

// Esc and the window's close button arrive here, so they clear the result just as "Hylkää" does.
// cmdPeruuta_Click must call QDialog::reject by its qualified name, or the two would call each
// other without end.
void frmPoistaLanta::reject() {
  cmdPeruuta_Click();
}

std::int16_t frmPoistaLanta::NaytaPoistaLanta(QWidget* omistaja) {
  frmPoistaLanta f(omistaja);
  f.priPoistettu = 0;
  try {
    f.taytaTaulukko();
  } catch (const Error& e) {
    NaytaVirhe(f.objectName(), e);
    return 0;
  }
  f.adjustSize();
  KeskitaLomake(&f);
  f.exec();
  return f.priPoistettu;
}

}  // namespace ralvo
