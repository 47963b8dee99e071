// SPDX-License-Identifier: MIT
#pragma once
// Restricting the allowed fertilizers: a row per fertilizer with "+" or
// "-", switched one by one or by group; "OK" sets the catalogue's allowed
// flags.

#include <QDialog>

#include "rules/AllowedFertilizers.h"

class QListWidget;

namespace ralvo {

class RajoitaLan : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kOhje = 4720;

  // Shows the dialog modally over the catalogue in memory; sets
  // gLomakeHyvaksytty. Yes when accepted.
  static bool Nayta(QWidget* omistaja = nullptr);

 private:
  explicit RajoitaLan(QWidget* omistaja);
  void luoOhjaimet();
  QStringList rivit() const;
  void asetaRivit(const QStringList& rivit);
  void cmdMuuta_Click();
  void kaikki(bool plus);
  void ryhma(LannoiteRyhma r, bool plus);
  void OK_Click();
  void Peruuta_Click();

  QListWidget* lstLannoitteet = nullptr;
};

}  // namespace ralvo
