/*
 * Takes a non-blocking exclusive flock on the save folder and ties it to one open descriptor.
 * Acquire hands the locked descriptor to the object, moves pass it on, and whoever holds it last
 * closes it, which releases the claim.
 */
#include "engine/storage/SaveFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace Engine {

Result<SaveFolderLock> SaveFolderLock::Acquire(const std::filesystem::path& folder) {
  // The folder, not a file in it: nothing is created, and a read-only folder can still be claimed.
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0)
    return Failure{"Cannot open the save folder \"" + folder.string() + "\": " + std::strerror(errno)};
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    // close may change errno, so the reason flock gave is kept first.
    const int error = errno;
    ::close(descriptor);
    if (error == EWOULDBLOCK)
      return Failure{"Save folder \"" + folder.string() + "\" is in use by another running game; close it first"};
    return Failure{"Cannot lock the save folder \"" + folder.string() + "\": " + std::strerror(error)};
  }
  return SaveFolderLock(descriptor);
}

// The source is left at -1, which its destructor skips, so the descriptor is closed once.
SaveFolderLock::SaveFolderLock(SaveFolderLock&& other) noexcept : _descriptor(std::exchange(other._descriptor, -1)) {}

SaveFolderLock& SaveFolderLock::operator=(SaveFolderLock&& other) noexcept {
  // Without this check, assigning an object to itself would close the descriptor it goes on
  // holding.
  if (this != &other) {
    if (_descriptor >= 0) ::close(_descriptor);
    _descriptor = std::exchange(other._descriptor, -1);
  }
  return *this;
}

SaveFolderLock::~SaveFolderLock() {
  if (_descriptor >= 0) ::close(_descriptor);
}

} // namespace Engine
