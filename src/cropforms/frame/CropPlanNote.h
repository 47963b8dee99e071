// SPDX-License-Identifier: MIT
#pragma once
// The memo of a crop plan as every planning window stores it: with more
// than two manure entries the names of entries 3 and on come first as a
// note ending "»", then the user's memo, in one field of 255 characters.

#include <QString>
#include <optional>

namespace ralvo {

class clsColLanta;
struct CropPlanCommon;

inline constexpr int kMuistilapunPituus = 255;

// The note (entries each ending CR LF, then "»") shortened by whole
// entries from its end until note and memo fit in pituus; the entries stay
// in the plan's manure rows. The "»" stays even when no entry fits, so the
// fill finds the memo. None when the memo alone (with the "»") is too long.
std::optional<QString> SovitaMuistilappu(const QString& lantamerkinta, const QString& muistio,
                                         int pituus = kMuistilapunPituus);

// The stored text for the manure entries and the memo; none when the memo
// does not fit.
std::optional<QString> MuistilappuTallennettavaksi(const clsColLanta& lannat,
                                                   const QString& muistio);

// The manure and the memo of a crop-plan record as OK stores them: the
// number of manure entries; as the caption the names of the first two
// entries when there are more than two (the note before the memo names the
// rest), the window's caption (selite) with one or two, empty without
// manure; and the stored text of the memo. False, with the memo left as it
// was, when the memo does not fit.
bool TallennaLantaJaMuistilappu(const clsColLanta& lannat, const QString& selite,
                                const QString& muistio, CropPlanCommon& s);

// The refusal on OK of a memo too long for the manure entries.
QString MuistilappuLiianPitka(const clsColLanta& lannat);

// The memo of a stored text: after the first "»" when the plan has more
// than two manure entries (only then is there a note), else all of it, so a
// "»" the user typed survives.
QString MuistilappuTallennetusta(const QString& tallennettu, int lannanKaytto);

}  // namespace ralvo
