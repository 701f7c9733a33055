/*
 * Drives the corners of rounded images from one number per image. Awake settles the target list
 * and the rest radius that Negative reads, so it has to run before the first button event. Both
 * directions meet in Animate, which starts a separate tween for each target that still exists.
 */
#include "animations/RoundnessUIAnim.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tweens.h"

namespace Quarn::Animations {

void RoundnessUIAnim::VisitFields(Engine::FieldVisitor& v) {
  UIAnim::VisitFields(v);
  v.Field("to", to);
  v.Field("targets", targets);
  v.Field("originalRadius", originalRadius);
}

void RoundnessUIAnim::Awake() {
  UIAnim::Awake();
  if (targets.empty())
    for (Engine::RoundedImage* image : ChildrenGets<Engine::RoundedImage>()) targets.emplace_back(image);
  // Replaces the loaded originalRadius; with no targets, or a first target that is gone, the
  // loaded value stays.
  if (!targets.empty())
    if (const Engine::RoundedImage* first = targets.front().Get()) originalRadius = first->radii;
}

void RoundnessUIAnim::Positive() { Animate(to); }

void RoundnessUIAnim::Negative() { Animate(originalRadius.x); }

void RoundnessUIAnim::Animate(float end) {
  for (const auto& ref : targets) {
    Engine::RoundedImage* image = ref.Get();
    if (!image) continue;
    Engine::Ref<Engine::RoundedImage> target = ref;
    // Starts from the radius of this moment: released at 9 on the way from 4 to 12, it runs from 9
    // to 4 over the full duration.
    Engine::Tweens::Value<float>(image->radii.x, end, duration,
                                 [target](const float& radius) {
                                   // The tween outlives this call, so the image is looked up again
                                   // at every update.
                                   if (Engine::RoundedImage* live = target.Get()) live->SetRadius(radius);
                                 })
        .SetTarget(image)
        .SetAlive([target] { return target.IsAlive(); });
  }
}

} // namespace Quarn::Animations
