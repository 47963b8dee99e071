// SPDX-License-Identifier: MIT
#include "inputs/forms/frmSyyslannat.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "frame/PERUS.h"
#include "frame/forms/Ohjelma.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "platform/Error.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/forms/Twips.h"

namespace ralvo {
namespace {

// One dialog lists the autumn manure rows of a plan and tells whether a given basic parcel has a
// note from the year before. The rows come in one of two ways. MuodostaSyyslantarivit reads them
// all at once, while prepareRows only stores the path and year, after which single parcels are
// read into lohkoittain_ as they are asked for and lueValmistellut reads the whole list when it is
// shown or requested. luettu_ opens the way for questions, and valmisteltu_ decides whether
// lohkoittain_ or rivit_ answers them.
frmSyyslannat*& nykyinen() {
  static frmSyyslannat* ikkuna = nullptr;
  return ikkuna;
}

const QString kVirheotsikko = QStringLiteral("Syksyn lantamerkinnät");

}  // namespace

frmSyyslannat& frmSyyslannat::lomake() {
  if (!nykyinen()) nykyinen() = new frmSyyslannat;
  return *nykyinen();
}

frmSyyslannat* frmSyyslannat::ladattu() {
  return nykyinen();
}

// Deleting null does nothing, so this may be called without a window. The destructor clears the
// shared pointer, and the next lomake() therefore makes a new window.
void frmSyyslannat::pura() {
  delete nykyinen();
}

frmSyyslannat::frmSyyslannat() : QDialog(Ohjelma::nykyinen()) {
  setObjectName(QStringLiteral("frmSyyslannat"));
  setWindowTitle(QStringLiteral("Syksyn lanta"));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
  resize(twipsToPx(9000), twipsToPx(5000));
  KeskitaLomake(this);
}

frmSyyslannat::~frmSyyslannat() {
  // The window has a Qt parent that may delete it without pura(). Clearing the pointer here covers
  // both ways, so ladattu() never returns a destroyed window.
  if (nykyinen() == this) nykyinen() = nullptr;
}

void frmSyyslannat::luoOhjaimet() {
  lstSyyslannat = new QListWidget(this);
  lstSyyslannat->setObjectName(QStringLiteral("lstSyyslannat"));
  lstSyyslannat->setSelectionMode(QAbstractItemView::MultiSelection);
  optVainEdellinen = new QRadioButton(QStringLiteral(" Vain edellinen vuosi"), this);
  optVainEdellinen->setObjectName(QStringLiteral("optVuodet_0"));
  optKaikki = new QRadioButton(QStringLiteral(" Kaikki vuodet"), this);
  optKaikki->setObjectName(QStringLiteral("optVuodet_1"));
  optVainEdellinen->setChecked(true);
  // clicked follows the user's choice, not setChecked, so the initial choice above does not fill
  // the list before there are rows.
  for (QRadioButton* o : {optVainEdellinen, optKaikki})
    connect(o, &QRadioButton::clicked, this, [this] { TaytaLista(); });
  cmdSulje = uusiPainike(this, "cmdSulje", QStringLiteral("Sulje"), Painikekuva::Hylkaa);
  cmdOhje = uusiPainike(this, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  connect(cmdSulje, &QPushButton::clicked, this, [this] { reject(); });
  connect(cmdOhje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kOhje); });

  auto* alaosa = new QHBoxLayout;
  alaosa->addWidget(optVainEdellinen);
  alaosa->addWidget(optKaikki);
  alaosa->addStretch();
  alaosa->addWidget(cmdSulje);
  alaosa->addWidget(cmdOhje);
  auto* asettelu = new QVBoxLayout(this);
  asettelu->addWidget(lstSyyslannat, 1);
  asettelu->addLayout(alaosa);
}

int frmSyyslannat::MuodostaSyyslantarivit(const QString& vsSunnitelmaDB,
                                          const QString& vsSuunnitteluvuosi) {
  ui::HourglassGuard kiire;
  try {
    // The column width is that of a long sample line in the dialog's own font, turned from pixels
    // into twips, so the columns follow the font.
    const int leveys = qRound(ui::pixelsToTwips(
        QFontMetrics(font()).horizontalAdvance(QStringLiteral("426-90909090-90, A:  2222,222 ha")),
        ui::Axis::X, this));
    AsetaSarakkeet(lstSyyslannat, {leveys, leveys});
    // The year must be set before TaytaLista, which compares each row with it. When the read
    // returns false, the year and the visible list stay as they were.
    if (LueSyyslantarivit(vsSunnitelmaDB, rivit_)) {
      msSuunnitelluVuosi = vsSuunnitteluvuosi;
      TaytaLista();
    }
  } catch (const Error& e) {
    NaytaVirhe(kVirheotsikko, e);
  }
  luettu_ = true;
  return 0;
}

// luettu_ is set although nothing is read yet, because OnkoPeruslohkollaLantamerkinta answers no
// without it. msSuunnitelluVuosi gets the stored year only when the whole list is read.
void frmSyyslannat::prepareRows(const QString& polku, const QString& vuosi) {
  if (luettu_) return;
  valmisteltu_ = true;
  valmisteltuPolku_ = polku;
  valmisteltuVuosi_ = vuosi;
  lohkoittain_.clear();
  luettu_ = true;
}

void frmSyyslannat::lueValmistellut() {
  if (!valmisteltu_) return;
  // Cleared before the read, so a failed read is not tried again at each request and later
  // questions go to rivit_.
  valmisteltu_ = false;
  lohkoittain_.clear();
  MuodostaSyyslantarivit(valmisteltuPolku_, valmisteltuVuosi_);
}

const std::vector<clsSyyslantarivi>& frmSyyslannat::rivit() {
  lueValmistellut();
  return rivit_;
}

void frmSyyslannat::TaytaLista() {
  lstSyyslannat->clear();
  const bool kaikki = optKaikki->isChecked();
  try {
    for (const clsSyyslantarivi& r : rivit_) {
      if (!kaikki && !OnkoEdellinenVuosi(r.sVuosi, msSuunnitelluVuosi)) continue;
      for (const QString& teksti : SyyslantarivinListarivit(r)) {
        auto* rivi = new QListWidgetItem(teksti, lstSyyslannat);
        // One row may give several list lines. They all carry the row's key, by which
        // NaytaPeruslohkonSyyslanta finds them again.
        rivi->setData(Qt::UserRole, r.sAvainJoukossa.toInt());
      }
    }
  } catch (const Error&) {
    // The list stays as far as it got.
  }
}

// Filling the list again drops the selection of the previous parcel. Rows left out by the year
// choice have no lines, so nothing is selected for them.
void frmSyyslannat::NaytaPeruslohkonSyyslanta(const QString& vsPeruslohkonTunnus) {
  lueValmistellut();
  TaytaLista();
  for (const clsSyyslantarivi& r : rivit_) {
    if (!OnkoSamaPeruslohko(r.sPeruslohkonTunnus, vsPeruslohkonTunnus)) continue;
    const int avain = r.sAvainJoukossa.toInt();
    for (int i = 0; i < lstSyyslannat->count(); ++i)
      if (lstSyyslannat->item(i)->data(Qt::UserRole).toInt() == avain)
        lstSyyslannat->item(i)->setSelected(true);
  }
  exec();
}

bool frmSyyslannat::OnkoPeruslohkollaLantamerkinta(const QString& vsPeruslohkonTunnus,
                                                   const QString& vsSuunnitteluvuosi,
                                                   QString* vntSyyslanta) {
  if (!luettu_) return false;
  const std::vector<clsSyyslantarivi>* rivit = &rivit_;
  if (valmisteltu_) {
    // The key has no blanks, so "12 3" and "123" share one entry and one read.
    const QString avain = PoistaValilyonnit(vsPeruslohkonTunnus.trimmed());
    auto lohko = lohkoittain_.find(avain);
    if (lohko == lohkoittain_.end()) {
      std::vector<clsSyyslantarivi> luetut;
      if (!LuePeruslohkonSyyslantarivit(valmisteltuPolku_, vsPeruslohkonTunnus, luetut)) {
        // As a failed read of the whole list: shown once, then no rows.
        valmisteltu_ = false;
        lohkoittain_.clear();
        rivit_.clear();
        return false;
      }
      // An empty result is stored too, so a parcel without rows is read only once.
      lohko = lohkoittain_.emplace(avain, std::move(luetut)).first;
    }
    rivit = &lohko->second;
  }
  try {
    const auto merkinta = PeruslohkonLantamerkinta(*rivit, vsPeruslohkonTunnus, vsSuunnitteluvuosi);
    if (!merkinta) return false;
    if (vntSyyslanta) *vntSyyslanta = *merkinta;
    return true;
  } catch (const Error& e) {
    NaytaVirhe(kVirheotsikko, e);
    return false;
  }
}

void frmSyyslannat::AsetaSyyslannanKorostus(QWidget* rshaKorostaLanta,
                                            const QString& vsPeruslohkonTunnus,
                                            const QString& vsSuunnitteluvuosi) {
  // Without a widget the question is not asked at all, so no parcel is read for it.
  if (rshaKorostaLanta)
    rshaKorostaLanta->setVisible(
        OnkoPeruslohkollaLantamerkinta(vsPeruslohkonTunnus, vsSuunnitteluvuosi));
}

}  // namespace ralvo
