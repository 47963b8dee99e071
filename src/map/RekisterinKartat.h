// SPDX-License-Identifier: MIT
#pragma once
// Which registered plans' links may name a map: each plan's maps are read
// once in a run and read again only when its file changed since.

#include <QString>
#include <QStringList>
#include <future>
#include <memory>
#include <optional>
#include <vector>

namespace ralvo {

// The registered plans on the disk whose links may name the map (its path
// with ".dbf"), in the register's order; a plan that cannot be read now
// may, and is asked again when a change needs it. A register that cannot
// be read lists none.
QStringList RekisterinSuunnitelmatKartalle(const QString& kartta);

// The same search begun when a map opens: the register is read at once and
// the plans changed since their last reading are read on other threads,
// so that the map's first command does not wait for all of them. Where no
// thread can start, they are read on this one when first asked.
class RekisterinHaku {
 public:
  explicit RekisterinHaku(const QString& kartta);
  ~RekisterinHaku();
  RekisterinHaku(const RekisterinHaku&) = delete;
  RekisterinHaku& operator=(const RekisterinHaku&) = delete;
  // RekisterinSuunnitelmatKartalle's answer, once what is read beside is in.
  QStringList suunnitelmat();

  struct Luettu;
  struct Osa;

 private:
  QString kartta_;
  QStringList polut_;
  // Each task's plans, held here: a task no thread took is run where asked.
  std::vector<std::unique_ptr<Osa>> osat_;
  std::vector<std::future<std::vector<Luettu>>> kesken_;
};

}  // namespace ralvo
