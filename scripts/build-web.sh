#!/usr/bin/env bash
# Builds the browser version of the game into build-web/: tessmoor.html, .js,
# .wasm and the packed content (tessmoor.data). Serve it with
#   python3 -m http.server --bind 127.0.0.1 -d build-web
# and open http://127.0.0.1:8000/tessmoor.html.
#
# Debian's emscripten compiles the game; its SDL2 port would download at build
# time, so SDL2, Bullet and SQLite are built from Debian's source packages.
# Their builds are kept in TESSMOOR_WEB_CACHE (default ~/.cache/tessmoor-web)
# and reused until a library's version or this script's flags change.
#   scripts/build-web.sh [--jobs N]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${TESSMOOR_WEB_OUT:-$root/build-web}"
cache="${TESSMOOR_WEB_CACHE:-$HOME/.cache/tessmoor-web}"
jobs="$(nproc)"
while [ $# -gt 0 ]; do
  case "$1" in
    --jobs) jobs="$2"; shift 2 ;;
    *) echo "build-web: unknown option $1" >&2; exit 2 ;;
  esac
done

bash "$root/scripts/install-deps.sh" --web

# Debian's emscripten runs its JavaScript tools with node, which finds Debian's
# node modules (acorn) only here when node itself is not Debian's.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
# Libraries and the game alike: optimised, no debug info.
libflags="-O2"
# Bumped whenever the libraries' build flags change, so cached builds are redone.
recipe=2

mkdir -p "$cache/src" "$cache/prefix"
prefix="$cache/prefix"

# --- sources: Debian's source packages through a private apt configuration,
# so the system's package lists stay as they are.
apt_conf=(-o Dir::Etc::SourceList="$cache/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
          -o Dir::State::Lists="$cache/apt/lists" -o Dir::Cache="$cache/apt/cache"
          -o APT::Sandbox::User=root)
fetch_source() {  # package orig-tarball-glob
  local pkg="$1" glob="$2"
  if ! compgen -G "$cache/src/$glob" >/dev/null; then
    if [ ! -s "$cache/apt/lists/.updated" ]; then
      mkdir -p "$cache/apt/lists/partial" "$cache/apt/cache/archives/partial"
      local suite
      suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
      echo "deb-src http://deb.debian.org/debian $suite main" >"$cache/apt/sources.list"
      apt-get "${apt_conf[@]}" update >/dev/null
      date >"$cache/apt/lists/.updated"
    fi
    (cd "$cache/src" && apt-get "${apt_conf[@]}" source --download-only "$pkg" >/dev/null)
  fi
  compgen -G "$cache/src/$glob" | head -n1
}

# unpack TARBALL -> prints the source folder
unpack() {
  local tarball="$1" dir
  dir="$cache/src/$(tar -tf "$tarball" | head -n1 | cut -d/ -f1)"
  [ -d "$dir" ] || tar -xf "$tarball" -C "$cache/src"
  echo "$dir"
}

# built NAME VERSION: true when the cached build matches.
built() { [ "$(cat "$prefix/.$1" 2>/dev/null)" = "$2 recipe $recipe" ]; }
mark() { echo "$2 recipe $recipe" >"$prefix/.$1"; }

sdl_tar="$(fetch_source libsdl2 'libsdl2_*.orig.tar.*')"
bullet_tar="$(fetch_source bullet 'bullet_*.orig.tar.*')"
sqlite_tar="$(fetch_source sqlite3 'sqlite3_*.orig.tar.*')"

# The game draws with GL itself: none of SDL's renderers, nor haptics, sensors or power reports.
if ! built sdl2 "$(basename "$sdl_tar")"; then
  src="$(unpack "$sdl_tar")"
  rm -rf "$cache/build/sdl2"
  emcmake cmake -S "$src" -B "$cache/build/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$libflags -DNDEBUG" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DSDL_STATIC=ON -DSDL_SHARED=OFF -DSDL_TEST=OFF -DSDL_THREADS=OFF \
    -DSDL_RENDER=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_HIDAPI=OFF >/dev/null
  cmake --build "$cache/build/sdl2" -j"$jobs" >/dev/null
  cmake --install "$cache/build/sdl2" >/dev/null
  mark sdl2 "$(basename "$sdl_tar")"
fi

if ! built bullet "$(basename "$bullet_tar")"; then
  src="$(unpack "$bullet_tar")"
  rm -rf "$cache/build/bullet"
  # Single precision, as Debian's desktop library is built.
  emcmake cmake -S "$src" -B "$cache/build/bullet" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="$libflags -DNDEBUG" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DINSTALL_LIBS=ON -DUSE_DOUBLE_PRECISION=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
    -DBUILD_BULLET3=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF >/dev/null
  cmake --build "$cache/build/bullet" -j"$jobs" --target BulletDynamics BulletCollision LinearMath >/dev/null
  mkdir -p "$prefix/lib" "$prefix/include/bullet"
  for lib in BulletDynamics BulletCollision LinearMath; do
    find "$cache/build/bullet" -name "lib$lib.a" -exec cp {} "$prefix/lib/" \;
  done
  (cd "$src/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
  mark bullet "$(basename "$bullet_tar")"
fi

if ! built sqlite3 "$(basename "$sqlite_tar")"; then
  src="$(unpack "$sqlite_tar")"
  rm -rf "$cache/build/sqlite3"
  mkdir -p "$cache/build/sqlite3" "$prefix/include" "$prefix/lib"
  # The amalgamation is made with the machine's own compiler, then compiled for the browser.
  (cd "$cache/build/sqlite3" && "$src/configure" --disable-tcl >/dev/null && make -j"$jobs" sqlite3.c >/dev/null)
  emcc $libflags -DNDEBUG -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -c "$cache/build/sqlite3/sqlite3.c" -o "$cache/build/sqlite3/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$cache/build/sqlite3/sqlite3.o"
  cp "$cache/build/sqlite3/sqlite3.h" "$prefix/include/"
  mark sqlite3 "$(basename "$sqlite_tar")"
fi

# Header-only libraries come from the system, one folder each: never the whole
# /usr/include, whose C library headers are not the browser's.
mkdir -p "$prefix/headers"
for h in nlohmann glm CLI stb; do ln -sfn "/usr/include/$h" "$prefix/headers/$h"; done

# --- the game
emcmake cmake -S "$root" -B "$out/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="$libflags -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="$libflags -DNDEBUG" \
  -DTESSMOOR_TESTS=OFF -DTESSMOOR_BENCH=OFF -DTESSMOOR_WEB_PREFIX="$prefix" \
  -DTESSMOOR_WEB_OUT="$out" >/dev/null
cmake --build "$out/build" -j"$jobs"
echo "build-web: $out/tessmoor.html"
