// SPDX-License-Identifier: MIT
#pragma once
// The print window's choices as plain data: which controls an option enables,
// which template a choice prints, its formula 0 and its record selection.

#include <QList>
#include <QString>
#include <QStringList>

namespace ralvo {

// The state of the print window's switches that the report run reads.
struct tTulostusvalinnat {
  int optio = -1;  // -1: no report chosen
  bool lyhyt = false;
  bool muistiinpano = false;
  bool vainKerralta = false;
  int kerta = 1;  // 1..3
  bool eiMuistilappua = false;
  bool vainValitut = false;
  bool vainKaytetyt = false;
  bool tyhjaKirjanpito = false;
};

// What choosing an option enables in the print window.
struct tOptionKytkimet {
  bool pyoristys = false;     // the three rounding options (and "Ei pyöristetä" chosen)
  bool vainValitut = false;   // "Vain valitut lohkot"; disabled also clears it
  bool valitse = false;       // "Valitse"
  bool muunnelmat = false;    // the crop-plan variant boxes and "Muistilappua ei tulosteta"
  bool vainKaytetyt = false;  // "Vain käytetyt nimikkeet"
  bool peruste = false;       // the four basis options
  bool kirjanpito = false;    // " Tulosta tyhjänä" and "P-tase kirjanpidon yhteydessä"
  bool tasePlus = false;      // "+" and "-/0"
};

inline constexpr int kTulosteita = 23;

bool OnViljelysuunnitelma(int optio);  // 0, 1, 2, 20
// The crop group (0 cereals .. 3 berries) of a crop-plan option, else -1.
int OptionKasviryhma(int optio);
tOptionKytkimet OptionKytkimet(int optio);
QString OptionOtsikko(int optio);

// The template file name; "" when no option is chosen.
QString Raporttipohja(const tTulostusvalinnat& v);
QString Kaava0(const tTulostusvalinnat& v);

// The rotation print limits of the rotation chooser.
struct tKiertorajaus {
  QList<qint64> perusLohkot;
  QStringList vuodet;  // empty: not limited by year
};

// The record selection; the empty text selects every record. listanLohkot
// holds the keys of the parcels selected in the plan window's parcel list.
QString LohkojenValinta(const tTulostusvalinnat& v, const QList<qint64>& listanLohkot,
                        const tKiertorajaus& kierrot = {});

}  // namespace ralvo
