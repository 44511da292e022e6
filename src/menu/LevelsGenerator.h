#pragma once
// The level catalogue of the menu scene: per level the scene to load, the name shown, the tile
// picture and the settings key of its stars. When created it attaches the level scroll to its
// own object, which builds the pages and one tile per level at once. Its object's audio source
// is the sound played when a level is entered.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class LevelsGenerator : public platform::Behaviour {
 public:
  // The live catalogue (empty once its scene is gone).
  static inline platform::Ref<LevelsGenerator> Instance;

  std::string resourcesTemplatePath;
  std::vector<std::string> sceneNames;
  std::vector<std::string> publicNames;
  std::vector<std::string> levelImages;  // one per level: sets the number of levels and pages
  std::vector<std::string> starsKeys;
  std::string activeStar;
  std::string passiveStar;

  // The levels that can be shown: one per picture, fewer (with a log line naming the short
  // list) when another list has fewer entries.
  int LevelCount() const;
  void PlaySoundEnterInRoom();

 protected:
  void onCreate() override;
};
