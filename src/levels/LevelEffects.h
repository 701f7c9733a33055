#pragma once
// LevelEffects: the win and lose presentation. On the won state it shows `_winEffect`, on the
// lost state `_loseEffect` (each when set; they are normally inactive in the scene until then).

#include "core/GameStateMachineUser.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

class LevelEffects : public Quarn::Core::GameStateMachineUser {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void OnGameWin() override;
  void OnGameLose() override;

  Engine::Ref<Engine::GameObject> _winEffect;
  Engine::Ref<Engine::GameObject> _loseEffect;
};
