// SPDX-License-Identifier: MIT
#pragma once
// The shell of the four crop planning windows (Viljat, frmMuut, frmNurmet,
// frmMarjat): one window per kind, made hidden on first need, only hidden
// between uses and dropped when the plan closes; the plan window's settings
// taken into the window's state before every use; the caption; OK and
// Peruuta closing the window; the close box refused while it is shown.
//
// CropWindowBase holds what needs no state type. CropWindowShell adds the
// window of its kind, its hooks and its state, and runs a step of the core
// on the state before showing the result. A window's constructor builds and
// connects its controls, then sizes itself (keskita) and shows its state.
//
// Where a new control goes:
// - only one window has it: in that window (Viljat, frmMuut …), its value in
//   the window's state and its step in the group's core;
// - two or more windows build it alike: a maker or wiring here, in
//   CropWindowBase when it needs no state, in CropWindowShell when it reads
//   or steps the state (Tila), the hooks (Kytkennat) or the window's own
//   members (Ikkuna);
// - the plan window sets or reads it: a member or function of
//   CropPlanningWindow (cropforms/frame/CropPlanningWindow.h), which every
//   window implements and the plan window alone sees.

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <type_traits>
#include <utility>

#include "cropforms/frame/CropPlanningWindow.h"
#include "cropforms/frame/forms/HiljainenAsetus.h"
#include "platform/text/Number.h"

class QComboBox;
class QEvent;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSize;

namespace ralvo {

class ViljavuusKuvarivi;

class CropWindowBase : public QDialog, public CropPlanningWindow {
 public:
  // ---- CropPlanningWindow
  // The settings taken, the state shown, then modal; hidden afterwards.
  void naytaModaalisena() override;
  QString otsikko() const override;
  void asetaOtsikko(const QString& otsikko) override;
  void asetaLannanKorostus(bool nakyvissa) override;

  // Writes every control from the state.
  virtual void paivita() = 0;
  // Peruuta: closed as cancelled, and the stocks recomputed.
  void Peruuta_Click();

  // The autumn-manure highlight.
  QLabel* shaKorostaLanta = nullptr;
  // The parcel's class pictures, set by every reset and fill.
  ViljavuusKuvarivi* imgKuvakkeet = nullptr;
  // The manure row's buttons Lisää, Poista, Näytä and "Syys ?".
  QPushButton *cmdLisaaLanta = nullptr, *cmdPoistaLanta = nullptr, *cmdNaytaLanta = nullptr;
  QPushButton* cmdSyyslanta = nullptr;
  QPushButton *OK = nullptr, *Peruuta = nullptr;

 protected:
  // The window's object name and its first caption; modal.
  CropWindowBase(const QString& nimi, const QString& otsikko);
  // Takes the plan window's settings into the state.
  virtual void otaAsetukset() = 0;
  // The window as large as its controls, at most the screen (its frame
  // scrolls beyond), centred over the window it works on.
  void keskita();
  // OK (hyvaksytty) or Peruuta: gLomakeHyvaksytty, the parcel's allowed
  // fertilizers put back, the window hidden. OK first stores the plan
  // (tallennaHyvaksytty) and leaves the window open when that fails.
  void sulje(bool hyvaksytty);
  // Escape does what Peruuta does.
  void reject() override;
  // Only the program closes the window (on OK, Peruuta, or when the plan
  // closes).
  void closeEvent(QCloseEvent* e) override;

  // ---- the controls the cereal and other-crops windows build alike, each
  // named as the code knows it
  // A value caption "0", right-aligned.
  static QLabel* arvo(const QString& nimi);
  // A number box "0", right-aligned, its focus events filtered by the window.
  QLineEdit* laatikko(const QString& nimi);
  // A box of last year's corrections: it shows a zero as the window writes
  // one ("+0"), so a stored plan's zero reads as a planned one does.
  QLineEdit* korjauslaatikko(const QString& nimi);
  static QCheckBox* ruutu(const QString& nimi, const QString& teksti);
  // Never the dialog's default button.
  static QPushButton* painike(const QString& nimi, const QString& teksti);
  // The crop list of the given crops, and the previous-crop list.
  static QListWidget* kasvilista(const QString& nimi, const QStringList& kasvit);
  static QComboBox* esikasvilista(const QString& nimi);
  // A row of the value table: the heading in column 0, the recommendation's
  // N, P, K and a fourth cell from column 1, the limit column's from column
  // 5; a null cell stays empty.
  static void lisaaArvorivi(QGridLayout* g, int rivi, const QString& otsikko,
                            std::array<QWidget*, 4> suositus, std::array<QWidget*, 3> raja);
  // "Lanta:", the manures' caption (wrapping), the autumn-manure highlight
  // and the manure buttons.
  QHBoxLayout* luoLantarivi(QLabel* lannat);
  // The options "Aseta lannoitehaku ymp. rajan mukaiseksi" and the manure P
  // exception under its caption, then the window's own boxes.
  QHBoxLayout* luoValintarivi(QCheckBox*& vaihdaYmp, QCheckBox*& salliLannanP,
                              const QString& salliTeksti, std::initializer_list<QCheckBox*> muut);
  // The manure-P exception's box: its caption, enabled as the rule allows,
  // and marked with its tip when the flag has no effect.
  static void naytaPoikkeusruutu(QCheckBox* ruutu, const QString& otsikko, bool kaytossa,
                                 bool ilmanVaikutusta);
  // The menu bar and the frame above OK and Peruuta, which are made here.
  void luoRunko(QMenuBar* valikko, QWidget* kehys);

  // ---- wiring
  // A crop or previous crop chosen (never the empty choice -1).
  void kytkeKasvit(QListWidget* kasvit, std::function<void(int)> kasvi, QComboBox* esikasvit,
                   std::function<void(int)> esikasvi);
  // Last year's and next year's correction boxes: selected on entry, their
  // keys filtered (last year's take four characters).
  void kytkeKorjauslaatikot(std::initializer_list<QLineEdit*> edVuoden, QLineEdit* seurVuoden);
  // The manure buttons: Lisää and Poista run lisaa and poista, Näytä shows
  // the manures through nayta, "Syys ?" the parcel's autumn manure through
  // syyslanta; a hook unset when clicked does nothing.
  void kytkeLantapainikkeet(std::function<void()> lisaa, std::function<void()> poista,
                            const std::function<void(QWidget*)>& nayta,
                            const std::function<void(const QString&)>& syyslanta);
  // OK runs ok, Peruuta closes the window as cancelled.
  void kytkeOkJaPeruuta(std::function<void()> ok);
  // The menu entry mnuOhje opens the help page.
  void kytkeOhje(int ohje);
  // A picture pressed is framed until released: the picture with
  // vapautettu telling a release, or null for any other event.
  static QLabel* painettuKuva(QObject* kohde, QEvent* e, bool& vapautettu);

  // ---- the windows planned by application (grassland, berries)
  // The focus of their boxes: a box entered has its text selected; leaving
  // one of last year's correction boxes (the support rule's N and P, then K)
  // checks it within 300 and hands its index 0..2 and value to muuttui. Yes
  // when the box left is next year's K and within 300.
  static bool korjauslaatikonFokus(QObject* kohde, QEvent* e,
                                   const std::array<QLineEdit*, 3>& edVuoden,
                                   QLineEdit* seurVuodenK,
                                   const std::function<void(int, int)>& muuttui);
  // The question mark "?" over column i + 1, named imgKysymysmerkki_i.
  QLabel* luoKysymysmerkki(int i);
  // A narrow box of their columns, parented at once.
  QLineEdit* kapeaLaatikko(const QString& nimi);
  // Their manure buttons, parented at once.
  void luoLantapainikkeet();
  // A mouse button released.
  static bool vapautettu(QEvent* e);

  bool suljetaan_ = false;
};

template <class Ikkuna, class Tila, class Kytkennat>
class CropWindowShell : public CropWindowBase {
 public:
  // The hooks that stand for the dialogs other parts of the program build.
  static Kytkennat& kytkennat() {
    static Kytkennat k;
    return k;
  }
  // The window, made on first need.
  static Ikkuna& lomake() {
    if (!ikkuna()) ikkuna() = new Ikkuna();
    return *ikkuna();
  }
  // The window when it has been made, else null.
  static Ikkuna* ladattu() { return ikkuna(); }
  // Drops the window (the plan closes).
  static void pura() {
    if (Ikkuna* f = ikkuna()) {
      f->suljetaan_ = true;
      delete f;
    }
  }

  // The window's state; after changing it from outside call paivita().
  Tila& tila() { return t_; }
  std::int16_t chkSiirtyvaKonNolla() const override { return t_.chkSiirtyvaKonNolla ? 1 : 0; }

 protected:
  using CropWindowBase::CropWindowBase;

  void otaAsetukset() override {
    KopioiAsetukset(static_cast<const CropPlanningWindow&>(*this), t_);
  }

  // A step of the core on the state, then the state shown; the step's
  // answer.
  template <class R, class... P, class... A>
  R laske(R (*ydin)(Tila&, P...), A&&... a) {
    if constexpr (std::is_void_v<R>) {
      ydin(t_, std::forward<A>(a)...);
      paivita();
    } else {
      R r = ydin(t_, std::forward<A>(a)...);
      paivita();
      return r;
    }
  }

  // The manure buttons with the window's handlers and hooks.
  void kytkeLantapainikkeet() {
    Ikkuna& w = static_cast<Ikkuna&>(*this);
    CropWindowBase::kytkeLantapainikkeet([&w] { w.cmdLisaaLanta_Click(); },
                                         [&w] { w.cmdPoistaLanta_Click(); },
                                         kytkennat().naytaLannat, kytkennat().naytaSyyslanta);
  }
  // OK with the window's handler.
  void kytkeOkJaPeruuta() {
    Ikkuna& w = static_cast<Ikkuna&>(*this);
    CropWindowBase::kytkeOkJaPeruuta([&w] { w.OK_Click(); });
  }
  // The boxes the cereal and other-crops windows share (the options, the
  // carried-over K, the fertilizers, trace elements and seed), from the
  // state.
  void naytaYhteisetRuudut() {
    Ikkuna& w = static_cast<Ikkuna&>(*this);
    const std::pair<QCheckBox*, bool> ruudut[] = {
        {w.chkYmpP, t_.chkYmpP},
        {w.chkVaihdaYmp, t_.chkVaihdaYmp},
        {w.chkSiirtyvaKonNollaBox, t_.chkSiirtyvaKonNolla},
        {w.chkSalli15kgLannanP, t_.lannanPPoikkeus},
        {w.chkLannoite, t_.chkLannoite},
        {w.chk2Lannoite, t_.chk2Lannoite},
        {w.chkHivenet, t_.chkHivenet},
        {w.chkSiemen, t_.chkSiemen}};
    for (const auto& [ruutu, ruksi] : ruudut) asetaHiljaa(ruutu, ruksi);
  }

  // ---- the windows planned by application (grassland, berries)
  // The manure use dialog for the request of an application; when it is
  // accepted lisatty runs on the state.
  template <class Pyynto>
  void lisaaLanta(const Pyynto& pyynto, void (*lisatty)(Tila&)) {
    if (pyynto.levityskerta == 0) return;
    if (!kytkennat().avaaLantalomake(this, pyynto)) return;
    laske(lisatty);
  }
  // The manure removal dialog; when it removed an entry poistettu runs on
  // the state.
  void poistaLanta(void (*poistettu)(Tila&)) {
    if (!kytkennat().poistaLanta || !kytkennat().poistaLanta(this)) return;
    laske(poistettu);
  }
  // A question mark over the P or K column released: the window's
  // explanation of that column. Yes when the event was one.
  bool kysymysmerkkiVapautettu(QObject* kohde, QEvent* e) {
    Ikkuna& w = static_cast<Ikkuna&>(*this);
    for (int i = 0; i < 2; ++i)
      if (kohde == w.imgKysymysmerkki[size_t(i)] && vapautettu(e)) {
        w.imgKysymysmerkki_Click(i);
        return true;
      }
    return false;
  }

  // A box's tick runs a step of the core with it.
  void kytkeRuutu(QCheckBox* ruutu, void (*ydin)(Tila&, bool)) {
    connect(ruutu, &QCheckBox::clicked, this, [this, ydin](bool ruksi) { laske(ydin, ruksi); });
  }
  // The window's menu bar, opened by the zone and soil-group menus, their
  // entries checkable and named <alueenNimi>_i and mnuMaalajiryhma_i; entry i
  // runs its menu's step with i.
  QMenuBar* luoAlueJaMaalaji(std::array<QAction*, 3>& alue, void (*alueValittu)(Tila&, int),
                             std::array<QAction*, 3>& maalaji, void (*maalajiValittu)(Tila&, int),
                             const QString& alueenNimi = QStringLiteral("mnuAlue")) {
    auto* valikko = new QMenuBar(this);
    QMenu* alueet = valikko->addMenu(QStringLiteral("&Alue"));
    alueet->setObjectName(alueenNimi);
    QMenu* maat = valikko->addMenu(QStringLiteral("&Maalajiryhmä"));
    maat->setObjectName(QStringLiteral("mnuMaalajiryhma"));
    const char* const alueTekstit[] = {"&E-Suomi", "&K-Suomi", "&P-Suomi"};
    const char* const maaTekstit[] = {"&Savimaat", "&Karkeat kiv.maat", "&Eloperäiset"};
    const auto indeksi = [](const QString& nimi, int i) {
      return nimi + QLatin1Char('_') + QString::number(i);
    };
    for (int i = 0; i < 3; ++i) {
      alue[size_t(i)] = alueet->addAction(QString::fromUtf8(alueTekstit[i]));
      alue[size_t(i)]->setObjectName(indeksi(alueenNimi, i));
      alue[size_t(i)]->setCheckable(true);
      maalaji[size_t(i)] = maat->addAction(QString::fromUtf8(maaTekstit[i]));
      maalaji[size_t(i)]->setObjectName(indeksi(maat->objectName(), i));
      maalaji[size_t(i)]->setCheckable(true);
      connect(alue[size_t(i)], &QAction::triggered, this,
              [this, alueValittu, i] { laske(alueValittu, i); });
      connect(maalaji[size_t(i)], &QAction::triggered, this,
              [this, maalajiValittu, i] { laske(maalajiValittu, i); });
    }
    return valikko;
  }

  // The controls named (buttons, boxes or menu entries) run the hooks of
  // the same names in komennot, then show the state; a control whose hook
  // is unset is disabled.
  void kytkeNimetyt(const QHash<QString, std::function<void(Ikkuna&)>>& komennot,
                    const QStringList& nimet) {
    Ikkuna& ikkuna = static_cast<Ikkuna&>(*this);
    for (const QString& nimi : nimet) {
      const auto komento = komennot.value(nimi);
      const auto aja = [&ikkuna, komento] {
        komento(ikkuna);
        ikkuna.paivita();
      };
      if (auto* painike = findChild<QAbstractButton*>(nimi)) {
        painike->setEnabled(bool(komento));
        if (komento) connect(painike, &QAbstractButton::clicked, this, aja);
      } else if (auto* toiminto = findChild<QAction*>(nimi)) {
        toiminto->setEnabled(bool(komento));
        if (komento) connect(toiminto, &QAction::triggered, this, aja);
      } else {
        // A name without a control is a wiring fault: the command would
        // silently never run. The window tests fail on this message.
        qCritical("kytkeNimetyt: no control named %s", qPrintable(nimi));
        Q_ASSERT_X(false, "kytkeNimetyt", "a name without a control");
      }
    }
  }

  Tila t_;

 private:
  static QPointer<Ikkuna>& ikkuna() {
    static QPointer<Ikkuna> f;
    return f;
  }
};

// Last year's corrections of the windows planned by application (grassland,
// berries) by their boxes' names: "txtEdVuodenEuKorjaus_0/1" N and P of the
// support rule, "txtEdVuodenKorjaus_0..2" N, P and K; false for another box.
template <class Tila>
bool asetaEdVuodenKorjaus(Tila& t, const QString& ohjain, int arvo) {
  if (ohjain == u"txtEdVuodenEuKorjaus_0" || ohjain == u"txtEdVuodenEuKorjaus_1")
    t.txtEdVuodenEuKorjaus[ohjain.endsWith(u'1') ? 1 : 0] = arvo;
  else if (ohjain.startsWith(u"txtEdVuodenKorjaus_"))
    t.txtEdVuodenKorjaus[size_t(std::clamp(int(text::val(ohjain.mid(19))), 0, 2))] = arvo;
  else
    return false;
  return true;
}

// The tags of "txtEdVuodenKorjaus_0" and "_1": the real N and P balances.
template <class Tila>
void asetaEdVuodenKorjauksenTagi(Tila& t, const QString& ohjain, const QString& tagi) {
  if (ohjain == u"txtEdVuodenKorjaus_0") t.edVuodenKorjausTagi[0] = tagi;
  if (ohjain == u"txtEdVuodenKorjaus_1") t.edVuodenKorjausTagi[1] = tagi;
}

}  // namespace ralvo
