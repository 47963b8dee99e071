// SPDX-License-Identifier: MIT
#include "records/forms/frmKeskisato.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "plandb/basTIEDOSTOT_kirjanpito.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/Error.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"
#include "records/Satomerkinnat.h"

namespace ralvo {
namespace {

// Shows total and average yields for up to four harvests of the parcels selected in the plan
// window. NaytaKeskisadot() collects the selected rows, reads their yields from the plan database
// and opens the modal dialog only if some harvest has figures. tayta() fills the harvest rows and
// keeps the same numbers as members, together with the summed area. cmdSumma_Click() works from
// those members when the user asks for the overall figures, so tayta() has to run first.
QLabel* keskisadonLuku(QWidget* vanhempi, const QString& nimi) {
  auto* l = new QLabel(vanhempi);
  l->setObjectName(nimi);
  l->setTextFormat(Qt::PlainText);
  l->setFrameShape(QFrame::Panel);
  l->setFrameShadow(QFrame::Sunken);
  l->setMinimumWidth(twipsToPx(900));
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return l;
}

}  // namespace

void frmKeskisato::NaytaKeskisadot(std::int16_t viValittujenLkm, QWidget* omistaja) {
  if (viValittujenLkm <= 0) return;
  try {
    frmLannoitus* ikkuna = frmLannoitus::nykyinen();
    if (!ikkuna) return;
    QListWidget* lista = ikkuna->lista();
    std::vector<tLohkonSadot> lohkot;
    for (int i = 0; i < lista->count(); ++i) {
      if (!lista->item(i)->isSelected()) continue;
      QString nimi, ala, kasvi;
      // A row that cannot be split into its parts is skipped but still counts in viValittujenLkm,
      // so the dialog then shows fewer counted than selected parcels.
      if (!ikkuna->ErotteleVapaatlistanRivi(i, nimi, ala, kasvi)) continue;
      tLohkonSadot l;
      l.keyLohko = lista->item(i)->data(Qt::UserRole).toInt();
      l.nimi = nimi;
      l.ala = text::val(ala);
      lohkot.push_back(l);
    }
    if (!LueSatotiedot(gSuunnitelmaikkuna.pubDBPolku, lohkot)) return;
    const auto summat = laskeKeskisadot(lohkot);
    // Tested before the dialog is built: when none of the harvests has a counted parcel, the user
    // gets a message instead of a window full of zeros.
    if (std::all_of(summat.begin(), summat.end(),
                    [](const tKorjuunSummat& s) { return s.lohkoja == 0; })) {
      ui::information(QStringLiteral("Valituille lohkoille ei ole merkitty satotietoja "));
      return;
    }
    // The plan window serves as parent when the caller gives none. The dialog lives on the stack,
    // so it is gone once exec() returns.
    frmKeskisato f(omistaja ? omistaja : ikkuna);
    f.tayta(lohkot, viValittujenLkm);
    f.exec();
  } catch (const Error& e) {
    NaytaVirhe(QStringLiteral("Satotiedot"), e);
  }
}

frmKeskisato::frmKeskisato(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmKeskisato"));
  setWindowTitle(QStringLiteral("Keskisato"));
  auto* g = new QGridLayout;
  g->addWidget(new QLabel(QStringLiteral("kokonaissato"), this), 0, 1);
  g->addWidget(new QLabel(QStringLiteral("keskisato (/ha)"), this), 0, 2);
  g->addWidget(new QLabel(QStringLiteral("laskettuja/ valittuja"), this), 0, 3);
  g->addWidget(new QLabel(QStringLiteral("Lohkojen keskisadot:"), this), 0, 4);
  // Harvests are numbered from 0 in the arrays but from 1 on screen and in object names, so k = 0
  // gives "lblKeskisato_1". Grid row 0 holds the headings, hence k + 1.
  for (int k = 0; k < 4; ++k) {
    const QString n = QString::number(k + 1);
    g->addWidget(new QLabel(n + QStringLiteral(". korjuu"), this), k + 1, 0);
    lblKokonaissato[size_t(k)] = keskisadonLuku(this, QStringLiteral("lblKokonaissato_") + n);
    lblKeskisato[size_t(k)] = keskisadonLuku(this, QStringLiteral("lblKeskisato_") + n);
    lblLohkojaKpl[size_t(k)] = keskisadonLuku(this, QStringLiteral("lblLohkojaKpl_") + n);
    cmbKeskisadot[size_t(k)] = new QComboBox(this);
    cmbKeskisadot[size_t(k)]->setObjectName(QStringLiteral("cmbKeskisadot_") + n);
    cmbKeskisadot[size_t(k)]->setMinimumWidth(twipsToPx(2800));
    g->addWidget(lblKokonaissato[size_t(k)], k + 1, 1);
    g->addWidget(lblKeskisato[size_t(k)], k + 1, 2);
    g->addWidget(lblLohkojaKpl[size_t(k)], k + 1, 3);
    g->addWidget(cmbKeskisadot[size_t(k)], k + 1, 4);
  }
  lblSummaKokonaissato = keskisadonLuku(this, QStringLiteral("lblSummaKokonaissato"));
  lblKeskisatoKorjuukerralle = keskisadonLuku(this, QStringLiteral("lblKeskisatoKorjuukerralle"));
  lblKeskisatoVuoden = keskisadonLuku(this, QStringLiteral("lblKeskisatoVuoden"));
  auto* summa = uusiPainike(this, "cmdSumma", QStringLiteral("Kaikki"));
  connect(summa, &QPushButton::clicked, this, [this] { cmdSumma_Click(); });
  g->addWidget(summa, 5, 0);
  g->addWidget(lblSummaKokonaissato, 5, 1);
  g->addWidget(new QLabel(QStringLiteral("keskisato korjuukertaa kohti"), this), 6, 0, 1, 2);
  g->addWidget(lblKeskisatoKorjuukerralle, 6, 2);
  g->addWidget(new QLabel(QStringLiteral("keskisato vuotta kohden"), this), 7, 0, 1, 2);
  g->addWidget(lblKeskisatoVuoden, 7, 2);

  auto* sulje = uusiPainike(this, "cmdSulje", QStringLiteral("Sulje"), Painikekuva::Hylkaa);
  connect(sulje, &QPushButton::clicked, this, [this] { reject(); });
  auto* ohje = uusiPainike(this, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  connect(ohje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kOhje); });
  auto* napit = new QHBoxLayout;
  napit->addStretch();
  napit->addWidget(sulje);
  napit->addWidget(ohje);
  auto* v = new QVBoxLayout(this);
  v->addWidget(new QLabel(QStringLiteral("  Lohkolistasta valittujen lohkojen sadot  "), this));
  v->addLayout(g);
  v->addLayout(napit);
  annaOhjelmanKuvake(this);
  adjustSize();
  KeskitaLomake(this);
}

// Recomputes the sums from the parcels and resets the area first, so a repeated call would not add
// to old figures. The three overall labels are not touched here.
void frmKeskisato::tayta(const std::vector<tLohkonSadot>& lohkot, int valittuja) {
  const auto summat = laskeKeskisadot(lohkot);
  mdAlaYhteensa = 0;
  for (size_t k = 0; k < 4; ++k) {
    const tKorjuunSummat& s = summat[k];
    keskisadot_[k] = s.keskisato;
    kokonaissadot_[k] = s.kokonaissato;
    lblKeskisato[k]->setText(QString::number(s.keskisato));
    lblKokonaissato[k]->setText(QString::number(s.kokonaissato));
    lblLohkojaKpl[k]->setText(QString::number(s.lohkoja) + u'/' + QString::number(valittuja));
    // Red: the figures rest on only part of the chosen parcels.
    const bool osa = s.lohkoja != 0 && s.lohkoja != valittuja;
    // With 5 selected parcels, "3/5" is red, while "5/5" and "0/5" keep the normal colour. The
    // empty style sheet removes a red set earlier.
    lblLohkojaKpl[k]->setStyleSheet(osa ? QStringLiteral("color: red") : QString());
    // Areas are added over the harvests, not over the parcels, so this is the divisor for an
    // average per harvest and not the area of the selection.
    mdAlaYhteensa += s.ala;
    cmbKeskisadot[k]->clear();
    cmbKeskisadot[k]->addItems(keskisatolistanRivit(lohkot, int(k) + 1));
    cmbKeskisadot[k]->setCurrentIndex(cmbKeskisadot[k]->count() > 0 ? 0 : -1);
  }
}

// Example: totals 10000 and 6000 with 4 ha in each harvest, the averages being 2500 and 1500. The
// total is 16000, the average per harvest 16000 / 8 = 2000, and the average for the year 2500 +
// 1500 = 4000.
void frmKeskisato::cmdSumma_Click() {
  // Guards the division below; without any area the labels stay as they are.
  if (mdAlaYhteensa <= 0) return;
  double kokonais = 0;
  double keski = 0;
  for (size_t k = 0; k < 4; ++k) {
    kokonais += double(kokonaissadot_[k]);
    keski += double(keskisadot_[k]);
  }
  // Converted to an integer before printing, because QString::number() on a double switches to
  // exponent form for large values: 1234567 would show as 1.23457e+06.
  lblSummaKokonaissato->setText(QString::number(std::int64_t(kokonais)));
  lblKeskisatoKorjuukerralle->setText(
      QString::number(std::int64_t(text::roundFigure(kokonais / mdAlaYhteensa))));
  lblKeskisatoVuoden->setText(QString::number(std::int64_t(keski)));
}

}  // namespace ralvo
