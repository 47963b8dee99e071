// SPDX-License-Identifier: MIT
#pragma once
// "Varasto": the opening stocks of the plan's manure types (m3), one row of
// a box, an entry and what remains for each type, in columns; "Arvioi"
// estimates an amount from the farm's animals. The same dialog serves the
// fertilizers (kg).

#include <QDialog>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ralvo {

class frmLantamaara;

class frmVarasto : public QDialog {
  Q_OBJECT
 public:
  // What differs between the manure and the fertilizer dialog.
  struct Laji {
    QString alussa, jaljella;           // the column titles
    int suurin = 0;                     // the largest entry
    int riveja = 0;                     // rows in a column
    int sarakevali = 0;                 // twips from a column to the next
    int kentta = 0, jaljellaVasen = 0;  // from the column's left
    bool arvioi = false;
  };
  static Laji lantalaji();
  static Laji lannoitelaji(int lannoitteita);

  // Edits the manure types' opening stocks and writes them into polkunimi.
  static void MuutaLantavarasto(QString& polkunimi);
  // The same for the fertilizers' opening stocks and the catalogue.
  static void MuutaLannoitevarasto(QString& polkunimi);

  // Rows for the names (element 0 is the hidden template), values as shown.
  frmVarasto(const Laji& laji, const QStringList& nimet, const std::vector<int>& alussa,
             const std::vector<int>& jaljella, QWidget* omistaja = nullptr);
  ~frmVarasto() override;

  void chkLannoite_Click(int n);
  void cmdArvioi_Click();
  // The accepted entry of row n: above 0 its whole value, else 0.
  int hyvaksyttyMaara(int n) const;
  frmLantamaara* lantamaara() const { return lantamaara_.get(); }

  std::int16_t pubKumpiPainike = 0;  // -1 "Hyväksy", 0 "Hylkää"

  std::vector<QCheckBox*> chkLannoite;
  std::vector<QLineEdit*> txtVarasto;
  std::vector<QLabel*> lblJaljella;
  QLabel* Label1_0 = nullptr;
  QLabel* Label1_1 = nullptr;
  QPushButton* cmdHyvaksy = nullptr;
  QPushButton* cmdHylkaa = nullptr;
  QPushButton* cmdArvioi = nullptr;

 private:
  // The dialog luo builds under the hourglass (the stocks counted), shown
  // with the normal pointer; the dialog when accepted, otherwise null.
  static std::unique_ptr<frmVarasto> kysyVarastot(
      const std::function<std::unique_ptr<frmVarasto>()>& luo);
  void luoRivi(int n, const QString& nimi, int alussa, int jaljella);

  Laji laji_;
  std::unique_ptr<frmLantamaara> lantamaara_;
};

}  // namespace ralvo
