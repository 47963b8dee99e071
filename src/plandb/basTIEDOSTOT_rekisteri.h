// SPDX-License-Identifier: MIT
#pragma once
// The plan registry: the table SUUNNITELMAT of the common database, which
// maps the text the start window lists to the full path of a plan file.

#include <QString>
#include <optional>
#include <vector>

namespace ralvo {

struct tSuunnitelmarivi {
  int avain = 0;   // keySuunnitelmat
  QString tunnus;  // SuunTunnus; "?" when it is Null
  QString polku;   // SuunPolku
};

// The listed text of a plan: with a planning year the first 21 characters of
// the name, " -" and the year's last two characters; with a blank year the
// first 21 characters; without a year the whole name.
QString suunnitelmanListateksti(const QString& nimi, const std::optional<QString>& vuosi);

// Reads the registry in the order of its index. A row without a path is
// skipped. On an error the disk-error box is shown (unless `ilmoita` is
// false) and the answer is no; the rows read before it are kept.
bool LueSuunnitelmarekisteri(std::vector<tSuunnitelmarivi>& rivit, bool ilmoita = true);

// The registry keeps one entry per file: the first row whose path names the
// same file as `polku` (the same path, or one file reached by another), if
// any. Errors: the disk-error box and none.
std::optional<tSuunnitelmarivi> SuunnitelmaListassa(const QString& polku);

// Adds a plan to the registry (text cut to 100 characters). A path longer
// than 250 characters is refused. A file the registry lists already keeps
// its entry and gets no other: yes, nothing added. Errors: the disk-error
// box and no.
bool LisaaSuunnitelmaListaan(const QString& nimi, const QString& polku,
                             const std::optional<QString>& vuosi = std::nullopt);

// Removes a row of the plan file (paths compared exactly, blanks around
// ignored): the row of key `avain` (the one the user chose) when given,
// else the first. No when none matched; errors: the disk-error box and no.
bool PoistaSuunnitelmaListalta(const QString& polku, std::optional<int> avain = std::nullopt);

}  // namespace ralvo
