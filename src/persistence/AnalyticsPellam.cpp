/*
 * Turns a level's start, win and loss into rows of the analytics table. Start has to run first,
 * since it fixes the level number the later rows reuse. The senders build the fields and pass them
 * to Append, which adds the device and the time and writes the row.
 */
#include "persistence/AnalyticsPellam.h"

#include "persistence/GameProgressionDatabase.h"
#include "persistence/SaveStores.h"

#include "core/CommonGameplayFacade.h"

#include "engine/core/Log.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Time.h"
#include "engine/storage/AnalyticsLog.h"

#include <nlohmann/json.hpp>

#include <chrono>

namespace Quarn {

namespace {

// Every row names the device it was played on.
void Append(std::string_view name, nlohmann::json fields) {
  // With no store open the row is dropped, not queued for later.
  if (!Databases::SaveStores::IsOpen()) return;
  fields["device"] = Engine::DeviceInfo::Current().Describe();
  // Wall-clock seconds with their fraction, unlike the durations, which are in game time.
  const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  Databases::SaveStores::Report(Databases::SaveStores::Database().Analytics().Append(name, fields.dump(), now));
}

} // namespace

void AnalyticsPellam::VisitFields(Engine::FieldVisitor& v) {
  v.Field("_logging", _logging);
  v.Field("_appName", _appName);
  v.Field("_companyName", _companyName);
  v.Field("_bundleId", _bundleId);
  v.Field("_bundleVersion", _bundleVersion);
}

std::string AnalyticsPellam::ProgressionName() const { return "Level " + std::to_string(_levelNumber); }

void AnalyticsPellam::Start() {
  // Holds a moment, not an elapsed time; SendDuration subtracts it when there is no state machine.
  _timeSinceStart = static_cast<float>(Engine::Time::Now());
  int passed = 0;
  // Without a database the count stays 0, so the level is reported as 1.
  if (Databases::GameProgressionDatabase* db = Core::CommonGameplayFacade::_db()) passed = db->PassedLevels.Value();
  _levelNumber = passed + 1;
  Engine::Log::Info("Start. Level " + std::to_string(_levelNumber));
  SendProgression("start");
}

void AnalyticsPellam::OnGameWin() {
  Engine::Log::Info("OnGameWin. Level " + std::to_string(_levelNumber));
  SendProgression("complete");
  SendDuration();
}

void AnalyticsPellam::OnGameLose() {
  SendProgression("fail");
  SendDuration();
}

void AnalyticsPellam::SendProgression(std::string_view status) {
  Append(ProgressionEvent, {{"status", status}, {"progression", ProgressionName()}, {"score", 0}});
}

void AnalyticsPellam::SendDuration() {
  // The level's clock: the time the level ran, from the start menu's continue on; the menu
  // before it (and any pause) is not play.
  const Core::GameStateMachine* machine = Core::CommonGameplayFacade::_stateMachine();
  // The fallback counts from Start, menu included: started at 12, ended at 72, it gives 60.
  const float duration =
      machine ? static_cast<float>(machine->PlaySeconds()) : static_cast<float>(Engine::Time::Now()) - _timeSinceStart;
  // The level is part of the event name, so level 3 writes "Levels:Duration:3".
  Append(DesignEvent, {{"event", "Levels:Duration:" + std::to_string(_levelNumber)}, {"value", duration}});
}

} // namespace Quarn
