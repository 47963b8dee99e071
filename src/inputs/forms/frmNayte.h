// SPDX-License-Identifier: MIT
#pragma once
// The sample viewer: one soil sample of a parcel as bars of its nine values
// against the seven fertility classes, and stepping through the parcel's
// samples. The caller creates it, calls one of the two showing operations
// and releases it; the browsing position lives as long as the object.

#include <QDialog>
#include <QString>
#include <array>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;

namespace ralvo {

class clsColLohkonNaytteet;

class frmNayte : public QDialog {
  Q_OBJECT
 public:
  explicit frmNayte(QWidget* omistaja = nullptr);

  // Steps to the next sample of the collection and shows the window
  // modally; yes.
  bool SelaaNaytteita(clsColLohkonNaytteet* pSelattavaJoukko, const QString& pLohkonNimi);
  // Shows the given sample modally, the collection kept for "Selaa". No
  // (and the window not shown) when setting the values or drawing failed.
  bool NaytaNaytteenTiedot(clsColLohkonNaytteet* pSelattavaJoukko, const QString& pNimi,
                           const QString& pNaytteenNro, const QString& pMaalaji,
                           const QString& pMultavuus, float pH, float pCa, float pP, float pK,
                           float pMg, float pCu, float pB, float pMn, float pZn,
                           std::optional<bool> pOnkoPaanayte = std::nullopt);
  // Puts the sample on the window; no after the error box.
  bool AsetaNaytteenTiedot(const QString& pNimi, const QString& pNaytteenNro,
                           const QString& pMaalaji, const QString& pMultavuus, float pH, float pCa,
                           float pP, float pK, float pMg, float pCu, float pB, float pMn, float pZn,
                           std::optional<bool> pOnkoPaanayte = std::nullopt);
  // Places the nine bars; no after the error box.
  bool PiirraPylvaat();

  int naytepaikka() const { return paikka_; }

 private:
  void luoOhjaimet();
  void cmdSelaa_Click();

  QLabel* lblLohkonNimi = nullptr;
  QLabel* lblNaytteenNro = nullptr;
  QLabel* lblMaalaji = nullptr;
  QLabel* lblMultavuus = nullptr;
  QLabel* lblPaanayte = nullptr;
  QLabel* lblMoneskoNayte = nullptr;
  std::array<QLabel*, 9> Label1{};
  std::array<QLabel*, 9> lblPitoisuus{};
  std::array<QFrame*, 9> shaPalkki{};
  std::array<QFrame*, 8> linePysty{};
  std::array<QLabel*, 7> picLeima{};
  QPushButton* cmdSelaa = nullptr;
  QPushButton* cmdSulje = nullptr;
  QPushButton* cmdOhje = nullptr;

  clsColLohkonNaytteet* joukko_ = nullptr;
  QString lohkonNimi_;
  QString maalaji_;    // as given
  QString multavuus_;  // trimmed
  std::array<float, 9> arvot_{};
  int paikka_ = 0;
};

// The plan window's "Näytteet": the viewer on the current parcel's main
// soil data, browsing the parcel's samples; number "-", main sample.
bool NaytaLohkonNaytteet(QWidget* omistaja);

}  // namespace ralvo
