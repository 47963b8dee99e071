// SPDX-License-Identifier: MIT
#include "plandb/clsKiertoAlkio.h"

#include "platform/Error.h"

namespace ralvo {

// Keeps entries in a vector for their order and a hash from key text to position for lookup. Every
// change must touch both, or a key would lead to the wrong entry.
void colKiertoAlkiot::add(const QString& avain, std::shared_ptr<clsKiertoAlkio> alkio) {
  if (paikat_.contains(avain))
    throw Error(457, QStringLiteral("Tämä avain on jo liitetty tämän kokoelman elementtiin"));
  paikat_.insert(avain, int(alkiot_.size()));
  alkiot_.push_back(std::move(alkio));
}

std::shared_ptr<clsKiertoAlkio> colKiertoAlkiot::item(const QString& avain) const {
  const auto it = paikat_.constFind(avain);
  return it == paikat_.cend() ? nullptr : alkiot_[std::size_t(*it)];
}

bool colKiertoAlkiot::remove(const QString& avain) {
  const auto it = paikat_.constFind(avain);
  if (it == paikat_.cend()) return false;
  // The position is copied out because erasing from the hash invalidates the iterator, and the
  // loop below still needs it.
  const int paikka = *it;
  alkiot_.erase(alkiot_.begin() + paikka);
  paikat_.erase(it);
  // With positions 0, 1, 2 and the entry at 1 removed, the entry at 2 now sits at 1.
  for (auto& p : paikat_)
    if (p > paikka) --p;
  return true;
}

void colKiertoAlkiot::clear() {
  alkiot_.clear();
  paikat_.clear();
}

}  // namespace ralvo
