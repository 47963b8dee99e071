// SPDX-License-Identifier: MIT
#include "planwindow/PlanFileIdentity.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>

#include "platform/Error.h"
#include "platform/db/Database.h"

namespace ralvo {

// Reduces a plan's path to two facts that can be compared later: whether stat finds a file there,
// and the number of changes by others that the database layer reports for it. An empty path, or
// one that stat refuses, yields the default identity, so two missing files compare equal.
PlanFileIdentity PlanFileIdentity::of(const QString& path) {
  PlanFileIdentity t;
  struct stat tieto {};
  if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &tieto) != 0) return t;
  t.present_ = true;
  try {
    t.othersChanges_ = db::changesByOthers(path);
  } catch (const Error&) {
    // The failure ends here: all ones stands for an unreadable count, which makes known() false
    // while present() stays true.
    clearCurrentError();
    t.othersChanges_ = ~std::uint64_t(0);
  }
  return t;
}

QString planFileChangedText(const QString& path, bool gone) {
  const QString nimi = QFileInfo(path).fileName();
  if (gone)
    return QStringLiteral("Suunnitelmatiedosto on muuttunut levyllä: tiedostoa ") + nimi +
           QStringLiteral(
               " ei enää ole. Suunnitelma suljetaan; avaamisen jälkeen tehtyjä "
               "tallentamattomia muutoksia ei tallenneta.");
  return QStringLiteral("Suunnitelmatiedosto on muuttunut levyllä: toinen ohjelma on vaihtanut ") +
         nimi +
         QStringLiteral(
             " -tiedoston tilalle uuden tai muuttanut sitä sen jälkeen, kun suunnitelma "
             "avattiin. Suunnitelma luetaan uudelleen levyltä; tallentamattomia muutoksia ei "
             "tallenneta uuteen tiedostoon.");
}

}  // namespace ralvo
