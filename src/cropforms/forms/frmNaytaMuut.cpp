/*
 * Shows the fertilising plan held in gMuutSuunnitelma as a read-only modal window. The constructor
 * has NaytaMuutTekstit turn the plan into texts and lays them out in one grid, text rows above and
 * number rows below. The texts are taken once, so the plan must be filled in before NaytaMuut is
 * called.
 */
#include "cropforms/forms/frmNaytaMuut.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "cropforms/othercrops/MuutTallennus.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "planwindow/forms/frmMuistio.h"

namespace ralvo {

frmNaytaMuut::frmNaytaMuut(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmNaytaMuut"));
  setWindowTitle(QStringLiteral("Lannoitussuunnitelma"));
  const tMuutSuunnitelma& s = gMuutSuunnitelma;
  const tNaytaMuutTekstit v = NaytaMuutTekstit(s);
  auto* g = new QGridLayout(this);
  int rivi = 0;
  // Adds one row and advances rivi, so the order of the calls is the order on screen. The value
  // spans columns 1 to 5, which the number rows further down use one by one. The labels need no
  // parent here, as the layout gives them to the dialog.
  const auto kentta = [&](const QString& otsikko, const QString& nimi, const QString& arvo) {
    auto* l = new QLabel(arvo);
    l->setObjectName(nimi);
    l->setTextFormat(Qt::PlainText);
    g->addWidget(new QLabel(otsikko), rivi, 0);
    g->addWidget(l, rivi, 1, 1, 5);
    ++rivi;
  };
  kentta(QStringLiteral("Lohko:"), QStringLiteral("lblLohko"), v.lblLohko);
  kentta(QStringLiteral("Kasvi:"), QStringLiteral("lblKasvi"), v.lblKasvi);
  kentta(QStringLiteral("Esikasvi:"), QStringLiteral("lblEsikasvi"), v.lblEsikasvi);
  kentta(QStringLiteral("Karjanlanta:"), QStringLiteral("lblLanta"), v.lblLanta);
  kentta(QStringLiteral("Lannoite:"), QStringLiteral("lblLannoite_1"), v.lblLannoite[1]);
  kentta(QStringLiteral("Täydennyslannoite:"), QStringLiteral("lblLannoite_2"), v.lblLannoite[2]);
  kentta(QStringLiteral("Hivenlannoitteet:"), QStringLiteral("lblLannoite_3"), v.lblLannoite[3]);
  kentta(QStringLiteral("Siemen:"), QStringLiteral("lblSiemen0"), v.lblSiemen0);
  kentta(QString(), QStringLiteral("lblSiemen1"), v.lblSiemen1);
  const char* const sarakkeet[] = {"N", "P", "K", "ymp.raja N", "P"};
  for (int i = 0; i < 5; ++i)
    g->addWidget(new QLabel(QString::fromUtf8(sarakkeet[i])), rivi, i + 1, Qt::AlignRight);
  ++rivi;
  // Writes a row of n plan figures from column 1 on and two environmental limit figures at fixed
  // columns 4 and 5. n can therefore be at most 3. The arrays are bare pointers and must hold n
  // and two texts.
  const auto luvut = [&](const QString& otsikko, const char* nimi, const QString* arvot, int n,
                         const char* euNimi, const QString* euArvot) {
    g->addWidget(new QLabel(otsikko), rivi, 0);
    for (int i = 0; i < n; ++i) {
      auto* l = new QLabel(arvot[i]);
      // The index ends the object name, as in lblTarve_0 for the N figure.
      l->setObjectName(QLatin1String(nimi) + QLatin1Char('_') + QString::number(i));
      g->addWidget(l, rivi, i + 1, Qt::AlignRight);
    }
    for (int i = 0; i < 2; ++i) {
      auto* l = new QLabel(euArvot[i]);
      l->setObjectName(QLatin1String(euNimi) + QLatin1Char('_') + QString::number(i));
      // For i = 1 this is column 5, under the second "P" heading.
      g->addWidget(l, rivi, i + 4, Qt::AlignRight);
    }
    ++rivi;
  };
  luvut(QStringLiteral("Tarve"), "lblTarve", v.lblTarve.data(), 3, "lblEuTarve",
        v.lblEuTarve.data());
  luvut(QStringLiteral("Saanti"), "lblSaanti", v.lblSaanti.data(), 3, "lblEusaanti",
        v.lblEusaanti.data());
  luvut(QStringLiteral("Seuraavalle vuodelle"), "lblSeurVuodelle", v.lblSeurVuodelle.data(), 3,
        "lblSeurVuodelleEu", v.lblSeurVuodelleEu.data());
  auto* muisti = new QPushButton(QStringLiteral("Muistilappu"));
  muisti->setObjectName(QStringLiteral("cmdMuistilappu"));
  // Leaves OK as the button that Enter presses.
  muisti->setAutoDefault(false);
  muisti->setEnabled(v.muistilappuOn);
  // The button keeps its own copy of the memo text, so it shows the text as it was when the window
  // was built.
  const QString lappu = s.txtMuistilappu;
  connect(muisti, &QPushButton::clicked, this, [lappu] { frmMuistio::NaytaMuistilappu(lappu); });
  auto* ok = new QPushButton(QStringLiteral("OK"));
  ok->setObjectName(QStringLiteral("OK"));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  g->addWidget(muisti, rivi, 0);
  g->addWidget(ok, rivi, 5);
  adjustSize();
  KeskitaLomake(this);
}

// The window is on the stack and exec() returns only when it is closed, so nothing remains to be
// freed.
void frmNaytaMuut::NaytaMuut(QWidget* omistaja) {
  frmNaytaMuut nakyma(omistaja);
  nakyma.exec();
}

}  // namespace ralvo
