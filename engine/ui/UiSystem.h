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
// lets rays through; the first hit wins.
//
// The layout is kept and used again until something it was made from changes: every ray, batch of
// pointer events and draw first asks UpdateLayout, which lays out only then. What it compares: the scene's
// StructureVersion (objects and components coming, going, (de)activating, moving in the hierarchy),
// the screen size, and the fields the last layout read (canvas sortOrder and scaling, RectTransform
// anchors, pivot, size and position, the objects' local scale, CanvasGroup alpha and
// blocksRaycasts), so game code may keep writing those fields directly. The pointers the layout
// holds are only followed while the structure version is the one they were taken at: objects may
// come and go freely. A graphic's colour, raycastTarget and content (text, sprite, fill) are read
// when drawn or hit, so changing them needs no layout.

#include "engine/scene/Scene.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiScreen.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Engine {

class Canvas;
class CanvasGroup;
class RectTransform;
class Runtime;
class UiGraphic;

class UiSystem : public SceneService {
public:
  explicit UiSystem(Scene& scene) : _scene(scene) {}

  // Adds the UI's frame hooks to the runtime once.
  static void Install(Runtime& runtime);

  // Recomputes every RectTransform's screen rectangle for the screen size of UiScreen, now.
  void Layout();
  // Lays out if anything the last layout was made from has changed since (or there was none yet);
  // true if it did.
  bool UpdateLayout();
  // How many layouts this system has made (tests and benchmarks).
  std::uint64_t LayoutCount() const { return _layoutCount; }

  // Queues a pointer event for the next ProcessPointerEvents.
  void PushPointer(const UiPointerEvent& event) { _queue.push_back(event); }
  // Brings the layout up to date, then delivers the queued events in order.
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
  // What the last layout read from one object under a canvas, and from the scene.
  struct NodeInputs {
    const Transform* transform;
    const RectTransform* rect; // null: the object fills its parent's rectangle
    glm::vec2 scale;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    bool operator==(const NodeInputs&) const = default;
  };
  struct GroupInputs {
    const CanvasGroup* group;
    float alpha;
    bool blocksRaycasts;
    bool operator==(const GroupInputs&) const = default;
  };
  struct CanvasInputs {
    const Canvas* canvas;
    glm::vec2 referenceResolution;
    float matchWidthOrHeight;
    int sortOrder;
    bool operator==(const CanvasInputs&) const = default;
  };
  static NodeInputs Read(const Transform& transform, const RectTransform* rect);
  static GroupInputs Read(const CanvasGroup& group);
  static CanvasInputs Read(const Canvas& canvas);
  bool LayoutIsCurrent() const;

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
  bool _laidOut = false;
  std::uint64_t _layoutCount = 0;
  std::uint64_t _structureVersion = 0;
  glm::ivec2 _screen{0};
  std::vector<CanvasInputs> _canvasInputs;
  std::vector<NodeInputs> _nodeInputs;
  std::vector<GroupInputs> _groupInputs;
  std::vector<UiPointerEvent> _queue;
  std::map<int, Pointer> _pointers;
  UiDrawStats _stats;
};

} // namespace Engine
