// SPDX-License-Identifier: MIT
#pragma once
// The bookkeeping tab's fields as the transfers write them: each value goes
// through the tab's setter, so into the bound row and onto the screen.

#include "platform/db/Value.h"
#include "records/Suunnitelmasta.h"
#include "records/forms/tabKirjanpito.h"

namespace ralvo {

class TabinKirjanpitorivi : public Kirjanpitorivi {
 public:
  explicit TabinKirjanpitorivi(tabKirjanpito& tab) : tab_(tab) {}
  QString kentta(const QString& sarake) const override { return tab_.kentta(sarake); }
  void aseta(const QString& sarake, const QString& arvo) override {
    tab_.aseta(sarake, db::Value(arvo));
  }

 private:
  tabKirjanpito& tab_;
};

}  // namespace ralvo
