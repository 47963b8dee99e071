#include "platform/ui/forms/WidgetServices.h"

#include <QApplication>
#include <QCursor>

#include "platform/ui/MessageBox.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/forms/HelpWindow.h"
#include "platform/ui/forms/MessageBoxDialog.h"

namespace ralvo::ui {

void installWidgetServices() {
  setMessagePresenter(showMessageDialog);
  setBeeper([] { QApplication::beep(); });
  setPointerBackend({[] { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); },
                     [] { QApplication::restoreOverrideCursor(); }});
  setHelpOpener([](int context, QWidget* owner) { showHelp(context, owner); });
  setHelpWindowCloser(closeHelp);
}

}  // namespace ralvo::ui
