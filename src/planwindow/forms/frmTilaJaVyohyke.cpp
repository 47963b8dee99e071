// SPDX-License-Identifier: MIT
#include "planwindow/forms/frmTilaJaVyohyke.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "frame/PERUS.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "plandb/tLohko.h"
#include "planwindow/FarmDataRules.h"
#include "planwindow/PlanningFlags.h"
#include "planwindow/basLANLOMAKE.h"
#include "planwindow/forms/Viestit.h"
#include "platform/text/Number.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/KeyFilterEdit.h"

namespace ralvo {
namespace {

// Runs a farm-data dialog whose controls are all built in code. KysyTilaJaVyohyke shows it, either
// directly or after NaytaTilaJaVyohyke has filled it from stored values, and hyvaksy or reject
// ends it. Accepting checks the name, the zone and the pasture zone in that order, then copies the
// control states to the public members and to row 0 of gTilatiedot. The answer travels through
// gLomakeHyvaksytty, not through exec's result, so both endings set that flag before the dialog
// closes.
QRadioButton* valinta(QWidget* vanhempi, const QString& nimi, const QString& teksti) {
  auto* b = new QRadioButton(teksti, vanhempi);
  b->setObjectName(nimi);
  return b;
}

QCheckBox* ruutu(QWidget* vanhempi, const char* nimi, const QString& teksti) {
  auto* c = new QCheckBox(teksti, vanhempi);
  c->setObjectName(QLatin1String(nimi));
  return c;
}

}  // namespace

frmTilaJaVyohyke::frmTilaJaVyohyke(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmTilaJaVyohyke"));
  setWindowTitle(QStringLiteral("Tilan nimi ja viljelyvyöhyke"));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
  // The size comes from the layout, so the controls must exist by now, and KeskitaLomake comes
  // last to see the final size. lblOhje is still hidden here and takes no room.
  adjustSize();
  KeskitaLomake(this);
}

void frmTilaJaVyohyke::luoOhjaimet() {
  txtTilanNimi = new QLineEdit(this);
  txtTilanNimi->setObjectName(QStringLiteral("txtTilanNimi"));
  txtTilanNimi->installEventFilter(this);
  // Fires on Enter and when focus leaves the field. hyvaksy trims again itself and does not depend
  // on this.
  connect(txtTilanNimi, &QLineEdit::editingFinished, this,
          [this] { txtTilanNimi->setText(txtTilanNimi->text().trimmed()); });
  txtTiltu = new QLineEdit(this);
  txtTiltu->setObjectName(QStringLiteral("txtTiltu"));

  auto* vyohyke = new QGroupBox(QStringLiteral("Mille viljelyvyöhykkeelle tila kuuluu?"), this);
  vyohyke->setObjectName(QStringLiteral("fraVyohyke"));
  auto* vyohykeAsettelu = new QVBoxLayout(vyohyke);
  vyohykkeet_ = new QButtonGroup(this);
  const QString vyohykkeet[] = {QStringLiteral(" Etelä- Suomi, vyöhykkeet I ja II"),
                                QStringLiteral(" Keski- Suomi, vyöhyke III ja IV:n edulliset osat"),
                                QStringLiteral(" Pohjois- Suomi, vyöhykkeet IV ja V")};
  for (int i = 0; i < 3; ++i) {
    btnVyohyke[i] = valinta(vyohyke, QStringLiteral("btnVyohyke_%1").arg(i), vyohykkeet[i]);
    // The explicit ids 0 to 2 match the array index. Ids assigned by Qt itself are negative, and
    // hyvaksy would take those as no choice.
    vyohykkeet_->addButton(btnVyohyke[i], i);
    vyohykeAsettelu->addWidget(btnVyohyke[i]);
    // clicked is not emitted by setChecked, so filling the dialog from stored values does not
    // overwrite the stored pasture zone. The pasture buttons are made further down, which works
    // because the lambda looks them up only at the click.
    connect(btnVyohyke[i], &QRadioButton::clicked, this,
            [this, i] { btnLaidunvyohyke[laidunvyohykeValinta(i)]->setChecked(true); });
  }

  auto* laidun = new QGroupBox(QStringLiteral("asetetaan ohjelmallisesti"), this);
  laidun->setObjectName(QStringLiteral("fraLaidunvyohyke"));
  auto* laidunAsettelu = new QHBoxLayout(laidun);
  laidunvyohykkeet_ = new QButtonGroup(this);
  const QString laitumet[] = {QStringLiteral("Etelä -Suomi"), QStringLiteral("Pohjois-Suomi")};
  for (int i = 0; i < 2; ++i) {
    btnLaidunvyohyke[i] =
        valinta(laidun, QStringLiteral("btnLaidunvyohyke_%1").arg(i), laitumet[i]);
    laidunvyohykkeet_->addButton(btnLaidunvyohyke[i], i);
    laidunAsettelu->addWidget(btnLaidunvyohyke[i]);
  }

  auto* tapa = new QGroupBox(QStringLiteral("Tilan lannoitussuunnittelu"), this);
  tapa->setObjectName(QStringLiteral("fraSuunnittelutapa"));
  auto* tapaAsettelu = new QVBoxLayout(tapa);
  optPerustaso = valinta(tapa, QStringLiteral("optPerustaso"),
                         QStringLiteral(" Kaikilla lohkoilla  perustason mukainen"));
  optTarkennettu = valinta(tapa, QStringLiteral("optTarkennettu"),
                           QStringLiteral("Kaikilla lohkoilla tarkennettu"));
  optOsaTarkennettu = valinta(tapa, QStringLiteral("optOsaTarkennettu"),
                              QStringLiteral(" Osalla lohkoista  tarkennettu "));
  cmdLohkot = uusiPainike(tapa, "cmdLohkot", QStringLiteral("Lohkot"));
  for (QRadioButton* o : {optPerustaso, optTarkennettu, optOsaTarkennettu}) {
    tapaAsettelu->addWidget(o);
    connect(o, &QRadioButton::clicked, this, [this] { paivitaLohkotPainike(); });
  }
  tapaAsettelu->addWidget(cmdLohkot);
  chkKotielaintila = ruutu(tapa, "chkKotielaintila",
                           QStringLiteral("Tilalla saa käyttää poikkeusta \"fosforilannoitteena on "
                                          "pelkkää kotieläinten lantaa\""));
  chkVahennettyLannoitus =
      ruutu(tapa, "chkVahennettyLannoitus",
            QStringLiteral("Tilalla käytetään lisätoimenpidettä \"vähennetty lannoitus\""));
  chkLaajaperainenNurmituotanto =
      ruutu(tapa, "chkLaajaperainenNurmituotanto",
            QStringLiteral("Tilalla käytetään lisätoimenpidettä \"laajaperäinen nurmituotanto\""));
  const std::pair<QCheckBox*, TilanRuutu> ruudut[] = {
      {chkKotielaintila, TilanRuutu::Kotielaintila},
      {chkVahennettyLannoitus, TilanRuutu::VahennettyLannoitus},
      {chkLaajaperainenNurmituotanto, TilanRuutu::LaajaperainenNurmituotanto}};
  for (const auto& [c, r] : ruudut) {
    tapaAsettelu->addWidget(c);
    // clicked comes from the user only, as the rules require.
    connect(c, &QCheckBox::clicked, this, [this, r = r] { ruutuaKlikattu(r); });
  }
  lblOhje =
      new QLabel(QStringLiteral("Ei voida muuttaa, sillä tilalla on suunniteltuja lohkoja."), tapa);
  lblOhje->setObjectName(QStringLiteral("lblOhje"));
  lblOhje->setTextFormat(Qt::PlainText);
  lblOhje->hide();
  tapaAsettelu->addWidget(lblOhje);
  auto* vuodesta = new QLabel(QStringLiteral("2007 alkaen kaikilla on tarkennettu"), tapa);
  vuodesta->setObjectName(QStringLiteral("Label3"));
  tapaAsettelu->addWidget(vuodesta);

  OK = uusiPainike(this, "OK", QStringLiteral("Hyväksy"), Painikekuva::OK);
  OK->setDefault(true);
  Peruuta = uusiPainike(this, "Peruuta", QStringLiteral("Hylkää"), Painikekuva::Hylkaa);
  cmdOhje = uusiPainike(this, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  connect(OK, &QPushButton::clicked, this, [this] { hyvaksy(); });
  connect(Peruuta, &QPushButton::clicked, this, [this] { reject(); });
  connect(cmdOhje, &QPushButton::clicked, this, [this] { NaytaOhje(this); });

  auto* nimet = new QHBoxLayout;
  auto* nimiOtsikko = new QLabel(QStringLiteral("Tilan nimi:"), this);
  nimiOtsikko->setBuddy(txtTilanNimi);
  nimet->addWidget(nimiOtsikko);
  nimet->addWidget(txtTilanNimi);
  nimet->addWidget(new QLabel(QStringLiteral("Tiltu:"), this));
  nimet->addWidget(txtTiltu);
  auto* painikkeet = new QHBoxLayout;
  painikkeet->addStretch();
  painikkeet->addWidget(OK);
  painikkeet->addWidget(Peruuta);
  painikkeet->addWidget(cmdOhje);
  // Becomes the dialog's own layout through its parent argument. The two row layouts have no
  // parent until addLayout hands them over.
  auto* asettelu = new QVBoxLayout(this);
  asettelu->addLayout(nimet);
  asettelu->addWidget(vyohyke);
  asettelu->addWidget(laidun);
  asettelu->addWidget(tapa);
  asettelu->addLayout(painikkeet);
}

// Also runs when hyvaksy sends focus back after a bad name. The event goes on to the base class,
// so the field still does its own focus handling.
bool frmTilaJaVyohyke::eventFilter(QObject* kohde, QEvent* e) {
  if (kohde == txtTilanNimi && e->type() == QEvent::FocusIn) ValitseTeksti(txtTilanNimi);
  return QDialog::eventFilter(kohde, e);
}

// With optPerustaso checked, or with no option checked, neither line applies and the button keeps
// the state it had.
void frmTilaJaVyohyke::paivitaLohkotPainike() {
  if (optTarkennettu->isChecked()) cmdLohkot->setEnabled(false);
  if (optOsaTarkennettu->isChecked()) cmdLohkot->setEnabled(true);
}

void frmTilaJaVyohyke::ruutuaKlikattu(TilanRuutu r) {
  // Qt toggles a box before it emits clicked, so these states already include the click being
  // judged.
  const TilanValinnat v{chkKotielaintila->isChecked(), chkVahennettyLannoitus->isChecked(),
                        chkLaajaperainenNurmituotanto->isChecked()};
  const TilanSaanto s = tilanRuudunSaanto(r, v);
  // An empty message means the combination is allowed. Past this point tyhjennettava is
  // dereferenced, so tilanRuudunSaanto must give a box to clear with every message. Clearing it by
  // setChecked emits no clicked, so the rule is not run a second time.
  if (s.viesti.isEmpty()) return;
  ui::Message m;
  m.text = s.viesti;
  m.icon = ui::Icon::Information;
  m.parent = this;
  ui::showMessage(m);
  switch (*s.tyhjennettava) {
    case TilanRuutu::Kotielaintila:
      chkKotielaintila->setChecked(false);
      break;
    case TilanRuutu::VahennettyLannoitus:
      chkVahennettyLannoitus->setChecked(false);
      break;
    case TilanRuutu::LaajaperainenNurmituotanto:
      chkLaajaperainenNurmituotanto->setChecked(false);
      break;
  }
}

// The first failed check reports and returns with the dialog still open. pubTilanNimi and
// pubVyohyke are assigned as their checks pass, so they can change even if the user then cancels;
// gTilatiedot and the option members are written only after all three checks.
void frmTilaJaVyohyke::hyvaksy() {
  txtTilanNimi->setText(txtTilanNimi->text().trimmed());
  const QString nimi = txtTilanNimi->text();
  if (const QString virhe = tilanNimenVirhe(nimi); !virhe.isEmpty()) {
    varoitusLomakkeelle(this, virhe);
    txtTilanNimi->setFocus();
    return;
  }
  pubTilanNimi = nimi;
  const int vyohyke = vyohykkeet_->checkedId();
  // checkedId is -1 when no button is checked, as when the dialog is opened without stored values
  // or with a zone outside 0 to 2.
  if (vyohyke < 0) {
    ui::beep();
    varoitusLomakkeelle(this, QStringLiteral("Valitse vyöhyke"));
    return;
  }
  pubVyohyke = std::int16_t(vyohyke);
  const int laidun = laidunvyohykkeet_->checkedId();
  if (laidun < 0) {
    ui::beep();
    varoitusLomakkeelle(this, QStringLiteral("Valitse laidunvyohyke"));
    return;
  }
  // The button id, 0 or 1, is converted before it is stored, so the member need not equal the id.
  // NaytaTilaJaVyohyke goes back the other way by testing only for non-zero.
  pubLaidunVyohyke = std::int16_t(laidunvyohyke(laidun));
  // Row 0 carries the farm's own values: its name, its zone and the pasture zone as text. Resizing
  // only an empty table keeps rows that are already there.
  if (gTilatiedot.empty()) gTilatiedot.resize(1);
  gTilatiedot[0].Lohko = nimi;
  gTilatiedot[0].MKerPaks = pubVyohyke;
  gTilatiedot[0].Multavuus = text::str(pubLaidunVyohyke);
  // The text is the same whichever of the three options is checked, in line with the label under
  // them.
  msSuunnittelutapa = QStringLiteral("Tarkennettu");
  // Two encodings meet here: this flag is -1 or 0, while the next two are 1 for checked and 2 for
  // unchecked. NaytaTilaJaVyohyke checks those boxes only for 1, so both 0 and 2 come back
  // unchecked.
  mbKotElTilan15KgP = chkKotielaintila->isChecked() ? -1 : 0;
  miTilanVahennettyLannoitus = chkVahennettyLannoitus->isChecked() ? 1 : 2;
  miTilallaLaajaperainenNurmituotanto = chkLaajaperainenNurmituotanto->isChecked() ? 1 : 2;
  pubTiltu = txtTiltu->text();
  // Only informs: the values are already stored and the dialog is accepted whatever follows.
  if (miTilanVahennettyLannoitus == 1) varoitusLomakkeelle(this, vahennetynLannoituksenVaroitus());
  gLomakeHyvaksytty = -1;
  pubKumpiPainike = -1;
  accept();
}

// The flag is shared, so a -1 left by an earlier acceptance must be cleared here, or
// KysyTilaJaVyohyke would answer yes to a cancel.
void frmTilaJaVyohyke::reject() {
  gLomakeHyvaksytty = 0;
  pubKumpiPainike = 0;
  QDialog::reject();
}

// Nothing enables the options again, so a dialog object shown a second time keeps them locked. A
// disabled box still reports its state, so hyvaksy stores the values it was filled with. The name,
// Tiltu and both zones stay editable.
bool frmTilaJaVyohyke::KysyTilaJaVyohyke() {
  if (SuunnitelmienLkm() > 0) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             optPerustaso, optTarkennettu, optOsaTarkennettu, chkKotielaintila,
             chkVahennettyLannoitus, chkLaajaperainenNurmituotanto})
      w->setEnabled(false);
    lblOhje->show();
  }
  exec();
  return gLomakeHyvaksytty == -1;
}

bool frmTilaJaVyohyke::NaytaTilaJaVyohyke(const QString& nimi, const QString& tiltu,
                                          std::int16_t vyohyke, std::int16_t laidunvyohyke,
                                          const QString& suunnittelutapa, bool kotElTilanP,
                                          std::int16_t vahennettyLannoitus,
                                          std::int16_t laajaperainenNurmituotanto) {
  txtTilanNimi->setText(nimi);
  txtTiltu->setText(tiltu);
  // The range test guards the three-element array. On a new dialog a value such as 3 leaves no
  // zone checked, and hyvaksy then asks for one.
  if (vyohyke >= 0 && vyohyke <= 2) btnVyohyke[vyohyke]->setChecked(true);
  if (suunnittelutapa == QLatin1String("Perustaso")) optPerustaso->setChecked(true);
  if (suunnittelutapa == QLatin1String("Tarkennettu")) optTarkennettu->setChecked(true);
  if (suunnittelutapa == QLatin1String("Osin tarkennettu")) optOsaTarkennettu->setChecked(true);
  paivitaLohkotPainike();
  chkKotielaintila->setChecked(kotElTilanP);
  chkVahennettyLannoitus->setChecked(vahennettyLannoitus == 1);
  chkLaajaperainenNurmituotanto->setChecked(laajaperainenNurmituotanto == 1);
  btnLaidunvyohyke[laidunvyohyke != 0 ? 1 : 0]->setChecked(true);
  return KysyTilaJaVyohyke();
}

}  // namespace ralvo
