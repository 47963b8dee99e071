// SPDX-License-Identifier: MIT
#pragma once
// One rotation or history entry of a basic parcel (a KIERROT row in memory)
// and the ordered, keyed collection the rotation routines fill.

#include <QHash>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace ralvo {

class clsKiertoAlkio {
 public:
  std::int32_t lPeruslohkonFKey = 0;
  QString sAlkionTyyppi;  // "S" planned rotation, "T" realised cultivation
  QString sVuosi;
  QString sKasvulohkonTunnus;
  double dKasvulohkonAla = 0;
  QString sKasvi;
  double dPTase = 0;
  double dNTase = 0;
  double dKTase = 0;
  QString sMuistiinpano;
  QString sNurmenPerustVuosi;
  QString sSyksynLantamerkinta;
  QString sAvainLevylla;      // the row's lAvain as decimal text
  QString sPTausausmerkinta;  // the row's sPTasaus
};

// Entries in the order they were added, each under its own key text.
class colKiertoAlkiot {
 public:
  // Appends under the key; a key already held raises Error 457.
  void add(const QString& avain, std::shared_ptr<clsKiertoAlkio> alkio);
  // The entry of the key, or null.
  std::shared_ptr<clsKiertoAlkio> item(const QString& avain) const;
  int count() const { return int(alkiot_.size()); }
  const clsKiertoAlkio& operator[](int i) const { return *alkiot_[std::size_t(i)]; }
  auto begin() const { return alkiot_.begin(); }
  auto end() const { return alkiot_.end(); }
  // Drops the entry of the key; the later entries move up. No: not held.
  bool remove(const QString& avain);
  void clear();

 private:
  std::vector<std::shared_ptr<clsKiertoAlkio>> alkiot_;
  QHash<QString, int> paikat_;
};

}  // namespace ralvo
