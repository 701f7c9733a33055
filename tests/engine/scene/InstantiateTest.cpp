/*
 * Checks that Instantiate makes a live copy of an object tree, either from a template or from an
 * object already in a scene. References inside the copied tree must lead to the copy, references
 * to the outside must stay as they are, and Awake and OnEnable must have run by the time the call
 * returns. A copy that cannot be made returns null, logs one error and adds nothing to the scene.
 * The shared fixtures supply the turret with its barrel, the scene with a component using many
 * field kinds, and the logs in which the order of calls is checked.
 */
#include "support/EveryFieldScene.h"
#include "support/TurretTemplate.h"

#include "engine/scene/Instantiate.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

using namespace Engine;
using namespace TestSupport;
using Strings = std::vector<std::string>;

namespace {

// Tolerance for poses that go through parent transforms or Euler angles, where rounding can defeat
// an exact comparison.
constexpr float kEps = 1e-4f;

using InstantiateTest = TurretTest;

TEST_F(InstantiateTest, InstantiateBuildsTreeAtPoseWithOwnReferences) {
  const ObjectTemplate& turret = Turret();
  // The template is built once, in a scene of its own: nothing of it is awoken or left behind.
  EXPECT_TRUE(LifeProbe::Log().entries.empty());
  // Asking for the template must not add anything to the active scene.
  EXPECT_EQ(data.Active().ObjectCount(), 0u);

  GameObject& parent = data.Active().CreateObject("base");
  parent.GetTransform().SetPosition({100, 0, 0});
  const glm::quat facingX = Transform::EulerToQuat({0, 90, 0});
  GameObject* a = Instantiate(turret, glm::vec3(1, 0, 0), facingX, &parent.GetTransform());
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetTransform().Parent(), &parent.GetTransform());
  // The pose is in world space even with a parent: base stands at x = 100, yet the turret's
  // Position reads x = 1.
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a->GetTransform().Position(), glm::vec3(1, 0, 0), kEps)));
  // Turning 90 degrees about Y points Forward along +X.
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a->GetTransform().Forward(), glm::vec3(1, 0, 0), kEps)));
  // The barrel ends one unit above the turret: its offset runs along the axis of the turn, so the
  // turn leaves it unchanged.
  EXPECT_TRUE(glm::all(glm::epsilonEqual(Barrel(*a).GetTransform().Position(), glm::vec3(1, 1, 0), kEps)));
  // The base, the turret and its barrel.
  EXPECT_EQ(data.Active().ObjectCount(), 3u);
  ExpectSelfContained(*a);

  // Awake and OnEnable at once, in tree order; Start on the next frame.
  EXPECT_EQ(LifeProbe::Log().entries, (Strings{"turret.Awake", "barrel.Awake", "turret.OnEnable", "barrel.OnEnable"}));
  LifeProbe::Log().entries.clear();
  data.runtime.Frame();
  EXPECT_EQ(LifeProbe::Log().entries, (Strings{"turret.Start", "barrel.Start"}));
}

TEST_F(InstantiateTest, TwoInstancesAreIndependent) {
  const ObjectTemplate& turret = Turret();
  GameObject* a = Instantiate(turret);
  GameObject* b = Instantiate(turret);
  ASSERT_TRUE(a && b);
  ASSERT_NE(a, b);
  ExpectSelfContained(*a);
  ExpectSelfContained(*b);

  // Firing a's barrel takes 5 points from a's Health, 30 to 25, and none from b's, so each
  // instance's event calls its own turret.
  Barrel(*a).GetComponent<Pointer>()->onFire.Invoke();
  EXPECT_EQ(a->GetComponent<Health>()->points, 25);
  EXPECT_EQ(b->GetComponent<Health>()->points, 30);

  // If b held any reference into a, it would be lost with this destruction; b is therefore checked
  // and fired again after the frame.
  Destroy(*a);
  data.runtime.Frame();
  EXPECT_EQ(data.Active().ObjectCount(), 2u);
  ExpectSelfContained(*b);
  Barrel(*b).GetComponent<Pointer>()->onFire.Invoke();
  EXPECT_EQ(b->GetComponent<Health>()->points, 25);

  // Instances copy the template, never an instance changed since.
  GameObject* c = Instantiate(turret);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetComponent<Health>()->points, 30);
}

TEST_F(InstantiateTest, InstantiateDuringUpdateStartsNextFrame) {
  const ObjectTemplate& turret = Turret();
  Recorder& spawner = data.Active().CreateObject("spawner").AddComponent<Recorder>(log, "spawner");
  GameObject* spawned = nullptr;
  spawner.onUpdate = [&](Recorder&) {
    // Update runs in both frames below, but only the first may spawn.
    if (spawned) return;
    spawned = Instantiate(turret);
    // Logged after Instantiate returns, so its place in the list proves that Awake and OnEnable
    // ran inside the call.
    LifeProbe::Log().Add("spawned");
  };
  data.runtime.Frame();
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(LifeProbe::Log().entries,
            (Strings{"turret.Awake", "barrel.Awake", "turret.OnEnable", "barrel.OnEnable", "spawned"}));
  data.runtime.Frame();
  // The turret was made during an Update, so its Start calls wait for the following frame.
  EXPECT_EQ(LifeProbe::Log().Only({"Start"}), (Strings{"turret.Start", "barrel.Start"}));
}

TEST_F(InstantiateTest, CopyOfLiveObjectRemapsInsideAndKeepsOutsideReferences) {
  const ObjectTemplate& turret = Turret();
  GameObject* original = Instantiate(turret, glm::vec3(3, 0, 0), glm::quat(1, 0, 0, 0));
  ASSERT_NE(original, nullptr);
  GameObject& outside = data.Active().CreateObject("outside");
  Health& outsideHealth = outside.AddComponent<Health>();
  Pointer& barrelPointer = *Barrel(*original).GetComponent<Pointer>();
  // Points a reference out of the tree, while the barrel's first onFire call still leads to the
  // turret inside it. The copy has to treat the two differently.
  barrelPointer.health = Ref<Health>(&outsideHealth);
  ASSERT_TRUE(barrelPointer.onFire.AddPersistentCall(outside, "Health.Hurt", {1}).Ok());
  // Described fields changed at run time are copied, not the template's values.
  original->GetComponent<Health>()->points = 12;
  original->GetComponent<LifeProbe>()->label = "copy";
  Barrel(*original).GetComponent<LifeProbe>()->label = "copy barrel";
  // Drops the calls made for the original, so the log below holds those of the copy alone.
  LifeProbe::Log().entries.clear();

  GameObject* copy = Instantiate(*original);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, original);
  EXPECT_EQ(copy->Name(), "turret");
  EXPECT_TRUE(glm::all(glm::epsilonEqual(copy->GetTransform().Position(), glm::vec3(3, 0, 0), kEps)));
  EXPECT_EQ(copy->GetComponent<Health>()->points, 12);
  ExpectSelfContained(*copy);
  Pointer& copiedBarrel = *Barrel(*copy).GetComponent<Pointer>();
  EXPECT_EQ(copiedBarrel.health.Get(), &outsideHealth);
  ASSERT_EQ(copiedBarrel.onFire.PersistentCalls().size(), 2u);
  EXPECT_EQ(copiedBarrel.onFire.PersistentCalls()[1].targetObject.Get(), &outside);
  // The entries carry the labels set on the original, so the fields must have been copied before
  // Awake was called.
  EXPECT_EQ(LifeProbe::Log().entries,
            (Strings{"copy.Awake", "copy barrel.Awake", "copy.OnEnable", "copy barrel.OnEnable"}));

  copiedBarrel.onFire.Invoke();
  // The first call takes 5 from the copy, 12 to 7, and leaves the original at 12. The second takes
  // 1 from the outside Health.
  EXPECT_EQ(copy->GetComponent<Health>()->points, 7);
  EXPECT_EQ(original->GetComponent<Health>()->points, 12);
  EXPECT_EQ(outsideHealth.points, 9);
}

TEST_F(InstantiateTest, CopySkipsChildrenAwaitingDestructionAndStillRemaps) {
  GameObject& root = data.Active().CreateObject("root");
  // Stands before kept among the children, so kept is child 1 in the original but child 0 in the
  // copy. Remapping by position would go wrong here.
  GameObject& doomed = data.Active().CreateObject("doomed", &root.GetTransform());
  GameObject& kept = data.Active().CreateObject("kept", &root.GetTransform());
  kept.AddComponent<Health>();
  Pointer& pointer = root.AddComponent<Pointer>();
  pointer.target = Ref<GameObject>(&kept);
  pointer.health = Ref<Health>(kept.GetComponent<Health>());
  Destroy(doomed);

  GameObject* copy = Instantiate(root);
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->GetTransform().ChildCount(), 1u);
  GameObject& copiedKept = copy->GetTransform().Child(0)->GetGameObject();
  EXPECT_EQ(copiedKept.Name(), "kept");
  // Both the object reference and the component reference must lead to the copied child.
  EXPECT_EQ(copy->GetComponent<Pointer>()->target.Get(), &copiedKept);
  EXPECT_EQ(copy->GetComponent<Pointer>()->health.Get(), copiedKept.GetComponent<Health>());
}

TEST_F(InstantiateTest, CopyOfUnregisteredComponentFailsWithMessage) {
  GameObject& root = data.Active().CreateObject("root");
  // Recorder is not in the component registry, which is what makes this copy impossible.
  root.AddComponent<Recorder>(log, "r");
  Log::Capture capture;
  EXPECT_EQ(Instantiate(root), nullptr);
  ASSERT_EQ(capture.Errors().size(), 1u);
  EXPECT_NE(capture.Errors()[0].find("Instantiate: copy of 'root': cannot copy a component of unregistered class"),
            std::string::npos)
      << capture.Errors()[0];
  // Only root itself: no half-made copy stays behind.
  EXPECT_EQ(data.Active().ObjectCount(), 1u);
}

TEST_F(InstantiateTest, CopyKeepsFlagsPosesAndSiblingOrder) {
  Layers::ResetNames();
  GameObject& root = data.Active().CreateObject("root");
  root.SetTag("Crate");
  root.SetLayer(4);
  root.GetTransform().SetLocalScale({2, 3, 4});
  for (const char* name : {"first", "second", "third"}) data.Active().CreateObject(name, &root.GetTransform());
  GameObject& second = root.GetTransform().Child(1)->GetGameObject();
  // The child's active flag and layer differ from the root's, so a copy that passed the root's
  // values down would be noticed.
  second.SetActive(false);
  second.SetLayer(7);
  second.GetTransform().SetLocalPosition({0, 5, 0});
  second.GetTransform().SetLocalRotation(Transform::EulerToQuat({0, 45, 0}));
  Health& disabled = second.AddComponent<Health>();
  disabled.SetEnabled(false);
  // Moved last among its siblings after creation: the copy follows the order, not the creation.
  root.GetTransform().Child(0)->SetSiblingIndex(2);

  // The copy is placed under the very object it is made from, so the original gains a child during
  // the call.
  GameObject* copy = Instantiate(root, &root.GetTransform());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetTransform().Parent(), &root.GetTransform());
  EXPECT_EQ(copy->Tag(), "Crate");
  EXPECT_EQ(copy->Layer(), 4);
  EXPECT_EQ(copy->GetTransform().LocalScale(), glm::vec3(2, 3, 4));
  // Parented inside its own original, the copy holds what the original held before it.
  ASSERT_EQ(copy->GetTransform().ChildCount(), 3u);
  std::vector<std::string> names;
  for (Transform* child : copy->GetTransform().Children()) names.push_back(child->GetGameObject().Name());
  // Moving first to index 2 turned first, second, third into second, third, first, and so second
  // is child 0 of the copy below.
  EXPECT_EQ(names, (Strings{"second", "third", "first"}));
  GameObject& copiedSecond = copy->GetTransform().Child(0)->GetGameObject();
  EXPECT_FALSE(copiedSecond.ActiveSelf());
  EXPECT_EQ(copiedSecond.Layer(), 7);
  EXPECT_EQ(copiedSecond.GetTransform().LocalPosition(), glm::vec3(0, 5, 0));
  EXPECT_TRUE(glm::all(glm::epsilonEqual(copiedSecond.GetTransform().LocalEulerAngles(), glm::vec3(0, 45, 0), kEps)));
  ASSERT_NE(copiedSecond.GetComponent<Health>(), nullptr);
  EXPECT_FALSE(copiedSecond.GetComponent<Health>()->IsEnabled());
}

// Fields visited through a local of VisitFields (a value shown in another form) and fields that
// depend on state that is not a field.
class Facing : public Component {
public:
  // Serves reading and writing alike. The visitor sees the rotation as degrees in a local, and the
  // assignment after the visit carries a written value back; without it a copy would keep the
  // identity rotation.
  void VisitFields(FieldVisitor& v) override {
    glm::vec3 degrees = Transform::QuatToEuler(rotation);
    v.Field("_degrees", degrees);
    rotation = Transform::EulerToQuat(degrees);
    if (extended) v.Field("_extra", extra);
  }
  glm::quat rotation{1, 0, 0, 0};
  // Decides whether _extra is visited, yet is not visited itself, so a new copy always starts with
  // it false.
  bool extended = false; // not a field
  int extra = 0;
};

TEST_F(InstantiateTest, CopiesFieldsVisitedThroughLocalsAndRefusesFieldListsThatDiffer) {
  // Copying refuses unregistered classes, so this has to come before the first Instantiate.
  ComponentRegistry::Add<Facing>("Facing");
  GameObject& original = data.Active().CreateObject("facing");
  Facing& facing = original.AddComponent<Facing>();
  facing.rotation = Transform::EulerToQuat({0, 30, 0});
  GameObject* copy = Instantiate(original);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(glm::all(
      glm::epsilonEqual(Transform::QuatToEuler(copy->GetComponent<Facing>()->rotation), glm::vec3(0, 30, 0), kEps)));

  // The original now lists _degrees and _extra while a new copy lists only _degrees, and the copy
  // must be refused.
  facing.extended = true;
  const std::size_t before = data.Active().ObjectCount();
  Log::Capture capture;
  EXPECT_EQ(Instantiate(original), nullptr);
  EXPECT_EQ(capture.Errors(), (Strings{"Instantiate: copy of 'facing': 'facing' Facing._extra: expected the fields "
                                       "of the original, found a different list"}));
  EXPECT_EQ(data.Active().ObjectCount(), before);
}

TEST_F(InstantiateTest, FailedCopyLeavesSceneAsItWas) {
  // A pending destroy elsewhere in the scene must survive a failed copy untouched.
  GameObject& doomed = data.Active().CreateObject("doomed");
  doomed.AddComponent<Recorder>(log, "doomed");
  GameObject& parent = data.Active().CreateObject("parent");
  data.runtime.Frame();
  Destroy(doomed);
  // Empties the log after the mark, so any call made on doomed during the failed copy would show
  // up.
  log.entries.clear();

  // The root's reference names a component awaiting destruction: the copy has no such component,
  // which is found once the objects of the copy have been made.
  GameObject& root = data.Active().CreateObject("x");
  GameObject& child = data.Active().CreateObject("y", &root.GetTransform());
  Health& going = child.AddComponent<Health>();
  root.AddComponent<Pointer>().health = Ref<Health>(&going);
  Destroy(going);
  Log::Capture capture;
  EXPECT_EQ(Instantiate(root, &parent.GetTransform()), nullptr);
  EXPECT_EQ(capture.Errors(), (Strings{"Instantiate: copy of 'x': 'x' Pointer._health: expected an object with a "
                                       "Health, found 'y' without one"}));
  EXPECT_EQ(parent.GetTransform().ChildCount(), 0u);
  // doomed, parent, x and y: nothing of the copy is left, and doomed has not been freed early.
  EXPECT_EQ(data.Active().ObjectCount(), 4u);
  EXPECT_TRUE(log.entries.empty());

  // Now the marked object goes in the normal way, with each of its calls made once, leaving
  // parent, x and y.
  data.runtime.Frame();
  EXPECT_EQ(log.Only({"OnDisable", "OnDestroy"}), (Strings{"doomed.OnDisable", "doomed.OnDestroy"}));
  EXPECT_EQ(data.Active().ObjectCount(), 3u);
}

using CopyEveryFieldTest = EveryFieldTest;

TEST_F(CopyEveryFieldTest, CopyOfLiveObjectKeepsEveryFieldAndOutsideReferences) {
  Probe& probe = Load();
  Scene& scene = data.Active();
  GameObject& other = *scene.FindObject("other");
  Health& armoured = *scene.FindFirst<Health>();

  GameObject* copy = Instantiate(probe.GetGameObject(), glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0));
  ASSERT_NE(copy, nullptr);
  Probe* copied = copy->GetComponent<Probe>();
  ASSERT_NE(copied, nullptr);
  ASSERT_NE(copied, &probe);
  // Objects outside the copied tree are still the same objects.
  ExpectEveryField(*copied, other, armoured);
  EXPECT_EQ(copied->stats.Get(), probe.stats.Get());
  EXPECT_EQ(copy->Tag(), "Player");
  EXPECT_EQ(copy->Layer(), 8);
  // The given position replaces the original's, while the other values are carried over.
  EXPECT_EQ(copy->GetTransform().Position(), glm::vec3(5, 0, 0));

  // Fires the copy's event, whose calls act on the objects outside the copied tree: armoured ends
  // at 17 points and other is switched off.
  copied->onHit.Invoke();
  EXPECT_EQ(armoured.points, 17);
  EXPECT_FALSE(other.ActiveSelf());
}

} // namespace
