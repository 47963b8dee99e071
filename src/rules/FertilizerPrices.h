// SPDX-License-Identifier: MIT
#pragma once
// The price list without its window: the rows (name, date, present price,
// new price, separated by tabs), the check of a new price, and the new
// prices put into the catalogue.

#include <QString>
#include <QStringList>
#include <vector>

#include "plandb/tLannoite.h"
#include "platform/ui/MessageBox.h"

class QDate;

namespace ralvo {

// Half up to three decimals: Int(1000 * (value + 0.0005)) / 1000.
double PyoristaHinta(double arvo);

// The first column: right-trimmed name, two blanks, right-trimmed analysis.
QString HintalistanNimi(const tLannoite& l);
// A row with an empty new price.
QString HintalistanRivi(const tLannoite& l);
// The row's new price (fourth column) and the row with another one.
QString UusiHintaRivilta(const QString& rivi);
QString RiviUudellaHinnalla(const QString& rivi, const QString& uusiHinta);

// Applying the field's text as the selected row's new price. An empty
// viesti: applied, kentta is the formatted price (empty when the field was).
struct HinnanTarkistus {
  QString kentta;
  QString viesti;
  ui::Icon ikoni = ui::Icon::None;
  bool ok() const { return viesti.isEmpty(); }
};
HinnanTarkistus TarkistaUusiHinta(const QString& kentta, bool riviValittu);

// The new prices of the rows ready for saving: how many are not 0, or the
// message of the first that is no plain number.
struct UudetHinnat {
  int maara = 0;
  QString virhe;
};
UudetHinnat LaskeUudetHinnat(const QStringList& rivit);
// Row i - 1 is key i: every new price above 0 becomes the price of its key
// with today's date.
void AsetaUudetHinnat(std::vector<tLannoite>& lannoitteet, const QStringList& rivit,
                      const QDate& tanaan);

}  // namespace ralvo
