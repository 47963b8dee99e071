#include "cropforms/berries/forms/frmNaytaMarja.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "cropforms/berries/MarjaPerustelut.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "plandb/tMarjaSuunnitelma.h"
#include "planwindow/forms/frmMuistio.h"

namespace ralvo {

frmNaytaMarja::frmNaytaMarja(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmNaytaMarja"));
  setWindowTitle(QStringLiteral("Lannoitussuunnitelma"));
  const tMarjaSuunnitelma& s = gMarjaSuunnitelma;
  const tNaytaMarjaTekstit v = NaytaMarjaTekstit(s);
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
  kentta(QStringLiteral("Lohko:"), QStringLiteral("lblLohko"), v.lblLohko);
  kentta(QStringLiteral("Kasvi:"), QStringLiteral("lblKasvi"), v.lblKasvi);
  kentta(QStringLiteral("Laji tai lajike:"), QStringLiteral("lblLajike"), v.lblLajike);
  kentta(QStringLiteral("Karjanlanta:"), QStringLiteral("lblLanta"), v.lblLanta);
  for (int k = 0; k < 3; ++k)
    kentta(QString::number(k + 1) + QStringLiteral(". lannoituskerta:"),
           QStringLiteral("lblLannoite%1").arg(k + 1), v.lblLannoite[size_t(k)]);
  kentta(QStringLiteral("Täydennyslannoite:"), QStringLiteral("lblTaydennyslannoite"),
         v.lblTaydennyslannoite);
  kentta(QStringLiteral("Hivenlannoitteet:"), QStringLiteral("lblHivenet"), v.lblHivenet);
  kentta(QStringLiteral("Siemen:"), QStringLiteral("lblSiemen"), v.lblSiemen);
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
      auto* l = new QLabel(euArvot ? euArvot[i] : QStringLiteral("?"));
      l->setObjectName(QLatin1String(euNimi) +
                       (euArvot ? QLatin1Char('_') + QString::number(i) : QString()));
      g->addWidget(l, rivi, i + 4, Qt::AlignRight);
      if (!euArvot) break;
    }
    ++rivi;
  };
  luvut(QStringLiteral("Tarve"), "lblTarve", v.lblTarve.data(), "lblEuTarve", nullptr);
  luvut(QStringLiteral("Saanti"), "lblSaanti", v.lblSaanti.data(), "lblEusaanti", nullptr);
  luvut(QStringLiteral("Seuraavalle vuodelle"), "lblSeurVuodelle", v.lblSeurVuodelle.data(),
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

void frmNaytaMarja::NaytaMarja(QWidget* omistaja) {
  frmNaytaMarja nakyma(omistaja);
  nakyma.exec();
}

}  // namespace ralvo
