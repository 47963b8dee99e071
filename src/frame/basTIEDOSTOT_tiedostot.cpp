// SPDX-License-Identifier: MIT
#include "frame/basTIEDOSTOT_tiedostot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <cerrno>

#include "plandb/basTIEDOSTOT.h"
#include "platform/DiskSteps.h"
#include "platform/Error.h"
#include "platform/GuardedRead.h"
#include "platform/SameFile.h"
#include "platform/TempFile.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"

namespace ralvo {
namespace {

// The runtime's file error of an errno, and its description.
int runtimeNumber(int err) {
  // A used-up quota and the file size limit count as a full disk, so EDQUOT gives 61 and the text
  // "Levy täynnä". An errno not listed becomes 57. Number 53 does not come from here:
  // copyFileBytesInto sets it itself when the source is missing.
  switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return 61;
    case EACCES:
    case EPERM:
    case EROFS:
      return 70;
    case EISDIR:
      return 75;
    case ENOENT:
    case ENOTDIR:
      return 76;
    default:
      return 57;
  }
}

// 57 has no case of its own and gets the default text. So would 71, which is why MuodostaPolku
// writes the text of that one itself.
QString runtimeDescription(int number) {
  switch (number) {
    case 53:
      return QStringLiteral("Tiedostoa ei löydy");
    case 61:
      return QStringLiteral("Levy täynnä");
    case 70:
      return QStringLiteral("Lupa evätty");
    case 75:
      return QStringLiteral("Polku- tai tiedostokäyttövirhe");
    case 76:
      return QStringLiteral("Polkua ei löydy");
    default:
      return QStringLiteral("Laitteen I/O-virhe");
  }
}

const QString kEiSuunnitelma =
    QStringLiteral("Lohkotietojen lukeminen levyltä ei onnistu. Tarkista tiedostonimi.");

// Answers false, so that a failing step can set the current error and leave in one return
// statement.
bool copyFailed(int number) {
  setCurrentError(number, runtimeDescription(number));
  return false;
}

}  // namespace

bool TiedostoLoytyy(const QString& polku, bool naytaViesti) {
  // An empty path never reaches stat(), so this start value makes it count as a missing file and
  // not as an unreadable drive.
  int virhe = ENOENT;
  {
    // The inner block ends the hourglass before a message box can open below.
    ui::HourglassGuard odota;
    struct stat tieto {};
    if (!polku.isEmpty() && ::stat(QFile::encodeName(polku).constData(), &tieto) == 0)
      return !S_ISDIR(tieto.st_mode);  // a folder is no file, and no message either
    // Saved inside the block, before the hourglass guard's destructor runs and could overwrite
    // errno.
    if (!polku.isEmpty()) virhe = errno;
  }
  if (naytaViesti) {
    // A medium that is gone or fails to read is the "drive not ready" of old.
    const bool asemaEiValmis = virhe == EIO || virhe == ENOMEDIUM || virhe == ENXIO;
    ui::messageBox(asemaEiValmis ? QStringLiteral("Asemaa ei voida lukea.")
                                 : QStringLiteral("Haettavaa tiedostoa ei löydy levyltä. Tiedosto "
                                                  "on poistettu tai kansio on väärä."),
                   ui::Buttons::Ok, ui::Icon::Warning);
  }
  return false;
}

bool copyFileBytesInto(const QString& lahde, files::TempFile& kohde) {
  // Only a file is copied: a pipe or a device there is not waited on.
  files::FileKind laji{};
  // Zeroed so that the failure branch can tell a system error from a refusal without one. EACCES
  // left by the open gives 70; errno still 0 means the thing there was refused for its kind and
  // gives 75.
  errno = 0;
  const int sisaan = files::openRegular(lahde, laji);
  if (sisaan < 0) {
    if (laji == files::FileKind::Missing) return copyFailed(53);
    return copyFailed(errno ? runtimeNumber(errno) : 75);
  }
  // Closes the source on every return below, the failing ones included.
  const auto suljeLahde = qScopeGuard([&] { ::close(sisaan); });
  struct stat lahdeTieto {};
  // Asked of the open descriptor and not of the path, so the permissions belong to the same file
  // as the bytes, even if the name is given to another file meanwhile.
  if (::fstat(sisaan, &lahdeTieto) != 0) return copyFailed(runtimeNumber(errno));
  // The temporary file was made by the caller, but its error is looked at only once the source is
  // open. When both the source and the target folder are missing, the answer is therefore 53 and
  // not 76.
  if (kohde.error()) return copyFailed(runtimeNumber(kohde.error()));
  if (const int virhe = kohde.copyFrom(sisaan)) return copyFailed(runtimeNumber(virhe));
  // The source's permissions, and always the owner's read and write: a plan
  // made from a read-only template must be writable.
  const mode_t oikeudet = (lahdeTieto.st_mode & 0777) | S_IRUSR | S_IWUSR;
  // A source of mode 0444 gives 0444 | 0600 = 0644, and 0555 gives 0755. The mask 0777 drops the
  // set-user-id, set-group-id and sticky bits.
  if (const int virhe = kohde.setMode(oikeudet)) return copyFailed(runtimeNumber(virhe));
  // Synced before the caller renames it, so that the final name does not come to stand for bytes
  // that have not reached the disk.
  if (const int virhe = kohde.sync()) return copyFailed(runtimeNumber(virhe));
  return true;
}

// Fills a temporary file, then lets db::replaceFile move it over the target. Until that succeeds
// the target is not touched, and the TempFile object still owns the temporary file on every
// failing return.
bool copyFileBytes(const QString& lahde, const QString& kohde, files::Links laskeutuminen) {
  const QFileInfo kohdeTieto(kohde);
  files::TempFile valiaikainen(kohdeTieto.absoluteFilePath(), laskeutuminen);
  if (!copyFileBytesInto(lahde, valiaikainen)) return false;
  // Asked of target(), the place where the copy lands, and before replaceFile is called: a folder
  // there ends as 75 with nothing replaced.
  if (QFileInfo(valiaikainen.target()).isDir()) return copyFailed(75);
  try {
    // A plan's old journal must not outlive it: the next open would apply it to the copy.
    db::replaceFile(valiaikainen.path(), kohde, laskeutuminen);
  } catch (const Error& e) {
    // replaceFile reports by throwing; here it is turned into the false and current error that the
    // other failures of this copy give.
    setCurrentError(e);
    return false;
  }
  // Told only after the rename: the temporary name no longer holds a file that the object should
  // look after.
  valiaikainen.released();
  return true;
}

QString findFileIgnoringExtensionCase(const QString& polku) {
  if (polku.isEmpty()) return {};
  const QFileInfo fi(polku);
  // The exact path wins and is returned as it was given, without reading the folder.
  if (fi.exists() && !fi.isDir()) return polku;
  const QString nimi = fi.fileName();
  const qsizetype piste = nimi.lastIndexOf(QLatin1Char('.'));
  // Without a point there is no extension whose case could differ, so only the exact path could
  // have matched.
  if (piste < 0) return {};
  // The beginning keeps its point. "A_TILA.s90" has its last point at 6 and splits into "A_TILA."
  // and "s90".
  const QStringView alku = QStringView(nimi).left(piste + 1);
  const QStringView tarkennin = QStringView(nimi).mid(piste + 1);
  const QDir kansio = fi.dir();
  // Sorted by name, so that when several files differ only in the case of the extension, the
  // choice does not hang on the order in which the disk lists them. Hidden files and system
  // entries are listed too, since they occupy a name as well.
  const QStringList tiedostot =
      kansio.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  // The beginning must match in case and only the extension may differ: for "A_TILA.s90" the file
  // "A_TILA.S90" is found, but "a_tila.S90" is not. Equal length is tested first, which rules out
  // longer names with the same beginning.
  for (const QString& t : tiedostot)
    if (t.size() == nimi.size() && t.startsWith(alku) &&
        QStringView(t).mid(piste + 1).compare(tarkennin, Qt::CaseInsensitive) == 0)
      return kansio.filePath(t);
  return {};
}

bool AsemaLuettavissa(const QString& kansio) {
  ui::HourglassGuard odota;
  const QFileInfo fi(kansio);
  // Read permission lets the folder be listed; execute permission is what lets the files in it be
  // reached, so both are needed.
  return !kansio.isEmpty() && fi.isDir() && fi.isReadable() && fi.isExecutable();
}

bool OnkoKansioTyhja(const QString& kansio) {
  const QFileInfo fi(kansio);
  // A missing folder or a plain file also gives no, so no does not mean that the folder holds
  // something.
  if (kansio.isEmpty() || !fi.isDir()) return false;
  return QDir(kansio)
      .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
      .isEmpty();
}

bool NimiKaytossa(const QString& polku) {
  // No match means that the name is free, and then no box is shown.
  if (findFileIgnoringExtensionCase(polku).isEmpty()) return false;
  ui::warning(
      QStringLiteral("Antamasi nimi (tai sen alkuosa) on jo käytössä. Muuta nimeä tai "
                     "hakemistoa"));
  return true;
}

bool TarkistaTarkennin(const QString& nimi, const QString& tarkennin) {
  if (nimi.isEmpty()) {
    ui::warning(QStringLiteral("Tarkennin puuttuu"));
    return false;
  }
  // The first point counts here, not the last as in findFileIgnoringExtensionCase. "A.B.s90" gives
  // ".B.s90", which is not ".s90", so a name with a second point is refused; so is a name without
  // one.
  const qsizetype piste = nimi.indexOf(QLatin1Char('.'));
  if (piste >= 0 && nimi.mid(piste).compare(tarkennin, Qt::CaseInsensitive) == 0) return true;
  ui::warning(QStringLiteral("Väärä tarkennin"));
  return false;
}

void JaaPolku(QString& kansio, QString& nimi, const QString& nykyinenKansio,
              const QString& kirjoitettu) {
  const qsizetype erotin = kirjoitettu.lastIndexOf(QLatin1Char('/'));
  // Without a "/" the current folder is passed on as it stands, not cleaned or made absolute.
  if (erotin < 0) {
    kansio = nykyinenKansio;
    nimi = kirjoitettu;
    return;
  }
  // A text that ends in "/" leaves the name empty, which TarkistaTarkennin then tells as a missing
  // extension.
  nimi = kirjoitettu.mid(erotin + 1);
  // For "/x.s90" the text before the separator is empty and would mean the current folder, so the
  // root is named outright.
  const QString osa = erotin == 0 ? QStringLiteral("/") : kirjoitettu.left(erotin);
  // An absolute folder stays itself and a relative one is joined to the current folder, with the
  // dots then resolved. "../b/x.s90" typed in "/a/c" gives the folder "/a/b" and the name "x.s90".
  kansio = QDir::cleanPath(QDir(nykyinenKansio).absoluteFilePath(osa));
}

QString MuodostaPolku(const QString& kirjoitettu, const QString& nykyinenKansio,
                      const QString& tarkennin) {
  QString kansio, nimi;
  JaaPolku(kansio, nimi, nykyinenKansio, kirjoitettu);
  // The folder is tested anew on each round, so a medium put back between two boxes is accepted.
  // The loop ends when the folder can be used or the user gives up.
  while (!AsemaLuettavissa(kansio)) {
    // A missing folder is a wrong path; an unreadable one may come back (Retry).
    if (QFileInfo(kansio).isDir())
      setCurrentError(71, QStringLiteral("Levyasema ei ole valmis"));
    else
      setCurrentError(76, runtimeDescription(76));
    // 1 is the Retry answer; anything else gives up with an empty path, and the name is not
    // checked.
    if (NaytaTiedostovirhe() != 1) return {};
  }
  // The extension goes before the name rules, so "tila.txt" is told as a wrong extension even when
  // its beginning breaks a rule too.
  if (!TarkistaTarkennin(nimi, tarkennin)) return {};
  if (!TarkistaTiedostonimi(nimi)) return {};
  return QDir(kansio).filePath(nimi);
}

bool TarkistaTiedostonimi(const QString& nimi) {
  // Split at the first point: in "A.B.s90" the beginning is "A" and the extension "B.s90". Without
  // a point the whole name is the beginning.
  const qsizetype piste = nimi.indexOf(QLatin1Char('.'));
  const QString alku = piste < 0 ? nimi : nimi.left(piste);
  const QString tarkennin = piste < 0 ? QString() : nimi.mid(piste + 1);
  const auto hylkaa = [](const QString& teksti) {
    ui::warning(teksti);
    return false;
  };
  // Thirty characters still pass, and with ".s90" they make 34, just inside the limit on the whole
  // name.
  if (alku.size() > 30)
    return hylkaa(QStringLiteral("Tiedostonimen alkuosassa saa olla enintään ") +
                  QStringLiteral("30") + QStringLiteral(" kirjainta. "));
  if (alku.isEmpty()) return hylkaa(QStringLiteral("Tiedostonimen alkuosa puuttuu. "));
  // "A.s90" with its five characters is the shortest kind of plan name that passes.
  if (nimi.size() <= 4) return hylkaa(QStringLiteral("Tiedostonimi on liian lyhyt."));
  // With at most 30 characters before the point, 35 is reached only when the extension has four or
  // more.
  if (nimi.size() >= 35) return hylkaa(QStringLiteral("Tiedostonimi on liian pitkä."));
  for (const QChar c : alku) {
    // Compared as a capital, so small letters pass with their capitals; ä and ö are let through by
    // the code points 0x00C4 and 0x00D6.
    const QChar u = c.toUpper();
    const bool sallittu = (u >= QLatin1Char('0') && u <= QLatin1Char('9')) ||
                          (u >= QLatin1Char('A') && u <= QLatin1Char('Z')) || u == QChar(0x00C4) ||
                          u == QChar(0x00D6) || u == QLatin1Char('_') || u == QLatin1Char('~') ||
                          u == QLatin1Char(' ');
    if (!sallittu)
      return hylkaa(QStringLiteral(
          "Tiedostonimessä sallitaan vain aakkosmerkkejä, numeroita ja välilyönti."));
  }
  // A second point lands in the extension and is refused here, as it is no letter or digit.
  for (const QChar c : tarkennin) {
    const QChar u = c.toUpper();
    if (!(u >= QLatin1Char('0') && u <= QLatin1Char('9')) &&
        !(u >= QLatin1Char('A') && u <= QLatin1Char('Y')))
      return hylkaa(QStringLiteral("Tiedostonimessä sallitaan vain aakkosmerkkejä ja numeroita."));
  }
  return true;
}

bool TarkistaSuunnitelmatiedosto(const QString& polku, bool nimea) {
  // A file this user may not write is read where it stands (SQLite opens it
  // read-only), so the check needs no temporary folder. Its connection is not
  // kept: after the open's own write bit it would still be read-only.
  const QFileInfo fi(polku);
  // isFile() keeps a missing file from counting as read-only: it is not writable either.
  const bool vainLuettava = fi.isFile() && !fi.isWritable();
  // Declared before the Database of the try block and therefore run after that object is gone,
  // when its connection is no longer in use.
  const auto sulje = qScopeGuard([&] {
    if (vainLuettava) db::closeIdleConnections();
  });
  try {
    db::Database tietokanta(polku);
    // Opening the table is the whole test: a file that is no database, or one without VILJA,
    // throws and ends in the catch below.
    tietokanta.openTable(QStringLiteral("VILJA")).close();
    return true;
  } catch (const Error& e) {
    setCurrentError(e);
    // A damaged plan is no wrong file name: the user needs its backup.
    if (IlmoitaVioittunutSuunnitelma(e, polku)) return false;
    if (nimea)
      IlmoitaEiSuunnitelmaa(polku);
    else
      ui::warning(kEiSuunnitelma);
    return false;
  }
}

bool OnkoSuunnitelmatiedosto(const QString& polku) {
  // The name is tested first, so a file with another extension is not opened at all.
  if (!polku.endsWith(QStringLiteral(".s90"), Qt::CaseInsensitive)) {
    ui::warning(kEiSuunnitelma);
    return false;
  }
  return TarkistaSuunnitelmatiedosto(polku);
}

bool SuunnitelmaAvoinna(const QString& polku, bool naytaViesti) {
  // A lock held by this program answers straight away. Otherwise checkPlanLock is asked, and it
  // tells of a holder by throwing, not by its return.
  bool auki = db::planLockHeld(polku);
  if (!auki) {
    try {
      db::checkPlanLock(polku);
    } catch (const Error&) {
      auki = true;  // held elsewhere, or its lock cannot be read: not safe to touch
    }
  }
  if (auki && naytaViesti)
    ui::warning(QStringLiteral(
        "Suunnitelma on avoinna. Sulje se ennen kuin korjaat, poistat tai korvaat sen."));
  return auki;
}

namespace {

// When a file was last changed, as the question names it.
QString muutettu(const QString& polku) {
  const QFileInfo fi(polku);
  // Both values go in through one arg() call, so a "%2" that happens to stand in the path is not
  // taken as the place of the date.
  return QStringLiteral("'%1', muutettu %2")
      .arg(QDir::toNativeSeparators(polku),
           fi.lastModified().toString(QStringLiteral("d.M.yyyy H:mm:ss")));
}

}  // namespace

bool VahvistaPaalleTallennus(const QString& polku, const QString& lahde) {
  const QFileInfo fi(polku);
  // exists() follows a link, so a link whose end is missing looks absent although its name is
  // taken. isSymLink() catches that case and the question is asked.
  if (!fi.exists() && !fi.isSymLink()) return true;
  QString teksti = QStringLiteral("Tiedosto on jo olemassa. Tallenna päälle?");
  // Which of the two is newer is the user's to weigh: an earlier backup may
  // be the only good copy.
  if (!lahde.isEmpty())
    teksti += QStringLiteral("\n\nOlemassa oleva tiedosto: ") + muutettu(polku) +
              QStringLiteral(".\nKopioitava tiedosto: ") + muutettu(lahde) + QLatin1Char('.');
  return ui::askYes(teksti, ui::Ask(ui::Icon::Warning).defaultNo());
}

bool VioittunutTietokanta(const QString& polku) {
  // A file that is no database at all is not a damaged one and gives no.
  if (!db::beginsAsDatabase(polku)) return false;
  try {
    // A non-empty result is the list of what is wrong.
    return !db::repairDatabase(polku).isEmpty();
  } catch (const Error& e) {
    // Only an error that says corrupt counts as damage. A file that fails for another reason, such
    // as a denied permission, gives no, so no is not a proof that the plan is whole.
    return e.number() == db::kCorrupt;
  }
}

bool samaTiedosto(const QString& a, const QString& b) {
  return files::sameFile(a, b);
}

void kopioiTiedostoTaiKanta(const QString& lahde, const QString& kohde,
                            files::Links laskeutuminen) {
  if (db::beginsAsDatabase(lahde)) {
    db::backupDatabase(lahde, kohde, laskeutuminen);
    return;
  }
  // The byte copy reports by its return and the current error, the database copy by throwing. This
  // makes one way of failing out of the two, so callers need only a catch.
  if (!copyFileBytes(lahde, kohde, laskeutuminen))
    throw Error(currentError().number, currentError().description);
}

namespace {

// Whether the path can be written; when not, the current error 70 names it
// (`mika`: "Kansioon" or "Tiedostoon", `miksi` what it is) and what to do.
// access() rather than the mode bits: a read-only disk refuses root too.
bool kirjoitettava(const QString& polku, const char* mika, const char* miksi,
                   const QString& mitaTehda) {
  if (::access(QFile::encodeName(polku).constData(), W_OK) == 0) return true;
  setCurrentError(
      70,
      QStringLiteral("%1 '%2' ei voi kirjoittaa: %3. %4")
          .arg(QString::fromUtf8(mika), QDir::toNativeSeparators(polku), QString::fromUtf8(miksi),
               mitaTehda.isEmpty() ? QStringLiteral("Kopioi suunnitelma kansioon, johon voit "
                                                    "kirjoittaa, ja avaa se sieltä")
                                   : mitaTehda));
  return false;
}

}  // namespace

bool KansioonVoiKirjoittaa(const QString& polku, const QString& mitaTehda) {
  const QFileInfo fi(polku);
  return !fi.isFile() ||
         kirjoitettava(fi.absolutePath(), "Kansioon", "kansio on kirjoitussuojattu", mitaTehda);
}

bool SuunnitelmaanVoiKirjoittaa(const QString& polku) {
  const QFileInfo fi(polku);
  // The folder goes first: when both it and the file are write-protected, the error names the
  // folder.
  return KansioonVoiKirjoittaa(polku) &&
         (!fi.isFile() ||
          kirjoitettava(fi.absoluteFilePath(), "Tiedostoon", "tiedosto on kirjoitussuojattu", {}));
}

bool VarmuuskopiokansioKaytettavissa(const QString& kansio) {
  const QString nimi = QDir::toNativeSeparators(QDir::cleanPath(kansio));
  // Without its trailing "/": a file there is looked at as the file it is.
  const QFileInfo fi(QDir::cleanPath(kansio));
  // Looked at before mkpath, which would fail here as well but leave only the vaguer message that
  // the folder cannot be made.
  if (fi.exists() && !fi.isDir()) {
    ui::warning(QStringLiteral("Varmuuskopiokansion paikalla '%1' on tiedosto eikä kansio. "
                               "Siirrä se pois, niin varmuuskopion voi tehdä.")
                    .arg(nimi));
    return false;
  }
  // mkpath also makes missing parent folders and answers yes for a folder that exists, so that
  // case needs no test of its own.
  if (!QDir().mkpath(kansio)) {
    ui::warning(QStringLiteral("Varmuuskopiokansiota '%1' ei voida luoda.").arg(nimi));
    return false;
  }
  // Creating a file in a folder needs both its write and its search permission.
  if (::access(QFile::encodeName(kansio).constData(), W_OK | X_OK) != 0) {
    ui::warning(
        QStringLiteral("Varmuuskopiokansioon '%1' ei voi kirjoittaa: kansio on kirjoitussuojattu.")
            .arg(nimi));
    return false;
  }
  return true;
}

namespace {

// A failed copy told: a full disk in words, anything else in the disk-error box.
void kopioEpaonnistui(const Error& e) {
  // NaytaLevyvirhe takes no argument, so the error is made the current one first.
  setCurrentError(e);
  // The byte copy gives a full disk as 61, the database copy as db::kDiskFull; both get the same
  // words.
  if (e.number() == 61 || e.number() == db::kDiskFull)
    ui::warning(QStringLiteral("Ei voida tallentaa. Levy on täysi."));
  else
    NaytaLevyvirhe();
}

}  // namespace

bool KopioiTiedosto(const QString& lahde, const QString& kohde) {
  // The copy lands at its own name, so only the source's own file there is
  // the source; a link there is replaced whatever it ends at.
  const QString oma = files::landingOf(kohde, files::Links::Name).path;
  struct stat l {
  }, k{};
  // The source is followed through links but the target's name is not. A hard link to the source
  // shares its device and inode and is refused; a symbolic link to it has an inode of its own, so
  // the copy goes on and replaces the link. A free name makes lstat() fail and also goes on.
  if (::stat(QFile::encodeName(lahde).constData(), &l) == 0 &&
      ::lstat(QFile::encodeName(oma).constData(), &k) == 0 && l.st_dev == k.st_dev &&
      l.st_ino == k.st_ino) {
    ui::warning(QStringLiteral("Kopiota ei tehty: '%1' on kopioitava tiedosto itse. Valitse "
                               "toinen nimi tai kansio.")
                    .arg(QDir::toNativeSeparators(kohde)));
    return false;
  }
  try {
    // Lives inside the try block, so that it is gone before the catch shows its box.
    ui::HourglassGuard odota;
    kopioiTiedostoTaiKanta(lahde, kohde, files::Links::Name);
    return true;
  } catch (const Error& e) {
    kopioEpaonnistui(e);
    return false;
  }
}

QString KopioiOmalleNimelle(const QString& lahde, const QString& kohde, const QString& liite) {
  const QFileInfo fi(kohde);
  // Kept together with its point, so that a target without an extension does not get a point at
  // its end.
  const QString tarkennin = fi.suffix().isEmpty() ? QString() : QLatin1Char('.') + fi.suffix();
  // For "TILA.s90" and the addition "vioittunut", 1 gives "TILA vioittunut.s90" and 2 gives "TILA
  // vioittunut 2.s90".
  const auto nimi = [&](int n) {
    return fi.dir().filePath(fi.completeBaseName() + QLatin1Char(' ') + liite +
                             (n > 1 ? QStringLiteral(" %1").arg(n) : QString()) + tarkennin);
  };
  constexpr int kNimia = 99;
  QString kopio;
  try {
    ui::HourglassGuard odota;
    kopio = db::backupDatabaseToFreeName(lahde, nimi, kNimia);
  } catch (const Error& e) {
    kopioEpaonnistui(e);
    return {};
  }
  // Empty without a throw means that names 1 to 99 are all taken; other failures have left through
  // the catch with their own box.
  if (kopio.isEmpty())
    ui::warning(QStringLiteral("Varmuuskopiota ei tehty: kansiossa '%1' on jo jokainen sen "
                               "nimistä '%2', '%3' … '%4'. Siirrä tai poista niistä ne, joita et "
                               "tarvitse, niin varmuuskopion voi tehdä.")
                    .arg(QDir::toNativeSeparators(fi.absolutePath()), QFileInfo(nimi(1)).fileName(),
                         QFileInfo(nimi(2)).fileName(), QFileInfo(nimi(kNimia)).fileName()));
  return kopio;
}

QString KopioiVioittunut(const QString& lahde, const QString& kohde) {
  const QString nimi = KopioiOmalleNimelle(lahde, kohde, QStringLiteral("vioittunut"));
  // KopioiOmalleNimelle has already told why, so no second box follows.
  if (nimi.isEmpty()) return {};
  ui::warning(QStringLiteral("Suunnitelmatiedosto %1 on vioittunut, joten sen kopio tallennettiin "
                             "omalle nimelleen '%2' eikä nimelle '%3'. Mitään tiedostoa ei "
                             "korvattu.")
                  .arg(QFileInfo(lahde).fileName(), QDir::toNativeSeparators(nimi),
                       QDir::toNativeSeparators(kohde)));
  return nimi;
}

namespace testing {
void failCopyAtWrite(int n) {
  if (n <= 0) {
    files::testing::setStepHook({});
    return;
  }
  // Only Write steps count down, since the step is compared before the counter is touched. With n
  // = 3 the first two writes return 0 and the third ENOSPC; after that the counter is below zero
  // and later writes go through again.
  files::testing::setStepHook([left = n](files::testing::Step s) mutable {
    return s == files::testing::Step::Write && --left == 0 ? ENOSPC : 0;
  });
}
}  // namespace testing

}  // namespace ralvo
