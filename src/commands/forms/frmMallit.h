// SPDX-License-Identifier: MIT
#pragma once
// "Suunnittelumallit": the planning models of the cereal, other-crops and
// grassland windows. "Luo malli" takes the window's choices as a model,
// "Käytä mallia" resets the window and fills it from the chosen model,
// "Poista malli" drops it. The dialog is only hidden between uses and
// dropped with the plan, as are the models.

#include <QDialog>
#include <optional>

class QListWidget;
class QPushButton;

namespace ralvo {

class CropPlanningWindow;

class frmMallit : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kOhje = 3405;

  // The window's models for a parcel of vcLohkonAla hectares, modally.
  static void NaytaMallit(CropPlanningWindow& rfrmLomake, double vcLohkonAla);
  static frmMallit* ladattu();
  static void pura();

  void cmdLuoUusi_Click();
  void cmdKayta_Click();
  void cmdPoista_Click();

  QListWidget* lstMallit = nullptr;
  QPushButton *cmdKayta = nullptr, *cmdLuoUusi = nullptr, *cmdPoista = nullptr;
  QPushButton *cmdSulje = nullptr, *cmdOhje = nullptr;

 private:
  frmMallit();
  void luoOhjaimet();
  void TaytaMallilista();
  // The model to use or remove: the only one, or the first selected; none
  // (after asking for a choice when there are several) otherwise.
  std::optional<int> valittuMalli(const QString& kehotus);

  CropPlanningWindow* lomake_ = nullptr;
  double ala_ = 0;
};

// A model of the window's choices when the window is shown: -1 appended,
// else 0.
int LuoMalli(CropPlanningWindow& lomake, bool naytaViesti);
// Resets the window for its parcel, applies the model and recomputes the
// supply, the carry-over and the lamps.
void KaytaMallia(CropPlanningWindow& lomake, int indeksi, double vcLohkonAla);

}  // namespace ralvo
