#pragma once
// File helpers of the plan files: whether a file exists, and the byte copy
// that makes a plan from the template (and a plan under a new name).

#include <QString>

namespace ralvo {

// Yes when the path names an existing file (not a folder). A missing or
// unreadable path gives no, with a warning box when naytaViesti is set; an
// existing folder gives no without a box.
bool TiedostoLoytyy(const QString& polku, bool naytaViesti);

// Copies the file byte for byte to the target, replacing an existing one.
// The bytes go to a temporary file beside the target, which is renamed over
// the target only when complete, so a failure leaves the target as it was
// (or absent) and no partial file behind. The copy is readable and writable
// by its owner even when the source is read-only (an installed template).
// On failure the answer is no and the current error holds the runtime's
// number: 53 source missing, 61 disk full, 70 permission denied, 75 not a
// file, 76 target folder missing, 57 other input/output error. No box.
bool copyFileBytes(const QString& lahde, const QString& kohde);

namespace testing {
// The n-th write of file bytes from now on (1 = the next) fails as if the
// disk were full; 0 stops it.
void failCopyAtWrite(int n);
}  // namespace testing

}  // namespace ralvo
