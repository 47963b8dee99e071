// SPDX-License-Identifier: MIT
#pragma once
// Vegetable N per application.

#include <QString>

namespace ralvo {

// N1 by soil group, N2 by crop (crop trimmed); -1 for no value. Yes when N1
// exists.
bool HaeVihanneksenNErat(const QString& kasvi, int maalajiryhma, short& n1, short& n2);

namespace older {

// The vegetable crops of the earlier crop list.
bool OnkoVihannesVanha(const QString& kasvi);

}  // namespace older

}  // namespace ralvo
