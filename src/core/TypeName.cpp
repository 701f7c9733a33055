/*
 * Demangles a type's name through the C++ ABI and uses the raw name when that fails.
 */
#include "core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Quarn::Core {

std::string FullTypeName(const std::type_info& type) {
  int status = 0;
  // The buffer comes from malloc, so the deleter must be free.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string ShortTypeName(const std::type_info& type) {
  std::string full = FullTypeName(type);
  // In "Quarn::Core::Enemy" the last "::" is at 11, so the text from 13 on, "Enemy", is returned.
  const auto cut = full.rfind("::");
  return cut == std::string::npos ? full : full.substr(cut + 2);
}

} // namespace Quarn::Core
