// SPDX-License-Identifier: MIT
// The plan window's commands and the boxes and dialogs they wait on, as the
// program wires them: a box holds every window of the program while it is
// up, also one shown just after a dialog closed, and a command whose window
// closed while it waited goes no further.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "frame/forms/Ohjelma.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/forms/PlaceAside.h"
#include "support/ReportPlan.h"
#include "support/TempProgramFolder.h"
#include "support/forms/StartedProgram.h"
#include "support/forms/UserClick.h"
#include "support/forms/WaitFor.h"

namespace ralvo {
namespace {

using test::ReportPlan;

// Which parcels of the list are selected when a command runs; the first is
// the current one.
struct Valinta {
  const char* nimi;
  QList<int> lohkot;
};
const Valinta kValinnat[] = {
    {"ei valittua", {}},
    {"suunniteltu", {ReportPlan::kKevatvilja}},
    {"suunnittelematon", {ReportPlan::kEiSuunnitelmaa}},
    {"kaksi suunniteltua", {ReportPlan::kKevatvilja, ReportPlan::kSyysvilja}},
};

// The plan window's commands under which a box shows in one of those
// selections, of their own or of a dialog they open (accepted as the user's
// Enter does); the rest open a window or do their work unasked. Found by
// running every command in each.
const QSet<QString> kLaatikolliset = {
    // the parcel list's buttons and the window's own
    "cmdMuutaVapaa", "cmdPoista", "cmdJaa", "cmdYhdista", "cmdTase", "cmdNaytaLohko", "cmdKierto",
    "cmdOsoita", "cmdJarjestaLista", "cmdLopeta",
    // planning this year's fertilization and liming
    "cmdLannoitusSuunnittele", "cmdLannoitusMuuta", "cmdLannoitusNayta", "cmdLannoitusPoista",
    "cmdKalkitus", "cmdKalkkiPoista", "cmdKalkkiArvio", "cmdNaytaKalkki", "cmdKalSuToteutettu",
    // the bookkeeping's pages
    "cmdSyksyllaMiten", "cmdNaytaNTarkennukset", "cmdKirjanpLanSusta_0", "cmdKirjanpLanSusta_1",
    "cmdKirjanpLanSusta_2", "cmdSatosumma_4", "cmdSatosumma_5", "cmdSatosumma_6", "cmdSatosumma_7",
    "cmdKeskisato", "cmdTilanKeskisato", "cmdPainike_3", "cmdPvmLannoitteesta", "cmdTasausNyt",
    "cmdHaeTasausmerkinnanAlku", "cmdTasausjakso", "cmdTeeKirjanpito",
    // the menus
    "mnuLopeta", "mnuTilatiedot", "mnuSuunnitteluvuosi"};

// The answer of a box's first button.
int ensimmainen(ui::Buttons napit) {
  switch (napit) {
    case ui::Buttons::Ok:
    case ui::Buttons::OkCancel:
      return ui::Ok;
    case ui::Buttons::AbortRetryIgnore:
      return ui::Abort;
    case ui::Buttons::YesNoCancel:
    case ui::Buttons::YesNo:
      return ui::Yes;
    case ui::Buttons::RetryCancel:
      return ui::Retry;
  }
  return ui::Ok;
}

class Laatikot : public ::testing::Test {
 protected:
  void SetUp() override {
    polku = folder.file(QStringLiteral("Mäkelän tila.s90"));
    ASSERT_TRUE(plan.copyWithMainSamples(polku));
    ohjelma = test::startProgram(folder.path());
    ASSERT_TRUE(ohjelma);
    // The main window fills the screen, as a user has it.
    ohjelma->show();
    ohjelma->setGeometry(ohjelma->screen()->availableGeometry());
    ohjelma->activateWindow();
    avaa();
  }
  void TearDown() override {
    vahti_.reset();
    ui::setMessageHandler(vanha_);
    test::closeProgram(ohjelma);
  }
  void avaa() { ASSERT_TRUE(test::openPlan(*ohjelma, polku)); }

  // Every command of the plan window: its buttons and its menu entries.
  static QStringList komennot(const frmLannoitus* w) {
    QStringList nimet;
    // Not those of a dialog it owns.
    for (const QPushButton* p : w->findChildren<QPushButton*>())
      if (p->objectName().startsWith(u"cmd") && p->window() == w->window())
        nimet << p->objectName();
    for (const QAction* a : w->findChildren<QAction*>())
      if (a->objectName().startsWith(u"mnu") && !a->menu() && !a->isSeparator())
        nimet << a->objectName();
    // Closing is what is done under the boxes.
    nimet.removeAll(QStringLiteral("cmdSulje"));
    nimet.removeAll(QStringLiteral("mnuSulje"));
    return nimet;
  }

  static void valitse(frmLannoitus* w, const Valinta& v) {
    if (!v.lohkot.isEmpty()) w->ValitseListanLohko(v.lohkot.front());
    QListWidget* l = w->lista();
    for (int i = 0; i < l->count(); ++i)
      l->item(i)->setSelected(v.lohkot.contains(l->item(i)->data(Qt::UserRole).toInt()));
  }

  // Runs the command from the event loop, as the user's click does: a
  // window closed meanwhile is deleted only after the command returned.
  static void aja(frmLannoitus* w, const QString& komento) {
    QEventLoop silmukka;
    QTimer::singleShot(0, &silmukka, [&] {
      if (auto* p = w->findChild<QPushButton*>(komento)) {
        if (p->isEnabled()) p->click();
      } else if (QAction* a = w->findChild<QAction*>(komento)) {
        if (a->isEnabled()) a->trigger();
      }
      silmukka.quit();
    });
    silmukka.exec();
    QApplication::processEvents();
  }

  // Closes what a command left open beside the plan window.
  void siivoa() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != ohjelma.get() && w->isVisible() && !(w->windowFlags() & Qt::ToolTip)) w->close();
    for (QMdiSubWindow* s : ohjelma->mdiAlue()->subWindowList())
      if (s->isVisible() && s->widget() != frmLannoitus::nykyinen() &&
          s->widget()->objectName() != u"frmAloitus")
        s->close();
    QApplication::processEvents();
  }

  // Answers every box as the user might: its escape answer, and its first
  // button when the same text is asked a third time (a dialog that keeps
  // asking until it is answered).
  QString vastaa(QMessageBox* box) {
    const QString teksti = box->text();
    QAbstractButton* nappi = box->escapeButton();
    if (++kysytyt_[teksti] >= 3) nappi = box->buttons().front();
    if (nappi)
      nappi->click();
    else
      box->close();
    return teksti;
  }
  void uusiKomento() {
    kysytyt_.clear();
    nahdyt_.clear();
  }

  // Accepts a dialog as the user's Enter does, so that what follows it runs
  // too (the balance's year, then its box); one that stays is cancelled, then
  // closed.
  void hyvaksy(QWidget* m) {
    const int kerta = nahdyt_[m]++;
    auto* d = qobject_cast<QDialog*>(m);
    if (d && kerta == 0) {
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
      QApplication::sendEvent(d, &enter);
    } else if (d && kerta == 1) {
      d->reject();
    } else {
      m->close();
    }
  }

  // Runs `modaali` on each modal window the commands open, until the test
  // ends. Each look is a timer of its own, set before the look acts: an act
  // that waits in a box of its own is looked at too.
  void kunModaali(std::function<void(QWidget*)> modaali) {
    modaali_ = std::move(modaali);
    katso();
  }
  void katso() {
    QTimer::singleShot(20, vahti_.get(), [this] {
      katso();
      if (QWidget* m = QApplication::activeModalWidget(); m && m->isVisible()) modaali_(m);
    });
  }
  // Real boxes: what the user sees.
  void oikeatLaatikot() { vanha_ = ui::setMessageHandler({}); }

  test::TempProgramFolder folder;
  ReportPlan plan;
  QString polku;
  std::unique_ptr<Ohjelma> ohjelma;

 private:
  ui::MessageHandler vanha_ = ui::setMessageHandler({});
  std::map<QString, int> kysytyt_;
  std::map<QWidget*, int> nahdyt_;
  std::function<void(QWidget*)> modaali_;
  std::unique_ptr<QObject> vahti_ = std::make_unique<QObject>();
};

// Every box a plan-window command shows, the plan window's "Sulje" pressed
// under it: the box stays, the plan window with it, and the program goes on.
TEST_F(Laatikot, APlanWindowCommandsBoxHoldsTheCloseButtonUnderIt) {
  oikeatLaatikot();
  frmLannoitus* const ikkuna = frmLannoitus::nykyinen();
  ASSERT_TRUE(ikkuna);
  QPointer<QMessageBox> nahty;
  QStringList tekstit;
  int ohiMenneet = 0;
  kunModaali([&](QWidget* m) {
    auto* box = qobject_cast<QMessageBox*>(m);
    if (!box) {
      hyvaksy(m);
      return;
    }
    if (box != nahty) {
      nahty = box;
      frmLannoitus* w = frmLannoitus::nykyinen();
      if (w) test::clickAsUser(w->findChild<QPushButton*>(QStringLiteral("cmdSulje")));
      QApplication::processEvents();
      if (frmLannoitus::nykyinen() != ikkuna || !box->isVisible()) {
        ++ohiMenneet;
        ADD_FAILURE() << "\"Sulje\" went through the box: " << box->text().toStdString();
      }
    }
    tekstit << vastaa(box);
  });
  QSet<QString> laatikolliset;
  for (const Valinta& v : kValinnat) {
    for (const QString& komento : komennot(ikkuna)) {
      SCOPED_TRACE(QStringLiteral("%1, %2").arg(komento, v.nimi).toStdString());
      ASSERT_EQ(frmLannoitus::nykyinen(), ikkuna);
      valitse(ikkuna, v);
      tekstit.clear();
      uusiKomento();
      aja(ikkuna, komento);
      siivoa();
      if (!tekstit.isEmpty()) laatikolliset << komento;
      if (ohiMenneet > 0) return;
    }
  }
  EXPECT_EQ(frmLannoitus::nykyinen(), ikkuna);
  // A command that shows a box joins the table, or fails it.
  const QStringList uudet = (laatikolliset - kLaatikolliset).values();
  const QStringList poissa = (kLaatikolliset - laatikolliset).values();
  EXPECT_TRUE(uudet.isEmpty() && poissa.isEmpty())
      << "new: " << uudet.join(u' ').toStdString() << "; gone: " << poissa.join(u' ').toStdString();
}

// The plan window closed while one of its commands waits on its first box or
// dialog (as when the desktop session ends under it), the box answered with
// its first button, the path that goes on: the command goes no further, no
// box or dialog after it, and the program lives.
TEST_F(Laatikot, APlanWindowCommandStopsWhenItsWindowClosedWhileItWaited) {
  const QStringList kaikki = komennot(frmLannoitus::nykyinen());
  bool suljettu = false;
  QStringList jalkeen;
  // The dialog the command waited on: what it asks before it goes is its own.
  QPointer<QWidget> odotettu;
  const auto sulje = [&](const QString& mika) {
    if (suljettu) {
      if (!odotettu || !odotettu->isVisible()) jalkeen << mika;
      return;
    }
    suljettu = true;
    if (frmLannoitus* w = frmLannoitus::nykyinen()) w->cmdSulje_Click();
  };
  ui::setMessageHandler([&](const ui::Message& m) {
    sulje(m.text);
    return ensimmainen(m.buttons);
  });
  kunModaali([&](QWidget* m) {
    const QPointer<QWidget> auki(m);
    if (!suljettu) odotettu = m;
    sulje(QStringLiteral("[%1]").arg(m->objectName()));
    // Gone with the plan window.
    if (!auki) return;
    if (auto* d = qobject_cast<QDialog*>(m))
      d->reject();
    else
      m->close();
  });
  for (const Valinta& v : kValinnat) {
    for (const QString& komento : kaikki) {
      SCOPED_TRACE(QStringLiteral("%1, %2").arg(komento, v.nimi).toStdString());
      if (!frmLannoitus::nykyinen()) avaa();
      frmLannoitus* ikkuna = frmLannoitus::nykyinen();
      ASSERT_TRUE(ikkuna);
      valitse(ikkuna, v);
      suljettu = false;
      odotettu = nullptr;
      jalkeen.clear();
      aja(ikkuna, komento);
      siivoa();
      EXPECT_TRUE(jalkeen.isEmpty()) << "went on after its window closed: "
                                     << jalkeen.join(QStringLiteral(" | ")).toStdString();
    }
  }
}

// What a box blocks and where it stands under a window manager: whether a
// click on the main window's first menu opened it, and the share of the
// box's pixels the screen shows where the box is (1 in front of all).
struct Katsottu {
  bool valikkoAukesi = true;
  double nakyvissa = 0;
};

// The share of the box's pixels that the screen shows where the box is.
double naytetty(QMessageBox* box) {
  const QImage oma = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QPoint kulma = box->mapToGlobal(QPoint());
  const QImage ruutu = box->screen()
                           ->grabWindow(0, kulma.x(), kulma.y(), box->width(), box->height())
                           .toImage()
                           .convertToFormat(QImage::Format_RGB32);
  int sama = 0;
  for (int y = 0; y < oma.height() && y < ruutu.height(); ++y)
    for (int x = 0; x < oma.width() && x < ruutu.width(); ++x)
      sama += oma.pixel(x, y) == ruutu.pixel(x, y);
  return double(sama) / (oma.width() * oma.height());
}

Katsottu katsoLaatikko(QMessageBox* box, QMainWindow* paaikkuna) {
  Katsottu k;
  // The window manager has framed, placed and stacked it, and the screen
  // shows it; a box left behind the window is looked at when the wait ends.
  test::waitFor([box] { return ui::standsAsPlaced(box) && naytetty(box) > 0.9; }, 10000);
  // The click reaches the windows at once: a menu it opens is up on return.
  QMenuBar* valikot = paaikkuna->menuBar();
  if (!valikot->actions().isEmpty())
    test::clickAsUser(valikot, valikot->actionGeometry(valikot->actions().front()).center());
  QApplication::processEvents();
  k.valikkoAukesi = QApplication::activePopupWidget() != nullptr;
  if (QWidget* auki = QApplication::activePopupWidget()) auki->close();
  k.nakyvissa = naytetty(box);
  return k;
}

// Under a window manager (CTest runs it under openbox on a 1024 x 768 X
// server), a box shown just after a dialog closed, before the window manager
// has made a window active again: it blocks the main window's menu, a click
// on it opens nothing, and it stands in front, the screen showing the box
// where it is. "Tase" on a planned parcel with the year's dialog accepted,
// and a dialog of the main window and one of no window, each shown until a
// box came while no window was active.
TEST_F(Laatikot, ABoxShownJustAfterADialogClosedBlocksTheMenuAndStandsInFront) {
  if (QGuiApplication::platformName() != u"xcb") GTEST_SKIP() << "needs an X server";
  test::waitFor([this] { return ohjelma->windowHandle()->frameMargins().top() > 0; }, 10000);
  if (ohjelma->windowHandle()->frameMargins().top() == 0)
    GTEST_SKIP() << "no window manager frames the windows";
  oikeatLaatikot();
  frmLannoitus* const ikkuna = frmLannoitus::nykyinen();
  std::optional<Katsottu> nahty;
  bool katsotaan = false;
  QString dialogi;
  kunModaali([&](QWidget* m) {
    auto* box = qobject_cast<QMessageBox*>(m);
    if (!box) {
      dialogi = m->objectName();
      return hyvaksy(m);
    }
    // The look waits for the window manager: a look meanwhile waits too.
    if (katsotaan) return;
    if (!nahty) {
      katsotaan = true;
      nahty = katsoLaatikko(box, ohjelma.get());
      katsotaan = false;
    }
    vastaa(box);
  });
  {
    SCOPED_TRACE("Tase");
    valitse(ikkuna, kValinnat[1]);
    uusiKomento();
    aja(ikkuna, QStringLiteral("cmdTase"));
    ASSERT_TRUE(nahty);
    EXPECT_EQ(dialogi, QStringLiteral("frmMistaLannoiteLuetaan"));
    EXPECT_FALSE(nahty->valikkoAukesi) << "the main window's menu opened under the box";
    EXPECT_GT(nahty->nakyvissa, 0.9) << "the screen shows " << nahty->nakyvissa * 100 << " %";
  }
  for (QWidget* omistaja : {static_cast<QWidget*>(ohjelma.get()), static_cast<QWidget*>(nullptr)}) {
    SCOPED_TRACE(omistaja ? "a dialog of the main window" : "a dialog of no window");
    bool eiAktiivista = false;
    for (int kerta = 0; kerta < 10 && !eiAktiivista; ++kerta) {
      nahty.reset();
      uusiKomento();
      QEventLoop silmukka;
      QTimer::singleShot(0, &silmukka, [&] {
        QDialog d(omistaja);
        d.setObjectName(QStringLiteral("dialogi"));
        d.resize(300, 200);
        d.exec();
        eiAktiivista = QApplication::activeWindow() == nullptr;
        ui::messageBox(QStringLiteral("Heti dialogin jälkeen"));
        silmukka.quit();
      });
      silmukka.exec();
      ASSERT_TRUE(nahty);
      if (!eiAktiivista) continue;
      EXPECT_FALSE(nahty->valikkoAukesi) << "the main window's menu opened under the box";
      EXPECT_GT(nahty->nakyvissa, 0.9) << "the screen shows " << nahty->nakyvissa * 100 << " %";
    }
    EXPECT_TRUE(eiAktiivista) << "no box came while no window was active";
  }
  EXPECT_EQ(frmLannoitus::nykyinen(), ikkuna);
}

}  // namespace
}  // namespace ralvo
