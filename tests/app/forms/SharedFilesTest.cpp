// SPDX-License-Identifier: MIT
// Every file of the table of files shared with other programs (docs/files.md),
// made from the table itself: at each name a row names, what another program
// or the user may put there (a pipe, a link to a device, a folder, a link to
// nothing, a link to a document outside the folder) meets every route the
// row names, each in a child with a deadline. Nothing is waited on, read
// without end, told as the program's own fault or written through.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "TestSourceDir.h"
#include "commands/UusiSuunnitelma_siirto.h"
#include "frame/ProgramFolder.h"
#include "frame/RollOverFixture.h"
#include "frame/RollOverQuestions.h"
#include "frame/SettingsFile.h"
#include "frame/SupplierDetails.h"
#include "frame/basTIEDOSTOT_tiedostot.h"
#include "frame/forms/Ohjelma.h"
#include "frame/forms/frmHaeVarmuuskopio.h"
#include "frame/forms/frmSuunMuutos.h"
#include "frame/forms/frmTiedostot.h"
#include "inputs/LabResultFile.h"
#include "map/KarttaLukko.h"
#include "map/KarttojenHallinta.h"
#include "map/KuvionAvain.h"
#include "map/basKartta.h"
#include "map/basKartta_kerrokset.h"
#include "map/basKartta_kuviot.h"
#include "map/basKartta_mittaus.h"
#include "map/basKartta_tausta.h"
#include "map/forms/frmUusiKartta.h"
#include "plandb/State.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/basTIEDOSTOT_kartta.h"
#include "plandb/basTIEDOSTOT_lajikkeet.h"
#include "plandb/basTIEDOSTOT_luettelot.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "platform/Error.h"
#include "platform/cad/CadCanvas.h"
#include "platform/cad/DrawingTable.h"
#include "platform/db/Database.h"
#include "platform/report/Job.h"
#include "platform/ui/forms/HelpWindow.h"
#include "rules/FertilizerCatalogue.h"
#include "support/BmpFiles.h"
#include "support/FileSizeLimit.h"
#include "support/MessageScript.h"
#include "support/OrdinaryUser.h"
#include "support/ScriptedCanvasInput.h"
#include "support/TempPlan.h"
#include "support/TempProgramFolder.h"
#include "support/TestFiles.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

namespace {

// What the test puts at a name: the five every name gets, and those a row
// adds ("also").
enum class Plant {
  Pipe,
  Device,
  Folder,
  Nothing,
  Outside,
  OtherMap,
  Huge,
  ThePlan,
  PlanItself,
  Control,
  File,
  Cut,
  OtherDatabase
};
const char* const kPlantNames[] = {"a pipe",
                                   "a link to a device",
                                   "a folder",
                                   "a link to nothing",
                                   "a link to a document outside the folder",
                                   "a link to another map's records",
                                   "a sparse 1 GiB file",
                                   "a link to the plan",
                                   "the plan itself (a hard link to it)",
                                   "the control: the name's own file anew",
                                   "a user's file",
                                   "the name's own file cut in half",
                                   "another database (a copy of yhtr9.db)"};
const Plant kEveryName[] = {Plant::Control, Plant::Pipe,    Plant::Device,
                            Plant::Folder,  Plant::Nothing, Plant::Outside};
// At a folder's name (written with its "/"): the control is no folder at
// all, for the route to make; a folder is what belongs there, a user's
// file does not.
const Plant kEveryFolder[] = {Plant::Control, Plant::Pipe,    Plant::Device,
                              Plant::Nothing, Plant::Outside, Plant::File};
const std::map<QString, Plant> kAlso{
    {QStringLiteral("a link to another map's records"), Plant::OtherMap},
    {QStringLiteral("a sparse 1 GiB file"), Plant::Huge},
    {QStringLiteral("a link to the plan"), Plant::ThePlan},
    {QStringLiteral("the plan itself"), Plant::PlanItself},
    {QStringLiteral("its own file cut in half"), Plant::Cut},
    {QStringLiteral("another database"), Plant::OtherDatabase}};

constexpr qint64 kHuge = qint64(1) << 30;
const QByteArray kFolderFile = "kansion oma\n";
const QByteArray kUsersFile = "käyttäjän oma\n";

// One row of the table, as its planted part reads.
struct TableRow {
  QString title;  // the row's first cell
  QString fault;  // why the test cannot read the row
  QStringList names = {}, routes = {}, followedBy = {};
  std::vector<Plant> also = {};
  QString inside = {};  // a row of no file of its own: the file that holds it
  bool nowhere = false;
  std::vector<TableRow> more = {};  // the row's further parts: other names, other routes
};

void PrintTo(const TableRow& row, std::ostream* os) {
  *os << row.title.toStdString();
}

QStringList backticked(const QString& text) {
  static const QRegularExpression re(QStringLiteral("`([^`]+)`"));
  QStringList r;
  for (auto it = re.globalMatch(text); it.hasNext();) r << it.next().captured(1);
  return r;
}

QStringList listed(const QString& text) {
  QStringList r;
  for (const QString& s : text.split(QStringLiteral(", "), Qt::SkipEmptyParts)) r << s.trimmed();
  return r;
}

TableRow readPart(const QString& title, const QString& part);

// A row's planted parts, each "**planted** …", several ones parted by "; ".
TableRow readRow(const QString& line) {
  const QStringList cells = line.mid(2, line.size() - 4).split(QStringLiteral(" | "));
  const QString last = cells.back();
  const qsizetype at = last.indexOf(QStringLiteral("**planted**"));
  if (cells.size() < 4 || at < 0)
    return {cells.front(), QStringLiteral("the row has no **planted** part in its last column")};
  const QStringList parts =
      last.mid(at + 11).split(QStringLiteral("; **planted**"), Qt::KeepEmptyParts);
  TableRow row = readPart(cells.front(), parts.front().trimmed());
  for (qsizetype i = 1; i < parts.size(); ++i) {
    row.more.push_back(readPart(cells.front(), parts[i].trimmed()));
    if (row.fault.isEmpty()) row.fault = row.more.back().fault;
  }
  return row;
}

TableRow readPart(const QString& title, const QString& part) {
  TableRow row;
  row.title = title;
  static const QRegularExpression named(
      QStringLiteral("^at (.+?) \\*\\*by\\*\\* (.+?)(?: \\*\\*followed by\\*\\* (.+?))?(?: "
                     "\\*\\*also\\*\\* (.+?))?$"));
  if (part.startsWith(QStringLiteral("inside ")) && backticked(part).size() == 1) {
    row.inside = backticked(part).front();
  } else if (part.startsWith(QStringLiteral("nowhere: "))) {
    // Why no name can be planted, and the routes driven all the same.
    static const QRegularExpression why(
        QStringLiteral("^nowhere: (.*?)(?: \\*\\*by\\*\\* (.+))?$"));
    const auto m = why.match(part);
    row.nowhere = true;
    row.routes = listed(m.captured(2));
    if (m.captured(1).trimmed().isEmpty())
      row.fault = QStringLiteral("a row planted nowhere says why");
    else if (row.routes.isEmpty())
      row.fault = QStringLiteral("a row planted nowhere names the routes that drive it (**by** …)");
  } else if (const auto m = named.match(part); m.hasMatch()) {
    row.names = backticked(m.captured(1));
    row.routes = listed(m.captured(2));
    row.followedBy = listed(m.captured(3));
    for (const QString& a : listed(m.captured(4))) {
      const auto plant = kAlso.find(a);
      if (plant == kAlso.end())
        row.fault = QStringLiteral("the test plants no \"%1\"").arg(a);
      else
        row.also.push_back(plant->second);
    }
    if (row.names.isEmpty()) row.fault = QStringLiteral("no name to plant at");
  } else {
    row.fault = QStringLiteral(
        "the planted part reads neither \"at `…` **by** …\", \"inside `…`\" "
        "nor \"nowhere: …\"");
  }
  return row;
}

// Every row of every table of a text written as the file is.
std::vector<TableRow> tableRowsOf(const QString& text) {
  const QStringList lines = text.split(QLatin1Char('\n'));
  std::vector<TableRow> rows;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const bool heading = i + 1 < lines.size() && lines[i + 1].startsWith(QStringLiteral("|--"));
    if (lines[i].startsWith(QStringLiteral("| ")) && lines[i].endsWith(QStringLiteral(" |")) &&
        !heading)
      rows.push_back(readRow(lines[i]));
  }
  if (rows.empty()) rows.push_back({QStringLiteral("docs/files.md"), QStringLiteral("no rows")});
  return rows;
}

// Every row of every table of the file.
std::vector<TableRow> tableRows() {
  QFile f(QStringLiteral(RALVO_TEST_SOURCE_DIR "/docs/files.md"));
  if (!f.open(QIODevice::ReadOnly))
    return {TableRow{QStringLiteral("docs/files.md"), QStringLiteral("the table cannot be read")}};
  return tableRowsOf(QString::fromUtf8(f.readAll()));
}

QByteArray native(const QString& path) {
  return QFile::encodeName(path);
}

// What stands at a name: its kind, and its bytes, link or device; a file
// by its inode too unless it lies in a folder described.
std::string at(const QString& path, bool inode = true) {
  struct stat st {};
  if (::lstat(native(path).constData(), &st) != 0) return "missing";
  if (S_ISLNK(st.st_mode))
    return "link to " + std::filesystem::read_symlink(native(path).toStdString()).string();
  if (S_ISFIFO(st.st_mode)) return "pipe";
  if (S_ISCHR(st.st_mode)) return "device " + std::to_string(st.st_rdev);
  if (S_ISDIR(st.st_mode)) {
    std::string folder = "folder";
    for (const QString& n : QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                 QDir::NoDotAndDotDot))
      folder += " " + n.toStdString() + ": " + at(QDir(path).filePath(n), false);
    return folder;
  }
  if (!S_ISREG(st.st_mode)) return "other";
  const std::string file = "file " + (inode ? std::to_string(st.st_ino) + ' ' : std::string());
  if (st.st_size > kHuge / 2) return file + "of 1 GiB";
  return file + QCryptographicHash::hash(test::readFile(path), QCryptographicHash::Sha1)
                    .toHex()
                    .toStdString();
}

void clear(const QString& path) {
  const QFileInfo fi(path);
  if (fi.isDir() && !fi.isSymLink())
    QDir(path).removeRecursively();
  else
    ::unlink(native(path).constData());
}

// A file as it was at the start, and the look that shows it untouched.
struct Kept {
  std::optional<QByteArray> bytes;
  struct stat look {};
};

bool untouched(const QString& path, const Kept& k) {
  struct stat st {};
  if (::lstat(native(path).constData(), &st) != 0) return !k.bytes;
  return k.bytes && S_ISREG(st.st_mode) && st.st_ino == k.look.st_ino &&
         st.st_size == k.look.st_size && st.st_ctim.tv_sec == k.look.st_ctim.tv_sec &&
         st.st_ctim.tv_nsec == k.look.st_ctim.tv_nsec;
}

// The program folder, a map, a plan and each file a row names, as the
// program finds them; what the routes take, and the files no route may touch.
class World {
 public:
  World() {
    viestit.acceptAll();
    asetaOhjelmakansio(gOhjelmanAsetukset, ohjelma.path());
    juuri = HaeKarttojenJuurikansio();
    tila = juuri + QStringLiteral("/tila1");
    EXPECT_TRUE(QDir().mkpath(tila));
    cad::CadCanvas c;
    LuoKarttatietokanta(c, QStringLiteral("pelto.dbf"), tila);
    LuoKarttatietokanta(c, QStringLiteral("toinen.dbf"), tila);
    pelto = tila + QStringLiteral("/pelto");
    toinen = tila + QStringLiteral("/toinen");
    varmuus = ohjelma.file(QStringLiteral("varmuus"));
    palautus = ohjelma.file(QStringLiteral("palautus"));
    EXPECT_TRUE(QDir().mkpath(varmuus) && QDir().mkpath(palautus));
    test::writeFile(ohjelma.file(QStringLiteral("varmuuskopiot.ini")), "kansio=varmuus\n");
    LueVarmuuskopiokansio(gOhjelmanAsetukset);
    QString virhe;
    EXPECT_EQ(VarmuuskopioiKartta(pelto, varmuus, virhe), KopioTulos::Valmis);
    test::writeFile(pelto + QStringLiteral(".bmp"), test::bmpBytes({}));
    suunnitelma = ohjelma.file(QStringLiteral("Koti.s90"));
    for (const QString& s :
         {suunnitelma, ohjelma.file(QStringLiteral("lahde.s90")),
          ohjelma.file(QStringLiteral("uusi.s90")), vanha.filePath(QStringLiteral("Koti.s90"))})
      plan(s);
    plan(varmuus + QStringLiteral("/Koti.s90"));
    // Last year's plan with its parcels, so that a roll-over reads it to the end.
    test::rawSql(vanha.filePath(QStringLiteral("Koti.s90")),
                 QString::fromUtf8(test::kVanhaSuunnitelma) +
                     QStringLiteral("INSERT INTO KARTANAVAIMET (fKeyLohko, fKeyPolygon, "
                                    "kartanPolkunimi) VALUES (5, 'F0000001', '%1.dbf');")
                         .arg(pelto));
    muistio = ulkona.filePath(QStringLiteral("muistio.txt"));
    test::writeFile(muistio, "oma teksti\n");
    eiOle = ulkona.filePath(QStringLiteral("ei-ole"));
    // A device of our own out of the folder: a write through a link to it
    // replaces this node, never the system's. Without the right to make one,
    // the system's, which such a user cannot replace either.
    laite = ulkona.filePath(QStringLiteral("nolla"));
    if (::mknod(native(laite).constData(), S_IFCHR | 0600, makedev(1, 5)) != 0)
      laite = QStringLiteral("/dev/zero");
    test::writeFile(data.filePath(QStringLiteral("ohje.txt")), "ohje\n");
    test::writeFile(data.filePath(kEarlierHashesName), "# Ralvo 0.1:n asentamat\n");
    seedProgramFolder(ohjelma.path(), data.path(), DiskSync::Skip);
    test::writeFile(ohjelma.file(QStringLiteral("myyja.txt")), "Myyjä\n");
    test::writeFile(ohjelma.file(QStringLiteral("analtul.dat")), "ei tulos\n");
    test::writeFile(alustustiedostonPolku(ohjelma.path()), "0\r\n0\r\n9000\r\n12000\r\n");
    test::writeFile(vanha.filePath(QStringLiteral("kartta.hlp")), "vanha ohje\n");
    test::writeFile(vanha.filePath(QStringLiteral("tausta.bmp")), test::bmpBytes({}));
    QFile::copy(ohjelma.file(QStringLiteral("lajike.mdb")),
                vanha.filePath(QStringLiteral("lajike.mdb")));

    // Every file a route may write or a row names, kept to be put back.
    QStringList omat{
        alustustiedostonPolku(ohjelma.path()),        data.filePath(kEarlierHashesName),
        data.filePath(QStringLiteral("ohje.txt")),    vanha.filePath(QStringLiteral("Koti.s90")),
        vanha.filePath(QStringLiteral("kartta.hlp")), vanha.filePath(QStringLiteral("tausta.bmp")),
        vanha.filePath(QStringLiteral("lajike.mdb")), juuri + QStringLiteral("/kartat.lock"),
        juuri + QStringLiteral("/.kuvioavaimet"),     pelto + QStringLiteral(".bmp"),
        palautus + QStringLiteral("/Koti.s90"),       suunnitelma + QStringLiteral(".lock")};
    for (const char* n : {".asennetut",
                          "ohje.txt",
                          "myyja.txt",
                          "varmuuskopiot.ini",
                          "lajike.lke",
                          "analtul.dat",
                          "viljR90.rpt",
                          "otsikko90.rpti",
                          "help/3020.html",
                          "help/yleinen.html",
                          "tausta.bmp",
                          "kuvat/ico16Lopeta.png",
                          "kuvat/ico16Uusi.png",
                          "suunR90.db",
                          "yhtr9.db",
                          "lajike.mdb",
                          "Koti.s90",
                          "tuloste.pdf",
                          "lahde.s90",
                          "uusi.s90",
                          "kartta.hlp",
                          ".RALVO2.INI.0000abcd.49bc68f6.ralvo-tmp"})
      omat << ohjelma.file(QLatin1String(n));
    for (const QString& kartta : {pelto, varmuus + QStringLiteral("/pelto")}) {
      for (const char* osa : {".dbf", ".ndx", ".cpg", ".dbf-undo"})
        omat << kartta + QLatin1String(osa);
      omat << QFileInfo(kartta).path() + QStringLiteral("/.pelto.kesken");
    }
    omat << varmuus + QStringLiteral("/Koti.s90")
         << varmuus + QStringLiteral("/.Koti.s90.0000abcf.069b5544.ralvo-tmp");
    for (const QString& f : omat) keep(f);
  }

  // A name as the table writes it, in this world; empty when it names
  // something the test does not know.
  QString resolve(QString name) const {
    const std::pair<const char*, QString> places[] = {
        {"<farm>", tila},
        {"<backups>", varmuus},
        {"<older>", vanha.path()},
        {"<installed>", data.path()},
        {"<map>", QStringLiteral("pelto")},
        {"<plan>", QStringLiteral("Koti.s90")},
        {"<shipped>", QStringLiteral("ohje.txt")},
        {"<pdf>", QStringLiteral("tuloste.pdf")},
        {"<source plan>", QStringLiteral("lahde.s90")},
        {"<new farm>", QStringLiteral("uusi")}};
    for (const auto& [placeholder, value] : places) name.replace(QLatin1String(placeholder), value);
    if (name.contains(QLatin1Char('<'))) return {};
    return QFileInfo(name).isAbsolute() ? name : ohjelma.file(name);
  }

  void keep(const QString& path) {
    if (kept_.contains(path)) return;
    Kept k;
    if (::lstat(native(path).constData(), &k.look) == 0) k.bytes = test::readFile(path);
    kept_.insert(path, k);
  }

  // The program's state as at its start, in this folder: what it looked
  // at once (the map root) looked at again.
  void lookAgain() {
    programState().reset();
    asetaOhjelmakansio(gOhjelmanAsetukset, ohjelma.path());
    LueVarmuuskopiokansio(gOhjelmanAsetukset);
  }

  // A folder a row names: what stands there is moved aside while something
  // is planted at its name, and comes back afterwards.
  void keepFolder(const QString& path) {
    if (folders_.contains(path)) return;
    folders_.insert(path, QFileInfo(path).isDir() && !QFileInfo(path).isSymLink());
  }

  // A free name a row names: a name the program takes only where nothing
  // stands, so its control is nothing there.
  void keepFree(const QString& path) {
    keep(path);
    free_.insert(path);
  }

  // Each kept folder and file as it was, or none.
  void putBack() {
    for (auto it = folders_.begin(); it != folders_.end(); ++it) {
      if (!*it || !QFileInfo::exists(aside(it.key()))) continue;
      clear(it.key());
      if (::rename(native(aside(it.key())).constData(), native(it.key()).constData()) != 0)
        ADD_FAILURE() << "the folder " << it.key().toStdString() << " could not be put back";
    }
    for (auto it = folders_.begin(); it != folders_.end(); ++it)
      if (!*it) clear(it.key());
    for (auto it = kept_.begin(); it != kept_.end(); ++it) {
      if (untouched(it.key(), *it)) continue;
      clear(it.key());
      if (!it->bytes) continue;
      test::writeFile(it.key(), *it->bytes);
      ::lstat(native(it.key()).constData(), &it->look);
    }
  }

  // What a plant links to: the file it would write through to.
  QString target(Plant p) const {
    switch (p) {
      case Plant::Device:
        return laite;
      case Plant::Nothing:
        return eiOle;
      case Plant::Outside:
        return muistio;
      case Plant::OtherMap:
        return toinen + QStringLiteral(".dbf");
      case Plant::ThePlan:
        return suunnitelma;
      default:
        return {};
    }
  }

  bool plant(const QString& name, Plant p) const {
    const QFileInfo fi(name);
    if (folders_.value(name) && fi.isDir() && !fi.isSymLink()) {
      if (::rename(native(name).constData(), native(aside(name)).constData()) != 0) return false;
    }
    clear(name);
    switch (p) {
      case Plant::Control:
        // A folder is left for the route to make; a file stands anew with
        // the bytes it had, or a few of another program's.
        if (folders_.contains(name)) return true;
        if (free_.contains(name)) {
          clear(name);
          return !QFileInfo::exists(name) && !QFileInfo(name).isSymLink();
        }
        test::writeFile(name, kept_.value(name).bytes.value_or("toisen ohjelman\n"));
        return QFileInfo(name).isFile();
      case Plant::File:
        test::writeFile(name, kUsersFile);
        return QFileInfo(name).isFile();
      case Plant::OtherDatabase:
        return QFile::copy(ohjelma.file(QStringLiteral("yhtr9.db")), name);
      case Plant::Cut: {
        const QByteArray own = kept_.value(name).bytes.value_or(QByteArray());
        test::writeFile(name, own.left(own.size() / 2));
        return QFileInfo(name).isFile();
      }
      case Plant::Pipe:
        return ::mkfifo(native(name).constData(), 0600) == 0;
      case Plant::Folder:
        test::writeFile(name + QStringLiteral("/oma.txt"), kFolderFile);
        return QFileInfo(name).isDir();
      case Plant::Huge:
        test::writeFile(name, "<report>");
        return QFile::resize(name, kHuge);
      case Plant::PlanItself:
        return ::link(native(suunnitelma).constData(), native(name).constData()) == 0;
      default:
        return QFile::link(target(p), name);
    }
  }

  // What a plant is as long as it is left alone.
  std::string described(Plant p) const {
    switch (p) {
      case Plant::Pipe:
        return "pipe";
      case Plant::Folder:
        return "folder oma.txt: file " +
               QCryptographicHash::hash(kFolderFile, QCryptographicHash::Sha1)
                   .toHex()
                   .toStdString();
      case Plant::Huge:
        return "file of 1 GiB";
      case Plant::File:
        return "file " +
               QCryptographicHash::hash(kUsersFile, QCryptographicHash::Sha1).toHex().toStdString();
      default:
        return "link to " + target(p).toStdString();
    }
  }

  // The files no route may change: the user's own, the other map, the plan.
  QStringList others() const {
    QStringList r{muistio, eiOle, suunnitelma};
    if (laite.startsWith(ulkona.path())) r << laite;
    for (const char* osa : {".dbf", ".ndx", ".cpg"}) r << toinen + QLatin1String(osa);
    return r;
  }

  test::TempProgramFolder ohjelma;
  test::MessageScript viestit;
  QTemporaryDir ulkona, data, vanha;
  QString juuri, tila, pelto, toinen, varmuus, palautus, suunnitelma, muistio, eiOle, laite;

 private:
  static void plan(const QString& path) {
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(test::TempPlan::dataFile(QStringLiteral("suunR90.db")), path));
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
  }
  static QString aside(const QString& folder) { return folder + QStringLiteral(".sivussa"); }
  QMap<QString, Kept> kept_;
  QMap<QString, bool> folders_;  // each with whether it was there
  QSet<QString> free_;
};

// What happens at one name of a folder, as the kernel tells it: whether
// anything opened, read, wrote, made, moved or removed the file there.
class Watch {
 public:
  explicit Watch(const QString& name) : name_(QFileInfo(name).fileName().toLocal8Bit()) {
    // Whatever the test's own process still holds is let go first: its
    // closing is not the route's reach.
    db::closeIdleConnections();
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ >= 0)
      ::inotify_add_watch(fd_, native(QFileInfo(name).absolutePath()).constData(),
                          // Every read or write opens the file first: its opens, not
                          // each read, so that a route's many reads of the folder's
                          // other files cannot fill the queue.
                          IN_OPEN | IN_ATTRIB | IN_CREATE | IN_DELETE | IN_MOVED_FROM |
                              IN_MOVED_TO | IN_CLOSE_WRITE);
  }
  ~Watch() {
    if (fd_ >= 0) ::close(fd_);
  }
  Watch(const Watch&) = delete;
  Watch& operator=(const Watch&) = delete;

  // Whether the name was met since the last look (a child shares the
  // queue: what it did before its route ran is looked past there).
  bool met() {
    bool r = false;
    alignas(inotify_event) char buf[16384];
    for (ssize_t n; fd_ >= 0 && (n = ::read(fd_, buf, sizeof buf)) > 0;)
      for (char* p = buf; p < buf + n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(p);
        // Notices the kernel dropped tell nothing: never taken as a reach.
        if (e->mask & IN_Q_OVERFLOW) {
          ADD_FAILURE() << "the kernel dropped notices of " << name_.constData();
          return false;
        }
        if (e->len && name_ == e->name) r = true;
        p += sizeof(inotify_event) + e->len;
      }
    return r;
  }

 private:
  QByteArray name_;
  int fd_ = -1;
};

// The routes that meet the files, each as a user drives it: the child's
// answer, 0 when nothing went wrong. `planted` is the name planted at;
// `plantNow` makes the plant of a route that plants while it runs.
using Route = std::function<int(World& w, const QString& planted, Plant p,
                                const std::function<bool()>& plantNow)>;

// The route failed and said nothing: no box told why (a question asked on
// the way, such as whether to write over, tells nothing).
constexpr int kUntold = 6;

int told(const World& w) {
  for (const ui::Message& m : w.viestit.shown())
    if (m.buttons == ui::Buttons::Ok) return 0;
  return kUntold;
}

// The main window started as the program starts, the folder seeded from
// the installed files first: 0, or why not (a start that ended told).
int start(World& w, const QString& planted, Plant p, std::unique_ptr<Ohjelma>& o) {
  programState().reset();
  seedProgramFolder(w.ohjelma.path(), w.data.path(), DiskSync::Skip);
  o = std::make_unique<Ohjelma>();
  o->avausikkunanKestoMs = 0;
  o->paivitaKomennot();
  if (!o->kaynnista()) {
    o.reset();
    return told(w);
  }
  // Settings that cannot be read are told, naming the file; a link to
  // nothing is no settings, whose defaults are taken without a word.
  if (planted == alustustiedostonPolku(w.ohjelma.path()) && p != Plant::Nothing &&
      p != Plant::Control &&
      !w.viestit.texts().join(QLatin1Char('\n')).contains(QStringLiteral("RALVO2.INI")))
    return 4;
  return 0;
}

// The map management dialog on the farm "tila1" and its map "pelto"; a
// restore takes `palautettava`.
void inTheMapDialog(const QString& palautettava, const std::function<void(frmUusiKartta&)>& act) {
  cad::CadCanvas k;
  frmUusiKartta d(
      k, QString(), [&](const QString&, const QString&) { return palautettava; }, false);
  d.TaytaTilalista();
  d.valitseTila(QStringLiteral("tila1"));
  d.valitseKartta(QStringLiteral("pelto"));
  act(d);
}

// Last year's plan rolled over, `kysymys` (the links', the year's or the
// history's question) planting while it is up: 9 when it was never asked.
int rollOverAsking(World& w, int kysymys, const std::function<bool()>& plantNow) {
  int istutettu = 0;  // 1 planted, 2 could not
  const auto istuta = [&](int tama) {
    if (tama == kysymys && !istutettu) istutettu = plantNow() ? 1 : 2;
  };
  tValintaikkunat& k = valintaikkunat();
  k.siirretaankoKartanLiitokset = [&] {
    istuta(0);
    return std::int16_t(1);
  };
  k.kysyVuosi = [&] {
    istuta(1);
    return QStringLiteral("2026");
  };
  k.kysyHistoriasiirrot = [&] {
    istuta(2);
    return tHistoriavalinnat{};
  };
  k.naytaVaroitus = [] {};
  QString nimi, vuosi;
  TeeSeuraavanVuodenSuunnitelma(w.vanha.filePath(QStringLiteral("Koti.s90")),
                                w.ohjelma.file(QStringLiteral("uusi.s90")), false, nimi, vuosi);
  return istutettu == 1 ? 0 : 9;
}

const std::map<QString, Route>& routes() {
  static const std::map<QString, Route> r{
      {QStringLiteral("plan check"),
       [](World& w, const QString&, Plant, const auto&) {
         TarkistaSuunnitelmatiedosto(w.suunnitelma, true);
         return 0;
       }},
      {QStringLiteral("plan lock"),
       [](World& w, const QString&, Plant, const auto&) {
         db::PlanLock lukko;
         return LukitseSuunnitelma(w.suunnitelma, lukko) ? 0 : told(w);
       }},
      // The start window's backup: the save-as dialog in the backup folder,
      // its name accepted as it stands.
      {QStringLiteral("plan backup"),
       [](World& w, const QString&, Plant, const auto&) {
         test::onNextModal([](QWidget* d) {
           test::click(d, QStringLiteral("OK"));
           if (d->isVisible()) test::reject(d);
         });
         return frmTiedostot::TeeVarmuuskopio(w.suunnitelma).isEmpty() ? told(w) : 0;
       }},
      // "Palauta varmuuskopio" from the backup folder, into a folder of its own.
      {QStringLiteral("plan restore"),
       [](World& w, const QString&, Plant, const auto&) {
         test::onNextModal([](QWidget* d) {
           auto* lista = test::control<QListWidget>(d, QStringLiteral("fLstTiedostot"));
           const auto rivit = lista->findItems(QStringLiteral("Koti.s90"), Qt::MatchExactly);
           if (!rivit.isEmpty()) {
             lista->setCurrentItem(rivit.front());
             test::click(d, QStringLiteral("OK"));
           }
           if (d->isVisible()) test::reject(d);
         });
         frmHaeVarmuuskopio::HaeKopio(w.palautus);
         return 0;
       }},
      // "Korjaa suunnitelman tietokanta" in the maintenance dialog, on a plan
      // no other route needs whole: its backup first, at a name of its own.
      {QStringLiteral("plan repair"),
       [](World& w, const QString&, Plant, const auto&) {
         test::onNextModal([](QWidget* d) {
           test::control<QRadioButton>(
               d, QStringLiteral("optToiminto_%1").arg(frmSuunMuutos::KorjaaKanta))
               ->click();
           test::click(d, QStringLiteral("cmdOK"));
           if (d->isVisible()) test::reject(d);
         });
         frmSuunMuutos::NaytaSuunMuutos(QStringLiteral("Uusi"),
                                        w.ohjelma.file(QStringLiteral("uusi.s90")));
         return 0;
       }},
      // What "Kartta" and "Osoita" ask first, the map root looked at anew
      // as at the program's start.
      {QStringLiteral("map lock"),
       [](World& w, const QString&, Plant, const auto&) {
         w.lookAgain();
         return OtaKartatKayttoon() ? 0 : told(w);
       }},
      // "Uusi tila" in the map management dialog, for a farm "uusi".
      {QStringLiteral("new farm"),
       [](World& w, const QString&, Plant, const auto&) {
         inTheMapDialog({}, [](frmUusiKartta& d) {
           test::control<QLineEdit>(&d, QStringLiteral("txtNimi"))->setText(QStringLiteral("Uusi"));
           d.LuoTila();
         });
         return QFileInfo(w.juuri + QStringLiteral("/uusi")).isDir() ? 0 : told(w);
       }},
      // A figure drawn on the map, given up at its first point: the drawing's
      // tables made in the map root, and removed.
      {QStringLiteral("map drawing"),
       [](World& w, const QString&, Plant, const auto&) {
         struct Ei : KuvioidenKysymykset {
           bool HyvaksyPintaAla(double, double, std::optional<double>, const QString&,
                                bool) override {
             return false;
           }
         } kysy;
         test::ScriptedCanvasInput syote;
         syote.cancel();
         cad::CadCanvas k;
         k.setInputSource(&syote);
         bool peruttu = false;
         PiirraKuvio(w.pelto, kLohkot, k, peruttu, false, Kuviotekstit{}, kysy);
         return 0;
       }},
      // A measurement's table made in the map root, and removed.
      {QStringLiteral("map measure"),
       [](World&, const QString&, Plant, const auto&) {
         cad::CadCanvas k;
         bool luotu = false;
         if (ValmisteleMittaustaulu(k, false, luotu)) {
           k.UseTable({});
           PoistaMittaustaulu();
         }
         return 0;
       }},
      // "Osoita": the map copied into the map root for the pointing window.
      {QStringLiteral("map pointing"),
       [](World& w, const QString&, Plant, const auto&) {
         KopioiNayttokartta(w.pelto + QStringLiteral(".dbf"));
         return 0;
       }},
      // As the map window opens the map: what stops it told by the window.
      {QStringLiteral("map open"),
       [](World& w, const QString&, Plant, const auto&) {
         cad::CadCanvas k;
         return AvaaKarttataulu(w.pelto, 1, k) ? 0 : told(w);
       }},
      // A view write and a figure's write, planted while the map is open.
      {QStringLiteral("view write"),
       [](World& w, const QString&, Plant, const auto& plantNow) {
         cad::CadCanvas k;
         k.SelectWorkSlot(1);
         k.UseTable(w.pelto);
         k.HideLayer(QStringLiteral("LOHKOT"));
         k.HideLayer(QStringLiteral("VIIVAT"));
         if (!plantNow()) return 9;
         k.UseTable({});
         k.CloseCanvas();
         return 0;
       }},
      {QStringLiteral("whole write"),
       [](World& w, const QString&, Plant, const auto& plantNow) {
         cad::CadCanvas k;
         cad::Transaction t(k);
         k.SelectWorkSlot(1);
         k.UseTable(w.pelto);
         k.SetCurrentLayer(QStringLiteral("0"));
         k.AddText(QStringLiteral("T1"), 1, 1, QString(), 2, 1, 0, QStringLiteral("Uusi"));
         if (!plantNow()) return 9;
         k.UseTable({});
         t.commit();
         return 0;
       }},
      {QStringLiteral("map backup"),
       [](World& w, const QString&, Plant, const auto&) {
         inTheMapDialog({}, [](frmUusiKartta& d) { d.cmdKopioi_Click(); });
         return told(w);
       }},
      {QStringLiteral("map restore"),
       [](World& w, const QString&, Plant, const auto&) {
         inTheMapDialog(w.varmuus + QStringLiteral("/pelto.dbf"),
                        [](frmUusiKartta& d) { d.cmdPalauta_Click(); });
         return 0;
       }},
      // As the map window opens the map, then a new figure takes a key.
      {QStringLiteral("key given"),
       [](World& w, const QString&, Plant, const auto&) {
         KansioMuistaaKartan(w.pelto);
         cad::CadCanvas k;
         if (!AvaaKarttataulu(w.pelto, 1, k)) return told(w);
         UusiMonikulmionAvain(k);
         k.UseTable({});
         return 0;
       }},
      {QStringLiteral("start"),
       [](World& w, const QString& planted, Plant p, const auto&) {
         std::unique_ptr<Ohjelma> o;
         return start(w, planted, p, o);
       }},
      // A plan put on the recent list, the main window closed.
      {QStringLiteral("start to end"),
       [](World& w, const QString& planted, Plant p, const auto&) {
         std::unique_ptr<Ohjelma> o;
         if (const int syy = start(w, planted, p, o); syy || !o) return syy;
         LisaaTiedostolistalle(w.ulkona.filePath(QStringLiteral("tila.s90")));
         o->close();
         return 0;
       }},
      // The plant made while the main window runs.
      {QStringLiteral("end"),
       [](World& w, const QString&, Plant p, const auto& plantNow) {
         std::unique_ptr<Ohjelma> o;
         if (const int syy = start(w, QString(), p, o); syy || !o) return syy;
         if (!plantNow()) return 9;
         LisaaTiedostolistalle(w.ulkona.filePath(QStringLiteral("tila.s90")));
         o->close();
         return 0;
       }},
      {QStringLiteral("supplier"),
       [](World&, const QString&, Plant, const auto&) {
         tMyyjanTiedot myyja;
         LueMyyjanTiedot(myyja);
         return 0;
       }},
      {QStringLiteral("varieties"),
       [](World& w, const QString&, Plant, const auto&) {
         LueLajiketiedosto(w.ohjelma.file(QStringLiteral("lajike.lke")));
         return 0;
       }},
      {QStringLiteral("lab file"),
       [](World& w, const QString&, Plant, const auto&) {
         tAnaltul t;
         QString syy;
         LueAnaltulTiedostosta(w.ohjelma.file(QStringLiteral("analtul.dat")), t, syy);
         return 0;
       }},
      // The fertilizers' list read from the program's own database.
      {QStringLiteral("fertilizer catalogue"),
       [](World&, const QString&, Plant, const auto&) {
         LataaLannoitteet();
         return 0;
       }},
      {QStringLiteral("fertilizer source"),
       [](World& w, const QString&, Plant, const auto&) {
         std::vector<tLannoite> lannoitteet;
         LueLannoitteet(w.ohjelma.file(QStringLiteral("lahde.s90")), lannoitteet);
         return 0;
       }},
      // A report run to a PDF: any answer is one, the run never throws.
      {QStringLiteral("print"),
       [](World& w, const QString&, Plant, const auto&) {
         report::Job tyo;
         tyo.dataFile = w.suunnitelma;
         tyo.templatePath = w.ohjelma.file(QStringLiteral("viljR90.rpt"));
         tyo.destination = report::Destination::PdfFile;
         tyo.pdfFile = w.ohjelma.file(QStringLiteral("tuloste.pdf"));
         tyo.run();
         return 0;
       }},
      // A page with a picture, laid out so that the picture is asked for.
      {QStringLiteral("help"),
       [](World& w, const QString&, Plant, const auto&) {
         ui::HelpWindow ikkuna;
         ikkuna.showContext(w.ohjelma.file(QStringLiteral("help")), 3020);
         ikkuna.show();
         ikkuna.findChild<QTextBrowser*>()->document()->size();
         QApplication::processEvents();
         return 0;
       }},
      // A context without a page of its own: the general page instead.
      {QStringLiteral("help without its page"),
       [](World& w, const QString&, Plant, const auto&) {
         ui::HelpWindow ikkuna;
         ikkuna.showContext(w.ohjelma.file(QStringLiteral("help")), 4040);
         ikkuna.show();
         QApplication::processEvents();
         return 0;
       }},
      {QStringLiteral("roll-over copies"),
       [](World& w, const QString&, Plant, const auto&) {
         KopioiTaustakuva(w.vanha.path());
         KopioiLajiketietokanta(w.vanha.path());
         return 0;
       }},
      // Last year's plan rolled over into a new one.
      {QStringLiteral("roll-over"),
       [](World& w, const QString&, Plant, const auto&) {
         tValintaikkunat& k = valintaikkunat();
         k.siirretaankoKartanLiitokset = [] { return std::int16_t(1); };
         k.kysyVuosi = [] { return QStringLiteral("2026"); };
         k.kysyHistoriasiirrot = [] { return tHistoriavalinnat{}; };
         k.naytaVaroitus = [] {};
         QString nimi, vuosi;
         TeeSeuraavanVuodenSuunnitelma(w.vanha.filePath(QStringLiteral("Koti.s90")),
                                       w.ohjelma.file(QStringLiteral("uusi.s90")), false, nimi,
                                       vuosi);
         return 0;
       }},
      // The same, the older plan planted while one of its questions is up:
      // the map's links, the new year, the history that goes along.
      {QStringLiteral("roll-over links question"),
       [](World& w, const QString&, Plant, const auto& plantNow) {
         return rollOverAsking(w, 0, plantNow);
       }},
      {QStringLiteral("roll-over year question"),
       [](World& w, const QString&, Plant, const auto& plantNow) {
         return rollOverAsking(w, 1, plantNow);
       }},
      {QStringLiteral("roll-over history question"),
       [](World& w, const QString&, Plant, const auto& plantNow) {
         return rollOverAsking(w, 2, plantNow);
       }},
      // A plan's links read without the removals waiting for it; one made
      // to wait, then taken by a store of the plan's links (of a copy, so
      // that the world's plan stays as it was).
      {QStringLiteral("waiting links"),
       [](World& w, const QString&, Plant, const auto&) {
         QTemporaryDir kansio;
         const QString kopio = kansio.filePath(QStringLiteral("Koti.s90"));
         if (!QFile::copy(w.suunnitelma, kopio)) return 10;
         colKartanAvaimet l;
         LueSuunnitelmanKartanAvaimet(kopio, l, false);
         OdotaKartanPudotusta(kopio, {w.pelto + QStringLiteral(".dbf"), {}, true});
         if (!OdottavatkoKartanAvaimet(kopio)) return 10;
         return TallennaOdottavatKartanAvaimet(kopio) && !OdottavatkoKartanAvaimet(kopio) ? 0 : 10;
       }},
      // As the map asks for its background picture before it shows it.
      {QStringLiteral("map background"),
       [](World& w, const QString&, Plant, const auto&) {
         const QString kuva = w.pelto + QStringLiteral(".bmp");
         cad::CadCanvas k;
         double leveys = 0, korkeus = 0;
         LueKuvanVarisyvyys(kuva, true);
         OnkoKuvaLadattavissa(k, kuva);
         LueKuvanMitat(kuva, true, leveys, korkeus);
         return 0;
       }},
  };
  return r;
}

// One route driven in a child with a deadline, under a bound on memory:
// its answer, or why it failed.
int drive(World& w, const QString& reitti, const QString& nimi, Plant p,
          const std::function<bool()>& plantNow) {
  const Route& route = routes().at(reitti);
  // Routes that still answer a database another program put in place in
  // the disk error's frame (its number and SQLite's words): each is to
  // name the file in words as the roll-over does.
  static const QStringList kDiskFrameYet{QStringLiteral("plan backup"), QStringLiteral("start"),
                                         QStringLiteral("fertilizer source"),
                                         QStringLiteral("fertilizer catalogue")};
  const bool diskFrame = !kDiskFrameYet.contains(reitti);
  // Room to read a planted 1 GiB file whole, so that the read count, not a
  // failed allocation, shows a read past the bound.
  const long muisti = p == Plant::Huge ? long(3) << 30 : long(768) << 20;
  return test::runWithAddressSpaceLimit(muisti, [&] {
    ::alarm(30);
    w.viestit.clear();
    const qint64 luettuAlussa = test::bytesRead();
    int vastaus = 0;
    try {
      vastaus = route(w, nimi, p, plantNow);
    } catch (const Error& e) {
      // Nothing the window would catch: the user sees it as whatever
      // frame it reaches.
      std::fprintf(stderr, "thrown past the window: %s\n", qPrintable(e.description()));
      return 8;
    }
    // The disk error's frame with its number is no word on a file another
    // program put there either: no disk here is full or failing.
    for (const QString& t : w.viestit.texts())
      if (t.startsWith(QStringLiteral("Virhe ohjelman toiminnassa")) ||
          (diskFrame && t.startsWith(QStringLiteral("Levyvirhe.")) &&
           t.contains(QStringLiteral("Virhe nro.")))) {
        std::fprintf(stderr, "told as a program error: %s\n", qPrintable(t));
        return 7;
      }
    if (test::bytesRead() - luettuAlussa > (qint64(64) << 20)) return 5;
    return vastaus;
  });
}

constexpr const char* kCodes =
    "-1: waited past its deadline or killed; 101: read without end; 4: no box named "
    "the settings; 5: read past its bound; 6: refused without a word; "
    "7: told in a program error's or the disk error's frame; 8: thrown past the window; 9: could "
    "not plant; 10: a waiting removal not taken back";

// A row as the table gives it, each case in a child with a deadline: the
// files no route may touch stay as they were, byte for byte and file for
// file; nothing is made where a link to nothing points; nothing is told in a
// program error's frame. At each name first the control, a plain file (the
// name's own bytes anew) or, at a folder's name, none: every route must reach
// it (open, read, write, replace, remove or make it), or the row names a
// route that never meets its file. After any other plant the name holds the
// program's own file, none, or the plant left as it was; a folder's name
// holds the plant as it was. A route the row names as following links may
// write where a link planted there ends.
void checkRow(const TableRow& row) {
  ASSERT_TRUE(row.fault.isEmpty()) << row.fault.toStdString();
  if (!row.inside.isEmpty()) {
    // Planted where the file that holds it is.
    bool planted = false;
    for (const TableRow& r : tableRows()) {
      planted = planted || r.names.contains(row.inside);
      for (const TableRow& m : r.more) planted = planted || m.names.contains(row.inside);
    }
    EXPECT_TRUE(planted) << "no row plants at `" << row.inside.toStdString() << "`";
    return;
  }
  for (const QString& r : row.routes + row.followedBy)
    ASSERT_TRUE(routes().count(r)) << "the test knows no route \"" << r.toStdString() << "\"";
  World w;
  if (row.nowhere) {
    // Nothing of the row's own to plant: each route driven as far as it
    // goes, on the world as it stands.
    for (const QString& reitti : row.routes) {
      SCOPED_TRACE(reitti.toStdString());
      w.putBack();
      std::map<QString, std::string> ennen;
      for (const QString& f : w.others()) ennen[f] = at(f);
      EXPECT_EQ(drive(w, reitti, QString(), Plant::Control, [] { return true; }), 0) << kCodes;
      for (const QString& f : w.others()) EXPECT_EQ(at(f), ennen[f]) << f.toStdString();
    }
    w.putBack();
    return;
  }
  for (const QString& n : row.names) {
    const bool kansio = n.endsWith(QLatin1Char('/'));
    const bool vapaa = n.endsWith(QLatin1Char('?'));
    const QString nimi = w.resolve(kansio || vapaa ? n.chopped(1) : n);
    ASSERT_FALSE(nimi.isEmpty()) << "the test knows no place `" << n.toStdString() << "`";
    ASSERT_TRUE(QFileInfo(QFileInfo(nimi).path()).isDir()) << nimi.toStdString();
    if (kansio)
      w.keepFolder(nimi);
    else if (vapaa)
      w.keepFree(nimi);
    else
      w.keep(nimi);
  }

  for (const QString& n : row.names) {
    const bool kansio = n.endsWith(QLatin1Char('/'));
    const bool vapaa = n.endsWith(QLatin1Char('?'));
    const QString nimi = w.resolve(kansio || vapaa ? n.chopped(1) : n);
    std::vector<Plant> plants =
        kansio ? std::vector<Plant>(std::begin(kEveryFolder), std::end(kEveryFolder))
               : std::vector<Plant>(std::begin(kEveryName), std::end(kEveryName));
    plants.insert(plants.end(), row.also.begin(), row.also.end());
    for (const Plant p : plants) {
      for (const QString& reitti : row.routes) {
        SCOPED_TRACE(n.toStdString() + ", " + kPlantNames[int(p)] + ", " + reitti.toStdString());
        w.putBack();
        // A write is planted for while the map is open, the end for while the
        // main window runs, the roll-over's plan while its question is up;
        // anything else before.
        const bool avoinna = reitti == QLatin1String("view write") ||
                             reitti == QLatin1String("whole write") ||
                             reitti == QLatin1String("end") ||
                             (reitti.startsWith(QLatin1String("roll-over ")) &&
                              reitti.endsWith(QLatin1String(" question")));
        if (!avoinna) {
          ASSERT_TRUE(w.plant(nimi, p));
        }
        const bool seuraa = row.followedBy.contains(reitti);
        std::map<QString, std::string> ennen;
        for (const QString& f : w.others()) ennen[f] = at(f);
        Watch watch(nimi);
        const int koodi = drive(w, reitti, nimi, p, [&] {
          const bool planted = !avoinna || w.plant(nimi, p);
          watch.met();  // the plant's own making is no reach
          return planted;
        });
        const bool met = watch.met();
        EXPECT_EQ(koodi, 0) << kCodes;
        for (const QString& f : w.others()) {
          if (f != nimi && (!seuraa || f != w.target(p))) {
            EXPECT_EQ(at(f), ennen[f]) << f.toStdString();
          }
        }
        const std::string nyt = at(nimi, !kansio);
        if (p == Plant::Control) {
          EXPECT_TRUE(met) << "the route \"" << reitti.toStdString() << "\" never reached `"
                           << n.toStdString() << "`: it neither read, wrote, replaced, removed "
                           << "nor made what stood there";
          if (kansio) {
            EXPECT_EQ(nyt.rfind("folder", 0), 0u) << nyt;
          } else if (vapaa) {
            EXPECT_EQ(nyt.rfind("file ", 0), 0u) << "the route made nothing at its free name";
          }
        } else if (kansio) {
          EXPECT_EQ(nyt, w.described(p));
        }
        EXPECT_TRUE(nyt == "missing" || nyt.rfind("file ", 0) == 0 || nyt == w.described(p) ||
                    kansio)
            << nyt;
      }
    }
  }
  w.putBack();
  for (const TableRow& m : row.more) checkRow(m);
}

class PlantedNames : public ::testing::TestWithParam<TableRow> {};

}  // namespace

TEST_P(PlantedNames, NothingIsWrittenThroughWaitedOnOrReadWithoutEnd) {
  checkRow(GetParam());
}

// The check itself, on a copy of the table with one row more: a route that
// never opens the row's file fails it, however well it leaves every plant.
TEST(FileTable, ARowWhoseRouteNeverReachesItsFileFails) {
  const std::vector<TableRow> rows = tableRowsOf(
      QStringLiteral("| file | who | seen | planted | tests |\n"
                     "|---|---|---|---|---|\n"
                     "| a review note | nobody | never | read by no route | **planted** at "
                     "`<farm>/review-d.txt` **by** map open |\n"));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NONFATAL_FAILURE(checkRow(rows.front()), "never reached `<farm>/review-d.txt`");
}

INSTANTIATE_TEST_SUITE_P(FileTable, PlantedNames, ::testing::ValuesIn(tableRows()),
                         [](const ::testing::TestParamInfo<TableRow>& info) {
                           QString name = info.param.title;
                           name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")),
                                        QStringLiteral("_"));
                           name = name.left(40);
                           while (name.startsWith(QLatin1Char('_'))) name.remove(0, 1);
                           while (name.endsWith(QLatin1Char('_'))) name.chop(1);
                           return QStringLiteral("%1_%2")
                               .arg(info.index, 2, 10, QLatin1Char('0'))
                               .arg(name)
                               .toStdString();
                         });

// The backup folder is the user's to choose: a file at its name, or a folder
// this user may not write to, is told in words naming it, never as the
// program's own fault, and nothing is written there.
TEST(Varmuuskopiokansio, AFileOrAReadOnlyFolderThereIsToldInWords) {
  test::TempProgramFolder ohjelma;
  test::giveToOrdinaryUser(ohjelma.path());
  asetaOhjelmakansio(gOhjelmanAsetukset, ohjelma.path());
  const QString tila = HaeKarttojenJuurikansio() + QStringLiteral("/tila1");
  ASSERT_TRUE(QDir().mkpath(tila));
  cad::CadCanvas c;
  LuoKarttatietokanta(c, QStringLiteral("pelto.dbf"), tila);
  test::TempPlan suunnitelma;
  const QString kansio = ohjelma.file(QStringLiteral("kopiot"));
  gOhjelmanAsetukset.sVarmuuskopioKansio = kansio + QLatin1Char('/');
  const struct {
    const char* what;
    std::function<void()> make;
    QString told;
  } kinds[] = {
      {"a file at its name", [&] { test::writeFile(kansio, "ei kansio\n"); },
       QStringLiteral("Varmuuskopiokansion paikalla '%1' on tiedosto eikä kansio.")},
      {"a folder only its owner may write to",
       [&] {
         ASSERT_TRUE(QDir().mkpath(kansio));
         ASSERT_TRUE(QFile::setPermissions(
             kansio, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
       },
       QStringLiteral("Varmuuskopiokansioon '%1' ei voi kirjoittaa: kansio on kirjoitussuojattu.")},
  };
  const struct {
    const char* what;
    std::function<void()> run;
  } backups[] = {
      {"the plan's backup", [&] { frmTiedostot::TeeVarmuuskopio(suunnitelma.path()); }},
      {"the map's backup",
       [] { inTheMapDialog({}, [](frmUusiKartta& d) { d.cmdKopioi_Click(); }); }},
  };
  for (const auto& kind : kinds)
    for (const auto& backup : backups) {
      SCOPED_TRACE(std::string(kind.what) + ", " + backup.what);
      clear(kansio);
      kind.make();
      const std::string ennen = at(kansio);
      const int koodi = test::runAsOrdinaryUser([&] {
        ::alarm(20);
        test::MessageScript viestit;
        viestit.acceptAll();
        // A backup that goes on to ask for its name is not told why it cannot be made.
        test::onNextModal([](QWidget* d) { test::reject(d); });
        backup.run();
        const QStringList tekstit = viestit.texts();
        if (tekstit.isEmpty() || !tekstit.back().startsWith(kind.told.arg(kansio))) {
          std::fprintf(stderr, "told: %s\n", qPrintable(tekstit.join(QLatin1Char('\n'))));
          return 1;
        }
        return viestit.shown().back().icon == ui::Icon::Warning ? 0 : 2;
      });
      EXPECT_EQ(koodi, 0) << "-1: waited; 1: not told in these words; 2: not as a warning";
      EXPECT_EQ(at(kansio), ennen);
    }
  clear(kansio);
}
