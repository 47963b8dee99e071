// SPDX-License-Identifier: MIT
#include "inputs/forms/ManureTables.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>

#include "inputs/ManureUse.h"
#include "inputs/forms/DialogParts.h"
#include "plandb/clsColLanta.h"

namespace ralvo {

// Lays the entries of gLannat out as label rows in a grid owned by the caller. lisaaLantarivit
// gets each entry's texts from lannanRivi and closes the row with a line from lantataulunViiva.
void lantataulunViiva(QGridLayout* g, QWidget* vanhempi, int rivi, int sarakkeita) {
  auto* viiva = new QFrame(vanhempi);
  viiva->setFrameShape(QFrame::HLine);
  viiva->setFrameShadow(QFrame::Sunken);
  g->addWidget(viiva, rivi, 0, 1, sarakkeita);
}

int lisaaLantarivit(QGridLayout* g, QWidget* vanhempi, int sarake, int sarakkeita) {
  const int n = gLannat.LevityskertojenLkm();
  for (int i = 1; i <= n; ++i) {
    const clsLanta* l = gLannat.HaeLanta(std::int16_t(i));
    if (!l) continue;
    const tLannanRivi r = lannanRivi(*l);
    // Entry 1 takes row 1 with its line on row 2, entry 2 takes rows 3 and 4. A skipped entry
    // leaves its two rows empty and still counts in the result.
    const int rivi = 2 * i - 1;
    g->addWidget(nimettyLeima(vanhempi, QStringLiteral("lblNimi_%1").arg(i), r.nimi), rivi, sarake);
    g->addWidget(nimettyLeima(vanhempi, QStringLiteral("lblLevitystapa_%1").arg(i), r.levitystapa),
                 rivi, sarake + 1);
    g->addWidget(nimettyLeima(vanhempi, QStringLiteral("lblMaara_%1").arg(i), r.maara), rivi,
                 sarake + 2);
    lantataulunViiva(g, vanhempi, rivi + 1, sarakkeita);
  }
  return n;
}

}  // namespace ralvo
