// The invokers that play a feedback player on their object's events: timers, game states,
// contacts, triggers and overlaps, keys, rays, the end of a tween; and the win sounds.

#include "FeedbackTestSupport.h"

#include "feedbacks/FeedbackInvokeTimer.h"
#include "feedbacks/FeedbackTypes.h"
#include "feedbacks/PlayFeedbackAfter.h"
#include "feedbacks/PlayFeedbackOnFinishQAnimation.h"
#include "feedbacks/PlayFeedbackOnGameState.h"
#include "feedbacks/PlayFeedbackOnInteraction.h"
#include "feedbacks/PlayFeedbackOnKey.h"
#include "feedbacks/PlayFeedbackOnRay.h"
#include "feedbacks/PlayFeedbackOnStart.h"
#include "feedbacks/PlaySoundOnWin.h"
#include "feedbacks/PlayWinAudioOnWin.h"

#include "animations/ScaleAnimation.h"
#include "combat/CombatTypes.h"
#include "combat/Health.h"
#include "core/CoreServiceTypes.h"
#include "core/GameStateMachine.h"
#include "core/Unit.h"
#include "device/SoundPresetPlayer.h"
#include "utilities/QRayComponent.h"
#include "utilities/SexyOverlap.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/data/SceneFile.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Time.h"
#include "support/DataFixtures.h"

#include <cmath>

using FeedbackTest::FeedbackFixture;
using Quarn::FeedbackPlayer;

namespace {

// Records the scaled game time of every run in the test's own list, which outlives the feedback
// (some tests destroy the invoker with its player and feedbacks).
class TimeFeedback : public Quarn::FeedbackBase {
public:
  void Play() override {
    // The null test covers a feedback that has not been given a list yet; Invoker() binds one
    // right after adding the component.
    if (times) times->push_back(Engine::Time::Now());
  }
  std::vector<double>* times = nullptr;
};

// Each test makes its invoker with Invoker(), edits the fields while the object is inactive, calls
// Activate() and then advances the clock; Plays() and times tell what came of it. The list belongs
// to the fixture and is not cleared by Invoker(), so the plays of several invokers in one test add
// up.
class InvokerTest : public FeedbackFixture {
protected:
  // An invoker of kind T on "Invoker" (made inactive, so fields can be set before it wakes up
  // through Activate), its player on the child "Feed_" with one TimeFeedback.
  template <typename T> T& Invoker() {
    Engine::GameObject& object = scene.CreateObject("Invoker");
    object.SetActive(false);
    auto& invoker = object.AddComponent<T>();
    FeedbackPlayer& player = Quarn::CreateFeedback(invoker);
    player.SetNullParentOnPlay(false);
    Engine::GameObject& kind = scene.CreateObject("Time", &player.GetTransform());
    feedback = &kind.AddComponent<TimeFeedback>();
    feedback->times = &times;
    // The player holds this single feedback, so one run of the player adds one entry to times and
    // Plays() counts runs.
    player.SetFeels({Engine::Ref<Quarn::FeedbackBase>(feedback)});
    return invoker;
  }
  static void Activate(Engine::Component& invoker) { invoker.GetGameObject().SetActive(true); }
  int Plays() const { return static_cast<int>(times.size()); }

  // Installs a script whose frame numbers ("3f") count from the next frame of this runtime.
  void Script(const std::vector<std::pair<int, std::string>>& lines) {
    std::string text;
    // Read once, so that all lines share one origin: at frame 100 the pair {3, "key down K"}
    // becomes "103f key down K". Call Script() right before advancing, because frames that run in
    // between use up the offsets.
    const std::uint64_t base = runtime.GetTime().frameCount;
    for (const auto& [frame, event] : lines) text += std::to_string(base + frame) + "f " + event + "\n";
    auto parsed = Engine::ScriptedInput::Parse(text, "test.input");
    // A failed ASSERT returns from this helper and not from the test that called it.
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
    Engine::InputSystem::Install(runtime, std::make_unique<Engine::ScriptedInput>(std::move(parsed.Value())));
  }

  // Points into the scene and is replaced by each call of Invoker(). Do not read it once the
  // invoker's object has been destroyed.
  TimeFeedback* feedback = nullptr;
  std::vector<double> times;
};

// The links are checked while the object is still inactive, so they must come from
// CreateFeedback() itself and not from the invoker waking up. The second advance shows that the
// play happens once and not on each frame.
TEST_F(InvokerTest, CreateFeedbackMakesTheFeedChildAndBothLinks) {
  auto& invoker = Invoker<Quarn::PlayFeedbackOnStart>();
  FeedbackPlayer* player = invoker.Feedback();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->GetGameObject().Name(), "Feed_");
  EXPECT_EQ(player->GetTransform().Parent(), &invoker.GetTransform());
  EXPECT_EQ(player->invoker.Get(), &invoker);
  Activate(invoker);
  Advance(1.0 / 60);
  EXPECT_EQ(Plays(), 1) << "played on its first frame";
  Advance(0.5);
  EXPECT_EQ(Plays(), 1);
}

// Plays fall near 0.1, 0.2 and so on after the start. The elapsed time is tested before a wait and
// not after it, so a wait begun just under 1.0 s still ends in a play, at about 1.1 s. Waits end
// on whole frames and may run slightly long, which is why both 10 and 11 plays pass.
TEST_F(InvokerTest, TimerPlaysEveryIntervalAndMayPlayOnceMoreAfterItsDuration) {
  auto& timer = Invoker<Quarn::FeedbackInvokeTimer>();
  timer._delayBetween = 0.1f;
  timer._duration = 1.0f;
  Activate(timer);
  Advance(3);
  // Asserted and not merely expected, because front() and back() below need a list that is not
  // empty.
  ASSERT_GE(times.size(), 10u);
  ASSERT_LE(times.size(), 11u);
  const double born = timer._timeOfBorn;
  EXPECT_NEAR(times.front() - born, 0.1, 0.02) << "the first play comes one interval after the start";
  // The gaps are checked besides the count: plays bunched into a few frames would fail here even
  // if their total were right.
  for (std::size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.1, 0.02) << i;
  EXPECT_GT(times.back() - born, 1.0) << "the test before the wait lets one more play through";
  EXPECT_LE(times.back() - born, 1.12);
}

// A negative duration means that the timer has no end. Two seconds at 0.1 s give about 20 plays,
// with one either way allowed for frame rounding.
TEST_F(InvokerTest, EndlessTimerPlaysUntilDisabledAndStaysEnded) {
  auto& timer = Invoker<Quarn::FeedbackInvokeTimer>();
  timer._delayBetween = 0.1f;
  timer._duration = -1.0f;
  Activate(timer);
  Advance(2);
  EXPECT_NEAR(Plays(), 20, 1);
  timer.SetEnabled(false);
  Advance(0.1); // a wait under way still ends in one play
  // The baseline is taken after the play still owed by the running wait; taken at the moment of
  // disabling, it could be one too low.
  const int atDisable = Plays();
  Advance(1);
  EXPECT_EQ(Plays(), atDisable);
  timer.SetEnabled(true);
  Advance(1);
  EXPECT_EQ(Plays(), atDisable) << "enabling again does not restart it";
}

// A negative interval switches the timer off. It does not count as "no wait", which would show up
// here as a play on each frame.
TEST_F(InvokerTest, TimerWithANegativeIntervalNeverPlays) {
  auto& timer = Invoker<Quarn::FeedbackInvokeTimer>();
  timer._delayBetween = -1.0f;
  Activate(timer);
  Advance(2);
  EXPECT_EQ(Plays(), 0);
}

// The object goes 0.1 s into a 0.5 s wait, so the wait would have run out well inside the second
// that follows. Plays() can still be read because the list lives in the fixture.
TEST_F(InvokerTest, TimerEndsQuietlyWhenItsObjectIsDestroyedDuringAWait) {
  auto& timer = Invoker<Quarn::FeedbackInvokeTimer>();
  timer._delayBetween = 0.5f;
  Activate(timer);
  Advance(0.1);
  scene.Destroy(timer.GetGameObject());
  // Opened after the destruction, so it holds what is logged while the abandoned wait would have
  // ended.
  Engine::Log::Capture capture;
  Advance(1);
  EXPECT_EQ(Plays(), 0);
  EXPECT_TRUE(capture.Errors().empty());
}

TEST_F(InvokerTest, AfterPlaysOnceAfterItsDelayInRealTime) {
  auto& after = Invoker<Quarn::PlayFeedbackAfter>();
  // Equal ends take the chance out of the range: the delay is 0.5 s, with no play at 0.4 s and one
  // by 0.6 s.
  after._delay = {0.5f, 0.5f};
  Activate(after);
  Engine::Time::SetTimeScale(0);
  Advance(0.4);
  EXPECT_EQ(Plays(), 0);
  Advance(0.2);
  EXPECT_EQ(Plays(), 1) << "the delay counts real time, so a stopped clock does not hold it";
  Advance(1);
  EXPECT_EQ(Plays(), 1);
}

// A run enters Running and then Win or Lose, and the invoker has to play once if its own state is
// among the two. {Lose, true} passes through Running and Win, so nothing plays; {Running, false}
// plays once even though the run is lost, since Running came first.
TEST_F(InvokerTest, GameStateInvokersPlayOnlyOnTheirOwnState) {
  using State = Quarn::PlayFeedbackOnGameState::GameState;
  struct Case {
    State onState;
    bool win; // the run ends in a win, else in a loss
    int plays;
  };
  const Case cases[] = {
      {State::Running, true, 1},  {State::Win, true, 1},  {State::Lose, true, 0},
      {State::Running, false, 1}, {State::Win, false, 0}, {State::Lose, false, 1},
  };
  for (const Case& c : cases) {
    // A runtime of its own for each case keeps the machine and the states of one case away from
    // the invoker of the next.
    Engine::Runtime local{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
    Engine::Platform::Install(local);
    Engine::Scene& s = local.ActiveScene();
    auto& machine = s.CreateObject("Machine").AddComponent<Quarn::Core::GameStateMachine>();
    // Starting in no state means that Running is entered by the Push below, when the invoker is
    // already awake, and not during the setup.
    machine.SetStartState(Quarn::Core::CommonGameState::None);
    Engine::GameObject& object = s.CreateObject("Invoker");
    object.SetActive(false);
    auto& invoker = object.AddComponent<Quarn::PlayFeedbackOnGameState>();
    invoker._onState = c.onState;
    FeedbackPlayer& player = Quarn::CreateFeedback(invoker);
    // Has to stay between setting _onState and the pushes: the invoker wakes up with its final
    // state and is listening before the first change.
    object.SetActive(true);
    machine.Push<Quarn::Core::RunningState>();
    if (c.win)
      machine.Push<Quarn::Core::WinState>();
    else
      machine.Push<Quarn::Core::LoseState>();
    EXPECT_EQ(player.Plays(), c.plays) << "state " << static_cast<int>(c.onState) << (c.win ? " win" : " loss");
    // The player and the invoker count separately. Comparing both shows a trigger that did not
    // lead to a play, or a play without a trigger.
    EXPECT_EQ(invoker.Triggers(), c.plays);
  }
}

// A body that starts inside the invoker's trigger; `health` gives it a Health.
Engine::GameObject& Visitor(Engine::Scene& scene, const std::string& name, glm::vec3 at, bool health) {
  Engine::GameObject& object = scene.CreateObject(name);
  object.GetTransform().SetPosition(at);
  // The nearest-point test below subtracts this radius from the visitor's x, so the two values
  // must change together.
  object.AddComponent<Engine::SphereCollider>().SetRadius(0.5f);
  // Without gravity the body stays where it was placed and cannot fall out of the trigger while
  // the test runs.
  object.AddComponent<Engine::Rigidbody>().SetUseGravity(false);
  if (health) object.AddComponent<Quarn::Gameplay::Health>();
  return object;
}

TEST_F(InvokerTest, TriggerWithAComponentTypeReactsOnlyToObjectsCarryingIt) {
  // _componentType holds a class name as text; these registrations let "Health" be resolved to a
  // type.
  Quarn::Core::RegisterCoreTypes();
  Quarn::Gameplay::RegisterCombatTypes();
  auto& invoker = Invoker<Quarn::PlayFeedbackOnInteraction>();
  invoker._interactionType = Quarn::InteractionType::OnTrigger;
  invoker._componentType = "Health";
  invoker.GetGameObject().AddComponent<Engine::SphereCollider>().SetIsTrigger(true);
  std::vector<std::string> interacting;
  // Interacting is raised for objects that pass the type filter, so the list shows who got through
  // and not who touched the trigger.
  invoker.Interacting.Subscribe([&](Engine::GameObject& other) { interacting.push_back(other.Name()); });
  Engine::Log::Capture capture; // a bare Health may complain of its missing parts
  // With radius 0.5 the two visitors span x from -1.1 to -0.1 and from 0.3 to 1.3. They do not
  // touch each other, and the filter is what tells them apart.
  Visitor(scene, "Plain", {-0.6f, 0, 0}, false);
  Engine::GameObject& withHealth = Visitor(scene, "WithHealth", {0.8f, 0, 0}, true);
  Activate(invoker);
  Advance(0.2);
  EXPECT_EQ(interacting, (std::vector<std::string>{"WithHealth"}));
  ASSERT_EQ(Plays(), 1);
  EXPECT_EQ(invoker.Feedback()->Plays(), 1);
  EXPECT_TRUE(invoker.Accepts(withHealth));
  EXPECT_FALSE(invoker.Accepts(*scene.FindObject("Plain")));
}

// An Enemy passes for "Unit" because its class derives from it, and an empty name lets any object
// pass. Accepts() is called directly, so the invoker stays inactive and needs no collider.
TEST_F(InvokerTest, ComponentTypeMatchesDerivedClassesThroughTheRegistry) {
  Quarn::Core::RegisterCoreTypes();
  auto& invoker = Invoker<Quarn::PlayFeedbackOnInteraction>();
  Engine::GameObject& enemy = scene.CreateObject("Enemy");
  enemy.AddComponent<Quarn::Core::Enemy>();
  struct Case {
    const char* type;
    bool accepted;
  };
  for (const Case& c : {Case{"", true}, Case{"Enemy", true}, Case{"Unit", true}, Case{"Player", false}}) {
    // The name changes on the same invoker between calls, so Accepts() must not hold on to the
    // type found for an earlier name.
    invoker._componentType = c.type;
    EXPECT_EQ(invoker.Accepts(enemy), c.accepted) << c.type;
  }
}

TEST_F(InvokerTest, TriggerPlayGetsTheNearestPointOfTheOtherColliderAndItsTransform) {
  auto& invoker = Invoker<Quarn::PlayFeedbackOnInteraction>();
  invoker._interactionType = Quarn::InteractionType::OnTrigger;
  invoker.GetGameObject().AddComponent<Engine::SphereCollider>().SetIsTrigger(true);
  auto& recorder = AddRecorder("probe");
  // The recorder takes the place of the TimeFeedback, so this test reads the context from runs;
  // Plays() would stay at 0.
  invoker.Feedback()->SetFeels({Engine::Ref<Quarn::FeedbackBase>(&recorder)});
  Engine::GameObject& visitor = Visitor(scene, "Visitor", {0.8f, 0, 0}, false);
  Activate(invoker);
  Advance(0.1);
  ASSERT_EQ(runs->size(), 1u);
  EXPECT_EQ(runs->front().owner, &invoker.GetGameObject());
  EXPECT_EQ(runs->front().target, &visitor);
  // Both spheres are centred on the x axis with the invoker at the origin, so the visitor's
  // nearest point lies one radius towards it: 0.8 - 0.5 = 0.3.
  EXPECT_NEAR(runs->front().position.x, visitor.GetTransform().Position().x - 0.5f, 1e-3);
}

// The delayed play reads the other object when it fires: gone by then, or the invoker gone, no play.
TEST_F(InvokerTest, DelayedInteractionPlaysNothingOnceEitherSideIsDestroyed) {
  for (const bool destroyInvoker : {false, true}) {
    auto& invoker = Invoker<Quarn::PlayFeedbackOnInteraction>();
    invoker._interactionType = Quarn::InteractionType::OnTrigger;
    invoker._delay = {0.3f, 0.3f};
    invoker.GetGameObject().AddComponent<Engine::SphereCollider>().SetIsTrigger(true);
    Engine::GameObject& visitor = Visitor(scene, "Visitor", {0.5f, 0, 0}, false);
    int interacting = 0;
    invoker.Interacting.Subscribe([&](Engine::GameObject&) { ++interacting; });
    Activate(invoker);
    Advance(0.1);
    // Interacting is raised at the contact, before the delay. A count of 1 at 0.1 s therefore
    // proves that the 0.3 s wait is under way when one side is destroyed.
    ASSERT_EQ(interacting, 1) << destroyInvoker;
    // The cast gives both branches of the conditional the common type Engine::Object&.
    scene.Destroy(destroyInvoker ? static_cast<Engine::Object&>(invoker.GetGameObject()) : visitor);
    Engine::Log::Capture capture;
    Advance(0.5);
    EXPECT_EQ(Plays(), 0) << destroyInvoker;
    EXPECT_TRUE(capture.Errors().empty()) << destroyInvoker;
    // Removes the survivor as well, since a visitor left over from the first pass would be a
    // second contact for the next trigger.
    scene.Destroy(destroyInvoker ? static_cast<Engine::Object&>(visitor) : invoker.GetGameObject());
    Advance(0.1);
  }
}

// The contact still takes place, but it ends in InteractCancelled, raised once for the touch and
// not again on each frame of the 0.1 s.
TEST_F(InvokerTest, CannotInteractRaisesCancelledInsteadOfPlaying) {
  auto& invoker = Invoker<Quarn::PlayFeedbackOnInteraction>();
  invoker._interactionType = Quarn::InteractionType::OnTrigger;
  invoker.canInteract = false;
  invoker.GetGameObject().AddComponent<Engine::SphereCollider>().SetIsTrigger(true);
  int cancelled = 0;
  invoker.InteractCancelled.Subscribe([&] { ++cancelled; });
  Visitor(scene, "Visitor", {0.5f, 0, 0}, false);
  Activate(invoker);
  Advance(0.1);
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(Plays(), 0);
}

TEST_F(InvokerTest, OverlapWithAPlayerCooldownPlaysAboutTwiceASecond) {
  auto& invoker = Invoker<Quarn::PlayFeedbackOnInteraction>();
  invoker._interactionType = Quarn::InteractionType::OnOverlap;
  invoker.Feedback()->SetCooldown(0.5f);
  Engine::GameObject& object = invoker.GetGameObject();
  object.AddComponent<Engine::SphereCollider>().SetRadius(1.0f);
  auto& sensor = object.AddComponent<Quarn::Utilities::SexyOverlap>();
  sensor.SetLayer(Engine::LayerMask::Everything());
  // The crate stands at the origin like the invoker and has no body, so the touch lasts for the
  // whole test.
  scene.CreateObject("Crate").AddComponent<Engine::BoxCollider>();
  Activate(invoker);
  Advance(4);
  // Requests arrive all the time and the 0.5 s cooldown thins them out: 4 / 0.5 gives 8 plays, or
  // 7 when cooldowns ending between frames push the last one past the end.
  EXPECT_GE(Plays(), 7);
  EXPECT_LE(Plays(), 8);
  // Triggers() also counts the requests that the cooldown turned down, so it runs far ahead of
  // Plays().
  EXPECT_GT(invoker.Triggers(), 200) << "a play is asked for on every frame of the touch";
}

// At 60 frames a second the first advance covers about 15 frames, so K is down throughout and
// counts once. The second one passes the release at 20, Space at 25 and the new press at 30; Space
// must be ignored, which makes 2 plays and not 3.
TEST_F(InvokerTest, KeyPlaysOnTheFrameItGoesDownNotWhileHeld) {
  auto& invoker = Invoker<Quarn::PlayFeedbackOnKey>();
  invoker._key = Engine::Key::K;
  Activate(invoker);
  Script({{1, "key down K"}, {20, "key up K"}, {25, "key down Space"}, {30, "key down K"}});
  Advance(0.25);
  EXPECT_EQ(Plays(), 1) << "held for 19 frames";
  Advance(0.5);
  EXPECT_EQ(Plays(), 2);
}

TEST_F(InvokerTest, RayPlaysOnEnemiesOnly) {
  Quarn::Core::RegisterCoreTypes();
  auto& invoker = Invoker<Quarn::PlayFeedbackOnRay>();
  auto& ray = invoker.GetGameObject().AddComponent<Quarn::QRay>();
  ray.SetLayer(Engine::LayerMask::Everything());
  ray.SetDistance(10);
  invoker._ray = Engine::Ref<Quarn::QRay>(&ray);
  auto& recorder = AddRecorder("probe");
  invoker.Feedback()->SetFeels({Engine::Ref<Quarn::FeedbackBase>(&recorder)});
  Engine::GameObject& wall = scene.CreateObject("Wall");
  wall.GetTransform().SetPosition({0, 0, 3});
  wall.AddComponent<Engine::BoxCollider>();
  Activate(invoker);
  Advance(0.2);
  // Proves that the ray reached the wall, so the empty list below is due to the missing Enemy and
  // not to a miss.
  EXPECT_TRUE(ray.IsHit());
  EXPECT_EQ(runs->size(), 0u) << "a hit on something that is no enemy";
  // The wall becomes an enemy while the ray is already on it, so the test for an enemy cannot rest
  // on the moment of the first hit.
  wall.AddComponent<Quarn::Core::Enemy>();
  Advance(0.1);
  // How often a lasting hit plays is left open here; at least one run is enough.
  ASSERT_FALSE(runs->empty());
  EXPECT_EQ(runs->back().target, &wall);
  EXPECT_EQ(runs->back().owner, &invoker.GetGameObject());
}

TEST_F(InvokerTest, FinishOfATweenPlaysWhileEnabledOnly) {
  auto& invoker = Invoker<Quarn::PlayFeedbackOnFinishQAnimation>();
  Engine::GameObject& figure = scene.CreateObject("Figure");
  // Inactive while mode and duration are set, so the tween wakes up waiting for Restart() and does
  // not start by itself.
  figure.SetActive(false);
  auto& scale = figure.AddComponent<Quarn::Animations::ScaleAnimation>();
  scale._playMode = Quarn::Animations::AnimationPlayMode::PlayByScript;
  scale.duration = 0.2f;
  figure.SetActive(true);
  invoker._animation = Engine::Ref<Quarn::Animations::QAnimation>(&scale);
  Activate(invoker);
  scale.Restart();
  Advance(0.4);
  EXPECT_EQ(Plays(), 1);
  // Disabling drops the subscription and enabling takes it up again. The tween runs to its end
  // three times in this test, and the second finish goes unheard.
  invoker.SetEnabled(false);
  scale.Restart();
  Advance(0.4);
  EXPECT_EQ(Plays(), 1) << "no subscription while disabled";
  invoker.SetEnabled(true);
  scale.Restart();
  Advance(0.4);
  EXPECT_EQ(Plays(), 2);
}

// Both objects start with the clip "own". Without a list the source keeps it; with a list of one
// the choice can only fall on "listed", which then replaces the clip in the source.
TEST_F(FeedbackFixture, WinAudioPlaysTheSourcesOwnClipWithNoListAndOneOfTheListOtherwise) {
  auto& machine = scene.CreateObject("Machine").AddComponent<Quarn::Core::GameStateMachine>();
  machine.SetStartState(Quarn::Core::CommonGameState::None);
  const auto own = Engine::AudioClip::FromSamples("own", 8000, 1, std::vector<std::int16_t>(800, 1000));
  const auto listed = Engine::AudioClip::FromSamples("listed", 8000, 1, std::vector<std::int16_t>(800, 1000));
  auto make = [&](const std::string& name, bool withList) -> Engine::AudioSource& {
    Engine::GameObject& object = scene.CreateObject(name);
    object.SetActive(false);
    auto& source = object.AddComponent<Engine::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetClip(own);
    auto& win = object.AddComponent<Quarn::PlayWinAudioOnWin>();
    if (withList) win._clips = {Engine::AssetRef<Engine::AudioClip>{"listed", listed}};
    object.SetActive(true);
    return source;
  };
  Engine::AudioSource& bare = make("Bare", false);
  Engine::AudioSource& withList = make("Listed", true);
  machine.Push<Quarn::Core::RunningState>();
  // Entering Running must not play anything; the count goes up with the win alone.
  EXPECT_EQ(bare.GetComponent<Quarn::PlayWinAudioOnWin>()->Plays(), 0);
  machine.Push<Quarn::Core::WinState>();
  EXPECT_EQ(bare.GetComponent<Quarn::PlayWinAudioOnWin>()->Plays(), 1);
  EXPECT_EQ(bare.Clip(), own);
  EXPECT_EQ(withList.GetComponent<Quarn::PlayWinAudioOnWin>()->Plays(), 1);
  EXPECT_EQ(withList.Clip(), listed);
}

TEST_F(FeedbackFixture, SoundOnWinPlaysItsOwnSoundPlayerWhenTheGameRuns) {
  auto& machine = scene.CreateObject("Machine").AddComponent<Quarn::Core::GameStateMachine>();
  machine.SetStartState(Quarn::Core::CommonGameState::None);
  Engine::GameObject& object = scene.CreateObject("Sound");
  object.SetActive(false);
  object.AddComponent<Engine::AudioSource>().SetPlayOnAwake(false);
  auto& preset = object.AddComponent<Quarn::Common::SoundPresetPlayer>();
  preset.clips = {Engine::AssetRef<Engine::AudioClip>{
      "c", Engine::AudioClip::FromSamples("c", 8000, 1, std::vector<std::int16_t>(800, 1000))}};
  auto& sound = object.AddComponent<Quarn::PlaySoundOnWin>();
  // Activated after the preset and the sound component have both been added, so the lookup at
  // wake-up finds the player.
  object.SetActive(true);
  EXPECT_EQ(sound._soundPlayer.Get(), &preset) << "looked up on its own object";
  // Entering Running is what sets off this sound; no WinState is pushed in this test.
  machine.Push<Quarn::Core::RunningState>();
  EXPECT_EQ(sound.Plays(), 1);
  EXPECT_EQ(preset.Plays(), 1);
}

// The name is checked while the scene loads and not at the first contact, so a misspelt one is
// reported at once. "Helth" is neither empty nor a registered class, and the error leads to it by
// path: first object, first component, the field.
TEST(InvokerData, AnUnknownComponentTypeFailsTheSceneLoadNamingObjectAndField) {
  TestSupport::DataFolder data;
  // Both registrations come before the load so that the loader knows the classes in the JSON and
  // the error comes from the field under test.
  Engine::Platform::RegisterTypes();
  Quarn::RegisterFeedbackTypes();
  data.Write("scenes/bad.json", R"({"objects": [{"name": "Door", "components": [
      {"class": "PlayFeedbackOnInteraction", "_interactionType": "OnTrigger", "_componentType": "Helth"}]}]})");
  const auto loaded = data.runtime.LoadSceneNow("bad");
  ASSERT_FALSE(loaded.Ok());
  EXPECT_EQ(loaded.Error(), data.Describe("scenes/bad.json") +
                                ": /objects/0/components/0/_componentType: expected the class name of a component "
                                "(or nothing, for any object) on 'Door', found \"Helth\"");
}

} // namespace
