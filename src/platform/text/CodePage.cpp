// SPDX-License-Identifier: MIT
#include "platform/text/CodePage.h"

#include <QHash>
#include <QStringDecoder>

namespace ralvo::text {

namespace {

// The code page as two tables, built once from the one converter: each byte's
// character, and each such character's byte. A converter keeps an error once
// it has met one, so it cannot serve many calls; a table can.
struct Tables {
  // Indexed by the byte's unsigned value, so a plain char needs a cast to uchar first: where char
  // is signed, 0xE4 would index below the array.
  char16_t character[256];
  QHash<char16_t, char> byte;
};

// Position in `read` is the byte value, so it must hold at least 256 characters. Were a character
// to stand at two positions, the higher byte would win for writing, since insert replaces.
Tables tablesOf(const QString& read) {
  Tables t;
  for (int b = 0; b < 256; ++b) {
    t.character[b] = read[b].unicode();
    t.byte.insert(read[b].unicode(), char(b));
  }
  return t;
}

const Tables& tables() {
  // Built on the first call and kept until the program ends, so the reference returned stays
  // valid; C++ makes this initialisation safe between threads.
  static const Tables t = [] {
    char all[256];
    for (int b = 0; b < 256; ++b) all[b] = char(b);
    QStringDecoder decoder("windows-1252", QStringConverter::Flag::Stateless);
    // An invalid decoder gives an empty text here, which the size test below then turns into the
    // Latin-1 reading. The same test catches a result that is not one character per byte, which
    // would shift every later entry.
    QString read = decoder.isValid() ? decoder.decode(QByteArrayView(all, 256)) : QString();
    // A Qt without the code page: Latin-1 is its nearest.
    if (read.size() != 256) read = QString::fromLatin1(all, 256);
    return tablesOf(read);
  }();
  return t;
}

// The DOS code pages' upper halves (their lower is ASCII).
constexpr char16_t kDos437[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};
// The order is the data: entry i belongs to byte 0x80 + i. Byte 0x9B, entry 27, is 0x00F8 here but
// 0x00A2 in the table above.
constexpr char16_t kDos850[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557,
    0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB,
    0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9,
    0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

Tables dosTablesOf(const char16_t (&upper)[128]) {
  QString read(256, Qt::Uninitialized);
  // Byte 0x84 takes upper[4], which is 0x00E4 in both tables; bytes below 0x80 stand for
  // themselves.
  for (int b = 0; b < 256; ++b) read[b] = QChar(b < 128 ? char16_t(b) : upper[b - 128]);
  return tablesOf(read);
}

const Tables& tablesOf(CodePage page) {
  static const Tables dos437 = dosTablesOf(kDos437);
  static const Tables dos850 = dosTablesOf(kDos850);
  // Any other page falls to the Windows-1252 tables, Utf8 included, so callers must deal with Utf8
  // before they come here.
  return page == CodePage::Dos437 ? dos437 : page == CodePage::Dos850 ? dos850 : tables();
}

// Below 0x80 the code page is ASCII: most texts need no table at all.
bool ascii(QByteArrayView bytes) {
  for (const char c : bytes)
    if (uchar(c) >= 0x80) return false;
  return true;
}
bool ascii(const QString& text) {
  for (const QChar c : text)
    if (c.unicode() >= 0x80) return false;
  return true;
}

QString decode(const Tables& t, QByteArrayView bytes) {
  // Also takes the empty text. Latin-1 and these code pages agree below 0x80, so the result is the
  // same as through the table.
  if (ascii(bytes)) return QString::fromLatin1(bytes);
  // Left unfilled because the loop writes exactly one character for each byte.
  QString out(bytes.size(), Qt::Uninitialized);
  QChar* p = out.data();
  for (const char c : bytes) *p++ = QChar(t.character[uchar(c)]);
  return out;
}

QByteArray encode(const Tables& t, const QString& text) {
  if (ascii(text)) return text.toLatin1();
  QByteArray out;
  out.reserve(text.size());
  // One byte per character: one the code page lacks (a pair of surrogates
  // too) becomes one "?".
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    // Steps over the low half so that a pair gives one "?", not two: 0x00E4 0xD83D 0xDE00 becomes
    // the two bytes 0xE4 and "?" in Windows-1252. A lone surrogate gives one "?" as well.
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    const auto hit = t.byte.constFind(c);
    out += hit != t.byte.constEnd() && !QChar::isSurrogate(c) ? *hit : '?';
  }
  return out;
}

}  // namespace

QString fromWindows1252(QByteArrayView bytes) {
  return decode(tables(), bytes);
}

QByteArray toWindows1252(const QString& text) {
  return encode(tables(), text);
}

QString decode(CodePage page, QByteArrayView bytes) {
  // UTF-8 has no table, and its characters may take several bytes, so it must leave before the
  // lookup.
  if (page == CodePage::Utf8) return QString::fromUtf8(bytes);
  return decode(tablesOf(page), bytes);
}

QByteArray encode(CodePage page, const QString& text) {
  if (page == CodePage::Utf8) return text.toUtf8();
  return encode(tablesOf(page), text);
}

QString fromUtf8OrWindows1252(QByteArrayView bytes) {
  // Dropped before the validity test, so the mark does not show up as three characters when the
  // rest proves to be Windows-1252.
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.sliced(3);
  // The whole text is judged at once: a single malformed sequence sends all of it to Windows-1252.
  // The bytes 0xC3 0xA4 read as one 0x00E4, while 0xE4 followed by a blank is not UTF-8 and reads
  // as 0x00E4 and the blank.
  return bytes.isValidUtf8() ? QString::fromUtf8(bytes) : fromWindows1252(bytes);
}

}  // namespace ralvo::text
