#include "engine/physics/PhysicsScene.h"

#include <cmath>
#include <cstdint>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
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
    entry.owner = Ref<GameObject>(collider.GetGameObject());
    entry.sent = BodyPose{desc.position, desc.rotation};
    entry.layer = desc.layer;
    _entries.emplace(body, std::move(entry));
    _order.push_back(body);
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
    _entries.erase(found);
    std::erase(_order, body);
  }
}

void PhysicsScene::Attach(Rigidbody& rigidbody) {
  if (!rigidbody._body.IsNull()) return;
  BodyDesc desc = rigidbody.Desc();
  BodyId body = _world.CreateBody(desc);
  rigidbody._body = body;
  Entry entry;
  entry.owner = Ref<GameObject>(rigidbody.GetGameObject());
  entry.rigidbody = &rigidbody;
  entry.sent = BodyPose{desc.position, desc.rotation};
  entry.layer = desc.layer;
  _entries.emplace(body, std::move(entry));
  _order.push_back(body);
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
  _entries.erase(body);
  std::erase(_order, body);
  rigidbody._body = BodyId{};
  // Colliders still in use go back to being static or join a rigid body further up.
  for (Collider* collider : colliders) {
    if (collider->IsActiveAndEnabled() && !collider->IsDestroyPending()) Attach(*collider);
  }
}

void PhysicsScene::Step(float dt) {
  for (BodyId body : _order) {
    Entry& entry = _entries.at(body);
    GameObject* owner = entry.owner.Get();
    if (!owner) continue;
    if (owner->Layer() != entry.layer) {
      entry.layer = owner->Layer();
      _world.SetLayer(body, entry.layer);
    }
    const Transform& t = owner->GetTransform();
    glm::vec3 position = t.Position();
    glm::quat rotation = t.Rotation();
    if (!SamePose(entry.sent, position, rotation)) {
      _world.SetPose(body, position, rotation);
      entry.sent = BodyPose{position, rotation};
    }
  }

  _world.Step(dt);

  for (BodyId body : _order) {
    Entry& entry = _entries.at(body);
    if (!entry.rigidbody || entry.rigidbody->IsKinematic()) continue;
    GameObject* owner = entry.owner.Get();
    if (!owner) continue;
    BodyPose pose = _world.Pose(body);
    owner->GetTransform().SetPositionAndRotation(pose.position, pose.rotation);
    // Read back what the transform holds, so that only a move by hand differs next step.
    entry.sent = BodyPose{owner->GetTransform().Position(), owner->GetTransform().Rotation()};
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

void PhysicsScene::Deliver(Collider& self, Collider& other, const ContactEvent& event, bool selfIsA) {
  std::array<ContactPoint, 4> points{};
  Collision collision;
  if (!event.IsTrigger()) {
    for (std::size_t i = 0; i < event.pointCount; ++i) {
      points[i] = event.points[i];
      if (!selfIsA) points[i].normal = -points[i].normal;
    }
    collision.collider = &other;
    collision.rigidbody = other.AttachedRigidbody();
    collision.gameObject = &other.GetGameObject();
    collision.contacts = std::span<const ContactPoint>(points.data(), event.pointCount);
  }
  GameObject* targets[2] = {&self.GetGameObject(), nullptr};
  if (Rigidbody* rigidbody = self.AttachedRigidbody(); rigidbody && &rigidbody->GetGameObject() != targets[0]) {
    targets[1] = &rigidbody->GetGameObject();
  }
  for (GameObject* target : targets) {
    if (!target) continue;
    // By index: a callback may add components to the object.
    std::size_t count = target->Components().size();
    for (std::size_t i = 0; i < count; ++i) {
      Component* component = target->Components()[i].get();
      if (component->IsDestroyPending()) continue;
      switch (event.type) {
      case ContactType::TriggerEnter:
        component->OnTriggerEnter(other);
        break;
      case ContactType::TriggerExit:
        component->OnTriggerExit(other);
        break;
      case ContactType::CollisionEnter:
        component->OnCollisionEnter(collision);
        break;
      case ContactType::CollisionExit:
        component->OnCollisionExit(collision);
        break;
      }
    }
  }
}

} // namespace Engine
