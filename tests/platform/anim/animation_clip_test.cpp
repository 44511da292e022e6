/*
 * Checks how clips get from JSON text into memory and back: parsing, writing out, loading through
 * the shared cache, and reading clip and curve fields the way a scene does. Tests that need files
 * write them into a temporary content folder and load them through AnimationClipResources. That
 * cache is shared by the whole process, so the folder clears it on destruction, and the error test
 * clears it before each case. Much of the checking is about error text, which must lead a content
 * author to the file, the position or field, and the cause.
 */
#include "platform/anim/AnimationClip.h"

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/anim/AnimationClipResources.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A content folder of its own for each test.
struct ContentFolder {
  // The process id and the test name keep tests that run side by side apart. The name comes from
  // the running test, so a ContentFolder can only be created inside a test body.
  fs::path root =
      fs::temp_directory_path() / ("shardline_anim_" + std::to_string(::getpid()) + "_" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  ContentFolder() { fs::create_directories(root / "clips"); }
  ~ContentFolder() {
    // Drops the cached clips along with their files; otherwise a later test could be given a clip
    // from this folder.
    AnimationClipResources::instance().clear();
    fs::remove_all(root);
  }
  // Replaces a file that is already there. The subfolder must exist, as the stream does not create
  // it. The temporary stream closes at the end of the statement, so the text is on disk when
  // write() returns.
  void write(const std::string& relative, const std::string& text) const {
    std::ofstream(root / relative) << text;
  }
};

// Reads fields as the scene loader does, naming where it is.
struct FieldContext final : LoadContext {
  // Must be set before engine() is called, which dereferences it.
  Engine* engine_ = nullptr;
  fs::path root;
  Engine& engine() override { return *engine_; }
  SceneObject* objectById(const std::string&) override { return nullptr; }
  // Runs the work at once instead of after loading, so a field is complete when read() returns.
  void defer(std::function<void()> fn) override { fn(); }
  // This text is the beginning of the messages expected from the field readers at the end of the
  // file.
  std::string where() const override { return "scenes/Menu.json: object 'Panel': field 'clip'"; }
  fs::path contentRoot() const override { return root; }
};

TEST(AnimationClip, ReadsTheClipFormat) {
  // The second argument is a fallback name. The JSON has a name of its own here, so "ignored" must
  // not appear; the clip without one further down takes "Pause" from it.
  const AnimationClip clip = AnimationClip::fromJson(nlohmann::json::parse(R"({
      "name": "UI Time is up",
      "wrapMode": "pingPong",
      "tracks": [
        {"path": "Text", "property": "localScale.x", "curve": {"keys": [[0, 0], [0.5, 1.2]]}},
        {"property": "active", "curve": {"keys": [[0, 1], [2, 1]]}}
      ]})"),
                                                     "ignored");
  EXPECT_EQ(clip.name(), "UI Time is up");
  EXPECT_EQ(clip.wrapMode(), ClipWrap::PingPong);
  EXPECT_FLOAT_EQ(clip.length(), 2.0f);  // the longest curve, when no length is given
  ASSERT_EQ(clip.tracks().size(), 2u);
  EXPECT_EQ(clip.tracks()[0].path, "Text");
  EXPECT_EQ(clip.tracks()[0].property->name, "localScale.x");
  // A track without a path gets an empty one, which means the player's own object.
  EXPECT_EQ(clip.tracks()[1].path, "");
  EXPECT_FLOAT_EQ(clip.tracks()[0].curve.evaluate(0.5f), 1.2f);

  // Compares the JSON of both clips, which covers the name, wrap mode, length and tracks in one
  // go. An empty fallback does no harm, because the written JSON contains the name.
  const AnimationClip again = AnimationClip::fromJson(clip.toJson(), "");
  EXPECT_EQ(again.toJson(), clip.toJson());

  // Length can be given without any track, which makes a clip that only takes up time. The wrap
  // mode falls back to once.
  const AnimationClip timed =
      AnimationClip::fromJson(nlohmann::json::parse(R"({"length": 3, "tracks": []})"), "Pause");
  EXPECT_EQ(timed.name(), "Pause");
  EXPECT_EQ(timed.wrapMode(), ClipWrap::Once);
  EXPECT_FLOAT_EQ(timed.length(), 3.0f);
}

TEST(AnimationClip, FileErrorsNameTheFileAndTheField) {
  ContentFolder content;
  // Messages are only compared from their start. Text that cannot be parsed is reported by line
  // and column, a wrong value by its field path. That is why the two large numbers differ: 1e400
  // does not fit a double and fails in the parser, while 1e300 does and fails later, when it is
  // made a float key.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"{\"tracks\": [", "clips/Bad.json:1:13: JSON syntax error"},
      {R"({"tracks": [], "length": 1e400})", "clips/Bad.json:1:30: number out of range"},
      {R"({"tracks": [{"property": "active", "curve": {"keys": [[0, 1e300]]}}]})",
       "clips/Bad.json: tracks[0].curve.keys[0][1]: number out of range"},
      {"[]", "clips/Bad.json: clip: expected an object"},
      {"{}", "clips/Bad.json: tracks: missing"},
      {R"({"tracks": [], "speed": 2})", "clips/Bad.json: speed: unknown field"},
      {R"({"tracks": [], "wrapMode": "forever"})", "clips/Bad.json: wrapMode: expected \"once\""},
      {R"({"tracks": [], "length": -1})", "clips/Bad.json: length: expected a number of seconds"},
      {R"({"tracks": [{"path": "A", "curve": {"keys": []}}]})",
       "clips/Bad.json: tracks[0].property: missing"},
      {R"({"tracks": [{"property": "colour.a", "curve": {"keys": []}}]})",
       "clips/Bad.json: tracks[0].property: unknown animated property 'colour.a' (known: "},
      {R"({"tracks": [{"property": "active", "curve": {"keys": [[0, 1]]}},
                      {"property": "active", "curve": {"keys": [[0, true]]}}]})",
       "clips/Bad.json: tracks[1].curve.keys[0][1]: expected a number"},
      {R"({"tracks": [{"property": "active"}]})", "clips/Bad.json: tracks[0].curve: missing"},
  };
  for (const auto& c : cases) {
    content.write("clips/Bad.json", c.text);
    // Every case reuses the same file name, so the cache is emptied to make the loader read the
    // new text.
    AnimationClipResources::instance().clear();
    try {
      AnimationClipResources::instance().load(content.root, "Bad");
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const ContentError& e) {
      // Searching backwards from position 0 can only match at the start, so this is a prefix test.
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
  EXPECT_THROW(AnimationClipResources::instance().load(content.root, "Missing"), ContentError);
}

// A bare name, a path without extension and a full path must all lead to one cache entry. The
// pointers are compared, not the contents, to prove that the clip is shared.
TEST(AnimationClipResources, LoadsByPathOrNameOnce) {
  ContentFolder content;
  content.write("clips/UI Time is up.json",
                R"({"tracks": [{"property": "localPosition.y", "curve": {"keys": [[0, 1]]}}]})");
  auto& resources = AnimationClipResources::instance();
  const auto byName = resources.load(content.root, "UI Time is up");
  const auto byPath = resources.load(content.root, "clips/UI Time is up.json");
  EXPECT_EQ(byName, byPath);
  // The file gives no name, so the clip takes it from the file name without its extension.
  EXPECT_EQ(byName->name(), "UI Time is up");
  EXPECT_EQ(byName->resourcePath(), "clips/UI Time is up.json");
  EXPECT_EQ(resources.load(content.root, "clips/UI Time is up"), byName);

  // Paths that leave the content folder, absolute paths and empty names are refused with the same
  // error type as broken content.
  EXPECT_THROW(resources.load(content.root, "../secrets.json"), ContentError);
  EXPECT_THROW(resources.load(content.root, "/etc/clip.json"), ContentError);
  EXPECT_THROW(resources.load(content.root, ""), ContentError);
}

TEST(AnimationClipResources, ClipAndCurveFieldsReadFromContent) {
  ContentFolder content;
  content.write("clips/Pop.json",
                R"({"tracks": [{"property": "localScale.x", "curve": {"keys": [[0, 1]]}}]})");
  Engine engine;
  FieldContext ctx;
  ctx.engine_ = &engine;
  ctx.root = content.root;

  std::shared_ptr<const AnimationClip> clip;
  FieldTraits<std::shared_ptr<const AnimationClip>>::read("Pop", clip, ctx);
  ASSERT_TRUE(clip);
  EXPECT_EQ(FieldTraits<std::shared_ptr<const AnimationClip>>::write(clip), "clips/Pop.json");
  // A JSON null is a valid value and clears a reference that was set before.
  FieldTraits<std::shared_ptr<const AnimationClip>>::read(nullptr, clip, ctx);
  EXPECT_FALSE(clip);
  try {
    FieldTraits<std::shared_ptr<const AnimationClip>>::read("Gone", clip, ctx);
    ADD_FAILURE();
  } catch (const ContentError& e) {
    // The whole message is compared here: first where the field is, then the clip file, then the
    // cause, each added by a different layer.
    EXPECT_EQ(std::string(e.what()),
              "scenes/Menu.json: object 'Panel': field 'clip': clips/Gone.json: "
              "cannot open clip file");
  }

  // Unlike a clip, a curve is written out in the field itself, so its errors name the key and no
  // file.
  Curve curve;
  FieldTraits<Curve>::read(nlohmann::json::parse(R"({"keys": [[0, 0], [1, 2]]})"), curve, ctx);
  EXPECT_EQ(curve.keyCount(), 2u);
  try {
    FieldTraits<Curve>::read(nlohmann::json::parse(R"({"keys": [[0]]})"), curve, ctx);
    ADD_FAILURE();
  } catch (const ContentError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("scenes/Menu.json: object 'Panel': field 'clip': "
                                          "keys[0]: expected [time, value]",
                                          0),
              0u)
        << e.what();
  }
}

}  // namespace
}  // namespace platform
