// SPDX-License-Identifier: MIT
#pragma once
// The window-free part of the split dialog frmJaaLohko: the two areas kept
// in step, the growing-identifier offers, the area rounding and the checks
// of acceptance.

#include <QChar>
#include <QString>
#include <optional>
#include <vector>

namespace ralvo {

class clsColLohkonNaytteet;

// An area as the dialog hands it back: Int(value x 1000 + 0.5) / 1000.
float jaonAla(double ala);
// An area as a box shows it: "0.0##" with the comma.
QString jaonAlaTekstina(float ala);

// The two area boxes after one of them was left. A refused value beeps and
// puts the whole area into part 1 as the box first showed it (without the
// label's " ha", which no key could then be typed after) and empties part 2
// (part 1 may equal the whole area, part 2 may not); otherwise the other box
// is the rest of the area, "0.####" normalised.
struct tJaonAlat {
  bool hylatty = false;
  QString osa1, osa2;
};
tJaonAlat osa1Jatetty(float ala, const QString& osa1);
tJaonAlat osa2Jatetty(float ala, const QString& osa2);

// Part 2's growing identifier offered at opening: a one-character identifier
// within A-Y, a-y or 0-8 gives its successor; anything else nothing.
QString seuraavaKasvulohko(const QString& tunnus);
// The letter offered to the other part's empty growing-identifier box when a
// capital is typed: into part 1's box "A".."H" offers the next letter to part
// 2; into part 2's box "B".."H" offers the previous one to part 1.
std::optional<QChar> kasvulohkoTarjous(int osa, QChar merkki);

// The checks of "Hyväksy" in their order, with their messages and question
// through the message boxes. A part with a single sample gets it as main
// sample; on acceptance both parts are numbered 1..n. kohdistus is the
// name box (0 or 1) that gets the focus after the first check, else -1.
bool JaonHyvaksynta(const QString& nimi1, const QString& nimi2, float ala1, float ala2,
                    const clsColLohkonNaytteet& kaikki, clsColLohkonNaytteet& osa1,
                    clsColLohkonNaytteet& osa2, int& kohdistus);

// "Siirrä": copies of the samples with these running numbers added to the
// part, those it already holds warned about and skipped. No after a failed
// copy (its message shown).
bool SiirraNaytteet(const clsColLohkonNaytteet& kaikki, const std::vector<int>& numerot,
                    clsColLohkonNaytteet& osa);

}  // namespace ralvo
