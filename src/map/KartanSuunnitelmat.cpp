// SPDX-License-Identifier: MIT
#include "map/KartanSuunnitelmat.h"

#include <QFileInfo>
#include <memory>
#include <utility>

#include "map/KartanLiitokset.h"
#include "map/RekisterinKartat.h"
#include "map/basKartta.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/basTIEDOSTOT_kartta.h"
#include "plandb/basTIEDOSTOT_lohkot.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"

namespace ralvo {

namespace {

bool samaKuvio(const clsKartanAvaimet& l, const QString& kartta, const QStringList& avaimet,
               bool kaikki) {
  if (l.sKartanPolkunimi != kartta) return false;
  return kaikki || avaimet.contains(l.sFKeyPolygon.trimmed(), Qt::CaseInsensitive);
}

}  // namespace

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

bool KartanSuunnitelmat::lue(const QString& kartta, std::vector<Lista>& listat, bool ilmoita) {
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
    if (!LueSuunnitelmanKartanAvaimet(polku, l.omat, ilmoita)) {
      if (ilmoita) return false;
      clearCurrentError();
      continue;
    }
    l.lohkonNimi = [polku](std::int32_t avain) { return LohkonNimiSuunnitelmasta(polku, avain); };
    listat.push_back(std::move(l));
  }
  // The lists' own, once the vector holds them where they stay.
  for (Lista& l : listat)
    if (!l.ikkunan) l.liitokset = &l.omat;
  return true;
}

bool KartanSuunnitelmat::vapautaAvain(const QString& kartta, const QString& avain) {
  std::vector<Lista> listat;
  if (!lue(kartta, listat, true)) return false;
  for (Lista& l : listat) {
    colKartanAvaimet jaavat;
    QList<std::int32_t> puretut;
    // Keys compared as stored: a table of another program may hold small letters.
    for (const clsKartanAvaimet& k : *l.liitokset) {
      if (k.sKartanPolkunimi == kartta && k.sFKeyPolygon.trimmed() == avain)
        puretut << k.lFKeyLohko;
      else
        jaavat.push_back(k);
    }
    if (puretut.isEmpty()) continue;
    if (!TallennaKartanAvaimet(l.suunnitelma, jaavat)) return false;
    *l.liitokset = std::move(jaavat);
    QStringList nimet;
    for (const std::int32_t lohko : puretut) nimet << l.lohkonNimi(lohko);
    KerroPuuttuvienKuvioidenLiitokset(nimet, l.suunnitelma);
  }
  return true;
}

std::optional<QSet<QString>> KartanSuunnitelmat::liitetytAvaimet(const QString& kartta) {
  std::vector<Lista> listat;
  if (!lue(kartta, listat, true)) return std::nullopt;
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
  for (const Lista& l : listat)
    for (const clsKartanAvaimet& k : *l.liitokset)
      if (samaKuvio(k, kartta, avaimet, kaikki)) return true;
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
    std::optional<colKartanAvaimet> odotti;
    // Open from the begin to the commit or the roll-back.
    std::unique_ptr<db::Database> tiedosto;
    std::unique_ptr<db::Transaction> tx;
    bool tallennettu = false;
  };
  std::vector<Lista> listat;
  lue(kartta, listat, false);
  std::vector<Muutos> muutokset;
  for (Lista& l : listat) {
    Muutos m{&l, {}, {}, {}, {}, {}, false};
    for (const clsKartanAvaimet& k : *l.liitokset) {
      if (samaKuvio(k, kartta, avaimet, kaikki))
        m.puretut << k.lFKeyLohko;
      else
        m.uudet.push_back(k);
    }
    if (m.puretut.isEmpty()) continue;
    if (OdottavatkoKartanAvaimet(l.suunnitelma)) {
      colKartanAvaimet odottavat;
      LueSuunnitelmanKartanAvaimet(l.suunnitelma, odottavat);
      m.odotti = std::move(odottavat);
    }
    muutokset.push_back(std::move(m));
  }
  if (muutokset.empty()) return kirjoitaKartta();
  // Each plan's transaction begins with its new list; the map is written;
  // then each commits, or each rolls back when the map was not written.
  bool aloitettu = true;
  for (Muutos& m : muutokset) {
    try {
      m.tiedosto = std::make_unique<db::Database>(m.lista->suunnitelma);
      m.tx = std::make_unique<db::Transaction>(*m.tiedosto);
    } catch (const Error& e) {
      setCurrentError(e);
      FailureReport::diskError().show();
      aloitettu = false;
      break;
    }
    if (!TallennaKartanAvaimet(m.lista->suunnitelma, m.uudet)) {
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
    // The figures are gone once the map is written, whatever the plan's
    // end: the lists follow the map, and a plan's file follows its list at
    // the next chance, so that no link waits there for the freed key.
    if (kirjoitettu) {
      *m.lista->liitokset = m.uudet;
      if (!m.tallennettu) {
        OdotaKartanAvaimia(m.lista->suunnitelma, m.uudet);
        kaikkiTallessa = false;
      }
    } else if (m.odotti) {
      // Rolled back: the file is as it was, and so is what waited for it.
      OdotaKartanAvaimia(m.lista->suunnitelma, *m.odotti);
    }
  }
  if (kirjoitettu && !kaikkiTallessa) {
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
      if (m.lista->ikkunan || !m.tallennettu) continue;
      QStringList nimet;
      for (const std::int32_t lohko : m.puretut) nimet << m.lista->lohkonNimi(lohko);
      ui::information(QStringLiteral("Poistettujen kuvioiden liitokset purettiin suunnitelmasta "
                                     "%1. Liitoksensa menettivät lohkot: %2")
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
  for (const QString& polku : KartanAvaimiaOdottavat()) {
    const bool tallennettu = polku == ikkuna.suunnitelma && ikkuna.liitokset
                                 ? TallennaOdottavatKartanAvaimet(polku, *ikkuna.liitokset)
                                 : TallennaOdottavatKartanAvaimet(polku);
    ok = ok && tallennettu;
  }
  return ok;
}

}  // namespace ralvo
