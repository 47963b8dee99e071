// SPDX-License-Identifier: MIT
#include "frame/forms/PERUS_ohje.h"

#include <QCursor>
#include <QList>
#include <QWidget>
#include <utility>

#include "frame/ProgramFolder.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/forms/HelpWindow.h"
#include "platform/ui/forms/Twips.h"

namespace ralvo {

// Opens the program help at a context number and moves the mouse pointer; a window without its own
// context is looked up here by its exact object name, and 2000 serves unknown names and null.
int ohjeKontekstiLomakkeelle(const QWidget* lomake) {
  static const QList<std::pair<QLatin1String, int>> taulu{
      {QLatin1String("Ohjelma"), 2000},          {QLatin1String("frmLannoitus"), 3020},
      {QLatin1String("Viljat"), 3700},           {QLatin1String("frmNurmet"), 3500},
      {QLatin1String("frmMuut"), 3600},          {QLatin1String("frmAloitus"), 8000},
      {QLatin1String("frmTilaJaVyohyke"), 9500}, {QLatin1String("frmMarjat"), 11120}};
  if (lomake)
    for (const auto& [nimi, konteksti] : taulu)
      if (lomake->objectName() == nimi) return konteksti;
  return 2000;
}

void NaytaOhje(QWidget* lomake, std::optional<int> konteksti) {
  const int k = konteksti.value_or(ohjeKontekstiLomakkeelle(lomake));
  ui::HourglassGuard tiimalasi;
  // The help folder is set up on first need, before showHelp, and only when none is set and the
  // program folder is known.
  if (ui::helpFolder().isEmpty() && !programFolder().isEmpty())
    ui::installHelp(programFolder() + QStringLiteral("help/"));
  ui::showHelp(k, lomake);
}

void SiirraHiiri(int x, int y) {
  // Each coordinate is converted on its own axis, since horizontal and vertical scales may differ.
  QCursor::setPos(qRound(ui::twipsToPixels(x, ui::Axis::X)),
                  qRound(ui::twipsToPixels(y, ui::Axis::Y)));
}

}  // namespace ralvo
