// SPDX-License-Identifier: MIT
// The justification texts of a cereal plan.
#include "cropforms/cereal/ViljaPerustelut.h"

#include "cropforms/frame/CropPlanningFrame.h"

namespace ralvo {
namespace {

// Composes the N and P justification texts from figures already in the window state; apart from
// turned signs nothing is calculated, and nothing is written back. Both wordings begin with a base
// amount, append clauses for the corrections that apply, go on to the total and next year's
// correction, and cut the result to kPerustelunPituus characters. The sums must therefore be up to
// date, or filled from a stored plan, before the texts are asked for.
constexpr int kPerustelunPituus = 240;

QString lukuPerusteluun(int arvo) {
  return QString::number(arvo);
}

QString kgPerusteluun(int arvo) {
  return lukuPerusteluun(arvo) + QStringLiteral("kg");
}

// "Viljavuusluokan '<class>' mukaan: " with one sample, else the number of
// samples and the given wording.
QString naytteidenPeruste(const tPerustelunTiedot& d, const QString& keskiarvona, int raja) {
  // One sample is justified by its class: class X with a limit of 12 gives "Viljavuusluokan 'X'
  // mukaan: 12kg". Any other count, zero included, takes the wording that begins with the number
  // of samples.
  if (d.naytteita == 1)
    return QStringLiteral("Viljavuusluokan '") + d.pLuokka.trimmed() +
           QStringLiteral("' mukaan: ") + kgPerusteluun(raja);
  return strTeksti(d.naytteita) + keskiarvona + kgPerusteluun(raja);
}

}  // namespace

tViljaPerustelut MuodostaPerustelut(const tViljaTila& t, const tPerustelunTiedot& d) {
  tViljaPerustelut s;
  QString p = QStringLiteral("Fosfori.");
  if (t.mbKaytaVahennettyaLannoitusta) p += QStringLiteral(" Vähennetty lannoitus. ");
  if (t.chkSuojavilja) p = QStringLiteral("Suojavilja. ");
  // The exception's limit consists of its fixed amount and last year's correction, with no class
  // or yield part. When it is in use, the sample basis, the yield clause and the total below are
  // therefore left out.
  const bool poikkeus = LannanPPoikkeusKaytossa(t);
  if (poikkeus)
    p += QStringLiteral("Fosforin käytön poikkeus, 15kg lannan P");
  else
    p += naytteidenPeruste(d, QStringLiteral(" näytteen keskiarvona "), t.lblEuKasvilaji[1]);
  if (t.lblEuVoimaperaisyys[1] != 0 && !poikkeus)
    p += QStringLiteral(". Satotaso ") + kgPerusteluun(t.satotaso) + QStringLiteral(" ") +
         siirtyvaTeksti(t.lblEuVoimaperaisyys[1]) + QStringLiteral("kg");
  if (t.txtEdVuodenEuP != 0) {
    p += QStringLiteral(". Ed. vuoden korjaus ") + kgPerusteluun(t.txtEdVuodenEuP);
    if (!poikkeus) p += QStringLiteral(". Yhteensä ") + kgPerusteluun(t.tarveEuP);
  }
  // The state holds an excess as a positive number while the text gives the correction it causes,
  // so the sign turns: an excess of 6 is passed on as -6.
  p += QStringLiteral(". Seur. vuoden korjaus ") + siirtyvaTeksti(-t.lblSeurVuodenEuP) +
       QStringLiteral("kg.");
  s.p = p.left(kPerustelunPituus);

  QString n = QStringLiteral("Typpi. ");
  if (t.mbKaytaVahennettyaLannoitusta) n += QStringLiteral(" Vähennetty lannoitus. ");
  n += t.kasviNimi + QStringLiteral(" ") + kgPerusteluun(t.lblEuKasvilaji[0]);
  // For an autumn-sown crop index 0 is the spring N and index 2 the autumn N, which goes in the
  // brackets.
  if (t.syysvilja)
    n += QStringLiteral(" (syys-N: ") + kgPerusteluun(t.lblEuKasvilaji[2]) + QStringLiteral(")");
  if (d.tarkennuksenTyyppi != 0)
    n += QStringLiteral(". N-lannoituksen tarkennus ") + kgPerusteluun(t.lblEuNtarkennus);
  if (t.lblEuVoimaperaisyys[0] != 0)
    n += QStringLiteral(". Satotaso ") + kgPerusteluun(t.satotaso) + QStringLiteral(": ") +
         siirtyvaTeksti(t.lblEuVoimaperaisyys[0]) + QStringLiteral("kg");
  if (t.txtEdVuodenEuN != 0)
    n += QStringLiteral(". Ed.vuoden korjaus: ") + kgPerusteluun(t.txtEdVuodenEuN);
  // The totals split the same way: for an autumn crop tarveEuNsvKevat is the spring part and
  // tarveEuN the autumn part, while for a spring crop tarveEuN is the whole need.
  if (t.syysvilja)
    n += QStringLiteral(". Yhteensä ") + kgPerusteluun(t.tarveEuNsvKevat) +
         QStringLiteral(" (syys-N: ") + kgPerusteluun(t.tarveEuN) + QStringLiteral(")");
  else
    n += QStringLiteral(". Yhteensä ") + kgPerusteluun(t.tarveEuN);
  if (t.lblSeurVuodenEuN != 0)
    n += QStringLiteral(". Seur.vuoden korjaus ") + siirtyvaTeksti(-t.lblSeurVuodenEuN) +
         QStringLiteral("kg (lannan N)");
  // The full stop is added before the cut, so a text of 239 characters keeps it and one of 240 or
  // more loses it.
  s.n = (n + QStringLiteral(".")).left(kPerustelunPituus);
  return s;
}

// chkYmpP and chkYmpN each pick a short form for their own nutrient, the base amount without the
// separate corrections. Last year's correction, the total and next year's correction are common to
// both forms.
tViljaPerustelut MuodostaPerustelutVanhaVersio(const tViljaTila& t, const tPerustelunTiedot& d) {
  tViljaPerustelut s;
  QString p;
  if (t.chkYmpP) {
    p = QStringLiteral("P:n perustaso: ") + kgPerusteluun(t.lblEuKasvilaji[1]);
    if (t.chkSuojavilja) p += QStringLiteral(" (suojavilja)");
  } else {
    if (t.chkSuojavilja) p = QStringLiteral("Suojavilja. ");
    p += naytteidenPeruste(d, QStringLiteral(" näytteen keskiarvona: "), t.lblEuKasvilaji[1]);
    // The remark is chosen by the crop's exact name and changes no figure: the amount printed
    // before it is lblEuKasvilaji[1] as it stands.
    if (t.kasviNimi == QStringLiteral("Ohra"))
      p += QStringLiteral(" (ohralla lisätty 3kg)");
    else if (t.kasviNimi == QStringLiteral("Kaura"))
      p += QStringLiteral(" (kauralla vähennetty 5kg)");
    if (t.lblEuVoimaperaisyys[1] != 0)
      p += QStringLiteral(". Satotaso: ") + lukuPerusteluun(t.satotaso) +
           QStringLiteral("kg/ha -> ") + siirtyvaTeksti(t.lblEuVoimaperaisyys[1]) +
           QStringLiteral("kg");
  }
  if (t.txtEdVuodenEuP != 0)
    p += QStringLiteral(". Ed. vuoden korjauserä: ") + kgPerusteluun(t.txtEdVuodenEuP);
  p += QStringLiteral(". Yhteensä: ") + kgPerusteluun(t.tarveEuP);
  p += QStringLiteral(". Seur. vuoden korjaus: ") + siirtyvaTeksti(-t.lblSeurVuodenEuP) +
       QStringLiteral("kg.");
  s.p = p.left(kPerustelunPituus);

  // Gives the bracketed autumn share, or an empty text for a spring crop, so the clauses below can
  // append it without a test of their own.
  const auto syysN = [&](int arvo) {
    return t.syysvilja ? QStringLiteral(" (syys-N: ") + kgPerusteluun(arvo) + QStringLiteral(")")
                       : QString();
  };
  QString n;
  if (t.chkYmpN) {
    n = QStringLiteral("N:n perustaso: ") + kgPerusteluun(t.lblEuKasvilaji[0]) +
        syysN(t.lblEuKasvilaji[2]);
  } else {
    n = t.chkLajikeN
            ? QStringLiteral("Lajikkeen ") + d.lajikeN.trimmed() + QStringLiteral(" N-suositus: ")
            : QStringLiteral("N:n lähtötaso: ");
    n += kgPerusteluun(t.lblEuKasvilaji[0]) + syysN(t.lblEuKasvilaji[2]);
    // From here on a correction is mentioned only when it is not zero, so a plan without any goes
    // straight from the base amount to the clauses after this block.
    if (t.lblEuEsikasvi[0] != 0)
      n += QStringLiteral(". Esikasvi: ") + kgPerusteluun(t.lblEuEsikasvi[0]) +
           syysN(t.lblEuEsikasvi[2]);
    if (t.lblEuMultavuus != 0)
      n += QStringLiteral(". Multavuus: ") + kgPerusteluun(t.lblEuMultavuus);
    if (t.lblEuPoutivuus != 0)
      n += QStringLiteral(". Poutivuus: ") + kgPerusteluun(t.lblEuPoutivuus);
    if (t.lblEuMyohainenKylvo != 0)
      n += QStringLiteral(". Myöhäinen kylvö: ") + kgPerusteluun(t.lblEuMyohainenKylvo);
    if (t.lblEuVoimaperaisyys[0] != 0)
      n += QStringLiteral(". Satotaso (") + kgPerusteluun(t.satotaso) + QStringLiteral("): ") +
           siirtyvaTeksti(t.lblEuVoimaperaisyys[0]) + QStringLiteral("kg");
  }
  if (t.txtEdVuodenEuN != 0)
    n += QStringLiteral(". Ed.vuoden korjauserä: ") + kgPerusteluun(t.txtEdVuodenEuN);
  if (t.syysvilja)
    n += QStringLiteral(". Yhteensä: ") + kgPerusteluun(t.tarveEuNsvKevat) +
         QStringLiteral(" (syys-N: ") + kgPerusteluun(t.tarveEuN) + QStringLiteral(")");
  else
    n += QStringLiteral(". Yhteensä: ") + kgPerusteluun(t.tarveEuN);
  // LaskeSiirtyvatRavinteet sets this to zero when no manure is planned, which is why the clause
  // can name manure as the source.
  if (t.lblSeurVuodenEuN != 0)
    n += QStringLiteral(". Seur.vuoden korjaus: ") + siirtyvaTeksti(-t.lblSeurVuodenEuN) +
         QStringLiteral("kg (lannan N)");
  s.n = (n + QStringLiteral(".")).left(kPerustelunPituus);
  return s;
}

}  // namespace ralvo
