// SPDX-License-Identifier: MIT
#include "map/KartanLiitokset.h"

#include <QFileInfo>
#include <algorithm>
#include <utility>
#include <vector>

#include "map/basKartta.h"
#include "plandb/State.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/basTIEDOSTOT_kartta.h"
#include "plandb/basTIEDOSTOT_lohkot.h"
#include "platform/Error.h"
#include "platform/cad/CadCanvas.h"
#include "platform/ui/Messages.h"

namespace ralvo {

namespace {

// Polygon keys are the canvas's "F" + digits; their case carries nothing.
bool samaPolygoni(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString gKartanSuunnitelma;
// The map's plan's links newer than its file, while they wait.
colKartanAvaimet gOdottavat;
const bool kKartanSuunnitelmaNollataan = ProgramState::addPart([] {
  gKartanSuunnitelma.clear();
  gOdottavat.clear();
});

}  // namespace

void AsetaKartanSuunnitelma(const QString& suunnitelma) {
  gKartanSuunnitelma = suunnitelma;
}

QString KartanSuunnitelma() {
  return gKartanSuunnitelma;
}

KartanSuunnitelmanLiitokset::KartanSuunnitelmanLiitokset(colKartanAvaimet& ikkunan,
                                                         const QString& suunnitelma,
                                                         Lohkonnimi lohkonNimi)
    : ikkunan_(&ikkunan), suunnitelma_(suunnitelma), lohkonNimi_(std::move(lohkonNimi)) {}

KartanSuunnitelmanLiitokset::KartanSuunnitelmanLiitokset() : suunnitelma_(gKartanSuunnitelma) {
  lohkonNimi_ = [polku = suunnitelma_](std::int32_t avain) {
    QString nimi, perus, kasvu;
    if (LueLohkonNimet(polku, avain, nimi, perus, kasvu)) return nimi;
    clearCurrentError();
    return QString();
  };
  // A plan no longer on the disk links nothing.
  if (suunnitelma_.isEmpty() || !QFileInfo(suunnitelma_).isFile()) return;
  if (OdottavatkoKartanAvaimet(suunnitelma_)) {
    omat_ = gOdottavat;
    return;
  }
  colKartanAvaimet luetut;
  luettu_ = LueKartanAvaimet(suunnitelma_, luetut);
  if (luettu_) omat_ = std::move(luetut);
}

KartanSuunnitelmanLiitokset::~KartanSuunnitelmanLiitokset() {
  if (omat_ && OdottavatkoKartanAvaimet(suunnitelma_)) gOdottavat = *omat_;
}

bool TallennaKartanSuunnitelmanOdottavat() {
  if (!OdottavatkoKartanAvaimet(gKartanSuunnitelma)) return true;
  return TallennaOdottavatKartanAvaimet(gKartanSuunnitelma, gOdottavat);
}

bool OnkoRLohkoLiitetty(const colKartanAvaimet& liitokset, std::int32_t keyLohko) {
  return std::any_of(liitokset.begin(), liitokset.end(),
                     [&](const clsKartanAvaimet& l) { return l.lFKeyLohko == keyLohko; });
}

bool OnkoKartanLohkoLiitetty(const colKartanAvaimet& liitokset, const QString& kartta,
                             const QString& polygoni) {
  return std::any_of(liitokset.begin(), liitokset.end(), [&](const clsKartanAvaimet& l) {
    return l.sKartanPolkunimi == kartta && samaPolygoni(l.sFKeyPolygon, polygoni);
  });
}

bool LisaaLiitos(colKartanAvaimet& liitokset, std::int32_t keyLohko, const QString& kartta,
                 const QString& polygoni,
                 const std::function<QString(std::int32_t keyLohko)>& lohkonNimi) {
  for (const clsKartanAvaimet& l : liitokset) {
    if (l.lFKeyLohko == keyLohko) {
      ui::warning(QStringLiteral("Lohko ") + lohkonNimi(keyLohko).trimmed() +
                  QStringLiteral(" on jo liitetty toiseen karttaan."));
      return false;
    }
    if (l.sKartanPolkunimi == kartta && samaPolygoni(l.sFKeyPolygon, polygoni)) {
      // The parcel named is the one the lookup finds: the last link wins.
      std::int32_t haltija = 0;
      QString k = kartta, p = polygoni;
      PalautaLiitetynKentat(liitokset, haltija, k, p);
      ui::warning(QStringLiteral("Ei voida liittää. Osoittamasi lohko on jo liitetty toiseen "
                                 "Ralvo:n lohkoon\n(") +
                  lohkonNimi(haltija) + QStringLiteral(")"));
      return false;
    }
  }
  return LisaaKartanLiitos(liitokset, keyLohko, kartta, polygoni);
}

QList<std::int32_t> PuraPuuttuvienKuvioidenLiitokset(colKartanAvaimet& liitokset,
                                                     const QString& kartta,
                                                     cad::CadCanvas& kanvaasi) {
  QList<std::int32_t> puretut;
  if (std::none_of(liitokset.begin(), liitokset.end(),
                   [&](const clsKartanAvaimet& l) { return l.sKartanPolkunimi == kartta; }))
    return puretut;
  std::vector<bool> puuttuu(liitokset.size(), false);
  try {
    kanvaasi.SelectWorkSlot(1);
    kanvaasi.UseTable(kartta.left(kartta.size() - 4));
    for (size_t i = 0; i < liitokset.size(); ++i) {
      if (liitokset[i].sKartanPolkunimi != kartta) continue;
      // The key as stored: a table of another program may hold small letters.
      kanvaasi.SeekKey(QStringLiteral("E") + liitokset[i].sFKeyPolygon.trimmed());
      puuttuu[i] = !kanvaasi.IsFound();
    }
    kanvaasi.UseTable({});
  } catch (const Error&) {
    try {
      kanvaasi.UseTable({});
    } catch (const Error&) {
    }
    return puretut;
  }
  colKartanAvaimet jaavat;
  for (size_t i = 0; i < liitokset.size(); ++i) {
    if (puuttuu[i])
      puretut << liitokset[i].lFKeyLohko;
    else
      jaavat.push_back(liitokset[i]);
  }
  liitokset = std::move(jaavat);
  return puretut;
}

void KerroPuuttuvienKuvioidenLiitokset(const QStringList& lohkot) {
  ui::warning(QStringLiteral("Lohkoihin liitettyjä kuvioita puuttuu kartalta. Ohjelma purki "
                             "näiden lohkojen liitokset: ") +
              lohkot.join(QStringLiteral(", ")));
}

bool PuraVapaanAvaimenLiitokset(colKartanAvaimet& liitokset, const QString& suunnitelma,
                                const QString& kartta, const QString& avain,
                                const std::function<QString(std::int32_t keyLohko)>& lohkonNimi) {
  colKartanAvaimet jaavat;
  QList<std::int32_t> puretut;
  for (const clsKartanAvaimet& l : liitokset) {
    if (l.sKartanPolkunimi == kartta && l.sFKeyPolygon.trimmed() == avain)
      puretut << l.lFKeyLohko;
    else
      jaavat.push_back(l);
  }
  if (puretut.isEmpty()) return true;
  if (!TallennaKartanAvaimet(suunnitelma, jaavat)) return false;
  liitokset = std::move(jaavat);
  QStringList nimet;
  for (const std::int32_t lohko : puretut) nimet << lohkonNimi(lohko);
  KerroPuuttuvienKuvioidenLiitokset(nimet);
  return true;
}

bool PuraVapaanAvaimenLiitokset(KartanSuunnitelmanLiitokset& liitokset, const QString& kartta,
                                const QString& avain) {
  if (!liitokset.luettu()) return false;
  colKartanAvaimet* lista = liitokset.liitokset();
  return !lista ||
         PuraVapaanAvaimenLiitokset(*lista, liitokset.suunnitelma(), kartta, avain,
                                    [&](std::int32_t l) { return liitokset.lohkonNimi(l); });
}

std::function<bool(const QString& kartta, const QString& avain)> gUusiAvainOtetaan;

QString UusiMonikulmionAvain(cad::CadCanvas& kartta, int viimeinen, bool* torjuttu) {
  if (torjuttu) *torjuttu = false;
  const int n = kartta.FirstFreeNumber(QStringLiteral("EF"), 7, viimeinen);
  if (n < 0) return {};
  const QString avain = u'F' + QString::number(n).rightJustified(7, u'0');
  if (gUusiAvainOtetaan && !gUusiAvainOtetaan(kartta.tablePath() + QStringLiteral(".dbf"), avain)) {
    if (torjuttu) *torjuttu = true;
    return {};
  }
  // The table is left where a search for the free key leaves it.
  kartta.SeekKey(QStringLiteral("E") + avain);
  return avain;
}

QList<std::int32_t> LiitoksiltaanMuuttuneet(const colKartanAvaimet& ennen,
                                            const colKartanAvaimet& nyt) {
  const auto lohkon = [](const colKartanAvaimet& l, std::int32_t avain) {
    QStringList t;
    for (const clsKartanAvaimet& k : l)
      if (k.lFKeyLohko == avain) t << k.sKartanPolkunimi + u'|' + k.sFKeyPolygon.toUpper();
    return t;
  };
  QList<std::int32_t> muuttuneet;
  for (const colKartanAvaimet* l : {&nyt, &ennen})
    for (const clsKartanAvaimet& k : *l)
      if (!muuttuneet.contains(k.lFKeyLohko) &&
          lohkon(ennen, k.lFKeyLohko) != lohkon(nyt, k.lFKeyLohko))
        muuttuneet << k.lFKeyLohko;
  return muuttuneet;
}

QList<std::int32_t> DBFaanLiitetytAvaimet(const colKartanAvaimet& liitokset,
                                          const QString& kartta) {
  QList<std::int32_t> avaimet;
  for (const clsKartanAvaimet& l : liitokset)
    if (l.sKartanPolkunimi == kartta) avaimet << l.lFKeyLohko;
  return avaimet;
}

bool PuraLiitos(colKartanAvaimet& liitokset, std::int32_t keyLohko, const QString& kartta,
                const QString& polygoni) {
  const auto osuu = [&](const clsKartanAvaimet& l) {
    if (kartta.isEmpty()) return l.lFKeyLohko == keyLohko;
    return l.sKartanPolkunimi == kartta && samaPolygoni(l.sFKeyPolygon, polygoni);
  };
  const auto i = std::find_if(liitokset.begin(), liitokset.end(), osuu);
  if (i == liitokset.end()) return false;
  liitokset.erase(i);
  return true;
}

bool PalautaLiitetynKentat(const colKartanAvaimet& liitokset, std::int32_t& keyLohko,
                           QString& kartta, QString& polygoni) {
  const bool lohkolla = kartta.isEmpty();
  const auto osuu = [&](const clsKartanAvaimet& l) {
    if (lohkolla) return l.lFKeyLohko == keyLohko;
    return l.sKartanPolkunimi == kartta && samaPolygoni(l.sFKeyPolygon, polygoni);
  };
  const auto i = std::find_if(liitokset.rbegin(), liitokset.rend(), osuu);
  if (i == liitokset.rend()) return false;
  if (lohkolla) {
    kartta = i->sKartanPolkunimi;
    polygoni = i->sFKeyPolygon;
  } else {
    keyLohko = i->lFKeyLohko;
  }
  return true;
}

int PuraKaikkiKartanLiitokset(colKartanAvaimet& liitokset, const QString& kartta) {
  const auto ennen = liitokset.size();
  std::erase_if(liitokset, [&](const clsKartanAvaimet& l) { return l.sKartanPolkunimi == kartta; });
  return int(ennen - liitokset.size());
}

bool PoistaKaikkiLiitokset(colKartanAvaimet& liitokset) {
  liitokset.clear();
  return true;
}

void SuunnitelmanKarttojenNimet(const colKartanAvaimet& liitokset, QStringList& kartat) {
  kartat.clear();
  for (const clsKartanAvaimet& l : liitokset)
    if (!kartat.contains(l.sKartanPolkunimi)) kartat << l.sKartanPolkunimi;
}

QString PalautaLiitettyTila(const colKartanAvaimet& liitokset) {
  return liitokset.empty() ? QString() : HaeKartanTila(liitokset.front().sKartanPolkunimi);
}

bool TallennaPoistoLiitoksineen(const QString& suunnitelma, colKartanAvaimet& liitokset,
                                const QString& kartta, const QStringList& avaimet, bool kaikki,
                                const std::function<bool()>& kirjoitaKartta,
                                bool* liitoksetTallennettu) {
  if (liitoksetTallennettu) *liitoksetTallennettu = false;
  colKartanAvaimet uudet = liitokset;
  int purettu = 0;
  if (kaikki)
    purettu = PuraKaikkiKartanLiitokset(uudet, kartta);
  else
    for (const QString& a : avaimet)
      if (PuraLiitos(uudet, 0, kartta, a)) ++purettu;
  if (purettu == 0) return kirjoitaKartta();
  bool yritetty = false, kirjoitettu = false;
  const bool molemmat =
      runPlanOperation(suunnitelma, FailureReport::diskError(), [&](db::Database&) {
        if (!TallennaKartanAvaimet(suunnitelma, uudet)) return false;
        yritetty = true;
        kirjoitettu = kirjoitaKartta();
        return kirjoitettu;
      });
  // The figures are gone once the map is written, whatever the plan's end:
  // the window's links follow the map, and the plan's file follows them at
  // the next chance, so that no link waits there for the next figure of
  // the freed key.
  if (kirjoitettu) liitokset = uudet;
  if (liitoksetTallennettu) *liitoksetTallennettu = molemmat;
  if (kirjoitettu && !molemmat) {
    MerkitseKartanAvaimetOdottaviksi(suunnitelma);
    ui::information(
        QStringLiteral("Kuvioiden poisto tallentui karttaan, mutta poistettujen kuvioiden "
                       "liitosten purkua ei saatu tallennettua suunnitelmaan. Ohjelma tallentaa "
                       "sen, kun kartta tai suunnitelma suljetaan."));
  } else if (!yritetty) {
    ui::information(QStringLiteral("Karttojen avaimia ei saatu tallennettua"));
  }
  return kirjoitettu;
}

bool PuraPoistetunLiitokset(colKartanAvaimet& liitokset, const QString& suunnitelma,
                            const QString& polku, bool kartta) {
  if (liitokset.empty()) return true;
  if (PalautaLiitettyTila(liitokset).compare(HaeKartanTila(polku), Qt::CaseInsensitive) != 0)
    return true;
  const bool purettu = kartta ? PuraKaikkiKartanLiitokset(liitokset, polku) > 0
                              : (PoistaKaikkiLiitokset(liitokset), true);
  return !purettu || TallennaKartanAvaimet(suunnitelma, liitokset);
}

}  // namespace ralvo
