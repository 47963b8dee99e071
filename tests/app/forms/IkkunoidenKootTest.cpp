// SPDX-License-Identifier: MIT
// The program's windows on a 1024 x 768 screen: each fits the screen, every
// visible control lies inside its window's visible area, no scroll area
// hides controls where the window could still grow, and texts fit their
// controls. The windows are opened as the program opens them, over the
// report fixture's plan.
//
// RALVO_IKKUNAKUVAT=<folder> saves a picture of the screen with each window
// (run on a real display, QT_QPA_PLATFORM=xcb, to see it at that screen's size).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <array>
#include <functional>
#include <iostream>
#include <map>

#include "TestSourceDir.h"
#include "app/Kytkennat.h"
#include "cropforms/frame/KolmenKerranValinta.h"
#include "cropforms/frame/forms/KolmenKerranRuudukkoNakyma.h"
#include "cropforms/grassland/forms/frmNurmet.h"
#include "frame/forms/Ohjelma.h"
#include "frame/forms/frmAloitus.h"
#include "frame/forms/frmOptionBtns.h"
#include "inputs/forms/ManureDialogs.h"
#include "inputs/forms/frmLanta.h"
#include "inputs/forms/frmVilPalvelu.h"
#include "map/Karttaikkuna.h"
#include "map/basKartta.h"
#include "map/basKartta_kerrokset.h"
#include "map/basKartta_muokkaus.h"
#include "map/basKartta_tausta.h"
#include "map/forms/frmKartta.h"
#include "map/forms/frmTulos.h"
#include "plandb/basTIEDOSTOT_rekisteri.h"
#include "plandb/tLannoite.h"
#include "plandb/tLantalaji.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/cad/CadCanvas.h"
#include "platform/cad/forms/CanvasWidget.h"
#include "platform/db/Database.h"
#include "platform/ui/forms/ElidedCheckBox.h"
#include "platform/ui/forms/HelpWindow.h"
#include "platform/ui/forms/KeyFilterEdit.h"
#include "platform/ui/forms/MessageBoxDialog.h"
#include "platform/ui/forms/PlaceAside.h"
#include "platform/ui/forms/ScrolledFrame.h"
#include "platform/ui/forms/Twips.h"
#include "rules/forms/LannoitteenValinta.h"
#include "rules/forms/frmYhteinenLannoite.h"
#include "support/BmpFiles.h"
#include "support/ManureTypes.h"
#include "support/MessageScript.h"
#include "support/Nelio.h"
#include "support/ReportPlan.h"
#include "support/ScriptedCanvasInput.h"
#include "support/TempPlan.h"
#include "support/TempProgramFolder.h"
#include "support/TestFiles.h"
#include "support/forms/ModalDriver.h"
#include "support/forms/ShownBox.h"
#include "support/forms/StartedProgram.h"
#include "support/forms/UserClick.h"
#include "support/forms/WaitFor.h"

namespace {

// The offscreen platform's screen is 800 x 600 unless told otherwise: this
// program gives it the 1024 x 768 of a small desktop before main() starts
// the application. Another platform (a real display) is left as it is.
const bool kNaytto = [] {
  const QByteArray alusta = qgetenv("QT_QPA_PLATFORM");
  if (!alusta.isEmpty() && alusta != "offscreen") return false;
  const QString polku = QDir::temp().filePath(
      QStringLiteral("ralvo-naytto-%1.json").arg(QCoreApplication::applicationPid()));
  QFile f(polku);
  if (!f.open(QIODevice::WriteOnly)) return false;
  f.write(R"({"screens": [{"name": "naytto", "x": 0, "y": 0, "width": 1024, "height": 768,
                            "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  f.close();
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + polku.toLocal8Bit());
  return true;
}();

}  // namespace

namespace ralvo {
namespace {

QString nimi(const QWidget* w) {
  QString n = w->objectName();
  if (n.isEmpty()) n = QString::fromLatin1(w->metaObject()->className());
  if (const auto* b = qobject_cast<const QAbstractButton*>(w))
    n += QStringLiteral(" \"") + b->text() + u'"';
  if (const auto* l = qobject_cast<const QLabel*>(w)) n += QStringLiteral(" \"") + l->text() + u'"';
  return n;
}

QRect ikkunassa(const QWidget* w, const QWidget* ikkuna) {
  return QRect(w->mapTo(ikkuna, QPoint(0, 0)), w->size());
}

// The width a text needs in a control of that font, beside what the style adds.
int tekstinLeveys(const QWidget* w, const QString& teksti) {
  int leveys = 0;
  for (const QString& rivi : QString(teksti).remove(u'&').split(u'\n'))
    leveys = std::max(leveys, w->fontMetrics().horizontalAdvance(rivi));
  return leveys;
}

// How the control is hidden, or empty: cut by the edge of a part it lies
// on or of the window. A scroll area's bar reaches what its view hides.
QString leikattu(QWidget* w, QWidget* ikkuna) {
  const QRect r = ikkunassa(w, ikkuna);
  for (QWidget* a = w->parentWidget(); a && a != ikkuna; a = a->parentWidget()) {
    if (ikkunassa(a, ikkuna).contains(r)) continue;
    auto* alue = qobject_cast<QAbstractScrollArea*>(a->parentWidget());
    if (alue && alue->viewport() == a) return {};
    return QStringLiteral("leikkautuu osan %1 reunaan").arg(nimi(a));
  }
  if (!QRect(QPoint(0, 0), ikkuna->size()).contains(r))
    return QStringLiteral("ikkunan ulkopuolella");
  return {};
}

// A figure of the whole text that the shown text lacks, or empty.
QString lukuLeikattu(const QString& koko, const QString& naytetty) {
  static const QRegularExpression luku(QStringLiteral("[0-9]+([.,][0-9]+)?"));
  QStringList naytetyt;
  for (auto m = luku.globalMatch(naytetty); m.hasNext();) naytetyt << m.next().captured();
  for (auto m = luku.globalMatch(koko); m.hasNext();)
    if (const QString l = m.next().captured(); !naytetyt.contains(l)) return l;
  return {};
}

// A row of the list that it shows neither whole nor wrapped whole: cut at
// its edge or behind a bar, or empty.
QString rivitLeikattu(QListWidget* l) {
  const int tila = l->viewport()->width();
  const int reunat = 2 * (l->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, l) + 1);
  for (int i = 0; i < l->count(); ++i) {
    QListWidgetItem* r = l->item(i);
    if (r->isHidden()) continue;
    const QRect alue = l->visualItemRect(r);
    if (l->wordWrap()) {
      const int korkeus =
          l->fontMetrics()
              .boundingRect(QRect(0, 0, std::min(alue.width(), tila) - reunat, 10000),
                            Qt::TextWordWrap, r->text())
              .height();
      if (korkeus > alue.height())
        return QStringLiteral("rivi \"%1\" ei mahdu rivitettynä (%2 > %3)")
            .arg(r->text())
            .arg(korkeus)
            .arg(alue.height());
      continue;
    }
    const int tarvitaan = l->sizeHintForIndex(l->model()->index(i, 0)).width();
    if (tarvitaan > tila)
      return QStringLiteral("rivi \"%1\" ei mahdu (%2 > %3)")
          .arg(r->text())
          .arg(tarvitaan)
          .arg(tila);
  }
  return {};
}

// The text of a control cut off at its width, or empty.
QString tekstiLeikattu(QWidget* w) {
  if (auto* l = qobject_cast<QLabel*>(w)) {
    // Wrapped, its lines need their height.
    if (l->wordWrap() && l->textFormat() == Qt::PlainText && !l->text().isEmpty() &&
        l->heightForWidth(l->width()) > l->height())
      return QStringLiteral("rivitetty teksti ei mahdu (%1 > %2)")
          .arg(l->heightForWidth(l->width()))
          .arg(l->height());
    if (l->wordWrap() || l->text().isEmpty() || l->textFormat() == Qt::RichText) return {};
    const int tarvitaan = l->minimumSizeHint().width();
    if (tarvitaan > l->width())
      return QStringLiteral("teksti ei mahdu (%1 > %2)").arg(tarvitaan).arg(l->width());
    return {};
  }
  // Cut by design, the whole text as its tip, but never a figure of it.
  if (auto* c = dynamic_cast<ui::ElidedCheckBox*>(w)) {
    if (c->isElided() && c->toolTip() != c->text())
      return QStringLiteral("leikattu ilman vihjettä");
    if (const QString l = lukuLeikattu(c->text(), c->shownText()); !l.isEmpty())
      return QStringLiteral("luku %1 leikattu: \"%2\"").arg(l, c->shownText());
    return {};
  }
  if (auto* l = qobject_cast<QListWidget*>(w)) return rivitLeikattu(l);
  if (auto* c = qobject_cast<QCheckBox*>(w)) {
    if (c->sizeHint().width() > c->width())
      return QStringLiteral("teksti ei mahdu (%1 > %2)").arg(c->sizeHint().width()).arg(c->width());
    return {};
  }
  if (auto* r = qobject_cast<QRadioButton*>(w)) {
    if (r->sizeHint().width() > r->width())
      return QStringLiteral("teksti ei mahdu (%1 > %2)").arg(r->sizeHint().width()).arg(r->width());
    return {};
  }
  if (auto* p = qobject_cast<QPushButton*>(w)) {
    if (p->text().isEmpty()) return {};
    const int tarvitaan =
        tekstinLeveys(p, p->text()) + (p->icon().isNull() ? 0 : p->iconSize().width() + 4) + 6;
    if (tarvitaan > p->width())
      return QStringLiteral("teksti ei mahdu (%1 > %2)").arg(tarvitaan).arg(p->width());
    return {};
  }
  if (auto* c = qobject_cast<QComboBox*>(w)) {
    if (c->isEditable() || c->count() == 0) return {};
    QStyleOptionComboBox o;
    o.initFrom(c);
    o.editable = false;
    const QRect kentta =
        c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
    int pisin = 0;
    QString mika;
    for (int i = 0; i < c->count(); ++i) {
      const int l = c->fontMetrics().horizontalAdvance(c->itemText(i));
      if (l > pisin) {
        pisin = l;
        mika = c->itemText(i);
      }
    }
    if (pisin > kentta.width())
      return QStringLiteral("pisin arvo \"%1\" ei mahdu (%2 > %3)")
          .arg(mika)
          .arg(pisin)
          .arg(kentta.width());
    return {};
  }
  return {};
}

// A caption that carries a hyphen mid-line where its word was once broken
// ("suun- nitelma"), or empty. "vilja- ja rypsilohkot" is Finnish; so is the
// hyphen after an abbreviation ("N- tarve", "Mg- leima", "Ctrl- näppäin") that the program
// writes alike in its titles and messages.
QString tavuviiva(QWidget* w) {
  QString teksti;
  if (auto* l = qobject_cast<QLabel*>(w)) teksti = l->text();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) teksti = b->text();
  static const QRegularExpression katko(QStringLiteral("(\\p{L}+)- (?!(ja|tai|t\\.) )\\p{Ll}"),
                                        QRegularExpression::UseUnicodePropertiesOption);
  for (auto m = katko.globalMatch(teksti); m.hasNext();) {
    const QString sana = m.next().captured(1);
    if (sana.size() > 1 && sana.at(0).isLower() && sana != u"pH")
      return QStringLiteral("tavuviiva keskellä riviä: \"%1\"").arg(teksti);
    if (sana.size() > 2 && sana.at(1).isLower() && sana != u"Ctrl")
      return QStringLiteral("tavuviiva keskellä riviä: \"%1\"").arg(teksti);
  }
  return {};
}

bool onOhjain(const QWidget* w) {
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w) ||
         qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
         qobject_cast<const QGroupBox*>(w) || qobject_cast<const QAbstractSlider*>(w);
}

// Whether the user can close the window without a window manager's close
// box: a dialog closes with Esc, any other window by a button of its own.
bool suljettavissa(QWidget* ikkuna) {
  if (qobject_cast<QDialog*>(ikkuna) || qobject_cast<QMainWindow*>(ikkuna)) return true;
  static const QStringList sulkevat{QStringLiteral("OK"),      QStringLiteral("Peruuta"),
                                    QStringLiteral("Hyväksy"), QStringLiteral("Hylkää"),
                                    QStringLiteral("Sulje"),   QStringLiteral("Valmis")};
  for (QPushButton* p : ikkuna->findChildren<QPushButton*>())
    if (p->window() == ikkuna && p->isVisibleTo(ikkuna) &&
        sulkevat.contains(QString(p->text()).remove(u'&').trimmed()))
      return true;
  return false;
}

QStringList tarkistaNakyva(QWidget* ikkuna) {
  QStringList viat;
  if (!suljettavissa(ikkuna)) viat << QStringLiteral("ikkunaa ei voi sulkea");
  const QRect naytto = ikkuna->screen()->availableGeometry();
  const QRect kehys = ikkuna->frameGeometry();
  if (kehys.width() > naytto.width() || kehys.height() > naytto.height())
    viat << QStringLiteral("ikkuna %1x%2 ei mahdu näytölle").arg(kehys.width()).arg(kehys.height());
  else if (!naytto.contains(kehys))
    viat << QStringLiteral("ikkuna osin näytön ulkopuolella (%1,%2)").arg(kehys.x()).arg(kehys.y());
  // A dialog's caption whole in a title bar, which a window manager cuts
  // ("Mille… — Ralvo") when the window is narrower: the caption as Qt gives
  // it in a bold title font, beside a close, a maximise and a minimise
  // button at least as wide as the font is high.
  if (qobject_cast<QDialog*>(ikkuna)) {
    QFont lihava = QApplication::font("QMdiSubWindowTitleBar");
    lihava.setBold(true);
    const QFontMetrics fm(lihava);
    const QString otsikko = ikkuna->windowTitle() + QStringLiteral(" \u2014 Ralvo");
    const int tarve = fm.horizontalAdvance(otsikko) + 4 * fm.height();
    if (tarve <= naytto.width() && ikkuna->width() < tarve)
      viat << QStringLiteral("otsikko \"%1\" katkeaa: leveys %2, otsikko vaatii %3")
                  .arg(otsikko)
                  .arg(ikkuna->width())
                  .arg(tarve);
  }
  // The room the window could still grow by, beyond what a window manager's
  // title bar may take.
  const int palkki = ikkuna->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 8;
  const QSize tilaa(naytto.width() - kehys.width() - palkki,
                    naytto.height() - kehys.height() - palkki);
  for (QScrollArea* alue : ikkuna->findChildren<QScrollArea*>()) {
    if (alue->window() != ikkuna || !alue->isVisibleTo(ikkuna) || !alue->widget()) continue;
    const QSize piilossa = alue->widget()->size() - alue->viewport()->size();
    if ((piilossa.height() > 0 && piilossa.height() <= tilaa.height()) ||
        (piilossa.width() > 0 && piilossa.width() <= tilaa.width()))
      viat << QStringLiteral("%1 piilottaa %2x%3 vaikka ikkuna voisi kasvaa %4x%5")
                  .arg(nimi(alue))
                  .arg(piilossa.width())
                  .arg(piilossa.height())
                  .arg(tilaa.width())
                  .arg(tilaa.height());
  }
  for (QWidget* w : ikkuna->findChildren<QWidget*>()) {
    if (w->window() != ikkuna || !w->isVisibleTo(ikkuna) || w->size().isEmpty() || !onOhjain(w))
      continue;
    // The parts of a list, a text box, a spin box or a combo box are its own.
    bool osa = false;
    for (QWidget* a = w->parentWidget(); a && a != ikkuna; a = a->parentWidget())
      osa = osa || qobject_cast<QAbstractSpinBox*>(a) || qobject_cast<QComboBox*>(a) ||
            qobject_cast<QAbstractItemView*>(a) || qobject_cast<QTextEdit*>(a) ||
            qobject_cast<QPlainTextEdit*>(a);
    if (osa) continue;
    if (const QString v = leikattu(w, ikkuna); !v.isEmpty())
      viat << nimi(w) + QStringLiteral(": ") + v;
    if (const QString v = tekstiLeikattu(w); !v.isEmpty())
      viat << nimi(w) + QStringLiteral(": ") + v;
    if (const QString v = tavuviiva(w); !v.isEmpty()) viat << nimi(w) + QStringLiteral(": ") + v;
  }
  return viat;
}

// Checks the window with every page of its tabs in turn.
QStringList tarkista(QWidget* ikkuna) {
  QApplication::processEvents();
  QStringList viat = tarkistaNakyva(ikkuna);
  for (QTabWidget* t : ikkuna->findChildren<QTabWidget*>()) {
    if (!t->isVisibleTo(ikkuna)) continue;
    const int oli = t->currentIndex();
    for (int i = 0; i < t->count(); ++i) {
      if (i == oli || !t->isTabEnabled(i)) continue;
      t->setCurrentIndex(i);
      QApplication::processEvents();
      for (const QString& v : tarkistaNakyva(ikkuna))
        if (!viat.contains(v)) viat << t->tabText(i) + QStringLiteral(": ") + v;
    }
    t->setCurrentIndex(oli);
  }
  return viat;
}

void kuva(const QString& nimi) {
  const QString kansio = qEnvironmentVariable("RALVO_IKKUNAKUVAT");
  if (kansio.isEmpty()) return;
  // Every window painted as it stands.
  QApplication::processEvents();
  QApplication::sendPostedEvents();
  QApplication::processEvents();
  QScreen* s = QGuiApplication::primaryScreen();
  s->grabWindow(0).save(QDir(kansio).filePath(
      QStringLiteral("%1-%2x%3.png").arg(nimi).arg(s->size().width()).arg(s->size().height())));
}

// Closes a window as a user leaves it unchanged: its cancel button, else its
// close box.
void sulje(QWidget* d) {
  for (const char* teksti : {"Peruuta", "&Peruuta", "Hylkää", "&Hylkää", "Sulje", "&Sulje"}) {
    for (QPushButton* p : d->findChildren<QPushButton*>()) {
      if (p->window() == d && p->isVisible() && p->isEnabled() &&
          p->text().trimmed() == QString::fromUtf8(teksti)) {
        p->click();
        return;
      }
    }
  }
  d->close();
}

// A window's class without its namespace.
QString luokka(const QWidget* w) {
  const QString l =
      QString::fromLatin1(w->metaObject()->className()).section(QStringLiteral("::"), -1);
  // A class without Q_OBJECT is named by its object name: a Qt class's, or
  // the program's class it derives from, whose object name ("frm...") then
  // names the derived one.
  const QString n = w->objectName();
  if (n.isEmpty()) return l;
  return l.startsWith(u'Q') || (n.startsWith(QLatin1String("frm")) && n != l) ? n : l;
}

// The classes of the windows checked in this run.
QSet<QString>& tarkistetut() {
  static QSet<QString> luokat;
  return luokat;
}

class Ikkunat : public ::testing::Test {
 protected:
  void SetUp() override {
    kaynnistaOhjelma();
    // The main window fills the screen, as a user has it, with the frame
    // its window manager gives it.
    ohjelma->show();
    ASSERT_TRUE(test::waitFor([this] { return ui::frameKnown(ohjelma.get()); }));
    ohjelma->setGeometry(ohjelma->screen()->availableGeometry().marginsRemoved(
        ohjelma->windowHandle()->frameMargins()));
    avaaSuunnitelma();
  }
  // The program started on the fixture's folder, its main window not shown.
  void kaynnistaOhjelma() {
    frmLannoitus::kytkennat() = {};
    asetaOhjelmakansio(gOhjelmanAsetukset, folder.path());
    polku = folder.file(QStringLiteral("Mäkelän tila.s90"));
    ASSERT_TRUE(plan.copyWithMainSamples(polku));
    ohjelma = test::startProgram(folder.path());
    ASSERT_TRUE(ohjelma);
  }
  void avaaSuunnitelma() { ASSERT_TRUE(test::openPlan(*ohjelma, polku)); }
  void TearDown() override { test::closeProgram(ohjelma); }
  frmLannoitus* ikkuna() const { return frmLannoitus::nykyinen(); }
  void valitse(int avain) { ikkuna()->ValitseListanLohko(avain); }
  void painike(const char* nimi) {
    auto* p = ikkuna()->findChild<QPushButton*>(QLatin1String(nimi));
    ASSERT_NE(p, nullptr) << nimi;
    p->click();
  }
  // Checks a window: a test failure lists what it hides.
  static void tarkistaIkkuna(const QString& otsikko, QWidget* w) {
    tarkistetut() << luokka(w);
    // As it stands once its window manager has framed and placed it.
    if (w->isVisible()) {
      EXPECT_TRUE(test::waitFor([w] { return ui::standsAsPlaced(w); }))
          << otsikko.toStdString() << " never settled";
    }
    const QStringList viat = tarkista(w);
    EXPECT_TRUE(viat.isEmpty()) << otsikko.toStdString() << " (" << w->metaObject()->className()
                                << " \"" << w->windowTitle().toStdString() << "\"):\n  "
                                << viat.join(QStringLiteral("\n  ")).toStdString();
    kuva(otsikko);
  }
  // Runs the command and checks every window it opens: each modal one while
  // it waits, closed then as a user leaves it unchanged (after `sisalla` on
  // the first), and each modeless one the command leaves open, closed
  // afterwards. The number of windows.
  int avaa(const QString& otsikko, const std::function<void()>& komento,
           const std::function<void(QWidget*)>& sisalla = {}) {
    QList<QWidget*> ennen;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) ennen << w;
    QList<QPointer<QWidget>> nahdyt;
    QPointer<QWidget> modaaliEnnen = QApplication::activeModalWidget();
    QTimer ajastin;
    // A new modal window, else a new window the command waits on.
    const auto uusi = [&]() -> QWidget* {
      QWidget* m = QApplication::activeModalWidget();
      if (m && m != modaaliEnnen && m->isVisible() && !nahdyt.contains(m)) return m;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !ennen.contains(w) && !nahdyt.contains(w) &&
            !qobject_cast<QMenu*>(w) && !w->windowFlags().testFlag(Qt::ToolTip))
          return w;
      return nullptr;
    };
    QObject::connect(&ajastin, &QTimer::timeout, [&] {
      // A window left open by the first try (a cancel that only ends an
      // edit) is closed again.
      if (QWidget* m = QApplication::activeModalWidget(); m && nahdyt.contains(m)) {
        sulje(m);
        return;
      }
      QWidget* m = uusi();
      if (!m) return;
      nahdyt << m;
      // Not again while the check waits for the window manager.
      ajastin.stop();
      tarkistaIkkuna(nahdyt.size() > 1 ? otsikko + QString::number(nahdyt.size()) : otsikko, m);
      if (sisalla && nahdyt.size() == 1) sisalla(m);
      ajastin.start(10);
      if (m->isVisible()) sulje(m);
    });
    ajastin.start(10);
    komento();
    ajastin.stop();
    QApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible() || ennen.contains(w) || nahdyt.contains(w) || qobject_cast<QMenu*>(w))
        continue;
      nahdyt << w;
      tarkistaIkkuna(otsikko, w);
      w->close();
    }
    return int(nahdyt.size());
  }
  // Opens the window by the command; a failure when none opens.
  void modaalinen(const QString& otsikko, const std::function<void()>& komento) {
    test::MessageScript viestit;
    viestit.acceptAll();
    EXPECT_GT(avaa(otsikko, komento), 0) << otsikko.toStdString() << ": no window opened; "
                                         << viestit.texts().join(u'|').toStdString();
  }
  // Every command of the window: its buttons (but those that close it and
  // those named) and its menus, each window they open checked.
  void komennot(QWidget* d, const QString& etuliite, const QStringList& ohita = {}) {
    static const QStringList sulkevat{QStringLiteral("OK"),      QStringLiteral("Peruuta"),
                                      QStringLiteral("Hyväksy"), QStringLiteral("Hylkää"),
                                      QStringLiteral("Sulje"),   QStringLiteral("Valmis")};
    QList<QPointer<QPushButton>> napit;
    for (QPushButton* p : d->findChildren<QPushButton*>())
      if (p->window() == d) napit << p;
    for (const QPointer<QPushButton>& p : napit) {
      if (!p || !d->isVisible()) return;
      if (!p->isVisibleTo(d) || !p->isEnabled() || sulkevat.contains(p->text().trimmed()) ||
          ohita.contains(p->objectName()))
        continue;
      const QString nimi = p->objectName().isEmpty() ? p->text().trimmed() : p->objectName();
      avaa(etuliite + u'-' + nimi, [p] { p->click(); });
    }
    QList<QPointer<QAction>> toiminnot;
    for (QMenuBar* palkki : d->findChildren<QMenuBar*>()) {
      for (QAction* a : palkki->actions()) {
        if (a->menu())
          for (QAction* b : a->menu()->actions()) toiminnot << b;
        else
          toiminnot << a;
      }
    }
    for (const QPointer<QAction>& a : toiminnot) {
      if (!a || !d->isVisible()) return;
      if (a->isSeparator() || !a->isEnabled() || !a->isVisible() || a->isCheckable() ||
          ohita.contains(a->objectName()))
        continue;
      avaa(etuliite + u'-' + QString(a->text()).remove(u'&'), [a] { a->trigger(); });
    }
  }
  QAction* valikko(const char* nimi) {
    auto* a = ikkuna()->findChild<QAction*>(QLatin1String(nimi));
    EXPECT_NE(a, nullptr) << nimi;
    return a;
  }

  // The map of the farm, 600 m x 600 m over a 100 x 100 pixel background,
  // with one square parcel (corner and side in metres), open in the main
  // window.
  frmKartta* avaaKartta(double x, double y, double sivu) { return avaaKartta({{x, y, sivu}}); }
  // As above with square parcels drawn in this order, keyed F0000000, F0000001 …
  frmKartta* avaaKartta(const std::vector<std::array<double, 3>>& nelio) {
    gKuvionVilkutusTauko = nullptr;
    const QString kansio = HaeKarttojenJuurikansio() + QStringLiteral("/koti");
    QDir().mkpath(kansio);
    const QString taulu = kansio + QStringLiteral("/pelto");
    {
      cad::CadCanvas c;
      LuoKarttatietokanta(c, QStringLiteral("pelto.dbf"), kansio);
      test::BmpSpec b;
      b.width = 100;
      b.height = 100;
      TallennaTaustakartanNimi(c, taulu, test::writeBmp(taulu + QStringLiteral(".bmp"), b));
      c.SelectWorkSlot(1);
      c.UseTable(taulu);
      KirjoitaAsetus(c, QStringLiteral("1"), QStringLiteral("600"), QStringLiteral("600"));
      for (size_t i = 0; i < nelio.size(); ++i)
        test::piirraNelio(c, kLohkot, QStringLiteral("F%1").arg(i, 7, 10, QLatin1Char('0')),
                          nelio[i][0], nelio[i][1], nelio[i][2]);
      c.UseTable({});
    }
    frmKartta* kartta = frmKartta::nayta(ohjelma->mdiAlue());
    if (kartta) kartta->AvaaMaarattyKartta(taulu);
    QApplication::processEvents();
    return kartta;
  }

  test::ReportPlan plan;
  test::TempProgramFolder folder;
  std::unique_ptr<Ohjelma> ohjelma;
  QString polku;
};

TEST_F(Ikkunat, PlanWindow) {
  valitse(test::ReportPlan::kKevatvilja);  // with a memo
  const QStringList viat = tarkista(ohjelma.get());
  EXPECT_TRUE(viat.isEmpty()) << viat.join(QStringLiteral("\n  ")).toStdString();
  kuva(QStringLiteral("suunnitelma"));
}

// "Korjaa" fills each crop window from its stored plan (both grassland plans
// with three harvests) without a message box: a stored plan is no user's click.
TEST_F(Ikkunat, KorjaaFillsEveryCropWindowWithoutABox) {
  for (int avain :
       {test::ReportPlan::kKevatvilja, test::ReportPlan::kSyysvilja, test::ReportPlan::kNurmi2,
        test::ReportPlan::kNurmi3, test::ReportPlan::kMuut, test::ReportPlan::kMarja}) {
    valitse(avain);
    test::MessageScript viestit;
    EXPECT_EQ(avaa(QStringLiteral("korjaa"), [&] { painike("cmdLannoitusMuuta"); }), 1) << avain;
    EXPECT_EQ(viestit.texts(), QStringList()) << avain;
  }
}

// "Näytteet" shows one parcel's samples: with two rows selected it says so
// and opens nothing.
TEST_F(Ikkunat, SamplesOfOneParcelOnly) {
  valitse(test::ReportPlan::kKevatvilja);
  QListWidget* lista = ikkuna()->lista();
  for (int i = 0; i < 2; ++i) lista->item(i)->setSelected(true);
  test::MessageScript viestit;
  viestit.acceptAll();
  EXPECT_EQ(avaa(QStringLiteral("naytteet"), [&] { painike("cmdNaytaLohko"); }), 0);
  EXPECT_EQ(viestit.texts(),
            QStringList{QStringLiteral("Valittuna saa olla vain\nyksi lohko kerrallaan.")});
}

TEST_F(Ikkunat, CropWindows) {
  test::MessageScript viestit;
  viestit.acceptAll();
  const std::pair<int, const char*> lohkot[] = {{test::ReportPlan::kKevatvilja, "viljat"},
                                                {test::ReportPlan::kSyysvilja, "syysvilja"},
                                                {test::ReportPlan::kNurmi2, "nurmet"},
                                                {test::ReportPlan::kMuut, "muut"},
                                                {test::ReportPlan::kMarja, "marjat"}};
  for (const auto& [avain, otsikko] : lohkot) {
    valitse(avain);
    const QString nimi = QString::fromUtf8(otsikko);
    // Each window's own commands and the windows they open.
    EXPECT_GT(
        avaa(
            nimi, [&] { painike("cmdLannoitusMuuta"); }, [&](QWidget* d) { komennot(d, nimi); }),
        0)
        << otsikko;
  }
}

// The plan window's buttons and menus, each on the first parcel. Commands
// that close the plan or delete are left out.
TEST_F(Ikkunat, PlanWindowCommands) {
  test::MessageScript viestit;
  viestit.acceptAll();
  valitse(test::ReportPlan::kKevatvilja);
  for (const char* nimi :
       {"cmdUusi", "cmdMuutaVapaa", "cmdJaa", "cmdValitse", "cmdTase", "cmdNaytaLohko", "cmdKierto",
        "cmdPeruslohkolista", "cmdAlatLaskimeen", "cmdYhteinenLannoite", "cmdLannoitteidenKaytto",
        "cmdJarjestaLista", "cmdPainike_0", "cmdPainike_1", "cmdPainike_2", "cmdOhje",
        "cmdLannoitusSuunnittele", "cmdLannoitusNayta", "cmdKalkitus"}) {
    // A parcel with a plan is not split.
    valitse(QLatin1String(nimi) == u"cmdJaa" ? test::ReportPlan::kEiSuunnitelmaa
                                             : test::ReportPlan::kKevatvilja);
    const QString otsikko = QString::fromLatin1(nimi);
    EXPECT_GT(avaa(
                  otsikko, [&] { painike(nimi); }, [&](QWidget* d) { komennot(d, otsikko); }),
              0)
        << nimi;
  }
  // "Muuta" on a parcel without a plan opens its parcel card.
  valitse(test::ReportPlan::kEiSuunnitelmaa);
  EXPECT_GT(avaa(
                QStringLiteral("kortti"), [&] { painike("cmdMuutaVapaa"); },
                [&](QWidget* d) { komennot(d, QStringLiteral("kortti")); }),
            0);
  for (const char* nimi :
       {"mnuMuutaHintoja", "mnuLisaaLannoite", "mnuRajoita", "mnuKarjanlanta", "mnuLannoitevarasto",
        "mnuKarjanlantavarasto", "mnuVarastoikkuna", "mnuKaytetytLannoitteet",
        "mnuKaytettyKarjanlanta", "mnuLannoiteikkunaRuudulle", "mnuLajikkeet", "mnuTilatiedot",
        "mnuSuunnitteluvuosi", "mnuLaskin_neli", "mnuLaskin_rivi", "mnuOhje_2"}) {
    valitse(test::ReportPlan::kKevatvilja);
    const QString otsikko = QString::fromLatin1(nimi);
    EXPECT_GT(avaa(
                  otsikko,
                  [&] {
                    if (QAction* a = valikko(nimi)) a->trigger();
                  },
                  [&](QWidget* d) { komennot(d, otsikko); }),
              0)
        << nimi;
  }
}

// The map window over a map of the farm, and the two dialogs users met in
// the screen's corner: the size dialog opens over the map, the link dialog,
// which waits for the user to point figures, beside it.
TEST_F(Ikkunat, MapWindowAndItsDialogs) {
  test::MessageScript viestit;
  viestit.acceptAll();
  frmKartta* kartta = avaaKartta(0, 0, 300);
  ASSERT_NE(kartta, nullptr);
  tarkistaIkkuna(QStringLiteral("kartta"), ohjelma.get());

  const QRect karttaRuudulla(kartta->mapToGlobal(QPoint()), kartta->size());
  const QRect kangas(kartta->kangas()->mapToGlobal(QPoint()), kartta->kangas()->size());
  QRect mitat, liitos;
  const auto paikka = [](QRect& r) { return [&r](QWidget* d) { r = d->frameGeometry(); }; };
  avaa(
      QStringLiteral("kartta-mittakaava"),
      [&] { kartta->findChild<QPushButton*>(QStringLiteral("cmdAsetaMitat"))->click(); },
      paikka(mitat));
  EXPECT_TRUE(karttaRuudulla.contains(mitat.center())) << "over the map";
  avaa(
      QStringLiteral("kartta-liita"),
      [&] { kartta->findChild<QPushButton*>(QStringLiteral("cmdLiitaLohkoihin"))->click(); },
      paikka(liitos));
  ASSERT_TRUE(liitos.isValid());
  // Beside the canvas where the screen has room, else over as little of it
  // as its width lets it.
  EXPECT_LE(liitos.intersected(kangas).width(),
            std::max(0, liitos.width() -
                            (ohjelma->screen()->availableGeometry().right() - kangas.right())));
  delete kartta;
}

// "Näkymä → Yleisnäkymä" opens the overview beside the map, not in the
// screen's corner over the main menu and the map's tabs; Esc closes it.
TEST_F(Ikkunat, OverviewBesideTheMapAndClosedByEsc) {
  test::MessageScript viestit;
  viestit.acceptAll();
  frmKartta* kartta = avaaKartta(0, 0, 300);
  ASSERT_NE(kartta, nullptr);
  QAction* yleisnakyma = nullptr;
  for (QAction* a : kartta->findChildren<QAction*>())
    if (a->text() == QStringLiteral("&Yleisnäkymä")) yleisnakyma = a;
  ASSERT_NE(yleisnakyma, nullptr);
  yleisnakyma->trigger();
  QApplication::processEvents();
  QPointer<QWidget> w;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t->objectName() == u"Yleisnakyma" && t->isVisible()) w = t;
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Yleisnäkymä"));
  const QRect r = w->frameGeometry();
  const auto ruudulla = [](QWidget* osa) { return QRect(osa->mapToGlobal(QPoint()), osa->size()); };
  EXPECT_TRUE(ohjelma->screen()->availableGeometry().contains(r));
  EXPECT_FALSE(r.intersects(ruudulla(ohjelma->menuBar()))) << "over the main menu";
  EXPECT_FALSE(r.intersects(ruudulla(kartta->findChild<QMenuBar*>()))) << "over the map's menu";
  EXPECT_FALSE(r.intersects(ruudulla(kartta->findChild<QWidget*>(QStringLiteral("picKehys")))))
      << "over the map's tabs at " << r.x() << "," << r.y();
  kuva(QStringLiteral("yleisnakyma"));

  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(w, &esc);
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(!w || !w->isVisible());
  delete kartta;
}

// The map's figures where the canvas shows them, as one rectangle each.
QRect ruudulla(cad::CanvasWidget* kangas, double x, double y, double s) {
  const QPointF a = kangas->toScreen(QPointF(x, y)), b = kangas->toScreen(QPointF(x + s, y + s));
  return QRect(kangas->mapToGlobal(a.toPoint()), kangas->mapToGlobal(b.toPoint())).normalized();
}

// The link dialog waits while the user points the figure to link, and the
// box of a drawn figure reports on the figure just drawn: both keep off the
// figure on a small screen, where the room beside the map is too narrow for
// them. A figure drawn in the middle of the map, another at its right edge,
// where the dialogs used to go.
TEST_F(Ikkunat, LinkDialogAndDrawnFigureBoxKeepOffTheFigure) {
  test::MessageScript viestit;
  viestit.acceptAll();
  frmKartta* kartta = avaaKartta(460, 200, 120);
  ASSERT_NE(kartta, nullptr);
  cad::CanvasWidget* kangas = kartta->kangas();
  const QRect reunassa = ruudulla(kangas, 460, 200, 120);
  const QRect tyoalue = ohjelma->screen()->availableGeometry();
  ASSERT_TRUE(QRect(kangas->mapToGlobal(QPoint()), kangas->size()).contains(reunassa));

  QRect liitos;
  avaa(
      QStringLiteral("kartta-liita-kuvion-ohi"),
      [&] { kartta->findChild<QPushButton*>(QStringLiteral("cmdLiitaLohkoihin"))->click(); },
      [&](QWidget* d) { liitos = d->frameGeometry(); });
  ASSERT_TRUE(liitos.isValid());
  EXPECT_FALSE(liitos.intersects(reunassa))
      << "the link dialog over the figure: " << liitos.x() << "," << liitos.y() << " "
      << liitos.width() << "x" << liitos.height();
  EXPECT_TRUE(tyoalue.contains(liitos));

  test::ScriptedCanvasInput syote;
  kartta->ocxKartta().setInputSource(&syote);
  syote.click(250, 250).click(350, 250).click(350, 350).click(250, 350).cancel();
  QRect tulos;
  QTimer ajastin;
  QObject::connect(&ajastin, &QTimer::timeout, [&] {
    frmTulos* t = frmTulos::tulos();
    if (!t->isVisible()) return;
    ajastin.stop();
    tulos = t->frameGeometry();
    kuva(QStringLiteral("kartta-piirretty-kuvio"));
    t->findChild<QPushButton*>(QStringLiteral("cmdHyvaksy"))->click();
  });
  ajastin.start(5);
  kartta->findChild<QPushButton*>(QStringLiteral("cmdKuvio_0"))->click();
  ajastin.stop();
  kartta->ocxKartta().setInputSource(kangas);
  ASSERT_TRUE(tulos.isValid()) << "no box of the drawn figure";
  const QRect piirretty = ruudulla(kangas, 250, 250, 100);
  EXPECT_FALSE(tulos.intersects(piirretty))
      << "the box over the drawn figure: " << tulos.x() << "," << tulos.y() << " " << tulos.width()
      << "x" << tulos.height();
  EXPECT_TRUE(tyoalue.contains(tulos));
  delete kartta;
}

// Where no spot keeps the link dialog off the map's figures (parcels cover
// the map), it goes to the map's far side from the figure the user links
// first, the first one without a link, which users draw in the top left
// corner: no longer over that figure beside the map's own panel.
TEST_F(Ikkunat, LinkDialogFarFromTheFigureToLinkWhereItMustCoverSome) {
  test::MessageScript viestit;
  viestit.acceptAll();
  std::vector<std::array<double, 3>> nelio{{0, 400, 200}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (i != 0 || j != 2) nelio.push_back({i * 200.0, j * 200.0, 200});
  frmKartta* kartta = avaaKartta(nelio);
  ASSERT_NE(kartta, nullptr);
  // The map made large: without its side panel (where the dialog fits
  // otherwise) no spot keeps off every figure.
  kartta->MuutaNaytonKoko(QStringLiteral("suuri"));
  QApplication::processEvents();
  cad::CanvasWidget* kangas = kartta->kangas();
  const QRect ensimmainen = ruudulla(kangas, 0, 400, 200);
  const QRect kartalla = ruudulla(kangas, 0, 0, 600);
  QRect liitos;
  avaa(
      QStringLiteral("kartta-liita-kaukana"),
      [&] { kartta->findChild<QPushButton*>(QStringLiteral("cmdLiitaLohkoihin"))->click(); },
      [&](QWidget* d) { liitos = d->frameGeometry(); });
  ASSERT_TRUE(liitos.isValid());
  // A dialog of its size cannot keep wholly off it on this screen: it
  // leaves the figure's middle and most of it in sight.
  const QRect peitetty = liitos.intersected(ensimmainen);
  EXPECT_FALSE(liitos.contains(ensimmainen.center()))
      << "the link dialog over the figure to link: " << liitos.x() << "," << liitos.y() << " "
      << liitos.width() << "x" << liitos.height();
  EXPECT_LE(peitetty.width() * peitetty.height(), ensimmainen.width() * ensimmainen.height() / 4);
  // On the map's far side, in its rows, not over the menus above it.
  EXPECT_GT(liitos.center().x(), kartalla.center().x());
  EXPECT_GE(liitos.top(), kangas->mapToGlobal(QPoint()).y());
  EXPECT_TRUE(ohjelma->screen()->availableGeometry().contains(liitos));
  delete kartta;
}

// Help and the identifier list open beside what they serve, not in the
// screen's corner over the menu bar, and each closes by a button of its own
// where no window manager gives it a close box.
TEST_F(Ikkunat, HelpAndIdentifierListBesideWhatTheyServe) {
  test::MessageScript viestit;
  viestit.acceptAll();
  const QRect tyoalue = ohjelma->screen()->availableGeometry();
  const QRect valikot(ohjelma->menuBar()->mapToGlobal(QPoint()), ohjelma->menuBar()->size());
  QListWidget* lista = ikkuna()->lista();
  const QRect listaRuudulla(lista->mapToGlobal(QPoint()), lista->size());
  const auto suljeNapilla = [](QWidget* w) {
    for (QPushButton* p : w->findChildren<QPushButton*>())
      if (p->isVisible() && p->isEnabled() && p->text().trimmed() == u"Sulje") {
        p->click();
        QApplication::processEvents();
        return true;
      }
    return false;
  };

  painike("cmdOhje");
  QApplication::processEvents();
  QPointer<QWidget> ohje = ui::helpWindow();
  ASSERT_NE(ohje, nullptr);
  tarkistaIkkuna(QStringLiteral("ohje"), ohje);
  EXPECT_TRUE(tyoalue.contains(ohje->frameGeometry()));
  EXPECT_FALSE(ohje->frameGeometry().intersects(valikot))
      << "over the menu bar " << ohje->frameGeometry().x() << "," << ohje->frameGeometry().y()
      << " " << ohje->width() << "x" << ohje->height() << " parent "
      << (ohje->parentWidget() ? ohje->parentWidget()->objectName().toStdString() : "-");
  EXPECT_FALSE(ohje->frameGeometry().contains(tyoalue.topLeft())) << "in the screen's corner";
  EXPECT_TRUE(suljeNapilla(ohje));
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(!ohje || !ohje->isVisible());

  valitse(test::ReportPlan::kKevatvilja);
  painike("cmdPeruslohkolista");
  QApplication::processEvents();
  QWidget* tunnukset = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == u"frmPeruslohkolista" && w->isVisible()) tunnukset = w;
  ASSERT_NE(tunnukset, nullptr);
  EXPECT_EQ(tunnukset->windowTitle(), QStringLiteral("Lohkojen tunnukset"));
  tarkistaIkkuna(QStringLiteral("lohkojen-tunnukset"), tunnukset);
  const QRect kehys = tunnukset->frameGeometry();
  EXPECT_TRUE(tyoalue.contains(kehys));
  EXPECT_FALSE(kehys.intersects(valikot)) << "over the menu bar";
  EXPECT_FALSE(kehys.intersects(listaRuudulla)) << "over the parcel list";
  EXPECT_TRUE(suljeNapilla(tunnukset));
  EXPECT_FALSE(tunnukset->isVisible());
}

// With the plan closed: the start window, its buttons and the main window's
// menus, each window they open with its own commands. Closing the program
// and the web page are left out.
TEST_F(Ikkunat, StartWindowAndMainMenus) {
  test::MessageScript viestit;
  viestit.acceptAll();
  ikkuna()->cmdSulje_Click();
  QApplication::processEvents();
  ASSERT_EQ(frmLannoitus::nykyinen(), nullptr);
  tarkistaIkkuna(QStringLiteral("aloitus"), ohjelma.get());
  frmAloitus* aloitus = ohjelma->aloitus();
  ASSERT_NE(aloitus, nullptr);
  for (int i : {frmAloitus::Avaa, frmAloitus::Varmuuskopio, frmAloitus::Uusi, frmAloitus::Yllapito,
                frmAloitus::Ohje, frmAloitus::Versio}) {
    const QString otsikko = QStringLiteral("aloitus-%1").arg(i);
    avaa(
        otsikko, [&] { aloitus->painikettaPainettu(i); },
        [&](QWidget* d) { komennot(d, otsikko); });
    if (frmLannoitus* w = frmLannoitus::nykyinen()) w->cmdSulje_Click();
  }
  for (const char* nimi :
       {"mnuSuunnitelmalista", "mnuUusi", "mnuAvaa", "mnuLannoitehinnat", "mnuLannoitevalikoima",
        "mnuNelislaskin", "mnuRivilaskin", "mnuOhjeenKaytto", "mnuOjelmanOhje", "mnuTietoja_1"}) {
    QAction* a = ohjelma->komento(QLatin1String(nimi));
    ASSERT_NE(a, nullptr) << nimi;
    if (!a->isEnabled()) continue;
    const QString otsikko = QString::fromLatin1(nimi);
    avaa(
        otsikko, [a] { a->trigger(); }, [&](QWidget* d) { komennot(d, otsikko); });
    if (frmLannoitus* w = frmLannoitus::nykyinen()) w->cmdSulje_Click();
  }
}

// The first run, with no size saved: the main window grows to hold the plan
// window as far as the screen lets it, and a window narrower than the plan
// window's panes scrolls them sideways, so that its last buttons are reached.
TEST(EnsimmainenKaynnistys, TheMainWindowHoldsThePlanWindowElseItScrolls) {
  frmLannoitus::kytkennat() = {};
  test::ReportPlan plan;
  test::TempProgramFolder folder;
  asetaOhjelmakansio(gOhjelmanAsetukset, folder.path());
  const QString polku = folder.file(QStringLiteral("Mäkelän tila.s90"));
  ASSERT_TRUE(QFile::copy(plan.path(), polku));
  auto ohjelma = std::make_unique<Ohjelma>();
  ohjelma->avausikkunanKestoMs = 0;
  kytkeOhjelma(*ohjelma);
  ohjelma->paivitaKomennot();
  ASSERT_TRUE(ohjelma->kaynnista());
  ohjelma->show();
  QApplication::processEvents();
  const QSize alussa = ohjelma->size();
  test::MessageScript hiljaa;
  hiljaa.acceptAll();
  ASSERT_TRUE(ohjelma->kytkennat.avaaSuunnitelma(polku));
  QApplication::processEvents();
  frmLannoitus* suunnitelma = frmLannoitus::nykyinen();
  ASSERT_NE(suunnitelma, nullptr);
  QWidget* alue = ohjelma->mdiAlue()->viewport();
  const auto nakyvissa = [&](const char* nimi) {
    auto* p = suunnitelma->findChild<QPushButton*>(QLatin1String(nimi));
    return p && QRect(QPoint(), alue->size()).contains(QRect(p->mapTo(alue, QPoint()), p->size()));
  };
  const QRect tyoalue = ohjelma->screen()->availableGeometry();
  EXPECT_GT(ohjelma->width(), alussa.width());
  EXPECT_TRUE(tyoalue.contains(ohjelma->frameGeometry()));
  auto* vaaka = suunnitelma->findChild<QScrollBar*>(QStringLiteral("scrlVaakavieritys"));
  ASSERT_NE(vaaka, nullptr);
  for (const char* nimi : {"cmdOhje", "cmdSulje", "cmdLopeta"})
    EXPECT_TRUE(nakyvissa(nimi) || (vaaka->isVisible() && vaaka->maximum() > 0)) << nimi;

  // Narrower than the panes, as a user may leave it.
  ohjelma->resize(640, 477);
  QApplication::processEvents();
  ASSERT_TRUE(vaaka->isVisible());
  EXPECT_TRUE(QRect(QPoint(), suunnitelma->size())
                  .contains(QRect(vaaka->mapTo(suunnitelma, QPoint()), vaaka->size())));
  EXPECT_TRUE(nakyvissa("cmdUusi"));
  vaaka->setValue(vaaka->maximum());
  QApplication::processEvents();
  for (const char* nimi : {"cmdOhje", "cmdSulje", "cmdLopeta"})
    EXPECT_TRUE(nakyvissa(nimi)) << nimi;
  // Wide enough again: no bar, nothing scrolled away.
  ohjelma->resize(tyoalue.size().shrunkBy(ohjelma->windowHandle()->frameMargins()));
  QApplication::processEvents();
  EXPECT_FALSE(vaaka->isVisible());
  EXPECT_TRUE(nakyvissa("cmdUusi"));
  EXPECT_TRUE(nakyvissa("cmdLopeta"));
  suunnitelma->parentWidget()->close();
  ohjelma.reset();
  frmLannoitus::kytkennat() = {};
  db::closeIdleConnections();
}

// Buttons and boxes lower or narrower than they need for their text: a
// window squeezed below what its layout asks for.
QStringList litistetyt(QWidget* ikkuna) {
  QStringList viat;
  for (QAbstractButton* b : ikkuna->findChildren<QAbstractButton*>()) {
    if (!b->isVisibleTo(ikkuna) || b->text().isEmpty()) continue;
    const QSize tarve = b->minimumSizeHint();
    if (b->height() < tarve.height() || b->width() < tarve.width())
      viat << QStringLiteral("%1 %2x%3 < %4x%5")
                  .arg(nimi(b))
                  .arg(b->width())
                  .arg(b->height())
                  .arg(tarve.width())
                  .arg(tarve.height());
  }
  return viat;
}

// A user's run that ended with the main window at a stored size (pixels):
// the next start restores it as the settings allow, then opens the plan.
class TallennettuKoko : public Ikkunat {
 protected:
  void SetUp() override {}  // each test starts with its own size
  void kaynnista(QSize koko) {
    // "RALVO2.INI": top, left, height and width in twips.
    QFile asetukset(folder.file(QStringLiteral("RALVO2.INI")));
    ASSERT_TRUE(asetukset.open(QIODevice::WriteOnly));
    asetukset.write(QStringLiteral("180\r\n180\r\n%1\r\n%2\r\n")
                        .arg(ui::pixelsToTwips(koko.height(), ui::Axis::Y))
                        .arg(ui::pixelsToTwips(koko.width(), ui::Axis::X))
                        .toLatin1());
    asetukset.close();
    kaynnistaOhjelma();
    ohjelma->show();
    QApplication::processEvents();
    alussa = ohjelma->size();
    avaaSuunnitelma();
    ASSERT_NE(frmLannoitus::nykyinen(), nullptr);
  }
  // The plan window whole: the main window grew as far as the screen lets
  // it, a bar scrolls only what the screen cannot hold, nothing is cut or
  // flattened.
  void suunnitelmaKokonaan() {
    frmLannoitus* suunnitelma = frmLannoitus::nykyinen();
    const QRect tyoalue = ohjelma->screen()->availableGeometry();
    const QSize taysi = tyoalue.size().shrunkBy(ohjelma->windowHandle()->frameMargins());
    EXPECT_TRUE(tyoalue.contains(ohjelma->frameGeometry()));
    auto* vaaka = suunnitelma->findChild<QScrollBar*>(QStringLiteral("scrlVaakavieritys"));
    auto* pysty = suunnitelma->findChild<QScrollBar*>(QStringLiteral("scrlPystyvieritys"));
    ASSERT_TRUE(vaaka && pysty);
    EXPECT_TRUE(!vaaka->isVisible() || ohjelma->width() == taysi.width())
        << ohjelma->width() << " of " << taysi.width();
    EXPECT_TRUE(!pysty->isEnabled() || ohjelma->height() == taysi.height())
        << ohjelma->height() << " of " << taysi.height();
    const QStringList viat = tarkista(ohjelma.get()) + litistetyt(suunnitelma);
    EXPECT_TRUE(viat.isEmpty()) << viat.join(QStringLiteral("\n  ")).toStdString();
  }
  // The map window's panel whole, its buttons and boxes never below their
  // text, scrolled where the window is lower than the panel.
  void karttaKokonaan(frmKartta* kartta) {
    QApplication::processEvents();
    QStringList viat = litistetyt(kartta);
    // A child of the main window, closed by the main window's means.
    for (const QString& v : tarkista(kartta))
      if (v != QLatin1String("ikkunaa ei voi sulkea")) viat << v;
    EXPECT_TRUE(viat.isEmpty()) << viat.join(QStringLiteral("\n  ")).toStdString();
  }

  QSize alussa;
};

// Quitting from the start window stores 640 x 477; the next day's plan
// opened in a window of that size was cut and flattened.
TEST_F(TallennettuKoko, PlanOpensWholeAfterASmallStoredSize) {
  kaynnista(QSize(640, 477));
  EXPECT_EQ(alussa, QSize(640, 477));  // restored as stored
  suunnitelmaKokonaan();
}

// 1001 x 903 from a larger screen: on this one the height is beyond the
// screen and comes back as the installation's, 477.
TEST_F(TallennettuKoko, PlanOpensWholeAfterAStoredSizeOfALargerScreen) {
  kaynnista(QSize(1001, 903));
  EXPECT_EQ(alussa, QSize(1001, 477));
  suunnitelmaKokonaan();
}

// A main window made lower than the plan window (a small screen) scrolls
// the plan window's panes: the bookkeeping rows, "P-TASAUS" and the radio
// buttons keep their height, where they used to flatten to lines.
TEST_F(TallennettuKoko, ALowWindowScrollsThePlanWindowRatherThanFlatteningIt) {
  kaynnista(QSize(640, 477));
  ohjelma->resize(640, 477);
  QApplication::processEvents();
  frmLannoitus* suunnitelma = frmLannoitus::nykyinen();
  EXPECT_EQ(litistetyt(suunnitelma).join(QStringLiteral("\n  ")).toStdString(), "");
  auto* pysty = suunnitelma->findChild<QScrollBar*>(QStringLiteral("scrlPystyvieritys"));
  auto* oikea = suunnitelma->findChild<QWidget*>(QStringLiteral("picSisakehysOikea"));
  ASSERT_TRUE(pysty && oikea);
  ASSERT_TRUE(pysty->isEnabled());
  pysty->setValue(pysty->maximum());
  QApplication::processEvents();
  // The pane's foot in the window once scrolled to the end.
  EXPECT_LE(oikea->mapTo(suunnitelma, QPoint(0, oikea->height())).y(), suunnitelma->height());
}

// The map window opened in a main window left small, and the main window
// made small again under it: its panel's buttons keep their size.
TEST_F(TallennettuKoko, MapPanelWholeAfterASmallStoredSize) {
  kaynnista(QSize(640, 477));
  ohjelma->resize(640, 477);
  QApplication::processEvents();
  frmKartta* kartta = avaaKartta(0, 0, 300);
  ASSERT_NE(kartta, nullptr);
  EXPECT_GT(ohjelma->height(), 477);
  karttaKokonaan(kartta);
  ohjelma->resize(640, 477);
  QApplication::processEvents();
  EXPECT_EQ(litistetyt(kartta), QStringList());
  auto* paneeli = kartta->findChild<QScrollArea*>(QStringLiteral("picKehys"));
  ASSERT_NE(paneeli, nullptr);
  EXPECT_GT(paneeli->verticalScrollBar()->maximum(), 0);
}

// ---------------------------------------------------------------- placed beside
// The same tests run on the 1024 x 768 screen of this program and, in a
// test of their own, on a 1600 x 1000 one (wide-screen.json).

class Paikat : public Ikkunat {
 protected:
  // Each of the parts in sight beside the box, the box on the screen.
  static void ohi(const QRect& laatikko, const QRect& tyoalue,
                  const std::vector<std::pair<const char*, QRect>>& osat) {
    ASSERT_TRUE(laatikko.isValid()) << "no box";
    EXPECT_TRUE(tyoalue.contains(laatikko)) << test::rectText(laatikko);
    for (const auto& [nimi, r] : osat)
      EXPECT_FALSE(laatikko.intersects(r))
          << "the box " << test::rectText(laatikko) << " over " << nimi << " " << test::rectText(r);
  }
};

// The manure dialog's question on the needs its manure exceeds keeps off the
// figures it is about: the supply from manure, the need and the excess.
TEST_F(Paikat, ManureExcessQuestionBesideTheSupplyFigures) {
  gLantalajit = {test::lantatyyppi(104, "-", 0, 0, 0, 5, 800, true),
                 test::lantatyyppi(3, "Lampaan kuivikelanta", 3, 1, 4, 5, 800, true)};
  test::ShownBox laatikko(QStringLiteral("Ravinteen tarve ylittyy"),
                          [] { kuva(QStringLiteral("lanta-ylitys")); });
  std::vector<std::pair<const char*, QRect>> luvut;
  test::onNextModal([&](QWidget* d) {
    auto* f = qobject_cast<frmLanta*>(d);
    ASSERT_NE(f, nullptr);
    test::control<QListWidget>(f, QStringLiteral("lstLantalaji"))->setCurrentRow(1);
    test::control<QListWidget>(f, QStringLiteral("lstLevitystapa"))->setCurrentRow(1);
    test::control<QLineEdit>(f, QStringLiteral("txtMaara"))->selectAll();
    test::typeText(f, QStringLiteral("txtMaara"), QStringLiteral("20"));
    // Each row from its caption to its last figure.
    const std::pair<const char*, const char*> rivit[] = {{"Saanti lannasta, kg", "lblSaanti_2"},
                                                         {"Tarve ennen lantaa", "lblTarve_2"},
                                                         {"Ravinnetarpeen ylitys", "lblYlitys_2"}};
    for (const auto& [otsikko, viimeinen] : rivit) {
      const QLabel* o = nullptr;
      for (const QLabel* l : f->findChildren<QLabel*>())
        if (l->text() == QString::fromUtf8(otsikko)) o = l;
      ASSERT_NE(o, nullptr) << otsikko;
      luvut.emplace_back(
          otsikko,
          test::onScreen(o).united(test::onScreen(test::findControl(f, QLatin1String(viimeinen)))));
    }
    test::click(f, QStringLiteral("cmdOK"));
    f->Peruuta_Click();
  });
  AvaaLantalomake(Suunnitteluikkuna::Vilja, 80, 10, 50, 80, 10, 0);
  frmLanta::pura();
  ohi(laatikko.frame, laatikko.workArea, luvut);
}

// "Hyväksy" of the fertilizer choice asks on the chosen row: the question
// keeps off the rows.
TEST_F(Paikat, ChoiceConfirmationBesideTheRows) {
  test::MessageScript hiljaa;
  hiljaa.acceptAll();
  gLannoitevalinta = {};
  gLannoitevalinta.kasvi = QStringLiteral("vilja");
  gLannoitevalinta.N = 100;
  gLannoitevalinta.P = 10;
  gLannoitevalinta.K = 30;
  std::vector<std::pair<const char*, QRect>> rivit;
  QRect kehys, tyoalue;
  test::onNextModal([&](QWidget* d) {
    auto* f = qobject_cast<LannoitteenValinta*>(d);
    ASSERT_NE(f, nullptr);
    for (const auto& r : f->rivit)
      if (r.nimi->isVisible())
        rivit.emplace_back("a row", test::onScreen(r.nimi).united(test::onScreen(r.eroPros[2])));
    test::click(f, QStringLiteral("btn_valinta_0"));
    {
      test::ShownBox laatikko(QString(), [] { kuva(QStringLiteral("valinnan-vahvistus")); });
      test::click(f, QStringLiteral("OK"));
      kehys = laatikko.frame;
      tyoalue = laatikko.workArea;
    }
    if (f->isVisible()) test::click(f, QStringLiteral("Peruuta"));
  });
  LannoitteenValinta::NaytaLannoitteenValinta(100, 10, -1, ohjelma.get());
  LannoitteenValinta::pura();
  ASSERT_FALSE(rivit.empty());
  ohi(kehys, tyoalue, rivit);
}

// "Korjaa" on the berry plan, then the supplementary fertilizer's box: the
// choice of the application it goes with keeps off the grid that shows them.
// In the berry window: a need of N at the first application, typed and
// left, then its fertilizer named by hand ("Määrää": the first of the
// catalogue).
void ensimmainenMarjalannoite(QWidget* marjat) {
  auto* n = test::control<QLineEdit>(marjat, QStringLiteral("txt1kerta_0"));
  QFocusEvent sisaan(QEvent::FocusIn);
  QApplication::sendEvent(n, &sisaan);
  n->selectAll();
  test::typeText(marjat, QStringLiteral("txt1kerta_0"), QStringLiteral("40"));
  QFocusEvent pois(QEvent::FocusOut);
  QApplication::sendEvent(n, &pois);
  test::onNextModal([](QWidget* valinta) {
    test::onNextModal([](QWidget* d) {
      test::control<QComboBox>(d, QStringLiteral("lstKevatlannoite"))->setCurrentIndex(1);
      test::typeText(d, QStringLiteral("txtKevatmaara"), QStringLiteral("300"));
      test::click(d, QStringLiteral("cmdOK"));
    });
    test::click(valinta, QStringLiteral("cmdMaaraa"));
  });
  test::click(marjat, QStringLiteral("chkLannoite_0"));
}

TEST_F(Paikat, SupplementChoiceBesideTheBerryGrid) {
  test::MessageScript hiljaa;
  hiljaa.acceptAll();
  valitse(test::ReportPlan::kMarja);
  QRect valinta, ruudukko, tyoalue;
  QString otsikko;
  test::onNextModal([&](QWidget* marjat) {
    QApplication::processEvents();
    const QWidget* r = marjat->findChild<QWidget*>(QStringLiteral("picRuudukko"));
    ASSERT_NE(r, nullptr);
    ensimmainenMarjalannoite(marjat);
    test::onNextModal([&](QWidget* d) {
      QApplication::processEvents();
      otsikko = test::control<QGroupBox>(d, QStringLiteral("fraKehys"))->title();
      valinta = d->frameGeometry();
      tyoalue = d->screen()->availableGeometry();
      ruudukko = test::onScreen(r);
      kuva(QStringLiteral("marja-taydennys"));
      sulje(d);
    });
    test::click(marjat, QStringLiteral("chkTaydennyslannoite"));
    sulje(marjat);
  });
  painike("cmdLannoitusMuuta");
  ASSERT_EQ(otsikko, QStringLiteral("Täydennyslannoite annetaan:"))
      << hiljaa.texts().join(u'|').toStdString();
  ohi(valinta, tyoalue, {{"the grid", ruudukko}});
}

// The first link's question is about the map: it keeps off its figures.
TEST_F(Paikat, FirstLinkQuestionBesideTheFigures) {
  frmKartta* kartta = avaaKartta({{260, 260, 100}, {460, 200, 120}});
  ASSERT_NE(kartta, nullptr);
  cad::CanvasWidget* kangas = kartta->kangas();
  test::ShownBox laatikko(QStringLiteral("Liität ensimmäistä karttaa"),
                          [] { kuva(QStringLiteral("ensimmainen-liitos")); });
  kartta->findChild<QPushButton*>(QStringLiteral("cmdLiitaLohkoihin"))->click();
  QApplication::processEvents();
  ohi(laatikko.frame, laatikko.workArea,
      {{"the middle figure", ruudulla(kangas, 260, 260, 100)},
       {"the figure at the edge", ruudulla(kangas, 460, 200, 120)}});
  delete kartta;
}

// "Liitä / Ralvo" on a map whose parcels cover it: the link dialog waits
// while the user points the figures, so it covers none of them (over the
// map's side panel, disabled meanwhile), every figure in sight.
TEST_F(Paikat, LinkDialogLeavesEveryFigureInSight) {
  test::MessageScript viestit;
  viestit.acceptAll();
  std::vector<std::array<double, 3>> nelio;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) nelio.push_back({i * 200.0, j * 200.0, 200});
  frmKartta* kartta = avaaKartta(nelio);
  ASSERT_NE(kartta, nullptr);
  cad::CanvasWidget* kangas = kartta->kangas();
  QRect liitos, tyoalue;
  avaa(
      QStringLiteral("kartta-liita-paneelin-paalla"),
      [&] { kartta->findChild<QPushButton*>(QStringLiteral("cmdLiitaLohkoihin"))->click(); },
      [&](QWidget* d) {
        liitos = d->frameGeometry();
        tyoalue = d->screen()->availableGeometry();
      });
  std::vector<std::pair<const char*, QRect>> kuviot;
  for (const auto& n : nelio) kuviot.emplace_back("a figure", ruudulla(kangas, n[0], n[1], n[2]));
  ohi(liitos, tyoalue, kuviot);
  delete kartta;
}

// A session at a larger size leaves the start window toward the main
// window's far corner; the main window made 640 x 477 keeps it inside, its
// buttons ("Lopeta ohjelma" among them) in reach.
TEST_F(Paikat, StartWindowStaysInsideTheMainWindowMadeSmaller) {
  test::MessageScript hiljaa;
  hiljaa.acceptAll();
  ikkuna()->cmdSulje_Click();
  QApplication::processEvents();
  frmAloitus* aloitus = ohjelma->aloitus();
  // Back by the main menu's list where closing the plan did not bring it.
  if (!aloitus->naytetaanko()) ohjelma->komento(QStringLiteral("mnuSuunnitelmalista"))->trigger();
  ASSERT_TRUE(aloitus->naytetaanko());
  QWidget* alue = ohjelma->mdiAlue()->viewport();
  QWidget* ali = aloitus->ikkuna();
  ali->move(alue->width() - ali->width(), alue->height() - ali->height());
  ohjelma->resize(640, 477);
  QApplication::processEvents();
  kuva(QStringLiteral("aloitus-pieni"));
  const QRect nakyva(QPoint(), alue->size());
  EXPECT_TRUE(nakyva.contains(ali->geometry()))
      << test::rectText(ali->geometry()) << " in " << test::rectText(nakyva);
  for (QWidget* nappi : aloitus->findChildren<QToolButton*>()) {
    const QRect r(nappi->mapTo(alue, QPoint()), nappi->size());
    EXPECT_TRUE(nakyva.contains(r))
        << nappi->toolTip().toStdString() << " at " << test::rectText(r);
  }
}

// The quick plan lists every parcel of the plan window's list whole: the
// list of parcels to choose from is as wide as its longest row.
TEST_F(Paikat, QuickPlanListsParcelsWhole) {
  test::MessageScript hiljaa;
  hiljaa.acceptAll();
  QListWidget* vapaat = ikkuna()->lista();
  for (int i = 0; i < vapaat->count(); ++i)
    vapaat->item(i)->setText(vapaat->item(i)->text().replace(
        QStringLiteral("Ölkkylä"), QStringLiteral("Ölkkylän pohjoinen iso rantapelto")));
  bool nahty = false;
  test::onNextModal([&](QWidget* d) {
    auto* l = test::control<QListWidget>(d, QStringLiteral("lstKaikkiLohkot"));
    QApplication::processEvents();
    nahty = l->count() > 0;
    EXPECT_GE(l->viewport()->width(), l->sizeHintForColumn(0));
    EXPECT_EQ(l->horizontalScrollBar()->maximum(), 0);
    kuva(QStringLiteral("pikasuunnitelma"));
    d->close();
  });
  painike("cmdYhteinenLannoite");
  EXPECT_TRUE(nahty);
}

// ---------------------------------------------------------------- one rule
// Every box, choice and note stands by one rule: beside what it talks about,
// off the figures and fields the user needs, inside the screen. A table over
// the fertilizer choice of each crop window and of the quick plan, the note
// of a decimal rounded in a whole-number field, the map's result boxes and
// its deletion question, and a box of the lime window, each reached as the
// user reaches it. Once more under openbox on an X server (CMakeLists.txt),
// which frames and places the windows as a user's desktop does.

// Where a box stood and what it had to leave in sight.
struct Sijoitus {
  QRect laatikko, tyoalue;
  std::vector<std::pair<std::string, QRect>> osat;
};

class Sijoitukset : public Paikat {
 protected:
  // A window just shown gets its frame and place from the window manager a
  // moment later (and a crop window grows to its rows): the user acts on it
  // once it stands.
  static void asettuu(const QWidget* w = nullptr) {
    QApplication::processEvents();
    // Until it has its frame and stands where it goes with it.
    if (w) {
      EXPECT_TRUE(test::waitFor([w] { return ui::standsAsPlaced(w); }))
          << luokka(w).toStdString() << " never settled";
    }
  }
  // Where the box stands once it is placed for its frame and its owner's.
  static void laatikko(Sijoitus& s, const QWidget* w) {
    asettuu(w);
    s.laatikko = w->frameGeometry();
    s.tyoalue = w->screen()->availableGeometry();
  }
  // The named controls of the window, each where it shows.
  static void osat(Sijoitus& s, QWidget* ikkuna, std::initializer_list<const char*> nimet) {
    for (const char* nimi : nimet) {
      const QWidget* w = test::findControl(ikkuna, QLatin1String(nimi));
      if (w && w->isVisible()) s.osat.emplace_back(nimi, test::onScreen(w));
    }
  }
  // The captions of the window with this text, each where it shows.
  static void otsikot(Sijoitus& s, QWidget* ikkuna, std::initializer_list<const char*> tekstit) {
    for (const char* teksti : tekstit)
      for (const QLabel* l : ikkuna->findChildren<QLabel*>())
        if (l->isVisible() && l->text() == QString::fromUtf8(teksti))
          s.osat.emplace_back(std::string("\"") + teksti + "\"", test::onScreen(l));
  }
  // The fertilizer choice that the click opens: where it stands and the
  // window's parts then, cancelled.
  static void valinta(Sijoitus& s, const QString& kuvanNimi, const std::function<void()>& klikkaa,
                      const std::function<void(Sijoitus&)>& ohitettavat) {
    test::onNextModal([&](QWidget* d) {
      asettuu(d);
      if (qobject_cast<LannoitteenValinta*>(d)) {
        laatikko(s, d);
        ohitettavat(s);
        kuva(kuvanNimi);
      }
      sulje(d);
    });
    klikkaa();
  }
  // The note of the field after the text typed into it.
  static void huomautus(Sijoitus& s, QWidget* ikkuna, const char* kentta, const QString& teksti,
                        const QString& kuvanNimi) {
    auto* e = test::control<QLineEdit>(ikkuna, QLatin1String(kentta));
    if (!e) return;
    e->setFocus();
    e->selectAll();
    test::typeText(ikkuna, QLatin1String(kentta), teksti);
    QApplication::processEvents();
    if (const QLabel* note = ui::keyNote(e); note && note->isVisible()) {
      laatikko(s, note);
      s.osat.emplace_back(kentta, test::onScreen(e));
      kuva(kuvanNimi);
    }
  }
  // The crop window of the parcel by "Korjaa", `sisalla` run in it, then
  // cancelled.
  void korjaa(int lohko, const std::function<void(QWidget*)>& sisalla) {
    valitse(lohko);
    test::onNextModal([&](QWidget* w) {
      asettuu(w);
      sisalla(w);
      sulje(w);
    });
    painike("cmdLannoitusMuuta");
  }
  // The result dialog of the map: where it stands, then closed.
  static void tuloksesta(Sijoitus& s, const QString& kuvanNimi,
                         const std::function<void()>& komento, const char* sulkija) {
    QTimer ajastin;
    QObject::connect(&ajastin, &QTimer::timeout, [&] {
      frmTulos* t = frmTulos::tulos();
      if (!t->isVisible()) return;
      ajastin.stop();
      asettuu(t);
      laatikko(s, t);
      kuva(kuvanNimi);
      t->findChild<QPushButton*>(QLatin1String(sulkija))->click();
    });
    ajastin.start(5);
    komento();
    ajastin.stop();
  }
  // A line of the map on the screen, as the pixels it covers.
  static QRect jana(cad::CanvasWidget* kangas, QPointF a, QPointF b) {
    return QRect(kangas->mapToGlobal(kangas->toScreen(a).toPoint()),
                 kangas->mapToGlobal(kangas->toScreen(b).toPoint()))
        .normalized()
        .adjusted(0, -1, 0, 1);
  }
};

TEST_F(Sijoitukset, EachBoxChoiceAndNoteKeepsOffWhatItIsAbout) {
  test::MessageScript hiljaa;
  hiljaa.acceptAll();
  using P = test::ReportPlan;
  // The amounts of the first application given again, which empties its
  // fertilizer, and its box ticked: the choice opens.
  const auto ensimmainenKerta = [](QWidget* w) {
    auto* n = test::control<QLineEdit>(w, QStringLiteral("txt1kerta_0"));
    QFocusEvent sisaan(QEvent::FocusIn);
    QApplication::sendEvent(n, &sisaan);
    n->selectAll();
    test::typeText(w, QStringLiteral("txt1kerta_0"), QStringLiteral("40"));
    QFocusEvent pois(QEvent::FocusOut);
    QApplication::sendEvent(n, &pois);
    test::click(w, QStringLiteral("chkLannoite_0"));
  };
  // The cereal plan's crop chosen in the list (the fixture stores its name
  // only).
  const auto kasvi = [](QWidget* w, const char* lista, const char* nimi) {
    auto* l = test::control<QListWidget>(w, QLatin1String(lista));
    const QList<QListWidgetItem*> rivit = l->findItems(QString::fromUtf8(nimi), Qt::MatchExactly);
    ASSERT_FALSE(rivit.isEmpty()) << nimi;
    l->setCurrentItem(rivit.front());
    QApplication::processEvents();
  };
  const auto kaura = [&](QWidget* w) { kasvi(w, "KasviList", "Kaura"); };
  // A ticked fertilizer box unticked and ticked again.
  const auto uudelleen = [](QWidget* w, const char* ruutu) {
    auto* r = test::control<QAbstractButton>(w, QLatin1String(ruutu));
    if (r->isChecked()) r->click();
    r->click();
  };
  const std::pair<const char*, std::function<void(Sijoitus&)>> tapaukset[] = {
      {"the cereal window's fertilizer choice",
       [&](Sijoitus& s) {
         korjaa(P::kKevatvilja, [&](QWidget* w) {
           kaura(w);
           valinta(
               s, QStringLiteral("sijoitus-vilja-valinta"), [&] { uudelleen(w, "chkLannoite"); },
               [&](Sijoitus& s) {
                 osat(s, w,
                      {"TotN", "TotP", "TotK", "lblEuN", "lblEuP", "lblSaanti_0", "lblSaanti_2",
                       "lblEuSaanti_0"});
               });
         });
       }},
      {"the grassland window's fertilizer choice",
       [&](Sijoitus& s) {
         korjaa(P::kNurmi2, [&](QWidget* w) {
           valinta(
               s, QStringLiteral("sijoitus-nurmi-valinta"), [&] { ensimmainenKerta(w); },
               [&](Sijoitus& s) {
                 osat(s, w,
                      {"lbl1tarve_0", "txt1kerta_2", "lbl3tarve_0", "txt3kerta_2", "lblTarveYht_0",
                       "lblTarveYht_2", "lblEuTarveYht_1", "lblSaantiYht_0", "lblSaantiYht_2",
                       "lblEuSaantiYht_1"});
               });
         });
       }},
      {"the berry window's fertilizer choice",
       [&](Sijoitus& s) {
         korjaa(P::kMarja, [&](QWidget* w) {
           valinta(
               s, QStringLiteral("sijoitus-marja-valinta"), [&] { ensimmainenKerta(w); },
               [&](Sijoitus& s) {
                 osat(s, w,
                      {"lbl1tarve_0", "txt1kerta_2", "lbl3tarve_0", "txt3kerta_2", "chkLannoite_0",
                       "lblTarveYht_0", "lblTarveYht_2", "lblSaantiYht_0", "lblSaantiYht_2",
                       "lblYmpLanta_0", "lblLanta_2"});
                 otsikot(s, w, {"Ympäristötuen raja", "Saanti (lanta, lannoite, hivenet)"});
               });
         });
       }},
      {"the other crops window's fertilizer choice",
       [&](Sijoitus& s) {
         korjaa(P::kMuut, [&](QWidget* w) {
           kasvi(w, "lstKasvi", "Ruokaperuna");
           test::control<QTabWidget>(w, QStringLiteral("SSTab1"))->setCurrentIndex(1);
           asettuu(w);
           valinta(
               s, QStringLiteral("sijoitus-muut-valinta"), [&] { uudelleen(w, "chkLannoite"); },
               [&](Sijoitus& s) {
                 osat(s, w,
                      {"lblSaanti_0", "lblSaanti_2", "lblEuSaanti_1", "txtSeurVuodenK",
                       "lblSeurVuodenEuP"});
                 otsikot(s, w, {"Saanti", "Seuraavan vuoden korjaus"});
               });
         });
       }},
      {"the quick plan's fertilizer choice",
       [&](Sijoitus& s) {
         test::onNextModal([&](QWidget* d) {
           asettuu(d);
           test::control<QListWidget>(d, QStringLiteral("lstKaikkiLohkot"))->selectAll();
           test::click(d, QStringLiteral("cmdLisaa"));
           test::control<QComboBox>(d, QStringLiteral("cmbKasvilaji"))->setCurrentIndex(0);
           test::typeText(d, QStringLiteral("txtNTarve"), QStringLiteral("90"));
           valinta(
               s, QStringLiteral("sijoitus-pika-valinta"),
               [&] { test::click(d, QStringLiteral("cmdHae")); },
               [&](Sijoitus& s) {
                 osat(s, d, {"txtNTarve", "lblLannoite"});
                 otsikot(s, d, {"N- tarve:"});
               });
           test::click(d, QStringLiteral("cmdSulje"));
         });
         painike("cmdYhteinenLannoite");
       }},
      {"the note of a decimal in the cereal window's amount to give",
       [&](Sijoitus& s) {
         korjaa(P::kKevatvilja, [&](QWidget* w) {
           kaura(w);
           huomautus(s, w, "TotN", QStringLiteral("25,5"),
                     QStringLiteral("sijoitus-vilja-huomautus"));
           osat(s, w,
                {"lblSaanti_0", "lblSaanti_1", "lblSaanti_2", "lblSaanti_3", "lblEuSaanti_0",
                 "lblEuSaanti_1"});
           otsikot(s, w, {"Saanti"});
         });
       }},
      {"the note of a decimal in \"Määrää lannoite\"",
       [&](Sijoitus& s) {
         korjaa(P::kKevatvilja, [&](QWidget* w) {
           kaura(w);
           test::onNextModal([&](QWidget* d) {
             asettuu(d);
             test::control<QComboBox>(d, QStringLiteral("lstKevatlannoite"))->setCurrentIndex(1);
             huomautus(s, d, "txtKevatmaara", QStringLiteral("300,5"),
                       QStringLiteral("sijoitus-maaraa-huomautus"));
             osat(s, d, {"lblKevatsaanti_0", "lblKevatsaanti_1", "lblKevatsaanti_2"});
             otsikot(s, d, {"N", "P", "K"});
             sulje(d);
           });
           uudelleen(w, "chk2Lannoite");
         });
       }},
      {"the map's distance of two points",
       [&](Sijoitus& s) {
         frmKartta* kartta = avaaKartta({{60, 360, 120}, {420, 360, 120}});
         ASSERT_NE(kartta, nullptr);
         cad::CanvasWidget* kangas = kartta->kangas();
         kartta->findChild<QTabWidget*>(QStringLiteral("tabToiminnot"))->setCurrentIndex(3);
         test::ScriptedCanvasInput syote;
         kartta->ocxKartta().setInputSource(&syote);
         syote.click(150, 300).click(450, 300).cancel();
         tuloksesta(
             s, QStringLiteral("sijoitus-kartta-etaisyys"),
             [&] { kartta->findChild<QPushButton*>(QStringLiteral("cmdArvioi_2"))->click(); },
             "cmdSulje");
         kartta->ocxKartta().setInputSource(kangas);
         s.osat = {{"the measured line", jana(kangas, {150, 300}, {450, 300})},
                   {"the left figure", ruudulla(kangas, 60, 360, 120)},
                   {"the right figure", ruudulla(kangas, 420, 360, 120)}};
         delete kartta;
       }},
      {"the map's box of a figure drawn",
       [&](Sijoitus& s) {
         frmKartta* kartta = avaaKartta(300, 250, 100);
         ASSERT_NE(kartta, nullptr);
         cad::CanvasWidget* kangas = kartta->kangas();
         test::ScriptedCanvasInput syote;
         kartta->ocxKartta().setInputSource(&syote);
         syote.click(50, 250).click(150, 250).click(150, 350).click(50, 350).cancel();
         tuloksesta(
             s, QStringLiteral("sijoitus-kartta-piirretty"),
             [&] { kartta->findChild<QPushButton*>(QStringLiteral("cmdKuvio_0"))->click(); },
             "cmdHylkaa");
         kartta->ocxKartta().setInputSource(kangas);
         s.osat = {{"the figure drawn", ruudulla(kangas, 50, 250, 100)},
                   {"the second figure", ruudulla(kangas, 300, 250, 100)}};
         delete kartta;
       }},
      {"the map's question on deleting a parcel",
       [&](Sijoitus& s) {
         frmKartta* kartta = avaaKartta({{200, 240, 120}, {460, 240, 120}});
         ASSERT_NE(kartta, nullptr);
         kartta->findChild<QTabWidget*>(QStringLiteral("tabToiminnot"))->setCurrentIndex(1);
         // The map made large, without its side panel, where the box would
         // stand beside it.
         kartta->MuutaNaytonKoko(QStringLiteral("suuri"));
         QApplication::processEvents();
         cad::CanvasWidget* kangas = kartta->kangas();
         test::ScriptedCanvasInput syote;
         kartta->ocxKartta().setInputSource(&syote);
         syote.click(260, 300).cancel();
         {
           test::ShownBox kysymys(QStringLiteral("Poistetaanko tämä lohko?"),
                                  [] { kuva(QStringLiteral("sijoitus-kartta-poisto")); });
           kartta->findChild<QPushButton*>(QStringLiteral("cmdEditoi_1"))->click();
           s.laatikko = kysymys.frame;
           s.tyoalue = kysymys.workArea;
         }
         kartta->ocxKartta().setInputSource(kangas);
         s.osat = {{"the parcel asked about", ruudulla(kangas, 200, 240, 120)},
                   {"the neighbouring parcel", ruudulla(kangas, 460, 240, 120)}};
         delete kartta;
       }},
      {"a box of the map window with no place of its own",
       [&](Sijoitus& s) {
         frmKartta* kartta = avaaKartta(100, 290, 120);
         ASSERT_NE(kartta, nullptr);
         cad::CanvasWidget* kangas = kartta->kangas();
         {
           test::ShownBox laatikko(QStringLiteral("Yhtään poistettavaa kohdetta"),
                                   [] { kuva(QStringLiteral("sijoitus-kartta-tyhjenna")); });
           kartta->findChild<QPushButton*>(QStringLiteral("cmdPoistaKerrokset"))->click();
           s.laatikko = laatikko.frame;
           s.tyoalue = laatikko.workArea;
         }
         s.osat = {{"the figure in the map's middle", ruudulla(kangas, 100, 290, 120)}};
         delete kartta;
       }},
      {"the balance of \"Tase\" on a planned parcel",
       [&](Sijoitus& s) {
         valitse(P::kKevatvilja);
         QListWidget* lista = ikkuna()->lista();
         test::ShownBox tase(QStringLiteral("Tunnus / nimi / siirtyvät"),
                             [] { kuva(QStringLiteral("sijoitus-tase")); });
         // The year's question, when the parcel's plan makes one.
         test::onNextWindow(QStringLiteral("frmMistaLannoiteLuetaan"), [](QWidget* d) {
           asettuu(d);
           test::click(d, QStringLiteral("cmdHyvaksy"));
         });
         painike("cmdTase");
         s.laatikko = tase.frame;
         s.tyoalue = tase.workArea;
         for (const QListWidgetItem* r : lista->selectedItems())
           s.osat.emplace_back(
               "the parcel's row",
               QRect(lista->viewport()->mapToGlobal(lista->visualItemRect(r).topLeft()),
                     lista->visualItemRect(r).size()));
       }},
      {"the parcel card's box on a humus that does not suit the soil, after a lab transfer",
       [&](Sijoitus& s) {
         // A sample of a mould soil said to be of mean humus.
         const QString tiedosto = folder.file(QStringLiteral("analtul.dat"));
         {
           QFile f(tiedosto);
           ASSERT_TRUE(f.open(QIODevice::WriteOnly));
           f.write(
               "&1\r\n&:Laboratorio\r\n&:Tie 1\r\n&:50100 Mikkeli\r\n&5\r\n&6\r\n&7\r\n"
               "&8\r\n&9\r\n&:Tilaaja\r\n"
               "%;NRO;TUNNISTE;PIMAAL;MULTAV;PIpH;VL/PIpH;P;VL/P;K;VL/K;Ca;VL/Ca;Mg;VL/Mg\r\n"
               "#;1;Lohko 1;Mm;m;6,3;5;12,5;4;180;4;2100;5;350;4\r\n");
         }
         valitse(P::kEiSuunnitelmaa);
         test::ShownBox humus(QStringLiteral("Multavuuden ja maalajin välillä on ristiriita"),
                              [] { kuva(QStringLiteral("sijoitus-multavuus")); });
         test::onNextModal([&](QWidget* kortti) {
           asettuu(kortti);
           test::onNextModal([&](QWidget* d) {
             asettuu(d);
             ASSERT_TRUE(frmVilPalvelu::ikkuna().LueAnaltulLista(tiedosto));
             auto* l = test::control<QListWidget>(d, QStringLiteral("lstNaytteet"));
             ASSERT_GT(l->count(), 0);
             l->setCurrentRow(0);
             test::click(d, QStringLiteral("cmdSiirra"));
           });
           test::click(kortti, QStringLiteral("cmdHae"));
           asettuu(kortti);
           test::click(kortti, QStringLiteral("cmdOK"));
           osat(s, kortti, {"Maalaji", "Multavuus"});
           sulje(kortti);
         });
         painike("cmdMuutaVapaa");
         s.laatikko = humus.frame;
         s.tyoalue = humus.workArea;
       }},
      {"the lime window's box on a soil without a lime factor",
       [&](Sijoitus& s) {
         test::rawSql(polku, QStringLiteral("UPDATE LOHKOT SET Maalaji = 'HtS, hietasavi', "
                                            "Multavuus = '-', MaalEtuliite = '-', pHarvo = '5.6' "
                                            "WHERE keyLohko = %1")
                                 .arg(int(P::kKevatvilja)));
         ikkuna()->cmdSulje_Click();
         QApplication::processEvents();
         avaaSuunnitelma();
         valitse(P::kKevatvilja);
         test::ShownBox laatikot(QStringLiteral("Ohjelma ei löydä oikeaa kalkitusmäärää"),
                                 [] { kuva(QStringLiteral("sijoitus-kalkki")); });
         test::onNextModal([&](QWidget* d) {
           asettuu(d);
           // The target typed, then a product chosen: the amount is worked out.
           test::typeText(d, QStringLiteral("txtTavoitepH"), QStringLiteral("6,4"));
           if (!laatikot.frame.isValid()) {
             auto* lista = test::control<QListWidget>(d, QStringLiteral("lstKalkkilaji"));
             lista->setCurrentRow(1);
             test::clickAsUser(lista->viewport(), lista->visualItemRect(lista->item(1)).center());
           }
           osat(s, d,
                {"lblpHArvo", "lblMaalaji", "lblMultavuus", "txtTavoitepH", "lstKalkkilaji",
                 "txtTha", "txtYhteensa", "txtArvioituPH"});
           sulje(d);
         });
         painike("cmdKalkitus");
         s.laatikko = laatikot.frame;
         s.tyoalue = laatikot.workArea;
       }},
  };
  for (const auto& [nimi, aja] : tapaukset) {
    SCOPED_TRACE(nimi);
    Sijoitus s;
    aja(s);
    ASSERT_TRUE(s.laatikko.isValid())
        << nimi << ": not shown; " << hiljaa.texts().join(u'|').toStdString();
    EXPECT_TRUE(s.tyoalue.contains(s.laatikko))
        << nimi << " at " << test::rectText(s.laatikko) << " beyond the screen "
        << test::rectText(s.tyoalue);
    EXPECT_FALSE(s.osat.empty()) << nimi;
    for (const auto& [osa, r] : s.osat)
      EXPECT_FALSE(s.laatikko.intersects(r)) << nimi << " at " << test::rectText(s.laatikko)
                                             << " over " << osa << " " << test::rectText(r);
  }
}

// ---------------------------------------------------------------- every window
// Every window and dialog of the program, each opened as a user opens it
// from the plan window or the main window, at 1024 x 768, and checked as
// above: its frame on the screen, each visible control inside it, texts,
// list rows and chosen fertilizers' figures whole. A row names the classes
// of the windows it opens; EveryWindowClassHasARow finds each window class
// of the sources here, so a new window joins the table.

class JokainenIkkuna;

struct Reitti {
  const char* nimi;
  std::vector<const char*> luokat;  // the window classes the row opens
  std::function<void(JokainenIkkuna&)> avaa;
};

class JokainenIkkuna : public Ikkunat, public ::testing::WithParamInterface<int> {
 public:
  static const std::vector<Reitti>& reitit();
  // Window classes that no row opens yet, each with the test that checks it.
  static const std::map<QString, const char*>& muualla();

  void painikkeella(int lohko, const char* painike) {
    valitse(lohko);
    const QString nimi = QString::fromLatin1(painike);
    avaa(
        nimi, [&] { this->painike(painike); }, [&](QWidget* d) { komennot(d, nimi); });
  }
  void valikosta(int lohko, const char* komento) {
    QAction* a = nullptr;
    if (lohko == 0) {
      ikkuna()->cmdSulje_Click();
      QApplication::processEvents();
      a = ohjelma->komento(QLatin1String(komento));
    } else {
      valitse(lohko);
      a = valikko(komento);
    }
    ASSERT_NE(a, nullptr) << komento;
    const QString nimi = QString::fromLatin1(komento);
    avaa(
        nimi, [a] { a->trigger(); }, [&](QWidget* d) { komennot(d, nimi); });
  }
  // "Tulosta" -> "Muut tulosteet" on the first parcel, a print chosen.
  void muistaTulosteista(const char* optio, const std::function<void(QWidget*)>& sitten) {
    valitse(test::ReportPlan::kKevatvilja);
    avaa(
        QStringLiteral("tulostus"), [&] { painike("cmdPainike_2"); },
        [&](QWidget* d) {
          test::control<QTabWidget>(d, QStringLiteral("tabTulosteet"))->setCurrentIndex(1);
          test::click(d, QLatin1String(optio));
          sitten(d);
        });
  }
  // A button of the plan window's bookkeeping, its tab turned to first.
  void kirjanpidosta(int lohko, const char* painike) {
    valitse(lohko);
    auto* p = ikkuna()->findChild<QPushButton*>(QLatin1String(painike));
    ASSERT_NE(p, nullptr) << painike;
    naytaSivut(p);
    const QString nimi = QString::fromLatin1(painike);
    avaa(
        nimi, [p] { p->click(); }, [&](QWidget* d) { komennot(d, nimi); });
  }
  // A button of the start window, the plan of its list chosen.
  void aloituksesta(int painike) {
    ikkuna()->cmdSulje_Click();
    QApplication::processEvents();
    frmAloitus* aloitus = ohjelma->aloitus();
    ASSERT_NE(aloitus, nullptr);
    if (!aloitus->naytetaanko()) ohjelma->komento(QStringLiteral("mnuSuunnitelmalista"))->trigger();
    ASSERT_TRUE(aloitus->naytetaanko());
    // The plan in the start window's list, as a plan made by the program is.
    ASSERT_TRUE(LisaaSuunnitelmaListaan(QStringLiteral("Mäkelän tila"), polku));
    ASSERT_TRUE(aloitus->TaytaSuunnitelmalista());
    avaa(QStringLiteral("aloitus-%1").arg(painike), [&] { aloitus->painikettaPainettu(painike); });
  }
  // A button of the map window over the farm's map.
  void kartalta(const char* painike, const std::function<void(frmKartta*)>& ennen = {}) {
    frmKartta* kartta = avaaKartta(0, 0, 300);
    ASSERT_NE(kartta, nullptr);
    if (ennen) ennen(kartta);
    auto* p = kartta->findChild<QPushButton*>(QLatin1String(painike));
    ASSERT_NE(p, nullptr) << painike;
    naytaSivut(p);
    avaa(QString::fromLatin1(painike), [p] { p->click(); });
    delete kartta;
  }
  // The program started again after a run that stored this geometry of its
  // main window (pixels) in "RALVO2.INI", the plan opened in it or not.
  void tallennetullaKoolla(const QRect& r, bool suunnitelma = true) {
    if (frmLannoitus* w = ikkuna()) w->parentWidget()->close();
    ohjelma.reset();
    db::closeIdleConnections();
    QFile::remove(polku);
    QFile asetukset(folder.file(QStringLiteral("RALVO2.INI")));
    ASSERT_TRUE(asetukset.open(QIODevice::WriteOnly | QIODevice::Truncate));
    asetukset.write(QStringLiteral("%1\r\n%2\r\n%3\r\n%4\r\n")
                        .arg(ui::pixelsToTwips(r.y(), ui::Axis::Y))
                        .arg(ui::pixelsToTwips(r.x(), ui::Axis::X))
                        .arg(ui::pixelsToTwips(r.height(), ui::Axis::Y))
                        .arg(ui::pixelsToTwips(r.width(), ui::Axis::X))
                        .toLatin1());
    asetukset.close();
    kaynnistaOhjelma();
    ohjelma->show();
    QApplication::processEvents();
    if (!suunnitelma) return;
    avaaSuunnitelma();
    ASSERT_NE(ikkuna(), nullptr);
  }
  // The tab pages that hold the control, turned to as a user does.
  static void naytaSivut(QWidget* w) {
    for (QWidget* a = w; a && a->parentWidget(); a = a->parentWidget())
      if (auto* pino = qobject_cast<QStackedWidget*>(a->parentWidget()))
        if (auto* t = qobject_cast<QTabWidget*>(pino->parentWidget())) t->setCurrentWidget(a);
    QApplication::processEvents();
  }

 protected:
  // A file of a laboratory whose name, address and line 10 are long, with
  // samples and one line of another field count.
  QString analtul() const {
    const QString polku = folder.file(QStringLiteral("analtul.dat"));
    QFile f(polku);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "&1\r\n&:Maatalouden viljavuuspalvelu ja ympäristölaboratorio, maaperän ja "
        "rehujen analyysit, Etelä-Savon toimipiste\r\n&:Laboratoriontie 12 B, "
        "PL 345, Teollisuusalue Pohjoinen\r\n&:50100 Mikkeli, puh. 010 123 4567, "
        "asiakaspalvelu@example.invalid\r\n&5\r\n&6\r\n&7\r\n&8\r\n&9\r\n&:Tilaaja: "
        "Mäkelän tila, Mäkeläntie 100, 50600 Mikkeli. Näytteet otettu 12.10.2025, "
        "analysoitu 3.11.2025, viljavuusluokitus 2025 ohjeiden mukaan\r\n"
        "%;NRO;TUNNISTE;PIMAAL;MULTAV;PIpH;VL/PIpH;P;VL/P;K;VL/K;Ca;VL/Ca;Mg;VL/Mg\r\n");
    for (int i = 1; i <= 21; ++i)
      f.write(QStringLiteral("#;%1;Lohko %1;hkHtS;m;6,3;5;12,5;4;180;4;2100;5;350;4\r\n")
                  .arg(i)
                  .toUtf8());
    f.write("#;22;Lähde; pelto;hkHtS;m;6,3;5;12,5;4;180;4;2100;5;350;4\r\n");
    return polku;
  }
  // The index of the catalogue's fertilizer of that name; the second one
  // renamed so when the catalogue has none.
  static int lannoite(const QString& nimi, const QString& npk) {
    for (size_t i = 1; i < gLannoitteet.size(); ++i)
      if (gLannoitteet[i].nimi.str().trimmed() == nimi) return int(i);
    gLannoitteet[1].nimi = nimi;
    gLannoitteet[1].NPK = npk;
    return 1;
  }
};

// A button of the plan window on the parcel, and every command of the
// window it opens.
Reitti painikeRivi(const char* nimi, int lohko, const char* painike,
                   std::vector<const char*> luokat) {
  return {nimi, std::move(luokat), [=](JokainenIkkuna& t) { t.painikkeella(lohko, painike); }};
}
// The same by a menu command of the plan window, or of the main window
// (lohko 0: with the plan closed).
Reitti valikkoRivi(const char* nimi, int lohko, const char* komento,
                   std::vector<const char*> luokat) {
  return {nimi, std::move(luokat), [=](JokainenIkkuna& t) { t.valikosta(lohko, komento); }};
}

// A button of the plan window's bookkeeping on the parcel.
Reitti kirjanpitoRivi(const char* nimi, int lohko, const char* painike,
                      std::vector<const char*> luokat) {
  return {nimi, std::move(luokat), [=](JokainenIkkuna& t) { t.kirjanpidosta(lohko, painike); }};
}
// A button of the start window (frmAloitus::Painike).
Reitti aloitusRivi(const char* nimi, int painike, std::vector<const char*> luokat) {
  return {nimi, std::move(luokat), [=](JokainenIkkuna& t) { t.aloituksesta(painike); }};
}
// A button of the map window.
Reitti karttaRivi(const char* nimi, const char* painike, std::vector<const char*> luokat) {
  return {nimi, std::move(luokat), [=](JokainenIkkuna& t) { t.kartalta(painike); }};
}

// The row after a run that stored the main window's geometry (pixels).
Reitti tallennetunJalkeen(const char* nimi, QRect koko, Reitti r) {
  return {nimi, r.luokat, [koko, avaa = r.avaa](JokainenIkkuna& t) {
            t.tallennetullaKoolla(koko);
            avaa(t);
          }};
}

const std::vector<Reitti>& JokainenIkkuna::reitit() {
  using P = test::ReportPlan;
  // The plan window's button on the parcel (its tab page shown first), then
  // each control named of the window it opens clicked in turn.
  const auto ikkunasta = [](const char* nimi, int lohko, const char* painike,
                            std::vector<const char*> ohjaimet, std::vector<const char*> luokat,
                            std::function<void(QWidget*)> ensin = {}) -> Reitti {
    return {nimi, std::move(luokat), [=](JokainenIkkuna& t) {
              t.valitse(lohko);
              auto* p = t.ikkuna()->findChild<QPushButton*>(QLatin1String(painike));
              ASSERT_NE(p, nullptr) << painike;
              for (QWidget* w = p; w; w = w->parentWidget())
                if (auto* v = qobject_cast<QTabWidget*>(
                        w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
                    v && v->indexOf(w) >= 0)
                  v->setCurrentWidget(w);
              t.avaa(
                  QString::fromLatin1(nimi), [&] { p->click(); },
                  [&](QWidget* d) {
                    if (ensin) ensin(d);
                    for (const char* o : ohjaimet) {
                      // By its name, else by its text.
                      QAbstractButton* b = d->findChild<QAbstractButton*>(QLatin1String(o));
                      for (QAbstractButton* c : d->findChildren<QAbstractButton*>())
                        if (!b && c->text().trimmed() == QString::fromUtf8(o)) b = c;
                      ASSERT_NE(b, nullptr) << o;
                      t.avaa(QString::fromUtf8(o), [&] { b->click(); });
                    }
                  });
            }};
  };
  static const std::vector<Reitti> r{
      // "Tulosta" -> "Muut tulosteet" -> "Lomake 102 B" -> "Täytä lomake".
      {"Lomake102b",
       {"frmTulostus", "frm102b"},
       [](JokainenIkkuna& t) {
         t.muistaTulosteista("optTulostettavatLohkot_9", [&](QWidget* d) {
           t.avaa(QStringLiteral("109-row1"),
                  [&] { test::click(d, QStringLiteral("cmdTayta102b")); });
         });
       }},
      // The parcel card's "Tiedot levyltä", a file read.
      {"LabImport",
       {"Viljavuuskortti", "frmVilPalvelu"},
       [](JokainenIkkuna& t) {
         const QString tiedosto = t.analtul();
         t.valitse(P::kEiSuunnitelmaa);
         t.avaa(
             QStringLiteral("kortti"), [&] { t.painike("cmdMuutaVapaa"); },
             [&](QWidget* kortti) {
               t.avaa(
                   QStringLiteral("viljavuustiedot"),
                   [&] { test::click(kortti, QStringLiteral("cmdHae")); },
                   [&](QWidget* d) {
                     ASSERT_TRUE(frmVilPalvelu::ikkuna().LueAnaltulLista(tiedosto));
                     tarkistaIkkuna(QStringLiteral("109-row2"), d);
                   });
             });
       }},
      // Every parcel moved, a crop, N, "Hae lannoite" and "> ja X".
      {"QuickPlan",
       {"frmYhteinenLannoite", "LannoitteenValinta"},
       [](JokainenIkkuna& t) {
         t.avaa(
             QStringLiteral("pikasuunnitelma"), [&] { t.painike("cmdYhteinenLannoite"); },
             [&](QWidget* d) {
               test::control<QListWidget>(d, QStringLiteral("lstKaikkiLohkot"))->selectAll();
               test::click(d, QStringLiteral("cmdLisaa"));
               test::control<QComboBox>(d, QStringLiteral("cmbKasvilaji"))->setCurrentIndex(0);
               test::typeText(d, QStringLiteral("txtNTarve"), QStringLiteral("90"));
               t.avaa(
                   QStringLiteral("pikasuunnitelma-valinta"),
                   [&] { test::click(d, QStringLiteral("cmdHae")); },
                   [](QWidget* v) {
                     test::click(v, QStringLiteral("btn_valinta_0"));
                     test::click(v, QStringLiteral("OK"));
                   });
               test::click(d, QStringLiteral("cmdSiirraValmiisiin1"));
               QApplication::processEvents();
               EXPECT_GT(
                   test::control<QListWidget>(d, QStringLiteral("lstSuunnitellutLohkot"))->count(),
                   0);
               tarkistaIkkuna(QStringLiteral("109-row3"), d);
               // Closed unprinted.
               test::MessageScript ei;
               ei.then(ui::No);
               test::click(d, QStringLiteral("cmdSulje"));
             });
       }},
      // A grass plan of three cuts by "Korjaa" (its chosen fertilizer's
      // line: NurmetIkkuna.AChosenFertilizersFiguresShowWhenItsNameIsCut).
      painikeRivi("GrassThreeCuts", P::kNurmi3, "cmdLannoitusMuuta",
                  {"Calculator", "RajoitaLan", "frmKasvinsuojelu", "frmKierto", "frmMallit",
                   "frmMuistio", "frmNTarkennus", "frmNayte", "frmNurmet", "frmSyyslannat"}),
      // The plan window's liming "Suunnittele" on a parcel without a lime plan.
      {"Liming",
       {"frmKalinValinta"},
       [](JokainenIkkuna& t) {
         // A lime of a name as long as the list takes.
         test::rawSql(gOhjelmanAsetukset.sYhteinenKanta,
                      QStringLiteral("INSERT INTO KALKKILAJIT (keyKalkkilaji, kalkkinimi, "
                                     "maaranKorjauskerroin) VALUES (90, "
                                     "'Rakeistettu dolomiittikalkki 2', 1.0)"));
         t.valitse(P::kKevatvilja);
         t.avaa(QStringLiteral("109-row5"), [&] { t.painike("cmdKalkitus"); });
       }},
      painikeRivi("ShowGrass", P::kNurmi2, "cmdLannoitusNayta", {"frmNaytaNurmi"}),
      painikeRivi("ShowOther", P::kMuut, "cmdLannoitusNayta", {"frmNaytaMuut"}),
      painikeRivi("ShowBerry", P::kMarja, "cmdLannoitusNayta", {"frmNaytaMarja"}),
      {"MainWindow",
       {"Ohjelma"},
       [](JokainenIkkuna& t) { tarkistaIkkuna(QStringLiteral("ohjelma"), t.ohjelma.get()); }},
      painikeRivi("cmdUusi", P::kKevatvilja, "cmdUusi", {"Viljavuuskortti", "frmVilPalvelu"}),
      painikeRivi("cmdMuutaVapaa", P::kEiSuunnitelmaa, "cmdMuutaVapaa",
                  {"Viljavuuskortti", "frmVilPalvelu"}),
      painikeRivi("cmdJaa", P::kEiSuunnitelmaa, "cmdJaa",
                  {"Calculator", "frmJaaLohko", "frmNayte"}),
      painikeRivi("cmdValitse", P::kKevatvilja, "cmdValitse", {"frmValitseLohkot"}),
      painikeRivi("cmdTase", P::kKevatvilja, "cmdTase", {"frmMistaLannoiteLuetaan"}),
      painikeRivi("cmdNaytaLohko", P::kKevatvilja, "cmdNaytaLohko", {"frmNayte"}),
      painikeRivi("cmdKierto", P::kKevatvilja, "cmdKierto",
                  {"frmKierronLohkot", "frmKierto", "frmKiertomerkinta", "frmPoistaKiertovuosi"}),
      painikeRivi("cmdAlatLaskimeen", P::kKevatvilja, "cmdAlatLaskimeen", {"frmLaskimenAsetukset"}),
      painikeRivi("cmdLannoitteidenKaytto", P::kKevatvilja, "cmdLannoitteidenKaytto", {}),
      painikeRivi("cmdJarjestaLista", P::kKevatvilja, "cmdJarjestaLista", {"frmListanJarjestys"}),
      painikeRivi("cmdPainike_0", P::kKevatvilja, "cmdPainike_0", {"frmMuistio"}),
      painikeRivi("cmdPainike_1", P::kKevatvilja, "cmdPainike_1", {"Calculator"}),
      painikeRivi("cmdPainike_2", P::kKevatvilja, "cmdPainike_2", {"frmTulostus"}),
      painikeRivi("cmdLannoitusSuunnittele", P::kKevatvilja, "cmdLannoitusSuunnittele",
                  {"Calculator", "RajoitaLan", "Viljat", "frmKasvinsuojelu", "frmKierto",
                   "frmLanta", "frmMallit", "frmMuistio", "frmNTarkennus", "frmNaytaLanta",
                   "frmNayte", "frmPTase", "frmPoistaLanta", "frmSyyslannat"}),
      painikeRivi("cmdLannoitusNayta", P::kKevatvilja, "cmdLannoitusNayta",
                  {"frmMuistio", "frmNaytaVilja"}),
      painikeRivi("KorjaaCereal", P::kKevatvilja, "cmdLannoitusMuuta",
                  {"Calculator", "RajoitaLan", "Viljat", "frmKasvinsuojelu", "frmKierto",
                   "frmLanta", "frmMallit", "frmMuistio", "frmNTarkennus", "frmNaytaLanta",
                   "frmNayte", "frmPTase", "frmPoistaLanta", "frmSyyslannat"}),
      painikeRivi(
          "KorjaaWinterCereal", P::kSyysvilja, "cmdLannoitusMuuta",
          {"Calculator", "RajoitaLan", "Viljat", "frmKasvinsuojelu", "frmKierto", "frmLanta",
           "frmMallit", "frmMuistio", "frmNTarkennus", "frmNayte", "frmSyyslannat"}),
      painikeRivi("KorjaaGrass", P::kNurmi2, "cmdLannoitusMuuta",
                  {"Calculator", "RajoitaLan", "frmKasvinsuojelu", "frmKierto", "frmMallit",
                   "frmMuistio", "frmNTarkennus", "frmNaytaLanta", "frmNayte", "frmNurmet",
                   "frmPoistaLanta", "frmSyyslannat"}),
      painikeRivi("KorjaaOther", P::kMuut, "cmdLannoitusMuuta",
                  {"Calculator", "RajoitaLan", "frmLanta", "frmMuut", "frmNTarkennus", "frmNayte",
                   "frmSyyslannat"}),
      painikeRivi("KorjaaBerry", P::kMarja, "cmdLannoitusMuuta",
                  {"Calculator", "RajoitaLan", "frmKasvinsuojelu", "frmKierto", "frmMarjat",
                   "frmMuistio", "frmNayte", "frmOmatRavinteet", "frmSyyslannat"}),
      valikkoRivi("mnuMuutaHintoja", P::kKevatvilja, "mnuMuutaHintoja", {"frmLannoitehinnat"}),
      valikkoRivi("mnuLisaaLannoite", P::kKevatvilja, "mnuLisaaLannoite",
                  {"Calculator", "Lannoitekortti"}),
      valikkoRivi("mnuRajoita", P::kKevatvilja, "mnuRajoita", {"RajoitaLan"}),
      valikkoRivi("mnuKarjanlanta", P::kKevatvilja, "mnuKarjanlanta",
                  {"Calculator", "frmMuutaLanta"}),
      valikkoRivi("mnuLannoitevarasto", P::kKevatvilja, "mnuLannoitevarasto",
                  {"frmLannoitevarastot"}),
      valikkoRivi("mnuKarjanlantavarasto", P::kKevatvilja, "mnuKarjanlantavarasto",
                  {"frmLantamaara", "frmVarasto"}),
      valikkoRivi("mnuKaytetytLannoitteet", P::kKevatvilja, "mnuKaytetytLannoitteet",
                  {"frmVarastomaarat"}),
      valikkoRivi("mnuKaytettyKarjanlanta", P::kKevatvilja, "mnuKaytettyKarjanlanta",
                  {"frmVarastomaarat"}),
      valikkoRivi("mnuLajikkeet", P::kKevatvilja, "mnuLajikkeet", {"Lajikkeet"}),
      valikkoRivi("mnuTilatiedot", P::kKevatvilja, "mnuTilatiedot", {"frmTilaJaVyohyke"}),
      valikkoRivi("mnuSuunnitteluvuosi", P::kKevatvilja, "mnuSuunnitteluvuosi",
                  {"frmSuunnitteluvuosi"}),
      valikkoRivi("mnuLaskin_neli", P::kKevatvilja, "mnuLaskin_neli", {"Calculator"}),
      valikkoRivi("Main_mnuUusi", 0, "mnuUusi", {"frmTiedostot", "frmUusiSuunnitelma"}),
      valikkoRivi("Main_mnuAvaa", 0, "mnuAvaa", {"frmTiedostot"}),
      valikkoRivi("Main_mnuLannoitevalikoima", 0, "mnuLannoitevalikoima",
                  {"Calculator", "Lannoitekortti"}),
      valikkoRivi("Main_mnuNelislaskin", 0, "mnuNelislaskin", {"Calculator"}),
      valikkoRivi("Main_mnuTietoja_1", 0, "mnuTietoja_1", {"frmTietoja"}),
      valikkoRivi("Main_mnuKalkki", 0, "mnuKalkki", {"frmKalkinMuutos"}),
      // The bookkeeping tabs, the map window, the start window and the rest.
      painikeRivi("cmdMuutaVapaaPlanned", P::kKevatvilja, "cmdMuutaVapaa", {"frmMuutaLohko"}),
      kirjanpitoRivi("cmdNaytaNTarkennukset", P::kKevatvilja, "cmdNaytaNTarkennukset",
                     {"frmNTarkennukset"}),
      kirjanpitoRivi("cmdSatosumma_4", P::kKevatvilja, "cmdSatosumma_4", {"frmSato"}),
      kirjanpitoRivi("cmdUseita", P::kKevatvilja, "cmdUseita", {"frmSatomerkintaUseita"}),
      kirjanpitoRivi("cmdTilanKeskisato", P::kKevatvilja, "cmdTilanKeskisato",
                     {"frmTilanKeskisato"}),
      kirjanpitoRivi("cmdTaytaKasvinsuojelu_0", P::kKevatvilja, "cmdTaytaKasvinsuojelu_0",
                     {"frmValmiitMerkinnat"}),
      kirjanpitoRivi("cmdLantaSyksylla", P::kKevatvilja, "cmdLantaSyksylla", {"frmSyksynLanta"}),
      // "Kierto", a realized year and its "? PL".
      {"RotationBalance",
       {"frmKierto", "frmTasetiedot"},
       [](JokainenIkkuna& t) {
         t.valitse(P::kKevatvilja);
         t.avaa(
             QStringLiteral("kierto"), [&] { t.painike("cmdKierto"); },
             [&](QWidget* d) {
               auto* l = test::control<QListWidget>(d, QStringLiteral("lstToteutunut"));
               ASSERT_GT(l->count(), 0);
               l->setCurrentRow(0);
               t.avaa(QStringLiteral("kierto-tase"),
                      [&] { test::click(d, QStringLiteral("cmdPLTase")); });
             });
       }},
      // "Tulosta" -> "Muut tulosteet", a rotation print of the chosen
      // parcels only: the years to print are asked first.
      {"RotationPrint",
       {"frmTulostus", "frmTulostettavatKierrot"},
       [](JokainenIkkuna& t) {
         t.muistaTulosteista("optTulostettavatLohkot_16", [&](QWidget* d) {
           test::control<QCheckBox>(d, QStringLiteral("chkVainValitut"))->setChecked(true);
           t.avaa(QStringLiteral("tulostettavat-kierrot"),
                  [&] { test::click(d, QStringLiteral("cmdTulosta_0")); });
         });
       }},
      // Two parcels without a plan, both chosen, "Yhdistä".
      {"cmdYhdista",
       {"frmYhdistaLohkot"},
       [](JokainenIkkuna& t) {
         t.ikkuna()->cmdSulje_Click();
         test::rawSql(t.polku,
                      QStringLiteral("INSERT INTO LOHKOT (keyLohko, Lohko, kasvuLohTunnus, "
                                     "perLohTunnus, Pala, tauluTamaVuosi, fKeyTamaVuosi, "
                                     "fKeyVilja, edVuodenYmpN, edVuodenK, sNumeroListassa) VALUES "
                                     "(8, 'Takamaa', '8', 'P8', 1.5, 'UUSI ', 0, 0, 0, 0, '08')"));
         // Its bookkeeping row and main sample, as the parcel card leaves them.
         test::rawSql(t.polku, QStringLiteral("INSERT INTO KIRJANPITO (fKeyLohko) VALUES (8)"));
         test::rawSql(t.polku, QStringLiteral("INSERT INTO NAYTTEET (fKeyLohko, nroLohkolla, "
                                              "onPaanayte) VALUES (8, 1, -1)"));
         t.avaaSuunnitelma();
         t.valitse(P::kEiSuunnitelmaa);
         QListWidget* lista = t.ikkuna()->lista();
         for (int i = 0; i < lista->count(); ++i) {
           const int avain = lista->item(i)->data(Qt::UserRole).toInt();
           lista->item(i)->setSelected(avain == P::kEiSuunnitelmaa || avain == 8);
         }
         t.avaa(
             QStringLiteral("cmdYhdista"), [&] { t.painike("cmdYhdista"); },
             [&](QWidget* d) { t.komennot(d, QStringLiteral("cmdYhdista")); });
       }},
      // The berry plan's supplementary fertilizer: which application it goes with.
      {"BerrySupplement",
       {"frmMarjat", "frmOptionBtns"},
       [](JokainenIkkuna& t) {
         t.valitse(P::kMarja);
         t.avaa(
             QStringLiteral("marjat"), [&] { t.painike("cmdLannoitusMuuta"); },
             [&](QWidget* marjat) {
               ensimmainenMarjalannoite(marjat);
               t.avaa(QStringLiteral("marjat-taydennys"),
                      [&] { test::click(marjat, QStringLiteral("chkTaydennyslannoite")); });
             });
       }},
      // The start window's "Ylläpito" and "Versio" on the plan of its list.
      aloitusRivi("StartYllapito", frmAloitus::Yllapito, {"frmSuunMuutos"}),
      aloitusRivi("StartVersio", frmAloitus::Versio, {"frmSuunnitelmanVersio"}),
      // The map window: its scale, a text of the user's, another map.
      karttaRivi("MapScale", "cmdAsetaMitat", {"frmMuutos"}),
      karttaRivi("MapFormats", "cmdAsetaMuotoilut", {"frmMuutos"}),
      {"MapText",
       {"frmTeksti"},
       [](JokainenIkkuna& t) {
         t.kartalta("cmdLisaaTeksti", [](frmKartta* k) {
           test::control<QComboBox>(k, QStringLiteral("cmbLisattavanAihe"))->setCurrentIndex(5);
         });
       }},
      karttaRivi("MapChange", "cmdVaihdaKartta", {"frmUusiKartta"}),
      karttaRivi("MapNew", "cmdUusiKartta_1", {"frmUusiKartta"}),
      // A size stored on a larger screen, at its far side, and a size this
      // screen holds stored near its far corner.
      {"StoredLarge_StartWindow",
       {"Ohjelma"},
       [](JokainenIkkuna& t) {
         t.tallennetullaKoolla(QRect(900, 400, 1600, 1000), false);
         tarkistaIkkuna(QStringLiteral("ohjelma"), t.ohjelma.get());
       }},
      {"StoredNearCorner_StartWindow",
       {"Ohjelma"},
       [](JokainenIkkuna& t) {
         t.tallennetullaKoolla(QRect(600, 400, 1000, 700), false);
         tarkistaIkkuna(QStringLiteral("ohjelma"), t.ohjelma.get());
       }},
      tallennetunJalkeen(
          "StoredLarge_MainWindow", QRect(900, 400, 1600, 1000),
          {"MainWindow",
           {"Ohjelma"},
           [](JokainenIkkuna& t) { tarkistaIkkuna(QStringLiteral("ohjelma"), t.ohjelma.get()); }}),
      tallennetunJalkeen("StoredLarge_cmdTase", QRect(900, 400, 1600, 1000),
                         painikeRivi("", P::kKevatvilja, "cmdTase", {"frmMistaLannoiteLuetaan"})),
      tallennetunJalkeen("StoredLarge_MapScale", QRect(900, 400, 1600, 1000),
                         karttaRivi("", "cmdAsetaMitat", {"frmMuutos"})),
      tallennetunJalkeen(
          "StoredNearCorner_MainWindow", QRect(600, 400, 1000, 700),
          {"MainWindow",
           {"Ohjelma"},
           [](JokainenIkkuna& t) { tarkistaIkkuna(QStringLiteral("ohjelma"), t.ohjelma.get()); }}),
      tallennetunJalkeen("StoredNearCorner_mnuTilatiedot", QRect(600, 400, 1000, 700),
                         valikkoRivi("", P::kKevatvilja, "mnuTilatiedot", {"frmTilaJaVyohyke"})),
      // Variety N, liming estimate, bookkeeping, crop windows' companions, the map.
      valikkoRivi("Main_mnuLajikeN", 0, "mnuLajikeN", {"frmAsetaN"}),
      ikkunasta("cmdKalkkiArvio", P::kKevatvilja, "cmdKalkkiArvio", {}, {"frmKalkkiArvio"}),
      ikkunasta("cmdKeskisato", P::kKevatvilja, "cmdKeskisato", {}, {"frmKeskisato"}),
      ikkunasta("cmdHoitoUseita", P::kKevatvilja, "cmdHoitoUseita", {}, {"frmHoitomerkintaUseita"}),
      // "Suunnittele" on a parcel without a plan, the farm's reduced
      // fertilization stated: the crop group asked.
      {"SuunnitteleNew",
       {"frmMikaKasvi"},
       [](JokainenIkkuna& t) {
         gSuunnitelmaikkuna.miTilanVahennettyLannoitus = 2;
         gSuunnitelmaikkuna.miTilallaLaajaperainenNurmituotanto = 2;
         t.valitse(P::kEiSuunnitelmaa);
         t.avaa(QStringLiteral("suunnittele"), [&] { t.painike("cmdLannoitusSuunnittele"); });
       }},
      // The cereal window's seed, micronutrients and variety N on its crop
      // clicked again; each box ticked, so the first click of a ticked one
      // unticks it.
      ikkunasta("CerealCompanions", P::kKevatvilja, "cmdLannoitusMuuta",
                {"chkSiemen", "chkSiemen", "chkHivenet", "chkHivenet", "chkLajikeN"},
                {"Viljat", "Siemen", "frmHivenet", "frmLajikeN"},
                [](QWidget* d) {
                  auto* l = test::control<QListWidget>(d, QStringLiteral("KasviList"));
                  const auto kaura = l->findItems(QStringLiteral("Kaura"), Qt::MatchExactly);
                  ASSERT_FALSE(kaura.isEmpty());
                  l->setCurrentRow(0);
                  l->setCurrentItem(kaura.front());
                }),
      // Bookkeeping's "Laske", "Lisää" and a manure spread: the amount in tonnes told.
      {"KirjanpitoManure",
       {"frmKirjaa", "frmKaytettyLannoite", "frmIlmoita"},
       [](JokainenIkkuna& t) {
         t.valitse(P::kKevatvilja);
         t.avaa(
             QStringLiteral("kirjanpito"), [&] { t.painike("cmdTeeKirjanpito"); },
             [&](QWidget* kirjaa) {
               t.avaa(
                   QStringLiteral("kaytetty"),
                   [&] { test::click(kirjaa, QStringLiteral("cmdLisaa")); },
                   [&](QWidget* d) {
                     for (const char* nimi : {"lstKarjanlanta", "lstLannanLevitystapa"}) {
                       auto* l = test::control<QListWidget>(d, QLatin1String(nimi));
                       ASSERT_GT(l->count(), 1) << nimi;
                       l->setCurrentRow(1);
                       Q_EMIT l->itemClicked(l->item(1));
                     }
                     test::control<QComboBox>(d, QStringLiteral("cmbPaiva"))->setCurrentIndex(0);
                     test::control<QComboBox>(d, QStringLiteral("cmbKuukausi"))->setCurrentIndex(4);
                     test::typeText(d, QStringLiteral("txtMaara"), QStringLiteral("20"));
                     t.avaa(QStringLiteral("ilmoita"),
                            [&] { test::click(d, QStringLiteral("cmdHyvaksy")); });
                   });
             });
       }},
      // The berry window's manure "Lisää" on its crop: which application.
      ikkunasta("BerryManure", P::kMarja, "cmdLannoitusMuuta", {"Lisää"},
                {"frmMarjat", "frmMikaLevityskerta"},
                [](QWidget* d) {
                  auto* c = test::control<QComboBox>(d, QStringLiteral("cmbKasvit"));
                  const int herukka = c->findText(QStringLiteral("Mustaherukka"));
                  ASSERT_GE(herukka, 0);
                  c->setCurrentIndex(herukka);
                  Q_EMIT c->activated(herukka);
                }),
      // The list order's ">>" then "Muuta": the parcel's number asked.
      ikkunasta("ListOrderNumber", P::kKevatvilja, "cmdJarjestaLista",
                {"cmdValmiisiin", "cmdMuuta"}, {"frmListanJarjestys", "frmInputBox"},
                [](QWidget* d) {
                  test::control<QListWidget>(d, QStringLiteral("lstVapaat"))->setCurrentRow(0);
                  test::typeText(d, QStringLiteral("txtNumero"), QStringLiteral("5"));
                }),
      // The parcel card's "Tiedot levyltä", then "Lue levyltä": the file asked.
      {"LabFile",
       {"Viljavuuskortti", "frmVilPalvelu", "frmAvaaAnaltulDat"},
       [](JokainenIkkuna& t) {
         t.valitse(P::kEiSuunnitelmaa);
         t.avaa(
             QStringLiteral("kortti"), [&] { t.painike("cmdMuutaVapaa"); },
             [&](QWidget* kortti) {
               t.avaa(
                   QStringLiteral("viljavuustiedot"),
                   [&] { test::click(kortti, QStringLiteral("cmdHae")); },
                   [&](QWidget* d) {
                     t.avaa(QStringLiteral("tiedosto"),
                            [&] { test::click(d, QStringLiteral("cmdLueLevylta")); });
                   });
             });
       }},
      // The quick plan's fertilizer choice, then "Määrää".
      {"QuickPlanMaaraa",
       {"frmYhteinenLannoite", "LannoitteenValinta", "frmMaaraaLannoite"},
       [](JokainenIkkuna& t) {
         t.avaa(
             QStringLiteral("pikasuunnitelma"), [&] { t.painike("cmdYhteinenLannoite"); },
             [&](QWidget* d) {
               test::control<QListWidget>(d, QStringLiteral("lstKaikkiLohkot"))->selectAll();
               test::click(d, QStringLiteral("cmdLisaa"));
               test::control<QComboBox>(d, QStringLiteral("cmbKasvilaji"))->setCurrentIndex(0);
               test::typeText(d, QStringLiteral("txtNTarve"), QStringLiteral("90"));
               t.avaa(
                   QStringLiteral("valinta"), [&] { test::click(d, QStringLiteral("cmdHae")); },
                   [&](QWidget* v) {
                     t.avaa(QStringLiteral("maaraa"),
                            [&] { test::click(v, QStringLiteral("cmdMaaraa")); });
                   });
             });
       }},
      // "Uusi" with the plan closed, from this version's plan with its
      // manure: each window of the roll-over answered in turn.
      {"RollOver",
       {"frmUusiSuunnitelma", "frmTiedostot", "frmSuunnitteluvuosi", "frmLantaVaroitus",
        "frmKysySiirto"},
       [](JokainenIkkuna& t) {
         t.ikkuna()->cmdSulje_Click();
         QApplication::processEvents();
         // The balance of each parcel kept, as the roll-over wants it.
         for (const char* sarake : {"siirtyvaYmpN", "siirtyvaYmpP"})
           test::rawSql(t.polku,
                        QStringLiteral("UPDATE KIRJANPITO SET %1 = '0' WHERE %1 IS NULL OR "
                                       "TRIM(%1) = ''")
                            .arg(QLatin1String(sarake)));
         int tiedostot = 0;
         const std::map<QString, std::function<void(QWidget*)>> toimet{
             {QStringLiteral("frmUusiSuunnitelma"),
              [](QWidget* d) {
                test::click(d, QStringLiteral("optValinta_3"));
                test::control<QCheckBox>(d, QStringLiteral("chKLannanTiedot"))->setChecked(true);
                test::click(d, QStringLiteral("cmdJatka"));
              }},
             {QStringLiteral("frmTiedostot"),
              [&tiedostot](QWidget* d) {
                test::control<QLineEdit>(d, QStringLiteral("txtTiedosto"))
                    ->setText(tiedostot++ == 0 ? QStringLiteral("Mäkelän tila")
                                               : QStringLiteral("Seuraava"));
                test::click(d, QStringLiteral("OK"));
              }},
             {QStringLiteral("frmSuunnitteluvuosi"),
              [](QWidget* d) { test::click(d, QStringLiteral("cmdOK")); }},
             {QStringLiteral("frmKysySiirto"),
              [](QWidget* d) { test::click(d, QStringLiteral("cmdSiirra")); }},
         };
         // Each modal window once while it is up; its answer after the check,
         // from the event loop, so that the next window's wait runs there.
         QList<QPointer<QWidget>> auki;
         QTimer ajastin;
         QObject::connect(&ajastin, &QTimer::timeout, [&] {
           auki.removeIf([](const QPointer<QWidget>& w) { return !w || !w->isVisible(); });
           QWidget* m = QApplication::activeModalWidget();
           if (!m || !m->isVisible() || auki.contains(m)) return;
           auki << m;
           tarkistaIkkuna(luokka(m), m);
           QTimer::singleShot(0, m, [m, &toimet] {
             const auto toimi = toimet.find(luokka(m));
             if (toimi != toimet.end())
               toimi->second(m);
             else
               sulje(m);
           });
         });
         ajastin.start(10);
         QAction* uusi = t.ohjelma->komento(QStringLiteral("mnuUusi"));
         ASSERT_NE(uusi, nullptr);
         uusi->trigger();
         ajastin.stop();
         EXPECT_TRUE(QFile::exists(t.folder.file(QStringLiteral("Seuraava.s90"))));
       }},
      // The start window's "Ylläpito" on a plan, "Palauta varmuuskopio" from
      // the backup folder.
      {"RestoreBackup",
       {"frmSuunMuutos", "frmHaeVarmuuskopio"},
       [](JokainenIkkuna& t) {
         t.ikkuna()->cmdSulje_Click();
         QApplication::processEvents();
         // A copy of the plan in a backup folder of the test's own.
         struct Palauta {
           QString kansio;
           ~Palauta() { gOhjelmanAsetukset.sVarmuuskopioKansio = kansio; }
         } palauta{gOhjelmanAsetukset.sVarmuuskopioKansio};
         gOhjelmanAsetukset.sVarmuuskopioKansio =
             t.folder.file(QStringLiteral("varmuuskopiot")) + u'/';
         QDir().mkpath(gOhjelmanAsetukset.sVarmuuskopioKansio);
         ASSERT_TRUE(QFile::copy(
             t.polku, gOhjelmanAsetukset.sVarmuuskopioKansio + QStringLiteral("Mäkelän tila.s90")));
         frmAloitus* aloitus = t.ohjelma->aloitus();
         if (!aloitus->naytetaanko())
           t.ohjelma->komento(QStringLiteral("mnuSuunnitelmalista"))->trigger();
         test::control<QListWidget>(aloitus, QStringLiteral("lstSuunnitelmat"))->setCurrentRow(0);
         t.avaa(
             QStringLiteral("yllapito"),
             [&] { test::click(aloitus, QStringLiteral("imgPainike_3")); },
             [&](QWidget* d) {
               test::click(d, QStringLiteral("optToiminto_4"));
               t.avaa(QStringLiteral("palauta"), [&] { test::click(d, QStringLiteral("cmdOK")); });
             });
       }},
      // The splash window of a start.
      {"Splash",
       {"frmAvausikkuna"},
       [](JokainenIkkuna& t) {
         t.ikkuna()->cmdSulje_Click();
         QApplication::processEvents();
         t.ohjelma.reset();
         t.ohjelma = std::make_unique<Ohjelma>();
         t.ohjelma->avausikkunanKestoMs = 100;
         kytkeOhjelma(*t.ohjelma);
         t.ohjelma->paivitaKomennot();
         // Checked while up: avaa() takes a splash window's flags for a tip's.
         QTimer ajastin;
         QObject::connect(&ajastin, &QTimer::timeout, [&] {
           for (QWidget* w : QApplication::topLevelWidgets())
             if (w->isVisible() && luokka(w) == u"frmAvausikkuna" &&
                 !tarkistetut().contains(luokka(w)))
               tarkistaIkkuna(QStringLiteral("avaus"), w);
         });
         ajastin.start(10);
         EXPECT_TRUE(t.ohjelma->kaynnista());
       }},
      // The map's "Liitä / Ralvo" and "Tulosta".
      {"MapLinkAndPrint",
       {"frmLiita", "frmKarttaPrint"},
       [](JokainenIkkuna& t) {
         frmKartta* kartta = t.avaaKartta(0, 0, 300);
         ASSERT_NE(kartta, nullptr);
         for (const char* nimi : {"cmdLiitaLohkoihin", "cmdTulosta"})
           t.avaa(QString::fromLatin1(nimi),
                  [&] { kartta->findChild<QPushButton*>(QLatin1String(nimi))->click(); });
         delete kartta;
       }},
  };
  return r;
}

const std::map<QString, const char*>& JokainenIkkuna::muualla() {
  static const std::map<QString, const char*> m{};
  return m;
}

TEST_P(JokainenIkkuna, WholeAt1024x768) {
  const Reitti& r = reitit()[size_t(GetParam())];
  test::MessageScript viestit;
  viestit.acceptAll();
  tarkistetut().clear();
  r.avaa(*this);
  // RALVO_IKKUNALUOKAT=1 names what the row opened, for writing its row.
  if (qEnvironmentVariableIsSet("RALVO_IKKUNALUOKAT")) {
    QStringList auki = tarkistetut().values();
    auki.sort();
    std::cout << r.nimi << ": " << auki.join(u' ').toStdString() << std::endl;
  }
  for (const char* l : r.luokat)
    EXPECT_TRUE(tarkistetut().contains(QLatin1String(l))) << l << " was not opened";
}

INSTANTIATE_TEST_SUITE_P(Taulukko, JokainenIkkuna,
                         ::testing::Range(0, int(JokainenIkkuna::reitit().size())),
                         [](const ::testing::TestParamInfo<int>& i) {
                           return std::string(JokainenIkkuna::reitit()[size_t(i.param)].nimi);
                         });

// The window classes of the sources: each derives from QDialog or
// QMainWindow, or from such a class of the program.
QSet<QString> ikkunaluokat() {
  static const QRegularExpression periytyy(
      QStringLiteral("class\\s+(\\w+)\\s*(?:final\\s*)?:\\s*public\\s+([\\w:]+)"));
  std::multimap<QString, QString> kanta;  // base -> derived
  QDirIterator it(QStringLiteral(RALVO_TEST_SOURCE_DIR "/src"), {QStringLiteral("*.h")},
                  QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile f(it.next());
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QString teksti = QString::fromUtf8(f.readAll());
    for (auto m = periytyy.globalMatch(teksti); m.hasNext();) {
      const auto osuma = m.next();
      kanta.emplace(osuma.captured(2).section(QStringLiteral("::"), -1), osuma.captured(1));
    }
  }
  QSet<QString> luokat;
  QStringList kasiteltavat{QStringLiteral("QDialog"), QStringLiteral("QMainWindow")};
  while (!kasiteltavat.isEmpty()) {
    const QString k = kasiteltavat.takeFirst();
    for (auto [a, b] = kanta.equal_range(k); a != b; ++a)
      if (!luokat.contains(a->second)) {
        luokat << a->second;
        kasiteltavat << a->second;
      }
  }
  return luokat;
}

// Shells and bases that are never a window of their own.
const QStringList kPohjat{QStringLiteral("CropWindowBase"), QStringLiteral("CropWindowShell"),
                          QStringLiteral("frmMerkintaUseita")};

TEST(JokainenIkkunaLuettelo, EveryWindowClassHasARow) {
  QSet<QString> taulukossa;
  for (const Reitti& r : JokainenIkkuna::reitit())
    for (const char* l : r.luokat) taulukossa << QLatin1String(l);
  const QSet<QString> luokat = ikkunaluokat();
  ASSERT_GT(luokat.size(), 50) << "the sources not found";
  QStringList puuttuvat;
  for (const QString& l : luokat)
    if (!taulukossa.contains(l) && !JokainenIkkuna::muualla().count(l) && !kPohjat.contains(l))
      puuttuvat << l;
  puuttuvat.sort();
  EXPECT_EQ(puuttuvat.join(u' ').toStdString(), "");
  // Nothing listed that is no window class of the sources.
  for (const QString& l : taulukossa) EXPECT_TRUE(luokat.contains(l)) << l.toStdString();
  for (const auto& [l, testi] : JokainenIkkuna::muualla())
    EXPECT_TRUE(luokat.contains(l)) << l.toStdString();
}
}  // namespace
}  // namespace ralvo
