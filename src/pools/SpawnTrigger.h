#pragma once
// SpawnTrigger: fires the spawner that sits beside it. Trigger() returns the Spawn() of the first
// ISpawner component on the same object (TemplateSpawner, CloneSpawner, ObjectPool, ...), looked
// up on first use and again whenever the one found is gone. An object without a spawner logs one
// error naming the trigger's object on each Trigger() and gives null; what the spawner throws
// goes on to the caller. Event lists call it as the action "SpawnTrigger.Trigger".
//
// Entry firing: when `_enterLayers` names layers (none by default) and the object carries a
// trigger collider, the first collider of those layers to enter while none of them is inside
// fires Trigger() once, so a squad of several colliders walking in spawns once per entry; the
// next entry counts after all of them have left (a collider destroyed or deactivated inside no
// longer counts as inside). Called from the physics step. Frame-loop thread only.

#include "core/SmartScript.h"

#include "engine/scene/Layers.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace Engine {
class Collider;
}

namespace Quarn::Gameplay {

class ISpawner;

class SpawnTrigger : public Core::SmartScript {
public:
  Engine::GameObject* Trigger();

  // Colliders of the entry layers inside the trigger now.
  int InsideCount();
  void SetEnterLayers(Engine::LayerMask layers) { _enterLayers = layers; }

  void VisitFields(Engine::FieldVisitor& v) override;
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

private:
  ISpawner* Spawner();
  void ForgetGone();

  Engine::Ref<Engine::Component> _spawner;
  Engine::LayerMask _enterLayers;
  std::vector<Engine::Ref<Engine::Collider>> _inside;
};

} // namespace Quarn::Gameplay
