#include "feedbacks/FeedbackTypes.h"

#include "feedbacks/FeedbackInvokeTimer.h"
#include "feedbacks/FeedbackPlayer.h"
#include "feedbacks/FeedbackPunch.h"
#include "feedbacks/FeedbackSendToPool.h"
#include "feedbacks/FeedbackSound.h"
#include "feedbacks/FeedbackSpawn.h"
#include "feedbacks/PlayFeedbackAfter.h"
#include "feedbacks/PlayFeedbackOnFinishQAnimation.h"
#include "feedbacks/PlayFeedbackOnGameState.h"
#include "feedbacks/PlayFeedbackOnInteraction.h"
#include "feedbacks/PlayFeedbackOnKey.h"
#include "feedbacks/PlayFeedbackOnRay.h"
#include "feedbacks/PlayFeedbackOnStart.h"
#include "feedbacks/PlaySoundOnWin.h"
#include "feedbacks/PlayWinAudioOnWin.h"

#include "engine/scene/ComponentRegistry.h"

namespace Quarn {

void RegisterFeedbackTypes() {
  using Engine::ComponentRegistry;
  ComponentRegistry::Add<FeedbackPlayer>("FeedbackPlayer");
  ComponentRegistry::Add<FeedbackSound>("FeedbackSound");
  ComponentRegistry::Add<FeedbackSpawn>("FeedbackSpawn");
  ComponentRegistry::Add<FeedbackPunch>("FeedbackPunch");
  ComponentRegistry::Add<FeedbackSendToPool>("FeedbackSendToPool");
  ComponentRegistry::Add<PlayFeedbackOnStart>("PlayFeedbackOnStart");
  ComponentRegistry::Add<PlayFeedbackAfter>("PlayFeedbackAfter");
  ComponentRegistry::Add<FeedbackInvokeTimer>("FeedbackInvokeTimer");
  ComponentRegistry::Add<PlayFeedbackOnFinishQAnimation>("PlayFeedbackOnFinishQAnimation");
  ComponentRegistry::Add<PlayFeedbackOnGameState>("PlayFeedbackOnGameState");
  ComponentRegistry::Add<PlayFeedbackOnInteraction>("PlayFeedbackOnInteraction");
  ComponentRegistry::Add<PlayFeedbackOnKey>("PlayFeedbackOnKey");
  ComponentRegistry::Add<PlayFeedbackOnRay>("PlayFeedbackOnRay");
  ComponentRegistry::Add<PlayWinAudioOnWin>("PlayWinAudioOnWin");
  ComponentRegistry::Add<PlaySoundOnWin>("PlaySoundOnWin");
}

} // namespace Quarn
