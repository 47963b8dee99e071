// SPDX-License-Identifier: MIT
#include "records/forms/frmPTase.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "plandb/Kierto_tapahtumat.h"
#include "plandb/basTIEDOSTOT.h"
#include "planwindow/PlanWindowState.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/Twips.h"
#include "platform/ui/forms/WindowStands.h"
#include "records/Kierto_muutokset.h"
#include "records/PTase_historia.h"

namespace ralvo {
namespace {

// The basic parcel of the identifier (blanks not counted), or nothing; a
// failure is reported and finds nothing.
std::optional<tKiertolohko> etsiPeruslohkonAvain(const QString& tunnus) {
  // Filled by the lambda through its reference capture; if the search fails before the assignment
  // it stays empty, which callers treat as not found.
  std::optional<tKiertolohko> lohko;
  runPlanOperation(
      gSuunnitelmaikkuna.pubDBPolku,
      FailureReport::errorReport(QStringLiteral("Etsi peruskohkon avain kierto-taulusta")),
      [&](db::Database& d) {
        lohko = EtsiKiertolohkoTunnuksella(d, tunnus);
        // True also when nothing was found: an unknown identifier is an answer, not a failed
        // operation.
        return true;
      });
  return lohko;
}

// The basic parcel's entries in the history's order; no after a failure.
bool luePTasehistoria(std::int32_t avain, colKiertoAlkiot& jarjestetyt) {
  // Read into a local collection first, so that after a failed read the caller's jarjestetyt is
  // unchanged.
  colKiertoAlkiot tapahtumat;
  if (!LuePeruslohkonKierrotDBsta(gSuunnitelmaikkuna.pubDBPolku, tapahtumat, avain)) return false;
  jarjestetyt = JarjestaTapahtumat(tapahtumat);
  return true;
}

// Measures the text in the widget's own font and converts the pixels to twips, the unit in which
// the column widths are given, so the columns follow the font in use. The fraction is cut off.
int leveysTwips(const QWidget* w, const QString& teksti) {
  return int(ui::pixelsToTwips(QFontMetrics(w->font()).horizontalAdvance(teksti), ui::Axis::X, w));
}

}  // namespace

// Builds the window without any parcel data; NaytaTasetiedot fills in the labels and the list
// before showing it.
frmPTase::frmPTase(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmPTase"));
  setWindowTitle(QStringLiteral("P-tase historiatiedoissa"));
  annaOhjelmanKuvake(this);
  // A copy of the dialog's font, so only the two heading labels turn bold and the list keeps the
  // normal face.
  QFont lihava = font();
  lihava.setBold(true);
  lblPeruslohkonTunnus = new QLabel(this);
  lblPeruslohkonTunnus->setObjectName(QStringLiteral("lblPeruslohkonTunnus"));
  lblPeruslohkonNimi = new QLabel(this);
  lblPeruslohkonNimi->setObjectName(QStringLiteral("lblPeruslohkonNimi"));
  for (QLabel* l : {lblPeruslohkonTunnus, lblPeruslohkonNimi}) {
    l->setFont(lihava);
    // Names come from the plan's data; as plain text, a character such as < is shown and not read
    // as markup.
    l->setTextFormat(Qt::PlainText);
  }
  lstToteutunut = new QListWidget(this);
  lstToteutunut->setObjectName(QStringLiteral("lstToteutunut"));
  cmdSulje = uusiPainike(this, "cmdSulje", QStringLiteral("Sulje"), Painikekuva::Hylkaa);
  cmdOhje = uusiPainike(this, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  connect(cmdSulje, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdOhje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kOhje); });

  auto* ylaosa = new QHBoxLayout;
  ylaosa->addWidget(lblPeruslohkonTunnus);
  ylaosa->addSpacing(twipsToPx(300));
  ylaosa->addWidget(lblPeruslohkonNimi);
  ylaosa->addStretch();
  auto* alaosa = new QHBoxLayout;
  alaosa->addStretch();
  alaosa->addWidget(cmdSulje);
  alaosa->addSpacing(twipsToPx(200));
  alaosa->addWidget(cmdOhje);
  alaosa->addStretch();
  auto* asettelu = new QVBoxLayout(this);
  asettelu->addLayout(ylaosa);
  asettelu->addWidget(lstToteutunut, 1);
  asettelu->addLayout(alaosa);

  // Widths come from sample texts, not from the rows, so the columns are the same for each parcel.
  // The samples are measured in the dialog's normal font.
  AsetaSarakkeet(lstToteutunut,
                 {leveysTwips(this, QStringLiteral("Kaikki 2000 ???????")),
                  leveysTwips(this, QStringLiteral("44444,900 ha")),
                  leveysTwips(this, QStringLiteral("P=99 kgXX")),
                  leveysTwips(this, QString::fromUtf8("TASAUSMERKINTÄÄ EI OLE TALLENNETTU"))});
  resize(twipsToPx(8000), twipsToPx(4500));
  // The layout's height without the list, plus 1000 twips for the list. With a dialog hint of 400
  // px and a list hint of 192 px, at 96 dpi this gives 400 - 192 + 67 = 275 px. It must follow the
  // layout calls, since sizeHint depends on them.
  setMinimumHeight(sizeHint().height() - lstToteutunut->sizeHint().height() + twipsToPx(1000));
  KeskitaLomake(this);
}

// The window is created only after the parcel, its history and at least one row have been found,
// so the user gets either a message or a filled list, not an empty window.
void frmPTase::NaytaTasetiedot(const QString& vsPeruslohkonTunnus, QWidget* omistaja) {
  try {
    const auto lohko = etsiPeruslohkonAvain(vsPeruslohkonTunnus);
    // A parcel with key 0 is treated as not found; both callers of the search make the same test.
    if (!lohko || lohko->lAvain == 0) {
      ui::information(QString::fromUtf8("Viljelyhistoriasta ei löydy tämän lohkon tietoja."));
      return;
    }
    colKiertoAlkiot jarjestetyt;
    if (!luePTasehistoria(lohko->lAvain, jarjestetyt)) return;
    const QStringList rivit = PTasehistorianRivit(jarjestetyt);
    if (rivit.isEmpty()) {
      ui::information(QStringLiteral("Lohkon historiatietoja ei ole tallennettu."));
      return;
    }
    frmPTase ikkuna(omistaja);
    ikkuna.lblPeruslohkonTunnus->setText(lohko->sPeruslohkonTunnus);
    ikkuna.lblPeruslohkonNimi->setText(lohko->sPeruslohkonNimi);
    ikkuna.lstToteutunut->addItems(rivit);
    // Modal, so the local ikkuna lives until the user closes it.
    ikkuna.exec();
  } catch (const Error& e) {
    NaytaVirhe(QStringLiteral("Peruslohkon tase"), e);
  }
}

// 0 stands for each outcome without a year: parcel not found, history not read, no start year in
// it, the user's refusal, or an Error. The caller cannot tell these apart from the result.
std::int16_t frmPTase::EtsiAloitusmerkinta(const QString& vsPeruslohkonTunnus,
                                           const QString& vsKasvulohkonTunnus,
                                           double vdKasvulohkonAla, std::int16_t viAloitusvuosi,
                                           bool vbIlmoita, QWidget* omistaja) {
  try {
    const auto lohko = etsiPeruslohkonAvain(vsPeruslohkonTunnus);
    if (!lohko || lohko->lAvain == 0) {
      if (vbIlmoita)
        ui::information(QString::fromUtf8("Lohkon tietoja ei löydy historiatiedoista"));
      return 0;
    }
    colKiertoAlkiot jarjestetyt;
    if (!luePTasehistoria(lohko->lAvain, jarjestetyt)) return 0;
    const tAloitushaku haku =
        EtsiAloitusvuosi(jarjestetyt, vsKasvulohkonTunnus, vdKasvulohkonAla, viAloitusvuosi);
    if (haku.vuosi == 0) {
      if (vbIlmoita) {
        bool info = true;
        // info goes into the call as true and may come back changed, so the text has to be fetched
        // before the icon is chosen.
        const QString teksti = AloitushaunIlmoitus(haku, info);
        ui::Message m;
        m.text = teksti;
        m.icon = info ? ui::Icon::Information : ui::Icon::None;
        // The message box runs its own event loop, during which the owner window can be closed.
        // The watcher is made before the box opens, and the test after it stops omistaja from
        // being used once it is gone.
        const ui::WindowStands seisoo(omistaja);
        ui::showMessage(m);
        if (!seisoo) return 0;
      }
      if (ui::question(QStringLiteral("Haluatko tarkastella lohkon historiatietoja?")) == ui::Yes)
        NaytaTasetiedot(vsPeruslohkonTunnus, omistaja);
      // Looking at the history does not alter the outcome: no start year was found.
      return 0;
    }
    // Without vbIlmoita the year found is returned unasked; with it, an answer other than Yes
    // gives 0.
    if (vbIlmoita && ui::question(AloitusvuodenKysymys(haku)) != ui::Yes) return 0;
    return std::int16_t(haku.vuosi);
  } catch (const Error& e) {
    // An Error ends here as a message and 0, so the caller needs no handler of its own for it.
    NaytaVirhe(QString::fromUtf8("Etsi aloitusmerkintä"), e);
    return 0;
  }
}

}  // namespace ralvo
