/*
 * Drives the engine frame by frame: it advances the clock, runs the scene's phases between the
 * hooks of the systems, resumes routines and swaps scenes. A file-level pointer names the current
 * runtime, and it is set together with the clock that Time reads. A scene requested during a frame
 * is only noted by name; the end of Frame hands it to LoadSceneNow, which builds the new scene
 * before giving up the old one. SceneManager reaches all this through the current runtime.
 */
#include "engine/scene/Runtime.h"

#include "engine/core/TypeName.h"
#include "engine/scene/Guard.h"

#include <algorithm>
#include <cassert>

namespace Engine {

namespace {

Runtime* current = nullptr;

// Runs one hook of every system, each under its own guard. By index: a hook may add a system.
template <typename Hook>
void EachSystem(std::vector<std::unique_ptr<System>>& systems, const char* phase, Hook&& hook) {
  // The size is read again each time round, so a system added by a hook still gets that hook in
  // this pass.
  for (std::size_t i = 0; i < systems.size(); ++i) {
    // Refers to the system itself, which stays put when the vector grows.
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
  _scene = std::make_unique<Scene>("Untitled");
}

// The scene goes first, because its OnDestroy calls may still use routines, systems and services.
Runtime::~Runtime() {
  if (_scene) {
    EachSystem(_systems, "OnSceneUnloading", [&](System& system) { system.OnSceneUnloading(*_scene); });
    _scene.reset();
  }
  _routines.StopAll();
  _systems.clear();
  _loader.reset();
  while (!_services.empty()) _services.pop_back();
  _serviceIndex.clear();
  current = _previous;
  Time::Install(current ? &current->_time : nullptr);
}

// Frame and LoadSceneNow call this first, so with several runtimes alive the hooks they run see
// their own runtime and clock.
void Runtime::Install() {
  current = this;
  Time::Install(&_time);
}

void Runtime::SetSceneLoader(std::unique_ptr<SceneLoader> loader) {
  _loader = std::move(loader);
  _sceneNames.clear();
  _demoSceneNames.clear();
  _sceneListError.clear();
  if (!_loader) return;
  auto names = _loader->SceneNames();
  if (!names.Ok()) {
    _sceneListError = names.Error();
    return;
  }
  // Neither list is stored until both have been read, so a broken demo mark leaves the scene names
  // empty too.
  auto demos = _loader->DemoSceneNames();
  if (!demos.Ok()) {
    _sceneListError = demos.Error();
    return;
  }
  _sceneNames = std::move(names.Value());
  _demoSceneNames = std::move(demos.Value());
}

bool Runtime::IsDemoScene(const std::string& name) const {
  return std::find(_demoSceneNames.begin(), _demoSceneNames.end(), name) != _demoSceneNames.end();
}

Result<void> Runtime::LoadSceneNow(const std::string& name) {
  Install();
  if (!_loader) return Failure{"no scene loader is installed to load scene '" + name + "'"};
  auto next = std::make_unique<Scene>(name);
  Scene* built = next.get();
  next->BeginBatch();
  auto result = _loader->Build(*next, name);
  if (!result.Ok()) {
    next->EndBatch(false);
    return result;
  }

  if (_scene) {
    InvokeGuarded(SceneUnloading, "SceneUnloading", kRuntime, *_scene);
    EachSystem(_systems, "OnSceneUnloading", [&](System& system) { system.OnSceneUnloading(*_scene); });
    _scene.reset();
  }
  // The new scene becomes active before its batch is committed, so Awake and OnEnable already find
  // it through ActiveScene.
  _scene = std::move(next);
  // Time left over from the old scene must not trigger a fixed step in the new one.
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
  // The cap applies before the scale: with a maximum of 0.1 and a scale of 0.5, a 0.5 s hitch
  // advances game time by 0.05 s.
  t.deltaTime = std::min(static_cast<float>(realDelta), t.maximumDeltaTime) * t.timeScale;
  t.time += t.deltaTime;

  EachSystem(_systems, "BeginFrame", [](System& system) { system.BeginFrame(); });
  Scene& scene = *_scene;
  scene.StartPhase();

  // The remainder carries over between frames. At 1/60 s a frame and 0.02 s a step, the first
  // frame makes no step and the next five make one each.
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
    // Cleared before loading, so a request made while the new scene wakes is kept for the next
    // frame.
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

// Duplicate names give the first index.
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

// Without a loader, or with a broken scene list, every index is rejected here.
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
