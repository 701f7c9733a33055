/*
 * Hands its own object to the engine's delayed destroy when the game finishes.
 */
#include "levels/DestroyOnPostgame.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"

void DestroyOnPostgame::VisitFields(Engine::FieldVisitor& v) { v.Field("_delay", _delay); }

void DestroyOnPostgame::OnGameFinish() { Engine::Destroy(GetGameObject(), _delay); }
