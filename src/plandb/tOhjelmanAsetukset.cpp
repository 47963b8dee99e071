// SPDX-License-Identifier: MIT
#include "plandb/tOhjelmanAsetukset.h"

#include <QDir>

#include "platform/GuardedRead.h"
#include "platform/text/CodePage.h"

namespace ralvo {

void asetaOhjelmakansio(tOhjelmanAsetukset& a, const QString& kansio) {
  a.sOhjelmaKansio = QDir::cleanPath(kansio);
  if (!a.sOhjelmaKansio.endsWith(QLatin1Char('/'))) a.sOhjelmaKansio += QLatin1Char('/');
  a.sPerustietokanta = a.sOhjelmaKansio + QStringLiteral("suunR90.db");
  a.sLajiketiedosto = a.sOhjelmaKansio + QStringLiteral("lajike.lke");
  a.sYhteinenKanta = a.sOhjelmaKansio + QStringLiteral("yhtr9.db");
  a.sOhjetiedosto = a.sOhjelmaKansio + QStringLiteral("help/");
  a.sVarmuuskopioKansio = QDir::homePath() + QStringLiteral("/Ralvo-varmuuskopiot/");
}

void LueVarmuuskopiokansio(tOhjelmanAsetukset& a) {
  // A line or two: a longer file, or anything but a file, leaves the default.
  constexpr qint64 kEnintaan = 64 << 10;
  files::FileKind laji{};
  const QByteArray tavut =
      files::readRegular(a.sOhjelmaKansio + QStringLiteral("varmuuskopiot.ini"), kEnintaan, laji);
  if (laji != files::FileKind::File || tavut.size() > kEnintaan) return;
  const QString avain = QStringLiteral("kansio=");
  for (const QString& rivi : text::fromUtf8OrWindows1252(tavut).split(QLatin1Char('\n'))) {
    const QString r = rivi.trimmed();
    if (!r.startsWith(avain, Qt::CaseInsensitive)) continue;
    QString kansio = QDir::cleanPath(r.mid(avain.size()).trimmed());
    if (kansio.isEmpty() || kansio == QLatin1String(".")) continue;
    if (kansio.startsWith(QLatin1String("~/"))) kansio = QDir::homePath() + kansio.mid(1);
    // A relative folder lies in the program folder, whatever its first
    // character: Qt would take ":name" as a resource path.
    if (!kansio.startsWith(QLatin1Char('/')))
      kansio = QDir::cleanPath(a.sOhjelmaKansio + QLatin1Char('/') + kansio);
    a.sVarmuuskopioKansio = kansio.endsWith(QLatin1Char('/')) ? kansio : kansio + QLatin1Char('/');
  }
}

}  // namespace ralvo
