// The loader rejects malformed scene files with one message naming the file, the object and the
// field, and leaves nothing of the scene behind (not even its persistent objects).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentTestKit.h"
#include "platform/core/ContentError.h"

using namespace platform;
using content_test::ContentProbe;

namespace {

// One case: content that must fail to load, with the pieces its error message must contain. The
// list of cases at the end of the file feeds these to the single test below.
struct Malformed {
  // Becomes part of the test's name, so it must be unique in the list and use only letters and
  // digits, as googletest requires of parameter names.
  const char* name;
  std::string text;  // the bad part of the objects list, or a whole file when it starts with '!'
  // Each part is searched for on its own, so neither their order nor the text between them is
  // checked.
  std::vector<std::string> expected;  // parts of the message besides the file's path
};

// An object with `depth` objects nested in its children.
std::string nestedChildren(int depth) {
  // Depth 1 gives an object N whose only child is Leaf. Each further step wraps one more N around
  // that.
  std::string text;
  // Every step opens two JSON levels, an object and its list of children. A depth of 200 therefore
  // puts Leaf at level 401 of its own text, counting its own braces.
  for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
  text += R"({"name": "Leaf"})";
  for (int i = 0; i < depth; ++i) text += "]}";
  return text;
}

// A list nested `depth` deep.
std::string nestedList(int depth) {
  // Depth 2 gives [[]]: all the opening brackets first, then as many closing ones.
  return std::string(static_cast<std::size_t>(depth), '[') +
         std::string(static_cast<std::size_t>(depth), ']');
}

// Template `name` holding `count` instances of `inner`.
std::string fanTemplate(const std::string& name, const std::string& inner, int count) {
  // The name goes inside the template only. The caller picks the file path, and inner must be the
  // path of another template, such as Fan/D.
  std::string text = R"({"name": ")" + name + R"(", "children": [)";
  for (int i = 0; i < count; ++i) {
    // The separator is left out before the first entry, since a leading comma would be a JSON
    // syntax error and hide the error under test.
    text += (i ? ", " : "") + std::string(R"({"template": ")") + inner + "\"}";
  }
  return text + "]}";
}

// Good objects that come first in every file: a persistent one and a small tree, all with
// probes, so a half-done load would show.
const char* kGoodPart = R"(
    {"id": "keeper", "name": "Keeper", "persistent": true,
     "components": [{"type": "ContentProbe", "label": "keeper"}]},
    {"id": "fine", "name": "Fine", "components": [{"type": "ContentProbe", "label": "fine"}],
     "children": [{"name": "FineChild", "components": [{"type": "ContentProbe", "label": "kid"}]}]},
)";

// Googletest finds this through the argument's namespace and prints the case name for a failing
// parameter instead of the raw bytes of the struct.
void PrintTo(const Malformed& m, std::ostream* os) {
  *os << m.name;
}

// Carries no state of its own: each Malformed value in the list below becomes a separate test.
class LoaderErrors : public ::testing::TestWithParam<Malformed> {};

// Writes a few good templates and one bad scene, opens the scene in a fresh engine and keeps the
// error text. It then checks three things: the engine holds nothing, no probe hook ran, and the
// message starts with the file's path and contains every expected part.
TEST_P(LoaderErrors, NameFileObjectAndFieldAndLeaveNothingLoaded) {
  const Malformed& m = GetParam();
  content_test::ContentFolder content;
  content.write("templates/Props/Good.json", R"({"name": "GoodProp"})");
  // Gives the override cases a component to aim at. Good has none, which is what the case about a
  // missing component relies on.
  content.write("templates/Props/Probed.json",
                R"({"name": "Probed", "components": [{"type": "ContentProbe", "label": "t"}]})");
  // 100 x 100 x 100 objects from a small file.
  content.write("templates/Fan/D.json", R"({"name": "D"})");
  // Each level multiplies by 100, so one instance of Fan/A asks for 1,000,000 copies of D, well
  // past the limit of 200000 objects named in the expected message.
  content.write("templates/Fan/C.json", fanTemplate("C", "Fan/D", 100));
  content.write("templates/Fan/B.json", fanTemplate("B", "Fan/C", 100));
  content.write("templates/Fan/A.json", fanTemplate("A", "Fan/B", 100));
  const std::string text = m.text[0] == '!'
                               ? m.text.substr(1)
                               : std::string("{\"objects\": [") + kGoodPart + m.text + "\n]}";
  const std::filesystem::path file = content.write("scenes/Bad.json", text);
  // The trace is shared by all engines in the process, so events from an earlier test would
  // otherwise count against this one.
  ContentProbe::trace().clear();
  // Declared outside the block because it is checked after the engine is gone.
  std::string message;
  {
    Engine engine(content_test::quietEngine(content.root()));
    ContentLibrary library(content.root());
    library.install(engine);
    try {
      engine.openScene("Bad");
      // Reached only if nothing was thrown. The message then stays empty, so the checks on its
      // text fail as well.
      ADD_FAILURE() << "the file loaded";
    } catch (const ContentError& e) {
      message = e.what();
    }
    // Zero also covers the two good objects and the child, which come before the bad part in most
    // files.
    EXPECT_EQ(content_test::objectCount(engine), 0) << message;
    EXPECT_EQ(engine.sceneByName("Bad"), nullptr);
    // Looks for the persistent object by name, as it is the one that could outlive its scene.
    EXPECT_EQ(engine.find("Keeper"), nullptr);
    EXPECT_EQ(engine.activeScene(), nullptr);
  }
  // Checked after the block, so hooks run by the engine's destruction count too. The text after <<
  // is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(ContentProbe::trace().empty()) << "a hook ran: " << ContentProbe::trace().front();
  // With a start position of 0, rfind can match only at the very beginning, so this tests that the
  // message starts with the full path.
  EXPECT_EQ(message.rfind(file.string(), 0), 0u) << message;
  // Set SHOW_MESSAGES in the environment to print each message and judge its wording.
  if (std::getenv("SHOW_MESSAGES")) std::printf("%s\n", message.c_str());
  for (const std::string& part : m.expected) {
    EXPECT_NE(message.find(part), std::string::npos) << "'" << part << "' not in: " << message;
  }
}

// Close pairs of cases fail at different stages. 1e400 does not fit a double, so it fails as JSON
// with a position in the file. 1e300 fits a double but not a float, whose limit is about 3.4e38,
// so it fails at the field; -1e39 does the same inside a vector. In the syntax case, 3:15 is the
// second comma: three spaces, seven characters of "layer", a colon, a space, the 1 and the first
// comma take columns 1 to 14. In the mixed list, "fine" is a valid id, so the error must name
// peers[1].
INSTANTIATE_TEST_SUITE_P(
    Content, LoaderErrors,
    ::testing::Values(
        Malformed{"UnknownComponent",
                  R"({"name": "Box", "components": [{"type": "Wobbler"}]})",
                  {"object 'Box'", "component 'Wobbler'", "unknown component type 'Wobbler'"}},
        Malformed{"UnknownField",
                  R"({"name": "Box", "components": [{"type": "ContentProbe", "sped": 1}]})",
                  {"object 'Box'", "component 'ContentProbe'", "field 'sped'", "unknown field"}},
        Malformed{"StringForFloat",
                  R"({"name": "Box", "components": [{"type": "ContentProbe", "speed": "fast"}]})",
                  {"object 'Box'", "field 'speed'", "expected a number, got a string"}},
        Malformed{"FloatForInt",
                  R"({"name": "Box", "components": [{"type": "ContentProbe", "count": 1.5}]})",
                  {"object 'Box'", "field 'count'", "expected an integer, got a number"}},
        Malformed{"TwoListForVec3",
                  R"({"name": "Box", "components": [{"type": "ContentProbe", "offset": [1, 2]}]})",
                  {"object 'Box'", "field 'offset'", "expected a list of 3 numbers"}},
        Malformed{"WrongKindInAList",
                  R"({"name": "Box",
                      "components": [{"type": "ContentProbe", "peers": ["fine", 3]}]})",
                  {"object 'Box'", "field 'peers[1]'", "expected an object id"}},
        Malformed{"DanglingReference",
                  R"({"name": "Box", "components": [{"type": "ContentProbe", "target": "ghost"}]})",
                  {"object 'Box'", "component 'ContentProbe'", "field 'target'",
                   "no object with id 'ghost'"}},
        Malformed{"DuplicateId",
                  R"({"id": "fine", "name": "Box"})",
                  {"object 'Box'", "id 'fine'", "twice"}},
        Malformed{"RunStateSet",
                  R"({"name": "Box", "components": [{"type": "ContentProbe", "hits": 3}]})",
                  {"object 'Box'", "field 'hits'", "run state"}},
        Malformed{
            "EnabledNotABool",
            R"({"name": "Box", "components": [{"type": "ContentProbe", "enabled": 1}]})",
            {"object 'Box'", "component 'ContentProbe'", "\"enabled\" must be true or false"}},
        Malformed{"TransformAsAComponent",
                  R"({"name": "Box", "components": [{"type": "Transform"}]})",
                  {"object 'Box'", "component 'Transform'", "cannot be created from content"}},
        Malformed{"UnknownObjectKey",
                  R"({"name": "Box", "colour": [1, 0, 0]})",
                  {"object 'Box'", "unknown key 'colour'"}},
        Malformed{"LayerOutOfRange",
                  R"({"name": "Box", "layer": 32})",
                  {"object 'Box'", "layer must be from 0 to 31"}},
        Malformed{"ChildWithoutName",
                  R"({"name": "Box", "children": [{"tag": "x"}]})",
                  {"needs a \"name\""}},
        Malformed{"BadTemplatePath",
                  R"({"template": "../scenes/Bad", "name": "Box"})",
                  {"object 'Box'", "field 'template'", "bad template path '../scenes/Bad'"}},
        Malformed{"AbsoluteTemplatePath",
                  R"({"template": "/etc/passwd"})",
                  {"object '/etc/passwd'", "field 'template'", "bad template path"}},
        Malformed{"MissingTemplate",
                  R"({"template": "Props/Nowhere", "name": "Box"})",
                  {"object 'Box'", "field 'template'", "Nowhere.json: cannot open the file"}},
        Malformed{"TemplateInstanceWithComponents",
                  R"({"template": "Props/Good", "name": "Box", "components": []})",
                  {"object 'Box'", "found 'components'"}},
        Malformed{"OverrideOfAMissingComponent",
                  R"({"template": "Props/Good", "name": "Box",
                      "overrides": [{"type": "ContentProbe", "field": "count", "value": 1}]})",
                  {"object 'Box'", "has no ContentProbe"}},
        Malformed{"OverrideOfAnUnknownField",
                  R"({"template": "Props/Probed", "name": "Box",
                      "overrides": [{"type": "ContentProbe", "field": "cnt", "value": 1}]})",
                  {"object 'Box'", "component 'ContentProbe'", "field 'cnt'", "unknown field"}},
        Malformed{"SyntaxError",
                  "!{\"objects\": [\n  {\"name\": \"Box\",\n   \"layer\": 1,, \"tag\": \"x\"}\n]}",
                  {"Bad.json:3:15: JSON syntax error"}},
        Malformed{"NotASceneFile", "![1, 2, 3]", {"a scene file is {\"objects\": [...]}"}},
        Malformed{
            "UnknownSceneKey", "!{\"objects\": [], \"objcts\": []}", {"unknown key 'objcts'"}},
        // Hostile files: each of these once crashed, hung or failed with no file named.
        Malformed{
            "DeepChildren", nestedChildren(100000), {"Bad.json:6:", "nest deeper than 256 levels"}},
        Malformed{"DeepChildrenWithinTheJsonLimit",
                  nestedChildren(200),
                  {"objects nest deeper than 256 levels"}},
        Malformed{"DeepValueInAnInstance",
                  R"({"template": "Props/Probed", "name": "Box", "overrides": [{"type":
                      "ContentProbe", "field": "label", "value": )" +
                      nestedList(200000) + "}]}",
                  {"nest deeper than 256 levels"}},
        Malformed{"NumberTooBigForJson",
                  R"({"name": "Box", "components": [{"type": "ContentProbe", "speed": 1e400}]})",
                  {"Bad.json:", "number out of range"}},
        Malformed{"NumberTooBigForAFloat",
                  R"({"name": "Box", "components": [{"type": "ContentProbe", "speed": 1e300}]})",
                  {"object 'Box'", "field 'speed'", "out of range for a float"}},
        Malformed{"VectorTooBigForAFloat",
                  R"({"name": "Box", "position": [0, -1e39, 0]})",
                  {"object 'Box'", "field 'position'", "out of range for a float"}},
        Malformed{"NonStringOverrideType",
                  R"({"template": "Props/Probed", "name": "Box",
                      "overrides": [{"type": 5, "field": "count", "value": 1}]})",
                  {"object 'Box'", "\"type\" and \"field\" strings"}},
        Malformed{"NonStringOverrideField",
                  R"({"template": "Props/Probed", "name": "Box",
                      "overrides": [{"type": "ContentProbe", "field": [], "value": 1}]})",
                  {"object 'Box'", "\"type\" and \"field\" strings"}},
        Malformed{"NonStringOverridePath",
                  R"({"template": "Props/Probed", "name": "Box",
                      "overrides": [{"path": 1, "type": "ContentProbe", "field": "count",
                                     "value": 1}]})",
                  {"object 'Box'", "\"path\" must be a string"}},
        Malformed{"NonStringNameBesideAnUnknownKey",
                  R"({"name": 5, "colour": [1, 0, 0]})",
                  {"object '?'", "unknown key 'colour'"}},
        Malformed{"NonStringInstanceName",
                  R"({"template": "Props/Good", "name": {"a": 1}})",
                  {"object 'Props/Good'", "\"name\" must be a string"}},
        Malformed{"InstanceLayerOutOfRange",
                  R"({"template": "Props/Good", "name": "Box", "layer": 40})",
                  {"object 'Box'", "layer must be from 0 to 31"}},
        Malformed{"DuplicateKey",
                  R"({"name": "Box", "tag": "a", "tag": "b"})",
                  {"the key \"tag\" appears twice in 'objects[2]'"}},
        Malformed{"TemplatesThatMultiply",
                  R"({"template": "Fan/A", "name": "Box"})",
                  {"Fan/D.json", "builds more than 200000 objects"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
