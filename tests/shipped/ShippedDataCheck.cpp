// shipped-data: the shipped game's data loads with the game's own classes and nothing else.
// Usage: cropfire_shipped_data [DATA_DIR]
// Registers RegisterGameTypes() only (this executable links the game's modules, not the demos),
// loads the settings with every level template and file they name, then every scene of the build
// list (data/settings/BuildSettings.json) that is not marked as a demo, with every template and
// asset those reach. The first failure, or any error line logged while loading, is printed as one
// line ("shipped-data: <file>: <JSON path>: ...") and the exit code is 1; 0 when all loads.
// The scenes wake on a fresh save database in a temporary folder, removed at the end.

#include "game/GameSettings.h"
#include "game/GameTypes.h"
#include "persistence/SaveStores.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/SaveDatabase.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "shipped-data: %s\n", message.c_str());
  return 1;
}

// A fresh save folder of this process, removed when the check ends.
struct TempSave {
  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 ("cropfire-shipped-data-" + std::to_string(::getpid()));
  TempSave() {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  ~TempSave() {
    std::error_code error;
    std::filesystem::remove_all(folder, error);
  }
};

int Check(const std::string& dataDir) {
  TempSave temp;
  auto save = Engine::SaveDatabase::Open(temp.folder);
  if (!save.Ok()) return Fail(save.Error());
  Quarn::Databases::ScopedSaveStores saveStores(save.Value());
  RegisterGameTypes();
  Engine::Log::Capture capture;
  Engine::Runtime runtime{Engine::RuntimeSettings{dataDir}};
  Engine::PlatformOptions platform{true};
  platform.afterPhysics = [&runtime] { return LoadGameSettings(runtime); };
  if (auto installed = Engine::Platform::Install(runtime, platform); !installed.Ok()) return Fail(installed.Error());
  if (!runtime.SceneListError().empty()) return Fail(runtime.SceneListError());

  std::vector<std::string> loaded;
  for (const std::string& name : runtime.SceneNames()) {
    if (runtime.IsDemoScene(name)) continue;
    if (auto scene = runtime.LoadSceneNow(name); !scene.Ok()) return Fail(scene.Error());
    if (!capture.Errors().empty()) return Fail(capture.Errors().front());
    loaded.push_back(name);
  }
  if (loaded.empty()) return Fail(dataDir + "/settings/BuildSettings.json: /scenes: expected a scene that is not a demo, found none");
  std::string names;
  for (const std::string& name : loaded) names += (names.empty() ? "" : ", ") + name;
  std::printf("shipped-data: %zu scene(s) of the shipped game load with the game's classes only: %s\n", loaded.size(),
              names.c_str());
  return 0;
}

} // namespace

int main(int argc, char** argv) { return Check(argc > 1 ? argv[1] : "data"); }
