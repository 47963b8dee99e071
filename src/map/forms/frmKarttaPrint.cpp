// SPDX-License-Identifier: MIT
// "Tulosta kartta": the map print's scale and title, and its print service.
#include "map/forms/frmKarttaPrint.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "frame/PERUS.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/ProgramInfo.h"
#include "map/basKartta_tulostus.h"
#include "map/forms/frmKartta.h"
#include "platform/Error.h"
#include "platform/report/forms/PrintService.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/GuardedDialog.h"
#include "platform/ui/forms/KeyFilterEdit.h"

namespace ralvo {

namespace {

// Asks for a map print's scale and title in a modal dialog, and hands a finished print job to the
// report print service. The option buttons only fill the scale field; the field alone decides the
// scale, is checked when printing is asked for and is read back after the dialog closes. The job
// runner is separate from the dialog and answers with true for a printed job, false for a
// cancelled one and a thrown Error for a failure.
constexpr int kTulostusOhje = 942;
// Indexed by the option button's number, so the order must match the first three labels in
// rakenna().
const int kMittakaavat[] = {1000, 5000, 10000};

}  // namespace

frmKarttaPrint::frmKarttaPrint(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmKarttaPrint"));
  setWindowTitle(QStringLiteral("Tulosta kartta"));
  annaOhjelmanKuvake(this);
  rakenna();
}

void frmKarttaPrint::rakenna() {
  auto* paa = new QVBoxLayout(this);
  auto* asetukset = new QGroupBox(QStringLiteral("Tulosteen asetukset"), this);
  auto* a = new QGridLayout(asetukset);
  const char* const nimet[] = {"1:1000", "1:5000", "1:10000", "Muu"};
  for (int i = 0; i < 4; ++i) {
    optPrtScale[i] = new QRadioButton(QString::fromLatin1(nimet[i]), asetukset);
    optPrtScale[i]->setObjectName(QStringLiteral("optPrtScale_%1").arg(i));
    connect(optPrtScale[i], &QRadioButton::clicked, this, [this, i] { optPrtScale_Click(i); });
    a->addWidget(optPrtScale[i], i, 0);
  }
  a->addWidget(new QLabel(QStringLiteral("Tulosteen mittakaava"), asetukset), 0, 1, 1, 2);
  a->addWidget(new QLabel(QStringLiteral("1:"), asetukset), 1, 1);
  txtScale = new QLineEdit(asetukset);
  txtScale->setObjectName(QStringLiteral("txtScale"));
  ui::installKeyFilter(txtScale, [](const ui::FieldState&, int key) { return SalliNumerot(key); });
  a->addWidget(txtScale, 1, 2);
  paa->addWidget(asetukset);
  paa->addWidget(new QLabel(QStringLiteral("Tulosteen otsikko"), this));
  txtOtsikko = new QLineEdit(this);
  txtOtsikko->setObjectName(QStringLiteral("txtOtsikko"));
  paa->addWidget(txtOtsikko);
  auto* napit = new QHBoxLayout;
  QPushButton* tulosta = uusiPainike(this, "cmdTulosta", QStringLiteral("Tulosta"));
  QPushButton* peruuta = uusiPainike(this, "cmdPeruuta", QStringLiteral("Peruuta"));
  QPushButton* ohje = uusiPainike(this, "cmdOhje", QStringLiteral("Ohje"));
  tulosta->setDefault(true);
  connect(tulosta, &QPushButton::clicked, this, [this] { cmdTulosta_Click(); });
  connect(peruuta, &QPushButton::clicked, this, &QDialog::reject);
  connect(ohje, &QPushButton::clicked, this, [] { NaytaKartanOhje(kTulostusOhje); });
  napit->addWidget(tulosta);
  napit->addWidget(peruuta);
  napit->addWidget(ohje);
  paa->addLayout(napit);
  // setChecked() does not emit clicked, so the handler is called by hand to put 5000 in the field;
  // both lines must name the same button.
  optPrtScale[1]->setChecked(true);
  optPrtScale_Click(1);
}

void frmKarttaPrint::optPrtScale_Click(int i) {
  // Picking a preset overwrites what was typed, while typing leaves the buttons alone: 7500 typed
  // with 1:5000 chosen gives the scale 7500. Button 3 has no entry in the table, so it empties the
  // field and moves the focus there.
  txtScale->setText(i < 3 ? QString::number(kMittakaavat[i]) : QString());
  if (i == 3) txtScale->setFocus();
}

void frmKarttaPrint::cmdTulosta_Click() {
  // A scale that fails the check leaves the dialog open with its texts as they were.
  if (!KelpaakoTulostusmittakaava(LukuarvoTekstista(txtScale->text()))) {
    ui::information(QStringLiteral("Anna mittakavaksi arvo 100..90000"));
    return;
  }
  accept();
}

bool frmKarttaPrint::NaytaPrint(double& rdScala, double& rdUndis, double& rdX1, double& rdY1,
                                double& rdX2, double& rdY2, QString& rsOtsikko,
                                bool& rbTulostaTausta, QWidget* omistaja) {
  ui::GuardedDialog<frmKarttaPrint> d(new frmKarttaPrint(omistaja));
  d->adjustSize();
  KeskitaLomake(d.get());
  // On cancel the caller's variables keep their values, since none is written before this test.
  if (d.exec() != QDialog::Accepted) return false;
  rdX1 = rdY1 = rdX2 = rdY2 = 0;
  rsOtsikko = d->txtOtsikko->text();
  rdScala = LukuarvoTekstista(d->txtScale->text());
  rdUndis = 1000;
  rbTulostaTausta = false;
  return true;
}

cad::MapPrinter::JobRunner karttatulostus(QWidget* omistaja) {
  // The runner keeps the bare pointer, so the owner must outlive it.
  return [omistaja](const QString& nimi, const cad::MapPrinter::PaintJob& sivut) {
    const report::Result tulos = report::printDirect(nimi, sivut, false, omistaja);
    // Tested before ok, so that a cancelled job is not raised as an error.
    if (tulos.cancelled) return false;
    if (!tulos.ok) throw Error(tulos.number, tulos.description);
    return true;
  };
}

}  // namespace ralvo
