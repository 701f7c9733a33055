#pragma once
// Finish: the level's finish object. A once-only interactor for squad members (trigger entry or
// collision, Both): the first object carrying a SquadMember that touches it pushes the won state
// and then shows `_activateOnWin` (when set). Objects without a SquadMember are ignored and do
// not use it up; later contacts do nothing.
//
// `_padArea` (optional) is the pad as the player sees it: an object drawn with a round mesh of
// unit diameter (a Cylinder), whose world position and horizontal world scale give the disc a
// member has to stand on. With it set, a member wins when its feet (its object's position, widened
// by the radius of its body's CapsuleCollider) touch that disc, seen from above: every frame (Update) the scene's
// active members are checked, so any one of them at the drawn edge wins however the trigger is shaped, and a contact
// from a member off the disc (in a corner of a square trigger) does not use the finish up. Without it, the trigger's
// contacts alone decide.

#include "behaviours/OnceObjectInteractor.h"

#include "squad/SquadMember.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <glm/vec3.hpp>

class Finish : public Quarn::Gameplay::OnceObjectInteractor<SquadMember> {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Update() override;

  // Whether a foot of `footRadius` round a point touches the drawn pad (always true without
  // `_padArea`).
  bool IsOnPad(const glm::vec3& point, float footRadius = 0) const;

  Engine::Ref<Engine::GameObject> _activateOnWin;
  Engine::Ref<Engine::GameObject> _padArea;

protected:
  bool CanInteract(Engine::GameObject& other) override;
  void OnInteract(SquadMember& member) override;
};
