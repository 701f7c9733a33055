#pragma once
// The layer check: every #include of the project's modules against the module order the build
// declares. The build writes that order as a manifest (build/<preset>/layers.txt), one module a
// line, lowest first:
//   <module> folders=<folder>,... spellings=<spelling>,... deps=<module>,... libheaders=<prefix>,...
// folders are source folders relative to the project root; spellings are the path prefixes the
// module is included by ("engine/scene", "core"); deps are the modules it links; libheaders are
// the prefixes of the headers of the libraries it adapts ("epoxy/", "SDL"). A module may include
// its own headers and those of the modules it reaches through deps, and a library's headers only
// when it adapts that library; any other include is a violation, reported with file, line and
// which way it points.

#include <filesystem>
#include <string>
#include <vector>

namespace LayerCheck {

struct Module {
  std::string name;
  std::vector<std::string> folders;
  std::vector<std::string> spellings;
  std::vector<std::string> deps;
  std::vector<std::string> libHeaders;
};

struct Violation {
  std::string file; // relative to the project root
  int line = 0;
  std::string message; // "<file>:<line>: <module> includes "<header>" of <module>, ..."
};

// Reads a manifest; throws std::runtime_error naming the file and line of a malformed entry or a
// dep that is not declared before its module.
std::vector<Module> ReadManifest(const std::filesystem::path& manifest);

// Scans every .h and .cpp under the modules' folders below `root`.
std::vector<Violation> Check(const std::vector<Module>& modules, const std::filesystem::path& root);

} // namespace LayerCheck
