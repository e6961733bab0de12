#!/usr/bin/env bash
# Shared set-up for play.sh and test.sh: install the Debian packages the build needs, once.
set -euo pipefail

ORVANE_PACKAGES=(
  build-essential cmake pkg-config
  libglfw3-dev libgl-dev libgl1-mesa-dri
  libopenal-dev libvorbis-dev sox ffmpeg
  libstb-dev libtinygltf-dev nlohmann-json3-dev
  libgtest-dev
  xvfb xauth xdotool openbox imagemagick x11-utils
  dpkg-dev debhelper file lintian appstream desktop-file-utils man-db
  clang
  fonts-dejavu-core
)
# The browser version: Debian's Emscripten, the acorn module its optimizer loads, Python's server.
ORVANE_WEB_PACKAGES=(emscripten node-acorn python3)
# Its tests drive headless Chromium through WebDriver, Firefox ESR through puppeteer-core (WebDriver
# BiDi) and WebKitGTK through its own WebDriver, the last two under Xvfb.
ORVANE_BROWSER_TEST_PACKAGES=(chromium chromium-driver python3-selenium firefox-esr webkit2gtk-driver)
# ...and audit it with axe-core from npm, kept in the web build's npm/ folder with puppeteer-core
# (its 24 series: the 25th wants a newer Node than Debian's).
ORVANE_BROWSER_TEST_NPM=(axe-core@4.14.1 puppeteer-core@24.43.1)
# The README's task-list picture (scripts/task_list_screenshot.sh): a panel with a launcher and tasks.
ORVANE_SCREENSHOT_PACKAGES=(tint2 hicolor-icon-theme)

# missing_packages PACKAGE...
missing_packages() {
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      echo "$pkg"
    fi
  done
}

# install_missing_packages [PACKAGE...]: the desktop build's list when none are named
install_missing_packages() {
  local missing
  if [ $# -eq 0 ]; then set -- "${ORVANE_PACKAGES[@]}"; fi
  missing=$(missing_packages "$@")
  [ -z "$missing" ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: $missing"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  # shellcheck disable=SC2086
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}

# install_clang_runtime: clang's libFuzzer and sanitizer runtime, whose package is named after
# clang's major version (libclang-rt-14-dev on Debian 12), so it is asked of the installed clang.
install_clang_runtime() {
  install_missing_packages clang
  install_missing_packages "libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"
}

# cache_holds BUILD_DIR [cmake options...]: BUILD_DIR has a CMake cache, and it holds the value given
# by every -DNAME[:TYPE]=VALUE option (any other option cannot be checked, so it does not hold).
cache_holds() {
  local cache=$1/CMakeCache.txt option name value
  shift
  [ -f "$cache" ] || return 1
  for option in "$@"; do
    [[ $option == -D*=* ]] || return 1
    name=${option#-D}
    value=${name#*=}
    name=${name%%=*}
    name=${name%%:*}
    awk -v name="$name" -v value="$value" '
      { split($0, kv, "="); split(kv[1], nt, ":") }
      nt[1] == name { found = substr($0, length(kv[1]) + 2) == value }
      END { exit !found }' "$cache" || return 1
  done
}

# configure BUILD_DIR [cmake options...]: runs CMake when BUILD_DIR has no cache yet or its cache
# holds other values than the options given, which a plain rebuild would silently keep.
# CMAKE_LAUNCHER (emcmake for the browser build) goes before cmake.
configure() {
  local build_dir=$1
  shift
  cache_holds "$build_dir" "$@" && return 0
  ${CMAKE_LAUNCHER:-} cmake -S . -B "$build_dir" "$@"
}

# configure_and_build BUILD_DIR [cmake options...]
configure_and_build() {
  configure "$@"
  cmake --build "$1" -j"${ORVANE_JOBS:-$(nproc)}"
}

# build_web BUILD_DIR: bakes the art with a native build in BUILD_DIR/native, then builds the page
# with Emscripten into BUILD_DIR/site (index.html, .js, .wasm, .data: static files to serve as they are).
build_web() {
  local build_dir=$1
  # Emscripten's optimizer runs on Node and needs Debian's acorn module.
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  # Emscripten locks and fills its cache while compiling; a user who cannot write the system's
  # cache gets a copy of it inside the build folder.
  local system_cache=/usr/share/emscripten/cache
  if [ -z "${EM_CACHE:-}" ] && [ ! -w "$system_cache" ]; then
    export EM_CACHE=$PWD/$build_dir/emscripten-cache
    [ -d "$EM_CACHE" ] || { mkdir -p "$build_dir" && cp -a "$system_cache" "$EM_CACHE"; }
  fi
  configure "$build_dir/native" -DCMAKE_BUILD_TYPE=Release -DORVANE_TESTS=OFF -DORVANE_BENCH=OFF
  cmake --build "$build_dir/native" -j"${ORVANE_JOBS:-$(nproc)}" --target assets
  CMAKE_LAUNCHER=emcmake configure "$build_dir" -DCMAKE_BUILD_TYPE=Release -DORVANE_ART_DIR="$PWD/$build_dir/native/run"
  cmake --build "$build_dir" -j"${ORVANE_JOBS:-$(nproc)}"
}

# install_npm_packages FOLDER NAME@VERSION...: the npm packages, when any is not yet in
# FOLDER/node_modules at that version (so a later run needs no network), with npm from Debian when
# there is none. All of them are named to npm, which removes what it is not asked for.
install_npm_packages() {
  local folder=$1
  shift
  local missing=0 wanted
  for wanted in "$@"; do
    grep -qs "\"version\": \"${wanted##*@}\"" "$folder/node_modules/${wanted%@*}/package.json" || missing=1
  done
  [ $missing -eq 0 ] && return 0
  command -v npm >/dev/null || install_missing_packages npm
  mkdir -p "$folder"
  npm install --prefix "$folder" --no-save --no-audit --no-fund --save-exact "$@"
}
