// SPDX-License-Identifier: MIT
#pragma once
// Plan maintenance ("Suunnitelman tiedot"): correct a registry entry, remove
// it with or without its file, register an existing plan, restore a backup,
// and repair a plan database after backing it up.

#include <QDialog>
#include <QList>
#include <QString>
#include <optional>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ralvo {

struct tSuunnitelmarivi;

class frmSuunMuutos : public QDialog {
  Q_OBJECT
 public:
  // The options by index.
  enum Toiminto {
    KorjaaTiedot = 0,
    PoistaListasta = 1,
    PoistaLevylta = 2,
    LisaaListaan = 3,
    PalautaKopio = 4,
    KorjaaKanta = 5
  };

  // Shows the dialog for the listed text and path of the start window's
  // selected plan (both empty for an empty list) and its registry key, so
  // that a correction or removal takes that entry. Gives 0.
  static int NaytaSuunMuutos(const QString& pNimiListassa, const QString& pPolku,
                             std::optional<int> avain = std::nullopt);

 private:
  explicit frmSuunMuutos(QWidget* omistaja);
  void luoOhjaimet();
  void valitse(int toiminto);
  void selaa();
  void hyvaksy();
  // Carries out the option; no when the dialog stays open.
  bool toteuta(int toiminto);
  bool rekisteroi(int toiminto);
  bool poista(int toiminto);
  // Whether the registry row is the entry the dialog was opened for.
  bool valittuRivi(const tSuunnitelmarivi& rivi) const;
  bool palauta();
  void KorjaaTietokanta();

  QString msNimi;
  QString msPolku;
  std::optional<int> mAvain;
  QList<QLineEdit*> txtNimi;
  QList<QRadioButton*> optToiminto;
  QPushButton* cmdSelaa = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdPeruuta = nullptr;
  QPushButton* cmdOhje = nullptr;
};

}  // namespace ralvo
