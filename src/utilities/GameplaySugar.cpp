/*
 * Switches objects on and off now or later, and adds small helpers for delayed calls, frame
 * counting, layers and overlaps. The activation methods that take a weak handle pass through one
 * validity check, and the delayed ones share one scheduler, which checks the target both when
 * asked and when the delay ends.
 */
#include "utilities/GameplaySugar.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"

#include <array>
#include <cassert>

namespace Quarn::Utilities {

// Callers dereference the handle only after this returns true; false means skip quietly.
bool GameplaySugar::Valid(const ObjectRef& target, bool canBeNull) {
  if (target.Get()) return true;
  if (canBeNull) return false;
  throw MissingArgumentError("target");
}

void GameplaySugar::On(const ObjectRef& target, bool canBeNull) {
  if (Valid(target, canBeNull)) target.Get()->SetActive(true);
}

void GameplaySugar::Off(const ObjectRef& target, bool canBeNull) {
  if (Valid(target, canBeNull)) target.Get()->SetActive(false);
}

void GameplaySugar::SetActiveLater(const ObjectRef& target, bool active, float after, bool canBeNull) {
  if (!Valid(target, canBeNull)) return;
  // The handle is captured by value because the closure outlives this call, and the caller's
  // reference may be gone by then.
  Engine::Tweens::DelayedCall(after, [target, active, canBeNull] {
    if (Engine::GameObject* object = target.Get()) {
      object->SetActive(active);
    } else if (!canBeNull) {
      Engine::Log::Error(MissingArgumentError("target").what());
    }
  });
}

void GameplaySugar::On(const ObjectRef& target, float after, bool canBeNull) {
  SetActiveLater(target, true, after, canBeNull);
}

void GameplaySugar::Off(const ObjectRef& target, float after, bool canBeNull) {
  SetActiveLater(target, false, after, canBeNull);
}

void GameplaySugar::Reactivate(const ObjectRef& target, bool canBeNull) {
  if (!Valid(target, canBeNull)) return;
  target.Get()->SetActive(false);
  target.Get()->SetActive(true);
}

void GameplaySugar::Reactivate(const ObjectRef& target, float delay, bool canBeNull) {
  if (!Valid(target, canBeNull)) return;
  // Goes off at once; the validity check is repeated inside SetActiveLater, since switching off
  // runs other code first.
  target.Get()->SetActive(false);
  SetActiveLater(target, true, delay, canBeNull);
}

void GameplaySugar::SwitchActivity(const ObjectRef& target, bool canBeNull) {
  if (Valid(target, canBeNull)) target.Get()->SetActive(!target.Get()->ActiveSelf());
}

void GameplaySugar::OnAll(const std::vector<ObjectRef>& list) {
  // The literal true selects the overload with canBeNull, not the one with a delay.
  for (const ObjectRef& target : list) On(target, true);
}

void GameplaySugar::OffAll(const std::vector<ObjectRef>& list) {
  for (const ObjectRef& target : list) Off(target, true);
}

void GameplaySugar::OnAll(const std::vector<Engine::Transform*>& list) {
  for (Engine::Transform* target : list) {
    assert(target && "GameplaySugar::OnAll: a list of transforms must hold present transforms");
    On(*target);
  }
}

void GameplaySugar::OffAll(const std::vector<Engine::Transform*>& list) {
  for (Engine::Transform* target : list) {
    assert(target && "GameplaySugar::OffAll: a list of transforms must hold present transforms");
    Off(*target);
  }
}

void GameplaySugar::DeattachOn(Engine::GameObject& target) {
  // Detached before activation, so the object no longer hangs under its old parent when it comes
  // on.
  target.GetTransform().SetParent(nullptr);
  target.SetActive(true);
}

Engine::TweenHandle GameplaySugar::AfterCall(float delay, std::function<void()> a, std::function<bool()> alive) {
  // Only an exact 0 runs inside this call, before the caller gets the handle back; any other value
  // goes to the tween library.
  if (delay == 0.0f) {
    if (a && (!alive || alive())) a();
    return {};
  }
  Engine::TweenHandle handle = Engine::Tweens::DelayedCall(delay, std::move(a), true);
  if (alive) handle.SetAlive(std::move(alive));
  return handle;
}

bool GameplaySugar::IsTimeCountAppropriate(int frames) {
  assert(frames > 0 && "IsTimeCountAppropriate: the frame count must be above 0");
  // Where asserts are compiled out, this still keeps the modulo below from dividing by zero. With
  // frames 3, counts 0, 3 and 6 give true.
  if (frames <= 0) return false;
  return Engine::Time::FrameCount() % static_cast<std::uint64_t>(frames) == 0;
}

const Engine::TweenHandle& GameplaySugar::SineEase(const Engine::TweenHandle& t) {
  t.SetEase(Engine::Ease::InOutSine);
  return t;
}

int GameplaySugar::ToLayer(Engine::LayerMask layerMask) {
  const std::uint32_t bits = layerMask.value;
  if (bits == 0 || (bits & 0x80000000u)) return -1;
  int layer = 0;
  // Counts the shifts until nothing is left: bits 20 (binary 10100) become 10, 5, 2, 1, 0, so four
  // steps count and the layer is 4.
  for (std::uint32_t rest = bits >> 1; rest; rest >>= 1) ++layer;
  return layer;
}

void GameplaySugar::SetLayerRecursively(Engine::GameObject& obj, int newLayer) {
  obj.SetLayer(newLayer);
  for (Engine::Transform* child : obj.GetTransform().Children()) SetLayerRecursively(child->GetGameObject(), newLayer);
}

std::vector<Engine::Ref<Engine::Collider>> GameplaySugar::GetOverlaps(const Engine::BoxCollider& b) {
  const Engine::Transform& transform = b.GetTransform();
  // Room for 128 colliders in one query; the returned vector copies just the first count entries.
  std::array<Engine::Ref<Engine::Collider>, 128> buffer;
  const int count = Engine::Physics::OverlapBox(transform.Position() + b.Centre(), b.Size() * transform.LocalScale().x,
                                                transform.Rotation(), buffer);
  return {buffer.begin(), buffer.begin() + count};
}

} // namespace Quarn::Utilities
