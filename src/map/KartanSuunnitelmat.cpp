// SPDX-License-Identifier: MIT
#include "map/KartanSuunnitelmat.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <map>
#include <optional>
#include <utility>

#include "map/KartanLiitokset.h"
#include "map/basKartta.h"
#include "plandb/State.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/basTIEDOSTOT_kartta.h"
#include "plandb/basTIEDOSTOT_lohkot.h"
#include "plandb/basTIEDOSTOT_rekisteri.h"
#include "platform/Error.h"
#include "platform/GuardedRead.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"

namespace ralvo {

namespace {

// What a plan file held when its maps were last read: a copy put in its
// place changes the inode or the change time, which no tool sets back, and
// a commit of any SQLite writer the change counter of its header.
struct Tiedostotunniste {
  dev_t laite = 0;
  ino_t inode = 0;
  off_t koko = 0;
  timespec muutettu{}, tilaMuutettu{};
  QByteArray otsake;
  bool operator==(const Tiedostotunniste& o) const {
    return laite == o.laite && inode == o.inode && koko == o.koko &&
           muutettu.tv_sec == o.muutettu.tv_sec && muutettu.tv_nsec == o.muutettu.tv_nsec &&
           tilaMuutettu.tv_sec == o.tilaMuutettu.tv_sec &&
           tilaMuutettu.tv_nsec == o.tilaMuutettu.tv_nsec && otsake == o.otsake;
  }
};

std::optional<Tiedostotunniste> tunniste(const QString& polku) {
  const QByteArray nimi = QFile::encodeName(polku);
  struct stat st;
  if (::stat(nimi.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  files::FileKind laji{};
  Tiedostotunniste t{st.st_dev,  st.st_ino,  st.st_size,
                     st.st_mtim, st.st_ctim, files::readRegular(polku, 100, laji).left(100)};
  if (laji != files::FileKind::File || t.otsake.size() != 100) return std::nullopt;
  return t;
}

// The maps each registered plan's links named at its last reading in this
// run: the next search reads again only the plans changed since. Opening 200
// plans costs about a third of a second; a look at each file's stat and
// header costs a few milliseconds.
struct LuetutKartat {
  Tiedostotunniste tunniste;
  QSet<QString> kartat;
};
std::map<QString, LuetutKartat>& luetut() {
  static std::map<QString, LuetutKartat> m;
  return m;
}
const bool kLuetutNollataan = ProgramState::addPart([] { luetut().clear(); });

// Whether the plan's links may name the map: a plan that cannot be read now
// may, and is asked again when a change needs it.
bool voiNimetaKartan(const QString& suunnitelma, const QString& kartta) {
  if (OdottavatkoKartanAvaimet(suunnitelma)) {
    colKartanAvaimet odottavat;
    LueSuunnitelmanKartanAvaimet(suunnitelma, odottavat);
    return !DBFaanLiitetytAvaimet(odottavat, kartta).isEmpty();
  }
  // Taken before the read: a write during it leaves the next look a change.
  const std::optional<Tiedostotunniste> nyt = tunniste(suunnitelma);
  if (nyt) {
    const auto i = luetut().find(suunnitelma);
    if (i != luetut().end() && i->second.tunniste == *nyt) return i->second.kartat.contains(kartta);
  }
  QSet<QString> kartat;
  const bool luettu = runPlanOperation(suunnitelma, FailureReport::silent(), [&](db::Database& d) {
    db::Recordset rs =
        d.openQuery(QStringLiteral("SELECT DISTINCT kartanPolkunimi AS k FROM KARTANAVAIMET"));
    for (; !rs.eof(); rs.moveNext()) {
      const db::Field k = rs.field(QStringLiteral("k"));
      if (!k.isNull()) kartat.insert(k.toText());
    }
    return true;
  });
  clearCurrentError();
  if (!luettu) {
    luetut().erase(suunnitelma);
    return true;
  }
  if (nyt)
    luetut()[suunnitelma] = {*nyt, kartat};
  else
    luetut().erase(suunnitelma);
  return kartat.contains(kartta);
}

QString lohkonNimiTiedostosta(const QString& suunnitelma, std::int32_t avain) {
  QString nimi, perus, kasvu;
  if (LueLohkonNimet(suunnitelma, avain, nimi, perus, kasvu)) return nimi.trimmed();
  clearCurrentError();
  return QString();
}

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
}

void KartanSuunnitelmat::muista(const QString& suunnitelma) {
  if (!suunnitelma.isEmpty() && !nahdyt_.contains(suunnitelma)) nahdyt_ << suunnitelma;
}

QStringList KartanSuunnitelmat::suunnitelmat() const {
  QStringList kaikki;
  if (const QString oma = ikkuna().suunnitelma; !oma.isEmpty()) kaikki << oma;
  if (!loydetyt_) loydetyt_ = kartta_.isEmpty() ? QStringList() : rekisterista(kartta_);
  for (const QStringList* l : {&nahdyt_, static_cast<const QStringList*>(&*loydetyt_)})
    for (const QString& s : *l)
      if (!kaikki.contains(s)) kaikki << s;
  return kaikki;
}

QStringList KartanSuunnitelmat::suunnitelmat(const QString& kartta) const {
  if (kartta == kartta_) return suunnitelmat();
  // Another map than the one opened (a canvas of its own): its plans now.
  QStringList kaikki = suunnitelmat();
  for (const QString& s : rekisterista(kartta))
    if (!kaikki.contains(s)) kaikki << s;
  return kaikki;
}

QStringList KartanSuunnitelmat::rekisterista(const QString& kartta) {
  QStringList polut;
  std::vector<tSuunnitelmarivi> rivit;
  // A register that cannot be read lists none; the windows' plans stand.
  LueSuunnitelmarekisteri(rivit, false);
  clearCurrentError();
  for (const tSuunnitelmarivi& r : rivit) {
    const QString polku = r.polku.trimmed();
    if (polut.contains(polku) || !QFileInfo(polku).isFile()) continue;
    if (voiNimetaKartan(polku, kartta)) polut << polku;
  }
  return polut;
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
    l.lohkonNimi = [polku](std::int32_t avain) { return lohkonNimiTiedostosta(polku, avain); };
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
    bool tallennettu = false;
  };
  std::vector<Lista> listat;
  lue(kartta, listat, false);
  std::vector<Muutos> muutokset;
  for (Lista& l : listat) {
    Muutos m{&l, {}, {}, {}, false};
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
  // Each plan's store waits in its own transaction around the map's write,
  // and commits only once the map is on the disk.
  bool yritetty = false, kirjoitettu = false;
  std::function<void(size_t)> ketju = [&](size_t i) {
    if (i == muutokset.size()) {
      yritetty = true;
      kirjoitettu = kirjoitaKartta();
      return;
    }
    Muutos& m = muutokset[i];
    m.tallennettu =
        runPlanOperation(m.lista->suunnitelma, FailureReport::diskError(), [&](db::Database&) {
          if (!TallennaKartanAvaimet(m.lista->suunnitelma, m.uudet)) return false;
          ketju(i + 1);
          return kirjoitettu;
        });
  };
  ketju(0);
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
  } else if (!yritetty) {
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

Karttaehto TilanKartat(const QString& tilakansio) {
  return [kansio = QFileInfo(tilakansio).absoluteFilePath()](const QString& kartta) {
    return QFileInfo(kartta).absolutePath() == kansio;
  };
}

Karttaehto VainKartta(const QString& kartta) {
  return [kartta](const QString& k) { return k == kartta; };
}

std::vector<TilanLiitokset> PoistettavienKarttojenLiitokset(
    const Karttaehto& kartat, const KartanSuunnitelmat::Ikkuna& ikkuna, const QStringList& muut) {
  QStringList polut;
  if (!ikkuna.suunnitelma.isEmpty()) polut << ikkuna.suunnitelma;
  for (const QString& p : muut)
    if (!polut.contains(p)) polut << p;
  std::vector<tSuunnitelmarivi> rivit;
  LueSuunnitelmarekisteri(rivit, false);
  clearCurrentError();
  for (const tSuunnitelmarivi& r : rivit)
    if (!polut.contains(r.polku.trimmed())) polut << r.polku.trimmed();
  std::vector<TilanLiitokset> tulos;
  for (const QString& polku : polut) {
    const bool oma = polku == ikkuna.suunnitelma && ikkuna.liitokset;
    colKartanAvaimet luetut;
    if (!oma &&
        (!QFileInfo(polku).isFile() || !LueSuunnitelmanKartanAvaimet(polku, luetut, false))) {
      clearCurrentError();
      continue;
    }
    const colKartanAvaimet& liitokset = oma ? *ikkuna.liitokset : luetut;
    TilanLiitokset t{polku, {}, {}};
    for (const clsKartanAvaimet& l : liitokset)
      if (kartat(l.sKartanPolkunimi)) {
        t.lohkot << l.lFKeyLohko;
        t.nimet << (oma ? ikkuna.lohkonNimi(l.lFKeyLohko)
                        : lohkonNimiTiedostosta(polku, l.lFKeyLohko));
      }
    if (!t.lohkot.isEmpty()) tulos.push_back(std::move(t));
  }
  return tulos;
}

bool PuraPoistettujenKarttojenLiitokset(const std::vector<TilanLiitokset>& liitokset,
                                        const Karttaehto& kartat,
                                        const KartanSuunnitelmat::Ikkuna& ikkuna) {
  bool ok = true;
  for (const TilanLiitokset& t : liitokset) {
    const bool oma = t.suunnitelma == ikkuna.suunnitelma && ikkuna.liitokset;
    colKartanAvaimet luetut;
    if (!oma && !LueSuunnitelmanKartanAvaimet(t.suunnitelma, luetut)) {
      ok = false;
      continue;
    }
    colKartanAvaimet uudet = oma ? *ikkuna.liitokset : luetut;
    // A map the trash did not take keeps its links.
    std::erase_if(uudet, [&](const clsKartanAvaimet& l) {
      return kartat(l.sKartanPolkunimi) && !QFileInfo(l.sKartanPolkunimi).isFile();
    });
    if (!TallennaKartanAvaimet(t.suunnitelma, uudet)) {
      ok = false;
      continue;
    }
    if (oma) *ikkuna.liitokset = std::move(uudet);
  }
  return ok;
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
