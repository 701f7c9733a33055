/*
 * Turns Bullet's contact manifolds into enter and exit events by comparing them with a table of
 * the pairs that touched before. CollectContacts starts a new stamp, and TouchPair adds an unknown
 * pair or renews the stamp of a known one; a pair left with an old stamp has stopped touching and
 * becomes an exit. It reads the dispatcher's manifolds, so it has to run after the world has
 * stepped.
 */
#include "engine/physics/PhysicsWorldImpl.h"

namespace Engine {

using namespace PhysicsDetail;

void PhysicsWorld::Impl::TouchPair(const btCollisionObject* o0, int child0, const btCollisionObject* o1, int child1,
                                   bool trigger, const btManifoldPoint& point) {
  auto i0 = static_cast<std::uint32_t>(o0->getUserIndex());
  auto i1 = static_cast<std::uint32_t>(o1->getUserIndex());
  int s0 = SlotOf(o0, child0);
  int s1 = SlotOf(o1, child1);
  if (s0 < 0 || s1 < 0) return;
  std::uint64_t k0 = ShapeKey(i0, s0), k1 = ShapeKey(i1, s1);
  // The lower key goes first, so a pair is found again whichever way round Bullet lists its
  // objects.
  bool swapped = k1 < k0;
  PairKey key{swapped ? k1 : k0, swapped ? k0 : k1, trigger};
  auto [it, inserted] = pairs.try_emplace(key);
  PairState& state = it->second;
  if (inserted) {
    state.a = swapped ? RefOf(i1, s1) : RefOf(i0, s0);
    state.b = swapped ? RefOf(i0, s0) : RefOf(i1, s1);
    ContactEvent e;
    e.type = trigger ? ContactType::TriggerEnter : ContactType::CollisionEnter;
    e.a = state.a;
    e.b = state.b;
    state.enterEvent = static_cast<int>(enters.size());
    enters.push_back(e);
  } else if (state.stamp != stamp) {
    // A known pair's index refers to an earlier step's list, so it is cleared; otherwise its
    // points would land in another pair's event.
    state.enterEvent = -1;
  }
  state.stamp = stamp;
  if (state.enterEvent < 0) return;
  ContactEvent& e = enters[static_cast<std::size_t>(state.enterEvent)];
  if (e.pointCount >= e.points.size()) return;
  ContactPoint& p = e.points[e.pointCount++];
  p.point = ToGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * btScalar(0.5));
  // Bullet's normal points from object 1 towards object 0.
  p.normal = ToGlm(swapped ? -point.m_normalWorldOnB : point.m_normalWorldOnB);
  p.separation = point.getDistance();
}

void PhysicsWorld::Impl::CollectContacts() {
  ++stamp;
  events.clear();
  enters.clear();
  int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    bool trigger = IsTriggerObject(o0) || IsTriggerObject(o1);
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btManifoldPoint& point = m->getContactPoint(p);
      // Trigger manifolds keep near misses too; only real overlap counts.
      if (trigger && point.getDistance() > 0) continue;
      TouchPair(o0, point.m_index0, o1, point.m_index1, trigger, point);
    }
    // Cleared every step so that the next step's points are fresh, or exits come steps late.
    if (trigger) m->clearManifold();
  }
  for (auto it = pairs.begin(); it != pairs.end();) {
    if (it->second.stamp == stamp) {
      ++it;
      continue;
    }
    ContactEvent e;
    e.type = it->first.trigger ? ContactType::TriggerExit : ContactType::CollisionExit;
    // Built from the key and slot rather than copied from the stored reference, so that the exit
    // carries the shape's current user data.
    e.a = RefOf(static_cast<std::uint32_t>(it->first.a >> 32), it->second.a.shape);
    e.b = RefOf(static_cast<std::uint32_t>(it->first.b >> 32), it->second.b.shape);
    events.push_back(e);
    it = pairs.erase(it);
  }
  events.insert(events.end(), enters.begin(), enters.end());
}

} // namespace Engine
