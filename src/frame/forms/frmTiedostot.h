// SPDX-License-Identifier: MIT
#pragma once
// The program's own file dialog for plan files: the places (home folder,
// program folder, mounted volumes), the folder list, the file list filtered
// to the kind's extension and the name box. It opens a plan, names a new
// plan and makes it from the template, and copies a plan under a new name.

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ralvo {

class frmTiedostot : public QDialog {
  Q_OBJECT
 public:
  // The kinds in use, by their numbers.
  static constexpr int kTallennaNimella = 5;
  static constexpr int kAvaaR70 = 21;
  static constexpr int kAvaaR80 = 23;
  static constexpr int kAvaaR90 = 25;
  static constexpr int kUusiR90 = 26;

  // Opens the dialog for choosing an existing file of the tag's kind
  // ("R70SUUNNITELMA", "R80SUUNNITELMA", "R90SUUNNITELMA"); the accepted
  // path, or empty. The dialog starts in alkukansio when one is given.
  static QString FRMHaeDBNimi(const QString& tunnus, const QString& alkukansio = {});
  // The browse of the maintenance dialog: the same.
  static QString SelaaSuunnitelma(const QString& tunnus);
  // Names a new plan ("R90SUUNNITELMA") and makes it from the template; the
  // new plan's path, or empty. With vainNimi only a free name is asked: the
  // caller makes the plan (the roll-over builds it beside the name).
  static QString LuoUusiDB(const QString& tunnus, bool vainNimi = false);
  // Copies the plan under a name the user gives; the new path, or empty.
  // The dialog starts in alkukansio when one is given, else in the plan's folder.
  // A plan damaged inside is copied to a name of its own beside the one given
  // (never over a file there, so never over an earlier backup), and told.
  static QString TallennaNimella(const QString& vanhaPolku, const QString& alkukansio = {});
  // The same into the backup folder (made when missing), where the restore
  // looks for backups.
  static QString TeeVarmuuskopio(const QString& polku);

  // Makes a new file as a copy of the kind's template (the basic-data
  // database for a new plan). No, with the reason shown, when it fails.
  static bool FRMTeeUusiDB(const QString& kohde, int tyyppi);

  // The type label of the save-as kind for an extension (empty for others).
  static QString tyyppiTekstiTarkentimelle(const QString& tarkennin);

  // The path the dialog accepted, empty when it was cancelled.
  QString pubUusiDBNimi;

 private:
  explicit frmTiedostot(QWidget* omistaja);
  void luoOhjaimet();
  // Sets the kind of a tag for opening (avaa) or creating; no for an
  // unknown tag (the kind stays as it was).
  bool asetaTyyppi(const QString& tunnus, bool avaa);
  void asetaPaikat();
  void asetaKansio(const QString& kansio);
  void paikkaVaihtui(int indeksi);
  void hyvaksy();
  bool hyvaksytaanko(const QString& polku);
  bool eventFilter(QObject* kohde, QEvent* e) override;

  int miTyyppi = 0;
  bool mbVainNimi = false;
  // The save-as kind: the file copied, and whether it is damaged (its copy
  // replaces nothing, so nothing is asked).
  QString msLahde;
  bool mbVioittunut = false;
  QString msTarkennin;
  QString msKansio;

  QComboBox* Asema = nullptr;
  QListWidget* Polku = nullptr;
  QListWidget* TiedLista = nullptr;
  QLineEdit* txtTiedosto = nullptr;
  QLabel* TiedTyyppi = nullptr;
  QLabel* lblPolku = nullptr;
  QPushButton* OK = nullptr;
  QPushButton* Peruuta = nullptr;
  QPushButton* cmdOhje = nullptr;
};

}  // namespace ralvo
