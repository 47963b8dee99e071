// The pictures the program ships.
#include <gtest/gtest.h>

#include <QImage>

#include "frame/forms/FertilityIcons.h"
#include "frame/forms/Kuvavarasto.h"

namespace ralvo {
namespace {

QImage kuvana(const QPixmap& kuva) {
  return kuva.toImage().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

TEST(Kuvavarasto, EveryShippedPictureIsThereAtItsSize) {
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(gIkoni(i).size(), QSize(32, 32)) << i;
    EXPECT_EQ(pikkukuva(i).size(), QSize(16, 16)) << i;
  }
  for (int i = 0; i < 7; ++i) EXPECT_EQ(imgWhiteIcons(i).size(), QSize(20, 20)) << i;
  EXPECT_EQ(kuvana(gIkoni(-1)), kuvana(gIkoni(7))) << "outside 0..6: no class";
  for (const char* nimi :
       {"ico16OK", "ico16Hylkaa", "ico16Ohje", "ico16Uusi", "ico16Miinus", "ico16Siirra",
        "ico16Tulosta", "ico16Esikatsele", "ico16Save", "ico16Avaa"}) {
    EXPECT_EQ(varastonKuva(QLatin1String(nimi)).size(), QSize(16, 16)) << nimi;
    EXPECT_EQ(varastonKuva(QLatin1String(nimi) + QStringLiteral("_32")).size(), QSize(32, 32))
        << nimi;
  }
  EXPECT_TRUE(varastonKuva(QStringLiteral("eiOle")).isNull());
}

}  // namespace ralvo
