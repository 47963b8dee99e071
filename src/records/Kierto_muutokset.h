// SPDX-License-Identifier: MIT
#pragma once
// The rotation window's writes to the store, each in one transaction: what
// fails part way leaves both tables as they were. The functions raise the
// database's errors to the window, which reports them under its command.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace ralvo {

namespace db {
class Database;
}
class clsKiertoAlkio;

// One KIERTOLOHKOT row as stored.
struct tKiertolohko {
  std::int32_t lAvain = 0;
  QString sPeruslohkonTunnus;
  QString sPeruslohkonNimi;
};

// Every basic parcel in table order.
std::vector<tKiertolohko> LueKiertolohkorivit(db::Database& d);
// The basic parcel of the key, if stored.
std::optional<tKiertolohko> HaeKiertolohko(db::Database& d, std::int32_t avain);
// The first basic parcel whose identifier without blanks is the given one
// without blanks.
std::optional<tKiertolohko> EtsiKiertolohkoTunnuksella(db::Database& d, const QString& tunnus);

// A new basic parcel, both texts cut to 20 characters; its key.
std::int32_t LisaaKiertolohko(db::Database& d, const QString& tunnus, const QString& nimi);
// Writes both texts back, cut to 20 characters.
void MuutaKiertolohko(db::Database& d, std::int32_t avain, const QString& tunnus,
                      const QString& nimi);
// Deletes the basic parcel's entries and then its row; the entries deleted.
int PoistaKiertolohko(db::Database& d, std::int32_t avain);

// The distinct trimmed years of KIERROT in the order they first appear.
QStringList Kiertovuodet(db::Database& d);
// Deletes the entries of every basic parcel whose trimmed year is the
// given one; the number deleted.
int PoistaKiertovuosi(db::Database& d, const QString& vuosi);

// Writes the entry as a new row of the basic parcel and kind, then deletes
// the row of its old key (sAvainLevylla). The new key, or nothing when the
// write failed (its disk-error box shown) and nothing was changed. The old
// row already gone keeps the new one: vanhaLoytyi tells.
std::optional<QString> MuutaKiertotapahtuma(db::Database& d, const clsKiertoAlkio& alkio,
                                            std::int32_t peruslohko, const QString& tyyppi,
                                            bool& vanhaLoytyi);
// Deletes the entry of the key; no when it was not there.
bool PoistaKiertotapahtuma(db::Database& d, std::int32_t avain);

}  // namespace ralvo
