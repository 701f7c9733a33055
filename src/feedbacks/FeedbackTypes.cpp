/*
 * Enters the feedback classes and the components that trigger them into the component registry,
 * each under a string equal to its class name without the namespace. Code that holds such a name
 * can then ask the registry about it, as PlayFeedbackOnInteraction does with Has and IsA for its
 * component filter. The call therefore has to run before a scene that uses these names is loaded.
 * Add takes the class itself as a template argument, so the class's header has to be included
 * above.
 */
#include "feedbacks/FeedbackTypes.h"

#include "feedbacks/FeedbackAnimationClip.h"
#include "feedbacks/FeedbackCameraFov.h"
#include "feedbacks/FeedbackCameraPriority.h"
#include "feedbacks/FeedbackCameraShake.h"
#include "feedbacks/FeedbackCameraZoom.h"
#include "feedbacks/FeedbackCollider.h"
#include "feedbacks/FeedbackDoColor.h"
#include "feedbacks/FeedbackEvent.h"
#include "feedbacks/FeedbackForce.h"
#include "feedbacks/FeedbackHaptic.h"
#include "feedbacks/FeedbackInvokeTimer.h"
#include "feedbacks/FeedbackPlayer.h"
#include "feedbacks/FeedbackPunch.h"
#include "feedbacks/FeedbackQAnimation.h"
#include "feedbacks/FeedbackSendToPool.h"
#include "feedbacks/FeedbackSetEnabled.h"
#include "feedbacks/FeedbackSetParent.h"
#include "feedbacks/FeedbackSound.h"
#include "feedbacks/FeedbackSpawn.h"
#include "feedbacks/FeedbackStateMachine.h"
#include "feedbacks/FeedbackZero.h"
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

// A new feedback class needs an include and an Add line here. The compiler checks the template
// argument but not the string, so a misspelt name shows up only when something looks it up.
void RegisterFeedbackTypes() {
  using Engine::ComponentRegistry;
  ComponentRegistry::Add<FeedbackPlayer>("FeedbackPlayer");
  ComponentRegistry::Add<FeedbackSound>("FeedbackSound");
  ComponentRegistry::Add<FeedbackSpawn>("FeedbackSpawn");
  ComponentRegistry::Add<FeedbackPunch>("FeedbackPunch");
  ComponentRegistry::Add<FeedbackSendToPool>("FeedbackSendToPool");
  ComponentRegistry::Add<FeedbackCameraShake>("FeedbackCameraShake");
  ComponentRegistry::Add<FeedbackHaptic>("FeedbackHaptic");
  ComponentRegistry::Add<FeedbackAnimationClip>("FeedbackAnimationClip");
  ComponentRegistry::Add<FeedbackCameraFov>("FeedbackCameraFov");
  ComponentRegistry::Add<FeedbackCameraPriority>("FeedbackCameraPriority");
  ComponentRegistry::Add<FeedbackCameraZoom>("FeedbackCameraZoom");
  ComponentRegistry::Add<FeedbackCollider>("FeedbackCollider");
  ComponentRegistry::Add<FeedbackQAnimation>("FeedbackQAnimation");
  ComponentRegistry::Add<FeedbackDoColor>("FeedbackDoColor");
  ComponentRegistry::Add<FeedbackEvent>("FeedbackEvent");
  ComponentRegistry::Add<FeedbackForce>("FeedbackForce");
  ComponentRegistry::Add<FeedbackSetEnabled>("FeedbackSetEnabled");
  ComponentRegistry::Add<FeedbackSetParent>("FeedbackSetParent");
  ComponentRegistry::Add<FeedbackStateMachine>("FeedbackStateMachine");
  ComponentRegistry::Add<FeedbackZero>("FeedbackZero");
  ComponentRegistry::Add<PlayFeedbackOnStart>("PlayFeedbackOnStart");
  ComponentRegistry::Add<PlayFeedbackAfter>("PlayFeedbackAfter");
  ComponentRegistry::Add<FeedbackInvokeTimer>("FeedbackInvokeTimer");
  ComponentRegistry::Add<PlayFeedbackOnFinishQAnimation>("PlayFeedbackOnFinishQAnimation");
  ComponentRegistry::Add<PlayFeedbackOnGameState>("PlayFeedbackOnGameState");
  // This class looks names up in the same registry: a _componentType of "FeedbackSound" passes its
  // check because of the Add above, while an unregistered name is rejected on load.
  ComponentRegistry::Add<PlayFeedbackOnInteraction>("PlayFeedbackOnInteraction");
  ComponentRegistry::Add<PlayFeedbackOnKey>("PlayFeedbackOnKey");
  ComponentRegistry::Add<PlayFeedbackOnRay>("PlayFeedbackOnRay");
  // This class and the next derive from Core::GameStateMachineUser, not from a feedback base, and
  // play their audio themselves without a FeedbackPlayer.
  ComponentRegistry::Add<PlayWinAudioOnWin>("PlayWinAudioOnWin");
  ComponentRegistry::Add<PlaySoundOnWin>("PlaySoundOnWin");
}

} // namespace Quarn
