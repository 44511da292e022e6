// An animation player described in a scene file: clips named in content, played automatically
// when the scene opens; bad clip references fail the scene with the file, object and field named.

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClipResources.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "support/QuietOptions.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Each test writes a small scene around one animation component and opens it through the real
// content library. The setup provides a valid clip, so a test only has to write the files it wants
// to be different.
struct AnimationContent : ::testing::Test {
  // Named by process only, so the tests of one process use the same path in turn. This works
  // because the destructor removes the folder before the next test creates it.
  fs::path root = fs::temp_directory_path() / ("shardline_anim_scene_" + std::to_string(getpid()));
  AnimationContent() {
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "clips");
    // The scale track runs from 0 to 2 over one second. The infinite tangent on the active track
    // makes it a step, so the flag stays 0 until the key at 0.5 s.
    write("clips/UI Time is up.json", R"({
      "wrapMode": "once",
      "tracks": [
        {"path": "Text", "property": "localScale.x", "curve": {"keys": [[0, 0], [1, 2]]}},
        {"path": "Text", "property": "active", "curve": {"keys": [[0, 0, 0, "inf"], [0.5, 1]]}}
      ]})");
  }
  ~AnimationContent() override {
    AnimationClipResources::instance().clear();
    fs::remove_all(root);
  }
  void write(const std::string& relative, const std::string& text) const {
    std::ofstream(root / relative) << text;
  }
  // The text is pasted into the scene as it is, so it must be one complete JSON object. Errors in
  // it come out of openScene() as a ContentError, and the engine built here is then freed on the
  // way out.
  std::unique_ptr<Engine> open(const std::string& animation) {
    // The child starts switched off, so only the clip's active track can turn it on.
    write("scenes/Menu.json", R"({"objects": [{"name": "Time is up", "components": [)" + animation +
                                  R"(], "children": [{"name": "Text", "active": false}]}]})");
    auto engine = std::make_unique<Engine>(test_support::quietOptions({.contentRoot = root}));
    engine->addModule<AnimationSystem>();
    library = std::make_unique<ContentLibrary>(root);
    library->install(*engine);
    engine->openScene("Menu");
    return engine;
  }
  // Held by the fixture rather than by open(), so it is still there while a test uses the engine
  // it was installed in. The next open() replaces it, after the previous engine has gone.
  std::unique_ptr<ContentLibrary> library;
};

TEST_F(AnimationContent, PlaysTheDefaultClipWhenTheSceneOpens) {
  auto engine = open(R"({"type": "Animation", "clip": "UI Time is up"})");
  SceneObject* panel = engine->find("Time is up");
  ASSERT_NE(panel, nullptr);
  auto* player = panel->getComponent<Animation>();
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->isPlaying("UI Time is up"));
  const Transform* text = panel->transform().find("Text");
  ASSERT_NE(text, nullptr);
  for (int i = 0; i < 4; ++i) engine->frame(0.25);  // first frame at 0, then 0.75 s in
  EXPECT_TRUE(text->object().activeSelf());
  // At 0.75 s, s is 0.75: 3s^2 - 2s^3 = 1.6875 - 0.84375 = 0.84375, and twice that is 1.6875. A
  // straight line would give 1.5.
  EXPECT_FLOAT_EQ(text->localScale().x, 1.6875f);  // flat tangents ease: 2 (3s^2 - 2s^3)
  // Brings the clip to exactly 1 s, where a clip played once stops and leaves its last value in
  // place.
  engine->frame(0.25);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_FLOAT_EQ(text->localScale().x, 2.0f);
}

TEST_F(AnimationContent, BadClipsFailTheSceneNamingWhere) {
  // Valid JSON with an unknown property, so the failure comes from the clip's content and not from
  // its syntax.
  write("clips/Broken.json", R"({"tracks": [{"property": "size.x", "curve": {"keys": []}}]})");
  // The three ways a reference goes wrong: no such file, a file with bad content, and a value of
  // the wrong type. An entry in the clips list is named with its index.
  const struct {
    const char* component;
    const char* message;
  } cases[] = {
      {R"({"type": "Animation", "clips": ["Missing"]})",
       "field 'clips[0]': clips/Missing.json: cannot open clip file"},
      {R"({"type": "Animation", "clip": "Broken"})",
       "field 'clip': clips/Broken.json: tracks[0].property: unknown animated property 'size.x'"},
      {R"({"type": "Animation", "clip": 4})", "field 'clip': expected a clip path or name"},
  };
  for (const auto& c : cases) {
    try {
      open(c.component);
      ADD_FAILURE() << c.component;
    } catch (const ContentError& e) {
      const std::string message = e.what();
      // The scene file, the object and the field are looked for one by one, so the wording between
      // them may change without breaking the test.
      EXPECT_NE(message.find("Menu.json"), std::string::npos) << message;
      EXPECT_NE(message.find("Time is up"), std::string::npos) << message;
      EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace platform
