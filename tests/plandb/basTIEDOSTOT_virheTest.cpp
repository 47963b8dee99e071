// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "plandb/basTIEDOSTOT.h"
#include "platform/Error.h"
#include "support/MessageScript.h"

using namespace ralvo;

namespace {

// One row of the expected-message table: the error number to set, then the text, buttons and icon
// the single box must show for it.
struct FileErrorCase {
  int number;
  const char* text;
  ui::Buttons buttons;
  ui::Icon icon;
};

constexpr auto kOk = ui::Buttons::Ok;
constexpr auto kRetry = ui::Buttons::RetryCancel;
constexpr auto kWarning = ui::Icon::Warning;
constexpr auto kQuestion = ui::Icon::Question;

TEST(NaytaTiedostovirhe, TextButtonsAndIconOfEveryNumber) {
  // Numbers 0, 56 and 3021 stand for those without a text of their own and must all end in the
  // same general message. 68 and 71 share a text but are separate rows.
  const FileErrorCase cases[] = {
      {52, "Väärä tiedostonimi tai tiedostojen lukumäärä.", kOk, kWarning},
      {53, "Tiedostoa ei löydy.", kOk, kWarning},
      {54, "Väärä tiedostomoodi.", kOk, kWarning},
      {55, "Tiedosto on jo avoinna.", kOk, kWarning},
      {57, "Laitteen kirjoitus- tai lukuvirhe.", kRetry, kQuestion},
      {58, "Tiedosto on jo olemassa, kirjoita päälle?", ui::Buttons::YesNo, kWarning},
      {61, "Levyasema on täysi.", kOk, kWarning},
      {64, "Väärä tiedostonimi.", kOk, kWarning},
      {68, "Levyasemaa ei pystytä lukemaan.", kRetry, kQuestion},
      {70, "Asema kirjoitussuojattu.", kRetry, kQuestion},
      {71, "Levyasemaa ei pystytä lukemaan.", kRetry, kQuestion},
      {75, "Väärä polku tai tiedostonimi.", kOk, kWarning},
      {76, "Väärä polku.", kOk, kWarning},
      {0, "Tunnistamaton levyvirhe.", kOk, kWarning},
      {56, "Tunnistamaton levyvirhe.", kOk, kWarning},
      {3021, "Tunnistamaton levyvirhe.", kOk, kWarning},
  };
  for (const FileErrorCase& c : cases) {
    // A new script for each row, so the count starts from zero and position 0 is this row's box.
    test::MessageScript script;
    script.then(ui::Ok);
    setCurrentError(c.number, "kuvaus");
    NaytaTiedostovirhe();
    // ASSERT rather than EXPECT: shown()[0] below needs at least one recorded box.
    ASSERT_EQ(script.count(), 1) << c.number;
    EXPECT_EQ(script.lastText(), QString::fromUtf8(c.text)) << c.number;
    EXPECT_EQ(script.shown()[0].buttons, c.buttons) << c.number;
    EXPECT_EQ(script.shown()[0].icon, c.icon) << c.number;
  }
  clearCurrentError();
}

// The answer alone does not fix the result, the number counts too: Retry gives 1, Yes on number 58
// gives 6, and Cancel, No and Ok give 0. A caller therefore can't tell a cancelled retry from a
// plain acknowledgement.
TEST(NaytaTiedostovirhe, ResultByAnswer) {
  const struct {
    int number, answer, result;
  } cases[] = {
      {57, ui::Retry, 1}, {57, ui::Cancel, 0}, {70, ui::Retry, 1}, {68, ui::Cancel, 0},
      {58, ui::Yes, 6},   {58, ui::No, 0},     {53, ui::Ok, 0},    {999, ui::Ok, 0},
  };
  for (const auto& c : cases) {
    test::MessageScript script;
    script.then(c.answer);
    setCurrentError(c.number, QString());
    EXPECT_EQ(NaytaTiedostovirhe(), c.result) << c.number << " / " << c.answer;
  }
  clearCurrentError();
}

}  // namespace
