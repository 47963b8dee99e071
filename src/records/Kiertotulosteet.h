// SPDX-License-Identifier: MIT
#pragma once
// What the rotation print chooser offers and what a choice in it gives: the
// basic parcels and years that have entries of the kind to print.

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace ralvo {

struct tTulostettavaPeruslohko {
  qint64 avain = 0;
  QString nimi, tunnus;
};

struct tTulostettavaAlkio {
  qint64 peruslohko = 0;
  QString tyyppi;  // "S" planned, "T" realised
  QString vuosi;
};

inline constexpr char16_t kEiRajaa[] = u"- ei rajaa";

struct tKiertotarjous {
  QList<qint64> avaimet;  // in order of first entry
  QStringList rivit;      // "name ,    identifier"
  QStringList vuodet;     // "- ei rajaa" first, then the years by text; empty without entries
  QString huomautus;      // year-format notice, shown before the dialog; "" for none
  QString tyhja;          // "" or the notice that no parcel has entries of the kind
};

tKiertotarjous KiertojenTarjous(const std::vector<tTulostettavaPeruslohko>& lohkot,
                                const std::vector<tTulostettavaAlkio>& alkiot,
                                const QString& tyyppi);

// "" when the chosen start and end years are in order, else the refusal.
QString VuosivalinVirhe(const QString& alku, const QString& loppu);
// The years from start to end in the offered list; none when either is "- ei rajaa".
QStringList ValitutVuodet(const QStringList& vuodet, const QString& alku, const QString& loppu);
// Whether an entry of the kind belongs to a chosen parcel and year.
bool OnTulostettavaa(const std::vector<tTulostettavaAlkio>& alkiot, const QString& tyyppi,
                     const QList<qint64>& avaimet, const QStringList& vuodet);

}  // namespace ralvo
