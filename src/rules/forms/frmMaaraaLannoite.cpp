// SPDX-License-Identifier: MIT
#include "rules/forms/frmMaaraaLannoite.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "frame/PERUS.h"
#include "frame/forms/Calculator.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/PERUS_ohje.h"
#include "frame/forms/ProgramInfo.h"
#include "plandb/tLannoite.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"
#include "platform/ui/forms/KeyFilterEdit.h"
#include "platform/ui/forms/SelectOnEntry.h"

namespace ralvo {

namespace {

// Asks for a spring fertilizer and its amount and, when syysvilja_ is set, for an autumn pair as
// well. NaytaMaaraaLannoite builds the dialog, preselects, runs it modally and returns vastaus_,
// or nothing when it is rejected. In each column a new fertilizer zeroes the amount, and a new
// amount recomputes the N, P and K labels. A place in either combo box equals the index in
// gLannoitteet, which the calculation and the answer both rely on. Leaving a field with a large
// amount asks for confirmation, and cmdOK_Click checks the entries before it fills vastaus_.
QPointer<frmMaaraaLannoite>& maaraaLannoiteAuki() {
  static QPointer<frmMaaraaLannoite> f;
  return f;
}

// Serves both as the field's maximum length and in the key filter, so an amount typed in digits is
// at most 9999.
constexpr int kMaaranPituus = 4;

}  // namespace

// The lists can be filled only after luoOhjaimet has made them. The dialog registers itself last,
// so ruudulla cannot find one that is half built.
frmMaaraaLannoite::frmMaaraaLannoite(QWidget* omistaja, bool syysvilja)
    : QDialog(omistaja), syysvilja_(syysvilja) {
  setObjectName(QStringLiteral("frmMaaraaLannoite"));
  setWindowTitle(QStringLiteral("Määrää lannoite"));
  luoOhjaimet();
  annaOhjelmanKuvake(this);
  taytaListat();
  maaraaLannoiteAuki() = this;
}

frmMaaraaLannoite::~frmMaaraaLannoite() = default;

void frmMaaraaLannoite::luoOhjaimet() {
  // Builds either column; syys picks the names, the labels and the members. The members are
  // assigned at the end, after the connections, which works because nothing changes the list or
  // the field in between. The handlers capture syys and look the members up when they run.
  const auto sarake = [this](QWidget* kehys, bool syys) {
    auto* g = new QGridLayout(kehys);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(
        new QLabel(syys ? QStringLiteral("Syyslannoite") : QStringLiteral("Kevätlannoite"), kehys),
        0, 0, 1, 3);
    auto* lista = new QComboBox(kehys);
    lista->setObjectName(syys ? QStringLiteral("lstSyyslannoite")
                              : QStringLiteral("lstKevatlannoite"));
    lista->setMinimumContentsLength(30);
    g->addWidget(lista, 1, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("kg/ha"), kehys), 2, 0);
    auto* maara = new QLineEdit(kehys);
    maara->setObjectName(syys ? QStringLiteral("txtSyysmaara") : QStringLiteral("txtKevatmaara"));
    maara->setMaxLength(kMaaranPituus);
    // Returning 0 drops a key that SalliNumerot refuses; an accepted one must still pass the
    // length limit.
    ui::installKeyFilter(maara, [](const ui::FieldState& f, int key) {
      return SalliNumerot(key) ? RajoitaPituus(f, key, kMaaranPituus) : 0;
    });
    valitseTullessa(maara);
    // Lets eventFilter see the field lose the focus, which starts the check of large amounts.
    maara->installEventFilter(this);
    g->addWidget(maara, 2, 1);
    std::array<QLabel*, 3>& saannit = syys ? lblSyyssaanti : lblKevatsaanti;
    const char* ravinteet[] = {"N", "P", "K"};
    for (int i = 0; i < 3; ++i) {
      g->addWidget(new QLabel(QLatin1String(ravinteet[i]), kehys), 3, i);
      auto* l = new QLabel(QStringLiteral("0"), kehys);
      l->setObjectName(
          QStringLiteral("%1_%2")
              .arg(syys ? QLatin1String("lblSyyssaanti") : QLatin1String("lblKevatsaanti"))
              .arg(i));
      saannit[std::size_t(i)] = l;
      g->addWidget(l, 4, i);
    }
    // The calculator's transfer sets these too: both ways end in the handlers.
    connect(lista, &QComboBox::currentIndexChanged, this,
            [this, syys] { lstLannoite_Click(syys); });
    connect(maara, &QLineEdit::textChanged, this, [this, syys] { txtMaara_Change(syys); });
    (syys ? lstSyyslannoite : lstKevatlannoite) = lista;
    (syys ? txtSyysmaara : txtKevatmaara) = maara;
  };
  auto* kevat = new QWidget(this);
  sarake(kevat, false);
  // The autumn controls share one frame, so that the whole column can be hidden at once.
  fraSyys = new QWidget(this);
  fraSyys->setObjectName(QStringLiteral("fraSyys"));
  sarake(fraSyys, true);

  cmdOK = uusiPainike(this, "cmdOK", QStringLiteral("Hyväksy"), Painikekuva::OK);
  cmdPeruuta = uusiPainike(this, "cmdPeruuta", QStringLiteral("Hylkää"), Painikekuva::Hylkaa);
  cmdOhje = uusiPainike(this, "cmdOhje", QStringLiteral("Ohje"), Painikekuva::Ohje);
  cmdLaskin = uusiPainike(this, "cmdLaskin", QStringLiteral("Laskin"));
  for (QPushButton* p : {cmdOK, cmdPeruuta, cmdOhje, cmdLaskin}) p->setAutoDefault(false);
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdPeruuta, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdOhje, &QPushButton::clicked, this, [this] { NaytaOhje(this, kOhje); });
  connect(cmdLaskin, &QPushButton::clicked, this, [this] { Calculator::nayta(this); });

  auto* sarakkeet = new QHBoxLayout;
  sarakkeet->addWidget(kevat);
  sarakkeet->addWidget(fraSyys);
  auto* painikkeet = new QHBoxLayout;
  painikkeet->addWidget(cmdLaskin);
  painikkeet->addStretch();
  for (QPushButton* p : {cmdOK, cmdPeruuta, cmdOhje}) painikkeet->addWidget(p);
  painikkeet->addStretch();
  auto* asettelu = new QVBoxLayout(this);
  asettelu->addLayout(sarakkeet);
  asettelu->addLayout(painikkeet);
}

void frmMaaraaLannoite::taytaListat() {
  for (QComboBox* lista : {lstKevatlannoite, lstSyyslannoite}) {
    // The first item added to an empty combo box becomes current and would run lstLannoite_Click.
    const QSignalBlocker esto(lista);
    lista->clear();
    // The dash takes place 0, so the catalogue entries keep their own numbers: gLannoitteet[3]
    // stands at place 3.
    lista->addItem(QStringLiteral("-"));
    for (std::size_t i = 1; i < gLannoitteet.size(); ++i)
      lista->addItem(gLannoitteet[i].nimi.trimmed() + u' ' + QString(gLannoitteet[i].NPK));
  }
}

// The pointer is set from construction on, so visibility decides whether the dialog counts as
// being on the screen.
frmMaaraaLannoite* frmMaaraaLannoite::ruudulla() {
  frmMaaraaLannoite* f = maaraaLannoiteAuki();
  return f && f->isVisible() ? f : nullptr;
}

std::optional<tMaaratytLannoitteet> frmMaaraaLannoite::NaytaMaaraaLannoite(
    bool pOnkoSyysvilja, std::optional<tMaaraaEsivalinta> esivalinta, QWidget* omistaja) {
  // Without a given owner the dialog goes on top of the active modal window, or has no parent when
  // there is none.
  frmMaaraaLannoite f(omistaja ? omistaja : QApplication::activeModalWidget(), pOnkoSyysvilja);
  f.esivalitse(esivalinta);
  for (QWidget* w :
       {static_cast<QWidget*>(f.lstSyyslannoite), static_cast<QWidget*>(f.txtSyysmaara)})
    w->setEnabled(pOnkoSyysvilja);
  // One column: the autumn column is left out of the window.
  f.fraSyys->setVisible(pOnkoSyysvilja);
  // Set here because cmdOK_Click fills only the indexes and the amounts.
  f.vastaus_.pubSyysvilja = pOnkoSyysvilja ? -1 : 0;
  // The size is fitted after the autumn column is shown or hidden, and the centring needs the
  // final size.
  f.adjustSize();
  KeskitaLomake(&f);
  if (f.exec() != QDialog::Accepted) return std::nullopt;
  return f.vastaus_;
}

void frmMaaraaLannoite::esivalitse(const std::optional<tMaaraaEsivalinta>& e) {
  if (!e) {
    valitse(false, 0);
    valitse(true, 0);
    return;
  }
  // Both lists are filled alike, so the spring list's count serves for the autumn place too.
  const auto kelpaa = [this](int paikka) {
    return paikka >= 0 && paikka < lstKevatlannoite->count();
  };
  // The first preselection belongs to autumn when syysvilja_ is set and otherwise to spring.
  // Values 3 and 5 give autumn 3 and spring 5 with it, but spring 3 and autumn 0 without it.
  const int kevat = syysvilja_ ? e->viValitunInd2 : e->viValitunInd1;
  const int syys = syysvilja_ ? e->viValitunInd1 : 0;
  // One place out of range drops the whole preselection, and both columns start from the dash.
  if (!kelpaa(kevat) || !kelpaa(syys)) {
    valitse(false, 0);
    valitse(true, 0);
    return;
  }
  // Choosing writes 0 into the amount: the preselected amounts come after.
  valitse(false, kevat);
  valitse(true, syys);
  if (syysvilja_) {
    // A column left at the dash keeps the 0 that valitse wrote.
    if (e->viValitunInd1 > 0) asetaMaara(true, e->viValitunKg1);
    if (e->viValitunInd2 > 0) asetaMaara(false, e->viValitunKg2);
  } else {
    asetaMaara(false, e->viValitunKg1);
  }
}

// The signal is blocked and the handler called by hand, so the amount is zeroed exactly once, even
// when paikka is already current and Qt would emit nothing.
void frmMaaraaLannoite::valitse(bool syys, int paikka) {
  QComboBox* lista = syys ? lstSyyslannoite : lstKevatlannoite;
  {
    const QSignalBlocker esto(lista);
    lista->setCurrentIndex(paikka);
  }
  lstLannoite_Click(syys);
}

// Works as valitse does: the labels are recomputed once, even when the field already holds the
// same text.
void frmMaaraaLannoite::asetaMaara(bool syys, std::int16_t kg) {
  QLineEdit* maara = syys ? txtSyysmaara : txtKevatmaara;
  {
    const QSignalBlocker esto(maara);
    maara->setText(QString::number(kg));
  }
  txtMaara_Change(syys);
}

// An amount belongs to the fertilizer it was typed for, so a new choice discards it. The field's
// signal is blocked, hence the labels are zeroed here directly.
void frmMaaraaLannoite::lstLannoite_Click(bool syys) {
  QLineEdit* maara = syys ? txtSyysmaara : txtKevatmaara;
  {
    const QSignalBlocker esto(maara);
    maara->setText(QStringLiteral("0"));
  }
  for (QLabel* l : syys ? lblSyyssaanti : lblKevatsaanti) l->setText(QStringLiteral("0"));
}

void frmMaaraaLannoite::txtMaara_Change(bool syys) {
  const int paikka = (syys ? lstSyyslannoite : lstKevatlannoite)->currentIndex();
  const std::array<QLabel*, 3>& saannit = syys ? lblSyyssaanti : lblKevatsaanti;
  // Covers the dash and a combo box without a choice. The upper bound matters if the catalogue has
  // become shorter since the lists were filled.
  if (paikka <= 0 || std::size_t(paikka) >= gLannoitteet.size()) {
    for (QLabel* l : saannit) l->setText(QStringLiteral("0"));
    return;
  }
  const tLannoite& f = gLannoitteet[std::size_t(paikka)];
  // The amount as typed, the contents as the catalogue shows them.
  const double maara = text::val((syys ? txtSyysmaara : txtKevatmaara)->text());
  const std::array<float, 3> pitoisuus{f.n, f.p, f.k};
  // The contents are percentages, so 400 kg/ha of a fertilizer with 27.5 % N shows 110 under N.
  for (std::size_t i = 0; i < 3; ++i)
    saannit[i]->setText(QString::number(
        static_cast<long long>(text::roundFigure(maara * text::shownDecimal(pitoisuus[i]) / 100))));
}

void frmMaaraaLannoite::txtMaara_LostFocus(bool syys, QWidget* minne) {
  // Whoever is leaving to cancel is not asked about the amount.
  if (minne == cmdPeruuta) return;
  if (!syys && !isActiveWindow()) return;
  QLineEdit* maara = syys ? txtSyysmaara : txtKevatmaara;
  // An amount of exactly kSuuriMaara still passes without a question.
  if (text::val(maara->text()) <= kSuuriMaara) return;
  const int vastaus =
      ui::question(QStringLiteral("Onko lannoitemäärä oikein?"), ui::Buttons::YesNo);
  if (vastaus == ui::No) {
    maara->setFocus();
    return;
  }
  // The focus leaves the field before the button reports its click, and the question comes in
  // between. A Yes therefore carries the acceptance out from here.
  if (minne == cmdOK) cmdOK_Click();
}

bool frmMaaraaLannoite::eventFilter(QObject* kohde, QEvent* e) {
  if (e->type() == QEvent::FocusOut && (kohde == txtKevatmaara || kohde == txtSyysmaara)) {
    // Another window taking the focus (a message box) is no leaving.
    const Qt::FocusReason syy = static_cast<QFocusEvent*>(e)->reason();
    // Qt has already moved focusWidget when FocusOut arrives, so it names the widget being
    // entered. The visibility test keeps the question away while the dialog is closing.
    if (syy != Qt::ActiveWindowFocusReason && syy != Qt::PopupFocusReason && isVisible())
      txtMaara_LostFocus(kohde == txtSyysmaara, QApplication::focusWidget());
  }
  return QDialog::eventFilter(kohde, e);
}

bool frmMaaraaLannoite::event(QEvent* e) {
  if (e->type() == QEvent::WindowDeactivate) {
    const QWidget* uusi = QApplication::activeWindow();
    // Remembers that a message box took over. Without this, answering No about the autumn amount
    // would end with the focus in the spring field once the dialog is active again.
    viestiAktiivinen_ = uusi && uusi->inherits("QMessageBox");
  }
  const bool kasitelty = QDialog::event(e);
  // Coming back (from the calculator or another window) with a fertilizer
  // chosen: the amount is typed next.
  if (e->type() == QEvent::WindowActivate) {
    if (!viestiAktiivinen_ && lstKevatlannoite->currentIndex() > 0) txtKevatmaara->setFocus();
    // The mark holds for one return only; the next deactivation sets it anew.
    viestiAktiivinen_ = false;
  }
  return kasitelty;
}

void frmMaaraaLannoite::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A preselected spring fertilizer lets the user start with the amount.
  if (lstKevatlannoite->currentIndex() > 0) txtKevatmaara->setFocus();
}

bool frmMaaraaLannoite::tarkista() {
  struct Tarkistus {
    bool virhe;
    const char* viesti;
    QWidget* kohde;
  };
  // The order decides which message comes first: both fertilizers before both amounts. The autumn
  // entries cannot fail when syysvilja_ is false.
  const Tarkistus tarkistukset[] = {
      {lstKevatlannoite->currentIndex() <= 0, "Valitse lannoite listasta.", lstKevatlannoite},
      {syysvilja_ && lstSyyslannoite->currentIndex() <= 0, "Valitse syyslannoite listasta",
       lstSyyslannoite},
      {text::val(txtKevatmaara->text()) == 0, "Anna lannoitteen määrä.", txtKevatmaara},
      {syysvilja_ && text::val(txtSyysmaara->text()) == 0, "Anna syyslannoitteen määrä.",
       txtSyysmaara},
  };
  for (const Tarkistus& t : tarkistukset) {
    if (!t.virhe) continue;
    // The messages are narrow literals with letters outside ASCII, so they are decoded as UTF-8.
    ui::warning(QString::fromUtf8(t.viesti));
    if (t.kohde->isVisible()) t.kohde->setFocus();
    // Only the first failure is shown; the next one appears on the next attempt.
    return false;
  }
  return true;
}

void frmMaaraaLannoite::cmdOK_Click() {
  if (!tarkista()) return;
  // The places are stored as they are, being catalogue indexes already; tarkista has refused place
  // 0 for each column in use.
  vastaus_.pubKevatlanInd = std::int16_t(lstKevatlannoite->currentIndex());
  vastaus_.pubSyyslanInd = std::int16_t(lstSyyslannoite->currentIndex());
  vastaus_.pubKevatKg = text::cint(text::val(txtKevatmaara->text()));
  vastaus_.pubSyysKg = text::cint(text::val(txtSyysmaara->text()));
  // The answer must be complete before this, because NaytaMaaraaLannoite returns vastaus_ as soon
  // as exec ends.
  accept();
}

}  // namespace ralvo
