// SPDX-License-Identifier: MIT
#pragma once
// The start window: the list of plans made so far (the plan registry) and
// eight picture buttons. It lives inside the main window.

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QListWidget;
class QMdiArea;
class QMdiSubWindow;
class QToolButton;

namespace ralvo {

struct tKytkennat;

// The registered plan paths by registry key (as decimal text), filled with
// the start window's list.
extern QHash<QString, QString> gSuunnitelmienPolut;

class frmAloitus : public QWidget {
  Q_OBJECT
 public:
  // A child window of the main window's area, calling the main window's
  // hooks (which outlive it).
  frmAloitus(QMdiArea* alue, const tKytkennat& kytkennat);

  // Centres the window in the main window, shows it and marks it meant to
  // be on screen.
  void NaytaFrmAloitus();
  // Fills the list from the registry; yes when it was read whole.
  bool TaytaSuunnitelmalista();

  bool naytetaanko() const;  // on screen now
  void piilota();
  // The window as the main window holds it (null before it was first shown).
  QMdiSubWindow* ikkuna() const { return ikkuna_; }

  // Meant to be on screen: the plan window shows the start window again
  // after closing a plan when this is set.
  bool mbOnRuudulla = false;

  // Enables the buttons whose actions the program has (see Ohjelma's hooks).
  void paivitaPainikkeet();

  // The picture buttons by index.
  enum Painike {
    Avaa = 0,
    Varmuuskopio = 1,
    Uusi = 2,
    Yllapito = 3,
    Sulje = 4,
    Lopeta = 5,
    Ohje = 6,
    Versio = 7
  };
  void painikettaPainettu(int indeksi);

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* kohde, QEvent* e) override;

 private:
  void luoOhjaimet();
  // Moves the window back inside the main window's area where it reaches
  // beyond it (the main window made smaller), so that its buttons stay in
  // reach; the top left corner first when it cannot fit.
  void pidaAlueella();
  // The selected plan's path (with its listed text); no with the message
  // that tells why there is none.
  bool valittuSuunnitelma(QString& polku, QString& teksti);
  void avaa();
  void toimi(int indeksi);

  QMdiArea* alue_;
  const tKytkennat& kytkennat_;
  QMdiSubWindow* ikkuna_ = nullptr;
  QLabel* lblOtsikko = nullptr;
  QLabel* Label1 = nullptr;
  QListWidget* lstSuunnitelmat = nullptr;
  QWidget* picPainikekehys = nullptr;
  QList<QToolButton*> imgPainike;
};

// Fills the main window's start-window list from the registry (defined with
// the main window, which holds the start window).
bool TaytaSuunnitelmalista();

}  // namespace ralvo
