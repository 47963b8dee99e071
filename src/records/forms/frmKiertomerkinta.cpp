// SPDX-License-Identifier: MIT
#include "records/forms/frmKiertomerkinta.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "frame/PERUS.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "plandb/Kierto_tapahtumat.h"
#include "plandb/NameLists.h"
#include "plandb/basTIEDOSTOT.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/KeyFilterEdit.h"
#include "records/Kierto_rivit.h"

namespace ralvo {
namespace {

// Asks for the data of one rotation entry and works in two modes, told apart by lisataan_.
// LisaaKiertojaSarjassa keeps the dialog open and stores a new entry at each OK through
// tallennaSarjaan, handing it to the caller's function. PalautaMerkinta shows an existing entry,
// closes at OK and gives the values back without writing to the file. Both modes pass through
// tarkista before accepting and kirjoitaAlkioon when reading the fields.
constexpr int kMerkinnanMuistio = 250;
constexpr int kPaluunappain = 8;

// The key check of the N balance and the saving use this same conversion, so the warning judges
// the value that would be stored.
double merkinnanLuku(const QString& teksti) {
  return LukuarvoTekstista(teksti);
}

}  // namespace

// The background colour comes from the caller and tells planned and realised entries apart. The
// centring comes after the controls exist.
frmKiertomerkinta::frmKiertomerkinta(QWidget* omistaja, const QColor& tausta) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmKiertomerkinta"));
  setWindowTitle(QStringLiteral("Merkintä"));
  annaOhjelmanKuvake(this);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, tausta);
  p.setColor(QPalette::WindowText, Qt::white);
  setPalette(p);
  luoOhjaimet();
  KeskitaLomake(this);
}

// Creates the fields with their length limits and key filters, then connects and lays them out.
// Limits that a key filter cannot keep, such as those on pasted text, are handled in the change
// handlers below.
void frmKiertomerkinta::luoOhjaimet() {
  const auto rivi = [this](QLineEdit* e, const char* nimi, int pituus) {
    e->setObjectName(QLatin1String(nimi));
    e->setMaxLength(pituus);
    e->installEventFilter(this);
  };
  txtVuosi = new QLineEdit(this);
  rivi(txtVuosi, "txtVuosi", 4);
  cmdLisaaVuotta = uusiPainike(this, "cmdLisaaVuotta", QStringLiteral("+1"));
  cmbKasvulohko = new QComboBox(this);
  cmbKasvulohko->setObjectName(QStringLiteral("cmbKasvulohko"));
  cmbKasvulohko->setEditable(true);
  cmbKasvulohko->setInsertPolicy(QComboBox::NoInsert);
  cmbKasvulohko->addItems({"A", "B", "C", "D", "E", "F"});
  cmbKasvulohko->setEditText(QStringLiteral("A"));
  // In an editable combo box the focus goes to the inner line edit, so the event filter is set on
  // that. It exists only after setEditable(true).
  cmbKasvulohko->lineEdit()->installEventFilter(this);
  txtPAla = new QLineEdit(this);
  rivi(txtPAla, "txtPAla", 8);
  cmbViljelykasvi = new QComboBox(this);
  cmbViljelykasvi->setObjectName(QStringLiteral("cmbViljelykasvi"));
  cmbViljelykasvi->setEditable(true);
  cmbViljelykasvi->setInsertPolicy(QComboBox::NoInsert);
  // The loops start from 1, so the first element of each crop list is not offered. The index type
  // is signed, which makes the shortened upper limit of the third loop harmless for a short list:
  // it simply runs no rounds.
  for (qsizetype i = 1; i < gViljakasvit.size(); ++i) cmbViljelykasvi->addItem(gViljakasvit[i]);
  for (qsizetype i = 1; i < gNurmikasvit.size(); ++i) cmbViljelykasvi->addItem(gNurmikasvit[i]);
  // The last two other crops ("Muut peltokasvit", "Vapaa...") name no crop.
  for (qsizetype i = 1; i < gMuutKasvit.size() - 2; ++i) cmbViljelykasvi->addItem(gMuutKasvit[i]);
  // The first added crop became the box's text. It is emptied so that the user has to choose one,
  // which tarkista then requires.
  cmbViljelykasvi->setEditText({});
  cmbViljelykasvi->lineEdit()->setMaxLength(20);
  cmbViljelykasvi->lineEdit()->installEventFilter(this);
  const char* taseet[] = {"txtTase_0", "txtTase_1", "txtTase_2"};
  for (int i = 0; i < 3; ++i) {
    auto* e = new QLineEdit(this);
    rivi(e, taseet[i], 4);
    txtTase[std::size_t(i)] = e;
    // The filter returns the key to let through or 0 to drop it. With "+12" wholly selected, a
    // typed "-" is judged as if the box were empty, not as a second sign. If the key is refused in
    // that case, the selected text is still cleared.
    ui::installKeyFilter(e, [e, i](const ui::FieldState& f, int key) {
      // A key over the whole text starts the box afresh.
      const bool kaikki =
          !f.text.isEmpty() && f.selectionStart == 0 && f.selectionLength == f.text.size();
      const ui::FieldState tila = kaikki ? ui::FieldState{} : f;
      const int k = SalliNumerotJaEtumerkki(tila, key);
      if (k == 0) {
        if (kaikki) e->clear();
        return 0;
      }
      // Builds the text as it will be after the key: with "12" and the caret at the start, "-"
      // makes "-12", which is negative and brings up the message. The key is let through all the
      // same. Backspace inserts no character and is left out.
      if (i == 0 && k != kPaluunappain) {
        QString uusi = tila.text;
        uusi.remove(tila.selectionStart, tila.selectionLength);
        uusi.insert(tila.selectionStart, QChar(k));
        if (merkinnanLuku(uusi) < 0) ui::information(QStringLiteral("Virhe. N-tase on oltava >0 "));
      }
      return k;
    });
  }
  cmbPTasemerkinta = new QComboBox(this);
  cmbPTasemerkinta->setObjectName(QStringLiteral("cmbPTasemerkinta"));
  cmbPTasemerkinta->setEditable(true);
  cmbPTasemerkinta->setInsertPolicy(QComboBox::NoInsert);
  cmbPTasemerkinta->addItems({"-", "Alkaa", "Kesken", "Loppuu", "Ei tasausta"});
  cmbPTasemerkinta->setEditText({});
  txtMuistiinpano = new QPlainTextEdit(this);
  txtMuistiinpano->setObjectName(QStringLiteral("txtMuistiinpano"));
  txtMuistiinpano->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtMuistiinpano->installEventFilter(this);
  cmdOK = uusiPainike(this, "cmdOK", QStringLiteral("Hyväksy"), Painikekuva::OK);
  cmdPeruuta = uusiPainike(this, "cmdPeruuta", QStringLiteral("Peruuta"), Painikekuva::Hylkaa);
  cmdOhje = uusiPainike(this, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);

  // Backspace passes and other control keys are dropped. A comma or a point is turned into the
  // program's decimal separator, so both can be used on any keyboard. The text with the key added
  // must read as a decimal number, or the key is refused.
  ui::installKeyFilter(txtPAla, [](const ui::FieldState& f, int key) {
    if (key == kPaluunappain) return key;
    if (key < 32) return 0;
    if (key == ',' || key == '.') key = text::kDecimalSeparator.unicode();
    return OnkoDesimaaliluku(PilkkuPisteeksi(f.text + QChar(key))) ? key : 0;
  });
  // Keeps the first character only, so "AB" becomes "A", whether typed, pasted or set by
  // PalautaMerkinta. The blocker stops the correction from calling this handler again.
  connect(cmbKasvulohko, &QComboBox::editTextChanged, this, [this](const QString& t) {
    if (t.size() <= 1) return;
    const QSignalBlocker esto(cmbKasvulohko);
    cmbKasvulohko->setEditText(t.left(1));
  });
  // QPlainTextEdit has no length limit of its own, so a longer note is cut here: 260 characters
  // become the first 250. Setting the text moves the caret to the start, hence the move back to
  // the end.
  connect(txtMuistiinpano, &QPlainTextEdit::textChanged, this, [this] {
    const QString t = txtMuistiinpano->toPlainText();
    if (t.size() <= kMerkinnanMuistio) return;
    const QSignalBlocker esto(txtMuistiinpano);
    txtMuistiinpano->setPlainText(t.left(kMerkinnanMuistio));
    txtMuistiinpano->moveCursor(QTextCursor::End);
  });
  connect(cmdLisaaVuotta, &QPushButton::clicked, this, [this] { cmdLisaaVuotta_Click(); });
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdPeruuta, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdOhje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kOhje); });

  auto* g = new QGridLayout;
  const auto otsikko = [this](const QString& t) { return new QLabel(t, this); };
  g->addWidget(otsikko(QStringLiteral("Vuosi")), 0, 0);
  g->addWidget(txtVuosi, 0, 1);
  g->addWidget(cmdLisaaVuotta, 0, 2);
  g->addWidget(otsikko(QStringLiteral("Kasvulohko")), 1, 0);
  g->addWidget(cmbKasvulohko, 1, 1);
  g->addWidget(otsikko(QStringLiteral("Pinta-ala")), 2, 0);
  g->addWidget(txtPAla, 2, 1);
  g->addWidget(otsikko(QStringLiteral("Viljelykasvi")), 3, 0);
  g->addWidget(cmbViljelykasvi, 3, 1, 1, 2);
  const char* nimet[] = {"N-tase", "P-tase", "K-tase"};
  for (int i = 0; i < 3; ++i) {
    g->addWidget(otsikko(QString::fromLatin1(nimet[i])), 4 + i, 0);
    g->addWidget(txtTase[std::size_t(i)], 4 + i, 1);
  }
  g->addWidget(otsikko(QStringLiteral("P-tasausjakso kirjanpidossa: ")), 7, 0);
  g->addWidget(cmbPTasemerkinta, 7, 1, 1, 2);
  g->addWidget(otsikko(QStringLiteral("Muistiinpano")), 8, 0, 1, 3);
  g->addWidget(txtMuistiinpano, 9, 0, 1, 3);
  auto* napit = new QHBoxLayout;
  napit->addWidget(cmdOK);
  napit->addWidget(cmdPeruuta);
  napit->addWidget(cmdOhje);
  auto* asettelu = new QVBoxLayout(this);
  asettelu->addLayout(g);
  asettelu->addLayout(napit);
}

// A field that gets the focus is selected whole, so typing replaces its value, while the note gets
// the caret at its end. The selection is delayed to the next round of the event loop, because the
// mouse click that gave the focus would otherwise undo it. The event itself goes on to its normal
// handling.
bool frmKiertomerkinta::eventFilter(QObject* kohde, QEvent* e) {
  if (e->type() == QEvent::FocusIn) {
    if (kohde == txtMuistiinpano) {
      txtMuistiinpano->moveCursor(QTextCursor::End);
    } else if (auto* kentta = qobject_cast<QLineEdit*>(kohde)) {
      QTimer::singleShot(0, kentta, [kentta] { kentta->selectAll(); });
    }
  }
  return QDialog::eventFilter(kohde, e);
}

// Meant for entering consecutive years in a series: "2003" becomes "2004". Text that is not a
// number is left as it is and reported.
void frmKiertomerkinta::cmdLisaaVuotta_Click() {
  const auto vuosi = text::parseNumber(txtVuosi->text());
  if (!vuosi) {
    ui::information(QStringLiteral("Ei voida lisätä. Lisättävänä on oltava luku."));
    return;
  }
  txtVuosi->setText(text::cstr(*vuosi + 1));
}

// Stops at the first failure and moves the focus to the field concerned. Only the year and the
// crop are required; the other fields may be left empty.
bool frmKiertomerkinta::tarkista() {
  if (!OnkoKiertovuosi(txtVuosi->text())) {
    ui::information(QStringLiteral("Anna kevollinen vuosi."));
    txtVuosi->setFocus();
    return false;
  }
  if (cmbViljelykasvi->currentText().trimmed().isEmpty()) {
    ui::information(QStringLiteral("Anna viljelykasvi."));
    cmbViljelykasvi->setFocus();
    return false;
  }
  return true;
}

// Writes just the values the dialog shows. The key, the kind, the basic parcel and the other
// members keep what they had, and the editing in frmKierto relies on this when it stores the entry
// again.
void frmKiertomerkinta::kirjoitaAlkioon(clsKiertoAlkio& a) const {
  a.sVuosi = txtVuosi->text();
  a.sKasvulohkonTunnus = cmbKasvulohko->currentText();
  a.dKasvulohkonAla = merkinnanLuku(txtPAla->text());
  a.sKasvi = cmbViljelykasvi->currentText();
  a.dNTase = merkinnanLuku(txtTase[0]->text());
  a.dPTase = merkinnanLuku(txtTase[1]->text());
  a.dKTase = merkinnanLuku(txtTase[2]->text());
  a.sMuistiinpano = txtMuistiinpano->toPlainText();
  a.sPTausausmerkinta = cmbPTasemerkinta->currentText();
}

// Stores the fields as a new entry and returns false if the write failed, in which case the
// caller's function is not run. The key is assigned during the write and passed on with the entry,
// so the caller can add it without reading the file.
bool frmKiertomerkinta::tallennaSarjaan() {
  clsKiertoAlkio a;
  kirjoitaAlkioon(a);
  a.lPeruslohkonFKey = peruslohko_;
  a.sAlkionTyyppi = tyyppi_;
  QString avain;
  const bool kirjoitettu = runPlanOperation(
      polku_, FailureReport::errorReport(QStringLiteral("Lisää tapahtuma")), [&](db::Database& d) {
        db::Recordset rs = d.openTable(QStringLiteral("KIERROT"));
        return TallennaKiertotapahtuma(rs, peruslohko_, tyyppi_, a.sVuosi, a.sKasvulohkonTunnus,
                                       a.dKasvulohkonAla, a.sKasvi, a.dNTase, a.dPTase, a.dKTase,
                                       a.sMuistiinpano, {}, {}, a.sPTausausmerkinta, avain);
      });
  if (!kirjoitettu) return false;
  // The list shows the entry as stored.
  KatkaiseSarakkeisiin(a);
  a.sAvainLevylla = avain;
  if (lisatty_) lisatty_(avain, a);
  return true;
}

void frmKiertomerkinta::cmdOK_Click() {
  if (!tarkista()) return;
  if (!lisataan_) {
    accept();
    return;
  }
  // In a series the dialog stays open and the other fields keep their values for the next entry;
  // only the note is emptied. After a failure the note stays too, so OK can be tried again.
  if (tallennaSarjaan()) txtMuistiinpano->clear();
}

// The mode, kind, path and parcel are set before exec, since OK uses them. The return value of
// exec is not needed, as the entries have been stored one by one by the time the dialog closes.
void frmKiertomerkinta::LisaaKiertojaSarjassa(const QString& vsTapahtumanTyyppi,
                                              const QString& vsDBPolku,
                                              std::int32_t vlPeruslohkonAvain,
                                              const QRect& kiertoikkuna, int yla, Lisatty lisatty) {
  lisataan_ = true;
  tyyppi_ = vsTapahtumanTyyppi;
  polku_ = vsDBPolku;
  peruslohko_ = vlPeruslohkonAvain;
  lisatty_ = std::move(lisatty);
  cmdOK->setText(QStringLiteral("Lisää"));
  cmdPeruuta->setText(QStringLiteral("Sulje"));
  if (tyyppi_ == QLatin1String("T")) {
    setWindowTitle(QStringLiteral("Lisää tapahtuma"));
  } else {
    setWindowTitle(QStringLiteral("Lisää kierto"));
    cmbPTasemerkinta->setEnabled(false);
  }
  // The button texts and the title are already set, so the width used for the placing below is the
  // final one. QRect::right() is the last pixel inside: for a window from 100 with width 800 it is
  // 899, and a dialog 300 wide opens at 899 + 1 - 300 = 600.
  adjustSize();
  // Realised entries open on the window's left edge, planned ones on its right.
  const int vasen = tyyppi_ == QLatin1String("T")
                        ? kiertoikkuna.left()
                        : kiertoikkuna.right() + 1 - frameGeometry().width();
  move(vasen, yla);
  PidaTyoalueella(this);
  exec();
}

// The entry is changed only when the dialog is accepted; after a cancel it is exactly as given.
bool frmKiertomerkinta::PalautaMerkinta(clsKiertoAlkio& a) {
  lisataan_ = false;
  txtVuosi->setText(a.sVuosi);
  cmbKasvulohko->setEditText(a.sKasvulohkonTunnus);
  // A zero area is shown as an empty field, as for an entry with no area given.
  txtPAla->setText(a.dKasvulohkonAla == 0 ? QString() : text::cstr(a.dKasvulohkonAla));
  cmbViljelykasvi->setEditText(a.sKasvi);
  // The format has parts for positive, negative and zero values: 12 is shown as "+12", -5 as "-5"
  // and 0 as "0". The order N, P, K must match the indexes kirjoitaAlkioon reads.
  const double taseet[] = {a.dNTase, a.dPTase, a.dKTase};
  for (int i = 0; i < 3; ++i)
    txtTase[std::size_t(i)]->setText(text::format(taseet[i], QStringLiteral("+0;-0;0")));
  txtMuistiinpano->setPlainText(a.sMuistiinpano);
  cmbPTasemerkinta->setEditText(a.sPTausausmerkinta);
  adjustSize();
  KeskitaLomake(this);
  if (exec() != QDialog::Accepted) return false;
  kirjoitaAlkioon(a);
  return true;
}

}  // namespace ralvo
