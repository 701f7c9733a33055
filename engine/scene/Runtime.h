#pragma once
// The Runtime is the engine instance: time, the active scene, routines, the engine systems
// (physics, navigation, tweens, audio, rendering) that hook into the frame, the services that live
// as long as it does (the data layer's resource store) and the scene loader that builds scenes by
// name (scene files: SceneFile::Install, which Platform::Install calls).
// One Runtime is current at a time (the newest constructed); static helpers (Time, SceneManager,
// the resources) read the current one. Everything runs on the thread that calls Frame().
//
// One frame:
//   systems BeginFrame -> Start of new components -> 0..n fixed steps (FixedUpdate, systems
//   FixedStep) -> Update, systems Update, routines -> LateUpdate, systems LateUpdate ->
//   systems EndFrame (rendering) -> deferred destroys -> a requested scene load.

#include "engine/core/Event.h"
#include "engine/core/Result.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

// An engine service that takes part in the frame. Systems run in the order they were added.
class System {
public:
  virtual ~System() = default;
  virtual void BeginFrame() {}
  virtual void FixedStep(Scene&, float /*dt*/) {}
  virtual void Update(Scene&) {}
  virtual void LateUpdate(Scene&) {}
  virtual void EndFrame(Scene&) {}
  virtual void OnSceneLoaded(Scene&) {}
  virtual void OnSceneUnloading(Scene&) {}
};

// State a module keeps for the whole life of a runtime (the resource store). Destroyed after the
// scene and the systems, in the reverse order of their adding.
class RuntimeService {
public:
  virtual ~RuntimeService() = default;
};

// Where scenes come from by name: the list of the build and the objects of each.
class SceneLoader {
public:
  virtual ~SceneLoader() = default;
  // The scenes of the build, in order, or the one-line error of a broken list.
  virtual Result<std::vector<std::string>> SceneNames() = 0;
  // The scenes of the build list marked as demos (each one of SceneNames), or the one-line error
  // of a broken mark. A loader without marks has no demos.
  virtual Result<std::vector<std::string>> DemoSceneNames() { return std::vector<std::string>{}; }
  // Adds the objects of scene `name` to `scene`, inside the caller's batch. On failure some may
  // have been created: the caller ends the batch without commit.
  virtual Result<void> Build(Scene& scene, const std::string& name) = 0;
};

struct RuntimeSettings {
  std::filesystem::path dataDir = "data";
  float fixedDeltaTime = 0.02f;
  double frameTime = 1.0 / 60.0; // used by Frame() without an argument (headless, tests)
};

class Runtime {
public:
  explicit Runtime(RuntimeSettings settings = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime* Current();

  TimeState& GetTime() { return _time; }
  RoutineScheduler& Routines() { return _routines; }
  const RuntimeSettings& Settings() const { return _settings; }

  template <typename T> T* FindService() const {
    auto found = _serviceIndex.find(std::type_index(typeid(T)));
    return found == _serviceIndex.end() ? nullptr : static_cast<T*>(found->second);
  }
  template <typename T> T& AddService(std::unique_ptr<T> service) {
    static_assert(std::is_base_of_v<RuntimeService, T>, "Runtime::AddService<T>: T must derive from RuntimeService");
    T& result = *service;
    _serviceIndex[std::type_index(typeid(T))] = &result;
    _services.push_back(std::move(service));
    return result;
  }

  // Replaces the scene loader and reads the scene list from it.
  void SetSceneLoader(std::unique_ptr<SceneLoader> loader);
  SceneLoader* Loader() const { return _loader.get(); }

  Scene& ActiveScene() { return *_scene; }

  template <typename T, typename... Args> T& AddSystem(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& result = *system;
    _systems.push_back(std::move(system));
    return result;
  }
  template <typename T> T* FindSystem() const {
    for (const auto& system : _systems)
      if (auto* match = dynamic_cast<T*>(system.get())) return match;
    return nullptr;
  }

  void Frame();                 // one frame of RuntimeSettings::frameTime
  void Frame(double realDelta); // one frame of the given real duration, in seconds
  void RunFrames(int frames);

  // The scene loader's list (empty without a loader). A broken list leaves it empty and its
  // one-line error in SceneListError() (empty when the list is good), for the caller to report.
  const std::vector<std::string>& SceneNames() const { return _sceneNames; }
  const std::string& SceneListError() const { return _sceneListError; }
  // The scenes of the list marked as demos (empty when the list is broken); the others are the
  // shipped game's.
  const std::vector<std::string>& DemoSceneNames() const { return _demoSceneNames; }
  bool IsDemoScene(const std::string& name) const;
  // Loads a scene now, replacing the active one. On failure (or without a scene loader) the active
  // scene stays as it was.
  Result<void> LoadSceneNow(const std::string& name);
  // Loads a scene at the end of the current frame (errors are logged).
  void RequestSceneLoad(const std::string& name) { _pendingScene = name; }

  // An unowned routine (an async task on the frame loop); runs until it ends.
  RoutineHandle StartTask(Routine routine) { return _routines.Start(nullptr, std::move(routine)); }

  // After the new scene's objects are created and enabled, before their first frame.
  Event<Scene&> SceneLoaded;
  // Before the old scene's objects are disabled and destroyed.
  Event<Scene&> SceneUnloading;

private:
  void Install();

  RuntimeSettings _settings;
  TimeState _time;
  RoutineScheduler _routines;
  std::vector<std::unique_ptr<RuntimeService>> _services;
  std::unordered_map<std::type_index, RuntimeService*> _serviceIndex;
  std::unique_ptr<SceneLoader> _loader;
  std::vector<std::unique_ptr<System>> _systems;
  std::unique_ptr<Scene> _scene;
  std::vector<std::string> _sceneNames;
  std::vector<std::string> _demoSceneNames;
  std::string _sceneListError;
  std::optional<std::string> _pendingScene;
  double _fixedAccumulator = 0;
  Runtime* _previous = nullptr;
};

// Scene management through the current Runtime.
class SceneManager {
public:
  static Scene& ActiveScene();
  static const std::string& ActiveSceneName();
  static int SceneCount();
  static int ActiveSceneIndex(); // -1 when the active scene is not in the list
  static void LoadScene(const std::string& name);
  static void LoadScene(int index);
};

} // namespace Engine
