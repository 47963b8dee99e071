// SPDX-License-Identifier: MIT
#include "rules/forms/frmVarastomaarat.h"

#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/ProgramInfo.h"
#include "plandb/tLannoite.h"
#include "plandb/tLantalaji.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/Twips.h"

namespace ralvo {

namespace {

// Runs a list under the one error trap of the three: the error's text, no window.
template <typename Teko>
void varastomaaratVirheitta(Teko teko) {
  // By the time the handler runs, unwinding has destroyed the dialog that teko built on its stack,
  // so the message appears without it.
  try {
    teko();
  } catch (const std::exception& e) {
    ui::messageBox(QStringLiteral("Virhe: ") + QString::fromUtf8(e.what()));
  }
}

}  // namespace

// The controls must exist before the measuring, because the column widths come from the list's own
// font. The flag lannat only picks the sample text for the name column.
frmVarastomaarat::frmVarastomaarat(QWidget* omistaja, bool lannat) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmVarastomaarat"));
  setWindowTitle(QStringLiteral("Lannoitevarastot"));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
  const QFontMetrics m(lstLannoitteet->font());
  const auto twipseina = [this, &m](const char* t) {
    return ui::pixelsToTwips(m.horizontalAdvance(QLatin1String(t)), ui::Axis::X, this);
  };
  const int nimi =
      int(twipseina(lannat ? "25XAAAAAAAAAAAAAAAAiiiiii" : "20XAAAAAAAAAAAAAAAii, 22-22-22"));
  // The amount column gets 1.3 times the width of its sample: a sample 600 twips wide gives a
  // column of 780.
  const int maara = int(twipseina("00000 kg") * 1.3);
  AsetaSarakkeet(lstLannoitteet, {nimi, maara});
  // The columns are set in twips but the minimum width in pixels, hence the conversion; the 30
  // added are pixels.
  lstLannoitteet->setMinimumWidth(twipsToPx(nimi + maara) + 30);
}

void frmVarastomaarat::luoOhjaimet() {
  lblOtsikko = new QLabel(this);
  lblOtsikko->setObjectName(QStringLiteral("lblOtsikko"));
  lblOtsikko->setTextFormat(Qt::PlainText);
  lstLannoitteet = new QListWidget(this);
  lstLannoitteet->setObjectName(QStringLiteral("lstLannoitteet"));
  // Both fertilizers of a choice stay selected.
  lstLannoitteet->setSelectionMode(QAbstractItemView::MultiSelection);
  auto* asettelu = new QVBoxLayout(this);
  asettelu->addWidget(lblOtsikko);
  asettelu->addWidget(lstLannoitteet, 1);
  // The labels start hidden, so a summary without consumption texts shows no empty lines. Only
  // kulutusselite brings them out.
  const auto selite = [this, asettelu](const QString& nimi) {
    auto* l = new QLabel(this);
    l->setObjectName(nimi);
    l->setTextFormat(Qt::PlainText);
    l->hide();
    asettelu->addWidget(l);
    return l;
  };
  lblSelite1 = {selite(QStringLiteral("lblSelite1_0")), selite(QStringLiteral("lblSelite1_1"))};
  lblSelite2 = {selite(QStringLiteral("lblSelite2_0")), selite(QStringLiteral("lblSelite2_1"))};
  cmdSulje = uusiPainike(this, "cmdSulje", QStringLiteral("Sulje"), Painikekuva::OK);
  connect(cmdSulje, &QPushButton::clicked, this, &QDialog::accept);
  asettelu->addWidget(cmdSulje, 0, Qt::AlignHCenter);
}

void frmVarastomaarat::taytaLista(const std::vector<Listarivi>& rivit) {
  lstLannoitteet->clear();
  for (const Listarivi& r : rivit) {
    // Giving the list as parent already appends the item and makes the list its owner, so no
    // addItem follows.
    auto* item = new QListWidgetItem(r.teksti, lstLannoitteet);
    item->setData(Qt::UserRole, r.itemData);
  }
}

// The list must be filled before this call, as rows are selected in it by key. Every consumption
// entry is passed on for selection, but only the first two have labels; a third would be selected
// without a text.
void frmVarastomaarat::kulutusselite(std::span<const tValittuAnnos> valitut, float pala) {
  const std::vector<tKulutusselite> s = kulutusselitteet(valitut, pala, gLannoitteet);
  for (const tKulutusselite& k : s) ValitseItemData(lstLannoitteet, k.avain);
  // These are copies of the pointers, not of the labels, so the texts land in the window's own
  // labels.
  const std::array<std::array<QLabel*, 2>, 2> parit{lblSelite1, lblSelite2};
  for (std::size_t i = 0; i < s.size() && i < parit.size(); ++i) {
    parit[i][0]->setText(s[i].rivi1);
    parit[i][1]->setText(s[i].rivi2);
    for (QLabel* l : parit[i]) l->show();
  }
}

void frmVarastomaarat::nayta(const QString& otsikko, const QString& kuvateksti, int ohje) {
  lblOtsikko->setText(otsikko);
  setWindowTitle(kuvateksti);
  setProperty("ohje", ohje);
  // The size is settled before centring, since the texts and labels set earlier change it. exec()
  // then blocks until the window closes, which is why the callers can keep the dialog on their
  // stack.
  adjustSize();
  KeskitaLomake(this);
  exec();
}

// The rows are made before the dialog, so an empty stock ends in a message and no window is built.
// The span valitut is read only during the call, and the caller's data need not outlive it.
void frmVarastomaarat::NaytaLannoitevarastot(float lohkonPAla,
                                             std::span<const tValittuAnnos> valitut,
                                             QWidget* omistaja) {
  varastomaaratVirheitta([&] {
    const std::vector<Listarivi> rivit = varastomaaraRivit(gLannoitteet);
    if (rivit.empty()) {
      ui::information(QStringLiteral("Lannoitevarastoja ei ole."));
      return;
    }
    frmVarastomaarat f(omistaja, false);
    f.taytaLista(rivit);
    f.kulutusselite(valitut, lohkonPAla);
    f.nayta(QStringLiteral("Varastojen määrä ennen lannoitevalintaa"),
            QStringLiteral("Lannoitevarastot"), kOhjeVarastot);
  });
}

void frmVarastomaarat::NaytaKaytetytLannoitteet(const QString& sSelite, QWidget* omistaja) {
  varastomaaratVirheitta([&] {
    const std::vector<Listarivi> rivit = kaytetytLannoitteetRivit(gLannoitteet);
    if (rivit.empty()) {
      ui::information(QStringLiteral("Lannoitteita ei ole käytetty."));
      return;
    }
    frmVarastomaarat f(omistaja, false);
    f.taytaLista(rivit);
    f.nayta(sSelite, QStringLiteral("Käytetyt lannoitteet"), kOhjeKaytetyt);
  });
}

void frmVarastomaarat::NaytaKaytetytLannat(const QString& sSelite, QWidget* omistaja) {
  varastomaaratVirheitta([&] {
    // The rows below are built from gLantalajit, so the recomputation has to come first. It runs
    // inside the trap, and a standard exception from it ends in the same message as one from the
    // list.
    LaskeLantaVarastot();
    const std::vector<Listarivi> rivit = kaytetytLannatRivit(gLantalajit);
    if (rivit.empty()) {
      ui::information(QStringLiteral("Suunnitelmassa ei ole käytetty lantaa."));
      return;
    }
    frmVarastomaarat f(omistaja, true);
    f.taytaLista(rivit);
    // The help number 0 is passed here, where the two fertilizer lists pass their own constants.
    f.nayta(sSelite, QStringLiteral("Käytetty karjanlanta"), 0);
  });
}

}  // namespace ralvo
