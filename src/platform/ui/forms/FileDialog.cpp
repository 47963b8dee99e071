// SPDX-License-Identifier: MIT
#include "platform/ui/forms/FileDialog.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <algorithm>

#include "platform/ui/forms/GuardedDialog.h"

namespace ralvo::ui {
namespace {

// Qt names folders, links and the unknown in English where its Finnish texts
// lack them; a file's type is the system's, in the user's language. Called
// from the model's reading thread: it keeps no state.
class FinnishTypes : public QFileIconProvider {
 public:
  QString type(const QFileInfo& info) const override {
    if (info.isDir()) return QStringLiteral("Kansio");
    if (info.isFile()) return QFileIconProvider::type(info);
    if (info.isSymLink()) return QStringLiteral("Linkki");
    return QStringLiteral("Tuntematon");
  }
};

FinnishTypes& finnishTypes() {
  static FinnishTypes types;
  return types;
}

// Each column as wide as what it shows (Qt gives the type and date columns
// room for short English texts); the dialog grows within the screen for
// them, and the names take what is left.
void fitColumns(QFileDialog* dialog) {
  auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
  if (!tree) return;
  QHeaderView* header = tree->header();
  int others = 0;
  for (int c = 1; c < header->count(); ++c) {
    if (header->isSectionHidden(c)) continue;
    tree->resizeColumnToContents(c);
    others += header->sectionSize(c);
  }
  tree->resizeColumnToContents(0);
  const int scrollBar = tree->verticalScrollBar()->sizeHint().width();
  const int missing = header->sectionSize(0) + others + scrollBar - tree->viewport()->width();
  if (missing > 0) {
    const QScreen* screen = dialog->screen();
    const int room =
        screen ? screen->availableGeometry().width() - dialog->frameGeometry().width() : 0;
    if (room > 0) dialog->resize(dialog->width() + std::min(missing, room), dialog->height());
  }
  const int left = tree->viewport()->width() - others - scrollBar;
  if (header->sectionSize(0) > left) header->resizeSection(0, std::max(left, 150));
}

QString run(QWidget* parent, const QString& caption, const QString& path, const QString& filter,
            QFileDialog::Options options, QFileDialog::AcceptMode mode) {
  // Its owner may delete itself as it closes meanwhile (the map window).
  GuardedDialog<QFileDialog> dialog(new QFileDialog(parent, caption, path, filter));
  dialog->setOptions(options);
  dialog->setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                      : QFileDialog::ExistingFile);
  dialog->setAcceptMode(mode);
  prepareFileDialog(*dialog.get());
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog->selectedFiles().value(0);
}

}  // namespace

void prepareFileDialog(QFileDialog& dialog) {
  dialog.setIconProvider(&finnishTypes());
  auto* model = dialog.findChild<QFileSystemModel*>();
  if (!model) return;  // the desktop's own dialog
  QPointer<QFileDialog> d(&dialog);
  // The rows of a folder are in once it is read.
  QObject::connect(model, &QFileSystemModel::directoryLoaded, &dialog, [d] {
    QTimer::singleShot(0, d, [d] {
      if (d) fitColumns(d);
    });
  });
}

QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                     const QString& filter, QFileDialog::Options options) {
  return run(parent, caption, folder, filter, options, QFileDialog::AcceptOpen);
}

QString saveFileName(QWidget* parent, const QString& caption, const QString& path,
                     const QString& filter, QFileDialog::Options options) {
  return run(parent, caption, path, filter, options, QFileDialog::AcceptSave);
}

}  // namespace ralvo::ui
