#pragma once
// The main window: a multiple-document window that holds the start window
// and the plan window. Building it and calling kaynnista() starts the
// program; closing it ends the program.

#include <QList>
#include <QMainWindow>
#include <QString>
#include <functional>

class QAction;
class QMdiArea;
class QMenu;

namespace ralvo {

class frmAloitus;
class frmAvausikkuna;

// What the frame calls in the parts of the program above it; main.cpp sets
// them. A command whose hook is unset stays disabled.
struct tKytkennat {
  // Start-up loads the fertilizer catalogue from the basic-data database
  // with this. No ends the program (the loader has shown its message).
  // Unset: start-up goes on with an empty catalogue.
  std::function<bool()> lataaLannoitteet;
  // Opens a plan in the plan window; an empty path asks for the file. Yes
  // when the plan was opened.
  std::function<bool(const QString& polku)> avaaSuunnitelma;
  // The new-plan dialog. Yes when a plan is open afterwards.
  std::function<bool()> uusiSuunnitelma;
  // Copies a plan under a new name; yes when a copy was made.
  std::function<bool(const QString& polku)> tallennaNimella;
  // The plan maintenance dialog for the listed text and path.
  std::function<void(const QString& teksti, const QString& polku)> muutaSuunnitelmaa;
  // Makes a new version of a plan (path, listed text).
  std::function<void(const QString& polku, const QString& teksti)> teeVersio;
  // The calculator menu: the four-function calculator, the row calculator.
  std::function<void()> nelilaskin;
  std::function<void()> rivilaskin;
  // The fertilizer menu over the basic-data database: the price list and
  // the catalogue card. Disabled while a plan is open.
  std::function<void()> paivitaHintoja;
  std::function<void()> muutaValikoimaa;
  // Whether a plan is open (the fertilizer menu serves the master catalogue
  // only without one). Unset: none is.
  std::function<bool()> suunnitelmaAuki;
  // Whether the windows of the other parts let the program close now (a
  // refusal shows its own message).
  std::function<bool()> saakoSulkea;
};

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
