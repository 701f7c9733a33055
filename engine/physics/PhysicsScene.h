#pragma once
// The physics of one scene: a PhysicsWorld and the binding of Collider and Rigidbody components
// to its bodies. Created on first use (Scene::Service<PhysicsScene>()), destroyed with the scene.
// Stepped by PhysicsSystem in the runtime's fixed step, after FixedUpdate:
//   1. static and kinematic bodies take their transforms' poses (and objects' layers);
//      dynamic bodies whose transform was moved by hand are teleported
//   2. the world steps
//   3. dynamic bodies write their poses to their transforms
//   4. contacts are delivered (OnTriggerEnter/Exit, OnCollisionEnter/Exit)

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

namespace Engine {

class Collider;
class Rigidbody;

class PhysicsScene final : public SceneService {
public:
  explicit PhysicsScene(Scene& scene);
  ~PhysicsScene() override;

  // The physics of `scene`, made on first use: Service<PhysicsScene>() with the last answer kept,
  // for the queries that ask for the active scene's physics many times a frame.
  static PhysicsScene& Of(Scene& scene);

  PhysicsWorld& World() { return _world; }
  void Step(float dt);

  // The collider a shape of this world stands for (null for shapes not made by a collider).
  static Collider* ColliderOf(const ShapeRef& shape) {
    return reinterpret_cast<Collider*>(static_cast<std::uintptr_t>(shape.userData));
  }
  // Scratch space for queries that answer with colliders; grows, never shrinks.
  std::span<ShapeRef> Scratch(std::size_t size);

  // Called by the components.
  void Attach(Collider& collider);
  void Detach(Collider& collider);
  void Attach(Rigidbody& rigidbody);
  void Detach(Rigidbody& rigidbody);

private:
  struct Entry {
    BodyId body;
    Ref<GameObject> owner;
    GameObject* object = nullptr;   // the owner's address, only ever prefetched: owner says if it lives
    Rigidbody* rigidbody = nullptr; // null: the static body of one collider
    std::vector<Collider*> colliders;
    BodyPose sent;
    // The owner's world matrix when `sent` was taken (`seen` false: not taken yet): an unchanged
    // matrix means an unchanged pose, without working the rotation out through the parents.
    glm::mat4 seenMatrix{1.0f};
    bool seen = false;
    int layer = 0;
  };
  void Deliver(Collider& self, Collider& other, const ContactEvent& event, bool selfIsA);
  // The entry's rigid body for a collider attached to one, else null.
  Rigidbody* EntryRigidbody(const Collider& collider) const;
  void Forget(BodyId body);

  Scene* _scene;
  PhysicsWorld _world;
  std::unordered_map<BodyId, Entry> _entries;
  // Entries in creation order, for a repeatable sync; map nodes stay put, so these stay valid.
  std::vector<Entry*> _order;
  std::vector<ShapeRef> _scratch;
};

} // namespace Engine
