/*
 * Checks how physics settings are read from JSON: the shipped file, an empty object that leaves
 * defaults, a table of malformed inputs with their messages, and an install that meets a broken
 * file. Errors come back in the result, headed by the file's path, and are compared as whole
 * strings.
 */
#include "engine/physics/PhysicsSettings.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "support/TempDir.h"

using namespace Engine;

TEST(PhysicsSettings, ShippedFileNamesTheGameLayersAndIgnoresPairsBothWays) {
  auto settings = PhysicsSettings::Load(CROPFIRE_DATA_DIR "/settings/PhysicsSettings.json");
  ASSERT_TRUE(settings.Ok()) << settings.Error();
  for (const char* name :
       {"Default", "IgnoreRaycast", "Ground", "Player", "Enemy", "Projectile", "Container", "Pickable", "Field"}) {
    EXPECT_GE(settings->LayerIndex(name), 0) << name;
  }
  int player = settings->LayerIndex("Player");
  int ground = settings->LayerIndex("Ground");
  int projectile = settings->LayerIndex("Projectile");
  int enemy = settings->LayerIndex("Enemy");
  EXPECT_TRUE(settings->LayersCollide(player, ground));
  EXPECT_TRUE(settings->LayersCollide(projectile, enemy));
  EXPECT_FALSE(settings->LayersCollide(player, player));
  EXPECT_FALSE(settings->LayersCollide(projectile, player));
  EXPECT_FALSE(settings->LayersCollide(player, projectile));
  // Bit n of a layer's mask stands for colliding with layer n, so shifting by the projectile index
  // leaves its bit lowest; it has to agree with LayersCollide.
  EXPECT_EQ((settings->CollisionMask(player) >> projectile) & 1u, 0u);
  EXPECT_TRUE(settings->queriesHitTriggers);
  EXPECT_EQ(settings->MaskOf({"Player", "Enemy"}).value, (1u << player) | (1u << enemy));
}

TEST(PhysicsSettings, MissingFieldsKeepDefaults) {
  auto settings = PhysicsSettings::Parse("{}", "PhysicsSettings.json");
  ASSERT_TRUE(settings.Ok());
  EXPECT_EQ(settings->LayerName(0), "Default");
  // Layer pairs collide unless a file lists them as ignored, even for indices the file never
  // names.
  EXPECT_TRUE(settings->LayersCollide(3, 17));
  EXPECT_FLOAT_EQ(settings->gravity.y, -9.81f);
}

TEST(PhysicsSettings, BadFilesNameThePathAndWhatWasFound) {
  struct Case {
    const char* json;
    const char* message;
  };
  // The text after the file name is the path to the offending value, with array positions counted
  // from 0: a repeated "A" is reported at /_layers/1, the second use. Numbers have two limits:
  // 2e309 does not fit a double, while -1e39 fits one but not a float. The first message includes
  // the JSON parser's own wording, so it depends on that library.
  const Case cases[] = {
      {"{",
       "PhysicsSettings.json: not valid JSON: parse error at line 1, column 2: syntax error while parsing object key - "
       "unexpected end of input; expected string literal"},
      {R"({"_gravity": [0, -9.81, 0], "_gravty": [0, 0, 0]})", "PhysicsSettings.json: /_gravty: unknown field"},
      {R"({"_gravity": [0, 2e309, 0]})",
       "PhysicsSettings.json: /_gravity/1: expected a number of at most 1.8e308 in size, found 2e309"},
      {R"({"_gravity": [0, -1e39, 0]})",
       "PhysicsSettings.json: /_gravity/1: expected a number of at most 3.4e38 in size, found -1e+39"},
      {"[]", "PhysicsSettings.json: /: expected an object, found array"},
      {R"({"_layers": "Default"})",
       "PhysicsSettings.json: /_layers: expected an array of layer names, found \"Default\""},
      {R"({"_layers": ["Default", 3]})", "PhysicsSettings.json: /_layers/1: expected a layer name, found number"},
      {R"({"_layers": ["A", "A"]})", "PhysicsSettings.json: /_layers/1: expected a name not used before, found \"A\""},
      {R"({"_layers": ["A", "B"], "_ignoredCollisions": [["A", "C"]]})",
       "PhysicsSettings.json: /_ignoredCollisions/0/1: expected a layer name from /_layers, found \"C\""},
      {R"({"_ignoredCollisions": [["Default"]]})",
       "PhysicsSettings.json: /_ignoredCollisions/0: expected a pair of layer names, found array"},
      {R"({"_queriesHitTriggers": 1})",
       "PhysicsSettings.json: /_queriesHitTriggers: expected true or false, found number"},
      {R"({"_gravity": [0, -9]})", "PhysicsSettings.json: /_gravity: expected three numbers, found array"},
  };
  for (const Case& c : cases) {
    auto settings = PhysicsSettings::Parse(c.json, "PhysicsSettings.json");
    ASSERT_FALSE(settings.Ok()) << c.json;
    EXPECT_EQ(settings.Error(), c.message) << c.json;
  }
  auto missing = PhysicsSettings::Load("/nonexistent/PhysicsSettings.json");
  EXPECT_EQ(missing.Error(), "/nonexistent/PhysicsSettings.json: cannot open the file");
}

TEST(PhysicsSettings, UnknownLayerInAMaskIsLoggedAndSkipped) {
  // Has to exist before MaskOf is called, or the logged line would be missed.
  Log::Capture capture;
  PhysicsSettings settings;
  // The known name still counts: bit 0, for Default, is the only one set.
  EXPECT_EQ(settings.MaskOf({"Default", "Nope"}), LayerMask::Of(0));
  EXPECT_TRUE(capture.Contains("no layer named \"Nope\""));
}

TEST(PhysicsSettings, ABrokenFileFailsTheInstallAndAddsNoPhysics) {
  TestSupport::TempDir data;
  data.Write("settings/PhysicsSettings.json", R"({"_layers": ["Default", "Ground"], "_gravity": [0, 1e39, 0]})");
  Runtime runtime{RuntimeSettings{data.Path()}};
  // Made after the runtime, so only lines logged from here on count against the install.
  Log::Capture capture;
  auto installed = Physics::Install(runtime);
  ASSERT_FALSE(installed.Ok());
  EXPECT_EQ(installed.Error(), (data / "settings/PhysicsSettings.json").string() +
                                   ": /_gravity/1: expected a number of at most 3.4e38 in size, found 1e+39");
  EXPECT_TRUE(capture.Lines().empty()) << "the caller reports the error, once";
  // A failed install must leave no system behind on the runtime.
  EXPECT_EQ(runtime.FindSystem<System>(), nullptr);
}
