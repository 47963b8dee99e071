// SPDX-License-Identifier: MIT
#include "frame/PERUS.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/Error.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/ui/MessageBox.h"

namespace ralvo {

using text::str;
using ui::warning;

namespace {

// Filters the keys typed into fields and checks or converts their texts. A key filter returns the
// key to accept it, perhaps as another character, and 0 to refuse it; backspace passes through all
// of them. The number limits share limitNumber, which tries the text as it would be with the key
// added. The text helpers below serve both the filters and code that reads finished fields, such
// as the calculator.
constexpr int kBackspace = 8;

bool isDigit(int key) {
  return key >= '0' && key <= '9';
}

// A key a whole-number field does not take, refused where the user sees it:
// "12,5" typed by habit must not pass for 125 unseen.
int refuseInWholeNumber(int key) {
  const QString merkki = QString(QChar(key));
  ui::refuseKey(key == ',' || key == '.'
                    ? QStringLiteral("Kenttään kirjoitetaan kokonaisluku ilman desimaaleja: "
                                     "\"%1\" jäi pois.")
                          .arg(merkki)
                    : QStringLiteral("Kenttään kirjoitetaan kokonaisluku numeroin: "
                                     "\"%1\" jäi pois.")
                          .arg(merkki));
  return 0;
}

}  // namespace

// ---------------------------------------------------------------- key filters

int SalliNumerot(int key) {
  if (isDigit(key) || key == kBackspace) return key;
  // Control characters are dropped silently; a printable one is refused with an explanation.
  return key >= 32 ? refuseInWholeNumber(key) : 0;
}

namespace {

// Typing at the very start of "+12" or "-12" would put the sign inside the number.
bool infrontOfSign(const ui::FieldState& kentta) {
  return kentta.selectionStart == 0 && !kentta.hasSelection() &&
         (kentta.text.startsWith(u'+') || kentta.text.startsWith(u'-'));
}

}  // namespace

int SalliNumerotJaPlus(const ui::FieldState& kentta, int key) {
  // A sign is taken only as the first character of an empty field.
  if (kentta.text.isEmpty() && key == '+') return key;
  if (key != kBackspace && infrontOfSign(kentta)) return 0;
  return SalliNumerot(key);
}

int SalliNumerotJaEtumerkki(const ui::FieldState& kentta, int key) {
  if (kentta.text.isEmpty() && (key == '+' || key == '-')) return key;
  if (key != kBackspace && infrontOfSign(kentta)) return 0;
  return SalliNumerot(key);
}

int SalliDesimaaliluku(const ui::FieldState& kentta, int key) {
  if (isDigit(key) || key == kBackspace) return key;
  if (key != ',' && key != '.') return 0;
  // The typed separator replaces the selection; what stays must hold none.
  QString jaa = kentta.text;
  // With ".5" selected in "12.5", a typed comma is accepted, because the old point goes away with
  // the selection.
  jaa.remove(kentta.selectionStart, kentta.selectionLength);
  if (jaa.contains(u'.') || jaa.contains(u',')) return 0;
  return text::kDecimalSeparator.unicode();
}

int SalliProsentti(const QString& teksti, int key) {
  if (key == kBackspace) return key;
  if (!isDigit(key) && key != ',' && key != '.') return 0;
  return text::isNumeric(teksti + QChar(key)) ? key : 0;
}

int EstaErikoismerkit(int key) {
  // The parcel list uses these as separators in its rows.
  if (key == '*' || key == '+' || key == '!' || key == ';' || key == '[' || key == ']') {
    ui::beep();
    return 0;
  }
  return key;
}

int RajoitaPituus(const ui::FieldState& kentta, int key, int maksimipituus) {
  // A selection will be replaced by the key, so a full field still takes it.
  if (kentta.text.size() < maksimipituus || key == kBackspace || kentta.hasSelection()) return key;
  // A paste refused whole is told, as a number field tells it.
  if (kentta.paste) return ui::refuseLength(kentta, maksimipituus);
  ui::beep();
  return 0;
}

int RajoitaNimenPituus(const QString& teksti, int key, int maksimi) {
  if (key == kBackspace) return key;
  // Only the text is known here, not the selection, so a full field refuses the key even when part
  // of it is selected.
  if (teksti.size() + 1 > maksimi) {
    ui::messageBox(QStringLiteral("Kentässä sallitaan enintään ") + str(maksimi) +
                   QStringLiteral(" merkkiä."));
    return 0;
  }
  return key;
}

namespace {

// The checks run from form to length to value, and the first that fails tells the user why. The
// key is tried at the end of the text, wherever the cursor is: with a maximum of 100, "10" and 5
// make 105 and the 5 is refused.
int limitNumber(const ui::FieldState& kentta, int maksimipituus, int key, double maksimiarvo,
                bool desimaali) {
  if (key == kBackspace) return key;
  // A decimal field takes the user's separator, typed as "," or ".";
  // the checks read the text with a point.
  if (desimaali && (key == ',' || key == '.')) key = text::kDecimalSeparator.unicode();
  const QString seuraava =
      desimaali ? PilkkuPisteeksi(kentta.text + QChar(key)) : kentta.text + QChar(key);
  const bool kelpaa =
      key > 32 && (desimaali ? OnkoDesimaaliluku(seuraava)
                             : OnkoNumeroita(static_cast<const QString&>(seuraava)));
  if (!kelpaa) {
    if (!desimaali && key >= 32) return refuseInWholeNumber(key);
    ui::beep();
    return 0;
  }
  // Length and value are not tested with a selection, as the tried text still contains the part
  // that will be replaced.
  if (kentta.hasSelection()) return key;  // the key replaces the selection
  if (kentta.text.size() >= maksimipituus) {
    ui::tooLong(maksimipituus);
    return 0;
  }
  double arvo = std::numeric_limits<double>::infinity();
  try {
    arvo = text::val(seuraava);
  } catch (const Error&) {
    // Too many digits for any number: over every maximum.
  }
  if (arvo > maksimiarvo) {
    warning(QStringLiteral("Suurin sallittu lukuarvo on ") + text::strShown(maksimiarvo));
    return 0;
  }
  return key;
}

}  // namespace

int RajoitaKokonaisluku(const ui::FieldState& kentta, int maksimipituus, int key,
                        double maksimiarvo) {
  return limitNumber(kentta, maksimipituus, key, maksimiarvo, false);
}

int RajoitaDesimaaliluku(const ui::FieldState& kentta, int maksimipituus, int key,
                         double maksimiarvo) {
  return limitNumber(kentta, maksimipituus, key, maksimiarvo, true);
}

// ---------------------------------------------------------------- checks and conversions

double Pyorista(double x) {
  return text::roundFigure(x);
}

double PyoristaKymmeniin(double x) {
  // The tens are decided from the whole number, not from the raw value: 36.4 becomes 36, then 3.6,
  // then 4, which gives 40.
  return text::roundFigure(text::roundFigure(x) / 10) * 10;
}

QString PilkkuPisteeksi(const QString& teksti) {
  return PilkkuPisteeksi(QString(teksti));
}
// Only the first comma is changed, so "1,5,2" becomes "1.5,2" and still fails a number check.
QString PilkkuPisteeksi(QString&& teksti) {
  const qsizetype i = teksti.indexOf(u',');
  if (i >= 0) teksti[i] = u'.';
  return std::move(teksti);
}

QString PistePilkuksi(const QString& teksti) {
  QString out = teksti;
  const qsizetype i = out.indexOf(u'.');
  if (i >= 0) out[i] = u',';
  return out;
}

// Reads a comma and a point alike: "12,5" and "12.5" both give 12.5.
double LukuarvoTekstista(const QString& teksti) {
  try {
    return text::val(PilkkuPisteeksi(teksti));
  } catch (const Error&) {
    return 0;  // a number beyond any field's range reads as none
  }
}

QString PaivamaaranPisteet(const QString& teksti) {
  QString out = teksti;
  // A date has several separators, so every comma is replaced here: "1,5,2020" becomes "1.5.2020".
  out.replace(u',', u'.');
  return out;
}

QString NormalisoiLuku(const QString& teksti) {
  return NormalisoiLuku(QString(teksti));
}
// Completes a half-typed decimal: "12," becomes "12" and ",5" becomes "0.5". The result has a
// point even when the text had a comma.
QString NormalisoiLuku(QString&& teksti) {
  QString out = PilkkuPisteeksi(std::move(teksti));
  if (out.endsWith(u'.')) out.chop(1);
  if (out.startsWith(u'.')) out.prepend(u'0');
  return out;
}

// Strips leading zeros but keeps one before a separator: "007,5" becomes "7,5", while "0,5" is cut
// to ",5" and gets its zero back.
QString HintaTekstiksi(const QString& teksti) {
  if (teksti == QLatin1String("0")) return teksti;
  qsizetype i = 0;
  while (i < teksti.size() && teksti[i] == u'0') ++i;
  QString out = teksti.mid(i);
  if (out.startsWith(u'.') || out.startsWith(u',')) out.prepend(u'0');
  return out;
}

QString PoistaValilyonnit(const QString& teksti) {
  QString out = teksti;
  out.remove(u' ');
  return out;
}

// Each character is compared as a one-character string, so longer entries in merkit match nothing.
QString PoistaMerkit(const QString& teksti, const QStringList& merkit) {
  QString out;
  for (QChar c : teksti)
    if (!merkit.contains(QString(c))) out += c;
  return out;
}

// This overload also removes the leading blanks from the caller's own text; the const one works on
// a copy. An empty text counts as digits, a trailing blank or a sign does not.
bool OnkoNumeroita(QString& teksti) {
  qsizetype i = 0;
  while (i < teksti.size() && teksti[i] == u' ') ++i;
  teksti.remove(0, i);
  return std::all_of(teksti.begin(), teksti.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool OnkoNumeroita(const QString& teksti) {
  QString kopio = teksti;
  return OnkoNumeroita(kopio);
}

// Expects a point, so commas must be converted first. "5." and ".5" pass; "1.2.3" fails because
// "2.3" after the first point is not all digits.
bool OnkoDesimaaliluku(const QString& teksti) {
  QString t = teksti;
  OnkoNumeroita(t);  // only for its removal of leading blanks
  const qsizetype piste = t.indexOf(u'.');
  if (piste < 0) return OnkoNumeroita(static_cast<const QString&>(t));
  if (t.endsWith(u'.')) return OnkoNumeroita(t.left(t.size() - 1));
  const QString ennen = t.left(piste);
  const QString jalkeen = t.mid(piste + 1);
  if (!ennen.isEmpty() && !jalkeen.isEmpty()) return OnkoNumeroita(ennen) && OnkoNumeroita(jalkeen);
  return OnkoNumeroita(ennen.isEmpty() ? jalkeen : ennen);
}

bool OnkoKelvollinenVuosi(const QString& teksti, int alin, int ylin, bool naytaViesti) {
  const auto valissa = [&](double v) { return alin <= v && v <= ylin; };
  // Two digits from 50 up belong to the 1900s and smaller ones to the 2000s: 98 is 1998 and 05 is
  // 2005.
  const auto kaksinumeroinen = [](double v) { return v >= 50 ? 1900 + v : 2000 + v; };
  bool kelpaa = false;
  const std::optional<double> arvo = text::parseNumber(teksti);
  if (arvo && teksti.size() <= 4) {
    // The number is first taken as written; the century is added only when that falls outside the
    // limits. "-98" is read by its last two digits, as 1998.
    if (valissa(*arvo)) {
      kelpaa = true;
    } else if (teksti.size() == 2) {
      kelpaa = valissa(kaksinumeroinen(*arvo));
    } else if (teksti.size() == 3 && teksti.startsWith(u'-')) {
      const std::optional<double> loppu = text::parseNumber(teksti.right(2));
      if (!loppu) return false;  // an error gives no without a message
      kelpaa = valissa(kaksinumeroinen(*loppu));
    }
  }
  if (!kelpaa && naytaViesti) warning(QStringLiteral("Ei ole kelvollinen vuosi."));
  return kelpaa;
}

// Besides A to Z only the listed letters count, so an accented letter such as é gives no.
bool OnkoKirjainTaiNumero(QChar merkki) {
  const char16_t c = merkki.unicode();
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
         c == u'Ä' || c == u'Ö' || c == u'Å' || c == u'ä' || c == u'ö' || c == u'å';
}

QStringList KuukaudenNimet() {
  return {QStringLiteral("tammi"), QStringLiteral("helmi"),  QStringLiteral("maalis"),
          QStringLiteral("huhti"), QStringLiteral("touko"),  QStringLiteral("kesä"),
          QStringLiteral("heinä"), QStringLiteral("elo"),    QStringLiteral("syys"),
          QStringLiteral("loka"),  QStringLiteral("marras"), QStringLiteral("joulu")};
}

// Takes the short or the full name in any case, so "Tammi" and "tammikuu" both give 1. The whole
// text must match, and anything else gives 0.
int KuukaudenNumero(const QString& teksti) {
  const QStringList nimet = KuukaudenNimet();
  for (int i = 0; i < nimet.size(); ++i) {
    if (teksti.compare(nimet[i], Qt::CaseInsensitive) == 0 ||
        teksti.compare(nimet[i] + QStringLiteral("kuu"), Qt::CaseInsensitive) == 0)
      return i + 1;
  }
  return 0;
}

}  // namespace ralvo
