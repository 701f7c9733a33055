#pragma once
// A designer-edited list of calls (a button's "on click", a trigger's "on enter"), bound when the
// scene or template loads, plus listeners added from code. In data:
//
//   "_onClick": [ { "target": "door", "action": "GameObject.SetActive", "args": [false] } ]
//
// "target" is an object id in the same file; "action" is a name registered with Actions
// ("Class.Method": the first component of that class on the target, or "GameObject.X").
// Calls whose target has been destroyed are skipped.

#include "engine/core/Event.h"
#include "engine/core/Result.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace Engine {

class GameObject;

using ActionArg = std::variant<bool, int, float, std::string>;

class EventList {
public:
  struct Call {
    std::string target; // object id in the file it was loaded from
    std::string action;
    std::vector<ActionArg> args;
    Ref<GameObject> targetObject;
    std::function<void()> bound;
  };

  void Invoke();
  Subscription AddListener(std::function<void()> listener) { return _listeners.Subscribe(std::move(listener)); }
  void RemoveListener(Subscription subscription) { _listeners.Unsubscribe(subscription); }
  void RemoveAllListeners() { _listeners.Clear(); }

  std::vector<Call>& PersistentCalls() { return _calls; }
  const std::vector<Call>& PersistentCalls() const { return _calls; }
  // Binds a call to a live object now (also used when loading).
  Result<void> AddPersistentCall(GameObject& target, const std::string& action, std::vector<ActionArg> args = {});

private:
  std::vector<Call> _calls;
  Event<> _listeners;
};

// Registered actions that event lists can call by name.
class Actions {
public:
  using Binder = std::function<Result<std::function<void()>>(GameObject& target, const std::vector<ActionArg>& args)>;

  static void Register(const std::string& name, Binder binder);
  static bool Has(const std::string& name);
  static Result<std::function<void()>> Bind(GameObject& target, const std::string& name,
                                            const std::vector<ActionArg>& args);

  // "Class.Method" on the first component T of the target object, with no argument or one.
  template <typename T> static void Method(const std::string& name, void (T::*method)());
  template <typename T, typename A> static void Method(const std::string& name, void (T::*method)(A));

  // The engine's own: GameObject.SetActive(bool), Component-free helpers.
  static void RegisterEngineActions();

private:
  template <typename A> static bool Convert(const ActionArg& arg, A& out);
};

} // namespace Engine

#include "engine/scene/GameObject.h"

namespace Engine {

template <typename A> bool Actions::Convert(const ActionArg& arg, A& out) {
  using Plain = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<Plain, float>) {
    if (auto* f = std::get_if<float>(&arg)) return out = *f, true;
    if (auto* i = std::get_if<int>(&arg)) return out = static_cast<float>(*i), true;
    return false;
  } else {
    if (auto* v = std::get_if<Plain>(&arg)) return out = *v, true;
    return false;
  }
}

template <typename T> void Actions::Method(const std::string& name, void (T::*method)()) {
  Register(name,
           [name, method](GameObject& target, const std::vector<ActionArg>& args) -> Result<std::function<void()>> {
             T* component = target.GetComponent<T>();
             if (!component) return Failure{"'" + target.Name() + "' has no component for action " + name};
             if (!args.empty()) return Failure{"action " + name + " takes no argument"};
             Ref<T> ref(component);
             return std::function<void()>([ref, method] {
               if (T* live = ref.Get()) (live->*method)();
             });
           });
}

template <typename T, typename A> void Actions::Method(const std::string& name, void (T::*method)(A)) {
  Register(name,
           [name, method](GameObject& target, const std::vector<ActionArg>& args) -> Result<std::function<void()>> {
             T* component = target.GetComponent<T>();
             if (!component) return Failure{"'" + target.Name() + "' has no component for action " + name};
             std::remove_cvref_t<A> value{};
             if (args.size() != 1 || !Convert(args[0], value))
               return Failure{"action " + name + " takes one argument of its type"};
             Ref<T> ref(component);
             return std::function<void()>([ref, method, value] {
               if (T* live = ref.Get()) (live->*method)(value);
             });
           });
}

} // namespace Engine
