// SPDX-License-Identifier: MIT
// The single-byte code page of the older fixed-record files.
#include <gtest/gtest.h>

#include "platform/text/CodePage.h"

using namespace ralvo;

// The second row's non-ASCII characters sit at 0x80 to 0x9F, where Windows-1252 departs from
// Latin-1, so a plain Latin-1 conversion would fail on it.
TEST(Windows1252, FinnishLettersAndTheEuroBothWays) {
  struct Case {
    const char* text;  // UTF-8
    QByteArray bytes;
  } cases[] = {
      {"Äijä Öljy Åke", QByteArray("\xC4ij\xE4 \xD6ljy \xC5ke")},
      {"€ – “x” Ÿ š", QByteArray("\x80 \x96 \x93x\x94 \x9F \x9A")},
      {"", QByteArray()},
  };
  for (const Case& c : cases) {
    const QString t = QString::fromUtf8(c.text);
    EXPECT_EQ(text::toWindows1252(t), c.bytes) << c.text;
    EXPECT_EQ(text::fromWindows1252(c.bytes), t) << c.text;
  }
}

TEST(Windows1252, EveryByteReadsAndCharactersItLacksBecomeOneQuestionMark) {
  QByteArray all;
  // The counter is an int because a char could not reach 256 and end the loop.
  for (int b = 0; b < 256; ++b) all += char(b);
  const QString read = text::fromWindows1252(all);
  ASSERT_EQ(read.size(), 256);
  EXPECT_EQ(text::toWindows1252(read), all) << "unassigned bytes survive a round trip";
  // The clef is a surrogate pair, two QChars in the string, yet must give one question mark.
  EXPECT_EQ(text::toWindows1252(QString::fromUtf8("a☃b𝄞c\u0100")), QByteArray("a?b?c?"));
}
