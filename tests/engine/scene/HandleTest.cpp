/*
 * Exercises two kinds of link between pieces of scene code: Ref handles, which must read absent
 * once their target is freed, and Event, whose subscriber list can change while it is being
 * invoked. Destroy only marks a target and runtime.Frame() frees it at its end, so the handle
 * tests look at their handles on both sides of a frame. The plain Event tests need no runtime; the
 * owner-bound one uses the fixture because its owner has to live and die in a scene.
 */
#include "engine/core/Event.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

using namespace Engine;
using Ints = std::vector<int>;

namespace {

// Wheel derives from Body and Motor is unrelated to both, which gives the casts below an exact, an
// upward and a failing case.
class Body : public Component {};
class Wheel : public Body {};
class Motor : public Component {};

struct Handles : ::testing::Test {
  Runtime runtime{RuntimeSettings{CROPFIRE_DATA_DIR}};
  // Refers into runtime, so it has to stay declared after it: members are initialised in
  // declaration order.
  Scene& scene = runtime.ActiveScene();
};

TEST_F(Handles, DestroyedObjectReadsAbsentOnlyAfterTheFrameEnds) {
  GameObject& car = scene.CreateObject("car");
  GameObject& seat = scene.CreateObject("seat", &car.GetTransform());
  Wheel& wheel = seat.AddComponent<Wheel>();
  Ref<GameObject> carRef(car);
  Ref<GameObject> seatRef(seat);
  Ref<Wheel> wheelRef(wheel);
  runtime.Frame();

  bool seenDuringFrame = false;
  GameObject& trigger = scene.CreateObject("trigger");
  // Destroys its target from inside an Update and probes both handles in the same call. Resetting
  // target afterwards makes the block run only once.
  struct Destroyer : Component {
    Ref<GameObject> target;
    Ref<Wheel> probe;
    bool* seen = nullptr;
    void Update() override {
      if (GameObject* t = target.Get()) {
        Destroy(*t);
        // Still usable for the rest of this frame.
        *seen = probe.Get() != nullptr && target.Get() != nullptr;
        target.Reset();
      }
    }
  };
  Destroyer& destroyer = trigger.AddComponent<Destroyer>();
  // The fields are filled in after AddComponent has returned, but before the frame whose Update
  // reads them.
  destroyer.target = carRef;
  destroyer.probe = wheelRef;
  destroyer.seen = &seenDuringFrame;
  runtime.Frame();
  EXPECT_TRUE(seenDuringFrame);
  // Children go with their parent; every handle now reads absent but remembers it was set.
  EXPECT_EQ(carRef.Get(), nullptr);
  EXPECT_EQ(seatRef.Get(), nullptr);
  EXPECT_EQ(wheelRef.Get(), nullptr);
  EXPECT_FALSE(wheelRef);
  EXPECT_TRUE(wheelRef.WasSet());
  // car and seat are gone, so only trigger is left.
  EXPECT_EQ(scene.ObjectCount(), 1u);
}

TEST_F(Handles, DestroyedComponentReadsAbsentObjectStays) {
  GameObject& car = scene.CreateObject("car");
  Wheel& wheel = car.AddComponent<Wheel>();
  Ref<Wheel> wheelRef(wheel);
  // A handle converted to the base class must go absent together with the one it was made from.
  Ref<Component> asComponent = wheelRef;
  Destroy(wheel);
  // The component is only marked here, so its handle still resolves although the lookup on the
  // next line no longer finds it.
  EXPECT_EQ(wheelRef.Get(), &wheel);
  EXPECT_EQ(car.GetComponent<Wheel>(), nullptr); // lookups skip it at once
  runtime.Frame();
  EXPECT_EQ(wheelRef.Get(), nullptr);
  EXPECT_EQ(asComponent.Get(), nullptr);
  EXPECT_TRUE(car.Components().empty());
  EXPECT_EQ(scene.FindObject("car"), &car);
}

TEST_F(Handles, DelayedDestroyWaitsForScaledTime) {
  GameObject& car = scene.CreateObject("car");
  Ref<GameObject> ref(car);
  Destroy(car, 0.1f);
  // The 0.1 s delay counts scaled time: 0.05 s pass here, the ten frames at scale 0 add nothing,
  // and the last frame brings the total to 0.11 s.
  runtime.Frame(0.05f);
  EXPECT_NE(ref.Get(), nullptr);
  Time::SetTimeScale(0);
  for (int i = 0; i < 10; ++i) runtime.Frame(0.05f);
  EXPECT_NE(ref.Get(), nullptr);
  Time::SetTimeScale(1);
  runtime.Frame(0.06f);
  EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(Handles, RefCastChecksTheClass) {
  GameObject& car = scene.CreateObject("car");
  Wheel& wheel = car.AddComponent<Wheel>();
  Motor& motor = car.AddComponent<Motor>();
  Ref<Component> general(wheel);
  EXPECT_EQ(RefCast<Wheel>(general).Get(), &wheel);
  EXPECT_EQ(RefCast<Body>(general).Get(), &wheel);
  // A failed cast gives a handle that was never set, not one that was set and lost its target;
  // WasSet tells the two apart.
  EXPECT_FALSE(RefCast<Motor>(general).WasSet());
  EXPECT_FALSE(RefCast<Wheel>(Ref<Component>(motor)).WasSet());
  EXPECT_FALSE(RefCast<Wheel>(Ref<Component>()).WasSet());
  // Handles to the same target compare equal whatever way they were made.
  EXPECT_TRUE(RefCast<Wheel>(general) == Ref<Wheel>(wheel));
  Destroy(wheel);
  runtime.Frame();
  // The target is gone, so even a cast to the class it had gives an unset handle.
  EXPECT_FALSE(RefCast<Wheel>(general).WasSet());
}

// ---- Event ----

TEST(EventTest, CallsInSubscriptionOrderWithArguments) {
  Event<int, const std::string&> event;
  std::vector<std::string> calls;
  event.Subscribe([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
  // Added with += between two Subscribe calls, so both ways must append to the same ordered list.
  event += [&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); };
  event.Subscribe([&](int n, const std::string& s) { calls.push_back("c" + std::to_string(n) + s); });
  event.Invoke(1, "x");
  EXPECT_EQ(calls, (std::vector<std::string>{"a1x", "b1x", "c1x"}));
  EXPECT_EQ(event.Count(), 3u);
}

TEST(EventTest, UnsubscribeDuringInvokeSkipsTheRemovedOnes) {
  Event<> event;
  Ints calls;
  // Declared ahead of the callbacks, which capture them by reference and read them only during
  // Invoke, when both have been assigned.
  Subscription second, third;
  event.Subscribe([&] {
    calls.push_back(1);
    event.Unsubscribe(third);
  });
  second = event.Subscribe([&] {
    calls.push_back(2);
    event.Unsubscribe(second); // itself, while running
  });
  third = event.Subscribe([&] { calls.push_back(3); });
  event.Subscribe([&] { calls.push_back(4); });
  event.Invoke();
  // The first callback removes the third before its turn; the second removes itself but still runs
  // to its end.
  EXPECT_EQ(calls, (Ints{1, 2, 4}));
  EXPECT_EQ(event.Count(), 2u);
  calls.clear();
  event.Invoke();
  EXPECT_EQ(calls, (Ints{1, 4}));
}

TEST(EventTest, SubscribeDuringInvokeIsCalledNextTime) {
  Event<> event;
  Ints calls;
  bool added = false;
  event.Subscribe([&] {
    calls.push_back(1);
    if (!added) {
      // Without this flag the second Invoke would add another 64 subscribers.
      added = true;
      // Enough additions to make the storage grow while this callback runs.
      for (int i = 0; i < 64; ++i) event.Subscribe([&calls, i] { calls.push_back(100 + i); });
    }
  });
  event.Subscribe([&] { calls.push_back(2); });
  event.Invoke();
  EXPECT_EQ(calls, (Ints{1, 2}));
  calls.clear();
  event.Invoke();
  // Two original callbacks plus 64 added ones; the last of those pushes 100 + 63 = 163.
  ASSERT_EQ(calls.size(), 66u);
  EXPECT_EQ(calls[1], 2);
  EXPECT_EQ(calls[2], 100);
  EXPECT_EQ(calls.back(), 163);
}

TEST(EventTest, ClearDuringInvokeStopsTheRest) {
  Event<> event;
  Ints calls;
  event.Subscribe([&] {
    calls.push_back(1);
    // Empties the list while one of its own callbacks is running: this one finishes, the next is
    // not called.
    event.Clear();
  });
  event.Subscribe([&] { calls.push_back(2); });
  event.Invoke();
  EXPECT_EQ(calls, (Ints{1}));
  EXPECT_TRUE(event.Empty());
}

TEST(EventTest, ClearOutsideInvokeRemovesEverySubscriber) {
  Event<> event;
  Ints calls;
  for (int i = 0; i < 20; ++i) event.Subscribe([&calls, i] { calls.push_back(i); });
  event.Clear();
  event.Invoke();
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(event.Empty());
  // The event stays usable after Clear, and only the new subscriber is called.
  event.Subscribe([&] { calls.push_back(99); });
  event.Invoke();
  EXPECT_EQ(calls, (Ints{99}));
}

TEST(EventTest, UnsubscribingUnknownSubscriptionChangesNothing) {
  Event<> event;
  Ints calls;
  Subscription a = event.Subscribe([&] { calls.push_back(1); });
  event.Subscribe([&] { calls.push_back(2); });
  // A default subscription, a made-up one and one belonging to another event must all be refused
  // without touching the subscribers.
  EXPECT_FALSE(event.Unsubscribe(Subscription{}));
  EXPECT_FALSE(event.Unsubscribe(Subscription{12345}));
  Event<> other;
  EXPECT_FALSE(other.Unsubscribe(a));
  EXPECT_TRUE(event.Unsubscribe(a));
  EXPECT_FALSE(event.Unsubscribe(a)); // twice
  event.Invoke();
  EXPECT_EQ(calls, (Ints{2}));
  EXPECT_EQ(event.Count(), 1u);
}

TEST_F(Handles, OwnerBoundSubscriptionIsSkippedOnceOwnerIsDestroyed) {
  Event<int> event;
  Ints calls;
  GameObject& object = scene.CreateObject("listener");
  Body& owner = object.AddComponent<Body>();
  // Both owners sit on the same object, so the test shows that a subscription is tied to its
  // component and not to the object.
  Body& other = object.AddComponent<Body>();
  event.Subscribe(owner, [&](int n) { calls.push_back(n); });
  event.Subscribe(other, [&](int n) { calls.push_back(10 * n); });
  event.Subscribe([&](int n) { calls.push_back(100 * n); });
  event.Invoke(1);
  Destroy(owner);
  event.Invoke(2); // still alive until the end of the frame
  runtime.Frame();
  event.Invoke(3);
  EXPECT_EQ(calls, (Ints{1, 10, 100, 2, 20, 200, 30, 300}));

  // Removes what is bound to other; the subscription without an owner stays and gives 100 * 4.
  event.UnsubscribeOwner(other);
  calls.clear();
  event.Invoke(4);
  EXPECT_EQ(calls, (Ints{400}));
}

} // namespace
