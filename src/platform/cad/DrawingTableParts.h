// SPDX-License-Identifier: MIT
#pragma once
// What the files of the drawing table share: the .dbf's field layout, the
// stored form of a record and the stamps and cache of opened tables.

#include <QByteArray>
#include <QString>
#include <array>
#include <charconv>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Error.h"
#include "platform/cad/DrawingTable.h"
#include "platform/cad/DrawingTableFiles.h"
#include "platform/cad/TableErrors.h"
#include "platform/text/CodePage.h"

namespace ralvo::cad::tablefile {

inline constexpr const char* kFieldNames[kFieldCount] = {"SECTION", "ID",    "LAYER", "DESCR",
                                                         "ECOLOR",  "ELINE", "VX1",   "VY1",
                                                         "VX2",     "VY2",   "RAD",   "TEXT"};
inline constexpr int kFieldWidths[kFieldCount] = {1, 16, 16, 24, 8, 8, 24, 24, 24, 24, 24, 40};
inline constexpr int kHeaderLength = 32 + 32 * kFieldCount + 1;

Error notADrawingTable(const QString& path);
// The words for a .dbf that another program wrote while its records were
// read, naming it.
QString changedWhileRead(const QString& dbfPath);
// The code page a table's .cpg names ("UTF-8", "CP850", "ANSI 1252" ...,
// a byte order mark and blanks aside), or none when it names one the table
// cannot be read in. ISO-8859-1 is read as Windows-1252, which reads its
// bytes alike but for 0x80 .. 0x9F: `latin1` tells the caller to check.
std::optional<text::CodePage> codePageNamed(const QByteArray& cpg, bool* latin1 = nullptr);
// The .cpg's text without a byte order mark and the blanks around it.
QByteArray cpgName(const QByteArray& cpg);
// The code page of the header's language byte; none for a byte of another.
// No byte (0) is read as the program's own code page.
std::optional<text::CodePage> codePageOfByte(uchar b);
// What a .cpg holds to name the code page.
const char* cpgText(text::CodePage page);
// The text's bytes in the code page, at most `width` of them and blanks
// trimmed at both ends, as the reader takes the field: in UTF-8 a character
// is never cut in two.
QByteArray encodedField(text::CodePage page, const QString& text, int width);
// The TEXT width of a .dbf that is a drawing table of ours, or 0, from its
// header and the file's size.
int checkHeader(const QByteArray& b, qint64 fileSize);
// A record's bytes: the deletion mark and every field at its width.
int recordLengthOf(int textWidth);

// What shapelib writes before the records of an empty table of that TEXT
// width (the count is patched in) and after them (its end-of-file mark).
struct DbfFrame {
  QByteArray header, trailer;
};
const DbfFrame& dbfFrame(int textWidth);

// The stored form of a record (see DrawingTable.h): a flags byte, then for
// each field a head byte and its bytes. A head below kNumber is the count of
// the bytes that follow, the field's text as the file holds it without the
// padding; in fields past ID a run of three blanks or more is kept as a NUL
// and the run's length, and a NUL as two. kNumber is a coordinate kept as
// its number (8 bytes) whose shortest text is the field's: longer than the
// number, and read without parsing.
inline constexpr uchar kDeleted = 1, kValid = 2;
inline constexpr uchar kNumber = 0x80;

// Stores the fields (their texts as the file holds them, cut at the width)
// into `out`, at least kMaxStored bytes; the length.
int storeRecord(char* out, bool deleted, const std::array<QByteArrayView, kFieldCount>& fields);

// The field whose head is at `head` as the file holds it (without the
// padding) into `out`, at least 40 bytes; its length.
inline int fieldText(const char* head, char* out) {
  const uchar h = uchar(*head);
  if (h == kNumber) {
    double v;
    std::memcpy(&v, head + 1, sizeof v);
    return int(std::to_chars(out, out + 32, v).ptr - out);
  }
  const char* p = head + 1;
  const char* const end = p + h;
  char* o = out;
  while (p < end) {
    if (*p != 0) {
      *o++ = *p++;
    } else if (p[1] == 0) {
      *o++ = 0;
      p += 2;
    } else {
      std::memset(o, ' ', size_t(uchar(p[1])));
      o += uchar(p[1]);
      p += 2;
    }
  }
  return int(o - out);
}

inline const char* nextField(const char* head) {
  return head + 1 + (uchar(*head) == kNumber ? int(sizeof(double)) : uchar(*head));
}

inline int storedLength(const char* stored) {
  const char* head = stored + 1;
  for (int k = 0; k < kFieldCount; ++k) head = nextField(head);
  return int(head - stored);
}

// A .cpg names a code page in a few bytes; one longer names none.
inline constexpr qint64 kCpgLimit = 256;

// A table's files, by its path without their extensions.
inline QString dbfPathOf(const QString& path) {
  return tableFile(path, TableFile::Records);
}
inline QString ndxPathOf(const QString& path) {
  return tableFile(path, TableFile::Index);
}
inline QString cpgPathOf(const QString& path) {
  return tableFile(path, TableFile::CodePage);
}

// The tables opened or written, by path, each with the stat of its files
// then: the next open of the very files untouched takes the table as it is.
struct Cached {
  std::optional<files::FileStamp> dbf;
  std::shared_ptr<DrawingTable> table;
  std::optional<files::FileStamp> cpg;  // a code page named anew is a table read anew
};
std::map<QString, Cached>& cache();

// Asks the kernel to back the whole 2 MB pages within the bytes with huge
// pages: a buffer of megabytes filled once is then paged in by a few faults
// rather than one for every 4 KB.
void adviseHugePages(const void* bytes, size_t size);

// A .ndx's head: its mark, the .dbf's size, its digest's name at
// kNdxNameAt and the count of keys; then the keys.
inline constexpr qint64 kNdxNameAt = 16, kNdxHead = 8 + 8 + 32 + 4;
// An open reads a .ndx this much at a time.
inline constexpr qint64 kNdxPiece = 64 << 10;
// Whether the head is of this format and names that .dbf and that many keys.
bool ndxHeadNames(const QByteArray& head, const files::Digest& dbf, size_t keys);

}  // namespace ralvo::cad::tablefile
