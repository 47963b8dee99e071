// SPDX-License-Identifier: MIT
// The kernel's reports of changes to the connections' files, and which file
// systems can be trusted to make them.
#include "platform/db/KernelNotices.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/db/ChangeNotices.h"

namespace ralvo::db {

// The notification descriptor raises SIGIO as an event is queued, in the
// system call that made the change; the handler counts the events by watch.
// A change by another process is thus counted before this process can learn
// of it any other way, and a change made in this thread before the call that
// made it returns.
std::atomic<unsigned> KernelNotices::changes_[kWatchSlots];
std::atomic<unsigned> KernelNotices::writes_[kWatchSlots];
int KernelNotices::fd_ = -1;
bool KernelNotices::forked_ = false;
bool KernelNotices::signalTaken_ = false;
bool KernelNotices::off_ = false;
static_assert(std::atomic<unsigned>::is_always_lock_free);

void KernelNotices::count(int) {
  const int saved = errno;
  alignas(inotify_event) char buf[4096];
  ssize_t n;
  while ((n = ::read(fd_, buf, sizeof buf)) > 0) {
    for (const char* p = buf; p < buf + n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(p);
      if (e->mask & IN_Q_OVERFLOW) {
        for (auto& c : writes_) c.fetch_add(1, std::memory_order_relaxed);
        for (auto& c : changes_) c.fetch_add(1, std::memory_order_relaxed);
      } else {
        const unsigned slot = unsigned(e->wd) % kWatchSlots;
        if (!(e->mask & IN_ATTRIB)) writes_[slot].fetch_add(1, std::memory_order_relaxed);
        changes_[slot].fetch_add(1, std::memory_order_relaxed);
      }
      p += sizeof(inotify_event) + e->len;
    }
  }
  errno = saved;
}

bool KernelNotices::counting() {
  static const bool on = [] {
    struct sigaction old {};
    if (::sigaction(SIGIO, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) ||
        (old.sa_handler != SIG_DFL && old.sa_handler != SIG_IGN))
      return false;
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) return false;
    struct sigaction sa {};
    sa.sa_handler = count;
    sa.sa_flags = SA_RESTART;
    sigemptyset(&sa.sa_mask);
    if (::sigaction(SIGIO, &sa, nullptr) != 0 || ::fcntl(fd_, F_SETOWN, ::getpid()) != 0 ||
        ::fcntl(fd_, F_SETFL, O_ASYNC | O_NONBLOCK) != 0) {
      ::close(fd_);
      fd_ = -1;
      return false;
    }
    ::pthread_atfork(nullptr, nullptr, [] { forked_ = true; });
    return true;
  }();
  return on && !forked_ && !signalTaken_ && !off_;
}

void KernelNotices::checkSignalStillOurs() {
  if (!counting()) return;
  struct sigaction now {};
  if (::sigaction(SIGIO, nullptr, &now) != 0 || (now.sa_flags & SA_SIGINFO) ||
      now.sa_handler != count)
    signalTaken_ = true;
}

// Whether the kernel sees every change to a file on this file system: a
// network or user-space one hears nothing of another machine's writes.
bool KernelNotices::localFileSystem(const QByteArray& native) {
  struct statfs fs {};
  if (::statfs(native.constData(), &fs) != 0) return false;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case 0xEF53:      // ext2, ext3, ext4
    case 0x58465342:  // xfs
    case 0x9123683E:  // btrfs
    case 0x01021994:  // tmpfs
    case 0xF2F52010:  // f2fs
    case 0x2FC12FC1:  // zfs
    case 0xCA451A4E:  // bcachefs
    case 0x794C7630:  // overlay
    case 0x4D44:      // vfat
    case 0x2011BAB0:  // exfat
    case 0x7366746E:  // ntfs3
      return true;
    default:
      return false;
  }
}

int KernelNotices::watch(const QByteArray& native) {
  if (!counting() || !localFileSystem(native)) return -1;
  return ::inotify_add_watch(fd_, native.constData(),
                             IN_MODIFY | IN_ATTRIB | IN_MOVE_SELF | IN_DELETE_SELF);
}

unsigned KernelNotices::changesOf(int watch) {
  return watch < 0 ? 0 : changes_[unsigned(watch) % kWatchSlots].load(std::memory_order_acquire);
}

unsigned KernelNotices::writesOf(int watch) {
  return watch < 0 ? 0 : writes_[unsigned(watch) % kWatchSlots].load(std::memory_order_acquire);
}

void KernelNotices::setOff(bool off) {
  off_ = off;
  if (!off) signalTaken_ = false;
}

namespace testing {
void setChangeNotices(bool on) {
  KernelNotices::setOff(!on);
}
}  // namespace testing

}  // namespace ralvo::db
