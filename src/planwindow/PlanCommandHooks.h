// SPDX-License-Identifier: MIT
#pragma once
// The windows of other parts that the plan window's planning and parcel
// commands open. Each part sets its hooks from its own install function; a
// command whose windows are unset stays disabled.

#include <QString>
#include <cstdint>
#include <functional>

namespace ralvo {

class CropPlanningWindow;
class frmLannoitus;
struct tJaonTulos;

struct tKomentojenIkkunat {
  // ---- planning
  // The crop-group chooser frmMikaKasvi, shown modally: accept sets
  // gLomakeHyvaksytty to -1 and gives the code ("VILJA", "NURMI", "MUUT ",
  // "MARJA"); cancel sets 0.
  std::function<QString()> mikaKasvi;
  // The crop planning window of a code, loaded hidden; null when that
  // group's window is not there.
  std::function<CropPlanningWindow*(const QString& koodi)> suunnitteluikkuna;
  // The read-only view of the plan just read, shown modally by its code.
  std::function<void(const QString& koodi)> naytaSuunnitelma;
  // The autumn-manure rows: built in this run; built for a plan and year;
  // the year the window works for; whether a basic parcel had autumn manure
  // noted the year before (the crop window's highlight).
  std::function<bool()> syyslantarivitLuettu;
  std::function<void(const QString& polku, const QString& vuosi)> muodostaSyyslantarivit;
  std::function<void(const QString& vuosi)> asetaSyyslantojenVuosi;
  std::function<bool(const QString& perLohTunnus, const QString& vuosi)> syyslannanKorostus;
  // The pointing map: the parcel's figure recoloured after planning; whether
  // it shows the planned parcels, and drawing them again.
  std::function<void(std::int32_t keyLohko)> paivitaOsoitettuKuvio;
  std::function<bool()> suunnitellutNakyvissa;
  std::function<void()> naytaSuunnitellut;

  // ---- parcels
  // The split dialog frmJaaLohko: yes when accepted, with its answer.
  std::function<bool(const QString& polku, std::int32_t keyLohko, float ala, tJaonTulos& tulos)>
      jaaLohko;
  // The merge dialog frmYhdistaLohkot: yes when accepted; then the merged
  // parcel is in gLohko and its samples in gLohkonNaytteet.
  std::function<bool(const QString& polku, std::int32_t avain1, std::int32_t avain2,
                     std::int32_t& pubJaava, std::int32_t& pubPoistettava)>
      yhdistaLohkot;
  // The basic-parcel list window refills its list when it is shown.
  std::function<void()> paivitaPeruslohkolista;
  // The rotation window of a basic parcel, modal.
  std::function<void(const QString& polku, const QString& perLohTunnus)> avaaKiertoikkuna;
  // The balance text of the parcels selected in the list, by basis (0
  // carried over, 1 this year's plan, 2 last year's corrections).
  std::function<void(frmLannoitus&, const QString& polku, QString& teksti, std::int16_t tapa)>
      laskeValittujenTase;
};

}  // namespace ralvo
