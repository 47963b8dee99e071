// SPDX-License-Identifier: MIT
#pragma once
// The crop-plan store: a parcel's plan for the year is one row of VILJA,
// NURMI, MUUT or MARJA with its manure rows (LANTA) and its seed row
// (SIEMEN). A save never updates a plan row in place: it appends a new row
// with new child rows, repoints the parcel and removes the old row, all in
// one transaction.
//
// A crop group's record is reached through its PlanRecord (PlanRow.h).

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <memory>
#include <variant>
#include <vector>

#include "plandb/PlanRow.h"

namespace ralvo {

class clsColLanta;
struct tSiemenSuunnitelma;
struct tViljaSuunnitelma;
struct tNurmiSuunnitelma;
struct tMuutSuunnitelma;
struct tMarjaSuunnitelma;

// A crop group's program-wide record with its own type.
using LoadedCropRecord =
    std::variant<tViljaSuunnitelma*, tNurmiSuunnitelma*, tMuutSuunnitelma*, tMarjaSuunnitelma*>;

// The crop-group codes, exactly 5 characters; "UUSI " marks no plan.
inline const QString kVilja = QStringLiteral("VILJA");
inline const QString kNurmi = QStringLiteral("NURMI");
inline const QString kMuut = QStringLiteral("MUUT ");
inline const QString kMarja = QStringLiteral("MARJA");
inline const QString kUusi = QStringLiteral("UUSI ");

struct CropGroup {
  QString code;
  QString table;                 // the code trimmed
  QString keyColumn;             // keyVilja ...
  QString index;                 // ViljaInd ...
  QString parcelLink;            // LOHKOT's fKeyVilja ...
  PlanRecord* (*record)();       // the group's program-wide record
  LoadedCropRecord (*loaded)();  // the same record, typed
};

// The group of a code; null for any other code ("UUSI " included).
const CropGroup* cropGroup(const QString& code);

// Calls f with the program-wide record of the code's group, typed
// (gViljaSuunnitelma ...); false for any other code. A group added to the
// list is served wherever a loaded plan is read by its group.
template <class F>
bool visitLoadedCropRecord(const QString& code, F&& f) {
  const CropGroup* ryhma = cropGroup(code);
  if (!ryhma) return false;
  std::visit([&](auto* tietue) { f(*tietue); }, ryhma->loaded());
  return true;
}

// Stores the plan of the code's group as a new row and links the parcel to
// it. For "UUSI " the parcel's former plan of this year is removed with its
// seed row, and every manure row of the parcel is replaced. The store is one
// transaction: on failure the plan file is left as it was and nothing is
// shown here (the caller names the cause with the disk-error box).
bool TallennaLohkonSuunnitelma(const QString& vuosi, const QString& polku, const QString& taulu,
                               std::int32_t keyLohko);
// The same with the records given: the plan, its manure rows and its seed row.
bool saveCropPlan(const QString& vuosi, const QString& polku, const QString& taulu,
                  std::int32_t keyLohko, PlanRecord& tietue, const clsColLanta& lannat,
                  const tSiemenSuunnitelma& siemen);

// Appends one plan row from gViljaSuunnitelma (gNurmiSuunnitelma ...) with its manure and seed
// rows; the new key in uusiAvain. No message on failure.
bool TallennaViljaSuunnitelma(const QString& vuosi, const QString& polku, std::int32_t keyLohko,
                              std::int32_t& uusiAvain);
bool TallennaNurmiSuunnitelma(const QString& vuosi, const QString& polku, std::int32_t keyLohko,
                              std::int32_t& uusiAvain);
bool TallennaMuutSuunnitelma(const QString& vuosi, const QString& polku, std::int32_t keyLohko,
                             std::int32_t& uusiAvain);
bool TallennaMarjaSuunnitelma(const QString& vuosi, const QString& polku, std::int32_t keyLohko,
                              std::int32_t& uusiAvain);
// One LANTA row per entry of gLannat, keys from the highest plus 1; the last
// key written (0 for none). The disk-error box on failure.
bool TallennaSuunnitelmanLannat(const QString& polku, std::int32_t keyLohko,
                                std::int32_t keySuunnitelma, std::int32_t& viimeinenAvain);
// The same over the record given.
bool saveManureRows(const QString& polku, const clsColLanta& lannat, std::int32_t keyLohko,
                    std::int32_t keySuunnitelma, std::int32_t& viimeinenAvain);
// One SIEMEN row from gSiemenSuunnitelma. No message on failure.
bool TallennaSiemenSuunnitelma(const QString& vuosi, const QString& polku, std::int32_t keyLohko,
                               std::int32_t& keySiemen);
// The same over the record given.
bool saveSeedPlan(const QString& vuosi, const QString& polku, const tSiemenSuunnitelma& siemen,
                  std::int32_t keyLohko, std::int32_t& keySiemen);

// Fill gViljaSuunnitelma, gLannat and gSiemenSuunnitelma from the stored
// plan. No message on failure (the caller reports).
bool LueViljaSuunnitelma(const QString& polku, std::int32_t avain);
bool LueNurmiSuunnitelma(const QString& polku, std::int32_t avain);
bool LueMuutSuunnitelma(const QString& polku, std::int32_t avain);
bool LueMarjaSuunnitelma(const QString& polku, std::int32_t avain);
// The reader of the code's group; false for any other code.
bool readCropPlan(const QString& polku, const QString& taulu, std::int32_t avain);
// The same into the records given.
bool readCropPlan(const QString& polku, const CropGroup& ryhma, PlanRecord& tietue,
                  clsColLanta& lannat, tSiemenSuunnitelma& siemen, std::int32_t avain);
// As readCropPlan, filling of the group's record only what the plan window's
// list and summaries use (the other fields keep what they held); the manure
// and seed rows whole.
bool readCropPlanListFields(const QString& polku, const QString& taulu, std::int32_t avain);

// A table as the plan window's open reads it in one pass: its name and the
// columns read, the key the rows are found by first.
struct ListTableColumns {
  QString table;
  QStringList columns;
};
// The plan tables CropPlanListReader reads, with the columns it reads of
// each: the four groups' plans, the manure rows and the seed rows.
std::vector<ListTableColumns> cropPlanListColumns();

// readCropPlanListFields over many plans of one file (the plan window's
// open): each table the plans use is read once, in one pass, and each plan
// with its manure and seed rows is found in what was read. Each read answers
// as readCropPlanListFields does; a table whose keys are no whole numbers,
// or that lacks a column, is read row by row through the lookups.
class CropPlanListReader {
 public:
  explicit CropPlanListReader(const QString& polku);
  ~CropPlanListReader();
  CropPlanListReader(const CropPlanListReader&) = delete;
  CropPlanListReader& operator=(const CropPlanListReader&) = delete;
  bool read(const QString& taulu, std::int32_t avain);

 private:
  struct Taulu;
  // A table's one-pass read: its name, the index walked, the columns (the
  // key first), and whether a key stands for one row.
  struct Lukija {
    QString taulu;
    QString indeksi;
    QStringList nimet;
    bool ainutkertainen = false;
  };
  // Every table the plans may use, in the order the open reads them; also
  // what cropPlanListColumns() lists.
  static std::vector<Lukija> lukijat();
  friend std::vector<ListTableColumns> cropPlanListColumns();
  static Lukija suunnitelmienLukija(const CropGroup& ryhma);
  static Lukija lantojenLukija();
  static Lukija siementenLukija();
  static void taytaTaulu(db::Database& d, Taulu& t, const Lukija& lukija);
  static std::unique_ptr<Taulu> valmis(std::unique_ptr<Taulu> t, bool ok, bool ainutkertainen);
  std::unique_ptr<Taulu> lueTaulu(const Lukija& lukija) const;
  using Taulut = std::map<QString, std::unique_ptr<Taulu>>;
  const Taulu& suunnitelmat(const CropGroup& ryhma);
  const Taulu& lannat();
  const Taulu& siemenet();
  bool lueLannat(std::int32_t keyLohko);
  bool lueSiemen(std::int32_t keySiemen);
  QString polku_;
  Taulut taulut_;
};
// Refills gLannat from the parcel's LANTA rows.
bool LueLohkonLannat(const QString& polku, std::int32_t keyLohko);
// The same over the record given.
bool readParcelManure(const QString& polku, std::int32_t keyLohko, clsColLanta& lannat);
// Fills gSiemenSuunnitelma from its row; unchanged when there is none.
bool LueSiemenSuunnitelma(const QString& polku, std::int32_t keySiemen);
// The same over the record given.
bool readSeedPlan(const QString& polku, std::int32_t keySiemen, tSiemenSuunnitelma& siemen);

// Deletes the plan row with its manure and seed rows; the parcel's links are
// the caller's. Another code answers no silently; a missing row or an error
// shows the disk-error box.
bool PoistaSuunnitelmarivi(const QString& polku, const QString& taulu, std::int32_t avain);

}  // namespace ralvo
