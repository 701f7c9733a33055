#pragma once
// The data folder fuzzed inputs are loaded from: a temporary folder whose entries link to the
// project's data folder (templates, assets, settings...), except the folders a target writes its
// input into, which are its own. Made once per process; inputs only ever replace files in the
// folders of their own, so one input cannot change what the next one sees.

#include "support/TempDir.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace Fuzz {

class FuzzDataFolder {
public:
  // `own`: folders created empty instead of linked ("scenes").
  explicit FuzzDataFolder(std::initializer_list<std::string> own);

  const std::filesystem::path& Path() const { return _dir.Path(); }
  std::string Describe(const std::string& relative) const { return (_dir.Path() / relative).string(); }
  // Replaces `relative` (inside one of the own folders) with the bytes.
  void Write(const std::string& relative, const std::uint8_t* data, std::size_t size) const;

private:
  TestSupport::TempDir _dir{"cropfire-fuzz"};
};

// Registers every component class and loader of the game once per process.
void RegisterTypesOnce();

} // namespace Fuzz
