// SPDX-License-Identifier: MIT
// The shipped pictures and the button icons: the desktop theme's icon of a
// standard name first, the shipped picture without one.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>

#include "frame/forms/FertilityIcons.h"
#include "frame/forms/Kuvavarasto.h"
#include "frame/forms/ProgramInfo.h"

namespace ralvo {
namespace {

// Compares icons by their pixels. The two kuvana overloads bring an icon or a pixmap to an ARGB32
// image, since QImage equality also compares the format and two equal drawings in different
// formats would differ. Teema swaps the process-wide icon theme settings while it lives and puts
// them back at its end, so a test that depends on the theme creates one before it asks for an
// icon.
QImage kuvana(const QIcon& kuvake) {
  return kuvake.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Keeps the pixmap's own size, while the icon overload asks for 16 by 16; the two results can be
// equal only for a picture of 16 by 16.
QImage kuvana(const QPixmap& kuva) {
  return kuva.toImage().convertToFormat(QImage::Format_ARGB32);
}

// An icon theme of its own for the time of a test: "help-contents" and
// "document-print" as plain squares; an empty folder gives no theme at all.
class Teema {
 public:
  // With false the folder stays empty, so the name "testi" set below finds no index.theme and no
  // icon comes from a theme.
  explicit Teema(bool kuvakkeet) {
    const QDir juuri(kansio_.path());
    if (kuvakkeet) {
      juuri.mkpath(QStringLiteral("testi/16x16/actions"));
      QFile indeksi(juuri.filePath(QStringLiteral("testi/index.theme")));
      indeksi.open(QIODevice::WriteOnly);
      indeksi.write(
          "[Icon Theme]\nName=testi\nDirectories=16x16/actions\n\n"
          "[16x16/actions]\nSize=16\nType=Fixed\n");
      indeksi.close();
      for (const auto& [nimi, vari] :
           {std::pair{"help-contents", Qt::magenta}, std::pair{"document-print", Qt::cyan}}) {
        QImage kuva(16, 16, QImage::Format_ARGB32);
        kuva.fill(vari);
        kuva.save(juuri.filePath(QStringLiteral("testi/16x16/actions/%1.png").arg(nimi)));
      }
    }
    // The search paths, the fallback paths and both theme names are replaced together; one left as
    // it was could let an icon of the machine's own desktop into the comparison.
    QIcon::setThemeSearchPaths({kansio_.path()});
    QIcon::setFallbackSearchPaths({});
    QIcon::setFallbackThemeName(QStringLiteral("testi"));
    QIcon::setThemeName(QStringLiteral("testi"));
  }
  ~Teema() {
    QIcon::setThemeSearchPaths(polut_);
    QIcon::setFallbackSearchPaths(varapolut_);
    QIcon::setFallbackThemeName(varanimi_);
    QIcon::setThemeName(nimi_);
  }

 private:
  QTemporaryDir kansio_;
  // These initializers run before the constructor body, so they hold the settings from before the
  // test. The destructor body puts them back while kansio_ still exists.
  QStringList polut_ = QIcon::themeSearchPaths(), varapolut_ = QIcon::fallbackSearchPaths();
  QString nimi_ = QIcon::themeName(), varanimi_ = QIcon::fallbackThemeName();
};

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
        "ico16Tulosta", "ico16Esikatsele", "ico16Save", "ico16Avaa", "ico16Laskin"}) {
    EXPECT_EQ(varastonKuva(QLatin1String(nimi)).size(), QSize(16, 16)) << nimi;
    EXPECT_EQ(varastonKuva(QLatin1String(nimi) + QStringLiteral("_32")).size(), QSize(32, 32))
        << nimi;
  }
  // An unknown name gives a null pixmap, which a caller can test for.
  EXPECT_TRUE(varastonKuva(QStringLiteral("eiOle")).isNull());
}

TEST(Painikekuvat, WithoutADesktopThemeTheShippedPicturesShow) {
  const Teema eiTeemaa(false);
  const struct {
    Painikekuva kuva;
    const char* tiedosto;
  } kuvat[] = {{Painikekuva::OK, "ico16OK"},           {Painikekuva::Hylkaa, "ico16Hylkaa"},
               {Painikekuva::Ohje, "ico16Ohje"},       {Painikekuva::Uusi, "ico16Uusi"},
               {Painikekuva::Miinus, "ico16Miinus"},   {Painikekuva::Siirra, "ico16Siirra"},
               {Painikekuva::Tulosta, "ico16Tulosta"}, {Painikekuva::Esikatsele, "ico16Esikatsele"},
               {Painikekuva::Avaa, "ico16Avaa"},       {Painikekuva::Tallenna, "ico16Save"},
               {Painikekuva::Laskin, "ico16Laskin"}};
  for (const auto& k : kuvat)
    EXPECT_EQ(kuvana(painikkeenKuvake(k.kuva)), kuvana(varastonKuva(QLatin1String(k.tiedosto))))
        << k.tiedosto;
  QPushButton ohje;
  // An icon never reports an actual size above its largest drawing when that is a plain pixmap;
  // with the 16 pixel picture alone, the 24 asked for below would come back as 16.
  asetaPainikkeenKuva(&ohje, Painikekuva::Ohje);
  EXPECT_EQ(kuvana(ohje.icon()), kuvana(varastonKuva(QStringLiteral("ico16Ohje"))));
  // A larger button (the start window's) gets the larger drawing.
  EXPECT_EQ(ohje.icon().actualSize(QSize(24, 24)), QSize(24, 24));
}

TEST(Painikekuvat, TheDesktopThemesStandardIconsComeFirst) {
  const Teema teema(true);
  // The squares are of one colour, so the middle pixel tells which theme file was drawn: magenta
  // for "help-contents", cyan for "document-print".
  EXPECT_EQ(kuvana(painikkeenKuvake(Painikekuva::Ohje)).pixel(8, 8), QColor(Qt::magenta).rgb());
  EXPECT_EQ(kuvana(painikkeenKuvake(Painikekuva::Tulosta)).pixel(8, 8), QColor(Qt::cyan).rgb());
  // The theme lacks this one.
  EXPECT_EQ(kuvana(painikkeenKuvake(Painikekuva::Tallenna)),
            kuvana(varastonKuva(QStringLiteral("ico16Save"))));
}

}  // namespace ralvo
