// SPDX-License-Identifier: MIT
#include "inputs/forms/frmLanta.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "frame/PERUS.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "frame/forms/SijoitaOhi.h"
#include "frame/forms/frmRivilaskin.h"
#include "inputs/forms/frmSyyslannat.h"
#include "plandb/NameLists.h"
#include "plandb/clsColKaytetytLannat.h"
#include "plandb/clsColLanta.h"
#include "plandb/tLantalaji.h"
#include "plandb/tLohko.h"
#include "planwindow/PlanningFlags.h"
#include "platform/Error.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/ui/BoxPlacement.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/forms/KeyFilterEdit.h"
#include "rules/Varastot.h"

namespace ralvo {
namespace {

// The single instance of the form. QPointer turns null by itself when the object is deleted, for
// instance together with its owner window, so lomake() then builds a new one instead of returning
// a dead pointer.
QPointer<frmLanta>& lantaikkuna() {
  static QPointer<frmLanta> f;
  return f;
}

QLabel* lantaLeima(QWidget* vanhempi, const QString& nimi, const QString& teksti = {}) {
  auto* l = new QLabel(teksti, vanhempi);
  l->setObjectName(nimi);
  // Plain text, so that a name containing markup characters is shown as written; QLabel would
  // otherwise guess the format from the text.
  l->setTextFormat(Qt::PlainText);
  return l;
}

QLineEdit* lantaKentta(QWidget* vanhempi, const QString& nimi) {
  auto* e = new QLineEdit(vanhempi);
  e->setObjectName(nimi);
  return e;
}

// A content as shown: two decimals after the comma, "-" for none.
QString pitoisuusTeksti(float arvo) {
  // -1 marks a missing content. It is exact in a float, so the plain comparison holds. The "-"
  // written here is read back as 0 by pitoisuus().
  if (arvo == -1) return QStringLiteral("-");
  return text::format(arvo, QStringLiteral("0.00"));
}

}  // namespace

// The owner counts only when the form is created; later calls return the existing form whatever
// owner they pass. Because the form outlives its closing, the choices can be kept for the next
// parcel.
frmLanta& frmLanta::lomake(QWidget* omistaja) {
  if (!lantaikkuna()) lantaikkuna() = new frmLanta(omistaja);
  return *lantaikkuna();
}

// Null when the form has not been built or has been deleted; unlike lomake(), this never creates
// it.
frmLanta* frmLanta::ladattu() {
  return lantaikkuna();
}

// Harmless without a form, as deleting null does nothing. References got earlier from lomake() are
// dead after this.
void frmLanta::pura() {
  delete lantaikkuna().data();
  lantaikkuna() = nullptr;
}

frmLanta::frmLanta(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmLanta"));
  setWindowTitle(QStringLiteral("Lannan käyttö"));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
  adjustSize();
  KeskitaLomake(this);
  // The list row is used later as an index into gLantalajit, so the two must keep the same order
  // and length. The names are read here once; a form already built does not notice a later change.
  for (const tLantalaji& l : gLantalajit) lstLantalaji->addItem(l.nimi);
  lstLevitystapa->addItems(gLevitystavat);
  pubKumpiPainike = 0;
  // Both lists have to be filled first: choosing the type also chooses spreading method 0.
  lstLantalaji_Click(0);
  // The application-wide signal is used because it tells both the widget left and the one entered,
  // and the checks depend on where the focus goes. With this form as context the connection ends
  // when the form is deleted.
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget* vanha, QWidget* uusi) { kohdistuksenMuutos(vanha, uusi); });
}

void frmLanta::luoOhjaimet() {
  lstLantalaji = new QListWidget(this);
  lstLantalaji->setObjectName(QStringLiteral("lstLantalaji"));
  lstLevitystapa = new QListWidget(this);
  lstLevitystapa->setObjectName(QStringLiteral("lstLevitystapa"));
  // Code moves the rows under a signal blocker: the signal is the user's.
  connect(lstLantalaji, &QListWidget::currentRowChanged, this,
          [this](int r) { lstLantalaji_Click(r); });
  connect(lstLevitystapa, &QListWidget::currentRowChanged, this,
          [this](int r) { lstLevitystapa_Click(r); });
  lblLantalaji = lantaLeima(this, QStringLiteral("lblLantalaji"));
  lblKgM3 = lantaLeima(this, QStringLiteral("lblKgM3"));

  auto* yksikko = new QGroupBox(QStringLiteral("Määrän ilmoitustapa"), this);
  auto* ya = new QHBoxLayout(yksikko);
  auto* ryhma = new QButtonGroup(this);
  const QString yksikot[] = {QStringLiteral("t/ha"), QStringLiteral("m3/ha")};
  for (int i = 0; i < 2; ++i) {
    auto* o = new QRadioButton(yksikot[i], yksikko);
    o->setObjectName(QStringLiteral("optMaaranIlmoitustapa_%1").arg(i));
    ryhma->addButton(o, i);
    ya->addWidget(o);
    optMaaranIlmoitustapa[size_t(i)] = o;
    connect(o, &QRadioButton::clicked, this, [this, i] { optMaaranIlmoitustapa_Click(i); });
  }

  txtMaara = lantaKentta(this, QStringLiteral("txtMaara"));
  lblMaara = lantaLeima(this, QStringLiteral("lblMaara"), QStringLiteral("Määrä, t/ha"));
  // A key pressed in the amount box clears okKaytetty_, so that a press of "Hyväksy" skipped
  // earlier does not swallow the next real one.
  ui::installKeyFilter(txtMaara, [this](const ui::FieldState& f, int key) {
    okKaytetty_ = false;
    return RajoitaKokonaisluku(f, 3, key, kSuurinLantamaara);
  });
  // textEdited comes from the user's typing and not from setText, so code that sets the amount has
  // to recalculate itself. Typing refreshes the nutrient figures; the stock waits until the box is
  // left.
  connect(txtMaara, &QLineEdit::textEdited, this, [this] { laskeVaikutus(); });
  txtMaara->installEventFilter(this);

  lblRavinnepitoisuus = lantaLeima(this, QStringLiteral("lblRavinnepitoisuus"),
                                   QStringLiteral("Ravinnepitoisuus, kg/t"));
  for (int i = 0; i < 3; ++i) {
    QLineEdit* p = lantaKentta(this, QStringLiteral("Pitoisuus_%1").arg(i));
    Pitoisuus[size_t(i)] = p;
    ui::installKeyFilter(
        p, [](const ui::FieldState& f, int key) { return RajoitaDesimaaliluku(f, 4, key, 100); });
    connect(p, &QLineEdit::textEdited, this, [this] { laskeVaikutus(); });
    p->installEventFilter(this);
  }
  lblEuHyvaksikaytto[0] = lantaLeima(this, QStringLiteral("lblEuHyvaksikaytto_0"));
  lblEuHyvaksikaytto[1] = lantaLeima(this, QStringLiteral("lblEuHyvaksikaytto_1"));
  // The hidden fields from here to txtSeurVuodenN still carry data: the utilisation of N and P is
  // stored by cmdOK_Click, and the next year's N goes into its checks. Removing them as unseen
  // would change what is saved.
  lblHyvaksikaytto[1] = lantaLeima(this, QStringLiteral("lblHyvaksikaytto_1"));
  lblHyvaksikaytto[1]->hide();
  lblHyvaksikaytto[2] = lantaLeima(this, QStringLiteral("lblHyvaksikaytto_2"));
  txtHyvaksikaytto = lantaKentta(this, QStringLiteral("txtHyvaksikaytto_0"));
  txtHyvaksikaytto->hide();
  txtSeurVuodenN = lantaKentta(this, QStringLiteral("txtSeurVuodenN"));
  txtSeurVuodenN->hide();
  for (int i = 0; i < 2; ++i) {
    lblEuSaanti[size_t(i)] = lantaLeima(this, QStringLiteral("lblEuSaanti_%1").arg(i));
    lblEuTarve[size_t(i)] = lantaLeima(this, QStringLiteral("lblEuTarve_%1").arg(i));
    lblEuErotus[size_t(i)] = lantaLeima(this, QStringLiteral("lblEuErotus_%1").arg(i));
    lblEuYlitys[size_t(i)] = lantaLeima(this, QStringLiteral("lblEuYlitys_%1").arg(i));
  }
  lblSaanti = lantaLeima(this, QStringLiteral("lblSaanti_2"));
  lblTarve = lantaLeima(this, QStringLiteral("lblTarve_2"));
  lblErotus = lantaLeima(this, QStringLiteral("lblErotus_2"));
  lblYlitys = lantaLeima(this, QStringLiteral("lblYlitys_2"));

  txtSeurVuodenEuN = lantaKentta(this, QStringLiteral("txtSeurVuodenEuN"));
  // Never more than the support rule gives this year, as that changes.
  ui::installKeyFilter(txtSeurVuodenEuN, [this](const ui::FieldState& f, int key) {
    return RajoitaKokonaisluku(f, 3, key, vaikutus_.euSaantiN);
  });
  txtSeurVuodenEuN->installEventFilter(this);
  chkHuomioiJalkivaikutus = new QCheckBox(QStringLiteral("Huomioi lannan jälkivaikutus"), this);
  chkHuomioiJalkivaikutus->setObjectName(QStringLiteral("chkHuomioiJalkivaikutus"));
  connect(chkHuomioiJalkivaikutus, &QCheckBox::clicked, this, [this] { laskeVaikutus(); });
  lblKokonaisN = lantaLeima(this, QStringLiteral("lblKokonaisN"));
  lblAloitusvarasto = lantaLeima(this, QStringLiteral("lblAloitusvarasto"));
  lblvarastoaJaljella = lantaLeima(this, QStringLiteral("lblvarastoaJaljella"));

  const QString ravinteet[] = {QStringLiteral("N"), QStringLiteral("P"), QStringLiteral("K")};
  for (int i = 0; i < 3; ++i) {
    auto* b = new QPushButton(ravinteet[i], this);
    b->setObjectName(QStringLiteral("cmdMaara_%1").arg(i));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a number box
    // could then press one of them.
    b->setAutoDefault(false);
    cmdMaara[size_t(i)] = b;
    connect(b, &QPushButton::clicked, this, [this, i] { cmdMaara_Click(i); });
  }
  chkKaytaOletuksena = new QCheckBox(QStringLiteral("Säilytä valinnat seuraavalle lohkolle"), this);
  chkKaytaOletuksena->setObjectName(QStringLiteral("chkKaytaOletuksena"));
  cmdSyyslanta = uusiPainike(this, "cmdSyyslanta", QStringLiteral("Syys ?"));
  cmdSyyslanta->setToolTip(QStringLiteral("Edellisen syksyn levitykset"));
  cmdOK = uusiPainike(this, "cmdOK", QStringLiteral("Hyväksy"), Painikekuva::OK);
  Peruuta = uusiPainike(this, "Peruuta", QStringLiteral("Hylkää"), Painikekuva::Hylkaa);
  cmdOhje = uusiPainike(this, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  cmdLaskin = uusiPainike(this, "cmdLaskin", QStringLiteral("Laskin"));
  for (QPushButton* b : {cmdSyyslanta, cmdOK, Peruuta, cmdOhje, cmdLaskin})
    b->setAutoDefault(false);
  connect(cmdSyyslanta, &QPushButton::clicked, this, [this] { cmdSyyslanta_Click(); });
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(Peruuta, &QPushButton::clicked, this, [this] { Peruuta_Click(); });
  connect(cmdOhje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kOhje); });
  connect(cmdLaskin, &QPushButton::clicked, this, [] { frmRivilaskin::NaytaModaalisesti(); });

  // Left: type, method, unit and amount; right: the nutrient table.
  auto* vasen = new QGridLayout;
  vasen->addWidget(new QLabel(QStringLiteral("Lantalaji"), this), 0, 0);
  vasen->addWidget(lstLantalaji, 1, 0);
  vasen->addWidget(new QLabel(QStringLiteral("Levitysaika ja -tapa"), this), 0, 1);
  vasen->addWidget(lstLevitystapa, 1, 1);
  vasen->addWidget(lblLantalaji, 2, 0);
  auto* tiheys = new QHBoxLayout;
  tiheys->addWidget(new QLabel(QStringLiteral("Tilavuuspaino, kg/m3:"), this));
  tiheys->addWidget(lblKgM3);
  vasen->addLayout(tiheys, 2, 1);
  vasen->addWidget(yksikko, 3, 0);
  auto* maara = new QHBoxLayout;
  maara->addWidget(lblMaara);
  maara->addWidget(txtMaara);
  vasen->addLayout(maara, 3, 1);
  auto* laske = new QHBoxLayout;
  laske->addWidget(new QLabel(QStringLiteral("Laske määrä täyttämällä ravinnetarve"), this));
  for (QPushButton* b : cmdMaara) laske->addWidget(b);
  vasen->addLayout(laske, 4, 0, 1, 2);
  auto* varasto = new QGridLayout;
  varasto->addWidget(new QLabel(QStringLiteral("Alkuperäinen varasto, m3"), this), 0, 0);
  varasto->addWidget(lblAloitusvarasto, 0, 1);
  varasto->addWidget(new QLabel(QStringLiteral("Varastoa jäljellä, m3"), this), 1, 0);
  varasto->addWidget(lblvarastoaJaljella, 1, 1);
  vasen->addLayout(varasto, 5, 0, 1, 2);

  // The number boxes wide enough for their longest value.
  for (QLineEdit* e : {Pitoisuus[0], Pitoisuus[1], Pitoisuus[2], txtSeurVuodenEuN})
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
  auto* taulu = new QGridLayout;
  const QString sarakkeet[] = {QStringLiteral("N, ymp. tuki"), QStringLiteral("P  ymp. tuki"),
                               QStringLiteral("K")};
  for (int i = 0; i < 3; ++i) taulu->addWidget(new QLabel(sarakkeet[i], this), 0, i + 1);
  int r = 1;
  // Adds one table row and remembers its widgets in taulukonRivit_, the area that the boxes shown
  // by cmdOK_Click are placed to avoid. The contents row below is added by hand and so is not part
  // of that area.
  const auto rivi = [&](const QString& otsikko, QWidget* n, QWidget* p, QWidget* k) {
    auto* o = new QLabel(otsikko, this);
    taulukonRivit_.insert(taulukonRivit_.end(), {o, n, p, k});
    taulu->addWidget(o, r, 0);
    taulu->addWidget(n, r, 1);
    taulu->addWidget(p, r, 2);
    taulu->addWidget(k, r, 3);
    ++r;
  };
  taulu->addWidget(lblRavinnepitoisuus, r, 0);
  for (int i = 0; i < 3; ++i) taulu->addWidget(Pitoisuus[size_t(i)], r, i + 1);
  ++r;
  rivi(QStringLiteral("Hyväksikäyttö, %"), lblEuHyvaksikaytto[0], lblEuHyvaksikaytto[1],
       lblHyvaksikaytto[2]);
  rivi(QStringLiteral("Saanti lannasta, kg"), lblEuSaanti[0], lblEuSaanti[1], lblSaanti);
  rivi(QStringLiteral("Tarve ennen lantaa"), lblEuTarve[0], lblEuTarve[1], lblTarve);
  rivi(QStringLiteral("Annettava väkilannoitteena"), lblEuErotus[0], lblEuErotus[1], lblErotus);
  rivi(QStringLiteral("Ravinnetarpeen ylitys"), lblEuYlitys[0], lblEuYlitys[1], lblYlitys);
  // The five rows before this took grid rows 2 to 6, so r is 7 here. The label uses r and the
  // field beside it r++, which keeps the two on the same row and leaves 8 for the check box.
  taulu->addWidget(new QLabel(QStringLiteral("Seuraavalle vuodelle siirtyvän typen määrä"), this),
                   r, 0, 1, 3);
  taulu->addWidget(txtSeurVuodenEuN, r++, 3);
  taulu->addWidget(chkHuomioiJalkivaikutus, r++, 0, 1, 4);
  taulu->addWidget(
      new QLabel(QStringLiteral("Kokonais N, nitraatti-\nasetuksen maksimi on  170 kg/ha"), this),
      r, 0, 1, 3);
  taulu->addWidget(lblKokonaisN, r++, 3);
  taulu->addWidget(chkKaytaOletuksena, r++, 0, 1, 4);

  auto* painikkeet = new QHBoxLayout;
  for (QPushButton* b : {cmdOK, Peruuta, cmdSyyslanta, cmdLaskin, cmdOhje})
    painikkeet->addWidget(b);
  auto* ylaosa = new QHBoxLayout;
  ylaosa->addLayout(vasen);
  ylaosa->addLayout(taulu);
  auto* koko = new QVBoxLayout(this);
  koko->addLayout(ylaosa);
  koko->addLayout(painikkeet);
}

// ---------------------------------------------------------------- values shown

int frmLanta::lajiIndeksi() const {
  // No selection gives -1 and is read as row 0, which the rest of the form treats as "no type
  // chosen"; real types start from row 1.
  const int r = lstLantalaji->currentRow();
  return r < 0 ? 0 : r;
}

const tLantalaji& frmLanta::valittuLaji() const {
  // Without any types the list is empty: the "-" type stands in.
  static const tLantalaji viiva{0, QStringLiteral("-")};
  const int t = lajiIndeksi();
  return t < int(gLantalajit.size()) ? gLantalajit[size_t(t)] : viiva;
}

int frmLanta::levitystapa() const {
  // As with the type, row 0 and no selection both mean that no spreading method has been chosen.
  const int r = lstLevitystapa->currentRow();
  return r < 0 ? 0 : r;
}

bool frmLanta::tonneina() const {
  return optMaaranIlmoitustapa[0]->isChecked();
}

double frmLanta::maara() const {
  return text::val(txtMaara->text());
}

double frmLanta::pitoisuus(int i) const {
  return text::valShown(Pitoisuus[size_t(i)]->text());  // "-" reads 0
}

double frmLanta::tilavuuspaino() const {
  // The label is the source of the density used in the calculations, so lblKgM3 must be set before
  // anything is calculated for a new type.
  return text::valShown(lblKgM3->text());
}

void frmLanta::asetaMaara(const QString& teksti) {
  // Changes the box silently and calculates nothing: the caller must follow with maaraMuuttui(),
  // or the figures and the stock stay at the old amount.
  const QSignalBlocker b(txtMaara);
  txtMaara->setText(teksti);
}

void frmLanta::kohdista(QWidget* w) {
  // Choices are also set from code while the form is closed. Moving the focus then would leave it
  // waiting in the wrong box for the next opening.
  if (isVisible()) w->setFocus();
}

// ---------------------------------------------------------------- choices

void frmLanta::asetaYksikko(bool tonnit) {
  {
    // Blocked so that a change made by code does not signal; the user's own click arrives through
    // clicked.
    const QSignalBlocker b0(optMaaranIlmoitustapa[0]);
    const QSignalBlocker b1(optMaaranIlmoitustapa[1]);
    optMaaranIlmoitustapa[tonnit ? 0 : 1]->setChecked(true);
  }
  lblMaara->setText(tonnit ? QStringLiteral("Määrä, t/ha") : QStringLiteral("Määrä, m3/ha"));
  // The number is not converted between units, so it is cleared: 30 t/ha at 800 kg/m3 would be
  // 37.5 m3/ha, and a 30 left standing would mean a different dose.
  asetaMaara(QStringLiteral("0"));
}

// Resets the whole form to the given type and is called both by the list's signal and by code. The
// signal gives -1 when the list has no current row; that, and an index past the types, leaves the
// form as it is.
void frmLanta::lstLantalaji_Click(int t) {
  if (t < 0 || t >= int(gLantalajit.size())) return;
  {
    // When code calls this the row still has to move, and the blocker keeps that move from calling
    // this method again. After a user's click the row is already right.
    const QSignalBlocker b(lstLantalaji);
    lstLantalaji->setCurrentRow(t);
  }
  const tLantalaji& laji = gLantalajit[size_t(t)];
  lblLantalaji->setText(laji.nimi);
  lblKgM3->setText(text::cstr(laji.kgM3));
  asetaYksikko(laji.pitOnKgPerTonni);
  lblRavinnepitoisuus->setText(laji.pitOnKgPerTonni ? QStringLiteral("Ravinnepitoisuus, kg/t")
                                                    : QStringLiteral("Ravinnepitoisuus, kg/m3"));
  const float pit[] = {laji.NPit, laji.PPit, laji.KPit};
  for (int i = 0; i < 3; ++i) Pitoisuus[size_t(i)]->setText(pitoisuusTeksti(pit[i]));
  // A new type drops the spreading method back to 0, because the utilisation of N is looked up by
  // method and type name together. The amount is already 0 at this point, set by asetaYksikko.
  lstLevitystapa_Click(0);
  asetaMaara(QStringLiteral("0"));
  // Has to come after lstLevitystapa_Click, which has just written its own value to this hidden
  // box; 100 stands until a method is chosen again.
  txtHyvaksikaytto->setText(QStringLiteral("100"));
  lblHyvaksikaytto[1]->setText(QString::number(laji.PnHyvaksikayttoPros));
  lblEuHyvaksikaytto[1]->setText(QString::number(laji.PnHyvaksikayttoPros));
  lblHyvaksikaytto[2]->setText(QStringLiteral("100"));
  // lstLevitystapa_Click calculated the nutrients but not the stock, and the stock depends on the
  // type.
  maaraMuuttui();
}

void frmLanta::lstLevitystapa_Click(int m) {
  if (m < 0 || m >= lstLevitystapa->count()) return;
  {
    const QSignalBlocker b(lstLevitystapa);
    lstLevitystapa->setCurrentRow(m);
  }
  const tLantalaji& laji = valittuLaji();
  // Two N percentages are kept. This hidden one depends on the type too and is stored on
  // accepting; the shown one on the next line comes from the method alone and is what
  // laskeVaikutus() calculates with.
  txtHyvaksikaytto->setText(QString::number(lannanNHyvaksikaytto(m, laji.nimi)));
  lblEuHyvaksikaytto[0]->setText(text::str(levitystavanArvot(m).euN));
  lblHyvaksikaytto[1]->setText(QString::number(laji.PnHyvaksikayttoPros));
  lblEuHyvaksikaytto[1]->setText(QString::number(laji.PnHyvaksikayttoPros));
  lblHyvaksikaytto[2]->setText(QStringLiteral(" 100"));
  // The amount was accepted under the previous method, so it is tested again for the new one. When
  // it needs correcting, the user is taken to the box, but the choice of method stands.
  if (SyysmaaraKorjattava(m, maara(), tonneina(), tilavuuspaino(), laji.nimi,
                          gLannat.MaaraYhtTonnia(-1)))
    kohdista(txtMaara);
  // The stock does not depend on the method, so the nutrient figures alone are enough here.
  laskeVaikutus();
}

void frmLanta::lstLevitystapa_LostFocus(QWidget* uusi) {
  // Going to "Hylkää" is not checked, so cancelling is not held up by a warning.
  if (uusi == Peruuta) return;
  // A method that does not suit the planning window or the forced spreading round is refused with
  // a message and replaced by row 0, which also recalculates the figures.
  const QString virhe = levitystavanVirhe(levitystapa(), ikkuna_, pakotettu_);
  if (virhe.isEmpty()) return;
  ui::warning(virhe);
  lstLevitystapa_Click(0);
}

void frmLanta::optMaaranIlmoitustapa_Click(int i) {
  // Button 0 is t/ha. asetaYksikko clears the amount without calculating, so the figures must be
  // refreshed after it.
  asetaYksikko(i == 0);
  maaraMuuttui();
}

// ---------------------------------------------------------------- figures

void frmLanta::laskeVaikutus() {
  // Gathers the input from the boxes, the labels and the type, and keeps the result in vaikutus_.
  // The differences, the limit of the next year's N box and the density check in cmdOK_Click all
  // read it from there, so a change of input has to pass through here.
  const tLantalaji& laji = valittuLaji();
  tLannanLahto l;
  l.maara = maara();
  l.tonneina = tonneina();
  l.tilavuuspaino = tilavuuspaino();
  l.pitOnKgPerTonni = laji.pitOnKgPerTonni;
  for (int i = 0; i < 3; ++i) l.pitoisuus[size_t(i)] = pitoisuus(i);
  l.euHyvN = text::val(lblEuHyvaksikaytto[0]->text());
  l.euHyvP = text::val(lblEuHyvaksikaytto[1]->text());
  l.hyvK = text::val(lblHyvaksikaytto[2]->text());
  l.jalkivaikutus = chkHuomioiJalkivaikutus->isChecked();
  l.nimi = laji.nimi;
  // These two come from the type itself, while the contents above come from the boxes, where the
  // user may have changed them.
  l.kokonaisN = text::shownDecimal(laji.KokonaisN);
  l.nPit = text::shownDecimal(laji.NPit);
  vaikutus_ = laskeLannanVaikutus(l);
  lblEuSaanti[0]->setText(text::str(vaikutus_.euSaantiN));
  lblEuSaanti[1]->setText(text::str(vaikutus_.euSaantiP));
  lblSaanti->setText(text::str(vaikutus_.saantiK));
  // Overwrites whatever the user typed as the N carried over. An own figure therefore lasts only
  // until the next change of amount, content, method or the after-effect box.
  txtSeurVuodenEuN->setText(QString::number(vaikutus_.seurVuodenEuN));
  txtSeurVuodenN->setText(QString::number(vaikutus_.seurVuodenN));
  lblKokonaisN->setText(QString::number(vaikutus_.kokonaisN));
  // Kept as a step of its own because AvaaLantalomake changes the needs without changing the
  // supply.
  paivitaErotukset();
}

void frmLanta::paivitaErotukset() {
  const auto aseta = [](QLabel* annettava, QLabel* ylitys, int tarve, int saanti) {
    const tErotus e = erotusJaYlitys(tarve, saanti);
    annettava->setText(text::str(e.annettava));
    ylitys->setText(text::str(e.ylitys));
  };
  // The needs are the members and not the texts of the labels, since the labels show a negative
  // need as 0.
  aseta(lblEuErotus[0], lblEuYlitys[0], tarveEuN_, vaikutus_.euSaantiN);
  aseta(lblEuErotus[1], lblEuYlitys[1], tarveEuP_, vaikutus_.euSaantiP);
  aseta(lblErotus, lblYlitys, tarveK_, vaikutus_.saantiK);
}

// For changes that affect both nutrients and stock. With an amount outside the accepted range the
// stock labels keep their last values.
void frmLanta::maaraMuuttui() {
  laskeVaikutus();
  // The stock follows an amount the box would take, typed or not.
  const double A = maara();
  if (A >= 0 && A <= kSuurinLantamaara) paivitaVarasto();
}

void frmLanta::paivitaVarasto() {
  const int t = lajiIndeksi();
  tVarastonLahto v;
  // Without a type the rest of v stays at its defaults, and jaljellaOlevaVarasto still supplies
  // the texts, so the labels do not keep the previous type's stock.
  v.lajiValittu = t > 0;
  if (v.lajiValittu) {
    try {
      const tLantalaji& laji = valittuLaji();
      v.aloitusvarasto = laji.aloitusvarastoM3;
      v.kaytettySuunnitelmassa = LaskeLannanKaytto(laji);
      v.korjaustila = gKorjaustila == 1;
      // What is already recorded for this parcel is passed apart from the use in the whole plan,
      // together with the correction-mode flag, so that the rule can tell the two apart.
      v.kaytettyLohkolla = gKaytetytLannat.KaytettyLantaaM3(laji.keyLantalaji, gLohko.keyLohko);
      v.lannatHehtaarille = gLannat.KaytettyHehtaarilleM3(std::int16_t(laji.keyLantalaji));
      v.pala = text::shownDecimal(gLohko.Pala);
      v.maara = maara();
      v.tonneina = tonneina();
      v.tilavuuspaino = tilavuuspaino();
    } catch (const Error&) {
      // If the usage cannot be worked out, the remainder is shown as unknown and the form stays
      // usable. The starting stock label is not touched on this path.
      lblvarastoaJaljella->setText(QStringLiteral(" ? "));
      return;
    }
  }
  const tVarastoTekstit s = jaljellaOlevaVarasto(v);
  lblAloitusvarasto->setText(s.aloitus);
  lblvarastoaJaljella->setText(s.jaljella);
}

// ---------------------------------------------------------------- amount

void frmLanta::cmdMaara_Click(int i) {
  // Works backwards from a need to an amount: i is 0 for N, 1 for P and 2 for K. N and P use the
  // environmental support figures, K its own need and percentage.
  const int tarve = i == 2 ? tarveK_ : (i == 0 ? tarveEuN_ : tarveEuP_);
  const int u = text::cint(
      text::val(i == 2 ? lblHyvaksikaytto[2]->text() : lblEuHyvaksikaytto[size_t(i)]->text()));
  const tLantalaji& laji = valittuLaji();
  const tMaaraTarpeesta r = laskeMaaraTarpeesta(tarve, lajiIndeksi() > 0, u, pitoisuus(i),
                                                tonneina(), laji.pitOnKgPerTonni, tilavuuspaino());
  switch (r.viesti) {
    case tMaaraTarpeesta::TarveNolla:
      ui::warning(QStringLiteral("Tämän ravinteen tarve on nolla (tai pienempi)."));
      break;
    case tMaaraTarpeesta::EiLajia:
      ui::warning(QStringLiteral("Valitse ensin lantalaji."));
      // The only outcome that leaves the amount as it was. A zero need or a division by zero
      // breaks out of the switch instead, and r.maara is still put in the box.
      return;
    case tMaaraTarpeesta::JakoNollalla:
      ui::messageBox(QStringLiteral("Määrää ei voida laskea. Jako 0:lla."));
      break;
    case tMaaraTarpeesta::Laskettu:
      // A very small result is only warned about; the amount is used all the same.
      if (r.pieni)
        ui::warning(
            QStringLiteral("Tarvittava lantamäärä on niin pieni, ettei sitä \n"
                           "enää voida levittää riittävän tasaisesti."));
      break;
  }
  asetaMaara(r.maara);
  maaraMuuttui();
  // The autumn limit is tested just for a calculated amount; in the other cases the user has
  // already had a message.
  if (r.viesti != tMaaraTarpeesta::Laskettu) return;
  if (SyysmaaraKorjattava(levitystapa(), maara(), tonneina(), tilavuuspaino(), laji.nimi,
                          gLannat.MaaraYhtTonnia(-1)))
    kohdista(txtMaara);
}

// Runs when the focus leaves the amount box, with the widget that receives it. The checks go in
// order and the first that fails takes the focus back and ends the call, so the user gets one
// message at a time.
void frmLanta::txtMaara_LostFocus(QWidget* uusi) {
  if (uusi == Peruuta) return;
  okKaytetty_ = false;
  const double A = maara();
  const int t = lajiIndeksi();
  // An amount of 0 may be left without a type or method. Otherwise the focus goes to the first
  // choice missing: the type list, or the method list when a type is set.
  if ((t == 0 || levitystapa() == 0) && A != 0) {
    ui::warning(QStringLiteral("Valitse ensin lantalaji ja levitystapa."));
    kohdista(t > 0 ? static_cast<QWidget*>(lstLevitystapa) : lstLantalaji);
    // When the focus was moved by pressing "Hyväksy", the button's click still follows. The flag
    // makes cmdOK_Click ignore that one click, so a refused amount is not accepted right after its
    // message.
    okKaytetty_ = uusi == cmdOK;
    return;
  }
  if (A > kSuurinLantamaara || A < 0) {
    ui::beep();
    ui::warning(maaranRajaviesti());
    kohdista(txtMaara);
    okKaytetty_ = uusi == cmdOK;
    return;
  }
  if (SyysmaaraKorjattava(levitystapa(), A, tonneina(), tilavuuspaino(), valittuLaji().nimi,
                          gLannat.MaaraYhtTonnia(-1))) {
    kohdista(txtMaara);
    okKaytetty_ = uusi == cmdOK;
    return;
  }
  // Figures and stock are brought up to date before the question, so the user answers it with the
  // new values in view.
  maaraMuuttui();
  // In the chosen unit, 9 asks and 10 does not; 0 passes without a question. "No" is the default
  // answer.
  if (A > 0 && A <= 9 &&
      !ui::askYes(QStringLiteral("Annettu lantamäärä on niin pieni, ettei sitä enää pystytä "
                                 "levittämään riittävän tasaisesti. Hyväksytkö lantamäärän tästä "
                                 "huolimatta?"),
                  ui::Ask().defaultNo())) {
    kohdista(txtMaara);
    okKaytetty_ = uusi == cmdOK;
    return;
  }
  if (uusi == cmdOK) {
    // The press that moved the focus accepts here, once.
    cmdOK_Click();
    // Set after the call, not before: cmdOK_Click would otherwise take the flag as its own and
    // return at once. Here it swallows the button's click that follows, whether the call accepted
    // or refused.
    okKaytetty_ = true;
  }
}

// ---------------------------------------------------------------- buttons

void frmLanta::cmdOK_Click() {
  // This press was already dealt with when the focus left the amount box. The flag is cleared so
  // that the next press works.
  if (okKaytetty_) {
    okKaytetty_ = false;
    return;
  }
  const int t = lajiIndeksi();
  const tLantalaji& laji = valittuLaji();
  tHyvaksynnanLahto h;
  h.lajiValittu = t > 0;
  h.levitystapa = levitystapa();
  h.maara = maara();
  // Comes from the latest laskeVaikutus(), so it matches the figures on the form.
  h.tilavuuspainoNolla = vaikutus_.tilavuuspainoNolla;
  h.aiemmatKokonaisN = gLannat.KokonaisN();
  // The figures are read back from the fields, so what is checked and stored is what the user
  // sees, including an own value for the N carried over.
  h.kokonaisN = int(text::val(lblKokonaisN->text()));
  h.seurVuodenN = int(text::val(txtSeurVuodenN->text()));
  h.seurVuodenEuN = int(text::val(txtSeurVuodenEuN->text()));
  h.euSaantiN = int(text::val(lblEuSaanti[0]->text()));
  h.ylitys =
      ylitysteksti(int(text::val(lblSaanti->text())), int(text::val(lblTarve->text())), h.euSaantiN,
                   int(text::val(lblEuTarve[0]->text())), int(text::val(lblEuSaanti[1]->text())),
                   int(text::val(lblEuTarve[1]->text())));
  // The checks' boxes ask about the supply and need figures: they keep off them.
  const ui::BoxPlacement ohiLuvuista(
      [this](QWidget* laatikko) { SijoitaOsienOhi(laatikko, taulukonRivit_); });
  // A refusal moves the focus to the field concerned and leaves the form open with nothing stored.
  switch (tarkistaHyvaksynta(h)) {
    case Hyvaksynta::Lantalajiin:
      kohdista(lstLantalaji);
      return;
    case Hyvaksynta::Levitystapaan:
      kohdista(lstLevitystapa);
      return;
    case Hyvaksynta::Maaraan:
      kohdista(txtMaara);
      return;
    case Hyvaksynta::Hyvaksytty:
      break;
  }
  // 0 means failure, whether LisaaLanta returned it or an error was thrown, so both end in the
  // same message and the form stays open.
  std::int16_t lkm = 0;
  try {
    tLannanKentat k;
    k.keyLantalaji = std::int16_t(laji.keyLantalaji);
    k.levitystapa = h.levitystapa;
    k.lantanimi = lblLantalaji->text();
    k.maara = h.maara;
    for (int i = 0; i < 3; ++i) k.pitoisuus[size_t(i)] = pitoisuus(i);
    // The utilisation of N and P is taken from the hidden fields, not from the support percentages
    // shown in the table.
    k.hyvKayttoN = text::val(txtHyvaksikaytto->text());
    k.hyvKayttoP = text::val(lblHyvaksikaytto[1]->text());
    k.hyvKayttoK = text::val(lblHyvaksikaytto[2]->text());
    k.saantiK = text::val(lblSaanti->text());
    k.euSaantiN = h.euSaantiN;
    k.euSaantiP = text::val(lblEuSaanti[1]->text());
    k.seurVuodenEuN = h.seurVuodenEuN;
    k.tilavuuspaino = tilavuuspaino();
    k.tonneina = tonneina();
    k.kokonaisN = h.kokonaisN;
    lkm = gLannat.LisaaLanta(muodostaLanta(k));
  } catch (const Error&) {
    lkm = 0;
  }
  if (lkm == 0) {
    ui::warning(QStringLiteral("Lannan tallentaminen ei onnistunut. Lantaa ei valittu."));
    return;
  }
  // The caller learns the outcome from this field: -1 for accepted, 0 for cancelled.
  pubKumpiPainike = -1;
  QDialog::accept();
}

void frmLanta::Peruuta_Click() {
  pubKumpiPainike = 0;
  // The base class is called by name: this form's own reject() leads back here, and calling it
  // would recurse without end.
  QDialog::reject();
}

// Esc in a dialog ends up in reject(), so it sets the same outcome as the "Hylkää" button.
void frmLanta::reject() {
  Peruuta_Click();
}

void frmLanta::closeEvent(QCloseEvent* e) {
  // The close box is "Hylkää".
  e->ignore();
  Peruuta_Click();
}

void frmLanta::cmdSyyslanta_Click() {
  frmSyyslannat* f = frmSyyslannat::ladattu();
  // Does nothing unless the autumn manure form is already loaded and has read its rows; this
  // button does not load it.
  if (f && f->OnkoSyyslantarivitLuettu()) f->NaytaPeruslohkonSyyslanta(gLohko.perLohTunnus);
}

// ---------------------------------------------------------------- focus

void frmLanta::kohdistuksenMuutos(QWidget* vanha, QWidget* uusi) {
  // Only moves inside the dialog count: a message box or another program
  // taking the focus is not leaving the box.
  if (tarkistetaan_ || !isVisible() || !uusi || !isAncestorOf(uusi)) return;
  // The checks move the focus themselves and open message boxes. Without this guard those moves
  // would start new checks inside the running one.
  tarkistetaan_ = true;
  if (vanha == txtMaara) txtMaara_LostFocus(uusi);
  if (vanha == lstLevitystapa) lstLevitystapa_LostFocus(uusi);
  tarkistetaan_ = false;
}

bool frmLanta::eventFilter(QObject* kohde, QEvent* e) {
  auto* kentta = qobject_cast<QLineEdit*>(kohde);
  if (kentta && e->type() == QEvent::FocusIn) ValitseTekstiTaiTyhjenna(kentta);
  // Of the boxes with this filter, just the three contents are left here. The amount has its own
  // checks on leaving, and a recalculation would overwrite the N carried over.
  if (kentta && e->type() == QEvent::FocusOut && kentta != txtMaara && kentta != txtSeurVuodenEuN &&
      kentta->text().isEmpty()) {
    // An emptied content counts as nothing.
    kentta->setText(QStringLiteral("0"));
    // setText does not send textEdited, so the recalculation has to be called directly.
    laskeVaikutus();
  }
  // The event is passed on, so the box still handles its focus change as usual.
  return QDialog::eventFilter(kohde, e);
}

// ---------------------------------------------------------------- opening

void frmLanta::AvaaLantalomake(Suunnitteluikkuna ikkuna, double lblN, double lblP, double lblK,
                               double lblEuN, double lblEuP, std::int16_t pPakotettuLevityskerta) {
  (void)lblN;  // the recommendation's N and P enter nothing shown or stored
  (void)lblP;
  ikkuna_ = ikkuna;
  bool auki = false;
  try {
    // Lives inside the try block, so the pointer is back to normal before the error box in the
    // catch opens.
    ui::HourglassGuard tiimalasi;
    // When the choices are kept, the type, method and contents stay from the previous parcel and
    // just the amount is cleared. Otherwise choosing type 0 resets them all.
    if (chkKaytaOletuksena->isChecked()) {
      asetaMaara(QStringLiteral("0"));
      maaraMuuttui();
    } else {
      lstLantalaji_Click(0);
    }
    tarveK_ = text::cint(lblK);
    tarveEuN_ = text::cint(lblEuN);
    tarveEuP_ = text::cint(lblEuP);
    // A need of zero or less is shown as 0 while the member keeps its sign: with -5 the label
    // reads " 0", but the differences and cmdMaara_Click still use -5.
    const auto tarve = [](std::int16_t t) {
      return t > 0 ? QString::number(t) : QStringLiteral(" 0");
    };
    lblTarve->setText(tarve(tarveK_));
    lblEuTarve[0]->setText(tarve(tarveEuN_));
    lblEuTarve[1]->setText(tarve(tarveEuP_));
    // The reset above calculated the differences with the previous parcel's needs, so they are
    // worked out again now that the new ones are set.
    paivitaErotukset();
    pakotettu_ = pPakotettuLevityskerta;
    // Needs ikkuna_ and pakotettu_ already set for this opening. A kept method that does not suit
    // them is dropped to row 0.
    if (!sailytaLevitystapa(levitystapa(), ikkuna_, pakotettu_)) lstLevitystapa_Click(0);
    auki = true;
  } catch (const Error&) {
    ui::critical(QStringLiteral("Virhe ohjelman toiminnassa. Lantaa ei valittu."));
  }
  // Set before the early return too, so a form that failed to open looks cancelled to the caller.
  // okKaytetty_ may still be set from the previous accepting and would swallow the first press.
  pubKumpiPainike = 0;
  okKaytetty_ = false;
  if (!auki) return;
  txtMaara->setFocus();
  exec();
}

}  // namespace ralvo
