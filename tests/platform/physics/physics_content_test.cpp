// Physics components from a scene file: registered fields, references between bodies resolved
// after loading, and bad values reported with the field named.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/content/ContentLibrary.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/QuietOptions.h"
#include "support/TempDir.h"

namespace platform {
namespace {

// Runs scene JSON through the real loading path and checks the physics components that come out.
// load() writes a scene list and one scene into a temporary directory, builds an engine with a
// PhysicsWorld, installs the content library and opens the scene. The tests then either step
// frames and measure the result, or expect a ContentError to escape from load(). The engine stays
// in the fixture, so object pointers hold until the next load() replaces it.
class PhysicsContentTest : public ::testing::Test {
 protected:
  PhysicsContentTest() : dir("shardline-physics"), root(dir.path()) {
    std::filesystem::create_directories(root / "scenes");
  }
  // Loads a one-scene list with these objects into a fresh engine.
  void load(const std::string& objects) {
    // Both streams are temporaries, closed at the end of their own statements, so the files are
    // complete on disk before the library reads them.
    std::ofstream(root / "scenes/scenes.json") << R"({"scenes": ["Test"]})";
    std::ofstream(root / "scenes/Test.json") << "{\"objects\": [" + objects + "]}";
    engine = std::make_unique<Engine>(test_support::quietOptions({.contentRoot = root}));
    engine->addModule<PhysicsWorld>();
    library = std::make_unique<ContentLibrary>(root);
    library->install(*engine);
    library->loadSceneList(*engine);
    engine->openFirstScene();
  }

  test_support::TempDir dir;  // declared before root, which it initialises
  std::filesystem::path root;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<ContentLibrary> library;
};

TEST_F(PhysicsContentTest, LampHingedToAKinematicBeam) {
  // The anchor is local to the lamp: (0, 3, 0) plus (0, 1, 0) puts the pivot at (0, 4, 0), the
  // beam's centre.
  load(R"(
    {"id": "beam", "name": "Beam", "position": [0, 4, 0], "components": [
      {"type": "Rigidbody", "isKinematic": true},
      {"type": "BoxCollider", "size": [4, 0.2, 0.2]}]},
    {"name": "Lamp", "position": [0, 3, 0], "components": [
      {"type": "Rigidbody", "mass": 2, "angularDrag": 0, "constraints": 8},
      {"type": "SphereCollider", "radius": 0.25},
      {"type": "HingeJoint", "connectedBody": "beam", "anchor": [0, 1, 0], "axis": [0, 0, 1],
       "useSpring": true, "spring": {"spring": 5, "damper": 1}}]})");
  SceneObject* lamp = engine->find("Lamp");
  ASSERT_NE(lamp, nullptr);
  Rigidbody* rb = lamp->getComponent<Rigidbody>();
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->mass(), 2.0f);
  EXPECT_EQ(rb->constraints(), RigidbodyConstraints::FreezePositionZ);
  HingeJoint* hinge = lamp->getComponent<HingeJoint>();
  ASSERT_NE(hinge, nullptr);
  // The joint refers to the id "beam", while find() goes by the name "Beam"; both have to lead to
  // the same body.
  EXPECT_EQ(hinge->connectedBody.get(), engine->find("Beam")->getComponent<Rigidbody>());
  EXPECT_EQ(hinge->spring().spring, 5.0f);
  rb->addForce({3.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
  for (int i = 0; i < 100; ++i) engine->frame(0.02);
  EXPECT_TRUE(hinge->isActive());
  // Swung about the beam, one metre below it.
  const glm::vec3 p = lamp->transform().position();
  EXPECT_NEAR(glm::length(p - glm::vec3(0.0f, 4.0f, 0.0f)), 1.0f, 0.02f);
  EXPECT_NEAR(p.z, 0.0f, 1e-4f);
  // Moving the beam carries the lamp along.
  engine->find("Beam")->transform().setPosition({5.0f, 4.0f, 0.0f});
  // Two seconds let the joint pull the lamp after the 5 m jump; the tolerance is wider than for
  // the first swing.
  for (int i = 0; i < 100; ++i) engine->frame(0.02);
  EXPECT_NEAR(glm::length(lamp->transform().position() - glm::vec3(5.0f, 4.0f, 0.0f)), 1.0f, 0.05f);
}

TEST_F(PhysicsContentTest, BadValuesNameTheField) {
  struct Case {
    const char* component;
    const char* field;
  };
  // In the first case the rejected key sits inside the spring object, and the error has to name
  // the enclosing field.
  const Case cases[] = {
      {R"({"type": "HingeJoint", "spring": {"stiffness": 5}})", "spring"},
      {R"({"type": "BoxCollider", "size": [1, 2]})", "size"},
      {R"({"type": "Rigidbody", "mass": "heavy"})", "mass"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    try {
      load(std::string(R"({"name": "Thing", "components": [)") + c.component + "]}");
      // ADD_FAILURE does not leave the test, so a bad value that loads still lets the remaining
      // cases run.
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("Thing"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace platform
