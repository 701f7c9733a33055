/*
 * Turns each player's running play count into additions to the run report. LateUpdate drops dead
 * players, takes in new ones, then passes the growth since the last look to Count.
 */
#include "demos/GameFeedbackTally.h"

#include "feedbacks/FeedbackPlayer.h"

#include "engine/core/TypeName.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RunReport.h"
#include "engine/scene/Scene.h"

#include <typeindex>

void GameFeedbackTally::Count(const Quarn::FeedbackPlayer& player, int runs) {
  Engine::RunReport::Add("feedback." + player.GetGameObject().Name(), runs);
  for (const auto& feel : player.Feels())
    if (const Quarn::FeedbackBase* kind = feel.Get(); kind && kind->IsEnabled())
      Engine::RunReport::Add("feedbackKind." + Engine::TypeName(std::type_index(typeid(*kind))), runs);
}

void GameFeedbackTally::LateUpdate() {
  // Forget the players that are gone (their addresses may be reused by new ones).
  std::erase_if(_players, [this](const SeenPlayer& seen) {
    // The address leaves _seen together with the entry; otherwise a new player at that address
    // would fail the insert below and go uncounted.
    if (seen.player.Get()) return false;
    _seen.erase(seen.address);
    return true;
  });
  for (Quarn::FeedbackPlayer* player : GetScene().FindAll<Quarn::FeedbackPlayer>())
    if (_seen.insert(player).second) _players.push_back({Engine::Ref<Quarn::FeedbackPlayer>(player), player, 0});
  for (SeenPlayer& seen : _players) {
    const Quarn::FeedbackPlayer* player = seen.player.Get();
    if (!player || player->Plays() == seen.plays) continue;
    // Just the difference is added: 5 plays with 3 already counted add 2. A new entry starts at 0,
    // so plays made before it was found count too.
    Count(*player, player->Plays() - seen.plays);
    seen.plays = player->Plays();
  }
}

void RegisterGameFeedbackTallyTypes() { Engine::ComponentRegistry::Add<GameFeedbackTally>("GameFeedbackTally"); }
