// SPDX-License-Identifier: MIT
// The berry plan's OK questions, justification texts and view lines.
#include <gtest/gtest.h>

#include "cropforms/berries/MarjaPerustelut.h"
#include "plandb/tLannoite.h"
#include "support/Fertilizers.h"

namespace ralvo {
namespace {

// Pins down the wording of the berry plan: the questions asked on OK, the P and N justifications
// and the fertilizer and manure lines of the view. Inputs go straight into the functions as
// arguments or small structs. Only the view lines depend on shared state, the gLannoitteet
// catalogue, which their test fills first and cuts back to one blank entry at the end.
TEST(MarjanTallennus, QuestionsOnOk) {
  struct Tapaus {
    int saantiN, rajaN;
    double lantaN;
    int seurP;
    qsizetype kysymyksia;
  };
  // Each limit is passed only when exceeded: N 81 against 80 + 1, manure N 170 and P 10 raise
  // nothing. The last row breaks all three, and each adds its own question.
  const Tapaus tapaukset[] = {
      {81, 80, 170, 10, 0},  // N within limit + 1, 170 kg, P 10: none
      {82, 80, 0, 0, 1},     // N over the limit + 1
      {0, 0, 171, 0, 1},     // 171 kg manure N
      {0, 0, 0, 11, 1},      // next-year P 11
      {90, 80, 171, 11, 3},
  };
  for (const Tapaus& c : tapaukset)
    EXPECT_EQ(MarjanTallennuksenKysymykset(c.saantiN, c.rajaN, c.lantaN, c.seurP).size(),
              c.kysymyksia)
        << c.saantiN << ' ' << c.lantaN << ' ' << c.seurP;
  EXPECT_TRUE(MarjanTallennuksenKysymykset(0, 0, 171, 0)[0].contains(QStringLiteral("170kg")));
}

TEST(MarjanPerustelut, PhosphorusText) {
  // The total 45 includes last year's 5, so the text gives the class 45 - 5 = 40. The -3 is
  // written with its sign turned, and the class name loses its outer spaces.
  tMarjanPSelite s{QStringLiteral("Mansikka"), 1, QStringLiteral(" Hyvä "), 45, 5, -3};
  EXPECT_EQ(MarjanPSelite(s),
            QStringLiteral("Fosfori. Mansikka. Viljavuusluokan 'Hyvä' mukaan 40kg. Ed.vuoden "
                           "korjauserä 5kg. Yhteensä 45kg. Seur. vuoden korjaus +3kg."));
  // No samples: an empty rule text and the count.
  s = {QString(), 0, QString(), 0, 0, 0};
  EXPECT_EQ(MarjanPSelite(s), QStringLiteral("Fosfori. .  0 näytteen keskiarvona 0kg. Seur. "
                                             "vuoden korjaus +0kg."));
}

TEST(MarjanPerustelut, NitrogenText) {
  tMarjanNSelite s;
  s.saanto = QStringLiteral("Mansikka");
  s.maalajiryhma = 1;
  s.yhteensa = 60;
  s.kesaTyyppi = 1;
  s.kesaEuTarkennus = QStringLiteral("-10");
  s.korjaus = -5;
  // The text takes its total from this field; it agrees with the parts, 60 - 10 - 5 = 45.
  s.nRaja = 45;
  s.seurVuodenN = -7;
  EXPECT_EQ(MarjanNSelite(s),
            QStringLiteral("Typpi. Mansikka, kark. kiv. maat, 60kg. Tarkennus kesällä -10kg. Ed. "
                           "vuoden korjauserä: -5kg. Yht. 45kg. Seur. vuoden korjaus +7kg (lannan "
                           "N)."));
  tMarjanNSelite tyhja;
  tyhja.maalajiryhma = 2;
  // With no rule name the soil group takes its place at the start and gets a capital letter. Zero
  // corrections leave their sentences out.
  EXPECT_EQ(MarjanNSelite(tyhja), QStringLiteral("Typpi. Elop. maat, 0kg. Yht. 0kg."));
  tyhja.saanto = QString(300, u'x');
  // A long rule name must not stretch the text: it is cut at 240 characters.
  EXPECT_EQ(MarjanNSelite(tyhja).size(), 240);
}

TEST(MarjanNakyma, FertilizerAndManureLines) {
  gLannoitteet.assign(2, tLannoite{});
  gLannoitteet[1] = test::lannoite("  Puutarhan Y ", 10, 5, 15, 1);
  gLannoitteet[1].NPK = QStringLiteral("10-5-15");
  // Read back from the field, so the expected line has the analysis as the field returns it.
  const QString npk = gLannoitteet[1].NPK.str();
  EXPECT_EQ(MarjanNakymanLannoite(1, 300, true),
            QStringLiteral("Puutarhan Y ") + npk + QStringLiteral(" 300 kg/ha"));
  EXPECT_EQ(MarjanNakymanLannoite(0, 0, true), QStringLiteral("Ei väkilannoitetta"));
  EXPECT_EQ(MarjanNakymanLannoite(1, 300, false), QStringLiteral("-"));
  EXPECT_EQ(MarjanNakymanLannoite(42, 300, true), QStringLiteral("-"));  // unknown key
  EXPECT_EQ(MarjanNakymanTaydennys(1, 50, true, 2),
            QStringLiteral("2:lle Puutarhan Y ") + npk + QStringLiteral(" 50 kg/ha"));
  // Without a supplement the line is a dash, unlike the main fertilizer, which says that none is
  // used.
  EXPECT_EQ(MarjanNakymanTaydennys(0, 0, true, 2), QStringLiteral("-"));
  EXPECT_EQ(MarjanNakymanLanta(0, QStringLiteral("x"), QString()), QStringLiteral("Ei käytetä"));
  EXPECT_EQ(MarjanNakymanLanta(3, QStringLiteral("Lietelanta"), QStringLiteral("K\r\n»muisti")),
            QStringLiteral("Lietelanta +muistilappu."));
  // The memo is mentioned for the count of 3 above, whose text holds the "»" mark, but not for a
  // single entry with a plain memo.
  EXPECT_EQ(MarjanNakymanLanta(1, QStringLiteral("Lietelanta"), QStringLiteral("muisti")),
            QStringLiteral("Lietelanta"));
  gLannoitteet.assign(1, tLannoite{});
}

}  // namespace
}  // namespace ralvo
