// SPDX-License-Identifier: MIT
// The map background's reader: any file gives no background or levels of
// the sizes its halves make, and parts of the full size as it shows them,
// without a crash or the memory a header claims.
// The run keeps to a small allocation limit and an address space of a few
// times it, so that a buffer as long as a claimed row or column ends it.
#include <sys/resource.h>
#include <unistd.h>

#include <QImageReader>
#include <fstream>

#include "../support/BmpFiles.h"
#include "FuzzSupport.h"
#include "platform/cad/BackgroundLevels.h"

using namespace ralvo;

namespace {

constexpr int kLimitMb = 32;

#if defined(__SANITIZE_ADDRESS__)
#define RALVO_FUZZ_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RALVO_FUZZ_ASAN 1
#endif
#endif

void limitMemory() {
  QImageReader::setAllocationLimit(kLimitMb);
#ifndef RALVO_FUZZ_ASAN  // the sanitizer reserves far more address space
  // A decode within the limit, its copy in RGB32 and a level: a few times
  // the limit beyond what the process holds now.
  qint64 pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  struct rlimit limit {};
  limit.rlim_cur = limit.rlim_max =
      rlim_t(pages * ::sysconf(_SC_PAGESIZE) + (qint64(5 * kLimitMb) << 20));
  ::setrlimit(RLIMIT_AS, &limit);
#endif
}

QImage indexed(const QImage& picture, int colours) {
  QList<QRgb> table;
  for (int i = 0; i < colours; ++i)
    table.push_back(qRgb(i * 255 / colours, 90, 255 - i * 255 / colours));
  QImage out(picture.size(), QImage::Format_Indexed8);
  out.setColorTable(table);
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) out.setPixel(x, y, uint((x / 3 + y) % colours));
  return out;
}

}  // namespace

std::vector<QByteArray> fuzzSeeds() {
  QImage picture(40, 24, QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x * 6, y * 10, 90));
  std::vector<QByteArray> seeds;
  for (const auto& [bits, header, topDown, compression] :
       {std::tuple{24, 40, false, 0}, std::tuple{32, 40, true, 0}, std::tuple{24, 124, false, 0},
        std::tuple{8, 40, false, 0}, std::tuple{8, 108, true, -1}, std::tuple{4, 40, false, -1},
        std::tuple{1, 40, false, -1}, std::tuple{8, 40, false, 1}, std::tuple{4, 124, false, 2}}) {
    test::BmpSpec s;
    s.picture = compression != 0 ? indexed(picture, 1 << std::min(bits, 5)) : picture;
    s.bits = bits;
    s.headerSize = header;
    s.topDown = topDown;
    s.gap = topDown ? 6 : 0;
    s.compression = std::max(compression, 0);
    seeds.push_back(test::bmpBytes(s));
  }
  return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  static const bool limited = (limitMemory(), true);
  (void)limited;
  const QString path = fuzz::writeInput(QStringLiteral("tausta.bmp"), data, size);
  cad::BmpRows rows;
  const bool direct = cad::BackgroundLevels::directRows(path, rows);
  cad::BackgroundLevels levels(16);
  levels.open(path);
  if (levels.isNull()) return 0;
  if (levels.count() < 1) fuzz::finding("a background without levels");
  // The coarsest level, as a view of the whole map builds it first, and for
  // a picture read directly also the full size. Other pictures are halved by
  // Qt, whose smooth scaling is not ours to test (and fails on pictures half
  // a million rows tall, which the canvas, halving nothing narrower than 512
  // pixels, never asks of it).
  for (const int n : {direct ? levels.count() - 1 : 0, 0}) {
    const QSize expected((levels.size().width() + (1 << n) - 1) >> n,
                         (levels.size().height() + (1 << n) - 1) >> n);
    const QImage& level = levels.level(n);
    if (!level.isNull() && level.size() != expected) fuzz::finding("a level of another size");
  }
  // A part of the full size read alone, as a view at full detail reads it.
  if (direct) {
    cad::BackgroundLevels alone(16);
    alone.open(path);
    const QSize s = alone.size();
    const QRect part(s.width() / 3, s.height() / 3, s.width() / 3 + 1, s.height() / 3 + 1);
    const QImage pixels = alone.pixels(0, part);
    if (!pixels.isNull() && pixels.size() != part.size()) fuzz::finding("a part of another size");
    if (!pixels.isNull() && pixels != levels.level(0).copy(part))
      fuzz::finding("a part unlike the full size");
  }
  return 0;
}
