// SPDX-License-Identifier: MIT
#include "cropforms/frame/forms/KolmenKerranRuudukkoNakyma.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include "frame/PERUS.h"
#include "platform/text/Number.h"
#include "platform/ui/forms/ElidedCheckBox.h"
#include "platform/ui/forms/KeyFilterEdit.h"

namespace ralvo {

namespace {

// Builds the grid's widgets once, copies a tKolmenKerranRuudukko into them on every nayta call,
// and turns clicks, spins and focus changes into the public callbacks. The constructor files the
// widgets in arrays indexed by application and nutrient, both from 0, and nayta, rivit and
// eventFilter walk those arrays. Beyond its settings the view remembers one number, the value an
// amount box had when it got focus. It decides nothing about fertilizing; the callbacks' owner
// does, and shows the result through nayta.
const char* const kRavinteet[3] = {" N ", " P", " K"};

// Leaves the label alone when it already shows s, so repeated nayta calls cause no needless
// updates.
void asetaTeksti(QLabel* l, const QString& s) {
  if (l->text() != s) l->setText(s);
}

}  // namespace

KolmenKerranRuudukkoNakyma::KolmenKerranRuudukkoNakyma(const tRuudukonAsetukset& asetukset,
                                                       QWidget* vanhempi)
    : QWidget(vanhempi), asetukset_(asetukset) {
  setObjectName(QStringLiteral("picRuudukko"));
  // Fixed columns: a chosen fertilizer's caption, however long, moves no
  // box; the last column takes the room that is left.
  auto* g = new QGridLayout(this);
  g->setContentsMargins(0, 0, 0, 0);
  g->setColumnStretch(7, 1);
  // Room for a sign and four digits in the current font, so the columns hold still while their
  // numbers change.
  const int luku = fontMetrics().horizontalAdvance(QStringLiteral("-0000"));
  g->addWidget(new QLabel(asetukset_.otsikko, this), 0, 0, 1, 7);
  for (int n = 0; n < 3; ++n)
    g->addWidget(new QLabel(QString::fromLatin1(kRavinteet[n]), this), 1, 1 + n);
  for (int k = 0; k < 3; ++k) {
    // Names mix two countings: the labels and amount boxes carry this number from 1, the other
    // controls k from 0. The second application thus has lbl2tarve_0 but chkLannoite_1.
    const QString nro = QString::number(k + 1);
    g->addWidget(new QLabel(nro + u'.', this), 2 + k, 0);
    for (int n = 0; n < 3; ++n) {
      auto* solu = new QWidget(this);
      auto* s = new QGridLayout(solu);
      s->setContentsMargins(0, 0, 0, 0);
      s->setSpacing(1);
      auto* tarveL = new QLabel(solu);
      tarveL->setObjectName(QStringLiteral("lbl%1tarve_%2").arg(nro).arg(n));
      tarveL->setFixedWidth(luku);
      auto* vahL = new QLabel(solu);
      vahL->setObjectName(QStringLiteral("lbl%1vahennys_%2").arg(nro).arg(n));
      vahL->setFixedWidth(luku);
      auto* m = new QLineEdit(solu);
      m->setObjectName(QStringLiteral("txt%1kerta_%2").arg(nro).arg(n));
      // Copied into the filter by value, so each box keeps its own nutrient's limit after the loop
      // has moved on.
      const double suurin = asetukset_.suurinMaara[size_t(n)];
      ui::installKeyFilter(m, [suurin](const ui::FieldState& f, int key) {
        return RajoitaKokonaisluku(f, 3, key, suurin);
      });
      m->setFixedWidth(44);
      // eventFilter needs both focus events: FocusIn to remember the old value, FocusOut to report
      // the new one.
      m->installEventFilter(this);
      s->addWidget(tarveL, 0, 0);
      s->addWidget(vahL, 0, 1);
      s->addWidget(m, 0, 2);
      s->setColumnStretch(3, 1);
      tarve[size_t(k)][size_t(n)] = tarveL;
      vahennys[size_t(k)][size_t(n)] = vahL;
      maara[size_t(k)][size_t(n)] = m;
      g->addWidget(solu, 2 + k, 1 + n);
    }
    auto* ylos = new QSpinBox(this);
    ylos->setObjectName(QStringLiteral("scrollMuutaN_%1").arg(k));
    ylos->setRange(-1000, 1000);
    ylos->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    ylos->setMaximumWidth(18);
    scrollMuutaN[size_t(k)] = ylos;
    auto* lamppu = new QLabel(QStringLiteral("!"), this);
    lamppu->setObjectName(QStringLiteral("imgLamppuNRaja_%1").arg(k));
    lamppu->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    // A QLabel has no clicked signal, so its mouse release is caught in eventFilter.
    lamppu->installEventFilter(this);
    imgLamppuNRaja[size_t(k)] = lamppu;
    auto* ruutu = new ui::ElidedCheckBox(asetukset.lannoitteenMerkit, this);
    ruutu->setObjectName(QStringLiteral("chkLannoite_%1").arg(k));
    ui::setElidedText(ruutu, kEiValittu);
    chkLannoite[size_t(k)] = ruutu;
    auto* ei = new QPushButton(QStringLiteral("Ei"), this);
    ei->setObjectName(QStringLiteral("cmdEiLannoitetta_%1").arg(k));
    ei->setMaximumWidth(30);
    cmdEiLannoitetta[size_t(k)] = ei;
    g->addWidget(ylos, 2 + k, 4);
    g->addWidget(lamppu, 2 + k, 5);
    g->addWidget(ei, 2 + k, 6);
    g->addWidget(ruutu, 2 + k, 7);
    // clicked, unlike toggled, is not emitted by setChecked. The test is needed because calling an
    // empty std::function throws.
    connect(ruutu, &QCheckBox::clicked, this, [this, k](bool ruksi) {
      if (lannoiteKlikattu) lannoiteKlikattu(k, ruksi);
    });
    connect(ei, &QPushButton::clicked, this, [this, k] {
      if (eiKlikattu) eiKlikattu(k);
    });
    // valueChanged fires for setValue too, so code that sets the control must block its signals,
    // as nayta does.
    connect(ylos, &QSpinBox::valueChanged, this, [this, k](int arvo) {
      if (ylosAlas) ylosAlas(k, arvo);
    });
  }
}

std::vector<const QWidget*> KolmenKerranRuudukkoNakyma::rivit() const {
  std::vector<const QWidget*> osat;
  for (size_t k = 0; k < 3; ++k) {
    // The parent of a need label is the cell that also holds the reduction and the amount, so one
    // entry covers all three. Each application gives three cells and four controls, 21 widgets in
    // all.
    for (const QLabel* l : tarve[k]) osat.push_back(l->parentWidget());
    osat.insert(osat.end(),
                {scrollMuutaN[k], imgLamppuNRaja[k], cmdEiLannoitetta[k], chkLannoite[k]});
  }
  return osat;
}

void KolmenKerranRuudukkoNakyma::nayta(const tKolmenKerranRuudukko& r,
                                       const std::array<bool, 3>& lamput) {
  // Hidden rows get their values too, so they are up to date when a later state shows them.
  for (size_t k = 0; k < 3; ++k) {
    const bool nakyy = r.kertaNakyy(int(k));
    for (size_t n = 0; n < 3; ++n) {
      asetaTeksti(tarve[k][n], r.tarve[k][n]);
      asetaTeksti(vahennys[k][n], r.vahennys[k][n]);
      // A style sheet set again polishes the label again, unchanged or not.
      const QString vari = VahennysSinisena(r.vahennys[k][n]) ? QStringLiteral("color: blue")
                                                              : QStringLiteral("color: black");
      if (vahennys[k][n]->styleSheet() != vari) vahennys[k][n]->setStyleSheet(vari);
      QLineEdit* m = maara[k][n];
      // A box being edited is not overwritten, which would lose the user's typing and cursor; it
      // catches up at the first nayta after focus has left.
      if (m->text() != r.maara[k][n] && !m->hasFocus()) {
        const QSignalBlocker hiljaa(m);
        m->setText(r.maara[k][n]);
      }
      // Need and reduction of application 1 always show.
      tarve[k][n]->setVisible(k == 0 || nakyy);
      vahennys[k][n]->setVisible(k == 0 || nakyy);
      m->setVisible(nakyy);
    }
    {
      // Without the block, showing a state would call ylosAlas as if the user had pressed an
      // arrow.
      const QSignalBlocker hiljaa(scrollMuutaN[k]);
      scrollMuutaN[k]->setValue(r.ylosAlas[k]);
    }
    scrollMuutaN[k]->setVisible(nakyy);
    // lannoiteruudutPiilossa hides the fertilizer box and "Ei" but not the up-down control or the
    // lamp.
    const bool ruudut = nakyy && !r.lannoiteruudutPiilossa;
    {
      const QSignalBlocker hiljaa(chkLannoite[k]);
      chkLannoite[k]->setChecked(r.lannoiteRuksi[k]);
    }
    ui::setElidedText(chkLannoite[k], r.lannoiteOtsikko[k]);
    chkLannoite[k]->setVisible(ruudut);
    cmdEiLannoitetta[k]->setVisible(ruudut);
    imgLamppuNRaja[k]->setVisible(nakyy && lamput[k]);
  }
}

bool KolmenKerranRuudukkoNakyma::eventFilter(QObject* kohde, QEvent* e) {
  for (size_t k = 0; k < 3; ++k) {
    if (kohde == imgLamppuNRaja[k] && e->type() == QEvent::MouseButtonRelease) {
      if (lamppuKlikattu) lamppuKlikattu(int(k));
      // The release is consumed here and does not reach the label.
      return true;
    }
    for (size_t n = 0; n < 3; ++n) {
      QLineEdit* m = maara[k][n];
      if (kohde != m) continue;
      if (e->type() == QEvent::FocusIn) {
        // One field serves all nine boxes, since only one widget has the focus at a time.
        tullessa_ = text::cint(text::val(m->text()));
        const QSignalBlocker hiljaa(m);
        m->setText(m->text().trimmed());
        m->selectAll();
      } else if (e->type() == QEvent::FocusOut) {
        // The owner gets "0" rather than an empty text.
        if (m->text().isEmpty()) {
          const QSignalBlocker hiljaa(m);
          m->setText(QStringLiteral("0"));
        }
        if (maaraPoistui) maaraPoistui(int(k), int(n), m->text(), tullessa_);
      }
    }
  }
  return QWidget::eventFilter(kohde, e);
}

}  // namespace ralvo
