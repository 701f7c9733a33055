// The layer check over a small fixture tree: includes down and within a module pass, an include
// up or sideways is reported with file, line and direction, and a broken manifest is an error.
#include "LayerCheck.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// low <- mid <- high, and side beside mid (links low only); low's spelling is a prefix of lowish's;
// low adapts a library whose headers are SDL*.h and epoxy/*.
constexpr const char* kManifest = "# module order\n"
                                  "engine_low folders=engine/low spellings=engine/low deps= libheaders=SDL,epoxy/\n"
                                  "engine_lowish folders=engine/lowish spellings=engine/lowish deps=engine_low\n"
                                  "mid folders=src/mid spellings=mid deps=engine_low\n"
                                  "side folders=src/side spellings=side deps=engine_low\n"
                                  "high folders=src/high,src/high2 spellings=high,high2 deps=mid\n";

// Checks the tree against the manifest in its own root folder. An exception from ReadManifest is
// not caught here, so a broken fixture manifest fails the test that uses it.
std::vector<std::string> Messages(const TestSupport::TempDir& dir) {
  std::vector<std::string> messages;
  for (const auto& violation : LayerCheck::Check(LayerCheck::ReadManifest(dir / "layers.txt"), dir.Path()))
    messages.push_back(violation.message);
  return messages;
}

TEST(LayerCheck, IncludesDownAndWithinAModulePass) {
  TestSupport::TempDir dir("layer-check");
  dir.Write("layers.txt", kManifest);
  // glm matches no spelling and no library header of the manifest, so it is ignored; SDL.h is
  // allowed because engine_low itself lists SDL in libheaders.
  dir.Write("engine/low/A.h", "#pragma once\n#include \"engine/low/B.h\"\n#include <glm/glm.hpp>\n#include <SDL.h>\n");
  dir.Write("src/mid/M.cpp", "#include \"mid/M.h\"\n#include \"engine/low/A.h\"\n#include <vector>\n");
  // high declares only mid, yet may include engine/low, which it reaches through mid. high2 is a
  // second folder of the same module.
  dir.Write("src/high/H.cpp", "#include \"high2/H2.h\"\n  #  include \"mid/M.h\"\n#include \"engine/low/A.h\"\n");
  // side is not linked by high, so this line would be reported if comments were read as includes.
  dir.Write("src/high2/H2.h", "// #include \"side/S.h\" is not an include\n#pragma once\n");
  EXPECT_TRUE(Messages(dir).empty());
}

TEST(LayerCheck, ReportsEachIncludeAgainstTheOrderWithFileLineAndDirection) {
  TestSupport::TempDir dir("layer-check");
  dir.Write("layers.txt", kManifest);
  dir.Write("engine/low/A.h", "#pragma once\n\n#include \"mid/M.h\"\n");
  // Angle brackets are checked like quotes, and a file in a subfolder belongs to the module of the
  // folder above it.
  dir.Write("engine/low/deep/B.cpp", "#include <high/H.h>\n");
  // If folders were compared by bare prefix, this file would count as engine_low and its SDL
  // include would pass unreported.
  dir.Write("engine/lowish/L.h", "#include \"engine/low/A.h\"\n#include <SDL_events.h>\n");
  // Two different refusals: engine_lowish stands before mid in the manifest but is missing from
  // its deps, while side stands after mid and so counts as above it.
  dir.Write("src/mid/M.cpp", "#include \"engine/lowish/L.h\"\n#include \"side/S.h\"\n#include <epoxy/gl.h>\n");
  const std::vector<std::string> expected = {
      "engine/low/A.h:3: engine_low includes \"mid/M.h\" of mid, against the direction: mid is above engine_low",
      "engine/low/deep/B.cpp:1: engine_low includes \"high/H.h\" of high, against the direction: high is above "
      "engine_low",
      "engine/lowish/L.h:2: engine_lowish includes \"SDL_events.h\", a header of a library only engine_low may "
      "include",
      "src/mid/M.cpp:1: mid includes \"engine/lowish/L.h\" of engine_lowish, mid does not link engine_lowish",
      "src/mid/M.cpp:2: mid includes \"side/S.h\" of side, against the direction: side is above mid",
      "src/mid/M.cpp:3: mid includes \"epoxy/gl.h\", a header of a library only engine_low may include",
  };
  // Compares the whole list, so the order of files and lines counts and an extra violation fails
  // too.
  EXPECT_EQ(Messages(dir), expected);
}

TEST(LayerCheck, ABrokenManifestIsAnErrorNamingTheLine) {
  // In the first case b is declared, but only on the line after a, which shows that a dependency
  // must come earlier in the manifest.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a folders=x deps=b\nb folders=y\n", "layers.txt:1: a links b, which is not declared before it"},
      {"a folders=x\nb folders=y links\n", "layers.txt:2: expected key=value, found links"},
      {"a colour=red\n", "layers.txt:1: expected folders, spellings, deps or libheaders, found colour"},
  };
  for (const auto& [manifest, message] : cases) {
    TestSupport::TempDir dir("layer-check");
    dir.Write("layers.txt", manifest);
    try {
      LayerCheck::ReadManifest(dir / "layers.txt");
      // Reached only when ReadManifest returned normally, which is the failure here.
      ADD_FAILURE() << "accepted: " << manifest;
    } catch (const std::runtime_error& error) {
      const std::string what = error.what();
      // A substring search, since the exception may put other text, such as a folder path, around
      // the expected message.
      EXPECT_NE(what.find(message), std::string::npos) << what;
    }
  }
}

} // namespace
