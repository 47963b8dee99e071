// SPDX-License-Identifier: MIT
#include "frame/forms/frmOptionBtns.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "frame/forms/Ohjelma.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/ProgramInfo.h"
#include "frame/forms/SijoitaOhi.h"
#include "platform/ui/forms/Twips.h"

namespace ralvo {
// Offers a list of captions as radio buttons and reports the position of the chosen one.
// ValittuPainike builds the dialog, asettele makes and measures a button for each caption and
// fixes the window size, and after exec the buttons are searched for the checked one. The
// constructor makes button 0 in advance, since asettele takes its measures from it.
frmOptionBtns::frmOptionBtns(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmOptionBtns"));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
}

void frmOptionBtns::luoOhjaimet() {
  fraKehys = new QGroupBox(this);
  fraKehys->setObjectName(QStringLiteral("fraKehys"));
  fraKehys->move(twipsToPx(120), twipsToPx(120));
  auto* eka = new QRadioButton(fraKehys);
  eka->setObjectName(QStringLiteral("optOptionBtn_0"));
  eka->move(twipsToPx(240), twipsToPx(360));
  eka->resize(eka->sizeHint());
  optOptionBtn << eka;

  cmdHyvaksy = uusiPainike(this, "cmdHyvaksy", QStringLiteral("OK"), Painikekuva::OK);
  cmdHyvaksy->setDefault(true);
  cmdPeruuta = uusiPainike(this, "cmdPeruuta", QStringLiteral("Peruuta"), Painikekuva::Hylkaa);
  for (QPushButton* b : {cmdHyvaksy, cmdPeruuta})
    b->resize(std::max(twipsToPx(1100), b->sizeHint().width()), b->sizeHint().height());

  kytkeHyvaksyJaPeruuta(this, cmdHyvaksy, cmdPeruuta, hyvaksytty_);
}

void frmOptionBtns::asettele(const QString& otsikko, const QStringList& tekstit) {
  QRadioButton* eka = optOptionBtn[0];
  fraKehys->setFont(font());
  // The font is set before measuring, because e, the text widths and the row height must all come
  // from the same font.
  eka->setFont(font());
  // The button's own part (the round mark and its gap) before the text.
  const int e = eka->sizeHint().width();
  fraKehys->setTitle(otsikko);
  setWindowTitle(ohjelmanOtsikko());

  const QFontMetrics fm(font());
  // t becomes the common text width: the widest caption with three spaces after it, or more if a
  // button's own size hint asks for it. With e = 20 and a hint of 135, t is at least 115.
  int t = 0;
  for (const QString& teksti : tekstit)
    t = std::max(t, fm.horizontalAdvance(teksti + QStringLiteral("   ")));

  const int korkeus = eka->sizeHint().height();
  for (qsizetype j = 0; j < tekstit.size(); ++j) {
    if (j > 0) {
      auto* b = new QRadioButton(fraKehys);
      b->setObjectName(QStringLiteral("optOptionBtn_%1").arg(j));
      const QRadioButton* edellinen = optOptionBtn.back();
      b->move(eka->x(), edellinen->y() + korkeus + twipsToPx(100));
      optOptionBtn << b;
    }
    QRadioButton* b = optOptionBtn[j];
    b->setText(QLatin1Char(' ') + tekstit[j]);
    // The style's gap between the mark and the text is in the hint only
    // once the button has a text.
    t = std::max(t, b->sizeHint().width() - e);
  }
  // A second round, because the common width is known only when every caption has been measured.
  for (qsizetype j = 0; j < tekstit.size(); ++j) {
    optOptionBtn[j]->resize(e + t, korkeus);
    optOptionBtn[j]->show();
  }
  // With no captions the button is hidden but stays in the list, so back() below still has
  // something to return. ValittuPainike then finds nothing to search and answers no.
  if (tekstit.isEmpty()) eka->hide();

  const int vasen = eka->x();
  // The widest of three wins: the options, the two buttons with their gap, and the title. With e =
  // 20, t = 115 and a margin of 16 the options need 167.
  const int leveys =
      std::max({e + t + 2 * vasen, cmdHyvaksy->width() + twipsToPx(100) + cmdPeruuta->width(),
                fm.horizontalAdvance(otsikko) + 2 * vasen});
  const QRadioButton* viimeinen = optOptionBtn.back();
  fraKehys->resize(leveys, viimeinen->y() + viimeinen->height() + twipsToPx(100));

  const int painikkeet = fraKehys->y() + fraKehys->height() + twipsToPx(100);
  const int keski = fraKehys->x() + fraKehys->width() / 2;
  cmdHyvaksy->move(keski - twipsToPx(50) - cmdHyvaksy->width(), painikkeet);
  cmdPeruuta->move(keski + twipsToPx(50), painikkeet);
  setFixedSize(2 * fraKehys->x() + fraKehys->width(),
               painikkeet + cmdHyvaksy->height() + twipsToPx(100));
  KeskitaLomake(this);
}

bool frmOptionBtns::ValittuPainike(const QString& pLomakkeenOtsikko,
                                   const QStringList& pPainikkeidenOtsikot, int& pPaluuarvo,
                                   const QWidget* ohi) {
  frmOptionBtns valitsin(Ohjelma::nykyinen());
  valitsin.asettele(pLomakkeenOtsikko, pPainikkeidenOtsikot);
  // Must follow asettele, which fixes the size and places the window through KeskitaLomake; this
  // later placing is the one that counts.
  if (ohi) SijoitaOsienOhi(&valitsin, {ohi});
  valitsin.cmdHyvaksy->setFocus();
  valitsin.exec();
  if (!valitsin.hyvaksytty_) return false;
  // No option is checked in advance, so "OK" pressed at once runs through this loop and ends in
  // the no below it.
  for (qsizetype j = 0; j < pPainikkeidenOtsikot.size(); ++j) {
    if (valitsin.optOptionBtn[j]->isChecked()) {
      pPaluuarvo = int(j);
      return true;
    }
  }
  return false;
}

}  // namespace ralvo
