/*
 * Builds a second data folder out of symlinks to the shipped one, so single files can be swapped
 * for fuzzed inputs. The constructor lays out the links, Write puts an input in place of a file,
 * and Restore links the shipped file back. Both must stay inside own or mirrored folders, because
 * a path in a folder linked whole leads into the shipped data.
 */
#include "fuzz/FuzzDataFolder.h"

#include "demos/DemoTypes.h"
#include "game/GameTypes.h"

#include <fstream>
#include <set>
#include <stdexcept>

namespace Fuzz {

FuzzDataFolder::FuzzDataFolder(std::initializer_list<std::string> own, std::initializer_list<std::string> mirrored) {
  const std::set<std::string> ownFolders(own);
  const std::set<std::string> mirroredFolders(mirrored);
  const std::filesystem::path data(CROPFIRE_DATA_DIR);
  for (const auto& entry : std::filesystem::directory_iterator(data)) {
    const std::string name = entry.path().filename().string();
    // Checked first, so a name in both lists counts as own and starts empty.
    if (ownFolders.count(name)) continue;
    if (!mirroredFolders.count(name)) {
      std::filesystem::create_directory_symlink(entry.path(), _dir.Path() / name);
      continue;
    }
    std::filesystem::create_directories(_dir.Path() / name);
    // A directory is visited before its contents, so each link's parent already exists.
    for (const auto& inside : std::filesystem::recursive_directory_iterator(entry.path())) {
      const std::filesystem::path copy = _dir.Path() / std::filesystem::relative(inside.path(), data);
      if (inside.is_directory())
        std::filesystem::create_directories(copy);
      else
        std::filesystem::create_symlink(inside.path(), copy);
    }
  }
  for (const std::string& name : ownFolders) std::filesystem::create_directories(_dir.Path() / name);
}

void FuzzDataFolder::Restore(const std::string& relative) const {
  const std::filesystem::path path = _dir.Path() / relative;
  // Removes the link or written file itself, never a link's target; create_symlink would throw if
  // the path were still taken.
  std::filesystem::remove(path);
  std::filesystem::create_symlink(std::filesystem::path(CROPFIRE_DATA_DIR) / relative, path);
}

void FuzzDataFolder::Write(const std::string& relative, const std::uint8_t* data, std::size_t size) const {
  // A new file rather than a truncated one: ext4 flushes a file rewritten after truncation to
  // disk on close, which would make each input wait for the disk.
  const std::filesystem::path path = _dir.Path() / relative;
  // In a mirrored folder this also breaks the link, through which the stream would otherwise
  // overwrite the shipped file.
  std::filesystem::remove(path);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) throw std::runtime_error("could not write the fuzzed input " + Describe(relative));
}

void RegisterTypesOnce() {
  // The static's initializer runs once, however often this is called.
  static const bool registered = [] {
    RegisterGameTypes();
    RegisterDemoTypes();
    return true;
  }();
  (void)registered;
}

} // namespace Fuzz
