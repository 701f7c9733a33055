/*
 * Checks how component lookups answer when the component is missing, found, destroyed or added
 * later. The first two tests call SmartScript directly, the next four go through a cache
 * (SmartScriptAlloc or ComponentExtensions), and the last one follows the enemy list of
 * UnitHasher. The cache tests share a pattern: ask once, change the object, then ask again, so the
 * second answer shows whether a remembered result was used. Order therefore matters, because
 * asking after the change alone would prove nothing. Where a component is destroyed in the cache
 * tests, a frame is run before the next question.
 */
#include "CoreTestSupport.h"

#include "core/ComponentExtensions.h"
#include "core/LazySugar.h"
#include "core/SmartScript.h"
#include "core/SmartScriptAlloc.h"
#include "core/Unit.h"
#include "core/UnitHasher.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Quarn::Core;

namespace CoreTest {
class Marker : public Engine::Component {};
class Other : public Engine::Component {};
class Script : public SmartScript {};
class AllocScript : public SmartScriptAlloc {};
} // namespace CoreTest

namespace {

using CoreTest::AllocScript;
using CoreTest::Marker;
using CoreTest::Other;
using Lookups = CoreTest::CoreFixture;

// Turns the outcome of a call into text, so a test can compare the whole message in one line. Only
// exceptions derived from std::exception are caught; the fixed text for a quiet call makes a
// missing exception show up as a readable mismatch.
std::string MessageOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "(nothing thrown)";
}

TEST_F(Lookups, SmartScriptReturnsNothingOrRaisesNamingClassAndObject) {
  auto& script = scene.CreateObject("holder").AddComponent<CoreTest::Script>();
  EXPECT_EQ(script.Get<Marker>(), nullptr);
  // Passing false turns a miss into an exception, while the plain call above returned null. The
  // list forms below take the same false and still return an empty list.
  EXPECT_EQ(MessageOf([&] { script.Get<Marker>(false); }), "Single NOT found CoreTest::Marker for holder!");
  EXPECT_EQ(MessageOf([&] { script.Find<Marker>(false); }), "Single NOT found CoreTest::Marker for holder!");
  EXPECT_TRUE(script.Gets<Marker>(false).empty());
  EXPECT_TRUE(script.Finds<Marker>(false).empty());
}

TEST_F(Lookups, SmartScriptSearchesBelowAboveAndEverywhere) {
  auto& root = scene.CreateObject("root");
  auto& script = root.AddComponent<CoreTest::Script>();
  auto& child = scene.CreateObject("child", &root.GetTransform());
  auto& hidden = scene.CreateObject("hidden", &root.GetTransform());
  auto& inChild = child.AddComponent<Marker>();
  hidden.AddComponent<Marker>();
  hidden.SetActive(false);
  auto& top = root.AddComponent<Other>();
  EXPECT_EQ(script.ChildrenGet<Marker>(), &inChild);
  EXPECT_EQ(script.ChildrenGets<Marker>().size(), 1u); // the inactive child is skipped
  // The child has no Other of its own, so ParentGet has to climb to the root to find one. The
  // scene-wide Find and Finds then skip the inactive Marker and report one match, not two.
  auto& childScript = child.AddComponent<CoreTest::Script>();
  EXPECT_EQ(childScript.ParentGet<Other>(), &top);
  EXPECT_EQ(childScript.Find<Marker>(), &inChild);
  EXPECT_EQ(childScript.Finds<Marker>().size(), 1u);
}

TEST_F(Lookups, AllocCachesTheFirstAnswerEvenNothing) {
  auto& object = scene.CreateObject("holder");
  auto& script = object.AddComponent<AllocScript>();
  EXPECT_EQ(script.Get<Marker>(true), nullptr);
  auto& marker = object.AddComponent<Marker>();
  // The Marker exists by now, yet the null remembered by the first call is still the answer.
  EXPECT_EQ(script.Get<Marker>(true), nullptr);
  EXPECT_EQ(script.NoAlloc().Get<Marker>(true), &marker);
  EXPECT_EQ(script.Get<Marker>(true), nullptr); // the bypass did not refresh the cache
  // The list lookup is not answered from the null remembered for the single lookup, so it sees the
  // Marker.
  EXPECT_EQ(script.Gets<Marker>().size(), 1u);
}

TEST_F(Lookups, AllocModifiersAreOneShot) {
  auto& script = scene.CreateObject("holder").AddComponent<AllocScript>();
  EXPECT_EQ(script.CanBeNull().Get<Marker>(), nullptr);
  // CanBeNull was used up by the previous call, so this miss raises. Asking for Other instead of
  // Marker keeps the remembered null from answering.
  EXPECT_EQ(MessageOf([&] { script.Get<Other>(); }), "Component was not found!");
  EXPECT_EQ(MessageOf([&] { script.ParentGet<Other>(); }), "Component was not found!");
}

TEST_F(Lookups, AllocCachesNothingWhenAllocationIsOff) {
  // With the setting off, the same sequence as in the caching test gives the opposite result: the
  // second Get finds the component added after the first miss.
  Settings().allocationEnabled = false;
  auto& object = scene.CreateObject("holder");
  auto& script = object.AddComponent<AllocScript>();
  EXPECT_EQ(script.Get<Marker>(true), nullptr);
  auto& marker = object.AddComponent<Marker>();
  EXPECT_EQ(script.Get<Marker>(true), &marker);
  EXPECT_FALSE(script.IsAllocationEnabled());
}

TEST_F(Lookups, AllocCacheNeverHandsOutADestroyedComponent) {
  auto& object = scene.CreateObject("holder");
  auto& script = object.AddComponent<AllocScript>();
  auto& marker = object.AddComponent<Marker>();
  EXPECT_EQ(script.Get<Marker>(), &marker);
  Engine::Destroy(marker);
  runtime.Frame();
  // The remembered pointer now refers to a destroyed component, so the cache has to notice that
  // and look again, which finds nothing.
  EXPECT_EQ(script.Get<Marker>(true), nullptr);
}

TEST_F(Lookups, ComponentCacheDropsDestroyedEntries) {
  auto& object = scene.CreateObject("holder");
  Marker* found = nullptr;
  EXPECT_FALSE(ComponentExtensions::TryGetComponentCached(object, found));
  auto& first = object.AddComponent<Marker>();
  // The failed try before this did not stick: unlike the script cache above, a miss here is looked
  // up again.
  EXPECT_TRUE(ComponentExtensions::TryGetComponentCached(object, found));
  EXPECT_EQ(found, &first);
  Engine::Destroy(first);
  runtime.Frame();
  EXPECT_EQ(ComponentExtensions::GetComponentCached<Marker>(object), nullptr);
  auto& second = object.AddComponent<Marker>();
  EXPECT_EQ(ComponentExtensions::GetComponentCached<Marker>(object), &second);
}

TEST_F(Lookups, UnitHasherFollowsTheScenesEnemies) {
  auto& a = scene.CreateObject("a").AddComponent<Enemy>();
  auto& b = scene.CreateObject("b").AddComponent<Enemy>();
  scene.CreateObject("player").AddComponent<Player>();
  auto* hasher = LazySugar::FindLazy<UnitHasher>();
  ASSERT_NE(hasher, nullptr);
  // The expected order is the order of creation, and the player is not in the list.
  EXPECT_EQ(hasher->Enemies(), (std::vector<Enemy*>{&a, &b}));
  Engine::Destroy(a.GetGameObject());
  EXPECT_EQ(hasher->Enemies(), (std::vector<Enemy*>{&b})); // pending destroy already drops it
  auto& c = scene.CreateObject("c").AddComponent<Enemy>();
  EXPECT_EQ(hasher->Enemies(), (std::vector<Enemy*>{&b})); // not seen before the next refresh
  runtime.Frame();
  EXPECT_EQ(hasher->Enemies(), (std::vector<Enemy*>{&b, &c}));
}

} // namespace
