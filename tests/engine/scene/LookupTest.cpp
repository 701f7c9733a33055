/*
 * Checks every way of finding things in a scene: components on one object, down its children or up
 * its parents, components across the whole scene, and objects by name, by tag or by registered
 * class name. Each test builds a small hierarchy through the fixture, changes it, and compares the
 * pointers found, usually in their exact order. The later tests aim at scene-wide searches that
 * keep lists between calls. There a plain walk over the scene gives the expected answer, and a
 * table of changes checks when the structure version must move. Batches, pending destruction and
 * callbacks that alter the scene are covered as well.
 */
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Engine;

namespace {

class Body : public Component {};
// Derives from Body, so a search for Body must return Wheels too, while a search for Wheel must
// pass over plain Bodies.
class Wheel : public Body {};
class Seat : public Component {};
// An interface that is not a component: searches cross-cast to it.
struct Honks {
  virtual ~Honks() = default;
};
// Honks is a second base beside Component, so only a dynamic cast leads from a Component pointer
// to it.
class Horn : public Component, public Honks {};

// GoogleTest constructs the fixture anew for each test, so no objects carry over from one test to
// another.
struct Lookups : ::testing::Test {
  Runtime runtime{RuntimeSettings{CROPFIRE_DATA_DIR}};
  // Initialised from runtime, so it must stay declared after it.
  Scene& scene = runtime.ActiveScene();

  // Without a parent the object becomes a root. Names need not be unique: several tests make
  // objects that share one.
  GameObject& Make(const std::string& name, GameObject* parent = nullptr) {
    return scene.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
  }
};

TEST_F(Lookups, GetComponentMatchesClassAndBases) {
  GameObject& car = Make("car");
  Wheel& wheel = car.AddComponent<Wheel>();
  Body& body = car.AddComponent<Body>();
  EXPECT_EQ(car.GetComponent<Body>(), &wheel); // first in order, derived counts
  EXPECT_EQ(car.GetComponent<Wheel>(), &wheel);
  EXPECT_EQ(car.GetComponent<Component>(), &wheel);
  EXPECT_EQ(car.GetComponent<Seat>(), nullptr);
  // The exact vectors also fix the order, which is that in which the components were added.
  EXPECT_EQ(car.GetComponents<Body>(), (std::vector<Body*>{&wheel, &body}));
  EXPECT_EQ(car.GetComponents<Wheel>(), (std::vector<Wheel*>{&wheel}));
  Seat* seat = nullptr;
  EXPECT_FALSE(car.TryGetComponent(seat));
  // A disabled component is still found on its object.
  wheel.SetEnabled(false);
  EXPECT_EQ(car.GetComponent<Wheel>(), &wheel);
  // One awaiting destruction is not.
  Destroy(wheel);
  // No frame has run since Destroy, so the wheel is only marked; the search has to skip it and go
  // on to the next Body.
  EXPECT_EQ(car.GetComponent<Body>(), &body);
  // Called on a component, the lookup searches the object that component sits on.
  EXPECT_EQ(body.GetComponent<Wheel>(), nullptr);
}

TEST_F(Lookups, InChildrenIsDepthFirstAndSkipsInactiveUnlessAsked) {
  GameObject& root = Make("root");
  GameObject& a = Make("a", &root);
  GameObject& a1 = Make("a1", &a);
  GameObject& b = Make("b", &root);
  GameObject& hidden = Make("hidden", &root);
  Wheel& deep = a1.AddComponent<Wheel>();
  Body& shallow = b.AddComponent<Body>();
  Body& off = hidden.AddComponent<Body>();
  GameObject& belowHidden = Make("below hidden", &hidden);
  // This object is never switched off itself; it is inactive only through its parent, and the
  // search must treat both kinds alike.
  Body& offBelow = belowHidden.AddComponent<Body>();
  hidden.SetActive(false);

  EXPECT_EQ(root.GetComponentInChildren<Body>(), &deep); // a's subtree comes before b
  // The tree is root with children a, b and hidden, where a holds a1 and hidden holds one more.
  // Depth first gives a1's wheel, then b's body; the two under hidden appear only when inactive
  // objects are asked for.
  EXPECT_EQ(root.GetComponentsInChildren<Body>(), (std::vector<Body*>{&deep, &shallow}));
  EXPECT_EQ(root.GetComponentsInChildren<Body>(true), (std::vector<Body*>{&deep, &shallow, &off, &offBelow}));
  // The starting object gets no exception: being inactive, it hides its own component unless the
  // flag is passed.
  EXPECT_EQ(hidden.GetComponentInChildren<Body>(), nullptr);
  EXPECT_EQ(hidden.GetComponentInChildren<Body>(true), &off);

  // The object itself comes first.
  Body& own = root.AddComponent<Body>();
  // Added last of all, yet found first, because position in the tree decides and not the order of
  // adding.
  EXPECT_EQ(root.GetComponentInChildren<Body>(), &own);
  EXPECT_EQ(a.GetComponentInChildren<Seat>(), nullptr);
  EXPECT_EQ(a.GetComponentInChildren<Wheel>(), &deep);
}

TEST_F(Lookups, InParentWalksUpFromTheObject) {
  GameObject& root = Make("root");
  GameObject& middle = Make("middle", &root);
  GameObject& leaf = Make("leaf", &middle);
  Body& top = root.AddComponent<Body>();
  Wheel& mid = middle.AddComponent<Wheel>();
  // The nearest match wins, and the Wheel on middle counts as a Body, so root's own Body is not
  // reached.
  EXPECT_EQ(leaf.GetComponentInParent<Body>(), &mid);
  EXPECT_EQ(leaf.GetComponentInParent<Wheel>(), &mid);
  EXPECT_EQ(leaf.GetComponentsInParent<Body>(), (std::vector<Body*>{&mid, &top}));
  EXPECT_EQ(middle.GetComponentInParent<Body>(), &mid); // itself first
  EXPECT_EQ(leaf.GetComponentInParent<Seat>(), nullptr);

  // Inactive objects on the way up are skipped, active ones above them still count.
  middle.SetActive(false);
  // Switching middle off makes leaf inactive in the hierarchy too, yet a search that starts at
  // leaf must still climb to root.
  EXPECT_EQ(leaf.GetComponentInParent<Body>(), &top);
  EXPECT_EQ(leaf.GetComponentsInParent<Body>(), (std::vector<Body*>{&top}));
  EXPECT_EQ(leaf.GetComponentInParent<Body>(true), &mid);
  EXPECT_EQ(leaf.GetComponentsInParent<Body>(true), (std::vector<Body*>{&mid, &top}));
}

TEST_F(Lookups, SceneFindsOnlyActiveAndEnabledInCreationOrder) {
  GameObject& first = Make("first");
  GameObject& second = Make("second");
  Body& disabled = first.AddComponent<Body>();
  disabled.SetEnabled(false);
  Wheel& later = second.AddComponent<Wheel>();
  GameObject& sleeping = Make("sleeping");
  sleeping.AddComponent<Body>();
  sleeping.SetActive(false);
  GameObject& underSleeping = Make("under sleeping", &sleeping);
  underSleeping.AddComponent<Body>();
  GameObject& doomed = Make("doomed");
  doomed.AddComponent<Body>();
  Destroy(doomed);
  // Creation order, not hierarchy order: third was made after second but becomes its parent.
  GameObject& third = Make("third");
  Body& thirds = third.AddComponent<Body>();
  // From here a walk down the hierarchy would meet third before second, so the expected order
  // below tells the two orders apart.
  second.GetTransform().SetParent(&third.GetTransform());

  // Left out are the disabled body, the two at or under the sleeping object, and the one on the
  // doomed object. That leaves the wheel on second and the body on third.
  EXPECT_EQ(scene.FindFirst<Body>(), &later);
  EXPECT_EQ(scene.FindAll<Body>(), (std::vector<Body*>{&later, &thirds}));
  EXPECT_EQ(scene.FindFirst<Seat>(), nullptr);

  disabled.SetEnabled(true);
  EXPECT_EQ(scene.FindFirst<Body>(), &disabled);
  sleeping.SetActive(true);
  // The five are those on first, second, sleeping, under sleeping and third. The doomed one stays
  // out, although no frame has removed it yet.
  EXPECT_EQ(scene.FindAll<Body>().size(), 5u);
}

TEST_F(Lookups, ComponentOnInactiveObjectIsFoundOnceItActivates) {
  GameObject& object = Make("late");
  object.SetActive(false);
  Body& body = object.AddComponent<Body>();
  EXPECT_FALSE(body.IsActiveAndEnabled());
  EXPECT_EQ(scene.FindFirst<Body>(), nullptr);
  // A lookup on the object itself ignores whether it is active; only the scene-wide search does
  // not.
  EXPECT_EQ(object.GetComponent<Body>(), &body);
  object.SetActive(true);
  EXPECT_EQ(scene.FindFirst<Body>(), &body);
}

TEST_F(Lookups, ObjectsByNameAndTagSkipInactive) {
  GameObject& a = Make("enemy");
  GameObject& b = Make("enemy");
  GameObject& c = Make("other");
  a.SetTag("Enemy");
  b.SetTag("Enemy");
  c.SetTag("Enemy");
  a.SetActive(false);
  // The first enemy matches by name and tag but is inactive, so both searches must move on to the
  // second.
  EXPECT_EQ(scene.FindObject("enemy"), &b);
  EXPECT_EQ(scene.FindObject("nobody"), nullptr);
  EXPECT_EQ(scene.FindWithTag("Enemy"), &b);
  EXPECT_EQ(scene.FindAllWithTag("Enemy"), (std::vector<GameObject*>{&b, &c}));
  EXPECT_TRUE(c.CompareTag("Enemy"));
  EXPECT_EQ(scene.FindAllWithTag("Untagged").size(), 0u);
}

// The scene's class lists are made on the first search and kept from then on: every change below
// comes after a first search, and each answer must be what a walk over the whole scene finds.
template <typename T> std::vector<T*> WalkAll(const Scene& scene) {
  // Collects matches in object index order and, within an object, in component order. Comparing
  // whole vectors with this result therefore checks order as well as content.
  std::vector<T*> found;
  for (std::size_t i = 0; i < scene.ObjectCount(); ++i) {
    const GameObject& object = scene.ObjectAt(i);
    // A marked object can still hold its index until it is really removed, so the walk has to skip
    // it by hand.
    if (object.IsDestroyPending() || !object.ActiveInHierarchy()) continue;
    for (const auto& component : object.Components())
      if (auto* match = dynamic_cast<T*>(component.get()); match && component->IsActiveAndEnabled())
        found.push_back(match);
  }
  return found;
}

class Adds : public Component {
public:
  // Both may stay empty. The callbacks test before calling, since calling an empty std::function
  // throws.
  std::function<void(Adds&)> onEnable, onDestroy;
  void OnEnable() override {
    if (onEnable) onEnable(*this);
  }
  void OnDestroy() override {
    if (onDestroy) onDestroy(*this);
  }
};

// A parent with two children (the first with a Body) and another root object.
struct Structure {
  Runtime& runtime;
  Scene& scene;
  GameObject& parent;
  GameObject& child;
  GameObject& other;
};

// One row of the table: a change to make and whether it must move the structure version. The
// function is a plain pointer, so its lambda can capture nothing and gets all it works on through
// Structure.
struct StructureChange {
  const char* label;
  bool changes;
  void (*apply)(Structure&);
};

// clang-format off
const StructureChange kStructureChanges[] = {
    {"component added", true, [](Structure& s) { s.child.AddComponent<Seat>(); }},
    {"component disabled", true, [](Structure& s) { s.child.GetComponent<Body>()->SetEnabled(false); }},
    {"parent deactivated", true, [](Structure& s) { s.parent.SetActive(false); }},
    {"reparented", true, [](Structure& s) { s.child.GetTransform().SetParent(&s.other.GetTransform()); }},
    {"moved among siblings", true, [](Structure& s) { s.child.GetTransform().SetSiblingIndex(1); }},
    {"root moved among roots", true, [](Structure& s) { s.other.GetTransform().SetSiblingIndex(0); }},
    {"marked for destruction", true, [](Structure& s) { Destroy(s.child); }},
    {"disabled component destroyed after a delay", true, [](Structure& s) {
       Body& body = *s.child.GetComponent<Body>();
       body.SetEnabled(false);
       Destroy(body, 0.1f);
       // Read after the disabling and the Destroy call, both of which come before the wait, so a
       // later rise can only come from the frames that remove the component.
       const std::uint64_t waiting = s.scene.StructureVersion();
       s.runtime.RunFrames(12);
       // A failed ASSERT returns from this lambda only; the loop over the table still goes on to
       // the next row.
       ASSERT_EQ(s.child.GetComponent<Body>(), nullptr);
       EXPECT_GT(s.scene.StructureVersion(), waiting) << "going changes it, live or not";
     }},
    {"failed batch", true, [](Structure& s) {
       s.scene.BeginBatch();
       // Taken once the batch is open, so nothing done before that point can satisfy the
       // comparison below.
       const std::uint64_t opened = s.scene.StructureVersion();
       s.child.AddComponent<Seat>();
       s.scene.EndBatch(false);
       EXPECT_GT(s.scene.StructureVersion(), opened) << "what the batch added is gone";
     }},
    {"moved", false, [](Structure& s) { s.child.GetTransform().SetLocalPosition({1, 2, 3}); }},
    {"scaled", false, [](Structure& s) { s.child.GetTransform().SetLocalScale({2, 2, 2}); }},
    {"renamed", false, [](Structure& s) { s.child.SetName("renamed"); }},
    {"frames", false, [](Structure& s) { s.runtime.RunFrames(3); }},
};
// clang-format on

TEST_F(Lookups, StructureVersionGoesUpOnEveryChangeOfWhatIsWhere) {
  // All rows share one scene, and objects from earlier rows stay in it, so each row builds its own
  // family and works on that.
  for (const StructureChange& c : kStructureChanges) {
    GameObject& parent = Make("parent");
    GameObject& child = Make("child", &parent);
    Make("sibling", &parent);
    child.AddComponent<Body>();
    Structure structure{runtime, scene, parent, child, Make("other")};
    // Lets work left over from the previous row finish before the version is read. The row that
    // only marks child for destruction, for instance, would otherwise have its removal counted
    // against the next row.
    runtime.Frame();
    const std::uint64_t before = scene.StructureVersion();
    c.apply(structure);
    // The rows marked false matter as much: moving, scaling, renaming or just running frames must
    // leave the version alone.
    EXPECT_EQ(scene.StructureVersion() != before, c.changes) << c.label;
  }
}

TEST_F(Lookups, SearchListsFollowEveryChangeAfterTheFirstSearch) {
  // Compares the scene's answers with a fresh walk for a base class, a derived class and an
  // interface. The step name is attached to any failure.
  const auto agree = [&](const char* step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(scene.FindAll<Body>(), WalkAll<Body>(scene));
    EXPECT_EQ(scene.FindAll<Wheel>(), WalkAll<Wheel>(scene));
    EXPECT_EQ(scene.FindAll<Honks>(), WalkAll<Honks>(scene));
    const auto bodies = WalkAll<Body>(scene);
    EXPECT_EQ(scene.FindFirst<Body>(), bodies.empty() ? nullptr : bodies.front());
  };
  // Searching before anything exists gets the lists made while empty, so everything added later
  // has to reach them through updates.
  agree("empty scene");
  GameObject& old = Make("old");
  Body& oldBody = old.AddComponent<Body>();
  GameObject& young = Make("young");
  Wheel& youngWheel = young.AddComponent<Wheel>();
  Horn& horn = young.AddComponent<Horn>();
  agree("added");
  // A component added to an older object later is found in its object's place, after its
  // object's earlier components.
  Wheel& oldWheel = old.AddComponent<Wheel>();
  agree("added to an older object");
  // The wheel added last stands second, because its object is older than young.
  EXPECT_EQ(scene.FindAll<Body>(), (std::vector<Body*>{&oldBody, &oldWheel, &youngWheel}));
  EXPECT_EQ(scene.FindAll<Honks>(), (std::vector<Honks*>{&horn}));

  oldBody.SetEnabled(false);
  agree("disabled");
  GameObject& child = Make("child", &young);
  Body& childBody = child.AddComponent<Body>();
  young.SetActive(false);
  agree("parent deactivated");
  // The child's body becomes searchable through this move alone; neither the child nor its body is
  // switched on.
  child.GetTransform().SetParent(&old.GetTransform());
  agree("moved out from under the inactive parent");
  young.SetActive(true);
  oldBody.SetEnabled(true);
  agree("enabled again");

  Destroy(oldWheel);
  agree("component awaiting destruction");
  Destroy(young);
  agree("object awaiting destruction");
  EXPECT_EQ(scene.FindAll<Honks>(), std::vector<Honks*>{});
  runtime.Frame();
  agree("destroyed at the end of the frame");
  // The child's body survives the destruction of young because the child was moved under old
  // beforehand.
  EXPECT_EQ(scene.FindAll<Body>(), (std::vector<Body*>{&oldBody, &childBody}));

  // Objects made during a batch are searchable once it commits, and never when it is dropped.
  scene.BeginBatch();
  GameObject& loaded = Make("loaded");
  Wheel& loadedWheel = loaded.AddComponent<Wheel>();
  agree("inside a batch");
  scene.EndBatch(true);
  agree("batch committed");
  EXPECT_EQ(scene.FindAll<Wheel>(), (std::vector<Wheel*>{&loadedWheel}));
  scene.BeginBatch();
  Make("dropped").AddComponent<Wheel>();
  scene.EndBatch(false);
  agree("batch dropped");
}

TEST_F(Lookups, SearchesStaySafeWhenCallbacksChangeTheScene) {
  // A first search with no Adds in the scene, so the one made below must be added to an existing
  // list.
  EXPECT_EQ(scene.FindAll<Adds>(), std::vector<Adds*>{});
  // Enabling one adds another: the search made inside OnEnable already sees the first.
  GameObject& spawner = Make("spawner");
  std::vector<std::size_t> seenInOnEnable;
  Adds& first = spawner.AddComponent<Adds>();
  // Set only after AddComponent, so switching the object off and on is what first runs it, giving
  // exactly one entry in seenInOnEnable.
  first.onEnable = [&](Adds& self) {
    seenInOnEnable.push_back(scene.FindAll<Adds>().size());
    self.GetGameObject().AddComponent<Body>();
  };
  spawner.SetActive(false);
  spawner.SetActive(true);
  EXPECT_EQ(seenInOnEnable, std::vector<std::size_t>{1});
  EXPECT_EQ(scene.FindAll<Body>(), WalkAll<Body>(scene));

  // Destroying what a search returned, while going through the result.
  for (int i = 0; i < 4; ++i) Make("crowd").AddComponent<Wheel>();
  // Destroy only marks here and no frame runs inside the loop, so the pointers not yet visited
  // stay valid. The search after the loop must already find none.
  for (Wheel* wheel : scene.FindAll<Wheel>()) Destroy(wheel->GetGameObject());
  EXPECT_EQ(scene.FindFirst<Wheel>(), nullptr);

  // An object that adopts a new child during its destruction takes it along; the child must not
  // stay searchable after both are freed.
  GameObject& dying = Make("dying");
  Adds& last = dying.AddComponent<Adds>();
  last.onDestroy = [&](Adds& self) {
    GameObject& orphan = Make("adopted", &self.GetGameObject());
    orphan.AddComponent<Wheel>();
  };
  // Brings the Wheel search up to date before the destruction, with the crowd above marked and so
  // not counted.
  EXPECT_EQ(scene.FindAll<Wheel>().size(), 0u);
  Destroy(dying);
  // The destruction happens in this frame, and with it the callback that creates the child under
  // an object already on its way out.
  runtime.Frame();
  EXPECT_EQ(scene.FindAll<Wheel>(), WalkAll<Wheel>(scene));
  EXPECT_EQ(scene.FindAll<Wheel>(), std::vector<Wheel*>{});
  runtime.Frame();
}

// What an Awake of a loaded scene sees: every object of the load that will be live, also those
// made after it, before any of them is enabled; one switched off during the wake is never enabled.
class Looker : public Component {
public:
  std::function<void(Looker&)> onAwake;
  // Null means the enable and disable calls are not recorded.
  std::vector<std::string>* calls = nullptr;
  void Awake() override {
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override {
    if (calls) calls->push_back("enable " + Name());
  }
  void OnDisable() override {
    if (calls) calls->push_back("disable " + Name());
  }
};

TEST_F(Lookups, AwakeOfALoadFindsEveryObjectOfTheLoadBeforeAnyIsEnabled) {
  std::vector<std::string> calls;
  // While the batch is open Awake is held back until EndBatch, which is why the callbacks can
  // still be set after AddComponent.
  scene.BeginBatch();
  Looker& first = Make("first").AddComponent<Looker>();
  GameObject& hidden = Make("hidden");
  hidden.SetActive(false);
  hidden.AddComponent<Seat>();
  Looker& later = Make("later").AddComponent<Looker>();
  Looker& switchedOff = Make("switched off").AddComponent<Looker>();
  for (Looker* looker : {&first, &later, &switchedOff}) looker->calls = &calls;
  std::vector<Looker*> seen;
  first.onAwake = [&](Looker&) {
    // Runs before switchedOff is disabled further down, so that one is still among the objects
    // seen.
    seen = scene.FindAll<Looker>();
    EXPECT_EQ(scene.FindFirst<Seat>(), nullptr) << "an inactive object is not found";
    calls.push_back("awake first");
    switchedOff.SetEnabled(false);
  };
  later.onAwake = [&](Looker&) { calls.push_back("awake later"); };
  scene.EndBatch(true);

  EXPECT_EQ(seen, (std::vector<Looker*>{&first, &later, &switchedOff}));
  // Both awakes come before the first enable. The component switched off during the wake leaves
  // neither an enable nor a disable entry, since it was never enabled.
  EXPECT_EQ(calls, (std::vector<std::string>{"awake first", "awake later", "enable first", "enable later"}));
  EXPECT_EQ(scene.FindAll<Looker>(), (std::vector<Looker*>{&first, &later}));
  switchedOff.SetEnabled(true);
  EXPECT_EQ(calls.back(), "enable switched off");
  EXPECT_EQ(scene.FindAll<Looker>().size(), 3u);
  for (Looker* looker : {&first, &later, &switchedOff}) looker->calls = nullptr; // the scene outlives `calls`
}

} // namespace

namespace {

// A class named in data is searched like FindFirst<T>: the registered class or one derived from
// it, active only; an unknown name finds nothing.
TEST_F(Lookups, FindFirstByRegisteredNameMatchesTheClassAndItsDerivedOnes) {
  // Wheel is not registered at all, yet the search by the name of its base must return it.
  ComponentRegistry::Add<Body>("LookupBody");
  ComponentRegistry::Add<Seat>("LookupSeat");
  GameObject& car = Make("car");
  Wheel& wheel = car.AddComponent<Wheel>();
  EXPECT_EQ(ComponentRegistry::FindFirst(scene, "LookupBody"), &wheel);
  EXPECT_EQ(ComponentRegistry::FindFirst(scene, "LookupSeat"), nullptr);
  EXPECT_EQ(ComponentRegistry::FindFirst(scene, "NoSuchClass"), nullptr);
  car.SetActive(false);
  EXPECT_EQ(ComponentRegistry::FindFirst(scene, "LookupBody"), nullptr) << "inactive objects are not searched";
}

} // namespace
