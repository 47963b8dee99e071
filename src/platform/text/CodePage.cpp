#include "platform/text/CodePage.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

namespace ralvo::text {

namespace {
// Below 0x80 the code page is ASCII: most texts need no converter at all.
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
  if (!bytes.isEmpty() && ascii(bytes)) return QString::fromLatin1(bytes);
  QStringDecoder decoder("windows-1252", QStringConverter::Flag::Stateless);
  if (decoder.isValid()) return decoder.decode(bytes);
  return QString::fromLatin1(bytes);  // a Qt without the code page: Latin-1 is its nearest
}

QByteArray toWindows1252(const QString& text) {
  if (!text.isEmpty() && ascii(text)) return text.toLatin1();
  const QList<uint> chars = text.toUcs4();
  {
    QStringEncoder encoder("windows-1252", QStringConverter::Flag::Stateless);
    if (encoder.isValid()) {
      const QByteArray all = encoder.encode(text);
      if (!encoder.hasError() && all.size() == chars.size()) return all;
    }
  }
  QByteArray out;
  out.reserve(text.size());
  // One character at a time, so that each one the code page lacks becomes
  // one "?" (the converter would write its own substitute byte).
  for (const uint u : chars) {
    const char32_t c = u;
    const QString one = QString::fromUcs4(&c, 1);
    QStringEncoder encoder("windows-1252", QStringConverter::Flag::Stateless);
    const QByteArray b = encoder.isValid() ? QByteArray(encoder.encode(one)) : one.toLatin1();
    out += (encoder.hasError() || b.size() != 1) ? QByteArray("?") : b;
  }
  return out;
}

}  // namespace ralvo::text
