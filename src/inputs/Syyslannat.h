// SPDX-License-Identifier: MIT
#pragma once
// Autumn-manure notes of the open plan: the realised history entries that
// carry a note of manure spread in autumn, one row per entry, and the checks
// of a new note asked for the bookkeeping. No window here.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace ralvo {

class clsSyyslantarivi {
 public:
  QString sPeruslohkonNimi;    // trimmed
  QString sPeruslohkonTunnus;  // trimmed
  QString sVuosi;
  QString sKasvulohkonTunnus;
  double dKasvulohkonAla = 0;
  QString sSyksynLantamerkinta;
  QString sAvainJoukossa;  // running number 1, 2 ... as text
};

// The rows of the plan: the basic parcels in Finnish name order, each with
// its realised ("T") entries whose note is not blank, in the order read.
// The collection is replaced. A failure: no, and the collection is left
// empty (the caller reports it).
bool LueSyyslantarivit(const QString& polku, std::vector<clsSyyslantarivi>& rivit);

// The rows of one basic parcel (identifiers compared as OnkoSamaPeruslohko
// does) as LueSyyslantarivit gives them, read through the history's key
// index; the running numbers count these rows only.
bool LuePeruslohkonSyyslantarivit(const QString& polku, const QString& tunnus,
                                  std::vector<clsSyyslantarivi>& rivit);

// The same basic parcel: identifiers compared with every blank removed.
bool OnkoSamaPeruslohko(const QString& a, const QString& b);

// The year is the one before the planning year, both read as numbers. Error 6
// on a number beyond range.
bool OnkoEdellinenVuosi(const QString& vuosi, const QString& suunnitteluvuosi);

// The two list lines of a row: the basic parcel's name; then identifier,
// growing parcel, area "0.00" ha, a tab and the note.
QStringList SyyslantarivinListarivit(const clsSyyslantarivi& rivi);

// The note of the first row of that basic parcel from the year before the
// planning year; none when there is no such row.
std::optional<QString> PeruslohkonLantamerkinta(const std::vector<clsSyyslantarivi>& rivit,
                                                const QString& tunnus,
                                                const QString& suunnitteluvuosi);

// A calendar date d.m.yyyy or d.m.yy ("," taken as "."); "31.2.2006" is none.
bool OnkoPaivamaara(const QString& teksti);

// What stops a chosen manure type's note from being saved, the first that
// applies; the date is taken with its "," as ".".
enum class SyyslannanPuute { Ei, Maara, Yksikko, Paivamaara, TodellinenPaivamaara };
SyyslannanPuute TarkistaSyyslanta(const QString& maara, const QString& yksikko,
                                  const QString& paivamaara);

// The note: name, amount with its unit, and the date, joined by ", ".
QString SyyslantaTeksti(const QString& lanta, const QString& maara, const QString& yksikko,
                        const QString& paivamaara);

}  // namespace ralvo
