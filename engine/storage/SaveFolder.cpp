/*
 * Turns the override and the environment into one absolute save folder, then makes sure it exists.
 * Locate only picks and normalises a path, Ensure is the step that works on the disk, and Resolve
 * runs them in that order, stopping at the first failure.
 */
#include "engine/storage/SaveFolder.h"

#include <cstdlib>
#include <string>

namespace Engine {

namespace {

// Unset and empty variables both come back as an empty view, so Locate falls through to the next
// choice in either case.
std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string_view(value) : std::string_view();
}

} // namespace

Result<std::filesystem::path> SaveFolder::Locate(std::string_view overrideDir) {
  std::filesystem::path folder;
  if (!overrideDir.empty()) {
    folder = overrideDir;
  } else if (auto fromVariable = Variable(EnvironmentVariable); !fromVariable.empty()) {
    folder = fromVariable;
  } else if (auto xdg = Variable("XDG_DATA_HOME"); !xdg.empty() && std::filesystem::path(xdg).is_absolute()) {
    folder = std::filesystem::path(xdg) / AppFolderName;
  } else if (auto home = Variable("HOME"); !home.empty()) {
    folder = std::filesystem::path(home) / ".local" / "share" / AppFolderName;
  } else {
    return Failure{"Cannot choose a save folder: HOME is not set (pass --save-dir DIR or set " +
                   std::string(EnvironmentVariable) + ")"};
  }
  // If the absolute path cannot be computed, the path is kept as given. Normalising works on the
  // text alone: from /home/p, `saves/../slot` becomes /home/p/slot.
  std::error_code error;
  auto absolute = std::filesystem::absolute(folder, error);
  return (error ? folder : absolute).lexically_normal();
}

Result<void> SaveFolder::Ensure(const std::filesystem::path& folder) {
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) return {};
  if (std::filesystem::exists(folder, error))
    return Failure{"Cannot use save folder \"" + folder.string() + "\": it exists and is not a folder"};
  std::filesystem::create_directories(folder, error);
  if (error || !std::filesystem::is_directory(folder))
    return Failure{"Cannot create save folder \"" + folder.string() +
                   "\": " + (error ? error.message() : std::string("unknown error"))};
  return {};
}

Result<std::filesystem::path> SaveFolder::Resolve(std::string_view overrideDir) {
  auto folder = Locate(overrideDir);
  if (!folder) return folder;
  if (auto made = Ensure(*folder); !made) return Failure{made.Error()};
  return folder;
}

} // namespace Engine
