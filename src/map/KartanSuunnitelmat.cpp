// SPDX-License-Identifier: MIT
#include "map/KartanSuunnitelmat.h"

#include <QFileInfo>
#include <algorithm>
#include <memory>
#include <utility>

#include "map/KartanLiitokset.h"
#include "map/RekisterinKartat.h"
#include "map/basKartta.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/basTIEDOSTOT_kartta.h"
#include "plandb/basTIEDOSTOT_lohkot.h"
#include "plandb/basTIEDOSTOT_rekisteri.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/db/PlanLock.h"
#include "platform/ui/Messages.h"

namespace ralvo {

namespace {

const QString kPoistojenPurku = QStringLiteral("Poistettujen kuvioiden liitosten purku");

// A plan another running copy of the program holds open is that copy's to
// write: what this copy's map changes in it waits.
QString toisenAuki(const QString& suunnitelma) {
  return QStringLiteral(
             "Suunnitelma %1 on auki toisessa käynnissä olevassa ohjelmassa, eikä "
             "siihen kirjoitettu.")
      .arg(suunnitelma);
}

}  // namespace

QString ToisenKopionSuunnitelma(const QString& suunnitelma, const QString& odottaa) {
  if (!OdottavatLevylla())
    return toisenAuki(suunnitelma) +
           QStringLiteral(
               " %1 odottaa: se tallennetaan suunnitelmaan, kun suunnitelma avataan "
               "tässä ohjelmassa tai kartta suljetaan toisen ohjelman suljettua sen. Sitä "
               "ei saatu kirjattua ohjelman kansioon, joten se odottaa vain niin kauan kuin "
               "tämä ohjelma on käynnissä.")
               .arg(odottaa);
  return toisenAuki(suunnitelma) +
         QStringLiteral(
             " %1 odottaa ohjelman kansiossa: se tallennetaan suunnitelmaan, kun "
             "suunnitelma seuraavan kerran avataan tässä ohjelmassa, myös ohjelman uudelleen "
             "käynnistyttyä tai uudella nimellä samalla levyllä, tai kartta suljetaan toisen "
             "ohjelman suljettua sen.")
             .arg(odottaa);
}

KartanSuunnitelmat::KartanSuunnitelmat(IkkunaNyt ikkuna) : ikkuna_(std::move(ikkuna)) {}

KartanSuunnitelmat::Ikkuna KartanSuunnitelmat::ikkuna() const {
  return ikkuna_ ? ikkuna_() : Ikkuna{};
}

void KartanSuunnitelmat::avaa(const QString& kartta) {
  muista(ikkuna().suunnitelma);
  loydetyt_.reset();
  kartta_ = kartta;
  haku_ = std::make_unique<RekisterinHaku>(kartta);
}

void KartanSuunnitelmat::muista(const QString& suunnitelma) {
  if (!suunnitelma.isEmpty() && !nahdyt_.contains(suunnitelma)) nahdyt_ << suunnitelma;
}

QStringList KartanSuunnitelmat::suunnitelmat() const {
  QStringList kaikki;
  if (const QString oma = ikkuna().suunnitelma; !oma.isEmpty()) kaikki << oma;
  if (!loydetyt_) {
    loydetyt_ = haku_ ? haku_->suunnitelmat() : QStringList();
    haku_.reset();
  }
  for (const QStringList* l : {&nahdyt_, static_cast<const QStringList*>(&*loydetyt_)})
    for (const QString& s : *l)
      if (!kaikki.contains(s)) kaikki << s;
  return kaikki;
}

QStringList KartanSuunnitelmat::suunnitelmat(const QString& kartta) const {
  if (kartta == kartta_) return suunnitelmat();
  // Another map than the one opened (a canvas of its own): its plans now.
  QStringList kaikki = suunnitelmat();
  for (const QString& s : RekisterinSuunnitelmatKartalle(kartta))
    if (!kaikki.contains(s)) kaikki << s;
  return kaikki;
}

bool KartanSuunnitelmat::poistettuListalta(const QString& suunnitelma) const {
  if (suunnitelma == ikkuna().suunnitelma || nahdyt_.contains(suunnitelma)) return false;
  // A register that cannot be read keeps every plan asked.
  std::vector<tSuunnitelmarivi> rivit;
  if (!LueSuunnitelmarekisteri(rivit, false)) {
    clearCurrentError();
    return false;
  }
  return !SuunnitelmaListassa(suunnitelma);
}

bool KartanSuunnitelmat::lue(const QString& kartta, std::vector<Lista>& listat, bool ilmoita,
                             QString* lukematon) {
  listat.clear();
  const Ikkuna oma = ikkuna();
  const QStringList polut = suunnitelmat(kartta);
  listat.reserve(size_t(polut.size()));
  for (const QString& polku : polut) {
    Lista l;
    l.suunnitelma = polku;
    if (polku == oma.suunnitelma && oma.liitokset) {
      l.ikkunan = true;
      l.liitokset = oma.liitokset;
      l.lohkonNimi = oma.lohkonNimi;
      listat.push_back(std::move(l));
      continue;
    }
    // A plan no longer on the disk links nothing.
    if (!QFileInfo(polku).isFile()) continue;
    if (!LueSuunnitelmanKartanAvaimet(polku, l.omat, false)) {
      clearCurrentError();
      // One the register search found, taken off the list since: the user
      // let it go.
      if (!ilmoita || poistettuListalta(polku)) continue;
      // Read again for its disk box.
      l.omat.clear();
      if (!LueSuunnitelmanKartanAvaimet(polku, l.omat, true)) {
        if (lukematon) *lukematon = polku;
        return false;
      }
    }
    l.lohkonNimi = [polku](std::int32_t avain) { return LohkonNimiSuunnitelmasta(polku, avain); };
    listat.push_back(std::move(l));
  }
  // The lists' own, once the vector holds them where they stay.
  for (Lista& l : listat)
    if (!l.ikkunan) l.liitokset = &l.omat;
  return true;
}

bool KartanSuunnitelmat::vapautaAvain(const QString& kartta, const QString& avain,
                                      QString* lukematon) {
  std::vector<Lista> listat;
  if (!lue(kartta, listat, true, lukematon)) return false;
  struct Vapautus {
    Lista* lista;
    colKartanAvaimet jaavat;
    QList<std::int32_t> puretut;
    // Held from the check to the store: no copy opens the plan in between.
    std::unique_ptr<db::PlanLock> lukko;
  };
  std::vector<Vapautus> vapautukset;
  for (Lista& l : listat) {
    Vapautus v{&l, {}, {}, std::make_unique<db::PlanLock>()};
    const auto jaa = [&] {
      v.jaavat.clear();
      v.puretut.clear();
      // Keys compared as stored: a table of another program may hold small letters.
      for (const clsKartanAvaimet& k : *l.liitokset) {
        if (k.sKartanPolkunimi == kartta && k.sFKeyPolygon.trimmed() == avain)
          v.puretut << k.lFKeyLohko;
        else
          v.jaavat.push_back(k);
      }
    };
    jaa();
    if (v.puretut.isEmpty()) continue;
    if (!l.ikkunan) {
      // Before any plan is written: another copy's plan keeps the key free.
      if (!db::holdPlanLock(*v.lukko, l.suunnitelma)) {
        ui::information(toisenAuki(l.suunnitelma) +
                        QStringLiteral(" Sen lohkon %1 liitos nimeää yhä kartan tunnuksen %2, "
                                       "jonka uusi kuvio saisi. Kuviota ei tallennettu: sulje "
                                       "suunnitelma toisessa ohjelmassa ja yritä uudelleen.")
                            .arg(l.lohkonNimi(v.puretut.front()), avain));
        return false;
      }
      // Held: the links as they are now, whatever another copy stored
      // before the hold.
      l.omat.clear();
      if (!LueSuunnitelmanKartanAvaimet(l.suunnitelma, l.omat)) {
        if (lukematon) *lukematon = l.suunnitelma;
        return false;
      }
      jaa();
      if (v.puretut.isEmpty()) continue;
    }
    vapautukset.push_back(std::move(v));
  }
  for (Vapautus& v : vapautukset) {
    if (!TallennaKartanAvaimet(v.lista->suunnitelma, v.jaavat, &v.jaavat)) return false;
    *v.lista->liitokset = std::move(v.jaavat);
    QStringList nimet;
    for (const std::int32_t lohko : v.puretut) nimet << v.lista->lohkonNimi(lohko);
    KerroPuuttuvienKuvioidenLiitokset(nimet, v.lista->suunnitelma);
  }
  return true;
}

std::optional<QSet<QString>> KartanSuunnitelmat::liitetytAvaimet(const QString& kartta,
                                                                 QString* lukematon) {
  std::vector<Lista> listat;
  if (!lue(kartta, listat, true, lukematon)) return std::nullopt;
  QSet<QString> avaimet;
  for (const Lista& l : listat)
    for (const clsKartanAvaimet& k : *l.liitokset)
      if (k.sKartanPolkunimi == kartta) avaimet.insert(k.sFKeyPolygon.trimmed());
  return avaimet;
}

QString KartanSuunnitelmat::liitettyTila() {
  const Ikkuna oma = ikkuna();
  if (oma.liitokset) return PalautaLiitettyTila(*oma.liitokset);
  std::vector<Lista> listat;
  lue(kartta_, listat, false);
  for (const Lista& l : listat)
    if (!DBFaanLiitetytAvaimet(*l.liitokset, kartta_).isEmpty()) return HaeKartanTila(kartta_);
  return {};
}

bool KartanSuunnitelmat::liitettyja(const QString& kartta, const QStringList& avaimet,
                                    bool kaikki) {
  std::vector<Lista> listat;
  lue(kartta, listat, false);
  const KartanPudotus pudotus{kartta, avaimet, kaikki};
  for (const Lista& l : listat)
    for (const clsKartanAvaimet& k : *l.liitokset)
      if (pudotus.pudottaa(k)) return true;
  return false;
}

bool KartanSuunnitelmat::tallennaPoisto(const QString& kartta, const QStringList& avaimet,
                                        bool kaikki, const std::function<bool()>& kirjoitaKartta,
                                        bool* liitoksetTallennettu) {
  if (liitoksetTallennettu) *liitoksetTallennettu = false;
  struct Muutos {
    Lista* lista;
    colKartanAvaimet uudet;
    QList<std::int32_t> puretut;
    // Another running copy holds the plan: the drop waits, nothing is written.
    bool toisella = false;
    // Held from the check to the commit: no copy opens the plan in between.
    std::unique_ptr<db::PlanLock> lukko;
    // Open from the begin to the commit or the roll-back.
    std::unique_ptr<db::Database> tiedosto;
    std::unique_ptr<db::Transaction> tx;
    bool tallennettu = false;
  };
  const KartanPudotus pudotus{kartta, avaimet, kaikki};
  std::vector<Lista> listat;
  lue(kartta, listat, false);
  std::vector<Muutos> muutokset;
  for (Lista& l : listat) {
    Muutos m{&l, {}, {}, false, std::make_unique<db::PlanLock>(), {}, {}, false};
    const auto jaa = [&] {
      m.uudet.clear();
      m.puretut.clear();
      for (const clsKartanAvaimet& k : *l.liitokset) {
        if (pudotus.pudottaa(k))
          m.puretut << k.lFKeyLohko;
        else
          m.uudet.push_back(k);
      }
    };
    jaa();
    if (m.puretut.isEmpty()) continue;
    if (!l.ikkunan) {
      m.toisella = !db::holdPlanLock(*m.lukko, l.suunnitelma);
      // Held: the links as they are now, whatever another copy stored
      // before the hold.
      colKartanAvaimet nyt;
      if (!m.toisella && LueSuunnitelmanKartanAvaimet(l.suunnitelma, nyt, false)) {
        l.omat = std::move(nyt);
        jaa();
        if (m.puretut.isEmpty()) continue;
      } else if (!m.toisella) {
        clearCurrentError();
      }
    }
    muutokset.push_back(std::move(m));
  }
  if (muutokset.empty()) return kirjoitaKartta();
  // Each plan's transaction begins with its new list; the map is written;
  // then each commits, or each rolls back when the map was not written.
  bool aloitettu = true;
  for (Muutos& m : muutokset) {
    if (m.toisella) continue;
    try {
      m.tiedosto = std::make_unique<db::Database>(m.lista->suunnitelma);
      m.tx = std::make_unique<db::Transaction>(*m.tiedosto);
    } catch (const Error& e) {
      setCurrentError(e);
      FailureReport::diskError().show();
      aloitettu = false;
      break;
    }
    if (!TallennaKartanAvaimet(m.lista->suunnitelma, m.uudet, &m.uudet)) {
      aloitettu = false;
      break;
    }
  }
  const bool kirjoitettu = aloitettu && kirjoitaKartta();
  for (Muutos& m : muutokset) {
    if (kirjoitettu && m.tx) {
      try {
        m.tx->commit();
        m.tallennettu = true;
      } catch (const Error& e) {
        setCurrentError(e);
        FailureReport::diskError().show();
      }
    }
    m.tx.reset();  // rolls back what was not committed
    m.tiedosto.reset();
  }
  bool kaikkiTallessa = true;
  for (Muutos& m : muutokset) {
    const QString& suunnitelma = m.lista->suunnitelma;
    if (!kirjoitettu) continue;
    // The figures are gone once the map is written, whatever the plan's
    // end: the lists follow the map, and a plan's file follows its list at
    // the next chance, so that no link waits there for the freed key.
    *m.lista->liitokset = m.uudet;
    if (!m.tallennettu) {
      OdotaKartanPudotusta(suunnitelma, pudotus);
      kaikkiTallessa = false;
    }
  }
  if (kirjoitettu && std::any_of(muutokset.begin(), muutokset.end(),
                                 [](const Muutos& m) { return !m.tallennettu && !m.toisella; })) {
    ui::information(
        QStringLiteral("Kuvioiden poisto tallentui karttaan, mutta poistettujen kuvioiden "
                       "liitosten purkua ei saatu tallennettua suunnitelmaan. Ohjelma tallentaa "
                       "sen, kun kartta tai suunnitelma suljetaan."));
  } else if (!aloitettu) {
    ui::information(QStringLiteral("Karttojen avaimia ei saatu tallennettua"));
  }
  // A plan without a window shows no list: the parcels are named.
  if (kirjoitettu)
    for (const Muutos& m : muutokset) {
      if (m.lista->ikkunan || (!m.tallennettu && !m.toisella)) continue;
      QStringList nimet;
      for (const std::int32_t lohko : m.puretut) nimet << m.lista->lohkonNimi(lohko);
      if (m.toisella)
        ui::information(ToisenKopionSuunnitelma(m.lista->suunnitelma, kPoistojenPurku) +
                        QStringLiteral(" Liitoksensa menettävät lohkot: %1")
                            .arg(nimet.join(QStringLiteral(", "))));
      else
        ui::information(QStringLiteral("Poistettujen kuvioiden liitokset purettiin "
                                       "suunnitelmasta %1. Liitoksensa menettivät lohkot: %2")
                            .arg(m.lista->suunnitelma, nimet.join(QStringLiteral(", "))));
    }
  if (liitoksetTallennettu) *liitoksetTallennettu = kirjoitettu && kaikkiTallessa;
  return kirjoitettu;
}

QString LohkonNimiSuunnitelmasta(const QString& suunnitelma, std::int32_t avain) {
  QString nimi, perus, kasvu;
  if (LueLohkonNimet(suunnitelma, avain, nimi, perus, kasvu)) return nimi.trimmed();
  clearCurrentError();
  return QString();
}

bool TallennaKaikkiOdottavatKartanAvaimet(const KartanSuunnitelmat::Ikkuna& ikkuna) {
  bool ok = true;
  QStringList toisella;
  for (const QString& polku : KartanAvaimiaOdottavat()) {
    const bool oma = polku == ikkuna.suunnitelma && ikkuna.liitokset;
    db::PlanLock lukko;  // held from the check to the store
    if (!oma && !db::holdPlanLock(lukko, polku)) {
      toisella << polku;
      continue;
    }
    const bool tallennettu = oma ? TallennaOdottavatKartanAvaimet(polku, *ikkuna.liitokset)
                                 : TallennaOdottavatKartanAvaimet(polku);
    ok = ok && tallennettu;
  }
  // They wait on in the program folder for the plan's next open.
  for (const QString& polku : toisella)
    ui::information(ToisenKopionSuunnitelma(polku, kPoistojenPurku));
  return ok;
}

}  // namespace ralvo
