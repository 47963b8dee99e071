// SPDX-License-Identifier: MIT
#include "FuzzSupport.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "platform/ui/MessageBox.h"

namespace ralvo::fuzz {

namespace {
// Prepares the process for the targets and passes their input through files in one temporary
// folder. setUp() has to run before workFolder() or writeInput(), because gFolderPath is empty
// until then. The folder is removed by an exit handler, so it stays behind when finding() aborts.
QTemporaryDir* gFolder = nullptr;
QString gFolderPath;
}  // namespace

void setUp() {
  static bool done = false;
  if (done) return;
  done = true;
  // Must precede the application object, which picks its platform plugin when constructed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Static because QGuiApplication refers to argc and argv for as long as it lives.
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);  // lives as long as the process
  // Cancel: no retry loop ever waits for a user.
  ui::setMessageHandler([](const ui::Message&) { return int(ui::Cancel); });
  gFolder = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/ralvo-fuzz-XXXXXX"));
  gFolderPath = gFolder->path() + QLatin1Char('/');
  std::atexit([] { delete gFolder; });
}

const QString& workFolder() {
  return gFolderPath;
}

QString writeInput(const QString& name, const std::uint8_t* data, std::size_t size) {
  const QString path = gFolderPath + name;
  ::unlink(QFile::encodeName(path).constData());
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) ||
      f.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
    finding("cannot write the input file");
  return path;
}

QString writeInput(const QString& name, const QByteArray& bytes) {
  return writeInput(name, reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                    std::size_t(bytes.size()));
}

QByteArray readFile(const QString& path) {
  QFile f(path);
  // A file that cannot be opened gives the same empty array as an empty file.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void finding(const char* what) {
  std::fprintf(stderr, "fuzz finding: %s\n", what);
  std::abort();
}

}  // namespace ralvo::fuzz
