// The group whose deaths win the level: only its own children count, the last death wins one
// second of real time later (also at half speed), a win already refused stays refused, and an
// empty group is one error line.

#include "enemies/EnemyScene.h"

#include "levels/FinishOnKillAllEnemies.h"

#include "engine/core/Log.h"
#include "engine/scene/Time.h"

using namespace EnemyTest;

namespace {

class KillAll : public EnemyScene {
protected:
  // The guards become children of the group before any frame has run. Callers run a frame before
  // they read Enemies(), which is when the list is expected to be filled.
  FinishOnKillAllEnemies& Group(int count) {
    Engine::GameObject& object = scene.CreateObject("Group");
    auto& finish = object.AddComponent<FinishOnKillAllEnemies>();
    for (int i = 0; i < count; ++i) {
      EnemyComponent& enemy = AddEnemy("Guard " + std::to_string(i), {static_cast<float>(3 * i), 0, 10});
      enemy.GetGameObject().GetTransform().SetParent(&object.GetTransform());
    }
    return finish;
  }
  // A machine with no state pushed yet has no last state and counts as not won.
  bool Won() const { return machine->Last() && machine->Last()->Is<Quarn::Core::WinState>(); }
};

TEST_F(KillAll, TheLastDeathOfItsOwnEnemiesWinsOneRealSecondLater) {
  for (const float timeScale : {1.0f, 0.5f}) {
    SCOPED_TRACE(timeScale);
    machine->Push(std::make_shared<Quarn::Core::RunningState>());
    FinishOnKillAllEnemies& finish = Group(3);
    EnemyComponent& outsider = AddEnemy("Outsider", {0, 0, -10});
    Frames(1);
    ASSERT_EQ(finish.Enemies().size(), 3u);
    Engine::Time::SetTimeScale(timeScale);
    for (int i = 0; i < 2; ++i) scene.FindObject("Guard " + std::to_string(i))->GetComponent<EnemyComponent>()->Die();
    Frames(120);
    EXPECT_FALSE(Won());
    scene.FindObject("Guard 2")->GetComponent<EnemyComponent>()->Die();
    EXPECT_TRUE(finish.Enemies().empty());
    // After 59 frames 0.98 s have passed, and after two more 1.02 s. At half speed a scaled clock
    // would have reached only 0.51 s by then, so the second round passes only if the wait runs on
    // real time.
    Frames(59);
    EXPECT_FALSE(Won());
    Frames(2);
    EXPECT_TRUE(Won());
    EXPECT_TRUE(outsider.isDead); // the win kills the rest
    // The time scale is shared by the whole process, so it goes back to normal before anything
    // else runs.
    Engine::Time::SetTimeScale(1);
    Engine::Destroy(finish.GetGameObject());
    Engine::Destroy(outsider.GetGameObject());
    // Won() reads the machine's last state, which is still the win, so the next round needs a new
    // machine.
    Engine::Destroy(machine->GetGameObject());
    Frames(1);
    machine = &scene.CreateObject("StateMachine").AddComponent<Quarn::Core::GameStateMachine>();
  }
}

TEST_F(KillAll, AfterALossTheGroupsWinChangesNothing) {
  // The same death without a loss and after one: the group pushes its win both times, and only
  // the loss makes the machine refuse it.
  for (const bool lost : {false, true}) {
    SCOPED_TRACE(lost ? "after a loss" : "running");
    machine->Push(std::make_shared<Quarn::Core::RunningState>());
    FinishOnKillAllEnemies& finish = Group(1);
    Frames(1);
    if (lost) machine->Push(std::make_shared<Quarn::Core::LoseState>());
    finish.Enemies().front().Get()->Die();
    Frames(90);
    EXPECT_EQ(machine->Count<Quarn::Core::WinState>(), lost ? 0 : 1);
    EXPECT_TRUE(lost ? machine->Last()->Is<Quarn::Core::LoseState>() : Won()) << machine->Last()->ToString();
    Engine::Destroy(finish.GetGameObject());
    Engine::Destroy(machine->GetGameObject());
    Frames(1);
    machine = &scene.CreateObject("StateMachine").AddComponent<Quarn::Core::GameStateMachine>();
  }
}

TEST_F(KillAll, AGroupWithoutEnemiesIsOneErrorLine) {
  Engine::Log::Capture capture;
  Group(0);
  Frames(2);
  EXPECT_EQ(capture.Errors(), (std::vector<std::string>{"FinishOnKillAllEnemies on 'Group': enemies: expected at least "
                                                        "one EnemyComponent among its children, found none; it "
                                                        "never wins"}));
}

} // namespace
