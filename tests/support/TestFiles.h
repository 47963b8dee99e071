#pragma once
// Small files for tests.

#include <QByteArray>
#include <QString>

namespace ralvo::test {

// Writes the bytes, making the folders on the way; a test failure when it cannot.
void writeFile(const QString& path, const QByteArray& bytes);
// The whole file, or empty when it cannot be read.
QByteArray readFile(const QString& path);
// What a PDF file says, as pdftotext reads it (empty and a test failure
// when it cannot be read).
QString pdfText(const QString& path);
// The same with the page's layout kept (-layout): a printed row stays one line.
QString pdfLayoutText(const QString& path);

}  // namespace ralvo::test
