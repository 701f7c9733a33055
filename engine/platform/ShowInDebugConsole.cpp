/*
 * Adds sibling components to the debug console when enabled and takes them out when disabled. Both
 * directions do nothing if there is no current console.
 */
#include "engine/platform/ShowInDebugConsole.h"

#include "engine/core/Log.h"
#include "engine/platform/DebugConsole.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace Engine {

void ShowInDebugConsole::VisitFields(FieldVisitor& v) { v.Field("_classes", _classes); }

void ShowInDebugConsole::OnEnable() {
  DebugConsole* console = DebugConsole::Current();
  if (!console) return;
  // Starts as all wanted names and loses each one found, so what remains is what gets logged. An
  // empty `_classes` selects every sibling and logs nothing.
  std::vector<std::string> missing = _classes;
  for (const std::unique_ptr<Component>& component : GetGameObject().Components()) {
    if (component.get() == this) continue;
    const std::string name = component->ClassName();
    if (!_classes.empty() && std::find(_classes.begin(), _classes.end(), name) == _classes.end()) continue;
    std::erase(missing, name);
    console->AddComponentOptions(*component);
  }
  for (const std::string& name : missing)
    Log::Error("ShowInDebugConsole on '" + GetGameObject().Name() + "': _classes names " + name +
               ", which the object does not have");
}

void ShowInDebugConsole::OnDisable() {
  DebugConsole* console = DebugConsole::Current();
  if (!console) return;
  // Goes over all siblings instead of `_classes`, so changing the list while enabled leaves no
  // entry behind.
  for (const std::unique_ptr<Component>& component : GetGameObject().Components())
    if (component.get() != this) console->RemoveOptionsOf(*component);
}

} // namespace Engine
