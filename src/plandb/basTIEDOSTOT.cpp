// SPDX-License-Identifier: MIT
#include "plandb/basTIEDOSTOT.h"

#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <limits>
#include <optional>

#include "platform/Error.h"
#include "platform/db/DbError.h"
#include "platform/text/Number.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"

namespace ralvo {
namespace {

struct FileErrorText {
  int number;
  const char* text;
  ui::Buttons buttons;
  ui::Icon icon;
};

constexpr ui::Buttons kOk = ui::Buttons::Ok;
constexpr ui::Buttons kRetry = ui::Buttons::RetryCancel;
constexpr ui::Icon kWarning = ui::Icon::Warning;
constexpr ui::Icon kQuestion = ui::Icon::Question;

constexpr FileErrorText kFileErrors[] = {
    {52, "Väärä tiedostonimi tai tiedostojen lukumäärä.", kOk, kWarning},
    {53, "Tiedostoa ei löydy.", kOk, kWarning},
    {54, "Väärä tiedostomoodi.", kOk, kWarning},
    {55, "Tiedosto on jo avoinna.", kOk, kWarning},
    {57, "Laitteen kirjoitus- tai lukuvirhe.", kRetry, kQuestion},
    {58, "Tiedosto on jo olemassa, kirjoita päälle?", ui::Buttons::YesNo, kWarning},
    {61, "Levyasema on täysi.", kOk, kWarning},
    {64, "Väärä tiedostonimi.", kOk, kWarning},
    {68, "Levyasemaa ei pystytä lukemaan.", kRetry, kQuestion},
    {70, "Asema kirjoitussuojattu.", kRetry, kQuestion},
    {71, "Levyasemaa ei pystytä lukemaan.", kRetry, kQuestion},
    {75, "Väärä polku tai tiedostonimi.", kOk, kWarning},
    {76, "Väärä polku.", kOk, kWarning},
};

}  // namespace

int NaytaTiedostovirhe() {
  FileErrorText entry{0, "Tunnistamaton levyvirhe.", kOk, kWarning};
  for (const FileErrorText& e : kFileErrors)
    if (e.number == currentError().number) entry = e;
  const int answer = ui::messageBox(QString::fromUtf8(entry.text), entry.buttons, entry.icon);
  if (answer == ui::Retry) return 1;
  if (answer == ui::Yes) return 6;
  return 0;
}

QString levyvirheenTeksti(int numero, const QString& kuvaus) {
  QString t = QStringLiteral("Levyvirhe. Tiedostoa ei pystytä lukemaan tai tallentamaan.");
  if (numero != 0)
    t += QStringLiteral("\rVirhe nro. ") + text::str(numero) + QStringLiteral(". \"") + kuvaus +
         QStringLiteral(".\" ");
  return t;
}

bool onLevyTaynna(int numero) {
  return numero == 61 || numero == db::kDiskFull;
}

void NaytaVirheTaiLevyvirhe(const QString& toiminto) {
  const CurrentError& e = currentError();
  if (onLevyTaynna(e.number))
    NaytaLevyvirhe();
  else
    NaytaVirhe(toiminto, e.description, e.number);
}

void NaytaLevyvirhe() {
  const CurrentError& e = currentError();
  // A value refused on its way to the disk is no disk error.
  if (e.number == db::kNotANumber) {
    ui::warning(e.description);
    return;
  }
  ui::messageBox(levyvirheenTeksti(e.number, e.description), ui::Buttons::Ok,
                 ui::Icon::Information);
}

namespace {
DamageToldByCaller* vahingonKertoja = nullptr;  // the innermost holder
}  // namespace

DamageToldByCaller::DamageToldByCaller() : outer_(vahingonKertoja) {
  vahingonKertoja = this;
}

DamageToldByCaller::~DamageToldByCaller() {
  vahingonKertoja = outer_;
}

bool DamageToldByCaller::takeCurrent() {
  const CurrentError& e = currentError();
  if (e.number != db::kCorrupt || !vahingonKertoja) return false;
  if (vahingonKertoja->heldBack_.number == 0) vahingonKertoja->heldBack_ = e;
  return true;
}

void FailureReport::show() const {
  if (kind != Silent && DamageToldByCaller::takeCurrent()) return;
  if (kind != Silent && currentError().number == db::kNotANumber) {
    NaytaLevyvirhe();  // says what is wrong with the value
    return;
  }
  switch (kind) {
    case DiskError:
      NaytaLevyvirhe();
      break;
    case ErrorReport:
      NaytaVirheTaiLevyvirhe(operation);
      break;
    case Silent:
      break;
  }
}

bool runPlanOperation(const QString& dbPolku, const FailureReport& onFailure,
                      const std::function<bool(db::Database&)>& body) {
  try {
    db::Database tietokanta(dbPolku);
    db::Transaction tx(tietokanta);
    if (!body(tietokanta)) return false;  // the transaction rolls back
    tx.commit();
    return true;
  } catch (const Error& e) {
    setCurrentError(e);
    onFailure.show();
    return false;
  }
}

PlanReadSession::PlanReadSession(const QString& dbPolku) {
  try {
    tietokanta_.emplace(dbPolku);
    tx_.emplace(*tietokanta_, db::Transaction::Mode::Read);
  } catch (const Error&) {
    tx_.reset();
    tietokanta_.reset();
  }
}

PlanReadSession::~PlanReadSession() {
  if (!tx_) return;
  const bool kirjoitettu = tietokanta_->writing();
  try {
    tx_->commit();
  } catch (const Error& e) {
    // Reads alone lose nothing; a write that joined is lost with the end.
    if (!kirjoitettu) return;
    setCurrentError(e);
    NaytaLevyvirhe();
  }
}

db::Recordset etsiRivi(db::Database& tietokanta, const QString& taulu, const QString& indeksi,
                       std::int32_t avain) {
  db::Recordset rs = tietokanta.openTable(taulu);
  rs.setIndex(indeksi);
  rs.seek({avain});
  return rs;
}

bool EnsimmainenRivi(db::Recordset& rs) {
  if (rs.bof() && rs.eof()) return false;
  rs.moveFirst();
  return true;
}

namespace {

// Every row's key converted as it is read: the answer, or the conversion's
// error, for a key column holding something other than numbers.
int suurinKaymalla(db::Database& tietokanta, const QString& taulu, const QString& avainsarake) {
  int suurin = 0;
  db::Recordset rs = tietokanta.openTable(taulu);
  for (; !rs.eof(); rs.moveNext()) {
    const int avain = rs.field(avainsarake).toInt32();
    if (avain >= suurin) suurin = avain;
  }
  return suurin;
}

// The key after the largest: none after the largest 32-bit key.
int avainPerassa(int suurin) {
  if (suurin == std::numeric_limits<int>::max()) db::raise(db::kOverflow);
  return suurin + 1;
}

}  // namespace

int SeuraavaAvain(db::Database& tietokanta, const QString& taulu, const QString& avainsarake) {
  // The largest and smallest keys, and whether any row lacks one: on an
  // indexed key three steps down the index, else three passes inside SQLite,
  // never a row read into this program. Scalar subqueries: a subquery in
  // FROM would be built as a temporary table on every call.
  std::optional<db::Recordset> kysely;
  try {
    kysely = tietokanta.openQuery(
        QStringLiteral("SELECT (SELECT MAX(\"%2\") FROM \"%1\"), (SELECT MIN(\"%2\") FROM \"%1\"), "
                       "EXISTS (SELECT 1 FROM \"%1\" WHERE \"%2\" IS NULL)")
            .arg(taulu, avainsarake));
  } catch (const Error& e) {
    // A table without the key column is converted row by row as before: an
    // empty one gives the first key, a row in it fails on the missing field.
    if (e.number() != db::kTooFewParameters || !tietokanta.tableExists(taulu)) throw;
    return avainPerassa(suurinKaymalla(tietokanta, taulu, avainsarake));
  }
  db::Recordset& rs = *kysely;
  const db::Value suurin = rs.field(0).value();
  // Texts and blobs sort above every number and a missing key is no number:
  // such a file takes the scan, which fails on them or converts them as before.
  if (rs.field(2).toBool() || suurin.type() == db::Type::Text)
    return avainPerassa(suurinKaymalla(tietokanta, taulu, avainsarake));
  if (suurin.isNull()) return 1;  // no rows
  // Any key beyond 32 bits fails as its row's conversion did.
  rs.field(1).toInt32();
  return avainPerassa(std::max(0, suurin.toInt32()));
}

bool IlmoitaVioittunutSuunnitelma(const Error& e, const QString& dbPolku) {
  if (e.number() != db::kCorrupt) return false;
  ui::warning(QStringLiteral("Suunnitelmatiedosto ") + QFileInfo(dbPolku).fileName() +
              QStringLiteral(" on vioittunut, eikä sitä voida lukea. Palauta suunnitelma "
                             "varmuuskopiosta."));
  return true;
}

void IlmoitaEiSuunnitelmaa(const QString& dbPolku) {
  ui::warning(QStringLiteral("Suunnitelmatiedosto ") + QFileInfo(dbPolku).fileName() +
              QStringLiteral(" on vioittunut tai se ei ole suunnitelma, eikä sitä voida lukea. "
                             "Palauta suunnitelma varmuuskopiosta tai valitse toinen "
                             "tiedosto."));
}

bool IlmoitaAvaamatonSuunnitelma(const Error& e, const QString& dbPolku) {
  const QFileInfo fi(dbPolku);
  if (e.number() == db::kNotAFile || e.number() == db::kFileNotFound)
    ui::warning(e.description());
  else if (e.number() == db::kNotADatabase ||
           (e.number() == db::kCannotOpen && fi.exists() && !fi.isFile()))
    IlmoitaEiSuunnitelmaa(dbPolku);
  else
    return IlmoitaVioittunutSuunnitelma(e, dbPolku);
  return true;
}

namespace {

void IlmoitaAvattuToisaalla() {
  ui::messageBox(
      QStringLiteral("Suunnitelma on jo avattu toiseen ohjelmaan, sitä ei voi avata uudelleen."),
      ui::Buttons::Ok, ui::Icon::Information);
}

}  // namespace

bool LukitseSuunnitelma(const QString& dbPolku, db::PlanLock& lukko) {
  try {
    lukko.acquire(dbPolku);
    return true;
  } catch (const Error& e) {
    setCurrentError(e);
    if (e.number() == db::kPlanLocked)
      IlmoitaAvattuToisaalla();
    else if (e.number() == db::kNotAFile)
      ui::warning(e.description());
    else
      NaytaVirhe(QStringLiteral("Avaa suunnitelma"), e.description(), e.number());
    return false;
  }
}

bool OnkoSuunnitelmaLukittu(const QString& dbPolku, bool naytaViesti) {
  try {
    db::Database tietokanta(dbPolku);
    // The lock table must exist: a file without it is no plan to open.
    tietokanta.openTable(QStringLiteral("KIRJOITUSSUOJA")).close();
    db::checkPlanLock(dbPolku);
    return false;
  } catch (const Error& e) {
    setCurrentError(e);
    if (naytaViesti) {
      // What another program put at the plan's or its lock's name (a folder,
      // a pipe, a device) is named as such, not as this program's fault.
      if (e.number() == db::kTableLocked || e.number() == db::kPlanLocked)
        IlmoitaAvattuToisaalla();
      else if (!IlmoitaAvaamatonSuunnitelma(e, dbPolku))
        NaytaVirhe(QStringLiteral("Avaa suunnitelma"), e.description(), e.number());
    }
    return true;
  }
}

QString LueVersionumero(const QString& dbPolku) {
  QString versio;
  const bool ok = runPlanOperation(dbPolku, FailureReport::diskError(), [&](db::Database& d) {
    db::Recordset rs = d.openTable(QStringLiteral("VERSIONUMERO"));
    if (EnsimmainenRivi(rs)) {
      db::Field f = rs.field(QStringLiteral("versionumero"));
      if (!f.isNull()) versio = f.toText().trimmed();
    }
    return true;
  });
  return ok ? versio : QStringLiteral("False");
}

}  // namespace ralvo
