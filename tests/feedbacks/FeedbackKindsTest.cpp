/*
 * Plays feedback kinds through a real FeedbackPlayer and checks what they leave behind in the
 * scene, the log or the animation objects. PlayerWith puts the kind under test into a player's
 * list; a test then sets the kind's fields, calls Play with an owner, target, position or clip,
 * and looks at the result. Effects that take time are checked after Advance, the others straight
 * after Play. The scene, the runtime, the run records and Advance come from the fixture.
 * ColorGradient is a plain value and is tested without it.
 */
#include "FeedbackTestSupport.h"

#include "feedbacks/ColorGradient.h"
#include "feedbacks/FeedbackAnimationClip.h"
#include "feedbacks/FeedbackCollider.h"
#include "feedbacks/FeedbackDoColor.h"
#include "feedbacks/FeedbackEvent.h"
#include "feedbacks/FeedbackForce.h"
#include "feedbacks/FeedbackPunch.h"
#include "feedbacks/FeedbackQAnimation.h"
#include "feedbacks/FeedbackSetEnabled.h"
#include "feedbacks/FeedbackSetParent.h"
#include "feedbacks/FeedbackSound.h"
#include "feedbacks/FeedbackSpawn.h"
#include "feedbacks/FeedbackStateMachine.h"
#include "feedbacks/FeedbackZero.h"

#include "utilities/QMath.h"

#include "animations/MovementAnimation.h"
#include "animations/ScaleAnimation.h"
#include "animations/TweenSettings.h"

#include "core/CommonGameplayFacade.h"
#include "core/GameStateMachine.h"

#include "device/SoundPresetPlayer.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/data/ResourceStore.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Time.h"
#include "support/Recorder.h"

#include <glm/common.hpp>

using FeedbackTest::FeedbackFixture;
using Quarn::FeedbackPlayer;

namespace {

// A player on "Player" with one feedback of kind T on a child object.
template <typename T> std::pair<FeedbackPlayer*, T*> PlayerWith(Engine::Scene& scene) {
  Engine::GameObject& object = scene.CreateObject("Player");
  auto& player = object.AddComponent<FeedbackPlayer>();
  // Playing normally detaches the player from its parent; that is off here, so a run leaves the
  // hierarchy as the test built it.
  player.SetNullParentOnPlay(false);
  // The name "Kind" is part of the error texts that several tests compare in full, so renaming
  // this object breaks them.
  Engine::GameObject& child = scene.CreateObject("Kind", &object.GetTransform());
  auto& kind = child.AddComponent<T>();
  player.SetFeels({Engine::Ref<Quarn::FeedbackBase>(&kind)});
  // Both pointers are non-owning: the objects belong to the scene, so the pair must not be used
  // once the scene has destroyed them.
  return {&player, &kind};
}

} // namespace

// Three plays overlap here, at 0, 0.05 and 0.15 s. If a restart took the scale in mid-swing as its
// new rest, the owner would settle at some size other than 2, which the exact comparison at the
// end would catch.
TEST_F(FeedbackFixture, PunchRestartsFromTheRestScaleInsteadOfStacking) {
  auto [player, punch] = PlayerWith<Quarn::FeedbackPunch>(scene);
  Engine::GameObject& owner = scene.CreateObject("Owner");
  owner.GetTransform().SetLocalScale(glm::vec3(2));
  player->Play(&owner.GetTransform());
  Advance(0.05);
  EXPECT_NE(owner.GetTransform().LocalScale(), glm::vec3(2)) << "the punch is under way";
  player->Play(&owner.GetTransform());
  Advance(0.1);
  player->Play(&owner.GetTransform());
  // Long enough for the last punch to run out with its default timing, so the scale is read at
  // rest.
  Advance(0.4);
  EXPECT_EQ(owner.GetTransform().LocalScale(), glm::vec3(2)) << "back exactly at rest";
  EXPECT_FALSE(punch->Punch().IsActive());
}

TEST_F(FeedbackFixture, PunchTakesItsTimingFromTheGameplayPunchSettings) {
  Quarn::Animations::TweenSettings* settings = Quarn::Animations::TweenSettings::Instance();
  ASSERT_NE(settings, nullptr) << "data/settings/TweenSettings.json";
  // Changed before Play, so the punch started below has to pick it up. The checks then bracket the
  // new length of 1 s: still active at 0.5 s, finished at 1.1 s.
  settings->GameplayPunch.duration = 1.0f;
  auto [player, punch] = PlayerWith<Quarn::FeedbackPunch>(scene);
  Engine::GameObject& owner = scene.CreateObject("Owner");
  player->Play(&owner.GetTransform());
  Advance(0.5);
  EXPECT_TRUE(punch->Punch().IsActive()) << "a default punch would be over by now";
  Advance(0.6);
  EXPECT_FALSE(punch->Punch().IsActive());
  EXPECT_EQ(owner.GetTransform().LocalScale(), glm::vec3(1));
}

// The size of the punch comes from the feedback's own object, not from the object being punched.
// The test samples the swing frame by frame and compares its direction and its height with the
// expected vector.
TEST_F(FeedbackFixture, PunchSwellsByTheFeedbackObjectsScaleTimesItsPercentage) {
  Quarn::Animations::TweenSettings* settings = Quarn::Animations::TweenSettings::Instance();
  ASSERT_NE(settings, nullptr) << "data/settings/TweenSettings.json";
  settings->GameplayPunch.duration = 2.2f; // 0.2 s a swing, so that the frames catch each peak
  auto [player, punch] = PlayerWith<Quarn::FeedbackPunch>(scene);
  punch->GetTransform().SetLocalScale({2, 1, 4});
  punch->_scalePercentage = 0.25f;
  // The feedback object's scale times the percentage: (2, 1, 4) * 0.25 = (0.5, 0.25, 1). The three
  // axes differ, so mixed-up axes or a uniform punch would fail.
  const glm::vec3 vector(0.5f, 0.25f, 1.0f);
  Engine::GameObject& owner = scene.CreateObject("Owner");
  owner.GetTransform().SetLocalScale(glm::vec3(3)); // the punched object's own scale plays no part
  player->Play(&owner.GetTransform());
  glm::vec3 peak(0.0f);
  // 150 frames of 1/60 s make 2.5 s, more than the 2.2 s punch, so the loop covers the whole swing
  // and the last check sees the object at rest.
  for (int frame = 0; frame < 150; ++frame) {
    Advance(1.0 / 60);
    const glm::vec3 offset = owner.GetTransform().LocalScale() - glm::vec3(3);
    // All three axes swing together: the offset is always one number times the vector.
    EXPECT_NEAR(offset.x, offset.z * vector.x, 1e-4f) << "frame " << frame;
    EXPECT_NEAR(offset.y, offset.z * vector.y, 1e-4f) << "frame " << frame;
    // The absolute value is taken because the swing goes below the rest scale as well as above it.
    peak = glm::max(peak, glm::abs(offset));
  }
  // A sampled frame may miss the exact top of a swing, so 90% of the vector is enough, but it may
  // not be exceeded. For x the peak has to lie between 0.45 and 0.5.
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_GT(peak[axis], 0.9f * vector[axis]) << axis;
    EXPECT_LE(peak[axis], vector[axis] + 1e-4f) << axis;
  }
  EXPECT_EQ(owner.GetTransform().LocalScale(), glm::vec3(3));
}

// With _punchOwner off, the owner passed to Play is left alone and the object in _owner is
// punched. Both start at scale 1, so checking the two shows which one was chosen.
TEST_F(FeedbackFixture, PunchWithoutPunchOwnerUsesItsOwnTransformField) {
  auto [player, punch] = PlayerWith<Quarn::FeedbackPunch>(scene);
  Engine::GameObject& owner = scene.CreateObject("Owner");
  Engine::GameObject& other = scene.CreateObject("Other");
  punch->_punchOwner = false;
  punch->_owner = Engine::Ref<Engine::GameObject>(&other);
  player->Play(&owner.GetTransform());
  Advance(0.05);
  EXPECT_EQ(owner.GetTransform().LocalScale(), glm::vec3(1));
  EXPECT_NE(other.GetTransform().LocalScale(), glm::vec3(1));
}

TEST_F(FeedbackFixture, SpawnTemplateCopiesAtThePointWithOffsetScaleAndOwnersForward) {
  auto [player, spawn] = PlayerWith<Quarn::FeedbackSpawn>(scene);
  Engine::GameObject& effect = scene.CreateObject("Spark");
  // The template is switched off, so the copy comes out active only if the spawn turns it on.
  effect.SetActive(false);
  spawn->particle = Engine::Ref<Engine::GameObject>(&effect);
  spawn->offset = {0, 1, 0};
  spawn->scale = 0.5f;
  Engine::GameObject& owner = scene.CreateObject("Owner");
  // Turned away from the default direction, so that a copy which ignored the owner's rotation
  // would fail the forward check.
  owner.GetTransform().SetEulerAngles({0, 90, 0});
  // The position passed in is the base, not the owner's own place at the origin: (3, 0, 0) plus
  // the offset (0, 1, 0) gives (3, 1, 0).
  player->Play(&owner.GetTransform(), glm::vec3(3, 0, 0));
  Engine::GameObject* copy = spawn->_instance.Get();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, &effect);
  EXPECT_TRUE(copy->ActiveSelf());
  EXPECT_NEAR(glm::distance(copy->GetTransform().Position(), glm::vec3(3, 1, 0)), 0, 1e-5f);
  EXPECT_EQ(copy->GetTransform().LocalScale(), glm::vec3(0.5f));
  EXPECT_NEAR(glm::distance(copy->GetTransform().Forward(), owner.GetTransform().Forward()), 0, 1e-5f);
  EXPECT_EQ(spawn->Spawned(), 1);
}

// The number of spawns is not fixed when the loop starts. The test rebuilds the loop with the same
// random generator, then plays the feedback from the same seed and compares the counts.
TEST_F(FeedbackFixture, SpawnCountIsDrawnAgainBeforeEveryPass) {
  auto [player, spawn] = PlayerWith<Quarn::FeedbackSpawn>(scene);
  Engine::GameObject& effect = scene.CreateObject("Spark");
  spawn->particle = Engine::Ref<Engine::GameObject>(&effect);
  // Instance mode reuses the one object, so the many plays below do not fill the scene with
  // copies.
  spawn->spawnType = Quarn::ParticleSpawnType::Instance;

  // Equal ends leave nothing to chance: the pass at i = 0 runs since 0 < 1, and i = 1 stops the
  // loop.
  spawn->count = {1, 1};
  player->Play();
  EXPECT_EQ(spawn->Spawned(), 1);

  // With (1, 3) the loop goes on while i < a fresh draw. Replaying the same seed, the draws the
  // loop makes decide the number of spawns: the first draw alone would often say otherwise.
  spawn->count = {1, 3};
  int differing = 0;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    Quarn::Utilities::QMath::Seed(seed);
    int expected = 0;
    // An example: a draw of 2 at i = 0 lets the first pass run, then a draw of 1 at i = 1 ends the
    // loop. That is one spawn, although the first draw said two.
    for (int i = 0; i < Quarn::Utilities::QMath::RandomInt(glm::vec2(1, 3)); ++i) {
      // The results of these four calls are thrown away; they only move the generator on. Their
      // number and order have to match what a pass of the feedback draws, or the next count draw
      // here differs from the one in the feedback.
      Quarn::Utilities::QMath::RandomFloat(glm::vec2(0)); // the delay draw of each pass
      Quarn::Utilities::QMath::RandomByAmplitude(0);      // and the three noise draws of its spawn
      Quarn::Utilities::QMath::RandomByAmplitude(0);
      Quarn::Utilities::QMath::RandomByAmplitude(0);
      ++expected;
    }
    // Seeded again to read the first draw alone, and once more below so that Play starts from the
    // same generator state as the rebuilt loop.
    Quarn::Utilities::QMath::Seed(seed);
    const int first = Quarn::Utilities::QMath::RandomInt(glm::vec2(1, 3));
    Quarn::Utilities::QMath::Seed(seed);
    // Spawned is a running total over all plays, so the spawns of this play are a difference.
    const int before = spawn->Spawned();
    player->Play();
    EXPECT_EQ(spawn->Spawned() - before, expected) << "seed " << seed;
    if (expected != first) ++differing;
  }
  // At least one seed must give a count other than its first draw. Otherwise a feedback that drew
  // the count just once would pass this test too.
  EXPECT_GT(differing, 0);
}

// Instance mode makes no copy, so _instance stays empty. The effect keeps its place at (5, 5, 5)
// although Play is given the origin, but it does take on the spawn's scale.
TEST_F(FeedbackFixture, SpawnInstanceReplaysTheObjectWhereItIs) {
  auto [player, spawn] = PlayerWith<Quarn::FeedbackSpawn>(scene);
  Engine::GameObject& effect = scene.CreateObject("Spark");
  effect.GetTransform().SetPosition({5, 5, 5});
  auto& recorder = effect.AddComponent<TestSupport::Recorder>();
  (void)recorder;
  spawn->particle = Engine::Ref<Engine::GameObject>(&effect);
  spawn->spawnType = Quarn::ParticleSpawnType::Instance;
  spawn->scale = 2;
  player->Play(&player->GetTransform(), glm::vec3(0, 0, 0));
  EXPECT_EQ(effect.GetTransform().Position(), glm::vec3(5, 5, 5));
  EXPECT_EQ(effect.GetTransform().LocalScale(), glm::vec3(2));
  EXPECT_EQ(spawn->_instance.Get(), nullptr);
}

TEST_F(FeedbackFixture, SpawnDelaysEachSpawnInRealTime) {
  auto [player, spawn] = PlayerWith<Quarn::FeedbackSpawn>(scene);
  Engine::GameObject& effect = scene.CreateObject("Spark");
  spawn->particle = Engine::Ref<Engine::GameObject>(&effect);
  // Equal ends pin the drawn delay to 0.2 s.
  spawn->spawnyDelay = {0.2f, 0.2f};
  // With scaled time stopped, a delay counted in game time would never run out, so the spawn seen
  // after 0.3 s proves that it counts real time.
  Engine::Time::SetTimeScale(0);
  player->Play();
  EXPECT_EQ(spawn->Spawned(), 0);
  Advance(0.3);
  EXPECT_EQ(spawn->Spawned(), 1);
}

TEST_F(FeedbackFixture, SoundPlaysTheContextClipAndDetachesItsPlayer) {
  auto [player, sound] = PlayerWith<Quarn::FeedbackSound>(scene);
  Engine::GameObject& owner = scene.CreateObject("Owner");
  owner.GetTransform().SetPosition({1, 0, 0});
  Engine::GameObject& source = scene.CreateObject("Source", &owner.GetTransform());
  // Play on awake is off, so that starting the sound is left to the feedback.
  source.AddComponent<Engine::AudioSource>().SetPlayOnAwake(false);
  auto& preset = source.AddComponent<Quarn::Common::SoundPresetPlayer>();
  sound->_player = Engine::Ref<Quarn::Common::SoundPresetPlayer>(&preset);
  // The clip travels with the call: nothing here sets one on the preset player, so finding "shot"
  // there shows that it came from the play context.
  player->Play(Engine::AudioClip::FromSamples("shot", 8000, 1, std::vector<std::int16_t>(800, 1000)));
  EXPECT_EQ(sound->Played(), 1);
  EXPECT_EQ(preset.Source()->Clip()->Name(), "shot");
  // The source is detached and stays where it was in the world, at the owner's (1, 0, 0), so it no
  // longer follows the owner.
  EXPECT_EQ(source.GetTransform().Parent(), nullptr);
  EXPECT_EQ(source.GetTransform().Position(), glm::vec3(1, 0, 0));
}

TEST_F(FeedbackFixture, SoundWithoutAPlayerSaysSoAndTheOtherFeedbacksStillRun) {
  auto [player, sound] = PlayerWith<Quarn::FeedbackSound>(scene);
  auto& after = AddRecorder("after");
  // Replaces the list made by PlayerWith. The sound that fails goes first: the recorder behind it
  // runs only if the error does not end the pass over the list.
  player->SetFeels({Engine::Ref<Quarn::FeedbackBase>(sound), Engine::Ref<Quarn::FeedbackBase>(&after)});
  Engine::Log::Capture capture;
  player->Play();
  EXPECT_EQ(capture.Errors(), (std::vector<std::string>{"FeedbackSound on 'Kind': _player is not set"}));
  EXPECT_EQ(runs->size(), 1u);
}

TEST_F(FeedbackFixture, SpawnIntoScreenSpaceGivesViewportCoordinates) {
  auto [player, spawn] = PlayerWith<Quarn::FeedbackSpawn>(scene);
  Engine::GameObject& lens = scene.CreateObject("MainCamera");
  lens.SetTag("MainCamera");
  lens.AddComponent<Engine::Camera>();
  lens.GetTransform().SetPosition({0, 0, -10}); // looking along +z at the origin
  Engine::GameObject& effect = scene.CreateObject("Burst");
  spawn->particle = Engine::Ref<Engine::GameObject>(&effect);
  spawn->convertToScreenSpace = true;
  // The origin lies on the camera's axis, hence the middle of the view, and its depth is 0 - (-10)
  // = 10.
  player->Play(&player->GetTransform(), glm::vec3(0, 0, 0));
  Engine::GameObject* copy = spawn->_instance.Get();
  ASSERT_NE(copy, nullptr);
  const glm::vec3 p = copy->GetTransform().Position();
  EXPECT_NEAR(p.x, 0.5f, 1e-4f) << "the centre of the view, in 0..1, not pixels";
  EXPECT_NEAR(p.y, 0.5f, 1e-4f);
  EXPECT_NEAR(p.z, 10.0f, 1e-3f) << "the distance in front of the camera";
}

TEST_F(FeedbackFixture, SimpleKindsTable) {
  // Zero: each type resets only its own value.
  struct ZeroCase {
    Quarn::ZeroType type;
    glm::vec3 position, euler, scale;
  };
  const glm::vec3 p(1, 2, 3), e(0, 30, 0), k(2, 2, 2);
  // In each row one value is reset and the other two must keep what they were given. The rest
  // value of scale is 1, not 0.
  for (const ZeroCase& c : {ZeroCase{Quarn::ZeroType::LocalRotation, p, glm::vec3(0), k},
                            ZeroCase{Quarn::ZeroType::LocalPosition, glm::vec3(0), e, k},
                            ZeroCase{Quarn::ZeroType::LocalScale, p, e, glm::vec3(1)}}) {
    auto [player, zero] = PlayerWith<Quarn::FeedbackZero>(scene);
    Engine::GameObject& target = scene.CreateObject("Zeroed");
    target.GetTransform().SetLocalPosition(p);
    target.GetTransform().SetEulerAngles(e);
    target.GetTransform().SetLocalScale(k);
    zero->_zeroType = c.type;
    // The second entry is an empty reference, which the feedback has to pass over.
    zero->targets = {Engine::Ref<Engine::GameObject>(&target), Engine::Ref<Engine::GameObject>()};
    player->Play();
    const int type = static_cast<int>(c.type);
    EXPECT_NEAR(glm::distance(target.GetTransform().LocalPosition(), c.position), 0, 1e-4f) << type;
    EXPECT_NEAR(glm::distance(target.GetTransform().EulerAngles(), c.euler), 0, 1e-3f) << type;
    EXPECT_EQ(target.GetTransform().LocalScale(), c.scale) << type;
  }

  // Collider: each switch type, on every listed collider.
  struct ColliderCase {
    Quarn::ColliderSwitchType type;
    bool startTrigger, trigger, enabled;
  };
  // The two trigger rows start from the opposite setting, so doing nothing would fail. The Off row
  // shows that disabling a collider leaves its trigger flag alone.
  for (const ColliderCase& c : {ColliderCase{Quarn::ColliderSwitchType::Trigger, false, true, true},
                                ColliderCase{Quarn::ColliderSwitchType::NotTrigger, true, false, true},
                                ColliderCase{Quarn::ColliderSwitchType::Off, false, false, false}}) {
    auto [player, feedback] = PlayerWith<Quarn::FeedbackCollider>(scene);
    std::vector<Engine::Collider*> colliders;
    // Two colliders, so that a feedback which switched just the first target would be caught.
    for (int i = 0; i < 2; ++i) {
      auto& box = scene.CreateObject("Box").AddComponent<Engine::BoxCollider>();
      box.SetIsTrigger(c.startTrigger);
      colliders.push_back(&box);
      feedback->targets.emplace_back(&box);
    }
    feedback->colliderSwitchType = c.type;
    player->Play();
    for (Engine::Collider* collider : colliders) {
      EXPECT_EQ(collider->IsTrigger(), c.trigger) << static_cast<int>(c.type);
      EXPECT_EQ(collider->IsEnabled(), c.enabled) << static_cast<int>(c.type);
    }
  }

  // SetEnabled: both ways, after its delay (real time).
  for (const bool active : {false, true}) {
    auto [player, feedback] = PlayerWith<Quarn::FeedbackSetEnabled>(scene);
    auto& switched = scene.CreateObject("Switched").AddComponent<TestSupport::Recorder>();
    // Starts in the opposite state, so that the change is visible in both directions.
    switched.SetEnabled(!active);
    feedback->targets = {Engine::Ref<Engine::Component>(&switched)};
    feedback->active = active;
    feedback->delay = {0.1f, 0.1f};
    player->Play();
    EXPECT_EQ(switched.IsEnabled(), !active) << "not before the delay";
    Advance(0.15);
    EXPECT_EQ(switched.IsEnabled(), active);
  }

  // Event: the edited calls and code listeners.
  auto [player, event] = PlayerWith<Quarn::FeedbackEvent>(scene);
  Engine::GameObject& door = scene.CreateObject("Door");
  // Registered before the persistent call is added, because that call names its action by a string
  // and has to be accepted.
  Engine::Actions::RegisterEngineActions();
  ASSERT_TRUE(event->action.AddPersistentCall(door, "GameObject.SetActive", {false}).Ok());
  int heard = 0;
  // The counter is captured by reference, so the action must not be invoked after this test body
  // has ended.
  event->action.AddListener([&heard] { ++heard; });
  player->Play();
  EXPECT_FALSE(door.ActiveSelf());
  EXPECT_EQ(heard, 1);
}

// Mind the signs: with the target on the +z side, ToTarget drives the body towards -z, away from
// it, and FromTarget drives it towards the target. A maintainer who goes by the names alone would
// swap them.
TEST_F(FeedbackFixture, ForceDirectionsPushTheOwnersBody) {
  struct Case {
    Quarn::AxisType axis;
    glm::vec3 velocity;
  };
  // The owner at the origin facing +x, the target at (0, 0, 4); impulse 2 on mass 1.
  for (const Case& c : {Case{Quarn::AxisType::ToTarget, {0, 0, -2}}, Case{Quarn::AxisType::FromTarget, {0, 0, 2}},
                        Case{Quarn::AxisType::Forward, {2, 0, 0}}, Case{Quarn::AxisType::None, {0, 5, 0}}}) {
    auto [player, force] = PlayerWith<Quarn::FeedbackForce>(scene);
    Engine::GameObject& owner = scene.CreateObject("Pushed");
    owner.GetTransform().SetEulerAngles({0, 90, 0});
    auto& body = owner.AddComponent<Engine::Rigidbody>();
    body.SetUseGravity(false);
    Engine::GameObject& target = scene.CreateObject("Pusher");
    target.GetTransform().SetPosition({0, 0, 4});
    force->_axisType = c.axis;
    force->_force = 2;
    // Set in each row but used for None alone, where it is applied as it stands: the result is 5,
    // not 5 times the force of 2. The other rows expect no upward motion, so it must not leak into
    // them.
    force->_forceVector = {0, 5, 0};
    player->Play(&owner.GetTransform(), &target.GetTransform());
    // The velocity is read with no frame in between, so the push has to take effect during Play
    // itself.
    EXPECT_NEAR(glm::distance(body.Velocity(), c.velocity), 0, 1e-3f) << static_cast<int>(c.axis);
  }
}

// The missing body is reported once, and the message names both the feedback's object and the
// owner, so that a designer can find the pair.
TEST_F(FeedbackFixture, ForceWithoutABodyOnTheOwnerIsAConfigurationError) {
  auto [player, force] = PlayerWith<Quarn::FeedbackForce>(scene);
  Engine::GameObject& owner = scene.CreateObject("Crate");
  Engine::Log::Capture capture;
  player->Play(&owner.GetTransform());
  EXPECT_EQ(capture.Errors(), (std::vector<std::string>{"FeedbackForce on 'Kind': Owner 'Crate' has no Rigidbody"}));
}

TEST_F(FeedbackFixture, SetParentMovesTheOwnerKeepingItsWorldPosition) {
  auto [player, feedback] = PlayerWith<Quarn::FeedbackSetParent>(scene);
  Engine::GameObject& holder = scene.CreateObject("Holder");
  holder.GetTransform().SetPosition({5, 0, 0});
  Engine::GameObject& owner = scene.CreateObject("Owner", &holder.GetTransform());
  owner.GetTransform().SetLocalPosition({1, 0, 0});
  Engine::GameObject& target = scene.CreateObject("Hand");
  target.GetTransform().SetPosition({0, 3, 0});

  // The owner stands at 5 + 1 = 6 on x. Under the new parent at (0, 3, 0) it has to stay there, so
  // its local position must change to make up for the parent's.
  player->Play(&owner.GetTransform(), &target.GetTransform());
  EXPECT_EQ(owner.GetTransform().Parent(), &target.GetTransform());
  EXPECT_NEAR(glm::distance(owner.GetTransform().Position(), glm::vec3(6, 0, 0)), 0, 1e-4f);

  // ToTarget with no target in the context detaches the owner.
  player->SetTarget(nullptr);
  player->Play(&owner.GetTransform());
  EXPECT_EQ(owner.GetTransform().Parent(), nullptr);
  EXPECT_NEAR(glm::distance(owner.GetTransform().Position(), glm::vec3(6, 0, 0)), 0, 1e-4f);

  // Custom takes the parent from _target and ignores the target passed to Play; Null, further
  // down, detaches although a target is passed.
  feedback->type = Quarn::ParentSetType::Custom;
  feedback->_target = Engine::Ref<Engine::GameObject>(&holder);
  player->Play(&owner.GetTransform(), &target.GetTransform());
  EXPECT_EQ(owner.GetTransform().Parent(), &holder.GetTransform());
  feedback->type = Quarn::ParentSetType::Null;
  player->Play(&owner.GetTransform(), &target.GetTransform());
  EXPECT_EQ(owner.GetTransform().Parent(), nullptr);
}

TEST_F(FeedbackFixture, StateMachinePushesAStateOnlyIfItsClassWasNeverEntered) {
  using namespace Quarn::Core;
  auto [player, feedback] = PlayerWith<Quarn::FeedbackStateMachine>(scene);
  GameStateMachine* machine = CommonGameplayFacade::_stateMachine();
  ASSERT_NE(machine, nullptr);
  feedback->_state = Quarn::FeedbackStateMachine::State::Running;
  player->Play();
  EXPECT_EQ(machine->Count<RunningState>(), 1);
  feedback->_state = Quarn::FeedbackStateMachine::State::Win;
  player->Play();
  EXPECT_EQ(machine->Count<WinState>(), 1);
  // With the pause pushed last, a check that looked only at the latest state would find no win
  // there and push a second one.
  machine->Push<PauseState>(); // a win could follow this pause, so only the rule stops it
  // Opened after the pause has been pushed, so that only what the last play writes is captured.
  Engine::Log::Capture capture;
  player->Play();
  EXPECT_EQ(machine->Count<WinState>(), 1) << "a win was already entered";
  EXPECT_TRUE(capture.Errors().empty());
  EXPECT_TRUE(capture.Infos().empty()) << "nothing was even tried";
}

TEST_F(FeedbackFixture, QAnimationMovesToTheTargetAndAnimatesItWhenAsked) {
  auto [player, feedback] = PlayerWith<Quarn::FeedbackQAnimation>(scene);
  Engine::GameObject& mover = scene.CreateObject("Mover");
  feedback->target = Engine::Ref<Engine::GameObject>(&mover);
  // Has to be set before Create, which picks the class of the animation by this type.
  feedback->type = Quarn::QAnimationType::Move;
  Quarn::Animations::QAnimation& made = feedback->Create();
  ASSERT_NE(dynamic_cast<Quarn::Animations::MovementAnimation*>(&made), nullptr);
  // The new animation must wait for a script to start it, so that the feedback decides when it
  // runs.
  EXPECT_EQ(made._playMode, Quarn::Animations::AnimationPlayMode::PlayByScript);
  // Both durations are set to 0.2 s, so the 0.4 s advance below outlasts the move whichever of the
  // two the animation reads.
  made._duration = {0.2f, 0.2f};
  made.duration = 0.2f;
  Engine::GameObject& goal = scene.CreateObject("Goal");
  goal.GetTransform().SetPosition({4, 0, 0});
  // The end point is taken from the play's target, so the mover has to arrive at the goal's (4, 0,
  // 0).
  feedback->setAnimEndPointAsTarget = true;
  player->Play(&player->GetTransform(), &goal.GetTransform());
  Advance(0.4);
  EXPECT_NEAR(glm::distance(mover.GetTransform().Position(), glm::vec3(4, 0, 0)), 0, 1e-3f);

  // With setAnimTargetAsTarget the target itself moves (onto its own position), the mover stays.
  mover.GetTransform().SetPosition({0, 0, 0});
  feedback->setAnimTargetAsTarget = true;
  player->Play(&player->GetTransform(), &goal.GetTransform());
  // Compared by address: the animation must now hold the goal's own transform. The end point flag
  // is still on, which is why the goal moves onto itself.
  EXPECT_EQ(&made.Target(), &goal.GetTransform());

  // isPlayy off: snapped back and stopped.
  feedback->isPlayy = false;
  player->Play();
  EXPECT_FALSE(made.IsPlaying());

  // No animation: nothing happens, nothing is said.
  feedback->anim = {};
  // An empty animation is allowed and stays silent, unlike a missing sound player or clip player,
  // which is logged as an error.
  Engine::Log::Capture capture;
  player->Play();
  EXPECT_TRUE(capture.Errors().empty());
}

TEST_F(FeedbackFixture, SoundCreateMakesItsOwnPlayer) {
  auto [player, sound] = PlayerWith<Quarn::FeedbackSound>(scene);
  Quarn::Common::SoundPresetPlayer& made = sound->Create();
  EXPECT_EQ(made.GetGameObject().Name(), "SoundPresetPlayer");
  // Checked before Play, because playing detaches the sound player from its parent.
  EXPECT_EQ(made.GetTransform().Parent(), &sound->GetTransform());
  EXPECT_EQ(sound->_player.Get(), &made);
  player->Play(Engine::AudioClip::FromSamples("cut", 8000, 1, std::vector<std::int16_t>(800, 1000)));
  EXPECT_EQ(sound->Played(), 1);
}

TEST_F(FeedbackFixture, AnimationClipCrossFadesWithTheMaskAndADrawnSpeed) {
  auto [player, feedback] = PlayerWith<Quarn::FeedbackAnimationClip>(scene);
  Engine::Log::Capture capture;
  // The first play comes before the animator is assigned, so it has to end in a logged error and
  // nothing worse.
  player->Play();
  EXPECT_EQ(capture.Errors(), (std::vector<std::string>{"FeedbackAnimationClip on 'Kind': _clipPlayer is not set"}));

  Engine::Platform::RegisterTypes(); // the asset loaders, animation clips among them
  auto& animator = scene.CreateObject("Figure").AddComponent<Engine::Animator>();
  feedback->_clipPlayer = Engine::Ref<Engine::Animator>(&animator);
  const std::string path = "animations/Dance1.json";
  auto loaded = Engine::ResourceStore::Of(runtime).Load<Engine::AnimationClip>(path);
  // Stops the test with the loader's message, since the value is used from here on.
  ASSERT_TRUE(loaded.Ok()) << loaded.Error();
  feedback->clip = {path, loaded.Value()};
  auto mask = std::make_shared<const Engine::AvatarMask>(Engine::AvatarMask::UpperBody());
  feedback->mask = {"animations/masks/Upper.json", mask};
  // The speed is drawn from a range; equal ends make the draw exactly 1.5.
  feedback->speed = {1.5f, 1.5f};
  player->Play();
  // Compared by address, so the animator and the feedback must both hold the very clip that was
  // loaded, not another one with equal content.
  EXPECT_EQ(animator.CurrentClip(0), loaded.Value().get());
  EXPECT_EQ(feedback->PlayingState().get(), loaded.Value().get());
  EXPECT_FLOAT_EQ(animator.StateSpeed(0), 1.5f);
  // The count alone would not rule out a full-body default, hence the second check on the layer.
  EXPECT_EQ(animator.GetLayerMask(0).Count(), mask->Count());
  EXPECT_FALSE(animator.GetLayerMask(0).IsFullBody());
}

TEST_F(FeedbackFixture, DoColorFlashesThereAndBackAndARepeatStartsFromTheRestColour) {
  auto [player, feedback] = PlayerWith<Quarn::FeedbackDoColor>(scene);
  auto& renderer = scene.CreateObject("Body").AddComponent<Engine::MeshRenderer>();
  renderer.material.baseColor = {1, 0, 0, 1};
  feedback->_renderer = Engine::Ref<Engine::MeshRenderer>(&renderer);
  feedback->_color = Engine::Color(0, 0, 1, 1);
  feedback->duration = 0.2f;
  player->Play();
  Advance(0.1);
  // Asks only that blue has clearly risen from 0, not for the value of a particular easing curve.
  EXPECT_GT(renderer.material.baseColor.b, 0.2f) << "on its way to blue";
  player->Play(); // the running flash is rewound to red first, not stacked on the tint
  // Read before any frame has passed, so the rewind has to happen inside Play. Otherwise the
  // second flash would take the tinted colour as its rest and never return to pure red.
  EXPECT_EQ(renderer.material.baseColor, glm::vec4(1, 0, 0, 1));
  Advance(0.5);
  EXPECT_EQ(renderer.material.baseColor, glm::vec4(1, 0, 0, 1)) << "back at rest after both loops";
  EXPECT_FALSE(feedback->Blink().IsActive());
}

TEST(ColorGradient, InterpolatesBetweenKeysAndHoldsTheEnds) {
  Quarn::ColorGradient gradient;
  // Without keys a gradient is white.
  EXPECT_EQ(gradient.Evaluate(0.3f), Engine::Color::White());
  // The keys are given out of order on purpose: evaluation has to go by their times. Taken in list
  // order, -1 would give green instead of red.
  gradient.keys = {{1, Engine::Color(0, 1, 0)}, {0, Engine::Color(1, 0, 0)}};
  EXPECT_EQ(gradient.Evaluate(-1), Engine::Color(1, 0, 0));
  EXPECT_EQ(gradient.Evaluate(2), Engine::Color(0, 1, 0));
  // A quarter of the way from red to green: red 1 - 0.25 = 0.75, green 0.25.
  const Engine::Color mid = gradient.Evaluate(0.25f);
  EXPECT_FLOAT_EQ(mid.r, 0.75f);
  EXPECT_FLOAT_EQ(mid.g, 0.25f);
}
