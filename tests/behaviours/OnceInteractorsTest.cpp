// Once-only interactors driven by real trigger and collision contacts.

#include "behaviours/OnceMultiObjectInteractor.h"
#include "behaviours/OnceObjectInteractor.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Quarn::Gameplay::InteractionType;

// Drops balls onto a fixed post and records which ones its interactor reacts to, through real
// physics contacts instead of direct calls. The fixture builds the post from a solid box, a
// trigger box or both, and adds the interactor under test; each test then drops balls, runs enough
// frames for them to arrive and compares the recorded names. This empty component is what the
// keyed interactors look for, so a ball with or without it tells the two cases apart.
class Key : public Engine::Component {};

// The contact kind is a template argument, so one class covers trigger, collision and both.
template <InteractionType Type> class KeyInteractor : public Quarn::Gameplay::OnceObjectInteractor<Key> {
public:
  std::vector<std::string> calls;
  std::string refuse;
  Interaction InteractionType() const override { return Type; }

protected:
  // Turns away just the object whose name equals refuse, so a test must set that name before the
  // ball arrives.
  bool CanInteract(Engine::GameObject& other) override { return other.Name() != refuse; }
  void OnInteract(Key& key) override { calls.push_back(key.GetGameObject().Name()); }
};

class AnyInteractor : public Quarn::Gameplay::OnceMultiObjectInteractor {
public:
  std::vector<std::string> calls;

protected:
  void OnInteract(Engine::GameObject& target) override { calls.push_back(target.Name()); }
};

class InteractorFixture : public ::testing::Test {
protected:
  InteractorFixture() { Engine::Physics::Install(runtime); }

  // A static box 2 wide at the origin, solid and with a trigger shell around it.
  template <typename T> T& Post(bool trigger, bool solid) {
    Engine::GameObject& object = scene().CreateObject("Post");
    if (solid) object.AddComponent<Engine::BoxCollider>().SetSize({2, 2, 2});
    if (trigger) {
      // The shell is the post itself, so contacts of both boxes reach the same interactor. The
      // trigger reaches 2 from the centre and the solid box 1, so a falling ball meets the trigger
      // first.
      Engine::GameObject& shell = object;
      auto& box = shell.AddComponent<Engine::BoxCollider>();
      box.SetSize({4, 4, 4});
      box.SetIsTrigger(true);
    }
    return object.AddComponent<T>();
  }
  // A falling ball dropped from above the post.
  Engine::GameObject& Ball(const std::string& name, bool key, float x = 0.0f) {
    Engine::GameObject& object = scene().CreateObject(name);
    // With radius 0.4 the ball's underside starts at 4.1, clear of the trigger's top at 2, so
    // contact begins only by falling.
    object.GetTransform().SetPosition({x, 4.5f, 0});
    object.AddComponent<Engine::SphereCollider>().SetRadius(0.4f);
    object.AddComponent<Engine::Rigidbody>();
    if (key) object.AddComponent<Key>();
    return object;
  }
  Engine::Scene& scene() { return runtime.ActiveScene(); }
  Engine::Runtime runtime{Engine::RuntimeSettings{CROPFIRE_DATA_DIR}};
};

TEST_F(InteractorFixture, BothKindsReactOnceToAnObjectThatEntersAndThenCollides) {
  auto& post = Post<KeyInteractor<InteractionType::Both>>(true, true);
  Ball("Runner", true);
  runtime.RunFrames(120); // falls through the trigger shell onto the solid box and rests
  EXPECT_EQ(post.calls, std::vector<std::string>{"Runner"});
  EXPECT_TRUE(post.isObjectInside);
  // Half a unit aside still lies over the post, so only the earlier reaction keeps this ball out
  // of the list.
  Ball("Second", true, 0.5f);
  runtime.RunFrames(120);
  EXPECT_EQ(post.calls, std::vector<std::string>{"Runner"});
}

TEST_F(InteractorFixture, EachKindListensOnlyToItsContacts) {
  // Trigger only: a post with a solid box only never reacts; Collision only: a trigger never counts.
  auto& triggerOnSolid = Post<KeyInteractor<InteractionType::Trigger>>(false, true);
  Ball("A", true);
  runtime.RunFrames(120);
  EXPECT_TRUE(triggerOnSolid.calls.empty());
  // The posts share the origin, so each is switched off before the next one is built.
  triggerOnSolid.GetGameObject().SetActive(false);

  auto& collisionOnTrigger = Post<KeyInteractor<InteractionType::Collision>>(true, false);
  Ball("B", true);
  runtime.RunFrames(120);
  EXPECT_TRUE(collisionOnTrigger.calls.empty());
  collisionOnTrigger.GetGameObject().SetActive(false);

  auto& collision = Post<KeyInteractor<InteractionType::Collision>>(false, true);
  Ball("C", true);
  runtime.RunFrames(120);
  EXPECT_EQ(collision.calls, std::vector<std::string>{"C"});
}

TEST_F(InteractorFixture, ObjectsWithoutTheComponentOrRefusedLeaveItWaiting) {
  auto& post = Post<KeyInteractor<InteractionType::Trigger>>(true, false);
  post.refuse = "Refused";
  // The two balls fall 2 apart, too far to touch each other, yet both pass through the 4 wide
  // trigger.
  Ball("NoKey", false, -1.0f);
  Ball("Refused", true, 1.0f);
  runtime.RunFrames(60);
  EXPECT_TRUE(post.calls.empty());
  // A refused contact must not mark the interactor as used, or the qualifying ball below would be
  // ignored.
  EXPECT_FALSE(post.isObjectInside);
  Ball("Qualifies", true);
  runtime.RunFrames(60);
  EXPECT_EQ(post.calls, std::vector<std::string>{"Qualifies"});
}

TEST_F(InteractorFixture, MultiObjectInteractorTakesTheFirstObjectOfAnyKind) {
  auto& post = Post<AnyInteractor>(true, false);
  // This ball has no Key and is still accepted, since this interactor asks for no component.
  Ball("First", false, -1.0f);
  runtime.RunFrames(60);
  Ball("Later", true, 1.0f);
  runtime.RunFrames(60);
  EXPECT_EQ(post.calls, std::vector<std::string>{"First"});
}

TEST_F(InteractorFixture, ValidationMakesAKinematicBodyDynamicWithFrozenPosition) {
  Engine::GameObject& object = scene().CreateObject("Finish");
  scene().BeginBatch();
  // The body is already kinematic when the interactor joins it, which is the state the validation
  // has to correct.
  object.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
  object.AddComponent<AnyInteractor>();
  scene().EndBatch(true);
  auto* body = object.GetComponent<Engine::Rigidbody>();
  EXPECT_FALSE(body->IsKinematic());
  EXPECT_EQ(body->Constraints().position, glm::bvec3(true));
}

} // namespace
