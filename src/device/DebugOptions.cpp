#include "device/DebugOptions.h"

#include "engine/platform/DebugConsole.h"
#include "engine/scene/FieldVisitor.h"

namespace Quarn::Common {

DebugOptions& DebugOptions::Current() {
  static DebugOptions current;
  return current;
}

void DebugOptions::OnPropertyChanged(const std::string& propertyName) { PropertyChanged.Invoke(*this, propertyName); }

void DebugOptions::RegisterWithConsole(Engine::DebugConsole& console) {
  // Current lives as long as the process, so the console may hold it without an owner.
  console.AddOptions(
      ConsoleName, [](Engine::FieldVisitor& v) { Current().VisitFields(v); },
      [](const std::string& field) { Current().OnPropertyChanged(field); });
}

} // namespace Quarn::Common
