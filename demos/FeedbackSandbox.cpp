/*
 * Drives a timed tour of feedback stations and counts what ran. FeedbackShowcase turns elapsed
 * game time into an act number and, for each new act, closes the one before, opens its station,
 * plays its player, pushes its state and queues its key. FeedbackTally remembers the players and
 * invokers it has found and rewrites their totals in the run report. The two meet only in the act
 * number, which the tally reads from the showcase.
 */
#include "demos/FeedbackSandbox.h"

#include "feedbacks/FeedbackInvokerBase.h"
#include "feedbacks/PlayFeedbackOnInteraction.h"
#include "feedbacks/PlaySoundOnWin.h"
#include "feedbacks/PlayWinAudioOnWin.h"

#include "core/CommonGameplayFacade.h"
#include "core/GameStateMachine.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RunReport.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

std::span<const Engine::EnumEntry> EnumEntries(ShowcaseState) {
  static constexpr std::array<Engine::EnumEntry, 4> entries{{{0, "None"}, {1, "Running"}, {2, "Pause"}, {3, "Win"}}};
  return entries;
}

namespace {
std::string EnumName(Quarn::InteractionType type) {
  for (const Engine::EnumEntry& entry : EnumEntries(type))
    if (entry.value == static_cast<int>(type)) return entry.name;
  return "?";
}
} // namespace

void FeedbackAct::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_label", _label);
  v.Field("_station", _station);
  v.Field("_player", _player);
  v.Field("_target", _target);
  v.Field("_pushState", _pushState);
  v.Field("_pressKey", _pressKey);
  v.Field("_keepActive", _keepActive);
}

void FeedbackShowcase::VisitFields(Engine::FieldVisitor& v) {
  SmartScript::VisitFields(v);
  v.Field("_acts", _acts);
  v.Field("_interval", _interval);
  // Update divides by the interval, so 0 must not get through; the negated test also catches NaN,
  // which a plain "<= 0" would miss.
  if (!(_interval > 0)) v.Reject("_interval", "seconds above 0");
  v.Field("_label", _label);
  v.Field("_owner", _owner);
}

void FeedbackShowcase::Start() {
  _startedAt = Engine::Time::Now();
  for (const FeedbackAct& act : _acts)
    if (Engine::GameObject* station = act._station.Get(); station && !act._keepActive) station->SetActive(false);
}

void FeedbackShowcase::Update() {
  Engine::Input* input = Engine::InputSystem::CurrentInput();
  // The release comes before the press: the block below fills _released, so in the other order a
  // key would go down and up within one Update.
  if (_released != Engine::Key::Unknown) {
    if (input) input->KeyUp(_released);
    _released = Engine::Key::Unknown;
  }
  if (_toPress != Engine::Key::Unknown) {
    if (input) input->KeyDown(_toPress);
    _released = _toPress;
    _toPress = Engine::Key::Unknown;
  }
  // The act number follows from the time since Start, so a slow frame catches up: with an interval
  // of 1 and 2.5 seconds gone, due is 2, and a showcase at act 0 begins 1 and then 2. _act starts
  // at -1, so act 0 begins in the first Update. The size is cast to int because -1 compared as
  // unsigned would be larger than any count.
  const int due = static_cast<int>(std::floor((Engine::Time::Now() - _startedAt) / _interval));
  while (_act < due && _act < static_cast<int>(_acts.size())) Begin(_act + 1);
}

void FeedbackShowcase::Begin(int index) {
  if (_act >= 0 && _act < static_cast<int>(_acts.size())) Finish(_acts[_act]);
  _act = index;
  Engine::UiText* label = _label.Get();
  if (_act >= static_cast<int>(_acts.size())) {
    if (label) label->SetText("All " + std::to_string(_acts.size()) + " played");
    return;
  }
  const FeedbackAct& act = _acts[_act];
  if (label) label->SetText(std::to_string(_act + 1) + "/" + std::to_string(_acts.size()) + " " + act._label);
  if (Engine::GameObject* station = act._station.Get()) station->SetActive(true);
  if (Quarn::FeedbackPlayer* player = act._player.Get()) {
    Engine::GameObject* owner = _owner.Get();
    Engine::GameObject* target = act._target.Get();
    // Without an owner the showcase's own transform stands in; a missing target is passed as null.
    player->Play(owner ? &owner->GetTransform() : &GetTransform(), target ? &target->GetTransform() : nullptr);
  }
  if (act._pushState != ShowcaseState::None) {
    if (Quarn::Core::GameStateMachine* machine = Quarn::Core::CommonGameplayFacade::_stateMachine()) {
      using namespace Quarn::Core;
      switch (act._pushState) {
      case ShowcaseState::Running:
        machine->Push<RunningState>();
        break;
      case ShowcaseState::Pause:
        machine->Push<PauseState>();
        break;
      case ShowcaseState::Win:
        machine->Push<WinState>();
        break;
      case ShowcaseState::None:
        break;
      }
    }
  }
  // Pressed next frame: a station switched on now joins the frame's updates only from then.
  _toPress = act._pressKey;
}

void FeedbackShowcase::Finish(const FeedbackAct& act) {
  if (act._keepActive) return;
  if (Engine::GameObject* station = act._station.Get()) station->SetActive(false);
}

// T is the class searched for and Seen the type the list stores, so three invoker kinds can share
// one list of Component refs. The search before push_back keeps an object from being listed again
// on later frames.
template <typename T, typename Seen> void FeedbackTally::Remember(std::vector<Engine::Ref<Seen>>& seen) {
  for (T* found : GetScene().FindAll<T>()) {
    const Engine::Ref<Seen> ref(found);
    if (std::find(seen.begin(), seen.end(), ref) == seen.end()) seen.push_back(ref);
  }
}

void FeedbackTally::LateUpdate() {
  Remember<Quarn::FeedbackPlayer>(_players);
  Remember<Quarn::FeedbackInvokerBase>(_invokers);
  Remember<Quarn::PlayWinAudioOnWin>(_invokers);
  Remember<Quarn::PlaySoundOnWin>(_invokers);

  // Counted from zero each frame out of the players' own running totals and then written with Set,
  // so nothing adds up twice over frames. A player with 3 plays and two feedbacks of one class
  // gives that class 6.
  std::map<std::string, int> kinds;
  for (const auto& ref : _players)
    if (const Quarn::FeedbackPlayer* player = ref.Get())
      for (const auto& feel : player->Feels())
        if (const Quarn::FeedbackBase* feedback = feel.Get()) kinds[feedback->ClassName()] += player->Plays();
  for (const auto& [name, plays] : kinds) Engine::RunReport::Set("kinds." + name, static_cast<double>(plays));

  std::map<std::string, int> triggers;
  for (const auto& ref : _invokers) {
    // If the component is gone this is null, and dynamic_cast of null is null, so every branch is
    // skipped.
    const Engine::Component* component = ref.Get();
    if (const auto* invoker = dynamic_cast<const Quarn::FeedbackInvokerBase*>(component)) {
      triggers[invoker->ClassName()] += invoker->Triggers();
      if (const auto* interaction = dynamic_cast<const Quarn::PlayFeedbackOnInteraction*>(invoker))
        triggers[invoker->ClassName() + "." + EnumName(interaction->_interactionType)] += invoker->Triggers();
    } else if (const auto* audio = dynamic_cast<const Quarn::PlayWinAudioOnWin*>(component))
      triggers[audio->ClassName()] += audio->Plays();
    else if (const auto* sound = dynamic_cast<const Quarn::PlaySoundOnWin*>(component))
      triggers[sound->ClassName()] += sound->Plays();
  }
  for (const auto& [name, count] : triggers) Engine::RunReport::Set("invokers." + name, static_cast<double>(count));
  if (const FeedbackShowcase* showcase = GetScene().FindFirst<FeedbackShowcase>())
    Engine::RunReport::Set("act", static_cast<double>(showcase->Act()));
}

void RegisterFeedbackSandboxTypes() {
  Engine::ComponentRegistry::Add<FeedbackShowcase>("FeedbackShowcase");
  Engine::ComponentRegistry::Add<FeedbackTally>("FeedbackTally");
}
