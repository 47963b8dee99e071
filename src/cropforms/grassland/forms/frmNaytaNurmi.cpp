#include "cropforms/grassland/forms/frmNaytaNurmi.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "cropforms/grassland/NurmiTallennus.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "planwindow/forms/frmMuistio.h"

namespace ralvo {

frmNaytaNurmi::frmNaytaNurmi(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmNaytaNurmi"));
  setWindowTitle(QStringLiteral("Lannoitussuunnitelma"));
  const tNurmiSuunnitelma& s = gNurmiSuunnitelma;
  const tNaytaNurmiTekstit v = NaytaNurmiTekstit(s);
  auto* g = new QGridLayout(this);
  int rivi = 0;
  const auto kentta = [&](const QString& otsikko, const QString& nimi, const QString& arvo) {
    auto* l = new QLabel(arvo);
    l->setObjectName(nimi);
    l->setTextFormat(Qt::PlainText);
    g->addWidget(new QLabel(otsikko), rivi, 0);
    g->addWidget(l, rivi, 1, 1, 5);
    ++rivi;
  };
  kentta(QStringLiteral("Lohko: "), QStringLiteral("lblLohko"), v.lblLohko);
  kentta(QStringLiteral("Viljelykasvi:"), QStringLiteral("lblKasvi"), v.lblKasvi);
  kentta(QStringLiteral("Tuotantomuoto:"), QStringLiteral("lblTuotantomuoto"), v.lblTuotantomuoto);
  kentta(QStringLiteral("Lannan käyttö:"), QStringLiteral("lblLanta"), v.lblLanta);
  kentta(QStringLiteral("1. lannoituskerta:"), QStringLiteral("lblLannoite1"), v.lblLannoite[0]);
  kentta(QStringLiteral("2. lannoituskerta: "), QStringLiteral("lblLannoite2"), v.lblLannoite[1]);
  kentta(QStringLiteral("3. lannoituskerta:"), QStringLiteral("lblLannoite3"), v.lblLannoite[2]);
  kentta(QStringLiteral("Täydennyslan."), QStringLiteral("lblTaydennyslannoite"),
         v.lblTaydennyslannoite);
  kentta(QStringLiteral("Siemen"), QStringLiteral("lblSiemen"), v.lblSiemen);
  const char* const sarakkeet[] = {"N", "P", "K", "ymp.raja N", "P"};
  for (int i = 0; i < 5; ++i)
    g->addWidget(new QLabel(QString::fromUtf8(sarakkeet[i])), rivi, i + 1, Qt::AlignRight);
  ++rivi;
  const auto luvut = [&](const QString& otsikko, const char* nimi, const QString* arvot,
                         const char* euNimi, const QString* euArvot) {
    g->addWidget(new QLabel(otsikko), rivi, 0);
    for (int i = 0; i < 3; ++i) {
      auto* l = new QLabel(arvot[i]);
      l->setObjectName(QLatin1String(nimi) + QLatin1Char('_') + QString::number(i));
      g->addWidget(l, rivi, i + 1, Qt::AlignRight);
    }
    for (int i = 0; i < 2; ++i) {
      auto* l = new QLabel(euArvot[i]);
      l->setObjectName(QLatin1String(euNimi) + QLatin1Char('_') + QString::number(i));
      g->addWidget(l, rivi, i + 4, Qt::AlignRight);
    }
    ++rivi;
  };
  luvut(QStringLiteral("Saanti,"), "lblSaanti", v.lblSaanti.data(), "lblEusaanti",
        v.lblEusaanti.data());
  luvut(QStringLiteral("Tarve,"), "lblTarve", v.lblTarve.data(), "lblEuTarve", v.lblEuTarve.data());
  luvut(QStringLiteral("Siirtyvä N, P-, K-tase"), "lblSeurVuodelle", v.lblSeurVuodelle.data(),
        "lblSeurVuodelleEu", v.lblSeurVuodelleEu.data());
  auto* muisti = new QPushButton(QStringLiteral("Muistilappu"));
  muisti->setObjectName(QStringLiteral("cmdMuistilappu"));
  muisti->setAutoDefault(false);
  muisti->setEnabled(v.muistilappuOn);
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

void frmNaytaNurmi::NaytaNurmi(QWidget* omistaja) {
  frmNaytaNurmi nakyma(omistaja);
  nakyma.exec();
}

}  // namespace ralvo
