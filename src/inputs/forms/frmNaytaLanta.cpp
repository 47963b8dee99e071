// SPDX-License-Identifier: MIT
#include "inputs/forms/frmNaytaLanta.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/ProgramInfo.h"
#include "inputs/forms/DialogParts.h"
#include "inputs/forms/ManureTables.h"
#include "plandb/clsColLanta.h"
#include "platform/Error.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"

namespace ralvo {

// Builds and runs a modal, read-only table of the manure entries held in gLannat. NaytaLannat is
// the way in: it creates the dialog on the stack, lets taytaTaulukko lay out and fill it, and only
// then sizes, centres and executes it. Filling comes first because the size depends on the rows,
// and because an Error raised while filling must end the call before a window appears.
frmNaytaLanta::frmNaytaLanta(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmNaytaLanta"));
  setWindowTitle(QStringLiteral("Lannan levityskerrat"));
  annaOhjelmanKuvake(this);
}

void frmNaytaLanta::taytaTaulukko() {
  auto* koko = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  koko->addLayout(g);
  constexpr int kSarakkeita = 7;
  const QString otsikot[] = {QStringLiteral("Nimi"),
                             QStringLiteral("Levitystapa"),
                             QStringLiteral("Määrä"),
                             QStringLiteral("N"),
                             QStringLiteral("P"),
                             QStringLiteral("K"),
                             QStringLiteral("Seur. vuo-\nden N")};
  for (int s = 0; s < kSarakkeita; ++s) g->addWidget(new QLabel(otsikot[s], this), 0, s);
  const int n = lisaaLantarivit(g, this, 0, kSarakkeita);
  for (int i = 1; i <= n; ++i) {
    const clsLanta* l = gLannat.HaeLanta(std::int16_t(i));
    // Entries take the odd grid rows: entry 1 is in row 1, entry 2 in row 3, entry 3 in row 5. The
    // row must match where lisaaLantarivit put the same entry's name and amount.
    const int rivi = 2 * i - 1;
    g->addWidget(nimettyLeima(this, QStringLiteral("lblN_%1").arg(i), text::cstr(l->saantiN)), rivi,
                 3);
    g->addWidget(nimettyLeima(this, QStringLiteral("lblP_%1").arg(i), text::cstr(l->saantiP)), rivi,
                 4);
    g->addWidget(nimettyLeima(this, QStringLiteral("lblK_%1").arg(i), text::cstr(l->saantiK)), rivi,
                 5);
    // The sign is turned for display, so a stored -12 reads 12 in the table.
    g->addWidget(nimettyLeima(this, QStringLiteral("lblSeurVuodenN_%1").arg(i),
                              text::cstr(-int(l->seurVuodenN))),
                 rivi, 6);
  }
  // With three entries the last one is in row 5, the totals in row 7 and the closing line in row
  // 8. Without entries the totals come in row 1, right under the headings.
  const int yht = 2 * n + 1;
  auto* nuoli = nimettyLeima(this, QStringLiteral("lblYhteensa"), QStringLiteral("yht. ->"));
  nuoli->setStyleSheet(QStringLiteral("color: blue"));
  g->addWidget(nuoli, yht, 2);
  const char* nimet[] = {"lblYhtN", "lblYhtP", "lblYhtK"};
  // r serves both as the nutrient index for LannanRavinteet and as the column offset, so 0, 1 and
  // 2 land under the N, P and K headings in columns 3 to 5.
  for (int r = 0; r < 3; ++r)
    g->addWidget(nimettyLeima(this, QString::fromLatin1(nimet[r]),
                              QString::number(gLannat.LannanRavinteet(std::int16_t(r)))),
                 yht, 3 + r);
  lantataulunViiva(g, this, yht + 1, kSarakkeita);

  auto* sulje = uusiPainike(this, "cmdSulje", QStringLiteral("Sulje"));
  sulje->setDefault(true);
  connect(sulje, &QPushButton::clicked, this, &QDialog::accept);
  auto* painikkeet = new QHBoxLayout;
  painikkeet->addStretch();
  painikkeet->addWidget(sulje);
  koko->addLayout(painikkeet);
}

void frmNaytaLanta::NaytaLannat(QWidget* omistaja) {
  frmNaytaLanta f(omistaja);
  try {
    // Only Error is caught here; another exception type goes on to the caller.
    f.taytaTaulukko();
  } catch (const Error& e) {
    NaytaVirhe(f.objectName(), e);
    return;
  }
  f.adjustSize();
  KeskitaLomake(&f);
  f.exec();
}

}  // namespace ralvo
