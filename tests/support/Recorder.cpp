/*
 * Filters a log by suffix: the dot is part of the match, so "Update" keeps "A.Update" but not
 * "A.FixedUpdate", and an entry matching two calls is added once.
 */
#include "support/Recorder.h"

namespace TestSupport {

std::vector<std::string> CallLog::Only(std::initializer_list<const char*> calls) const {
  std::vector<std::string> result;
  for (const std::string& entry : entries) {
    for (const char* call : calls) {
      const std::string suffix = std::string(".") + call;
      if (entry.size() >= suffix.size() && entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) == 0) {
        result.push_back(entry);
        break;
      }
    }
  }
  return result;
}

} // namespace TestSupport
