// SPDX-License-Identifier: MIT
// The justification texts of a cereal plan.
#include <gtest/gtest.h>

#include "cropforms/cereal/ViljaPerustelut.h"

namespace ralvo {
namespace {

// Builds the nitrogen and phosphorus justification texts of a plan and compares them whole, since
// wording, spacing and signs are the result itself. Each case starts from this barley state, with
// a limit of 90 kg N and 12 kg P, and changes only the fields that its clauses depend on. The
// number of samples, the fertility class and the variety name come in beside the state. Both the
// current wording and that of MuodostaPerustelutVanhaVersio are covered.
tViljaTila ohra() {
  tViljaTila t;
  t.kasviNimi = QStringLiteral("Ohra");
  t.lblEuKasvilaji = {90, 12, 0};
  t.tarveEuN = 90;
  t.tarveEuP = 12;
  return t;
}

TEST(ViljaPerustelut, SpringBarleyWithTwoSamples) {
  // With two samples the text speaks of their average, and the class name given here goes unused.
  const tPerustelunTiedot d{0, {}, 2, QStringLiteral("Tyydyttävä")};
  const auto s = MuodostaPerustelut(ohra(), d);
  EXPECT_EQ(s.n, QStringLiteral("Typpi. Ohra 90kg. Yhteensä 90kg."));
  EXPECT_EQ(s.p,
            QStringLiteral("Fosfori. 2 näytteen keskiarvona 12kg. Seur. vuoden korjaus +0kg."));
}

TEST(ViljaPerustelut, PhosphorusTextCases) {
  struct Tapaus {
    const char* nimi;
    // A plain function pointer: the lambdas in the table must stay without captures to convert to
    // it.
    void (*muuta)(tViljaTila&);
    int naytteita;
    QString odotettu;
  };
  const Tapaus tapaukset[] = {
      {"one sample", [](tViljaTila&) {}, 1,
       QStringLiteral("Fosfori.Viljavuusluokan 'Hyvä' mukaan: 12kg. Seur. vuoden korjaus +0kg.")},
      {"cover crop", [](tViljaTila& t) { t.chkSuojavilja = true; }, 2,
       QStringLiteral("Suojavilja.  2 näytteen keskiarvona 12kg. Seur. vuoden korjaus +0kg.")},
      {"exception in force",
       [](tViljaTila& t) {
         // The parcel's own limit, 12 + 2 for the yield, is below 15, so the exception holds. Its
         // text leaves out the yield term and turns the signs: manure -15 reads as 15kg and a
         // carry-over of 4 as -4kg.
         t.lannanPPoikkeus = true;
         t.lblEuLanta[1] = -15;
         t.lblEuVoimaperaisyys[1] = 2;
         t.txtEdVuodenEuP = -3;
         t.lblSeurVuodenEuP = 4;
       },
       2,
       QStringLiteral("Fosfori.Fosforin käytön poikkeus, 15kg lannan P. Ed. vuoden korjaus -3kg. "
                      "Seur. vuoden korjaus -4kg.")},
      {"yield and last year",
       [](tViljaTila& t) {
         t.mbKaytaVahennettyaLannoitusta = true;
         t.satotaso = 5000;
         t.lblEuVoimaperaisyys[1] = 2;
         t.txtEdVuodenEuP = -3;
         // 12 + 2 - 3 = 11. The total is mentioned here because there are corrections; the cases
         // without them have no "Yhteensä".
         t.tarveEuP = 11;
       },
       2,
       QStringLiteral("Fosfori. Vähennetty lannoitus.  2 näytteen keskiarvona 12kg. Satotaso "
                      "5000kg +2kg. Ed. vuoden korjaus -3kg. Yhteensä 11kg. Seur. vuoden korjaus "
                      "+0kg.")},
  };
  for (const auto& c : tapaukset) {
    tViljaTila t = ohra();
    c.muuta(t);
    // The class name is given with trailing spaces, which must not reach the quoted text.
    EXPECT_EQ(MuodostaPerustelut(t, {0, {}, c.naytteita, QStringLiteral("Hyvä  ")}).p, c.odotettu)
        << c.nimi;
  }
}

TEST(ViljaPerustelut, AutumnNitrogenWithRefinementAndCorrections) {
  tViljaTila t = ohra();
  t.kasviNimi = QStringLiteral("Syysvehnä");
  t.syysvilja = true;
  // Index 2 is the autumn N, shown in brackets beside the main figure.
  t.lblEuKasvilaji = {100, 12, 30};
  t.lblEuNtarkennus = -10;
  t.lblEuVoimaperaisyys[0] = 5;
  t.satotaso = 6000;
  t.txtEdVuodenEuN = 4;
  // 100 - 10 + 5 + 4 = 99, set by hand since the sums are not run here.
  t.tarveEuNsvKevat = 99;
  t.tarveEuN = 30;
  t.lblSeurVuodenEuN = -7;
  EXPECT_EQ(MuodostaPerustelut(t, {3, {}, 2, {}}).n,
            QStringLiteral("Typpi. Syysvehnä 100kg (syys-N: 30kg). N-lannoituksen tarkennus -10kg. "
                           "Satotaso 6000kg: +5kg. Ed.vuoden korjaus: 4kg. Yhteensä 99kg (syys-N: "
                           "30kg). Seur.vuoden korjaus +7kg (lannan N)."));
}

TEST(ViljaPerustelut, OldVersionTexts) {
  tViljaTila t = ohra();
  t.chkYmpN = true;
  auto s = MuodostaPerustelutVanhaVersio(t, {0, {}, 1, QStringLiteral("Hyvä")});
  EXPECT_EQ(s.n, QStringLiteral("N:n perustaso: 90kg. Yhteensä: 90kg."));
  EXPECT_EQ(s.p, QStringLiteral("Viljavuusluokan 'Hyvä' mukaan: 12kg (ohralla lisätty 3kg). "
                                "Yhteensä: 12kg. Seur. vuoden korjaus: +0kg."));

  t.chkYmpN = false;
  t.chkLajikeN = true;
  t.chkYmpP = true;
  // The text still ends with a total of 90kg although 90 - 10 - 6 is 74: the total is read from
  // tarveEuN, so the sums must have been run before the text is made.
  t.lblEuEsikasvi[0] = -10;
  t.lblEuMultavuus = -6;
  // Ticking the variety box replaces the base wording with the variety's name, trimmed of its
  // spaces.
  s = MuodostaPerustelutVanhaVersio(t, {0, QStringLiteral(" Saana "), 2, {}});
  EXPECT_EQ(s.n,
            QStringLiteral("Lajikkeen Saana N-suositus: 90kg. Esikasvi: -10kg. Multavuus: -6kg. "
                           "Yhteensä: 90kg."));
  EXPECT_EQ(s.p,
            QStringLiteral("P:n perustaso: 12kg. Yhteensä: 12kg. Seur. vuoden korjaus: +0kg."));
}

TEST(ViljaPerustelut, LongTextsAreCutAndLoseTheFinalStop) {
  tViljaTila t = ohra();
  // 300 letters push the text past its 240 characters, so the cut falls inside the crop name and
  // the closing stop is lost with the rest.
  t.kasviNimi = QString(300, QLatin1Char('x'));
  const auto s = MuodostaPerustelut(t, {0, {}, 2, {}});
  EXPECT_EQ(s.n.size(), 240);
  EXPECT_FALSE(s.n.endsWith(QLatin1Char('.')));
}

}  // namespace
}  // namespace ralvo
