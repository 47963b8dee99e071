// SPDX-License-Identifier: MIT
#pragma once
// The plan database: what every plan-file operation shares. Each operation
// is given the file's path, opens it, does its work in one transaction and
// answers yes or no; the tables have their operations in the files beside
// this one (basTIEDOSTOT_*.h).

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/Error.h"
#include "platform/db/Database.h"

namespace ralvo {

// Shows the text of the current error number (ralvo::currentError()) with
// its buttons and icon. 1 when the user chose Retry, 6 when the user agreed
// to overwrite, otherwise 0.
int NaytaTiedostovirhe();

// The disk-error box for the current error; a value refused because it is no
// number (db::kNotANumber) is told as "Virheellinen luku" instead, whatever
// the report asked.
void NaytaLevyvirhe();
// Its text, for the current error number and description.
QString levyvirheenTeksti(int numero, const QString& kuvaus);
// Whether an error number is a full disk (the runtime's 61, the engine's
// 3026): told with the disk-error box, never as the program's error.
bool onLevyTaynna(int numero);
// The current error: the disk-error box when the disk is full, else the
// program's error box naming the operation.
void NaytaVirheTaiLevyvirhe(const QString& toiminto);

// A plan SQLite found damaged (3049) is named, with the way back: its backup.
// True when e was that error and the message was shown.
bool IlmoitaVioittunutSuunnitelma(const Error& e, const QString& dbPolku);
// A file that is no plan at all (no database, empty, a folder) opened as
// one: named, with what to do.
void IlmoitaEiSuunnitelmaa(const QString& dbPolku);
// What another program or the user put at a plan's name (nothing, a link to
// nothing, a folder, a pipe, a device, a document, a damaged plan) told in
// words naming it, when e was an open's refusal of it: true then.
bool IlmoitaAvaamatonSuunnitelma(const Error& e, const QString& dbPolku);

// Whether another running copy holds the plan open. Any failure of the check
// counts as locked; with naytaViesti the reason is shown.
bool OnkoSuunnitelmaLukittu(const QString& dbPolku, bool naytaViesti);
// Takes the plan's open lock into `lukko`; when another running copy holds
// it (or it cannot be taken) the reason is shown and no.
bool LukitseSuunnitelma(const QString& dbPolku, db::PlanLock& lukko);

// The plan file's format version, trimmed; "" without a row or value;
// "False" after a failure (which reads as the number 0).
QString LueVersionumero(const QString& dbPolku);

// The key after the highest one of the table's key column (1 for an empty
// table or one of negative keys only; gaps are never filled), asked of SQLite
// as MAX(key): the same answer, and the same error, as converting every row's
// key in turn. Every new key of a plan's rows comes from here.
int SeuraavaAvain(db::Database& tietokanta, const QString& taulu, const QString& avainsarake);

// The table opened on the index and sought for the key; the caller tests noMatch().
db::Recordset etsiRivi(db::Database& tietokanta, const QString& taulu, const QString& indeksi,
                       std::int32_t avain);

// The first row of a one-row table: moves there and answers yes, or answers
// no when the table has no rows.
bool EnsimmainenRivi(db::Recordset& rs);

// How an operation reports its failure.
// An ErrorReport of a full disk (onLevyTaynna) shows the disk-error box.
struct FailureReport {
  enum Kind { DiskError, ErrorReport, Silent };
  Kind kind = DiskError;
  QString operation;  // the name passed to NaytaVirhe

  static FailureReport diskError() { return {DiskError, {}}; }
  static FailureReport errorReport(const QString& op) { return {ErrorReport, op}; }
  static FailureReport silent() { return {Silent, {}}; }
  void show() const;  // for the current error
};

// Held by a caller that tells a damaged plan (3049) itself, with the way
// back (the plan window's open checks the file when a read fails): meanwhile
// the operations show no box of their own for it, so the damage is not
// first called the program's error or the disk's. The first one held back
// is kept for the caller, whose check may not see it (a foreign collation).
class DamageToldByCaller {
 public:
  DamageToldByCaller();
  ~DamageToldByCaller();
  DamageToldByCaller(const DamageToldByCaller&) = delete;
  DamageToldByCaller& operator=(const DamageToldByCaller&) = delete;
  // The damage held back; number 0 when none.
  const CurrentError& heldBack() const { return heldBack_; }
  // Whether a holder takes the current error (a damage) off the operations.
  static bool takeCurrent();

 private:
  DamageToldByCaller* outer_;
  CurrentError heldBack_;
};

// Runs one plan-file operation: opens the file by path and runs body in one
// transaction, committed when body answers yes and rolled back when it
// answers no. An error of the engine or of a conversion rolls back every
// write of the operation, is reported as `onFailure` says, and answers no.
bool runPlanOperation(const QString& dbPolku, const FailureReport& onFailure,
                      const std::function<bool(db::Database&)>& body);

// Holds the plan file in one read transaction while the caller reads it
// operation by operation: each operation joins it instead of locking and
// checking the file again. Writes made meanwhile are committed when it ends;
// an end that fails after a write shows the disk-error box.
// A file that cannot be opened leaves it empty; the operations then report
// their own errors as before.
class PlanReadSession {
 public:
  explicit PlanReadSession(const QString& dbPolku);
  ~PlanReadSession();
  PlanReadSession(const PlanReadSession&) = delete;
  PlanReadSession& operator=(const PlanReadSession&) = delete;

 private:
  std::optional<db::Database> tietokanta_;
  std::optional<db::Transaction> tx_;
};

}  // namespace ralvo
