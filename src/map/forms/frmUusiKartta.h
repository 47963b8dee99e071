// SPDX-License-Identifier: MIT
#pragma once
// "Luo uusi kartta tai tila": the user's view of the map store. Manages
// farms and maps (new, delete, backup, restore) or chooses a map to open.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

#include "map/PoistonLiitokset.h"
#include "map/basKartta_tausta.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QGroupBox;

namespace ralvo {

namespace cad {
class CadCanvas;
}

class frmUusiKartta : public QDialog {
 public:
  // Management. rbAlaKaytaEntista: a restore replaced the open map;
  // rsLuotuKartta: the table path of a map made here (the map to open), or "".
  // ikkuna: the map window, the dialog's parent and its help's owner.
  static void NaytaTeeUusiKartta(cad::CadCanvas& rocxKartta, const QString& vsVanhaKartta,
                                 const Tiedostovalinta& valinta, bool& rbAlaKaytaEntista,
                                 QString* rsLuotuKartta = nullptr, QWidget* ikkuna = nullptr);
  // Choosing a map: its table path when "Avaa" was pressed with one chosen.
  static bool NaytaHaeKartta(cad::CadCanvas& rocxKartta, QString& vsVanhaKartta,
                             QString& rsAvattavaKartta, QWidget* ikkuna = nullptr);
  // The dialog being shown (tests drive it).
  static frmUusiKartta* nykyinen();
  // The plans the open map window answers to (set by the wiring, the map
  // window lying above this dialog): a deletion names their links too.
  static std::function<QStringList()> karttaikkunanSuunnitelmat;

  frmUusiKartta(cad::CadCanvas& kartta, const QString& vanha, Tiedostovalinta valinta,
                bool valintatila, QWidget* parent = nullptr);
  ~frmUusiKartta() override;

  void TaytaTilalista();
  void valitseTila(const QString& tila);
  void valitseKartta(const QString& kartta);
  void cmdAvaa_Click();
  void LuoTila();
  void LuoKartta();
  void cmdKopioi_Click();
  void cmdPalauta_Click();
  void PoistaKartta();
  void PoistaTila();

 private:
  void rakenna(bool valintatila);
  // The map help at a context, owned by the map window (the parent).
  void ohje(int konteksti);
  void lstTilat_Click();
  void lstKartat_Click();
  QString valittuTila() const;
  QString valittuKartta() const;
  QString tilakansio(const QString& tila) const;
  bool VarmistaPoistettavanTila(const QString& tila, bool kartta);
  // The question of a deletion with the links it removes named after it.
  static QString liitoksineen(QString kysymys, const QString& otsikko,
                              const std::vector<TilanLiitokset>& liitokset);
  void PoistetunKartanTausta(const QString& tausta, const QString& tila);
  QString osoituskarttaTilalla(const QString& tila) const;

  cad::CadCanvas& kartta_;
  QString vanha_;
  Tiedostovalinta valinta_;
  QString juuri_;
  bool hyvaksytty_ = false;
  bool alaKaytaEntista_ = false;
  QString avattava_;  // the map chosen to open, or the one just made

  QListWidget* lstTilat = nullptr;
  QListWidget* lstKartat = nullptr;
  QListWidget* lstTaustat = nullptr;
  QLabel* lblTila = nullptr;
  QLabel* lblKartta = nullptr;
  QLineEdit* txtNimi = nullptr;
  QRadioButton* optTaustakartta[3] = {};
  QGroupBox* fraUusi = nullptr;
};

}  // namespace ralvo
