// SPDX-License-Identifier: MIT
#pragma once
// Small files for tests.

#include <QByteArray>
#include <QString>

namespace ralvo::test {

// Writes the bytes, making the folders on the way; a test failure when it cannot.
void writeFile(const QString& path, const QByteArray& bytes);
// Writes `bytes` over the file's own at `at` and puts its modification time
// back (as `touch -r`, `cp -p` or `rsync -a` keep it), returning once the
// file's change time shows the write.
void rewriteKeepingTime(const QString& path, qint64 at, const QByteArray& bytes);
// The whole file, or empty when it cannot be read.
QByteArray readFile(const QString& path);
// The bytes this process has read so far, as the kernel counts them
// ("rchar" of /proc/self/io); -1 where there is no such count.
qint64 bytesRead();
// What a PDF file says, as pdftotext reads it (empty and a test failure
// when it cannot be read).
QString pdfText(const QString& path);
// The same with the page's layout kept (-layout): a printed row stays one line.
QString pdfLayoutText(const QString& path);

// A file kept with the tests in the source tree, named from tests/
// ("commands/fixtures/x.txt"): the same path from ctest or by hand.
QString fixturePath(const QString& relative);
// Its text (UTF-8); empty and a test failure when it cannot be read.
QString readFixture(const QString& relative);
// With RALVO_RECORD_FIXTURES=1 in the environment, writes the text as the
// fixture's new content and returns true: how a test records what a
// deliberate change now gives.
bool recordFixture(const QString& relative, const QString& text);

}  // namespace ralvo::test
