#pragma once
// The ways a level can be won, and the check that a level has at least one.
//
// PushWinState() is what every win condition calls: it pushes the won state on the scene's state
// machine. A push the machine refuses (a win after a loss, a second win) changes nothing.
//
// CheckFinishCondition(scene) asks each registered finder whether its condition is present in
// the scene. When none is, it logs one error, once per scene (a second call on the same scene
// stays quiet), naming the scene and what was expected, and returns false; the level goes on.
// The finders are a list so that each module adds the conditions it owns by name; adding a name
// again replaces that finder. RegisterLevelsTypes adds those of this module (FinishFinalBoss,
// Finish); a finder is one call:
//   AddFinishCondition("FinishOnKillAllEnemies", [](const Engine::Scene& s) { ... });
// or, for a condition that is one component class, AddFinishCondition<T>("T").
// Frame-loop thread only (the list is set up at start-up, before any scene is checked).

#include "engine/scene/Scene.h"

#include <functional>
#include <string>
#include <string_view>

// The expected part of the missing-condition error.
inline constexpr std::string_view kFinishConditionsExpected =
    "expected one of FinishOnKillAllEnemies, FinishFinalBoss, Finish, a room that wins, "
    "CoreSettings.FinishOnRoomFinish";

using FinishConditionFinder = std::function<bool(const Engine::Scene&)>;

void AddFinishCondition(std::string name, FinishConditionFinder present);
template <typename T> void AddFinishCondition(std::string name) {
  AddFinishCondition(std::move(name), [](const Engine::Scene& scene) { return scene.FindFirst<T>() != nullptr; });
}

bool CheckFinishCondition(Engine::Scene& scene);

void PushWinState();
