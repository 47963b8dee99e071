// The map background's reader: any file gives no background or levels of
// the sizes its halves make, without a crash or the memory a header claims.
#include "../support/BmpFiles.h"
#include "FuzzSupport.h"
#include "platform/cad/BackgroundLevels.h"

using namespace ralvo;

std::vector<QByteArray> fuzzSeeds() {
  QImage picture(40, 24, QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x * 6, y * 10, 90));
  std::vector<QByteArray> seeds;
  for (const auto& [bits, header, topDown] :
       {std::tuple{24, 40, false}, std::tuple{32, 40, true}, std::tuple{24, 124, false},
        std::tuple{8, 40, false}}) {
    test::BmpSpec s;
    s.picture = picture;
    s.bits = bits;
    s.headerSize = header;
    s.topDown = topDown;
    s.gap = topDown ? 6 : 0;
    seeds.push_back(test::bmpBytes(s));
  }
  return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  const QString path = fuzz::writeInput(QStringLiteral("tausta.bmp"), data, size);
  cad::BmpRows rows;
  const bool direct = cad::BackgroundLevels::directRows(path, rows);
  cad::BackgroundLevels levels(16);
  levels.open(path);
  if (levels.isNull()) return 0;
  if (levels.count() < 1) fuzz::finding("a background without levels");
  // The coarsest level, as a view of the whole map builds it first. Other
  // pictures are halved by Qt, whose smooth scaling is not ours to test (and
  // fails on pictures half a million rows tall, which the canvas, halving
  // nothing narrower than 512 pixels, never asks of it).
  const int n = direct ? levels.count() - 1 : 0;
  const QSize expected((levels.size().width() + (1 << n) - 1) >> n,
                       (levels.size().height() + (1 << n) - 1) >> n);
  const QImage& coarse = levels.level(n);
  if (!coarse.isNull() && coarse.size() != expected) fuzz::finding("a level of another size");
  return 0;
}
