// SPDX-License-Identifier: MIT
#include "planwindow/ParcelList.h"

#include <QFileInfo>
#include <algorithm>

#include "frame/PERUS.h"
#include "platform/text/Format.h"

namespace ralvo {

// Builds the texts of the parcel list, takes them apart again and holds the small rules around
// them. A row is first made with its name, identifier and area; a crop tag in square brackets can
// then be put at its end, replaced or removed. The splitter finds the parts again by the same
// marks, "; ", "ha", "[" and "]", so a change to the row's layout must be made on both sides.
// Apart from the area collection, the functions keep no state and work on their arguments alone.
QString listanAla(float ala) {
  // As every other area the user reads: two decimals and the decimal comma.
  return alaTekstina(ala);
}

namespace {

// Copies the part to p; where it ends.
QChar* kopioi(QChar* p, QStringView osa) {
  // Returning the end lets calls be nested, each part starting where the last one stopped. There
  // is no bounds check, so the target must already have room for the part.
  return std::copy(osa.begin(), osa.end(), p);
}

}  // namespace

QString vapaatListanRivi(const QString& numero, const QString& nimi, const QString& tunnus,
                         float ala) {
  const QStringView nimiSellaan = QStringView(nimi).trimmed();
  const QStringView tunnusSellaan = QStringView(tunnus).trimmed();
  // The number is trimmed only for this test. It is copied as given, so the length below counts
  // numero.size() with its blanks.
  const bool numerolla = !QStringView(numero).trimmed().isEmpty();
  const QString alaTekstina = listanAla(ala);
  // The parts are copied into a string of the row's length: a farm's list
  // has thousands of rows, and appending part by part costs more than the
  // copies.
  const QStringView tunnusAlku = u" (", alaAlku = u"; ", loppu = u" ha  ";
  // The string starts uninitialized, so this sum must match exactly what is copied below: too
  // small and the copies run past the end, too large and stray characters remain. For "03",
  // "Kotipelto", "123" and 2,50 it is 3 + 9 + 6 + 2 + 4 + 5 = 29. Any change to a separator or a
  // part must be made in both places.
  QString r((numerolla ? numero.size() + 1 : 0) + nimiSellaan.size() +
                (tunnusSellaan.isEmpty() ? 0 : tunnusAlku.size() + tunnusSellaan.size() + 1) +
                alaAlku.size() + alaTekstina.size() + loppu.size(),
            Qt::Uninitialized);
  QChar* p = r.data();
  if (numerolla) {
    p = kopioi(p, numero);
    *p++ = u' ';
  }
  p = kopioi(p, nimiSellaan);
  if (!tunnusSellaan.isEmpty()) {
    p = kopioi(kopioi(p, tunnusAlku), tunnusSellaan);
    *p++ = u')';
  }
  kopioi(kopioi(kopioi(p, alaAlku), alaTekstina), loppu);
  return r;
}

namespace {

// The result is a view into the summary and is valid only as long as that text lives.
QStringView kasviTaginOsa(QStringView yhteenveto) {
  const qsizetype pystyviiva = yhteenveto.indexOf(u'|');
  // A "|" at position 0 or 1 counts as absent. In the fallback indexOf gives -1 when there is no
  // blank, so left(0) makes the tag empty. "Ohra, 90" gives "Ohra," and then "Ohra".
  QStringView tagi = pystyviiva >= 2 ? yhteenveto.left(pystyviiva).trimmed()
                                     : yhteenveto.left(yhteenveto.indexOf(u' ') + 1).trimmed();
  if (tagi.endsWith(u'.') || tagi.endsWith(u',')) tagi.chop(1);
  return tagi;
}

}  // namespace

QString kasviTagi(const QString& yhteenveto) {
  return kasviTaginOsa(yhteenveto).toString();
}

QString rivinIlmanTagia(const QString& rivi) {
  const qsizetype i = rivi.indexOf(u'[');
  return i < 0 ? rivi : rivi.left(i);
}

QString rivinTagilla(const QString& rivi, const QString& yhteenveto) {
  const qsizetype i = rivi.indexOf(u'[');
  const QStringView ilman = i < 0 ? QStringView(rivi) : QStringView(rivi).left(i);
  const QStringView tagi = kasviTaginOsa(yhteenveto);
  // The 2 is for the brackets, which are written even when the tag is empty, so the row then ends
  // in "[]".
  QString r(ilman.size() + tagi.size() + 2, Qt::Uninitialized);
  QChar* p = kopioi(r.data(), ilman);
  *p++ = u'[';
  *kopioi(p, tagi) = u']';
  return r;
}

bool erotteleRivi(const QString& rivi, QString& nimi, QString& ala, QString& kasvi) {
  if (const qsizetype a = rivi.indexOf(u'['); a >= 0) {
    const qsizetype b = rivi.indexOf(u']');
    // Covers a missing "]" (-1) and one standing before the "[". Nothing has been assigned yet, so
    // the caller's three texts are unchanged on failure.
    if (b < a) return false;
    kasvi = rivi.mid(a + 1, b - a - 1).toLower();
  }
  if (const qsizetype i = rivi.indexOf(u';'); i >= 0) {
    nimi = rivi.left(i);
    // Skips the ";" and the blank after it. The name part keeps the list number and the
    // identifier, as in "03 Kotipelto (123)".
    ala = rivi.mid(i + 2);
  }
  // The area as a number's text, with the point the program reads.
  if (const qsizetype h = ala.indexOf(QLatin1String("ha")); h >= 0)
    ala = PilkkuPisteeksi(ala.left(h).trimmed());
  return true;
}

YksiValittu yksiLohkoValittuna(int riveja, int nykyinen, int valittuja) {
  if (riveja <= 0) return YksiValittu::EiRiveja;
  if (nykyinen < 0) return YksiValittu::EiNykyista;
  // A current row with nothing selected also counts as one parcel, so valittuja may be 0 here.
  if (valittuja < 2) return YksiValittu::Kylla;
  return YksiValittu::MontaValittuna;
}

QString yksiValittuViesti(YksiValittu tulos) {
  switch (tulos) {
    case YksiValittu::EiRiveja:
      return QStringLiteral("Listassa ei ole lohkoja.");
    case YksiValittu::EiNykyista:
      return QStringLiteral("Valitse lohko listasta.");
    case YksiValittu::MontaValittuna:
      return QStringLiteral("Valittuna saa olla vain\nyksi lohko kerrallaan.");
    case YksiValittu::Kylla:
      break;
  }
  return {};
}

QString sovitaMaski(const QString& maski, int n) {
  n = std::max(n, 0);
  if (maski.size() < n) return maski.leftJustified(n, u'*');
  // A mask of the right length is kept even when it is all blanks; only a mask that had to be cut
  // is refilled with "*".
  if (maski.size() == n) return maski;
  const QString lyhyt = maski.left(n);
  if (lyhyt.trimmed().isEmpty()) return QString(n, u'*');
  return lyhyt;
}

void ListanAlat::lisaa(std::int32_t avain, float ala) {
  alat_.emplace_back(avain, ala);
}

void ListanAlat::poista(std::int32_t avain) {
  // Adding does not look for duplicates, so a key may be listed more than once, and all its
  // entries go here.
  std::erase_if(alat_, [avain](const auto& a) { return a.first == avain; });
}

float ListanAlat::yhteensa() const {
  // Summed afresh from the entries on each call, so removing a parcel leaves no rounding remainder
  // in the total.
  float summa = 0;
  for (const auto& a : alat_) summa += a.second;
  return summa;
}

QString alaTekstina(float ala) {
  return text::format(ala, QStringLiteral("0.00"));
}

QString kasvipeiteviesti(double ala, double kokonaisala) {
  // Also keeps the division below from a zero total. A marked area of 0 still gives a message; 5
  // ha of 20 is 25 per cent.
  if (kokonaisala <= 0 || ala < 0) return {};
  return QStringLiteral("Lohkoista on merkitty kasvipeitteisiksi ") +
         text::format(ala, QStringLiteral("0.00")) + QStringLiteral(" ha.\nSe on kokonaisalasta ") +
         text::format(ala / kokonaisala * 100, QStringLiteral("0.0")) + QStringLiteral(" %.");
}

QString suunnitelmanOtsikko(const QString& ohjelma, const QString& polku) {
  return QFileInfo(polku).fileName() + QStringLiteral(" \u2014 ") + ohjelma;
}

void LisaaKasvinsuojelurivi(QStringList& rivit, const QString& teksti) {
  const QString t = teksti.trimmed();
  if (t.isEmpty() || t == QLatin1String("-")) return;
  // Upper case serves only the comparison: the list keeps the spelling that came first, and a new
  // text is added as written.
  const QString iso = t.toUpper();
  for (const QString& r : rivit)
    if (r.trimmed().toUpper() == iso) return;
  rivit << t;
}

QString lohkonOtsikko(const QString& nimi, float ala, const QString& perTunnus,
                      const QString& kasvuTunnus) {
  const QString kolme = QStringLiteral("   ");
  return kolme + nimi.trimmed() + kolme + listanAla(ala) + QStringLiteral(" ha   ") +
         perTunnus.trimmed() + QStringLiteral("  ") + kasvuTunnus.trimmed() + kolme;
}

}  // namespace ralvo
