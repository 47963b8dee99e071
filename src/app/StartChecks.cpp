// SPDX-License-Identifier: MIT
#include "app/StartChecks.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>

#include "platform/FileErrors.h"

namespace ralvo {
namespace {

// An X server on this machine listens on its socket (abstract or in
// /tmp/.X11-unix); a remote one ("host:0", ssh forwarding) is trusted.
bool xServerListens(const QString& display) {
  // The last colon parts host from display number: ":1.0" gives an empty host and number 1, while
  // "host:10.0" returns true below without a connection attempt.
  const qsizetype kaksoispiste = display.lastIndexOf(u':');
  if (kaksoispiste < 0) return false;
  const QString isanta = display.left(kaksoispiste);
  if (!isanta.isEmpty() && isanta != QLatin1String("unix")) return true;
  bool ok = false;
  const int numero = display.mid(kaksoispiste + 1).section(u'.', 0, 0).toInt(&ok);
  if (!ok) return false;
  const QByteArray polku = QByteArray("/tmp/.X11-unix/X") + QByteArray::number(numero);
  // Either form of the socket is enough; each try needs a socket of its own.
  for (const bool abstrakti : {true, false}) {
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return false;
    // Zeroed, which supplies both the leading zero byte of the abstract name and the end of the
    // file path.
    sockaddr_un osoite{};
    osoite.sun_family = AF_UNIX;
    // The abstract name starts with a zero byte.
    const int alku = abstrakti ? 1 : 0;
    std::memcpy(osoite.sun_path + alku, polku.constData(), size_t(polku.size()));
    // Counts the exact name, since zero bytes after an abstract name would be part of it. For ":0"
    // the path has 17 characters, so the abstract form adds 18 to the offset and the file form 17.
    const auto pituus = socklen_t(offsetof(sockaddr_un, sun_path) + alku + polku.size());
    const bool yhdistyi = ::connect(s, reinterpret_cast<sockaddr*>(&osoite), pituus) == 0;
    ::close(s);
    if (yhdistyi) return true;
  }
  return false;
}

bool waylandReachable(const QProcessEnvironment& e) {
  QString nimi = e.value(QStringLiteral("WAYLAND_DISPLAY"));
  if (nimi.isEmpty()) return false;
  // A relative name lies in the runtime folder: "wayland-0" with /run/user/1000 gives
  // /run/user/1000/wayland-0. Only the existence of that path is tested, with no connection made.
  if (!nimi.startsWith(u'/')) nimi = e.value(QStringLiteral("XDG_RUNTIME_DIR")) + u'/' + nimi;
  return QFileInfo::exists(nimi);
}

bool platformReachable(const QString& alusta, const QProcessEnvironment& e) {
  // Options may follow the platform's name after a colon; only the name decides.
  const QString nimi = alusta.section(u':', 0, 0).trimmed();
  if (nimi == QLatin1String("xcb")) return xServerListens(e.value(QStringLiteral("DISPLAY")));
  if (nimi.startsWith(QLatin1String("wayland"))) return waylandReachable(e);
  // offscreen, minimal, vnc, eglfs and the like need no server.
  return true;
}

}  // namespace

bool displayReachable(const QStringList& arguments, const QProcessEnvironment& environment) {
  QString alustat = environment.value(QStringLiteral("QT_QPA_PLATFORM"));
  // Starts past the program's name and stops before the last argument, so an option without a
  // value is ignored. It overrides the environment, and the last of several wins.
  for (qsizetype i = 1; i + 1 < arguments.size(); ++i)
    if (arguments[i] == QLatin1String("-platform") || arguments[i] == QLatin1String("--platform"))
      alustat = arguments[i + 1];
  if (alustat.isEmpty())
    return xServerListens(environment.value(QStringLiteral("DISPLAY"))) ||
           waylandReachable(environment);
  // Qt tries the platforms of a list in turn.
  for (const QString& alusta : alustat.split(u';', Qt::SkipEmptyParts))
    if (platformReachable(alusta, environment)) return true;
  // Reached when no listed platform answers, or when the list holds only separators.
  return false;
}

QString noDisplayText() {
  return QStringLiteral(
      "näyttöä ei löydy: ohjelman ikkunaa ei voi avata (DISPLAY tai WAYLAND_DISPLAY "
      "puuttuu tai siihen ei saada yhteyttä). Käynnistä ohjelma työpöydältä; ralvo --help "
      "toimii ilman näyttöä.");
}

QString programFolderProblem(const QString& folder) {
  const QString alku = QStringLiteral("Ohjelmakansiota ") + QDir::toNativeSeparators(folder) +
                       QStringLiteral(" ei voida luoda: ");
  // The nearest part of the path that is there tells why the rest is not.
  const QFileInfo osa = files::partThereOf(folder);
  const QString nimi = QDir::toNativeSeparators(osa.absoluteFilePath());
  // Must come before the folder test: a dangling link is no folder either and would be reported as
  // a file in the way.
  if (osa.isSymLink() && !osa.exists())
    return alku + QStringLiteral("linkki ") + nimi + QStringLiteral(" osoittaa olemattomaan.");
  if (!osa.isDir())
    return alku + QStringLiteral("sen paikalla on tiedosto ") + nimi +
           QStringLiteral(". Siirrä tiedosto tai valitse toinen kansio (--kansio).");
  // Asked only when the part found is a parent of the folder. With /a present and /a/b/c wanted,
  // /a is tested; making an entry there takes both write and search permission.
  if (osa.absoluteFilePath() != QFileInfo(folder).absoluteFilePath() &&
      ::access(QFile::encodeName(osa.absoluteFilePath()).constData(), W_OK | X_OK) != 0)
    return alku + QStringLiteral("kansioon ") + nimi +
           QStringLiteral(" ei ole kirjoitusoikeutta. Valitse toinen kansio (--kansio).");
  // No cause was found above, so the text names only possible ones.
  return alku + QStringLiteral("levy voi olla täynnä tai kirjoitussuojattu.");
}

}  // namespace ralvo
