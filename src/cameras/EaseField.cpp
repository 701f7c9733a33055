/*
 * Exposes an Ease to data as a named enum field, converting it to an int for the visitor and back.
 */
#include "cameras/EaseField.h"

#include <string>
#include <vector>

namespace Quarn::Cameras {

void VisitEase(Engine::FieldVisitor& v, const char* name, Engine::Ease& ease) {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> result;
    // Custom serves as the end of the loop, so the named eases must fill the values from 0 to just
    // below it.
    for (int i = 0; i < static_cast<int>(Engine::Ease::Custom); ++i)
      result.emplace_back(Engine::EaseName(static_cast<Engine::Ease>(i)));
    return result;
  }();
  // The entries are built from c_str pointers into names, which is static and const so that those
  // pointers stay valid.
  static const std::vector<Engine::EnumEntry> entries = [] {
    std::vector<Engine::EnumEntry> result;
    for (std::size_t i = 0; i < names.size(); ++i) result.push_back({static_cast<int>(i), names[i].c_str()});
    return result;
  }();
  int raw = static_cast<int>(ease);
  v.Enum(name, raw, entries);
  ease = static_cast<Engine::Ease>(raw);
}

} // namespace Quarn::Cameras
