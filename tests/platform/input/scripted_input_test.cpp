// The --input file parser: good files play back in order; bad ones are refused with the file and
// the entry named.

#include <gtest/gtest.h>

#include <string>

#include "platform/input/ScriptedInput.h"

using namespace platform;

TEST(ScriptedInput, ParsesAndPlaysStepsAtTheirTimes) {
  ScriptedInput script = ScriptedInput::parse(R"([
    {"time": 0.0, "finger": 0, "phase": "began", "x": 10, "y": 20},
    {"time": 0.1, "finger": 0, "phase": "moved", "x": 15, "y": 20},
    {"time": 0.1, "finger": 1, "phase": "began", "x": 300, "y": 400.5},
    {"time": 0.5, "finger": 0, "phase": "ended", "x": 15, "y": 20, "comment": "lift"},
    {"time": 0.6, "finger": 1, "phase": "canceled", "x": 300, "y": 400}
  ])",
                                              "taps.json");
  ASSERT_EQ(script.steps().size(), 5u);
  EXPECT_EQ(script.steps()[2].finger, 1);
  EXPECT_EQ(script.steps()[2].position, glm::vec2(300.0f, 400.5f));
  // This entry also has a "comment" key, which is accepted, while the misspelt "fingr" in the
  // cases below is refused.
  EXPECT_EQ(script.steps()[3].phase, TouchPhase::Ended);

  EXPECT_EQ(script.takeDue(0.0).size(), 1u);
  EXPECT_EQ(script.takeDue(0.09).size(), 0u);
  EXPECT_EQ(script.takeDue(0.2).size(), 2u);
  EXPECT_EQ(script.takeDue(10.0).size(), 2u);
  EXPECT_TRUE(script.finished());
}

TEST(ScriptedInput, BadFilesNameTheFileTheEntryAndTheProblem) {
  struct Case {
    std::string text;
    const char* expected;  // a part of the message after "in.json"
  };
  // The cases run from the shape of the JSON to rules that span entries: the step at 0.5 is well
  // formed by itself and is refused only because the one before it is at 1.
  const Case cases[] = {
      {"{\"time\": 0}", "expected a list of touches, got an object"},
      {"[1]", "entry [0]: expected an object, got a number"},
      {"[{\"time\": 0, \"finger\": 0, \"phase\": \"began\", \"x\": 1}]",
       "entry [0]: missing \"y\""},
      {"[{\"time\": \"0\", \"finger\": 0, \"phase\": \"began\", \"x\": 1, \"y\": 1}]",
       "entry [0]: \"time\" must be a number, got a string"},
      {"[{\"time\": -1, \"finger\": 0, \"phase\": \"began\", \"x\": 1, \"y\": 1}]",
       "\"time\" must not be negative"},
      {"[{\"time\": 0, \"finger\": 1.5, \"phase\": \"began\", \"x\": 1, \"y\": 1}]",
       "\"finger\" must be an integer"},
      {"[{\"time\": 0, \"finger\": 99, \"phase\": \"began\", \"x\": 1, \"y\": 1}]",
       "\"finger\" must be from 0 to 31"},
      {"[{\"time\": 0, \"finger\": 0, \"phase\": \"down\", \"x\": 1, \"y\": 1}]",
       "\"phase\" must be began, moved, ended or canceled (got \"down\")"},
      {"[{\"time\": 0, \"finger\": 0, \"phase\": \"began\", \"x\": 1, \"y\": 1, \"fingr\": 2}]",
       "entry [0]: unknown key \"fingr\""},
      {"[{\"time\": 0, \"finger\": 0, \"phase\": \"moved\", \"x\": 1, \"y\": 1}]",
       "entry [0]: finger 0 is moved but it is not down"},
      {"[{\"time\": 0, \"finger\": 0, \"phase\": \"began\", \"x\": 1, \"y\": 1},"
       " {\"time\": 0, \"finger\": 0, \"phase\": \"began\", \"x\": 1, \"y\": 1}]",
       "entry [1]: finger 0 begins while it is already down"},
      {"[{\"time\": 1, \"finger\": 0, \"phase\": \"began\", \"x\": 1, \"y\": 1},"
       " {\"time\": 0.5, \"finger\": 0, \"phase\": \"ended\", \"x\": 1, \"y\": 1}]",
       "entry [1]: time 0.5 is earlier than the entry before (1)"},
      {"[{\"time\": 0, ", "JSON syntax error"},
      {"[{\"time\": 1e400}]", "number out of range"},
      {"[{\"time\": 0, \"time\": 1}]", "the key \"time\" appears twice in '[0]'"},
      {std::string(300, '[') + std::string(300, ']'), "nest deeper than 256 levels"},
      {"[{\"time\": 0, \"finger\": 0, \"phase\": \"began\", \"x\": 1e30, \"y\": 1}]",
       "\"x\" is out of range"},
  };
  for (const Case& c : cases) {
    try {
      ScriptedInput::parse(c.text, "in.json");
      // Reached only if parse did not throw. ADD_FAILURE lets the loop go on to the next case,
      // where FAIL would leave the test.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ScriptedInputError& e) {
      const std::string message = e.what();
      // rfind with position 0 can match only at the very start, so the message must open with the
      // file name.
      EXPECT_EQ(message.rfind("in.json:", 0), 0u) << message;
      EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
  }
}

TEST(ScriptedInput, MissingFileIsNamed) {
  try {
    ScriptedInput::load("/nonexistent/input.json");
    FAIL();
  } catch (const ScriptedInputError& e) {
    // The reason follows the path directly, as there is no entry to name.
    EXPECT_NE(std::string(e.what()).find("/nonexistent/input.json: cannot be read"),
              std::string::npos);
  }
}
