#include "plandb/basTIEDOSTOT.h"

#include <QString>

#include "platform/Error.h"
#include "platform/ui/MessageBox.h"

namespace ralvo {
namespace {

struct FileErrorText {
  int number;
  const char* text;
  ui::Buttons buttons;
  ui::Icon icon;
};

constexpr ui::Buttons kOk = ui::Buttons::Ok;
constexpr ui::Buttons kRetry = ui::Buttons::RetryCancel;
constexpr ui::Icon kWarning = ui::Icon::Warning;
constexpr ui::Icon kQuestion = ui::Icon::Question;

constexpr FileErrorText kFileErrors[] = {
    {52, "Väärä tiedostonimi tai tiedostojen lukumäärä.", kOk, kWarning},
    {53, "Tiedostoa ei löydy.", kOk, kWarning},
    {54, "Väärä tiedostomoodi.", kOk, kWarning},
    {55, "Tiedosto on jo avoinna.", kOk, kWarning},
    {57, "Laitteen kirjoitus- tai lukuvirhe.", kRetry, kQuestion},
    {58, "Tiedosto on jo olemassa, kirjoita päälle?", ui::Buttons::YesNo, kWarning},
    {61, "Levyasema on täysi.", kOk, kWarning},
    {64, "Väärä tiedostonimi.", kOk, kWarning},
    {68, "Levyasemaa ei pystytä lukemaan.", kRetry, kQuestion},
    {70, "Asema kirjoitussuojattu.", kRetry, kQuestion},
    {71, "Levyasemaa ei pystytä lukemaan.", kRetry, kQuestion},
    {75, "Väärä polku tai tiedostonimi.", kOk, kWarning},
    {76, "Väärä polku.", kOk, kWarning},
};

}  // namespace

int NaytaTiedostovirhe() {
  FileErrorText entry{0, "Tunnistamaton levyvirhe.", kOk, kWarning};
  for (const FileErrorText& e : kFileErrors)
    if (e.number == currentError().number) entry = e;
  const int answer = ui::messageBox(QString::fromUtf8(entry.text), entry.buttons, entry.icon);
  if (answer == ui::Retry) return 1;
  if (answer == ui::Yes) return 6;
  return 0;
}

}  // namespace ralvo
