// SPDX-License-Identifier: MIT
#pragma once
// The dialogs of the three-application grid's fertilizers: the questions
// and the fertilizer choice when an application's box is ticked, and the
// application and fertilizer of the supplementary fertilizer.

#include <QString>
#include <optional>
#include <span>
#include <vector>

#include "cropforms/frame/KolmenKerranValinta.h"
#include "cropforms/frame/StockPreview.h"

class QWidget;

namespace ralvo {

struct tKerranVastaus {
  enum Tila { Peru, IlmanLannoitetta, Valittu } tila = Peru;
  int avain = 0;
  float kg = 0;
};

// The steps of a tick: a negative N refused, the all-zero question
// (kaikkiNolla), the negligible-need question, then the choice dialog with
// the stocks as they would stand (the stored plan's slots given back),
// beside the window's figures it fills (`luvut`), off them.
tKerranVastaus KysyKerranLannoite(QWidget* omistaja, const tKerranLannoitepyynto& p,
                                  const QString& kaikkiNolla,
                                  std::span<const tLannoitepaikka> talletetut,
                                  const std::vector<const QWidget*>& luvut);

struct tTaydennysVastaus {
  int kerta = 0;
  int avain = 0;
  float kg = 0;
};
// The application (offered 1 up to the last with a fertilizer) and the
// fertilizer by hand; none when cancelled or refused with its warning.
std::optional<tTaydennysVastaus> KysyTaydennyslannoite(QWidget* omistaja,
                                                       const tKolmenKerranRuudukko& r);

}  // namespace ralvo
