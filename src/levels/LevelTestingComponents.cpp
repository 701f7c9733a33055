/*
 * Provides two trial components, one causing the win after a delay and one reacting to it visibly.
 */
#include "levels/LevelTestingComponents.h"

#include "levels/FinishConditions.h"

#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"

void Testing_PushWin::Start() { StartRoutine(PushLater()); }

Engine::Routine Testing_PushWin::PushLater() {
  co_await Engine::WaitSeconds{1};
  PushWinState();
}

void Testing_SubToWinAndDie::OnGameWin() {
  Engine::Log::Info(Name());
  Engine::Transform& transform = GetTransform();
  // The goal is relative to the position at the win: from y 2 it rises to y 7.
  Engine::DoMove(transform, transform.Position() + glm::vec3(0, 5, 0), 1);
}
