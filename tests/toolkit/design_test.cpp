// The alpha center (collection, markers, switching, smooth moves) and the marker animators.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ToolkitTest.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "toolkit/design/AlphaCenter.h"
#include "toolkit/design/IgnoreSyncFlagFull.h"
#include "toolkit/design/IgnoreSyncFlagSwitch.h"
#include "toolkit/design/UIAlphaSync.h"
#include "toolkit/design/UIAlphaSyncGroup.h"
#include "toolkit/design/UIColorSync.h"
#include "toolkit/design/UIRectSync.h"
#include "toolkit/dispatch/SyncWithBehaviour.h"

using namespace HomeTools::Source::Design;
using platform::SceneObject;
using platform::UiImage;
using platform::UiText;

namespace {

struct DesignTest : ::testing::Test {
  platform::Engine engine{toolkit_test::quietOptions()};
  DesignTest() { engine.createScene("Test"); }
  void frame() { engine.frame(1.0 / 60); }
  SceneObject& child(SceneObject& parent, const char* name) {
    return engine.createObject(name, &parent.transform());
  }
};

// ---------------------------------------------------------------- alpha center

struct Panel {
  // These pointers are borrowed: the engine's scene objects own the components, so a Panel is
  // valid only while its objects live.
  SceneObject* root;
  AlphaCenter* center;
  UiImage* rootImage;
  UiText* label;      // alpha 0.5
  UiImage* ignored;   // IgnoreSyncFlagFull
  UiImage* keepOn;    // IgnoreSyncFlagSwitch
  UiImage* deep;      // under the ignored object
  UiImage* inactive;  // inactive at the collection
};

// Builds the tree without running a frame, so nothing is collected yet and a test can still choose
// when that happens. The markers, alphas and the inactive state are all in place before the first
// frame reads them.
Panel makePanel(DesignTest& t, int yieldOrder = 0) {
  Panel p{};
  p.root = &t.engine.createObject("Panel");
  p.rootImage = &p.root->addComponent<UiImage>();
  SceneObject& label = t.child(*p.root, "Label");
  p.label = &label.addComponent<UiText>();
  // Different from 1, so a test can tell a scaled opacity (global alpha times 0.5) from one that
  // was simply overwritten.
  p.label->color.a = 0.5f;
  SceneObject& ignored = t.child(*p.root, "Ignored");
  p.ignored = &ignored.addComponent<UiImage>();
  p.ignored->color.a = 0.7f;
  ignored.addComponent<IgnoreSyncFlagFull>();
  p.deep = &t.child(ignored, "Deep").addComponent<UiImage>();
  SceneObject& keep = t.child(*p.root, "KeepOn");
  p.keepOn = &keep.addComponent<UiImage>();
  keep.addComponent<IgnoreSyncFlagSwitch>();
  SceneObject& off = t.child(*p.root, "Off");
  p.inactive = &off.addComponent<UiImage>();
  off.setActive(false);
  p.center = &p.root->addComponent<AlphaCenter>();
  p.center->yieldOrder = yieldOrder;
  return p;
}

TEST_F(DesignTest, CollectionFollowsTheMarkersAndRemovesThem) {
  Panel p = makePanel(*this);
  frame();
  const auto& images = p.center->images();
  std::vector<UiImage*> got;
  for (const auto& r : images) got.push_back(r.get());
  // The full-ignore marker drops only the graphic on its own object, so the child Deep is still
  // taken. The switch marker does not prevent collection, and the inactive image is left out. The
  // order is that of the tree, parent before children.
  EXPECT_EQ(got, (std::vector<UiImage*>{p.rootImage, p.deep, p.keepOn}));
  ASSERT_EQ(p.center->texts().size(), 1u);
  EXPECT_EQ(p.center->textAlphas()[0], 0.5f);
  frame();  // markers go at the end of the collecting frame
  EXPECT_EQ(p.ignored->object().getComponent<IgnoreSyncFlagFull>(), nullptr);
  EXPECT_EQ(p.keepOn->object().getComponent<IgnoreSyncFlagSwitch>(), nullptr);
}

TEST_F(DesignTest, CollectionWaitsYieldOrderFrames) {
  // With a yieldOrder of 2 the first two frames collect nothing and the third does; with the
  // default 0 in makePanel the first frame is enough.
  Panel p = makePanel(*this, 2);
  frame();
  frame();
  EXPECT_TRUE(p.center->images().empty());
  frame();
  EXPECT_EQ(p.center->images().size(), 3u);
}

TEST_F(DesignTest, GlobalAlphaScalesSwitchesAndHolds) {
  Panel p = makePanel(*this);
  frame();
  // The label's expected alpha is the global alpha, capped at 1, times its remembered 0.5: 0.5
  // gives 0.25, 2.0 gives 0.5 and 0.4 gives 0.2.
  struct Step {
    float alpha;
    float labelAlpha;
    bool switchedOn;
  };
  // Above 1 counts as 1; 0 switches off; a positive value switches on before the update;
  // negative holds everything as it is.
  const Step steps[] = {{0.5f, 0.25f, true},
                        {2.0f, 0.5f, true},
                        {0.0f, 0.0f, false},
                        {-1.0f, 0.0f, false},
                        {0.4f, 0.2f, true}};
  // The steps share one panel and their order matters: -1 follows 0, so holding means staying at
  // alpha 0 and switched off, and 0.4 then has to switch the graphics on again.
  for (const Step& s : steps) {
    p.center->SetGlobalAlpha(s.alpha);
    frame();
    EXPECT_FLOAT_EQ(p.label->color.a, s.labelAlpha) << s.alpha;
    EXPECT_EQ(p.label->enabled(), s.switchedOn) << s.alpha;
    EXPECT_EQ(p.rootImage->enabled(), s.switchedOn) << s.alpha;
    EXPECT_TRUE(p.keepOn->enabled()) << s.alpha;  // flagged: never switched
    // Full-ignore keeps its own alpha and state; inactive ones were never collected.
    EXPECT_FLOAT_EQ(p.ignored->color.a, 0.7f);
    EXPECT_TRUE(p.ignored->enabled());
    EXPECT_FLOAT_EQ(p.inactive->color.a, 1.0f);
  }
}

TEST_F(DesignTest, SmoothMoveReachesOneInTenStepsAndTheShownAlphaFollowsAFrameBehind) {
  Panel p = makePanel(*this);
  frame();
  // The fixed setter acts at once: the image is already off on the next line, with no frame in
  // between. SetGlobalAlpha is only checked after a frame.
  p.center->SetGlobalAlphaFixed(0.0f);
  EXPECT_FALSE(p.rootImage->enabled());
  p.center->SetSmoothAlpha(1.0f, 0.1f);
  std::vector<float> requested, shown;
  // Eleven frames for ten steps, because the last requested value needs one more frame to reach
  // the image.
  for (int i = 0; i < 11; ++i) {
    frame();
    requested.push_back(p.center->globalAlpha);
    shown.push_back(p.rootImage->color.a);
  }
  // The tolerance allows for the rounding that builds up when 0.1f is added repeatedly; the final
  // 1.0 is compared exactly.
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(requested[i], 0.1f * (i + 1), 1e-5f) << i;
  EXPECT_EQ(requested[9], 1.0f);  // snapped when within a step
  EXPECT_EQ(requested[10], 1.0f);
  // The first frame still shows the old 0 while the request is already at 0.1; that 0.1 appears on
  // the image in the second frame.
  EXPECT_EQ(shown[0], 0.0f);
  EXPECT_NEAR(shown[1], 0.1f, 1e-5f);
  EXPECT_EQ(shown[10], 1.0f);
  EXPECT_TRUE(p.rootImage->enabled());
}

TEST_F(DesignTest, UpdateElementAlphaChangesTheRememberedOpacity) {
  Panel p = makePanel(*this);
  frame();
  // With true as the last argument, 255 is remembered as opacity 1.0. The label therefore ends at
  // 0.5 x 1.0 = 0.5 below, where its old opacity would have given 0.25.
  p.center->UpdateElementAlpha(*p.label, 255.0f, true);
  EXPECT_EQ(p.center->textAlphas()[0], 1.0f);
  p.center->UpdateElementAlpha(*p.ignored, 0.1f, false);  // not collected: ignored
  p.center->SetGlobalAlpha(0.5f);
  frame();
  EXPECT_FLOAT_EQ(p.label->color.a, 0.5f);
  EXPECT_FLOAT_EQ(p.ignored->color.a, 0.7f);
}

// ---------------------------------------------------------------- rectangle animator

struct RectTest : DesignTest {
  // The base class has already made the engine and its scene when these members are built, and it
  // outlives them, so `sync` never holds a destroyed engine.
  SceneObject& o = engine.createObject("Rect");
  platform::UiRect& rect = o.addComponent<platform::UiRect>();
  UIRectSync sync{engine};
  RectTest() {
    // The pose is set before PrepareToWork, so (100, 50) is where the animation starts. LocalT
    // runs from 1 at this pose to 0 at the target (0, 0).
    rect.anchoredPosition = {100, 50};
    sync.SetRectangle(&rect);
    sync.TargetPosition({0, 0, 0});
    sync.PrepareToWork(false);
    // The dispatcher drives the animator from the engine's frames; without this registration
    // frame() would not move it.
    HTools::SyncWithBehaviour::Instance(engine).AddObserver(&sync);
    sync.SetTByDynamic(0.0f);
    sync.Run();
  }
  // Counts the frames in which LocalT changed. The first frame that leaves it unchanged ends the
  // loop and is not counted; the limit of 500 keeps an animation that never settles from hanging
  // the test.
  int framesUntilIdle() {
    int moving = 0;
    float last = sync.LocalT();
    for (int i = 0; i < 500; ++i) {
      frame();
      if (sync.LocalT() == last) break;
      last = sync.LocalT();
      ++moving;
    }
    return moving;
  }
};

TEST_F(RectTest, LerpStopsShortOfTheTargetAfter66Frames) {
  sync.Speed = 0.1f;
  // Each frame covers a tenth of the remaining way, so LocalT is 0.9 to the power of the frame
  // count: about 0.00106 after 65 frames and 0.00096 after 66, where it stops.
  EXPECT_EQ(framesUntilIdle(), 66);
  EXPECT_NEAR(sync.LocalT(), 0.00096f, 0.00001f);
  EXPECT_GT(rect.anchoredPosition.x, 0.0f);  // not exactly the target pose
  EXPECT_TRUE(sync.IsActive());
}

TEST_F(RectTest, SumReachesTheTargetExactlyIn20Frames) {
  sync.Speed = 0.05f;
  sync.SpeedMode = Mode::Sum;
  // Sum mode takes a fixed 0.05 a frame, so the way from 1 to 0 takes 1 / 0.05 = 20 frames. The
  // exact comparisons require the last step to land on 0 without a rounding remainder.
  EXPECT_EQ(framesUntilIdle(), 20);
  EXPECT_EQ(sync.LocalT(), 0.0f);
  EXPECT_EQ(rect.anchoredPosition, glm::vec2(0, 0));
}

TEST_F(RectTest, ChannelsWithoutTheirFlagAreNeverTouched) {
  sync.transformKeeper().scaleTarget = {3, 3, 3};  // written to the field: flag stays off
  // Only the position has its flag, set through TargetPosition in the fixture. The same SetT
  // therefore moves the rectangle to (0, 0) and leaves the scale at 1.
  sync.SetT(0.0f);
  EXPECT_EQ(o.transform().localScale(), glm::vec3(1, 1, 1));
  EXPECT_EQ(rect.anchoredPosition, glm::vec2(0, 0));
  // If this applied the pose, the rectangle would jump back to (100, 50), the position that
  // belongs to 1.
  sync.SetDefaultT(1.0f);  // nothing applied
  EXPECT_EQ(rect.anchoredPosition, glm::vec2(0, 0));
}

TEST_F(DesignTest, RectAnimatorWithoutARectangleDoesNothing) {
  UIRectSync sync(engine);
  // With no rectangle set, preparing leaves LocalT at 0 instead of the 1 that a prepared animator
  // starts from.
  sync.PrepareToWork(false);
  EXPECT_EQ(sync.LocalT(), 0.0f);
  sync.SetT(0.5f);  // no crash, nothing to move
}

// ---------------------------------------------------------------- alpha and colour animators

TEST_F(DesignTest, AlphaSumModeReachesZeroInFourFramesThenStops) {
  SceneObject& o = engine.createObject("Picture");
  auto& image = o.addComponent<UiImage>();
  image.color.a = 0.8f;
  // Needed for the last check: a graphic that catches taps would stay enabled at alpha 0 unless
  // DisableWithRays were set.
  image.raycastTarget = false;
  UIAlphaSync sync(engine);
  sync.AddElement(image);
  sync.PrepareToWork(-1.0f);
  sync.Speed = 0.25f;
  sync.SpeedMode = Mode::Sum;
  sync.UpdateEnableByAlpha = true;
  sync.SetAlphaByDynamic(0.0f);
  HTools::SyncWithBehaviour::Instance(engine).AddObserver(&sync);
  sync.Run();
  // The factor falls from 1 by 0.25 a frame and multiplies the image's own 0.8: 0.75 x 0.8 = 0.6,
  // then 0.4, 0.2 and 0.
  const float expected[] = {0.6f, 0.4f, 0.2f, 0.0f};
  for (float e : expected) {
    frame();
    EXPECT_NEAR(image.color.a, e, 1e-6f);
    EXPECT_TRUE(sync.IsActive());
    EXPECT_TRUE(image.enabled());
  }
  // Reaching 0 does not end the run by itself. It takes this fifth frame to make the animator
  // inactive and switch the image off.
  frame();
  EXPECT_FALSE(sync.IsActive());
  EXPECT_EQ(image.color.a, 0.0f);
  EXPECT_FALSE(image.enabled());
}

TEST_F(DesignTest, AlphaEndLeavesGraphicsThatCatchTapsUnlessAsked) {
  auto& catching = engine.createObject("Button").addComponent<UiImage>();
  catching.raycastTarget = true;
  UIAlphaSync sync(engine);
  sync.AddElement(catching);
  sync.EnableByAlpha(0.0f);
  EXPECT_TRUE(catching.enabled());
  // The same call with alpha 0 now switches the graphic off; the flag decides only about graphics
  // with raycastTarget set. A positive alpha switches it back on.
  sync.DisableWithRays = true;
  sync.EnableByAlpha(0.0f);
  EXPECT_FALSE(catching.enabled());
  sync.EnableByAlpha(0.5f);
  EXPECT_TRUE(catching.enabled());
}

TEST_F(DesignTest, AddElementsOfRectanglesPutsChildrenFirstAndMaterialsFadeToo) {
  SceneObject& parent = engine.createObject("Parent");
  parent.addComponent<platform::UiRect>();
  auto& parentImage = parent.addComponent<UiImage>();
  SceneObject& a = child(parent, "A");
  a.addComponent<platform::UiRect>();
  auto& aText = a.addComponent<UiText>();
  child(parent, "NoRect");  // no rectangle: nothing to take
  SceneObject& b = child(parent, "B");
  b.addComponent<platform::UiRect>();
  SceneObject& bb = child(b, "BB");
  bb.addComponent<platform::UiRect>();
  auto& bbImage = bb.addComponent<UiImage>();
  auto& mesh = engine.createObject("Mesh").addComponent<platform::MeshRenderer>();
  mesh.color.a = 0.5f;

  UIAlphaSync sync(engine);
  // Only the parent's rectangle is handed over; the rest is found by walking down through children
  // that have rectangles. B has no graphic of its own but still leads to BB.
  sync.AddElements(std::vector<platform::UiRect*>{parent.getComponent<platform::UiRect>()});
  sync.AddMaterialElement(mesh);
  // Adding the same mesh twice must leave one entry.
  sync.AddMaterialElement(mesh);
  std::vector<platform::Graphic*> got;
  for (const auto& g : sync.groupOfGraphics()) got.push_back(g.get());
  EXPECT_EQ(got, (std::vector<platform::Graphic*>{&aText, &bbImage, &parentImage}));
  EXPECT_EQ(sync.groupOfMaterials().size(), 1u);
  sync.PrepareToWork(-1.0f);
  // The value scales the alpha each element had when it was prepared: the mesh goes from 0.5 to
  // 0.25 and the text from 1 to 0.5.
  sync.SetAlpha(0.5f);
  EXPECT_EQ(mesh.color.a, 0.25f);
  EXPECT_EQ(aText.color.a, 0.5f);
}

TEST_F(DesignTest, GroupReachesNestedSubgroupsAndRefusesCycles) {
  UIAlphaSync a(engine), b(engine);
  UIAlphaSyncGroup outer, inner;
  outer.AddSync(&a);
  inner.AddSync(&b);
  outer.AddSyncGroup(&inner);
  // Refused because outer already holds inner. A cycle would make calls that descend through the
  // groups, such as Run, go round without end.
  inner.AddSyncGroup(&outer);  // would contain itself
  outer.AddSyncGroup(&outer);
  EXPECT_EQ(inner.groupCount(), 0u);
  EXPECT_EQ(outer.groupCount(), 1u);
  outer.Speed(0.3f);
  // b is reached only through inner, so its state and speed show that the call passes down a
  // level.
  outer.Run();
  EXPECT_TRUE(a.IsActive());
  EXPECT_TRUE(b.IsActive());
  EXPECT_EQ(b.Speed, 0.3f);
  {
    // The scope ends before Stop, so inner is left with an entry whose animator no longer exists.
    UIAlphaSync gone(engine);
    inner.AddSync(&gone);
  }
  outer.Stop();  // a destroyed member is skipped
  EXPECT_FALSE(b.IsActive());
}

TEST_F(DesignTest, ColourAnimatorEndsWithinAHundredthAndStaysActive) {
  auto& image = engine.createObject("Picture").addComponent<UiImage>();
  image.color = {0, 0, 0, 1};
  Packages::HomeTools::Source::Design::UIColorSync sync(engine);
  sync.AddElement(image, {1, 1, 1, 1});
  sync.PrepareToWork();
  sync.Speed = 0.1f;
  sync.SetTargetByDynamic(1.0f);
  HTools::SyncWithBehaviour::Instance(engine).AddObserver(&sync);
  sync.Run();
  // Far more frames than the move needs: at a tenth of the remaining way per frame, 44 are enough
  // to come within 0.01 (0.9 to the 44th is about 0.0097). The colour below is therefore where it
  // came to rest.
  for (int i = 0; i < 200; ++i) frame();
  EXPECT_TRUE(sync.IsActive());
  EXPECT_LT(image.color.r, 1.0f);
  EXPECT_GT(image.color.r, 0.99f);
}

}  // namespace
