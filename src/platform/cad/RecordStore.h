// SPDX-License-Identifier: MIT
#pragma once
// A drawing table's records in memory: their stored forms one after
// another, and the log of the records as they were at some point.

#include <QtGlobal>
#include <string>
#include <utility>
#include <vector>

namespace ralvo::cad {

// The stored forms, one after another, and where each record's begins; a
// record stored anew goes to the end, leaving `garbage` bytes unused until
// the bytes are laid out again.
struct RecordStore {
  std::vector<char> bytes;
  std::vector<quint32> at;
  size_t garbage = 0;

  size_t size() const { return at.size(); }
  // The stored form of record `number` (from 1).
  const char* stored(int number) const { return bytes.data() + at[size_t(number - 1)]; }
  // Stores the bytes as the record's own (appended when number is size() + 1).
  void store(int number, const char* form, int length);
  // Lays the bytes out again once the unused ones outweigh the records'.
  void compact();
  // Takes these as every record, none unused.
  void replace(std::vector<char> newBytes, std::vector<quint32> newAt);
  // Drops the records past the first `count`.
  void truncate(size_t count);
};

// The records as they were at some point, kept as the first copy of each
// record changed since (and how many there were), so that neither a
// savepoint nor a write copies the whole table.
struct RecordLog {
  size_t size = 0;
  std::vector<std::pair<int, std::string>> old;  // the stored forms
  std::vector<bool> noted;
  bool renumbered = false;  // packed or a write failed since: the log no longer tells
  void reset(size_t records);
  void note(int number, const char* stored);
};

}  // namespace ralvo::cad
