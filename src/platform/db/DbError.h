// SPDX-License-Identifier: MIT
#pragma once
// Error numbers of the original runtime and database engine that this layer
// raises. Callers test a few of them (3021, 3022, 3078, 3212/3262 ...) and the
// disk-error box shows number and description of whichever was raised last.

#include <QString>

#include "platform/Error.h"

namespace ralvo::db {

enum ErrorNumber : int {
  // runtime conversions
  kOverflow = 6,
  kTypeMismatch = 13,
  kInvalidUseOfNull = 94,
  // engine
  kReservedError = 3000,  // SQLite error without a closer match; its text is kept
  kTableExists = 3010,    // table '|' already exists
  kNoCurrentRecord = 3021,
  kDuplicateKey = 3022,  // duplicate value in a unique index
  kFileNotFound = 3024,  // could not find file '|'
  kDiskFull = 3026,
  kReadOnly = 3027,          // database or object is read-only
  kDiskError = 3043,         // disk or network error (also the injected test failure)
  kFileInUse = 3045,         // file already in use (compact while open)
  kCorrupt = 3049,           // cannot open database: may be corrupt
  kCannotOpen = 3051,        // cannot open the file (a folder, no permission)
  kTooFewParameters = 3061,  // unknown column in SQL
  kSyntaxError = 3075,
  kNoSuchTable = 3078,        // cannot find the input table or query '|'
  kFieldTooSmall = 3163,      // text longer than the field
  kFieldNotUpdatable = 3164,  // counter field set by hand
  kRecordDeleted = 3167,
  kFieldDefinedTwice = 3191,
  kTableLocked = 3212,        // SQLite busy: another process writes
  kUpdateWithoutEdit = 3020,  // update or cancel without AddNew or Edit
  kPlanLocked = 3262,         // the open lock is held by another process
  kItemNotFound = 3265,       // no field of that name
  kIndexExists = 3284,
  kRequiredNull = 3314,    // required field left Null
  kZeroLength = 3315,      // zero-length text where not allowed
  kNotADatabase = 3343,    // unrecognized database format '|'
  kNotAnIndex = 3800,      // '|' is not an index in this table
  kNoCurrentIndex = 3019,  // seek without a current index
  kNotABookmark = 3159,
  kPrimaryExists = 3283,  // the table has a primary index already
  kObjectClosed = 3420,
  kNotSupported = 3251,
  // ours: a number that is no number (NaN or infinite) refused on write
  kNotANumber = 3900,  // operation not supported for this type of object          // object
                       // invalid or no longer set (a closed handle)
  // ours: something other than a file (a folder, a pipe, a device) stands at
  // a name the program keeps a file of its own at; told in plain words
  kNotAFile = 3901,
};

// Finnish description of a number; '|' in it is replaced by arg.
QString errorDescription(int number, const QString& arg = QString());

// Sets the current error and throws ralvo::Error.
[[noreturn]] void raise(int number, const QString& arg = QString());
[[noreturn]] void raiseText(int number, const QString& description);

}  // namespace ralvo::db
