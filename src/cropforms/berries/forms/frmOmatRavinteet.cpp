// SPDX-License-Identifier: MIT
#include "cropforms/berries/forms/frmOmatRavinteet.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "cropforms/berries/forms/frmMarjat.h"
#include "frame/PERUS.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "plandb/basTIEDOSTOT_lajikkeet.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/KeyFilterEdit.h"

namespace ralvo {

// Lets the grower keep named nutrient recommendations in the variety database and carry one into
// the berry window. Clicking a row copies it into the description and the nine boxes; saving and
// transferring then read the boxes, not the list, so edits that were never saved can be
// transferred too. After a row is added or removed the list is read again from the database
// instead of being patched in memory. Without the variety database the dialog is not opened, and
// the result is 0 either way.
int frmOmatRavinteet::NaytaOmaNPK(frmMarjat& rfrmAitilomake) {
  if (!LajiketietokantaLoytyy()) return 0;
  frmOmatRavinteet d(rfrmAitilomake, &rfrmAitilomake);
  d.exec();
  return 0;
}

frmOmatRavinteet::frmOmatRavinteet(frmMarjat& aitilomake, QWidget* omistaja)
    : QDialog(omistaja), aitilomake_(aitilomake), polku_(lajiketietokanta()) {
  setObjectName(QStringLiteral("frmOmatRavinteet"));
  setWindowTitle(QStringLiteral("Oma N, P , K"));
  auto* juuri = new QHBoxLayout(this);
  lstNPKrivit = new QListWidget(this);
  lstNPKrivit->setObjectName(QStringLiteral("lstNPKrivit"));
  lstNPKrivit->setMinimumWidth(220);
  juuri->addWidget(lstNPKrivit);
  auto* oikea = new QVBoxLayout;
  juuri->addLayout(oikea);
  oikea->addWidget(new QLabel(QStringLiteral("Kuvaus:"), this));
  txtKuvaus = new QLineEdit(this);
  txtKuvaus->setObjectName(QStringLiteral("txtKuvaus"));
  txtKuvaus->setMaxLength(kOmanKuvauksenPituus);
  oikea->addWidget(txtKuvaus);
  auto* ruudukko = new QGridLayout;
  oikea->addLayout(ruudukko);
  const QStringList ravinteet{QStringLiteral("typpi, kg/ha"), QStringLiteral("fosfori"),
                              QStringLiteral("kali")};
  for (int n = 0; n < 3; ++n) ruudukko->addWidget(new QLabel(ravinteet[n], this), 0, 1 + n);
  for (int k = 0; k < 3; ++k) {
    ruudukko->addWidget(new QLabel(QStringLiteral("%1.lannoitus").arg(k + 1), this), 1 + k, 0);
    for (int n = 0; n < 3; ++n) {
      // The boxes lie row by row in one array: application times three plus nutrient. The second
      // application's potassium is 3 * 1 + 2 = 5, so txtOmaArvo_5. Reading, filling and
      // transferring all rely on this order.
      const int i = 3 * k + n;
      auto* e = new QLineEdit(this);
      e->setObjectName(QStringLiteral("txtOmaArvo_%1").arg(i));
      e->setMaxLength(kOmanArvonPituus);
      e->setMaximumWidth(60);
      ui::installKeyFilter(e, [](const ui::FieldState&, int key) { return SalliNumerot(key); });
      txtOmaArvo[size_t(i)] = e;
      ruudukko->addWidget(e, 1 + k, 1 + n);
    }
  }
  auto* huom = new QLabel(
      QStringLiteral("Vain tarvittavat kentät täytetään. Tyhjiksi jätetyissä kentissä käytetään "
                     "viljavuustutkimuksen mukaista ravinnetarvetta."),
      this);
  huom->setWordWrap(true);
  oikea->addWidget(huom);
  auto* napit = new QHBoxLayout;
  const auto nappi = [&](const QString& teksti, const char* nimi) {
    auto* p = new QPushButton(teksti, this);
    p->setObjectName(QString::fromLatin1(nimi));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a text box would
    // then press one of them.
    p->setAutoDefault(false);
    napit->addWidget(p);
    return p;
  };
  cmdUusi = nappi(QStringLiteral("Uusi"), "cmdUusi");
  cmdTallenna = nappi(QStringLiteral("Tallenna"), "cmdTallenna");
  cmdPoista = nappi(QStringLiteral("Poista"), "cmdPoista");
  cmdSiirra = nappi(QStringLiteral("Lomakkeelle"), "cmdSiirra");
  cmdOhje = nappi(QStringLiteral("Ohje"), "cmdOhje");
  cmdSulje = nappi(QStringLiteral("Sulje"), "cmdSulje");
  oikea->addLayout(napit);

  connect(lstNPKrivit, &QListWidget::itemClicked, this, [this] { lstNPKrivit_Click(); });
  connect(cmdUusi, &QPushButton::clicked, this, [this] { cmdUusi_Click(); });
  connect(cmdTallenna, &QPushButton::clicked, this, [this] { cmdTallenna_Click(); });
  connect(cmdPoista, &QPushButton::clicked, this, [this] { cmdPoista_Click(); });
  connect(cmdSiirra, &QPushButton::clicked, this, [this] { cmdSiirra_Click(); });
  connect(cmdOhje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kOhje); });
  connect(cmdSulje, &QPushButton::clicked, this, [this] { reject(); });
  KeskitaLomake(this);
  // Comes last because it fills the list widget created above.
  taytaLista();
}

// Rebuilds the cached rows and the visible list together, so that they hold the same keys. When
// the read fails both stay empty. The boxes are left alone; callers that need them changed do it
// themselves.
void frmOmatRavinteet::taytaLista() {
  lstNPKrivit->clear();
  rivit_.clear();
  if (auto luetut = LueOmatSuositukset(polku_)) rivit_ = std::move(*luetut);
  for (const tOmaSuositus& r : rivit_) {
    auto* item = new QListWidgetItem(r.kuvaus, lstNPKrivit);
    // The key travels with the item, so a click finds its row by key and not by list position.
    item->setData(Qt::UserRole, r.avain);
  }
}

void frmOmatRavinteet::tyhjenna() {
  txtKuvaus->clear();
  for (QLineEdit* e : txtOmaArvo) e->clear();
}

std::array<int, 9> frmOmatRavinteet::arvot() const {
  std::array<QString, 9> tekstit;
  for (size_t i = 0; i < tekstit.size(); ++i) tekstit[i] = txtOmaArvo[i]->text();
  return OmatArvotLaatikoista(tekstit);
}

// Copies the current row into the boxes. Also called directly after a deletion, because
// setCurrentRow does not emit itemClicked.
void frmOmatRavinteet::lstNPKrivit_Click() {
  const int rivi = lstNPKrivit->currentRow();
  if (rivi < 0) return;
  const int avain = lstNPKrivit->item(rivi)->data(Qt::UserRole).toInt();
  const auto loytyi = std::find_if(rivit_.begin(), rivit_.end(),
                                   [avain](const tOmaSuositus& r) { return r.avain == avain; });
  // Cleared before the lookup result is checked, so a key missing from the cached rows leaves
  // empty boxes and not the figures of the previous row.
  tyhjenna();
  if (loytyi == rivit_.end()) return;
  txtKuvaus->setText(loytyi->kuvaus);
  for (size_t i = 0; i < txtOmaArvo.size(); ++i)
    txtOmaArvo[i]->setText(OmaArvoLaatikkoon(loytyi->arvot[i]));
}

void frmOmatRavinteet::cmdUusi_Click() {
  tyhjenna();
  txtKuvaus->setFocus();
}

// Adds the boxes' content as a new row; the key of the selected row is not passed on, so saving
// after an edit does not replace that row.
void frmOmatRavinteet::cmdTallenna_Click() {
  tOmaSuositus uusi;
  // Trimmed first, so a description of spaces alone is refused as empty.
  uusi.kuvaus = txtKuvaus->text().trimmed();
  if (uusi.kuvaus.isEmpty()) {
    ui::information(
        QStringLiteral("Ei voida tallentaa. Tallennettavalle N-P-K-rivillä on oltava kuvaus."));
    txtKuvaus->setFocus();
    return;
  }
  uusi.arvot = arvot();
  // A negative figure counts as not given, while 0 counts as given: nine times -1 is refused, but
  // a single 0 among them is enough to save.
  if (std::all_of(uusi.arvot.begin(), uusi.arvot.end(), [](int a) { return a < 0; })) {
    ui::information(
        QStringLiteral("Ei voida tallentaa, sillä yhdellekään lannoituskerralle ei "
                       "ole annettu ravinnetarvetta."));
    return;
  }
  const auto avain = LisaaOmaSuositus(polku_, uusi);
  // When nothing was added the list and the boxes stay as they are, so the typed figures are not
  // lost.
  if (!avain) return;
  taytaLista();
  ValitseItemDataYksin(lstNPKrivit, *avain);
}

void frmOmatRavinteet::cmdPoista_Click() {
  int rivi = -1, avain = 0;
  // Gives both the list position, used for the question's text, and the database key, used for the
  // deletion.
  if (!ValittuRiviTaiAinoa(lstNPKrivit, rivi, avain)) return;
  if (!ui::askYes(QStringLiteral("Haluatko poistaa rivin:  ") + lstNPKrivit->item(rivi)->text(),
                  ui::Ask().defaultNo()))
    return;
  if (!PoistaOmaSuositus(polku_, avain)) return;
  taytaLista();
  // Brings the boxes in line with the new list: the first remaining row is loaded, or they are
  // emptied when none remains. Otherwise they would still show the deleted row.
  if (lstNPKrivit->count() == 0) {
    tyhjenna();
  } else {
    lstNPKrivit->setCurrentRow(0);
    lstNPKrivit_Click();
  }
}

// Writes the boxes into the berry window and closes the dialog. The order matters: figures are
// checked first, fertilizer choices are cancelled next with the user's consent, and the needs are
// set last. A refusal at either step leaves the window untouched and the dialog open.
void frmOmatRavinteet::cmdSiirra_Click() {
  if (!aitilomake_.isVisible()) return;
  const std::array<int, 9> a = arvot();
  int summa = 0;
  // Negative marks count as 0 so that they cannot offset real needs: -1, 40 and -1 give 40, not
  // 38.
  for (int v : a) summa += std::max(v, 0);
  if (summa == 0) {
    ui::information(
        QStringLiteral("Kaikkien ravinteiden tarve on 0.\rValitse oikea malli "
                       "listasta tai luo uusi malli."));
    return;
  }
  bool valittu = false;
  for (int k = 0; k < 3; ++k) valittu = valittu || aitilomake_.lannoiteValittu(k);
  if (valittu) {
    if (!ui::askYes(QStringLiteral("Ravinnetarpeiden muuttaminen peruuttaa lannoitevalinnat. "
                                   "Jatketaanko?"),
                    ui::Ask().defaultNo()))
      return;
    int mika = 0;
    aitilomake_.FRMPeruutaLannoitus(mika);
    // Supply and carry-over are recalculated after the cancelled choices and before the new needs
    // go in.
    aitilomake_.LaskeMarjanSaantiJaSiirtyvat();
  }
  // The original array is passed, negative marks included, so the window can tell an empty box
  // from an entered 0.
  aitilomake_.asetaOmatTarpeet(a);
  accept();
}

}  // namespace ralvo
