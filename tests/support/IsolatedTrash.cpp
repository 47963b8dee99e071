// SPDX-License-Identifier: MIT
#include "support/IsolatedTrash.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace ralvo::test {

// Saves both variables in the initializer list, before the body overwrites them, and puts them
// back in the destructor. The environment belongs to the whole process, so nested objects must end
// in reverse order.
IsolatedTrash::IsolatedTrash()
    : oldHome_(qgetenv("HOME")),
      oldXdg_(qgetenv("XDG_DATA_HOME")),
      hadXdg_(qEnvironmentVariableIsSet("XDG_DATA_HOME")) {
  EXPECT_TRUE(dir_.isValid());
  QDir().mkpath(home());
  QDir().mkpath(dir_.path() + QStringLiteral("/data"));
  qputenv("HOME", QFile::encodeName(home()));
  qputenv("XDG_DATA_HOME", QFile::encodeName(dir_.path() + QStringLiteral("/data")));
}

IsolatedTrash::~IsolatedTrash() {
  qputenv("HOME", oldHome_);
  // Unset and empty both read as an empty array; only the flag tells them apart.
  if (hadXdg_)
    qputenv("XDG_DATA_HOME", oldXdg_);
  else
    qunsetenv("XDG_DATA_HOME");
}

QString IsolatedTrash::makeFile(const QString& name) const {
  const QString path = home() + QLatin1Char('/') + name;
  writeFile(path, "roskaa\n");
  return path;
}

}  // namespace ralvo::test
