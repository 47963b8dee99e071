// SPDX-License-Identifier: MIT
#pragma once
// The grid the read-only plan views share: captioned text rows, the N P K
// and support-limit number rows, and the memo and OK buttons.

#include <QString>

class QDialog;
class QGridLayout;

namespace ralvo {

class SuunnitelmanNakyma {
 public:
  explicit SuunnitelmanNakyma(QDialog* nakyma);
  // A caption and its value across the number columns.
  void kentta(const QString& otsikko, const QString& nimi, const QString& arvo);
  // The parcel's class pictures imgKuvake(0..6), right under the parcel.
  void luokkakuvat();
  // "N", "P", "K", "ymp.raja N", "P" over the number columns.
  void sarakeotsikot();
  // Three values and the two support-limit values; without them one "?"
  // named euNimi stands in their place.
  void luvut(const QString& otsikko, const char* nimi, const QString* arvot, const char* euNimi,
             const QString* euArvot);
  // The memo button (enabled when there is a memo) and OK; sizes and centres
  // the view.
  void lopeta(bool muistilappuOn, const QString& muistilappu);

 private:
  QDialog* nakyma_;
  QGridLayout* g_;
  int rivi_ = 0;
};

}  // namespace ralvo
