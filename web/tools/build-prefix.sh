#!/usr/bin/env bash
# Builds the web dependencies with emscripten from the unpacked Debian source packages in
# $SHARDLINE_WEB_WORK/src into the prefix $SHARDLINE_WEB_OUT. Run by web/tools/prefix.sh.
# Only what the game links is built, as lean as it goes: the libraries with a single-file or
# unity build are compiled directly; SDL2 and freetype go through their own CMake.
set -euo pipefail
work="$SHARDLINE_WEB_WORK"
out="$SHARDLINE_WEB_OUT"
src="$work/src"
jobs="${JOBS:-$(nproc)}"
mkdir -p "$out/include" "$out/lib"
CFLAGS=(-O2 -g0)
one() { find "$src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n1; }
step() { echo "== $1 ($((SECONDS))s)"; }

# Header-only libraries, taken from the host's Debian packages (architecture-independent).
step headers
cp -r /usr/include/nlohmann /usr/include/glm "$out/include/"
mkdir -p "$out/include/stb"
cp /usr/include/stb/stb_image.h /usr/include/stb/stb_vorbis.h /usr/include/stb/stb_image_write.h \
  "$out/include/stb/"
[ -f /usr/include/stb/stb_vorbis.c ] && cp /usr/include/stb/stb_vorbis.c "$out/include/stb/"

# Bullet: its three core libraries from their unity sources.
step bullet
b=$(one bullet)
mkdir -p "$work/bullet" "$out/include/bullet"
for lib in LinearMath BulletCollision BulletDynamics; do
  case $lib in
    LinearMath) unity=btLinearMathAll.cpp ;;
    BulletCollision) unity=btBulletCollisionAll.cpp ;;
    BulletDynamics) unity=btBulletDynamicsAll.cpp ;;
  esac
  em++ "${CFLAGS[@]}" -I"$b/src" -c "$b/src/$unity" -o "$work/bullet/$lib.o" &
done
wait
for lib in LinearMath BulletCollision BulletDynamics; do
  emar rcs "$out/lib/lib$lib.a" "$work/bullet/$lib.o"
  (cd "$b/src" && find $lib -name '*.h' -exec cp --parents {} "$out/include/bullet/" \;)
done
cp "$b/src/btBulletCollisionCommon.h" "$b/src/btBulletDynamicsCommon.h" "$out/include/bullet/"

# SQLite: the amalgamation is generated on the host (needs tclsh), then compiled once.
step sqlite
s=$(one sqlite3)
mkdir -p "$work/sqlite"
(cd "$work/sqlite" && "$s/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c >/dev/null)
emcc "${CFLAGS[@]}" -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_DQS=0 \
  -c "$work/sqlite/sqlite3.c" -o "$work/sqlite/sqlite3.o"
emar rcs "$out/lib/libsqlite3.a" "$work/sqlite/sqlite3.o"
cp "$work/sqlite/sqlite3.h" "$work/sqlite/sqlite3ext.h" "$out/include/" 2>/dev/null ||
  cp "$work/sqlite/sqlite3.h" "$out/include/"

# googletest and googlemock: one translation unit each.
step googletest
g=$(one googletest)
mkdir -p "$work/gtest"
for u in googletest/src/gtest-all.cc googletest/src/gtest_main.cc googlemock/src/gmock-all.cc; do
  em++ -std=c++17 "${CFLAGS[@]}" -fexceptions -DGTEST_HAS_PTHREAD=0 -I"$g/googletest/include" \
    -I"$g/googletest" -I"$g/googlemock/include" -I"$g/googlemock" -c "$g/$u" \
    -o "$work/gtest/$(basename "$u" .cc).o" &
done
wait
emar rcs "$out/lib/libgtest.a" "$work/gtest/gtest-all.o"
emar rcs "$out/lib/libgtest_main.a" "$work/gtest/gtest_main.o"
emar rcs "$out/lib/libgmock.a" "$work/gtest/gmock-all.o"
cp -r "$g/googletest/include/gtest" "$g/googlemock/include/gmock" "$out/include/"

# SDL2 through its own CMake: emscripten video, audio, events and touch; no threads.
step sdl2
d=$(one libsdl2)
emcmake cmake -S "$d" -B "$work/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$out" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_TESTS=OFF >/dev/null
cmake --build "$work/sdl2" -j "$jobs" >/dev/null
cmake --install "$work/sdl2" >/dev/null

# freetype (for SDL2_ttf): no optional codecs.
step freetype
f=$(one freetype)
emcmake cmake -S "$f" -B "$work/freetype" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$out" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
  >/dev/null
cmake --build "$work/freetype" -j "$jobs" >/dev/null
cmake --install "$work/freetype" >/dev/null

# SDL2_ttf and SDL2_image: single sources; PNG is read with stb_image and written with miniz,
# SVG (the sprites) drawn with nanosvg
# (all shipped in its source).
step sdl2_ttf+image
t=$(one libsdl2-ttf)
i=$(one libsdl2-image)
mkdir -p "$work/ttf" "$work/image"
emcc "${CFLAGS[@]}" -I"$out/include/SDL2" -I"$out/include/freetype2" -c "$t/SDL_ttf.c" \
  -o "$work/ttf/SDL_ttf.o"
emar rcs "$out/lib/libSDL2_ttf.a" "$work/ttf/SDL_ttf.o"
cp "$t/SDL_ttf.h" "$out/include/SDL2/"
for c in $(cd "$i" && ls IMG*.c | grep -v -e IMG_WIC.c); do
  emcc "${CFLAGS[@]}" -DLOAD_PNG -DLOAD_SVG -DUSE_STBIMAGE -DSDL_IMAGE_SAVE_PNG=1 -I"$out/include/SDL2" \
    -I"$out/include/stb" -I"$i" -c "$i/$c" -o "$work/image/${c%.c}.o" &
done
wait
emar rcs "$out/lib/libSDL2_image.a" "$work/image/"*.o
cp "$i/SDL_image.h" "$out/include/SDL2/"
step done
