#pragma once
// DebugOptions: the game's option set in the debug console. It declares no option of its own; it
// carries the property-changed notification (PropertyChanged, raised by OnPropertyChanged with the
// sender and the property name) and one process-wide instance, Current, made on first access.
// Registered with the console of every runtime once its first scene has loaded (a start-up step
// RegisterDeviceTypes adds): it is then the console's container "DebugOptions", and an edit made
// there raises PropertyChanged with the field's name. A game build that adds options describes
// them in VisitFields. Frame-loop thread only.

#include "engine/core/Event.h"

#include <string>

namespace Engine {
class DebugConsole;
class FieldVisitor;
} // namespace Engine

namespace Quarn::Common {

class DebugOptions {
public:
  static constexpr const char* ConsoleName = "DebugOptions";

  static DebugOptions& Current();

  // Subscribers are called with the sender and the property name, in subscription order.
  Engine::Event<DebugOptions&, const std::string&> PropertyChanged;
  void OnPropertyChanged(const std::string& propertyName);

  void VisitFields(Engine::FieldVisitor&) {}

  // Adds Current to the console's option containers (the start-up step).
  static void RegisterWithConsole(Engine::DebugConsole& console);
};

} // namespace Quarn::Common
