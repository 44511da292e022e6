#pragma once
// The level's templates: glass targets with their shard sets and blasts, the shooter's pooled
// blast, obstacles, pendulums, pods, breakable boxes, slabs, cubes and the power cell. Each is
// returned with its resource path (content/templates/PATH.json).

#include <string>
#include <vector>

#include "Json.h"

namespace levelgen {

struct TemplateFile {
  std::string path;  // resource path, e.g. "Targets/Glass pyramid 1"
  Json tree;
};

// Shard seeds used by the glass target variants (two sets each).
inline constexpr int kGlassVariants = 4;
inline constexpr int kShardPieces = 7;

std::vector<TemplateFile> makeTemplates();

// Resource path of glass target variant v (0-based).
std::string glassTemplate(int variant);

}  // namespace levelgen
