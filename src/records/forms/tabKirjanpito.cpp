// SPDX-License-Identifier: MIT
// The bookkeeping tab: its fields and buttons on the plan window's pages.
#include "records/forms/tabKirjanpito.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "frame/forms/PERUS_ohje.h"
#include "plandb/basTIEDOSTOT.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/Application.h"
#include "records/tabKirjanpito.h"

namespace ralvo {
namespace {

// Builds the bookkeeping pages of the plan window and connects their buttons. rakenna first makes
// or finds one widget for each entry of kirjanpidonKentat() and binds it with sido; the page
// builders then fetch those widgets by object name through ohjain and lay them out, so the fields
// must exist before any page is built. Buttons either call a method of the tab or, when made by
// koukkupainike, run a command from the shared komennot() table. Such a command passes through
// komento, which stores the row before it and reads it again after it.
struct tOtsikko {
  const char* ohjain;
  const char* teksti;
};

// The captions of the check boxes bound to the row.
constexpr tOtsikko kValintojenOtsikot[] = {
    {"chkKasvipeitteisyys_2", "Lohko täyttää kasvipeitteisyysvaatimuksen"},
    {"chkPiennar", "Piennarta"},
    {"chkVahennettyLannoitus", "Vähennetty lannoitus"},
    {"chkN_TarkentaminenPelto", "Typpilannoituksen tarkentaminen"},
    {"chkTalviaikainenKasvipeiteJaKevMuok",
     "Peltojen talviaikainen kasvipeitteisyys ja kevennetty muokkaus"},
    {"chkTalviaikainenKasvipeite", "Peltojen talviaikainen kasvipeitteisyys"},
    {"chkTalviaikainenKasvipeiteTehostettu", "Peltojen tehostettu talviaikainen kasvipeitteisyys"},
    {"chkViljelynMonipuolistaminen", "Viljelyn monipuolistaminen"},
    {"chkLaajaperainenNurmituotanto", "Laajaperäinen nurmituotanto"},
    {"chkKeraajakasvienViljely", "Kerääjäkasvien viljely"},
    {"chkN_TarkentaminenPuutarha", "Typpilannoituksen tarkentaminen puutarhakasveilla"},
    {"chkKatteenKaytto", "Katteen käyttö monivuotisilla puutarhakasveilla"},
    {"chkTuhoelaintenTarkkailu", "Tuhoeläinten tarkkailumenetelmien käyttö"},
};

// Linear search by control name. A name without an entry gives an empty string, so its check box
// appears without a caption; a new Valinta field therefore needs a row in the table above. The
// captions hold umlauts, hence fromUtf8 and not QLatin1String.
QString valinnanOtsikko(const char* ohjain) {
  for (const tOtsikko& o : kValintojenOtsikot)
    if (qstrcmp(o.ohjain, ohjain) == 0) return QString::fromUtf8(o.teksti);
  return {};
}

QLabel* teksti(const QString& t, QWidget* vanhempi) {
  auto* l = new QLabel(t, vanhempi);
  // Plain text keeps Qt from reading a text with angle brackets as rich text.
  l->setTextFormat(Qt::PlainText);
  return l;
}

QLabel* nimiko(const char* nimi, QWidget* vanhempi) {
  QLabel* l = teksti(QString(), vanhempi);
  l->setObjectName(QLatin1String(nimi));
  return l;
}

// Takes every widget of the layout out of it, in order.
QList<QWidget*> otaWidgetit(QLayout* asettelu) {
  QList<QWidget*> w;
  if (!asettelu) return w;
  while (asettelu->count() > 0) {
    QLayoutItem* i = asettelu->takeAt(0);
    // Only widgets placed directly in the layout are returned. One inside a nested layout stays a
    // child of its parent widget but is missing from the list.
    if (i->widget()) w << i->widget();
    // This frees the layout's item, not the widget, which its parent widget still owns.
    delete i;
  }
  return w;
}

}  // namespace

QHash<QString, std::function<void(tabKirjanpito&)>>& tabKirjanpito::komennot() {
  // Built at the first call, so commands can be registered from other files' static initialisers
  // in any order. All tabs share the one table.
  static QHash<QString, std::function<void(tabKirjanpito&)>> k;
  return k;
}

tabKirjanpito* tabKirjanpito::nykyinen() {
  frmLannoitus* f = frmLannoitus::nykyinen();
  // Null when no plan window is current. Direct children are enough, because the constructor makes
  // the window the tab's parent.
  return f ? f->findChild<tabKirjanpito*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// The window owns the tab as a QObject child, so the pointer returned by rakenna must not be
// deleted by its caller, and the reference ikkuna_ lasts as long as the tab is needed.
tabKirjanpito::tabKirjanpito(frmLannoitus& ikkuna) : QObject(&ikkuna), ikkuna_(ikkuna) {
  setObjectName(QStringLiteral("tabKirjanpitoKentat"));
}

tabKirjanpito* tabKirjanpito::rakenna(frmLannoitus& ikkuna) {
  auto* t = new tabKirjanpito(ikkuna);
  // A Muokkaus field is a combo box the plan window has already made, so it is only looked up;
  // every other kind is created here as a child of the page named by k.sivu. A combo box that is
  // not found is left unbound.
  for (const tKirjanpidonKentta& k : kirjanpidonKentat()) {
    QWidget* w = k.laji == Kirjanpitokentta::Muokkaus
                     ? ikkuna.findChild<QComboBox*>(QLatin1String(k.ohjain))
                     : t->luoKentta(k, t->sivu(k.sivu));
    if (w) t->sido(w, k);
  }
  // The page builders fetch the fields made in the loop above, so they cannot run earlier.
  // naytaRivi comes last, when the labels, check boxes and option buttons made by the builders
  // exist too.
  t->rakennaLannoitus();
  t->rakennaKylvo();
  t->rakennaHoito();
  t->rakennaSato();
  t->rakennaKalkki();
  t->rakennaMuistiinpanot();
  t->naytaRivi();
  return t;
}

QWidget* tabKirjanpito::sivu(int i) const {
  return ikkuna_.tabKirjanpito_()->widget(i);
}

QWidget* tabKirjanpito::ohjain(const QString& nimi) const {
  // The search goes through all levels, so a field is still found after a layout has moved it into
  // a group box or sub-page. An unknown name gives null, and the page builders use the result
  // untested: a control renamed in the field table must be renamed in them as well.
  return ikkuna_.tabKirjanpito_()->findChild<QWidget*>(nimi);
}

QWidget* tabKirjanpito::luoKentta(const tKirjanpidonKentta& k, QWidget* vanhempi) {
  QWidget* w = nullptr;
  switch (k.laji) {
    case Kirjanpitokentta::Valinta:
      w = new QCheckBox(valinnanOtsikko(k.ohjain), vanhempi);
      break;
    case Kirjanpitokentta::Nimike: {
      auto* l = teksti(QString(), vanhempi);
      l->setFrameShape(QFrame::Panel);
      l->setFrameShadow(QFrame::Sunken);
      l->setWordWrap(true);
      w = l;
      break;
    }
    case Kirjanpitokentta::Muistio:
      w = new QPlainTextEdit(vanhempi);
      break;
    // Kinds without a case of their own, such as dates, amounts and years, are edited as text in a
    // line edit.
    default:
      w = new QLineEdit(vanhempi);
      break;
  }
  // This name is the key by which ohjain finds the field later.
  w->setObjectName(QLatin1String(k.ohjain));
  // Numbers and dates take little room; names take the rest.
  switch (k.laji) {
    case Kirjanpitokentta::KgHa:
    case Kirjanpitokentta::YhtKg:
    case Kirjanpitokentta::Ravinne:
    case Kirjanpitokentta::SiirtyvaN:
    case Kirjanpitokentta::Etumerkki:
    case Kirjanpitokentta::SatoHa:
    case Kirjanpitokentta::SatoYht:
    case Kirjanpitokentta::Vuosi:
    case Kirjanpitokentta::Desimaali:
      w->setMaximumWidth(70);
      break;
    case Kirjanpitokentta::Pvm:
      w->setMaximumWidth(90);
      break;
    default:
      break;
  }
  return w;
}

QPushButton* tabKirjanpito::painike(QWidget* vanhempi, const char* nimi, const QString& teksti,
                                    std::function<void()> toiminto) {
  auto* p = new QPushButton(teksti, vanhempi);
  p->setObjectName(QLatin1String(nimi));
  // The tab is the connection's context object, so the handler is dropped if the tab goes before
  // the button. The action is moved into the lambda and lives as long as the connection.
  connect(p, &QPushButton::clicked, this, [p, toiminto = std::move(toiminto)] {
    try {
      toiminto();
    } catch (const std::exception& e) {
      // An error never leaves an event handler, nor goes without a word.
      ui::Application::tellCaught(p, e);
    }
  });
  return p;
}

QPushButton* tabKirjanpito::koukkupainike(QWidget* vanhempi, const char* nimi,
                                          const QString& teksti) {
  // The name is copied into a QString that the lambda keeps, so the caller's character buffer may
  // be gone by the time the button is pressed.
  const QString n = QLatin1String(nimi);
  QPushButton* p = painike(vanhempi, nimi, teksti, [this, n] { komento(n); });
  // An unregistered name yields an empty function, which converts to false and greys the button.
  // This is judged once, at creation, while komento looks the command up again at each press;
  // commands should thus be registered before the tab is built.
  p->setEnabled(static_cast<bool>(komennot().value(n)));
  return p;
}

void tabKirjanpito::komento(const QString& nimi) {
  // value() returns a copy, so the running command stays intact even if it changes the table.
  const auto k = komennot().value(nimi);
  if (!k) return;
  // Such a command may write the table itself: what was typed is stored
  // first, and the row read again after.
  if (!rivi().tallenna()) {
    // The command is not run on top of a row that could not be stored, and the re-reading below is
    // skipped with it.
    NaytaLevyvirhe();
    return;
  }
  k(*this);
  RefreshDataohjain();
}

void tabKirjanpito::rakennaLannoitus() {
  QWidget* s = sivu(0);
  auto* g = new QGridLayout;
  g->addWidget(teksti(QStringLiteral("kg/ha"), s), 0, 1);
  g->addWidget(teksti(QStringLiteral("kg yht."), s), 0, 2);
  g->addWidget(teksti(QStringLiteral("Pvm"), s), 0, 3);
  g->addWidget(teksti(QStringLiteral("m3"), s), 1, 4);
  // The numbers follow the field table, not the rows. The amounts start at 2 because rakennaKylvo
  // uses 0 and 1 for the seeds, and the fifth date is txtPvm_15 because 12, 13 and 14 belong to
  // the harvests in rakennaSato.
  const char* rivit[5][4] = {{"txtLannoite_0", "txtKgHa_2", "txtYhtKg_2", "txtPvm_4"},
                             {"txtLannoite_1", "txtKgHa_3", "txtYhtKg_3", "txtPvm_5"},
                             {"txtLannoite_2", "txtKgHa_4", "txtYhtKg_4", "txtPvm_6"},
                             {"txtLannoite_3", "txtKgHa_5", "txtYhtKg_5", "txtPvm_7"},
                             {"txtLannoite_4", "txtKgHa_6", "txtYhtKg_6", "txtPvm_15"}};
  // Grid row 0 holds the headings, so entry r goes to row r + 1: txtLannoite_4 lands in row 5 with
  // txtPvm_15 in column 3.
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 4; ++c) g->addWidget(ohjain(QLatin1String(rivit[r][c])), r + 1, c);
  g->setColumnStretch(0, 3);

  auto* ravinteet = new QGridLayout;
  ravinteet->addWidget(teksti(QStringLiteral("Ravinteet yh-\nteensä kg/ha"), s), 0, 0);
  ravinteet->addWidget(teksti(QStringLiteral("Siirtyvä lannan N,  P- ja K-tase"), s), 1, 0);
  // The lower row's fields are not numbered in sequence: for i = 1, txtRavinteet_1 stands in
  // column 2 with txtRavinteet_6 under it. The skipped 3 and 5 are hidden below, since a child
  // widget outside the layout would otherwise still be drawn on the page.
  const int siirtyvat[] = {4, 6, 7};
  for (int i = 0; i < 3; ++i) {
    ravinteet->addWidget(ohjain(QStringLiteral("txtRavinteet_%1").arg(i)), 0, i + 1);
    ravinteet->addWidget(ohjain(QStringLiteral("txtRavinteet_%1").arg(siirtyvat[i])), 1, i + 1);
  }
  ravinteet->setColumnStretch(4, 1);
  // Kept in the row for the transfer and the year roll-over, never shown.
  ohjain(QStringLiteral("txtRavinteet_3"))->hide();
  ohjain(QStringLiteral("txtRavinteet_5"))->hide();

  auto* tasaus = new QGroupBox(QStringLiteral("P-TASAUS:"), s);
  tasaus->setObjectName(QStringLiteral("fraPTasaus"));
  auto* tg = new QGridLayout(tasaus);
  const char* ruudut[] = {" Alkaa", " Kesken", " Loppuu", " Ei tasausta"};
  for (int i = 0; i < 4; ++i) {
    chkPtasaus_[i] = new QCheckBox(QLatin1String(ruudut[i]), tasaus);
    chkPtasaus_[i]->setObjectName(QStringLiteral("chkPtasaus_%1").arg(i));
    // clicked comes from a press and not from setChecked, so code can set these boxes without
    // starting chkPtasaus_Click. The option buttons below use the same signal.
    connect(chkPtasaus_[i], &QCheckBox::clicked, this, [this, i] { chkPtasaus_Click(i); });
    tg->addWidget(chkPtasaus_[i], 0, i);
  }
  tg->addWidget(teksti(QStringLiteral("Tasausjakso aloitusvuosi"), tasaus), 1, 0, 1, 2);
  ohjain(QStringLiteral("txtTasausAlkanut"))->setMaximumWidth(70);
  // The field was created as a child of the page; adding it to this layout makes the group box its
  // parent.
  tg->addWidget(ohjain(QStringLiteral("txtTasausAlkanut")), 1, 2);
  auto* napit = new QHBoxLayout;
  napit->addWidget(
      painike(tasaus, "cmdTasausNyt", QStringLiteral("Nyt"), [this] { cmdTasausNyt_Click(); }));
  napit->addWidget(koukkupainike(tasaus, "cmdHaeTasausmerkinnanAlku", QStringLiteral("Hae")));
  napit->addWidget(koukkupainike(tasaus, "cmdTasausjakso", QStringLiteral("?")));
  napit->addWidget(painike(tasaus, "cmdOhjePtasaus", QStringLiteral("?"),
                           [this] { NaytaOhje(&ikkuna_, kOhjePTasaus); }));
  tg->addLayout(napit, 1, 3);

  auto* taso = new QGroupBox(QStringLiteral("Lannoitustaso"), s);
  taso->setObjectName(QStringLiteral("fraLannoitustaso"));
  auto* th = new QHBoxLayout(taso);
  const char* optiot[] = {"Perustaso", "Tarkennettu"};
  for (int i = 0; i < 2; ++i) {
    optLannoitustaso_[i] = new QRadioButton(QLatin1String(optiot[i]), taso);
    optLannoitustaso_[i]->setObjectName(QStringLiteral("optLannoitustaso_%1").arg(i));
    // Neither may be set: the two are kept apart by hand.
    optLannoitustaso_[i]->setAutoExclusive(false);
    // With auto-exclusion off, Qt does not clear the other button, and a press on a chosen one
    // clears it. optLannoitustaso_Click therefore has to settle the state of both.
    connect(optLannoitustaso_[i], &QRadioButton::clicked, this,
            [this, i] { optLannoitustaso_Click(i); });
    th->addWidget(optLannoitustaso_[i]);
  }

  lblLanSuSelite_ = nimiko("lblLanSuSelite", s);
  lblLanSuSelite_->setWordWrap(true);
  // Room for two lines whatever the plan's text: the page's boxes and
  // buttons below it stay where they stand from parcel to parcel. A longer
  // text shows whole in the tool tip.
  lblLanSuSelite_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Measured once with the font in use at building: a line spacing of 16 and a margin of 0 give 32
  // pixels.
  lblLanSuSelite_->setFixedHeight(2 * lblLanSuSelite_->fontMetrics().lineSpacing() +
                                  2 * lblLanSuSelite_->margin());
  auto* siirto = new QHBoxLayout;
  siirto->addWidget(koukkupainike(s, "cmdKirjanpLanSusta_0", QStringLiteral("Suunnitelmasta")));
  siirto->addWidget(koukkupainike(s, "cmdTeeKirjanpito", QStringLiteral("Laske")));
  siirto->addStretch();

  auto* alaosa = new QVBoxLayout;
  alaosa->addWidget(tasaus);
  alaosa->addWidget(taso);

  auto* sisalto = new QVBoxLayout;
  sisalto->addWidget(lblLanSuSelite_);
  sisalto->addLayout(g);
  sisalto->addLayout(ravinteet);
  sisalto->addLayout(alaosa);
  sisalto->addLayout(siirto);
  // If the page already has a box layout, the new content goes in after its first item and the
  // later items move down. Otherwise the page gets a layout of its own.
  if (auto* v = qobject_cast<QBoxLayout*>(s->layout())) {
    v->insertLayout(1, sisalto);
  } else {
    auto* uusi = new QVBoxLayout(s);
    uusi->addLayout(sisalto);
  }
}

void tabKirjanpito::rakennaKylvo() {
  QWidget* s = sivu(1);
  // The plan window's tillage boxes come into this page's grid.
  QLayout* vanha = s->layout();
  // The returned list is not needed: the combo boxes remain children of the page, and ohjain finds
  // them again for the grid below.
  otaWidgetit(vanha);
  // The old captions are replaced by new ones. This removes every label directly on the page, so a
  // Nimike field placed on this page by the field table would be deleted as well. New labels must
  // be made after this line.
  for (QLabel* l : s->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) delete l;
  // A widget holds one layout at a time, so the old one must go before the new QVBoxLayout can be
  // installed. Deleting null does nothing.
  delete vanha;

  auto* v = new QVBoxLayout(s);
  auto* selite = new QHBoxLayout;
  selite->addWidget(teksti(QStringLiteral("Suunniteltu kasvilaji:"), s));
  lblKylvoSelite_ = nimiko("lblKylvoSelite", s);
  selite->addWidget(lblKylvoSelite_, 1);
  v->addLayout(selite);

  auto* g = new QGridLayout;
  g->addWidget(teksti(QStringLiteral("Kasvilaji"), s), 0, 0);
  // One row high and three columns wide: the field covers columns 1 to 3, which the seed rows
  // split into name, kg/ha and total, and leaves column 4 to the dates.
  g->addWidget(ohjain(QStringLiteral("txtKasvilaji35_0")), 0, 1, 1, 3);
  g->addWidget(teksti(QStringLiteral("Esikasvi"), s), 1, 0);
  g->addWidget(ohjain(QStringLiteral("txtKasvilaji35_1")), 1, 1, 1, 3);
  g->addWidget(teksti(QStringLiteral("kg/ha"), s), 2, 2);
  g->addWidget(teksti(QStringLiteral("kg yht."), s), 2, 3);
  g->addWidget(teksti(QStringLiteral("Pvm"), s), 2, 4);
  // The seeds take dates 2 and 3, as 0 and 1 belong to the two tillage rows. Entry r goes to grid
  // row r + 3 and field c to column c + 1, so txtPvm_3 lands in row 4, column 4.
  const char* siemenet[2][4] = {{"txtSiemen_0", "txtKgHa_0", "txtYhtKg_0", "txtPvm_2"},
                                {"txtSiemen_1", "txtKgHa_1", "txtYhtKg_1", "txtPvm_3"}};
  const char* otsikot[] = {"Kylvösiemen I", "Kylvösiemen II"};
  for (int r = 0; r < 2; ++r) {
    g->addWidget(teksti(QString::fromUtf8(otsikot[r]), s), r + 3, 0);
    for (int c = 0; c < 4; ++c) g->addWidget(ohjain(QLatin1String(siemenet[r][c])), r + 3, c + 1);
  }
  g->addWidget(teksti(QStringLiteral("Perusmuokkaus"), s), 5, 0);
  g->addWidget(ohjain(QStringLiteral("cmbMuokkaus50_0")), 5, 1, 1, 3);
  g->addWidget(ohjain(QStringLiteral("txtPvm_0")), 5, 4);
  g->addWidget(teksti(QStringLiteral("Kylvömuokkaus"), s), 6, 0);
  g->addWidget(ohjain(QStringLiteral("cmbMuokkaus50_1")), 6, 1, 1, 3);
  g->addWidget(ohjain(QStringLiteral("txtPvm_1")), 6, 4);
  g->setColumnStretch(1, 3);
  v->addLayout(g);

  // Made here and not from the field table, so rakenna does not bind it to the row. Its object
  // name is the way to reach it.
  auto* tavallinen = new QCheckBox(QStringLiteral("Muokkaus on tavanomainen"), s);
  tavallinen->setObjectName(QStringLiteral("chkTavallinen"));
  auto* napit = new QHBoxLayout;
  napit->addWidget(tavallinen);
  napit->addWidget(painike(s, "cmdPvmLannoitteesta", QStringLiteral("Kopioi"),
                           [this] { cmdPvmLannoitteesta_Click(); }));
  napit->addWidget(koukkupainike(s, "cmdKirjanpLanSusta_1", QStringLiteral("Sunnitelmasta")));
  napit->addStretch();
  v->addLayout(napit);
  v->addStretch();
}

void tabKirjanpito::rakennaHoito() {
  QWidget* s = sivu(2);
  auto* g = new QGridLayout;
  const char* roomalaiset[] = {"I", "II", "III", "IV", "V", "VI"};
  g->addWidget(teksti(QStringLiteral("Tapahtuma (es.kasvinsuojelu)"), s), 0, 1);
  g->addWidget(teksti(QStringLiteral("Pvm"), s), 0, 3);
  for (int i = 0; i < 6; ++i) {
    g->addWidget(teksti(QLatin1String(roomalaiset[i]), s), i + 1, 0);
    g->addWidget(ohjain(QStringLiteral("txtChar60_%1").arg(i)), i + 1, 1);
    // The byte array must outlive the call that takes its constData(); the button's name and the
    // command key are copied inside it.
    const QByteArray v = QStringLiteral("cmdTaytaKasvinsuojelu_%1").arg(i).toLatin1();
    g->addWidget(koukkupainike(s, v.constData(), QStringLiteral("V")), i + 1, 2);
    g->addWidget(ohjain(QStringLiteral("txtKasvinsPvm_%1").arg(i)), i + 1, 3);
  }
  g->setColumnStretch(1, 1);
  auto* v = new QVBoxLayout(s);
  v->addLayout(g);
  auto* napit = new QHBoxLayout;
  napit->addWidget(koukkupainike(s, "cmdHoitoUseita", QStringLiteral("Useita kerralla")));
  napit->addStretch();
  v->addLayout(napit);
  v->addStretch();
}

void tabKirjanpito::rakennaSato() {
  QWidget* s = sivu(3);
  auto* g = new QGridLayout;
  g->addWidget(teksti(QStringLiteral("Pvm"), s), 0, 2);
  g->addWidget(teksti(QStringLiteral("kg/ha"), s), 0, 3);
  g->addWidget(teksti(QStringLiteral("kg yht."), s), 0, 7);
  const char* korjuut[] = {"Korjuu I", "Korjuu II", "Korjuu III", "Korjuu IV"};
  // Listed by hand because the sequence breaks: txtPvm_15 is the date of the fifth fertiliser, so
  // the fourth harvest has 16.
  const int pvm[] = {12, 13, 14, 16};
  for (int r = 0; r < 4; ++r) {
    // One harvest uses three numberings. For r = 3, i is 7: the row holds txtChar25_8, txtPvm_16,
    // txtSingle_7 and txtSum_7, and its buttons pass 7 to their handlers.
    const int i = r + 4;
    g->addWidget(teksti(QLatin1String(korjuut[r]), s), r + 1, 0);
    g->addWidget(ohjain(QStringLiteral("txtChar25_%1").arg(r + 5)), r + 1, 1);
    g->addWidget(ohjain(QStringLiteral("txtPvm_%1").arg(pvm[r])), r + 1, 2);
    g->addWidget(ohjain(QStringLiteral("txtSingle_%1").arg(i)), r + 1, 3);
    const QByteArray yht = QStringLiteral("cmdLaskeYhtSato_%1").arg(i).toLatin1();
    const QByteArray ha = QStringLiteral("cmdLaskeKeskisato_%1").arg(i).toLatin1();
    const QByteArray summa = QStringLiteral("cmdSatosumma_%1").arg(i).toLatin1();
    g->addWidget(
        painike(s, yht.constData(), QStringLiteral(">"), [this, i] { cmdLaskeYhtSato_Click(i); }),
        r + 1, 4);
    g->addWidget(
        painike(s, ha.constData(), QStringLiteral("<"), [this, i] { cmdLaskeKeskisato_Click(i); }),
        r + 1, 5);
    g->addWidget(koukkupainike(s, summa.constData(), QStringLiteral("S")), r + 1, 6);
    g->addWidget(ohjain(QStringLiteral("txtSum_%1").arg(i)), r + 1, 7);
  }
  // Narrows the one-character buttons ">", "<" and "S" made so far. A button with a longer caption
  // keeps its natural width.
  for (QPushButton* p : s->findChildren<QPushButton*>())
    if (p->text().size() == 1) p->setMaximumWidth(30);
  g->setColumnStretch(1, 2);
  auto* v = new QVBoxLayout(s);
  v->addLayout(g);
  auto* napit = new QHBoxLayout;
  for (const auto& [nimi, t] :
       {std::pair{"cmdKeskisato", "Keskisato"}, std::pair{"cmdValitseKeskisato", "Valitse"},
        std::pair{"cmdTilanKeskisato", "Aseta tilan keskisato"},
        std::pair{"cmdUseita", "Useita kerralla"}})
    napit->addWidget(koukkupainike(s, nimi, QLatin1String(t)));
  napit->addStretch();
  v->addLayout(napit);
  v->addWidget(ohjain(QStringLiteral("chkKasvipeitteisyys_2")));
  v->addWidget(ohjain(QStringLiteral("chkPiennar")));
  auto* suoja = new QHBoxLayout;
  suoja->addWidget(teksti(QStringLiteral("Lohkolla on suojakaistaa ha:"), s));
  suoja->addWidget(ohjain(QStringLiteral("txtSuojakaista")));
  suoja->addStretch();
  v->addLayout(suoja);
  // The plan window's plant-cover button belongs with the plant-cover box.
  if (auto* peite = ikkuna_.findChild<QPushButton*>(QStringLiteral("cmdPainike_3"))) {
    // The button comes from elsewhere in the plan window, so its old layout gives it up before the
    // page becomes its parent. If the window has no such button, the page is built without it.
    if (peite->parentWidget() && peite->parentWidget()->layout())
      peite->parentWidget()->layout()->removeWidget(peite);
    peite->setParent(s);
    v->addWidget(peite, 0, Qt::AlignLeft);
  }
  v->addStretch();
}

void tabKirjanpito::rakennaKalkki() {
  QWidget* s = sivu(4);
  auto* napit = new QHBoxLayout;
  napit->addWidget(
      painike(s, "cmdKalkkiPoista", QStringLiteral("Poista"), [this] { cmdKalkkiPoista_Click(); }));
  // This command comes from the plan window's own table and receives the window, not the tab. It
  // does not pass through komento, so the row is neither stored before it nor read again after it
  // by this code.
  QPushButton* arvioi = painike(s, "cmdKalkkiArvio", QStringLiteral("Arvioi"), [this] {
    if (const auto k =
            suunnitelmaikkunanKytkennat().komennot.value(QStringLiteral("cmdKalkkiArvio")))
      k(ikkuna_);
  });
  // Asks the plan window, since komennot() does not hold this command.
  arvioi->setEnabled(frmLannoitus::komentoKaytossa(QStringLiteral("cmdKalkkiArvio")));
  napit->addWidget(arvioi);
  napit->addWidget(
      painike(s, "cmdNaytaKalkki", QStringLiteral("Näytä"), [this] { cmdNaytaKalkki_Click(); }));
  napit->addStretch();

  auto* g = new QGridLayout;
  g->addWidget(teksti(QStringLiteral("Toteutettu kalkitus:"), s), 0, 0);
  g->addWidget(ohjain(QStringLiteral("txtToteutettuKalkitus")), 0, 1);
  g->addWidget(painike(s, "cmdKalSuToteutettu", QStringLiteral("Sunnitelmasta"),
                       [this] { cmdKalSuToteutettu_Click(); }),
               0, 2);
  g->addWidget(teksti(QStringLiteral("Kalkittu viimeksi vuonna:"), s), 1, 0);
  g->addWidget(ohjain(QStringLiteral("txtKalkittuVuonna")), 1, 1);
  g->addWidget(teksti(QStringLiteral("Hivenlannoitteet ja määrät:"), s), 2, 0);
  g->addWidget(ohjain(QStringLiteral("txtToteutettuHivLan")), 2, 1);
  g->addWidget(koukkupainike(s, "cmdKirjanpLanSusta_2", QStringLiteral("Sunnitelmasta")), 2, 2);
  g->addWidget(teksti(QStringLiteral("Hivenlannoitus toteutettu viimeksi vuonna:"), s), 3, 0);
  g->addWidget(ohjain(QStringLiteral("txtHivLanVuonna")), 3, 1);
  g->setColumnStretch(1, 1);
  ohjain(QStringLiteral("txtToteutettuKalkitus"))->setMinimumWidth(250);
  ohjain(QStringLiteral("txtToteutettuHivLan"))->setMinimumWidth(250);

  auto* sisalto = new QVBoxLayout;
  sisalto->addLayout(napit);
  sisalto->addLayout(g);
  if (auto* vanha = qobject_cast<QGridLayout*>(s->layout())) {
    // With four rows in the old grid, r is 4: row 3 loses its stretch, the new content takes row 4
    // across all columns, and the empty row 5 takes the spare height, which keeps everything
    // packed at the top.
    const int r = vanha->rowCount();
    vanha->setRowStretch(r - 1, 0);
    vanha->addLayout(sisalto, r, 0, 1, vanha->columnCount());
    vanha->setRowStretch(r + 1, 1);
  } else {
    auto* uusi = new QVBoxLayout(s);
    uusi->addLayout(sisalto);
  }
}

void tabKirjanpito::rakennaMuistiinpanot() {
  QWidget* s = sivu(5);
  // The plan window's farm memos move onto their own sub-page.
  QLayout* vanha = s->layout();
  // Holds only what the plan window had laid out here, in its order. The fields that rakenna
  // created for this page are also its children but stand in no layout yet, so they stay out of
  // the list and are placed by name below.
  const QList<QWidget*> tila = otaWidgetit(vanha);
  delete vanha;

  auto* tabMuistiinpanot = new QTabWidget(s);
  tabMuistiinpanot->setObjectName(QStringLiteral("tabMuistiinpanot"));
  auto* lisatoimet = new QWidget(tabMuistiinpanot);
  auto* lohko = new QWidget(tabMuistiinpanot);
  auto* tilan = new QWidget(tabMuistiinpanot);
  tabMuistiinpanot->addTab(lisatoimet, QStringLiteral("Lisätoimenpiteet"));
  tabMuistiinpanot->addTab(lohko, QStringLiteral("Kasvulohkon muistiinp.."));
  tabMuistiinpanot->addTab(tilan, QStringLiteral("Koko tilan muistiinp.."));
  auto* tv = new QVBoxLayout(tilan);
  for (QWidget* w : tila) {
    w->setParent(tilan);
    tv->addWidget(w);
  }

  // The additional measures.
  auto* tabLisatoimet = new QTabWidget(lisatoimet);
  tabLisatoimet->setObjectName(QStringLiteral("tabLisatoimet"));
  auto* pelto = new QWidget(tabLisatoimet);
  auto* puutarha = new QWidget(tabLisatoimet);
  tabLisatoimet->addTab(pelto, QStringLiteral("Peltokasvien"));
  tabLisatoimet->addTab(puutarha, QStringLiteral("Puutarhakasvien"));
  auto* pv = new QVBoxLayout(pelto);
  auto* tv2 = new QVBoxLayout(puutarha);
  // Adding a box to the layout moves it from the page to this sub-page. These eight and the three
  // garden boxes below are placed here; the other two captioned boxes, chkKasvipeitteisyys_2 and
  // chkPiennar, go to the harvest page.
  for (const char* n : {"chkVahennettyLannoitus", "chkN_TarkentaminenPelto",
                        "chkTalviaikainenKasvipeiteJaKevMuok", "chkTalviaikainenKasvipeite",
                        "chkTalviaikainenKasvipeiteTehostettu", "chkViljelynMonipuolistaminen",
                        "chkLaajaperainenNurmituotanto", "chkKeraajakasvienViljely"})
    pv->addWidget(ohjain(QLatin1String(n)));
  for (const char* n :
       {"chkN_TarkentaminenPuutarha", "chkKatteenKaytto", "chkTuhoelaintenTarkkailu"})
    tv2->addWidget(ohjain(QLatin1String(n)));
  pv->addStretch();
  tv2->addStretch();
  auto* lv = new QVBoxLayout(lisatoimet);
  auto* otsikko = new QHBoxLayout;
  otsikko->addWidget(teksti(QStringLiteral("Lohkolla toteutetut lisätoimenpiteet"), lisatoimet));
  otsikko->addStretch();
  otsikko->addWidget(koukkupainike(lisatoimet, "cmdNaytaNTarkennukset", QStringLiteral("Näytä")));
  lv->addLayout(otsikko);
  lv->addWidget(tabLisatoimet);
  lv->addWidget(
      teksti(QStringLiteral("Lohkon lisätoimenpiteeseen liittyvät muistiipanot"), lisatoimet));
  lv->addWidget(ohjain(QStringLiteral("txtLisatoimenpide")));

  // The parcel's memos and last autumn's manure.
  auto* mv = new QVBoxLayout(lohko);
  mv->addWidget(
      teksti(QStringLiteral("Tämän vuoden muistiinpano. Tulostetaan lohkokirjanpitoon."), lohko));
  mv->addWidget(ohjain(QStringLiteral("txtKirjanpidonMuistiinpano")));
  auto* ed = new QHBoxLayout;
  ed->addWidget(teksti(QStringLiteral("Edelliseltä vuodelta siirtynyt muistiinpano:"), lohko));
  ed->addStretch();
  ed->addWidget(painike(lohko, "cmdRuudulle", QStringLiteral("Ruudulle"),
                        [this] { NaytaEdVuodenMuistiinpano(true); }));
  mv->addLayout(ed);
  mv->addWidget(ohjain(QStringLiteral("txtEdVuodenMuistiinpano")));
  mv->addWidget(teksti(
      QStringLiteral("Lohkon muistiinpano, joka siirtyy seuraavalle vuodelle. Ei tulosteta."),
      lohko));
  mv->addWidget(ohjain(QStringLiteral("txtSeuraavanVuodenMpano")));
  auto* syys = teksti(QStringLiteral("Tämän vuoden syksyllä annettu karjanlanta, jonka "
                                     "kasvinravinteet kuuluvat seuraavalle satokauden kasville:"),
                      lohko);
  syys->setWordWrap(true);
  mv->addWidget(syys);
  auto* lanta = new QHBoxLayout;
  // A bound field from the table, unlike the plain captions around it, so it is fetched by name.
  // The stretch of 1 gives it the width the two buttons leave over.
  lanta->addWidget(ohjain(QStringLiteral("lblLantaSyksylla")), 1);
  lanta->addWidget(painike(lohko, "cmdLantaSyksylla", QStringLiteral("Syksyllä"),
                           [this] { cmdLantaSyksylla_Click(); }));
  lanta->addWidget(painike(lohko, "cmdSyksyllaMiten", QStringLiteral("?"),
                           [] { ui::information(syksynLannanOhje()); }));
  mv->addLayout(lanta);

  // Possible only because the page's old layout was deleted at the start; the sub-pages now fill
  // the whole page.
  auto* v = new QVBoxLayout(s);
  v->addWidget(tabMuistiinpanot);
}

}  // namespace ralvo
