#pragma once
// ShowWhenSceneHas: keeps a HUD piece only where the level uses it. On its first frame it asks the
// scene for an active component of any class named in `_anyOf` (registered names, searched with
// ComponentRegistry::FindFirst, so a base class names its derived ones too; a search costs what it
// finds) and,
// finding none, deactivates its own object for the rest of the scene. The gameplay scene creates
// its level content when it loads (LevelsSwitcher), so the level is there by then; what the level
// spawns later (pooled enemies) is not seen, so name what the level file itself holds ("Room",
// "EnemySpawn").
//
// Errors: a name that is no component class fails the scene load at that field. An empty list
// hides nothing. Frame-loop thread only.

#include "core/SmartScript.h"

#include <string>
#include <vector>

namespace Quarn::UI {

class ShowWhenSceneHas : public Core::SmartScript {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;

  // Whether an active object of `scene` carries a component of one of the named classes.
  static bool SceneHasAny(const Engine::Scene& scene, const std::vector<std::string>& classNames);

  std::vector<std::string> _anyOf;
};

} // namespace Quarn::UI
