// SPDX-License-Identifier: MIT
#include "map/RekisterinKartat.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "map/KartanLiitokset.h"
#include "plandb/State.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/basTIEDOSTOT_kartta.h"
#include "plandb/basTIEDOSTOT_rekisteri.h"
#include "platform/Error.h"
#include "platform/FileEvidence.h"
#include "platform/db/Database.h"

namespace ralvo {

namespace {

// The maps each registered plan's links named at its last reading in this
// run, with the evidence of the file then. Opening 200 plans costs about a
// third of a second; asking whether an untouched file changed is its stat.
struct LuetutKartat {
  files::FileStamp tunniste;  // taken before the read
  QSet<QString> kartat;
};
std::map<QString, LuetutKartat>& luetut() {
  static std::map<QString, LuetutKartat> m;
  return m;
}
const bool kLuetutNollataan = ProgramState::addPart([] { luetut().clear(); });

bool voiNimetaKartan(const QString& suunnitelma, const QString& kartta) {
  if (OdottavatkoKartanAvaimet(suunnitelma)) {
    colKartanAvaimet odottavat;
    // One that cannot be read now may name it.
    if (!LueSuunnitelmanKartanAvaimet(suunnitelma, odottavat, false)) {
      clearCurrentError();
      return true;
    }
    return !DBFaanLiitetytAvaimet(odottavat, kartta).isEmpty();
  }
  if (const auto i = luetut().find(suunnitelma);
      i != luetut().end() &&
      files::changedSince(i->second.tunniste, suunnitelma) == files::Verdict::Same)
    return i->second.kartat.contains(kartta);
  // Taken before the read: a write during it leaves the next look a change.
  const std::optional<files::FileStamp> nyt = files::stampOfFile(suunnitelma);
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

// The registered plans on the disk, each once.
QStringList rekisteroidyt() {
  QStringList polut;
  std::vector<tSuunnitelmarivi> rivit;
  LueSuunnitelmarekisteri(rivit, false);
  clearCurrentError();
  for (const tSuunnitelmarivi& r : rivit) {
    const QString polku = r.polku.trimmed();
    if (!polut.contains(polku) && QFileInfo(polku).isFile()) polut << polku;
  }
  return polut;
}

}  // namespace

struct RekisterinHaku::Luettu {
  QString polku;
  std::optional<files::FileStamp> tunniste;
  std::optional<QSet<QString>> kartat;  // none: read on this thread when asked
  bool ennallaan = false;               // as last read: the stamp takes its stat now
};

// The plans one task reads, each with the stamp of its last reading.
struct RekisterinHaku::Osa {
  std::vector<std::pair<QString, std::optional<files::FileStamp>>> suunnitelmat;
};

namespace {

std::vector<RekisterinHaku::Luettu> lueOsa(RekisterinHaku::Osa& osa) {
  std::vector<RekisterinHaku::Luettu> tulos;
  for (auto& [polku, oli] : osa.suunnitelmat) {
    if (oli && files::changedSince(*oli, polku) == files::Verdict::Same) {
      tulos.push_back({polku, std::move(oli), {}, true});
      continue;
    }
    // Taken before the read: a write during it leaves the next look a change.
    RekisterinHaku::Luettu l{polku, files::stampOfFile(polku), {}};
    if (const auto rivit =
            db::textColumnApart(polku, "SELECT DISTINCT kartanPolkunimi FROM KARTANAVAIMET"))
      l.kartat = QSet<QString>(rivit->begin(), rivit->end());
    tulos.push_back(std::move(l));
  }
  return tulos;
}

}  // namespace

RekisterinHaku::RekisterinHaku(const QString& kartta) : kartta_(kartta), polut_(rekisteroidyt()) {
  // What the run read already goes with each plan: unchanged, it is not read again.
  std::vector<std::pair<QString, std::optional<files::FileStamp>>> luettavat;
  for (const QString& polku : polut_) {
    if (OdottavatkoKartanAvaimet(polku)) continue;
    const auto i = luetut().find(polku);
    luettavat.emplace_back(polku,
                           i == luetut().end() ? std::nullopt : std::optional(i->second.tunniste));
  }
  if (luettavat.empty()) return;
  const size_t osia = std::clamp<size_t>(std::thread::hardware_concurrency() / 2, 1, 4);
  const size_t koko = (luettavat.size() + osia - 1) / osia;
  const std::thread::id tama = std::this_thread::get_id();
  for (size_t alku = 0; alku < luettavat.size(); alku += koko) {
    Osa* osa = osat_.emplace_back(std::make_unique<Osa>()).get();
    osa->suunnitelmat.assign(
        luettavat.begin() + qsizetype(alku),
        luettavat.begin() + qsizetype(std::min(alku + koko, luettavat.size())));
    // A task no thread took runs here when its answer is asked: the part is
    // held by its address, which a task handed on keeps.
    kesken_.push_back(std::async(std::launch::async | std::launch::deferred, [osa, tama] {
      // Below the window's own thread: the map's open and paint go first.
      if (std::this_thread::get_id() != tama) ::setpriority(PRIO_PROCESS, id_t(::gettid()), 10);
      return lueOsa(*osa);
    }));
  }
}

RekisterinHaku::~RekisterinHaku() {
  // A task never run is not run now: nobody asks its answer.
  for (auto& k : kesken_)
    if (k.valid() && k.wait_for(std::chrono::seconds(0)) != std::future_status::deferred) k.wait();
}

QStringList RekisterinHaku::suunnitelmat() {
  for (auto& k : kesken_) {
    for (Luettu& l : k.get()) {
      const auto i = luetut().find(l.polku);
      if (l.ennallaan) {
        if (i != luetut().end()) i->second.tunniste = *l.tunniste;
      } else if (!l.kartat) {
        continue;  // read on this thread when asked
      } else if (l.tunniste) {
        luetut()[l.polku] = {*l.tunniste, std::move(*l.kartat)};
      } else if (i != luetut().end()) {
        luetut().erase(i);
      }
    }
  }
  kesken_.clear();
  QStringList polut;
  for (const QString& polku : polut_)
    if (QFileInfo(polku).isFile() && voiNimetaKartan(polku, kartta_)) polut << polku;
  return polut;
}

QStringList RekisterinSuunnitelmatKartalle(const QString& kartta) {
  QStringList polut;
  for (const QString& polku : rekisteroidyt())
    if (voiNimetaKartan(polku, kartta)) polut << polku;
  return polut;
}

}  // namespace ralvo
