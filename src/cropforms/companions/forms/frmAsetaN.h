// SPDX-License-Identifier: MIT
#pragma once
// "Lajikkeiden typentarve": the editor of the variety N recommendations of
// the common database, nine values per variety by region and soil group.
// The current row is kept in an explicit buffer; "Hyväksy" writes it.

#include <QDialog>
#include <QString>
#include <array>
#include <vector>

#include "cropforms/companions/LajikeN.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace ralvo {

class frmAsetaN : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kOhje = 9200;

  // The editor over the Lajike table of the common database, shown modally.
  static void NaytaLajikkeidenTypentarve(const QString& kanta, QWidget* omistaja = nullptr);

  explicit frmAsetaN(const QString& kanta, QWidget* omistaja = nullptr);

  std::array<QRadioButton*, 9> optLaji{};
  QLabel* lblKasvilaji = nullptr;
  QListWidget* lstLajike = nullptr;
  QGroupBox* fraMuokkaus = nullptr;
  QLineEdit* txtNimi = nullptr;
  std::array<QLineEdit*, kLajikeNSoluja> txtSuositus{};
  QPushButton* OK = nullptr;
  QPushButton* cmdPoista = nullptr;
  QPushButton* cmdUusi = nullptr;
  QPushButton* cmdHylkaa = nullptr;
  QPushButton* cmdHyvaksy = nullptr;
  QPushButton* cmdOhje = nullptr;

 protected:
  bool eventFilter(QObject* kohde, QEvent* e) override;

 private:
  void luoOhjaimet();
  void selaustila(bool selaus);
  void optLaji_Click(int i);
  void lstLajike_Click();
  void naytaRivi(const LajikeNRivi& rivi);
  void cmdUusi_Click();
  void cmdHyvaksy_Click();
  void cmdHylkaa_Click();
  void cmdPoista_Click();
  QStringList listanNimet() const;

  QString kanta_;
  QString koodi_;
  std::vector<LajikeNRivi> rivit_;
  bool lisataan_ = false;
};

}  // namespace ralvo
