#include "plandb/tSiemenSuunnitelma.h"

namespace ralvo {

tSiemenSuunnitelma gSiemenSuunnitelma;

void NollaaSiemensuunnitelma(tSiemenSuunnitelma& siemen) {
  siemen = tSiemenSuunnitelma{};
}

}  // namespace ralvo
