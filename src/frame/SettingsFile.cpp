// SPDX-License-Identifier: MIT
#include "frame/SettingsFile.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "plandb/State.h"
#include "platform/Error.h"
#include "platform/FileErrors.h"
#include "platform/GuardedRead.h"
#include "platform/TempFile.h"
#include "platform/WholeWrite.h"
#include "platform/text/CodePage.h"
#include "platform/text/Number.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Pointer.h"

namespace ralvo {

// Keeps the window geometry and the recent plans between runs in one small text file. Reading
// first sets default geometry and an empty list, then overwrites them with what can be parsed;
// writing builds the whole text before it replaces the file. A complete read also remembers where
// the file's links end, and a later write follows a link only to that same place. Adding or
// removing a plan changes the list in memory and calls the menu hook; the file changes only
// through KirjoitaAlustustiedosto.
QStringList gViimeisetSuunnitelmat;
[[maybe_unused]] static const bool kViimeisetOsana =
    ProgramState::addPart([] { gViimeisetSuunnitelmat.clear(); });

namespace {

const QString kTiedostonimi = QStringLiteral("RALVO2.INI");
const QString kTiedostoAvain = QStringLiteral("tiedosto=");
// Four numbers and the list of recent plans: far below this.
constexpr qint64 kAsetuksetEnintaan = 64 << 10;

// The file the settings were last read from whole, its links followed: only
// through a link that still ends there is the settings file written. A link
// to anything else (a user's document read as no settings) is replaced.
QString& luettuAsetuksina() {
  static QString kohde;
  return kohde;
}

QString lukuTekstiksi(double luku) {
  // The file holds whole twips: 7152.4 is written as 7152, and a half is rounded away from zero.
  return QString::number(std::llround(luku));
}

}  // namespace

QString alustustiedostonPolku(const QString& kansio) {
  QString k = kansio.trimmed();
  // A blank folder gets no "/", since that would turn the bare file name into a path at the root.
  if (!k.isEmpty() && !k.endsWith(QLatin1Char('/'))) k += QLatin1Char('/');
  return k + kTiedostonimi;
}

bool LueAlustustiedosto(tOhjelmanAsetukset& a, const QString& kansio) {
  if (kansio.trimmed().isEmpty()) {
    ui::messageBox(QStringLiteral("Ohjelman alustustiedoston \"RALVO2.INI\" lukeminen epäonnistuu "
                                  "hakemistosta Tuntematon hakemisto . Ohjelma on asennettava "
                                  "uudelleen."),
                   ui::Buttons::Ok, ui::Icon::Warning);
    return false;
  }
  asetaOhjelmakansio(a, kansio);
  LueVarmuuskopiokansio(a);
  double* luvut[] = {&a.vYla, &a.vVasen, &a.vKorkeus, &a.vLeveys};
  const double oletukset[] = {kIkkunanOletusYla, kIkkunanOletusVasen, kIkkunanOletusKorkeus,
                              kIkkunanOletusLeveys};
  // The defaults go in before the file is looked at, so a missing file or an unreadable line still
  // leaves usable geometry.
  for (int i = 0; i < 4; ++i) *luvut[i] = oletukset[i];
  gViimeisetSuunnitelmat.clear();
  luettuAsetuksina().clear();

  const QString polku = alustustiedostonPolku(a.sOhjelmaKansio);
  // exists() follows links, so a link whose target is gone looks missing. The second test sends it
  // on to the read and its warning instead of treating it as a first start.
  if (!QFileInfo::exists(polku) && !QFileInfo(polku).isSymLink()) {
    // First start: the installation's file is the defaults.
    KirjoitaAlustustiedosto(a.sOhjelmaKansio, a.vYla, a.vVasen, a.vKorkeus, a.vLeveys, {});
    return true;
  }

  bool vaurioitunut = true;
  // Only a file of a settings file's size is read: a pipe, a device or a
  // folder there is told as a file that could not be read.
  QFile f;
  // One byte more than the limit is asked for, so that a file over 65536 bytes shows itself by its
  // size and is not taken as a complete one cut short.
  const QByteArray tavut =
      files::openRegularFile(f, polku, true) ? f.read(kAsetuksetEnintaan + 1) : QByteArray();
  if (f.isOpen() && f.error() == QFileDevice::NoError && tavut.size() <= kAsetuksetEnintaan) {
    QString sisalto = text::fromUtf8OrWindows1252(tavut);
    vaurioitunut = false;
    // The pairs must go first; replacing lone CRs first would make two line ends of each CR LF,
    // and the empty lines between would shift the numbers.
    sisalto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    sisalto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList rivit = sisalto.split(QLatin1Char('\n'));
    // The last line's CR LF leaves an empty piece that is no line.
    if (!rivit.isEmpty() && rivit.back().isEmpty()) rivit.removeLast();
    // The position of a line decides its meaning. A file with only two good lines gives top and
    // left, keeps the default height and width, and counts as damaged.
    for (int i = 0; i < 4; ++i) {
      const std::optional<double> luku =
          i < rivit.size() ? text::parseNumber(rivit[i]) : std::nullopt;
      if (luku)
        *luvut[i] = *luku;
      else
        vaurioitunut = true;
    }
    // Damaged geometry does not stop the plans from being read. Positions 4 to 10 are used and
    // further lines are ignored.
    for (qsizetype i = 4; i < rivit.size() && i < 4 + kViimeisiaEnintaan; ++i) {
      const QString& rivi = rivit[i];
      const qsizetype yhtasuuri = rivi.indexOf(QLatin1Char('='));
      // Only the first "=" separates, so a path may contain others: "tiedosto=/a=b" gives "/a=b".
      // The key is not checked, and a line without "=" is taken whole as a path.
      const QString tiedosto = yhtasuuri < 0 ? rivi : rivi.mid(yhtasuuri + 1);
      // An empty entry names no plan; it is dropped rather than listed.
      if (!tiedosto.trimmed().isEmpty()) gViimeisetSuunnitelmat << tiedosto;
    }
    if (!vaurioitunut) luettuAsetuksina() = files::finalTarget(polku);
  }
  if (vaurioitunut)
    ui::messageBox(QStringLiteral("Ohjelman asetustiedostoa \"RALVO2.INI\" ei voitu lukea kokonaan "
                                  "kansiosta ") +
                       a.sOhjelmaKansio +
                       QStringLiteral(". Puuttuvien asetusten tilalle otettiin oletusarvot."),
                   ui::Buttons::Ok, ui::Icon::Warning);
  return true;
}

bool KirjoitaAlustustiedosto(const QString& kansio, double yla, double vasen, double korkeus,
                             double leveys, const QStringList& viimeiset) {
  QString teksti;
  for (const double luku : {yla, vasen, korkeus, leveys})
    teksti += lukuTekstiksi(luku) + QStringLiteral("\r\n");
  for (const QString& p : viimeiset) teksti += kTiedostoAvain + p + QStringLiteral("\r\n");
  const QString polku = alustustiedostonPolku(kansio);
  const QString kohde = files::finalTarget(polku);
  // After an incomplete read the remembered target is empty, and so may be the one found here; the
  // empty test keeps two such blanks from counting as a match.
  const auto linkit = !kohde.isEmpty() && kohde == luettuAsetuksina()
                          ? files::TempFile::Links::Follow
                          : files::TempFile::Links::Name;
  const int virhe = files::writeWhole(polku, teksti.toUtf8(), linkit);
  if (virhe == 0) return true;
  setCurrentError(files::isDiskFull(virhe) ? 61 : 75, files::causeText(virhe, polku));
  return false;
}

void RajaaIkkunanPaikka(tOhjelmanAsetukset& a, double naytonLeveys, double naytonKorkeus) {
  if (a.vLeveys < 7000 || a.vLeveys > naytonLeveys) a.vLeveys = kIkkunanOletusLeveys;
  if (a.vKorkeus < 4000 || a.vKorkeus > naytonKorkeus) a.vKorkeus = kIkkunanOletusKorkeus;
  // On a screen 12000 high a top of 11000 is kept and 11001 becomes 12, so at least 1000 twips
  // remain between the top edge and the bottom of the screen.
  if (a.vYla < 0 || a.vYla > naytonKorkeus - 1000) a.vYla = kIkkunanOletusYla;
  if (a.vVasen < 0 || a.vVasen > naytonLeveys - 1000) a.vVasen = kIkkunanOletusVasen;
}

QStringList lisattyTiedostolistalle(const QStringList& lista, const QString& polku) {
  QStringList uusi{polku};
  for (const QString& p : lista)
    if (p != polku) uusi << p;
  // A plan already listed moves to the front without lengthening the list; a new one added to
  // seven makes eight, and the oldest drops off. Paths are compared exactly, case included.
  return uusi.mid(0, kViimeisiaEnintaan);
}

QString tiedostolistanOtsikko(int i, const QString& polku, const QString& ohjelmakansio) {
  QString naytetty = polku;
  if (!ohjelmakansio.isEmpty() && polku.startsWith(ohjelmakansio))
    naytetty = polku.mid(ohjelmakansio.size());
  return text::str(i) + QStringLiteral(". ") + naytetty;
}

namespace {

std::function<void()>& muutosSlot() {
  static std::function<void()> hook;
  return hook;
}

void tiedostolistaMuuttui() {
  // The hook may be unset, and calling an empty std::function would throw.
  if (muutosSlot()) muutosSlot()();
}

}  // namespace

void setRecentPlansChanged(std::function<void()> hook) {
  muutosSlot() = std::move(hook);
}

void LisaaTiedostolistalle(const QString& polku) {
  // The new list must be in place before the hook runs, since a menu rebuilt from it would
  // otherwise show the old entries.
  gViimeisetSuunnitelmat = lisattyTiedostolistalle(gViimeisetSuunnitelmat, polku);
  tiedostolistaMuuttui();
}

void PoistaTiedostolistalta(int i) {
  // Menu entry 1 is position 0. An entry outside the list removes nothing, but the hook is still
  // called and the pointer restored.
  if (i >= 1 && i <= gViimeisetSuunnitelmat.size()) gViimeisetSuunnitelmat.removeAt(i - 1);
  tiedostolistaMuuttui();
  ui::restorePointer();
}

}  // namespace ralvo
