#pragma once
// PlayerToFinishFillBar: how far the player has come towards the level's finish, as a fill bar.
// On its first frame it finds the player unit (the first active Player) and the finish (the
// `_finish` object when set in data, else the first object tagged "Finish"). The first Calculate()
// with a player (in that first frame's update) remembers the player's z as the start z0. Then
// Calculate() with the player's z a and the finish's z b gives
//   (a - z0) / (b - z0), clamped to 0..1; 1 when the finish is level with the start; 0 while the
//   player or the finish is missing.

#include "ui/FillBarBase.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Quarn::Core {
class Player;
}

namespace Quarn::UI {

class PlayerToFinishFillBar : public FillBarBase {
public:
  static constexpr const char* FinishTag = "Finish";

  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;
  float Calculate() override;

private:
  Engine::Ref<Core::Player> _player;
  Engine::Ref<Engine::GameObject> _finish;
  float _startZ = 0;
  bool _hasStart = false;
};

} // namespace Quarn::UI
