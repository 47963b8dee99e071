// SPDX-License-Identifier: MIT
// The VFS that notes where each connection writes its main database file:
// SQLite's default VFS beneath, every call passed on to it unchanged.
#include "platform/db/WriteNotes.h"

#include <climits>
#include <new>
#include <string>

#include "platform/db/CommitHooks.h"
#include "platform/db/KernelNotices.h"

namespace ralvo::db {

namespace {

// Lays a VFS over SQLite's default one and records which bytes each connection writes to its main
// database file, with the file's state just after. noteOpen puts a NotedFile in front of the real
// file, and kMethods passes the calls through, with extra work on write, truncate, close and sync.
// takeWrites hands the ranges over and starts afresh; asOwnWriteLeft compares a present stat and
// the kernel's count with those kept. Both reach the open file's Notes through notesOf. noteWatch
// has to come before the writes whose kernel count is to be compared.
std::function<void(bool)>& syncHook() {
  static std::function<void(bool)> hook;
  return hook;
}

// What is noted of a main database file.
struct Notes {
  // In the order written, and possibly overlapping: a page written twice can appear twice.
  Ranges writes;
  std::string name;  // looked at after each write
  int watch = -1;
  // The file just after the last write since the take, and the kernel's
  // count of writes on its watch then.
  bool left = false;
  // Has meaning only while left is true.
  struct stat after {};
  unsigned kernelWrites = 0;
};

// SQLite allocates this block and knows it as a sqlite3_file, so base must stay the first member
// for the casts to hold.
struct NotedFile {
  sqlite3_file base;
  sqlite3_file* real;  // the default VFS's file, in the same block after this
  Notes* notes;        // of a main database file; null for the others
};

sqlite3_file* real(sqlite3_file* f) {
  return reinterpret_cast<NotedFile*>(f)->real;
}

const sqlite3_io_methods* methodsOf(sqlite3_file* f) {
  return real(f)->pMethods;
}

// Neighbouring writes (a page after a page) are one range.
void note(Notes* notes, long long from, long long to) {
  // Files other than the main database have no notes, nor has a main file whose Notes could not be
  // allocated.
  if (!notes) return;
  Ranges& writes = notes->writes;
  // Only the last range is looked at: writes of 4096 bytes at 0 and then at 4096 become 0..8192,
  // while another at 0 starts a new range.
  if (!writes.empty() && writes.back().second == from)
    writes.back().second = to;
  else
    writes.emplace_back(from, to);
}

// The file as a write of the connection's own left it: what another
// program writes after it moves its times or the kernel's count.
void noteLeft(Notes* notes) {
  if (!notes) return;
  // The count is read before the stat, so another program's write falling between the two still
  // shows later as a changed count.
  notes->kernelWrites = KernelNotices::writesOf(notes->watch);
  // If the stat fails, left stays false and asOwnWriteLeft cannot vouch for the file.
  notes->left = ::stat(notes->name.c_str(), &notes->after) == 0;
}

int noteClose(sqlite3_file* f) {
  auto* p = reinterpret_cast<NotedFile*>(f);
  // The notes go whether or not the close succeeds. The block itself is SQLite's to free.
  const int rc = methodsOf(f)->xClose(p->real);
  delete p->notes;
  p->notes = nullptr;
  return rc;
}

int noteWrite(sqlite3_file* f, const void* bytes, int amount, sqlite3_int64 offset) {
  // Noted before the write: a write that fails half way may still have
  // changed the bytes.
  Notes* notes = reinterpret_cast<NotedFile*>(f)->notes;
  note(notes, offset, offset + amount);
  const int rc = methodsOf(f)->xWrite(real(f), bytes, amount, offset);
  noteLeft(notes);
  return rc;
}

int noteTruncate(sqlite3_file* f, sqlite3_int64 size) {
  Notes* notes = reinterpret_cast<NotedFile*>(f)->notes;
  // LLONG_MAX stands for the end, so the old size need not be asked: a cut to 8192 is noted as
  // 8192..LLONG_MAX, a range reaching beyond the file.
  note(notes, size, LLONG_MAX);
  const int rc = methodsOf(f)->xTruncate(real(f), size);
  noteLeft(notes);
  return rc;
}

// Version 3 is claimed whatever the file beneath supports, so each shared-memory and fetch entry
// checks the real file's version before calling it. The table's address also serves as the mark by
// which notesOf knows a NotedFile.
const sqlite3_io_methods kMethods = {
    3,
    noteClose,
    [](sqlite3_file* f, void* into, int amount, sqlite3_int64 offset) {
      return methodsOf(f)->xRead(real(f), into, amount, offset);
    },
    noteWrite,
    noteTruncate,
    [](sqlite3_file* f, int flags) {
      // The hook runs before the real sync and is told whether this is a noted main file.
      if (syncHook()) syncHook()(reinterpret_cast<NotedFile*>(f)->notes != nullptr);
      return methodsOf(f)->xSync(real(f), flags);
    },
    [](sqlite3_file* f, sqlite3_int64* size) { return methodsOf(f)->xFileSize(real(f), size); },
    [](sqlite3_file* f, int lock) { return methodsOf(f)->xLock(real(f), lock); },
    [](sqlite3_file* f, int lock) { return methodsOf(f)->xUnlock(real(f), lock); },
    [](sqlite3_file* f, int* out) { return methodsOf(f)->xCheckReservedLock(real(f), out); },
    [](sqlite3_file* f, int op, void* arg) { return methodsOf(f)->xFileControl(real(f), op, arg); },
    [](sqlite3_file* f) { return methodsOf(f)->xSectorSize(real(f)); },
    [](sqlite3_file* f) { return methodsOf(f)->xDeviceCharacteristics(real(f)); },
    [](sqlite3_file* f, int region, int size, int extend, void volatile** at) {
      // A file beneath without shared memory answers with an error, so SQLite does not take the
      // mapping as made.
      return methodsOf(f)->iVersion >= 2 ? methodsOf(f)->xShmMap(real(f), region, size, extend, at)
                                         : SQLITE_IOERR_SHMMAP;
    },
    [](sqlite3_file* f, int offset, int n, int flags) {
      return methodsOf(f)->iVersion >= 2 ? methodsOf(f)->xShmLock(real(f), offset, n, flags)
                                         : SQLITE_IOERR_SHMLOCK;
    },
    [](sqlite3_file* f) {
      if (methodsOf(f)->iVersion >= 2) methodsOf(f)->xShmBarrier(real(f));
    },
    [](sqlite3_file* f, int remove) {
      return methodsOf(f)->iVersion >= 2 ? methodsOf(f)->xShmUnmap(real(f), remove) : SQLITE_OK;
    },
    [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** at) {
      // A null pointer with SQLITE_OK tells SQLite that no mapping is to be had and that it should
      // read the page through xRead.
      if (methodsOf(f)->iVersion >= 3) return methodsOf(f)->xFetch(real(f), offset, amount, at);
      *at = nullptr;
      return SQLITE_OK;
    },
    [](sqlite3_file* f, sqlite3_int64 offset, void* at) {
      return methodsOf(f)->iVersion >= 3 ? methodsOf(f)->xUnfetch(real(f), offset, at) : SQLITE_OK;
    },
};

// The default VFS is handed itself as first argument, not this wrapper, because it may keep data
// of its own in pAppData.
sqlite3_vfs* beneath(sqlite3_vfs* v) {
  return static_cast<sqlite3_vfs*>(v->pAppData);
}

int noteOpen(sqlite3_vfs* v, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  auto* p = reinterpret_cast<NotedFile*>(f);
  // Cleared first, so that SQLite does not try to close a file that never got methods from the
  // open beneath.
  p->base.pMethods = nullptr;
  // The room for it comes from szOsFile, which makeVfs sets to the size of both structures.
  p->real = reinterpret_cast<sqlite3_file*>(p + 1);
  p->notes = nullptr;
  const int rc = beneath(v)->xOpen(beneath(v), name, p->real, flags, outFlags);
  // SQLite closes a file whose methods are set, even after a failed open.
  if (p->real->pMethods) {
    if (flags & SQLITE_OPEN_MAIN_DB) {
      // Running out of memory costs only the notes: the file still opens and works, and takeWrites
      // then returns nullopt.
      p->notes = new (std::nothrow) Notes;
      if (p->notes && name) p->notes->name = name;
    }
    p->base.pMethods = &kMethods;
  }
  return rc;
}

sqlite3_vfs* makeVfs() {
  sqlite3_vfs* under = sqlite3_vfs_find(nullptr);
  if (!under) return nullptr;
  // SQLite keeps the pointer after registration, so the structure must outlive this call.
  static sqlite3_vfs v{};
  v.iVersion = under->iVersion;
  v.szOsFile = int(sizeof(NotedFile)) + under->szOsFile;
  v.mxPathname = under->mxPathname;
  v.zName = "ralvo-noted";
  v.pAppData = under;
  v.xOpen = noteOpen;
  v.xDelete = [](sqlite3_vfs* s, const char* name, int sync) {
    return beneath(s)->xDelete(beneath(s), name, sync);
  };
  v.xAccess = [](sqlite3_vfs* s, const char* name, int flags, int* out) {
    return beneath(s)->xAccess(beneath(s), name, flags, out);
  };
  v.xFullPathname = [](sqlite3_vfs* s, const char* name, int n, char* out) {
    return beneath(s)->xFullPathname(beneath(s), name, n, out);
  };
  // These stay null together when the VFS beneath cannot load libraries.
  if (under->xDlOpen) {
    v.xDlOpen = [](sqlite3_vfs* s, const char* name) {
      return beneath(s)->xDlOpen(beneath(s), name);
    };
    v.xDlError = [](sqlite3_vfs* s, int n, char* out) { beneath(s)->xDlError(beneath(s), n, out); };
    v.xDlSym = [](sqlite3_vfs* s, void* h, const char* sym) {
      return beneath(s)->xDlSym(beneath(s), h, sym);
    };
    v.xDlClose = [](sqlite3_vfs* s, void* h) { beneath(s)->xDlClose(beneath(s), h); };
  }
  v.xRandomness = [](sqlite3_vfs* s, int n, char* out) {
    return beneath(s)->xRandomness(beneath(s), n, out);
  };
  v.xSleep = [](sqlite3_vfs* s, int us) { return beneath(s)->xSleep(beneath(s), us); };
  v.xCurrentTime = [](sqlite3_vfs* s, double* t) {
    return beneath(s)->xCurrentTime(beneath(s), t);
  };
  v.xGetLastError = [](sqlite3_vfs* s, int n, char* out) {
    return beneath(s)->xGetLastError ? beneath(s)->xGetLastError(beneath(s), n, out) : 0;
  };
  // Left null when the VFS beneath lacks it; SQLite then falls back on xCurrentTime.
  if (under->iVersion >= 2 && under->xCurrentTimeInt64)
    v.xCurrentTimeInt64 = [](sqlite3_vfs* s, sqlite3_int64* t) {
      return beneath(s)->xCurrentTimeInt64(beneath(s), t);
    };
  if (under->iVersion >= 3) {
    v.xSetSystemCall = [](sqlite3_vfs* s, const char* name, sqlite3_syscall_ptr call) {
      return beneath(s)->xSetSystemCall(beneath(s), name, call);
    };
    v.xGetSystemCall = [](sqlite3_vfs* s, const char* name) {
      return beneath(s)->xGetSystemCall(beneath(s), name);
    };
    v.xNextSystemCall = [](sqlite3_vfs* s, const char* name) {
      return beneath(s)->xNextSystemCall(beneath(s), name);
    };
  }
  // The 0 keeps the default VFS as the default, so this one serves only connections that open with
  // its name.
  if (sqlite3_vfs_register(&v, 0) != SQLITE_OK) return nullptr;
  return &v;
}

}  // namespace

const char* notingVfs() {
  // Built and registered on the first call only; a failure is kept as well and not tried again.
  static const sqlite3_vfs* const v = makeVfs();
  // Without it the files open through the default VFS, and every look after
  // a write hashes the whole file.
  return v ? v->zName : nullptr;
}

namespace {

Notes* notesOf(sqlite3* db) {
  sqlite3_file* f = nullptr;
  // SQLite returns the outer file it opened. Comparing its methods proves it is a NotedFile before
  // the cast, as a connection may have been opened through another VFS.
  if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f ||
      f->pMethods != &kMethods)
    return nullptr;
  return reinterpret_cast<NotedFile*>(f)->notes;
}

}  // namespace

// An empty list means nothing was written, while nullopt means the writes are unknown.
std::optional<Ranges> takeWrites(sqlite3* db) {
  Notes* notes = notesOf(db);
  if (!notes) return std::nullopt;
  Ranges taken;
  taken.swap(notes->writes);
  notes->left = false;
  return taken;
}

// Does nothing for a connection whose file is not noted.
void noteWatch(sqlite3* db, int watch) {
  if (Notes* notes = notesOf(db)) notes->watch = watch;
}

bool asOwnWriteLeft(sqlite3* db, const struct stat& now) {
  const Notes* notes = notesOf(db);
  if (!notes) return false;
  // With nothing written since the take there is no state to compare, so `now` is not looked at.
  if (notes->writes.empty()) return true;
  const struct stat& then = notes->after;
  // Device and inode show a file replaced under the same name, the change time a modification time
  // set back, and the kernel's count a write too close to move the times.
  return notes->left && then.st_dev == now.st_dev && then.st_ino == now.st_ino &&
         then.st_size == now.st_size && then.st_mtim.tv_sec == now.st_mtim.tv_sec &&
         then.st_mtim.tv_nsec == now.st_mtim.tv_nsec && then.st_ctim.tv_sec == now.st_ctim.tv_sec &&
         then.st_ctim.tv_nsec == now.st_ctim.tv_nsec &&
         KernelNotices::writesOf(notes->watch) == notes->kernelWrites;
}

namespace testing {
// An empty function turns the hook off, since the sync entry tests it before calling.
void setSyncHook(std::function<void(bool mainFile)> hook) {
  syncHook() = std::move(hook);
}
}  // namespace testing

}  // namespace ralvo::db
