#pragma once
// Portal: the look of a room's spawn point: the pieces that fly apart when it breaks
// (`rigidbodies`, kinematic until then), the objects hidden then (`toOff`: its glow, its spin) and
// the feedback played when an enemy comes out (`spawnEnemyFeedback`).
//
// Break: the portal leaves its parent keeping its place in the world, its pieces stop being
// kinematic and fall, `toOff` is hidden, and after kBreakDelay seconds it shrinks to scale 0 in
// kShrinkDuration seconds (game time), then its object is destroyed. Breaking twice does nothing.
// Frame-loop thread only.

#include "feedbacks/FeedbackPlayer.h"

#include "core/SmartScript.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Ref.h"

#include <vector>

class Portal : public Quarn::Core::SmartScript {
public:
  static constexpr float kBreakDelay = 5.0f;
  static constexpr float kShrinkDuration = 2.0f;

  std::vector<Engine::Ref<Engine::Rigidbody>> rigidbodies;
  std::vector<Engine::Ref<Engine::GameObject>> toOff;
  Engine::Ref<Quarn::FeedbackPlayer> spawnEnemyFeedback;

  void Break();
  bool IsBroken() const { return _broken; }

  void VisitFields(Engine::FieldVisitor& v) override;

private:
  bool _broken = false;
};
