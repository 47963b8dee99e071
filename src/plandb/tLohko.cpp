/*
 * Holds the current parcel, with key 0 at start, and the farm data, empty until filled.
 */
#include "plandb/tLohko.h"

namespace ralvo {

tLohko gLohko;
std::vector<tLohko> gTilatiedot;

}  // namespace ralvo
