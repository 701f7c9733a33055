/*
 * Measures progress along z alone, as a fraction of the way from the player's first sampled
 * position to the finish. Start resolves both objects, and Calculate reads their positions anew on
 * each call.
 */
#include "ui/PlayerToFinishFillBar.h"

#include "core/Unit.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace Quarn::UI {

void PlayerToFinishFillBar::VisitFields(Engine::FieldVisitor& v) {
  FillBarBase::VisitFields(v);
  v.Field("_finish", _finish);
}

void PlayerToFinishFillBar::Start() {
  FillBarBase::Start();
  _player = Engine::Ref<Core::Player>(Find<Core::Player>());
  if (!_finish.Get()) _finish = Engine::Ref<Engine::GameObject>(GetScene().FindWithTag(FinishTag));
}

float PlayerToFinishFillBar::Calculate() {
  Core::Player* player = _player.Get();
  Engine::GameObject* finish = _finish.Get();
  if (!player || !finish) return 0;
  const float a = player->GetTransform().Position().z;
  if (!_hasStart) {
    _startZ = a;
    _hasStart = true;
  }
  const float b = finish->GetTransform().Position().z;
  const float span = b - _startZ;
  if (std::abs(span) < 1e-4f) return 1;
  // The signed span also works for a finish at a lower z: from 10 to -10, a player at 5 gives -5 /
  // -20 = 0.25.
  return std::clamp((a - _startZ) / span, 0.0f, 1.0f);
}

} // namespace Quarn::UI
