// SPDX-License-Identifier: MIT
// What another program or the user puts at a name the program reads or
// writes (a link to another map's records, a link out of the folder, a pipe,
// a device): nothing is written through it, waited on or read without end.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frame/ProgramFolder.h"
#include "frame/SettingsFile.h"
#include "frame/SupplierDetails.h"
#include "frame/basTIEDOSTOT_tiedostot.h"
#include "inputs/LabResultFile.h"
#include "map/KarttojenHallinta.h"
#include "map/basKartta.h"
#include "plandb/State.h"
#include "plandb/basTIEDOSTOT_lajikkeet.h"
#include "plandb/basTIEDOSTOT_luettelot.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "platform/Error.h"
#include "platform/cad/CadCanvas.h"
#include "platform/cad/DrawingTable.h"
#include "platform/report/Job.h"
#include "support/FileSizeLimit.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"
#include "support/TempProgramFolder.h"
#include "support/TestFiles.h"

using namespace ralvo;

namespace {

enum class Plant { OtherMap, Outside, Pipe, Device, Huge };
// Run: from the start to the end, each file the program keeps in its folder
// written on the way; End: the same with the plant made after the start.
// Print: a report run to a PDF.
enum class Op { Open, ViewWrite, WholeWrite, Restore, Copy, Start, Run, End, Print };

const char* const kPlantNames[] = {"a link to another map's .dbf", "a link out of the folder",
                                   "a pipe", "a link to a device", "a sparse file of 1 GiB"};
const char* const kOpNames[] = {"open",  "view write",   "whole write", "restore", "copy",
                                "start", "start to end", "end",         "print"};

constexpr qint64 kHuge = qint64(1) << 30;

QByteArray native(const QString& path) {
  return QFile::encodeName(path);
}

// What stands at a name: its kind, and its bytes, link or device.
std::string at(const QString& path) {
  struct stat st {};
  if (::lstat(native(path).constData(), &st) != 0) return "missing";
  if (S_ISLNK(st.st_mode))
    return "link to " + std::filesystem::read_symlink(native(path).toStdString()).string();
  if (S_ISFIFO(st.st_mode)) return "pipe";
  if (S_ISCHR(st.st_mode)) return "device " + std::to_string(st.st_rdev);
  if (!S_ISREG(st.st_mode)) return "other";
  if (st.st_size > kHuge / 2) return "file " + std::to_string(st.st_ino) + " of 1 GiB";
  return "file " + std::to_string(st.st_ino) + ' ' + test::readFile(path).toStdString();
}

void clear(const QString& path) {
  ::unlink(native(path).constData());
}

}  // namespace

// Each case in a child with a deadline: the other files stay as they were,
// byte for byte and file for file, and the planted name is the program's own
// file afterwards or the plant left as it was.
TEST(PlantedNames, NothingIsWrittenThroughWaitedOnOrReadWithoutEnd) {
  test::TempProgramFolder ohjelma;
  test::MessageScript viestit;
  viestit.acceptAll();
  QTemporaryDir ulkona, data;
  const QString juuri = HaeKarttojenJuurikansio();
  const QString tila = juuri + QStringLiteral("/tila1");
  ASSERT_TRUE(QDir().mkpath(tila));
  cad::CadCanvas c;
  LuoKarttatietokanta(c, QStringLiteral("pelto.dbf"), tila);
  LuoKarttatietokanta(c, QStringLiteral("toinen.dbf"), tila);
  const QString pelto = tila + QStringLiteral("/pelto");
  const QString toinen = tila + QStringLiteral("/toinen");
  const QString varmuus = ohjelma.file(QStringLiteral("varmuus"));
  const QString kopiot = ohjelma.file(QStringLiteral("kopiot"));
  ASSERT_TRUE(QDir().mkpath(varmuus) && QDir().mkpath(kopiot));
  QString virhe;
  ASSERT_EQ(VarmuuskopioiKartta(pelto, varmuus, virhe), KopioTulos::Valmis);
  ASSERT_EQ(VarmuuskopioiKartta(pelto, kopiot, virhe), KopioTulos::Valmis);
  const QString muistio = ulkona.filePath(QStringLiteral("muistio.txt"));
  test::writeFile(muistio, "oma teksti\n");
  // A device of our own out of the folder: a write through a link to it
  // replaces this node, never the system's. Without the right to make one,
  // the system's, which such a user cannot replace either.
  QString laite = ulkona.filePath(QStringLiteral("nolla"));
  if (::mknod(native(laite).constData(), S_IFCHR | 0600, makedev(1, 5)) != 0)
    laite = ::geteuid() != 0 ? QStringLiteral("/dev/zero") : QString();
  test::writeFile(data.filePath(QStringLiteral("ohje.txt")), "ohje\n");
  const QString aiemmat = data.filePath(kEarlierHashesName);
  test::writeFile(aiemmat, "# Ralvo 0.1:n asentamat\n");
  const QString lajikkeet = ohjelma.file(QStringLiteral("lajike.lke"));
  const QString analtul = ohjelma.file(QStringLiteral("analtul.txt"));
  const QString lahde = ohjelma.file(QStringLiteral("lahde.txt"));
  test::writeFile(ohjelma.file(QStringLiteral("myyja.txt")), "Myyjä\n");
  test::writeFile(ohjelma.file(QStringLiteral("varmuuskopiot.ini")), "kansio=varmuus\n");
  test::writeFile(analtul, "ei tulos\n");
  test::writeFile(lahde, "lähde\n");
  const QString pohja = ohjelma.file(QStringLiteral("viljR90.rpt"));
  const QString liite = ohjelma.file(QStringLiteral("otsikko90.rpti"));
  test::TempPlan suunnitelma;
  // Another plan read for its fertilizers, and the print's PDF.
  const QString lannoitelahde = ohjelma.file(QStringLiteral("lahde.s90"));
  const QString tuloste = ohjelma.file(QStringLiteral("tuloste.pdf"));
  const QString asetukset = alustustiedostonPolku(ohjelma.path());
  test::writeFile(asetukset, "0\r\n0\r\n9000\r\n12000\r\n");

  // The files that are no one's to change here, and the own ones, as at start.
  QStringList muut{muistio, varmuus + QStringLiteral("/pelto.dbf"),
                   varmuus + QStringLiteral("/pelto.ndx")};
  if (laite.startsWith(ulkona.path())) muut << laite;
  if (QFileInfo::exists(varmuus + QStringLiteral("/pelto.cpg")))
    muut << varmuus + QStringLiteral("/pelto.cpg");
  for (const char* osa : {".dbf", ".ndx", ".cpg"}) muut << toinen + QLatin1String(osa);
  QStringList omat{asetukset,
                   ohjelma.file(kSeedRecordName),
                   aiemmat,
                   ohjelma.file(QStringLiteral("myyja.txt")),
                   ohjelma.file(QStringLiteral("varmuuskopiot.ini")),
                   lajikkeet,
                   analtul,
                   lahde,
                   pohja,
                   liite};
  const QString kopio = kopiot + QStringLiteral("/pelto");
  for (const QString& kartta : {pelto, kopio})
    for (const char* osa : {".dbf", ".ndx", ".cpg"}) omat << kartta + QLatin1String(osa);
  // Each file as it was, or no file.
  QMap<QString, std::optional<QByteArray>> alussa;
  for (const QString& f : muut + omat)
    if (f != laite)
      alussa[f] = QFileInfo::exists(f) ? std::optional(test::readFile(f)) : std::nullopt;
  const auto ennallaan = [&] {
    for (auto it = alussa.cbegin(); it != alussa.cend(); ++it) {
      const QFileInfo fi(it.key());
      if (fi.isFile() && !fi.isSymLink() && it.value() && fi.size() == it.value()->size() &&
          test::readFile(it.key()) == *it.value())
        continue;
      clear(it.key());
      if (it.value()) test::writeFile(it.key(), *it.value());
    }
    for (const QString& kartta : {pelto, kopio}) {
      clear(kartta + QStringLiteral(".dbf-undo"));
      clear(QFileInfo(kartta).path() + QStringLiteral("/.pelto.kesken"));
    }
  };
  const auto kohde = [&](Plant p) {
    return p == Plant::OtherMap  ? toinen + QStringLiteral(".dbf")
           : p == Plant::Outside ? muistio
                                 : laite;
  };
  const auto istuta = [&](const QString& nimi, Plant p) {
    clear(nimi);
    if (p == Plant::Pipe) return ::mkfifo(native(nimi).constData(), 0600) == 0;
    if (p == Plant::Huge) {
      test::writeFile(nimi, "<report>");
      return QFile::resize(nimi, kHuge);
    }
    return QFile::link(kohde(p), nimi);
  };

  const std::vector<Op> kartalle{Op::Open,    Op::ViewWrite, Op::WholeWrite,
                                 Op::Restore, Op::Copy,      Op::Start};
  const std::vector<Plant> linkit{Plant::OtherMap, Plant::Outside, Plant::Pipe, Plant::Device};
  // A link at the records is how a user keeps a map elsewhere: followed.
  const std::vector<Plant> eiLinkkia{Plant::Pipe, Plant::Device};
  const struct {
    QString nimi;
    std::vector<Plant> istutukset;
    std::vector<Op> tyot;
  } nimet[] = {
      {pelto + QStringLiteral(".dbf"), eiLinkkia, kartalle},
      {pelto + QStringLiteral(".ndx"), linkit, kartalle},
      {pelto + QStringLiteral(".cpg"), linkit, kartalle},
      {pelto + QStringLiteral(".dbf-undo"), linkit, kartalle},
      {tila + QStringLiteral("/.pelto.kesken"), linkit, kartalle},
      {kopio + QStringLiteral(".dbf"), eiLinkkia, {Op::Copy}},
      {kopio + QStringLiteral(".ndx"), linkit, {Op::Copy}},
      {kopio + QStringLiteral(".cpg"), linkit, {Op::Copy}},
      {kopio + QStringLiteral(".dbf-undo"), linkit, {Op::Copy}},
      {kopiot + QStringLiteral("/.pelto.kesken"), linkit, {Op::Copy}},
      // The recent list is the settings file's, written at the end.
      {asetukset, linkit, {Op::Start, Op::Run, Op::End}},
      {ohjelma.file(kSeedRecordName), linkit, {Op::Start, Op::Run, Op::End}},
      {aiemmat, linkit, {Op::Start}},
      {ohjelma.file(QStringLiteral("myyja.txt")), linkit, {Op::Start}},
      {ohjelma.file(QStringLiteral("varmuuskopiot.ini")), linkit, {Op::Start}},
      {lajikkeet, linkit, {Op::Open}},
      {analtul, linkit, {Op::Open}},
      {lahde, linkit, {Op::Copy}},
      // A template, and the include nearly every template has.
      {pohja, {Plant::Pipe, Plant::Device, Plant::Huge}, {Op::Print}},
      {liite,
       {Plant::OtherMap, Plant::Outside, Plant::Pipe, Plant::Device, Plant::Huge},
       {Op::Print}},
      // A name the user chose: a link there is followed, anything else replaced.
      {tuloste, eiLinkkia, {Op::Print}},
      {lannoitelahde, {Plant::Pipe, Plant::Device, Plant::Huge}, {Op::Open}},
  };

  for (const auto& n : nimet) {
    for (const Plant p : n.istutukset) {
      if (p == Plant::Device && laite.isEmpty()) continue;
      for (const Op op : n.tyot) {
        const QString nimi = n.nimi.startsWith(ohjelma.path()) ? n.nimi.mid(ohjelma.path().size())
                                                               : QFileInfo(n.nimi).fileName();
        const std::string tapaus =
            nimi.toStdString() + ", " + kPlantNames[int(p)] + ", " + kOpNames[int(op)];
        SCOPED_TRACE(tapaus);
        ennallaan();
        // A write is planted for while the map is open, the end for after the
        // start; anything else before.
        const bool avoinna = op == Op::ViewWrite || op == Op::WholeWrite || op == Op::End;
        if (!avoinna) {
          ASSERT_TRUE(istuta(n.nimi, p));
        }
        std::map<QString, std::string> ennen;
        for (const QString& f : muut) ennen[f] = at(f);
        // Room to read a planted 1 GiB file whole, so that the read count,
        // not a failed allocation, shows a read past the bound.
        const long muisti = p == Plant::Huge ? long(3) << 30 : long(512) << 20;
        const int koodi = test::runWithAddressSpaceLimit(muisti, [&] {
          ::alarm(30);
          const qint64 luettuAlussa = test::bytesRead();
          const auto istutaNyt = [&] {
            if (avoinna && !istuta(n.nimi, p)) ::_exit(9);
          };
          const bool asetuksia = n.nimi == asetukset;
          try {
            switch (op) {
              case Op::Open:
                if (n.nimi == lajikkeet) {
                  LueLajiketiedosto(lajikkeet);
                } else if (n.nimi == lannoitelahde) {
                  std::vector<tLannoite> lannoitteet;
                  LueLannoitteet(lannoitelahde, lannoitteet);
                } else if (n.nimi == analtul) {
                  tAnaltul t;
                  QString syy;
                  LueAnaltulTiedostosta(analtul, t, syy);
                } else {
                  cad::DrawingTable::open(pelto);
                }
                break;
              case Op::ViewWrite: {
                cad::CadCanvas k;
                k.SelectWorkSlot(1);
                k.UseTable(pelto);
                k.HideLayer(QStringLiteral("LOHKOT"));
                k.HideLayer(QStringLiteral("VIIVAT"));
                istutaNyt();
                k.UseTable({});
                k.CloseCanvas();
                break;
              }
              case Op::WholeWrite: {
                cad::CadCanvas k;
                cad::Transaction t(k);
                k.SelectWorkSlot(1);
                k.UseTable(pelto);
                k.SetCurrentLayer(QStringLiteral("0"));
                k.AddText(QStringLiteral("T1"), 1, 1, QString(), 2, 1, 0, QStringLiteral("Uusi"));
                istutaNyt();
                k.UseTable({});
                t.commit();
                break;
              }
              case Op::Restore: {
                QString syy;
                PalautaKartta(varmuus + QStringLiteral("/pelto.dbf"), tila, syy);
                break;
              }
              case Op::Copy:
                if (n.nimi == lahde) {
                  KopioiTiedosto(lahde, ohjelma.file(QStringLiteral("kohde.txt")));
                } else {
                  QString syy;
                  VarmuuskopioiKartta(pelto, kopiot, syy);
                }
                break;
              case Op::Start: {
                programState().reset();
                seedProgramFolder(ohjelma.path(), data.path(), DiskSync::Skip);
                if (!LueAlustustiedosto(gOhjelmanAsetukset, ohjelma.path())) return 3;
                // Told as a file that could not be read, the defaults taken.
                if (asetuksia && !viestit.lastText().contains(QStringLiteral("RALVO2.INI")))
                  return 4;
                tMyyjanTiedot myyja;
                LueMyyjanTiedot(myyja);
                HaeKarttojenJuurikansio();
                break;
              }
              case Op::Run:
              case Op::End: {
                // As the main window starts and closes: the seed record saved
                // once the news is told, a plan opened, the settings written
                // with the recent list.
                programState().reset();
                seedProgramFolder(ohjelma.path(), data.path(), DiskSync::Skip);
                if (!LueAlustustiedosto(gOhjelmanAsetukset, ohjelma.path())) return 3;
                if (op == Op::Run && asetuksia &&
                    !viestit.lastText().contains(QStringLiteral("RALVO2.INI")))
                  return 4;
                istutaNyt();
                saveSeedRecord(ohjelma.path());
                LisaaTiedostolistalle(ulkona.filePath(QStringLiteral("tila.s90")));
                KirjoitaAlustustiedosto(ohjelma.path(), 0, 0, 9000, 12000, gViimeisetSuunnitelmat);
                break;
              }
              case Op::Print: {
                // Any answer is one: the run never throws.
                report::Job tyo;
                tyo.dataFile = suunnitelma.path();
                tyo.templatePath = pohja;
                tyo.destination = report::Destination::PdfFile;
                tyo.pdfFile = tuloste;
                tyo.run();
                break;
              }
            }
          } catch (const Error&) {
            // Refused in words: as good as done.
          }
          return test::bytesRead() - luettuAlussa > (qint64(64) << 20) ? 5 : 0;
        });
        EXPECT_EQ(koodi, 0) << "-1: waited past its deadline or killed; 101: read without end; "
                               "3, 4: no settings or no box; 5: read past its bound";
        for (const QString& f : muut) EXPECT_EQ(at(f), ennen[f]) << f.toStdString();
        // The program's own file, none, or what was planted left alone.
        const std::string nyt = at(n.nimi);
        const std::string istutus = p == Plant::Pipe ? "pipe" : "link to " + kohde(p).toStdString();
        EXPECT_TRUE(nyt == "missing" || nyt.rfind("file ", 0) == 0 || nyt == istutus) << nyt;
      }
    }
  }
}
