#pragma once
// Components of the `feedbacks` scene, which shows every feedback kind and every invoker in turn.
//   FeedbackShowcase  walks its acts, one every `_interval` seconds of game time from its first
//                     frame, and writes the act's name into `_label` ("7/34 FeedbackPunch").
//                     Starting an act: its `_station` is switched on (an invoker there then
//                     does its thing: its first frame, a timer, a body falling into a trigger...),
//                     its `_player` plays with the showcase's `_owner` as owner and the act's
//                     `_target` as target, the state `_pushState` is pushed on the scene's state
//                     machine, and with `_pressKey` that key is pressed for one frame (the next) (the scene's
//                     own press, so the key invoker has something to see headless). The previous
//                     act's station is switched off again unless it is `_keepActive`.
//                     After the last act the label reads "All <n> played".
//   FeedbackTally     writes into the run summary, after every frame, for each feedback kind on a
//                     player of the scene the runs of those players ("kinds.FeedbackPunch": 3) and
//                     for each invoker and win sound its triggers ("invokers.PlayFeedbackOnKey": 1),
//                     (the interaction invoker also by its mode, "...OnInteraction.OnTrigger"),
//                     and the act reached ("act"). Players and invokers count once seen active,
//                     also after their station is switched off.
// Frame-loop thread only.

#include "feedbacks/FeedbackPlayer.h"

#include "core/SmartScript.h"

#include "engine/input/Key.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiText.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

enum class ShowcaseState : std::int32_t { None = 0, Running = 1, Pause = 2, Win = 3 };
std::span<const Engine::EnumEntry> EnumEntries(ShowcaseState);

struct FeedbackAct {
  std::string _label;
  Engine::Ref<Engine::GameObject> _station;
  Engine::Ref<Quarn::FeedbackPlayer> _player;
  Engine::Ref<Engine::GameObject> _target;
  ShowcaseState _pushState = ShowcaseState::None;
  Engine::Key _pressKey = Engine::Key::Unknown;
  bool _keepActive = false;
  void VisitFields(Engine::FieldVisitor& v);
};

class FeedbackShowcase : public Quarn::Core::SmartScript {
public:
  // Before the invokers, so a key pressed here is seen by them in the same frame.
  int ExecutionOrder() const override { return -100; }
  void VisitFields(Engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  std::vector<FeedbackAct> _acts;
  float _interval = 1.0f;
  Engine::Ref<Engine::UiText> _label;
  Engine::Ref<Engine::GameObject> _owner;

  int Act() const { return _act; }

private:
  void Begin(int index);
  void Finish(const FeedbackAct& act);

  double _startedAt = 0;
  int _act = -1;
  Engine::Key _toPress = Engine::Key::Unknown;  // pressed next frame
  Engine::Key _released = Engine::Key::Unknown; // pressed last frame, released this one
};

class FeedbackTally : public Quarn::Core::SmartScript {
public:
  int ExecutionOrder() const override { return 200; }
  void LateUpdate() override;

private:
  // Everything seen active once, so a station switched off still counts.
  template <typename T, typename Seen> void Remember(std::vector<Engine::Ref<Seen>>& seen);
  std::vector<Engine::Ref<Quarn::FeedbackPlayer>> _players;
  std::vector<Engine::Ref<Engine::Component>> _invokers;
};

void RegisterFeedbackSandboxTypes();
