// SPDX-License-Identifier: MIT
#pragma once
// A drawing table's live records by key (SECTION + ID), and the records
// edited since it was built that its next update places again.

#include <QtGlobal>
#include <string>
#include <vector>

namespace ralvo::cad {

// The entries are record numbers in the order of their keys' characters,
// equal keys in record order. Edits note each record's key as indexed and
// the next update moves only those whose key changed; a pack or a rollback
// renumbers or replaces the records and the index is built anew.
struct KeyIndex {
  struct Touched {
    int number = 0;
    bool listed = false;
    std::string key;  // its bytes
  };
  std::vector<quint32> entries;
  std::vector<Touched> touched;
  std::vector<bool> touchedMark;  // per record: in touched
  bool stale = true;

  // The entries now hold every live record of the `records`, none noted.
  void built(size_t records) {
    touched.clear();
    touchedMark.assign(records, false);
    stale = false;
  }
};

}  // namespace ralvo::cad
