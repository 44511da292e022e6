#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need. Sourced by scripts/play and
# scripts/check; as root it installs what is missing, otherwise it prints the command to run.
SHARDLINE_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libepoxy-dev libgl1-mesa-dri
  libbullet-dev libopenal-dev libstb-dev libsqlite3-dev nlohmann-json3-dev libglm-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core xvfb xauth sox
)
# The fuzz preset's compiler and libFuzzer runtime (tools/fuzz_*): `shardline_install_deps fuzz`.
SHARDLINE_FUZZ_PACKAGES=(clang libclang-rt-14-dev)

shardline_install_deps() {
  local missing=()
  local p
  local wanted=("${SHARDLINE_PACKAGES[@]}")
  [ "${1:-}" = fuzz ] && wanted+=("${SHARDLINE_FUZZ_PACKAGES[@]}")
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q || return 1
    apt-get install -y -q --no-install-recommends "${missing[@]}" || return 1
  else
    echo "Missing packages. Run:"
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}"
    return 1
  fi
}

shardline_build() {
  local preset="${1:-default}"
  cmake --preset "$preset" >/dev/null || return 1
  cmake --build --preset "$preset" -j "$(nproc)" || return 1
}
