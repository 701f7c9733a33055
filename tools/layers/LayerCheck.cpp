/*
 * Reads a manifest of modules, then tests the include lines of their source files against it.
 * ReadManifest turns each entry into a Module and rejects a dep that has not been declared yet, an
 * order that Reach relies on when it builds the transitive sets in one pass. Check walks the
 * folders of each module, pulls the header out of each matching line and asks first whether it
 * belongs to an adapted library, then which module owns it. Violations come back as data, and only
 * an unreadable or malformed manifest throws from ReadManifest.
 */
#include "LayerCheck.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>

namespace LayerCheck {

namespace {

bool StartsWith(const std::string& text, const std::string& prefix) {
  // The size test is strict, so a header equal to the prefix does not match. Owner depends on this
  // when it reads the character just after the prefix.
  return text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> items;
  std::stringstream stream(text);
  for (std::string item; std::getline(stream, item, ',');)
    if (!item.empty()) items.push_back(item);
  return items;
}

// The modules each module reaches through its deps, itself included.
std::map<std::string, std::set<std::string>> Reach(const std::vector<Module>& modules) {
  std::map<std::string, std::set<std::string>> reach;
  for (const Module& module : modules) { // declared lowest first, so every dep is done already
    std::set<std::string>& mine = reach[module.name];
    // Including the module itself is what lets its own headers pass in Check.
    mine.insert(module.name);
    // The reference stays valid while reach[dep] is looked up, because std::map never moves its
    // elements.
    for (const std::string& dep : module.deps) mine.insert(reach[dep].begin(), reach[dep].end());
  }
  return reach;
}

// The module a header belongs to by its spelling (longest prefix wins), or null.
const Module* Owner(const std::vector<Module>& modules, const std::string& header) {
  const Module* owner = nullptr;
  // Length decides, not manifest order: with spellings "engine" and "engine/scene",
  // "engine/scene/Node.h" goes to the second (12 characters against 6). The slash test keeps
  // "engine/scenery/A.h" from matching "engine/scene".
  std::size_t best = 0;
  for (const Module& module : modules)
    for (const std::string& spelling : module.spellings)
      if (StartsWith(header, spelling) && header[spelling.size()] == '/' && spelling.size() > best) {
        owner = &module;
        best = spelling.size();
      }
  return owner;
}

// The modules adapting the library a header belongs to ("engine_render, engine_ui"), or "".
std::string Adapters(const std::vector<Module>& modules, const std::string& header) {
  std::string adapters;
  for (const Module& module : modules)
    for (const std::string& prefix : module.libHeaders)
      if (StartsWith(header, prefix)) {
        adapters += (adapters.empty() ? "" : ", ") + module.name;
        // One matching prefix is enough; going on could list the same module twice.
        break;
      }
  return adapters;
}

bool Adapts(const Module& module, const std::string& header) {
  return std::any_of(module.libHeaders.begin(), module.libHeaders.end(),
                     [&](const std::string& prefix) { return StartsWith(header, prefix); });
}

} // namespace

std::vector<Module> ReadManifest(const std::filesystem::path& manifest) {
  std::ifstream in(manifest);
  if (!in) throw std::runtime_error(manifest.string() + ": cannot be read");
  std::vector<Module> modules;
  std::set<std::string> declared;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    // Counted before blank and comment lines are skipped, so errors give the real line number.
    ++number;
    if (line.empty() || line[0] == '#') continue;
    const std::string where = manifest.string() + ":" + std::to_string(number) + ": ";
    std::stringstream words(line);
    Module module;
    words >> module.name;
    for (std::string word; words >> word;) {
      const auto equals = word.find('=');
      if (equals == std::string::npos) throw std::runtime_error(where + "expected key=value, found " + word);
      const std::string key = word.substr(0, equals);
      std::vector<std::string> values = SplitList(word.substr(equals + 1));
      if (key == "folders")
        module.folders = std::move(values);
      else if (key == "spellings")
        module.spellings = std::move(values);
      else if (key == "deps")
        module.deps = std::move(values);
      else if (key == "libheaders")
        module.libHeaders = std::move(values);
      else
        throw std::runtime_error(where + "expected folders, spellings, deps or libheaders, found " + key);
    }
    // Checked once the whole line is read, since the keys may come in any order. The module's own
    // name is not declared yet, so a first declaration that lists itself as a dep is rejected too.
    for (const std::string& dep : module.deps)
      if (!declared.count(dep))
        throw std::runtime_error(where + module.name + " links " + dep + ", which is not declared before it");
    // The name must be stored before the move below empties the module.
    declared.insert(module.name);
    modules.push_back(std::move(module));
  }
  return modules;
}

std::vector<Violation> Check(const std::vector<Module>& modules, const std::filesystem::path& root) {
  const auto reach = Reach(modules);
  std::map<std::string, std::size_t> order;
  for (std::size_t i = 0; i < modules.size(); ++i) order[modules[i].name] = i;
  // Anchored at the line start, so an include behind // is ignored; "  # include <SDL.h>" yields
  // "SDL.h".
  static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");

  std::vector<Violation> found;
  for (const Module& module : modules) {
    for (const std::string& folder : module.folders) {
      std::vector<std::filesystem::path> files;
      std::error_code error;
      for (auto it = std::filesystem::recursive_directory_iterator(root / folder, error);
           !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        const auto extension = it->path().extension();
        if (it->is_regular_file() && (extension == ".h" || extension == ".cpp")) files.push_back(it->path());
      }
      // Directory iteration order is unspecified; sorting keeps the report stable within each
      // folder.
      std::sort(files.begin(), files.end());
      for (const auto& path : files) {
        const std::string relative = std::filesystem::relative(path, root).generic_string();
        std::ifstream in(path);
        int number = 0;
        for (std::string line; std::getline(in, line);) {
          ++number;
          std::smatch match;
          if (!std::regex_search(line, match, include)) continue;
          const std::string header = match[1];
          const std::string where =
              relative + ":" + std::to_string(number) + ": " + module.name + " includes \"" + header + "\"";
          // Library headers are settled here and never reach the owner lookup, whether or not the
          // include is allowed.
          if (const std::string adapters = Adapters(modules, header); !adapters.empty()) {
            if (!Adapts(module, header))
              found.push_back({relative, number, where + ", a header of a library only " + adapters + " may include"});
            continue;
          }
          const Module* owner = Owner(modules, header);
          // A header no module owns, such as <vector> or one spelled without a module prefix, is
          // accepted.
          if (!owner || reach.at(module.name).count(owner->name)) continue;
          std::string why;
          // A higher index means declared later, hence above. With core, scene, ui in that order,
          // core including ui goes against the direction, while ui including scene without
          // reaching it through deps is a missing link.
          if (order[owner->name] > order[module.name])
            why = "against the direction: " + owner->name + " is above " + module.name;
          else
            why = module.name + " does not link " + owner->name;
          found.push_back({relative, number, where + " of " + owner->name + ", " + why});
        }
      }
    }
  }
  return found;
}

} // namespace LayerCheck
