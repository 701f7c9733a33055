#pragma once
// A physics world: bodies made of sphere, box and capsule shapes, stepped at a fixed rate, with
// contact events after each step and layer-filtered queries. Backed by Bullet; no Bullet type
// appears here.
//
// Threading and phases: main thread only. Move static and kinematic bodies (SetPose) and add
// forces before Step; read dynamic poses and Contacts() after it. Queries may run at any time
// outside Step and see the poses as they are at the call.
//
// Handles: bodies are named by BodyId, shapes by (BodyId, shape index). A stale BodyId (its body
// destroyed) makes IsValid false; DestroyBody on it returns false and does nothing; every other
// call with it asserts in debug builds and does nothing (returning a default) in release builds.
// Shape indexes stay fixed for the life of their body; a removed index may be reused by AddShape.
//
// Layers and filtering: each body has one layer (0..31). Two shapes can touch when their layers
// collide in the settings' matrix, they belong to different bodies with collision detection on,
// and at least one body is dynamic or one shape is a trigger.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/DebugLine.h"
#include "engine/physics/BodyDesc.h"
#include "engine/physics/BodyId.h"
#include "engine/physics/ContactEvent.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/ShapeRef.h"

namespace Engine {

struct BodyPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class PhysicsWorld {
public:
  explicit PhysicsWorld(const PhysicsSettings& settings = PhysicsSettings());
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // --- Bodies -------------------------------------------------------------------------------
  // Shapes of `desc` get the indexes 0, 1, ... in order.
  BodyId CreateBody(const BodyDesc& desc);
  // Removes the body and drops its contact pairs without Exit events. False for a stale id.
  bool DestroyBody(BodyId id);
  bool IsValid(BodyId id) const;
  std::size_t BodyCount() const;

  // --- Shapes -------------------------------------------------------------------------------
  int AddShape(BodyId id, const ShapeDesc& shape);
  // Drops the shape's contact pairs without Exit events.
  void RemoveShape(BodyId id, int shape);
  // Replaces geometry and flags; pairs that stop touching report Exit after the next step.
  void SetShape(BodyId id, int shape, const ShapeDesc& desc);
  // Null for a removed index.
  const ShapeDesc* GetShape(BodyId id, int shape) const;
  void SetShapeEnabled(BodyId id, int shape, bool enabled);
  void SetShapeTrigger(BodyId id, int shape, bool isTrigger);
  void SetShapeUserData(BodyId id, int shape, std::uint64_t userData);

  // --- Body settings ------------------------------------------------------------------------
  BodyKind Kind(BodyId id) const;
  void SetKind(BodyId id, BodyKind kind);
  int Layer(BodyId id) const;
  void SetLayer(BodyId id, int layer);
  bool DetectCollisions(BodyId id) const;
  void SetDetectCollisions(BodyId id, bool on);

  // Static and kinematic bodies: the pose for the next step and for queries from now on
  // (kinematic bodies push dynamic ones with the velocity this implies). Dynamic bodies: a
  // teleport that keeps velocity.
  void SetPose(BodyId id, glm::vec3 position, glm::quat rotation);
  BodyPose Pose(BodyId id) const;

  // Dynamic bodies; other kinds keep the values for when they become dynamic.
  float Mass(BodyId id) const;
  void SetMass(BodyId id, float mass);
  void SetDrag(BodyId id, float drag);
  void SetAngularDrag(BodyId id, float angularDrag);
  bool UseGravity(BodyId id) const;
  void SetUseGravity(BodyId id, bool on);
  BodyFreeze Freeze(BodyId id) const;
  void SetFreeze(BodyId id, BodyFreeze freeze);
  glm::vec3 Velocity(BodyId id) const;
  // Frozen axes stay at zero.
  void SetVelocity(BodyId id, glm::vec3 velocity);
  glm::vec3 AngularVelocity(BodyId id) const; // radians per second, world space
  void SetAngularVelocity(BodyId id, glm::vec3 angularVelocity);
  // Ignored for static and kinematic bodies.
  void AddForce(BodyId id, glm::vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(BodyId id, glm::vec3 torque, ForceMode mode = ForceMode::Force);
  // Pushes away from `centre`, with the direction taken from a point `upwardsModifier` below it
  // (which lifts bodies). Strength falls off linearly from `force` at the centre to 0 at `radius`
  // from the body's position; nothing beyond `radius`. A radius of 0 means full force at any distance.
  void AddExplosionForce(BodyId id, float force, glm::vec3 centre, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  // --- Simulation ---------------------------------------------------------------------------
  // One fixed step of `dt` seconds. Forces of mode Force/Acceleration are consumed.
  void Step(float dt);
  // Enter and exit events of the last Step, exits first; valid until the next Step.
  std::span<const ContactEvent> Contacts() const;
  glm::vec3 Gravity() const;
  void SetGravity(glm::vec3 gravity);

  // --- Layers -------------------------------------------------------------------------------
  const PhysicsSettings& Settings() const;
  // Pairs already touching on layers that stop colliding report Exit after the next step.
  void SetLayersCollide(int a, int b, bool collide);
  bool QueriesHitTriggers() const;
  void SetQueriesHitTriggers(bool on);

  // --- Queries ------------------------------------------------------------------------------
  // Every enabled shape on a layer of `mask` that overlaps the sphere, written into `out` in
  // the broadphase's order. Returns how many were written: at most out.size(), extras are dropped.
  // Allocates nothing.
  int OverlapSphere(glm::vec3 centre, float radius, LayerMask mask, std::span<ShapeRef> out) const;
  // The same for a box of half extents `halfExtents` turned by `rotation`.
  int OverlapBox(glm::vec3 centre, glm::vec3 halfExtents, glm::quat rotation, LayerMask mask,
                 std::span<ShapeRef> out) const;
  // The nearest shape on `mask` along the ray, up to `length`. `direction` need not be unit.
  // Rays starting inside a shape do not hit that shape. Records a debug line when recording.
  std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float length, LayerMask mask);
  // Every shape hit along the ray, nearest first; keeps the nearest out.size() ones.
  int RaycastAll(glm::vec3 origin, glm::vec3 direction, float length, LayerMask mask, std::span<RaycastHit> out);

  // --- Debug lines --------------------------------------------------------------------------
  // Off by default. When on, rays add a line: green up to the hit, red along the whole length
  // when nothing was hit. The debug overlay (engine/platform) draws the list and clears it every frame.
  void SetRecordDebugLines(bool on);
  bool RecordDebugLines() const;
  void AddDebugLine(glm::vec3 from, glm::vec3 to, glm::vec4 color);
  const std::vector<DebugLine>& DebugLines() const;
  void ClearDebugLines();
  // The wire outline of every enabled shape of every body, as the bodies stand now, coloured by
  // OutlineColors. Appends to `out`; reads the world only, so it may run at any time outside Step.
  void AppendShapeOutlines(std::vector<DebugLine>& out) const;
  struct OutlineColors {
    static constexpr glm::vec4 Static{0.55f, 0.8f, 1.0f, 1.0f};
    static constexpr glm::vec4 Kinematic{0.3f, 0.45f, 1.0f, 1.0f};
    static constexpr glm::vec4 Dynamic{1.0f, 0.55f, 0.1f, 1.0f};
    static constexpr glm::vec4 Trigger{1.0f, 0.95f, 0.2f, 1.0f};
  };

private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

} // namespace Engine
