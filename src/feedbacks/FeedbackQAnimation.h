#pragma once
// FeedbackQAnimation: replays a tween animation (QAnimation). Each play snaps the previous run
// back to its start (KillTo0); with `setAnimEndPointAsTarget` a movement or jump animation takes
// the context Target's position as its end point and, with `setAnimTargetAsTarget` too, animates
// the Target itself; then with `isPlayy` the animation is rebuilt and restarted, without it
// stopped. No `anim`: nothing happens.
// Create() (an editing command, also for code) adds the animation kind `type` names to `target`
// (this object when unset) and keeps it in `anim`. The animation is always played by script: the
// feedback sets its play mode when it wakes and when it creates it.

#include "feedbacks/FeedbackBase.h"

#include "animations/QAnimation.h"

#include "engine/scene/FieldVisitor.h"

#include <span>

namespace Quarn {

enum class QAnimationType { Move = 0, Scale = 1, Rotate = 2, Punch = 3, Jump = 4, Fade = 5 };
std::span<const Engine::EnumEntry> EnumEntries(QAnimationType);

class FeedbackQAnimation : public FeedbackBase {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Awake() override;
  void Play() override;
  Animations::QAnimation& Create();

  Engine::Ref<Animations::QAnimation> anim;
  bool setAnimEndPointAsTarget = false;
  bool setAnimTargetAsTarget = false;
  bool isPlayy = true;
  Engine::Ref<Engine::GameObject> target;
  QAnimationType type = QAnimationType::Move;
};

} // namespace Quarn
