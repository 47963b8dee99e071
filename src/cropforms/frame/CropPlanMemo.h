#pragma once
// The memo a crop plan stores: the names of the third and later manure
// entries (one a line, ending with "»") followed by the user's memo, in a
// column of 255 characters. Shared by the crop planning windows.

#include <QString>

namespace ralvo {

inline constexpr int kMuistilapunPituus = 255;

// The stored text from the manure note and the memo. A note that does not
// fit beside the memo loses whole entries from its end and keeps its "»".
// No (and `tulos` untouched) when the memo alone leaves no room for "»".
bool YhdistaMuistilappu(const QString& lantamerkinta, const QString& muistilappu, QString& tulos);

// The user's memo from a stored text: what follows the first "»" when the
// plan has more than two manure entries (so a "»" the user typed stays),
// else all of it.
QString ErotaMuistilappu(const QString& talletettu, int lannanKaytto);

// The refusal shown when the memo is too long to store.
QString MuistilappuLiianPitka();

}  // namespace ralvo
