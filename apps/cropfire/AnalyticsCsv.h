#pragma once
// The analytics table of a save as CSV: one header line, then one line per event, oldest first.
// Columns: id,time,name,status,progression,score,event,value,device. The last six come from the
// event's fields (empty when the event has no such field); `time` is the stored clock in seconds.
// Values holding a comma, a quote or a line break are quoted, quotes doubled.

#include "engine/storage/AnalyticsLog.h"

#include <string>
#include <vector>

namespace Cropfire {

std::string AnalyticsCsv(const std::vector<Engine::AnalyticsEvent>& events);

} // namespace Cropfire
