/*
 * Puts a thin SQLite VFS in front of the default one and, on demand, makes it behave as if the
 * disk had no space left. Open wraps each real file in a ShimFile, whose method table forwards
 * calls to the inner file, while writes, truncation and growth of the shared-memory index are
 * refused when the full flag is set. The state is global to this file, so only one FullDisk may
 * exist at a time. A connection keeps the VFS it was opened with, so databases must be opened
 * after the FullDisk is constructed.
 */
#include "support/FullDisk.h"

#include <cerrno>
#include <cstring>

namespace TestSupport {

namespace {

sqlite3_vfs* real = nullptr;
sqlite3_vfs shim;
sqlite3_io_methods methods;
bool full = false;
int refused = 0;

// SQLite sees only the sqlite3_file, so base must stay the first member for the casts to hold.
// inner points to the real file's storage, directly behind this struct.
struct ShimFile {
  sqlite3_file base;
  sqlite3_file* inner;
};

sqlite3_file* Inner(sqlite3_file* file) { return reinterpret_cast<ShimFile*>(file)->inner; }

// The inner file has no methods if its open failed, and then there is nothing to close; 0 is
// SQLITE_OK.
int Close(sqlite3_file* file) { return Inner(file)->pMethods ? Inner(file)->pMethods->xClose(Inner(file)) : 0; }
int Read(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
  return Inner(file)->pMethods->xRead(Inner(file), data, amount, offset);
}
// Refuses before touching the inner file, so its content stays as it was. Reads and syncs still go
// through while full.
int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
  if (full) {
    ++refused;
    return SQLITE_FULL;
  }
  return Inner(file)->pMethods->xWrite(Inner(file), data, amount, offset);
}
// Refused like a write but not counted, so refused covers xWrite calls alone.
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
  if (full) return SQLITE_FULL;
  return Inner(file)->pMethods->xTruncate(Inner(file), size);
}
int Sync(sqlite3_file* file, int flags) { return Inner(file)->pMethods->xSync(Inner(file), flags); }
int FileSize(sqlite3_file* file, sqlite3_int64* size) { return Inner(file)->pMethods->xFileSize(Inner(file), size); }
int Lock(sqlite3_file* file, int level) { return Inner(file)->pMethods->xLock(Inner(file), level); }
int Unlock(sqlite3_file* file, int level) { return Inner(file)->pMethods->xUnlock(Inner(file), level); }
int CheckReservedLock(sqlite3_file* file, int* out) {
  return Inner(file)->pMethods->xCheckReservedLock(Inner(file), out);
}
int FileControl(sqlite3_file* file, int op, void* arg) {
  return Inner(file)->pMethods->xFileControl(Inner(file), op, arg);
}
int SectorSize(sqlite3_file* file) { return Inner(file)->pMethods->xSectorSize(Inner(file)); }
int DeviceCharacteristics(sqlite3_file* file) { return Inner(file)->pMethods->xDeviceCharacteristics(Inner(file)); }
// With extend 0 the request is forwarded even when full, since it asks for no new space.
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
  // A new index is grown on disk first; with no space that fails.
  if (full && extend) return SQLITE_IOERR_SHMSIZE;
  return Inner(file)->pMethods->xShmMap(Inner(file), region, size, extend, out);
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
  return Inner(file)->pMethods->xShmLock(Inner(file), offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) { Inner(file)->pMethods->xShmBarrier(Inner(file)); }
int ShmUnmap(sqlite3_file* file, int deleteFlag) { return Inner(file)->pMethods->xShmUnmap(Inner(file), deleteFlag); }
// Forwarded without a check, so the real file's methods must be version 3, the version that added
// xFetch and xUnfetch.
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
  return Inner(file)->pMethods->xFetch(Inner(file), offset, amount, out);
}
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* data) {
  return Inner(file)->pMethods->xUnfetch(Inner(file), offset, data);
}

// The real VFS is passed on instead of the shim, because its functions expect their own object.
// The result code is returned unchanged.
int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* shimFile = reinterpret_cast<ShimFile*>(file);
  shimFile->inner = reinterpret_cast<sqlite3_file*>(shimFile + 1);
  const int opened = real->xOpen(real, name, shimFile->inner, flags, outFlags);
  // SQLite calls xClose only when pMethods is set.
  file->pMethods = shimFile->inner->pMethods ? &methods : nullptr;
  return opened;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) { return real->xDelete(real, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return real->xAccess(real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return real->xFullPathname(real, name, size, out);
}
int Randomness(sqlite3_vfs*, int size, char* out) { return real->xRandomness(real, size, out); }
int Sleep(sqlite3_vfs*, int microseconds) { return real->xSleep(real, microseconds); }
int CurrentTime(sqlite3_vfs*, double* out) { return real->xCurrentTime(real, out); }
// Reports ENOSPC while full, since the real VFS saw no failure and would have an unrelated error
// or none.
int GetLastError(sqlite3_vfs*, int size, char* out) {
  if (full) return ENOSPC;
  return real->xGetLastError ? real->xGetLastError(real, size, out) : errno;
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return real->xCurrentTimeInt64(real, out); }

} // namespace

FullDisk::FullDisk() {
  // Must come before the shim is registered: afterwards the default would be the shim, and its
  // calls would forward to themselves.
  real = sqlite3_vfs_find(nullptr);
  methods = {3,
             Close,
             Read,
             Write,
             Truncate,
             Sync,
             FileSize,
             Lock,
             Unlock,
             CheckReservedLock,
             FileControl,
             SectorSize,
             DeviceCharacteristics,
             ShmMap,
             ShmLock,
             ShmBarrier,
             ShmUnmap,
             Fetch,
             Unfetch};
  // Clears what an earlier FullDisk left behind, including the list link SQLite keeps in the
  // struct.
  shim = {};
  shim.iVersion = 2;
  // SQLite allocates this many bytes per file, so it has to cover both parts. With 8-byte pointers
  // ShimFile takes 16 bytes and the real file starts at byte 16.
  shim.szOsFile = static_cast<int>(sizeof(ShimFile)) + real->szOsFile;
  shim.mxPathname = real->mxPathname;
  shim.zName = "cropfire-full-disk";
  shim.xOpen = Open;
  shim.xDelete = Delete;
  shim.xAccess = Access;
  shim.xFullPathname = FullPathname;
  shim.xRandomness = Randomness;
  shim.xSleep = Sleep;
  shim.xCurrentTime = CurrentTime;
  shim.xGetLastError = GetLastError;
  shim.xCurrentTimeInt64 = CurrentTimeInt64;
  full = false;
  refused = 0;
  // The 1 makes the shim the default, so code that opens a database without naming a VFS gets it.
  sqlite3_vfs_register(&shim, 1);
}

// Registering the real VFS again makes it the default explicitly, instead of leaving SQLite to
// pick one after the removal.
FullDisk::~FullDisk() {
  full = false;
  sqlite3_vfs_unregister(&shim);
  sqlite3_vfs_register(real, 1);
}

// Filling the disk starts a new count, even if it was already full. Freeing it keeps the count, so
// RefusedWrites can still be read afterwards.
void FullDisk::SetFull(bool value) {
  full = value;
  if (value) refused = 0;
}

int FullDisk::RefusedWrites() const { return refused; }

} // namespace TestSupport
