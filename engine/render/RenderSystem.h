#pragma once
// The per-scene render system: each frame it collects the scene's active MeshRenderers, FigureRenderers,
// Light and ParticleSystems into a DrawList and draws it through every active Camera.
//
// Get it with scene.Service<RenderSystem>(); call Render after the frame's LateUpdate phase, before
// Present. Holds nothing across frames but its scratch list, so objects may come and go freely.

#include "engine/render/DrawList.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <vector>

namespace Engine {

class Renderer;
class Camera;

class RenderSystem : public SceneService {
public:
  explicit RenderSystem(Scene& scene) : _scene(scene) {}

  // Adds lines over the scene (DrawList::overlayLines) to every collected list; the debug overlay
  // installs one. None by default.
  using LineSource = std::function<void(Scene& scene, std::vector<DebugLine>& out)>;
  static void SetLineSource(LineSource source);

  // Rebuilds the draw list from the scene as it is now (keeping the fog and shadow settings), lines
  // from the line source included.
  const DrawList& Collect();
  // Collects, then renders once per active camera. Returns the number of cameras drawn.
  int Render(Renderer& renderer);

  DrawList& List() { return _list; } // fog and blob-shadow settings live here

private:
  Scene& _scene;
  DrawList _list;
};

} // namespace Engine
