// SPDX-License-Identifier: MIT
#pragma once
// "Lannan ja lannoitteiden kirjaaminen": the fertilizer and manure
// applications made on the current parcel, the nutrients they supply beside
// the plan's limits and the balances; stored in KIRJAUKSET and carried into
// the bookkeeping row. Loaded once and only hidden after use; every
// KirjaaLannoitteita fills it anew.

#include <QDialog>
#include <QString>
#include <cstdint>
#include <map>

#include "plandb/clsKirjausAlkio.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace ralvo {

class frmKirjaa : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kOhje = 3305;

  static frmKirjaa& lomake();
  static frmKirjaa* ladattu();
  static void pura();

  // Fills the window for gLohko and shows it modally.
  void KirjaaLannoitteita(double vdLohkonAla, bool& vbPerustukiKaytossa, std::int16_t viKasvityyppi,
                          std::int16_t viNRaja, const QString& vsNteksti, std::int16_t viPRaja,
                          const QString& vsPTeksti, std::int16_t viKRaja, const QString& vsKteksti);

  // The commands.
  void cmdLisaa_Click();
  void cmdMuuta_Click();
  void cmdPoista_Click();
  void cmdHaeSuunnitelmasta_Click();
  bool cmdTallenna_Click();
  void cmdSulje_Click();
  void cmdSiirra_Click();
  void cmdNaytaSuunnitelma_Click();

  bool muutettu() const { return mbMuutettu; }
  // The entries in list order.
  colKirjaukset kirjaukset() const;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  frmKirjaa();
  void luoOhjaimet();
  void MuotoileLista();
  bool LisaaValittuKirjaus(bool onLannoite, int indeksi, const QString& levitystapa,
                           const QString& pvm, double maara, std::int16_t nHyvaksikaytto);
  bool LisaaKirjaus(const clsKirjausAlkio& k);
  void PoistaKirjaus(int rivi);
  void LaskeRavinteetYhteensa();
  void LaskeValitutRivit();
  void LaskeTase();
  // The row "Muuta tietoja" or "Poista lannoitus" acts on, or -1.
  int kasiteltavaRivi(const QString& eiValittu);
  void laskeKaikki();

  std::map<int, clsKirjausAlkio> mcolKirjaukset;
  int miAvain = 0;
  double mdLohkonAla = 0;
  bool mbPerustukiKaytossa = false;
  std::int16_t miNRaja = 0, miPRaja = 0, miKRaja = 0;
  bool mbEiSuunnitelmaa = false;
  bool mbSyysvilja = false;
  bool mbMuutettu = false;
  bool mbTyhjaAlussa = false;
  bool mbLisatty = false;  // entries added since the fill

  QListWidget* lstKaytetyt = nullptr;
  QCheckBox* chkLannanJaannosN = nullptr;
  QLabel* lblOtsikko = nullptr;
  QLabel* lblPerustaso = nullptr;
  QLabel* lblSaanti[3] = {};
  QLabel* lblLanta[3] = {};
  QLabel* lblLannoite[3] = {};
  QLabel* lblSumma[3] = {};
  QLabel* lblTarve[3] = {};
  QLabel* lblTase[3] = {};
};

}  // namespace ralvo
