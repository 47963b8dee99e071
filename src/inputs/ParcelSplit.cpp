// SPDX-License-Identifier: MIT
#include "inputs/ParcelSplit.h"

#include <cmath>

#include "frame/PERUS.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"

namespace ralvo {
namespace {

// The subtraction stays in single precision, like the comparisons in the callers. A part equal to
// the whole area therefore leaves exactly 0.
QString jaonLoppuosa(float ala, float osa) {
  return text::formatTrimmed(ala - osa, QStringLiteral("0.####"));
}

// Shared by both boxes: whichever was left, the whole area goes to part 1 and part 2 becomes
// empty, so the caller must write back both texts.
tJaonAlat hylattyJako(float ala) {
  ui::beep();
  return {true, jaonAlaTekstina(ala), QString()};
}

// Only a lone sample is marked here. An empty part or one with several samples returns true
// unchanged, and its main samples are left for the caller to count. False means the single sample
// could not be read or marked.
bool paanayteOsalle(clsColLohkonNaytteet& osa) {
  if (osa.naytteidenLkm() != 1) return true;
  const NayteRef n = osa.LueNayteIndeksilla(1);
  return n && osa.TeePaanayteNayteestaNroX(n->naytNroLohkolla);
}

}  // namespace

// Rounds to thousandths: 1.2346 becomes 1234.6, then 1235, then 1.235.
float jaonAla(double ala) {
  return float(text::roundFigure(ala * 1000) / 1000);
}

QString jaonAlaTekstina(float ala) {
  return text::format(ala, QStringLiteral("0.0##"));
}

tJaonAlat osa1Jatetty(float ala, const QString& osa1) {
  // Compared in single precision: the whole area typed back must pass.
  const float arvo = float(LukuarvoTekstista(osa1));
  // Equality passes and gives part 2 a rest of 0; JaonHyvaksynta then refuses the split until part
  // 2 has an area.
  if (arvo > ala) return hylattyJako(ala);
  return {false, osa1, jaonLoppuosa(ala, arvo)};
}

tJaonAlat osa2Jatetty(float ala, const QString& osa2) {
  const float arvo = float(LukuarvoTekstista(osa2));
  // Equality is refused here, unlike in osa1Jatetty: with an area of 2.5, typing 2.5 into part 2
  // resets both boxes.
  if (arvo >= ala) return hylattyJako(ala);
  return {false, jaonLoppuosa(ala, arvo), osa2};
}

QString seuraavaKasvulohko(const QString& tunnus) {
  // The length test must come first, because an empty identifier has no character to read at index
  // 0.
  if (tunnus.size() != 1) return {};
  const QChar c = tunnus[0];
  // "Z" would offer "[", which the parcel list reads as the start of a crop tag.
  const bool sallittu =
      (c >= u'A' && c <= u'Y') || (c >= u'a' && c <= u'y') || (c >= u'0' && c <= u'8');
  return sallittu ? QString(QChar(c.unicode() + 1)) : QString();
}

std::optional<QChar> kasvulohkoTarjous(int osa, QChar merkki) {
  if (osa == 1 && merkki >= u'A' && merkki <= u'H') return QChar(merkki.unicode() + 1);
  // "A" is excluded because the character before it is no letter; "B" offers "A".
  if (osa == 2 && merkki > u'A' && merkki <= u'H') return QChar(merkki.unicode() - 1);
  return std::nullopt;
}

bool JaonHyvaksynta(const QString& nimi1, const QString& nimi2, float ala1, float ala2,
                    const clsColLohkonNaytteet& kaikki, clsColLohkonNaytteet& osa1,
                    clsColLohkonNaytteet& osa2, int& kohdistus) {
  // Set before any check, so a later refusal or an acceptance never leaves an old focus index
  // behind.
  kohdistus = -1;
  if (nimi1.trimmed().isEmpty() || nimi2.trimmed().isEmpty() || ala1 == 0 || ala2 == 0) {
    ui::messageBox(QStringLiteral("Molemmilla uusilla lohkoilla on oltava nimi ja pinta-ala."));
    // An empty first name takes precedence. The value is 1 also when both names are filled and
    // only an area is 0.
    kohdistus = nimi1.trimmed().isEmpty() ? 0 : 1;
    return false;
  }
  if (osa1.naytteidenLkm() == 0 || osa2.naytteidenLkm() == 0) {
    ui::information(QStringLiteral("Kummallekin osalohkolle on siirrettävä vähintään yksi näyte."));
    return false;
  }
  // Looks for a sample that is in neither part, matching by running number. The first one found
  // triggers the question, and the break keeps it from being asked again for further samples.
  for (int i = 1; i <= kaikki.naytteidenLkm(); ++i) {
    const NayteRef n = kaikki.LueNayteIndeksilla(i);
    if (!n || osa1.OnkoJoukossaNaytettaNro(n->naytNroLohkolla) ||
        osa2.OnkoJoukossaNaytettaNro(n->naytNroLohkolla))
      continue;
    if (!ui::askYes(
            QStringLiteral(
                "Kaikkia alkuperäisiä näytteitä ei ole siirretty osalohkoille. Onko oikein?"),
            ui::Ask().defaultNo()))
      return false;
    break;
  }
  QString tarkenne;
  if (paanayteOsalle(osa1) && paanayteOsalle(osa2)) {
    // A missing main sample is reported before a surplus one: with two in part 1 and none in part
    // 2, the message names part 2. If both parts have the same fault, part 1 is named.
    if (osa1.MontakoPaanaytetta() == 0 || osa2.MontakoPaanaytetta() == 0)
      tarkenne = QStringLiteral("Määrittele listasta ") +
                 text::str(osa1.MontakoPaanaytetta() == 0 ? 1 : 2) +
                 QStringLiteral(". mikä näytteistä on päänäyte.");
    else if (osa1.MontakoPaanaytetta() > 1 || osa2.MontakoPaanaytetta() > 1)
      tarkenne = QStringLiteral("Listassa ") + text::str(osa1.MontakoPaanaytetta() > 1 ? 1 : 2) +
                 QStringLiteral(". on määritelty useampia päänäytteitä. Määrittele vain yksi.");
    else {
      // Renumbering waits until every check has passed. The parts are compared with the full list
      // by running number, so renumbering before a refusal would spoil that comparison on the next
      // attempt.
      osa1.NumeroiNaytteet();
      osa2.NumeroiNaytteet();
      return true;
    }
  }
  ui::information(
      QStringLiteral("Suunnitelmissa lohkon typentarve määritellään VAIN yhden näytteen "
                     "maalajin perusteella (päänäyte).\n\n") +
      tarkenne);
  return false;
}

bool SiirraNaytteet(const clsColLohkonNaytteet& kaikki, const std::vector<int>& numerot,
                    clsColLohkonNaytteet& osa) {
  for (int numero : numerot) {
    if (osa.OnkoJoukossaNaytettaNro(numero)) {
      ui::warning(QStringLiteral("Listassa on jo ennestään näyte") + text::str(numero) +
                  QStringLiteral(". Sitä ei voida lisätä uudelleen."));
      continue;
    }
    bool kopioitu = false;
    for (int i = 1; i <= kaikki.naytteidenLkm() && !kopioitu; ++i) {
      const NayteRef n = kaikki.LueNayteIndeksilla(i);
      if (!n || n->naytNroLohkolla != numero) continue;
      // The part receives its own copy, so marking a main sample or renumbering there leaves the
      // original's fields untouched.
      kopioitu = osa.LisaaNayte(std::make_shared<clsViljavuusnayte>(*n));
    }
    // Reached when the number is not in the full list or the part did not take the copy. Samples
    // added earlier in this call stay in the part.
    if (!kopioitu) {
      ui::warning(QStringLiteral("Virhe ohjelman toiminnassa. Näytteiden lisääminen ei onnistu."));
      return false;
    }
  }
  return true;
}

}  // namespace ralvo
