#pragma once
// PlayFeedbackOnKey: Play() on every frame in which the key `_key` went down (a held key plays
// once, on the frame it was pressed). A development aid on devices with a keyboard; headless runs
// press keys through scripted input.

#include "feedbacks/FeedbackInvokerBase.h"

#include "engine/input/Key.h"

namespace Quarn {

class PlayFeedbackOnKey : public FeedbackInvokerBase {
public:
  void VisitFields(Engine::FieldVisitor& v) override;
  void Update() override;

  Engine::Key _key = Engine::Key::Space;
};

} // namespace Quarn
