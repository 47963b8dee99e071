#include "plandb/basSUUNNITELMA.h"

#include "plandb/MissingRow.h"
#include "plandb/RowSink.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "platform/ui/Messages.h"

namespace ralvo {

QString suunnitelmaVaroitus(std::int16_t laji, bool lannoitus, bool kalkitus) {
  const QString ensin = QStringLiteral(" Suunnitelma on ensin poistettava.");
  if (laji == -1 && (lannoitus || kalkitus)) {
    QString t = QStringLiteral("Lohkolla on seuraavat suunnitelmat: ");
    if (lannoitus) t += QStringLiteral(" lannoitus");
    if (kalkitus) t += QStringLiteral(" kalkitus");
    return t + QStringLiteral(".\r") + ensin;
  }
  if ((laji == 1 && lannoitus) || (laji == 2 && kalkitus))
    return QStringLiteral("Lohkolla on ") +
           (laji == 1 ? QStringLiteral(" lannoitus") : QStringLiteral(" kalkitus")) +
           QStringLiteral("suunnitelma.") + ensin;
  return {};
}

bool OnkoLohkollaSuunnitelma(const QString& dbPolku, std::int32_t keyLohko, std::int16_t laji,
                             bool varoita) {
  bool lannoitus = false, kalkitus = false;
  const bool luettu = runPlanOperation(dbPolku, FailureReport::diskError(), [&](db::Database& d) {
    db::Recordset rs = etsiRivi(d, QStringLiteral("LOHKOT"), QStringLiteral("LohkoInd"), keyLohko);
    if (rs.noMatch()) return reportMissingRow();
    lannoitus = rs.field(QStringLiteral("fKeyTamaVuosi")).toInt32() != 0;
    kalkitus = rs.field(QStringLiteral("fKeyKalSu")).toInt32() != 0;
    return true;
  });
  if (!luettu) return true;
  if (laji != -1 && laji != 1 && laji != 2) return false;
  const bool on = laji == -1 ? (lannoitus || kalkitus) : laji == 1 ? lannoitus : kalkitus;
  if (varoita && on) ui::warning(suunnitelmaVaroitus(laji, lannoitus, kalkitus));
  return on;
}

void ListaaNaytteet(const clsColLohkonNaytteet& naytteet, RowSink& lista, bool tyhjenna) {
  if (tyhjenna) lista.clear();
  for (int i = 1; i <= naytteet.naytteidenLkm(); ++i) {
    const NayteRef n = naytteet.LueNayteIndeksilla(i);
    if (!n) continue;
    const QString numero = n->naytNumero.trimmed();
    const QString teksti =
        (QString::number(n->naytNroLohkolla) + QStringLiteral(".  Kartalla nro:") +
         (numero.isEmpty() ? QStringLiteral("?") : numero))
            .trimmed();
    lista.addRow((n->naytOnPaanayte ? QStringLiteral("# ") : QStringLiteral("   ")) + teksti,
                 n->naytNroLohkolla);
  }
}

}  // namespace ralvo
