// SPDX-License-Identifier: MIT
// Last autumn's manure note asked for the bookkeeping: what "Tallenna"
// saves, refuses and asks.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "inputs/forms/frmSyksynLanta.h"
#include "plandb/tLantalaji.h"
#include "support/MessageScript.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

namespace {

// One save attempt and what should come of it. tulos has three outcomes: a text is the saved note,
// an engaged but empty string is an accepted "no manure", and no value means that the save was
// refused.
struct Tapaus {
  const char* nimi;
  int lanta;  // row of the manure list; -1 types the name
  const char *maara, *yksikko, *pvm;
  QStringList viestit;
  std::optional<QString> tulos;  // none: still open, then cancelled
};

}  // namespace

TEST(frmSyksynLanta, SaveChecksAndTheReturnedNote) {
  // The dash row comes first, so row 0 of the window's list means no manure and row 1 the slurry.
  tLantalaji viiva;
  viiva.nimi = QStringLiteral("-");
  tLantalaji liete;
  liete.nimi = QStringLiteral("Naudan liete");
  gLantalajit = {viiva, liete};
  const QString kysymys =
      QStringLiteral("Tallennetaanko tieto: \"syksyllä ei ole levitetty lantaa\"?");
  // The date of the second case is typed with commas and must come back with dots.
  const Tapaus tapaukset[] = {
      {"ei mitään", 0, "", "", "", {}, QString()},
      {"type",
       1,
       "20",
       "m3/ha",
       "12,10,2006",
       {},
       QStringLiteral("Naudan liete, 20 m3/ha, 12.10.2006")},
      {"no unit",
       1,
       "20",
       "",
       "12.10.2006",
       {QStringLiteral("Valitse yksikkö levitymäärälle.")},
       std::nullopt},
      {"no amount",
       1,
       "",
       "m3/ha",
       "12.10.2006",
       {QStringLiteral("Anna levitysmäärä")},
       std::nullopt},
      {"no date",
       1,
       "20",
       "m3/lohko",
       "",
       {QStringLiteral("Anna levityspäivämäärä.")},
       std::nullopt},
      {"31.2.",
       1,
       "20",
       "m3/ha",
       "31.2.2006",
       {QStringLiteral("Anna todellinen levityspäivämäärä.")},
       std::nullopt},
      {"typed, yes", -1, "", "", "", {kysymys}, QString()},
      {"typed, no", -1, "", "", "", {kysymys}, std::nullopt},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    test::MessageScript viestit;
    // Only the typed-name cases expect a question, and the answer follows from the expected
    // outcome. The others accept whatever comes up, and the texts are compared afterwards.
    if (t.lanta < 0)
      viestit.then(t.tulos ? ui::Yes : ui::No);
    else
      viestit.acceptAll();
    // A recognisable starting value: after a refused and cancelled save it must still be there.
    QString paluu = QStringLiteral("ennallaan");
    test::onNextModal([&t](QWidget* d) {
      auto* lanta = test::control<QComboBox>(d, "cmbLanta");
      EXPECT_EQ(lanta->count(), 2);
      // No unit is chosen at the start, which is what lets the "no unit" case simply leave the
      // list alone.
      EXPECT_EQ(test::control<QComboBox>(d, "cmbYksikko")->currentIndex(), -1);
      if (t.lanta >= 0)
        lanta->setCurrentIndex(t.lanta);
      else
        lanta->setEditText(QStringLiteral("Hevosen lanta"));
      test::typeText(d, "txtMaara", QString::fromUtf8(t.maara));
      if (*t.yksikko)
        test::control<QComboBox>(d, "cmbYksikko")->setCurrentText(QString::fromUtf8(t.yksikko));
      test::typeText(d, "txtPvm", QString::fromUtf8(t.pvm));
      test::click(d, "cmdTallenna");
      // A refused save leaves the window open. Without cancelling it the call below would never
      // return.
      if (d->isVisible()) test::click(d, "cmdHylkaa");
    });
    EXPECT_EQ(frmSyksynLanta::SyksynLanta(paluu), t.tulos.has_value());
    EXPECT_EQ(paluu, t.tulos.value_or(QStringLiteral("ennallaan")));
    EXPECT_EQ(viestit.texts(), t.viestit);
  }
  // The list is shared by the whole program, so the two types are taken out again for the tests
  // that follow.
  gLantalajit.clear();
}
