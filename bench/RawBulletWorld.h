#pragma once
// The raw Bullet floor the physics benchmarks compare against: the same world our layer builds
// (own group and mask on insert, the static/kinematic pair filter, no forced AABB updates),
// driven directly with no engine code in between.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace BenchFloor {

// Skips pairs of two static or kinematic objects unless one of them is a trigger.
struct RawFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
    bool trigger = !o0->hasContactResponse() || !o1->hasContactResponse();
    return trigger || !o0->isStaticOrKinematicObject() || !o1->isStaticOrKinematicObject();
  }
};

struct RawBulletWorld {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  RawFilter filter;
  std::vector<std::unique_ptr<btRigidBody>> bodies;

  RawBulletWorld() {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    world.setForceUpdateAllAabbs(false);
  }
  ~RawBulletWorld() { RemoveAll(); }
  // Derived worlds that own the shapes call this from their destructor, before the shapes go.
  void RemoveAll() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
    bodies.clear();
  }
  RawBulletWorld(const RawBulletWorld&) = delete;
  RawBulletWorld& operator=(const RawBulletWorld&) = delete;

  // A static body, or a kinematic one that never sleeps; either may be a trigger.
  btRigidBody* Add(btCollisionShape* shape, btVector3 at, bool kinematic, bool trigger) {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
    info.m_startWorldTransform.setOrigin(at);
    auto body = std::make_unique<btRigidBody>(info);
    if (kinematic)
      body->setCollisionFlags((body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                              ~btCollisionObject::CF_STATIC_OBJECT);
    if (trigger) body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    world.addRigidBody(body.get(), 1, -1);
    if (kinematic) body->forceActivationState(DISABLE_DEACTIVATION);
    bodies.push_back(std::move(body));
    return bodies.back().get();
  }
};

} // namespace BenchFloor
