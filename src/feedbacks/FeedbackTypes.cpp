#include "feedbacks/FeedbackTypes.h"

#include "feedbacks/FeedbackPlayer.h"
#include "feedbacks/FeedbackPunch.h"
#include "feedbacks/FeedbackSendToPool.h"
#include "feedbacks/FeedbackSound.h"
#include "feedbacks/FeedbackSpawn.h"

#include "engine/scene/ComponentRegistry.h"

namespace Quarn {

void RegisterFeedbackTypes() {
  using Engine::ComponentRegistry;
  ComponentRegistry::Add<FeedbackPlayer>("FeedbackPlayer");
  ComponentRegistry::Add<FeedbackSound>("FeedbackSound");
  ComponentRegistry::Add<FeedbackSpawn>("FeedbackSpawn");
  ComponentRegistry::Add<FeedbackPunch>("FeedbackPunch");
  ComponentRegistry::Add<FeedbackSendToPool>("FeedbackSendToPool");
}

} // namespace Quarn
