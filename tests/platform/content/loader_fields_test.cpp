// The loader sets every core field kind and the object keys, resolves object and component
// references, and field values read back by name at run time.

#include <gtest/gtest.h>

#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentTestKit.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Transform.h"

using namespace platform;
using content_test::ContentProbe;

namespace {

// Holds a member for each kind of field the loader can set. The plain values start at false or
// zero and the lists start empty, while the scene gives them other values, so a field that was
// skipped shows up.
struct FieldKinds : Behaviour {
  bool flag = false;
  int number = 0;
  float ratio = 0;
  std::string text;
  glm::vec2 size{0};
  glm::vec3 offset{0};
  glm::vec4 rect{0};
  // One colour for each way of writing it: a list of numbers, six hex digits, and eight hex digits
  // with alpha.
  Color listColour, hexColour, hexAlpha;
  // One mask is written as a number and the other as a list of layer indices.
  LayerMask maskBits, maskList;
  std::vector<int> numbers;
  std::vector<bool> flags;
  std::vector<glm::vec3> points;
  Ref<SceneObject> object;
  // Content names an object here too. The loader has to find the ContentProbe on that object.
  Ref<ContentProbe> probe;
  Ref<Transform> transformRef;
};

// Runs during static initialization, so the type is known before any test starts. The strings are
// the keys used in the scene file, and a key not listed here would be refused as an unknown field.
const Registration<FieldKinds> registration("FieldKinds", [](auto& t) {
  t.field("flag", &FieldKinds::flag);
  t.field("number", &FieldKinds::number);
  t.field("ratio", &FieldKinds::ratio);
  t.field("text", &FieldKinds::text);
  t.field("size", &FieldKinds::size);
  t.field("offset", &FieldKinds::offset);
  t.field("rect", &FieldKinds::rect);
  t.field("listColour", &FieldKinds::listColour);
  t.field("hexColour", &FieldKinds::hexColour);
  t.field("hexAlpha", &FieldKinds::hexAlpha);
  t.field("maskBits", &FieldKinds::maskBits);
  t.field("maskList", &FieldKinds::maskList);
  t.field("numbers", &FieldKinds::numbers);
  t.field("flags", &FieldKinds::flags);
  t.field("points", &FieldKinds::points);
  t.field("object", &FieldKinds::object);
  t.field("probe", &FieldKinds::probe);
  t.field("transformRef", &FieldKinds::transformRef);
});

TEST(LoaderFields, EveryKindAndObjectKeyIsSet) {
  content_test::ContentFolder content;
  // The holder refers to "other", which comes later in the file, so references can be resolved
  // only once both objects exist. It also refers to itself, and 3.0 stands in a list of integers.
  content.write("scenes/Kinds.json", R"({"comment": "every kind", "objects": [
    {"id": "holder", "name": "Holder", "tag": "Player", "layer": 8, "position": [1, 2, 3],
     "rotation": [0, 90, 0], "scale": [2, 2, 2],
     "components": [{"type": "FieldKinds", "enabled": false, "flag": true, "number": 42,
       "ratio": 0.25, "text": "Hello", "size": [1, 2], "offset": [3, 4, 5], "rect": [6, 7, 8, 9],
       "listColour": [0.5, 0.25, 1], "hexColour": "#ff8000", "hexAlpha": "#00000080",
       "maskBits": 5, "maskList": [0, 8, 31], "numbers": [1, 2, 3.0], "flags": [true, false],
       "points": [[0, 0, 1], [1, 1, 1]], "object": "other", "probe": "other",
       "transformRef": "holder"}]},
    {"id": "other", "name": "Other", "active": false,
     "components": [{"type": "ContentProbe", "label": "other", "speed": 2, "count": -3}]}
  ]})");
  ContentProbe::trace().clear();
  Engine engine(content_test::quietEngine(content.root()));
  ContentLibrary library(content.root());
  library.install(engine);
  engine.openScene("Kinds");

  SceneObject* holder = engine.find("Holder");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->tag(), "Player");
  EXPECT_EQ(holder->layer(), 8);
  EXPECT_EQ(holder->transform().localPosition(), glm::vec3(1, 2, 3));
  // The rotation is in degrees: a quarter turn about y brings forward onto +x. A distance is
  // compared because the result carries rounding error.
  EXPECT_LT(glm::distance(holder->transform().forward(), glm::vec3(1, 0, 0)), 1e-5f);
  EXPECT_EQ(holder->transform().localScale(), glm::vec3(2, 2, 2));
  SceneObject* other = nullptr;
  // Other is inactive, and this walk visits inactive objects too.
  engine.forEachObject([&](SceneObject& o) {
    if (o.name() == "Other") other = &o;
  });
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(other->activeSelf());

  const auto* k = holder->getComponent<FieldKinds>();
  ASSERT_NE(k, nullptr);
  // "enabled" is a key of the component entry itself, not one of the registered fields.
  EXPECT_FALSE(k->enabled());
  EXPECT_TRUE(k->flag);
  EXPECT_EQ(k->number, 42);
  EXPECT_FLOAT_EQ(k->ratio, 0.25f);
  EXPECT_EQ(k->text, "Hello");
  EXPECT_EQ(k->size, glm::vec2(1, 2));
  EXPECT_EQ(k->offset, glm::vec3(3, 4, 5));
  EXPECT_EQ(k->rect, glm::vec4(6, 7, 8, 9));
  // A list of three numbers leaves alpha at 1.
  EXPECT_EQ(k->listColour, (Color{0.5f, 0.25f, 1, 1}));
  EXPECT_FLOAT_EQ(k->hexColour.r, 1);
  // Hex 80 is 128, so the channel is 128 / 255, about 0.502, and not exactly one half.
  EXPECT_NEAR(k->hexColour.g, 128 / 255.f, 1e-6);
  EXPECT_FLOAT_EQ(k->hexColour.b, 0);
  EXPECT_FLOAT_EQ(k->hexColour.a, 1);
  EXPECT_NEAR(k->hexAlpha.a, 128 / 255.f, 1e-6);
  // The number is taken as the bits themselves: 5 is binary 101, layers 0 and 2.
  EXPECT_EQ(k->maskBits.bits, 5u);
  // List entries are bit positions, from the lowest, 0, to the highest, 31. The unsigned 1u keeps
  // the shift into bit 31 well defined.
  EXPECT_EQ(k->maskList.bits, (1u << 0) | (1u << 8) | (1u << 31));
  EXPECT_EQ(k->numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(k->flags, (std::vector<bool>{true, false}));
  ASSERT_EQ(k->points.size(), 2u);
  EXPECT_EQ(k->points[1], glm::vec3(1, 1, 1));
  EXPECT_EQ(k->object.get(), other);
  EXPECT_EQ(k->probe.get(), other->getComponent<ContentProbe>());
  EXPECT_EQ(k->transformRef.get(), &holder->transform());
  const auto* p = other->getComponent<ContentProbe>();
  EXPECT_FLOAT_EQ(p->speed, 2);
  EXPECT_EQ(p->count, -3);
  // The inactive object is not created yet.
  EXPECT_TRUE(ContentProbe::trace().empty());

  // Values read back by name, as reports and --watch do.
  const TypeInfo* info = ComponentRegistry::instance().find("FieldKinds");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->field("number")->write(*k), 42);
  EXPECT_EQ(info->field("text")->write(*k), "Hello");
  EXPECT_EQ(info->field("offset")->write(*k), Json::array({3.0, 4.0, 5.0}));
  // A reference is written as the object's name, "Other", not as the id "other" that the scene
  // file used.
  EXPECT_EQ(info->field("object")->write(*k), "Other");
  EXPECT_EQ(info->field("numbers")->write(*k), Json::array({1, 2, 3}));
  const TypeInfo* probeInfo = ComponentRegistry::instance().find("ContentProbe");
  // Run state cannot be set from content, but it can be read by name like a field.
  EXPECT_EQ(probeInfo->field("hits")->write(*p), 0);
  const TypeInfo* transformInfo = ComponentRegistry::instance().find("Transform");
  EXPECT_EQ(transformInfo->field("localPosition")->write(holder->transform()),
            Json::array({1.0, 2.0, 3.0}));
  ContentProbe::trace().clear();
}

}  // namespace
