// SPDX-License-Identifier: MIT
#include "rules/forms/frmYhteinenLannoite.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "frame/PERUS.h"
#include "frame/ProgramFolder.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "plandb/Tulosterivit.h"
#include "plandb/basSUUNNITELMA.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLannoite.h"
#include "plandb/tLohko.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/PlanningFlags.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/Error.h"
#include "platform/report/Job.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/forms/KeyFilterEdit.h"
#include "platform/ui/forms/TabStops.h"
#include "rules/LANNOITA_maskit.h"
#include "rules/LannoitteenValinta.h"
#include "rules/forms/LannoitteenValinta.h"
#include "rules/forms/RajoitaLan.h"

namespace ralvo {

namespace {

// Plans one fertilizer for many parcels at once. Parcel rows move from the left list to the middle
// one; Hae works out a shared need from their soil samples and opens the fertilizer choice, and
// SiirraValmiisiin turns each middle row into a record in m_suunnitelmat. The right-hand list and
// the totals are redrawn from that collection. Hae must succeed before SiirraValmiisiin, which
// checks the fertilizer label for it. The records are held in the window, so closing it may first
// ask about printing. Rows carry their key in Qt::UserRole, and the lists are matched by it.
constexpr int kYhteinenOhje = 3045;

void yhteinenInfo(const QString& teksti) {
  ui::information(teksti);
}

QPushButton* yhteinenNappi(QWidget* w, const char* nimi, const QString& teksti) {
  auto* b = new QPushButton(teksti, w);
  b->setObjectName(QString::fromLatin1(nimi));
  return b;
}

// Runs body; an error goes to the common error report under the name.
template <class F>
void yhteinenVirheella(const QString& nimi, F body) {
  // Only Error is caught; other exceptions pass through. After a caught error the caller simply
  // continues behind the call, so code that depends on the body having finished needs a flag of
  // its own, as in SiirraValmiisiin.
  try {
    body();
  } catch (const Error& e) {
    NaytaVirhe(nimi, e);
  }
}

}  // namespace

frmYhteinenLannoite::frmYhteinenLannoite(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmYhteinenLannoite"));
  setWindowTitle(QStringLiteral("Yhteinen lannoite useammalle lohkolle"));
  auto* g = new QGridLayout(this);

  g->addWidget(new QLabel(QStringLiteral("Suunnittelemattomat lohkot"), this), 0, 0);
  lstKaikkiLohkot = new QListWidget(this);
  lstKaikkiLohkot->setObjectName(QStringLiteral("lstKaikkiLohkot"));
  lstKaikkiLohkot->setSelectionMode(QAbstractItemView::ExtendedSelection);
  g->addWidget(lstKaikkiLohkot, 1, 0, 6, 1);
  chkVainSuunnittelemattomat = new QCheckBox(QStringLiteral("Lue vain suunnittelemattomat "), this);
  chkVainSuunnittelemattomat->setObjectName(QStringLiteral("chkVainSuunnittelemattomat"));
  g->addWidget(chkVainSuunnittelemattomat, 7, 0);
  auto* cmdLueLista = yhteinenNappi(this, "cmdLueLista", QStringLiteral("Lue lista uudestaan"));
  g->addWidget(cmdLueLista, 8, 0);

  auto* cmdLisaa = yhteinenNappi(this, "cmdLisaa", QStringLiteral(">"));
  auto* cmdPoista = yhteinenNappi(this, "cmdPoista", QStringLiteral("<"));
  g->addWidget(cmdLisaa, 2, 1);
  g->addWidget(cmdPoista, 3, 1);

  g->addWidget(new QLabel(QStringLiteral("Suunniteltavat lohkot"), this), 0, 2);
  lstSuunniteltavatLohkot = new QListWidget(this);
  lstSuunniteltavatLohkot->setObjectName(QStringLiteral("lstSuunniteltavatLohkot"));
  g->addWidget(lstSuunniteltavatLohkot, 1, 2, 2, 1);
  auto* cmdTyhjenna = yhteinenNappi(this, "cmdTyhjennaSuunniteltavat", QStringLiteral("X"));
  g->addWidget(cmdTyhjenna, 1, 3);

  g->addWidget(new QLabel(QStringLiteral("Viljelykasvi"), this), 3, 2);
  cmbKasvilaji = new QComboBox(this);
  cmbKasvilaji->setObjectName(QStringLiteral("cmbKasvilaji"));
  for (const tPikaKasvi& k : PikaKasvit()) cmbKasvilaji->addItem(QString::fromUtf16(k.nimi));
  // Filling a combo box selects its first entry by itself. This undoes that, so the user has to
  // pick a crop before Hae goes on. The signal is connected later, so none of this reaches
  // txtKasvi.
  cmbKasvilaji->setCurrentIndex(-1);
  g->addWidget(cmbKasvilaji, 4, 2);
  g->addWidget(new QLabel(QStringLiteral("Kasvin tunnus valmiit-\nlistassa"), this), 5, 2);
  txtKasvi = new QLineEdit(this);
  txtKasvi->setObjectName(QStringLiteral("txtKasvi"));
  g->addWidget(txtKasvi, 6, 2);
  auto* nRivi = new QHBoxLayout;
  nRivi->addWidget(new QLabel(QStringLiteral("N- tarve:"), this));
  txtNTarve = new QLineEdit(this);
  txtNTarve->setObjectName(QStringLiteral("txtNTarve"));
  ui::installKeyFilter(txtNTarve, [](const ui::FieldState&, int key) { return SalliNumerot(key); });
  nRivi->addWidget(txtNTarve);
  nRivi->addWidget(new QLabel(QStringLiteral("kg/ha"), this));
  scrollMuutaN = new QScrollBar(Qt::Horizontal, this);
  scrollMuutaN->setObjectName(QStringLiteral("scrollMuutaN"));
  // The bar writes its value into txtNTarve, but typing there does not move the bar. Hae reads the
  // text field, so a typed need may exceed the bar's 150.
  scrollMuutaN->setRange(0, 150);
  nRivi->addWidget(scrollMuutaN);
  g->addLayout(nRivi, 7, 2);
  auto* cmdHae = yhteinenNappi(this, "cmdHae", QStringLiteral("Hae lannoite"));
  g->addWidget(cmdHae, 8, 2);
  lblLannoite = new QLabel(this);
  lblLannoite->setObjectName(QStringLiteral("lblLannoite"));
  // Made here, long before it is named and placed, because the loop below sizes both labels alike.
  lblLannoitus = new QLabel(this);
  // The chosen fertilizer wraps in the column's width, in room kept for two
  // lines: it widens and heightens nothing, and the tooltip holds it whole.
  for (QLabel* l : {lblLannoite, lblLannoitus}) {
    l->setWordWrap(true);
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // Room for two lines and 2 pixels more: a line spacing of 16 gives a height of 34.
    l->setFixedHeight(2 * l->fontMetrics().lineSpacing() + 2);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  g->addWidget(lblLannoite, 9, 2);

  auto* cmdEiX = yhteinenNappi(this, "cmdSiirraValmiisiin0", QStringLiteral("> ei  X"));
  auto* cmdJaX = yhteinenNappi(this, "cmdSiirraValmiisiin1", QStringLiteral("> ja X"));
  g->addWidget(cmdEiX, 2, 4);
  g->addWidget(cmdJaX, 3, 4);

  g->addWidget(new QLabel(QStringLiteral("Suunnitellut lohkot"), this), 0, 5);
  lstSuunnitellutLohkot = new QListWidget(this);
  lstSuunnitellutLohkot->setObjectName(QStringLiteral("lstSuunnitellutLohkot"));
  g->addWidget(lstSuunnitellutLohkot, 1, 5, 4, 1);
  auto* cmdPoistaS = yhteinenNappi(this, "cmdPoistaSuunnitelluista", QStringLiteral("<"));
  g->addWidget(cmdPoistaS, 5, 4);
  lblLannoitus->setObjectName(QStringLiteral("lblLannoitus"));
  g->addWidget(lblLannoitus, 5, 5);
  lstLannoitteet = new QListWidget(this);
  lstLannoitteet->setObjectName(QStringLiteral("lstLannoitteet"));
  g->addWidget(lstLannoitteet, 6, 5, 3, 1);

  auto* napit = new QHBoxLayout;
  auto* cmdValikoima =
      yhteinenNappi(this, "cmdLannoitevalikoima", QStringLiteral("Aseta lannoi-\ntevalikoima"));
  auto* cmdKierto = yhteinenNappi(this, "cmdKierto", QStringLiteral("Kierto"));
  // Looked up once, while the window is built: without a function to open the rotation window the
  // button stays disabled.
  cmdKierto->setEnabled(bool(suunnitelmaikkunanKytkennat().ikkunat.avaaKiertoikkuna));
  auto* cmdTulosta = yhteinenNappi(this, "cmdTulosta", QStringLiteral("Tulosta"));
  auto* cmdSulje = yhteinenNappi(this, "cmdSulje", QStringLiteral("Sulje"));
  auto* cmdOhje = yhteinenNappi(this, "cmdOhje", QStringLiteral("Ohje"));
  for (QPushButton* b : {cmdValikoima, cmdKierto, cmdTulosta, cmdSulje, cmdOhje})
    napit->addWidget(b);
  g->addLayout(napit, 10, 0, 1, 6);

  connect(cmdLueLista, &QPushButton::clicked, this, [this] { LueLista(); });
  connect(lstKaikkiLohkot, &QListWidget::itemClicked, this, [this] { klikkaaKaikkia(); });
  connect(lstKaikkiLohkot, &QListWidget::itemDoubleClicked, this, [this] { Lisaa(); });
  connect(cmdLisaa, &QPushButton::clicked, this, [this] { Lisaa(); });
  connect(cmdPoista, &QPushButton::clicked, this, [this] { Poista(); });
  connect(lstSuunniteltavatLohkot, &QListWidget::itemDoubleClicked, this, [this] { Poista(); });
  // The cleared rows do not go back to the left list; reading that list again brings in what the
  // plan window's list holds.
  connect(cmdTyhjenna, &QPushButton::clicked, this, [this] {
    if (ui::question(QStringLiteral("Tyhjennetäänkö suunniteltavien lista?")) != ui::No)
      lstSuunniteltavatLohkot->clear();
  });
  connect(cmbKasvilaji, &QComboBox::currentTextChanged, this, [this](const QString& kasvi) {
    // The crop text follows the combo box while it is empty or still a name that HaePikaKasvi
    // finds. Any other text counts as the user's own and is left alone when the combo box changes.
    if (txtKasvi->text().isEmpty() || HaePikaKasvi(txtKasvi->text())) txtKasvi->setText(kasvi);
  });
  connect(scrollMuutaN, &QScrollBar::valueChanged, this,
          [this](int n) { txtNTarve->setText(QString::number(n)); });
  connect(cmdHae, &QPushButton::clicked, this, [this] { Hae(); });
  connect(cmdEiX, &QPushButton::clicked, this, [this] { SiirraValmiisiin(false); });
  connect(cmdJaX, &QPushButton::clicked, this, [this] { SiirraValmiisiin(true); });
  connect(cmdPoistaS, &QPushButton::clicked, this, [this] { PoistaSuunnitelluista(); });
  connect(lstSuunnitellutLohkot, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) {
    // The row holds just the number of the record's key, so the letter is put back for the lookup:
    // 7 finds "a7".
    const clsYhteinenLannoite* r =
        m_suunnitelmat.hae(QStringLiteral("a") + QString::number(i->data(Qt::UserRole).toInt()));
    if (r) {
      lblLannoitus->setText(r->sLannoite + u' ' + QString::number(r->dLannoitettaKgHa) +
                            QStringLiteral(" kg/ha"));
      lblLannoitus->setToolTip(lblLannoitus->text());
    }
  });
  connect(cmdValikoima, &QPushButton::clicked, this, [this] {
    ui::HourglassGuard tiimalasi;
    RajoitaLan::Nayta(this);
  });
  connect(cmdKierto, &QPushButton::clicked, this, [this] { Kierto(); });
  connect(cmdTulosta, &QPushButton::clicked, this, [this] { Tulosta(); });
  connect(cmdSulje, &QPushButton::clicked, this, [this] { close(); });
  connect(cmdOhje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kYhteinenOhje); });
}

void frmYhteinenLannoite::NaytaSuunnittelu(QWidget* omistaja) {
  // A restriction made inside ends with the window.
  AllowedFlagsGuard sallitut;
  frmYhteinenLannoite ikkuna(omistaja);
  // The rows must be read before otaLeveys, which measures them. It works only once, so the call
  // from showEvent then changes nothing.
  ikkuna.LueLista();
  ikkuna.otaLeveys();
  // Centred at its laid-out size, not the default one.
  ikkuna.adjustSize();
  KeskitaLomake(&ikkuna);
  ikkuna.exec();
}

void frmYhteinenLannoite::otaLeveys() {
  // The measuring happens once per window; a later show keeps the widths as they are.
  if (m_leveysOtettu) return;
  m_leveysOtettu = true;
  QStringList lohkot, suunnitellut;
  for (const QListWidget* l : {lstKaikkiLohkot, lstSuunniteltavatLohkot})
    for (int i = 0; i < l->count(); ++i) lohkot << l->item(i)->text();
  QString kasvi;
  // The longest crop name is chosen by its number of characters, not by its drawn width.
  for (const tPikaKasvi& k : PikaKasvit())
    if (QString::fromUtf16(k.nimi).size() > kasvi.size()) kasvi = QString::fromUtf16(k.nimi);
  for (const QString& rivi : lohkot)
    suunnitellut << PikaRivinNimi(rivi) + QStringLiteral(" [") + kasvi + u']';
  // The parcels to choose from first, whole; the other lists in the room
  // left, measured with the rows laid in for the measure only. The totals'
  // rows wrap in what room is left.
  ui::fitWidthsToRowsOnScreen(this, {lstKaikkiLohkot});
  const std::pair<QListWidget*, QStringList> mitat[] = {{lstSuunniteltavatLohkot, lohkot},
                                                        {lstSuunnitellutLohkot, suunnitellut}};
  for (const auto& [lista, rivit] : mitat) lista->addItems(rivit);
  ui::fitWidthsToRowsOnScreen(this,
                              {lstSuunniteltavatLohkot, lstSuunnitellutLohkot, lstLannoitteet});
  // The measuring rows were appended last, so taking as many from the end leaves the list's own
  // rows alone: with 2 own rows and 5 added, five removals leave the first 2. takeItem gives up
  // ownership, hence the delete.
  for (const auto& [lista, rivit] : mitat)
    for (qsizetype i = 0; i < rivit.size(); ++i) delete lista->takeItem(lista->count() - 1);
}

void frmYhteinenLannoite::showEvent(QShowEvent* e) {
  otaLeveys();
  QDialog::showEvent(e);
}

// Adds the keys not seen before to the end of m_jarjestys and removes none. A parcel that has left
// the list thus keeps its place there, which is what paluurivi needs to put it back.
void frmYhteinenLannoite::muistaJarjestys() {
  for (int i = 0; i < lstKaikkiLohkot->count(); ++i) {
    const int avain = lstKaikkiLohkot->item(i)->data(Qt::UserRole).toInt();
    if (std::find(m_jarjestys.begin(), m_jarjestys.end(), avain) == m_jarjestys.end())
      m_jarjestys.push_back(avain);
  }
}

// Finds the row before which a returning parcel belongs: the first one whose remembered place
// comes later. With the order 10, 20, 30, 40 and only 10 and 40 in the list, 20 has place 1; row
// 10 has place 0, row 40 place 3, so the result is 1. A key not remembered gets the place past the
// end, which no row exceeds, so it goes last.
int frmYhteinenLannoite::paluurivi(int avain) const {
  const auto paikka = [this](int a) {
    return std::find(m_jarjestys.begin(), m_jarjestys.end(), a) - m_jarjestys.begin();
  };
  const auto oma = paikka(avain);
  for (int i = 0; i < lstKaikkiLohkot->count(); ++i)
    if (paikka(lstKaikkiLohkot->item(i)->data(Qt::UserRole).toInt()) > oma) return i;
  return lstKaikkiLohkot->count();
}

// Copies the rows of the plan window's list; without a plan window the list stays empty. The
// middle list is not consulted, so a parcel waiting there can appear here again, a case that Lisaa
// asks about and Poista allows for.
void frmYhteinenLannoite::LueLista() {
  lstKaikkiLohkot->clear();
  frmLannoitus* p = frmLannoitus::nykyinen();
  if (!p) return;
  const QListWidget* vapaat = p->lista();
  const QString polku = gSuunnitelmaikkuna.pubDBPolku;
  for (int i = 0; i < vapaat->count(); ++i) {
    const QListWidgetItem* rivi = vapaat->item(i);
    const int avain = rivi->data(Qt::UserRole).toInt();
    // The box is read only during this loop. Ticking it changes nothing until the list is read
    // again.
    if (chkVainSuunnittelemattomat->isChecked() && OnkoLohkollaSuunnitelma(polku, avain, -1, false))
      continue;
    auto* uusi = new QListWidgetItem(rivi->text());
    uusi->setData(Qt::UserRole, avain);
    lstKaikkiLohkot->addItem(uusi);
  }
  // The fresh list sets the order from here on, so the remembered one is dropped before it is
  // recorded again.
  m_jarjestys.clear();
  muistaJarjestys();
}

void frmYhteinenLannoite::klikkaaKaikkia() {
  int rivi = 0, avain = 0;
  frmLannoitus* p = frmLannoitus::nykyinen();
  if (!p || !ValittuRiviTaiAinoa(lstKaikkiLohkot, rivi, avain, false)) return;
  // The row is selected first because KlikkaaVapaatListaa is told nothing about which parcel was
  // meant.
  ValitseItemDataYksin(p->lista(), avain);
  p->KlikkaaVapaatListaa();
}

// A row found in the plan window's list takes over the selection here, even if another was
// selected. The message comes only when this list still has no selection after that.
void frmYhteinenLannoite::Kierto() {
  int rivi = 0, avain = 0;
  frmLannoitus* p = frmLannoitus::nykyinen();
  if (p && ValittuRiviTaiAinoa(p->lista(), rivi, avain, false))
    ValitseItemDataYksin(lstKaikkiLohkot, avain);
  if (lstKaikkiLohkot->selectedItems().isEmpty()) {
    yhteinenInfo(QStringLiteral("Valitse lohko listasta"));
    return;
  }
  // The row's click makes its parcel the plan window's current one.
  klikkaaKaikkia();
  const auto& avaa = suunnitelmaikkunanKytkennat().ikkunat.avaaKiertoikkuna;
  // A key of 0 means no current parcel, and then nothing opens. The function is tested again
  // because an empty one would throw when called.
  if (gLohko.keyLohko != 0 && avaa) avaa(gSuunnitelmaikkuna.pubDBPolku, gLohko.perLohTunnus);
}

void frmYhteinenLannoite::Lisaa() {
  // Has to run before rows leave the list. It also takes in rows that Poista put back under keys
  // not yet remembered.
  muistaJarjestys();
  std::set<int> siirretyt;
  int viimeinen = -1;
  const auto valitut = lstKaikkiLohkot->selectedItems();
  if (valitut.isEmpty()) {
    yhteinenInfo(QStringLiteral("Valitse lohkolistasta lohko(t)"));
  }
  for (int i = 0; i < lstKaikkiLohkot->count(); ++i) {
    QListWidgetItem* rivi = lstKaikkiLohkot->item(i);
    if (!rivi->isSelected()) continue;
    const int avain = rivi->data(Qt::UserRole).toInt();
    // Any answer but Yes ends the whole loop, not just this row. With three rows selected and the
    // second refused, the first is still moved while the second and third stay. A Yes leaves the
    // same parcel in the middle list twice.
    if (EtsiItemData(lstSuunniteltavatLohkot, avain) >= 0 &&
        ui::showMessage({QStringLiteral("Lohko ") + rivi->text() +
                             QStringLiteral(" on jo ennestään listassa. Siirrätkö sen silti?"),
                         ui::Buttons::YesNo,
                         ui::Icon::Warning,
                         {},
                         0,
                         1}) != ui::Yes)
      break;
    auto* uusi = new QListWidgetItem(rivi->text());
    uusi->setData(Qt::UserRole, avain);
    lstSuunniteltavatLohkot->addItem(uusi);
    siirretyt.insert(avain);
    viimeinen = i;
  }
  if (!siirretyt.empty()) {
    // Goes backwards so that a removal does not shift the rows still to be visited. Rows are
    // matched by key, so a second row of the same parcel goes too.
    for (int i = lstKaikkiLohkot->count() - 1; i >= 0; --i) {
      if (siirretyt.count(lstKaikkiLohkot->item(i)->data(Qt::UserRole).toInt()))
        delete lstKaikkiLohkot->takeItem(i);
    }
    lstKaikkiLohkot->clearSelection();
    if (lstKaikkiLohkot->count() > 0)
      ValitseRivi(lstKaikkiLohkot, std::min(viimeinen, lstKaikkiLohkot->count() - 1));
  }
  // With the field empty, the next change in the combo box fills it again, and until then
  // SiirraValmiisiin uses the combo box's text.
  txtKasvi->clear();
}

void frmYhteinenLannoite::Poista() {
  int rivi = 0, avain = 0;
  if (!ValittuRiviTaiAinoa(lstSuunniteltavatLohkot, rivi, avain)) return;
  // The left list may already hold the parcel if it was reread in the meantime, so a row is added
  // only when the key is missing there.
  if (EtsiItemData(lstKaikkiLohkot, avain) < 0) {
    auto* uusi = new QListWidgetItem(lstSuunniteltavatLohkot->item(rivi)->text());
    uusi->setData(Qt::UserRole, avain);
    lstKaikkiLohkot->insertItem(paluurivi(avain), uusi);
  }
  // Removes every row with this key, because Lisaa can put a parcel here more than once. The text
  // was copied above, before its row is deleted.
  for (int i = lstSuunniteltavatLohkot->count() - 1; i >= 0; --i) {
    if (lstSuunniteltavatLohkot->item(i)->data(Qt::UserRole).toInt() == avain)
      delete lstSuunniteltavatLohkot->takeItem(i);
  }
  // SiirraValmiisiin takes an empty label to mean that no fertilizer has been fetched, so emptying
  // the list this way requires a new Hae before planning.
  if (lstSuunniteltavatLohkot->count() == 0) {
    lblLannoite->clear();
    lblLannoite->setToolTip({});
  }
}

// Checks the input, averages the P and K need over the listed parcels, and lets the user choose a
// fertilizer for it. The result goes into m_lannoitteenIndeksi, m_kgHa, m_lannoitenimi and the
// label together, and only at the very end, so a cancelled or failed run leaves the earlier choice
// in force.
void frmYhteinenLannoite::Hae() {
  if (lstSuunniteltavatLohkot->count() == 0) {
    yhteinenInfo(QStringLiteral("Listassa ei ole suunniteltavia lohkoja"));
    return;
  }
  const tPikaKasvi* kasvi = HaePikaKasvi(cmbKasvilaji->currentText());
  if (!kasvi) {
    yhteinenInfo(
        QStringLiteral("Valitse ensin pudotuslistasta suunniteltavien lohkojen viljelykasvi."));
    return;
  }
  const int nTarve = static_cast<int>(text::val(txtNTarve->text()));
  // A need of 0 is accepted only when the text is exactly "0"; any other text that reads as 0
  // brings the message.
  if (nTarve == 0 && txtNTarve->text() != QLatin1String("0")) {
    yhteinenInfo(QStringLiteral("Anna ensin keskimääräinen typen tarve."));
    return;
  }
  yhteinenVirheella(QStringLiteral("Hae lannoite"), [&] {
    std::vector<tPikaLohko> lohkot;
    {
      // Closed before the dialog opens, and on every error.
      db::Database d(gSuunnitelmaikkuna.pubDBPolku);
      for (int i = 0; i < lstSuunniteltavatLohkot->count(); ++i) {
        const QListWidgetItem* rivi = lstSuunniteltavatLohkot->item(i);
        clsColLohkonNaytteet naytteet;
        // A parcel whose samples are not read is left out entirely, so its area does not weigh in
        // the average either.
        if (!LueLohkonNaytteetDBsta(d, rivi->data(Qt::UserRole).toInt(), naytteet)) continue;
        tPikaLohko lohko;
        lohko.ala = PikaLohkonAla(d, rivi->data(Qt::UserRole).toInt());
        // Samples are numbered from 1, so the last index is the count itself.
        for (int n = 1; n <= naytteet.naytteidenLkm(); ++n)
          lohko.naytteet.push_back(*naytteet.LueNayteIndeksilla(n));
        lohkot.push_back(std::move(lohko));
      }
    }
    int p = 0, k = 0;
    switch (LaskeKeskitarve(*kasvi, lohkot, p, k)) {
      case PikaTarve::EiTarvetta:
        yhteinenInfo(QStringLiteral("Näytteen P- tai K- tarvetta ei pystytty hakemaan"));
        return;
      case PikaTarve::EiNaytteita:
        // The throw goes to the enclosing yhteinenVirheella and comes out as an error report,
        // unlike the plain message of the case above.
        throw Error(11, QStringLiteral("Lohkoilla ei ole viljavuusnäytteitä."));
      case PikaTarve::Ok:
        break;
    }
    // The global carries data both ways. Going in, N, P and K hold the need; after acceptance, N
    // is read as the fertilizer's index in gLannoitteet and P as the amount in kg/ha. Starting
    // from a fresh value keeps leftovers of an earlier choice out.
    gLannoitevalinta = tLannoitevalinta{};
    gLannoitevalinta.kasvi = QStringLiteral("vilja");
    gLannoitevalinta.N = nTarve;
    gLannoitevalinta.P = p;
    gLannoitevalinta.K = k;
    // Acceptance is read from this global as -1, so an old -1 must be cleared before the dialog
    // opens.
    gLomakeHyvaksytty = 0;
    // Beside the need it is chosen for and the line it fills, which stay in
    // sight.
    LannoitteenValinta::NaytaLannoitteenValinta(tRaja(-1), tRaja(-1), tRaja(-1), this,
                                                {txtNTarve, scrollMuutaN, lblLannoite});
    if (gLomakeHyvaksytty != -1) return;
    const int avain = static_cast<int>(gLannoitevalinta.N);
    // Index 0 is not accepted as a fertilizer, and the upper bound protects the lookup that
    // follows.
    if (avain <= 0 || avain >= static_cast<int>(gLannoitteet.size())) return;
    const tLannoite& l = gLannoitteet[avain];
    m_lannoitteenIndeksi = avain;
    m_kgHa = text::clng(gLannoitevalinta.P);
    // The label shows the amount as the choice gave it, while the records get the value converted
    // by clng.
    const QString kg = text::cstr(gLannoitevalinta.P);
    m_lannoitenimi = l.nimi.trimmed() + u' ' + l.NPK.trimmed();
    lblLannoite->setText(l.nimi.trimmed() + QStringLiteral("  ") + l.NPK.trimmed() +
                         QStringLiteral(", ") + kg + QStringLiteral(" kg/ha"));
    lblLannoite->setToolTip(lblLannoite->text());
  });
}

void frmYhteinenLannoite::SiirraValmiisiin(bool tyhjenna) {
  if (lblLannoite->text().isEmpty()) {
    yhteinenInfo(QStringLiteral("Hae ensin lannoite."));
    return;
  }
  // Every area read before a row is planned: a failed read plans none.
  std::vector<double> alat;
  // yhteinenVirheella reports an error and returns normally, so this flag is the only sign that
  // all areas were read.
  bool luettu = false;
  yhteinenVirheella(QStringLiteral("Siirra lohkot valmiit listaan"), [&] {
    db::Database d(gSuunnitelmaikkuna.pubDBPolku);
    for (int i = 0; i < lstSuunniteltavatLohkot->count(); ++i)
      alat.push_back(
          PikaLohkonAla(d, lstSuunniteltavatLohkot->item(i)->data(Qt::UserRole).toInt()));
    luettu = true;
  });
  if (!luettu) return;
  for (int i = 0; i < lstSuunniteltavatLohkot->count(); ++i) {
    const QListWidgetItem* rivi = lstSuunniteltavatLohkot->item(i);
    clsYhteinenLannoite r;
    r.sLohkonNimi = PikaRivinNimi(rivi->text());
    r.lLohkonAvain = rivi->data(Qt::UserRole).toInt();
    // alat was filled in row order and the list has not changed since, so the same index fits
    // both.
    r.dLohkonAla = alat[std::size_t(i)];
    // A crop typed or copied into the field wins over the combo box's choice.
    r.sKasvi = txtKasvi->text().isEmpty() ? cmbKasvilaji->currentText() : txtKasvi->text();
    r.sLannoite = m_lannoitenimi;
    r.lLannoitteenIndeksi = m_lannoitteenIndeksi;
    r.dLannoitettaKgHa = m_kgHa;
    m_suunnitelmat.lisaa(r);
  }
  paivitaSuunnitellut();
  // Without clearing, the same parcels stay in the middle list and can be given another fertilizer
  // as well.
  if (tyhjenna) lstSuunniteltavatLohkot->clear();
}

// Rebuilds the planned rows and the totals from m_suunnitelmat, so it must follow every change to
// that collection. The selection is lost in this, and the label describing the clicked row is
// therefore emptied too.
void frmYhteinenLannoite::paivitaSuunnitellut() {
  lstSuunnitellutLohkot->clear();
  lblLannoitus->clear();
  lblLannoitus->setToolTip({});
  for (const clsYhteinenLannoite& r : m_suunnitelmat.rivit()) {
    auto* rivi = new QListWidgetItem(r.sLohkonNimi + QStringLiteral(" [") + r.sKasvi + u']');
    // Drops the first character of the record's key and keeps the number: "a7" is stored as 7. The
    // click handler and PoistaSuunnitelluista add the letter back.
    rivi->setData(Qt::UserRole, r.sAvainJoukossa.mid(1).toInt());
    lstSuunnitellutLohkot->addItem(rivi);
  }
  lstLannoitteet->clear();
  for (const clsYhteinenLannoite& s : m_suunnitelmat.summat())
    lstLannoitteet->addItem(SummanTeksti(s));
}

// Sends the parcel back to the middle list, not to the left one, so it can be planned again at
// once.
void frmYhteinenLannoite::PoistaSuunnitelluista() {
  int rivi = 0, avain = 0;
  if (!ValittuRiviTaiAinoa(lstSuunnitellutLohkot, rivi, avain)) return;
  const QString key = QStringLiteral("a") + QString::number(avain);
  const clsYhteinenLannoite* r = m_suunnitelmat.hae(key);
  if (!r) return;
  // The name and the parcel key are copied before the record is removed, as r points into the
  // collection.
  auto* takaisin = new QListWidgetItem(r->sLohkonNimi);
  takaisin->setData(Qt::UserRole, r->lLohkonAvain);
  lstSuunniteltavatLohkot->addItem(takaisin);
  m_suunnitelmat.poista(key);
  paivitaSuunnitellut();
}

void frmYhteinenLannoite::Tulosta() {
  if (m_suunnitelmat.rivit().empty()) {
    yhteinenInfo(QStringLiteral("Tulostettavia rivejä ei ole."));
    return;
  }
  MuodostaPikaraportti(m_suunnitelmat);
  const QString polku = gSuunnitelmaikkuna.pubDBPolku;
  // The report reads its data from the plan database file, so the rows must be saved there before
  // the job runs; if that fails, nothing is printed.
  if (!TallennaPikaraportti(polku)) return;
  report::Job job;
  job.dataFile = polku;
  job.templatePath = programFolder() + QStringLiteral("pika_r90.rpt");
  job.destination = report::Destination::Preview;
  job.title = QStringLiteral("Ralvo");
  report::Result tulos;
  {
    // The block ends the hourglass before any error message is shown.
    ui::HourglassGuard tiimalasi;
    tulos = job.run();
  }
  if (!tulos.ok) {
    if (!tulos.cancelled)
      NaytaVirhe(QStringLiteral("Tulosta suunnitelma"), tulos.description, tulos.number);
    return;
  }
  // Reached only after a successful run. A cancelled or failed one leaves the plans unmarked, so
  // closing can still ask about them.
  m_suunnitelmat.merkitseTulostetuksi();
}

// Of the three answers only No lets the window close. Yes prints but still returns false, so the
// user comes back to the window and closes it separately; Cancel just stays.
bool frmYhteinenLannoite::saakoSulkea() {
  if (!m_suunnitelmat.kysyTulostusta()) return true;
  const int vastaus = ui::question(
      QStringLiteral(
          "Pikasuunnitelmaa ei voida tallentaa, ja se on tulostamatta. Haluatko tulostaa "
          "suunnitelman?"),
      ui::Buttons::YesNoCancel, ui::Icon::Warning);
  if (vastaus == ui::Yes) Tulosta();
  return vastaus == ui::No;
}

// Decides by itself and leaves out QDialog's own handler, which would go through reject() to
// done() and put the question a second time.
void frmYhteinenLannoite::closeEvent(QCloseEvent* e) {
  if (saakoSulkea())
    e->accept();
  else
    e->ignore();
}

void frmYhteinenLannoite::done(int r) {
  // Escape goes through the same question as the close box.
  if (saakoSulkea()) QDialog::done(r);
}

}  // namespace ralvo
