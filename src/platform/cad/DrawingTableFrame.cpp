// SPDX-License-Identifier: MIT
// The .dbf's frame: its fields, the header that shapelib writes and ours
// checks, and the code page that the .cpg or the language byte names.
#include <shapefil.h>

#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <map>
#include <optional>

#include "platform/FilePatch.h"
#include "platform/cad/DrawingTable.h"
#include "platform/cad/DrawingTableParts.h"
#include "platform/text/CodePage.h"

namespace ralvo::cad {

using namespace tablefile;

namespace {

// Shapelib writes a table's frame (header and end mark) through these hooks
// into one memory buffer; the records are read and laid out by us.
struct MemFile {
  QByteArray data;
  // After a seek this may lie past the end of `data`: a read there gets nothing and a write first
  // grows the buffer to reach it.
  qsizetype pos = 0;
};
// The open hook is handed only a name and a mode, so it finds its buffer here. dbfFrame points
// this at a local MemFile and clears it before that goes out of scope.
MemFile* gMem = nullptr;
bool gShapelibError = false;

SAFile memOpen(const char* name, const char* access) {
  const std::size_t n = std::strlen(name);
  // Only a .dbf is opened; another name, such as a .cpg beside it, is refused with null. The
  // length check keeps `name + n - 4` within the string.
  if (!gMem || n < 4 || qstricmp(name + n - 4, ".dbf") != 0) return nullptr;
  // Only a mode starting with 'w' empties the buffer: opened again to read or update, it still
  // holds what was written before.
  if (access[0] == 'w') gMem->data.clear();
  gMem->pos = 0;
  return reinterpret_cast<SAFile>(gMem);
}
SAOffset memRead(void* p, SAOffset size, SAOffset nmemb, SAFile f) {
  auto* m = reinterpret_cast<MemFile*>(f);
  const qsizetype want = qsizetype(size * nmemb);
  const qsizetype have = std::max<qsizetype>(0, std::min(want, m->data.size() - m->pos));
  if (have > 0) std::memcpy(p, m->data.constData() + m->pos, size_t(have));
  m->pos += have;
  // Counts whole items, as fread does: 3 bytes left of a 32-byte item give 0, though the position
  // has moved by 3. A size of 0 would otherwise divide by zero.
  return size ? SAOffset(have) / size : 0;
}
SAOffset memWrite(void* p, SAOffset size, SAOffset nmemb, SAFile f) {
  auto* m = reinterpret_cast<MemFile*>(f);
  const qsizetype n = qsizetype(size * nmemb);
  // Grows only for a write past the end, so that a header written again at 0 replaces its bytes
  // and keeps what follows.
  if (m->pos + n > m->data.size()) m->data.resize(m->pos + n);
  std::memcpy(m->data.data() + m->pos, p, size_t(n));
  m->pos += n;
  return nmemb;
}
SAOffset memSeek(SAFile f, SAOffset offset, int whence) {
  auto* m = reinterpret_cast<MemFile*>(f);
  qsizetype base = whence == SEEK_CUR ? m->pos : whence == SEEK_END ? m->data.size() : 0;
  m->pos = base + qsizetype(offset);
  return 0;
}
SAOffset memTell(SAFile f) {
  return SAOffset(reinterpret_cast<MemFile*>(f)->pos);
}
int memFlush(SAFile) {
  return 0;
}
// Frees nothing: dbfFrame owns the buffer and takes the bytes from it after the close.
int memClose(SAFile) {
  return 0;
}
int memRemove(const char*) {
  return 0;
}
// The message is dropped; the flag makes dbfFrame throw once the table is closed.
void memError(const char*) {
  gShapelibError = true;
}
double memAtof(const char* s) {
  return std::atof(s);
}

SAHooks memHooks() {
  SAHooks h;
  h.FOpen = memOpen;
  h.FRead = memRead;
  h.FWrite = memWrite;
  h.FSeek = memSeek;
  h.FTell = memTell;
  h.FFlush = memFlush;
  h.FClose = memClose;
  h.Remove = memRemove;
  h.Error = memError;
  h.Atof = memAtof;
  return h;
}

}  // namespace

namespace tablefile {

Error notADrawingTable(const QString& path) {
  return Error(kErrBadFormat,
               QStringLiteral("Tiedosto %1 ei ole karttataulu.").arg(QFileInfo(path).fileName()));
}

QString changedWhileRead(const QString& dbfPath) {
  return QStringLiteral(
             "Karttatiedosto on muuttunut levyllä: toinen ohjelma muutti %1 -tiedostoa "
             "samaan aikaan, kun karttaa luettiin. ")
      .arg(QFileInfo(dbfPath).fileName());
}

QByteArray cpgName(const QByteArray& cpg) {
  QByteArray n = cpg;
  if (n.startsWith("\xEF\xBB\xBF")) n.remove(0, 3);
  return n.trimmed();
}

std::optional<text::CodePage> codePageNamed(const QByteArray& cpg, bool* latin1) {
  if (latin1) *latin1 = false;
  QString n = QString::fromLatin1(cpgName(cpg)).toUpper();
  n.remove(QLatin1Char(' ')).remove(QLatin1Char('-')).remove(QLatin1Char('_'));
  if (n == QLatin1String("ISO88591") || n == QLatin1String("88591") ||
      n == QLatin1String("LATIN1")) {
    if (latin1) *latin1 = true;
    return text::CodePage::Windows1252;
  }
  // Prefixes come off in this order, each from what the last one left: "ANSI 1252" is "ANSI1252"
  // by now and ends as "1252", and "OEMCP850" ends as "850".
  for (const char* prefix : {"WINDOWS", "ANSI", "OEM", "IBM", "CP"})
    if (n.startsWith(QLatin1String(prefix))) n = n.mid(qsizetype(std::strlen(prefix)));
  if (n == QLatin1String("UTF8") || n == QLatin1String("65001")) return text::CodePage::Utf8;
  if (n == QLatin1String("1252")) return text::CodePage::Windows1252;
  if (n == QLatin1String("437")) return text::CodePage::Dos437;
  if (n == QLatin1String("850")) return text::CodePage::Dos850;
  return std::nullopt;
}

std::optional<text::CodePage> codePageOfByte(uchar b) {
  switch (b) {
    // 0x57 is 87, the language byte dbfFrame asks shapelib for, so our own header reads back as
    // Windows-1252.
    case 0x00:
    case 0x03:
    case 0x57:
      return text::CodePage::Windows1252;
    case 0x01:
      return text::CodePage::Dos437;
    case 0x02:
      return text::CodePage::Dos850;
    default:
      return std::nullopt;
  }
}

const char* cpgText(text::CodePage page) {
  switch (page) {
    case text::CodePage::Utf8:
      return "UTF-8";
    case text::CodePage::Dos437:
      return "437";
    case text::CodePage::Dos850:
      return "850";
    case text::CodePage::Windows1252:
      break;
  }
  return "1252";
}

QByteArray encodedField(text::CodePage page, const QString& text, int width) {
  QByteArray b = text::encode(page, text);
  qsizetype n = std::min<qsizetype>(b.size(), width);
  // `b[n]` is the first byte dropped; while it continues a character, the cut moves back to that
  // character's first byte. At width 16, 15 letters and a two-byte "ä" make 17 bytes: n goes from
  // 16 to 15 and the "ä" is left out whole.
  if (page == text::CodePage::Utf8 && n < b.size())
    while (n > 0 && (uchar(b[n]) & 0xC0) == 0x80) --n;
  // Blanks trimmed as the reader trims them: a cut may end at one, and the
  // records in memory must be those the file gives back.
  qsizetype from = 0;
  while (from < n && b[from] == ' ') ++from;
  while (n > from && b[n - 1] == ' ') --n;
  return b.mid(from, n - from);
}

// The TEXT width of a .dbf that is a drawing table of ours, or 0, from its
// header and the file's size.
int checkHeader(const QByteArray& b, qint64 fileSize) {
  // The fixed offsets read below, up to the last header byte, all lie within this length.
  if (b.size() < kHeaderLength) return 0;
  const auto* u = reinterpret_cast<const uchar*>(b.constData());
  const quint32 count = qFromLittleEndian<quint32>(u + 4);
  const int headerLength = qFromLittleEndian<quint16>(u + 8);
  const int recordLength = qFromLittleEndian<quint16>(u + 10);
  if (headerLength != kHeaderLength || u[kHeaderLength - 1] != 0x0D) return 0;
  int textWidth = 0;
  // Starts at 1 for the deletion mark. With TEXT at 40 the sum comes to 234, with 20 to 214.
  int sum = 1;
  for (int i = 0; i < kFieldCount; ++i) {
    const uchar* d = u + 32 + 32 * i;
    // All 11 bytes are compared, so a name must be padded with NULs to its end.
    if (QByteArray(reinterpret_cast<const char*>(d), 11) !=
        QByteArray(kFieldNames[i]).leftJustified(11, '\0'))
      return 0;
    if (d[11] != 'C' || d[17] != 0) return 0;
    const int width = d[16];
    if (i == int(Field::Text)) {
      if (width != 40 && width != 20) return 0;
      textWidth = width;
    } else if (width != kFieldWidths[i]) {
      return 0;
    }
    sum += width;
  }
  if (recordLength != sum) return 0;
  // Reckoned in 64 bits, since a 32-bit count times the record length can pass 32 bits. Ten
  // records of 234 need at least 417 + 2340 = 2757 bytes; a longer file passes, as an end mark may
  // follow.
  if (quint64(headerLength) + quint64(count) * quint64(recordLength) > quint64(fileSize)) return 0;
  return textWidth;
}

// Made once for each TEXT width and then kept. The reference stays good when other widths are
// added, because a std::map does not move its entries.
const DbfFrame& dbfFrame(int textWidth) {
  static std::map<int, DbfFrame> frames;
  auto it = frames.find(textWidth);
  if (it != frames.end()) return it->second;
  MemFile mem;
  gMem = &mem;
  gShapelibError = false;
  SAHooks hooks = memHooks();
  DBFHandle h = DBFCreateLL("m.dbf", "LDID/87", &hooks);
  if (!h) {
    gMem = nullptr;
    throw cannotMakeTable();
  }
  // A fixed date, its year counted from 1900, makes the header of a width the same bytes on
  // whatever day it is made.
  DBFSetLastModifiedDate(h, 126, 1, 1);
  for (int i = 0; i < kFieldCount; ++i)
    DBFAddField(h, kFieldNames[i], FTString, fieldWidth(i, textWidth), 0);
  // With no record written, shapelib puts out the header at the close: the buffer is complete only
  // after it, and `gMem` must be set until then.
  DBFClose(h);
  gMem = nullptr;
  if (gShapelibError || mem.data.size() < kHeaderLength) throw cannotMakeTable();
  DbfFrame f{mem.data.left(kHeaderLength), mem.data.mid(kHeaderLength)};
  // Reached only by a whole frame: a failure has thrown before this and left nothing in the map,
  // so the next call tries again.
  return frames.emplace(textWidth, std::move(f)).first->second;
}

int recordLengthOf(int textWidth) {
  int length = 1;
  for (int i = 0; i < kFieldCount; ++i) length += fieldWidth(i, textWidth);
  return length;
}

}  // namespace tablefile

// Here, beside the record's layout, since the table's files know no record.
qint64 undoLimit() {
  // Records of the longest text width.
  return files::undoLength(kRecordsInPlace, tablefile::recordLengthOf(40));
}

// Returns -1 for an unknown name, which must not be passed on to fieldName or fieldWidth: they
// index the arrays unchecked.
int fieldIndex(const QString& name) {
  for (int i = 0; i < kFieldCount; ++i)
    if (name.compare(QLatin1String(kFieldNames[i]), Qt::CaseInsensitive) == 0) return i;
  return -1;
}

const char* fieldName(int index) {
  return kFieldNames[index];
}

// Only TEXT takes its width from the table; its entry in kFieldWidths is not used here.
int fieldWidth(int index, int textWidth) {
  return index == int(Field::Text) ? textWidth : kFieldWidths[index];
}

}  // namespace ralvo::cad
