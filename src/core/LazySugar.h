#pragma once
// FindLazy<T>: the scene service of class T (a component implementing ILazy).
//   - every active T in the loaded scene is collected; more than one logs the error
//     "There are more than 1 LazyCreating objects! Please, find the duplicates and remove them."
//     and the first (creation order) is used;
//   - none and CoreSettings::lazyRuntimeCreationEnabled false: null;
//   - none otherwise: a new object "<T's simple name> [created at runtime]" with a fresh T
//     (its defaults; Awake and OnEnable run at once) in the active scene.
// Nothing is cached here. Frame-loop thread only; needs a running Engine::Runtime.

#include "core/CoreSettings.h"
#include "core/ILazy.h"
#include "core/TypeName.h"

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"

#include <cassert>
#include <type_traits>

namespace Quarn::Core {

class LazySugar {
public:
  static constexpr const char* DuplicatesError =
      "There are more than 1 LazyCreating objects! Please, find the duplicates and remove them.";

  template <typename T> static T* FindLazy() {
    static_assert(std::is_base_of_v<Engine::Component, T> && std::is_base_of_v<ILazy, T>,
                  "FindLazy<T>: T must be a component class implementing ILazy");
    Engine::Runtime* runtime = Engine::Runtime::Current();
    assert(runtime && "FindLazy: no Engine::Runtime is running");
    Engine::Scene& scene = runtime->ActiveScene();
    const auto all = scene.FindAll<T>();
    if (all.size() > 1) Engine::Log::Error(DuplicatesError);
    if (!all.empty()) return all.front();
    if (!CoreSettings::OrDefaults().lazyRuntimeCreationEnabled) return nullptr;
    Engine::GameObject& object = scene.CreateObject(ShortTypeName<T>() + " [created at runtime]");
    return &object.AddComponent<T>();
  }
  // The target is accepted and not used.
  template <typename T, typename Target> static T* FindLazy(const Target&) { return FindLazy<T>(); }
};

} // namespace Quarn::Core
