/*
 * Turns the scene's canvases into one flat list of elements, back to front, and serves drawing,
 * ray casts and pointer delivery from it. Layout walks each outermost canvas through Visit, which
 * emits elements and records the field values it used; LayoutIsCurrent compares those records with
 * the live fields to decide whether the list still holds. Draw reads the list forwards and Hit
 * reads it backwards, so what is painted last is hit first. Pointer events wait in a queue until
 * the Update step, where Deliver tracks hover and press per pointer id. Hit and Deliver do not lay
 * out, so their callers must call UpdateLayout first.
 */
#include "engine/ui/UiSystem.h"

#include "engine/scene/Guard.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGraphic.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

class UiFrameSystem final : public System {
public:
  void Update(Scene& scene) override { scene.Service<UiSystem>().ProcessPointerEvents(); }
  void LateUpdate(Scene& scene) override { scene.Service<UiSystem>().UpdateLayout(); }
};

// Disabled handlers do not count, so Receiver walks past an object that has only those and asks
// its parent.
bool HasHandler(const GameObject& object) {
  for (const auto& component : object.Components())
    if (component->IsActiveAndEnabled() && dynamic_cast<IPointerHandler*>(component.get())) return true;
  return false;
}

// One enabled group with interactable off, on the object or on an ancestor, is enough to block it.
// The flag is read live at each event and is not among the recorded layout inputs, so changing it
// needs no new layout.
bool Interactable(const GameObject& object) {
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    for (CanvasGroup* group : t->GetGameObject().GetComponents<CanvasGroup>())
      if (group->IsEnabled() && !group->interactable) return false;
  return true;
}

using HandlerCall = void (IPointerHandler::*)(const PointerEventData&);

void Send(const Ref<GameObject>& target, HandlerCall call, const char* phase, const PointerEventData& data) {
  GameObject* object = target.Get();
  if (!object) return;
  // Handlers may add or remove components: collect first, check each before the call.
  std::vector<Ref<Component>> handlers;
  for (const auto& component : object->Components())
    if (component->IsActiveAndEnabled() && dynamic_cast<IPointerHandler*>(component.get()))
      handlers.emplace_back(component.get());
  for (const Ref<Component>& handler : handlers) {
    Component* component = handler.Get();
    if (component && component->IsActiveAndEnabled())
      Guarded(
          phase, [&] { return component->ClassName(); },
          [&] { (dynamic_cast<IPointerHandler*>(component)->*call)(data); });
  }
}

} // namespace

void UiSystem::Install(Runtime& runtime) {
  if (!runtime.FindSystem<UiFrameSystem>()) runtime.AddSystem<UiFrameSystem>();
}

glm::vec2 UiSystem::WindowToScreen(glm::vec2 windowPoint) {
  // The flip uses the screen height at the time of the call: at 1920 high, window y 100 becomes
  // 1820. Queued events are converted on delivery, not when pushed.
  return {windowPoint.x, static_cast<float>(UiScreen::Size().y) - windowPoint.y};
}

UiSystem::NodeInputs UiSystem::Read(const Transform& transform, const RectTransform* rect) {
  // Without a RectTransform the remaining fields keep the same empty values on each read, so only
  // the local scale can make such a node differ.
  NodeInputs inputs{&transform, rect, glm::vec2(transform.LocalScale()), {}, {}, {}, {}, {}};
  if (rect) {
    inputs.anchorMin = rect->anchorMin;
    inputs.anchorMax = rect->anchorMax;
    inputs.pivot = rect->pivot;
    inputs.sizeDelta = rect->sizeDelta;
    inputs.anchoredPosition = rect->anchoredPosition;
  }
  return inputs;
}

UiSystem::GroupInputs UiSystem::Read(const CanvasGroup& group) { return {&group, group.alpha, group.blocksRaycasts}; }

UiSystem::CanvasInputs UiSystem::Read(const Canvas& canvas) {
  return {&canvas, canvas.referenceResolution, canvas.matchWidthOrHeight, canvas.sortOrder};
}

bool UiSystem::LayoutIsCurrent() const {
  // The version first: only while it holds are the pointers below still those of live objects.
  if (!_laidOut || _scene.StructureVersion() != _structureVersion || UiScreen::Size() != _screen) return false;
  for (const CanvasInputs& inputs : _canvasInputs)
    if (Read(*inputs.canvas) != inputs) return false;
  for (const GroupInputs& inputs : _groupInputs)
    if (Read(*inputs.group) != inputs) return false;
  for (const NodeInputs& inputs : _nodeInputs)
    if (Read(*inputs.transform, inputs.rect) != inputs) return false;
  return true;
}

bool UiSystem::UpdateLayout() {
  if (LayoutIsCurrent()) return false;
  Layout();
  return true;
}

void UiSystem::Layout() {
  // The elements and the input records are cleared together because they must describe the same
  // walk.
  _elements.clear();
  _canvasInputs.clear();
  _nodeInputs.clear();
  _groupInputs.clear();
  ++_layoutCount;
  _laidOut = true;
  _structureVersion = _scene.StructureVersion();
  const glm::ivec2 screen = UiScreen::Size();
  _screen = screen;
  std::vector<Canvas*> canvases;
  for (Canvas* canvas : _scene.FindAll<Canvas>()) {
    const Transform* parent = canvas->GetTransform().Parent();
    // A canvas below another one is reached by Visit as an ordinary object, so starting here too
    // would add its elements twice. Its own sortOrder and scaling are not used.
    if (!parent || !parent->GetGameObject().GetComponentInParent<Canvas>()) canvases.push_back(canvas);
  }
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  for (Canvas* canvas : canvases) {
    _canvasInputs.push_back(Read(*canvas));
    // The root rectangle is in canvas units and this scale takes them to pixels: at scale 2, a
    // point at 100 units lands on pixel 200.
    const float scale = canvas->ScaleFactor(screen);
    const UiRect root{{0, 0}, canvas->SizeInUnits(screen)};
    Visit(canvas->GetGameObject(), root, Placement{glm::vec2(scale), glm::vec2(0)}, 1.0f, true, true);
  }
}

// Emits an object's own graphics before its children's, so children paint on top. The alpha and
// raycast arguments are copies: a CanvasGroup changes them for its own subtree, while siblings
// still get the parent's values.
void UiSystem::Visit(GameObject& object, const UiRect& parentLocal, const Placement& parentSpace, float alpha,
                     bool raycast, bool isCanvasRoot) {
  // Leaving here skips the whole subtree; the RectTransforms in it keep the screen rectangles of
  // an earlier layout.
  if (!object.ActiveSelf() || object.IsDestroyPending()) return;
  RectTransform* rect = isCanvasRoot ? nullptr : object.GetComponent<RectTransform>();
  if (!isCanvasRoot) _nodeInputs.push_back(Read(object.GetTransform(), rect));
  const UiRect local = rect ? rect->LocalRect(parentLocal) : parentLocal;
  const glm::vec2 pivot = rect ? local.min + local.size * rect->pivot : local.Center();
  // A canvas root's own local scale is ignored, since its scale came in through parentSpace.
  // Example for the placement below: parent scale 2, offset 0, pivot 50 and local scale 0.5 give
  // scale 1 and offset 50, so the pivot stays on pixel 100 as it would unscaled.
  const glm::vec2 scale = isCanvasRoot ? glm::vec2(1) : glm::vec2(object.GetTransform().LocalScale());
  // Scaling about the pivot: p' = pivot + scale * (p - pivot), then the parent's placement.
  const Placement space{parentSpace.scale * scale, parentSpace.offset + parentSpace.scale * pivot * (1.0f - scale)};
  UiRect screenRect{space.Apply(local.min), local.size * space.scale};
  // A negative scale gives a negative size, which Contains could never match. Moving the corner
  // repairs it: min 100 with size -40 becomes min 60 with size 40. The mirroring then survives
  // only in the sign of space.scale.
  if (screenRect.size.x < 0)
    screenRect = {{screenRect.min.x + screenRect.size.x, screenRect.min.y}, {-screenRect.size.x, screenRect.size.y}};
  if (screenRect.size.y < 0)
    screenRect = {{screenRect.min.x, screenRect.min.y + screenRect.size.y}, {screenRect.size.x, -screenRect.size.y}};
  if (rect) {
    rect->_screenRect = screenRect;
    rect->_screenScale = space.scale;
    rect->_parentScale = parentSpace.scale;
  }
  for (CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
    if (!group->IsEnabled()) continue;
    _groupInputs.push_back(Read(*group));
    // Nested groups multiply: 0.5 inside 0.5 gives 0.25. Raycast blocking only ever switches off
    // on the way down, so an inner group cannot restore it for its subtree.
    alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    raycast = raycast && group->blocksRaycasts;
  }
  // One scale has to serve both axes, so the smaller is taken: (2, -1) gives 1.
  const float pixelScale = std::min(std::abs(space.scale.x), std::abs(space.scale.y));
  for (UiGraphic* graphic : object.GetComponents<UiGraphic>())
    if (graphic->IsActiveAndEnabled()) _elements.push_back({graphic, screenRect, pixelScale, alpha, raycast});
  for (Transform* child : object.GetTransform().Children())
    Visit(child->GetGameObject(), local, space, alpha, raycast, false);
}

GameObject* UiSystem::Hit(glm::vec2 screenPoint) const {
  // Alpha plays no part here, so a fully transparent graphic still takes the hit unless its
  // raycastTarget is off.
  for (auto it = _elements.rbegin(); it != _elements.rend(); ++it)
    if (it->raycast && it->graphic->raycastTarget && it->rect.Contains(screenPoint))
      return &it->graphic->GetGameObject();
  return nullptr;
}

// Climbs from the hit graphic to the nearest object with an active handler. If that one is not
// interactable the search ends with null instead of going on upwards, so pressing a disabled
// button does not press the panel behind it.
GameObject* UiSystem::Receiver(GameObject* hit) const {
  for (Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent()) {
    GameObject& object = t->GetGameObject();
    if (HasHandler(object)) return Interactable(object) ? &object : nullptr;
  }
  return nullptr;
}

GameObject* UiSystem::Raycast(glm::vec2 screenPoint) {
  UpdateLayout();
  return Hit(screenPoint);
}

bool UiSystem::IsPointerOverUi(glm::vec2 windowPoint) { return Raycast(WindowToScreen(windowPoint)) != nullptr; }

bool UiSystem::IsPointerOverUi(int pointerId) {
  auto found = _pointers.find(pointerId);
  // The stored position is already in screen pixels, so it must not pass through WindowToScreen
  // again.
  return found != _pointers.end() && Raycast(found->second.position) != nullptr;
}

bool UiSystem::IsPointerOverUi(Scene& scene, glm::vec2 windowPoint) {
  UiSystem* ui = scene.FindService<UiSystem>();
  return ui && ui->IsPointerOverUi(windowPoint);
}

void UiSystem::ProcessPointerEvents() {
  if (_queue.empty()) return;
  UpdateLayout();
  std::vector<UiPointerEvent> queue;
  // Taking the queue out first lets handlers call PushPointer during delivery; what they add waits
  // for the next call instead of changing the vector being walked.
  queue.swap(_queue);
  for (const UiPointerEvent& event : queue) Deliver(event);
}

void UiSystem::Deliver(const UiPointerEvent& event) {
  Pointer& pointer = _pointers[event.id];
  pointer.position = WindowToScreen(event.position);
  GameObject* hit = Hit(pointer.position);
  const Ref<GameObject> receiver(Receiver(hit));

  PointerEventData data;
  data.pointerId = event.id;
  data.kind = event.kind;
  data.position = pointer.position;
  data.hitObject = Ref<GameObject>(hit);
  const auto fill = [&] {
    data.pressPosition = pointer.pressPosition;
    data.pressedObject = pointer.pressed;
  };

  // Hover follows the receiver, not the hit graphic, so moving between two children of one handler
  // sends nothing. This runs before the phase is handled, so a touch landing on an object gives it
  // OnPointerEnter before OnPointerDown.
  if (pointer.hovered.Get() != receiver.Get()) {
    fill();
    const Ref<GameObject> left = pointer.hovered;
    pointer.hovered = receiver;
    Send(left, &IPointerHandler::OnPointerExit, "OnPointerExit", data);
    Send(receiver, &IPointerHandler::OnPointerEnter, "OnPointerEnter", data);
  }
  switch (event.phase) {
  case UiPointerPhase::Down:
    // The press is stored before fill copies it, or the handler would see the previous press. A
    // press on nothing stores an empty receiver, and the later Up then reaches no one.
    pointer.pressPosition = pointer.position;
    pointer.pressed = receiver;
    fill();
    Send(receiver, &IPointerHandler::OnPointerDown, "OnPointerDown", data);
    break;
  case UiPointerPhase::Up: {
    // Filled before the press is reset, so the Up and Click data still name the pressed object. Up
    // goes to the object that got the Down, even if the pointer has since left it.
    fill();
    const Ref<GameObject> pressed = pointer.pressed;
    pointer.pressed.Reset();
    Send(pressed, &IPointerHandler::OnPointerUp, "OnPointerUp", data);
    // The first test keeps two nulls from counting as a match, and also covers an object that went
    // away during OnPointerUp.
    if (pressed.Get() && pressed.Get() == receiver.Get())
      Send(pressed, &IPointerHandler::OnPointerClick, "OnPointerClick", data);
    if (event.kind == UiPointerKind::Touch) {
      // A lifted finger hovers nothing.
      const Ref<GameObject> left = pointer.hovered;
      // This ends the life of the `pointer` reference, so the hovered object is copied out
      // beforehand and nothing after this line may use `pointer`.
      _pointers.erase(event.id);
      Send(left, &IPointerHandler::OnPointerExit, "OnPointerExit", data);
    }
    break;
  }
  case UiPointerPhase::Move:
    break;
  }
}

UiDrawStats UiSystem::Draw(UiRenderer& renderer) {
  // Must come before UpdateLayout, which compares the screen size and lays out again after a
  // resize.
  UiScreen::SetSize(renderer.ScreenSize());
  UpdateLayout();
  renderer.Begin();
  for (const Element& element : _elements) {
    // Elements that cannot be seen are skipped for painting only; they stay in the list and can
    // still be hit.
    if (element.alpha <= 0 || element.graphic->color.a <= 0) continue;
    element.graphic->Paint(renderer.Painter(), element.rect, element.pixelScale, element.alpha);
  }
  _stats = renderer.End();
  return _stats;
}

} // namespace Engine
