#pragma once
// The per-scene UI: lays out every Canvas, casts the pointer's rays, delivers pointer events to
// IPointerHandler components and draws the UI through a UiRenderer.
//
// Get it with scene.Service<UiSystem>(). UiSystem::Install adds the frame hooks to a runtime:
// queued pointer events are delivered in the systems' Update step, layout runs after LateUpdate.
// The window layer pushes pointer events as they arrive (PushPointer); the app draws with
// Draw(uiRenderer) after the 3D pass and before the screenshot or Present.
//
// Order: canvases by sortOrder (then creation order), inside a canvas by hierarchy, later on top.
// Rays go front to back over graphics that are raycast targets and not below a CanvasGroup that
// lets rays through; the first hit wins. Nothing here keeps a pointer to a scene object between
// calls: every query lays out again first (cheap), so objects may come and go freely.

#include "engine/scene/Scene.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiScreen.h"

#include <map>
#include <vector>

namespace Engine {

class Runtime;
class UiGraphic;

class UiSystem : public SceneService {
public:
  explicit UiSystem(Scene& scene) : _scene(scene) {}

  // Adds the UI's frame hooks to the runtime once.
  static void Install(Runtime& runtime);

  // Recomputes every RectTransform's screen rectangle for the screen size of UiScreen.
  void Layout();

  // Queues a pointer event for the next ProcessPointerEvents.
  void PushPointer(const UiPointerEvent& event) { _queue.push_back(event); }
  // Lays out, then delivers the queued events in order.
  void ProcessPointerEvents();

  // The object of the topmost raycast-target graphic under a point (UI screen pixels, origin
  // bottom left), or null.
  GameObject* Raycast(glm::vec2 screenPoint);
  // "Is the pointer over a UI element": for a window position (origin top left), or for a pointer
  // the UI has seen (its last position; false for an unknown id).
  bool IsPointerOverUi(glm::vec2 windowPoint);
  bool IsPointerOverUi(int pointerId);
  // The same for a scene that may have no UI at all (then false).
  static bool IsPointerOverUi(Scene& scene, glm::vec2 windowPoint);

  // Sets the screen size from the renderer, lays out and draws every canvas in one pass.
  UiDrawStats Draw(UiRenderer& renderer);
  const UiDrawStats& LastStats() const { return _stats; }

  // Window position (origin top left) to UI screen pixels (origin bottom left).
  static glm::vec2 WindowToScreen(glm::vec2 windowPoint);

private:
  struct Element {
    UiGraphic* graphic;
    UiRect rect;
    float pixelScale;
    float alpha;
    bool raycast;
  };
  struct Pointer {
    glm::vec2 position{0};
    glm::vec2 pressPosition{0};
    Ref<GameObject> hovered;
    Ref<GameObject> pressed;
  };
  struct Placement {
    glm::vec2 scale{1};
    glm::vec2 offset{0};
    glm::vec2 Apply(glm::vec2 p) const { return p * scale + offset; }
  };

  void Visit(GameObject& object, const UiRect& parentLocal, const Placement& parentSpace, float alpha, bool raycast,
             bool isCanvasRoot);
  GameObject* Hit(glm::vec2 screenPoint) const;
  GameObject* Receiver(GameObject* hit) const;
  void Deliver(const UiPointerEvent& event);

  Scene& _scene;
  std::vector<Element> _elements;
  std::vector<UiPointerEvent> _queue;
  std::map<int, Pointer> _pointers;
  UiDrawStats _stats;
};

} // namespace Engine
