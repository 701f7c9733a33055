/*
 * Gathers a scene into one DrawList and renders that list through its cameras. Collect rebuilds
 * the list from the components found, and Render calls it once, so the cameras of a frame share
 * the same contents. Particle emitters enter the list as pointers, so it must be collected again
 * once a particle system has gone.
 */
#include "engine/render/RenderSystem.h"

#include "engine/render/Camera.h"
#include "engine/render/FigureRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace Engine {

namespace {
// A function-local static is built on first use, so a source can be installed at any point of
// start-up; all scenes share it.
RenderSystem::LineSource& LineSourceSlot() {
  static RenderSystem::LineSource source;
  return source;
}
} // namespace

void RenderSystem::SetLineSource(LineSource source) { LineSourceSlot() = std::move(source); }

const DrawList& RenderSystem::Collect() {
  _list.Clear();
  for (MeshRenderer* renderer : _scene.FindAll<MeshRenderer>()) {
    DrawItem item;
    item.mesh = renderer->mesh;
    item.material = renderer->material;
    item.model = renderer->GetTransform().LocalToWorld();
    item.layer = static_cast<std::uint32_t>(renderer->GetGameObject().Layer());
    item.castShadow = renderer->castShadow;
    _list.items.push_back(item);
  }
  for (FigureRenderer* figure : _scene.FindAll<FigureRenderer>()) figure->AppendTo(_list);
  for (ParticleSystem* system : _scene.FindAll<ParticleSystem>()) {
    // The renderer culls particles by the layer in their settings, so the object's layer is copied
    // there each time.
    system->Emitter().Settings().layer = static_cast<std::uint32_t>(system->GetGameObject().Layer());
    _list.particles.push_back(&system->Emitter());
  }
  const Light* light = _scene.FindFirst<Light>();
  // A scene without a light gets the default one.
  _list.light = light ? light->Settings() : DirectionalLight{};
  if (const LineSource& lines = LineSourceSlot()) lines(_scene, _list.overlayLines);
  return _list;
}

int RenderSystem::Render(Renderer& renderer) {
  Collect();
  std::vector<Camera*> cameras = _scene.FindAll<Camera>();
  // Render-texture cameras first, so screen cameras (and UI) can show their images this frame.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    const bool aScreen = !a->Offscreen(), bScreen = !b->Offscreen();
    // Within the offscreen and the screen group, lower depth draws first; the stable sort keeps
    // found order for ties.
    return aScreen != bScreen ? !aScreen : a->depth < b->depth;
  });
  for (Camera* camera : cameras) {
    RenderCamera view = camera->View();
    if (const std::shared_ptr<RenderTexture>& image = camera->TargetTexture()) {
      view.target = image->Target(renderer);
      renderer.Render(view, _list);
      // Marked after the render, when the image has content to show.
      image->MarkDrawn(renderer);
    } else {
      renderer.Render(view, _list);
    }
  }
  return static_cast<int>(cameras.size());
}

} // namespace Engine
