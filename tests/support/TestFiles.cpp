#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <iostream>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "TestSourceDir.h"

namespace ralvo::test {

void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
    ADD_FAILURE() << "cannot write " << path.toStdString();
}

QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

namespace {

QString pdftotext(const QStringList& args, const QString& path) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), args + QStringList{path, QStringLiteral("-")});
  if (!p.waitForFinished(30000) || p.exitCode() != 0) {
    ADD_FAILURE() << "pdftotext failed on " << path.toStdString();
    return {};
  }
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

QString pdfText(const QString& path) {
  return pdftotext({}, path);
}

QString pdfLayoutText(const QString& path) {
  return pdftotext({QStringLiteral("-layout")}, path);
}

QString fixturePath(const QString& relative) {
  return QStringLiteral(RALVO_TEST_SOURCE_DIR "/tests/") + relative;
}

QString readFixture(const QString& relative) {
  QFile f(fixturePath(relative));
  if (!f.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "cannot read " << f.fileName().toStdString();
    return {};
  }
  return QString::fromUtf8(f.readAll());
}

bool recordFixture(const QString& relative, const QString& text) {
  if (qEnvironmentVariableIntValue("RALVO_RECORD_FIXTURES") != 1) return false;
  writeFile(fixturePath(relative), text.toUtf8());
  std::cout << "recorded " << fixturePath(relative).toStdString() << std::endl;
  return true;
}

}  // namespace ralvo::test
