#pragma once
// Small textures made in code for effects: white (untextured drawing), a soft round dot
// (particles), a glow with a hot core (lens flares) and a strip with soft edges (lines).

#include <memory>

#include "platform/render/Texture.h"

namespace platform {

struct EffectTextures {
  std::shared_ptr<Texture> white;
  std::shared_ptr<Texture> softDot;
  std::shared_ptr<Texture> glow;
  std::shared_ptr<Texture> ring;
  std::shared_ptr<Texture> lineEdge;

  static EffectTextures make();
};

}  // namespace platform
