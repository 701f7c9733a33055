/*
 * Maps layer names to numbers and masks through one table of 32 names shared by the whole program.
 * Names builds it on first use, with layer 0 named. Lookups that fail give an empty name, -1 or no
 * mask bit.
 */
#include "engine/scene/Layers.h"

#include <cassert>

namespace Engine {

namespace {
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> initial;
    initial[0] = "Default";
    return initial;
  }();
  return names;
}
} // namespace

void Layers::SetName(int layer, std::string name) {
  assert(layer >= 0 && layer < 32 && "Layers::SetName: layers are 0..31");
  if (layer >= 0 && layer < 32) Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

const std::string& Layers::NameOf(int layer) {
  static const std::string none;
  if (layer < 0 || layer >= 32) return none;
  return Names()[static_cast<std::size_t>(layer)];
}

int Layers::IndexOf(std::string_view name) {
  // Unnamed layers are empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < 32; ++i)
    if (Names()[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

LayerMask Layers::MaskOf(std::initializer_list<std::string_view> names) {
  LayerMask mask;
  // Unknown names add no bit; names on layers 0 and 3 set 1 | 8 = 9.
  for (std::string_view name : names)
    if (int index = IndexOf(name); index >= 0) mask.value |= 1u << index;
  return mask;
}

void Layers::ResetNames() {
  for (auto& name : Names()) name.clear();
  Names()[0] = "Default";
}

} // namespace Engine
