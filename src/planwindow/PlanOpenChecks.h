// SPDX-License-Identifier: MIT
#pragma once
// What a plan must pass before the plan window opens it: tables sound inside
// (the folder and the file that can be written: frame/basTIEDOSTOT_tiedostot.h).

#include <QString>
#include <QStringList>
#include <future>
#include <memory>
#include <optional>

namespace ralvo {

class PlanFileIdentity;

// A plan that the database's own check finds damaged inside (or that cannot
// be read to check) is named with the way to repair it or restore its
// backup: yes after that warning; no, without a box, when it is sound. The
// check covers every table and index of the file: an index that lacks a row,
// or holds one its table lacks, reads without a failure, as a plan with rows
// missing (parcels, a lime plan, a rotation, a manure kind).
bool IlmoitaJosVioittunut(const QString& polku);

// The open's refusals of the file's content, without a box, as the repair
// asks them of a plan it mended: whether the check finds it sound inside and
// the tables whose read fails the open (the fertilizer catalogue, the manure
// kinds) read. Not the file's mode or folder: the open tells those itself.
bool AvausHyvaksyy(const QString& polku);

// The plan window's check of the whole file at its open, on a thread of its
// own beside the window's read (where no thread can start, on the caller's
// thread when the verdict is asked): passed over when this process found that
// same file sound before and no other program has changed it since (the
// database layer's evidence: the file's device and inode, and the changes by
// others it has seen). The process's own writes keep a sound file sound; a
// file put in its place, a restored backup or another program's write is
// checked again. The destructor waits for the thread.
class AvauksenTarkistus {
 public:
  AvauksenTarkistus(const QString& polku, const PlanFileIdentity& luettu);
  ~AvauksenTarkistus();
  AvauksenTarkistus(const AvauksenTarkistus&) = delete;
  AvauksenTarkistus& operator=(const AvauksenTarkistus&) = delete;
  // Waits for the verdict: whether the file is damaged. A sound file is
  // remembered as read.
  bool vioittunut();
  // The damage warning of IlmoitaJosVioittunut.
  void ilmoita() const;

 private:
  QString polku_;
  std::unique_ptr<PlanFileIdentity> luettu_;
  std::future<std::optional<QStringList>> tulos_;
  std::optional<bool> tuomio_;
};

namespace testing {
// Whether the open checks the plan (yes unless a benchmark times the open
// without it).
void setOpenCheck(bool paalla);
bool openCheck();
// Forgets the plans found sound, so that the next open checks again.
void forgetSoundPlans();
}  // namespace testing

}  // namespace ralvo
