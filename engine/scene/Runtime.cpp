#include "engine/scene/Runtime.h"

#include "engine/data/JsonFields.h"
#include "engine/data/ResourceStore.h"
#include "engine/data/SceneFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cassert>

namespace Engine {

namespace {
Runtime* current = nullptr;
}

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
    for (auto& system : _systems) system->OnSceneUnloading(*_scene);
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
  auto result = SceneFile::Build(*next, json.Value(), _resources->Describe(relative));
  if (!result.Ok()) {
    next->EndBatch(false);
    return result;
  }

  if (_scene) {
    SceneUnloading.Invoke(*_scene);
    for (auto& system : _systems) system->OnSceneUnloading(*_scene);
    _scene.reset();
  }
  _scene = std::move(next);
  _fixedAccumulator = 0;
  built->EndBatch(true);
  for (auto& system : _systems) system->OnSceneLoaded(*built);
  SceneLoaded.Invoke(*built);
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

  for (auto& system : _systems) system->BeginFrame();
  Scene& scene = *_scene;
  scene.StartPhase();

  _fixedAccumulator += t.deltaTime;
  // A tiny tolerance so that 0.02 s of accumulated float frames still makes its step.
  while (t.fixedDeltaTime > 0 && _fixedAccumulator + 1e-7 >= t.fixedDeltaTime) {
    _fixedAccumulator -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    scene.FixedUpdatePhase();
    for (auto& system : _systems) system->FixedStep(scene, t.fixedDeltaTime);
    t.inFixedStep = false;
  }

  scene.UpdatePhase();
  for (auto& system : _systems) system->Update(scene);
  _routines.Resume();
  scene.LateUpdatePhase();
  for (auto& system : _systems) system->LateUpdate(scene);
  for (auto& system : _systems) system->EndFrame(scene);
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
