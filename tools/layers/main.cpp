// cropfire_layer_check <manifest> <project root>: prints each include against the module order and
// exits 1 when there is any (2 when the manifest cannot be read).
#include "LayerCheck.h"

#include <iostream>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: cropfire_layer_check <layers.txt> <project root>\n";
    return 2;
  }
  try {
    const auto modules = LayerCheck::ReadManifest(argv[1]);
    const auto violations = LayerCheck::Check(modules, argv[2]);
    for (const auto& violation : violations) std::cerr << violation.message << '\n';
    if (!violations.empty()) {
      std::cerr << violations.size() << " include(s) against the layers\n";
      return 1;
    }
    std::cout << "layers: " << modules.size() << " modules, every include points down\n";
    return 0;
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 2;
  }
}
