// SPDX-License-Identifier: MIT
#include "plandb/NameLists.h"

namespace ralvo {

// Fills the choice lists and constant tables that the rest of the program reads through global
// references, and hands out two tillage lists by value. Each assignment replaces the whole content
// of the list its reference is bound to, so a second call restores the same entries instead of
// doubling them. The two fillers share no data and may run in either order, but both must have run
// before a stored position is looked up.
void AlustaNimilistat() {
  gNurmikasvit = {
      QStringLiteral("-"),
      QStringLiteral("Monivuotinen nurmi"),
      QStringLiteral("Apilapitoinen nurmi"),
      QStringLiteral("Apilavaltainen nurmi"),
      QStringLiteral("1 v. raiheinä"),
      QStringLiteral("Vihantavilja+raiheinä"),
      QStringLiteral("Vihantavilja"),
      QStringLiteral("Kokovilja"),
      QStringLiteral("Vihantavilja suojakasvina (perustaminen)"),
      QStringLiteral("Kokovilja suojakasvina (perustaminen)"),
      QStringLiteral("Muut nurmikasvustot"),
      QStringLiteral("Perust. ilman suojaviljaa (kevät)"),
      QStringLiteral("Perustaminen kesällä"),
      QStringLiteral("Perustaminen syksyllä"),
  };
  // A new name can only go at the end. Put before "Muu vilja", it would take position 16, and
  // plans that stored 16 would show the new crop.
  gViljakasvit = {
      QStringLiteral("-"),
      QStringLiteral("Ohra"),
      QStringLiteral("Kaura"),
      QStringLiteral("Mallasohra"),
      QStringLiteral("Ohra/kaura seosvilja"),
      QStringLiteral("Kevätvehnä"),
      QStringLiteral("Syysvehnä"),
      QStringLiteral("Syysruis"),
      QStringLiteral("Kevätruis"),
      QStringLiteral("Ruisvehnä"),
      QStringLiteral("Spelttivehnä"),
      QStringLiteral("Kevätrypsi"),
      QStringLiteral("Kevätrapsi"),
      QStringLiteral("Syysrypsi"),
      QStringLiteral("Syysrapsi"),
      QStringLiteral("Ruistankio"),
      QStringLiteral("Muu vilja"),
  };
  // A position means nothing without its list: "Herne" is 11 here but 9 in gMuutKasvit.
  gEsikasvit = {
      QStringLiteral("-"),
      QStringLiteral("Vilja, oljet korjattu"),
      QStringLiteral("Vilja, oljet kynnetty"),
      QStringLiteral("Runsas olkisato kynnetty"),
      QStringLiteral("Nurmi, nurmiheinät"),
      QStringLiteral("Nurmi, nurmipalkokasvit"),
      QStringLiteral("Avokesanto"),
      QStringLiteral("Viherkesanto, nurmiheinät"),
      QStringLiteral("Viherkesanto, ital.raih."),
      QStringLiteral("Viherkesanto, palkokasvit"),
      QStringLiteral("Juurikkaan naatit kynnetty"),
      QStringLiteral("Herne"),
  };
  // For the grass cuts, surface spreading is 5 to 7 and incorporation 8 to 10, so the same cut
  // lies three apart: the second is 6 or 9.
  gLevitystavat = {
      QStringLiteral("-"),
      QStringLiteral("Kevät, pintalevitys"),
      QStringLiteral("Kevät, multaus"),
      QStringLiteral("Syksy, pintalevitys"),
      QStringLiteral("Syksy, multaus"),
      QStringLiteral("Nurmen 1.sato, pintaan"),
      QStringLiteral("Nurmen 2.sato, pintaan"),
      QStringLiteral("Nurmen 3.sato, pintaan"),
      QStringLiteral("Nurmen 1.sato, mullattu"),
      QStringLiteral("Nurmen 2.sato, mullattu"),
      QStringLiteral("Nurmen 3.sato, mullattu"),
  };
  gMuutKasvit = {
      QStringLiteral("-"),
      QStringLiteral("Kesanto"),
      QStringLiteral("Hoidettu viljelemätön pelto"),
      QStringLiteral("Ruokaperuna"),
      QStringLiteral("Ruokateollisuusperuna"),
      QStringLiteral("Tärkkelysperuna"),
      QStringLiteral("Siemenperuna"),
      QStringLiteral("Varhaisperuna"),
      QStringLiteral("Sokerijuurikas"),
      QStringLiteral("Herne"),
      QStringLiteral("Härkäpapu"),
      QStringLiteral("Rehulupiini"),
      QStringLiteral("Siemennurmi timotei"),
      QStringLiteral("Siemennurmi nurminata"),
      QStringLiteral("Siemennurmi koiranheinä"),
      QStringLiteral("Siemennurmi w.raiheinä"),
      QStringLiteral("Ruokohelpi perustamisvuonna"),
      QStringLiteral("Ruokohelpi satovuosina"),
      QStringLiteral("Kumina, perustettava"),
      QStringLiteral("Kumina, satovuodet"),
      QStringLiteral("Viherkesannon perustaminen (nurmisiemen)"),
      QStringLiteral("Riista- t. maisemakesannon perustaminen"),
      QStringLiteral("Viherlannoitusnurmen perustaminen"),
      QStringLiteral("Hoid. viljelemättömän pellon nurmen perustaminen"),
      QStringLiteral("Viherlannoitusnurmi"),
      QStringLiteral("Muut peltokasvit"),
      QStringLiteral("Vapaa..."),
  };
  // The factor must agree with the number in the name: a need of 4 becomes 6 at position 4 (1.5)
  // and 8 at position 5 (2.0).
  gKalkkiaineet = {
      {QStringLiteral("-"), 1.0f},
      {QStringLiteral("Kalkkikivijauhe"), 1.0f},
      {QStringLiteral("Dolomiitti, Mg-pitoinen kalk."), 1.0f},
      {QStringLiteral("Muu, määrä 1,0 * Caj"), 1.0f},
      {QStringLiteral("Muu, määrä 1,5 * Caj"), 1.5f},
      {QStringLiteral("Muu, määrä 2 * Caj"), 2.0f},
  };
}

void AlustaTaulukot() {
  // The tables carry no names, so a value is tied to its meaning by index alone; removing one
  // shifts all after it.
  gKasviprosentit = {100, 90, 90, 100, 30, 100, 30, 20, 20, 20, 30, 20};
  gEsikasvinNVaikutus = {10, -10, -20, -20, 0, 10, -20, -20, -20};
  // One element holding -10, not a size: index 0 is the only valid one.
  gMultavuusNKorjaus = {-10};
}

// Unlike the global lists, this one has no "-" entry: position 0 is already a real choice,
// "Kyntö". Each call builds a new list, so a caller may change its copy.
QStringList perusmuokkaukset() {
  return {QStringLiteral("Kyntö"), QStringLiteral("Kultivointi"), QStringLiteral("Lautasäestys"),
          QStringLiteral("Kevytmuokkaus"), QStringLiteral("Muokkaamaton")};
}

// Also without "-": positions run from 0, "Joustopiikkiäes", to 5, "Suorakylvö".
QStringList kylvomuokkaukset() {
  return {QStringLiteral("Joustopiikkiäes"), QStringLiteral("Tasausäes+ joustopiikkiäes"),
          QStringLiteral("Lapiorullaäes"),   QStringLiteral("Jäykkäpiikkiäes"),
          QStringLiteral("Jyrsinkylvö"),     QStringLiteral("Suorakylvö")};
}

}  // namespace ralvo
