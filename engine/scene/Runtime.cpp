#include "engine/scene/Runtime.h"

#include "engine/data/JsonFields.h"
#include "engine/core/TypeName.h"
#include "engine/data/ResourceStore.h"
#include "engine/data/SceneFile.h"
#include "engine/scene/Guard.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cassert>

namespace Engine {

namespace {

Runtime* current = nullptr;

// Runs one hook of every system, each under its own guard. By index: a hook may add a system.
template <typename Hook>
void EachSystem(std::vector<std::unique_ptr<System>>& systems, const char* phase, Hook&& hook) {
  for (std::size_t i = 0; i < systems.size(); ++i) {
    System& system = *systems[i];
    Guarded(
        phase, [&] { return TypeName(typeid(system)); }, [&] { hook(system); });
  }
}

constexpr auto kRuntime = [] { return "Runtime"; };

} // namespace

Runtime* Runtime::Current() { return current; }

Runtime::Runtime(RuntimeSettings settings) : _settings(std::move(settings)) {
  _time.fixedDeltaTime = _settings.fixedDeltaTime;
  _previous = current;
  current = this;
  Time::Install(&_time);
  _resources = std::make_unique<ResourceStore>(_settings.dataDir);
  _scene = std::make_unique<Scene>("Untitled");
  LoadSceneList();
}

Runtime::~Runtime() {
  if (_scene) {
    EachSystem(_systems, "OnSceneUnloading", [&](System& system) { system.OnSceneUnloading(*_scene); });
    _scene.reset();
  }
  _routines.StopAll();
  _systems.clear();
  _resources.reset();
  current = _previous;
  Time::Install(current ? &current->_time : nullptr);
}

void Runtime::Install() {
  current = this;
  Time::Install(&_time);
}

void Runtime::LoadSceneList() {
  _sceneNames.clear();
  _sceneListError.clear();
  const std::string relative = "settings/BuildSettings.json";
  std::error_code error;
  if (std::filesystem::exists(_settings.dataDir / relative, error)) {
    auto listed = _resources->ReadJson(relative);
    if (!listed.Ok()) {
      _sceneListError = listed.Error();
      return;
    }
    const auto& json = listed.Value();
    const std::string file = _resources->Describe(relative);
    if (!json.is_object()) {
      _sceneListError = file + ": /: expected an object {\"scenes\": [...]}, found " + DescribeJson(json);
      return;
    }
    if (!json.contains("scenes") || !json["scenes"].is_array()) {
      _sceneListError = file + ": /scenes: expected a list of scene names, found " +
                        (json.contains("scenes") ? DescribeJson(json["scenes"]) : std::string("nothing"));
      return;
    }
    std::vector<std::string> names;
    for (std::size_t i = 0; i < json["scenes"].size(); ++i) {
      const auto& name = json["scenes"][i];
      if (!name.is_string()) {
        _sceneListError =
            file + ": /scenes/" + std::to_string(i) + ": expected a scene name, found " + DescribeJson(name);
        return;
      }
      names.push_back(name.get<std::string>());
    }
    _sceneNames = std::move(names);
    return;
  }
  const auto folder = _settings.dataDir / "scenes";
  if (!std::filesystem::is_directory(folder, error)) return;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.path().extension() == ".json") _sceneNames.push_back(entry.path().stem().string());
  std::sort(_sceneNames.begin(), _sceneNames.end());
}

Result<void> Runtime::LoadSceneNow(const std::string& name) {
  Install();
  const std::string relative = "scenes/" + name + ".json";
  auto json = _resources->ReadJson(relative);
  if (!json.Ok()) return Failure{json.Error()};

  auto next = std::make_unique<Scene>(name);
  Scene* built = next.get();
  next->BeginBatch();
  Result<void> result;
  try {
    // Building runs game code too: component constructors and field descriptions.
    result = SceneFile::Build(*next, json.Value(), _resources->Describe(relative));
  } catch (const std::exception& error) {
    result = Failure{_resources->Describe(relative) + ": " + error.what()};
  } catch (...) {
    result = Failure{_resources->Describe(relative) + ": unknown exception"};
  }
  if (!result.Ok()) {
    next->EndBatch(false);
    return result;
  }

  if (_scene) {
    InvokeGuarded(SceneUnloading, "SceneUnloading", kRuntime, *_scene);
    EachSystem(_systems, "OnSceneUnloading", [&](System& system) { system.OnSceneUnloading(*_scene); });
    _scene.reset();
  }
  _scene = std::move(next);
  _fixedAccumulator = 0;
  built->EndBatch(true);
  EachSystem(_systems, "OnSceneLoaded", [&](System& system) { system.OnSceneLoaded(*built); });
  InvokeGuarded(SceneLoaded, "SceneLoaded", kRuntime, *built);
  return {};
}

void Runtime::Frame() { Frame(_settings.frameTime); }

void Runtime::Frame(double realDelta) {
  Install();
  TimeState& t = _time;
  t.frameCount += 1;
  t.realDeltaTime = static_cast<float>(realDelta);
  t.realTime += realDelta;
  t.deltaTime = std::min(static_cast<float>(realDelta), t.maximumDeltaTime) * t.timeScale;
  t.time += t.deltaTime;

  EachSystem(_systems, "BeginFrame", [](System& system) { system.BeginFrame(); });
  Scene& scene = *_scene;
  scene.StartPhase();

  _fixedAccumulator += t.deltaTime;
  // A tiny tolerance so that 0.02 s of accumulated float frames still makes its step.
  while (t.fixedDeltaTime > 0 && _fixedAccumulator + 1e-7 >= t.fixedDeltaTime) {
    _fixedAccumulator -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    scene.FixedUpdatePhase();
    EachSystem(_systems, "FixedStep", [&](System& system) { system.FixedStep(scene, t.fixedDeltaTime); });
    t.inFixedStep = false;
  }

  scene.UpdatePhase();
  EachSystem(_systems, "Update", [&](System& system) { system.Update(scene); });
  _routines.Resume();
  scene.LateUpdatePhase();
  EachSystem(_systems, "LateUpdate", [&](System& system) { system.LateUpdate(scene); });
  EachSystem(_systems, "EndFrame", [&](System& system) { system.EndFrame(scene); });
  scene.ProcessDestroyQueue();

  if (_pendingScene) {
    const std::string name = *_pendingScene;
    _pendingScene.reset();
    auto loaded = LoadSceneNow(name);
    if (!loaded.Ok()) Log::Error("Could not load scene '" + name + "': " + loaded.Error());
  }
}

void Runtime::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) Frame();
}

Scene& SceneManager::ActiveScene() {
  assert(Runtime::Current() && "SceneManager: no Runtime is running");
  return Runtime::Current()->ActiveScene();
}

const std::string& SceneManager::ActiveSceneName() { return ActiveScene().Name(); }

int SceneManager::SceneCount() {
  Runtime* runtime = Runtime::Current();
  return runtime ? static_cast<int>(runtime->SceneNames().size()) : 0;
}

int SceneManager::ActiveSceneIndex() {
  Runtime* runtime = Runtime::Current();
  if (!runtime) return -1;
  const auto& names = runtime->SceneNames();
  auto found = std::find(names.begin(), names.end(), runtime->ActiveScene().Name());
  return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

void SceneManager::LoadScene(const std::string& name) {
  if (Runtime* runtime = Runtime::Current()) runtime->RequestSceneLoad(name);
}

void SceneManager::LoadScene(int index) {
  Runtime* runtime = Runtime::Current();
  if (!runtime) return;
  const auto& names = runtime->SceneNames();
  if (index < 0 || index >= static_cast<int>(names.size())) {
    Log::Error("Scene index " + std::to_string(index) + " is not in the build (" + std::to_string(names.size()) +
               " scenes)");
    return;
  }
  runtime->RequestSceneLoad(names[static_cast<std::size_t>(index)]);
}

} // namespace Engine
