// SPDX-License-Identifier: MIT
#pragma once
// The crop selection dialog: the crops found in a parcel list, and the rows
// of the chosen crops selected in that list (or, for the pointing map, the
// parcels of the shown map with the chosen crops).

#include <QDialog>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

class QListWidget;
class QPushButton;

namespace ralvo {

class frmValitseLohkot : public QDialog {
  Q_OBJECT
 public:
  explicit frmValitseLohkot(QWidget* omistaja = nullptr);

  static constexpr int kOhje = 4920;

  // On the plan window's parcel list. pNaytaVapaat (-1) offers "ei
  // suunniteltu"; a group limits the crops to parcels planned in it. Yes
  // after "Valitse", the list's selection then replaced.
  bool ValitseListanLohkot(std::int16_t& pNaytaVapaat,
                           std::optional<std::int16_t> pVainRyhmasta = std::nullopt);
  // The same on another list of the same row form.
  bool ValitseParametrilistanLohkot(QListWidget* rlstLohkolista, std::int16_t& pNaytaVapaat,
                                    std::optional<std::int16_t> pVainRyhmasta = std::nullopt);
  // The pointing map: the crops of the parcels in rcolLohkoJoukko; after
  // "Valitse" both collections replaced (the chosen crops, and the parcels
  // of those crops linked to the map vsNykyisenKartanPolku).
  bool ValitseKartanLohkot(const QString& vsNykyisenKartanPolku,
                           std::vector<std::int32_t>& rcolLohkoJoukko,
                           QStringList& rcolSuodattimet);

 private:
  void luoOhjaimet();
  bool nayta(const QStringList& kasvit, bool ensimmainenValittu);
  QStringList valitutKasvit() const;

  QListWidget* lstKasvilajit = nullptr;
  QPushButton* cmdValitse = nullptr;
  QPushButton* cmdPeruuta = nullptr;
  QPushButton* cmdKaanteisesti = nullptr;
  QPushButton* cmdOhje = nullptr;
  std::int16_t valittu_ = 0;
};

}  // namespace ralvo
