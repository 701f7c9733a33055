/*
 * Runs a sphere query on request or every few frames and turns the raw physics answer into weak
 * handles that outlast the cast. OnEnable sizes the buffers and reads the shape, Update decides
 * when to cast, and Cast filters the hits into the list that NearestTouched walks later. A
 * collider may be destroyed between casts, so that walk resolves the handles afresh through a
 * shared scratch list.
 */
#include "utilities/SexyOverlap.h"

#include "engine/physics/Physics.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Time.h"

#include <span>

namespace Quarn::Utilities {

void SexyOverlap::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("_layer", _layer);
  v.Field("_framesSkipBetween", _framesSkipBetween);
  v.Field("_collidersCapacity", _collidersCapacity);
  v.Field("_autoCastInUpdate", _autoCastInUpdate);
}

void SexyOverlap::OnEnable() {
  // A negative capacity becomes 0 here, because converting it straight to an unsigned size would
  // ask for an enormous buffer.
  const std::size_t capacity = _collidersCapacity > 0 ? static_cast<std::size_t>(_collidersCapacity) : 0;
  _colliders.assign(capacity, nullptr);
  _allTouched = {};
  _allTouched.reserve(capacity);
  _scratch = {};
  _scratch.reserve(capacity);
  _touched.Reset();
  _hasTouch = false;

  // The shape is copied, so a later change to the collider's radius or centre reaches the sensor
  // only when it is next enabled.
  if (auto* sphere = Get<Engine::SphereCollider>()) {
    _sphere = Engine::Ref<Engine::SphereCollider>(sphere);
    _isSphere = true;
    _radius = sphere->Radius();
    _offset = sphere->Centre();
    sphere->SetEnabled(false);
  }
}

void SexyOverlap::Start() {
  if (auto* sphere = _sphere.Get()) sphere->SetEnabled(false);
}

void SexyOverlap::Update() {
  if (!_autoCastInUpdate) return;
  // The floor of 1 keeps the modulo below from dividing by zero and stops a negative setting from
  // turning into a huge unsigned period.
  const std::uint64_t period = _framesSkipBetween > 1 ? static_cast<std::uint64_t>(_framesSkipBetween) : 1;
  if (Engine::Time::FrameCount() % period == 0) Cast();
}

glm::vec3 SexyOverlap::CastCentre() const { return GetTransform().TransformPoint(_offset); }

float SexyOverlap::CastRadius() const { return _radius * GetTransform().LocalScale().x; }

void SexyOverlap::Cast() {
  const int found =
      Engine::Physics::OverlapSphere(CastCentre(), CastRadius(), std::span<Engine::Collider*>(_colliders), _layer);

  // The lists are overwritten in place: a handle that already names the same collider is kept
  // as it is, since sensors mostly see the same colliders cast after cast.
  const Engine::GameObject& self = GetGameObject();
  std::size_t kept = 0;
  for (int i = 0; i < found; ++i) {
    Engine::Collider* collider = _colliders[static_cast<std::size_t>(i)];
    if (!collider || collider->IsDestroyPending() || &collider->GetGameObject() == &self) continue;
    // `kept` is the next slot to write. If the last cast left A, B, C and this one finds A, C,
    // slot 0 stays, slot 1 is rewritten to C, and the resize to 2 drops the old third entry.
    if (kept == _allTouched.size()) {
      _allTouched.emplace_back(collider);
    } else if (_allTouched[kept].GetLifeline() != collider->GetLifeline()) {
      _allTouched[kept] = Engine::Ref<Engine::Collider>(collider);
    }
    ++kept;
  }
  _allTouched.resize(kept);
  _hasTouch = kept > 0;
  if (!_hasTouch) {
    _touched.Reset();
  } else if (_touched.GetLifeline() != _allTouched.front().GetLifeline()) {
    _touched = _allTouched.front();
  }
}

const std::vector<Engine::Collider*>& SexyOverlap::LiveTouched() const {
  // Each call refills the one scratch list, so a result must be used up before the next call.
  _scratch.clear();
  for (const auto& entry : _allTouched)
    if (Engine::Collider* collider = entry.Get(); collider && !collider->IsDestroyPending())
      _scratch.push_back(collider);
  return _scratch;
}

Engine::Transform* SexyOverlap::NearestTouched(const glm::vec3& to) const {
  if (!_hasTouch) return nullptr;
  Engine::Transform* best = nullptr;
  float bestDistance = 0.0f;
  for (Engine::Collider* collider : LiveTouched()) {
    const glm::vec3 delta = collider->GetTransform().Position() - to;
    const float distance = delta.x * delta.x + delta.y * delta.y + delta.z * delta.z;
    // `!best` admits the first collider whatever its distance, so the initial 0 is never compared.
    // Squared distances order the same way as real ones and need no square root.
    if (!best || distance < bestDistance) {
      best = &collider->GetTransform();
      bestDistance = distance;
    }
  }
  return best;
}

} // namespace Quarn::Utilities
