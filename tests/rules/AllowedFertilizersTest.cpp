// SPDX-License-Identifier: MIT
// The rows of the allowed-fertilizer dialog, its group buttons and accept,
// and the check that keeps one fertilizer in use.
#include <gtest/gtest.h>

#include "rules/AllowedFertilizers.h"
#include "support/MessageScript.h"

using namespace ralvo;

namespace {

// Builds a small catalogue and checks that its text rows, group marks and use flags agree. Row 0
// of the catalogue is an empty placeholder, so text row i stands for fertilizer i + 1. The sign at
// the start of a row is the only state the dialog edits; accept turns the signs into flags, where
// -1 is in use and 0 is not. The second test also goes through the shared gLannoitteet and puts it
// back to one blank row at the end.
std::vector<tLannoite> sallitutLuettelo() {
  std::vector<tLannoite> l(4);
  const char* nimet[] = {"", "Luomuliete", "Pellon Y", "Perunan NPK"};
  for (std::size_t i = 1; i < l.size(); ++i) {
    l[i].nimi = QString::fromUtf8(nimet[i]);
    l[i].NPK = QStringLiteral("1-2-3");
    l[i].sallittuLohkolla = i == 2 ? 0 : -1;
  }
  l[1].bLuomuLannoite = true;
  l[3].kaytto = 1;
  return l;
}

}  // namespace

TEST(AllowedFertilizers, RowsKeepTheirSpacingByHowTheyWereMarked) {
  std::vector<tLannoite> l = sallitutLuettelo();
  QStringList rivit = RajoituksenRivit(l);
  EXPECT_EQ(rivit, (QStringList{QStringLiteral("+  Luomuliete (1-2-3)"),
                                QStringLiteral("-  Pellon Y (1-2-3)"),
                                QStringLiteral("+  Perunan NPK (1-2-3)")}));
  // A group mark writes the sign and one space, while the first build writes two. Later marks and
  // toggles swap only the sign, so the spacing still shows which way a row was marked.
  ASSERT_TRUE(MerkitseRyhma(l, LannoiteRyhma::Luomu, false, rivit));
  EXPECT_EQ(rivit[0], QStringLiteral("- Luomuliete (1-2-3)"));
  for (QString& r : rivit) r = MerkittyRivi(r, true);  // "Kaikki" "+"
  EXPECT_EQ(rivit[0], QStringLiteral("+ Luomuliete (1-2-3)"));
  EXPECT_EQ(rivit[1], QStringLiteral("+  Pellon Y (1-2-3)"));
  EXPECT_EQ(VaihdettuRivi(rivit[1]), QStringLiteral("-  Pellon Y (1-2-3)"));
  // A row that starts with neither sign becomes a plus.
  EXPECT_EQ(VaihdettuRivi(QStringLiteral("x")), QStringLiteral("+"));

  ASSERT_TRUE(MerkitseRyhma(l, LannoiteRyhma::Peruna, false, rivit));
  EXPECT_EQ(rivit[2], QStringLiteral("- Perunan NPK (1-2-3)"));
  // No fertilizer in the list belongs to the next four groups, so each call must return false and
  // leave the rows equal to this copy.
  const QStringList ennen = rivit;
  for (LannoiteRyhma r : {LannoiteRyhma::Vede, LannoiteRyhma::Zazazuv, LannoiteRyhma::Juurikas,
                          LannoiteRyhma::Puutarha})
    EXPECT_FALSE(MerkitseRyhma(l, r, true, rivit));
  EXPECT_EQ(rivit, ennen);
  EXPECT_EQ(RyhmaPuuttuu(LannoiteRyhma::Luomu),
            QStringLiteral("Lannoiteluetteloon ei ole merkitty LUOMU-lannoitteita."));
  EXPECT_EQ(RyhmaPuuttuu(LannoiteRyhma::Puutarha),
            QStringLiteral("Lannoiteluetteloon ei ole merkitty kyseisiä lannoitteita."));
}

TEST(AllowedFertilizers, AcceptSetsTheFlagsOnlyWithOneInUse) {
  std::vector<tLannoite> l = sallitutLuettelo();
  test::MessageScript script;
  // One answer is for the refused accept and one for the last-fertilizer check; the accept that
  // succeeds shows nothing, so the count ends at 2.
  script.then(ui::Ok).then(ui::Ok);
  const QStringList kaikkiPois{QStringLiteral("-  a"), QStringLiteral("- b"),
                               QStringLiteral("-  c")};
  EXPECT_FALSE(AsetaSallitut(l, kaikkiPois));
  EXPECT_EQ(script.lastText(), QStringLiteral("Käytössä on oltava vähintään 1 lannoite"));
  EXPECT_EQ(l[1].sallittuLohkolla, -1) << "unchanged";
  EXPECT_TRUE(
      AsetaSallitut(l, {QStringLiteral("-  a"), QStringLiteral("+ b"), QStringLiteral("-  c")}));
  EXPECT_EQ(l[1].sallittuLohkolla, 0);
  EXPECT_EQ(l[2].sallittuLohkolla, -1);
  EXPECT_EQ(l[3].sallittuLohkolla, 0);

  gLannoitteet = l;
  EXPECT_TRUE(OnkoVainYksiLannoiteKaytossa());
  EXPECT_EQ(script.count(), 2);
  // Fertilizers 2 and 3 are now both in use, so the check no longer holds.
  gLannoitteet[3].sallittuLohkolla = -1;
  EXPECT_FALSE(OnkoVainYksiLannoiteKaytossa());
  gLannoitteet.assign(1, tLannoite());
}
