// SPDX-License-Identifier: MIT
#include "commands/forms/frmJaaLohko.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "frame/PERUS.h"
#include "frame/forms/Calculator.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "inputs/ParcelSplit.h"
#include "inputs/forms/frmNayte.h"
#include "plandb/basSUUNNITELMA.h"
#include "plandb/basTIEDOSTOT_lohkot.h"
#include "plandb/basTIEDOSTOT_naytteet.h"
#include "plandb/forms/ListWidgetRows.h"
#include "platform/Error.h"
#include "platform/text/Format.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/KeyFilterEdit.h"

namespace ralvo {
namespace {

// The running numbers of the selected rows; a single row counts as selected.
std::vector<int> jaonValitut(const QListWidget* lista) {
  // Numbers come out in row order from the top, so `back()` is the lowest selected row, which
  // cmdMuutaPaanayte_Click relies on. An empty list gives an empty vector, and the callers answer
  // that with a message.
  std::vector<int> numerot;
  for (int i = 0; i < lista->count(); ++i)
    if (lista->item(i)->isSelected() || lista->count() == 1)
      numerot.push_back(lista->item(i)->data(Qt::UserRole).toInt());
  return numerot;
}

// The name boxes' limit: at the longest only Backspace passes.
int jaonNimenPituus(const ui::FieldState& f, int key, int pisin) {
  // A returned 0 means the key is refused. Special characters are refused first, so they stay out
  // even when the box has room or a selection.
  if (EstaErikoismerkit(key) == 0) return 0;
  // A key typed over a selection replaces text, so it passes even in a full box. With pisin 20, a
  // key at 19 characters passes and makes 20; the next one gets the message.
  if (key == 8 || f.hasSelection() || f.text.size() < pisin) return key;
  ui::messageBox(QStringLiteral("Lohkon nimessä voi olla enintään 20 merkkiä."));
  return 0;
}

}  // namespace

// The controls are built once here without any parcel data. JaaLohko fills them on each call, so
// the same dialog object can serve several parcels.
frmJaaLohko::frmJaaLohko(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmJaaLohko"));
  setWindowTitle(QStringLiteral("Lohkon jakaminen"));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
}

void frmJaaLohko::luoOhjaimet() {
  // Indexes run in pairs, even for part 1 and odd for part 2: 0 and 1 are the names, 2 and 3 the
  // base parcel identifiers, 4 and 5 the crop parcel identifiers. The grid below, JaaLohko and the
  // 4/5 tests elsewhere depend on this order.
  static const int pisimmat[6] = {20, 20, 20, 20, 10, 10};
  for (int i = 0; i < 6; ++i) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QStringLiteral("txtUusiNimi_%1").arg(i));
    // setMaxLength also cuts pasted text and text set by code, which do not pass through the key
    // check. The filter below adds the message for typed keys.
    e->setMaxLength(pisimmat[i]);
    // Sends the box's focus events to eventFilter, which selects the text on entry and tidies it
    // on leaving.
    e->installEventFilter(this);
    const int pisin = pisimmat[i];
    // i and pisin are captured by value because the filter runs long after this loop has ended.
    ui::installKeyFilter(e, [this, i, pisin](const ui::FieldState& f, int key) {
      const int tulos = jaonNimenPituus(f, key, pisin);
      // Only accepted keys for boxes 4 and 5 are passed on. i - 3 turns the box index into the
      // 1-based part number that kasvulohkoKirjoitettu expects: 4 gives 1, 5 gives 2.
      if (tulos != 0 && i >= 4) kasvulohkoKirjoitettu(i - 3, QString(QChar(tulos)));
      return tulos;
    });
    txtUusiNimi[size_t(i)] = e;
  }
  // Both area boxes get the same decimal filter. They share the event filter with the name boxes,
  // and eventFilter tells them apart by comparing pointers, so txtOsa1 and txtOsa2 must be the
  // boxes made here.
  const auto alaKentta = [this](const char* nimi) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(nimi));
    e->installEventFilter(this);
    ui::installKeyFilter(
        e, [](const ui::FieldState& f, int key) { return RajoitaDesimaaliluku(f, 9, key, 99999); });
    return e;
  };
  txtOsa1 = alaKentta("txtOsa1");
  txtOsa2 = alaKentta("txtOsa2");
  for (int i = 0; i < 2; ++i) {
    lblNimi[size_t(i)] = new QLabel(this);
    lblNimi[size_t(i)]->setObjectName(QStringLiteral("lblNimi_%1").arg(i));
    // The label shows text read from the plan file. Qt's default format guesses, and a name that
    // looks like markup would be drawn as rich text.
    lblNimi[size_t(i)]->setTextFormat(Qt::PlainText);
  }
  lblPAla = new QLabel(this);
  lblPAla->setObjectName(QStringLiteral("lblPAla"));
  const auto lista = [this](const char* nimi) {
    auto* l = new QListWidget(this);
    l->setObjectName(QLatin1String(nimi));
    // Several samples can be chosen with Ctrl or Shift, so the click handlers work on a vector of
    // numbers and not on the current row.
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l->setMinimumSize(twipsToPx(2800), twipsToPx(2000));
    return l;
  };
  lstKaikkiNaytteet = lista("lstKaikkiNaytteet");
  lstOsanNaytteet[0] = lista("lstOsan1Naytteet");
  lstOsanNaytteet[1] = lista("lstOsan2Naytteet");
  const QString siirra[2] = {QStringLiteral("Siirrä 1.osaan"), QStringLiteral("Siirrä 2. osaan")};
  // From here the part index is 0 or 1 and goes straight into osat_ and lstOsanNaytteet, unlike
  // the 1 or 2 that kasvulohkoKirjoitettu takes.
  for (int i = 0; i < 2; ++i) {
    const QByteArray n = QByteArray::number(i);
    cmdSiirraNayte[size_t(i)] = uusiPainike(this, "cmdSiirraNayte_" + n, siirra[i]);
    cmdPoistaNayte[size_t(i)] =
        uusiPainike(this, "cmdPoistaNayte_" + n, QStringLiteral("Poista näyte"));
    cmdMuutaPaanayte[size_t(i)] =
        uusiPainike(this, "cmdMuutaPaanayte_" + n, QStringLiteral("Tee päänäyte"));
    connect(cmdSiirraNayte[size_t(i)], &QPushButton::clicked, this,
            [this, i] { cmdSiirraNayte_Click(i); });
    connect(cmdPoistaNayte[size_t(i)], &QPushButton::clicked, this,
            [this, i] { cmdPoistaNayte_Click(i); });
    connect(cmdMuutaPaanayte[size_t(i)], &QPushButton::clicked, this,
            [this, i] { cmdMuutaPaanayte_Click(i); });
  }
  cmdSelaa = uusiPainike(this, "cmdSelaa", QStringLiteral("Selaa näytteitä"));
  cmdOK = uusiPainike(this, "cmdOK", QStringLiteral("Hyväksy"), Painikekuva::OK);
  Peruuta = uusiPainike(this, "Peruuta", QStringLiteral("Hylkää"), Painikekuva::Hylkaa);
  cmdOhje = uusiPainike(this, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  cmdLaskin = uusiPainike(this, "cmdLaskin", QStringLiteral("Laskin"));
  // The browser gets the parcel's whole sample set, not a part's. It lives on the stack for the
  // length of the call, while kaikki_ belongs to the dialog and outlives it.
  connect(cmdSelaa, &QPushButton::clicked, this, [this] {
    frmNayte katselu(this);
    katselu.SelaaNaytteita(&kaikki_, lblNimi[0]->text());
  });
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  // JaaLohko decides by hyvaksytty_, not by what exec() returns, so the flag is cleared here as
  // well as before the dialog opens.
  connect(Peruuta, &QPushButton::clicked, this, [this] {
    hyvaksytty_ = false;
    hide();
    reject();
  });
  connect(cmdOhje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kOhje); });
  connect(cmdLaskin, &QPushButton::clicked, this, [this] { Calculator::nayta(this); });

  auto* otsikko = new QHBoxLayout;
  otsikko->addWidget(new QLabel(QStringLiteral("Jaettava lohko: "), this));
  otsikko->addWidget(lblNimi[0]);
  otsikko->addWidget(lblNimi[1]);
  otsikko->addWidget(lblPAla);
  otsikko->addStretch();

  // Columns 0 and 1 hold part 1, columns 2 and 3 part 2, which matches the even and odd indexes of
  // txtUusiNimi.
  auto* kentat = new QGridLayout;
  kentat->addWidget(new QLabel(QStringLiteral("1.osan nimi:"), this), 0, 0);
  kentat->addWidget(txtUusiNimi[0], 0, 1);
  kentat->addWidget(new QLabel(QStringLiteral("2.osan nimi:"), this), 0, 2);
  kentat->addWidget(txtUusiNimi[1], 0, 3);
  kentat->addWidget(new QLabel(QStringLiteral("Peruslohkon tunnus"), this), 1, 0);
  kentat->addWidget(txtUusiNimi[2], 1, 1);
  kentat->addWidget(new QLabel(QStringLiteral("Peruslohkon tunnus"), this), 1, 2);
  kentat->addWidget(txtUusiNimi[3], 1, 3);
  kentat->addWidget(new QLabel(QStringLiteral("Kasvulohkon tunnus"), this), 2, 0);
  kentat->addWidget(txtUusiNimi[4], 2, 1);
  kentat->addWidget(new QLabel(QStringLiteral("Kasvulohkon tunnus"), this), 2, 2);
  kentat->addWidget(txtUusiNimi[5], 2, 3);
  kentat->addWidget(new QLabel(QStringLiteral("1. osan koko, ha"), this), 3, 0);
  kentat->addWidget(txtOsa1, 3, 1);
  kentat->addWidget(new QLabel(QStringLiteral("2. osan koko, ha"), this), 3, 2);
  kentat->addWidget(txtOsa2, 3, 3);

  auto* kaikki = new QVBoxLayout;
  kaikki->addWidget(new QLabel(QStringLiteral("Näytteet (# on päänäyte) "), this));
  kaikki->addWidget(lstKaikkiNaytteet);
  kaikki->addWidget(cmdSelaa);
  auto* naytteet = new QHBoxLayout;
  naytteet->addLayout(kaikki);
  const QString otsikot[2] = {QStringLiteral("Osan 1. näytteet (# on päänäyte)"),
                              QStringLiteral("Osan 2. näytteet (# on päänäyte)")};
  for (int i = 0; i < 2; ++i) {
    auto* osa = new QVBoxLayout;
    osa->addWidget(cmdSiirraNayte[size_t(i)]);
    osa->addWidget(new QLabel(otsikot[i], this));
    osa->addWidget(lstOsanNaytteet[size_t(i)]);
    auto* painikkeet = new QHBoxLayout;
    painikkeet->addWidget(cmdPoistaNayte[size_t(i)]);
    painikkeet->addWidget(cmdMuutaPaanayte[size_t(i)]);
    osa->addLayout(painikkeet);
    naytteet->addLayout(osa);
  }
  auto* alaosa = new QHBoxLayout;
  alaosa->addWidget(cmdLaskin);
  alaosa->addStretch();
  for (QPushButton* p : {cmdOK, Peruuta, cmdOhje}) alaosa->addWidget(p);
  // This is the one layout installed on the dialog. The others become its children when added, so
  // Qt deletes them with it.
  auto* asettelu = new QVBoxLayout(this);
  asettelu->addLayout(otsikko);
  asettelu->addLayout(kentat);
  asettelu->addLayout(naytteet);
  asettelu->addLayout(alaosa);
}

// Everything is read before the window opens, so a failed read returns false without showing it.
// tulos_ is written only after an accepted close, so after a false return tulos() still holds
// whatever it held before.
bool frmJaaLohko::JaaLohko(const QString& polku, std::int32_t avain, float ala) {
  try {
    QString nimi, perTunnus, kasvuTunnus;
    if (!LueLohkonTunnukset(polku, avain, nimi, perTunnus, kasvuTunnus)) return false;
    // The area to be divided. The focus handlers of the two area boxes work out both parts from
    // it, so it has to be set before the dialog runs.
    ala_ = ala;
    kaikki_.PoistaKaikkiNaytteet();
    // The parts may still hold samples from an earlier call on this object. They have to be
    // emptied along with the lists, or old samples would end up in the new answer.
    for (auto& osa : osat_) osa.PoistaKaikkiNaytteet();
    if (!readParcelSamples(polku, avain, kaikki_)) {
      ui::warning(QStringLiteral("Näytteiden lukeminen ei onnistu."));
      return false;
    }
    listaa(lstKaikkiNaytteet, kaikki_);
    for (QListWidget* l : lstOsanNaytteet) l->clear();
    const QString alaTeksti = jaonAlaTekstina(ala);
    lblNimi[0]->setText(nimi.trimmed());
    // Shown as every area; the part's box takes the number as it is typed.
    lblPAla->setText(text::format(ala, QStringLiteral("0.00")) + QStringLiteral(" ha"));
    if (!perTunnus.isEmpty()) lblNimi[1]->setText(perTunnus + QStringLiteral(", ") + kasvuTunnus);
    // Part 1 starts with the whole area and part 2 empty; the user then types either one and the
    // other is worked out when the box loses focus.
    txtOsa1->setText(alaTeksti);
    txtOsa2->clear();
    // Both parts start with the parcel's own name and base identifier. Just the crop parcel
    // identifier differs: part 1 keeps the old one and part 2 is offered the one
    // seuraavaKasvulohko derives from it.
    txtUusiNimi[0]->setText(nimi.trimmed());
    txtUusiNimi[1]->setText(nimi.trimmed());
    txtUusiNimi[2]->setText(perTunnus.trimmed());
    txtUusiNimi[3]->setText(perTunnus.trimmed());
    txtUusiNimi[4]->setText(kasvuTunnus);
    txtUusiNimi[5]->setText(seuraavaKasvulohko(kasvuTunnus));
    // Cleared before exec(), so closing the window by Esc or its frame counts as a rejection.
    // cmdOK_Click is the one place that sets it.
    hyvaksytty_ = false;
    exec();
    if (!hyvaksytty_) return false;
    // The boxes are still readable after the close because the dialog is hidden, not destroyed.
    // The text is turned into a number first and jaonAla then brings it to the stored precision.
    tulos_.pubOsa1Ha = jaonAla(LukuarvoTekstista(txtOsa1->text()));
    tulos_.pubOsa2Ha = jaonAla(LukuarvoTekstista(txtOsa2->text()));
    tulos_.pubNimi1 = txtUusiNimi[0]->text().trimmed();
    tulos_.pubNimi2 = txtUusiNimi[1]->text().trimmed();
    tulos_.pubPerLohko1 = txtUusiNimi[2]->text().trimmed();
    tulos_.pubPerLohko2 = txtUusiNimi[3]->text().trimmed();
    tulos_.pubKasLohko1 = txtUusiNimi[4]->text().trimmed();
    tulos_.pubKasLohko2 = txtUusiNimi[5]->text().trimmed();
    tulos_.pubColOsan1Naytteet = osat_[0];
    tulos_.pubColOsan2Naytteet = osat_[1];
    return true;
  } catch (const Error& e) {
    // An Error thrown while reading, showing or collecting is reported here and turned into false,
    // so callers see it as a dialog that was not accepted.
    NaytaVirhe(QStringLiteral("Jaa lohko"), e);
    return false;
  }
}

void frmJaaLohko::listaa(QListWidget* lista, const clsColLohkonNaytteet& naytteet) {
  // The adapter lets ListaaNaytteet write its rows into a Qt list. jaonValitut later reads the
  // sample number back from each row's UserRole data.
  ListWidgetRows rivit(lista);
  ListaaNaytteet(naytteet, rivit, true);
}

bool frmJaaLohko::eventFilter(QObject* kohde, QEvent* e) {
  auto* kentta = qobject_cast<QLineEdit*>(kohde);
  if (kentta && e->type() == QEvent::FocusIn) {
    // The selection waits until the current event has been handled; a mouse press that gave the
    // focus would otherwise clear it by placing the cursor. With kentta as the context object, the
    // call is dropped if the box is destroyed first.
    QTimer::singleShot(0, kentta, [kentta] { ValitseTeksti(kentta); });
  } else if (kentta && e->type() == QEvent::FocusOut) {
    if (kentta == txtOsa1) {
      txtOsa1_LostFocus();
    } else if (kentta == txtOsa2) {
      txtOsa2_LostFocus();
    } else {
      // Leading spaces are removed when a name box is left: "  Pelto" gives i = 2 and becomes
      // "Pelto", and a box of spaces alone becomes empty. Trailing spaces stay until JaaLohko
      // trims the answer.
      QString t = kentta->text();
      qsizetype i = 0;
      while (i < t.size() && t[i] == u' ') ++i;
      if (i > 0) kentta->setText(t.mid(i));
    }
  }
  // The event goes on to the base class, so the box still does its own focus handling.
  return QDialog::eventFilter(kohde, e);
}

void frmJaaLohko::txtOsa1_LostFocus() {
  // Both texts are derived from the total and the typed part, then both boxes are rewritten, so
  // the typed one may also change its form.
  const tJaonAlat a = osa1Jatetty(ala_, txtOsa1->text());
  txtOsa1->setText(a.osa1);
  txtOsa2->setText(a.osa2);
}

void frmJaaLohko::txtOsa2_LostFocus() {
  const tJaonAlat a = osa2Jatetty(ala_, txtOsa2->text());
  txtOsa1->setText(a.osa1);
  txtOsa2->setText(a.osa2);
  // On a rejected entry the corrected texts are already in place. Moving the focus to part 1 also
  // selects its text, through the FocusIn branch of eventFilter.
  if (a.hylatty) txtOsa1->setFocus();
}

void frmJaaLohko::kasvulohkoKirjoitettu(int osa, const QString& teksti) {
  // The suggestion goes to the other part's box: part 1 is typed in box 4 and fills box 5, part 2
  // the reverse.
  QLineEdit* toinen = txtUusiNimi[osa == 1 ? 5 : 4];
  // A box that already has text is left alone, so a suggestion cannot overwrite what the user
  // typed or what JaaLohko filled in.
  if (teksti.isEmpty() || !toinen->text().isEmpty()) return;
  if (const std::optional<QChar> c = kasvulohkoTarjous(osa, teksti[0])) toinen->setText(*c);
}

void frmJaaLohko::cmdSiirraNayte_Click(int osa) {
  const std::vector<int> numerot = jaonValitut(lstKaikkiNaytteet);
  if (numerot.empty()) {
    ui::information(QStringLiteral("Valitse listasta siirrettävät lohkot"));
    return;
  }
  // The part's collection is changed first and its list is then redrawn from it. The list of all
  // samples is not redrawn here.
  SiirraNaytteet(kaikki_, numerot, osat_[size_t(osa)]);
  listaa(lstOsanNaytteet[size_t(osa)], osat_[size_t(osa)]);
}

void frmJaaLohko::cmdPoistaNayte_Click(int osa) {
  QListWidget* lista = lstOsanNaytteet[size_t(osa)];
  const std::vector<int> numerot = jaonValitut(lista);
  if (numerot.empty()) {
    ui::information(QStringLiteral("Valitse hiirellä listasta poistettavat näytteet"));
    return;
  }
  // The numbers were gathered before the first deletion, since each deletion shifts the rows
  // below. The row is therefore looked up again by number every time. If one removal fails the
  // loop stops, and those already removed stay removed.
  for (int numero : numerot) {
    if (!osat_[size_t(osa)].PoistaNayte(numero)) {
      ui::warning(QStringLiteral("Ohjelmavirhe näytettä poistettaessa."));
      break;
    }
    // Deleting a QListWidgetItem also takes it out of its list, so no separate removal is needed.
    delete lista->item(EtsiItemData(lista, numero));
  }
}

void frmJaaLohko::cmdMuutaPaanayte_Click(int osa) {
  const std::vector<int> numerot = jaonValitut(lstOsanNaytteet[size_t(osa)]);
  if (numerot.empty()) {
    ui::information(
        QStringLiteral("Valitse hiirellä listasta se näyte joka muutetaan päänäytteeksi."));
    return;
  }
  // Only one sample can be made the main one. If the rows numbered 2 and 4 are selected in that
  // order, 4 is taken. The whole list is redrawn because the # mark moves from one row to another.
  osat_[size_t(osa)].TeePaanayteNayteestaNroX(numerot.back());
  listaa(lstOsanNaytteet[size_t(osa)], osat_[size_t(osa)]);
}

void frmJaaLohko::cmdOK_Click() {
  // JaonHyvaksynta can put here the index of the name box to correct. If it stays at -1, the focus
  // is not moved; either way the dialog remains open.
  int kohdistus = -1;
  if (!JaonHyvaksynta(
          txtUusiNimi[0]->text(), txtUusiNimi[1]->text(), float(LukuarvoTekstista(txtOsa1->text())),
          float(LukuarvoTekstista(txtOsa2->text())), kaikki_, osat_[0], osat_[1], kohdistus)) {
    if (kohdistus >= 0) txtUusiNimi[size_t(kohdistus)]->setFocus();
    return;
  }
  // Set before accept(), because JaaLohko reads the flag as soon as exec() returns.
  hyvaksytty_ = true;
  hide();
  accept();
}

}  // namespace ralvo
