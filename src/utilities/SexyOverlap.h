#pragma once
// SexyOverlap: a sensor that asks the physics for every collider inside a sphere around its object
// and keeps the answer until the next cast.
//
// The sphere comes from a SphereCollider on the same object (its radius and centre), which the
// sensor disables when enabled and again on its first frame, so that it only defines the shape.
// Without one the sensor tests a sphere of radius 0 at its object's position. A cast tests the
// centre transformed to world space (rotation, scale and parent count) with radius x local scale x,
// on `_layer`; whether triggers count follows Physics::QueriesHitTriggers().
//
// With `_autoCastInUpdate` on, Update casts on frames whose number is a whole multiple of
// `_framesSkipBetween` (1 or less: every frame). A cast writes into a buffer of
// `_collidersCapacity` entries made when the sensor is enabled: colliders beyond it are dropped,
// and a cast allocates nothing. Colliders of the sensor's own object are never reported.
//
// Results name the colliders of the last cast, in the physics' order; they are weak handles, so a
// collider destroyed since reads as absent and is skipped by the nearest-object queries.
// Frame-loop thread only.

#include "core/SmartScript.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Ref.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Quarn::Utilities {

class SexyOverlap : public Core::SmartScript {
public:
  // Runs one overlap now.
  void Cast();

  // The transform of the touched collider nearest to `to` (ties keep the earlier one), or null
  // when the last cast found nothing (or every collider it found is gone).
  Engine::Transform* NearestTouched(const glm::vec3& to) const;
  Engine::Transform* NearestTouched(const Engine::Transform& to) const { return NearestTouched(to.Position()); }
  // The T on the nearest touched collider's object that carries a T, or null.
  template <typename T> T* NearestTouchedOfType(const glm::vec3& to) const;
  template <typename T> T* NearestTouchedOfType(const Engine::Transform& to) const {
    return NearestTouchedOfType<T>(to.Position());
  }

  // Every collider the last cast found, the own object's excluded. The same list is refilled by
  // each cast.
  const std::vector<Engine::Ref<Engine::Collider>>& AllTouched() const { return _allTouched; }
  // The first entry of AllTouched, or null (also once it is destroyed).
  Engine::Collider* Touched() const { return _touched.Get(); }
  bool HasTouch() const { return _hasTouch; }

  // The sphere a cast tests now, in world space.
  glm::vec3 CastCentre() const;
  float CastRadius() const;

  Engine::LayerMask Layer() const { return _layer; }
  void SetLayer(Engine::LayerMask layer) { _layer = layer; }
  int FramesSkipBetween() const { return _framesSkipBetween; }
  void SetFramesSkipBetween(int frames) { _framesSkipBetween = frames; }
  // Takes effect the next time the sensor is enabled.
  int CollidersCapacity() const { return _collidersCapacity; }
  void SetCollidersCapacity(int capacity) { _collidersCapacity = capacity; }
  bool AutoCastInUpdate() const { return _autoCastInUpdate; }
  void SetAutoCastInUpdate(bool on) { _autoCastInUpdate = on; }
  bool IsSphere() const { return _isSphere; }
  float Radius() const { return _radius; }
  const glm::vec3& Offset() const { return _offset; }

  void VisitFields(Engine::FieldVisitor& v) override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

private:
  // Live colliders of the last cast, in order, into the scratch list (no allocation).
  const std::vector<Engine::Collider*>& LiveTouched() const;

  Engine::LayerMask _layer;
  int _framesSkipBetween = 2;
  int _collidersCapacity = 100;
  bool _autoCastInUpdate = true;

  std::vector<Engine::Ref<Engine::Collider>> _allTouched;
  Engine::Ref<Engine::Collider> _touched;
  bool _hasTouch = false;
  std::vector<Engine::Ref<Engine::Collider>> _colliders;
  std::size_t _used = 0; // entries the last cast wrote
  bool _isSphere = false;
  float _radius = 0.0f;
  glm::vec3 _offset{0.0f};
  Engine::Ref<Engine::SphereCollider> _sphere;
  mutable std::vector<Engine::Collider*> _scratch;
};

template <typename T> T* SexyOverlap::NearestTouchedOfType(const glm::vec3& to) const {
  if (!_hasTouch) return nullptr;
  // Squared distance, strictly smaller wins, so ties keep the earlier entry.
  T* best = nullptr;
  float bestDistance = 0.0f;
  for (Engine::Collider* collider : LiveTouched()) {
    T* candidate = collider->GetGameObject().GetComponent<T>();
    if (!candidate) continue;
    const glm::vec3 delta = collider->GetTransform().Position() - to;
    const float distance = delta.x * delta.x + delta.y * delta.y + delta.z * delta.z;
    if (!best || distance < bestDistance) {
      best = candidate;
      bestDistance = distance;
    }
  }
  return best;
}

} // namespace Quarn::Utilities
