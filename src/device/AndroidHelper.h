#pragma once
// AndroidHelper: the phone's API level and whether the phone counts as old, computed once on first
// use from AndroidVersion's source: ApiLevel = SDK_INT limited to 1...100, IsOldDevice = ApiLevel
// < 26, and the handle on the version class is let go afterwards. When the level cannot be read
// (off the phone, always) the first use writes the error to standard output once and throws it
// (std::runtime_error); every later use throws the same error again without writing it, the way a
// type whose start-up failed stays failed. Main thread only.

#include "core/SmartScript.h"

namespace Quarn::Common {

class AndroidHelper : public Core::SmartScript {
public:
  static constexpr int DefaultAndroidApiLevel = 31; // kept for callers; no computation uses it

  static int ApiLevel();
  static bool IsOldDevice();

  // Forgets what the first use computed or the error it met (tests, after a new source).
  static void Reset();
};

} // namespace Quarn::Common
