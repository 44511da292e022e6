// soundgen: synthesises the game's sounds from their recipes.
//
//   soundgen --out DIR RECIPE.json...
//
// writes DIR/<name>.wav and DIR/<name>_echo.wav for each recipe. Exit codes: 0 done, 1 a bad
// recipe or a failed write (the message names the file and the field), 2 bad arguments.

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "RecipeParser.h"
#include "Renderer.h"
#include "WavWriter.h"

int main(int argc, char** argv) {
  std::string outDir;
  std::vector<std::string> recipes;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--out" && i + 1 < argc) {
      outDir = argv[++i];
    } else if (!arg.empty() && arg[0] == '-') {
      std::cerr << "soundgen: unknown option " << arg << "\n";
      return 2;
    } else {
      recipes.push_back(arg);
    }
  }
  if (outDir.empty() || recipes.empty()) {
    std::cerr << "usage: soundgen --out DIR RECIPE.json...\n";
    return 2;
  }
  try {
    for (const auto& path : recipes) {
      const soundgen::Recipe recipe = soundgen::RecipeParser::parseFile(path);
      const soundgen::Renderer renderer(recipe);
      soundgen::WavWriter::write(outDir + "/" + recipe.name + ".wav", renderer.normal());
      soundgen::WavWriter::write(outDir + "/" + recipe.name + "_echo.wav", renderer.echo());
    }
  } catch (const std::exception& e) {
    std::cerr << "soundgen: error: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
