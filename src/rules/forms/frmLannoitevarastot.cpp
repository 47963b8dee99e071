// SPDX-License-Identifier: MIT
#include "rules/forms/frmLannoitevarastot.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "frame/PERUS.h"
#include "frame/forms/Ohjelma.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/ProgramInfo.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/basTIEDOSTOT_luettelot.h"
#include "planwindow/basLANLOMAKE.h"
#include "platform/Error.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/forms/KeyFilterEdit.h"
#include "platform/ui/forms/SelectOnEntry.h"
#include "platform/ui/forms/Twips.h"
#include "rules/Varastot.h"
#include "rules/forms/frmVarastoikkuna.h"

namespace ralvo {

namespace {

// Edits the opening stocks on kopio, a copy of gLannoitteet taken by alusta. Each list row carries
// a catalogue index in Qt::UserRole, which ties the chosen row to its entry in kopio.
// cmdAseta_Click recomputes that entry and refills the list. AsetaVarastot runs the whole course
// and calls hyvaksy only when tulos is -1; hyvaksy copies the stocks back, recomputes and writes
// the plan file. Otherwise kopio is dropped with the dialog.
constexpr int kSuurinVarasto = 300000;
// Replaces the remaining stock while the typed figure has not been set, since the old result no
// longer belongs to it.
const QString kKeskenMerkki = QStringLiteral(" ?  ");

// Takes the whole part before the conversion: 1250.7 is shown as 1250.
QString kokonaisinaEtumerkilla(float x) {
  return text::str(static_cast<long long>(text::intPart(x)));
}

}  // namespace

frmLannoitevarastot::frmLannoitevarastot(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmLannoitevarastot"));
  setWindowTitle(QStringLiteral("Lannoitevarastot"));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
}

void frmLannoitevarastot::luoOhjaimet() {
  lstOtsikko = uusiOtsikkolista(this, QStringLiteral("lstOtsikko"));
  lstLannoitteet = new QListWidget(this);
  lstLannoitteet->setObjectName(QStringLiteral("lstLannoitteet"));
  connect(lstLannoitteet, &QListWidget::currentRowChanged, this,
          [this] { lstLannoitteet_Click(); });

  txtAloitusvarasto = new QLineEdit(this);
  txtAloitusvarasto->setObjectName(QStringLiteral("txtAloitusvarasto"));
  valitseTullessa(txtAloitusvarasto);
  // The filter marks the entry as pending before it judges the key, so even a refused key does so.
  // It reaches lblJaljella through this, which lets the label be created further down: no key can
  // arrive before then.
  ui::installKeyFilter(txtAloitusvarasto, [this](const ui::FieldState& k, int key) {
    lblJaljella->setText(kKeskenMerkki);
    kesken_ = true;
    return RajoitaKokonaisluku(k, 6, key, kSuurinVarasto);
  });
  lblKaytetty = new QLabel(this);
  lblKaytetty->setObjectName(QStringLiteral("lblKaytetty"));
  lblJaljella = new QLabel(this);
  lblJaljella->setObjectName(QStringLiteral("lblJaljella"));
  cmdAseta = uusiPainike(this, "cmdAseta", QStringLiteral("Aseta"));
  connect(cmdAseta, &QPushButton::clicked, this, [this] { cmdAseta_Click(); });
  cmdOK = uusiPainike(this, "cmdOK", QStringLiteral("OK"), Painikekuva::OK);
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  cmdPeruuta = uusiPainike(this, "cmdPeruuta", QStringLiteral("Peruuta"), Painikekuva::Hylkaa);
  connect(cmdPeruuta, &QPushButton::clicked, this, [this] {
    // Only cmdOK_Click sets -1, so closing the window by other means leaves 0 as well and nothing
    // is taken over.
    tulos = 0;
    reject();
  });
  for (QPushButton* p : {cmdAseta, cmdOK, cmdPeruuta}) p->setAutoDefault(false);

  auto* luvut = new QGridLayout;
  luvut->addWidget(new QLabel(QStringLiteral("Alussa (kg)"), this), 0, 0);
  luvut->addWidget(new QLabel(QStringLiteral("Käytetty (kg)"), this), 0, 1);
  luvut->addWidget(new QLabel(QStringLiteral("Jäljellä (kg)"), this), 0, 2);
  luvut->addWidget(txtAloitusvarasto, 1, 0);
  luvut->addWidget(lblKaytetty, 1, 1);
  luvut->addWidget(lblJaljella, 1, 2);
  luvut->addWidget(cmdAseta, 1, 3);
  auto* painikkeet = new QHBoxLayout;
  painikkeet->addStretch();
  painikkeet->addWidget(cmdOK);
  painikkeet->addWidget(cmdPeruuta);
  auto* asettelu = new QVBoxLayout(this);
  asettelu->setSpacing(2);
  asettelu->addWidget(lstOtsikko);
  asettelu->addWidget(lstLannoitteet, 1);
  asettelu->addLayout(luvut);
  asettelu->addLayout(painikkeet);
}

void frmLannoitevarastot::asetaSarakkeet() {
  setFont(lstLannoitteet->font());
  const QFontMetrics m(lstLannoitteet->font());
  const auto twipseina = [this, &m](const char* t) {
    return ui::pixelsToTwips(m.horizontalAdvance(QLatin1String(t)), ui::Axis::X, this);
  };
  // The sample text gets 30 % of spare width: 600 twips measured make a column of 780.
  const int luku = int(twipseina("00000 kg") * 1.3);
  const std::vector<int> leveydet{int(twipseina("20XAAAAAAAAAAAAAAAii")), luku, luku, luku};
  AsetaSarakkeet(lstOtsikko, leveydet);
  AsetaSarakkeet(lstLannoitteet, leveydet);
  int yhteensa = 0;
  for (int l : leveydet) yhteensa += l;
  setMinimumWidth(twipsToPx(yhteensa) + 60);
}

// The copy comes first, because taytaLista reads kopio. The click handler is called by hand so
// that the figures are filled even if choosing the row emits no signal. Header and list are
// cleared before filling, so a second call does not double the rows.
void frmLannoitevarastot::alusta() {
  kopio = gLannoitteet;
  asetaSarakkeet();
  lstOtsikko->clear();
  lstOtsikko->addItem(QStringLiteral("Lannoite\talussa\tkäytetty\tjäljellä"));
  taytaLista();
  ValitseRivi(lstLannoitteet, 0);
  lstLannoitteet_Click();
  tulos = 0;
}

// Clearing the list loses its current row, and the blocked signals tell nobody. Each caller
// therefore has to choose a row afterwards and call lstLannoitteet_Click itself.
void frmLannoitevarastot::taytaLista() {
  const QSignalBlocker esto(lstLannoitteet);
  lstLannoitteet->clear();
  for (const Listarivi& r : aloitusvarastoRivit(kopio)) {
    auto* rivi = new QListWidgetItem(r.teksti, lstLannoitteet);
    // The key is the index into kopio; the row number must not be used in its place.
    rivi->setData(Qt::UserRole, r.itemData);
  }
}

void frmLannoitevarastot::lstLannoitteet_Click() {
  const QListWidgetItem* rivi = lstLannoitteet->currentItem();
  if (!rivi) return;
  const std::size_t avain = std::size_t(rivi->data(Qt::UserRole).toInt());
  // The unsigned conversion turns a negative key into a huge number, so this one comparison
  // refuses both -1 and an index past the end.
  if (avain >= kopio.size()) return;
  const tLannoite& l = kopio[avain];
  txtAloitusvarasto->setText(kokonaisinaEtumerkilla(l.aloitusvarasto));
  lblKaytetty->setText(kokonaisinaEtumerkilla(l.kaytetty));
  lblJaljella->setText(kokonaisinaEtumerkilla(l.varasto));
}

void frmLannoitevarastot::cmdAseta_Click() {
  // Cleared first, so the pending mark goes even when no row is chosen.
  kesken_ = false;
  const QListWidgetItem* rivi = lstLannoitteet->currentItem();
  if (!rivi) return;
  const auto avain = std::int16_t(rivi->data(Qt::UserRole).toInt());
  try {
    // Only the working copy is changed here; an Error thrown by this call skips the refill and is
    // shown below.
    asetaAloitusvarasto(kopio, avain, float(text::val(txtAloitusvarasto->text())), gYhteenvedot);
    lblJaljella->setText(kokonaisinaEtumerkilla(kopio[std::size_t(avain)].varasto));
    taytaLista();
    {
      const QSignalBlocker esto(lstLannoitteet);
      // The row is found again by its key, as the refill dropped the current row. The signal stays
      // blocked because the handler is called once just below.
      ValitseItemData(lstLannoitteet, avain);
    }
    lstLannoitteet_Click();
  } catch (const Error& e) {
    NaytaVirhe(QStringLiteral("Varastot"), e);
  }
}

void frmLannoitevarastot::cmdOK_Click() {
  // A figure typed without pressing "Aseta" is set now: typing 500 and pressing "OK" stores 500
  // for the current row.
  if (kesken_) cmdAseta_Click();
  tulos = -1;
  accept();
}

void frmLannoitevarastot::hyvaksy(const std::vector<tLannoite>& kopio, const QString& tiedosto) {
  // The shorter of the two lists sets the bound, so neither is read past its end. Only the two
  // stock fields are copied; whatever else the catalogue entry holds stays as it is.
  const std::size_t n = std::min(kopio.size(), gLannoitteet.size());
  for (std::size_t i = 1; i < n; ++i) {
    gLannoitteet[i].aloitusvarasto = kopio[i].aloitusvarasto;
    gLannoitteet[i].varasto = kopio[i].varasto;
  }
  // Recomputed after the opening stocks are in place and before the write, so that the file gets
  // the new figures.
  PaivitaVarastot();
  // The writer has shown its box; the box once more says the stocks are lost.
  if (!TallennaLannoitteet(tiedosto, gLannoitteet)) NaytaLevyvirhe();
}

void frmLannoitevarastot::AsetaVarastot(const QString& sSuunnitelmatiedosto) {
  frmLannoitevarastot d(Ohjelma::nykyinen());
  d.alusta();
  d.resize(d.minimumWidth(), twipsToPx(5200));
  KeskitaLomake(&d);
  d.exec();
  if (QWidget* w = d.parentWidget()) w->update();
  ui::HourglassGuard tiimalasi;
  // The dialog is still alive here, so its kopio can be handed over without another copy.
  if (d.tulos == -1) hyvaksy(d.kopio, sSuunnitelmatiedosto);
}

}  // namespace ralvo
