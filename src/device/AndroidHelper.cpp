/*
 * Answers both device questions from one cached state, filled by whichever is asked first. That
 * state holds either the computed values or the error text to throw again.
 */
#include "device/AndroidHelper.h"

#include "device/AndroidVersion.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

namespace Quarn::Common {

namespace {

struct Computed {
  bool done = false;
  int apiLevel = 0;
  bool isOldDevice = false;
  std::optional<std::string> error;
};

Computed& State() {
  static Computed state;
  return state;
}

const Computed& FirstUse() {
  Computed& state = State();
  if (state.done) {
    if (state.error) throw std::runtime_error(*state.error);
    return state;
  }
  // Set before the read, so a failed attempt counts as done too and later calls rethrow the stored
  // text instead of reading again.
  state.done = true;
  try {
    state.apiLevel = std::clamp(AndroidVersion::SDK_INT(), 1, 100);
    AndroidVersion::Release();
  } catch (const std::exception& error) {
    state.error = std::string("AndroidHelper: ") + error.what();
    std::printf("%s\n", state.error->c_str());
    std::fflush(stdout);
    throw std::runtime_error(*state.error);
  }
  // Uses the limited level: 25 counts as old, 26 does not.
  state.isOldDevice = state.apiLevel < 26;
  return state;
}

} // namespace

int AndroidHelper::ApiLevel() { return FirstUse().apiLevel; }

bool AndroidHelper::IsOldDevice() { return FirstUse().isOldDevice; }

void AndroidHelper::Reset() { State() = Computed{}; }

} // namespace Quarn::Common
