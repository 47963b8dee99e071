// SPDX-License-Identifier: MIT
#pragma once
// A plan file for report tests and benchmarks, built through the program's
// own stores (addParcel, saveCropPlan), so the reports read rows exactly as
// the planning windows leave them. Needs no GoogleTest: a failed write
// throws std::runtime_error, so benchmarks can use it too.
//
// ReportPlan() holds, in this order of keys (names out of alphabetical
// order on purpose; TILA "Mäkelän tila", year "2025", identifier
// "123456789"):
//   1 kKevatvilja  "Ölkkylä"      VILJA spring "Kaura", variety "Vilde":
//                  slot 1 kLannosKevat 350 kg/ha; two manure entries
//                  (kLietelanta 30 m3/ha "Syksy, multaus", autumn; kSianLanta
//                  20 m3/ha "Kevät, multaus", application 1); seed rows I
//                  "Vilde" 200 kg/ha and II "Timotei" 10 kg/ha; memo kMuistio;
//                  trace element Mn "Mangaanisulfaatti" 5 kg/ha; plant
//                  protection "Rikkaruiskutus"; area 2.5 ha.
//   2 kSyysvilja   "Lähdemäki"    VILJA autumn "Syysvehnä": slot 1
//                  kLannosSyys 150, slot 2 kLannosKevat2 200 kg/ha.
//   3 kNurmi2      "Hakamaa"      NURMI silage: slots 1-3 "Nurmen Y 1" ..
//                  "Nurmen Y 3", slot 4 kLisaNurmi2 booked to application 2;
//                  kLietelanta 25 m3/ha "Nurmen 2.sato, pintaan" at application 2.
//   4 kNurmi3      "Rantaniitty"  NURMI: slots 1-3 "Niityn Y 1" .. "Niityn Y 3",
//                  slot 4 kLisaNurmi3 booked to application 3; memo; 2.5 ha.
//   5 kMuut        "Perunamaa"    "MUUT " "Ruokaperuna": slot 1
//                  kLannosPeruna 800, slot 2 kLannosPeruna2 200 kg/ha.
//   6 kMarja       "Ämmänsuo"     MARJA "Musta herukka", variety "Öjebyn",
//                  slot 1 "Marjan Y" 400 kg/ha; memo.
//   7 kEiSuunnitelmaa "Joutomaa"  no plan ("UUSI ").
// Beside the plans (ReportPlan() only):
//   bookkeeping  1: sowing "Kaura"/"Vilde", kLannosKevat 350 kg/ha on
//                "12.5.2025", care kKasvinsuojelu on "10.6.2025", yield
//                "Kaura" 4200 kg/ha, lime, memo kKirjanpidonMuistio, last
//                year's "Kalkittu 2023", carried kSiirtyvaMuistio, balance
//                N 5, P -3, K 2; 3: yields "Säilörehu" 1. and 2. cut, balance
//                N 0, P 4, K 1; 4: carried "Ojat perattava". The others are
//                empty rows.
//   samples      1: "101" (main) and "102"; 5: "501".
//   lime plans   2: "Kalkkikivijauhe" 4 t/ha, 16 t; 5: "Dolomiittikalkki"
//                3 t/ha, 3,6 t.
//   rotations    KIERTOLOHKOT keys 1-7 (identifiers and names as the
//                parcels'); KIERROT, kind S: key 1 2004 "Kaura", 2 2004
//                "Rypsi", 5 2004 "Ruokaperuna", 5 2005 "Ohra", 7 2004
//                "Kesanto", 7 2005 "Apila" (kind written "s"); kind T: key 1
//                2003 "Ohra" 2,5 ha P 6 and "Kaura" 1,5 ha P -2 (weighted
//                3,0), key 1 2002 "Viherkesanto" 0 ha (no area), 5 2004
//                "Varhaisperuna" 1,2 ha P 12.
//   catalogues   used: "NPK 24-3-5" 1225 kg, "Nurmen NPK 20-2-12" 400 kg;
//                "Naudan lietelanta" 75 m3.
// The summary lines of YHTEENVETO come from the report builders over this
// plan (after loadPlanState()), or from
// storeLines().
// ReportPlan(n) holds n parcels "Pelto <i>" (keys 1 to n): a quarter each of
// VILJA, NURMI, "MUUT " and MARJA in this order with the plans of parcels 1,
// 3, 5 and 6 above (the berries take the remainder), for benchmarks.

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>

namespace ralvo::test {

class ReportPlan {
 public:
  enum Lohko : std::int32_t {
    kKevatvilja = 1,
    kSyysvilja,
    kNurmi2,
    kNurmi3,
    kMuut,
    kMarja,
    kEiSuunnitelmaa
  };
  static inline const QString kLannosKevat = QStringLiteral("Y-lannos 1  27-3-3");
  static inline const QString kLannosSyys = QStringLiteral("Syyslannos  8-9-18");
  static inline const QString kLannosKevat2 = QStringLiteral("Typpilannos  27-0-0");
  static inline const QString kLisaNurmi2 = QStringLiteral("Kalisuola  0-0-50");
  static inline const QString kLisaNurmi3 = QStringLiteral("Nurmen lisä  22-0-10");
  static inline const QString kLannosPeruna = QStringLiteral("Perunan Y  8-4-14");
  static inline const QString kLannosPeruna2 = QStringLiteral("Kalimagnesia  0-0-25");
  static inline const QString kLietelanta = QStringLiteral("Naudan lietelanta");
  static inline const QString kSianLanta = QStringLiteral("Sian lietelanta");
  static inline const QString kMuistio = QStringLiteral("Kalkitse syksyllä ojien varret");
  static inline const QString kKasvinsuojelu = QStringLiteral("Rikkaruiskutus MCPA 1,5 l/ha");
  static inline const QString kKirjanpidonMuistio = QStringLiteral("Puinti myöhästyi sateen takia");
  static inline const QString kSiirtyvaMuistio = QStringLiteral("Ensi vuonna nurmen suojaviljaksi");

  ReportPlan();
  explicit ReportPlan(int parcels);
  ReportPlan(const ReportPlan&) = delete;
  ReportPlan& operator=(const ReportPlan&) = delete;
  ~ReportPlan();

  const QString& path() const { return path_; }
  QString folder() const { return dir_.path(); }
  // A shipped data file (template) of the build tree.
  static QString dataFile(const QString& name);
  // Replaces the lines of YHTEENVETO with these, in this order (up to five
  // columns each, the missing ones empty), as a report builder stores them.
  void storeLines(const QList<QStringList>& lines) const;
  // What the plan window holds when the print window runs a report builder:
  // the plan's LANNOITTEET and LANTALAJIT as the catalogues, and the planned
  // parcels' summary rows (parcels 1 to 6).
  void loadPlanState() const;
  // A copy of the plan at `to` in which every planned parcel has its main
  // sample, as the parcel card leaves it; false when the copy fails.
  bool copyWithMainSamples(const QString& to) const;

 private:
  QTemporaryDir dir_;
  QString path_;
};

}  // namespace ralvo::test
