// SPDX-License-Identifier: MIT
#pragma once
// "P-tase historiatiedoissa": the realised history of a basic parcel with
// its P balances and markers, latest year first, and the search for the
// start year of the running balancing period, which the bookkeeping tab's
// "Hae" uses. The plan is always the plan window's open plan.

#include <QDialog>
#include <QString>
#include <cstdint>

class QLabel;
class QListWidget;
class QPushButton;

namespace ralvo {

class frmPTase : public QDialog {
 public:
  static constexpr int kOhje = 11140;

  // Fills the list and shows it modally, or tells why there is nothing.
  static void NaytaTasetiedot(const QString& vsPeruslohkonTunnus, QWidget* omistaja = nullptr);
  // The start year of the running period, or 0; vbIlmoita: the notices and
  // the confirmation.
  static std::int16_t EtsiAloitusmerkinta(const QString& vsPeruslohkonTunnus,
                                          const QString& vsKasvulohkonTunnus,
                                          double vdKasvulohkonAla, std::int16_t viAloitusvuosi,
                                          bool vbIlmoita, QWidget* omistaja = nullptr);

  explicit frmPTase(QWidget* omistaja);

  QLabel* lblPeruslohkonTunnus = nullptr;
  QLabel* lblPeruslohkonNimi = nullptr;
  QListWidget* lstToteutunut = nullptr;
  QPushButton* cmdSulje = nullptr;
  QPushButton* cmdOhje = nullptr;
};

}  // namespace ralvo
