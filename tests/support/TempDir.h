#pragma once
// A fresh folder under the system's temporary directory, removed with everything in it at scope end.

#include <filesystem>
#include <string>

namespace TestSupport {

class TempDir {
public:
  explicit TempDir(const std::string& prefix = "cropfire-test");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return _path; }
  std::filesystem::path operator/(const std::string& name) const { return _path / name; }
  // Writes text to a file below the folder (creating folders on the way) and returns its path.
  std::filesystem::path Write(const std::string& relative, const std::string& text) const;

private:
  std::filesystem::path _path;
};

} // namespace TestSupport
