#include "plandb/tLannoite.h"

namespace ralvo {

std::vector<tLannoite> gLannoitteet(1);

}  // namespace ralvo
