#pragma once
// Finish: the level's finish object. A once-only interactor for squad members (trigger entry or
// collision, Both): the first object carrying a SquadMember that touches it pushes the won state
// and then shows `_activateOnWin` (when set). Objects without a SquadMember are ignored and do
// not use it up; later contacts do nothing.

#include "behaviours/OnceObjectInteractor.h"

#include "squad/SquadMember.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

class Finish : public Quarn::Gameplay::OnceObjectInteractor<SquadMember> {
public:
  void VisitFields(Engine::FieldVisitor& v) override;

  Engine::Ref<Engine::GameObject> _activateOnWin;

protected:
  void OnInteract(SquadMember& member) override;
};
