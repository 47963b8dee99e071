// SPDX-License-Identifier: MIT
#include "inputs/forms/frmKalkkiArvio.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/ProgramInfo.h"
#include "inputs/forms/DialogParts.h"
#include "inputs/forms/basLUOKAT_kuvakkeet.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLohko.h"
#include "planwindow/PlanWindowState.h"
#include "platform/Error.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "rules/basKALKKI.h"

namespace ralvo {
namespace {

// The crop groups the need is judged by.
constexpr KalkinKasvi kRyhmat[] = {
    {"Sokerijuurikas", "(korkea pH- tavoite)", "Korkea"},
    {"Vilja, nurmet ym.", "(normaali pH- tavoite)", "Hyvä"},
    {"Peruna", "(matala pH- tavoite)", "Tyydyttävä"},
};

}  // namespace

// One callback shared by the whole program, handed out by reference so that it can be assigned
// through the return value. As a local static it is built on the first call, so the start order of
// other statics does not matter.
std::function<void()>& frmKalkkiArvio::suunnittele() {
  static std::function<void()> koukku;
  return koukku;
}

frmKalkkiArvio::frmKalkkiArvio(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmKalkkiArvio"));
  setWindowTitle(QStringLiteral("Arvio kalkitustarpeesta"));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
}

void frmKalkkiArvio::luoOhjaimet() {
  lblNayteNro = nimettyLeima(this, QStringLiteral("lblNayteNro"));
  lblpHArvo = nimettyLeima(this, QStringLiteral("lblpHArvo"));
  imgPHLeima = nimettyLeima(this, QStringLiteral("imgPHLeima"));
  imgCaLeima = nimettyLeima(this, QStringLiteral("imgCaLeima"));
  lblCa = nimettyLeima(this, QStringLiteral("lblCa"));
  imgMgLeima = nimettyLeima(this, QStringLiteral("imgMgLeima"));
  lblMg = nimettyLeima(this, QStringLiteral("lblMg"));
  lblCaPerMg = nimettyLeima(this, QStringLiteral("lblCaPerMg"));
  cmdVaihdaNayte = uusiPainike(this, "cmdVaihdaNayte", QStringLiteral("Vaihda näyte"));
  cmdSuunnittele = uusiPainike(this, "cmdSuunnittele", QStringLiteral("Suunnittele"));
  cmdSulje = uusiPainike(this, "cmdSulje", QStringLiteral("Sulje"), Painikekuva::Hylkaa);
  // Read once, while the window is being built: the hook has to be set before the dialog is
  // created, as setting it later does not enable the button of an open one.
  cmdSuunnittele->setEnabled(bool(suunnittele()));
  connect(cmdVaihdaNayte, &QPushButton::clicked, this, [this] { cmdVaihdaNayte_Click(); });
  connect(cmdSuunnittele, &QPushButton::clicked, this, [this] { cmdSuunnittele_Click(); });
  connect(cmdSulje, &QPushButton::clicked, this, [this] { reject(); });

  auto* taulukko = new QGridLayout;
  taulukko->addWidget(new QLabel(QStringLiteral("Kasviryhmä jonka mukaan suunnitellaan"), this), 0,
                      0);
  taulukko->addWidget(new QLabel(QStringLiteral("Tavoite-  leima"), this), 0, 1);
  taulukko->addWidget(new QLabel(QStringLiteral("Onko tarvetta"), this), 0, 2);
  // A row of kRyhmat lands one below its index because grid row 0 has the headings: "Peruna",
  // index 2, is on grid row 3. The target marks are set here for good, since they do not depend on
  // the sample; tayta() changes the answers beside them.
  for (int i = 0; i < 3; ++i) {
    auto* ryhma = new QVBoxLayout;
    ryhma->addWidget(new QLabel(QString::fromUtf8(kRyhmat[i].teksti), this));
    ryhma->addWidget(new QLabel(QString::fromUtf8(kRyhmat[i].selite), this));
    taulukko->addLayout(ryhma, i + 1, 0);
    Image1[size_t(i)] = nimettyLeima(this, QStringLiteral("Image1_%1").arg(i));
    AsetaLuokanKuvake(Image1[size_t(i)], QString::fromUtf8(kRyhmat[i].luokka), kVaaleanHarmaa);
    taulukko->addWidget(Image1[size_t(i)], i + 1, 1);
    lblOnkoTarvetta[size_t(i)] = nimettyLeima(this, QStringLiteral("lblOnkoTarvetta_%1").arg(i));
    taulukko->addWidget(lblOnkoTarvetta[size_t(i)], i + 1, 2);
  }
  auto* nayte = new QGridLayout;
  nayte->addWidget(lblNayteNro, 0, 0, 1, 3);
  nayte->addWidget(new QLabel(QStringLiteral("pH- arvo:"), this), 1, 0);
  nayte->addWidget(lblpHArvo, 1, 1);
  nayte->addWidget(new QLabel(QStringLiteral("pH- leima:"), this), 2, 0);
  nayte->addWidget(imgPHLeima, 2, 1);
  nayte->addWidget(new QLabel(QStringLiteral("Ca: "), this), 3, 0);
  nayte->addWidget(imgCaLeima, 3, 1);
  nayte->addWidget(lblCa, 3, 2);
  nayte->addWidget(new QLabel(QStringLiteral("Mg:"), this), 4, 0);
  nayte->addWidget(imgMgLeima, 4, 1);
  nayte->addWidget(lblMg, 4, 2);
  nayte->addWidget(lblCaPerMg, 5, 0, 1, 3);
  auto* painikkeet = new QHBoxLayout;
  painikkeet->addWidget(cmdVaihdaNayte);
  painikkeet->addStretch();
  painikkeet->addWidget(cmdSuunnittele);
  painikkeet->addWidget(cmdSulje);
  auto* asettelu = new QVBoxLayout(this);
  asettelu->addLayout(taulukko);
  asettelu->addLayout(nayte);
  asettelu->addLayout(painikkeet);
}

// The dialog lives on the stack for the length of exec(), so each opening starts from fresh
// fields. The sample number stays blank until another sample is picked, and a failed fill ends the
// call with just the error box seen.
void frmKalkkiArvio::NaytaKalkkiArvio(QWidget* omistaja) {
  frmKalkkiArvio arvio(omistaja);
  // Laid out first: centring goes by the window's own size.
  arvio.adjustSize();
  KeskitaLomake(&arvio);
  arvio.d_ = naytetiedotLohkolta(gLohko);
  arvio.lblNayteNro->clear();
  if (arvio.tayta()) arvio.exec();
}

// Redraws everything that depends on d_, both at opening and after a change of sample. An error is
// shown here and reported as false; labels already set by then keep their new values.
bool frmKalkkiArvio::tayta() {
  try {
    AsetaLuokanKuvake(imgPHLeima, d_.phLuokka, kVaaleanHarmaa);
    AsetaLuokanKuvake(imgCaLeima, d_.caLuokka, kVaaleanHarmaa);
    AsetaLuokanKuvake(imgMgLeima, d_.mgLuokka, kVaaleanHarmaa);
    lblpHArvo->setText(phNaytolle(d_.phArvo));
    // The answers follow from the pH class alone and are matched to the rows by index, so they
    // have to come in the order of kRyhmat.
    const std::array<QString, 3> vastaukset = kalkitustarpeenVastaukset(d_.phLuokka);
    for (size_t i = 0; i < 3; ++i) lblOnkoTarvetta[i]->setText(vastaukset[i]);
    lblCa->setText(puutteenTeksti(d_.caLuokka, false));
    lblMg->setText(puutteenTeksti(d_.mgLuokka, true));
    lblCaPerMg->setText(caMgSuhdeTeksti(d_.caArvo, d_.mgArvo));
    return true;
  } catch (const Error& e) {
    NaytaVirhe(QStringLiteral("Kalkitusarvio"), e.description(), e.number());
    return false;
  }
}

void frmKalkkiArvio::cmdVaihdaNayte_Click() {
  // Redrawn only when the helper reports a change. The result of tayta() is not needed here: it
  // has shown its own box, and the window is already open.
  if (vaihdaNaytteeseen(d_, lblNayteNro, QStringLiteral("Näyte "), QStringLiteral("Kalkitusarvio")))
    tayta();
}

void frmKalkkiArvio::cmdSuunnittele_Click() {
  // Hides this window before the next one opens. The modal loop ends only after this handler
  // returns, so the dialog object still exists while the following window runs.
  reject();
  // A zero plan key sends the user to the hook, and any other key opens the liming window for the
  // parcel. The hook is tested again because calling an empty std::function throws.
  if (gLohko.fKeyKalSu == 0) {
    if (suunnittele()) suunnittele()();
  } else {
    NaytaKalkitus(gSuunnitelmaikkuna.pubDBPolku, QString::number(gLohko.keyLohko), true);
  }
}

}  // namespace ralvo
