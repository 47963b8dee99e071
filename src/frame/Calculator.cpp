// SPDX-License-Identifier: MIT
#include "frame/Calculator.h"

#include <cmath>
#include <optional>

#include "frame/PERUS.h"
#include "plandb/State.h"
#include "plandb/tLannoite.h"
#include "platform/Error.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/ui/MessageBox.h"

namespace ralvo {

// Does the arithmetic of both calculators and keeps their results as display texts. The
// four-function one is a state machine: digits build Readout, and an operator key first carries
// out the operator before it, with LastInput, NumOps and OpFlag deciding what a key means. In the
// fertilizer one a changed need gives the amount, and the amount gives supplies and costs, which
// can then be added to a running memory. Field texts are read back as numbers at each step, so the
// order in which they are written matters.
Laskin gLaskinViimeksi = Laskin::Neli;

namespace {
// The constant exists for its initializer, which registers the reset with ProgramState when the
// program starts.
const bool kViimeksiNollataan = ProgramState::addPart([] { gLaskinViimeksi = Laskin::Neli; });
}  // namespace

namespace {

const QString kOtsikko = QStringLiteral("Calculator");

void varoita(const QString& teksti) {
  ui::messageBox(teksti, ui::Buttons::Ok, ui::Icon::Warning, kOtsikko);
}

// The number a display text begins with; none (after the warning) when it is
// beyond a double's range.
std::optional<double> lukuNaytosta(const QString& teksti) {
  try {
    return text::val(teksti);
  } catch (const Error&) {
    varoita(QStringLiteral("Luku on liian suuri."));
    return std::nullopt;
  }
}

// Str without its blank, with "0" before a leading point.
QString nayttoteksti(double luku) {
  QString s = text::str(luku).trimmed();
  if (s.startsWith(u'.')) s.prepend(u'0');
  return s;
}

}  // namespace

// ---------------------------------------------------------------- four-function

void Nelilaskin::Number(int numero) {
  // The first digit after anything but a digit or point starts a new number. Readout keeps a
  // trailing point: 1 and 2 give "1." and "12.", and after the point key a 5 is appended to give
  // "12.5".
  if (LastInput != QLatin1String("NUMS")) {
    Readout = QStringLiteral(".");
    DecimalFlag = false;
  }
  const QString d = QString::number(numero);
  if (DecimalFlag)
    Readout += d;
  else
    Readout = Readout.left(Readout.indexOf(u'.')) + d + u'.';
  // LastInput must still hold the earlier key here: a waiting minus sign is put before the first
  // digit, so "-" and 5 give "-5.".
  if (LastInput == QLatin1String("NEG")) Readout.prepend(u'-');
  LastInput = QStringLiteral("NUMS");
}

// In the middle of a number only the flag changes, since Readout already ends with the point.
// Otherwise a new number starts as "0.", or "-0." after a sign.
void Nelilaskin::Decimal() {
  if (LastInput == QLatin1String("NEG"))
    Readout = QStringLiteral("-0.");
  else if (LastInput != QLatin1String("NUMS"))
    Readout = QStringLiteral("0.");
  DecimalFlag = true;
  LastInput = QStringLiteral("NUMS");
}

// Carries out the operator waiting in OpFlag and then stores the new one. For 2 + 3 =, "+" puts 2
// in Op1; "=" finds a second operand, computes 5 and leaves it as the first operand, so a
// following X 4 = gives 20.
void Nelilaskin::Operator(const QString& merkki) {
  const QString pidetty = Readout;
  int operandeja = NumOps;
  // Only a freshly typed number counts as a new operand, so pressing two operators in a row just
  // replaces the waiting one.
  if (LastInput == QLatin1String("NUMS")) ++operandeja;
  // Read before anything changes: a number beyond range leaves all as it was.
  double luku = 0;
  if (operandeja == 1 || operandeja == 2) {
    const std::optional<double> l = lukuNaytosta(pidetty);
    if (!l) return;
    luku = *l;
  }
  NumOps = operandeja;
  switch (NumOps) {
    case 0:
      // With no number entered yet, "-" is the sign of the coming number, not a subtraction.
      if (merkki == QLatin1String("-") && LastInput != QLatin1String("NEG")) {
        Readout.prepend(u'-');
        LastInput = QStringLiteral("NEG");
      }
      break;
    case 1:
      Op1 = luku;
      // A "-" straight after another operator is the sign of the second operand: 5 X - 3 = gives
      // -15. After "=" it is a subtraction from the result.
      if (merkki == QLatin1String("-") && LastInput != QLatin1String("NUMS") &&
          OpFlag != QLatin1String("=")) {
        Readout = QStringLiteral("-");
        LastInput = QStringLiteral("NEG");
      }
      break;
    case 2: {
      Op2 = luku;
      // Starting from Op1 means that a division by zero, after its warning, leaves the first
      // operand standing: 6 / 0 = shows "6.".
      double tulos = Op1;
      if (OpFlag == QLatin1String("+"))
        tulos = Op1 + Op2;
      else if (OpFlag == QLatin1String("-"))
        tulos = Op1 - Op2;
      else if (OpFlag == QLatin1String("X"))
        tulos = Op1 * Op2;
      else if (OpFlag == QLatin1String("/")) {
        if (Op2 == 0)
          varoita(QStringLiteral("Can't divide by zero"));
        else
          tulos = Op1 / Op2;
      } else if (OpFlag == QLatin1String("="))
        tulos = Op2;
      else if (OpFlag == QLatin1String("%"))
        tulos = Op1 * Op2;
      if (std::isfinite(tulos))
        Op1 = tulos;
      else
        varoita(QStringLiteral("Luku on liian suuri."));
      Readout = nayttoteksti(Op1);
      if (!Readout.contains(u'.')) Readout += u'.';
      NumOps = 1;
      break;
    }
    default:
      break;
  }
  // While a sign waits for its digits, the operator before it must stay in OpFlag, or 5 X - 3
  // would lose its multiplication.
  if (LastInput != QLatin1String("NEG")) {
    LastInput = QStringLiteral("OPS");
    OpFlag = merkki;
  }
}

// Shows the number as hundredths and makes "%" the waiting operator in place of the earlier one.
// For 200 X 15 %, Readout becomes 0.15 and "=" gives 200 * 0.15 = 30. The operand is counted here
// because LastInput is no longer "NUMS" when "=" comes.
void Nelilaskin::Percent() {
  const std::optional<double> luku = lukuNaytosta(Readout);
  if (!luku) return;
  Readout = nayttoteksti(*luku / 100);
  LastInput = QStringLiteral("Ops");
  OpFlag = QStringLiteral("%");
  // A second "%" would leave no operator that computes until "C".
  NumOps = std::min(NumOps + 1, 2);
  DecimalFlag = true;
}

void Nelilaskin::Cancel() {
  Readout = QStringLiteral("0.");
  Op1 = 0;
  Op2 = 0;
  DecimalFlag = false;
  NumOps = 0;
  LastInput = QStringLiteral("NONE");
  OpFlag = QStringLiteral(" ");
}

// Op1, NumOps and OpFlag are kept, so only the number being typed is dropped: 5 + 3, clear entry,
// 4 = gives 9.
void Nelilaskin::CancelEntry() {
  Readout = QStringLiteral("0.");
  DecimalFlag = false;
  LastInput = QStringLiteral("CE");
}

bool Nelilaskin::nappain(QChar merkki) {
  const char16_t c = merkki.unicode();
  if (c >= u'0' && c <= u'9')
    Number(c - u'0');
  else if (c == u'.' || c == u',')
    Decimal();
  else if (c == u'*')
    Operator(QStringLiteral("X"));
  else if (c == u'+' || c == u'-' || c == u'/' || c == u'=')
    Operator(QString(merkki));
  else if (c == u'%')
    Percent();
  else if (c == u'c' || c == u'C')
    Cancel();
  else if (c == u'e' || c == u'E')
    CancelEntry();
  else
    return false;
  return true;
}

// ---------------------------------------------------------------- fertilizer

namespace {

// Whole numbers of the costs and supplies: halves away from zero.
QString kokonaisena(double luku) {
  return text::format(text::decimalResult(luku), QStringLiteral("0"));
}

QString summana(const QString& a, const QString& b) {
  return text::cstr(LukuarvoTekstista(a) + LukuarvoTekstista(b));
}

}  // namespace

Lannoitelaskin::Lannoitelaskin() {
  txtTarve.fill(QStringLiteral("0"));
  lblSaanti.fill(QStringLiteral("0"));
  nollaaMuisti();
}

QStringList Lannoitelaskin::lannoitteidenNimet() {
  QStringList nimet;
  for (std::size_t i = 1; i < gLannoitteet.size(); ++i) nimet << gLannoitteet[i].nimi.str();
  return nimet;
}

// Gives 0 when no fertilizer is chosen, which the callers treat like a fertilizer without the
// nutrient.
double Lannoitelaskin::pitoisuus(int i) const {
  const std::size_t k = std::size_t(paikka_ + 1);
  if (paikka_ < 0 || k >= gLannoitteet.size()) return 0;
  const tLannoite& l = gLannoitteet[k];
  // The analysis as the catalogue shows it (2.9, not 2.9000000954), so that
  // the amount for a need and the supply round as the decimals do.
  const float p[3] = {l.n, l.p, l.k};
  return text::shownDecimal(p[i]);
}

void Lannoitelaskin::asetaTarve(int i, const QString& arvo) {
  vartija_ = true;
  txtTarve[i] = arvo;
  vartija_ = false;
}

// Refreshes everything that depends on the fertilizer. A need still in force gives a new amount;
// an amount typed by hand, whose needs have been cleared, stays and only gets new supplies. The
// costs already follow from hintaMuuttui().
void Lannoitelaskin::valitseLannoite(int paikka) {
  paikka_ = paikka;
  const std::size_t k = std::size_t(paikka_ + 1);
  if (paikka_ < 0 || k >= gLannoitteet.size()) {
    paikka_ = -1;
    return;
  }
  const tLannoite& l = gLannoitteet[k];
  lblPros = {text::cstr(l.n), text::cstr(l.p), text::cstr(l.k)};
  txtHinta = text::cstr(l.hinta);
  hintaMuuttui();
  for (int i = 0; i < 3; ++i)
    if (LukuarvoTekstista(txtTarve[i]) != 0) maaraTarpeesta(i);
  if (LukuarvoTekstista(txtMaara) != 0) saannit();
}

// The kilos that cover a need, cut to whole ones: a need of 100 at 27 % is 10000 / 27 = 370.37, so
// 370, whose supply shows as 100 (99.9 rounded). A fertilizer without the nutrient sets the needs
// and the amount to 0.
void Lannoitelaskin::maaraTarpeesta(int i) {
  const double p = pitoisuus(i);
  if (p != 0) {
    txtMaara =
        text::cstr(text::intPart(text::decimalResult(LukuarvoTekstista(txtTarve[i]) * 100 / p)));
  } else {
    for (int j = 0; j < 3; ++j) asetaTarve(j, QStringLiteral("0"));
    txtMaara = QStringLiteral("0");
  }
  maaraMuuttui();
}

void Lannoitelaskin::tarveMuuttui(int i) {
  if (vartija_) return;
  // One need at a time determines the amount, so the other two are set to 0 before anything is
  // computed.
  for (int j = 0; j < 3; ++j)
    if (j != i) asetaTarve(j, QStringLiteral("0"));
  if (paikka_ < 0) {
    varoita(QStringLiteral("Valitse lannoite."));
    asetaTarve(i, QStringLiteral("0"));
  } else if (pitoisuus(i) != 0 || LukuarvoTekstista(txtTarve[i]) == 0) {
    maaraTarpeesta(i);
  } else {
    varoita(QStringLiteral("Lannoitteessa ei ole haluttua ravinnetta"));
    asetaTarve(i, QStringLiteral("0"));
  }
}

void Lannoitelaskin::maaraaKirjoitetaan() {
  // A typed amount takes over from the needs; clearing them keeps a later change of fertilizer
  // from recomputing it.
  for (int j = 0; j < 3; ++j) asetaTarve(j, QStringLiteral("0"));
}

void Lannoitelaskin::maaraMuuttui() {
  saannit();
  kustannukset();
}

void Lannoitelaskin::saannit() {
  const double maara = LukuarvoTekstista(txtMaara);
  for (int i = 0; i < 3; ++i) lblSaanti[i] = kokonaisena(maara * pitoisuus(i) / 100);
}

// The parcel's total is written before the total cost is read from it. With 370 kg/ha, 3.5 ha and
// a price of 0.5, the cost per hectare is 185, the total 1295 kg and its cost 647.5, shown as 648.
void Lannoitelaskin::kustannukset() {
  const double maara = LukuarvoTekstista(txtMaara);
  const double hinta = LukuarvoTekstista(txtHinta);
  lblKustannus = kokonaisena(maara * hinta);
  if (!kgYhtKohdistettu) txtKgYht = kokonaisena(LukuarvoTekstista(txtPala) * maara);
  lblYhtMk = kokonaisena(LukuarvoTekstista(txtKgYht) * hinta);
}

void Lannoitelaskin::hintaMuuttui() {
  kustannukset();
}

void Lannoitelaskin::palaMuuttui() {
  kustannukset();
  // The memory's cost per hectare is its total divided by the present area, so sums gathered for
  // another area are dropped.
  nollaaMuisti();
}

// Works back from the total to the amount per hectare; an area of 0 would divide by zero and is
// left alone. 1000 kg on 3 ha gives 333, and kgYhtKohdistettu keeps the recomputed 999 from
// replacing the typed 1000.
void Lannoitelaskin::kgYhtMuuttui() {
  const double ala = LukuarvoTekstista(txtPala);
  if (ala == 0) return;
  txtMaara = text::cstr(Pyorista(LukuarvoTekstista(txtKgYht) / ala));
  maaraMuuttui();
}

void Lannoitelaskin::lisaaMuistiin() {
  // An empty amount or no chosen fertilizer adds nothing, so each line of the memory names a real
  // catalogue entry.
  if (LukuarvoTekstista(txtMaara) == 0 || paikka_ < 0) return;
  for (int i = 0; i < 3; ++i) lblRavinnemuisti[i] = summana(lblRavinnemuisti[i], lblSaanti[i]);
  lblMaaranMuisti = summana(lblMaaranMuisti, txtMaara);
  cmbNimienMuisti << gLannoitteet[std::size_t(paikka_ + 1)].nimi.trimmed() + u' ' +
                         txtMaara.trimmed() + QStringLiteral("kg");
  cmbNimienMuistiValittu = int(cmbNimienMuisti.size()) - 1;
  lblMaaraYhtMuisti = summana(lblMaaraYhtMuisti, txtKgYht);
  lblKustYhtMuisti = summana(lblKustYhtMuisti, lblYhtMk);
  const double ala = LukuarvoTekstista(txtPala);
  // Computed from the accumulated total rather than summed, so the cut to whole numbers does not
  // build up over several additions.
  lblKustMkHaMuisti =
      ala == 0 ? QStringLiteral("0")
               : text::cstr(
                     text::intPart(text::decimalResult(LukuarvoTekstista(lblKustYhtMuisti) / ala)));
}

void Lannoitelaskin::nollaaMuisti() {
  lblRavinnemuisti.fill(QStringLiteral("0"));
  for (QString* s : {&lblMaaranMuisti, &lblKustMkHaMuisti, &lblKustYhtMuisti, &lblMaaraYhtMuisti})
    *s = QStringLiteral("0");
  cmbNimienMuisti.clear();
  cmbNimienMuistiValittu = -1;
}

SiirronKohde siirronKohde(bool syysvilja, int kevatlannoitteenPaikka, int laskimenPaikka,
                          int kohdelistanPituus) {
  SiirronKohde k;
  k.syys = syysvilja && kevatlannoitteenPaikka > 0;
  // The "-" row shifts the position by one, so no choice (-1) gives 0, the "-" row itself. A
  // position at or past the list's length leaves -1.
  if (laskimenPaikka < kohdelistanPituus) k.listanPaikka = laskimenPaikka + 1;
  return k;
}

}  // namespace ralvo
