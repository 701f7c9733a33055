// The HUD's enemy counters: the kill label counts every enemy that dies, placed or spawned after
// the first frame, and the enemies-left label the enemies not dead, as the scene changes.

#include "EnemyScene.h"

#include "enemies/EnemyCountLabels.h"

#include "engine/ui/UiText.h"

#include <gtest/gtest.h>

#include <string>

using namespace EnemyTest;

namespace {

// Opens a label's text field for the test.
template <typename Base> class Open : public Base {
public:
  void Show(Engine::UiText& text) { this->_label = &text; }
};

class EnemyCountLabels : public EnemyScene {
protected:
  EnemyCountLabels() {
    settings->grayCorpseLifetime = 10; // a dead enemy stays in the scene for its own removal
    kills = &Label<KillCountLabel>("Kills");
    left = &Label<EnemiesLeftLabel>("Enemies left");
  }
  template <typename L> Engine::UiText& Label(const std::string& name) {
    Engine::GameObject& object = scene.CreateObject(name);
    Engine::UiText& text = object.AddComponent<Engine::UiText>();
    object.AddComponent<Open<L>>().Show(text);
    return text;
  }
  Engine::UiText* kills = nullptr;
  Engine::UiText* left = nullptr;
};

TEST_F(EnemyCountLabels, FollowPlacedAndSpawnedEnemiesAsTheyDie) {
  BuildSquad(1);
  EnemyComponent& first = AddEnemy("First", {0, 0, 20});
  EnemyComponent& second = AddEnemy("Second", {4, 0, 20});
  Frames(2);
  EXPECT_EQ(kills->text, "0");
  EXPECT_EQ(left->text, "2");

  first.Die();
  Frames(1);
  EXPECT_EQ(kills->text, "1");
  EXPECT_EQ(left->text, "1") << "a dead enemy still in the scene is not left";

  EnemyComponent& spawned = AddEnemy("Spawned", {-4, 0, 20});
  Frames(1);
  EXPECT_EQ(left->text, "2") << "an enemy spawned after the first frame counts";
  spawned.Die();
  second.Die();
  Frames(1);
  EXPECT_EQ(kills->text, "3");
  EXPECT_EQ(left->text, "0");

  Frames(60 * 4); // the dead are removed 3 s after death: the kills stay counted
  EXPECT_EQ(kills->text, "3");
  EXPECT_EQ(left->text, "0");
}

} // namespace
