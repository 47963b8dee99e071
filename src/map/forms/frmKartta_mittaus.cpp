// SPDX-License-Identifier: MIT
// The map window's measuring tab: areas, routes and distances measured into
// the temporary table "temp1", the live length while a route or distance
// waits for its next point, and the temporary figures kept or deleted.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "map/Karttaikkuna.h"
#include "map/basKartta_mittaus.h"
#include "map/basKartta_tausta.h"
#include "map/forms/frmKartta.h"
#include "map/forms/frmTulos.h"
#include "platform/cad/CadCanvas.h"
#include "platform/ui/Pointer.h"

namespace ralvo {

// Builds the measuring tab and its menu and runs the measurements. Buttons and menu entries both
// lead to cmdArvioi_Click, which prepares the temporary table, draws it with the map and calls
// Mittaa, repeating while the box is checked and Mittaa allows it. The member mittaus is shared
// between Mittaa and the pointer handler connected here, which is how the live length follows a
// measurement in progress. The save box decides whether the table is deleted when the measuring
// ends; cmdPoistaTilapaiset_Click deletes it on request.
QWidget* frmKartta::rakennaMittaussivu() {
  auto* sivu = new QWidget;
  auto* s3 = new QVBoxLayout(sivu);
  auto* mitattava = new QGroupBox(QStringLiteral("  Mitattava aihe  "), sivu);
  auto* mi = new QVBoxLayout(mitattava);
  const char* const arvioi[] = {"P-ala, kehä", "Matka", "Etäisyys", "Tiedot"};
  // The position is both the number in the button's name and the index given to cmdArvioi_Click;
  // the menu below keeps the same order.
  for (int i = 0; i < 4; ++i)
    mi->addWidget(komento(mitattava, QStringLiteral("cmdArvioi_%1").arg(i),
                          QString::fromUtf8(arvioi[i]), [this, i] { cmdArvioi_Click(i); }));
  chkEsitaMitat = new QCheckBox(QStringLiteral(" Esitä tulokset piirrettäessä"), mitattava);
  chkEsitaMitat->setObjectName(QStringLiteral("chkEsitaMitat"));
  chkEsitaMitat->setChecked(true);
  kytketyt_ << chkEsitaMitat;
  mi->addWidget(chkEsitaMitat);
  chkToistaMittaus = new QCheckBox(QStringLiteral("Toista"), mitattava);
  chkToistaMittaus->setObjectName(QStringLiteral("chkToistaMittaus"));
  kytketyt_ << chkToistaMittaus;
  mi->addWidget(chkToistaMittaus);
  lblMitta0 = new QLabel(mitattava);
  lblMitta0->setObjectName(QStringLiteral("lblMitta_0"));
  lblMitta0->setVisible(false);
  mi->addWidget(lblMitta0);
  lblMitta1 = new QLabel(mitattava);
  lblMitta1->setObjectName(QStringLiteral("lblMitta_1"));
  lblMitta1->setVisible(false);
  mi->addWidget(lblMitta1);
  s3->addWidget(mitattava);
  auto* tilapaiset = new QGroupBox(QStringLiteral("  Tilapäiset piirrokset  "), sivu);
  auto* ti = new QVBoxLayout(tilapaiset);
  chkTallennaTilapaiset = new QCheckBox(QStringLiteral("Tallenna tilapäiset kuviot"), tilapaiset);
  chkTallennaTilapaiset->setObjectName(QStringLiteral("chkTallennaTilapaiset"));
  chkTallennaTilapaiset->setChecked(true);
  kytketyt_ << chkTallennaTilapaiset;
  ti->addWidget(chkTallennaTilapaiset);
  chkTilapaisetPaalla = new QCheckBox(QStringLiteral("Pidä päällä"), tilapaiset);
  chkTilapaisetPaalla->setObjectName(QStringLiteral("chkTilapaisetPaalla"));
  // Reacts to the user's click only; setting the box from code does not emit this signal.
  connect(chkTilapaisetPaalla, &QCheckBox::clicked, this, [this] {
    if (TarkastaKartasta(true, true, true, true, true)) PaivitaKerrokset();
  });
  kytketyt_ << chkTilapaisetPaalla;
  ti->addWidget(chkTilapaisetPaalla);
  ti->addWidget(komento(tilapaiset, QStringLiteral("cmdPoistaTilapaiset"), QStringLiteral("Poista"),
                        [this] { cmdPoistaTilapaiset_Click(); }));
  s3->addWidget(tilapaiset);
  // The sample of the text-size computations; never shown.
  picMalli = new QLabel(QStringLiteral("Näkymätön mallikehys"), sivu);
  picMalli->setObjectName(QStringLiteral("picMalli"));
  picMalli->setVisible(false);
  s3->addWidget(picMalli);
  s3->addStretch(1);
  // Connected once for the page and not for each measurement, so it runs on pointer moves outside
  // a measurement too. The state in mittaus is what it has to go by.
  connect(&ocxKartta_, &cad::CadCanvas::PointerMoved, this,
          [this](double x, double y) { NaytaElavaMatka(mittaus, x, y); });
  return sivu;
}

void frmKartta::taytaMittausvalikko(QMenu* menu) {
  const char* const komennot[] = {"Pinta-ala ja kehä", "Matka", "Pisteiden etäisyys", "Tiedot"};
  for (int i = 0; i < 4; ++i)
    connect(menu->addAction(QString::fromUtf8(komennot[i])), &QAction::triggered, this,
            [this, i] { cmdArvioi_Click(i); });
}

// Index 0 measures area and perimeter, 1 a route, 2 a distance, and 3 shows the details of a
// figure.
void frmKartta::cmdArvioi_Click(int index) {
  if (index < 0 || index > 3) return;
  if (!TarkastaKartasta(true, true, true, true, true)) return;
  Mittausvalinnat valinnat;
  valinnat.sade = MerkinSade(ocxKartta_, msDBFTiedosto, msTaustakartta);
  // A failure returns before the labels are shown or the KartanToiminto begins, so nothing has to
  // be undone.
  if (!ValmisteleMittaustaulu(ocxKartta_, chkTallennaTilapaiset->isChecked(),
                              gKarttaikkuna.mbApukarttaLuotu))
    return;
  PiirraKarttaUudelleen(ocxKartta_, msDBFTiedosto, 1, Mittaustaulu(), 2);
  valinnat.esitaMitat = chkEsitaMitat->isChecked();
  lblMitta0->setVisible(valinnat.esitaMitat);
  KartanToiminto kesken(*this, {tabToiminnot, lblMitta0, lblMitta1, chkTilapaisetPaalla,
                                findChild<QWidget*>(QStringLiteral("cmdOhje"))});
  valinnat.opaste = [this](const QString& t) { lblOpaste->setText(t); };
  valinnat.mitta0 = [this](const QString& t) {
    lblMitta0->setText(t);
    // Setting the text only schedules painting for the event loop; repaint shows the value at once
    // while the pointer is moving.
    lblMitta0->repaint();
  };
  valinnat.mitta1 = [this](const QString& t) { lblMitta1->setText(t); };
  TuloksenKysymykset kysymykset;
  bool jatka = true;
  do {
    lblMitta0->clear();
    lblMitta1->clear();
    // Only the area measurement has a second result to show, so the label stays hidden for the
    // other three.
    if (index == 0) lblMitta1->setVisible(valinnat.esitaMitat);
    jatka = Mittaa(index, msDBFTiedosto, ocxKartta_, mittaus, valinnat, kysymykset);
  } while (chkToistaMittaus->isChecked() && jatka);
  // After the loop, not inside it, because repeated measurements share the one table.
  if (!chkTallennaTilapaiset->isChecked()) PoistaMittaustaulu();
  lblMitta0->setVisible(false);
  lblMitta1->setVisible(false);
}

void frmKartta::cmdPoistaTilapaiset_Click() {
  if (!TarkastaKartasta(false, true, true, false, true)) return;
  const KartanToiminto kesken(*this);
  // The map is drawn without the temporary table first, and the table is deleted only then, so it
  // is no longer part of the drawing when it goes.
  PiirraKarttaUudelleen(ocxKartta_, msDBFTiedosto, 1);
  PoistaMittaustaulu();
}

}  // namespace ralvo
