#pragma once
// The debug overlay: wire lines over the 3D view for development. It shows the outlines of the
// active scene's physics shapes (PhysicsWorld::AppendShapeOutlines), the rays physics queries cast
// this frame (green to the hit, red when missing) and the lines game code adds for the frame
// (the framework's gizmos draw here). Off at start; the ToggleKey (F3) turns it on and off, in a
// window or from a scripted input file.
//
// A runtime system, added by Platform::Install after the input system. At the start of each frame,
// once input is fed, it drops the last frame's added lines, reads the toggle key and tells the
// scene's physics whether to record rays. The lines reach every camera through RenderSystem's line
// source, so the window and a headless screenshot show the same. Main thread only. While off, adding
// lines does nothing and physics records no rays, so nothing gathers in a long run.

#include "engine/core/DebugLine.h"
#include "engine/input/Key.h"
#include "engine/scene/Runtime.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace Engine {

class DebugOverlay final : public System {
public:
  static constexpr Key ToggleKey = Key::F3;

  explicit DebugOverlay(Runtime& runtime) : _runtime(runtime) {}

  // The current runtime's overlay; null without a runtime or before Platform::Install.
  static DebugOverlay* Current();

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool on);

  // Lines shown until the start of the next frame; ignored while the overlay is off.
  void AddLine(glm::vec3 from, glm::vec3 to, glm::vec4 color);
  void AddSphere(glm::vec3 centre, float radius, glm::vec4 color);
  void AddBox(glm::vec3 centre, glm::vec3 size, glm::vec4 color, glm::quat rotation = glm::quat(1, 0, 0, 0));
  const std::vector<DebugLine>& AddedLines() const { return _lines; }

  // Every line the overlay shows for `scene` now, appended to `out`; nothing while off.
  void AppendLines(Scene& scene, std::vector<DebugLine>& out) const;

  void BeginFrame() override;

private:
  Runtime& _runtime;
  bool _enabled = false;
  std::vector<DebugLine> _lines;
};

} // namespace Engine
