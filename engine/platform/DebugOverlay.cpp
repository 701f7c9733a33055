/*
 * Collects the wire lines game code adds during a frame in `_lines`, then hands them out through
 * AppendLines together with the physics outlines and rays of the scene it is given. `_enabled`
 * gates both ends: while it is false, adding and appending do nothing. BeginFrame empties `_lines`
 * before anything else, so a line shows only if it is added after that call.
 */
#include "engine/platform/DebugOverlay.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsScene.h"

namespace Engine {

DebugOverlay* DebugOverlay::Current() {
  Runtime* runtime = Runtime::Current();
  return runtime ? runtime->FindSystem<DebugOverlay>() : nullptr;
}

void DebugOverlay::SetEnabled(bool on) {
  // Asking for the state it already has returns here, so lines added this frame survive and no
  // second log line appears.
  if (on == _enabled) return;
  _enabled = on;
  if (!on) _lines.clear();
  if (auto* physics = _runtime.ActiveScene().FindService<PhysicsScene>()) {
    physics->World().SetRecordDebugLines(on);
    physics->World().ClearDebugLines();
  }
  Log::Info(on ? "Debug overlay on" : "Debug overlay off");
}

void DebugOverlay::AddLine(glm::vec3 from, glm::vec3 to, glm::vec4 color) {
  if (_enabled) _lines.push_back({from, to, color});
}

void DebugOverlay::AddSphere(glm::vec3 centre, float radius, glm::vec4 color) {
  if (_enabled) WireShapes::Sphere(_lines, centre, glm::quat(1, 0, 0, 0), radius, color);
}

void DebugOverlay::AddBox(glm::vec3 centre, glm::vec3 size, glm::vec4 color, glm::quat rotation) {
  if (_enabled) WireShapes::Box(_lines, centre, rotation, size, color);
}

void DebugOverlay::AppendLines(Scene& scene, std::vector<DebugLine>& out) const {
  if (!_enabled) return;
  if (auto* physics = scene.FindService<PhysicsScene>()) {
    physics->World().AppendShapeOutlines(out);
    const std::vector<DebugLine>& rays = physics->World().DebugLines();
    out.insert(out.end(), rays.begin(), rays.end());
  }
  out.insert(out.end(), _lines.begin(), _lines.end());
}

void DebugOverlay::BeginFrame() {
  _lines.clear();
  if (auto* input = _runtime.FindSystem<InputSystem>(); input && input->GetInput().KeyPressed(ToggleKey))
    SetEnabled(!_enabled);
  // A scene loaded since the last frame has physics that has not heard whether to record.
  if (auto* physics = _runtime.ActiveScene().FindService<PhysicsScene>()) {
    // Rays are dropped whether the overlay is on or off; recording then follows `_enabled`.
    physics->World().ClearDebugLines();
    physics->World().SetRecordDebugLines(_enabled);
  }
}

} // namespace Engine
