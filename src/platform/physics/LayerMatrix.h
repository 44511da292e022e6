#pragma once
// Which of the 32 layers collide with which (symmetric). Every pair collides by default.

#include <array>
#include <cstdint>

namespace platform {

class LayerMatrix {
 public:
  static constexpr int kLayers = 32;

  LayerMatrix() { masks_.fill(~std::uint32_t{0}); }

  bool collide(int a, int b) const { return (masks_[index(a)] >> index(b)) & 1u; }
  void setCollide(int a, int b, bool collide) {
    a = index(a);
    b = index(b);
    if (collide) {
      masks_[a] |= 1u << b;
      masks_[b] |= 1u << a;
    } else {
      masks_[a] &= ~(1u << b);
      masks_[b] &= ~(1u << a);
    }
  }
  // The layers that layer `a` collides with, as a bit mask.
  std::uint32_t mask(int a) const { return masks_[index(a)]; }

 private:
  static int index(int layer) { return layer & (kLayers - 1); }
  std::array<std::uint32_t, kLayers> masks_;
};

}  // namespace platform
