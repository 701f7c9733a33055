#pragma once
// GameplaySugar: component lookups on any object, switching objects on and off now or later,
// delayed calls and waits, layers and box overlaps.
//
// Lookups mean what SmartScript's do (core/SmartScript.h), on `other`'s object: a missing single
// result with canBeNull false throws std::runtime_error "Single NOT found <full class name> for
// <owner>!", a missing array "Many NOT found ..."; the owner is `other`'s object.
//
// Activation: targets are weak handles (a GameObject* or GameObject& converts). An absent or
// destroyed target is skipped when canBeNull is true and otherwise throws MissingArgumentError
// naming "target". The delayed forms wait in real time through a delayed call of the tweening
// library (they run while the time scale is 0) and test the target again when they fire; a target
// gone by then is skipped, and logged as an error when canBeNull is false (a throw from inside the
// tween update would reach the frame loop).
// Frame-loop thread only; delayed calls need the runtime's TweenSystem.

#include "core/TypeName.h"
#include "utilities/MissingArgumentError.h"

#include "engine/core/Log.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/TweenHandle.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {
class BoxCollider;
class Collider;
} // namespace Engine

namespace Quarn::Utilities {

using ObjectRef = Engine::Ref<Engine::GameObject>;

namespace Detail {
template <typename F> struct IsStdFunction : std::false_type {};
template <typename R, typename... A> struct IsStdFunction<std::function<R(A...)>> : std::true_type {};
// A callable given as a null function pointer or an empty std::function counts as not given.
template <typename F> bool IsGiven(const F& f) {
  if constexpr (std::is_pointer_v<F> || IsStdFunction<F>::value)
    return static_cast<bool>(f);
  else
    return true;
}
} // namespace Detail

class GameplaySugar {
public:
  // ---- Lookups. `Owner` is a component or a scene object.
  template <typename T, typename Owner> static T* Get(Owner& other, bool canBeNull = true) {
    return Single<T>(ObjectOf(other).template GetComponent<T>(), other, canBeNull);
  }
  template <typename T, typename Owner> static std::vector<T*> Gets(Owner& other, bool canBeNull = true) {
    return Many<T>(ObjectOf(other).template GetComponents<T>(), other, canBeNull);
  }
  template <typename T, typename Owner> static T* ChildrenGet(Owner& other, bool canBeNull = true) {
    return Single<T>(ObjectOf(other).template GetComponentInChildren<T>(), other, canBeNull);
  }
  template <typename T, typename Owner> static std::vector<T*> ChildrenGets(Owner& other, bool canBeNull = true) {
    return Many<T>(ObjectOf(other).template GetComponentsInChildren<T>(), other, canBeNull);
  }
  template <typename T, typename Owner> static T* ParentGet(Owner& other, bool canBeNull = true) {
    return Single<T>(ObjectOf(other).template GetComponentInParent<T>(), other, canBeNull);
  }
  template <typename T, typename Owner> static std::vector<T*> ParentGets(Owner& other, bool canBeNull = true) {
    return Many<T>(ObjectOf(other).template GetComponentsInParent<T>(), other, canBeNull);
  }
  // Searches the loaded scene; `other` only names the owner in messages.
  template <typename T, typename Owner> static T* Find(Owner& other, bool canBeNull = true) {
    return Single<T>(ObjectOf(other).GetScene().template FindFirst<T>(), other, canBeNull);
  }
  template <typename T, typename Owner> static std::vector<T*> Finds(Owner& other, bool canBeNull = true) {
    return Many<T>(ObjectOf(other).GetScene().template FindAll<T>(), other, canBeNull);
  }
  // The array lookups, then `a` on each element.
  template <typename T, typename Owner, typename A> static std::vector<T*> Gets(Owner& other, A&& a, bool canBeNull) {
    return Each(Gets<T>(other, canBeNull), a);
  }
  template <typename T, typename Owner, typename A>
  static std::vector<T*> ChildrenGets(Owner& other, A&& a, bool canBeNull) {
    return Each(ChildrenGets<T>(other, canBeNull), a);
  }
  template <typename T, typename Owner, typename A>
  static std::vector<T*> ParentGets(Owner& other, A&& a, bool canBeNull) {
    return Each(ParentGets<T>(other, canBeNull), a);
  }
  template <typename T, typename Owner, typename A> static std::vector<T*> Finds(Owner& other, A&& a, bool canBeNull) {
    return Each(Finds<T>(other, canBeNull), a);
  }

  // The T on the collided object, or null.
  template <typename T> static T* Get(const Engine::Collision& collision) {
    return collision.gameObject ? collision.gameObject->GetComponent<T>() : nullptr;
  }
  // The object exists and carries a T.
  template <typename T> static bool Is(const Engine::GameObject* other) { return other && other->GetComponent<T>(); }
  template <typename T> static bool Is(const Engine::Component* other) {
    return other && other->GetGameObject().GetComponent<T>();
  }
  template <typename T> static bool Is(const Engine::Collision& other) { return Is<T>(other.gameObject); }
  template <typename T> static bool Is(const ObjectRef& other) { return Is<T>(other.Get()); }

  // Looks the T up and calls func with it when it exists and func is given.
  template <typename T, typename F> static void IfCanGet(const Engine::Component& other, F&& func) {
    Call(other.GetGameObject().GetComponent<T>(), func);
  }
  template <typename T, typename F> static void IfCanGet(const Engine::Collision& other, F&& func) {
    Call(Get<T>(other), func);
  }
  template <typename T, typename F> static void IfCanChildrenGet(const Engine::Component& other, F&& func) {
    Call(other.GetGameObject().GetComponentInChildren<T>(), func);
  }
  template <typename T, typename F> static void IfCanFind(const Engine::Component& other, F&& func) {
    Call(other.GetScene().template FindFirst<T>(), func);
  }

  // func(other) when other is absent or destroyed / present.
  template <typename T, typename F> static void IfNull(const Engine::Ref<T>& other, F&& func) {
    if (!other.Get()) func(other);
  }
  template <typename T, typename F> static void IfNotNull(const Engine::Ref<T>& other, F&& func) {
    if (other.Get()) func(other);
  }

  // `other` when present; otherwise logs "<full class name of T> not found for <g>!" (or
  // "... not found!" without g) and returns null. Never throws.
  template <typename T> static T* NotNull(T* other, const Engine::GameObject* g = nullptr) {
    if (other) return other;
    Engine::Log::Error(Core::FullTypeName<T>() + (g ? " not found for " + g->Name() + "!" : " not found!"));
    return nullptr;
  }
  template <typename T> static T* NotNull(const Engine::Ref<T>& other, const Engine::GameObject* g = nullptr) {
    return NotNull<T>(other.Get(), g);
  }
  template <typename T> static T* Important(T* other, const Engine::GameObject* g = nullptr) {
    return NotNull(other, g);
  }

  // The first T on g's object or an ancestor (inactive ones included), walking up; null at the root.
  template <typename T> static T* ParentGetRecursive(const Engine::GameObject& g) {
    for (const Engine::Transform* t = &g.GetTransform(); t; t = t->Parent())
      if (T* found = t->GetGameObject().GetComponent<T>()) return found;
    return nullptr;
  }

  // ---- Activation (see the header comment for validity).
  static void On(const ObjectRef& target, bool canBeNull = true);
  static void Off(const ObjectRef& target, bool canBeNull = true);
  static void On(const ObjectRef& target, float after, bool canBeNull = true);
  static void Off(const ObjectRef& target, float after, bool canBeNull = true);
  // Transform forms: act on the transform's object (the transform itself must be present).
  static void On(Engine::Transform& target) { On(ObjectRef(target.GetGameObject())); }
  static void Off(Engine::Transform& target) { Off(ObjectRef(target.GetGameObject())); }
  static void On(Engine::Transform& target, float after) { On(ObjectRef(target.GetGameObject()), after); }
  static void Off(Engine::Transform& target, float after) { Off(ObjectRef(target.GetGameObject()), after); }
  // Off then On at once (the disable and enable reactions run).
  static void Reactivate(const ObjectRef& target, bool canBeNull = true);
  // Off now, On after `delay` seconds of real time.
  static void Reactivate(const ObjectRef& target, float delay, bool canBeNull = true);
  // Flips the object's own active flag.
  static void SwitchActivity(const ObjectRef& target, bool canBeNull = true);
  // On / Off on each; absent objects are skipped.
  static void OnAll(const std::vector<ObjectRef>& list);
  static void OffAll(const std::vector<ObjectRef>& list);
  static void OnAll(const std::vector<Engine::Transform*>& list);
  static void OffAll(const std::vector<Engine::Transform*>& list);
  // Makes the object a scene root and activates it.
  static void DeattachOn(Engine::GameObject& target);
  static void DeattachOn(Engine::Transform& target) { DeattachOn(target.GetGameObject()); }

  // ---- Time.
  // delay exactly 0: calls a now and returns an empty handle; otherwise a self-destroying
  // delayed call after `delay` seconds of real time. With `alive` given, a is dropped silently
  // when alive reads false at the moment it is due (usually "is the asking component still there").
  static Engine::TweenHandle AfterCall(float delay, std::function<void()> a, std::function<bool()> alive = {});
  // An awaitable for routines: `f` seconds of scaled game time.
  static Engine::WaitSeconds Seconds(float f) { return Engine::WaitSeconds{f}; }
  // The frame number is a whole multiple of `frames` (which must be above 0).
  static bool IsTimeCountAppropriate(int frames);
  // In-out sine easing on t; returns t.
  static const Engine::TweenHandle& SineEase(const Engine::TweenHandle& t);
  // Play() on each present tween animation (anything with Play(), held by pointer or Ref).
  template <typename Range> static void PlayAll(const Range& animations) {
    for (const auto& animation : animations) {
      if constexpr (std::is_pointer_v<std::decay_t<decltype(animation)>>) {
        if (animation) animation->Play();
      } else {
        if (auto* live = animation.Get()) live->Play();
      }
    }
  }

  // ---- Layers and overlaps.
  // The index of the highest set bit; -1 for an empty mask or one with bit 31 set.
  static int ToLayer(Engine::LayerMask layerMask);
  // Layer of obj and every descendant, depth first.
  static void SetLayerRecursively(Engine::GameObject& obj, int newLayer);
  // Colliders overlapping a box at the collider's position plus its centre offset (not rotated),
  // rotated like its transform, with half-extents = size x local scale along x.
  static std::vector<Engine::Ref<Engine::Collider>> GetOverlaps(const Engine::BoxCollider& b);

private:
  static Engine::GameObject& ObjectOf(Engine::GameObject& object) { return object; }
  static Engine::GameObject& ObjectOf(const Engine::GameObject& object) {
    return const_cast<Engine::GameObject&>(object);
  }
  static Engine::GameObject& ObjectOf(const Engine::Component& component) { return component.GetGameObject(); }

  template <typename T, typename Owner> static T* Single(T* found, Owner& other, bool canBeNull) {
    if (found || canBeNull) return found;
    throw std::runtime_error("Single NOT found " + Core::FullTypeName<T>() + " for " + ObjectOf(other).Name() + "!");
  }
  template <typename T, typename Owner>
  static std::vector<T*> Many(std::vector<T*> found, Owner& other, bool canBeNull) {
    if (!found.empty() || canBeNull) return found;
    throw std::runtime_error("Many NOT found " + Core::FullTypeName<T>() + " for " + ObjectOf(other).Name() + "!");
  }
  template <typename T, typename A> static std::vector<T*> Each(std::vector<T*> found, A& a) {
    for (T* element : found) a(element);
    return found;
  }
  template <typename T, typename F> static void Call(T* found, F& func) {
    if (found && Detail::IsGiven(func)) func(found);
  }
  // Whether to act on target; throws MissingArgumentError when it is absent and may not be.
  static bool Valid(const ObjectRef& target, bool canBeNull);
  static void SetActiveLater(const ObjectRef& target, bool active, float after, bool canBeNull);
};

} // namespace Quarn::Utilities
