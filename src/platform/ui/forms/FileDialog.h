// SPDX-License-Identifier: MIT
#pragma once
// The program's file dialogs for outside files (background pictures, PDF
// prints): Qt's file dialog, whose columns take the width of what they show
// and whose type column names folders in Finnish.

#include <QFileDialog>
#include <QString>

class QWidget;

namespace ralvo::ui {

// The chosen file, or empty when the user cancelled.
QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                     const QString& filter, QFileDialog::Options options = {});
QString saveFileName(QWidget* parent, const QString& caption, const QString& path,
                     const QString& filter, QFileDialog::Options options = {});

// What both do to the dialog before it shows (tests build their own).
void prepareFileDialog(QFileDialog& dialog);

}  // namespace ralvo::ui
