// SPDX-License-Identifier: MIT
#pragma once
// The rows of the manure entry tables: one row of labels per entry of
// gLannat in a grid, each column's label of row i named <column>_<i>, and a
// line under every row.

class QGridLayout;
class QWidget;

namespace ralvo {

// A line across the table under grid row.
void lantataulunViiva(QGridLayout* g, QWidget* vanhempi, int rivi, int sarakkeita);
// The name, method and amount of every entry from column sarake on; entry i
// goes to grid row 2 i - 1 (header row 0), its line under it. The number of
// entries.
int lisaaLantarivit(QGridLayout* g, QWidget* vanhempi, int sarake, int sarakkeita);

}  // namespace ralvo
