// SPDX-License-Identifier: MIT
#pragma once
// "Merkintä": one rotation or history entry, typed for a series of new
// entries of a basic parcel or to change one entry.

#include <QColor>
#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

#include "plandb/clsKiertoAlkio.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ralvo {

class frmKiertomerkinta : public QDialog {
 public:
  static constexpr int kOhje = 11040;
  // An entry written in a series, under its new key.
  using Lisatty = std::function<void(const QString& avain, const clsKiertoAlkio& alkio)>;

  frmKiertomerkinta(QWidget* omistaja, const QColor& tausta);

  // Adds entries of the kind ("S" or "T") to the basic parcel until "Sulje";
  // each written one goes to lisatty. The dialog stands at the top given,
  // on the rotation window's left edge ("T") or right edge ("S").
  void LisaaKiertojaSarjassa(const QString& vsTapahtumanTyyppi, const QString& vsDBPolku,
                             std::int32_t vlPeruslohkonAvain, const QRect& kiertoikkuna, int yla,
                             Lisatty lisatty);
  // Shows the entry for changing; when accepted the typed values are in it.
  bool PalautaMerkinta(clsKiertoAlkio& robjKiertoalkio);

  QLineEdit* txtVuosi = nullptr;
  QPushButton* cmdLisaaVuotta = nullptr;
  QComboBox* cmbKasvulohko = nullptr;
  QLineEdit* txtPAla = nullptr;
  QComboBox* cmbViljelykasvi = nullptr;
  std::array<QLineEdit*, 3> txtTase{};
  QComboBox* cmbPTasemerkinta = nullptr;
  QPlainTextEdit* txtMuistiinpano = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdPeruuta = nullptr;
  QPushButton* cmdOhje = nullptr;

 protected:
  bool eventFilter(QObject* kohde, QEvent* e) override;

 private:
  void luoOhjaimet();
  bool tarkista();
  void cmdOK_Click();
  void cmdLisaaVuotta_Click();
  // The typed values into the entry: texts as they are, numbers by value.
  void kirjoitaAlkioon(clsKiertoAlkio& a) const;
  bool tallennaSarjaan();

  bool lisataan_ = false;
  QString polku_;
  QString tyyppi_;
  std::int32_t peruslohko_ = 0;
  Lisatty lisatty_;
};

}  // namespace ralvo
