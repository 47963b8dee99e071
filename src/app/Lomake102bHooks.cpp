// SPDX-License-Identifier: MIT
#include "app/Lomake102bHooks.h"

#include "records/Lomake102bKytkenta.h"
#include "records/forms/frm102b.h"

namespace ralvo {

// Fills the tayta102b slot with a lambda that passes owner and database on to frm102b::Tayta102b.
void kytke102b() {
  lomake102bKytkenta().tayta102b = [](QWidget* omistaja, const QString& tietokanta) {
    frm102b::Tayta102b(omistaja, tietokanta);
  };
}

}  // namespace ralvo
