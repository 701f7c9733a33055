/*
 * Demangles a type's name and cuts the namespaces in front of it; if demangling fails, the raw
 * name is returned.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Engine {

std::string TypeName(std::type_index type) {
  int status = 0;
  // __cxa_demangle allocates the text with malloc, hence std::free as the deleter.
  const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                         std::free);
  if (status != 0 || !demangled) return type.name();
  std::string name = demangled.get();
  // Namespaces go; template arguments keep theirs.
  const std::size_t last = name.rfind("::", name.find('<'));
  // The search went backwards from the first '<', so "A::Open<B::C>" becomes "Open<B::C>".
  return last == std::string::npos ? name : name.substr(last + 2);
}

} // namespace Engine
