// The magnet's per-frame pull, power-up points thrown away from the squad, and the power-up
// picker's fixed-step pull and consumption with its sound and effect.

#include "CollectablesScene.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <vector>

using namespace CollectablesTest;
using Quarn::Gameplay::MagnetizeToPlayer;

namespace {

class Magnet : public CollectablesScene {
protected:
  // A bare magnet at the origin (no body) and the player 10 units along x.
  MagnetizeToPlayer& Build() {
    // Batching holds back Awake until EndBatch, so the player has its position and its component
    // before the magnet first wakes.
    scene.BeginBatch();
    Engine::GameObject& player = scene.CreateObject("Player");
    player.GetTransform().SetPosition({10, 0, 0});
    player.AddComponent<Quarn::Core::Player>();
    MagnetizeToPlayer& magnet = scene.CreateObject("Magnet").AddComponent<MagnetizeToPlayer>();
    scene.EndBatch(true);
    return magnet;
  }
};

TEST_F(Magnet, WithTheDefaultsItMovesAOneTenthUnitStepGrowingByOnePercentEachFrame) {
  MagnetizeToPlayer& magnet = Build();
  Frames(5);
  EXPECT_EQ(magnet.GetTransform().Position(), glm::vec3(0)) << "the factor starts at 0";
  EXPECT_NE(magnet.PlayerObject(), nullptr);

  magnet.StartMagnetize();
  float x = 0;
  float expected = 0.1f;
  for (int frame = 0; frame < 6; ++frame) {
    runtime.Frame(kFrame);
    const float now = magnet.GetTransform().Position().x;
    EXPECT_NEAR(now - x, expected, 1e-5f) << "frame " << frame;
    EXPECT_NEAR(magnet._magnetForce.x, expected, 1e-6f);
    x = now;
    // Grown after the checks, so frame 0 expects the plain 0.1, frame 1 expects 0.101 and frame 5
    // about 0.1051.
    expected *= 1.01f;
  }
  // A second start while it pulls keeps the pull as it is.
  const float factor = magnet._magnetForceFactor;
  magnet.StartMagnetize();
  EXPECT_EQ(magnet._magnetForceFactor, factor);
  // The step does not depend on the frame's duration.
  const float before = magnet.GetTransform().Position().x;
  // The factor read after a frame is the length of the coming step, here about 0.1 * 1.01^6 =
  // 0.1062. A frame three times as long must still move the magnet by that much, not by three
  // times as much.
  runtime.Frame(kFrame * 3);
  EXPECT_NEAR(magnet.GetTransform().Position().x - before, factor, 1e-5f);
}

TEST_F(Magnet, WhenThePlayerGoesItStandsStillAndFollowsTheNextOne) {
  MagnetizeToPlayer& magnet = Build();
  Frames(1);
  magnet.StartMagnetize();
  Frames(2);
  Engine::Destroy(*magnet.PlayerObject());
  // Destruction completes at the end of a frame, so the resting position is sampled after this
  // one. The magnet may still have moved while the player was on its way out.
  Frames(1);
  const glm::vec3 stood = magnet.GetTransform().Position();
  Frames(5);
  EXPECT_EQ(magnet.GetTransform().Position(), stood);
  EXPECT_EQ(magnet.PlayerObject(), nullptr);

  Engine::GameObject& next = scene.CreateObject("Next player");
  // The new player is offset from the resting magnet along z alone, so a correct pull changes z
  // and leaves x where it was.
  next.GetTransform().SetPosition(stood + glm::vec3(0, 0, 10));
  next.AddComponent<Quarn::Core::Player>();
  Frames(3);
  EXPECT_EQ(magnet.PlayerObject(), &next);
  // StartMagnetize is not called again, so the started pull has to survive the loss of its player.
  // Two steps of about 0.1 would fall short of 0.25, so all three frames have to pull.
  EXPECT_GT(magnet.GetTransform().Position().z - stood.z, 0.25f);
  EXPECT_NEAR(magnet.GetTransform().Position().x, stood.x, 1e-5f);
}

TEST_F(Magnet, AColliderOfThePlayerEnteringTheCoinsRangeStartsItAndOthersDoNot) {
  BuildSquad({0, 0, 0});
  Engine::GameObject& coin = Spawn("templates/collectables/coin.json", {6, 0.3f, 0});
  auto* magnet = coin.GetComponent<MagnetizeToPlayer>();
  settings->timeBeforePickableActivate = 0;
  coin.GetComponent<Quarn::Gameplay::Coin>()->Init({6, 0, 0}, {0, 0, 0});
  // A stranger on the player's layer walks into the magnet's range (3 units).
  scene.BeginBatch();
  Engine::GameObject& stranger = scene.CreateObject("Stranger");
  stranger.SetLayer(LayerOf("Player"));
  // About 2 units from the coin, so the stranger is well inside the range and on the right layer.
  // What it lacks is being the player, and that alone has to keep the magnet idle. The squad is
  // still 6 units away.
  stranger.GetTransform().SetPosition({6, 0.5f, 2});
  stranger.AddComponent<Engine::SphereCollider>().SetRadius(0.4f);
  scene.EndBatch(true);
  Frames(10);
  EXPECT_FALSE(magnet->IsMagnetized());

  // The squad's member comes within range: the pull starts and brings the coin to the picker.
  squad->GetTransform().SetPosition({4, 0, 0});
  // A negative result means the condition was not met within the frame limit. At x = 4 the squad
  // is 2 units from the coin, so the pull has to begin within 10 frames.
  ASSERT_GE(FramesUntil([&] { return magnet->IsMagnetized(); }, 10), 0);
  auto* collectable = coin.GetComponent<Quarn::Gameplay::Coin>();
  ASSERT_GE(FramesUntil([&] { return collectable->IsPicked(); }, 120), 0);
  EXPECT_EQ(db->Money.Value(), 1);
}

class Points : public CollectablesScene {
protected:
  // A power-up point of the shipped template at `at`, already pickable and held in the air.
  XPPoint& Point(glm::vec3 at) {
    Engine::GameObject& object = Spawn("templates/collectables/xp_point.json", at);
    // Set by hand to skip the delay that Init puts before a point becomes pickable.
    object.SetLayer(LayerOf("Pickable"));
    // A falling point would change its distance to the picker between steps and spoil the expected
    // positions.
    object.GetComponent<Engine::Rigidbody>()->SetUseGravity(false);
    return *object.GetComponent<XPPoint>();
  }
  // Counts by object name, so effects left from an earlier pick are included. Tests compare the
  // count before and after a pick instead of relying on the total.
  int Effects() const { return CountNamed("Power-up pick"); }
};

TEST_F(Points, TwoPointsWithinReachInOneStepGoOneNowAndTheOtherAtTheNextStep) {
  struct Case {
    const char* name;
    double frame; // 0.02: one fixed step a frame; 0.04: two steps in one frame
  };
  for (const Case& c : {Case{"one step a frame", 0.02}, Case{"two steps a frame", 0.04}}) {
    SCOPED_TRACE(c.name);
    BuildSquad({0, 0, 0});
    const glm::vec3 at = xpPicker->GetTransform().Position();
    // Held through Ref because the points are destroyed during the test. Gone can still be asked
    // about a Ref afterwards, where a plain reference would dangle.
    Engine::Ref<Engine::GameObject> a(&Point(at + glm::vec3(0.5f, 0, 0)).GetGameObject());
    Engine::Ref<Engine::GameObject> b(&Point(at + glm::vec3(0, 0, 0.6f)).GetGameObject());
    runtime.Frame(0.02); // the overlap's first cast
    const int effectsBefore = Effects();
    // Exact comparison works here because the field was initialised from the same 0.02 literal.
    if (c.frame == 0.02) {
      runtime.Frame(0.02);
      EXPECT_EQ(Gone(a) + Gone(b), 1) << "at most one point a step";
      EXPECT_EQ(Effects() - effectsBefore, 1);
      runtime.Frame(0.02);
    } else {
      // Both fixed steps run before the frame ends, so the point taken by the first step still
      // exists during the second. The picker has to skip it, or the other point would be left
      // over.
      runtime.Frame(0.04);
    }
    EXPECT_TRUE(Gone(a));
    EXPECT_TRUE(Gone(b)) << "the second step takes the other point, not the first one again";
    EXPECT_EQ(Effects() - effectsBefore, 2);
    Engine::Destroy(*squad);
    // An effect of this case that vanished between the next case's two counts would lower its
    // difference, so time passes before the next squad is built.
    Frames(130);
  }
}

TEST_F(Points, OutOfReachThePullIsKinematicAndGrowsAsThePointNears) {
  struct Case {
    float distance;
    float pickUpForce;
    float expectedDistance; // after one step of 0.02 s
  };
  // The step is (pickUpForce - distance) * 0.02, stopped at the picker. From 3 with force 5 it is
  // 0.04, from 3.8 it is 0.024. From 2 with force 200 it would be 3.96, so the point ends at
  // distance 0. From 3.5 with force 3 the difference is -0.5, and the point is pushed out to 3.51.
  for (const Case& c : {Case{3, 5, 3 - 2 * 0.02f}, Case{3.8f, 5, 3.8f - 1.2f * 0.02f}, Case{2, 200, 0},
                        Case{3.5f, 3, 3.5f + 0.5f * 0.02f}}) {
    BuildSquad({0, 0, 0});
    xpPicker->pickUpForce = c.pickUpForce;
    const glm::vec3 at = xpPicker->GetTransform().Position();
    XPPoint& point = Point(at + glm::vec3(c.distance, 0, 0));
    runtime.Frame(0.02); // the overlap's first cast
    // The first frame only finds the point, and the body turns kinematic when the pull starts in
    // the next one.
    ASSERT_FALSE(point.GetComponent<Engine::Rigidbody>()->IsKinematic());
    runtime.Frame(0.02);
    EXPECT_TRUE(point.GetComponent<Engine::Rigidbody>()->IsKinematic());
    EXPECT_NEAR(glm::distance(point.GetTransform().Position(), at), c.expectedDistance, 1e-4f)
        << "from " << c.distance << " with force " << c.pickUpForce;
    Engine::Destroy(*squad);
    Engine::Destroy(point.GetGameObject());
    Frames(1);
  }
}

TEST_F(Points, AConsumedPointPlaysThePickUpClipOnceAtOneFifthVolume) {
  BuildSquad({0, 0, 0});
  Frames(1);
  Audio().Render(4410); // whatever started before
  Engine::Ref<Engine::GameObject> point(&Point(xpPicker->GetTransform().Position()).GetGameObject());
  ASSERT_GE(FramesUntil([&] { return Gone(point); }, 5), 0);
  EXPECT_EQ(Audio().PlayingCount(), 1);
  // Root mean square of a mix. It scales linearly with volume, so the ratio of two measurements of
  // the same stretch of a clip is the ratio of their volumes. The mix must not be empty, since its
  // size is the divisor.
  auto rms = [](const std::vector<float>& mix) {
    double sum = 0;
    for (float v : mix) sum += static_cast<double>(v) * v;
    return std::sqrt(sum / static_cast<double>(mix.size()));
  };
  const double picked = rms(Audio().Render(2205));
  // Runs out the rest of the first clip, so the second measurement hears the full-volume one alone
  // and also from its beginning.
  Audio().Render(44100);
  Quarn::Core::CommonGameplayFacade::_audioManager()->PlayOneShot(settings->pickUpClip.Shared(), 1.0f);
  const double full = rms(Audio().Render(2205));
  // A nearly silent reference would make the ratio below meaningless.
  ASSERT_GT(full, 0.01);
  EXPECT_NEAR(picked / full, 0.2, 0.02);
}

TEST_F(Points, ADroppedPointJumpsAwayFromTheSquadAndIsOnlyTakenAfterTheDelay) {
  settings->pickUpFlyForce = 150;
  struct Case {
    float squadX;
    float sideSign; // the x direction of the jump
  };
  // The jump goes to the side opposite the squad: squad at 3, jump towards -x; squad at -3, jump
  // towards +x. With the squad straight below there is no side to choose by, and the point goes
  // towards -x.
  for (const Case& c : {Case{3, -1}, Case{0, -1}, Case{-3, 1}}) {
    Engine::GameObject& object = Spawn("templates/collectables/xp_point.json", {0, 3, 0});
    auto* body = object.GetComponent<Engine::Rigidbody>();
    body->SetUseGravity(false);
    object.GetComponent<XPPoint>()->Init({0, 3, 0}, {c.squadX, 0, 0});
    runtime.Frame(0.02);
    const glm::vec3 v = body->Velocity();
    EXPECT_GT(v.x * c.sideSign, 0) << "squad at x " << c.squadX;
    EXPECT_NEAR(v.x, c.sideSign * v.y, 1e-4f) << "as much up as sideways";
    EXPECT_EQ(v.z, 0.0f);
    Engine::Destroy(object);
  }

  // Dropped at the picker with no push: it stays until its layer changes.
  settings->pickUpFlyForce = 0;
  BuildSquad({0, 0, 0});
  Frames(2);
  const glm::vec3 at = xpPicker->GetTransform().Position();
  Engine::GameObject& object = Spawn("templates/collectables/xp_point.json", at);
  object.GetComponent<Engine::Rigidbody>()->SetUseGravity(false);
  const Engine::Ref<Engine::GameObject> point(&object);
  // The point lies at the picker's own position, within reach from the first step, so the
  // activation delay is what keeps it from being taken.
  object.GetComponent<XPPoint>()->Init(at, at);
  const int taken = FramesUntil([&] { return Gone(point); });
  ASSERT_GE(taken, 0);
  EXPECT_GE(taken * kFrame, settings->timeBeforePickableActivate);
  // Three frames of slack cover the frames between the end of the delay and the point being gone.
  EXPECT_LE(taken * kFrame, settings->timeBeforePickableActivate + 3 * kFrame);
}

TEST_F(Points, APickerWithoutAnOverlapIsOneErrorLine) {
  Engine::Log::Capture log;
  scene.CreateObject("Lonely").AddComponent<XPPicker>();
  // The second frame shows that the missing overlap is reported once, not again on each update.
  Frames(2);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_EQ(log.Errors()[0], "XPPicker.Awake: Single NOT found Quarn::Utilities::SexyOverlap for Lonely!");
}

} // namespace
