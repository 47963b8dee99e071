// SPDX-License-Identifier: MIT
#include "cropforms/companions/LajikeN.h"

#include "plandb/State.h"
#include "platform/db/Database.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"

namespace ralvo {

// Stores the variety rows of the table Lajike and checks what was typed before it is stored. Each
// storage function opens the database afresh and finds an existing row by the bookmark that an
// earlier read or add put in the LajikeNRivi. The writing functions work inside one transaction
// and commit last. The column order here fixes the cell numbers of the value array and the cell
// texts: index 4, KS_Kivennaismaa, is region 1 + 3 x group 1.
const std::array<const char*, kLajikeNSoluja> kLajikeNSarakkeet = {
    "ES_Savi",         "KS_Savi",        "PS_Savi",        "ES_Kivennaismaa", "KS_Kivennaismaa",
    "PS_Kivennaismaa", "ES_Eloperainen", "KS_Eloperainen", "PS_Eloperainen"};

const std::array<const char*, 9> kLajikeNKasvit = {
    "Ohra", "Kaura", "K.vehnä", "Ruis", "S.vehnä", "Mallasohra", "Rypsi", "Rapsi", "Ruisvehnä"};

namespace {

tLajikeNValinta lajikeNValinta;
// Hands PlanState a function that puts the record back to its default values; the bool exists only
// so that the call runs during static initialisation.
const bool kLajikeNValintaNollataan =
    PlanState::addPart([] { lajikeNValinta = tLajikeNValinta(); });

std::int16_t lajikeNLuku(db::Recordset& rs, const QString& nimi) {
  const db::Value v = rs.field(nimi).value();
  return v.isNull() ? 0 : v.toInt16();
}

LajikeNRivi lueLajikeNRivi(db::Recordset& rs) {
  LajikeNRivi r;
  r.kirjanmerkki = rs.bookmark();
  const db::Value nimi = rs.field(QStringLiteral("Nimi")).value();
  r.Nimi = nimi.isNull() ? QString() : nimi.toText();
  const db::Value tyyppi = rs.field(QStringLiteral("Tyyppi")).value();
  r.Tyyppi = tyyppi.isNull() ? QString() : tyyppi.toText();
  r.Index = lajikeNLuku(rs, QStringLiteral("Index"));
  for (int i = 0; i < kLajikeNSoluja; ++i)
    r.arvot[size_t(i)] = lajikeNLuku(rs, QLatin1String(kLajikeNSarakkeet[size_t(i)]));
  return r;
}

// Shared by adding and changing, so Tyyppi and Index are left to the caller; it belongs between
// addNew() or edit() and update().
void kirjoitaLajikeNArvot(db::Recordset& rs, const LajikeNRivi& r) {
  rs.field(QStringLiteral("Nimi")) = db::Value(r.Nimi);
  for (int i = 0; i < kLajikeNSoluja; ++i)
    rs.field(QLatin1String(kLajikeNSarakkeet[size_t(i)])) = db::Value(r.arvot[size_t(i)]);
}

// Table order, so that a row's bookmark serves every later operation.
bool onKasvinRivi(db::Recordset& rs, const QString& koodi) {
  const db::Value v = rs.field(QStringLiteral("Tyyppi")).value();
  return !v.isNull() && v.toText().trimmed() == koodi.trimmed();
}

}  // namespace

tLajikeNValinta& gLajikeNValinta = lajikeNValinta;

// Decoded from UTF-8 before capitalising, so "K.vehnä" gives "K.VEHNÄ". The index is not
// range-checked: kasvi must be 0..8.
QString lajikeNKasvikoodi(int kasvi) {
  return QString::fromUtf8(kLajikeNKasvit[size_t(kasvi)]).toUpper();
}

std::vector<LajikeNRivi> lueLajikeNRivit(const QString& kanta, const QString& koodi) {
  db::Database d(kanta);
  db::Recordset rs = d.openTable(QStringLiteral("Lajike"));
  std::vector<LajikeNRivi> rivit;
  for (; !rs.eof(); rs.moveNext())
    if (onKasvinRivi(rs, koodi)) rivit.push_back(lueLajikeNRivi(rs));
  return rivit;
}

void lisaaLajikeNRivi(const QString& kanta, const QString& koodi, LajikeNRivi& rivi) {
  db::Database d(kanta);
  db::Transaction tx(d);
  db::Recordset rs = d.openTable(QStringLiteral("Lajike"));
  rs.addNew();
  kirjoitaLajikeNArvot(rs, rivi);
  // "OHRA" gets six spaces, "MALLASOHRA" fits exactly, and a longer code is cut to ten.
  rs.field(QStringLiteral("Tyyppi")) = db::Value(koodi.trimmed().leftJustified(10, u' ', true));
  rs.field(QStringLiteral("Index")) = db::Value(rivi.Index);
  rs.update();
  rivi.kirjanmerkki = rs.lastModified();
  rivi.Tyyppi = koodi.trimmed().leftJustified(10, u' ', true);
  tx.commit();
}

void muutaLajikeNRivi(const QString& kanta, const LajikeNRivi& rivi) {
  db::Database d(kanta);
  db::Transaction tx(d);
  db::Recordset rs = d.openTable(QStringLiteral("Lajike"));
  rs.setBookmark(rivi.kirjanmerkki);
  rs.edit();
  kirjoitaLajikeNArvot(rs, rivi);
  rs.update();
  tx.commit();
}

void poistaLajikeNRivi(const QString& kanta, const QString& koodi, std::int64_t kirjanmerkki) {
  db::Database d(kanta);
  db::Transaction tx(d);
  db::Recordset rs = d.openTable(QStringLiteral("Lajike"));
  rs.setBookmark(kirjanmerkki);
  rs.deleteRow();
  // Other crops' rows are passed over without using up a number: when 1 is deleted from 0, 1, 2,
  // 3, the remaining 0, 2, 3 become 0, 1, 2.
  std::int16_t i = 0;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    if (!onKasvinRivi(rs, koodi)) continue;
    rs.edit();
    rs.field(QStringLiteral("Index")) = db::Value(i++);
    rs.update();
  }
  tx.commit();
}

std::optional<QString> tarkistaLajikeNNimi(const QString& nimi, const QStringList& listalla,
                                           int muokattava) {
  const QString n = nimi.trimmed();
  if (n.isEmpty()) return QStringLiteral("Lajikkeella on oltava nimi");
  for (int i = 0; i < listalla.size(); ++i) {
    if (i == muokattava) continue;
    // Names that differ only in case or outer spaces count as the same.
    if (listalla[i].trimmed().toUpper() == n.toUpper())
      return QStringLiteral("Antamasi nimi on jo käytössä.");
  }
  return std::nullopt;
}

std::optional<int> tarkistaLajikeNArvot(std::array<QString, kLajikeNSoluja>& arvot) {
  int summa = 0;
  bool korvataan = false;
  for (int i = 0; i < kLajikeNSoluja; ++i) {
    QString& a = arvot[size_t(i)];
    // The question is put at most once per call, and no box is altered before it is answered yes.
    if (!text::isNumeric(a)) {
      if (!korvataan) {
        if (!ui::askYes(QStringLiteral("Korvataanko tyhjät kentät 0:lla"))) return i;
        korvataan = true;
      }
      a = QStringLiteral("0");
    }
    // Each box is rounded before it is added, so nine boxes of 0.4 total 0 and bring up the
    // question below.
    summa += text::cint(text::val(a));
  }
  // The 0 returned here is a box index, the first box; only nullopt means the values may be
  // stored.
  if (summa == 0 && !ui::askYes(QStringLiteral("Onko kaikkien kenttien arvo 0."))) return 0;
  return std::nullopt;
}

QString lajikeNMaalajiryhmanNimi(int solu) {
  if (solu < 3) return QStringLiteral("Savimaat");
  if (solu < 6) return QStringLiteral("Kark.kiv. maat");
  return QStringLiteral("Eloperäiset maat");
}

// The remainder drops the soil group: cell 5 gives 5 % 3 = 2, "P-Suomi". A negative cell would
// index outside the array.
QString lajikeNAlueenNimi(int solu) {
  static const char* const nimet[] = {"E-Suomi", "K-Suomi", "P-Suomi"};
  return QString::fromUtf8(nimet[solu % 3]);
}

}  // namespace ralvo
