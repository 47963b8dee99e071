#include "platform/ui/forms/WidgetServices.h"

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
#include "platform/ui/forms/frmTulostusKesken.h"

namespace ralvo::ui {
namespace {

PrintingNotice*& shownNotice() {
  static PrintingNotice* notice = nullptr;
  return notice;
}

}  // namespace

void installWidgetServices() {
  setMessagePresenter(showMessageDialog);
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
