// SPDX-License-Identifier: MIT
// The program's file dialogs: a folder's type reads "Kansio", not Qt's
// English, and the type and date columns are as wide as what they show
// (Qt sizes them for "mp3Folder" and a short English date).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeView>

#include "platform/ui/forms/FileDialog.h"
#include "platform/ui/forms/WidgetServices.h"

using namespace ralvo;

TEST(FileDialog, ColumnsShowTheirWholeTextsAndFoldersInFinnish) {
  ui::installFinnishQtTexts();
  QTemporaryDir kansio;
  ASSERT_TRUE(kansio.isValid());
  // Qt keeps the columns of the user's last file dialog in its own settings:
  // none here.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                     kansio.filePath(QStringLiteral("asetukset")));
  ASSERT_TRUE(QDir(kansio.path()).mkdir(QStringLiteral("Taustakuvat")));
  QFile kuva(kansio.filePath(QStringLiteral("pelto.bmp")));
  ASSERT_TRUE(kuva.open(QIODevice::WriteOnly));
  kuva.write("BM");
  kuva.close();

  QFileDialog d(nullptr, QStringLiteral("Taustakartta"), kansio.path(),
                QStringLiteral("BMP- kuvat (*.bmp)"));
  d.setOption(QFileDialog::DontUseNativeDialog);
  d.setViewMode(QFileDialog::Detail);
  ui::prepareFileDialog(d);
  d.show();
  auto* puu = d.findChild<QTreeView*>(QStringLiteral("treeView"));
  auto* malli = d.findChild<QFileSystemModel*>();
  ASSERT_TRUE(puu && malli);
  const QModelIndex juuri = malli->index(kansio.path());
  // What the column's texts need, as the view measures them.
  const auto tarve = [puu](int sarake) {
    return static_cast<QAbstractItemView*>(puu)->sizeHintForColumn(sarake);
  };
  // Until the folder is read and the columns are fitted to it.
  for (QDeadlineTimer aika(5000); !aika.hasExpired();) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    if (malli->rowCount(juuri) == 2 && puu->header()->sectionSize(2) >= tarve(2) &&
        puu->header()->sectionSize(3) >= tarve(3))
      break;
  }
  ASSERT_EQ(malli->rowCount(juuri), 2);

  EXPECT_EQ(malli->type(malli->index(kansio.filePath(QStringLiteral("Taustakuvat")))),
            QStringLiteral("Kansio"));
  for (int sarake : {1, 2, 3})
    EXPECT_GE(puu->header()->sectionSize(sarake), tarve(sarake)) << sarake;
  // The names keep room beside them, inside the dialog.
  int yhteensa = 0;
  for (int sarake = 0; sarake < 4; ++sarake) yhteensa += puu->header()->sectionSize(sarake);
  EXPECT_LE(yhteensa, puu->viewport()->width());
  EXPECT_GE(puu->header()->sectionSize(0), tarve(0));
  d.reject();
}
