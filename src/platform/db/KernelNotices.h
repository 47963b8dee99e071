// SPDX-License-Identifier: MIT
#pragma once
// Internal: the kernel's count of changes to the connections' files (inotify
// raising SIGIO), so that an unchanged file needs no look at the disk.

#include <QByteArray>
#include <atomic>

namespace ralvo::db {

// One per process: the signal handler and its counts are the process's.
class KernelNotices {
 public:
  // Whether changes are counted; set up at the first use. Without a free
  // SIGIO (someone else handles it) or a notification descriptor every
  // operation looks at the disk, as in a forked child.
  static bool counting();
  // Whether SIGIO still reaches the count; when another library has taken
  // it since, changes go uncounted from then on.
  static void checkSignalStillOurs();
  // The watch of the file at that path (the same for every name of one
  // file), or -1 when none can be set or trusted.
  static int watch(const QByteArray& native);
  // The count of changes heard on that watch (0 for none); while it stays,
  // the file is as it was when it was read.
  static unsigned changesOf(int watch);
  // Of them, those that may have changed the file's bytes: all but a new
  // mode, attribute, time or link count.
  static unsigned writesOf(int watch);
  // A test's switch: off, as on a file system the kernel cannot report.
  static void setOff(bool off);

 private:
  static void count(int signal);
  static bool localFileSystem(const QByteArray& native);

  // Watches share a slot: a count can only err high.
  static constexpr unsigned kWatchSlots = 64;
  static std::atomic<unsigned> changes_[kWatchSlots];
  static std::atomic<unsigned> writes_[kWatchSlots];
  static int fd_;       // the notification descriptor, -1 without one
  static bool forked_;  // a child's events go to its parent: it looks at the disk
  // Another library took SIGIO after us: changes are no longer counted, for good.
  static bool signalTaken_;
  static bool off_;  // by a test
};

}  // namespace ralvo::db
