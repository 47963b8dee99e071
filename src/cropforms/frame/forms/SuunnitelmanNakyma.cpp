// SPDX-License-Identifier: MIT
#include "cropforms/frame/forms/SuunnitelmanNakyma.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "frame/forms/PERUS_ikkunat.h"
#include "inputs/forms/basLUOKAT_kuvakkeet.h"
#include "planwindow/forms/frmMuistio.h"

namespace ralvo {

// Fills a plan dialog's grid from the top down: each row method writes at rivi_ and then moves it
// on, so rows appear in the order of the calls. Captions stand in column 0 and values in columns 1
// to 5. lopeta must come last, as it puts the buttons on the row reached and sizes the dialog to
// its contents.
SuunnitelmanNakyma::SuunnitelmanNakyma(QDialog* nakyma)
    : nakyma_(nakyma), g_(new QGridLayout(nakyma)) {
  nakyma->setWindowTitle(QStringLiteral("Lannoitussuunnitelma"));
}

void SuunnitelmanNakyma::kentta(const QString& otsikko, const QString& nimi, const QString& arvo) {
  auto* l = new QLabel(arvo);
  l->setObjectName(nimi);
  // Keeps text that looks like markup from being rendered as rich text.
  l->setTextFormat(Qt::PlainText);
  g_->addWidget(new QLabel(otsikko), rivi_, 0);
  g_->addWidget(l, rivi_, 1, 1, 5);
  ++rivi_;
}

void SuunnitelmanNakyma::luokkakuvat() {
  auto* kuvat = new ViljavuusKuvarivi;
  kuvat->aseta();
  g_->addWidget(kuvat, rivi_, 1, 1, 5, Qt::AlignLeft);
  ++rivi_;
}

// The columns must match those luvut writes: values in 1 to 3, limits in 4 and 5.
void SuunnitelmanNakyma::sarakeotsikot() {
  const char* const sarakkeet[] = {"N", "P", "K", "ymp.raja N", "P"};
  for (int i = 0; i < 5; ++i)
    g_->addWidget(new QLabel(QString::fromUtf8(sarakkeet[i])), rivi_, i + 1, Qt::AlignRight);
  ++rivi_;
}

// arvot must point to three strings and euArvot to two, or be null. The index is added to the
// name, as in nimi_0 to nimi_2.
void SuunnitelmanNakyma::luvut(const QString& otsikko, const char* nimi, const QString* arvot,
                               const char* euNimi, const QString* euArvot) {
  g_->addWidget(new QLabel(otsikko), rivi_, 0);
  const auto luku = [&](const QString& arvo, const QString& nimi, int sarake) {
    auto* l = new QLabel(arvo);
    l->setObjectName(nimi);
    g_->addWidget(l, rivi_, sarake, Qt::AlignRight);
  };
  for (int i = 0; i < 3; ++i)
    luku(arvot[i], QLatin1String(nimi) + QLatin1Char('_') + QString::number(i), i + 1);
  if (!euArvot)
    luku(QStringLiteral("?"), QLatin1String(euNimi), 4);
  else
    for (int i = 0; i < 2; ++i)
      luku(euArvot[i], QLatin1String(euNimi) + QLatin1Char('_') + QString::number(i), i + 4);
  ++rivi_;
}

void SuunnitelmanNakyma::lopeta(bool muistilappuOn, const QString& muistilappu) {
  auto* muisti = new QPushButton(QStringLiteral("Muistilappu"));
  muisti->setObjectName(QStringLiteral("cmdMuistilappu"));
  // Buttons in a QDialog are auto-default, so without this Enter could open the memo.
  muisti->setAutoDefault(false);
  muisti->setEnabled(muistilappuOn);
  // The text is captured by value, as the click comes after the caller's string may be gone.
  QObject::connect(muisti, &QPushButton::clicked, nakyma_,
                   [muistilappu] { frmMuistio::NaytaMuistilappu(muistilappu); });
  auto* ok = new QPushButton(QStringLiteral("OK"));
  ok->setObjectName(QStringLiteral("OK"));
  QObject::connect(ok, &QPushButton::clicked, nakyma_, &QDialog::accept);
  g_->addWidget(muisti, rivi_, 0);
  g_->addWidget(ok, rivi_, 5);
  // Sized first, because centring depends on the final size.
  nakyma_->adjustSize();
  KeskitaLomake(nakyma_);
}

}  // namespace ralvo
