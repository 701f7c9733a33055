/*
 * Detaches a shield from its dying carrier, lets its bodies fall and removes it with a delayed
 * shrink.
 */
#include "enemies/Shield.h"

#include "combat/Health.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"

void Shield::VisitFields(Engine::FieldVisitor& v) {
  Unit::VisitFields(v);
  v.Field("rb", rb);
}

void Shield::Awake() {
  // Drops whatever the data put in the list, so it holds just the bodies found now.
  rb.clear();
  for (Engine::Rigidbody* body : ChildrenGets<Engine::Rigidbody>()) rb.emplace_back(body);
  if (auto* carrier = ParentGet<Quarn::Gameplay::Health>()) {
    carrier->Died.Subscribe(*this, [this] { FallOff(); });
    return;
  }
  Engine::Log::Error(ClassName() + " on '" + Name() +
                     "': health: expected a Health on the object or above it, found none; the shield never falls off");
}

void Shield::FallOff() {
  Engine::Transform& transform = GetTransform();
  // As a child the shield would be destroyed along with its carrier.
  transform.SetParent(nullptr, true);
  for (const Engine::Ref<Engine::Rigidbody>& ref : rb)
    if (Engine::Rigidbody* body = ref.Get()) body->SetIsKinematic(false);
  // The callback runs 2 + 1 = 3 seconds later, so it looks the object up again through a Ref.
  const Engine::Ref<Engine::GameObject> self(&GetGameObject());
  Engine::DoScale(transform, 0.0f, kShrinkDuration).SetDelay(kFallDelay).OnComplete([self] {
    if (Engine::GameObject* object = self.Get()) Engine::Destroy(*object);
  });
}
