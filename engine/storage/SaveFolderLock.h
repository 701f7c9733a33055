#pragma once
// The claim of one running game on a save folder: an exclusive advisory lock (flock) on the folder
// itself, held for as long as the object lives and released by the system when the process ends,
// however it ends. A second game on the same folder would overwrite the first one's progress with
// its own; it is refused at start instead.
//
// Ownership: the app acquires one per process before opening the save database and keeps it
// until after the database is closed. Main thread only. Tools and tests that open a save folder
// beside a running game (the sqlite3 shell, a test reading back a file) are not stopped by it.

#include "engine/core/Result.h"

#include <filesystem>

namespace Engine {

class SaveFolderLock {
public:
  // Fails with `Save folder "DIR" is in use by another running game; close it first` while
  // another process holds the folder, or with the system's reason when the folder cannot be
  // opened.
  [[nodiscard]] static Result<SaveFolderLock> Acquire(const std::filesystem::path& folder);

  SaveFolderLock(SaveFolderLock&& other) noexcept;
  SaveFolderLock& operator=(SaveFolderLock&& other) noexcept;
  ~SaveFolderLock();

private:
  explicit SaveFolderLock(int descriptor) : _descriptor(descriptor) {}
  int _descriptor = -1;
};

} // namespace Engine
