/*
 * Feeds deliberately faulty JSON to the scene loader and the build settings reader and compares
 * the whole error text, not just the fact of failure. Most faults are rows of a table: each row's
 * text becomes scenes/bad.json, is loaded over a good scene that is already running, and must
 * leave that scene untouched. Separate tests cover a scene file that does not exist, a load
 * requested during play, and the scene list read at start-up. Types must be registered and files
 * written before the load that uses them, and logs are cleared or captured just before the step
 * under test.
 */
#include "engine/platform/Platform.h"
#include "support/DataFixtures.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace TestSupport;

namespace {

// Wraps one object with one Probe component whose extra fields are `fields`.
std::string ProbeScene(const std::string& fields) {
  // `fields` is pasted in unescaped after a comma, so it must be one or more complete JSON members
  // without a comma at either end. `"_count": 2.5` gives `{"class": "Probe", "_count": 2.5}`,
  // which sits at /objects/0/components/0. The object gets a name but no id, so rows that need an
  // object with an id spell out the whole scene.
  return R"({"objects": [{"name": "p", "components": [{"class": "Probe", )" + fields + "}]}]}";
}

// One row of the table: a faulty scene and the complete message that loading it must give.
struct BrokenCase {
  // Becomes the last part of the test's name, so it must be unique in the table and use only
  // characters GoogleTest accepts there.
  const char* name;
  // Written to disk exactly as it stands, so it may be invalid JSON or have something other than
  // an object at its root.
  std::string scene;
  // "<dir>" stands for the data folder.
  std::string error;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// BrokenCase. Without it a failing row would be printed as the raw bytes of the struct instead of
// its name.
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

// Works on its own copy of the text and replaces every placeholder, since a message can hold
// several: BadTemplatePath names both the scene and the template inside the folder.
std::string Expand(std::string text, const std::string& dir) {
  // Each search starts again from the front, so the loop ends only if `dir` does not itself
  // contain the placeholder. The 5 is the length of "<dir>" and must change with it.
  for (std::size_t at; (at = text.find("<dir>")) != std::string::npos;) text.replace(at, 5, dir);
  return text;
}

// Start of the message for a fault in the component that ProbeScene writes; rows add the field
// name and the rest. It must be defined above kCases, because both are built at start-up in the
// order they appear and the rows read this string.
const std::string kField = "<dir>/scenes/bad.json: /objects/0/components/0/";

// Each row is meant to fail for one reason, and the path points at the innermost faulty value: in
// `[1, "y", 3]` that is `_axis/1`. Number rows probe different limits: 3000000000 is past the
// 32-bit maximum of 2147483647, 1e39 fits a double but not a float, and 2e309 does not fit a
// double. The last kind is reported as spelled in the file (`-3e400`), while numbers that fit a
// double are printed afresh, so 1e39 reads `1e+39` and 3e9 reads `3000000000.0`.
const BrokenCase kCases[] = {
    {"BoolGivenNumber", ProbeScene(R"("_flag": 1)"), kField + "_flag: expected true or false, found 1"},
    {"IntGivenText", ProbeScene(R"("_count": "three")"), kField + "_count: expected a whole number, found \"three\""},
    {"IntGivenFraction", ProbeScene(R"("_count": 2.5)"), kField + "_count: expected a whole number, found 2.5"},
    {"IntTooLarge", ProbeScene(R"("_count": 3000000000)"),
     kField + "_count: expected a whole number that fits 32 bits, found 3000000000"},
    {"IntPastSigned64Bits", ProbeScene(R"("_count": 18446744073709551615)"),
     kField + "_count: expected a whole number that fits 32 bits, found 18446744073709551615"},
    {"IntTooSmall", ProbeScene(R"("_count": -3000000000)"),
     kField + "_count: expected a whole number that fits 32 bits, found -3000000000"},
    {"FloatGivenText", ProbeScene(R"("_speed": "fast")"), kField + "_speed: expected a number, found \"fast\""},
    {"FloatGivenBool", ProbeScene(R"("_speed": true)"), kField + "_speed: expected a number, found true"},
    {"StringGivenNumber", ProbeScene(R"("_label": 3)"), kField + "_label: expected a text, found 3"},
    {"Vec3TooShort", ProbeScene(R"("_axis": [1, 2])"),
     kField + "_axis: expected a list of 3 numbers, found a list of 2"},
    {"Vec3GivenText", ProbeScene(R"("_axis": "up")"), kField + "_axis: expected a list of 3 numbers, found \"up\""},
    {"Vec3ItemGivenText", ProbeScene(R"("_axis": [1, "y", 3])"), kField + "_axis/1: expected a number, found \"y\""},
    {"ColourGivenName", ProbeScene(R"("_tint": "red")"),
     kField + "_tint: expected a colour [r, g, b, a] in 0..1 or \"#RRGGBB\" / \"#RRGGBBAA\", found \"red\""},
    {"ColourBadHexDigit", ProbeScene(R"("_tint": "#12345G")"),
     kField + "_tint: expected a colour [r, g, b, a] in 0..1 or \"#RRGGBB\" / \"#RRGGBBAA\", found \"#12345G\""},
    {"ColourSignedHex", ProbeScene(R"("_tint": "#-1-1-1")"),
     kField + "_tint: expected a colour [r, g, b, a] in 0..1 or \"#RRGGBB\" / \"#RRGGBBAA\", found \"#-1-1-1\""},
    {"ColourTwoNumbers", ProbeScene(R"("_tint": [1, 0])"),
     kField + "_tint: expected a colour [r, g, b, a] in 0..1 or \"#RRGGBB\" / \"#RRGGBBAA\", found a list of 2"},
    {"EnumUnknownName", ProbeScene(R"("_mode": "Flee")"),
     kField + "_mode: expected one of Idle, Patrol, Chase, found \"Flee\""},
    {"EnumGivenNumber", ProbeScene(R"("_mode": 1)"), kField + "_mode: expected one of Idle, Patrol, Chase, found 1"},
    {"CurveGivenNumber", ProbeScene(R"("_curve": 3)"),
     kField + "_curve: expected a list of keys [time, value] or [time, value, inTangent, outTangent], found 3"},
    {"CurveKeyOfThree", ProbeScene(R"("_curve": [[0, 0], [1, 1, 0]])"),
     kField + "_curve/1: expected a key [time, value] or [time, value, inTangent, outTangent], found a list of 3"},
    {"LayerMaskGivenText", ProbeScene(R"("_mask": "Enemy")"),
     kField + "_mask: expected a layer mask (a number or a list of layer names), found \"Enemy\""},
    {"LayerMaskUnknownName", ProbeScene(R"("_mask": ["Default", "Nowhere"])"),
     kField + "_mask/1: expected the name of a layer, found \"Nowhere\""},
    {"ListGivenNumber", ProbeScene(R"("_ids": 4)"), kField + "_ids: expected a list, found 4"},
    {"ListItemWrongType", ProbeScene(R"("_ids": [1, 2, "x"])"),
     kField + "_ids/2: expected a whole number, found \"x\""},
    {"ArrayWrongLength", ProbeScene(R"("_slots": [1, 2])"), kField + "_slots: expected a list of 3, found a list of 2"},
    {"RecordInListUnknownField", ProbeScene(R"("_path": [{"at": [0, 0, 0]}, {"wiat": 1}])"),
     kField + "_path/1/wiat: unknown field"},
    {"NestedRecordWrongType", ProbeScene(R"("_inner": {"weights": [1, true]})"),
     kField + "_inner/weights/1: expected a number, found true"},
    {"UnknownComponentField", ProbeScene(R"("_sped": 3)"), kField + "_sped: unknown field"},
    {"EnabledGivenText", ProbeScene(R"("enabled": "yes")"), kField + "enabled: expected true or false, found \"yes\""},
    {"UnknownObjectKey", R"({"objects": [{"name": "a"}, {"name": "b", "postion": [0, 0, 0]}]})",
     "<dir>/scenes/bad.json: /objects/1/postion: unknown field"},
    {"UnknownSceneKey", R"({"objects": [], "lights": []})", "<dir>/scenes/bad.json: /lights: unknown field"},
    {"ObjectNameGivenNumber", R"({"objects": [{"name": 7}]})",
     "<dir>/scenes/bad.json: /objects/0/name: expected a text, found 7"},
    {"ObjectPositionWrongType", R"({"objects": [{"position": [0, 0]}]})",
     "<dir>/scenes/bad.json: /objects/0/position: expected a list of 3 numbers, found a list of 2"},
    {"ObjectLayerUnknownName", R"({"objects": [{"layer": "Nowhere"}]})",
     "<dir>/scenes/bad.json: /objects/0/layer: expected a layer (0..31 or a layer name), found \"Nowhere\""},
    {"ObjectLayerOutOfRange", R"({"objects": [{"layer": 32}]})",
     "<dir>/scenes/bad.json: /objects/0/layer: expected a layer (0..31 or a layer name), found 32"},
    {"ChildUnknownKey", R"({"objects": [{"children": [{"name": "c", "colour": 1}]}]})",
     "<dir>/scenes/bad.json: /objects/0/children/0/colour: unknown field"},
    {"UnknownComponentClass", R"({"objects": [{"components": [{"class": "Helth"}]}]})",
     "<dir>/scenes/bad.json: /objects/0/components/0/class: expected a known component class, found \"Helth\""},
    {"MissingClass", R"({"objects": [{"components": [{"_points": 3}]}]})",
     "<dir>/scenes/bad.json: /objects/0/components/0/class: expected a component class name, found nothing"},
    {"UnknownRefId", ProbeScene(R"("_target": "ghost")"),
     kField + "_target: expected the id of an object in this file, found \"ghost\""},
    {"RefIdGivenNumber", ProbeScene(R"("_target": 3)"),
     kField + "_target: expected the id of an object (or null), found 3"},
    {"RefIdLooksInternal", ProbeScene(R"("_target": "$ext:0")"),
     kField + "_target: expected the id of an object in this file, found \"$ext:0\""},
    {"RefIdLooksInternalNotANumber", ProbeScene(R"("_target": "$ext:x")"),
     kField + "_target: expected the id of an object in this file, found \"$ext:x\""},
    {"RefToObjectWithoutComponent",
     R"({"objects": [{"components": [{"class": "Probe", "_health": "bare"}]}, {"id": "bare"}]})",
     kField + "_health: expected an object with a Health, found \"bare\" without one"},
    {"DuplicateIds", R"({"objects": [{"id": "twin"}, {"children": [{"id": "twin"}]}]})",
     "<dir>/scenes/bad.json: /objects/1/children/0/id: expected an id not used by another object, found \"twin\" "
     "twice"},
    {"IdGivenNumber", R"({"objects": [{"id": 4}]})",
     "<dir>/scenes/bad.json: /objects/0/id: expected a text id, found 4"},
    {"InvalidJson", "{\"objects\": [\n  {\"name\": \"a\",}\n]}",
     "<dir>/scenes/bad.json: not valid JSON: parse error at line 2, column 16: syntax error while parsing object key - "
     "unexpected '}'; expected string literal"},
    {"BadTemplatePath", R"({"objects": [{"template": "templates/nope.json"}]})",
     "<dir>/scenes/bad.json: /objects/0/template: could not load it: <dir>/templates/nope.json: file not found"},
    {"TemplateOutsideDataFolder", R"({"objects": [{"template": "../outside.json"}]})",
     "<dir>/scenes/bad.json: /objects/0/template: could not load it: <dir>/../outside.json: expected a path inside "
     "the data folder"},
    {"BrokenTemplate", R"({"objects": [{"template": "templates/broken.json"}]})",
     "<dir>/scenes/bad.json: /objects/0/template: could not load it: <dir>/templates/broken.json: "
     "/components/0/_sped: unknown field"},
    {"UnknownAction", ProbeScene(R"("_onHit": [{"target": "p", "action": "Health.Explode"}])"),
     kField + "_onHit/0/action: expected a registered action, found \"Health.Explode\""},
    {"ActionTargetUnknown", ProbeScene(R"("_onHit": [{"target": "ghost", "action": "Health.Heal"}])"),
     kField + "_onHit/0/target: expected the id of an object in this file, found \"ghost\""},
    {"ActionTargetLacksComponent",
     R"({"objects": [{"id": "p", "components": [{"class": "Probe", "_onHit": [{"target": "p", "action": "Health.Heal"}]}]}]})",
     kField + "_onHit/0/action: 'GameObject' has no component for action Health.Heal"},
    {"ActionWrongArgument",
     R"({"objects": [{"id": "p", "components": [{"class": "Health"}, {"class": "Probe", "_onHit": [{"target": "p", "action": "Health.Hurt", "args": ["lots"]}]}]}]})",
     "<dir>/scenes/bad.json: /objects/0/components/1/_onHit/0/action: action Health.Hurt takes one argument of its "
     "type"},
    {"ActionUnknownKey", ProbeScene(R"("_onHit": [{"target": "p", "action": "Health.Heal", "when": 1}])"),
     kField + "_onHit/0/when: unknown field"},
    {"AssetMissing", ProbeScene(R"("_stats": "assets/nope.json")"),
     kField + "_stats: could not load \"assets/nope.json\": <dir>/assets/nope.json: file not found"},
    {"AssetWithBadField", ProbeScene(R"("_stats": "assets/bad_stats.json")"),
     kField + "_stats: could not load \"assets/bad_stats.json\": <dir>/assets/bad_stats.json: /damage: expected a "
              "number, found \"high\""},
    // Numbers past the range of their type.
    {"NumberPastAnyType", ProbeScene(R"("_speed": 2e309)"),
     kField + "_speed: expected a number of at most 1.8e308 in size, found 2e309"},
    {"WholeNumberPastAnyType", ProbeScene(R"("_count": -1)" + std::string(400, '0')),
     kField + "_count: expected a number of at most 1.8e308 in size, found -1" + std::string(400, '0')},
    {"NumberPastAnyTypeInAList",
     ProbeScene(R"("_path": [{"wait": 1}, {"at": [0, 0, 0], "inner": {"weights": [1, 2, -3e400]}}])"),
     kField + "_path/1/inner/weights/2: expected a number of at most 1.8e308 in size, found -3e400"},
    {"NumberPastAnyTypeInAnObjectKey", R"({"objects": [{"name": "a"}, {"position": [0, 1e999, 0]}]})",
     "<dir>/scenes/bad.json: /objects/1/position/1: expected a number of at most 1.8e308 in size, found 1e999"},
    {"FloatPastFloatRange", ProbeScene(R"("_speed": 1e39)"),
     kField + "_speed: expected a number of at most 3.4e38 in size, found 1e+39"},
    {"Vec3ItemPastFloatRange", ProbeScene(R"("_axis": [0, -1e300, 0])"),
     kField + "_axis/1: expected a number of at most 3.4e38 in size, found -1e+300"},
    {"RotationPastFloatRange", ProbeScene(R"("_turn": [0, 0, 4e38])"),
     kField + "_turn/2: expected a number of at most 3.4e38 in size, found 4e+38"},
    {"ColourPastFloatRange", ProbeScene(R"("_tint": [1, 1, 1e39])"),
     kField + "_tint/2: expected a number of at most 3.4e38 in size, found 1e+39"},
    {"CurveKeyPastFloatRange", ProbeScene(R"("_curve": [[0, 0], [1e39, 1]])"),
     kField + "_curve/1/0: expected a number of at most 3.4e38 in size, found 1e+39"},
    {"IntFloatPastSigned32Bits", ProbeScene(R"("_count": 3e9)"),
     kField + "_count: expected a whole number that fits 32 bits, found 3000000000.0"},
    {"LayerMaskNegative", ProbeScene(R"("_mask": -1)"),
     kField + "_mask: expected a layer mask (a number or a list of layer names), found -1"},
    {"LayerMaskPast32Bits", ProbeScene(R"("_mask": 4294967296)"),
     kField + "_mask: expected a layer mask (a number or a list of layer names), found 4294967296"},
    {"ObjectLayerPast32Bits", R"({"objects": [{"layer": 4294967296}]})",
     "<dir>/scenes/bad.json: /objects/0/layer: expected a layer (0..31 or a layer name), found 4294967296"},
    {"ActionArgumentPast32Bits",
     ProbeScene(R"("_onHit": [{"target": "p", "action": "Health.Hurt", "args": [3000000000]}])"),
     kField + "_onHit/0/args/0: expected a whole number that fits 32 bits, found 3000000000"},
    {"ActionArgumentPastFloatRange",
     ProbeScene(R"("_onHit": [{"target": "p", "action": "Health.Hurt", "args": [1e39]}])"),
     kField + "_onHit/0/args/0: expected a number of at most 3.4e38 in size, found 1e+39"},
    {"AssetPastFloatRange", ProbeScene(R"("_stats": "assets/huge_stats.json")"),
     kField + "_stats: could not load \"assets/huge_stats.json\": <dir>/assets/huge_stats.json: /damage: expected a "
              "number of at most 3.4e38 in size, found 1e+39"},
    // Values a component rejects.
    {"RigidbodyMassZero", R"({"objects": [{"components": [{"class": "Rigidbody", "mass": 0}]}]})",
     "<dir>/scenes/bad.json: /objects/0/components/0/mass: expected a mass above 0, found 0"},
    {"RigidbodyMassNegative", R"({"objects": [{"components": [{"class": "Rigidbody", "mass": -2.5}]}]})",
     "<dir>/scenes/bad.json: /objects/0/components/0/mass: expected a mass above 0, found -2.5"},
    {"FigureAttachmentToNoJoint",
     R"({"objects": [{"components": [{"class": "Figure", "_attachments": [{"joint": "Tail", "object": ""}]}]}]})",
     "<dir>/scenes/bad.json: /objects/0/components/0/_attachments/0/joint: expected a joint name (Hips, Spine, Head, "
     "LeftUpperArm, LeftLowerArm, RightUpperArm, RightLowerArm, LeftUpperLeg, LeftLowerLeg, RightUpperLeg, "
     "RightLowerLeg), found \"Tail\""},
    {"JoystickViewNegativeFade", R"({"objects": [{"components": [{"class": "JoystickView", "_fadeDuration": -1}]}]})",
     "<dir>/scenes/bad.json: /objects/0/components/0/_fadeDuration: expected seconds, 0 or more, found -1"},
    // Asset paths: every kind goes through the same check.
    {"AssetIsAFolder", ProbeScene(R"("_stats": "assets")"),
     kField + "_stats: could not load \"assets\": <dir>/assets: expected a file, found a folder"},
    {"AssetIsTheDataFolder", ProbeScene(R"("_stats": ".")"),
     kField + "_stats: could not load \".\": <dir>/.: expected a file, found a folder"},
    {"AudioClipIsAFolder", R"({"objects": [{"components": [{"class": "AudioSource", "_clip": "."}]}]})",
     "<dir>/scenes/bad.json: /objects/0/components/0/_clip: could not load \".\": <dir>/.: expected a file, found a "
     "folder"},
    {"AudioClipOutsideDataFolder",
     R"({"objects": [{"components": [{"class": "AudioSource", "_clip": "../sounds/hit.wav"}]}]})",
     "<dir>/scenes/bad.json: /objects/0/components/0/_clip: could not load \"../sounds/hit.wav\": "
     "<dir>/../sounds/hit.wav: expected a path inside the data folder"},
    {"AudioClipMissing", R"({"objects": [{"components": [{"class": "AudioSource", "_clip": "sounds/none.wav"}]}]})",
     "<dir>/scenes/bad.json: /objects/0/components/0/_clip: could not load \"sounds/none.wav\": "
     "<dir>/sounds/none.wav: file not found"},
    {"TemplateIsAFolder", R"({"objects": [{"template": "templates"}]})",
     "<dir>/scenes/bad.json: /objects/0/template: could not load it: <dir>/templates: expected a file, found a folder"},
    {"SceneIsAList", R"([1, 2])",
     "<dir>/scenes/bad.json: /: expected a scene object {\"objects\": [...]}, found a list of 2"},
};

// GoogleTest builds a new fixture for each row, so no row sees files or a scene left by another.
class BrokenFile : public ::testing::TestWithParam<BrokenCase> {
protected:
  // Prepares everything the rows refer to by path or class name; the faulty scene itself is
  // written later, by the test body.
  void SetUp() override {
    // Scenes name their components by class, so the classes must be known before the first load;
    // otherwise good.json would fail as well.
    RegisterDataTestTypes();
    // The engine's own classes, for the fields they check themselves (a body's mass, a sound clip).
    Platform::RegisterTypes();
    // Layer names are reached through a static call, not through `data`, so names set by another
    // test in the same process could linger. The rows count on "Default" being a layer and
    // "Nowhere" not being one.
    Layers::ResetNames();
    // For the BrokenTemplate row. A template's root is the object itself, so its fault is at
    // /components/0/_sped, without the /objects/0 a scene would have, and that message is appended
    // to the scene's own.
    data.Write("templates/broken.json", R"({"name": "t", "components": [{"class": "Health", "_sped": 1}]})");
    // For AssetWithBadField: the file exists and parses, so the failure comes from the type of the
    // field, and the message names both the reference and the asset.
    data.Write("assets/bad_stats.json", R"({"damage": "high"})");
    // For AssetPastFloatRange: 1e39 is a valid double, so it gets through parsing and is refused
    // only when it has to fit a float of at most 3.4e38.
    data.Write("assets/huge_stats.json", R"({"damage": 1e39})");
    // The scene that must survive. LifeProbe supplies the log of calls, and the 7 points are a
    // value the test can read back to see that the component kept its state.
    data.Write("scenes/good.json", R"({"objects": [{"name": "keeper", "id": "k",
        "components": [{"class": "LifeProbe", "_label": "keeper"}, {"class": "Health", "_points": 7}]}]})");
  }
  // Holds both the folder and the runtime that loads from it. As a member it is built before SetUp
  // runs, so the runtime exists before the types are registered; only the loads need them.
  DataFolder data;
};

// Three stages: get a good scene running, try to load the broken one over it, then check the
// message and that the running scene noticed nothing, both at once and one frame later.
TEST_P(BrokenFile, FailsWithExactMessageAndKeepsTheActiveScene) {
  const BrokenCase& c = GetParam();
  // Stops the row here on failure, since every later check assumes that the good scene is active.
  ASSERT_TRUE(data.runtime.LoadSceneNow("good").Ok());
  // Runs the new scene's first frame now, so anything its components log on that frame comes
  // before the log is cleared.
  data.runtime.Frame();
  // Kept only to compare addresses, never followed. The name alone would not show whether "good"
  // had been torn down and loaded again.
  Scene* before = &data.Active();
  // The log is shared and already holds what the good load caused. Clearing it after that frame
  // and before the bad load means any later entry must come from the failed attempt.
  LifeProbe::Log().entries.clear();

  data.Write("scenes/bad.json", c.scene);
  // Starts after the good load, so it collects only what the failing load logs.
  Log::Capture capture;
  auto result = data.runtime.LoadSceneNow("bad");
  // The error text is read next and means something only for a failed result, so a load that
  // unexpectedly succeeds ends the test here.
  ASSERT_FALSE(result.Ok());
  // The folder's path is known only at run time, which is why the table holds a placeholder that
  // is filled in here. The comparison is exact, so any change of wording in a loader message needs
  // its rows changed too.
  EXPECT_EQ(result.Error(), Expand(c.error, data.dir.Path().string()));

  // The old scene is still the one running, with nothing called on it and nothing of the broken
  // file awoken.
  EXPECT_EQ(&data.Active(), before);
  EXPECT_EQ(data.Active().Name(), "good");
  // Guards the ObjectAt(0) call below, and also shows that no object of the broken file was added
  // to the running scene.
  ASSERT_EQ(data.Active().ObjectCount(), 1u);
  EXPECT_EQ(data.Active().ObjectAt(0).Name(), "keeper");
  EXPECT_EQ(data.Active().FindFirst<Health>()->points, 7);
  EXPECT_TRUE(LifeProbe::Log().entries.empty());
  // LoadSceneNow hands the error back to its caller and must not log it as well. A load requested
  // through SceneManager does log it; see RequestedLoadThatFailsIsLoggedAndPlayGoesOn.
  EXPECT_TRUE(capture.Errors().empty());
  // A switch or clean-up put off until the next frame would show up here. The check also relies on
  // LifeProbe logging nothing for an ordinary frame.
  data.runtime.Frame();
  EXPECT_TRUE(LifeProbe::Log().entries.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenFile, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

// Registers no types, because nothing gets as far as being parsed. The runtime has loaded no scene
// before, so the one that must stay active is the "Untitled" scene it starts with.
TEST(BrokenFiles, MissingSceneFileNamesIt) {
  DataFolder data;
  auto result = data.runtime.LoadSceneNow("nowhere");
  ASSERT_FALSE(result.Ok());
  EXPECT_EQ(result.Error(), data.Describe("scenes/nowhere.json") + ": file not found");
  EXPECT_EQ(data.Active().Name(), "Untitled");
}

TEST(BrokenFiles, RequestedLoadThatFailsIsLoggedAndPlayGoesOn) {
  // This test does not use the BrokenFile fixture, so it registers the types itself. Without Probe
  // the load would fail on the class name instead of on `_speed`.
  RegisterDataTestTypes();
  DataFolder data;
  data.Write("scenes/good.json", R"({"objects": [{"name": "keeper"}]})");
  data.Write("scenes/bad.json", ProbeScene(R"("_speed": "fast")"));
  ASSERT_TRUE(data.runtime.LoadSceneNow("good").Ok());
  Log::Capture capture;
  // No result is taken from this call, so the log is where the failure has to appear. The frame
  // that follows gives the request its chance to be carried out.
  SceneManager::LoadScene("bad");
  data.runtime.Frame();
  // Comparing the whole list also rules out a second error line. The text after the "Could not
  // load scene" prefix has the same form as the error LoadSceneNow returns.
  EXPECT_EQ(capture.Errors(),
            std::vector<std::string>{"Could not load scene 'bad': " + data.Describe("scenes/bad.json") +
                                     ": /objects/0/components/0/_speed: expected a number, found \"fast\""});
  EXPECT_EQ(SceneManager::ActiveSceneName(), "good");
  EXPECT_NE(data.Active().FindObject("keeper"), nullptr);
}

} // namespace

// The build's scene list is read when the runtime starts; a broken one is an empty list and one line.
TEST(BrokenFiles, BuildSettingsGiveOneLineAndNoSceneList) {
  // `text` is the whole settings file; `error` leaves out the file's path, which the loop puts in
  // front.
  struct Case {
    std::string text;
    std::string error;
  };
  // A misspelt key such as "scens" is reported as a missing /scenes, not as an unknown field. A
  // demo must also be listed in /scenes, so "b" beside `["a"]` is refused. In the last row the
  // text is 12 characters long, so the parser reports the end of input at column 13.
  const Case cases[] = {
      {R"({"scenes": ["a", 2e309]})", "/scenes/1: expected a number of at most 1.8e308 in size, found 2e309"},
      {R"({"scenes": ["a", 3]})", "/scenes/1: expected a scene name, found 3"},
      {R"({"scenes": "a"})", "/scenes: expected a list of scene names, found \"a\""},
      {R"({"scens": ["a"]})", "/scenes: expected a list of scene names, found nothing"},
      {R"(["a"])", "/: expected an object {\"scenes\": [...]}, found a list of 1"},
      {R"({"scenes": ["a"], "demos": "a"})", "/demos: expected a list of scene names, found \"a\""},
      {R"({"scenes": ["a"], "demos": [true]})", "/demos/0: expected a scene name, found true"},
      {R"({"scenes": ["a"], "demos": ["b"]})", "/demos/0: expected a scene of /scenes, found \"b\""},
      {R"({"scenes": [)", "not valid JSON: parse error at line 1, column 13: syntax error while parsing value - "
                          "unexpected end of input; expected '[', '{', or a literal"},
  };
  // Every case gets its own folder and runtime, because the list is read at start-up and one
  // runtime could not try them all.
  for (const Case& c : cases) {
    TestSupport::TempDir dir;
    // A real scene file is present, so the empty SceneNames below also shows that a broken list is
    // not replaced by the scenes found in the folder.
    dir.Write("scenes/a.json", R"({"objects": []})");
    dir.Write("settings/BuildSettings.json", c.text);
    // Must exist before the runtime, or lines logged during its start-up would be missed.
    Log::Capture capture;
    Runtime runtime{RuntimeSettings{dir.Path()}};
    SceneFile::Install(runtime);
    // The loop sets no trace, so the case's text is added to each check to tell which row failed.
    EXPECT_EQ(runtime.SceneListError(), (dir / "settings/BuildSettings.json").string() + ": " + c.error) << c.text;
    EXPECT_TRUE(runtime.SceneNames().empty()) << c.text;
    // A fault in either list empties both: the "demos" rows have a valid "scenes" list, yet no
    // scene names are kept.
    EXPECT_TRUE(runtime.DemoSceneNames().empty()) << c.text;
    // The error is kept for SceneListError to return and is not logged at any level.
    EXPECT_TRUE(capture.Lines().empty()) << c.text;
  }
  {
    // The demo marks of a good list, and none where the list gives none.
    TestSupport::TempDir marked;
    // No scene files are written here, and the list is still accepted, so a listed name is not
    // checked against the folder at this point.
    marked.Write("settings/BuildSettings.json", R"({"scenes": ["a", "b", "c"], "demos": ["c", "b"]})");
    Runtime runtime{RuntimeSettings{marked.Path()}};
    SceneFile::Install(runtime);
    EXPECT_EQ(runtime.SceneListError(), "");
    // The names come in the order of "demos", c before b, not in the order of "scenes".
    EXPECT_EQ(runtime.DemoSceneNames(), (std::vector<std::string>{"c", "b"}));
    EXPECT_FALSE(runtime.IsDemoScene("a"));
    EXPECT_TRUE(runtime.IsDemoScene("b"));
    // Replaces the file while the first runtime is still alive; a second runtime is needed to read
    // the new text.
    marked.Write("settings/BuildSettings.json", R"({"scenes": ["a"]})");
    Runtime unmarked{RuntimeSettings{marked.Path()}};
    SceneFile::Install(unmarked);
    EXPECT_EQ(unmarked.SceneNames(), std::vector<std::string>{"a"});
    // Leaving "demos" out is allowed: the scene list is still accepted and simply has no demo
    // marks.
    EXPECT_TRUE(unmarked.DemoSceneNames().empty());
  }
  TestSupport::TempDir dir;
  // Creates a folder under the settings file's own name, along with its parent, so the path exists
  // but cannot be read as a file. The message must say so, rather than "file not found".
  std::filesystem::create_directories(dir / "settings/BuildSettings.json");
  Runtime runtime{RuntimeSettings{dir.Path()}};
  SceneFile::Install(runtime);
  EXPECT_EQ(runtime.SceneListError(),
            (dir / "settings/BuildSettings.json").string() + ": expected a file, found a folder");
}
