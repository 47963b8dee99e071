// SPDX-License-Identifier: MIT
// The bookkeeping tab: the fields bound to the row, their input rules, the
// amount and yield calculations, the memos and the autumn manure note.
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>

#include "frame/forms/PERUS_ikkunat.h"
#include "inputs/forms/frmSyksynLanta.h"
#include "inputs/forms/frmSyyslannat.h"
#include "plandb/basTIEDOSTOT_tila.h"
#include "plandb/tLohko.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/basLANLOMAKE.h"
#include "planwindow/forms/frmEdVuodenMuistiinpano.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/Error.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/KeyFilterEdit.h"
#include "records/forms/tabKirjanpito.h"
#include "records/tabKirjanpito.h"

namespace ralvo {

dtaKirjanpito& tabKirjanpito::rivi() const {
  return ikkuna_.dtaKirjanpito_;
}

// Registers the control twice: by lower-case column for naytaKentta and by object for eventFilter.
// The field k is kept by address and captured by reference, so it must outlive the control.
void tabKirjanpito::sido(QWidget* w, const tKirjanpidonKentta& k) {
  ohjaimet_.insert(QString::fromLatin1(k.sarake).toLower(), w);
  kentat_.insert(w, &k);
  // The width is asked from the row at each key press, not fixed at binding.
  const auto suodin = [this, &k](const ui::FieldState& f, int key) {
    return kirjanpidonNappain(k.laji, f, key, rivi().leveys(QLatin1String(k.sarake)));
  };
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    ui::installKeyFilter(e, suodin);
    connect(e, &QLineEdit::textChanged, this, [this, e, &k](const QString& t) {
      // A paste past the column's width is cut to it, as typing stops there.
      const QString sarake = QLatin1String(k.sarake);
      const int leveys = rivi().leveys(sarake);
      const qsizetype tallessa = rivi().teksti(sarake).size();
      // A width of 0 or less means no limit. With width 20 and 5 characters stored, a paste giving
      // 30 is cut to 20. With 25 already stored, a change giving 30 is cut to 25 and one giving 24
      // passes, so a long stored text can still be shortened.
      if (leveys > 0 && t.size() > leveys && t.size() > tallessa) {
        // Without the blocker setText would call this handler again from inside itself.
        const QSignalBlocker esto(e);
        e->setText(t.left(std::max<qsizetype>(leveys, tallessa)));
        ui::beep();
      }
      // Reads the control again instead of using t, which still holds the text from before the
      // cut. kirjanpidonRiville turns the screen form into the row's form; naytaKentta goes the
      // other way with kirjanpidonKentalle.
      muokattu(k, db::Value(kirjanpidonRiville(k.laji, e->text())));
    });
    e->installEventFilter(this);
  } else if (auto* c = qobject_cast<QComboBox*>(w)) {
    // Enter must not add the typed text to the list of choices.
    c->setInsertPolicy(QComboBox::NoInsert);
    ui::installKeyFilter(c->lineEdit(), suodin);
    connect(c, &QComboBox::currentTextChanged, this,
            [this, &k](const QString& t) { muokattu(k, db::Value(t)); });
    c->installEventFilter(this);
  } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
    connect(m, &QPlainTextEdit::textChanged, this, [this, m, &k] {
      const QString sarake = QLatin1String(k.sarake);
      const int leveys = rivi().leveys(sarake);
      const QString t = m->toPlainText();
      // Typing past the column's width is taken back; a longer stored text
      // is shown whole and left alone.
      if (leveys > 0 && t.size() > leveys && t.size() > rivi().teksti(sarake).size()) {
        const QSignalBlocker esto(m);
        m->setPlainText(rivi().teksti(sarake));
        m->moveCursor(QTextCursor::End);
        ui::beep();
        return;
      }
      muokattu(k, db::Value(t));
    });
  } else if (auto* b = qobject_cast<QCheckBox*>(w)) {
    // Uses clicked, which setChecked does not emit, so showing a row never writes false over a
    // Null.
    connect(b, &QCheckBox::clicked, this, [this, &k](bool p) { muokattu(k, db::Value(p)); });
  }
}

// Only changes the row in memory; storing happens elsewhere. The memo window is asked for with
// false and updated only when it exists and is visible, so typing in the memo field does not open
// it.
void tabKirjanpito::muokattu(const tKirjanpidonKentta& k, const db::Value& arvo) {
  const QString sarake = QLatin1String(k.sarake);
  rivi().aseta(sarake, arvo);
  if (sarake == QLatin1String("sMPanoEdVuosi")) {
    frmEdVuodenMuistiinpano* ed = frmEdVuodenMuistiinpano::ikkuna(false);
    if (ed && ed->isVisible()) ed->PaivitaMuistiinpano(arvo.toText());
  }
}

void tabKirjanpito::naytaKentta(const tKirjanpidonKentta& k) {
  QWidget* w = ohjaimet_.value(QString::fromLatin1(k.sarake).toLower());
  if (!w) return;
  // Showing a value is not an edit: with signals on, the text would be converted and written back
  // into the row.
  const QSignalBlocker esto(w);
  const db::Value arvo = rivi().arvo(QLatin1String(k.sarake));
  const QString teksti = arvo.isNull() ? QString() : kirjanpidonKentalle(k.laji, arvo.toText());
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    e->setText(teksti);
    e->setCursorPosition(0);
  } else if (auto* c = qobject_cast<QComboBox*>(w)) {
    c->setEditText(teksti);
  } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
    m->setPlainText(teksti);
  } else if (auto* b = qobject_cast<QCheckBox*>(w)) {
    // Null shows unticked and stays Null until clicked.
    b->setChecked(!arvo.isNull() && arvo.toBool());
  } else if (auto* l = qobject_cast<QLabel*>(w)) {
    l->setText(teksti);
  }
  w->setEnabled(rivi().onRivi());
}

void tabKirjanpito::naytaRivi() {
  for (const tKirjanpidonKentta& k : kirjanpidonKentat()) naytaKentta(k);
  naytaPTasaus();
  naytaLannoitustaso();
}

void tabKirjanpito::RefreshDataohjain() {
  try {
    // Storing comes before reading, or unsaved edits would be replaced by the file's values. If
    // storing throws, the reading is skipped and the edits stay in the row and on screen.
    rivi().tallenna();
    rivi().lueUudelleen();
    naytaRivi();
    ikkuna_.repaint();
  } catch (const std::exception&) {
    // Errors are ignored here.
  }
}

// A column without an entry in the field table is still written to the row; it just has no control
// of its own to refresh. The balancing marker and the level are such special cases, shown by
// several boxes or options together.
void tabKirjanpito::aseta(const QString& sarake, const db::Value& arvo) {
  const tKirjanpidonKentta* k = kirjanpidonKentta(sarake);
  rivi().aseta(sarake, arvo);
  if (k) naytaKentta(*k);
  if (sarake.compare(QLatin1String("sPTasaus"), Qt::CaseInsensitive) == 0) naytaPTasaus();
  if (sarake.compare(QLatin1String("sSuunnittelutapa"), Qt::CaseInsensitive) == 0)
    naytaLannoitustaso();
  // naytaKentta blocks the control's signals, so muokattu is called by hand to keep an open memo
  // window in step. It gets the value as the row now holds it, not arvo.
  if (k) muokattu(*k, rivi().arvo(sarake));
}

QString tabKirjanpito::kentta(const QString& sarake) const {
  return rivi().teksti(sarake);
}

bool tabKirjanpito::eventFilter(QObject* kohde, QEvent* e) {
  const tKirjanpidonKentta* k = kentat_.value(kohde);
  if (!k) return QObject::eventFilter(kohde, e);
  if (e->type() == QEvent::FocusIn && k->laji != Kirjanpitokentta::Vapaa) {
    // Selecting waits for the event loop, because the mouse press that gave the focus is handled
    // after this event and would clear the selection. With edit as the context, the call is
    // dropped if the control is destroyed first.
    if (auto* edit = qobject_cast<QLineEdit*>(kohde))
      QTimer::singleShot(0, edit, [edit] { ValitseTeksti(edit); });
  } else if (e->type() == QEvent::FocusOut) {
    const auto syy = static_cast<QFocusEvent*>(e)->reason();
    // Going over to another window (or a message box) is not leaving.
    if (syy != Qt::ActiveWindowFocusReason && syy != Qt::PopupFocusReason && !poistumassa_) {
      // The questions asked by poistuttu can move the focus and bring another FocusOut here; the
      // flag makes those nested ones pass without a second round. Exceptions end here, so the flag
      // is always cleared and none travels through Qt's event handling.
      poistumassa_ = true;
      try {
        poistuttu(*k);
      } catch (const std::exception&) {
      }
      poistumassa_ = false;
    }
  } else if (e->type() == QEvent::KeyPress && qobject_cast<QComboBox*>(kohde)) {
    // An editable combo box hands its keys straight to its line edit, past
    // the line edit's own filter.
    auto* c = static_cast<QComboBox*>(kohde);
    auto* ke = static_cast<QKeyEvent*>(e);
    const auto suodin = [this, k](const ui::FieldState& f, int key) {
      return kirjanpidonNappain(k->laji, f, key, rivi().leveys(QLatin1String(k->sarake)));
    };
    if (ke->matches(QKeySequence::Paste)) {
      ui::pasteFiltered(c->lineEdit(), suodin, QGuiApplication::clipboard()->text());
      return true;
    }
    // The filter knows Backspace as code 8. An answer of 0 refuses the key, and returning true
    // then swallows it.
    if (ke->key() == Qt::Key_Backspace) return suodin(ui::fieldState(c->lineEdit()), 8) == 0;
    const QString t = ke->text();
    // Keys without printable text and Ctrl combinations other than paste go on to the combo box's
    // own handling.
    if (!t.isEmpty() && t.at(0).isPrint() && !(ke->modifiers() & Qt::ControlModifier)) {
      ui::typeFiltered(c->lineEdit(), suodin, t);
      return true;
    }
  }
  return QObject::eventFilter(kohde, e);
}

// The tidied text is stored first, because the amount calculations read the row and not the
// control. The pair number is the end of the control's name: a name ending in _3 gives 3, the pair
// lannoite1KgHa and lannoite1KgYht.
void tabKirjanpito::poistuttu(const tKirjanpidonKentta& k) {
  const QString sarake = QLatin1String(k.sarake);
  const QString nyt = kentta(sarake);
  const QString uusi = poistuttavaTeksti(k.laji, nyt);
  if (uusi != nyt) aseta(sarake, db::Value(uusi));
  const QString nimi = QLatin1String(k.ohjain);
  if (k.laji == Kirjanpitokentta::KgHa)
    kokonaismaara(nimi.mid(nimi.lastIndexOf(u'_') + 1).toInt());
  else if (k.laji == Kirjanpitokentta::YhtKg)
    hehtaarimaara(nimi.mid(nimi.lastIndexOf(u'_') + 1).toInt());
  else if (k.laji == Kirjanpitokentta::Vuosi && !uusi.trimmed().isEmpty())
    OnkoKelvollinenVuosi(uusi, 1950, 2050, true);
}

double tabKirjanpito::lohkonAla() const {
  return gLohko.Pala;
}

namespace {

// The columns of the amount pairs txtKgHa(i) / txtYhtKg(i).
QString hehtaarisarake(int i) {
  // The index is the control's number: 0 and 1 are the varieties, 2 the manure, 3 to 6 the
  // fertilizers. yhteissarake must keep the same order, or a total would land in another product's
  // column. Other numbers give an empty name, on which the callers stop.
  const char* s[] = {"lajike1KgHa",   "lajike2KgHa",   "lantaM3Ha",    "lannoite1KgHa",
                     "lannoite2KgHa", "lannoite3KgHa", "lannoite4KgHa"};
  return i >= 0 && i < 7 ? QLatin1String(s[i]) : QString();
}
QString yhteissarake(int i) {
  const char* s[] = {"lajike1Yht",     "lajike2Yht",     "lantaM3Yht",    "lannoite1KgYht",
                     "lannoite2KgYht", "lannoite3KgYht", "lannoite4KgYht"};
  return i >= 0 && i < 7 ? QLatin1String(s[i]) : QString();
}
QString satoHaSarake(int i) {
  // Yield controls are numbered 4 to 7 for harvests 1 to 4, so 5 gives sato2KgHa.
  return QStringLiteral("sato%1KgHa").arg(i - 3);
}
QString satoYhtSarake(int i) {
  return QStringLiteral("sato%1KgYht").arg(i - 3);
}

}  // namespace

// Writing the total through aseta does not start hehtaarimaara, which runs only when the user
// leaves the total field, so the two calculations do not chase each other. The warning about too
// large a number comes only after a yes to the question.
void tabKirjanpito::kokonaismaara(int i) {
  const QString ha = hehtaarisarake(i), yht = yhteissarake(i);
  if (ha.isEmpty()) return;
  const tKokonaismaara t = kokonaismaaraHehtaarilta(lohkonAla(), kentta(ha), kentta(yht));
  if (!t.kysy || !ui::askYes(QStringLiteral("Lasketaanko kokonaismäärä?"))) return;
  if (t.liianSuuri)
    ui::warning(QStringLiteral("Luku on liian suuri."));
  else
    aseta(yht, db::Value(t.teksti));
}

void tabKirjanpito::hehtaarimaara(int i) {
  const QString ha = hehtaarisarake(i), yht = yhteissarake(i);
  if (ha.isEmpty()) return;
  const tHehtaarimaara t = hehtaarimaaraKokonaismaarasta(lohkonAla(), kentta(yht), kentta(ha));
  // Kirjoita writes without asking. Kysy would replace an amount already given, so No is the
  // default answer there; any other result leaves the field alone.
  if (t.toimi == Maaratoimi::Kirjoita ||
      (t.toimi == Maaratoimi::Kysy &&
       ui::askYes(QStringLiteral("Saako ha:lle annetun määrän muuttaa?"), ui::Ask().defaultNo())))
    aseta(ha, db::Value(t.teksti));
}

namespace {

// Writes the yield text at once or after the question.
bool kirjoitetaankoSato(const tSatolasku& t, const QString& kysymys) {
  // A message from the calculation overrides toimi: it is shown and nothing is written.
  if (!t.viesti.isEmpty()) {
    ui::information(t.viesti);
    return false;
  }
  return t.toimi == Maaratoimi::Kirjoita || (t.toimi == Maaratoimi::Kysy && ui::askYes(kysymys));
}

}  // namespace

void tabKirjanpito::cmdLaskeYhtSato_Click(int i) {
  const tSatolasku t = laskeYhtSato(lohkonAla(), kentta(satoHaSarake(i)), kentta(satoYhtSarake(i)));
  if (kirjoitetaankoSato(t, QStringLiteral("Poistetaanko entinen yhteismäärän merkintä?")))
    aseta(satoYhtSarake(i), db::Value(t.teksti));
}

void tabKirjanpito::cmdLaskeKeskisato_Click(int i) {
  const tSatolasku t =
      laskeKeskisato(lohkonAla(), kentta(satoYhtSarake(i)), kentta(satoHaSarake(i)));
  if (kirjoitetaankoSato(t, QStringLiteral("Poistetaanko entinen ha:lta merkintä?")))
    aseta(satoHaSarake(i), db::Value(t.teksti));
}

void tabKirjanpito::KlikkaaLaskeSato(std::int16_t iMoneskoSato) {
  if (iMoneskoSato < 1 || iMoneskoSato > 4) return;
  try {
    // Harvest 2 becomes control 5. The row is stored even when the calculation wrote nothing or
    // the user answered no; an exception skips the storing.
    cmdLaskeYhtSato_Click(iMoneskoSato + 3);
    rivi().tallenna();
  } catch (const std::exception&) {
    // Ends silently.
  }
}

void tabKirjanpito::cmdPvmLannoitteesta_Click() {
  const QString pvm = kentta(QStringLiteral("lan1Pvm"));
  // kopioiLannoituksenPaivamaara picks the columns that take the date from the tillage and variety
  // fields; the list may be empty, with only a message to show.
  const tPaivamaaranKopio k = kopioiLannoituksenPaivamaara(
      pvm, kentta(QStringLiteral("kylvomuokkaus")), kentta(QStringLiteral("lajike1")),
      kentta(QStringLiteral("lajike2")));
  for (const QString& s : k.sarakkeet) aseta(s, db::Value(pvm));
  if (!k.viesti.isEmpty()) ui::information(k.viesti);
}

void tabKirjanpito::cmdLantaSyksylla_Click() {
  if (!rivi().onRivi()) return;
  QString merkinta;
  if (frmSyksynLanta::SyksynLanta(merkinta))
    aseta(QStringLiteral("sSyksynLanta"), db::Value(syksynLantaRivilla(merkinta)));
}

void tabKirjanpito::NaytaSuunnitelmanSelitteet(std::int32_t keyLohko) {
  std::pair<QString, QString> s;
  try {
    s = suunnitelmanSelitteet(suunniteltuLohko(gYhteenvedot, keyLohko));
  } catch (const std::exception&) {
    // The pair is replaced as a whole, so a failed lookup leaves no texts of the previous parcel
    // on the labels.
    s = {QStringLiteral("?"), QStringLiteral("?")};
  }
  lblKylvoSelite_->setText(s.first);
  lblLanSuSelite_->setText(s.second);
  lblLanSuSelite_->setToolTip(s.second);
}

void tabKirjanpito::NaytaEdVuodenMuistiinpano(bool vbAsetaFocus) {
  try {
    QString lanta;
    if (gLohko.keyLohko != 0) {
      const QString polku = gSuunnitelmaikkuna.pubDBPolku;
      const QString vuosi = LueSuunnitteluvuosi(polku);
      frmSyyslannat& syyslannat = frmSyyslannat::lomake();
      // The autumn manure rows are built only if they have not been read yet; the lookup below
      // needs them.
      if (!syyslannat.OnkoSyyslantarivitLuettu()) syyslannat.MuodostaSyyslantarivit(polku, vuosi);
      // Without a note, or without an open parcel, the memo window gets an empty manure text and
      // still opens with the row's memo.
      if (!syyslannat.OnkoPeruslohkollaLantamerkinta(gLohko.perLohTunnus, vuosi, &lanta))
        lanta.clear();
    }
    frmEdVuodenMuistiinpano::ikkuna(true)->AsetaIkkuna(
        lanta, kentta(QStringLiteral("sMPanoEdVuosi")), vbAsetaFocus);
  } catch (const Error& e) {
    NaytaVirhe(QStringLiteral("Avaa muistiinpanoikkuna"), e);
  }
}

}  // namespace ralvo
