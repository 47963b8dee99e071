// SPDX-License-Identifier: MIT
#pragma once
// The plan window as the map's windows see it: its plan, its links and its
// parcels' names.

#include <QString>
#include <cstdint>

#include "map/KartanSuunnitelmat.h"

namespace ralvo {

class frmLannoitus;

// The name of a parcel as the plan window's list shows it; "" when no row
// has the key.
QString SuunnitelmanLohkonNimi(const frmLannoitus& suunnitelma, std::int32_t avain);

// The plan window open now, as the map's plans see it; none when closed.
KartanSuunnitelmat::Ikkuna SuunnitelmaikkunaNyt();

}  // namespace ralvo
