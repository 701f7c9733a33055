#pragma once
// A full disk on demand, under real SQLite files: while a FullDisk lives it is SQLite's default
// file system layer, passing everything to the real one except that, once SetFull(true), writes,
// truncations and growth of the shared-memory index fail as they do on a disk with no space left
// (SQLITE_FULL / SQLITE_IOERR_SHMSIZE, errno ENOSPC). Connections opened while it lives use it.
// One at a time; main thread only.

#include <sqlite3.h>

namespace TestSupport {

class FullDisk {
public:
  FullDisk();
  ~FullDisk();
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  void SetFull(bool full);
  // Writes refused since the disk was last made full.
  int RefusedWrites() const;
};

} // namespace TestSupport
