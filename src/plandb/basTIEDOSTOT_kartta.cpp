// SPDX-License-Identifier: MIT
#include "plandb/basTIEDOSTOT_kartta.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <optional>

#include "plandb/State.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "platform/GuardedRead.h"
#include "platform/WholeWrite.h"
#include "platform/db/CommitHooks.h"
#include "platform/db/Database.h"
#include "platform/db/PlanLock.h"
#include "platform/ui/Messages.h"

namespace ralvo {
namespace {
const QString kKartanAvaimet = QStringLiteral("KARTANAVAIMET");

std::function<void(const QString&)> gTallennusAlkaa;

// A plan's file as the kernel knows it: what a rename keeps and a copy, a
// restore or a new file at a freed inode does not (its birth differs).
struct Tiedosto {
  quint64 laite = 0, inode = 0;
  qint64 syntyi = 0;  // ns since the epoch; 0 when the file system keeps none
};

std::optional<Tiedosto> tiedosto(const QString& polku) {
  struct statx st {};
  if (::statx(AT_FDCWD, QFile::encodeName(polku).constData(), 0, STATX_INO | STATX_BTIME, &st) != 0)
    return std::nullopt;
  Tiedosto t{quint64(makedev(st.stx_dev_major, st.stx_dev_minor)), quint64(st.stx_ino), 0};
  if (st.stx_mask & STATX_BTIME)
    t.syntyi = qint64(st.stx_btime.tv_sec) * 1000000000 + st.stx_btime.tv_nsec;
  return t;
}

QString uusiMerkki() {
  return QStringLiteral("%1%2")
      .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'))
      .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
}

// A drop waiting for its plan, as kept on the disk: its own mark, so that
// two running copies sharing the file neither lose nor take again each
// other's; the plan by its path and its file.
struct Odottava {
  QString merkki;
  QString suunnitelma;
  std::optional<Tiedosto> tiedosto;
  KartanPudotus pudotus;
};

// Whether the drop is the plan's at this path (its file `t`): the file it
// was made for, at its path or renamed. A line of an earlier version, or
// one made on a disk that keeps no birth, holds to its path too.
bool onSuunnitelman(const Odottava& o, const QString& polku, const std::optional<Tiedosto>& t) {
  if (!o.tiedosto) return o.suunnitelma == polku;
  if (!t || t->laite != o.tiedosto->laite || t->inode != o.tiedosto->inode) return false;
  if (o.tiedosto->syntyi == 0 || t->syntyi == 0) return o.suunnitelma == polku;
  return t->syntyi == o.tiedosto->syntyi;
}

struct Varasto {
  // Kept here alone: their write to the disk failed.
  std::vector<Odottava> omat;
  // Taken here, their removal from the disk failed: not taken again.
  QSet<QString> otetut;
  bool levylla = true;
};

Varasto& varasto() {
  static Varasto v;
  return v;
}
// A new run reads them from the disk.
const bool kOdottavatNollataan = ProgramState::addPart([] { varasto() = Varasto{}; });

// A line a drop; far more than any user's waiting drops.
constexpr qint64 kOdottavatEnintaan = 4 << 20;

QString odottavienTiedosto() {
  const QString kansio = gOhjelmanAsetukset.sOhjelmaKansio;
  return kansio.isEmpty() ? QString() : QDir(kansio).filePath(QLatin1String(kOdottavatPurut));
}

QString koodattu(const QString& t) {
  return QString::fromLatin1(t.toUtf8().toPercentEncoding());
}
QString koodaamaton(const QString& t) {
  return QString::fromUtf8(QByteArray::fromPercentEncoding(t.toLatin1()));
}

// The record as the disk holds it: read whole, or why not.
struct Levylla {
  enum Tila { Luettu, Ylisuuri, Vieras, Lukematon } tila = Luettu;
  std::vector<Odottava> rivit;
};

std::optional<Odottava> rivista(const QByteArray& rivi) {
  static const QRegularExpression numero(QStringLiteral("^[0-9]*$"));
  static const QRegularExpression merkki(QStringLiteral("^[0-9a-f]+$"));
  const QList<QByteArray> osat = rivi.split('\t');
  if (osat.size() != 7 && osat.size() != 8) return std::nullopt;
  Odottava o;
  o.merkki = QString::fromLatin1(osat[0]);
  o.suunnitelma = koodaamaton(QString::fromLatin1(osat[1]));
  o.pudotus.kartta = koodaamaton(QString::fromLatin1(osat[4]));
  const QString syntyi = osat.size() == 8 ? QString::fromLatin1(osat[7]) : QString();
  if (!merkki.match(o.merkki).hasMatch() || o.suunnitelma.isEmpty() || o.pudotus.kartta.isEmpty() ||
      (osat[5] != "0" && osat[5] != "1") || osat[2].isEmpty() != osat[3].isEmpty() ||
      !numero.match(QString::fromLatin1(osat[2] + osat[3])).hasMatch() ||
      !numero.match(syntyi).hasMatch())
    return std::nullopt;
  if (!osat[2].isEmpty())
    o.tiedosto = Tiedosto{osat[2].toULongLong(), osat[3].toULongLong(), syntyi.toLongLong()};
  o.pudotus.kaikki = osat[5] == "1";
  for (const QByteArray& avain : osat[6].split(','))
    if (!avain.isEmpty()) o.pudotus.avaimet << koodaamaton(QString::fromLatin1(avain));
  return o;
}

QByteArray riveiksi(const std::vector<Odottava>& rivit) {
  QByteArray tavut;
  for (const Odottava& o : rivit) {
    QStringList avaimet;
    for (const QString& a : o.pudotus.avaimet) avaimet << koodattu(a);
    tavut += QStringList{o.merkki,
                         koodattu(o.suunnitelma),
                         o.tiedosto ? QString::number(o.tiedosto->laite) : QString(),
                         o.tiedosto ? QString::number(o.tiedosto->inode) : QString(),
                         koodattu(o.pudotus.kartta),
                         o.pudotus.kaikki ? QStringLiteral("1") : QStringLiteral("0"),
                         avaimet.join(u','),
                         o.tiedosto ? QString::number(o.tiedosto->syntyi) : QString()}
                 .join(u'\t')
                 .toUtf8() +
             '\n';
  }
  return tavut;
}

// Anything but a regular file there (a pipe, a device, a folder, a link,
// which the next write replaces) holds no drops; a file the program cannot
// read whole holds some it cannot know.
Levylla lueLevylta() {
  Levylla l;
  const QString nimi = odottavienTiedosto();
  if (nimi.isEmpty()) return l;
  QFile f;
  if (!files::openRegularFile(f, nimi, false)) {
    struct stat st {};
    if (::lstat(QFile::encodeName(nimi).constData(), &st) == 0 && S_ISREG(st.st_mode))
      l.tila = Levylla::Lukematon;
    return l;
  }
  const QByteArray tavut = f.read(kOdottavatEnintaan + 1);
  if (tavut.size() > kOdottavatEnintaan || f.error() != QFile::NoError) {
    l.tila = tavut.size() > kOdottavatEnintaan ? Levylla::Ylisuuri : Levylla::Lukematon;
    return l;
  }
  for (const QByteArray& rivi : tavut.split('\n')) {
    if (rivi.isEmpty()) continue;
    std::optional<Odottava> o = rivista(rivi);
    if (!o) {
      l.tila = Levylla::Vieras;
      l.rivit.clear();
      return l;
    }
    l.rivit.push_back(std::move(*o));
  }
  return l;
}

void kerroLukematon(Levylla::Tila tila) {
  const QString syy =
      tila == Levylla::Ylisuuri
          ? QStringLiteral("se on suurempi kuin ohjelman kirjoittama tiedosto voi olla")
      : tila == Levylla::Vieras ? QStringLiteral("siinä on rivi, jota ohjelma ei ole kirjoittanut")
                                : QStringLiteral("sitä ei voi lukea");
  ui::warning(QStringLiteral("Odottavien liitosten purkujen kirjanpitoa '%1' ei luettu, koska %2. "
                             "Sen päälle ei kirjoitettu, eikä sen purkuja tallenneta "
                             "suunnitelmiin.")
                  .arg(QDir::toNativeSeparators(odottavienTiedosto()), syy));
}

// The program folder locked while the record is read and written again,
// so that two running copies never write each other's change over.
class KansioLukittu {
 public:
  explicit KansioLukittu(const QString& kansio)
      : fd_(::open(QFile::encodeName(kansio).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ >= 0)
      while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
  }
  ~KansioLukittu() {
    if (fd_ >= 0) ::close(fd_);
  }
  KansioLukittu(const KansioLukittu&) = delete;
  KansioLukittu& operator=(const KansioLukittu&) = delete;

 private:
  int fd_;
};

// The record changed as it stands on the disk, and written whole: true when
// the change reached it.
bool muutaLevylla(const std::function<void(std::vector<Odottava>&)>& muutos) {
  const QString nimi = odottavienTiedosto();
  if (nimi.isEmpty()) return false;
  const KansioLukittu lukko(gOhjelmanAsetukset.sOhjelmaKansio);
  Levylla l = lueLevylta();
  if (l.tila != Levylla::Luettu) {
    kerroLukematon(l.tila);
    return false;
  }
  const QByteArray ennen = riveiksi(l.rivit);
  muutos(l.rivit);
  const QByteArray tavut = riveiksi(l.rivit);
  return tavut == ennen || files::writeWhole(nimi, tavut, files::TempFile::Links::Name) == 0;
}

// Every drop that waits: the disk's, and this run's own it could not write.
std::vector<Odottava> kaikkiOdottavat() {
  Varasto& v = varasto();
  std::vector<Odottava> rivit = lueLevylta().rivit;
  std::erase_if(rivit, [&](const Odottava& o) { return v.otetut.contains(o.merkki); });
  rivit.insert(rivit.end(), v.omat.begin(), v.omat.end());
  return rivit;
}

// The drops waiting for the plan at this path.
std::vector<Odottava> odottavatPolulle(const QString& polku) {
  std::vector<Odottava> p;
  const std::optional<Tiedosto> t = tiedosto(polku);
  for (Odottava& o : kaikkiOdottavat())
    if (onSuunnitelman(o, polku, t)) p.push_back(std::move(o));
  return p;
}

// Drops a plan has committed leave the record (and this run).
void otettu(const QStringList& merkit) {
  Varasto& v = varasto();
  std::erase_if(v.omat, [&](const Odottava& o) { return merkit.contains(o.merkki); });
  const bool poistettu = muutaLevylla([&](std::vector<Odottava>& rivit) {
    std::erase_if(rivit, [&](const Odottava& o) { return merkit.contains(o.merkki); });
  });
  if (!poistettu)
    for (const QString& m : merkit) v.otetut.insert(m);
}

void pudota(colKartanAvaimet& liitokset, const std::vector<Odottava>& odottavat) {
  std::erase_if(liitokset, [&](const clsKartanAvaimet& l) {
    return std::any_of(odottavat.begin(), odottavat.end(),
                       [&](const Odottava& o) { return o.pudotus.pudottaa(l); });
  });
}
}  // namespace

bool LueKartanAvaimet(const QString& dbPolku, colKartanAvaimet& liitokset, bool ilmoita) {
  const FailureReport raportti = ilmoita ? FailureReport::diskError() : FailureReport::silent();
  return runPlanOperation(dbPolku, raportti, [&](db::Database& d) {
    db::Recordset rs = d.openTable(kKartanAvaimet);
    colKartanAvaimet luetut;
    for (; !rs.eof(); rs.moveNext()) {
      clsKartanAvaimet liitos;
      liitos.lKeyKartanAvaimet = rs.field(QStringLiteral("keyKartanAvaimet")).toInt32();
      liitos.sKartanPolkunimi = rs.field(QStringLiteral("kartanPolkunimi")).toText();
      liitos.lFKeyLohko = rs.field(QStringLiteral("fKeyLohko")).toInt32();
      liitos.sFKeyPolygon = rs.field(QStringLiteral("fKeyPolygon")).toText();
      luetut.push_back(liitos);
    }
    // A failed read adds nothing rather than a part of the links.
    liitokset.insert(liitokset.end(), luetut.begin(), luetut.end());
    return true;
  });
}

bool TallennaKartanAvaimet(const QString& dbPolku, const colKartanAvaimet& liitokset,
                           colKartanAvaimet* tallennetut) {
  if (gTallennusAlkaa) gTallennusAlkaa(dbPolku);
  // Held from the read of the drops that wait to the commit, so that no
  // other copy takes them meanwhile; one another copy holds is its to take.
  db::PlanLock lukko;
  bool oma = true;
  try {
    lukko.acquire(dbPolku);
  } catch (const Error& e) {
    oma = e.number() != db::kPlanLocked;
  }
  colKartanAvaimet lista = liitokset;
  const bool ok = runPlanOperation(dbPolku, FailureReport::diskError(), [&](db::Database& d) {
    QStringList merkit;
    if (oma) {
      // Whatever list the caller read, the drops waiting now are applied:
      // a list older than a drop never puts its links back.
      const std::vector<Odottava> odottavat = odottavatPolulle(dbPolku);
      pudota(lista, odottavat);
      for (const Odottava& o : odottavat) merkit << o.merkki;
    }
    db::Recordset rs = d.openTable(kKartanAvaimet);
    for (; !rs.eof(); rs.moveNext()) rs.deleteRow();
    for (const clsKartanAvaimet& liitos : lista) {
      rs.addNew();
      rs.field(QStringLiteral("kartanPolkunimi")) = liitos.sKartanPolkunimi;
      rs.field(QStringLiteral("fKeyLohko")) = liitos.lFKeyLohko;
      rs.field(QStringLiteral("fKeyPolygon")) = liitos.sFKeyPolygon;
      rs.update();
    }
    // They leave the record only once the plan holds them: a kill before
    // leaves them waiting, one after leaves them done (applied again alike).
    if (!merkit.isEmpty()) db::afterCommit(d.path(), [merkit] { otettu(merkit); });
    return true;
  });
  if (ok && tallennetut) *tallennetut = std::move(lista);
  return ok;
}

bool KartanPudotus::pudottaa(const clsKartanAvaimet& liitos) const {
  if (liitos.sKartanPolkunimi != kartta) return false;
  return kaikki || avaimet.contains(liitos.sFKeyPolygon.trimmed(), Qt::CaseInsensitive);
}

void OdotaKartanPudotusta(const QString& dbPolku, const KartanPudotus& pudotus) {
  Varasto& v = varasto();
  Odottava o;
  o.merkki = uusiMerkki();
  o.suunnitelma = dbPolku;
  o.tiedosto = tiedosto(dbPolku);
  o.pudotus = pudotus;
  v.omat.push_back(std::move(o));
  // Those kept here alone go along.
  v.levylla = muutaLevylla([&](std::vector<Odottava>& rivit) {
    rivit.insert(rivit.end(), v.omat.begin(), v.omat.end());
  });
  if (v.levylla) v.omat.clear();
}

bool OdottavatkoKartanAvaimet(const QString& dbPolku) {
  return !odottavatPolulle(dbPolku).empty();
}

bool OdottavatLevylla() {
  return varasto().levylla;
}

QStringList KartanAvaimiaOdottavat() {
  QStringList polut;
  QStringList paattyneet;
  QHash<QString, std::vector<std::pair<QString, std::optional<Tiedosto>>>> kansiot;
  for (const Odottava& o : kaikkiOdottavat()) {
    // At its path, or renamed in its folder; a drop whose plan is gone ends.
    const QDir kansio = QFileInfo(o.suunnitelma).dir();
    if (!kansio.exists()) continue;
    auto it = kansiot.find(kansio.path());
    if (it == kansiot.end()) {
      std::vector<std::pair<QString, std::optional<Tiedosto>>> tiedostot;
      for (const QFileInfo& f : kansio.entryInfoList(QDir::Files | QDir::Hidden))
        tiedostot.emplace_back(f.filePath(), tiedosto(f.filePath()));
      it = kansiot.insert(kansio.path(), std::move(tiedostot));
    }
    QString loydetty;
    for (const auto& [polku, t] : *it)
      if (onSuunnitelman(o, polku, t)) {
        loydetty = polku;
        break;
      }
    if (loydetty.isEmpty())
      paattyneet << o.merkki;
    else if (!polut.contains(loydetty))
      polut << loydetty;
  }
  if (!paattyneet.isEmpty()) otettu(paattyneet);
  return polut;
}

bool LueSuunnitelmanKartanAvaimet(const QString& dbPolku, colKartanAvaimet& liitokset,
                                  bool ilmoita) {
  const std::vector<Odottava> odottavat = odottavatPolulle(dbPolku);
  if (odottavat.empty()) return LueKartanAvaimet(dbPolku, liitokset, ilmoita);
  colKartanAvaimet luetut;
  if (!LueKartanAvaimet(dbPolku, luetut, ilmoita)) return false;
  pudota(luetut, odottavat);
  liitokset.insert(liitokset.end(), luetut.begin(), luetut.end());
  return true;
}

void SiirraOdottavat(const QString& dbPolku, const QString& uusi) {
  for (const Odottava& o : odottavatPolulle(dbPolku)) OdotaKartanPudotusta(uusi, o.pudotus);
}

bool TallennaOdottavatKartanAvaimet(const QString& dbPolku, colKartanAvaimet& liitokset) {
  // A store that fails leaves the drops waiting: only a whole store ends them.
  return !OdottavatkoKartanAvaimet(dbPolku) ||
         TallennaKartanAvaimet(dbPolku, liitokset, &liitokset);
}

bool TallennaOdottavatKartanAvaimet(const QString& dbPolku) {
  if (!OdottavatkoKartanAvaimet(dbPolku)) return true;
  colKartanAvaimet liitokset;
  return LueKartanAvaimet(dbPolku, liitokset) && TallennaKartanAvaimet(dbPolku, liitokset);
}

namespace testing {
void setLinkStoreHook(std::function<void(const QString&)> hook) {
  gTallennusAlkaa = std::move(hook);
}
}  // namespace testing

}  // namespace ralvo
