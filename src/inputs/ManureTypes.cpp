// SPDX-License-Identifier: MIT
#include "inputs/ManureTypes.h"

#include <algorithm>

#include "platform/text/Number.h"

namespace ralvo {
namespace {

// Checks what the user types for a manure type, field by field and then as a whole, and suggests a
// volume weight from the dry matter. Texts become numbers through luku, which takes a decimal
// comma and gives nothing for other text. A check returns an untouched tKentanTarkistus to accept
// and one from hylatty to refuse, with a message, a beep or both.
std::optional<double> luku(const QString& teksti) {
  QString t = teksti.trimmed();
  t.replace(u',', u'.');
  return text::parseNumber(t);
}

tKentanTarkistus hylatty(const QString& viesti, bool piippaa) {
  tKentanTarkistus t;
  t.hyvaksytty = false;
  t.viesti = viesti;
  t.piippaa = piippaa;
  return t;
}

}  // namespace

int tilavuuspainoKuivaAineesta(double kuivaAine) {
  // Each percent above 15 takes off 30: 20 % gives 850 and 35 % gives 400. Below 15 % the formula
  // exceeds 1000, and the clamp holds it there.
  const int paino = 1000 - 30 * (int(text::roundFigure(kuivaAine)) - 15);
  return std::clamp(paino, 400, 1000);
}

QString taulukkoarvonTeksti(double arvo) {
  return arvo == 0 ? QStringLiteral("?") : text::cstr(arvo);
}

tKentanTarkistus tarkistaTilavuuspaino(const QString& teksti) {
  const auto arvo = luku(teksti);
  // Text that is no number gets only the beep; a number out of range gets only the message.
  if (!arvo) return hylatty({}, true);
  if (*arvo < 300 || *arvo > 1200)
    return hylatty(QStringLiteral("Lannan tilavuuspainon on oltava välillä 300 - 1200 t/m3."),
                   false);
  return {};
}

tKentanTarkistus tarkistaKuivaAine(const QString& teksti, QString& tilavuuspaino) {
  const auto arvo = luku(teksti);
  if (!arvo || *arvo < 0.5 || *arvo > 45)
    return hylatty(QStringLiteral("Kuiva-aineprosentin on oltava välillä  0,5- 45 %"), true);
  // Written only once the percentage is accepted, and it replaces whatever weight was there.
  tilavuuspaino = QString::number(tilavuuspainoKuivaAineesta(*arvo));
  return {};
}

tKentanTarkistus tarkistaPitoisuus(int kentta, const std::array<QString, 4>& pitoisuudet,
                                   bool kgTonnia) {
  const QString& teksti = pitoisuudet[size_t(kentta)];
  // An empty field may be left for later; kaikkiKentatHyvaksyttavia is what demands it.
  if (teksti.trimmed().isEmpty()) return {};
  const auto arvo = luku(teksti);
  if (!arvo) return hylatty({}, true);
  // Field 0 is the soluble and field 3 the total nitrogen. Either may be the one just changed, so
  // both are read again and compared once both hold numbers: soluble 4 with total 3 is refused.
  if (kentta == 0 || kentta == 3) {
    const auto liukoinen = luku(pitoisuudet[0]);
    const auto kokonais = luku(pitoisuudet[3]);
    if (liukoinen && kokonais && *kokonais < *liukoinen) {
      tKentanTarkistus t = hylatty(
          QStringLiteral("Lannan kokonaistyppi ei voi olla pienempi kuin liukoinen typpi. Jos et "
                         "tiedä oikeaa arvoa, aseta molempiin kenttiin liukoisen typen määrä."),
          false);
      t.tyhjennaLiukoinenN = true;
      t.kohdistaKokonaisN = true;
      return t;
    }
  }
  if (kgTonnia && (*arvo == 0 || *arvo > 30))
    return hylatty(QStringLiteral("Lannan ravinnepitoisuuden on oltava välillä >0 ja <30 kg/t."),
                   false);
  if (!kgTonnia && (*arvo == 0 || *arvo > 25))
    return hylatty(QStringLiteral("Lannan ravinnepitoisuuden on oltava  >0  ja <25 kg/m3."), false);
  return {};
}

bool kaikkiKentatHyvaksyttavia(const tLantalajinKentat& k) {
  if (k.nimi.trimmed().isEmpty() || !k.yksikkoValittu) return false;
  // Tests only that a number above 0 is there; the ranges belong to the checks of the single
  // fields.
  const auto positiivinen = [](const QString& t) {
    const auto arvo = luku(t);
    return arvo && *arvo > 0;
  };
  return std::all_of(k.pitoisuudet.begin(), k.pitoisuudet.end(), positiivinen) &&
         positiivinen(k.tilavuuspaino) && positiivinen(k.kuivaAine) &&
         positiivinen(k.PnHyvaksikaytto);
}

QString lantalajinPoistonEste(int avain, int listanRiveja) {
  // Comes first, so the last row stays even if the user added it.
  if (listanRiveja <= 1) return QStringLiteral("Viimeistä lantalajia ei voi poistaa.");
  if (avain <= kToimitetutLantalajit)
    return QStringLiteral("Listan alkuperäisiä lantanimiä ei voi poistaa.");
  return {};
}

QString hyvaksikaytonKysymys() {
  return QStringLiteral("Ymp. tuen mukainen P:n hyväksikäyttö on ") + text::str(kPnHyvaksikaytto) +
         QStringLiteral("%, turkiseläinten lannalla 40%. \n\nOnko antamasi luku oikein?");
}

}  // namespace ralvo
