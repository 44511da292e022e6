#pragma once

#include "Recipe.h"
#include "Samples.h"

namespace soundgen {

// Turns a recipe into its two variants: the plain sound and its echo in a room. A one-shot is
// exactly the recipe's length, its echo longer by the room's tail. A loop is exactly one period
// in both variants and is mixed circularly (what rings past the end sounds again at the start,
// as it would when the loop repeats), so it joins without a click.
class Renderer {
 public:
  explicit Renderer(const Recipe& recipe);

  const Samples& normal() const { return normal_; }
  const Samples& echo() const { return echo_; }

 private:
  Samples mix() const;
  Samples finish(Samples samples) const;

  const Recipe& recipe_;
  std::size_t frames_;
  Samples normal_;
  Samples echo_;
};

}  // namespace soundgen
