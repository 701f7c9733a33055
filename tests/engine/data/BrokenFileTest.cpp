#include "support/DataFixtures.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace TestSupport;

namespace {

// Wraps one object with one Probe component whose extra fields are `fields`.
std::string ProbeScene(const std::string& fields) {
  return R"({"objects": [{"name": "p", "components": [{"class": "Probe", )" + fields + "}]}]}";
}

struct BrokenCase {
  const char* name;
  std::string scene;
  // "<dir>" stands for the data folder.
  std::string error;
};

void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

std::string Expand(std::string text, const std::string& dir) {
  for (std::size_t at; (at = text.find("<dir>")) != std::string::npos;) text.replace(at, 5, dir);
  return text;
}

const std::string kField = "<dir>/scenes/bad.json: /objects/0/components/0/";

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
    {"SceneIsAList", R"([1, 2])",
     "<dir>/scenes/bad.json: /: expected a scene object {\"objects\": [...]}, found a list of 2"},
};

class BrokenFile : public ::testing::TestWithParam<BrokenCase> {
protected:
  void SetUp() override {
    RegisterDataTestTypes();
    Layers::ResetNames();
    data.Write("templates/broken.json", R"({"name": "t", "components": [{"class": "Health", "_sped": 1}]})");
    data.Write("assets/bad_stats.json", R"({"damage": "high"})");
    data.Write("scenes/good.json", R"({"objects": [{"name": "keeper", "id": "k",
        "components": [{"class": "LifeProbe", "_label": "keeper"}, {"class": "Health", "_points": 7}]}]})");
  }
  DataFolder data;
};

TEST_P(BrokenFile, FailsWithExactMessageAndKeepsTheActiveScene) {
  const BrokenCase& c = GetParam();
  ASSERT_TRUE(data.runtime.LoadSceneNow("good").Ok());
  data.runtime.Frame();
  Scene* before = &data.Active();
  LifeProbe::Log().entries.clear();

  data.Write("scenes/bad.json", c.scene);
  Log::Capture capture;
  auto result = data.runtime.LoadSceneNow("bad");
  ASSERT_FALSE(result.Ok());
  EXPECT_EQ(result.Error(), Expand(c.error, data.dir.Path().string()));

  // The old scene is still the one running, with nothing called on it and nothing of the broken
  // file awoken.
  EXPECT_EQ(&data.Active(), before);
  EXPECT_EQ(data.Active().Name(), "good");
  ASSERT_EQ(data.Active().ObjectCount(), 1u);
  EXPECT_EQ(data.Active().ObjectAt(0).Name(), "keeper");
  EXPECT_EQ(data.Active().FindFirst<Health>()->points, 7);
  EXPECT_TRUE(LifeProbe::Log().entries.empty());
  EXPECT_TRUE(capture.Errors().empty());
  data.runtime.Frame();
  EXPECT_TRUE(LifeProbe::Log().entries.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenFile, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

TEST(BrokenFiles, MissingSceneFileNamesIt) {
  DataFolder data;
  auto result = data.runtime.LoadSceneNow("nowhere");
  ASSERT_FALSE(result.Ok());
  EXPECT_EQ(result.Error(), data.Describe("scenes/nowhere.json") + ": file not found");
  EXPECT_EQ(data.Active().Name(), "Untitled");
}

TEST(BrokenFiles, RequestedLoadThatFailsIsLoggedAndPlayGoesOn) {
  RegisterDataTestTypes();
  DataFolder data;
  data.Write("scenes/good.json", R"({"objects": [{"name": "keeper"}]})");
  data.Write("scenes/bad.json", ProbeScene(R"("_speed": "fast")"));
  ASSERT_TRUE(data.runtime.LoadSceneNow("good").Ok());
  Log::Capture capture;
  SceneManager::LoadScene("bad");
  data.runtime.Frame();
  EXPECT_EQ(capture.Errors(),
            std::vector<std::string>{"Could not load scene 'bad': " + data.Describe("scenes/bad.json") +
                                     ": /objects/0/components/0/_speed: expected a number, found \"fast\""});
  EXPECT_EQ(SceneManager::ActiveSceneName(), "good");
  EXPECT_NE(data.Active().FindObject("keeper"), nullptr);
}

} // namespace
