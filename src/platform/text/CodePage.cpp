#include "platform/text/CodePage.h"

#include <QHash>
#include <QStringDecoder>

namespace ralvo::text {

namespace {

// The code page as two tables, built once from the one converter: each byte's
// character, and each such character's byte. A converter keeps an error once
// it has met one, so it cannot serve many calls; a table can.
struct Tables {
  char16_t character[256];
  QHash<char16_t, char> byte;
};

const Tables& tables() {
  static const Tables t = [] {
    Tables t;
    char all[256];
    for (int b = 0; b < 256; ++b) all[b] = char(b);
    QStringDecoder decoder("windows-1252", QStringConverter::Flag::Stateless);
    QString read = decoder.isValid() ? decoder.decode(QByteArrayView(all, 256)) : QString();
    // A Qt without the code page: Latin-1 is its nearest.
    if (read.size() != 256) read = QString::fromLatin1(all, 256);
    for (int b = 0; b < 256; ++b) {
      t.character[b] = read[b].unicode();
      t.byte.insert(read[b].unicode(), char(b));
    }
    return t;
  }();
  return t;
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

}  // namespace

QString fromWindows1252(QByteArrayView bytes) {
  if (ascii(bytes)) return QString::fromLatin1(bytes);
  const Tables& t = tables();
  QString out(bytes.size(), Qt::Uninitialized);
  QChar* p = out.data();
  for (const char c : bytes) *p++ = QChar(t.character[uchar(c)]);
  return out;
}

QByteArray toWindows1252(const QString& text) {
  if (ascii(text)) return text.toLatin1();
  const Tables& t = tables();
  QByteArray out;
  out.reserve(text.size());
  // One byte per character: one the code page lacks (a pair of surrogates
  // too) becomes one "?".
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    const auto hit = t.byte.constFind(c);
    out += hit != t.byte.constEnd() && !QChar::isSurrogate(c) ? *hit : '?';
  }
  return out;
}

}  // namespace ralvo::text
