// SPDX-License-Identifier: MIT
#pragma once
// The main window: a multiple-document window that holds the start window
// and the plan window. Building it and calling kaynnista() starts the
// program; closing it ends the program.

#include <QList>
#include <QMainWindow>
#include <QString>

#include "frame/FrameHooks.h"

class QAction;
class QMdiArea;
class QMenu;

namespace ralvo {

class frmAloitus;
class frmAvausikkuna;

class Ohjelma : public QMainWindow {
  Q_OBJECT
 public:
  Ohjelma();
  ~Ohjelma() override;

  // The main window of this run, or null.
  static Ohjelma* nykyinen();

  tKytkennat kytkennat;
  // How long start-up keeps the splash, in milliseconds ("more than 3
  // seconds"). Tests set 0.
  qint64 avausikkunanKestoMs = 3001;

  // Start-up. No when the program must end now (settings or catalogue
  // unreadable); yes otherwise, also when a later step failed and start-up
  // stopped there with the disk-error box.
  bool kaynnista();

  // Enables the commands whose hooks are set.
  void paivitaKomennot();

  // Rebuilds the recent-plan items of the File menu.
  void PaivitaTiedostolista();
  // Opens recent plan i (1..n).
  void avaaViimeisin(int i);
  // Opens the plan at a path as a recent plan opens: a missing file and a
  // file of another type are told here, the rest by the plan window.
  enum class Avaus { Avattu, Puuttuu, EiAvattu };
  Avaus avaaPolusta(const QString& polku);

  frmAloitus* aloitus() const { return aloitus_; }
  QMdiArea* mdiAlue() const { return mdiAlue_; }
  // Grows the window so that its window area holds a window of that size,
  // within the screen's work area, whatever size was stored; a larger
  // window keeps its size.
  void mahduta(QSize sisalto);
  QAction* komento(const QString& nimi) const;

  // Set when start-up built the start window's list; the first activation
  // clears it and shows the start window.
  bool pubAvaaLista = false;
  QString msRalvonHelp;
  QString msKartanHelp;

 protected:
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void luoValikot();
  void asetaTausta();
  bool AlustaAsetukset();
  void NaytaAvausikkuna();
  void suljeAvausikkuna();
  void TallennaAlustustiedosto();
  void uusiTaiAvaa(const std::function<bool()>& toiminto);
  void naytaLista();
  void paivitaLannoitevalikko();

  QMdiArea* mdiAlue_ = nullptr;
  frmAloitus* aloitus_ = nullptr;
  frmAvausikkuna* avausikkuna_ = nullptr;
  QMenu* mnuTiedosto_ = nullptr;
  QList<QAction*> mnuTiedostonimet_;
  bool asetuksetLuettu_ = false;
  // Set for the rest of the run once the fertilizer menu opened on an empty
  // catalogue.
  bool hinnatEstetty_ = false;
  bool suljettu_ = false;
};

}  // namespace ralvo
