#pragma once
// The data folder fuzzed inputs are loaded from: a temporary folder whose entries link to the
// project's data folder (templates, assets, settings...), except the folders a target writes its
// input into, which are its own. Made once per process; inputs only ever replace files in the
// folders of their own, so one input cannot change what the next one sees.
//
// A mirrored folder is a real folder tree whose files link one by one to the project's: a target
// replaces one project file with its input (Write) and puts the project's back after the run
// (Restore), so the next input sees the project's file again.

#include "support/TempDir.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace Fuzz {

class FuzzDataFolder {
public:
  // `own`: folders created empty instead of linked ("scenes"); `mirrored`: folders made as trees
  // of links to each project file ("levels", "assets").
  explicit FuzzDataFolder(std::initializer_list<std::string> own, std::initializer_list<std::string> mirrored = {});

  const std::filesystem::path& Path() const { return _dir.Path(); }
  std::string Describe(const std::string& relative) const { return (_dir.Path() / relative).string(); }
  // Replaces `relative` (inside one of the own folders) with the bytes.
  void Write(const std::string& relative, const std::uint8_t* data, std::size_t size) const;
  // Links `relative` (inside a mirrored folder) to the project's file again.
  void Restore(const std::string& relative) const;

private:
  TestSupport::TempDir _dir{"cropfire-fuzz"};
};

// Registers every component class and loader of the game and of its demo scenes once per process.
void RegisterTypesOnce();

} // namespace Fuzz
