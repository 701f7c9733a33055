// The squad controller on a baked ground: creation, formation, movement under the joystick,
// targeting, joining, deaths and the lost state, and the missing-part errors.

#include "SquadScene.h"

#include "collectables/CollectablesPicker.h"
#include "collectables/InstantCureBonus.h"
#include "core/Unit.h"

#include "engine/core/Log.h"
#include "engine/data/ResourceStore.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Time.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace SquadTest;

namespace {

// Runs a whole squad on walkable ground: a leader pushed by the stick, followers walking to points
// on a ring around it, and a camera group that frames them. BuildSquad makes the squad, formation
// and group, and the first frame sets the ring up; Run() starts the state in which members move,
// and Stick() and Frames() then play the game. The member list is the shared centre: a join or a
// death changes it, and the ring and camera group are rebuilt to match. Distances are mostly
// measured flat, without height, as agents and ring points may differ in it.
float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

TEST_F(SquadScene, RingRadiusAndPointsFollowTheMemberCount) {
  // Four and five members sit on either side of the step in the rule, 1.2 against 1.5.
  struct Case {
    int members;
    float radius;
  };
  // Below five members the ring is 0.3 tighter.
  for (const Case c : {Case{1, 1.2f}, Case{4, 1.2f}, Case{5, 1.5f}, Case{7, 1.5f}}) {
    SCOPED_TRACE(c.members);
    BuildSquad(c.members);
    Frames(1); // a scene load finds the formation on the first frame
    ASSERT_EQ(formation->FormationPoints.size(), static_cast<std::size_t>(c.members));
    EXPECT_FLOAT_EQ(squad->FormationRadiusFor(c.members), c.radius);
    for (int i = 1; i < c.members; ++i)
      EXPECT_NEAR(glm::length(formation->Point(i)->LocalPosition()), c.radius, 1e-5f) << i;
    // BuildSquad makes a new squad, formation and camera group for each case, so the old three
    // have to go first. The frame after them lets the removal finish.
    Engine::Destroy(squad->GetGameObject());
    Engine::Destroy(formation->GetGameObject());
    Engine::Destroy(group->GetGameObject());
    Frames(1);
  }
}

TEST_F(SquadScene, FourMembersGiveThreeRingPointsAtZero120And240Degrees) {
  BuildSquad(4);
  Frames(1);
  const float r = 1.2f;
  // Four members leave three followers, spaced 360 / 3 = 120 degrees apart. At 120 degrees the
  // cosine is -0.5 and the sine 0.866, which puts the point at (-0.6, 0, 1.039).
  const glm::vec3 expected[] = {{r, 0, 0}, {-r / 2, 0, r * 0.8660254f}, {-r / 2, 0, -r * 0.8660254f}};
  ASSERT_EQ(formation->FormationPoints.size(), 4u);
  // Point 0 is the leader's place and does not lie on the ring, so the ring points start at index
  // 1.
  for (int i = 0; i < 3; ++i) {
    const glm::vec3 local = formation->Point(i + 1)->LocalPosition();
    EXPECT_NEAR(local.x, expected[i].x, 1e-5f) << i;
    EXPECT_NEAR(local.y, 0, 1e-5f) << i;
    EXPECT_NEAR(local.z, expected[i].z, 1e-5f) << i;
  }
  // The points are children of the formation's object, so the ring moves with it.
  EXPECT_EQ(formation->Point(1)->Parent(), &formation->GetTransform());
}

TEST_F(SquadScene, CreationCollectsMembersInOrderAndFramesTheirFiguresInTheCameraGroup) {
  BuildSquad(3);
  Frames(1);
  ASSERT_EQ(squad->MemberCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(squad->Members()[i], &Member(i));
  EXPECT_EQ(squad->FirstSquadMember(), &Member(0));
  ASSERT_EQ(group->members.size(), 3u);
  for (const Engine::TargetGroupMember& framed : group->members) {
    EXPECT_FLOAT_EQ(framed.weight, 1);
    EXPECT_FLOAT_EQ(framed.radius, 5);
  }
  EXPECT_FLOAT_EQ(squad->currentSpeed, 5);
  EXPECT_FLOAT_EQ(squad->desiredSpeed, 5);
  EXPECT_EQ(Quarn::Core::CommonGameplayFacade::_squad(), squad);
}

TEST_F(SquadScene, NothingMovesOutsideTheRunningState) {
  BuildSquad(2);
  Frames(2);
  // Run() is left out here. In the running state this push would carry the leader about 2.5 units
  // in the 30 frames.
  Stick({1, 0});
  const glm::vec3 start = Member(0).GetTransform().Position();
  Frames(30);
  EXPECT_LT(Flat(Member(0).GetTransform().Position(), start), 1e-4f);
}

TEST_F(SquadScene, AnyPushBeyondTheDeadZoneMovesTheLeaderAtTheFullSpeed) {
  BuildSquad(1);
  Run();
  Frames(2);
  // The length of the push does not scale the speed: 0.15 covers the same 5 x 0.5 = 2.5 units as a
  // full push. Only its direction is used.
  for (const glm::vec2 push : {glm::vec2(0.3f, 0), glm::vec2(1, 0), glm::vec2(0, -0.15f)}) {
    SCOPED_TRACE(push.x + push.y);
    Stick(push);
    const glm::vec3 start = Member(0).GetTransform().Position();
    Frames(30); // half a second at 5 units a second
    const glm::vec3 moved = Member(0).GetTransform().Position() - start;
    EXPECT_NEAR(glm::length(glm::vec2(moved.x, moved.z)), 2.5f, 0.05f);
    EXPECT_NEAR(glm::normalize(glm::vec2(moved.x, moved.z)).x, glm::normalize(push).x, 1e-3f);
  }
}

TEST_F(SquadScene, TheDeadZoneStandsTheLeaderAndFollowersWalkToTheirPoints) {
  BuildSquad(4);
  Run();
  Stick({0.05f, 0}); // inside the default dead zone of 0.1
  Frames(2);
  // Measured after two frames, so that settling on the ground does not count as movement.
  const glm::vec3 leaderStart = Member(0).GetTransform().Position();
  Frames(240);
  EXPECT_LT(Flat(Member(0).GetTransform().Position(), leaderStart), 1e-3f);
  for (int i = 1; i < 4; ++i)
    EXPECT_LT(Flat(Member(i).GetTransform().Position(), formation->Point(i)->Position()), 0.35f) << i;
}

TEST_F(SquadScene, WhileMovingTheRingFollowsTheLeaderAndFollowersKeepUp) {
  BuildSquad(4);
  Run();
  Frames(2);
  Stick({0, 1});
  // Followers more than a unit behind their points run 1 unit a second faster; within a unit they
  // run at the squad's speed, so they hold about a unit behind a point that moves on.
  Frames(300);
  EXPECT_LT(Flat(formation->GetTransform().Position(), Member(0).GetTransform().Position()), 1e-4f);
  // 300 frames are five seconds, or 25 units at full speed. The bound of 12 leaves ample room and
  // still proves a long run.
  EXPECT_GT(Member(0).GetTransform().Position().z, 12.0f);
  for (int i = 1; i < 4; ++i)
    EXPECT_LT(Flat(Member(i).GetTransform().Position(), formation->Point(i)->Position()), 1.2f) << i;
  // Without a target each member faces the way the squad runs.
  Frames(30);
  EXPECT_GT(Member(0).GetTransform().Forward().z, 0.95f);
}

TEST_F(SquadScene, SpeedEasesTowardsTheDesiredSpeed) {
  BuildSquad(1);
  Run();
  Frames(1);
  // The gap is 10 - 5 = 5, so the first frame brings the speed to about 5.417. Later frames close
  // a share of what is left, and the speed approaches 10 ever more slowly.
  squad->desiredSpeed = 10;
  Frames(1);
  // One step closes frame time x playerSpeedChangeLerp = 1/12 of the gap.
  EXPECT_NEAR(squad->currentSpeed, 5 + 5.0f / 12.0f, 1e-4f);
}

TEST_F(SquadScene, EachMemberTargetsTheNearestHealthInItsRangeAndFacesIt) {
  BuildSquad(2);
  // On the flat this target is about 4.2 units from the origin, the other about 5.7.
  Quarn::Gameplay::Health& near = Target({3, 0.5f, 3}, 50, "Near");
  Target({-4, 0.5f, 4}, 50, "Far");
  Run();
  Frames(40);
  EXPECT_EQ(Member(0).currentTarget.Get(), &near);
  EXPECT_EQ(Member(1).currentTarget.Get(), &near);
  const glm::vec3 toTarget = glm::normalize(glm::vec3(3, 0, 3) - Member(1).GetTransform().Position());
  EXPECT_GT(glm::dot(Member(1).GetTransform().Forward(), toTarget), 0.98f);
  // The aim point takes the member's own height, not the target's 0.5, so the member turns without
  // tilting.
  EXPECT_FLOAT_EQ(Member(1).targetVector.y, Member(1).GetTransform().Position().y);
}

TEST_F(SquadScene, TheLastDeathPushesTheLostStateOnceAndEarlierDeathsRebuild) {
  BuildSquad(3);
  Run();
  Frames(2);
  Member(2).DebugKill();
  // Read without a frame in between: the death itself updates the list, the ring and the camera
  // group.
  EXPECT_EQ(squad->MemberCount(), 2);
  EXPECT_EQ(formation->FormationPoints.size(), 2u);
  EXPECT_EQ(group->members.size(), 2u);
  Frames(1);
  // Kept in a variable because the same member is reported dead a second time below, after it has
  // left the list.
  SquadMember& leader = Member(0);
  Member(1).DebugKill();
  // With member 1 already gone this is the last death, and the one that pushes the lost state.
  leader.DebugKill();
  EXPECT_EQ(machine->Count<Quarn::Core::LoseState>(), 1);
  // A report for a member no longer in the list does nothing.
  squad->MemberDie(&leader);
  EXPECT_EQ(machine->Count<Quarn::Core::LoseState>(), 1);
  Frames(1);
}

TEST_F(SquadScene, AddMemberJoinsOncePunchesAndRebuilds) {
  BuildSquad(2);
  Run();
  Frames(2);
  SquadMember& newcomer = AddMemberObject(&squad->GetTransform(), "Newcomer", {0, 0, -2});
  squad->AddMember(&newcomer);
  EXPECT_EQ(squad->MemberCount(), 3);
  EXPECT_EQ(formation->FormationPoints.size(), 3u);
  // The whole squad punches, the newcomer too.
  for (SquadMember* member : squad->Members()) EXPECT_TRUE(member->punchTween.IsActive()) << member->Name();
  const Engine::GameObject* point = formation->FormationPoints[1].Get();

  Frames(60); // every punch is over
  for (SquadMember* member : squad->Members()) ASSERT_FALSE(member->punchTween.IsActive()) << member->Name();
  squad->AddMember(&newcomer);
  squad->AddMember(nullptr);
  EXPECT_EQ(squad->MemberCount(), 3);
  EXPECT_EQ(formation->FormationPoints[1].Get(), point); // not rebuilt
  for (SquadMember* member : squad->Members())
    EXPECT_FALSE(member->punchTween.IsActive()) << member->Name() << ": no punch";
  // The newcomer's death is reported like any other.
  newcomer.DebugKill();
  EXPECT_EQ(squad->MemberCount(), 2);
}

TEST_F(SquadScene, HealSquadHealsAFifthOfEachMembersMaximumFor20) {
  BuildSquad(2);
  Frames(1);
  // The flag also fills the current points up to the new maximum, so the damage below leaves 200 -
  // 150 = 50.
  Member(1).health.Get()->SetMaxPoints(200, true);
  Member(0).health.Get()->ApplyDamage(nullptr, 50);
  Member(1).health.Get()->ApplyDamage(nullptr, 150);
  squad->HealSquad(20);
  // Each member heals by its own maximum: 50 + 20 = 70 for the first, and 50 + 40 = 90 for the
  // second.
  EXPECT_FLOAT_EQ(Member(0).health.Get()->CurrentPoints(), 70);
  EXPECT_FLOAT_EQ(Member(1).health.Get()->CurrentPoints(), 90);
}

// As the gameplay scene places it: the shipped picker under the formation, which carries the
// Player and no Health; the shipped heal bonus touches it.
TEST_F(SquadScene, AHealBonusTakenByTheSquadsPickerHealsEveryMember) {
  BuildSquad(2);
  scene.BeginBatch();
  formation->GetGameObject().AddComponent<Quarn::Core::Player>();
  scene.EndBatch(true);
  const auto make = [this](const std::string& path, Engine::Transform* parent) {
    auto loaded = Engine::ResourceStore::Of(runtime).Load<Engine::ObjectTemplate>(path);
    if (!loaded.Ok()) throw std::runtime_error(loaded.Error());
    Engine::GameObject* made = Engine::Instantiate(*loaded.Value(), parent);
    if (!made) throw std::runtime_error(path + " made nothing");
    return made;
  };
  Engine::GameObject* picker = make("templates/collectables/picker.json", &formation->GetTransform());
  Engine::GameObject* bonus = make("templates/collectables/bonus.json", nullptr);
  Frames(1);
  Member(0).health.Get()->ApplyDamage(nullptr, 50);
  Member(1).health.Get()->ApplyDamage(nullptr, 90);
  Engine::Log::Capture capture;
  picker->GetComponent<Quarn::Gameplay::CollectablesPicker>()->OnTriggerEnter(
      *bonus->GetComponent<Engine::SphereCollider>());
  EXPECT_TRUE(bonus->GetComponent<Quarn::InstantCureBonus>()->IsPicked());
  EXPECT_TRUE(capture.Errors().empty()) << capture.Errors().front();
  EXPECT_FLOAT_EQ(Member(0).health.Get()->CurrentPoints(), 75) << "the bonus's 25 points";
  EXPECT_FLOAT_EQ(Member(1).health.Get()->CurrentPoints(), 35);
}

TEST_F(SquadScene, PunchesRunFromTheLastMemberWithGrowingDelays) {
  BuildSquad(3);
  Frames(1);
  squad->PunchScaleSquad();
  // The leader punches at once, member k after k x 0.1 s: each one's scale first leaves 1 on the
  // frame after its delay and swells by up to the punch scale of 0.2.
  const double from = Engine::Time::Now();
  double started[3] = {-1, -1, -1};
  float peak[3] = {1, 1, 1};
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    for (int i = 0; i < 3; ++i) {
      const float scale = Member(i).GetTransform().LocalScale().x;
      if (started[i] < 0 && scale != 1.0f) started[i] = Engine::Time::Now() - from;
      peak[i] = std::max(peak[i], scale);
    }
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(started[i], 0.1 * i + 1.0 / 60, 1.0 / 60) << i;
    EXPECT_GT(peak[i], 1.15f) << i;
    EXPECT_LE(peak[i], 1.2f + 1e-5f) << i;
    EXPECT_NEAR(Member(i).GetTransform().LocalScale().x, 1.0f, 1e-5f) << i;
  }
}

TEST_F(SquadScene, AMemberMissingAPartIsLeftOutWithOneLineNamingTheField) {
  struct Case {
    MemberParts parts;
    const char* line;
  };
  // Each case takes away one part and keeps the others, so the single expected line can come from
  // that part alone.
  const Case cases[] = {
      {{.health = false},
       "SquadMember on 'Member 1': health: expected a Health on the object, found none; the "
       "member stays out of the squad"},
      {{.agent = false},
       "SquadMember on 'Member 1': navMesh: expected a NavMeshAgent on the object, found none; "
       "the member stays out of the squad"},
      {{.obstacle = false},
       "SquadMember on 'Member 1': overLapObstacle: expected a SexyOverlap on the object, "
       "found none; the member stays out of the squad"},
      {{.enemyRange = false},
       "SquadMember on 'Member 1': overLapEnemy: expected a SexyOverlap (the enemy range), "
       "found none; the member stays out of the squad"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The capture is opened before the squad is built, as the errors are logged during BuildSquad.
    // Being local to the loop body, it starts empty for each case.
    Engine::Log::Capture capture;
    BuildSquad(3, {MemberParts{}, c.parts, MemberParts{}});
    EXPECT_EQ(capture.Errors(), std::vector<std::string>{c.line});
    ASSERT_EQ(squad->MemberCount(), 2);
    // The list closes up over the member left out: the third object takes index 1, and no empty
    // entry remains.
    EXPECT_EQ(squad->Members()[1], &Member(2));
    Frames(1);
    EXPECT_EQ(formation->FormationPoints.size(), 2u);
    // The level goes on with the others.
    Run();
    Stick({1, 0});
    Frames(10);
    EXPECT_GT(Member(0).GetTransform().Position().x, 0.3f);
    // The stick keeps its value across cases, so it is released before the next squad is built.
    Stick({0, 0});
    Engine::Destroy(squad->GetGameObject());
    Engine::Destroy(formation->GetGameObject());
    Engine::Destroy(group->GetGameObject());
    Frames(1);
  }
}

TEST_F(SquadScene, ASquadWithNoMemberSaysSoAndStandsUntilOneJoins) {
  Engine::Log::Capture capture;
  BuildSquad(0);
  EXPECT_EQ(capture.Errors(), std::vector<std::string>{"SquadComponent on 'Squad': squadMembers: expected at least "
                                                       "one SquadMember among the active children, found none; the "
                                                       "squad stands still until one joins"});
  Run();
  Stick({1, 0});
  Frames(5);
  // The lost state comes from the last death and not from a count of zero, so a squad that starts
  // empty has not lost.
  EXPECT_EQ(machine->Count<Quarn::Core::LoseState>(), 0);
  SquadMember& joined = AddMemberObject(&squad->GetTransform(), "Joined", {0, 0, 0});
  squad->AddMember(&joined);
  // The first to join an empty squad becomes its leader and obeys the stick still held: up to 2.5
  // units in these 30 frames.
  Frames(30);
  EXPECT_GT(joined.GetTransform().Position().x, 2.0f);
}

// Hands the events queued since the last frame to the Input at the next frame's start, as a
// window's event queue does.
class QueuedTouches : public Engine::InputSource {
public:
  std::vector<std::function<void(Engine::Input&)>> queued;
  void Feed(Engine::Input& input, const Engine::InputFrame&) override {
    for (auto& event : queued) event(input);
    queued.clear();
  }
};

// The stick belongs to the running level: a touch on the start menu (or under a finish window)
// neither grabs nor moves it; the first touch after continue does.
TEST_F(SquadScene, TheStickTakesNoTouchWhileTheLevelIsHeldAndTheFirstTouchAfterContinue) {
  auto owned = std::make_unique<QueuedTouches>();
  QueuedTouches& touches = *owned;
  Engine::InputSystem::Install(runtime).SetSource(std::move(owned));
  const auto drag = [&](Engine::PointerId id) {
    touches.queued.push_back([id](Engine::Input& input) { input.PointerDown(id, {300, 300}); });
    Frames(1);
    touches.queued.push_back([id](Engine::Input& input) { input.PointerMove(id, {500, 300}); });
    Frames(20);
  };
  BuildSquad(1);
  machine->Push(std::make_shared<Quarn::Core::PauseState>());
  Frames(2);
  const glm::vec3 start = Member(0).GetTransform().Position();
  drag(1);
  EXPECT_FALSE(joystick->IsEnabled());
  EXPECT_FALSE(joystick->IsPressed()) << "a touch on the menu does not grab the stick";
  touches.queued.push_back([](Engine::Input& input) { input.PointerUp(1, {500, 300}); });
  Frames(1);
  machine->Push(std::make_shared<Quarn::Core::RunningState>());
  drag(2);
  EXPECT_TRUE(joystick->IsPressed());
  EXPECT_GT(Member(0).GetTransform().Position().x - start.x, 0.5f) << "the drag to the right steers";
  machine->Push(std::make_shared<Quarn::Core::WinState>());
  Frames(1);
  EXPECT_FALSE(joystick->IsPressed()) << "a finish lets go of the stick";
}

} // namespace
