#pragma once
// GameFeedbackTally: writes the scene's feedback runs into the run summary, read from each player's
// run count after every frame (players that appear later, from pools or templates, are picked
// up when they first show active):
//   "feedback.<player object name>"   runs of the players of that name ("Hit feedback", "Cut
//                                     feedback", ...), so one key per kind of event
//   "feedbackKind.<class>"            feedbacks of that class run by those runs (the enabled
//                                     entries of each run's list: FeedbackSound, FeedbackSpawn...)
// Put it in a scene whose events should be seen in a headless summary. A run that happens after
// the tally's LateUpdate of a frame is counted on the next frame; a player destroyed or switched
// off before that loses it. Frame-loop thread only.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <unordered_set>
#include <vector>

namespace Quarn {
class FeedbackPlayer;
}

class GameFeedbackTally : public Engine::Component {
public:
  // After the game's own LateUpdates, so runs they start in that phase count on the same frame.
  int ExecutionOrder() const override { return 250; }
  void LateUpdate() override;

private:
  struct SeenPlayer {
    Engine::Ref<Quarn::FeedbackPlayer> player;
    const Quarn::FeedbackPlayer* address = nullptr;
    int plays = 0; // runs already counted
  };

  static void Count(const Quarn::FeedbackPlayer& player, int runs);

  std::vector<SeenPlayer> _players;
  std::unordered_set<const Quarn::FeedbackPlayer*> _seen;
};

void RegisterGameFeedbackTallyTypes();
