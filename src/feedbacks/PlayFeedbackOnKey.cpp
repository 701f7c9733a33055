/*
 * Polls one key in Update and asks the player for a plain Play without transforms; a frame with no
 * current input is skipped.
 */
#include "feedbacks/PlayFeedbackOnKey.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/FieldVisitor.h"

namespace Quarn {

void PlayFeedbackOnKey::VisitFields(Engine::FieldVisitor& v) {
  FeedbackInvokerBase::VisitFields(v);
  v.Field("_key", _key);
}

void PlayFeedbackOnKey::Update() {
  const Engine::Input* input = Engine::InputSystem::CurrentInput();
  if (!input || !input->KeyPressed(_key)) return;
  if (FeedbackPlayer* player = Trigger()) player->Play();
}

} // namespace Quarn
