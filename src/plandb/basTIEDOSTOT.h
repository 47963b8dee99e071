#pragma once
// File helpers of the plan database: for now the Finnish texts of the
// runtime's file errors.

namespace ralvo {

// Shows the text of the current error number (ralvo::currentError()) with
// its buttons and icon. 1 when the user chose Retry, 6 when the user agreed
// to overwrite, otherwise 0.
int NaytaTiedostovirhe();

}  // namespace ralvo
