// SPDX-License-Identifier: MIT
#include "planwindow/forms/frmEdVuodenMuistiinpano.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include "frame/PERUS.h"
#include "frame/forms/Ohjelma.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/ProgramInfo.h"
#include "frame/forms/Tyokaluikkuna.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/KeyFilterEdit.h"

namespace ralvo {
namespace {
// Keeps at most one last-year note window and lets callers fill, show and unload it. The single
// pointer lives here as a QPointer, which turns null by itself when the window is destroyed, so no
// caller meets a dangling one. A caller fetches the window through ikkuna, then AsetaIkkuna sets
// both texts, while PaivitaMuistiinpano replaces the memo alone.
QPointer<frmEdVuodenMuistiinpano>& nykyinen() {
  static QPointer<frmEdVuodenMuistiinpano> ikkuna;
  return ikkuna;
}
}  // namespace

frmEdVuodenMuistiinpano* frmEdVuodenMuistiinpano::ikkuna(bool luo) {
  if (!nykyinen() && luo) nykyinen() = new frmEdVuodenMuistiinpano;
  return nykyinen();
}

// Deleting null does nothing, so this may be called with no window open. The pointer clears
// itself, and the next ikkuna(true) builds a fresh window.
void frmEdVuodenMuistiinpano::pura() {
  delete nykyinen().data();
}

frmEdVuodenMuistiinpano::frmEdVuodenMuistiinpano() {
  txtSyyslanta = new QPlainTextEdit(this);
  txtSyyslanta->setObjectName(QStringLiteral("txtSyyslanta"));
  txtSyyslanta->setMaximumHeight(twipsToPx(600));
  txtMuistiinpano = new QPlainTextEdit(this);
  txtMuistiinpano->setObjectName(QStringLiteral("txtMuistiinpano"));
  const Tyokaluikkuna osat = LuoTyokaluikkuna(this, QStringLiteral("frmEdVuodenMuistiinpano"),
                                              QStringLiteral("Edellisvuoden muistiinpano"),
                                              {{txtSyyslanta, 0}, {txtMuistiinpano, 1}});
  picAlakehys = osat.alakehys;
  cmdSulje = osat.sulje;
  chkPaalimmaisena = osat.paalimmaisena;
  // Sulje before the box, as this window has always had it.
  setTabOrder(cmdSulje, chkPaalimmaisena);
}

frmEdVuodenMuistiinpano::~frmEdVuodenMuistiinpano() = default;

void frmEdVuodenMuistiinpano::AsetaIkkuna(const QString& syyslanta, const QString& muistiinpano,
                                          bool nayta) {
  txtMuistiinpano->setPlainText(muistiinpano);
  txtSyyslanta->setPlainText(syyslanta);
  // The texts are already replaced at this point: with nayta false an open window still gets the
  // new contents, and a hidden one stays hidden.
  if (!nayta) return;
  NaytaTyokaluikkuna(this, chkPaalimmaisena);
}

void frmEdVuodenMuistiinpano::PaivitaMuistiinpano(const QString& muistiinpano) {
  txtMuistiinpano->setPlainText(muistiinpano);
}

}  // namespace ralvo
