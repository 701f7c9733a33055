/*
 * Moves ammunition crates between the ground, the pile on the squad and the gun. Ground pick-ups
 * and upgrade crates both end in PutProjectileInStorage, which pushes the crate's kind on the
 * logical stack and, when the shown-crate rule allows, the crate on the visible one; GetProjectile
 * undoes this from the top. Both change the logical stack before asking the rule, then refresh the
 * gun copy that Start prepared. A win drains only the visible stack.
 */
#include "ammo/Storage.h"

#include "cameras/CameraTools.h"
#include "cameras/CamerasHasher.h"
#include "core/CommonGameplayFacade.h"
#include "persistence/GameProgressionDatabase.h"
#include "utilities/GameplaySugar.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Time.h"
#include "engine/tween/TransformTweens.h"

namespace Quarn::Core {
namespace {
FacadeSlot<Storage> storage;
}

Storage* CommonGameplayFacade::_storage() {
  return storage.GetOr([] { return SceneSearch<Storage>(); });
}

} // namespace Quarn::Core

namespace {

constexpr float HandOutDuration = 0.5f;
constexpr float HandOutRise = 2.0f;
constexpr float MoneyRise = 1.0f;
// Shorter than HandOutDuration, so the crates of a win overlap in the air: 0.5 / 0.04 puts about a
// dozen in motion at once.
constexpr float MoneyStepSeconds = 0.04f;

} // namespace

void Storage::VisitFields(Engine::FieldVisitor& v) {
  GameStateMachineUser::VisitFields(v);
  v.Field("framesSkip", framesSkip);
  v.Field("rowCount", rowCount);
  v.Field("columnCount", columnCount);
  v.Field("cellSize", cellSize);
  v.Field("stackRoot", stackRoot);
  v.Field("lastProjectileRoot", lastProjectileRoot);
  v.Field("fakeProjectileScale", fakeProjectileScale);
  v.Field("pickedUpLayer", pickedUpLayer);
  v.Field("storagePickUpFeedback", storagePickUpFeedback);
  v.Field("emptyFeedback", emptyFeedback);
  v.Field("projectilePickUpFeedback", projectilePickUpFeedback);
  // The checks follow the reads so that they judge the loaded values.
  if (framesSkip < 1) v.Reject("framesSkip", "a frame count of 1 or more");
  if (rowCount < 1) v.Reject("rowCount", "a crate count of 1 or more");
  if (columnCount < 1) v.Reject("columnCount", "a row count of 1 or more");
  if (pickedUpLayer < 0 || pickedUpLayer > 31) v.Reject("pickedUpLayer", "a layer from 0 to 31");
}

void Storage::Awake() {
  Quarn::Core::storage.Set(this);
  projectileOverlap = Engine::Ref<Quarn::Utilities::SexyOverlap>(Get<Quarn::Utilities::SexyOverlap>());
  // Crates in one layer of the pile, 6 x 3 = 18 by default. SlotPosition relies on it, so a later
  // change of rowCount or columnCount needs this product again.
  rowTotal = rowCount * columnCount;
}

void Storage::Start() {
  namespace Facade = Quarn::Core::CommonGameplayFacade;
  const Quarn::Core::GameplaySettings* settings = Facade::_gameData();
  if (Quarn::Cameras::CamerasHasher* hasher = Facade::_camerasHasher()) {
    if (Quarn::Cameras::CameraTools* tools = hasher->GetCameraTools())
      tools->SetRelativeZoom(settings ? settings->cameraZoomRange.x : 0.0f);
  }
  Engine::GameObject* rootObject = lastProjectileRoot.Get();
  // Without settings or a root no copies are made, and FakeProjectileInGun then finds null for
  // every kind.
  if (!settings || !rootObject) return;
  Engine::Transform* root = &rootObject->GetTransform();
  for (const auto& kind : settings->allProjectiles) {
    // Empty entries and kinds that already have a copy are passed over.
    if (!kind || fakeProjectilesInGun.count(kind.Get())) continue;
    Engine::GameObject* copy = Engine::Instantiate(*kind.Get(), root);
    if (!copy) continue;
    // The copy only shows the next shot: no body, no trigger.
    for (Engine::Collider* collider : copy->GetComponentsInChildren<Engine::Collider>(true))
      collider->SetEnabled(false);
    for (Engine::Rigidbody* body : copy->GetComponentsInChildren<Engine::Rigidbody>(true)) body->SetEnabled(false);
    copy->GetTransform().SetLocalScale(glm::vec3(1.0f) * fakeProjectileScale);
    copy->SetActive(false);
    // The key is the template's address, so a stacked kind shows in the gun only if it is the same
    // template object as the one listed in the settings.
    fakeProjectilesInGun.emplace(kind.Get(), Engine::Ref<Engine::GameObject>(*copy));
  }
}

void Storage::Update() {
  if (framesSkip > 0 && Quarn::Utilities::GameplaySugar::IsTimeCountAppropriate(framesSkip)) GrabProjectileFromFloor();
}

// A subscriber must not call this from inside a pass: it would refill _touched while the loop
// walks it.
void Storage::GrabProjectileFromFloor() {
  Quarn::Utilities::SexyOverlap* overlap = projectileOverlap.Get();
  // A paused game (time scale 0: the level-up panel) leaves the crates on the ground.
  if (!overlap || Engine::Time::TimeScale() <= 0) return;
  overlap->Cast();
  if (!overlap->HasTouch()) return;
  // Subscribers may cast the overlap again: walk a copy of this pass's list. A pick-up that pauses
  // the game (a level-up) does not end the pass: every crate it touched is taken.
  _touched.assign(overlap->AllTouched().begin(), overlap->AllTouched().end());
  for (const auto& touched : _touched) {
    Engine::Collider* collider = touched.Get();
    if (!collider) continue;
    ProjectileContainer* crate = collider->GetGameObject().GetComponent<ProjectileContainer>();
    if (!crate || crate->IsStored()) continue;
    // The crate is stored before the event goes out, so subscribers already see the new count and
    // gun copy.
    PutProjectileInStorage(*crate);
    OnPickedProjectile.Invoke();
    DoBuffs();
  }
  _touched.clear();
}

// Fills x first, then z, then y. With the default sizes n = 20 gives column 2, layer 1, row 0, so
// (0.4, 0.8, 0.4); the - 1 centres three rows on z = 0. The fallbacks keep the divisors above
// zero.
glm::vec3 Storage::SlotPosition(int n) const {
  const int perRow = rowCount > 0 ? rowCount : 1;
  const int perLayer = rowTotal > 0 ? rowTotal : perRow;
  return {cellSize.x * static_cast<float>(n % perRow), cellSize.y * static_cast<float>(n / perLayer),
          -cellSize.z * static_cast<float>((n % perLayer) / perRow - 1)};
}

// Judges the count after the caller's push or pop. Going up, the 16th crate is shown, the 17th is
// not and the 18th is; past 40 the next ones shown are the 42nd and 45th.
bool Storage::IsGetVisualProjectile() const {
  const int count = ProjectilesCount();
  if (count <= fullSizedStackCount) return true;
  if (count > halfSizedStackCount) return count % 3 == 0;
  return count % 2 == 0;
}

void Storage::PutProjectileInStorage(ProjectileContainer& crate) {
  crate.TakeOut();
  Engine::Transform& transform = crate.GetTransform();
  Engine::GameObject* pile = stackRoot.Get();
  transform.SetParent(pile ? &pile->GetTransform() : nullptr, true);
  // Taken before the push, so the pile's size is the index this crate will get. A crate that is
  // not shown flies to the same slot but leaves it free for the next.
  const glm::vec3 slot = SlotPosition(static_cast<int>(visualStack.size()));
  stackProjectiles.push_back(crate.projectile.Shared());
  if (IsGetVisualProjectile()) {
    crate.leaveIt = true;
    visualStack.emplace_back(crate);
    crate.GetGameObject().SetLayer(pickedUpLayer);
  }
  if (Quarn::FeedbackPlayer* player = projectilePickUpFeedback.Get()) player->Play(&GetTransform(), slot, &transform);
  SetLastProjectileToGun();
}

ProjectileKind Storage::GetProjectile() {
  ProjectileKind result = nullptr;
  if (!stackProjectiles.empty()) {
    std::shared_ptr<const Engine::ObjectTemplate> kind = std::move(stackProjectiles.back());
    stackProjectiles.pop_back();
    // The empty check is needed because pushes and pops do not always match: 17 crates show 16,
    // yet emptying the store passes the rule at 17 counts, 16 down to 0.
    if (IsGetVisualProjectile() && !visualStack.empty()) {
      Engine::Ref<ProjectileContainer> shown = visualStack.back();
      visualStack.pop_back();
      if (ProjectileContainer* crate = shown.Get()) {
        Engine::Transform& transform = crate->GetTransform();
        // The crate may still be on its pick-up flight, which would fight the new move.
        Engine::KillTweens(transform);
        Engine::DoLocalMove(transform, transform.LocalPosition() + glm::vec3(0, HandOutRise, 0), HandOutDuration);
        // The callback keeps a reference, not a pointer, as the crate may be gone when the tween
        // ends.
        Engine::DoScale(transform, 0.0f, HandOutDuration).OnComplete([shown] {
          if (ProjectileContainer* done = shown.Get()) done->Recycle();
        });
      }
    }
    result = kind.get();
    // The caller gets a plain pointer; this share keeps the template alive until the next hand-out
    // or ClearLastProjectile.
    lastUsedProjectile = std::move(kind);
    if (stackProjectiles.empty()) UndoBuffs();
    SetLastProjectileToGun();
  }
  // Taking the last crate raises this twice, first in UndoBuffs and again here.
  StockRuleMoment.Invoke();
  return result;
}

void Storage::CreateProjectilesUpgrade(const Engine::ObjectTemplate& crateTemplate, int addCount) {
  for (int i = 0; i < addCount; ++i) {
    Engine::GameObject* object =
        Engine::Instantiate(crateTemplate, GetTransform().Position() + glm::vec3(0, 1, 0), glm::quat(1, 0, 0, 0));
    ProjectileContainer* crate = object ? object->GetComponent<ProjectileContainer>() : nullptr;
    if (crate) PutProjectileInStorage(*crate);
  }
}

void Storage::SetLastProjectileToGun() {
  if (Engine::GameObject* root = lastProjectileRoot.Get()) {
    // Hiding comes before the empty check, so an empty store leaves the gun bare.
    for (Engine::Transform* child : root->GetTransform().Children()) child->GetGameObject().SetActive(false);
  }
  if (stackProjectiles.empty()) return;
  if (Engine::GameObject* copy = FakeProjectileInGun(stackProjectiles.back().get())) copy->SetActive(true);
}

Engine::GameObject* Storage::FakeProjectileInGun(ProjectileKind kind) const {
  auto found = fakeProjectilesInGun.find(kind);
  return found == fakeProjectilesInGun.end() ? nullptr : found->second.Get();
}

void Storage::PlayOn(const Engine::Ref<Quarn::FeedbackPlayer>& player) {
  if (Quarn::FeedbackPlayer* live = player.Get()) live->Play(&GetTransform());
}

void Storage::DoBuffs() {
  StockRuleMoment.Invoke();
  PlayOn(storagePickUpFeedback);
}

void Storage::UndoBuffs() {
  StockRuleMoment.Invoke();
  PlayOn(emptyFeedback);
}

void Storage::OnGameWin() { StartRoutine(TurnToMoney()); }

// The pile is checked again after each wait, so a crate handed out meanwhile earns nothing.
// stackProjectiles is untouched and ProjectilesCount keeps its value.
Engine::Routine Storage::TurnToMoney() {
  while (!visualStack.empty()) {
    Engine::Ref<ProjectileContainer> shown = visualStack.back();
    visualStack.pop_back();
    if (ProjectileContainer* crate = shown.Get()) {
      Engine::Transform& transform = crate->GetTransform();
      Engine::DoMove(transform, transform.Position() + glm::vec3(0, MoneyRise, 0), HandOutDuration);
      Engine::DoScale(transform, 0.0f, HandOutDuration);
    }
    // Paid per entry taken off the pile, even if its crate no longer exists.
    if (Quarn::Databases::GameProgressionDatabase* db = Quarn::Core::CommonGameplayFacade::_db())
      db->AddMoney(MoneyPerShownCrate);
    co_await Engine::WaitSeconds{MoneyStepSeconds};
  }
}
