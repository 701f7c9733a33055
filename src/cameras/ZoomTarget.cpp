#include "cameras/ZoomTarget.h"

#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"

#include <memory>

namespace Quarn::Cameras {

void ZoomTarget::Create(Engine::GameObject& owner, float distance) {
  Engine::GameObject& child = owner.GetScene().CreateObject(ChildName, &owner.GetTransform());
  child.GetTransform().SetLocalPosition({distance, 0, 0});
  *_blendable = Engine::Ref<Engine::GameObject>(&child);
}

Engine::Transform* ZoomTarget::Transform() const {
  Engine::GameObject* child = _blendable->Get();
  return child ? &child->GetTransform() : nullptr;
}

float ZoomTarget::Value() const {
  Engine::Transform* transform = Transform();
  return transform ? transform->LocalPosition().x : 0.0f;
}

void ZoomTarget::Set(float value) {
  if (Engine::Transform* transform = Transform()) transform->SetLocalPosition({value, 0, 0});
}

Engine::TweenHandle ZoomTarget::AddRelative(float by, float duration, Engine::Ease ease) {
  // Each tween remembers how far it has moved the target and adds only the difference, so
  // tweens running together (or absolute sets between their updates) do not overwrite each other.
  auto applied = std::make_shared<float>(0.0f);
  std::shared_ptr<Engine::Ref<Engine::GameObject>> blendable = _blendable;
  Engine::TweenHandle tween =
      Engine::Tweens::Value<float>(0.0f, by, duration, [applied, blendable](const float& value) {
        Engine::GameObject* child = blendable->Get();
        if (!child) return;
        Engine::Transform& transform = child->GetTransform();
        glm::vec3 local = transform.LocalPosition();
        local.x += value - *applied;
        *applied = value;
        transform.SetLocalPosition(local);
      });
  tween.SetEase(ease);
  return tween;
}

} // namespace Quarn::Cameras
