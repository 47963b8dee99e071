// SPDX-License-Identifier: MIT
#pragma once
// Keeps a test's trash out of the user's own: HOME and XDG_DATA_HOME point
// into a temporary folder while the object lives. Files to be trashed go
// under home(), on the same file system as that trash.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace ralvo::test {

class IsolatedTrash {
 public:
  IsolatedTrash();
  ~IsolatedTrash();
  IsolatedTrash(const IsolatedTrash&) = delete;
  IsolatedTrash& operator=(const IsolatedTrash&) = delete;

  QString home() const { return dir_.path() + QStringLiteral("/home"); }
  // Where trashed files end up.
  QString trashFiles() const { return dir_.path() + QStringLiteral("/data/Trash/files"); }
  // Writes a small file under home() and gives its path.
  QString makeFile(const QString& name) const;

 private:
  QTemporaryDir dir_;
  QByteArray oldHome_, oldXdg_;
  bool hadXdg_ = false;
};

}  // namespace ralvo::test
