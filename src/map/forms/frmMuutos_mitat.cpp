// SPDX-License-Identifier: MIT
// The map's size dialog (frmMuutos in its size mode): the width and height
// in metres, typed, from the source map's scale, or from a pointed segment
// of known length.
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "frame/PERUS.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "map/basKartta.h"
#include "map/basKartta_tausta.h"
#include "map/forms/frmKartta.h"
#include "map/forms/frmMuutos.h"
#include "platform/Error.h"
#include "platform/cad/CadCanvas.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/Wait.h"
#include "platform/ui/forms/KeyFilterEdit.h"

namespace ralvo {

namespace {

// The pointed segment's and the source map's sizes are cut, not rounded.
QString katkaistuKahteenDesimaaliin(double arvo) {
  // Cuts towards zero at two decimals: 12.349 becomes 1234.9, then 1234, then 12.34. The format
  // then adds the missing zeros, so 5 shows as 5.00.
  const double katkaistu = std::trunc(arvo * 100) / 100;
  return text::format(katkaistu, QStringLiteral("0.00"));
}

void ilmoitaJarjestelmamodaalisti(const QString& teksti, ui::Icon kuvake = ui::Icon::None) {
  ui::Message m;
  m.text = teksti;
  m.icon = kuvake;
  m.systemModal = true;
  ui::showMessage(m);
}

}  // namespace

// Index 0 of txtMitat is the width and index 1 the height, an order the other size methods rely
// on. The three groups are collected in mittakehykset_ so that each mode can show or hide them
// together.
void frmMuutos::rakennaMitat(QVBoxLayout* paa) {
  auto* fraMitat = new QGroupBox(QStringLiteral("Kartan mitat"), this);
  auto* mi = new QGridLayout(fraMitat);
  const char* const mitat[] = {"Leveys (m):", "Korkeus (m):"};
  for (int i = 0; i < 2; ++i) {
    mi->addWidget(new QLabel(QString::fromLatin1(mitat[i]), fraMitat), i, 0);
    txtMitat[i] = new QLineEdit(fraMitat);
    txtMitat[i]->setObjectName(QStringLiteral("txtMitat_%1").arg(i));
    mi->addWidget(txtMitat[i], i, 1);
  }
  auto* palauta = new QPushButton(QStringLiteral("Palauta"), fraMitat);
  palauta->setObjectName(QStringLiteral("cmdPalauta"));
  connect(palauta, &QPushButton::clicked, this, [this] { cmdPalauta_Click(); });
  mi->addWidget(palauta, 0, 2);
  auto* fraMittakaava = new QGroupBox(QStringLiteral(" Laske mitat mittakaavasta "), this);
  auto* mk = new QGridLayout(fraMittakaava);
  mk->addWidget(new QLabel(QStringLiteral("Mittakaava 1:"), fraMittakaava), 0, 0);
  txtMittakaava = new QLineEdit(fraMittakaava);
  txtMittakaava->setObjectName(QStringLiteral("txtMittakaava"));
  mk->addWidget(txtMittakaava, 0, 1);
  mk->addWidget(new QLabel(QStringLiteral("Koko (%):"), fraMittakaava), 1, 0);
  txtPienennos = new QLineEdit(QStringLiteral("100"), fraMittakaava);
  txtPienennos->setObjectName(QStringLiteral("txtPienennos"));
  mk->addWidget(txtPienennos, 1, 1);
  auto* laskeMk = new QPushButton(QStringLiteral("Laske"), fraMittakaava);
  laskeMk->setObjectName(QStringLiteral("cmdLaskeMittakaavasta"));
  connect(laskeMk, &QPushButton::clicked, this, [this] { cmdLaskeMittakaavasta_Click(); });
  mk->addWidget(laskeMk, 1, 2);
  auto* fraOsoita = new QGroupBox(QStringLiteral("Laske mitat osoittamalla kartalta"), this);
  auto* os = new QGridLayout(fraOsoita);
  cmdOsoitaKartalta = new QPushButton(QStringLiteral("Osoita"), fraOsoita);
  cmdOsoitaKartalta->setObjectName(QStringLiteral("cmdOsoitaKartalta"));
  connect(cmdOsoitaKartalta, &QPushButton::clicked, this, [this] { cmdOsoitaKartalta_Click(); });
  os->addWidget(cmdOsoitaKartalta, 0, 0);
  os->addWidget(new QLabel(QStringLiteral("Pituus luonnossa (m):"), fraOsoita), 0, 1);
  txtVaaka = new QLineEdit(fraOsoita);
  txtVaaka->setObjectName(QStringLiteral("txtVaaka"));
  os->addWidget(txtVaaka, 0, 2);
  cmdLaske = new QPushButton(QStringLiteral("Laske"), fraOsoita);
  cmdLaske->setObjectName(QStringLiteral("cmdLaske"));
  // Enabled only after cmdOsoitaKartalta_Click has measured a segment, since there is nothing to
  // calculate from before that.
  cmdLaske->setEnabled(false);
  connect(cmdLaske, &QPushButton::clicked, this, [this] { cmdLaske_Click(); });
  os->addWidget(cmdLaske, 0, 3);
  mittakehykset_ = {fraMitat, fraMittakaava, fraOsoita};
  for (QGroupBox* g : mittakehykset_) paa->addWidget(g);

  for (QLineEdit* e : {txtMitat[0], txtMitat[1], txtVaaka, txtPienennos})
    ui::installKeyFilter(e, SalliDesimaaliluku);
  // The filter passes the field's state as well as the key, but SalliNumerot takes the key alone,
  // hence the lambda.
  ui::installKeyFilter(txtMittakaava, [](const ui::FieldState&, int k) { return SalliNumerot(k); });
}

bool frmMuutos::naytaMitat() {
  fraMuotoilut->hide();
  for (QGroupBox* g : mittakehykset_) g->show();
  setWindowTitle(QStringLiteral("Kartan mitat"));
  ohje_ = 830;
  adjustSize();
  // Changing a window flag hides a window that is already visible, so this has to come before
  // show().
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  KeskitaLomake(this);
  // Modeless, because the user has to be able to point at the map while this window is open.
  // show() returns at once, so the loop below keeps handling events until accepting, cancelling or
  // closing hides the window.
  setModal(false);
  show();
  raise();
  {
    // Kept above every window, so its boxes are its own: one owned by the
    // map window the user just pointed on would open under it.
    const ui::BoxOwner omistaja(this);
    while (isVisible()) ui::processEventsUntil(ui::tickCount(), 100);
  }
  // The fields are read only after acceptance, when mitatKelpaavat has already passed them. After
  // a cancel both sizes are zeroed, so the caller no longer finds the earlier size in these
  // members.
  if (hyvaksytty_) {
    mdKartanW = text::valShown(txtMitat[0]->text());
    mdKartanH = text::valShown(txtMitat[1]->text());
    return true;
  }
  mdKartanW = mdKartanH = 0;
  return false;
}

bool frmMuutos::mitatKelpaavat() {
  const double w = text::valShown(txtMitat[0]->text()), h = text::valShown(txtMitat[1]->text());
  // True when exactly one of two non-negative sizes is missing: 120 and 0 give a sum of 120 and a
  // product of 0. The focus then goes to the field that is zero.
  if (w + h != 0 && w * h == 0) {
    ui::information(QStringLiteral("Anna sekä kartan korkeus että leveys."));
    (w != 0 ? txtMitat[1] : txtMitat[0])->setFocus();
    return false;
  }
  // An absurd size would be stored and leave the map blank.
  const QString virhe = KartanMittojenVirhe(w, h);
  // To find the field at fault, the width is tested paired with itself. If that pair is accepted,
  // the height is to blame and gets the focus; otherwise the width does.
  if (!virhe.isEmpty()) {
    ui::information(virhe);
    (KartanMittojenVirhe(w, w).isEmpty() ? txtMitat[1] : txtMitat[0])->setFocus();
    return false;
  }
  // Still set when a segment was pointed but cmdLaske_Click has not used it, in which case the
  // sizes in the fields do not come from that segment. The default answer is no, which keeps the
  // dialog open.
  if (janaOsoitettu_) {
    if (!ui::askYes(QStringLiteral("Olet osoittanut janamittakaavan kartalta mutta kartan "
                                   "mittakaavaa ei ole laskettu. "
                                   "Onko oikein?"),
                    ui::Ask(ui::Icon::None).defaultNo().systemModal()))
      return false;
  }
  return true;
}

void frmMuutos::cmdLaskeMittakaavasta_Click() {
  // Restores the pointer when it goes out of scope, so each of the early returns below is covered.
  ui::HourglassGuard odota;
  const double mittakaava = text::valShown(txtMittakaava->text());
  const double pienennos = text::valShown(txtPienennos->text());
  if (mittakaava == 0) {
    ilmoitaJarjestelmamodaalisti(QStringLiteral("Alkuperäisen kartan mittakaava puuttuu."));
    return;
  }
  // Besides limiting the input, this keeps the divisor in the formula below from being zero.
  if (pienennos <= 0 || pienennos > 1000) {
    ilmoitaJarjestelmamodaalisti(QStringLiteral("Kartan koon muutos on oltava luku 1..1000% "));
    return;
  }
  const QString tausta = taustakartta();
  if (tausta.isEmpty()) {
    ilmoitaJarjestelmamodaalisti(QStringLiteral("Taustakartan tiedostoa ei pystytä avaamaan."),
                                 ui::Icon::Warning);
    return;
  }
  double leveys = 0, korkeus = 0;
  if (!LueKuvanMitat(tausta, true, leveys, korkeus)) {
    ui::information(QStringLiteral(
        "Kartan mittoja ei voida laskea kuvasta. Aseta kartan leveys ja korkeus käsin."));
    return;
  }
  // The picture's size times the scale gives the real size, and the percentage undoes an earlier
  // resizing. A width of 0.25 at 1:400 is 100, and if the picture was reduced to 50 % the result
  // is 200.00. Only the fields change; the members wait for acceptance.
  txtMitat[0]->setText(katkaistuKahteenDesimaaliin(leveys * mittakaava / pienennos * 100));
  txtMitat[1]->setText(katkaistuKahteenDesimaaliin(korkeus * mittakaava / pienennos * 100));
}

void frmMuutos::cmdOsoitaKartalta_Click() {
  const QString tausta = taustakartta();
  if (tausta.isEmpty() || !mocxKartta) {
    ilmoitaJarjestelmamodaalisti(QStringLiteral("Taustakartan tiedostoa ei pystytä avaamaan."),
                                 ui::Icon::Warning);
    return;
  }
  cad::CadCanvas& kartta = *mocxKartta;
  const QString apu = QDir(HaeKarttojenJuurikansio()).filePath(QLatin1String(kApukarttaMittaus));
  try {
    // A false result or an error leaves before the buttons are disabled, so there is nothing to
    // restore on these paths.
    if (!LuoApukartta(apu, 2, kartta)) return;
    kartta.Redraw();
    kartta.UseTable({});
  } catch (const Error& e) {
    NaytaKarttavirhe(e);
    return;
  }
  // Disabled while the user draws on the map, so that the dialog cannot be accepted, cancelled or
  // asked for a second segment in the middle of it. The old length is cleared because it belonged
  // to the previous segment.
  for (QPushButton* b : {cmdOsoitaKartalta, cmdLaske, cmdHyvaksy, cmdPeruuta}) b->setEnabled(false);
  txtVaaka->clear();
  double pituus = 0;
  const bool piirretty =
      PiirraMittajana(apu, kartta, QStringLiteral("TEMP_LINES"), pituus, [this](const QString& t) {
        if (mlblOpaste) mlblOpaste->setText(t);
      });
  // The sizes stay 0 if the picture cannot be opened or read, and the condition below then rejects
  // the measurement.
  int pw = 0, ph = 0;
  try {
    const int kahva = kartta.OpenBitmap(tausta);
    if (kahva >= 0) {
      pw = kartta.GetBitmapWidth(kahva);
      ph = kartta.GetBitmapHeight(kahva);
      kartta.CloseBitmap(kahva);
    }
  } catch (const Error&) {
  }
  if (piirretty && pw + ph > 0 && pw > 0 && pituus > 0) {
    // The width member holds the segment's length and the height member the same length scaled by
    // the picture's proportions. A length of 40 on an 800 by 600 picture gives 40 and 30, so their
    // ratio is the picture's height to width.
    mdMitattuW = pituus;
    mdMitattuH = pituus * ph / pw;
    cmdLaske->setEnabled(true);
    ilmoitaJarjestelmamodaalisti(
        QStringLiteral("Anna seuraavaksi osoittamasi janan pituus luonnossa ja paina sitten "
                       "\"Laske\" -painiketta."));
    txtVaaka->setFocus();
    janaOsoitettu_ = true;
  } else {
    // Zero in both tells cmdLaske_Click that no segment is available.
    mdMitattuW = mdMitattuH = 0;
  }
  // cmdLaske is left out on purpose: it was enabled above only if the measurement succeeded.
  for (QPushButton* b : {cmdOsoitaKartalta, cmdHyvaksy, cmdPeruuta}) b->setEnabled(true);
}

void frmMuutos::cmdLaske_Click() {
  const double l = text::valShown(txtVaaka->text());
  if (l == 0) {
    ilmoitaJarjestelmamodaalisti(
        QStringLiteral("Ohjelmalta puuttuu kartalta mitatun janan pituus luonnossa. Anna pituus."));
    txtVaaka->setFocus();
    return;
  }
  // The two values are set or cleared together, so this test also keeps the divisions below from
  // dividing by zero.
  if (mdMitattuW + mdMitattuH == 0) {
    ilmoitaJarjestelmamodaalisti(
        QStringLiteral("Kartalta ei ole osoitettu janamittakaavan pituutta."));
    return;
  }
  // The current map width is divided by the segment's length and multiplied by its real length.
  // With a width of 100, a segment of 40 and a real length of 50, the new width is 125; with a
  // measured height of 30 the new height is 93.75.
  const double b = mbOletusmittakaavaKaytossa ? 100 : mdKartanW;
  const double leveys = b * l / mdMitattuW;
  const double korkeus = leveys * mdMitattuH / mdMitattuW;
  txtMitat[0]->setText(katkaistuKahteenDesimaaliin(leveys));
  txtMitat[1]->setText(katkaistuKahteenDesimaaliin(korkeus));
  // The segment has now been used, so mitatKelpaavat no longer asks about it.
  janaOsoitettu_ = false;
}

// Brings back the size the caller gave, which naytaMitat leaves alone until the window has closed.
// Unlike the calculated sizes, it is not cut to two decimals here.
void frmMuutos::cmdPalauta_Click() {
  txtMitat[0]->setText(text::cstr(mdKartanW));
  txtMitat[1]->setText(text::cstr(mdKartanH));
}

}  // namespace ralvo
