/*
 * Builds accessors for one vector of a transform or rigid body from two closures, a reader and a
 * writer. Both go through the same lookup, which resolves a weak handle on each call, so a stored
 * accessor notices when its target has gone. The transform properties differ only in the lambdas
 * given to OnTransform, while Velocity repeats the pattern with a handle on the body itself.
 */
#include "utilities/Vector3ClassSugar.h"

#include "engine/scene/GameObject.h"

#include <stdexcept>

namespace Quarn::Utilities {

namespace {

// Transforms live inside their object: the handle is the object's, the transform is reached
// through it.
template <typename Get, typename Set> Vector3Class OnTransform(Engine::Transform* target, Get get, Set set) {
  if (!target) throw std::invalid_argument("target");
  Engine::Ref<Engine::GameObject> object(&target->GetGameObject());
  // The reference return type is needed: left to deduction, the lambda would return a Transform by
  // value and a write would not reach the live one.
  auto live = [object]() -> Engine::Transform& {
    Engine::GameObject* o = object.Get();
    if (!o) throw std::invalid_argument("target");
    return o->GetTransform();
  };
  // Each closure owns its copy of `live`, and with it a handle, so the accessor can outlive this
  // call.
  return Vector3Class([live, get] { return get(live()); }, [live, set](glm::vec3 v) { set(live(), v); });
}

} // namespace

Vector3Class Vector3ClassSugar::Position(Engine::Transform* target) {
  return OnTransform(
      target, [](Engine::Transform& t) { return t.Position(); },
      [](Engine::Transform& t, glm::vec3 v) { t.SetPosition(v); });
}

Vector3Class Vector3ClassSugar::LocalPosition(Engine::Transform* target) {
  return OnTransform(
      target, [](Engine::Transform& t) { return t.LocalPosition(); },
      [](Engine::Transform& t, glm::vec3 v) { t.SetLocalPosition(v); });
}

Vector3Class Vector3ClassSugar::Euler(Engine::Transform* target) {
  return OnTransform(
      target, [](Engine::Transform& t) { return t.EulerAngles(); },
      [](Engine::Transform& t, glm::vec3 v) { t.SetEulerAngles(v); });
}

Vector3Class Vector3ClassSugar::LocalEuler(Engine::Transform* target) {
  return OnTransform(
      target, [](Engine::Transform& t) { return t.LocalEulerAngles(); },
      [](Engine::Transform& t, glm::vec3 v) { t.SetLocalEulerAngles(v); });
}

Vector3Class Vector3ClassSugar::Velocity(Engine::Rigidbody* target) {
  if (!target) throw std::invalid_argument("target");
  Engine::Ref<Engine::Rigidbody> body(target);
  auto live = [body]() -> Engine::Rigidbody& {
    Engine::Rigidbody* b = body.Get();
    if (!b) throw std::invalid_argument("target");
    return *b;
  };
  return Vector3Class([live] { return live().Velocity(); }, [live](glm::vec3 v) { live().SetVelocity(v); });
}

} // namespace Quarn::Utilities
