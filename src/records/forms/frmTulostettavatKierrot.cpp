// SPDX-License-Identifier: MIT
#include "records/forms/frmTulostettavatKierrot.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/ProgramInfo.h"
#include "plandb/Kierto_tapahtumat.h"
#include "platform/Error.h"
#include "platform/ui/Messages.h"
#include "records/Kiertotulosteet.h"

namespace ralvo {

namespace {

// The list cannot be typed into, so its current text is one of the offered years, or empty when
// none were added.
QComboBox* uusiVuosilista(QWidget* vanhempi, const char* nimi) {
  auto* c = new QComboBox(vanhempi);
  c->setObjectName(QLatin1String(nimi));
  c->setEditable(false);
  return c;
}

// The store's basic parcels and their entries; no when nothing can be offered.
bool lueTulostettavat(const QString& polku, std::vector<tTulostettavaPeruslohko>& lohkot,
                      std::vector<tTulostettavaAlkio>& alkiot) {
  std::vector<QString> taulu;
  const int n = LueKiertolohkot(polku, taulu);
  // No basic parcels and a failed read end alike: there is nothing to offer.
  if (n <= 0) return false;
  std::vector<QString> avaimet;
  for (int i = 0; i < n; ++i) {
    // Each parcel takes three slots starting from 1: parcel 0 reads slots 1 to 3 and parcel 1
    // slots 4 to 6. The third slot is the key, kept as a number for the offer and as text for
    // fetching the entries.
    const std::size_t p = std::size_t(1 + 3 * i);
    lohkot.push_back({taulu[p + 2].toLongLong(), taulu[p], taulu[p + 1]});
    avaimet.push_back(taulu[p + 2]);
  }
  colKiertoAlkiot tapahtumat;
  if (!LuePeruslohkojoukonKierrotDBsta(polku, tapahtumat, avaimet)) return false;
  // The offer needs only the parcel, kind and year of an entry, so the rest is dropped here.
  // Parcels without entries still count as a successful read.
  for (const auto& a : tapahtumat)
    alkiot.push_back({a->lPeruslohkonFKey, a->sAlkionTyyppi, a->sVuosi});
  return true;
}

}  // namespace

// Builds the empty dialog only. The parcels and years come in valitse, at each call, so one dialog
// can serve many prints.
frmTulostettavatKierrot::frmTulostettavatKierrot(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmTulostettavatKierrot"));
  setWindowTitle(QStringLiteral("Valitse tulostettavat"));
  annaOhjelmanKuvake(this);
  lstLohkot = new QListWidget(this);
  lstLohkot->setObjectName(QStringLiteral("lstLohkot"));
  lstLohkot->setSelectionMode(QAbstractItemView::ExtendedSelection);
  cmdKaikki = uusiPainike(this, "cmdKaikki", QStringLiteral("Kaikki "));
  cmbAloitusVuodet = uusiVuosilista(this, "cmbAloitusVuodet");
  cmbLopetusVuodet = uusiVuosilista(this, "cmbLopetusVuodet");
  cmdHyvaksy = uusiPainike(this, "cmdHyvaksy", QStringLiteral("Hyväksy"), Painikekuva::OK);
  cmdPeruuta = uusiPainike(this, "cmdPeruuta", QStringLiteral("Peruuta"), Painikekuva::Hylkaa);
  connect(cmdKaikki, &QPushButton::clicked, lstLohkot, &QListWidget::selectAll);
  connect(cmdHyvaksy, &QPushButton::clicked, this, [this] { cmdHyvaksy_Click(); });
  connect(cmdPeruuta, &QPushButton::clicked, this, &QDialog::reject);

  auto* lohkot = new QGroupBox(QStringLiteral("Tulostettavat lohkot"), this);
  auto* l = new QVBoxLayout(lohkot);
  auto* ohje = new QLabel(
      QStringLiteral("Valitse lohkot listasta Ctrl- näppäin pohjassa (=monivalinta)"), lohkot);
  ohje->setWordWrap(true);
  l->addWidget(ohje);
  l->addWidget(lstLohkot, 1);
  l->addWidget(cmdKaikki, 0, Qt::AlignLeft);
  auto* vuodet = new QGroupBox(QStringLiteral("Rajoita tulostetta vuosien perusteella"), this);
  auto* v = new QGridLayout(vuodet);
  v->addWidget(new QLabel(QStringLiteral("Tulosta vuodesta"), vuodet), 0, 0);
  v->addWidget(cmbAloitusVuodet, 0, 1);
  v->addWidget(new QLabel(QStringLiteral("vuoteen"), vuodet), 1, 0);
  v->addWidget(cmbLopetusVuodet, 1, 1);
  auto* napit = new QHBoxLayout;
  napit->addStretch();
  napit->addWidget(cmdHyvaksy);
  napit->addWidget(cmdPeruuta);
  auto* asettelu = new QVBoxLayout(this);
  asettelu->addWidget(lohkot, 1);
  asettelu->addWidget(vuodet);
  asettelu->addLayout(napit);
  resize(twipsToPx(5200), twipsToPx(5600));
  KeskitaLomake(this);
}

// Accepts only when the years pass VuosivalinVirhe and at least one parcel is selected; otherwise
// the dialog stays open for correction. An accepted choice therefore never has 0 parcels, the
// number the caller reads as a cancel.
void frmTulostettavatKierrot::cmdHyvaksy_Click() {
  const QString virhe =
      VuosivalinVirhe(cmbAloitusVuodet->currentText(), cmbLopetusVuodet->currentText());
  if (!virhe.isEmpty()) {
    ui::information(virhe);
    return;
  }
  if (lstLohkot->selectedItems().isEmpty()) {
    ui::information(QStringLiteral("Valitse listasta tulostettavat lohkot."));
    return;
  }
  accept();
}

int frmTulostettavatKierrot::ValitseTulostettavatKierrot(const QString& vsSunnitelmaDB,
                                                         const QString& vsTapahtumanTyyppi,
                                                         tKiertorajaus& rajaus) {
  try {
    return valitse(vsSunnitelmaDB, vsTapahtumanTyyppi, rajaus);
  } catch (const Error& e) {
    // Hidden before the message, as the error may come while the dialog is still on the screen.
    hide();
    NaytaVirhe(QStringLiteral("Tulosteen rajaaminen"), e);
    return 0;
  }
}

// Empties the lists, fills them from the plan file, runs the dialog and turns the selection into
// limits. Notes about the offer are shown before the dialog opens, and it opens even then.
int frmTulostettavatKierrot::valitse(const QString& polku, const QString& tyyppi,
                                     tKiertorajaus& rajaus) {
  // The dialog is kept between calls, so without clearing the rows and years of the previous call
  // would be offered again.
  cmbAloitusVuodet->clear();
  cmbLopetusVuodet->clear();
  lstLohkot->clear();
  std::vector<tTulostettavaPeruslohko> lohkot;
  std::vector<tTulostettavaAlkio> alkiot;
  if (!lueTulostettavat(polku, lohkot, alkiot)) return 0;
  const tKiertotarjous tarjous = KiertojenTarjous(lohkot, alkiot, tyyppi);
  if (!tarjous.huomautus.isEmpty()) ui::information(tarjous.huomautus);
  cmbAloitusVuodet->addItems(tarjous.vuodet);
  cmbLopetusVuodet->addItems(tarjous.vuodet);
  // avaimet and rivit run in step: the same index gives a parcel's key and its text.
  for (qsizetype i = 0; i < tarjous.avaimet.size(); ++i) {
    auto* rivi = new QListWidgetItem(tarjous.rivit[i], lstLohkot);
    rivi->setData(Qt::UserRole, tarjous.avaimet[i]);
  }
  if (!tarjous.tyhja.isEmpty()) ui::information(tarjous.tyhja);
  const int hyvaksytty = exec();
  hide();
  if (hyvaksytty != QDialog::Accepted) return 0;
  tKiertorajaus valinta;
  // Walking the rows gives the keys in list order, whatever the order in which the user clicked
  // them.
  for (int i = 0; i < lstLohkot->count(); ++i) {
    if (lstLohkot->item(i)->isSelected())
      valinta.perusLohkot << lstLohkot->item(i)->data(Qt::UserRole).toLongLong();
  }
  valinta.vuodet = ValitutVuodet(tarjous.vuodet, cmbAloitusVuodet->currentText(),
                                 cmbLopetusVuodet->currentText());
  // This only informs. The choice is still handed on, even if it leads to an empty print.
  if (!valinta.vuodet.isEmpty() &&
      !OnTulostettavaa(alkiot, tyyppi, valinta.perusLohkot, valinta.vuodet))
    ui::information(QStringLiteral("Valituilta lohkoilta ja vuosilta ei ole tulostettavaa."));
  // The caller's limits are written at this one point, after every exit for failure or cancelling,
  // so those exits leave them untouched.
  rajaus = valinta;
  return int(valinta.perusLohkot.size());
}

}  // namespace ralvo
