// SPDX-License-Identifier: MIT
#include "records/PTase_historia.h"

#include <algorithm>
#include <cmath>

#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "records/Kierto_rivit.h"

namespace ralvo {
namespace {

// The history list and the start-year search skip whatever is not of type "T";
// LaskePeruslohkonTase does not ask and counts the entries it is given.
bool onToteutunut(const clsKiertoAlkio& a) {
  return a.sAlkionTyyppi == QLatin1String("T");
}

QString hehtaarit(double ala) {
  return text::format(ala, QStringLiteral("0.00")) + QStringLiteral(" ha");
}

}  // namespace

// Pointers are sorted, not the entries themselves, so the entries in the result are the same
// objects the source held.
colKiertoAlkiot JarjestaTapahtumat(colKiertoAlkiot& tapahtumat) {
  std::vector<std::shared_ptr<clsKiertoAlkio>> alkiot(tapahtumat.begin(), tapahtumat.end());
  // The sort must be stable for entries with equal year and parcel to keep the order they came in.
  std::stable_sort(alkiot.begin(), alkiot.end(), [](const auto& a, const auto& b) {
    const double va = Kiertovuosiluku(a->sVuosi), vb = Kiertovuosiluku(b->sVuosi);
    // Years are compared as numbers and with the sign reversed, which puts the latest first.
    if (va != vb) return va > vb;
    return a->sKasvulohkonTunnus.trimmed().toUpper() < b->sKasvulohkonTunnus.trimmed().toUpper();
  });
  colKiertoAlkiot jarjestetyt;
  for (auto& a : alkiot) jarjestetyt.add(a->sAvainLevylla, a);
  // The source is emptied last, when the new collection has been filled.
  tapahtumat.clear();
  return jarjestetyt;
}

// The entries must come in the order JarjestaTapahtumat gives. The sums run on until a year's last
// realised entry, so a year split by another would mix their areas.
QStringList PTasehistorianRivit(const colKiertoAlkiot& t) {
  QStringList rivit;
  double ala = 0, painotettu = 0;
  int vuodenRivit = 0;
  for (int i = 0; i < t.count(); ++i) {
    const clsKiertoAlkio& a = t[i];
    if (!onToteutunut(a)) continue;
    const QString merkinta = a.sPTausausmerkinta.trimmed().isEmpty()
                                 ? QStringLiteral("Tasausmerkintää ei ole tallennettu")
                                 : a.sPTausausmerkinta;
    rivit << a.sVuosi + QStringLiteral(", ") + a.sKasvulohkonTunnus.trimmed() + u'\t' +
                 hehtaarit(a.dKasvulohkonAla) + u'\t' + QStringLiteral("P= ") +
                 text::cstr(a.dPTase) + u'\t' + merkinta;
    // The total is weighted by area: 2 ha at 4 and 3 ha at -1 give (8 - 3) / 5 = 1.0, not the
    // plain mean 1.5.
    ala += a.dKasvulohkonAla;
    painotettu += a.dKasvulohkonAla * a.dPTase;
    ++vuodenRivit;
    const double vuosi = Kiertovuosiluku(a.sVuosi);
    bool viimeinen = true;
    // Looking ahead passes over entries that are not realised, so one of those at the end of a
    // year does not hide the total.
    for (int j = i + 1; j < t.count() && viimeinen; ++j)
      if (onToteutunut(t[j]) && Kiertovuosiluku(t[j].sVuosi) == vuosi) viimeinen = false;
    if (!viimeinen) continue;
    // A year with a single entry gets no total, which would only repeat its row.
    if (vuodenRivit >= 2) {
      // Entries without area leave nothing to weigh by.
      if (ala == 0)
        rivit << QStringLiteral("Virhe, ei pinta-alaa");
      else
        rivit << QStringLiteral("Kaikki ") + a.sVuosi + QStringLiteral(":\t") + hehtaarit(ala) +
                     QStringLiteral("\tP= ") +
                     text::format(painotettu / ala, QStringLiteral("0.0"));
    }
    // The sums are reset even when no total was written; otherwise a single entry's area would
    // leak into the next year.
    ala = painotettu = 0;
    vuodenRivit = 0;
  }
  return rivit;
}

// For a start year 2010 the years 2009, 2008, 2007 and 2006 are tried in turn. Only a "kesken"
// marker lets the walk go on; every other outcome returns at once.
tAloitushaku EtsiAloitusvuosi(const colKiertoAlkiot& t, const QString& vsKasvulohkonTunnus,
                              double vdKasvulohkonAla, int viAloitusvuosi) {
  using I = tAloitushaku::Ilmoitus;
  tAloitushaku h;
  const QString kasvulohko = vsKasvulohkonTunnus.trimmed().toLower();
  bool kesken = false;
  for (int y = viAloitusvuosi - 1; y >= viAloitusvuosi - 4; --y) {
    const clsKiertoAlkio* loydetty = nullptr;
    for (const auto& a : t)
      if (onToteutunut(*a) && Kiertovuosiluku(a->sVuosi) == y &&
          a->sKasvulohkonTunnus.trimmed().toLower() == kasvulohko) {
        // The first matching entry decides for the year, so the order of the collection matters if
        // a parcel has two.
        loydetty = a.get();
        break;
      }
    if (!loydetty) {
      // Past the first year kesken is always true, so Puuttuu can only come from the year just
      // before the start year.
      h.ilmoitus = kesken ? I::Kesken : I::Puuttuu;
      h.puuttuvaVuosi = y;
      return h;
    }
    // The limit sits just under 0.01 ha, so 5.00 against 5.01 counts as a change while binary
    // rounding noise does not.
    if (std::abs(loydetty->dKasvulohkonAla - vdKasvulohkonAla) >= 0.009) {
      h.ilmoitus = I::AlaMuuttunut;
      return h;
    }
    const QString merkinta = loydetty->sPTausausmerkinta.toLower();
    const QString vuosi = QString::number(y);
    // "kesken" is tested first, so a marker holding both words does not end the search.
    if (merkinta.contains(QLatin1String("kesken"))) {
      h.rivit += vuosi + QStringLiteral(" merkintä on \"kesken\"\n");
      kesken = true;
    } else if (merkinta.contains(QLatin1String("alkaa"))) {
      h.rivit += vuosi + QStringLiteral(" merkintä on \"alkaa\"\n");
      // ilmoitus stays Ei here, which together with a non-zero vuosi marks success.
      h.vuosi = y;
      return h;
    } else {
      h.rivit += vuosi + QStringLiteral(" tasausjaksoon kuulumaton merkintä: \"") +
                 (merkinta.trimmed().isEmpty() ? QStringLiteral(" ei merkintää") : merkinta) + u'"';
      h.ilmoitus = I::Katkennut;
      return h;
    }
  }
  // Four years in a row were "kesken" without a beginning.
  h.ilmoitus = I::Kesken;
  return h;
}

// Only Kesken turns the information icon off. For Ei the text is empty, as there is nothing to
// tell.
QString AloitushaunIlmoitus(const tAloitushaku& h, bool& infoKuvake) {
  using I = tAloitushaku::Ilmoitus;
  infoKuvake = true;
  switch (h.ilmoitus) {
    case I::Katkennut:
      return QStringLiteral(
                 "Ohjelma ei löydä lohkon historiasta katkeamatonta tasausjakson "
                 "merkintäsarjaa.\n\n") +
             h.rivit;
    case I::AlaMuuttunut:
      return QStringLiteral(
          "Kasvulohkon ala on muuttunut historiatiedoissa, tällöin tasetiedot "
          "voivat olla peruslohkokohtaisia. Aloitusvuotta ei voida hakea.");
    case I::Kesken:
      infoKuvake = false;
      return QStringLiteral("Aloitusmerkintää ei löydy. Löytyneet merkinnät ovat:\n") + h.rivit;
    case I::Puuttuu:
      return QStringLiteral("Aloitusmerkintaa ei löydy, sillä historiatiedoista puuttuu vuosi ") +
             text::str(h.puuttuvaVuosi);
    case I::Ei:
      break;
  }
  return {};
}

// Meant for a search that found a year: its marker lines then all end in a line break, so the
// question starts on a line of its own.
QString AloitusvuodenKysymys(const tAloitushaku& h) {
  return QStringLiteral("Historiatietojen tasausmerkinnät ovat: \n") + h.rivit +
         QStringLiteral("Hyväksytkö aloitusvuodeksi vuoden ") + text::str(h.vuosi) + u'?';
}

tPeruslohkonTase LaskePeruslohkonTase(const colKiertoAlkiot& alkiot, int ravinne) {
  static const char* const kNimet[] = {"N", "P", "K"};
  tPeruslohkonTase t;
  double ala = 0, painotettu = 0;
  for (const auto& a : alkiot) {
    // Any value but 0 and 2 means P. The label below makes the same choice, and the two must stay
    // in step.
    const double tase = ravinne == 0 ? a->dNTase : ravinne == 2 ? a->dKTase : a->dPTase;
    t.rivit << a->sKasvulohkonTunnus + u'\t' + text::format(tase, QStringLiteral("+0;-0;+0")) +
                   QStringLiteral(" kg\t") + hehtaarit(a->dKasvulohkonAla);
    ala += a->dKasvulohkonAla;
    painotettu += a->dKasvulohkonAla * tase;
  }
  t.ala = QStringLiteral("Peruslohkon ala: ") + hehtaarit(ala);
  t.tase = QStringLiteral("Peruslohkon ") +
           QLatin1String(kNimet[ravinne == 0   ? 0
                                : ravinne == 2 ? 2
                                               : 1]) +
           QStringLiteral(" -tase: ") +
           (ala == 0 ? QStringLiteral("Virhe, ei pinta-alaa")
                     : text::format(painotettu / ala, QStringLiteral("+0.0;-0.0;0")) +
                           QStringLiteral(" kg/ha"));
  return t;
}

}  // namespace ralvo
