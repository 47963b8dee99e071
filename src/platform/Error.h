// SPDX-License-Identifier: MIT
#pragma once
// Errors carry the numbers of the original runtime and database engine,
// because callers and messages test and show those numbers.

#include <QString>
#include <exception>
#include <string>

namespace ralvo {

class Error : public std::exception {
 public:
  Error(int number, QString description)
      : number_(number), description_(std::move(description)), what_(description_.toStdString()) {}
  int number() const noexcept { return number_; }
  const QString& description() const noexcept { return description_; }
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  int number_;
  QString description_;
  std::string what_;
};

// The "current error": the last error an operation met, read by the
// reports that show an error's number and description (the disk-error box).
struct CurrentError {
  int number = 0;
  QString description;
};

CurrentError& currentError();
void setCurrentError(const Error& e);
void setCurrentError(int number, const QString& description);
void clearCurrentError();

}  // namespace ralvo
