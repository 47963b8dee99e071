// SPDX-License-Identifier: MIT
#pragma once
// The bookkeeping tab's transfers from the plan ("Suunnitelmasta", both
// "Sunnitelmasta") and "Laske", which opens the realized applications.

namespace ralvo {

class tabKirjanpito;

void cmdKirjanpLanSusta_Click(tabKirjanpito& tab, int i);
void cmdTeeKirjanpito_Click(tabKirjanpito& tab);

}  // namespace ralvo
