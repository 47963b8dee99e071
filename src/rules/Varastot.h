// SPDX-License-Identifier: MIT
#pragma once
// Fertilizer and manure stocks of the open plan: what the planned
// fertilizations use of each fertilizer (kg) and manure type (m3), and what
// remains of the opening stocks. Always recomputed from the plan summaries
// and the used-manure collection, never kept up step by step.
//
// The lower-case functions work on what they are given (tests drive them);
// the capitalised ones on the open plan's gYhteenvedot, gKaytetytLannat,
// gLannoitteet and gLantalajit.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace ralvo {

class clsColKaytetytLannat;
class clsLannoitteenKaytto;
struct PlanSummaries;
struct tLannoite;
struct tLantalaji;

// Kilograms of the fertilizer in every planned fertilization: area times
// kg/ha of every slot with that key, a slot filled twice counted twice. A
// planned parcel whose summary row is missing makes the whole sum 0.
float laskeLannoitteenKaytto(const PlanSummaries& y, std::int16_t avain);
float LaskeLannoitteenKaytto(std::int16_t avain);

// kaytetty and varasto (never below 0) of every fertilizer from key 1.
void laskeLannoiteVarastot(const PlanSummaries& y, std::vector<tLannoite>& lannoitteet);
void LaskeLannoiteVarastot();

// m3 of the manure type used in the plan; with a time (0 spring, 1 summer,
// 2 autumn) only the spreadings at that time.
float laskeLannanKaytto(const clsColKaytetytLannat& kaytetyt, const tLantalaji& laji,
                        std::optional<std::int16_t> aika = std::nullopt);
float LaskeLannanKaytto(const tLantalaji& laji, std::optional<std::int16_t> aika = std::nullopt);

// A manure type's m3 as the summaries print it: spring, summer and autumn
// each rounded once, halves up, and the whole use their sum, so that a line's
// total is the sum of its parts.
struct LannanKayttoKokonaisina {
  int kevat = 0, kesa = 0, syksy = 0;
  int yhteensa() const { return kevat + kesa + syksy; }
};
LannanKayttoKokonaisina lannanKayttoKokonaisina(const clsColKaytetytLannat& kaytetyt,
                                                const tLantalaji& laji);

// kaytettyM3 (rounded, halves to even) and varastoM3 (never below 0) of every
// manure type from index 1; index 0 is the "-" type.
void laskeLantaVarastot(const clsColKaytetytLannat& kaytetyt, std::vector<tLantalaji>& lajit);
void LaskeLantaVarastot();

// The number of fertilizers with something in stock.
std::int16_t laskeVarastossaOlevat(const std::vector<tLannoite>& lannoitteet);
std::int16_t LaskeVarastossaOlevat();

// The stock lines of the menu and the stock window: the fertilizers in
// stock in key order, then the manure types in stock.
QStringList varastorivit(const std::vector<tLannoite>& lannoitteet,
                         const std::vector<tLantalaji>& lajit);

// ---------------------------------------------------------------- the use window

struct Listarivi {
  QString teksti;
  int itemData = 0;
  bool operator==(const Listarivi&) const = default;
};

// The rows of the fertilizer-use list: for each fertilizer in the order of
// its first item, a heading (item data -1), its parcels (item data = the
// parcel key) and an empty row (0). A fertilizer index outside the catalogue
// raises Error 9.
std::vector<Listarivi> kayttolistanRivit(const std::vector<clsLannoitteenKaytto>& kaytot,
                                         const std::vector<tLannoite>& lannoitteet);

// ---------------------------------------------------------------- opening stocks

// The rows of the fertilizer opening-stock list (item data = key): first the
// fertilizers with an opening stock, then the others, each group in key order.
std::vector<Listarivi> aloitusvarastoRivit(const std::vector<tLannoite>& lannoitteet);

// Sets the opening stock of the key in the working copy, with its use and
// what remains. A key outside the copy raises Error 9.
void asetaAloitusvarasto(std::vector<tLannoite>& kopio, std::int16_t avain, float maara,
                         const PlanSummaries& y);

// Placement of a control-array row of the opening-stock dialog, in twips:
// the row n from 1, rowsPerColumn rows in each column.
struct Rivipaikka {
  int vasen = 0;  // the check box's left; the column's left
  int yla = 0;
};
Rivipaikka rivinPaikka(int n, int riveja, int sarakevali);

}  // namespace ralvo
