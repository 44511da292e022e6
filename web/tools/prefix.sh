# The web build's third-party libraries, built once with emscripten from Debian's source packages
# into a prefix outside the repo. Sourced by scripts/web.
#
# Debian's emscripten has a frozen cache (no ports), so SDL2, freetype, SDL2_ttf, SDL2_image,
# Bullet, SQLite and googletest are built here. The prefix is keyed by the versions of the source
# packages, of emscripten and of this recipe: it is rebuilt only when one of them changes.

SHARDLINE_WEB_PACKAGES=(emscripten chromium tcl dpkg-dev xz-utils nodejs)

shardline_web_install_deps() {
  local missing=() p
  for p in "${SHARDLINE_WEB_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  # A node from another source (nodejs from elsewhere) is fine as long as there is one.
  if [[ " ${missing[*]} " == *" nodejs "* ]] && command -v node >/dev/null; then
    missing=("${missing[@]/nodejs/}")
  fi
  local want=()
  for p in "${missing[@]}"; do [ -n "$p" ] && want+=("$p"); done
  [ ${#want[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${want[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q >&2 || return 1
    apt-get install -y -q --no-install-recommends "${want[@]}" >&2 || return 1
  else
    echo "Missing packages. Run:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${want[*]}" >&2
    return 1
  fi
}

# Source packages, named by a binary package of each that the native build installs (so the web
# build uses the same upstream versions as the native one).
SHARDLINE_WEB_SOURCES=(libbullet-dev libsdl2-dev libfreetype-dev libsdl2-ttf-dev libsdl2-image-dev
  libsqlite3-dev googletest)

# "source=version" for a binary package: the installed one, else the candidate.
_web_source_of() {
  local src ver
  if dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; then
    read -r src ver < <(dpkg-query -W -f='${source:Package} ${source:Version}\n' "$1")
  else
    src=$(apt-cache show "$1" 2>/dev/null | sed -n 's/^Source: \([^ ]*\).*/\1/p' | head -n1)
    ver=$(apt-cache policy "$1" | sed -n 's/ *Candidate: //p')
    [ -n "$src" ] || src="$1"
  fi
  echo "$src=$ver"
}

# A private apt configuration with deb-src lines for the system's own Debian mirrors. It has its
# own lists and cache folders, so the system's package lists are never touched.
_web_apt_config() {
  local dir="$1"
  mkdir -p "$dir/lists/partial" "$dir/archives/partial" "$dir/parts"
  : > "$dir/sources.list"
  : > "$dir/parts/debian.sources"
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^deb \(\[[^]]*\] \)\?\([^ ]*\) \(.*\)$/deb-src \1\2 \3/p' "$f" >> "$dir/sources.list"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # deb822 stanzas: keep the Debian ones (signed by the Debian archive key) as deb-src.
    awk -v RS= -v ORS="\n\n" '/debian-archive-keyring/ && /Types:[^\n]*deb/' "$f" |
      sed 's/^Types:.*/Types: deb-src/' >> "$dir/parts/debian.sources"
    printf '\n' >> "$dir/parts/debian.sources"
  done
  cat > "$dir/apt.conf" <<CONF
Dir::Etc::SourceList "$dir/sources.list";
Dir::Etc::SourceParts "$dir/parts";
Dir::State::Lists "$dir/lists";
Dir::Cache "$dir";
Dir::Cache::archives "$dir/archives";
Dir::Cache::pkgcache "";
Dir::Cache::srcpkgcache "";
APT::Sandbox::User "root";
Acquire::Languages "none";
CONF
}

_web_cache_root() { echo "${XDG_CACHE_HOME:-$HOME/.cache}/shardline-web"; }

# Prints the prefix, building it first when it is missing. Progress goes to stderr.
shardline_web_prefix() {
  local root sources=() p
  root=$(_web_cache_root)
  for p in "${SHARDLINE_WEB_SOURCES[@]}"; do sources+=("$(_web_source_of "$p")"); done
  local em_ver recipe key
  em_ver=$(dpkg-query -W -f='${Version}' emscripten 2>/dev/null || emcc --version | head -n1)
  recipe=$(cat web/tools/prefix.sh web/tools/build-prefix.sh | sha256sum | cut -c1-12)
  key=$(printf '%s\n' "emscripten=$em_ver" "recipe=$recipe" "${sources[@]}" | sha256sum | cut -c1-16)
  local prefix="$root/prefix-$key"
  if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    return 0
  fi
  echo "Building the web dependencies into $prefix (once; kept until a version changes)" >&2
  local work="$root/work-$key"
  # Leftovers of an interrupted build go first.
  rm -rf "$root"/work-* "$prefix"
  mkdir -p "$work/src"
  _web_apt_config "$root/apt"
  local aptc=(-c "$root/apt/apt.conf")
  apt-get "${aptc[@]}" update -q >&2 || return 1
  local s
  for s in "${sources[@]}"; do
    # The exact version when the mirror still has it, else its current one.
    (cd "$work/src" && { apt-get "${aptc[@]}" source -q "$s" >&2 2>&1 ||
      apt-get "${aptc[@]}" source -q "${s%%=*}" >&2; }) || return 1
  done
  local t0=$SECONDS
  SHARDLINE_WEB_WORK="$work" SHARDLINE_WEB_OUT="$prefix" bash web/tools/build-prefix.sh >&2 ||
    { echo "web dependency build failed (work folder: $work)" >&2; return 1; }
  printf '%s\n' "emscripten=$em_ver" "recipe=$recipe" "${sources[@]}" > "$prefix/versions.txt"
  touch "$prefix/.complete"
  echo "Web dependencies built in $((SECONDS - t0)) s" >&2
  rm -rf "$work"
  # Older prefixes are of other versions: drop them.
  find "$root" -maxdepth 1 -name 'prefix-*' ! -name "prefix-$key" -exec rm -rf {} + 2>/dev/null || true
  echo "$prefix"
}

# Configures and builds the game with the web preset, then assembles the site.
shardline_web_build() {
  local prefix="$1"
  # The content (generated sounds, levels, fonts) comes from the native build.
  cmake --preset default >/dev/null || return 1
  cmake --build --preset default -j "${JOBS:-$(nproc)}" --target shardline_content >/dev/null || return 1
  export NODE_PATH=/usr/share/nodejs
  # A new prefix (other versions) invalidates what the last configure found in the old one.
  if [ -f build-web/CMakeCache.txt ] &&
    ! grep -qx "SHARDLINE_WEB_PREFIX:PATH=$prefix" build-web/CMakeCache.txt; then
    rm -rf build-web/CMakeCache.txt build-web/CMakeFiles
  fi
  SHARDLINE_WEB_PREFIX="$prefix" cmake --preset web >/dev/null || return 1
  cmake --build --preset web -j "${JOBS:-$(nproc)}" || return 1
  echo "Site: build-web/site/ (scripts/web serve)" >&2
}
