// SPDX-License-Identifier: MIT
// The bookkeeping tab: the P-balancing marker and the fertilization level,
// kept in the row and mirrored by the boxes and options.
#include <QCheckBox>
#include <QDate>
#include <QRadioButton>
#include <QSignalBlocker>

#include "planwindow/PlanWindowState.h"
#include "planwindow/dtaKirjanpito.h"
#include "platform/ui/Messages.h"
#include "records/forms/tabKirjanpito.h"
#include "records/tabKirjanpito.h"

namespace ralvo {
namespace {
const QString kPTasaus = QStringLiteral("sPTasaus");
const QString kTase = QStringLiteral("siirtyvaYmpP");
const QString kAlkuvuosi = QStringLiteral("sTasauksenAlVuosi");
const QString kTaso = QStringLiteral("sSuunnittelutapa");
}  // namespace

void tabKirjanpito::naytaPTasaus() {
  const int ruutu = ptasausRuutu(kentta(kPTasaus));
  for (int i = 0; i < 4; ++i) {
    const QSignalBlocker esto(chkPtasaus_[i]);
    chkPtasaus_[i]->setChecked(i == ruutu);
    chkPtasaus_[i]->setEnabled(rivi().onRivi());
  }
}

void tabKirjanpito::naytaLannoitustaso() {
  // Shown as the farm's settings say until the row states a level of its own.
  const int optio = lannoitustasonOptio(kentta(kTaso), gSuunnitelmaikkuna.msSuunnittelutapa);
  for (int i = 0; i < 2; ++i) {
    const QSignalBlocker esto(optLannoitustaso_[i]);
    optLannoitustaso_[i]->setChecked(i == optio);
    optLannoitustaso_[i]->setEnabled(rivi().onRivi());
  }
}

void tabKirjanpito::chkPtasaus_Click(int i) {
  // The boxes this handler changes itself do not come back here.
  if (ptasausKaynnissa_) return;
  ptasausKaynnissa_ = true;
  const tPTasauksenValinta v = valitsePTasaus(i, chkPtasaus_[i]->isChecked(), kentta(kTase));
  if (v.tase) aseta(kTase, db::Value(*v.tase));
  aseta(kPTasaus, db::Value(v.merkinta));
  ptasausKaynnissa_ = false;
}

void tabKirjanpito::NollaaPTasaus(const QString& vsEntinenArvo) {
  if (!ptaseMuuttui(vsEntinenArvo, kentta(kTase))) return;
  if (ptasausRuutu(kentta(kPTasaus)) < 0) return;
  aseta(kPTasaus, db::Value(QString()));
  ui::information(QStringLiteral("P-tase muuttui. Valitse P:n tasaustapa uudelleen"));
}

void tabKirjanpito::cmdTasausNyt_Click() {
  const QString vuosi = QString::number(QDate::currentDate().year());
  const QString alkanut = kentta(kAlkuvuosi);
  switch (tasausNyt(chkPtasaus_[0]->isChecked(), alkanut, QDate::currentDate().year())) {
    case TasausNyt::MerkitseEnsin:
      ui::information(QStringLiteral("Merkitse ensin tasausjako alkavaksi."));
      chkPtasaus_[0]->setFocus();
      return;
    case TasausNyt::Kysy:
      if (!ui::askYes(QStringLiteral("Poistetaanko entinen merkintä: ") + alkanut)) return;
      [[fallthrough]];
    case TasausNyt::Kirjoita:
      aseta(kAlkuvuosi, db::Value(vuosi));
      return;
    case TasausNyt::Ei:
      return;
  }
}

void tabKirjanpito::optLannoitustaso_Click(int i) {
  // Options of one group: the one clicked is set, the other cleared.
  for (int j = 0; j < 2; ++j) {
    const QSignalBlocker esto(optLannoitustaso_[j]);
    optLannoitustaso_[j]->setChecked(j == i);
  }
  aseta(kTaso, db::Value(lannoitustaso(optLannoitustaso_[0]->isChecked(),
                                       optLannoitustaso_[1]->isChecked())));
}

}  // namespace ralvo
