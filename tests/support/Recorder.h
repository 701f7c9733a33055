#pragma once
// A component that writes every life-cycle call it gets into a shared log, so a test can assert
// a whole order of events: "A.Awake", "B.OnEnable", "A.Update", ...

#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace TestSupport {

class CallLog {
public:
  void Add(std::string entry) { entries.push_back(std::move(entry)); }
  // Only the entries that end with one of the given calls (".Update", ".Start"), in order.
  std::vector<std::string> Only(std::initializer_list<const char*> calls) const;
  std::vector<std::string> entries;
};

class Recorder : public Engine::Component {
public:
  Recorder() = default;
  Recorder(CallLog& log, std::string label, int order = 0) : log(&log), label(std::move(label)), order(order) {}

  int ExecutionOrder() const override { return order; }
  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void FixedUpdate() override { Record("FixedUpdate"); }
  void Update() override {
    Record("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Record("LateUpdate"); }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }

  CallLog* log = nullptr;
  std::string label;
  int order = 0;
  std::function<void(Recorder&)> onUpdate;

private:
  void Record(const char* call) {
    if (log) log->Add(label + "." + call);
  }
};

} // namespace TestSupport
