// SPDX-License-Identifier: MIT
#pragma once
// The plan's map links, looked up and cut by parcel or by figure, and the
// rules that keep them naming the figures they were made for: a figure
// deleted takes its link along, and a new figure's key is freed of a link
// still naming it, whether or not a plan window is open. Lookups and cuts
// change only the list given; the routines that take the plan's path store
// it there themselves (TallennaKartanAvaimet).

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

#include "plandb/clsKartanAvaimet.h"

namespace ralvo {

namespace cad {
class CadCanvas;
}

// The plan whose links name a map's figures while no plan window is open:
// the one whose window last opened the map window. "" for none.
void AsetaKartanSuunnitelma(const QString& suunnitelma);
QString KartanSuunnitelma();
// Stores the links of KartanSuunnitelma that wait (their store failed while
// no plan window was open): true when none wait now; a failure is told with
// the disk box, and they wait on.
bool TallennaKartanSuunnitelmanOdottavat();

// The links a change of the map answers to, and the plan they are stored in:
// the open plan window's own list, or with no plan window open those stored
// in KartanSuunnitelma, read anew from its file.
class KartanSuunnitelmanLiitokset {
 public:
  using Lohkonnimi = std::function<QString(std::int32_t keyLohko)>;
  // The plan window's list, its plan and its parcels' names.
  KartanSuunnitelmanLiitokset(colKartanAvaimet& ikkunan, const QString& suunnitelma,
                              Lohkonnimi lohkonNimi);
  // No plan window: none without a plan or when its file is gone; a file
  // that cannot be read gives none and luettu() false (its disk box told).
  KartanSuunnitelmanLiitokset();
  // Links whose store the plan did not take wait here for the map's close.
  ~KartanSuunnitelmanLiitokset();
  KartanSuunnitelmanLiitokset(const KartanSuunnitelmanLiitokset&) = delete;
  KartanSuunnitelmanLiitokset& operator=(const KartanSuunnitelmanLiitokset&) = delete;

  // Null when there is no list.
  colKartanAvaimet* liitokset() { return ikkunan_ ? ikkunan_ : (omat_ ? &*omat_ : nullptr); }
  const QString& suunnitelma() const { return suunnitelma_; }
  QString lohkonNimi(std::int32_t keyLohko) const { return lohkonNimi_(keyLohko); }
  bool luettu() const { return luettu_; }

 private:
  colKartanAvaimet* ikkunan_ = nullptr;
  std::optional<colKartanAvaimet> omat_;
  QString suunnitelma_;
  Lohkonnimi lohkonNimi_;
  bool luettu_ = true;
};

// Whether a link has that plan parcel.
bool OnkoRLohkoLiitetty(const colKartanAvaimet& liitokset, std::int32_t keyLohko);

// Whether a link joins that polygon of that map to a plan parcel.
bool OnkoKartanLohkoLiitetty(const colKartanAvaimet& liitokset, const QString& kartta,
                             const QString& polygoni);

// Adds a link unless the parcel has one ("Lohko <nimi> on jo liitetty ...")
// or the polygon of that map has one (the parcel holding it named); the
// first link that matches decides. Yes when added.
bool LisaaLiitos(colKartanAvaimet& liitokset, std::int32_t keyLohko, const QString& kartta,
                 const QString& polygoni,
                 const std::function<QString(std::int32_t keyLohko)>& lohkonNimi);

// A change of the map that deletes figures, stored with the plan's links
// both or neither: the links without this map's figures of the keys (with
// `kaikki` without any of its figures) are written in a transaction of the
// plan that is committed only once the map's write (`kirjoitaKartta`, which
// undoes the change when it fails) reached the disk, so that a key freed by
// the deletion never stays linked. A links store that fails leaves the map
// unwritten, with "Karttojen avaimia ei saatu tallennettua"; a map write that
// fails leaves the plan as it was; a plan's commit that fails after the map's
// write is told in words, and the list waits to be stored at the next chance
// (MerkitseKartanAvaimetOdottaviksi). Without links to remove only the map is
// written. True when the map's change was stored; the list then lacks them,
// and `liitoksetTallennettu` tells whether the plan holds that list.
bool TallennaPoistoLiitoksineen(const QString& suunnitelma, colKartanAvaimet& liitokset,
                                const QString& kartta, const QStringList& avaimet, bool kaikki,
                                const std::function<bool()>& kirjoitaKartta,
                                bool* liitoksetTallennettu = nullptr);

// Removes the links to the map (path with ".dbf") whose figure its table,
// opened in work slot 1, lacks; the parcels whose link went, in link order.
// A map that does not open keeps its links: its own open tells why.
QList<std::int32_t> PuraPuuttuvienKuvioidenLiitokset(colKartanAvaimet& liitokset,
                                                     const QString& kartta,
                                                     cad::CadCanvas& kanvaasi);

// Tells that the links of these parcels (their names) went because the map
// lacks their figures.
void KerroPuuttuvienKuvioidenLiitokset(const QStringList& lohkot);

// Before a new figure takes the key on the map (path with ".dbf"): the links
// still naming it (keys compared as stored) go from the list and the plan,
// told with their parcels' names. False, the list as it was, when the plan
// did not take the store (its disk box told why): the key must stay free, or
// the stale link would land on the new figure after a kill.
bool PuraVapaanAvaimenLiitokset(colKartanAvaimet& liitokset, const QString& suunnitelma,
                                const QString& kartta, const QString& avain,
                                const std::function<QString(std::int32_t keyLohko)>& lohkonNimi);
// The same over the links the map answers to; false also when the map's plan
// could not be read (told), since its links are not known.
bool PuraVapaanAvaimenLiitokset(KartanSuunnitelmanLiitokset& liitokset, const QString& kartta,
                                const QString& avain);

// Asked before a new figure takes a key of a map (its path with ".dbf"): a
// plan link still naming the key, left by a kill before its removal was
// stored, would land on the new figure. False keeps the key from being
// taken; the hook told why. Set by the program's wiring.
extern std::function<bool(const QString& kartta, const QString& avain)> gUusiAvainOtetaan;

// The key of a new polygon: "F" + the smallest free number 0..viimeinen in
// seven digits, sought in the table in use; "" when every one is taken, or
// when gUusiAvainOtetaan refused it (then `torjuttu` is set).
inline constexpr int kViimeinenKuvionNumero = 9999998;
QString UusiMonikulmionAvain(cad::CadCanvas& kartta, int viimeinen = kViimeinenKuvionNumero,
                             bool* torjuttu = nullptr);

// The parcels whose links differ between the two lists (another map or
// figure, or a link in one only), in the order of the second list, then the
// first.
QList<std::int32_t> LiitoksiltaanMuuttuneet(const colKartanAvaimet& ennen,
                                            const colKartanAvaimet& nyt);

// The plan parcels linked to the map, in link order.
QList<std::int32_t> DBFaanLiitetytAvaimet(const colKartanAvaimet& liitokset, const QString& kartta);

// Removes one link: with an empty map path the parcel's first link (the
// polygon not looked at), otherwise the first link of that polygon of that
// map (the parcel not looked at). Yes when one was removed.
bool PuraLiitos(colKartanAvaimet& liitokset, std::int32_t keyLohko, const QString& kartta,
                const QString& polygoni);

// Two-way lookup: with an empty map path, the link of the parcel gives the
// map path and polygon; otherwise the link of that polygon of that map gives
// the parcel key. The last match wins; none: no, the arguments untouched.
// Paths are compared exactly, polygon keys without case.
bool PalautaLiitetynKentat(const colKartanAvaimet& liitokset, std::int32_t& keyLohko,
                           QString& kartta, QString& polygoni);

// Removes every link to the map (path compared exactly); how many.
int PuraKaikkiKartanLiitokset(colKartanAvaimet& liitokset, const QString& kartta);
bool PoistaKaikkiLiitokset(colKartanAvaimet& liitokset);
// Each linked map path once, in the order of first appearance.
void SuunnitelmanKarttojenNimet(const colKartanAvaimet& liitokset, QStringList& kartat);
// The farm folder of the first link's map; "" without links.
QString PalautaLiitettyTila(const colKartanAvaimet& liitokset);

// After a map (its path with ".dbf") or a farm (any path in its folder) was
// deleted: when the plan's maps are of that farm, the links to that map, or
// every link, go and the list is stored in the plan. False when the store
// failed (currentError tells why).
bool PuraPoistetunLiitokset(colKartanAvaimet& liitokset, const QString& suunnitelma,
                            const QString& polku, bool kartta);

}  // namespace ralvo
