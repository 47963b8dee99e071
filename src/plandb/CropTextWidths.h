// SPDX-License-Identifier: MIT
#pragma once
// Every text a crop window stores fits its column: each crop-plan table's
// text columns hold as many characters as their column list keeps (the
// cereal fertilizer's text whole: name, two blanks and analysis). A plan
// made by a version whose columns were narrower gains the width when it is
// opened; a store into one that could not take it is refused before it is
// tried, naming what to shorten, and the window keeps its entries.

#include <QString>

namespace ralvo {

namespace db {
class Database;
}

// Widens, inside the caller's operation, every crop-plan text column the
// file holds narrower than its column list keeps.
void widenCropTextColumns(db::Database& d);
// On opening a plan: the same in one transaction. Shows no message: a plan
// that cannot take them (a read-only file) is told at the store that does
// not fit. No after a failure.
bool addWiderCropTextColumns(const QString& dbPolku);

// The text of the group's plan record that does not fit its column in the
// plan file, told as what to change ("" when every text fits, or when the
// file cannot be read: the store then tells its own failure).
QString cropTextThatDoesNotFit(const QString& dbPolku, const QString& ryhma);

}  // namespace ralvo
