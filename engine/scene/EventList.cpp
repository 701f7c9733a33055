/*
 * Runs the calls set up in data and then the listeners added from code. Actions turns an action
 * name, a target and arguments into a ready closure when a call is added, so Invoke does no name
 * lookup or argument conversion.
 */
#include "engine/scene/EventList.h"

#include <map>

namespace Engine {

namespace {
std::map<std::string, Actions::Binder>& Binders() {
  static std::map<std::string, Actions::Binder> binders;
  return binders;
}
} // namespace

void EventList::Invoke() {
  // Copy: a call may change this list (a button that rewires itself).
  const std::vector<Call> calls = _calls;
  // Liveness is tested just before each call, as an earlier one may have destroyed this target.
  // The bound test matters because invoking an empty std::function throws.
  for (const Call& call : calls)
    if (call.bound && call.targetObject.IsAlive()) call.bound();
  _listeners.Invoke();
}

Result<void> EventList::AddPersistentCall(GameObject& target, const std::string& action, std::vector<ActionArg> args) {
  auto bound = Actions::Bind(target, action, args);
  // Returning here leaves the list unchanged when binding fails.
  if (!bound.Ok()) return Failure{bound.Error()};
  Call call;
  call.action = action;
  call.args = std::move(args);
  call.targetObject = Ref<GameObject>(&target);
  call.bound = std::move(bound.Value());
  _calls.push_back(std::move(call));
  return {};
}

// Registering a name again replaces its binder, but calls already bound keep their old closure.
void Actions::Register(const std::string& name, Binder binder) { Binders()[name] = std::move(binder); }

bool Actions::Has(const std::string& name) { return Binders().count(name) > 0; }

Result<std::function<void()>> Actions::Bind(GameObject& target, const std::string& name,
                                            const std::vector<ActionArg>& args) {
  auto found = Binders().find(name);
  if (found == Binders().end()) return Failure{"unknown action '" + name + "'"};
  return found->second(target, args);
}

void Actions::RegisterEngineActions() {
  Register("GameObject.SetActive",
           [](GameObject& target, const std::vector<ActionArg>& args) -> Result<std::function<void()>> {
             bool value = false;
             // The size test comes first so args[0] exists. Convert needs an actual bool: an int 1
             // is refused.
             if (args.size() != 1 || !Convert(args[0], value))
               return Failure{"action GameObject.SetActive takes one bool"};
             // The closure can outlive the object, so it holds a Ref and looks the target up at
             // each call.
             Ref<GameObject> ref(&target);
             return std::function<void()>([ref, value] {
               if (GameObject* live = ref.Get()) live->SetActive(value);
             });
           });
}

} // namespace Engine
