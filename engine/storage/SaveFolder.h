#pragma once
// Where the player's saved data lives.
//
// The folder is chosen in this order, the first one given winning:
//   1. an explicit folder (the app's `--save-dir DIR`),
//   2. the environment variable CROPFIRE_SAVE_DIR (when set and not empty),
//   3. $XDG_DATA_HOME/cropfire (when XDG_DATA_HOME is an absolute path; a relative one is ignored),
//   4. $HOME/.local/share/cropfire.
// Main thread only; reads the environment at each call.

#include "engine/core/Result.h"

#include <filesystem>
#include <string_view>

namespace Engine {

class SaveFolder {
public:
  static constexpr const char* EnvironmentVariable = "CROPFIRE_SAVE_DIR";
  static constexpr const char* AppFolderName = "cropfire";

  // The folder by the rules above, made absolute, without touching the disk.
  // Fails only when nothing names a folder (no override, no variables, no HOME).
  [[nodiscard]] static Result<std::filesystem::path> Locate(std::string_view overrideDir = {});

  // Locate, then create the folder with its parents when missing. Fails with a message naming the
  // folder when it cannot be created or exists as something other than a folder.
  [[nodiscard]] static Result<std::filesystem::path> Resolve(std::string_view overrideDir = {});

  // Creates `folder` with its parents when missing; the same failures as Resolve.
  [[nodiscard]] static Result<void> Ensure(const std::filesystem::path& folder);
};

} // namespace Engine
