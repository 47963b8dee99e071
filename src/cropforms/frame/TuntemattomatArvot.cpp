// SPDX-License-Identifier: MIT
#include "cropforms/frame/TuntemattomatArvot.h"

#include "platform/ui/Messages.h"

namespace ralvo {

// Checks the values of a stored plan in place: one that fails is reset to 0 and its name goes to
// puuttuvat_, which ilmoita joins into a single message once the checks are done.
void TuntemattomatArvot::indeksi(std::int16_t& arvo, qsizetype koko, const QString& mika) {
  if (arvo >= 0 && arvo < koko) return;
  arvo = 0;
  lisaa(mika);
}

void TuntemattomatArvot::lannoite(std::int16_t& avain, float& kg, bool loytyy) {
  if (avain == 0 || loytyy) return;
  avain = 0;
  kg = 0;
  lisaa(QStringLiteral("lannoite"));
}

void TuntemattomatArvot::lisaa(const QString& mika) {
  // Two unknown fertilizers put the word "lannoite" in the notice once.
  if (!puuttuvat_.contains(mika)) puuttuvat_ << mika;
}

void TuntemattomatArvot::ilmoita() const {
  if (puuttuvat_.isEmpty()) return;
  ui::information(QStringLiteral("Tallennetussa suunnitelmassa on tuntematon ") +
                  puuttuvat_.join(QStringLiteral(", ")) +
                  QStringLiteral(". Se näytetään tyhjänä."));
}

}  // namespace ralvo
