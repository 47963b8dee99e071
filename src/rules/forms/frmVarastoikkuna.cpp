// SPDX-License-Identifier: MIT
#include "rules/forms/frmVarastoikkuna.h"

#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>

#include "frame/forms/Ohjelma.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/ProgramInfo.h"
#include "frame/forms/Tyokaluikkuna.h"
#include "plandb/tLannoite.h"
#include "plandb/tLantalaji.h"
#include "planwindow/forms/frmLannoitus.h"
#include "rules/Varastot.h"

namespace ralvo {

namespace {

// Keeps at most one stock window alive and shows the same stock rows in it and in a menu.
// PaivitaVarastot recomputes both stocks first, since the rows are built from the global lists of
// fertilizers and manure types. PaivitaVarastolista then makes the rows once and hands them to the
// window and the menu. The shared QPointer turns null by itself when the window is destroyed,
// however that happens, so ikkuna() cannot return a dead window.
QPointer<frmVarastoikkuna>& nykyinen() {
  static QPointer<frmVarastoikkuna> ikkuna;
  return ikkuna;
}

constexpr int kPieninLeveys = 3168;  // twips

}  // namespace

void PaivitaVarastot() {
  LaskeLantaVarastot();
  LaskeLannoiteVarastot();
  PaivitaVarastolista();
}

void PaivitaVarastolista(QMenu* varastot) {
  const QStringList rivit = varastorivit(gLannoitteet, gLantalajit);
  // Passing false keeps a refresh from creating the window; one that exists but is hidden is not
  // refilled here.
  if (frmVarastoikkuna* w = frmVarastoikkuna::ikkuna(false); w && w->isVisible())
    w->taytaLista(rivit);
  if (!varastot) {
    frmLannoitus* suunnitelma = frmLannoitus::nykyinen();
    if (suunnitelma) varastot = suunnitelma->findChild<QMenu*>(QStringLiteral("mnuVarasto"));
  }
  if (!varastot) return;
  bool erottimenJalkeen = false;
  // actions() returns a list of its own, so removing actions from the menu does not disturb the
  // loop.
  for (QAction* a : varastot->actions()) {
    if (erottimenJalkeen) {
      varastot->removeAction(a);
      // An action owned by something other than the menu is only taken out of it, not deleted.
      if (a->parent() == varastot) delete a;
    } else if (a->objectName() == QLatin1String("mnuVarastolista_0")) {
      erottimenJalkeen = true;
    }
  }
  int n = 0;
  for (QString rivi : rivit) {
    // The lines only inform: an "&" in a name is shown, not a shortcut.
    QAction* a = varastot->addAction(rivi.replace(u'&', QStringLiteral("&&")));
    // Numbering starts at 1, so no stock line takes the name of the marker, mnuVarastolista_0,
    // which the next rebuild searches for.
    a->setObjectName(QStringLiteral("mnuVarastolista_%1").arg(++n));
  }
}

frmVarastoikkuna* frmVarastoikkuna::ikkuna(bool luo) {
  if (!nykyinen() && luo) nykyinen() = new frmVarastoikkuna;
  return nykyinen();
}

void frmVarastoikkuna::pura() {
  // Deleting null does nothing, and after a real delete the QPointer is null, so ikkuna(true) can
  // make a new window.
  delete nykyinen().data();
}

frmVarastoikkuna::frmVarastoikkuna() {
  lstVarastot = new QListWidget(this);
  lstVarastot->setObjectName(QStringLiteral("lstVarastot"));
  const Tyokaluikkuna osat = LuoTyokaluikkuna(this, QStringLiteral("frmVarastoikkuna"),
                                              QStringLiteral("Varastotilanne"), {{lstVarastot, 1}});
  picAlakehys = osat.alakehys;
  chkPaalimmaisena = osat.paalimmaisena;
  cmdSulje = osat.sulje;
}

frmVarastoikkuna::~frmVarastoikkuna() = default;

void frmVarastoikkuna::AsetaIkkuna() {
  NaytaTyokaluikkuna(this, chkPaalimmaisena);
}

void frmVarastoikkuna::taytaLista(const QStringList& rivit) {
  lstVarastot->clear();
  lstVarastot->addItems(rivit);
}

void frmVarastoikkuna::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (isMinimized()) return;
  const int pienin = twipsToPx(kPieninLeveys);
  int leveys = width();
  int korkeus = height();
  if (frameGeometry().width() <= pienin) leveys = pienin;
  const int matalin = picAlakehys->sizeHint().height() + twipsToPx(500);
  if (korkeus <= matalin) korkeus = matalin;
  // resize() brings another resizeEvent. On that pass the raised sizes equal the current ones, so
  // the correction stops there.
  if (leveys != width() || korkeus != height()) resize(leveys, korkeus);
}

}  // namespace ralvo
