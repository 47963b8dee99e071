// SPDX-License-Identifier: MIT
#include "plandb/tSiemenSuunnitelma.h"

namespace ralvo {

void NollaaSiemensuunnitelma(tSiemenSuunnitelma& siemen) {
  siemen = tSiemenSuunnitelma{};
}

}  // namespace ralvo
