// SPDX-License-Identifier: MIT
#include "frame/forms/Tyokaluikkuna.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/PERUS.h"
#include "frame/forms/Ohjelma.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/ProgramInfo.h"

namespace ralvo {

// Builds the common frame of a tool window around widgets the caller has made, and later brings
// such a window to the front. The returned pointers are children of ikkuna, which deletes itself
// on close, so they must not be used after that.
Tyokaluikkuna LuoTyokaluikkuna(QWidget* ikkuna, const QString& nimi, const QString& otsikko,
                               std::initializer_list<std::pair<QWidget*, int>> sisalto) {
  ikkuna->setObjectName(nimi);
  ikkuna->setWindowTitle(otsikko);
  ikkuna->setAttribute(Qt::WA_DeleteOnClose);
  Tyokaluikkuna o;
  o.alakehys = new QWidget(ikkuna);
  o.alakehys->setObjectName(QStringLiteral("picAlakehys"));
  o.paalimmaisena = new QCheckBox(QStringLiteral("Pidä ohjelmaikkunan päällä"), o.alakehys);
  o.paalimmaisena->setObjectName(QStringLiteral("chkPaalimmaisena"));
  o.sulje = uusiPainike(o.alakehys, "cmdSulje", QStringLiteral("Sulje"), Painikekuva::Hylkaa);
  QObject::connect(o.sulje, &QPushButton::clicked, ikkuna, &QWidget::close);
  QObject::connect(o.paalimmaisena, &QCheckBox::clicked, ikkuna,
                   [ikkuna](bool k) { AsetaOmistaja(ikkuna, Ohjelma::nykyinen(), k); });
  auto* ala = new QHBoxLayout(o.alakehys);
  ala->addWidget(o.paalimmaisena);
  ala->addStretch();
  ala->addWidget(o.sulje);
  auto* asettelu = new QVBoxLayout(ikkuna);
  asettelu->setContentsMargins(0, 0, 0, 0);
  asettelu->setSpacing(0);
  for (const auto& [osa, venyma] : sisalto) asettelu->addWidget(osa, venyma);
  asettelu->addWidget(o.alakehys);
  annaOhjelmanKuvake(ikkuna);
  ikkuna->resize(twipsToPx(4500), twipsToPx(3600));
  KeskitaLomake(ikkuna);
  // setChecked does not emit clicked, so the connection above stays silent and the owner has to be
  // set by the call that follows.
  o.paalimmaisena->setChecked(true);
  AsetaOmistaja(ikkuna, Ohjelma::nykyinen(), true);
  return o;
}

void NaytaTyokaluikkuna(QWidget* ikkuna, const QCheckBox* paalimmaisena) {
  ikkuna->show();
  // The owner is set anew from the box at each showing, so the window follows the user's latest
  // choice; raising comes last, when the window is shown and owned.
  AsetaOmistaja(ikkuna, Ohjelma::nykyinen(), paalimmaisena->isChecked());
  ikkuna->raise();
}

}  // namespace ralvo
