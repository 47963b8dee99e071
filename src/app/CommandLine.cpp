// SPDX-License-Identifier: MIT
#include "app/CommandLine.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <exception>

#include "frame/forms/Ohjelma.h"
#include "frame/forms/frmAloitus.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/forms/frmLannoitus.h"

namespace ralvo {

namespace {

bool isOption(const QString& a) {
  return a.startsWith(QLatin1Char('-')) && a.size() > 1;
}

// Qt's own options, which QApplication takes (with one dash or two): how many
// arguments each takes after it, -1 for none of Qt's. They are read here only
// before Qt has taken them, to tell the command line without a display.
int qtOptionValues(const QString& a) {
  static const char* const withValue[] = {"platform",
                                          "platformpluginpath",
                                          "platformtheme",
                                          "plugin",
                                          "qwindowgeometry",
                                          "geometry",
                                          "qwindowicon",
                                          "icon",
                                          "qwindowtitle",
                                          "title",
                                          "session",
                                          "display",
                                          "name",
                                          "style",
                                          "stylesheet"};
  static const char* const flags[] = {"reverse", "widgetcount", "nograb",       "dograb",
                                      "sync",    "testability", "qmljsdebugger"};
  QString name = a.mid(a.startsWith(QLatin1String("--")) ? 2 : 1);
  const qsizetype eq = name.indexOf(QLatin1Char('='));
  const bool valueGiven = eq >= 0;
  if (valueGiven) name.truncate(eq);
  for (const char* n : withValue)
    if (name == QLatin1String(n)) return valueGiven ? 0 : 1;
  for (const char* n : flags)
    if (name == QLatin1String(n)) return 0;
  return -1;
}

}  // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
  CommandLine c;
  const auto virhe = [&c](const QString& teksti) {
    c.action = CommandLine::Action::Error;
    c.error = teksti;
    return c;
  };
  bool valitsimet = true;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    if (valitsimet && a == QLatin1String("--")) {
      valitsimet = false;
    } else if (valitsimet && a == QLatin1String("--kansio")) {
      // Its folder (a missing one is resolveProgramFolder's to tell); an
      // option is none.
      if (i + 1 < arguments.size() && isOption(arguments[i + 1]))
        return virhe(QStringLiteral("--kansio vaatii kansion nimen"));
      ++i;
    } else if (valitsimet && a.startsWith(QLatin1String("--kansio="))) {
      if (a.size() == 9) return virhe(QStringLiteral("--kansio vaatii kansion nimen"));
    } else if (valitsimet && a == QLatin1String("--help")) {
      c.action = CommandLine::Action::Help;
      return c;
    } else if (valitsimet && a == QLatin1String("--version")) {
      c.action = CommandLine::Action::Version;
      return c;
    } else if (valitsimet && isOption(a) && qtOptionValues(a) >= 0) {
      i += qtOptionValues(a);
    } else if (valitsimet && isOption(a)) {
      return virhe(QStringLiteral("tuntematon valitsin ") + a);
    } else if (!c.plan.isEmpty()) {
      return virhe(QStringLiteral("vain yksi suunnitelma kerrallaan"));
    } else if (a.isEmpty()) {
      return virhe(QStringLiteral("suunnitelman nimi puuttuu"));
    } else {
      c.plan = QDir::cleanPath(QFileInfo(a).absoluteFilePath());
    }
  }
  return c;
}

QString usageText() {
  return QStringLiteral(
      "Käyttö: ralvo [--kansio KANSIO] [SUUNNITELMA.s90]\n"
      "\n"
      "Viljelyn ja lannoituksen suunnittelu. SUUNNITELMA.s90 avataan\n"
      "suunnitelmaikkunaan.\n"
      "\n"
      "  --kansio KANSIO  ohjelmakansio (oletus $RALVO_KANSIO, muuten\n"
      "                   ~/.local/share/ralvo)\n"
      "  --help           tämä ohje\n"
      "  --version        ohjelman versio\n");
}

bool openPlanFromCommandLine(Ohjelma& ohjelma, const QString& plan) {
  try {
    if (ohjelma.avaaPolusta(plan) != Ohjelma::Avaus::Avattu) return false;
  } catch (const std::exception&) {
    // The part that failed has reported; the program goes on without a plan.
    return false;
  }
  // The plan takes the start window's place at the first activation; the
  // window is still meant to be on screen, so that closing the plan brings
  // it back, as after a plan opened from its list.
  if (ohjelma.pubAvaaLista) ohjelma.aloitus()->mbOnRuudulla = true;
  ohjelma.pubAvaaLista = false;
  return true;
}

QString openPlanReport() {
  const frmLannoitus* ikkuna = frmLannoitus::nykyinen();
  if (!ikkuna || gSuunnitelmaikkuna.pubDBPolku.isEmpty()) return {};
  return gSuunnitelmaikkuna.pubDBPolku + QLatin1Char('\n') +
         QString::number(ikkuna->lista()->count()) + QLatin1Char('\n');
}

}  // namespace ralvo
