// SPDX-License-Identifier: MIT
#include "frame/forms/frmTietoja.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "frame/PERUS_palvelut.h"
#include "frame/SupplierDetails.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/ProgramInfo.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "platform/ui/Shell.h"

namespace ralvo {
namespace {

// Plain text, as the dealer's details are shown through these labels and must appear as written,
// not as rich text.
QLabel* uusiTeksti(QWidget* vanhempi, const char* nimi, const QString& teksti = {}) {
  auto* l = new QLabel(teksti, vanhempi);
  l->setObjectName(QLatin1String(nimi));
  l->setTextFormat(Qt::PlainText);
  return l;
}

}  // namespace

// KeskitaLomake comes last, once luoOhjaimet has built the layout that decides the size of the
// box.
frmTietoja::frmTietoja(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmTietoja"));
  setWindowTitle(QStringLiteral("Tietoja"));
  annaOhjelmanKuvake(this);
  luoOhjaimet();
  KeskitaLomake(this);
}

// Makes the labels and buttons first and lays them out after. The label texts are read once here,
// so an open box does not follow later changes.
void frmTietoja::luoOhjaimet() {
  Picture1 = uusiTeksti(this, "Picture1_0");
  Picture1->setPixmap(ohjelmanKuva(64));
  lblOhjelma = uusiTeksti(
      this, "lblOhjelma",
      QStringLiteral("  ") + ohjelmanOtsikko() + QStringLiteral(" lannoitussuunnittelu  "));
  QFont iso = lblOhjelma->font();
  // Scaled from the font in use and not set outright: 9 points become 12.6.
  iso.setPointSizeF(iso.pointSizeF() * 1.4);
  iso.setBold(true);
  lblOhjelma->setFont(iso);
  // The version in the settings record goes first; ohjelmanVersio() is used only when that is
  // empty.
  const QString versio =
      gOhjelmanAsetukset.sVersio.isEmpty() ? ohjelmanVersio() : gOhjelmanAsetukset.sVersio;
  lblVersionumero = uusiTeksti(this, "lblVersionumero",
                               QStringLiteral("Versionumero") + QStringLiteral(": ") + versio);
  lblVastuu = uusiTeksti(this, "lblVastuu", QString());
  lblVastuu->setWordWrap(true);

  tMyyjanTiedot myyja;
  LueMyyjanTiedot(myyja);
  lblPuhelin =
      uusiTeksti(this, "lblPuhelin", QStringLiteral("Käytön neuvonta: puh. ") + myyja.puhelin);
  lblSahkoposti =
      uusiTeksti(this, "lblSahkoposti", QStringLiteral("sähköposti: ") + myyja.sahkoposti);
  lblKotisivu = uusiTeksti(this, "lblKotisivu", QStringLiteral("kotisivu: ") + myyja.kotisivu);
  // A contact the dealer has not filled in is not shown at all.
  lblPuhelin->setVisible(!myyja.puhelin.isEmpty());
  lblSahkoposti->setVisible(!myyja.sahkoposti.isEmpty());
  lblKotisivu->setVisible(!myyja.kotisivu.isEmpty());

  cmdSelain = uusiPainike(this, "cmdSelain", QStringLiteral("Selaa"));
  // The button goes by kotisivunOsoite() and the label by myyja.kotisivu, so the two are decided
  // separately. A disabled button sends no click, so the handler below does not start with an
  // empty address.
  cmdSelain->setEnabled(!kotisivunOsoite().isEmpty());
  OK = uusiPainike(this, "OK", QStringLiteral("Sulje"), Painikekuva::OK);
  OK->setDefault(true);

  auto* asettelu = new QVBoxLayout(this);
  asettelu->addWidget(Picture1, 0, Qt::AlignHCenter);
  asettelu->addWidget(lblOhjelma, 0, Qt::AlignHCenter);
  asettelu->addWidget(lblVersionumero, 0, Qt::AlignHCenter);
  asettelu->addWidget(lblVastuu, 0, Qt::AlignHCenter);
  asettelu->addSpacing(8);
  // A layout gives hidden widgets no room, so contacts left out leave no gaps.
  for (QLabel* l : {lblPuhelin, lblSahkoposti, lblKotisivu}) asettelu->addWidget(l);
  asettelu->addSpacing(8);
  auto* painikkeet = new QHBoxLayout;
  painikkeet->addWidget(cmdSelain);
  painikkeet->addStretch();
  painikkeet->addWidget(OK);
  asettelu->addLayout(painikkeet);
  // The box keeps the size its contents ask for, and the user cannot resize it.
  asettelu->setSizeConstraint(QLayout::SetFixedSize);

  // The shell's failure to open the page is not reported here.
  connect(cmdSelain, &QPushButton::clicked, this, [] { ui::openWebPage(QUrl(kotisivunOsoite())); });
  connect(OK, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace ralvo
