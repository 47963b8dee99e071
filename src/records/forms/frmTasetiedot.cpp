// SPDX-License-Identifier: MIT
#include "records/forms/frmTasetiedot.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/ProgramInfo.h"
#include "planwindow/forms/SortedListItem.h"
#include "platform/ui/forms/Twips.h"
#include "records/PTase_historia.h"

namespace ralvo {
namespace {

// Shows the balance of a basic parcel for one nutrient at a time, with a row for each growth
// parcel entry. NaytaTase copies the entries into joukko_, selects P, calculates once and opens
// the dialog; after that each click on a nutrient button runs the calculation again on the same
// entries. The member LaskePeruslohkonTase only picks the nutrient and displays the result, while
// the figures come from the free function of the same name.
int tasetiedonLeveys(const QWidget* w, const QString& teksti) {
  return int(1.1 *
             ui::pixelsToTwips(QFontMetrics(w->font()).horizontalAdvance(teksti), ui::Axis::X, w));
}

}  // namespace

frmTasetiedot::frmTasetiedot(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmTasetiedot"));
  setWindowTitle(QStringLiteral("Peruslohkon tase"));
  annaOhjelmanKuvake(this);
  auto* kehys = new QGroupBox(QStringLiteral("Minkä ravinteen tase"), this);
  auto* valinnat = new QHBoxLayout(kehys);
  // The order matters: the position in this array, 0 for N, 1 for P and 2 for K, is the number
  // handed to the calculation.
  const char* tekstit[] = {" N", " P", " K"};
  for (int i = 0; i < 3; ++i) {
    auto* o = new QRadioButton(QString::fromLatin1(tekstit[i]), kehys);
    o->setObjectName(QStringLiteral("optTaseperuste_%1").arg(i));
    optTaseperuste[std::size_t(i)] = o;
    valinnat->addWidget(o);
    // clicked answers to the user only; setChecked in code does not emit it, which is why
    // NaytaTase starts the first calculation itself.
    connect(o, &QRadioButton::clicked, this, [this] { LaskePeruslohkonTase(); });
  }
  lstTiedot = new QListWidget(this);
  lstTiedot->setObjectName(QStringLiteral("lstTiedot"));
  lstTiedot->setSortingEnabled(true);
  lblPeruslohkonAla = new QLabel(this);
  lblPeruslohkonAla->setObjectName(QStringLiteral("lblPeruslohkonAla"));
  lblPeruslohkonTase = new QLabel(this);
  lblPeruslohkonTase->setObjectName(QStringLiteral("lblPeruslohkonTase"));
  lblPeruslohkonTase->setFrameShape(QFrame::Box);
  lblPeruslohkonTase->setAlignment(Qt::AlignCenter);
  // A label normally lets its parent's background show through; without this the grey set in the
  // palette would not be painted.
  lblPeruslohkonTase->setAutoFillBackground(true);
  QPalette p = lblPeruslohkonTase->palette();
  p.setColor(QPalette::Window, QColor(224, 224, 224));
  lblPeruslohkonTase->setPalette(p);
  cmsSulje = uusiPainike(this, "cmsSulje", QStringLiteral("Sulje"), Painikekuva::Hylkaa);
  connect(cmsSulje, &QPushButton::clicked, this, &QDialog::accept);

  auto* asettelu = new QVBoxLayout(this);
  asettelu->addWidget(kehys);
  asettelu->addWidget(new QLabel(QStringLiteral("Kasvulohko - tase - pinta-ala"), this));
  asettelu->addWidget(lstTiedot, 1);
  asettelu->addWidget(lblPeruslohkonAla);
  asettelu->addWidget(lblPeruslohkonTase);
  auto* napit = new QHBoxLayout;
  napit->addStretch();
  napit->addWidget(cmsSulje);
  napit->addStretch();
  asettelu->addLayout(napit);

  // Each column is a tenth wider than its sample text: a sample of 100 px is 1500 twips at 96 dpi
  // and gives a column of 1650.
  AsetaSarakkeet(lstTiedot, {tasetiedonLeveys(this, QStringLiteral("2000")),
                             tasetiedonLeveys(this, QStringLiteral("000 kg/ha")),
                             tasetiedonLeveys(this, QStringLiteral("000,000 ha"))});
  resize(twipsToPx(4500), twipsToPx(4500));
  KeskitaLomake(this);
}

// Rebuilds the whole view from joukko_, so it can be called any number of times without rows
// piling up.
void frmTasetiedot::LaskePeruslohkonTase() {
  // P is used if no button is checked.
  int ravinne = 1;
  for (int i = 0; i < 3; ++i)
    if (optTaseperuste[std::size_t(i)]->isChecked()) ravinne = i;
  // The ralvo:: prefix is needed: inside the class the plain name means this method, which hides
  // the free function.
  const tPeruslohkonTase tase = ralvo::LaskePeruslohkonTase(joukko_, ravinne);
  lstTiedot->clear();
  for (const QString& rivi : tase.rivit) lisaaLajiteltuna(lstTiedot, rivi, 0);
  lblPeruslohkonAla->setText(tase.ala);
  lblPeruslohkonTase->setText(tase.tase);
}

// The order counts: entries first, then the nutrient, then the calculation that reads both, and
// only then the modal window.
void frmTasetiedot::NaytaTase(const colKiertoAlkiot& rcolTasejoukko, const QString& vsVuosi,
                              QWidget* omistaja) {
  frmTasetiedot ikkuna(omistaja);
  // The dialog gets a collection of its own, with each entry under its sAvainLevylla key.
  for (const auto& a : rcolTasejoukko) ikkuna.joukko_.add(a->sAvainLevylla, a);
  {
    // Signals are held back while P is selected, and the inner block releases them before the one
    // explicit calculation below.
    const QSignalBlocker esto(ikkuna.optTaseperuste[1]);
    ikkuna.optTaseperuste[1]->setChecked(true);
  }
  ikkuna.LaskePeruslohkonTase();
  // The year is added to the title set by the constructor, giving for instance "Peruslohkon tase
  // 2000".
  ikkuna.setWindowTitle(ikkuna.windowTitle() + u' ' + vsVuosi);
  ikkuna.exec();
}

}  // namespace ralvo
