/*
 * Activates the win or the lose object when the matching state arrives, skipping a reference that
 * yields no object.
 */
#include "levels/LevelEffects.h"

#include "engine/scene/FieldVisitor.h"

void LevelEffects::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_winEffect", _winEffect);
  v.Field("_loseEffect", _loseEffect);
}

void LevelEffects::OnGameWin() {
  if (Engine::GameObject* effect = _winEffect.Get()) effect->SetActive(true);
}

void LevelEffects::OnGameLose() {
  if (Engine::GameObject* effect = _loseEffect.Get()) effect->SetActive(true);
}
