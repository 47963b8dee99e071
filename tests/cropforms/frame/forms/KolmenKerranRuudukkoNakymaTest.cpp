// SPDX-License-Identifier: MIT
// The reduction cells of the three-application grid: a negative reduction
// in blue, any other in black, after each state the grid is given.
#include <gtest/gtest.h>

#include <QColor>
#include <QLabel>

#include "cropforms/frame/KolmenKerranRuudukko.h"
#include "cropforms/frame/forms/KolmenKerranRuudukkoNakyma.h"

namespace ralvo {
namespace {

QColor vari(QLabel* l) {
  l->ensurePolished();
  return l->palette().color(l->foregroundRole());
}

TEST(KolmenKerranRuudukkoNakyma, ReductionColourFollowsEachState) {
  KolmenKerranRuudukkoNakyma ruudukko{tRuudukonAsetukset{}};
  const QColor sininen(Qt::blue), musta(Qt::black);
  // One cell of the first application and one of the third, state by state.
  const struct {
    const char* ensimmainen;
    const char* kolmas;
    QColor ensimmaisenVari, kolmannenVari;
  } tilat[] = {{"-10", "0", sininen, musta},
               {"+5", "-1", musta, sininen},
               {"-3", "-1", sininen, sininen},
               {"", "-0", musta, musta}};
  for (const auto& t : tilat) {
    SCOPED_TRACE(t.ensimmainen);
    tKolmenKerranRuudukko r;
    r.vahennys[0][0] = QString::fromLatin1(t.ensimmainen);
    r.vahennys[2][1] = QString::fromLatin1(t.kolmas);
    ruudukko.nayta(r, {});
    EXPECT_EQ(vari(ruudukko.vahennys[0][0]), t.ensimmaisenVari);
    EXPECT_EQ(vari(ruudukko.vahennys[2][1]), t.kolmannenVari);
    EXPECT_EQ(vari(ruudukko.vahennys[1][2]), musta);
  }
}

}  // namespace
}  // namespace ralvo
