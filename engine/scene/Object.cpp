/*
 * Numbers each scene object from a process-wide counter, starting at 1.
 */
#include "engine/scene/Object.h"

namespace Engine {

namespace {
std::uint64_t nextInstanceId = 0;
}

Object::Object() : _instanceId(++nextInstanceId) {}

Object::~Object() = default;

} // namespace Engine
