#pragma once

#include <map>
#include <string>

#include "JsonFields.h"
#include "Recipe.h"
#include "Voice.h"

namespace soundgen {

// Reads a recipe from JSON and checks every field (docs/sound-recipes.md lists them). A bad
// recipe throws RecipeError naming the file and the field.
class RecipeParser {
 public:
  // The recipe's name is the file's name without ".json".
  static Recipe parseFile(const std::string& path);
  // `name` is the sound's name; `file` is only used in messages.
  static Recipe parseText(const std::string& text, const std::string& name,
                          const std::string& file);

 private:
  static Voice::Params parseVoice(const JsonFields& f, const std::string& kind, bool pitched);
  static Envelope::Params parseEnvelope(const JsonFields& f);
  static Filter::Params parseFilter(const JsonFields& f);
  static Scatter::Params parseScatter(const JsonFields& f);
  static Sequencer::Params parseMusic(const JsonFields& f);
  static Sequencer::Track parseTrack(const JsonFields& f,
                                     const std::map<std::string, Voice::Params>& instruments,
                                     int songSteps);
  static Reverb::Params parseEcho(const JsonFields& f);
};

}  // namespace soundgen
