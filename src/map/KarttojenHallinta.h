// SPDX-License-Identifier: MIT
#pragma once
// The farm and map management's file work: names of farms and maps, the
// copy name of a new map's background, backing a map up to the backup
// folder and restoring one from there.

#include <QString>
#include <QStringList>
#include <functional>

namespace ralvo {

// "" when the trimmed name is a valid farm (tila) or map name, else the
// refusal to show.
QString TarkastaTilanNimi(const QString& nimi);
QString TarkastaKartanNimi(const QString& nimi);
// A name taken in any case is taken.
bool NimiKaytossa(const QStringList& nimet, const QString& nimi);
// The name of the background copy in the farm folder: "<map>.bmp", else the
// first free "tausta<N>.bmp"; "" when all 99 are taken.
QString TaustanKopionNimi(const QString& tilakansio, const QString& kartta);

// Este: something another program put at a name of the map's files (a
// folder) stands in the way, told in words in virhe.
enum class KopioTulos { Valmis, Taynna, Virhe, Este };
// Copies the map's files into the folder over an earlier backup of it
// (KopioiKartta), each at its own name, so a failure or a crash keeps the
// earlier backup or makes the new one whole. The detail of errors but a
// full disk in virhe.
KopioTulos VarmuuskopioiKartta(const QString& taulu, const QString& kohdekansio, QString& virhe);

// A restore source that names a temporary table ("temp", "temp1", "temp_B",
// "temp_N").
bool OnkoApukartta(const QString& dbf);
// Copies the map "<name>.dbf" with its other files into the farm folder over
// the map of that name (KopioiKartta) without removing it first: a crash
// leaves the old map or the new one. False with the reason in virhe; the
// target reads as it did then; the errno of a failed copy in syy (a full
// disk is told with the disk box, not as the program's error). Without an
// errno the restore was refused for what stands at a name (the backup not a
// map, a folder at the target), and virhe names it in words.
bool PalautaKartta(const QString& lahdeDbf, const QString& tilakansio, QString& virhe,
                   int* syy = nullptr);

// The files a farm's delete takes from its folder: every map's files (a
// copy's journal and an earlier version's record of keys included) and the
// pictures. Asked just before they go: the keys the farm's maps gave are
// kept first, so that a farm made again at its name does not give them.
QStringList TilanPoistettavat(const QString& tilakansio);

enum class TaustanKaytto { Ei, Kaytossa, Lukematon };
// Whether a map under the map root stores that picture as its background:
// `kartta` names the first such map, or the first that could not be read
// (then nobody knows whether it does).
TaustanKaytto TaustanKayttaja(const QString& juuri, const QString& bitmap, QString& kartta);

}  // namespace ralvo
