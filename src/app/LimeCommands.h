// SPDX-License-Identifier: MIT
#pragma once
// Wires liming: the main window's "Kalkki" (the lime products editor on the
// common database, deletion allowed), the plan window's liming "Suunnittele"
// and "Arvioi", the estimate's way on to the plan, and the lime choice
// dropped when a plan closes.

namespace ralvo {

class Ohjelma;
class frmLannoitus;

void kytkeKalkitus(Ohjelma& ohjelma);

// The plan window's liming "Suunnittele" on its current parcel: an existing
// lime plan is only shown; otherwise the lime choice, and an accepted plan
// is stored and the parcel's area counted as limed.
void cmdKalkitus_Click(frmLannoitus& ikkuna);
// The plan window's "Arvioi": the lime need estimate of the current parcel.
void cmdKalkkiArvio_Click(frmLannoitus& ikkuna);

}  // namespace ralvo
