// SPDX-License-Identifier: MIT
#pragma once
// Restoring a backup: choose a plan file in the backup folder and copy it
// into a target folder (the program folder). The backup folder stands where
// the diskette drive stood.

#include <QDate>
#include <QDialog>
#include <QString>

class QListWidget;
class QPushButton;

namespace ralvo {

class frmHaeVarmuuskopio : public QDialog {
  Q_OBJECT
 public:
  // The path of the restored file in pKohdeHakemisto, or empty (cancelled or
  // failed, with the message shown).
  static QString HaeKopio(const QString& pKohdeHakemisto);

 private:
  explicit frmHaeVarmuuskopio(QWidget* omistaja);
  void luoOhjaimet();
  void hyvaksy();

  QListWidget* fLstTiedostot = nullptr;
  QPushButton* OK = nullptr;
  QPushButton* Peruuta = nullptr;
  QString valittu_;
};

// The registry text of a restored copy: "Palautettu varmuuskopio DD.MM.YY".
QString palautetunKopionTunnus(const QDate& paiva = QDate::currentDate());

// Where a restored copy goes when its target exists: the question "Ralvo:n
// kansiossa on jo samanniminen tiedosto. ..." decides. Yes: the target
// itself (refused, with the message, while the target is an open plan); No:
// the next free version name; Cancel, or no free name: empty.
QString palautuksenKohde(const QString& kohde);

}  // namespace ralvo
