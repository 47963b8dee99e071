// SPDX-License-Identifier: MIT
// The SZDD (LZ) expander of packed data files: any input expands or is
// refused, and an expanded file is as long as its header says.
#include <QFileInfo>

#include "FuzzSupport.h"
#include "frame/PERUS_palvelut.h"

using namespace ralvo;

namespace {

QByteArray header(quint32 length) {
  QByteArray h("SZDD\x88\xF0\x27\x33", 8);
  h += 'A';
  h += 't';
  for (int i = 0; i < 4; ++i) h += char((length >> (8 * i)) & 0xFF);
  return h;
}

}  // namespace

std::vector<QByteArray> fuzzSeeds() {
  // Literals only: a control byte with one bit per literal.
  QByteArray literals = header(16);
  literals += '\xFF';
  literals += "Ohra Ver";
  literals += '\xFF';
  literals += "tti 2025";
  // A back-reference into the blank-filled window: offset 0xFF0, length 3 + 15.
  QByteArray backRef = header(21);
  backRef += '\x07';
  backRef += "abc";
  backRef += "\xF0\xFF";
  QByteArray longer = header(100);
  for (int i = 0; i < 10; ++i) longer += QByteArray("\x01x\xF0\x0F\xF3\x0F", 6);
  return {literals, backRef, longer, header(0)};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  const QString source = fuzz::writeInput(QStringLiteral("pakattu.da_"), data, size);
  const QString target = fuzz::workFolder() + QStringLiteral("purettu.dat");
  if (PuraTiedosto(source, target) && size >= 14) {
    const quint32 length = quint32(data[10]) | quint32(data[11]) << 8 | quint32(data[12]) << 16 |
                           quint32(data[13]) << 24;
    if (QFileInfo(target).size() != qint64(length)) fuzz::finding("expanded to another length");
  }
  return 0;
}
