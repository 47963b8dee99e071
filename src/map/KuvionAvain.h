// SPDX-License-Identifier: MIT
#pragma once
// A new polygon's key on a map, and the questions the program's wiring
// answers before a new figure takes it.

#include <QSet>
#include <QString>
#include <functional>
#include <optional>

namespace ralvo {

namespace cad {
class CadCanvas;
}

// Asked before a new figure takes a key of a map (its path with ".dbf"): a
// plan link still naming the key, left by a kill before its removal was
// stored, would land on the new figure. False keeps the key from being
// taken; the hook told why, and put into `lukematon` the plan it could not
// read when that was why. Set by the program's wiring.
extern std::function<bool(const QString& kartta, const QString& avain, QString& lukematon)>
    gUusiAvainOtetaan;
// Asked once the map's keys have run out: the keys of the map (its path with
// ".dbf") that the plans the program sees link, as stored; none when a plan
// could not be read (the hook told why; the plan into `lukematon`). Set by
// the program's wiring.
extern std::function<std::optional<QSet<QString>>(const QString& kartta, QString& lukematon)>
    gKartanLiitetytAvaimet;

// The key of a new polygon in the table in use: "F" + in seven digits the
// number after the highest ever given on the map, so that a deleted
// figure's key never names another figure, whatever plan still links it.
// The highest given is kept in one record, the map root's kAnnetutAvaimet
// (the map by its farm and name), written before the figure: nothing that
// goes with the farm's folder or comes at the map's name takes it (the
// farm's delete, a restore, a copy, another program, the map deleted and
// made again). The map's settings record "7" (VX1), written with the
// figure, the table's highest key and, for a map the record does not know,
// the farm folder's record of earlier versions only ever raise it. An entry
// there that the program never wrote (a text, the last key or past it) is
// told once a map's open and not taken: keys go on from what the program
// gave. Past `viimeinen` the keys are reused: the first that no figure of
// the map holds and no plan the program sees links, told once a map's open.
// "" when there is none, or when gUusiAvainOtetaan refused the key; each is
// told. Each write of the record takes it as the disk holds it then and
// keeps every other map's line; a record that cannot be read whole (over its
// size, a line or bytes the program never writes, a file that cannot be
// read) is never written over. That and a record that cannot be written are
// told in words naming it, and the map's own record keeps the key.
inline constexpr int kViimeinenKuvionNumero = 9999998;
QString UusiMonikulmionAvain(cad::CadCanvas& kartta, int viimeinen = kViimeinenKuvionNumero);
// The same; when no key was given because a plan the map answers to could
// not be read, that plan into `lukematon`: the figure can be stored once the
// plan is mended or off the list.
QString UusiMonikulmionAvain(cad::CadCanvas& kartta, QString& lukematon,
                             int viimeinen = kViimeinenKuvionNumero);
// A figure the map did not store because the plan could not be read, told
// in words naming the figure (`kuvio`, as the sentence's object: "Piirrettyä
// kuviota"), the map, the plan and what to do: mend the plan or take it off
// the list, then `uudelleen` (what stores the figure then).
void KerroTallentamatonKuvio(const QString& kuvio, const QString& taulu, const QString& suunnitelma,
                             const QString& uudelleen);

// Before figures are deleted from the table in use: the record and the
// settings record come to hold at least the highest key there, so that a
// map without them does not give a deleted key again.
void MuistaAnnetutAvaimet(cad::CadCanvas& kartta);
// At a map's open and before its delete: the record comes to keep what the
// map has given, the keys an earlier version or another program gave
// included; an entry the program never wrote is told, and a record that
// cannot be written (at each open). What was told once since the map's last
// open may be told again.
void KansioMuistaaKartan(const QString& taulu);
// Before a farm's delete: the record comes to keep what each map of the
// farm's folder gave, and each its earlier record names.
void TilaMuistaaKarttansa(const QString& tilakansio);

// Other records put at a map's name (a restore): what the map there gave,
// or what the record keeps of a map gone, stays given. Asked before the
// copy, with the map whose records come: the record comes to keep it, and
// the answer is the number the new records must come to hold, or -1 when
// theirs is no lower. Given after the copy: written into the new records
// (records that cannot take it leave it to the record).
int AnnetutEnnenKopiota(const QString& lahdeTaulu, const QString& kohdeTaulu);
void AnnetutKopionJalkeen(const QString& kohdeTaulu, int annettu);

}  // namespace ralvo
