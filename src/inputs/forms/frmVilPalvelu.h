// SPDX-License-Identifier: MIT
#pragma once
// The laboratory import: "Lohkojen viljavuustiedot" reads a laboratory's
// result file and moves one of its samples onto the parcel card; the picker
// "Avaa" chooses the file. The import window is hidden between uses, so its
// list and file stay for every parcel card of the open plan, new parcels'
// too: a file is read once for all its parcels. Closing the plan drops it.

#include <QDialog>
#include <QString>

#include "inputs/LabResultFile.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace ralvo {

class Viljavuuskortti;

class frmAvaaAnaltulDat : public QDialog {
  Q_OBJECT
 public:
  explicit frmAvaaAnaltulDat(QWidget* omistaja = nullptr);
  // Yes with the chosen file's path; the picker starts at the place that
  // stands for the default drive ("a:\" the removable volume).
  bool AvaaAnaltulDat(const QString& vsOletusasema, QString& rsAnaltulPolku);

 private:
  void asetaKansio(const QString& kansio);
  void cmdAvaa_Click();

  QComboBox* drvAsema = nullptr;
  QListWidget* dirKansio = nullptr;
  QListWidget* fleTiedosto = nullptr;
  QLabel* lblKansio = nullptr;
  QString kansio_;
  QString polku_;
};

class frmVilPalvelu : public QDialog {
  Q_OBJECT
 public:
  // The window kept between uses; created on first use.
  static frmVilPalvelu& ikkuna();
  // Drops the kept window with its list and file.
  static void pura();
  // Shows it modally for the card.
  static void NaytaKortille(Viljavuuskortti& kortti);

  // "Lue levyltä" on a file already chosen; "Siirrä näytteen tiedot".
  bool LueAnaltulLista(const QString& polku);
  bool SiirraNayteKortille();

  static constexpr int kOhje = 4980;

 private:
  explicit frmVilPalvelu(QWidget* omistaja = nullptr);
  void cmdLueLevylta_Click();

  QPushButton* cmdLueLevylta = nullptr;
  QListWidget* lstNaytteet = nullptr;
  QLabel* lblLohkojenLkm = nullptr;
  QLabel* lblOsoite_0 = nullptr;
  QLabel* lblOsoite_1 = nullptr;
  QLabel* lblOsoite_3 = nullptr;
  QCheckBox* chkPoistaNimi = nullptr;
  QCheckBox* chkTunniste = nullptr;
  QPushButton* cmdSiirra = nullptr;
  QPushButton* cmdSulje = nullptr;
  QPushButton* cmdOhje = nullptr;

  Viljavuuskortti* kortti_ = nullptr;
  QString polku_;
  tAnaltul tiedosto_;
};

}  // namespace ralvo
