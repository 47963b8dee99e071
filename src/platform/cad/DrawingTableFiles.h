// SPDX-License-Identifier: MIT
#pragma once
// Every file a drawing table has on the disk, named here once: what deletes,
// backs up, restores or copies a map takes its files from this list.
//
// - "<path>.dbf", the records, and "<path>.ndx", their index: written whole,
//   as a pair, each under a temporary name and renamed over the old one.
// - "<path>.cpg", the code page's name: written whole before the pair.
// - "<path>.dbf-undo", while a few records of the .dbf are written in place:
//   their old bytes and new (files::patchInPlace), removed when the write is
//   whole; one a kill left is settled before the table is read, copied or
//   written again.
// - ".<name>.kesken" beside the table, while a copy over it changes its code
//   page: which code page goes with which records until the renames are done.

#include <QString>
#include <QStringList>

namespace ralvo::cad {

enum class TableFile { Records, Index, CodePage, Undo, CopyJournal };

// The file of that part, the table's path (without extension) given.
QString tableFile(const QString& table, TableFile part);
// Every file of the table, the records first.
QStringList tableFiles(const QString& table);
// Whether a file name (no folder), in any case, is one of a table's files.
bool isTableFileName(const QString& fileName);
// The table a file name of that part names (its path without the part's
// affixes); empty when the name is not of that part.
QString tableOfFile(const QString& file, TableFile part);

// A write in place changes no more records than this (a view's layers);
// a change of more is written whole.
inline constexpr int kRecordsInPlace = 256;
// The longest undo file a write in place leaves: no longer one is read.
// (Defined with the records' layout, DrawingTableFrame.cpp.)
qint64 undoLimit();

// What a write in place killed on its way left, settled: the old records put
// back, or an undo file that is no evidence dropped. 0 or the errno of a put
// back that failed (then the table is not read half written).
int settleUnfinishedWrite(const QString& table);

}  // namespace ralvo::cad
