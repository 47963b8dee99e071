// SPDX-License-Identifier: MIT
#include "records/Kiertotulosteet.h"

#include <algorithm>

namespace ralvo {

namespace {

// Works out what can be printed from plain lists of parcels and entries, without touching the
// store or a window. KiertojenTarjous makes the offer for one kind, VuosivalinVirhe and
// ValitutVuodet then handle the chosen years, and OnTulostettavaa tells whether the choice holds
// an entry. Kinds are compared trimmed and without regard to case, and years as trimmed text.
bool onTyyppia(const tTulostettavaAlkio& a, const QString& tyyppi) {
  return a.tyyppi.trimmed().toUpper() == tyyppi.trimmed().toUpper();
}

// The leading whole number of a year text, 0 for none.
qint64 vuodenArvo(const QString& vuosi) {
  // Digits are taken up to the first other character: "2005/06" gives 2005, and a text that starts
  // with no digit gives 0.
  const QString s = vuosi.trimmed();
  qsizetype n = 0;
  while (n < s.size() && s[n].isDigit()) ++n;
  return s.left(n).toLongLong();
}

}  // namespace

// One pass over the entries gathers years and parcels; avaimet and rivit grow together, so the
// same index means the same parcel in both. The year is noted before the parcel is looked up, so
// an entry whose parcel is missing still adds its year.
tKiertotarjous KiertojenTarjous(const std::vector<tTulostettavaPeruslohko>& lohkot,
                                const std::vector<tTulostettavaAlkio>& alkiot,
                                const QString& tyyppi) {
  tKiertotarjous t;
  QStringList lisatyt;
  bool virheellinen = false;
  for (const tTulostettavaAlkio& a : alkiot) {
    if (!onTyyppia(a, tyyppi)) continue;
    const QString vuosi = a.vuosi.trimmed();
    if (!lisatyt.contains(vuosi)) {
      lisatyt << vuosi;
      bool numero = false;
      vuosi.toLongLong(&numero);
      if (!numero) virheellinen = true;
    }
    if (!t.avaimet.contains(a.peruslohko)) {
      const auto l = std::find_if(lohkot.begin(), lohkot.end(),
                                  [&](const auto& p) { return p.avain == a.peruslohko; });
      if (l == lohkot.end()) continue;  // an entry of a parcel no longer in the store
      t.avaimet << a.peruslohko;
      t.rivit << l->nimi.trimmed() + QStringLiteral(" ,    ") + l->tunnus.trimmed();
    }
  }
  if (!lisatyt.isEmpty()) {
    const auto [lyhin, pisin] =
        std::minmax_element(lisatyt.begin(), lisatyt.end(),
                            [](const QString& a, const QString& b) { return a.size() < b.size(); });
    QString teksti;
    // Differing lengths reveal mixed notations, such as "05" beside "2005".
    if (lyhin->size() != pisin->size())
      teksti = QStringLiteral("Vuosia merkitttäessä on käytetty vaihtelevaa esitystapaa. ");
    if (virheellinen) {
      if (!teksti.isEmpty()) teksti += u'\n';
      teksti += QStringLiteral("Vuosia on merkitty väärin. ");
    }
    if (!teksti.isEmpty())
      t.huomautus = teksti + u'\n' +
                    QStringLiteral("Tulosteen rajaaminen tietylle aikavälille voi epäonnistua.");
  }
  if (!alkiot.empty()) {
    // The sort is by text and comes before the "- ei rajaa" choice is put in front, which keeps
    // that choice first.
    lisatyt.sort();
    t.vuodet << QString::fromUtf16(kEiRajaa) << lisatyt;
  }
  if (t.avaimet.isEmpty()) {
    t.tyhja =
        QStringLiteral("Millekään lohkolle ei ole kirjattu ") +
        (tyyppi.trimmed().toUpper() == QLatin1String("S") ? QStringLiteral("viljelykiertoja.")
                                                          : QStringLiteral("viljelytapahtumia."));
  }
  return t;
}

// Equal years pass, and so does a range with either end left open.
QString VuosivalinVirhe(const QString& alku, const QString& loppu) {
  const QString eiRajaa = QString::fromUtf16(kEiRajaa);
  if (alku != eiRajaa && loppu != eiRajaa && vuodenArvo(alku) > vuodenArvo(loppu))
    return QStringLiteral("Aseta tulostusvuodet niin, että aloitus on pienempi kuin lopetus.");
  return {};
}

QStringList ValitutVuodet(const QStringList& vuodet, const QString& alku, const QString& loppu) {
  const QString eiRajaa = QString::fromUtf16(kEiRajaa);
  if (alku == eiRajaa || loppu == eiRajaa) return {};
  const qsizetype a = vuodet.indexOf(alku);
  const qsizetype l = vuodet.indexOf(loppu);
  // The range is cut by position in the list, not by value. With "- ei rajaa", "2003", "2004",
  // "2005" and the choice 2003 to 2005, a is 1 and l is 3, so three years are taken from position
  // 1. An end that is not found has l at -1 and is caught by l < a.
  if (a < 0 || l < a) return {};
  return vuodet.mid(a, l - a + 1);
}

// An empty list of parcels or years matches no entry; it does not stand for "no limit".
bool OnTulostettavaa(const std::vector<tTulostettavaAlkio>& alkiot, const QString& tyyppi,
                     const QList<qint64>& avaimet, const QStringList& vuodet) {
  return std::any_of(alkiot.begin(), alkiot.end(), [&](const tTulostettavaAlkio& a) {
    return onTyyppia(a, tyyppi) && avaimet.contains(a.peruslohko) &&
           vuodet.contains(a.vuosi.trimmed());
  });
}

}  // namespace ralvo
