#include "engine/physics/PhysicsScene.h"

#include <cmath>
#include <cstdint>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Guard.h"
#include "engine/scene/Runtime.h"

namespace Engine {

namespace {

bool SamePose(const BodyPose& a, glm::vec3 position, glm::quat rotation) {
  return a.position == position && a.rotation == rotation;
}

// The physics last found by Of; cleared when it goes, so a later scene at the same address is
// looked up afresh.
PhysicsScene* lastFound = nullptr;

} // namespace

PhysicsScene::PhysicsScene(Scene& scene) : _scene(&scene), _world(Physics::Settings()) {
  _world.SetQueriesHitTriggers(Physics::QueriesHitTriggers());
}

PhysicsScene::~PhysicsScene() {
  if (lastFound == this) lastFound = nullptr;
}

PhysicsScene& PhysicsScene::Of(Scene& scene) {
  if (!lastFound || lastFound->_scene != &scene) lastFound = &scene.Service<PhysicsScene>();
  return *lastFound;
}

std::span<ShapeRef> PhysicsScene::Scratch(std::size_t size) {
  if (_scratch.size() < size) _scratch.resize(size);
  return std::span<ShapeRef>(_scratch.data(), size);
}

void PhysicsScene::Attach(Collider& collider) {
  if (!collider._body.IsNull()) return;
  Rigidbody* rigidbody = nullptr;
  for (Transform* t = &collider.GetTransform(); t && !rigidbody; t = t->Parent()) {
    for (Rigidbody* candidate : t->GetGameObject().GetComponents<Rigidbody>()) {
      if (!candidate->_body.IsNull()) {
        rigidbody = candidate;
        break;
      }
    }
  }
  Transform& self = collider.GetTransform();
  BodyId body;
  glm::vec3 ownerPosition;
  glm::quat ownerRotation;
  if (rigidbody) {
    body = rigidbody->_body;
    ownerPosition = rigidbody->GetTransform().Position();
    ownerRotation = rigidbody->GetTransform().Rotation();
  } else {
    BodyDesc desc;
    desc.kind = BodyKind::Static;
    desc.position = ownerPosition = self.Position();
    desc.rotation = ownerRotation = self.Rotation();
    desc.layer = collider.GetGameObject().Layer();
    body = _world.CreateBody(desc);
    Entry entry;
    entry.body = body;
    entry.owner = Ref<GameObject>(collider.GetGameObject());
    entry.object = &collider.GetGameObject();
    entry.sent = BodyPose{desc.position, desc.rotation};
    entry.layer = desc.layer;
    _order.push_back(&_entries.emplace(body, std::move(entry)).first->second);
  }

  ShapeDesc shape = collider.LocalShape();
  collider.ApplyScale(shape, glm::abs(self.LossyScale()));
  // Place the shape in the body's frame: the collider's own pose relative to the body's owner.
  glm::quat toOwner = glm::inverse(ownerRotation);
  glm::quat relativeRotation = toOwner * self.Rotation();
  glm::vec3 relativePosition = toOwner * (self.Position() - ownerPosition);
  shape.centre = relativePosition + relativeRotation * (shape.centre * glm::abs(self.LossyScale()));
  shape.rotation = relativeRotation;
  shape.isTrigger = collider.IsTrigger();
  shape.userData = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&collider));
  collider._shape = _world.AddShape(body, shape);
  collider._body = body;
  _entries.at(body).colliders.push_back(&collider);
}

void PhysicsScene::Detach(Collider& collider) {
  if (collider._body.IsNull()) return;
  BodyId body = collider._body;
  collider._body = BodyId{};
  auto found = _entries.find(body);
  if (found == _entries.end() || !_world.IsValid(body)) return;
  Entry& entry = found->second;
  std::erase(entry.colliders, &collider);
  _world.RemoveShape(body, collider._shape);
  collider._shape = -1;
  if (!entry.rigidbody) {
    _world.DestroyBody(body);
    Forget(body);
  }
}

void PhysicsScene::Attach(Rigidbody& rigidbody) {
  if (!rigidbody._body.IsNull()) return;
  BodyDesc desc = rigidbody.Desc();
  BodyId body = _world.CreateBody(desc);
  rigidbody._body = body;
  Entry entry;
  entry.body = body;
  entry.owner = Ref<GameObject>(rigidbody.GetGameObject());
  entry.object = &rigidbody.GetGameObject();
  entry.rigidbody = &rigidbody;
  entry.sent = BodyPose{desc.position, desc.rotation};
  entry.layer = desc.layer;
  _order.push_back(&_entries.emplace(body, std::move(entry)).first->second);
  // Colliders already attached elsewhere (statically, or to a rigid body further up) move in.
  for (Collider* collider : rigidbody.GetGameObject().GetComponentsInChildren<Collider>(true)) {
    if (collider->_body.IsNull() || collider->_body == body) continue;
    Detach(*collider);
    Attach(*collider);
  }
}

void PhysicsScene::Detach(Rigidbody& rigidbody) {
  if (rigidbody._body.IsNull()) return;
  BodyId body = rigidbody._body;
  auto found = _entries.find(body);
  std::vector<Collider*> colliders = found != _entries.end() ? found->second.colliders : std::vector<Collider*>();
  for (Collider* collider : colliders) Detach(*collider);
  _world.DestroyBody(body);
  Forget(body);
  rigidbody._body = BodyId{};
  // Colliders still in use go back to being static or join a rigid body further up.
  for (Collider* collider : colliders) {
    if (collider->IsActiveAndEnabled() && !collider->IsDestroyPending()) Attach(*collider);
  }
}

void PhysicsScene::Forget(BodyId body) {
  auto found = _entries.find(body);
  if (found == _entries.end()) return;
  std::erase(_order, &found->second);
  _entries.erase(found);
}

void PhysicsScene::Step(float dt) {
  // The walk is bound by memory, not work: fetch a few entries ahead, then their objects.
  constexpr std::size_t kAhead = 4;
  for (std::size_t i = 0; i < _order.size(); ++i) {
    if (i + 2 * kAhead < _order.size()) __builtin_prefetch(_order[i + 2 * kAhead]);
    if (i + kAhead < _order.size()) {
      const Entry& next = *_order[i + kAhead];
      __builtin_prefetch(next.owner.GetLifeline().get());
      __builtin_prefetch(next.object);
      __builtin_prefetch(&next.object->GetTransform());
    }
    Entry* entry = _order[i];
    GameObject* owner = entry->owner.Get();
    if (!owner) continue;
    if (owner->Layer() != entry->layer) {
      entry->layer = owner->Layer();
      _world.SetLayer(entry->body, entry->layer);
    }
    const Transform& t = owner->GetTransform();
    const glm::mat4& matrix = t.LocalToWorld();
    if (entry->seen && matrix == entry->seenMatrix) continue;
    entry->seenMatrix = matrix;
    entry->seen = true;
    glm::vec3 position = t.Position();
    glm::quat rotation = t.Rotation();
    if (!SamePose(entry->sent, position, rotation)) {
      _world.SetPose(entry->body, position, rotation);
      entry->sent = BodyPose{position, rotation};
    }
  }

  _world.Step(dt);

  for (std::size_t i = 0; i < _order.size(); ++i) {
    if (i + kAhead < _order.size()) __builtin_prefetch(_order[i + kAhead]->rigidbody);
    Entry* entry = _order[i];
    if (!entry->rigidbody || entry->rigidbody->IsKinematic()) continue;
    GameObject* owner = entry->owner.Get();
    if (!owner) continue;
    BodyPose pose = _world.Pose(entry->body);
    owner->GetTransform().SetPositionAndRotation(pose.position, pose.rotation);
    // Read back what the transform holds, so that only a move by hand differs next step.
    entry->sent = BodyPose{owner->GetTransform().Position(), owner->GetTransform().Rotation()};
    entry->seenMatrix = owner->GetTransform().LocalToWorld();
    entry->seen = true;
  }

  // Nothing is freed during the fixed step, so the colliders behind the events stay valid even
  // when a callback destroys or disables them.
  for (const ContactEvent& event : _world.Contacts()) {
    Collider* a = ColliderOf(event.a);
    Collider* b = ColliderOf(event.b);
    if (!a || !b) continue;
    Deliver(*a, *b, event, true);
    Deliver(*b, *a, event, false);
  }
}

Rigidbody* PhysicsScene::EntryRigidbody(const Collider& collider) const {
  if (collider._body.IsNull()) return nullptr;
  auto found = _entries.find(collider._body);
  return found == _entries.end() ? nullptr : found->second.rigidbody;
}

void PhysicsScene::Deliver(Collider& self, Collider& other, const ContactEvent& event, bool selfIsA) {
  std::array<ContactPoint, 4> points{};
  Collision collision;
  if (!event.IsTrigger()) {
    for (std::size_t i = 0; i < event.pointCount; ++i) {
      points[i] = event.points[i];
      if (!selfIsA) points[i].normal = -points[i].normal;
    }
    collision.collider = &other;
    // AttachedRigidbody walks the hierarchy; a collider whose body no rigid body owns has none.
    collision.rigidbody = EntryRigidbody(other) ? other.AttachedRigidbody() : nullptr;
    collision.gameObject = &other.GetGameObject();
    collision.contacts = std::span<const ContactPoint>(points.data(), event.pointCount);
  }
  GameObject* targets[2] = {&self.GetGameObject(), nullptr};
  // Only the rigid body that owns the collider's body can be its attached one, so a collider on
  // a static body or beside its rigid body has no second target, and the hierarchy walk is spared.
  if (Rigidbody* owner = EntryRigidbody(self); owner && &owner->GetGameObject() != targets[0]) {
    if (Rigidbody* rigidbody = self.AttachedRigidbody(); rigidbody && &rigidbody->GetGameObject() != targets[0])
      targets[1] = &rigidbody->GetGameObject();
  }
  for (GameObject* target : targets) {
    if (!target) continue;
    // By index: a callback may add components to the object.
    std::size_t count = target->Components().size();
    for (std::size_t i = 0; i < count; ++i) {
      Component* component = target->Components()[i].get();
      if (component->IsDestroyPending()) continue;
      const auto who = [&] { return component->ClassName(); };
      switch (event.type) {
      case ContactType::TriggerEnter:
        Guarded("OnTriggerEnter", who, [&] { component->OnTriggerEnter(other); });
        break;
      case ContactType::TriggerExit:
        Guarded("OnTriggerExit", who, [&] { component->OnTriggerExit(other); });
        break;
      case ContactType::CollisionEnter:
        Guarded("OnCollisionEnter", who, [&] { component->OnCollisionEnter(collision); });
        break;
      case ContactType::CollisionExit:
        Guarded("OnCollisionExit", who, [&] { component->OnCollisionExit(collision); });
        break;
      }
    }
  }
}

} // namespace Engine
