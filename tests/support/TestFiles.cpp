// SPDX-License-Identifier: MIT
#include "support/TestFiles.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QThread>
#include <iostream>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "TestSourceDir.h"

namespace ralvo::test {

// Reads and writes whole files for tests, takes the text out of PDFs with the external pdftotext
// program, and reads or records fixtures in the source tree. Most failures are added to the
// running test without stopping it, and the caller gets an empty value; readFile alone fails
// silently. bytesRead parses what readFile returns, and recordFixture writes through writeFile.
void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
    ADD_FAILURE() << "cannot write " << path.toStdString();
}

void rewriteKeepingTime(const QString& path, qint64 at, const QByteArray& bytes) {
  const QByteArray name = QFile::encodeName(path);
  struct stat before {
  }, now{};
  QFile f(path);
  // The times must be taken before the write that changes them. ReadWrite leaves the old content
  // in place, where WriteOnly would truncate it, so only the bytes from `at` on are replaced.
  if (::stat(name.constData(), &before) != 0 || !f.open(QIODevice::ReadWrite) || !f.seek(at) ||
      f.write(bytes) != bytes.size() || !f.flush()) {
    ADD_FAILURE() << "cannot rewrite " << path.toStdString();
    return;
  }
  f.close();
  // The change time moves by the clock's tick: until it has, the same
  // write would be a change no time can tell.
  for (;;) {
    // Setting the times is itself a change of the inode, so each round stamps a new change time
    // while access and modification time return to their old values. The loop ends once that stamp
    // differs from the one taken before the write.
    const timespec times[2] = {before.st_atim, before.st_mtim};
    if (::utimensat(AT_FDCWD, name.constData(), times, 0) != 0 ||
        ::stat(name.constData(), &now) != 0) {
      ADD_FAILURE() << "cannot set the time of " << path.toStdString();
      return;
    }
    if (now.st_ctim.tv_sec != before.st_ctim.tv_sec ||
        now.st_ctim.tv_nsec != before.st_ctim.tv_nsec)
      return;
    QThread::usleep(200);
  }
}

QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

namespace {

QString pdftotext(const QStringList& args, const QString& path) {
  QProcess p;
  // The final "-" makes pdftotext write to standard output instead of a file beside the PDF.
  p.start(QStringLiteral("pdftotext"), args + QStringList{path, QStringLiteral("-")});
  if (!p.waitForFinished(30000) || p.exitCode() != 0) {
    ADD_FAILURE() << "pdftotext failed on " << path.toStdString();
    return {};
  }
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

qint64 bytesRead() {
  // "rchar: 4096" leaves " 4096" after the six characters are cut, hence the trim. Reading this
  // file counts too, so the difference of two calls includes the first call's own read.
  for (const QByteArray& line : readFile(QStringLiteral("/proc/self/io")).split('\n'))
    if (line.startsWith("rchar:")) return line.mid(6).trimmed().toLongLong();
  return -1;
}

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
  // Unset or non-numeric values count as 0, so an ordinary run returns false and leaves the source
  // tree untouched.
  if (qEnvironmentVariableIntValue("RALVO_RECORD_FIXTURES") != 1) return false;
  writeFile(fixturePath(relative), text.toUtf8());
  std::cout << "recorded " << fixturePath(relative).toStdString() << std::endl;
  return true;
}

}  // namespace ralvo::test
