// The ways a level ends and what follows: win conditions racing each other, the extraction
// helicopter's timing, the circling finish camera, the win and lose effects, removal after the
// ending, and the check for a level that cannot be won.

#include "levels/DestroyOnPostgame.h"
#include "levels/Finish.h"
#include "levels/FinishCamera.h"
#include "levels/FinishConditions.h"
#include "levels/FinishFinalBoss.h"
#include "levels/FinishHelicopter.h"
#include "levels/LevelEffects.h"
#include "levels/LevelTestingComponents.h"

#include "squad/SquadScene.h"

#include "engine/cameras/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

namespace {

using Quarn::Core::LoseState;
using Quarn::Core::WinState;

// Compares axis by axis, so each coordinate has to lie within the tolerance on its own and the
// total distance may be a little larger.
MATCHER_P2(Near, expected, tolerance, "") { return glm::all(glm::epsilonEqual(arg, expected, tolerance)); }

class LevelFinishTest : public SquadTest::SquadScene {
protected:
  // One frame runs before a test adds its own objects, so the scene built by the base class has
  // already been updated once.
  LevelFinishTest() { Frames(1); }

  void Win() { machine->Push(std::make_shared<WinState>()); }
  void Lose() { machine->Push(std::make_shared<LoseState>()); }
  // Converts to whole frames at 60 a second. Adding 0.5 before the cast rounds to the nearest
  // frame, so a product that lands just under a whole number does not lose one: 0.2 s is 12
  // frames, and 0 s is none.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }

  // Health goes on before FinishFinalBoss, which reports an error as soon as it is added to an
  // object without one.
  Quarn::Gameplay::Health& Boss(float points = 10) {
    Quarn::Gameplay::Health& health = Target({20, 0, 20}, points, "Boss");
    health.GetGameObject().AddComponent<FinishFinalBoss>();
    return health;
  }
  // A finish pad with a trigger around `position`.
  Finish& Pad(glm::vec3 position, Engine::GameObject* shown = nullptr) {
    Engine::GameObject& object = scene.CreateObject("Finish pad");
    object.GetTransform().SetPosition(position);
    auto& box = object.AddComponent<Engine::BoxCollider>();
    box.SetSize({2, 2, 2});
    box.SetIsTrigger(true);
    auto& finish = object.AddComponent<Finish>();
    finish._activateOnWin = Engine::Ref<Engine::GameObject>(shown);
    return finish;
  }
  // A squad member that the physics sees (a trigger sphere on its object), at `position`.
  SquadMember& Runner(glm::vec3 position) {
    // Builds the one-member squad itself, so a test calls this instead of BuildSquad, and once.
    BuildSquad(1);
    SquadMember& member = Member(0);
    member.GetTransform().SetPosition(position);
    auto& sphere = member.GetGameObject().AddComponent<Engine::SphereCollider>();
    sphere.SetRadius(0.4f);
    sphere.SetIsTrigger(true);
    return member;
  }
  // The object starts inactive, so a later ActiveInHierarchy of true means that the tested
  // component switched it on.
  Engine::GameObject& Hidden(const std::string& name) {
    Engine::GameObject& object = scene.CreateObject(name);
    object.SetActive(false);
    return object;
  }
  // The hit is sized from the points left at the moment of the call, plus one, so it kills
  // whatever earlier hits took.
  void KillBoss(Quarn::Gameplay::Health& boss) { boss.ApplyDamage(nullptr, boss.CurrentPoints() + 1); }
};

// One flag for two tests, each giving it its own meaning: boss or pad first, and win or loss
// first.
class EitherFirst : public LevelFinishTest, public ::testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(Orders, EitherFirst, ::testing::Bool());

// Whichever condition comes first wins; the other's push is refused and changes nothing.
// Param: the boss dies first (else the finish object is touched first).
TEST_P(EitherFirst, TheFirstOfBossAndFinishObjectWinsAndTheSecondPushIsRefused) {
  {
    const bool bossFirst = GetParam();
    Quarn::Gameplay::Health& boss = Boss();
    Engine::GameObject& shown = Hidden("Flag");
    Runner({0, 0, 0});
    Frames(2);
    Engine::Log::Capture log;
    // The pad is created only when its turn comes, on top of the member already standing at the
    // origin, so creating it is the touch. It needs frames for the contact to be noticed, while
    // the boss's death pushes the win inside the hit.
    auto touchPad = [&] {
      Pad({0, 0, 0}, &shown);
      Frames(3);
    };
    if (bossFirst)
      KillBoss(boss);
    else
      touchPad();
    EXPECT_EQ(machine->Count<WinState>(), 1);
    if (bossFirst)
      touchPad();
    else
      KillBoss(boss);
    Frames(2);
    // A count of 1 would also hold if the second condition had never fired. The log line below
    // rules that out, because the machine writes it only on a refused push.
    EXPECT_EQ(machine->Count<WinState>(), 1);
    EXPECT_TRUE(machine->Last()->Is<WinState>());
    EXPECT_TRUE(log.Contains("WinState can't go after WinState")) << "the second push reached the machine";
    EXPECT_TRUE(shown.ActiveInHierarchy()) << "the finish object shows its object when touched";
  }
}

// The crate overlaps the pad completely and gets more frames than a runner needs, so the missing
// squad member is what keeps the pad waiting. The runner then wins on the same pad, which shows
// that the crate did not use it up.
TEST_F(LevelFinishTest, TheFinishObjectIgnoresObjectsWithoutASquadMemberAndStaysWaiting) {
  Finish& pad = Pad({5, 0, 5});
  Engine::GameObject& crate = scene.CreateObject("Crate");
  crate.GetTransform().SetPosition({5, 0, 5});
  crate.AddComponent<Engine::SphereCollider>().SetRadius(0.4f);
  crate.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
  Frames(5);
  EXPECT_FALSE(pad.isObjectInside);
  EXPECT_FALSE(machine->WasWin());
  Runner({5, 0, 5});
  Frames(3);
  EXPECT_TRUE(pad.isObjectInside);
  EXPECT_TRUE(machine->WasWin());
}

// The pad as drawn: a disc of `radius` (a unit-wide Cylinder scaled to 2 x radius) over a square
// trigger of half-width `half`. A member wins standing on the disc, wherever the trigger ends.
struct PadCase {
  const char* where;
  float half, radius;
  // Offset from the pad's centre, not a world position.
  glm::vec3 member;
  bool wins;
};

class DrawnPad : public LevelFinishTest, public ::testing::WithParamInterface<PadCase> {};

TEST_P(DrawnPad, AMemberStandingOnTheDrawnPadWinsAndOneOffItDoesNot) {
  const PadCase& c = GetParam();
  Finish& pad = Pad({10, 0, 10});
  // SetSize takes full widths, so a half-width of 1 becomes a box 2 wide.
  pad.GetGameObject().GetComponent<Engine::BoxCollider>()->SetSize({2 * c.half, 2, 2 * c.half});
  Engine::GameObject& ring = scene.CreateObject("Ring", &pad.GetTransform());
  // The ring has neither mesh nor collider here, so its scale is all that tells the disc's size.
  // The pad itself is unscaled, which makes the local scale the world scale: a radius of 2 gives
  // 4.
  ring.GetTransform().SetLocalScale({2 * c.radius, 0.03f, 2 * c.radius});
  pad._padArea = Engine::Ref<Engine::GameObject>(&ring);
  Runner(glm::vec3(10, 0, 10) + c.member);
  Frames(3);
  EXPECT_EQ(machine->WasWin(), c.wins) << c.where;
  EXPECT_EQ(pad.isObjectInside, c.wins) << c.where << ": a member off the disc leaves the pad waiting";
}

// The member's centre decides, by its distance on the ground. The diagonal case is about 1.91 from
// the centre, inside radius 2 though its 0.4 sphere misses the small box. At 2.2 the sphere still
// overlaps the disc, but the centre is off it. The last case is about 2.12 out: inside the box of
// half-width 2, outside the disc of 1.5.
INSTANTIATE_TEST_SUITE_P(Places, DrawnPad,
                         ::testing::Values(PadCase{"EdgeBeyondASmallTrigger", 1, 2, {1.9f, 0, 0}, true},
                                           PadCase{"EdgeOnTheDiagonal", 1, 2, {1.35f, 0, -1.35f}, true},
                                           PadCase{"JustOffTheEdge", 1, 2, {2.2f, 0, 0}, false},
                                           PadCase{"CornerOfALargeTriggerOffTheDisc", 2, 1.5f, {1.5f, 0, 1.5f}, false}),
                         [](const auto& info) { return std::string(info.param.where); });

TEST_F(LevelFinishTest, TheBossWinsAtOnceWhenItsHealthDies) {
  Quarn::Gameplay::Health& boss = Boss(30);
  Frames(1);
  boss.ApplyDamage(nullptr, 10);
  EXPECT_FALSE(machine->WasWin());
  KillBoss(boss);
  EXPECT_TRUE(machine->WasWin()) << "pushed inside the lethal hit";
}

TEST_F(LevelFinishTest, ABossWithoutHealthIsOneErrorNamingTheObject) {
  Engine::Log::Capture log;
  // No frame runs before the check, so the error has to be logged while the component is being
  // added.
  scene.CreateObject("Lonely boss").AddComponent<FinishFinalBoss>();
  EXPECT_EQ(log.Errors(),
            std::vector<std::string>{"FinishFinalBoss on 'Lonely boss': Health: expected a Health on the same object"});
}

// The win effect on a win, the lose effect on a loss, and a loss after a win (or the reverse)
// refused: the other effect stays hidden. Param: the win comes first.
TEST_P(EitherFirst, LevelEffectsShowTheEffectOfTheStateThatCameFirstOnly) {
  {
    const bool winFirst = GetParam();
    Engine::GameObject& win = Hidden("Confetti");
    Engine::GameObject& lose = Hidden("Rain");
    auto& effects = scene.CreateObject("Effects").AddComponent<LevelEffects>();
    effects._winEffect = Engine::Ref<Engine::GameObject>(win);
    effects._loseEffect = Engine::Ref<Engine::GameObject>(lose);
    Frames(1);
    Engine::Log::Capture log;
    // Both pushes happen with no frame between or after them, so the effect has to be shown inside
    // the accepted push.
    if (winFirst) {
      Win();
      Lose();
    } else {
      Lose();
      Win();
    }
    EXPECT_EQ(win.ActiveInHierarchy(), winFirst);
    EXPECT_EQ(lose.ActiveInHierarchy(), !winFirst);
    EXPECT_EQ(machine->Last()->Is<WinState>(), winFirst);
  }
}

struct PostgameCase {
  bool win;
  float delay;
};
class Postgame : public LevelFinishTest, public ::testing::WithParamInterface<PostgameCase> {};
INSTANTIATE_TEST_SUITE_P(WinOrLoss, Postgame,
                         ::testing::Values(PostgameCase{true, 0}, PostgameCase{true, 1.5f}, PostgameCase{false, 0},
                                           PostgameCase{false, 1.5f}));

// Covers both endings, each with and without a delay, and checks that nothing is removed while the
// level still runs.
TEST_P(Postgame, DestroyOnPostgameRemovesItsObjectAfterTheDelayOnAWinOrALoss) {
  {
    const PostgameCase c = GetParam();
    Engine::GameObject& object = scene.CreateObject("Banner");
    // A child, to show that the whole hierarchy goes and not just the object that carries the
    // component.
    scene.CreateObject("Pole", &object.GetTransform());
    object.AddComponent<DestroyOnPostgame>()._delay = c.delay;
    // References are kept instead of pointers because they can still be asked after the objects
    // are destroyed.
    Engine::Ref<Engine::GameObject> banner(object);
    Engine::Ref<Engine::GameObject> pole(scene.FindObject("Pole"));
    Frames(30);
    EXPECT_TRUE(banner.IsAlive()) << "nothing happens before the end";
    if (c.win)
      Win();
    else
      Lose();
    // Stops 0.1 s short of the delay, clamped so that a delay of 0 does not ask for negative time.
    // For 1.5 s the banner is checked at 1.4 s and again at 1.6 s. Without a delay it may go at
    // once, so only the later check applies.
    Seconds(c.delay - 0.1f > 0 ? c.delay - 0.1f : 0);
    if (c.delay > 0) {
      EXPECT_TRUE(banner.IsAlive());
    }
    Seconds(0.2f);
    EXPECT_FALSE(banner.IsAlive());
    EXPECT_FALSE(pole.IsAlive());
  }
}

// 2 s landing (the turn alongside), boarding, 2 s on the ground, 2 s rising, 2 s flying off.
TEST_F(LevelFinishTest, TheHelicopterLandsTakesTheFirstMemberAndFliesOffInEightSeconds) {
  Runner({0, 0, 0});
  Frames(2);
  Engine::GameObject& body = scene.CreateObject("Helicopter");
  body.GetTransform().SetPosition({12, 10, 6});
  body.GetTransform().SetEulerAngles({0, 90, 0});
  Engine::GameObject& seat = scene.CreateObject("Seat", &body.GetTransform());
  seat.GetTransform().SetLocalPosition({0, 0.5f, 0.3f});
  auto& helicopter = body.AddComponent<FinishHelicopter>();
  helicopter.climbPosition = Engine::Ref<Engine::GameObject>(seat);
  helicopter.landOffset = {0, 0, 2};
  Frames(1);
  Engine::Transform& t = body.GetTransform();
  SquadMember& member = Member(0);
  // Taken before the win, while the member still stands on the ground. With the member at the
  // origin the helicopter lands at about (0, 0, 2), so halfway from (12, 10, 6) is about (6, 5,
  // 4).
  const glm::vec3 land = member.GetTransform().Position() + helicopter.landOffset;
  const glm::vec3 start = t.Position();

  Win();
  Seconds(1);
  EXPECT_THAT(t.Position(), Near((start + land) / 2.0f, 0.2f)) << "the move is linear";
  // The helicopter starts at a right angle to -z, so this product runs from 0 to 1 over the turn.
  // A value strictly between the bounds means the turn has begun and has not finished.
  EXPECT_GT(glm::dot(t.Forward(), glm::vec3(0, 0, -1)), 0.05f) << "the turn runs alongside the move";
  EXPECT_LT(glm::dot(t.Forward(), glm::vec3(0, 0, -1)), 0.95f);
  // 2.05 s after the win, just past the landing. The later waits also stop slightly before or
  // after a phase boundary, so that a frame of drift does not decide the result.
  Seconds(1.05f);
  EXPECT_THAT(t.Position(), Near(land, 0.01f));
  EXPECT_THAT(t.Forward(), Near(glm::vec3(0, 0, -1), 0.01f)) << "looking 100 units back along -z";
  EXPECT_EQ(member.GetTransform().Parent(), &t) << "the first member has boarded";
  EXPECT_FALSE(member.IsEnabled());
  EXPECT_THAT(member.GetTransform().LocalPosition(), Near(seat.GetTransform().LocalPosition(), 1e-4f));

  Seconds(1.9f);
  EXPECT_THAT(t.Position(), Near(land, 0.01f)) << "2 s on the ground";
  const glm::vec3 aboard = member.GetTransform().Position();
  Seconds(2.1f);
  // The rise is measured from the boarded member's world position, not from the helicopter's own.
  // The seat sits about half a unit away from the body's origin, far more than the tolerance, so
  // mixing up the two would fail here.
  const glm::vec3 risen = aboard + glm::vec3(0, 5, -5);
  EXPECT_THAT(t.Position(), Near(risen, 0.05f));
  Seconds(1.9f);
  EXPECT_GT(glm::distance(t.Position(), risen + glm::vec3(0, 0, -5)), 0.05f) << "still flying at 7.9 s";
  Seconds(0.2f);
  EXPECT_THAT(t.Position(), Near(risen + glm::vec3(0, 0, -5), 0.01f)) << "done at 8 s";
  // Another second with no movement: the flight ends there and does not repeat.
  Seconds(1);
  EXPECT_THAT(t.Position(), Near(risen + glm::vec3(0, 0, -5), 0.01f));
}

TEST_F(LevelFinishTest, TheFinishCameraTurnsSixtyDegreesEveryFourSecondsAndGoesLive) {
  Engine::GameObject& squadCamera = scene.CreateObject("Squad camera");
  // Sits between the finish camera's priority before the win (0) and after it (100), so the win
  // changes which camera is live.
  squadCamera.AddComponent<Engine::VirtualCamera>().priority = 10;
  Engine::GameObject& object = scene.CreateObject("Finish camera");
  object.GetTransform().SetEulerAngles({30, 10, 0});
  auto& camera = object.AddComponent<Engine::VirtualCamera>();
  camera.priority = 0;
  object.AddComponent<FinishCamera>();
  Frames(1);
  EXPECT_FALSE(camera.IsLive());
  Win();
  // Checked before the next frame: the priority changes inside the push, while becoming live takes
  // a frame.
  EXPECT_EQ(camera.priority, 100);
  Frames(1);
  EXPECT_TRUE(camera.IsLive());
  // Yaw at each time (seconds after the win); the pitch never changes.
  float elapsed = 1.0f / 60.0f;
  // The yaw starts at 10 and grows by 15 degrees a second: 10 + 15 x 2 = 40, and 10 + 15 x 20 =
  // 310. Every value stays below 360, so no wrap has to be handled.
  for (auto [seconds, yaw] : {std::pair{2.0f, 40.0f}, {4.0f, 70.0f}, {8.0f, 130.0f}, {20.0f, 310.0f}}) {
    SCOPED_TRACE(seconds);
    // The times count from the win, so each pass waits only for the difference. The first one also
    // leaves out the frame already run above.
    Seconds(seconds - elapsed);
    elapsed = seconds;
    const glm::vec3 euler = object.GetTransform().EulerAngles();
    EXPECT_NEAR(euler.x, 30, 0.05f);
    EXPECT_NEAR(euler.y, yaw, 0.5f);
  }
}

// The win is bracketed between 0.9 s and 1.1 s. The riser is checked 1.1 s later and has gone from
// y = 2 to y = 7 with x and z unchanged.
TEST_F(LevelFinishTest, TheTestingComponentsWinAfterASecondAndRiseFiveUnitsOnTheWin) {
  Engine::GameObject& pusher = scene.CreateObject("Pusher");
  pusher.AddComponent<Testing_PushWin>();
  Engine::GameObject& riser = scene.CreateObject("Riser");
  riser.GetTransform().SetPosition({1, 2, 3});
  riser.AddComponent<Testing_SubToWinAndDie>();
  Engine::Log::Capture log;
  Seconds(0.9f);
  EXPECT_FALSE(machine->WasWin());
  Seconds(0.2f);
  EXPECT_TRUE(machine->WasWin());
  EXPECT_TRUE(log.Contains("Riser"));
  Seconds(1.1f);
  EXPECT_THAT(riser.GetTransform().Position(), Near(glm::vec3(1, 7, 3), 0.01f));
}

TEST_F(LevelFinishTest, ALevelWithoutAFinishConditionIsOneErrorNamingTheScene) {
  Engine::Log::Capture log;
  EXPECT_FALSE(CheckFinishCondition(scene));
  // Asked twice on purpose: the answer stays false, but the error is logged once for the scene.
  EXPECT_FALSE(CheckFinishCondition(scene));
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"Scene '" + scene.Name() +
                                                   "': finish condition: " + std::string(kFinishConditionsExpected)});
  Boss();
  EXPECT_TRUE(CheckFinishCondition(scene));
  bool asked = false;
  AddFinishCondition("Tested", [&asked](const Engine::Scene&) { return asked = true; });
  // This scene has no condition of its own, so only the added finder can make the check pass.
  Engine::Scene other("Other");
  EXPECT_TRUE(CheckFinishCondition(other)) << "an added finder counts";
  EXPECT_TRUE(asked);
  // Registers the same name again with a finder that captures nothing and finds nothing. The first
  // one holds a reference to `asked`, which ends with this test.
  AddFinishCondition("Tested", [](const Engine::Scene&) { return false; });
  EXPECT_EQ(log.Errors().size(), 1u);
}

} // namespace
