#include "inputs/Syyslannat.h"

#include <QCollator>
#include <QDate>
#include <QLocale>
#include <algorithm>

#include "frame/PERUS.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/frmKierto_tapahtumat.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"

namespace ralvo {
namespace {

struct Peruslohko {
  QString nimi;
  QString tunnus;
  std::int32_t avain = 0;
};

}  // namespace

bool LueSyyslantarivit(const QString& polku, std::vector<clsSyyslantarivi>& rivit) {
  rivit.clear();
  std::vector<clsSyyslantarivi> uudet;
  const bool ok = runPlanOperation(
      polku, FailureReport::errorReport(QStringLiteral("Lue syksyn lannat")), [&](db::Database& d) {
        std::vector<Peruslohko> lohkot;
        db::Recordset rs = d.openTable(QStringLiteral("KIERTOLOHKOT"));
        for (; !rs.eof(); rs.moveNext())
          lohkot.push_back({rs.field(QStringLiteral("sPeruslohkonNimi")).toText(),
                            rs.field(QStringLiteral("sPeruslohkonTunnus")).toText(),
                            rs.field(QStringLiteral("lAvain")).toInt32()});
        // Finnish order in code: the file keeps no collation of its own.
        QCollator jarjestys(QLocale(QLocale::Finnish, QLocale::Finland));
        std::stable_sort(lohkot.begin(), lohkot.end(),
                         [&](const Peruslohko& a, const Peruslohko& b) {
                           return jarjestys.compare(a.nimi, b.nimi) < 0;
                         });
        colKiertoAlkiot tapahtumat;
        for (const Peruslohko& lohko : lohkot) {
          if (!LuePeruslohkonKierrotDBsta(polku, tapahtumat, lohko.avain)) return false;
          for (const auto& t : tapahtumat) {
            if (t->sAlkionTyyppi != QStringLiteral("T") ||
                t->sSyksynLantamerkinta.trimmed().isEmpty())
              continue;
            clsSyyslantarivi r;
            r.sPeruslohkonNimi = lohko.nimi.trimmed();
            r.sPeruslohkonTunnus = lohko.tunnus.trimmed();
            r.sVuosi = t->sVuosi;
            r.sKasvulohkonTunnus = t->sKasvulohkonTunnus;
            r.dKasvulohkonAla = t->dKasvulohkonAla;
            r.sSyksynLantamerkinta = t->sSyksynLantamerkinta;
            r.sAvainJoukossa = QString::number(qsizetype(uudet.size()) + 1);
            uudet.push_back(std::move(r));
          }
        }
        return true;
      });
  if (ok) rivit = std::move(uudet);
  return ok;
}

bool OnkoSamaPeruslohko(const QString& a, const QString& b) {
  return PoistaValilyonnit(a) == PoistaValilyonnit(b);
}

bool OnkoEdellinenVuosi(const QString& vuosi, const QString& suunnitteluvuosi) {
  return text::val(vuosi) == text::val(suunnitteluvuosi) - 1;
}

QStringList SyyslantarivinListarivit(const clsSyyslantarivi& rivi) {
  return {rivi.sPeruslohkonNimi, rivi.sPeruslohkonTunnus + QStringLiteral(", ") +
                                     rivi.sKasvulohkonTunnus + QStringLiteral(", ") +
                                     text::format(rivi.dKasvulohkonAla, QStringLiteral("0.00")) +
                                     QStringLiteral(" ha\t") + rivi.sSyksynLantamerkinta};
}

std::optional<QString> PeruslohkonLantamerkinta(const std::vector<clsSyyslantarivi>& rivit,
                                                const QString& tunnus,
                                                const QString& suunnitteluvuosi) {
  for (const clsSyyslantarivi& r : rivit)
    if (OnkoSamaPeruslohko(r.sPeruslohkonTunnus, tunnus) &&
        OnkoEdellinenVuosi(r.sVuosi, suunnitteluvuosi))
      return r.sSyksynLantamerkinta;
  return std::nullopt;
}

bool OnkoPaivamaara(const QString& teksti) {
  const QStringList osat = PaivamaaranPisteet(teksti.trimmed()).split(u'.');
  if (osat.size() != 3) return false;
  for (const QString& o : osat)
    if (o.isEmpty() || (&o != &osat[2] && o.size() > 2) ||
        !std::all_of(o.begin(), o.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
      return false;
  const QString& v = osat[2];
  if (v.size() != 2 && v.size() != 4) return false;
  int vuosi = v.toInt();
  // A two-digit year as the runtime read it: 00..29 this century, 30..99 the last.
  if (v.size() == 2) vuosi += vuosi < 30 ? 2000 : 1900;
  return QDate::isValid(vuosi, osat[1].toInt(), osat[0].toInt());
}

SyyslannanPuute TarkistaSyyslanta(const QString& maara, const QString& yksikko,
                                  const QString& paivamaara) {
  if (maara.trimmed().isEmpty()) return SyyslannanPuute::Maara;
  if (yksikko.isEmpty()) return SyyslannanPuute::Yksikko;
  const QString pvm = PaivamaaranPisteet(paivamaara);
  if (pvm.trimmed().isEmpty()) return SyyslannanPuute::Paivamaara;
  if (!OnkoPaivamaara(pvm)) return SyyslannanPuute::TodellinenPaivamaara;
  return SyyslannanPuute::Ei;
}

QString SyyslantaTeksti(const QString& lanta, const QString& maara, const QString& yksikko,
                        const QString& paivamaara) {
  return lanta + QStringLiteral(", ") + maara + u' ' + yksikko + QStringLiteral(", ") +
         PaivamaaranPisteet(paivamaara);
}

}  // namespace ralvo
