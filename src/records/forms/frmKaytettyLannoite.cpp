// SPDX-License-Identifier: MIT
#include "records/forms/frmKaytettyLannoite.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/PERUS.h"
#include "frame/forms/Calculator.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "frame/forms/frmIlmoita.h"
#include "plandb/NameLists.h"
#include "plandb/tLannoite.h"
#include "plandb/tLantalaji.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/KeyFilterEdit.h"
#include "platform/ui/forms/TabStops.h"
#include "records/Kirjaukset.h"

namespace ralvo {
namespace {

// Lets the user pick one fertilizer, or one manure type with its spreading method, and returns it
// with a date and an amount per hectare. One form instance lives behind this QPointer.
// ValitseLannoite() refills the lists, clears the choice and runs the dialog modally, while
// MuutaLannoite() first prefills the fields and then takes the same path. The list clicks record
// the kind of choice in miValinta (0 none, 1 fertilizer, 2 manure), which the accept check and the
// building of the answer both depend on. Hiding the form ends exec(), and mbHyvaksytty then tells
// acceptance from cancelling.
QPointer<frmKaytettyLannoite>& kaytettyLannoiteIkkuna() {
  static QPointer<frmKaytettyLannoite> f;
  return f;
}

QListWidget* kaytettyLista(QWidget* vanhempi, const char* nimi) {
  auto* l = new QListWidget(vanhempi);
  l->setObjectName(QLatin1String(nimi));
  return l;
}

// Gives the catalogue index stored in the first selected row, not the row number, since the two
// differ in both lists that use it. With nothing selected the result is -1, which callers must
// test before indexing.
int valittuData(const QListWidget* l) {
  const int r = EnsimmainenValittu(l);
  return r < 0 ? -1 : l->item(r)->data(Qt::UserRole).toInt();
}

}  // namespace

// The pointer goes null when the form is destroyed, so a call after pura() builds a new form with
// default fields. A reference kept from before pura() is no longer valid.
frmKaytettyLannoite& frmKaytettyLannoite::lomake() {
  if (!kaytettyLannoiteIkkuna()) kaytettyLannoiteIkkuna() = new frmKaytettyLannoite();
  return *kaytettyLannoiteIkkuna();
}

// Null before the first lomake() and after pura(); unlike lomake() it does not create the form.
frmKaytettyLannoite* frmKaytettyLannoite::ladattu() {
  return kaytettyLannoiteIkkuna();
}

void frmKaytettyLannoite::pura() {
  delete kaytettyLannoiteIkkuna().data();
}

frmKaytettyLannoite::frmKaytettyLannoite() {
  setObjectName(QStringLiteral("frmKaytettyLannoite"));
  setWindowTitle(QStringLiteral("Valitse lannoite"));
  setModal(true);
  luoOhjaimet();
  annaOhjelmanKuvake(this);
  // Has to follow luoOhjaimet(), which creates the field. Two digits are kept, so 2005 gives "05".
  // This runs once per form, so a year typed later stays for the next use.
  txtVuosi->setText(QString::number(QDate::currentDate().year() % 100).rightJustified(2, u'0'));
}

void frmKaytettyLannoite::luoOhjaimet() {
  auto* valinta = new QGroupBox(QStringLiteral("Käytetty lannoite tai lantalaji"), this);
  auto* listat = new QGridLayout(valinta);
  lstLannoitteet = kaytettyLista(valinta, "lstLannoitteet");
  lstKarjanlanta = kaytettyLista(valinta, "lstKarjanlanta");
  lstLannanLevitystapa = kaytettyLista(valinta, "lstLannanLevitystapa");
  listat->addWidget(new QLabel(QStringLiteral("Lannoitevalikoima"), valinta), 0, 0);
  listat->addWidget(new QLabel(QStringLiteral("Karjanlantavalikoima"), valinta), 0, 1);
  listat->addWidget(new QLabel(QStringLiteral("Levitystapa"), valinta), 0, 2);
  listat->addWidget(lstLannoitteet, 1, 0);
  listat->addWidget(lstKarjanlanta, 1, 1);
  listat->addWidget(lstLannanLevitystapa, 1, 2);
  connect(lstLannoitteet, &QListWidget::itemClicked, this, [this] { lstLannoitteet_Click(); });
  connect(lstKarjanlanta, &QListWidget::itemClicked, this, [this] { lstKarjanlanta_Click(); });
  // itemClicked comes from the user's clicks and not from selections made in code, so
  // lstKarjanlanta_Click() has to call the method handler itself, with false.
  connect(lstLannanLevitystapa, &QListWidget::itemClicked, this,
          [this] { lstLannanLevitystapa_Click(true); });

  auto* aika = new QGroupBox(QStringLiteral("Levitysajankohta ja määrä"), this);
  auto* ag = new QGridLayout(aika);
  cmbPaiva = new QComboBox(aika);
  cmbPaiva->setObjectName(QStringLiteral("cmbPaiva"));
  cmbPaiva->setEditable(true);
  cmbKuukausi = new QComboBox(aika);
  cmbKuukausi->setObjectName(QStringLiteral("cmbKuukausi"));
  cmbKuukausi->setEditable(true);
  txtVuosi = new QLineEdit(aika);
  txtVuosi->setObjectName(QStringLiteral("txtVuosi"));
  txtVuosi->setMaxLength(4);
  txtMaara = new QLineEdit(aika);
  txtMaara->setObjectName(QStringLiteral("txtMaara"));
  txtMaara->setMaxLength(5);
  ui::installKeyFilter(txtMaara, [](const ui::FieldState&, int key) { return SalliNumerot(key); });
  lblMaaranIlmoitustapa = new QLabel(QStringLiteral("kg/ha"), aika);
  lblMaaranIlmoitustapa->setObjectName(QStringLiteral("lblMaaranIlmoitustapa"));
  lblValittuLannoite = new QLabel(aika);
  lblValittuLannoite->setObjectName(QStringLiteral("lblValittuLannoite"));
  lblValittuLannoite->setTextFormat(Qt::PlainText);
  auto* laskin = uusiPainike(aika, "cmdLaskin", QStringLiteral("Laskin"));
  connect(laskin, &QPushButton::clicked, this, [this] { Calculator::nayta(this); });
  ag->addWidget(new QLabel(QStringLiteral("pv."), aika), 0, 0);
  ag->addWidget(new QLabel(QStringLiteral("kk."), aika), 0, 1);
  ag->addWidget(new QLabel(QStringLiteral("vv."), aika), 0, 2);
  ag->addWidget(new QLabel(QStringLiteral("määrä/ha"), aika), 0, 3);
  ag->addWidget(cmbPaiva, 1, 0);
  ag->addWidget(cmbKuukausi, 1, 1);
  ag->addWidget(txtVuosi, 1, 2);
  ag->addWidget(txtMaara, 1, 3);
  ag->addWidget(lblMaaranIlmoitustapa, 1, 4);
  ag->addWidget(laskin, 1, 5);
  ag->addWidget(lblValittuLannoite, 2, 0, 1, 6);

  auto* perHa = new QGroupBox(QStringLiteral("Laske: ?/ ha"), this);
  auto* ph = new QHBoxLayout(perHa);
  txtLohkolle = new QLineEdit(perHa);
  txtLohkolle->setObjectName(QStringLiteral("txtLohkolle"));
  ui::installKeyFilter(txtLohkolle,
                       [](const ui::FieldState&, int key) { return SalliNumerot(key); });
  lblOtsikkoA = new QLabel(QStringLiteral(" ? /lohko"), perHa);
  lblOtsikkoA->setObjectName(QStringLiteral("lblOtsikkoA"));
  cmdLaskePerHa = uusiPainike(perHa, "cmdLaskePerHa", QStringLiteral("Laske ?/ha"));
  connect(cmdLaskePerHa, &QPushButton::clicked, this, [this] { cmdLaskePerHa_Click(); });
  ph->addWidget(txtLohkolle);
  ph->addWidget(lblOtsikkoA);
  ph->addWidget(cmdLaskePerHa);

  auto* hyvaksy = uusiPainike(this, "cmdHyvaksy", QStringLiteral("Hyväksy"), Painikekuva::OK);
  auto* hylkaa = uusiPainike(this, "cmdHylkaa", QStringLiteral("Hylkää"), Painikekuva::Hylkaa);
  auto* ohje = uusiPainike(this, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  connect(hyvaksy, &QPushButton::clicked, this, [this] { cmdHyvaksy_Click(); });
  // Hiding is enough to end exec(); the form and its fields stay alive for the next use.
  connect(hylkaa, &QPushButton::clicked, this, [this] {
    mbHyvaksytty = false;
    hide();
  });
  connect(ohje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kOhje); });

  auto* napit = new QHBoxLayout;
  napit->addStretch();
  napit->addWidget(hyvaksy);
  napit->addWidget(hylkaa);
  napit->addWidget(ohje);
  auto* v = new QVBoxLayout(this);
  v->addWidget(valinta);
  v->addWidget(aika);
  v->addWidget(perHa);
  v->addLayout(napit);
}

void frmKaytettyLannoite::TaytaListat() {
  lstLannoitteet->clear();
  // Entry 0 of gLannoitteet is left out, so row 0 carries index 1.
  for (std::size_t i = 1; i < gLannoitteet.size(); ++i) {
    const tLannoite& l = gLannoitteet[i];
    auto* r = new QListWidgetItem(l.nimi.trimmed() + QStringLiteral(",   ") + l.NPK.str());
    r->setData(Qt::UserRole, int(i));
    lstLannoitteet->addItem(r);
  }
  lstKarjanlanta->clear();
  for (std::size_t i = 0; i < gLantalajit.size(); ++i) {
    // The "-" type stands for no manure and is not offered.
    if (gLantalajit[i].keyLantalaji == 0 || gLantalajit[i].nimi.trimmed() == QStringLiteral("-"))
      continue;
    auto* r = new QListWidgetItem(gLantalajit[i].nimi);
    // Skipped types shift the rows: if index 1 is skipped, row 1 carries index 2. The index into
    // gLantalajit is therefore stored with the row.
    r->setData(Qt::UserRole, int(i));
    lstKarjanlanta->addItem(r);
  }
  lstLannanLevitystapa->clear();
  // At most eleven methods, 0 to 10, are listed.
  for (int i = 0; i < gLevitystavat.size() && i <= 10; ++i) {
    auto* r = new QListWidgetItem(gLevitystavat[i]);
    r->setData(Qt::UserRole, i);
    lstLannanLevitystapa->addItem(r);
  }
  // A fertilizer's name and its N-P-K whole, the lists sharing the screen.
  ui::fitWidthsToRowsOnScreen(this, {lstLannoitteet, lstKarjanlanta, lstLannanLevitystapa});
  // Filled once only. The lists above are rebuilt at each opening, but repeating this part would
  // duplicate the days and months, and setting the index to -1 would wipe the date carried over or
  // prefilled.
  if (cmbPaiva->count() == 0) {
    for (int d = 1; d <= 31; ++d) cmbPaiva->addItem(QString::number(d));
    cmbKuukausi->addItems(KuukaudenNimet());
    cmbPaiva->setCurrentIndex(-1);
    cmbKuukausi->setCurrentIndex(-1);
  }
}

bool frmKaytettyLannoite::ValitseLannoite(double vdLohkonAla, bool vbOnkoSyysvilja,
                                          tVastaus& vastaus) {
  mdLohkonAla = vdLohkonAla;
  mbSyysvilja = vbOnkoSyysvilja;
  txtLohkolle->clear();
  mbHyvaksytty = false;
  TaytaListat();
  // The rebuilt lists have no selection, so the earlier choice must be forgotten too. Starting
  // from 0 also lets the first list click keep the amount already in the field.
  miValinta = 0;
  adjustSize();
  KeskitaLomake(this);
  exec();
  if (!mbHyvaksytty) return false;
  if (miValinta == 1) {
    const int i = valittuData(lstLannoitteet);
    if (i < 0) return false;
    vastaus.onLannoite = true;
    vastaus.indeksi = i;
    vastaus.levitystapa.clear();
  } else if (miValinta == 2) {
    const int i = valittuData(lstKarjanlanta);
    const int tapa = EnsimmainenValittu(lstLannanLevitystapa);
    // A manure answer needs both a type and a method; without either the call counts as not
    // accepted and the answer is left untouched.
    if (i < 0 || tapa < 0) return false;
    vastaus.onLannoite = false;
    vastaus.indeksi = i;
    vastaus.levitystapa = lstLannanLevitystapa->item(tapa)->text();
    vastaus.nHyvaksikaytto = miNHyvaksikaytto;
  } else {
    return false;
  }
  vastaus.pvm = ValittuPaivamaara();
  vastaus.maara = text::val(txtMaara->text());
  return true;
}

// Only the date, amount, unit and old name are prefilled. No list row is selected, so the user
// must choose the fertilizer or manure again even when changing just the amount.
bool frmKaytettyLannoite::MuutaLannoite(double vdLohkonAla, const QString& vsNimi,
                                        const QString& vsPaivamaara, const QString& vsKayttomaara,
                                        bool vbOnkoLannoite, bool vbOnkoSyysvilja,
                                        tVastaus& vastaus) {
  txtLohkolle->clear();
  lblValittuLannoite->setText(QStringLiteral("Entinen: ") + vsNimi);
  // On a new form the first fill clears the day and month, so it has to happen before they are set
  // below; the later fill in ValitseLannoite() then leaves them alone.
  if (cmbPaiva->count() == 0) TaytaListat();
  // The date is cut by position: "05.06.2023" gives day "05", month "06" and year "23".
  cmbPaiva->setEditText(vsPaivamaara.left(2));
  cmbKuukausi->setEditText(vsPaivamaara.mid(3, 2));
  txtVuosi->setText(vsPaivamaara.right(2));
  txtMaara->setText(vsKayttomaara);
  lblMaaranIlmoitustapa->setText(vbOnkoLannoite ? QStringLiteral(" kg/ha")
                                                : QStringLiteral("m3/ha"));
  return ValitseLannoite(vdLohkonAla, vbOnkoSyysvilja, vastaus);
}

QString frmKaytettyLannoite::lannanValinta() const {
  const int laji = EnsimmainenValittu(lstKarjanlanta);
  const int tapa = EnsimmainenValittu(lstLannanLevitystapa);
  if (laji < 0 || tapa < 0) return QStringLiteral("?");
  return lstKarjanlanta->item(laji)->text() + QStringLiteral(",  ") +
         lstLannanLevitystapa->item(tapa)->text().toLower();
}

void frmKaytettyLannoite::lstLannoitteet_Click() {
  lstKarjanlanta->clearSelection();
  lstLannanLevitystapa->clearSelection();
  lstLannanLevitystapa->setEnabled(false);
  lblMaaranIlmoitustapa->setText(QStringLiteral("kg/ha"));
  lblOtsikkoA->setText(QStringLiteral("kg / lohko"));
  cmdLaskePerHa->setText(QStringLiteral("Laske kg/ha"));
  // Going from m3 to kg makes the old figure meaningless, so it is cleared. A first choice or
  // another fertilizer keeps it.
  if (miValinta == 2) txtMaara->clear();
  miValinta = 1;
  const int r = EnsimmainenValittu(lstLannoitteet);
  lblValittuLannoite->setText(r < 0 ? QStringLiteral("?") : lstLannoitteet->item(r)->text());
}

void frmKaytettyLannoite::lstKarjanlanta_Click() {
  lstLannoitteet->clearSelection();
  lstLannanLevitystapa->setEnabled(true);
  if (lstLannanLevitystapa->count() > 0) {
    lstLannanLevitystapa->clearSelection();
    lstLannanLevitystapa->item(0)->setSelected(true);
    lstLannanLevitystapa->setCurrentRow(0);
  }
  // Row 0 was selected by code, so this sets the utilisation to 0, and cmdHyvaksy_Click() refuses
  // the manure until the user clicks a method.
  lstLannanLevitystapa_Click(false);
  lblMaaranIlmoitustapa->setText(QStringLiteral("m3/ha"));
  lblOtsikkoA->setText(QStringLiteral("m3 / lohko"));
  cmdLaskePerHa->setText(QStringLiteral("Laske m3/ha"));
  if (miValinta == 1) txtMaara->clear();
  miValinta = 2;
  lblValittuLannoite->setText(lannanValinta());
}

void frmKaytettyLannoite::lstLannanLevitystapa_Click(bool kayttaja) {
  miNHyvaksikaytto = 0;
  if (!kayttaja) return;
  lblValittuLannoite->setText(lannanValinta());
  const int r = EnsimmainenValittu(lstLannanLevitystapa);
  if (r < 0) return;
  // An autumn method gives 75 when mbSyysvilja is false and 100 when it is true; other methods
  // give 100 either way.
  miNHyvaksikaytto =
      onSyyslevitys(lstLannanLevitystapa->item(r)->text()) && !mbSyysvilja ? 75 : 100;
}

QString frmKaytettyLannoite::ValittuPaivamaara() const {
  // The qualifier is needed: without it the name would find this member, which takes no arguments.
  return ralvo::ValittuPaivamaara(cmbPaiva->currentText(), cmbKuukausi->currentText(),
                                  txtVuosi->text());
}

void frmKaytettyLannoite::cmdHyvaksy_Click() {
  if (miValinta == 0) {
    ui::information(QStringLiteral("Valitse listasta käytetty lannoite- tai lantalaji."));
    return;
  }
  const int tapa = EnsimmainenValittu(lstLannanLevitystapa);
  // Row 0, preselected by a manure click, is not accepted as a method, even if the user clicks it
  // and so gets a nonzero utilisation. The zero test catches a method that was set by code only.
  if (miValinta == 2 && (tapa <= 0 || miNHyvaksikaytto == 0)) {
    ui::information(QStringLiteral("Valitse listasta lannan levitystapa."));
    return;
  }
  const double maara = text::val(txtMaara->text());
  if (maara == 0) {
    ui::information(QStringLiteral("Anna käyttömäärä."));
    txtMaara->setFocus();
    return;
  }
  if (ValittuPaivamaara().isEmpty()) {
    ui::information(QStringLiteral("Antamasi päivämäärä on väärä."));
    return;
  }
  const int laji = valittuData(lstKarjanlanta);
  if (miValinta == 2 && laji >= 0 && !mbAlaIlmoitaLannasta) {
    // The notice works on a copy, so the user's wish not to see it again is kept only when the
    // notice is accepted. Otherwise the form stays open with nothing accepted.
    bool alaIlmoita = mbAlaIlmoitaLannasta;
    if (!frmIlmoita::Ilmoita(true, alaIlmoita, tonniIlmoitus(maara, gLantalajit[laji].kgM3)))
      return;
    mbAlaIlmoitaLannasta = alaIlmoita;
  }
  mbHyvaksytty = true;
  hide();
}

// Turns an amount for the whole parcel into one per hectare, using the area given to
// ValitseLannoite(). Without a result the amount field stays as it was, and a too large one only
// brings a warning.
void frmKaytettyLannoite::cmdLaskePerHa_Click() {
  const auto h = maaraHehtaarille(mdLohkonAla, txtLohkolle->text());
  if (!h) return;
  if (h->liianSuuri)
    ui::warning(QStringLiteral("Luku on liian suuri."));
  else
    txtMaara->setText(h->teksti);
}

}  // namespace ralvo
