/*
 * Publishes the state of a scene full of behaviours as figures in the run report. Two routes lead
 * there: events are counted through listeners that Start attaches, and the rest is sampled in
 * LateUpdate straight from the components and their transforms. Both build their keys from object
 * names, so two objects with the same name and the same fact share one key. FactorSweep feeds one
 * of the sampled behaviours by setting its factor in Update, and BehaviourLabel moves a UI
 * rectangle after an object; neither touches the tally's state.
 */
#include "demos/BehavioursSandbox.h"

#include "behaviours/ChildSwitchers.h"
#include "behaviours/DragByMouseOnSurface.h"
#include "behaviours/EventCallers.h"
#include "behaviours/Lifetimer.h"
#include "behaviours/Movers.h"
#include "behaviours/RandomAppliers.h"
#include "behaviours/TransformHook.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RunReport.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiScreen.h"

#include <cmath>

using namespace Quarn::Gameplay;

namespace {

// Keeps two decimals, with halves going away from zero: 0.125 becomes 12.5, rounds to 13 and
// returns 0.13.
double Rounded(float value) { return std::round(static_cast<double>(value) * 100.0) / 100.0; }

void SetPosition(const std::string& name, const glm::vec3& p) {
  Engine::RunReport::Set(name + ".x", Rounded(p.x));
  Engine::RunReport::Set(name + ".y", Rounded(p.y));
  Engine::RunReport::Set(name + ".z", Rounded(p.z));
}

int ActiveChildren(const Engine::Transform& transform) {
  int active = 0;
  // The bool adds 0 or 1. Direct children are counted, not their descendants.
  for (const Engine::Transform* child : transform.Children()) active += child->GetGameObject().ActiveSelf();
  return active;
}

// The index of the first active child, or -1.
int FirstActiveChild(const Engine::Transform& transform) {
  for (std::size_t i = 0; i < transform.ChildCount(); ++i)
    if (transform.Child(i)->GetGameObject().ActiveSelf()) return static_cast<int>(i);
  return -1;
}

} // namespace

void BehaviourLabel::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_target", _target);
  v.Field("_offset", _offset);
}

// Works in LateUpdate so that the label follows where the target ended up after this frame's
// Update calls. If the target, the main camera or the rectangle is missing, the label stays where
// it was.
void BehaviourLabel::LateUpdate() {
  const Engine::GameObject* target = _target.Get();
  const Engine::Camera* camera = Engine::Camera::Main(GetScene());
  auto* rect = Get<Engine::RectTransform>();
  if (!target || !camera || !rect) return;
  const glm::vec3 viewport = camera->WorldToViewportPoint(target->GetTransform().Position() + _offset);
  // Viewport coordinates are fractions of the screen, so they are scaled by its size: 0.5 on a
  // screen 1280 wide gives 640. The vec2 conversion drops the depth.
  rect->SetScreenPivot(glm::vec2(viewport) * glm::vec2(Engine::UiScreen::Size()));
}

void FactorSweep::VisitFields(Engine::FieldVisitor& v) { v.Field("_period", _period); }

void FactorSweep::Update() {
  // The remainder after dividing by 1 is the position within the current period: with a period of
  // 4, time 5 gives 1.25 and so a factor of 0.25.
  if (auto* switcher = Get<FactorObjectSwitcher>())
    switcher->factor = static_cast<float>(std::fmod(Engine::Time::Now() / _period, 1.0));
}

void BehavioursTally::VisitFields(Engine::FieldVisitor& v) { v.Field("_mortals", _mortals); }

// The key is set to 0 first, so an event that never fires is still reported. The listener copies
// the key because callers pass a temporary string, and the subscription is stored in the component
// instead of being dropped on return.
void BehavioursTally::Count(Engine::EventList& events, const std::string& key) {
  Engine::RunReport::Set(key, 0.0);
  _subscriptions.push_back(events.AddListener([key] { Engine::RunReport::Add(key, 1.0); }));
}

void BehavioursTally::Start() {
  for (auto* caller : Finds<DoActionOnKeyDown>()) Count(caller->action, caller->Name() + ".calls");
  for (auto* caller : Finds<DoActionOnTap>()) Count(caller->action, caller->Name() + ".calls");
  for (auto* caller : Finds<DoActionOnStart>()) Count(caller->action, caller->Name() + ".calls");
  for (auto* caller : Finds<DoActionOnPlayerEnter>()) Count(caller->_action, caller->Name() + ".calls");
  // The key is built while the object still exists, since its name cannot be read once it is gone.
  // References that are already null here are left out of the report.
  for (const auto& mortal : _mortals)
    if (Engine::GameObject* object = mortal.Get()) _mortalNames.push_back({object->Name() + ".alive", mortal});
}

// Values are overwritten on every call, so the report ends up with the last frame's state. A
// behaviour that is no longer found is not written again and its key keeps the last value.
void BehavioursTally::LateUpdate() {
  using Engine::RunReport;
  for (auto* mover : Finds<AxisMover>()) SetPosition(mover->Name(), mover->GetTransform().Position());
  for (auto* rotator : Finds<Rotator>()) {
    const glm::vec3 angles = rotator->GetTransform().EulerAngles();
    // Summing the three angles gives one figure whichever axis is turning: (0, 90, 0) and (90, 0,
    // 0) both report 90.
    RunReport::Set(rotator->Name() + ".angle", Rounded(angles.x + angles.y + angles.z));
  }
  for (auto* hook : Finds<TransformHook>()) {
    SetPosition(hook->Name(), hook->GetTransform().Position());
    // Lag is the distance between where the hook belongs, the target plus the initial offset, and
    // where it is. Target (3, 0, 0) with offset (0, 1, 0) and the hook at (2, 1, 0) gives 1; a
    // hook that has caught up gives 0.
    if (const Engine::GameObject* target = hook->target.Get())
      RunReport::Set(hook->Name() + ".lag",
                     Rounded(glm::length(target->GetTransform().Position() + hook->_initialSwift -
                                         hook->GetTransform().Position())));
  }
  for (auto* enter : Finds<DoActionOnPlayerEnter>())
    RunReport::Set(enter->Name() + ".entries", static_cast<double>(enter->_playerEntersCount));
  for (auto* activity : Finds<SetActivityOnPlayerEnter>())
    if (const Engine::GameObject* target = activity->_target.Get())
      RunReport::Set(activity->Name() + ".targetActive", target->ActiveSelf() ? 1.0 : 0.0);
  for (auto* freezer : Finds<TransformFreezer>()) SetPosition(freezer->Name(), freezer->GetTransform().Position());
  for (auto* ignorer : Finds<RotationIgnorer>()) {
    SetPosition(ignorer->Name(), ignorer->GetTransform().Position());
    RunReport::Set(ignorer->Name() + ".angle", Rounded(ignorer->GetTransform().EulerAngles().y));
  }
  for (auto* face : Finds<FaceToCamera>())
    if (const Engine::Camera* camera = face->_mainCamera.Get()) {
      // With unit vectors the dot product is the cosine of the angle between them: 1 when looking
      // straight at the camera, 0 when side-on, -1 when turned away.
      const glm::vec3 toCamera = glm::normalize(camera->GetTransform().Position() - face->GetTransform().Position());
      RunReport::Set(face->Name() + ".facing", Rounded(glm::dot(face->GetTransform().Forward(), toCamera)));
    }
  for (auto* loose : Finds<SetNullParentOnStart>())
    RunReport::Set(loose->Name() + ".hasParent", loose->GetTransform().Parent() ? 1.0 : 0.0);
  for (auto* scale : Finds<RandomScaleApplier>())
    RunReport::Set(scale->Name() + ".scale", Rounded(scale->GetTransform().LocalScale().x));
  for (auto* swift : Finds<RandomSwiftApplier>()) SetPosition(swift->Name(), swift->GetTransform().Position());
  for (auto* turn : Finds<RandomRotationApplier>())
    RunReport::Set(turn->Name() + ".angle", Rounded(turn->GetTransform().EulerAngles().y));
  for (auto* forces : Finds<RandomForcesApplier>()) SetPosition(forces->Name(), forces->GetTransform().Position());
  for (auto* material : Finds<RandomMaterialApplier>())
    if (const auto* renderer = material->Get<Engine::MeshRenderer>())
      RunReport::Set(material->Name() + ".red", Rounded(renderer->material.baseColor.r));
  // The two figures complement each other: the count shows how many children are on, the index
  // which one comes first, with -1 for none.
  for (auto* children : Finds<RandomChildrenSwitcher>()) {
    RunReport::Set(children->Name() + ".active", static_cast<double>(ActiveChildren(children->GetTransform())));
    RunReport::Set(children->Name() + ".chosen", static_cast<double>(FirstActiveChild(children->GetTransform())));
  }
  for (auto* blast : Finds<ExplosionForceApplier>())
    RunReport::Set(blast->Name() + ".pushed", static_cast<double>(blast->LastPushed()));
  for (auto* factor : Finds<FactorObjectSwitcher>())
    RunReport::Set(factor->Name() + ".shown", static_cast<double>(FirstActiveChild(factor->GetTransform())));
  for (auto* siblings : Finds<NumericSiblingActivator>())
    RunReport::Set(siblings->Name() + ".active", static_cast<double>(ActiveChildren(siblings->GetTransform())));
  for (auto* handler : Finds<ChildNumericRigidbodyHandler>()) {
    int released = 0;
    // A body counts as released once it is not kinematic. Destroyed bodies are skipped, so the
    // figure can fall again: of 5 bodies with 2 still kinematic it is 3, and 2 after a released
    // one is destroyed.
    for (const auto& body : handler->_children)
      if (const Engine::Rigidbody* live = body.Get()) released += !live->IsKinematic();
    RunReport::Set(handler->Name() + ".released", static_cast<double>(released));
  }
  // Reads the start colour in the emitter's settings, not the colour of particles already in
  // flight.
  for (auto* particles : Finds<GetMaterialOfParticleSystemFromParent>())
    if (auto* system = particles->Get<Engine::ParticleSystem>())
      RunReport::Set(particles->Name() + ".red", Rounded(system->Emitter().Settings().startColor.r));
  for (auto* fade : Finds<FadeoutLifetimer>())
    if (const auto* graphic = fade->Get<Engine::UiGraphic>())
      RunReport::Set(fade->Name() + ".alpha", Rounded(graphic->Alpha()));
  for (auto* drag : Finds<DragByMouseOnSurface>()) {
    SetPosition(drag->Name(), drag->GetTransform().Position());
    RunReport::Set(drag->Name() + ".dragging", drag->IsDragging ? 1.0 : 0.0);
  }
  // Uses the keys saved in Start, so an object that has gone is reported as 0 instead of vanishing
  // from the update.
  for (const Watched& mortal : _mortalNames) RunReport::Set(mortal.key, mortal.object.Get() ? 1.0 : 0.0);
}

void RegisterBehavioursSandboxTypes() {
  using Engine::ComponentRegistry;
  ComponentRegistry::Add<BehaviourLabel>("BehaviourLabel");
  ComponentRegistry::Add<FactorSweep>("FactorSweep");
  ComponentRegistry::Add<BehavioursTally>("BehavioursTally");
}
