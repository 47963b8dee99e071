// SPDX-License-Identifier: MIT
#include "frame/forms/frmSuunnitelmanVersio.h"

#include <QDate>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/PERUS_palvelut.h"
#include "frame/PERUS_versiot.h"
#include "frame/basTIEDOSTOT_tiedostot.h"
#include "frame/forms/Ohjelma.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "frame/forms/frmAloitus.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/basTIEDOSTOT_rekisteri.h"
#include "platform/Error.h"
#include "platform/ui/MessageBox.h"

namespace ralvo {

// Makes a copy of a plan under a new version name and adds it to the plan list. TeeVersio drives
// it all: it finds the new file name first, shows the dialog with the old and new names, and
// copies and registers only after the dialog has closed with an accepted name. The dialog itself
// changes no files; it collects the listed name, which ehdotus can propose, and records the
// acceptance in hyvaksytty_.
frmSuunnitelmanVersio::frmSuunnitelmanVersio(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmSuunnitelmanVersio"));
  setWindowTitle(QStringLiteral("Tee versio"));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
}

// Builds the two framed groups for the old plan and the new version, then the buttons. The new
// file name is a label and not a field, so the user can change only the listed name.
void frmSuunnitelmanVersio::luoOhjaimet() {
  // Plain text matters here because a QLabel otherwise guesses the format, and a name with tags in
  // it would be shown as rich text.
  const auto nimio = [](QWidget* vanhempi, const char* nimi, const QString& teksti) {
    auto* l = new QLabel(teksti, vanhempi);
    l->setObjectName(QLatin1String(nimi));
    l->setTextFormat(Qt::PlainText);  // plan names and paths as typed
    return l;
  };
  auto* entinen = new QGroupBox(QStringLiteral("Suunnitelma josta versio tehdään"), this);
  entinen->setObjectName(QStringLiteral("fraEntinen"));
  lblEntinenTiedostonimi = nimio(entinen, "lblEntinenTiedostonimi", {});
  lblEntinenListanNimi = nimio(entinen, "lblEntinenListanNimi", {});
  auto* e = new QVBoxLayout(entinen);
  e->addWidget(new QLabel(QStringLiteral("Entisen suunnitelman tiedostonimi on:"), entinen));
  e->addWidget(lblEntinenTiedostonimi);
  e->addWidget(
      new QLabel(QStringLiteral("Entisen suunnitelman nimi suunnitelmalistassa:"), entinen));
  e->addWidget(lblEntinenListanNimi);

  auto* uusi = new QGroupBox(QStringLiteral("Uusi versio"), this);
  uusi->setObjectName(QStringLiteral("fraUusi"));
  lblUusiTiedostonimi = nimio(uusi, "lblUusiTiedostonimi", {});
  txtUusiListanimi = new QLineEdit(uusi);
  txtUusiListanimi->setObjectName(QStringLiteral("txtUusiListanimi"));
  cmdEhdota = uusiPainike(uusi, "cmdEhdota", QStringLiteral("Ehdota"));
  cmdTanaan = uusiPainike(uusi, "cmdTanaan", QStringLiteral("+pvm"));
  auto* nimirivi = new QHBoxLayout;
  nimirivi->addWidget(txtUusiListanimi, 1);
  nimirivi->addWidget(cmdEhdota);
  nimirivi->addWidget(cmdTanaan);
  auto* u = new QVBoxLayout(uusi);
  u->addWidget(new QLabel(QStringLiteral("Uuden version tiedostonimi on:"), uusi));
  u->addWidget(lblUusiTiedostonimi);
  u->addWidget(new QLabel(QStringLiteral("Uuden version nimi listassa :"), uusi));
  u->addLayout(nimirivi);

  cmdHyvaksy = uusiPainike(this, "cmdHyvaksy", QStringLiteral("Hyväksy"), Painikekuva::OK);
  cmdHyvaksy->setDefault(true);
  cmdPeruuta = uusiPainike(this, "cmdPeruuta", QStringLiteral("Hylkää"), Painikekuva::Hylkaa);
  cmdOhje = uusiPainike(this, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  auto* painikkeet = new QHBoxLayout;
  painikkeet->addStretch();
  for (QPushButton* b : {cmdHyvaksy, cmdPeruuta, cmdOhje}) painikkeet->addWidget(b);
  auto* asettelu = new QVBoxLayout(this);
  asettelu->addWidget(entinen);
  asettelu->addWidget(uusi);
  asettelu->addLayout(painikkeet);
  setMinimumWidth(twipsToPx(6000));

  // The proposal replaces whatever was typed, and it is worked out from the two labels, so
  // pressing again gives the same text.
  connect(cmdEhdota, &QPushButton::clicked, this, [this] {
    txtUusiListanimi->setText(ehdotus(lblEntinenListanNimi->text(), lblUusiTiedostonimi->text()));
  });
  // Adds to the text instead of replacing it: on 5 March 2024 "Talo" becomes "Talo 05.03.24", and
  // a second press adds the date once more.
  connect(cmdTanaan, &QPushButton::clicked, this, [this] {
    txtUusiListanimi->setText(txtUusiListanimi->text() + QLatin1Char(' ') +
                              QDate::currentDate().toString(QStringLiteral("dd.MM.yy")));
  });
  connect(cmdHyvaksy, &QPushButton::clicked, this, [this] { hyvaksy(); });
  connect(cmdPeruuta, &QPushButton::clicked, this, [this] {
    hyvaksytty_ = false;
    reject();
  });
  connect(cmdOhje, &QPushButton::clicked, this, [this] { NaytaOhje(this, 8050); });
}

// A name of spaces only is refused and the dialog stays open. The trimming is for this test alone;
// the name is registered as typed.
void frmSuunnitelmanVersio::hyvaksy() {
  if (txtUusiListanimi->text().trimmed().isEmpty()) {
    ui::messageBox(QStringLiteral("Anna suunnitelmaversiolle nimi."), ui::Buttons::Ok,
                   ui::Icon::Information);
    return;
  }
  hyvaksytty_ = true;
  accept();
}

// Drops an earlier version ending so that endings do not pile up. For "Talo versio B" and a file
// named CTalo, "versio" is found at 5, the first five characters trim to "Talo", and the result is
// "Talo Versio C". A name without the word is kept whole.
QString frmSuunnitelmanVersio::ehdotus(const QString& vanhaListanimi, const QString& uusiPolku) {
  const QString kirjain = QFileInfo(uusiPolku).fileName().left(1);
  const qsizetype p = vanhaListanimi.indexOf(QStringLiteral("versio"), 0, Qt::CaseInsensitive);
  const QString alku = p >= 0 ? vanhaListanimi.left(p) : vanhaListanimi;
  return alku.trimmed() + QStringLiteral(" Versio ") + kirjain;
}

void frmSuunnitelmanVersio::TeeVersio(const QString& vsVanhaTiedostonimi,
                                      const QString& vsVanhaListanimi) {
  if (!OnkoSuunnitelmatiedosto(vsVanhaTiedostonimi)) return;
  QString uusiPolku;
  // The free name is looked up before the dialog opens, so the user sees the target file and is
  // not asked for a name when no letter is left.
  if (!UusiVersionNimi(vsVanhaTiedostonimi, uusiPolku)) {
    ui::messageBox(
        QStringLiteral("Tiedostoa ei voida muodostaa, kaikki kirjaimet A..Z ovat jo käytössä."),
        ui::Buttons::Ok, ui::Icon::Information);
    return;
  }
  frmSuunnitelmanVersio d(Ohjelma::nykyinen());
  d.lblEntinenTiedostonimi->setText(vsVanhaTiedostonimi);
  d.lblEntinenListanNimi->setText(vsVanhaListanimi);
  d.lblUusiTiedostonimi->setText(uusiPolku);
  d.adjustSize();
  KeskitaLomake(&d);
  d.exec();
  // The flag is set only by hyvaksy, so closing the window or pressing Esc also ends here with
  // nothing copied.
  if (!d.hyvaksytty_) return;
  // The plan may be open in the plan window: the engine copies a consistent state.
  try {
    // The copy comes before the registration, so a copy that throws leaves no entry for it in the
    // list.
    kopioiTiedostoTaiKanta(vsVanhaTiedostonimi, uusiPolku, files::Links::Name);
  } catch (const Error& e) {
    // A full disk is no fault of the program: the plain disk box.
    if (!onLevyTaynna(e.number())) throw;
    // The error is made the current one before the box, as NaytaLevyvirhe takes no argument. A
    // full disk ends the call here, while other errors go on to the caller.
    setCurrentError(e);
    NaytaLevyvirhe();
    return;
  }
  // The dialog is closed but still exists, so its field can be read.
  LisaaSuunnitelmaListaan(d.txtUusiListanimi->text(), uusiPolku);
  TaytaSuunnitelmalista();
}

}  // namespace ralvo
