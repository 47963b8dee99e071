// SPDX-License-Identifier: MIT
#pragma once
// The calculator window's arithmetic without the window: the four-function
// calculator's key state machine and the fertilizer calculator's fields.
// Warnings go through the message box interface; the window only mirrors
// the texts kept here onto its controls.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace ralvo {

// Which of the two calculators the window showed last: it opens there next.
enum class Laskin { Neli = 0, Lannoite = 1 };
extern Laskin gLaskinViimeksi;

// The four-function calculator. Operators are their captions: "/", "+",
// "X", "-", "=".
class Nelilaskin {
 public:
  void Number(int numero);
  void Decimal();
  void Operator(const QString& merkki);
  void Percent();
  void Cancel();
  void CancelEntry();
  // A key typed while the four-function calculator is shown; yes when it
  // was one of the calculator's keys.
  bool nappain(QChar merkki);

  const QString& naytto() const { return Readout; }

 private:
  QString Readout = QStringLiteral("0.");
  double Op1 = 0;
  double Op2 = 0;
  bool DecimalFlag = false;
  int NumOps = 0;
  QString LastInput = QStringLiteral("NONE");
  QString OpFlag = QStringLiteral(" ");
};

// The fertilizer calculator. Its fields are the texts of the window's boxes
// and labels; each method is what the window does on one event, and writes
// the fields it changes. The catalogue is read from gLannoitteet.
class Lannoitelaskin {
 public:
  Lannoitelaskin();

  // The list's entries: the names of catalogue entries 1 to the last.
  static QStringList lannoitteidenNimet();

  // The list's position (-1: none chosen); catalogue index = position + 1.
  void valitseLannoite(int paikka);
  int valittu() const { return paikka_; }
  // A need box changed by the user (the window calls it unless guarded).
  void tarveMuuttui(int i);
  // A key is about to be typed into the amount box.
  void maaraaKirjoitetaan();
  // The amount box changed (also by the user).
  void maaraMuuttui();
  void hintaMuuttui();
  void palaMuuttui();
  // The parcel's total amount changed while the user edits it.
  void kgYhtMuuttui();
  void lisaaMuistiin();
  void nollaaMuisti();

  // True while the program writes the need boxes: their change handler
  // must not react then.
  bool tarveVartioitu() const { return vartija_; }
  // Where the focus is: while it is in the total-amount box, the costs do not
  // overwrite that box.
  bool kgYhtKohdistettu = false;

  // The boxes (user-editable) and the labels (computed).
  std::array<QString, 3> lblPros;
  std::array<QString, 3> txtTarve;
  std::array<QString, 3> lblSaanti;
  QString txtPala = QStringLiteral("0");
  QString txtHinta = QStringLiteral("0");
  QString txtMaara = QStringLiteral("0");
  QString lblKustannus = QStringLiteral("0");
  QString txtKgYht = QStringLiteral("0");
  QString lblYhtMk = QStringLiteral("0");
  // The memory.
  std::array<QString, 3> lblRavinnemuisti;
  QString lblMaaranMuisti;
  QString lblKustMkHaMuisti;
  QString lblKustYhtMuisti;
  QString lblMaaraYhtMuisti;
  QStringList cmbNimienMuisti;
  int cmbNimienMuistiValittu = -1;

 private:
  double pitoisuus(int i) const;
  void asetaTarve(int i, const QString& arvo);
  void maaraTarpeesta(int i);
  void saannit();
  void kustannukset();

  int paikka_ = -1;
  bool vartija_ = false;
};

// Where "Siirrä" puts the amount in the hand-setting dialog: its autumn
// column when it is for an autumn cereal and a spring fertilizer is chosen
// there already, else its spring column; and the target list's new position
// (the lists have "-" before the catalogue's entries), or -1 to leave it.
struct SiirronKohde {
  bool syys = false;
  int listanPaikka = -1;
};
SiirronKohde siirronKohde(bool syysvilja, int kevatlannoitteenPaikka, int laskimenPaikka,
                          int kohdelistanPituus);

}  // namespace ralvo
