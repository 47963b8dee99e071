// SPDX-License-Identifier: MIT
#pragma once
// The price list: new prices typed for any fertilizers of the catalogue in
// memory, stored all at once with today's date into the catalogue and a
// database.

#include <QDialog>
#include <QString>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace ralvo {

class frmLannoitehinnat : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kOhje = 4730;

  // Shows the list under the caption; "Tallenna" writes the whole catalogue
  // into pLannoitetiedosto. -1 when new prices were written, else 0.
  static int MuutaHintoja(const QString& pLannoitetiedosto, const QString& pOtsikko);

  // -1 after "Tallenna", 0 after "Sulje".
  int pubKumpiPainike = 0;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* kohde, QEvent* e) override;

 private:
  explicit frmLannoitehinnat(QWidget* omistaja);
  void luoOhjaimet();
  void asetaSarakkeet();
  void taytaLista();
  void lstLannoitteet_Click();
  // Applies the field to the selected row; yes when applied.
  bool paivitaHinta();
  void cmdOK_Click();

  QString tiedosto_;
  int tulos_ = 0;
  QListWidget* lstOtsikko = nullptr;
  QListWidget* lstLannoitteet = nullptr;
  QLineEdit* txtUusiHinta = nullptr;
  QPushButton* cmdPaivita = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdPeruuta = nullptr;
  QPushButton* cmdOhje = nullptr;
};

}  // namespace ralvo
