// SPDX-License-Identifier: MIT
#include "plandb/basTIEDOSTOT_kartta.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <optional>

#include "plandb/State.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "platform/GuardedRead.h"
#include "platform/WholeWrite.h"

namespace ralvo {
namespace {
const QString kKartanAvaimet = QStringLiteral("KARTANAVAIMET");

// A plan's file as the kernel knows it: what a rename keeps.
struct Tunniste {
  quint64 laite = 0, inode = 0;
  bool operator==(const Tunniste&) const = default;
};

std::optional<Tunniste> tunniste(const QString& polku) {
  struct stat st {};
  if (::stat(QFile::encodeName(polku).constData(), &st) != 0) return std::nullopt;
  return Tunniste{quint64(st.st_dev), quint64(st.st_ino)};
}

// A drop waiting for its plan, as kept on the disk: its own mark, so that
// two running copies sharing the file neither lose nor take again each
// other's.
struct Odottava {
  QString merkki;
  QString suunnitelma;
  std::optional<Tunniste> tiedosto;
  KartanPudotus pudotus;
};

struct Varasto {
  std::vector<Odottava> rivit;
  // The marks this run has held: one gone from them was taken here.
  QSet<QString> tunnetut;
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

// The drops another run kept that this one has not held yet are taken in.
void lueLevylta() {
  const QString nimi = odottavienTiedosto();
  if (nimi.isEmpty()) return;
  files::FileKind laji{};
  const QByteArray tavut = files::readRegular(nimi, kOdottavatEnintaan, laji);
  if (laji != files::FileKind::File || tavut.size() > kOdottavatEnintaan) return;
  Varasto& v = varasto();
  for (const QByteArray& rivi : tavut.split('\n')) {
    const QList<QByteArray> osat = rivi.split('\t');
    if (osat.size() != 7) continue;
    const QString merkki = QString::fromLatin1(osat[0]);
    if (merkki.isEmpty() || v.tunnetut.contains(merkki)) continue;
    Odottava o;
    o.merkki = merkki;
    o.suunnitelma = koodaamaton(QString::fromLatin1(osat[1]));
    bool laiteOk = false, inodeOk = false;
    const Tunniste t{osat[2].toULongLong(&laiteOk), osat[3].toULongLong(&inodeOk)};
    if (laiteOk && inodeOk) o.tiedosto = t;
    o.pudotus.kartta = koodaamaton(QString::fromLatin1(osat[4]));
    o.pudotus.kaikki = osat[5] == "1";
    for (const QByteArray& avain : osat[6].split(','))
      if (!avain.isEmpty()) o.pudotus.avaimet << koodaamaton(QString::fromLatin1(avain));
    if (o.suunnitelma.isEmpty() || o.pudotus.kartta.isEmpty()) continue;
    v.tunnetut.insert(merkki);
    v.rivit.push_back(std::move(o));
  }
}

// The drops this run holds, whole at their own name; none, no file.
void kirjoitaLevylle() {
  const QString nimi = odottavienTiedosto();
  Varasto& v = varasto();
  if (nimi.isEmpty()) {
    v.levylla = false;
    return;
  }
  // What another run wrote meanwhile stays.
  lueLevylta();
  QByteArray tavut;
  for (const Odottava& o : v.rivit) {
    QStringList avaimet;
    for (const QString& a : o.pudotus.avaimet) avaimet << koodattu(a);
    tavut += QStringList{o.merkki,
                         koodattu(o.suunnitelma),
                         o.tiedosto ? QString::number(o.tiedosto->laite) : QString(),
                         o.tiedosto ? QString::number(o.tiedosto->inode) : QString(),
                         koodattu(o.pudotus.kartta),
                         o.pudotus.kaikki ? QStringLiteral("1") : QStringLiteral("0"),
                         avaimet.join(u',')}
                 .join(u'\t')
                 .toUtf8() +
             '\n';
  }
  v.levylla = files::writeWhole(nimi, tavut, files::TempFile::Links::Name) == 0;
}

// Whether a drop waits for the plan at this path: kept for it, or for the
// same file under the name it had before a rename (then named anew).
bool odottaa(Odottava& o, const QString& polku) {
  if (o.suunnitelma == polku) return true;
  if (!o.tiedosto || QFileInfo(o.suunnitelma).exists()) return false;
  const std::optional<Tunniste> t = tunniste(polku);
  if (!t || *t != *o.tiedosto) return false;
  o.suunnitelma = polku;
  return true;
}

// The drops waiting for the plan, taken out (told to the disk when any).
std::vector<KartanPudotus> otaOdottavat(const QString& dbPolku) {
  lueLevylta();
  std::vector<KartanPudotus> otetut;
  std::erase_if(varasto().rivit, [&](Odottava& o) {
    if (!odottaa(o, dbPolku)) return false;
    otetut.push_back(std::move(o.pudotus));
    return true;
  });
  if (!otetut.empty()) kirjoitaLevylle();
  return otetut;
}

// The drops waiting for the plan, left waiting.
std::vector<KartanPudotus> odottavatPudotukset(const QString& dbPolku) {
  lueLevylta();
  std::vector<KartanPudotus> p;
  bool nimettyUudelleen = false;
  for (Odottava& o : varasto().rivit) {
    const QString ennen = o.suunnitelma;
    if (!odottaa(o, dbPolku)) continue;
    nimettyUudelleen = nimettyUudelleen || ennen != o.suunnitelma;
    p.push_back(o.pudotus);
  }
  if (nimettyUudelleen) kirjoitaLevylle();
  return p;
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

bool TallennaKartanAvaimet(const QString& dbPolku, const colKartanAvaimet& liitokset) {
  const bool ok = runPlanOperation(dbPolku, FailureReport::diskError(), [&](db::Database& d) {
    db::Recordset rs = d.openTable(kKartanAvaimet);
    for (; !rs.eof(); rs.moveNext()) rs.deleteRow();
    for (const clsKartanAvaimet& liitos : liitokset) {
      rs.addNew();
      rs.field(QStringLiteral("kartanPolkunimi")) = liitos.sKartanPolkunimi;
      rs.field(QStringLiteral("fKeyLohko")) = liitos.lFKeyLohko;
      rs.field(QStringLiteral("fKeyPolygon")) = liitos.sFKeyPolygon;
      rs.update();
    }
    return true;
  });
  // Every caller stores the whole list it holds for newest, the drops that
  // wait applied; one that stores inside a larger operation of the plan puts
  // back what its rollback loses.
  if (ok) otaOdottavat(dbPolku);
  return ok;
}

bool KartanPudotus::pudottaa(const clsKartanAvaimet& liitos) const {
  if (liitos.sKartanPolkunimi != kartta) return false;
  return kaikki || avaimet.contains(liitos.sFKeyPolygon.trimmed(), Qt::CaseInsensitive);
}

void OdotaKartanPudotusta(const QString& dbPolku, const KartanPudotus& pudotus) {
  lueLevylta();
  Varasto& v = varasto();
  Odottava o;
  o.merkki = QStringLiteral("%1%2")
                 .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'))
                 .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
  o.suunnitelma = dbPolku;
  o.tiedosto = tunniste(dbPolku);
  o.pudotus = pudotus;
  v.tunnetut.insert(o.merkki);
  v.rivit.push_back(std::move(o));
  kirjoitaLevylle();
}

bool OdottavatkoKartanAvaimet(const QString& dbPolku) {
  return !odottavatPudotukset(dbPolku).empty();
}

bool OdottavatLevylla() {
  return varasto().levylla;
}

QStringList KartanAvaimiaOdottavat() {
  lueLevylta();
  QStringList polut;
  for (const Odottava& o : varasto().rivit)
    if (!polut.contains(o.suunnitelma)) polut << o.suunnitelma;
  return polut;
}

std::vector<KartanPudotus> OtaOdottavatPudotukset(const QString& dbPolku) {
  return otaOdottavat(dbPolku);
}

void PalautaOdottavatPudotukset(const QString& dbPolku, const std::vector<KartanPudotus>& p) {
  for (const KartanPudotus& pudotus : p) OdotaKartanPudotusta(dbPolku, pudotus);
}

bool LueSuunnitelmanKartanAvaimet(const QString& dbPolku, colKartanAvaimet& liitokset,
                                  bool ilmoita) {
  const std::vector<KartanPudotus> pudotukset = odottavatPudotukset(dbPolku);
  if (pudotukset.empty()) return LueKartanAvaimet(dbPolku, liitokset, ilmoita);
  colKartanAvaimet luetut;
  if (!LueKartanAvaimet(dbPolku, luetut, ilmoita)) return false;
  std::erase_if(luetut, [&](const clsKartanAvaimet& l) {
    return std::any_of(pudotukset.begin(), pudotukset.end(),
                       [&](const KartanPudotus& p) { return p.pudottaa(l); });
  });
  liitokset.insert(liitokset.end(), luetut.begin(), luetut.end());
  return true;
}

bool TallennaOdottavatKartanAvaimet(const QString& dbPolku, const colKartanAvaimet& liitokset) {
  // A store that fails leaves the drops waiting: only a whole store ends them.
  return !OdottavatkoKartanAvaimet(dbPolku) || TallennaKartanAvaimet(dbPolku, liitokset);
}

bool TallennaOdottavatKartanAvaimet(const QString& dbPolku) {
  if (!OdottavatkoKartanAvaimet(dbPolku)) return true;
  colKartanAvaimet liitokset;
  return LueSuunnitelmanKartanAvaimet(dbPolku, liitokset) &&
         TallennaKartanAvaimet(dbPolku, liitokset);
}

}  // namespace ralvo
