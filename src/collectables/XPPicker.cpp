/*
 * Pulls touched points in step by step and consumes them once they are close. Awake finds the
 * overlap sensor, and FixedUpdate walks its touched colliders, where each one is either consumed,
 * which ends the scan, or moved nearer. Sound and effect follow a consumed point.
 */
#include "collectables/XPPicker.h"

#include "collectables/PickEffect.h"
#include "collectables/Pickable.h"

#include "core/CommonGameplayFacade.h"
#include "core/GameplaySettings.h"
#include "device/AudioManager.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Time.h"

#include <glm/geometric.hpp>

namespace {

// Towards `target` by at most `maxStep` (a negative step moves away), never past it.
glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& target, float maxStep) {
  const glm::vec3 towards = target - from;
  const float distance = glm::length(towards);
  // A negative step never passes the first test, so it falls through to the last line and moves
  // away from the target. The zero check prevents a division by zero.
  if (distance <= maxStep || distance == 0) return target;
  return from + towards / distance * maxStep;
}

void PlayPickSound() {
  const Quarn::Core::GameplaySettings* settings = Quarn::Core::GameplaySettings::Instance();
  if (!settings || !settings->pickUpClip) return;
  if (Quarn::Common::AudioManager* audio = Quarn::Core::CommonGameplayFacade::_audioManager())
    audio->PlayOneShot(settings->pickUpClip.Shared(), XPPicker::kPickVolume);
}

} // namespace

void XPPicker::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("getDistance", getDistance);
  v.Field("pickUpForce", pickUpForce);
  v.Field("pickUpVFX", pickUpVFX);
}

void XPPicker::Awake() {
  _overlap = Engine::Ref<Quarn::Utilities::SexyOverlap>(Get<Quarn::Utilities::SexyOverlap>(false));
}

void XPPicker::PickVFX(const glm::vec3& place) { Quarn::Gameplay::PickEffect::Show(pickUpVFX, place, kVFXLifetime); }

void XPPicker::FixedUpdate() {
  const Quarn::Utilities::SexyOverlap* sensor = _overlap.Get();
  if (!sensor || !sensor->HasTouch()) return;
  const glm::vec3 here = GetTransform().Position();
  const float step = Engine::Time::DeltaTime();
  for (const Engine::Ref<Engine::Collider>& touched : sensor->AllTouched()) {
    Engine::Collider* collider = touched.Get();
    if (!collider) continue;
    Engine::GameObject& object = collider->GetGameObject();
    // A point consumed by an earlier step of this frame stays until the frame ends, but its
    // components, awaiting destruction, are no longer found.
    Pickable* point = object.GetComponent<Pickable>();
    if (!point) continue;
    // Read before OnPick, which may destroy the object, because the effect is placed here
    // afterwards.
    const glm::vec3 at = object.GetTransform().Position();
    const float distance = glm::distance(here, at);
    if (distance <= getDistance) {
      point->OnPick(GetGameObject());
      PlayPickSound();
      PickVFX(at);
      return;
    }
    Engine::Rigidbody* body = collider->AttachedRigidbody();
    if (!body) return;
    // A kinematic body is no longer driven by forces or gravity, so the steps below alone decide
    // its path.
    body->SetIsKinematic(true);
    Engine::Transform& moved = body->GetTransform();
    // With a force of 5 and a step of 0.02 s, a point 2 units away moves (5 - 2) * 0.02 = 0.06
    // units closer, and one 7 units away moves 0.04 units farther off. The body's object is moved,
    // which may be a parent of the collider's.
    moved.SetPosition(MoveTowards(moved.Position(), here, (pickUpForce - distance) * step));
  }
}
