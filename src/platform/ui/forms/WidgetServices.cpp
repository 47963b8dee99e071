// SPDX-License-Identifier: MIT
#include "platform/ui/forms/WidgetServices.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

#include <QApplication>
#include <QCursor>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "platform/ui/MessageBox.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/PrintingNotice.h"
#include "platform/ui/forms/HelpWindow.h"
#include "platform/ui/forms/MessageBoxDialog.h"
#include "platform/ui/forms/WholeCaption.h"
#include "platform/ui/forms/frmTulostusKesken.h"

namespace ralvo::ui {
namespace {

PrintingNotice*& shownNotice() {
  static PrintingNotice* notice = nullptr;
  return notice;
}

}  // namespace

void installWidgetServices() {
  // The memory a closed window frees stays with the process for the next
  // window: handed back to the system, it comes back a page fault at a time,
  // which costs a re-opened map more than drawing it. These are the limits
  // the allocator settles on by itself once a large block has been freed.
#if defined(M_MMAP_THRESHOLD) && defined(M_TRIM_THRESHOLD)
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
  setMessagePresenter(showMessageDialog);
  followActiveWindows();
  keepDialogCaptionsWhole();
  setBeeper([] { QApplication::beep(); });
  setPointerBackend({[] { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); },
                     [] { QApplication::restoreOverrideCursor(); }});
  setHelpOpener([](int context, QWidget* owner) { showHelp(context, owner); });
  setHelpWindowCloser(closeHelp);
  setPrintingNoticeBackend({[] {
                              delete shownNotice();
                              shownNotice() = new PrintingNotice(QApplication::activeWindow());
                            },
                            [] {
                              delete shownNotice();
                              shownNotice() = nullptr;
                            }});
}

bool installFinnishQtTexts() {
  static QTranslator* kaannos = nullptr;
  if (kaannos) return true;
  auto* t = new QTranslator(QCoreApplication::instance());
  if (!t->load(QLocale(QLocale::Finnish, QLocale::Finland), QStringLiteral("qt"),
               QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete t;
    return false;
  }
  QCoreApplication::installTranslator(t);
  kaannos = t;
  return true;
}

}  // namespace ralvo::ui
