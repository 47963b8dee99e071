// SPDX-License-Identifier: MIT
#pragma once
// The parcel card: a parcel's name, area and identifiers and, in its lower
// frame, its soil samples one at a time. Modal; "Hyväksy" copies the card
// into gLohko, the samples live in gLohkonNaytteet. In add mode its own
// "Uusi" stores each parcel through the opener's LisaaUusiLohko and starts
// the next one.
//
// Viljavuuskortti.cpp holds the window and the parcel part,
// Viljavuuskortti_naytteet.cpp the sample area, Viljavuuskortti_komennot.cpp
// the plan window's roads to the card.

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

#include "inputs/LabResultFile.h"
#include "inputs/ParcelCard.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace ralvo {

class clsViljavuusnayte;

class Viljavuuskortti : public QDialog {
  Q_OBJECT
 public:
  explicit Viljavuuskortti(QWidget* omistaja = nullptr);

  static constexpr int kOhje = 4960;
  static constexpr int kPaanaytteenOhje = 4975;

  // "-" in the parcel fields and an empty sample; the samples and the shown
  // running number stay.
  void FRMNollaaViljKortinArvot();
  // gLohko and the first sample of gLohkonNaytteet onto the card; no when
  // the sample cannot be shown.
  bool AsetaLohkoViljKortille();
  // 1: add mode, the card's own "Uusi" shown; anything else hides it.
  void Lisaystila(std::int16_t tila);
  // The card as shown into gLohko.
  void FRMViljKorttiToGlobRec();

  // Stores the parcel the card put into gLohko as a new parcel with the
  // samples of gLohkonNaytteet (the plan window's LisaaUusiLohko).
  std::function<bool()> LisaaUusiLohko;
  // Stores what "Hyväksy" put into gLohko and gLohkonNaytteet before the
  // card closes. A failure has been told; the card stays open with what was
  // typed, for another try. Unset, the card only closes.
  std::function<bool()> Tallenna;
  // "Tiedot levyltä": the laboratory import on this card. Unset, the button
  // is disabled.
  static std::function<void(Viljavuuskortti&)>& tiedotLevylta();

  // ---- the sample area
  bool NaytaNayteNrolla(std::int32_t nro);
  bool NaytaNayteIndeksilla(std::int32_t indeksi);
  void NaytaNayteKortilla(const clsViljavuusnayte* nayte);
  void NaytaNaytteenJarjestys(std::int32_t nro);
  void TyhjennaNayte();
  bool TallennaNayte();
  bool TarkistaNaytteenKentat();
  bool TarkistaPaanayte();
  // The running number of the sample shown.
  std::int16_t miNaytNroLohkolla = 0;

  // The card's texts as shown, and put back (no rule runs).
  tLohkonKentat lohkonKentat() const;
  tNaytteenKentat naytteenKentat() const;
  void asetaNaytteenKentat(const tNaytteenKentat& k);
  // A laboratory sample onto the shown sample: every list and value, the
  // number and the identifier; the main-sample box and the plough layer
  // stay. With nimeksi the identifier becomes the parcel's name.
  void asetaLaboratorionayte(const tLaboratoriosiirto& s, bool nimeksi);

 protected:
  void reject() override;
  bool eventFilter(QObject* kohde, QEvent* e) override;

 private:
  void luoOhjaimet();
  QWidget* luoLohkonOsa();
  QGroupBox* luoNaytteenOsa();
  void kytkeKentat();

  // Entering and leaving a field.
  void tuleKenttaan(QLineEdit* kentta);
  void poistu(QObject* kentta);
  void poistuAlasta();
  void poistuPhsta(QLineEdit* kentta, int rivi);
  void poistuKerroksesta();
  void poistuMaalajista();
  void poistuPitoisuudesta(int rivi);
  void paattele(int rivi);
  void asetaLeima(int rivi, int indeksi);
  void naytaLeima(int rivi);
  void palautaFokus(QWidget* kentta);

  bool TarkistaKortti();
  void cmdOK_Click();
  void cmdPeruuta_Click();
  void cmdUusiLohko_Click();
  void cmdUusiNayte_Click();
  void cmdSelaa_Click();
  void cmdPoistaNayte_Click();
  void cmdNayta_Click();
  void imgPaanaytteenOhje_Click();

  // The parcel part.
  QLineEdit* Lohko = nullptr;
  QLineEdit* Pala_0 = nullptr;
  std::array<QLineEdit*, 2> txtLohTunnus{};
  QToolButton* imgLaskin = nullptr;
  QLabel* lblKokoLohko = nullptr;
  QPushButton* cmdUusiLohko = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdPeruuta = nullptr;
  QPushButton* cmdOhje = nullptr;
  // The sample area.
  QGroupBox* fraNayte = nullptr;
  QLabel* lblNaytNroLohkolla = nullptr;
  QLineEdit* txtNaytteenNro = nullptr;
  QLineEdit* txtNaytteenTunniste = nullptr;
  QCheckBox* chkOnPaanayte = nullptr;
  QToolButton* imgPaanaytteenOhje = nullptr;
  QLineEdit* MKerPaks = nullptr;
  QComboBox* Multavuus = nullptr;
  QComboBox* Maalaji = nullptr;
  QComboBox* MaalEtuliite = nullptr;
  QComboBox* JankonMaalaji = nullptr;
  QLineEdit* JankonpH = nullptr;
  std::array<QLineEdit*, kKortinRivit> txtArvo{};  // txtPH, txtCaPitoisuus …
  std::array<QComboBox*, kKortinRivit> Viljavuusarvo{};
  std::array<QLabel*, kKortinRivit> kentanLeima{};
  QCheckBox* chkPaatteleViljavuusluokka = nullptr;
  QPushButton* cmdUusiNayte = nullptr;
  QPushButton* cmdPoistaNayte = nullptr;
  QPushButton* cmdSelaa = nullptr;
  QPushButton* cmdNayta = nullptr;
  QPushButton* cmdHae = nullptr;
  QObject* sisalla_ = nullptr;  // the field last entered and not yet left
};

// The plan window's "Uusi": the card empty in add mode on an empty sample
// collection with the import notices cleared. Yes when it was accepted; the
// last parcel is then in gLohko with its samples in gLohkonNaytteet, stored
// by `tallenna` (the card's Tallenna) when one is given.
bool NaytaUusilleLohkoille(QWidget* omistaja, std::function<bool()> lisaaUusiLohko,
                           std::function<bool()> tallenna = {});

// The plan window's "Muuta" of a parcel without a plan: the card on gLohko
// and its first sample in change mode. The import reminder of this run is
// remembered for the next change. `tallenna` stores the accepted card.
enum class Kortinmuutos { EiAvattu, Hyvaksytty, Peruttu };
Kortinmuutos NaytaLohkonMuutokselle(QWidget* omistaja, std::function<bool()> tallenna = {});

}  // namespace ralvo
