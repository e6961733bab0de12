#!/usr/bin/env bash
# Shared set-up for play.sh and test.sh: install the Debian packages the build needs, once.
set -euo pipefail

ORVANE_PACKAGES=(
  build-essential cmake pkg-config
  libglfw3-dev libgl-dev libgl1-mesa-dri
  libstb-dev libtinygltf-dev nlohmann-json3-dev
  libgtest-dev
  xvfb xauth xdotool openbox imagemagick x11-utils
  dpkg-dev file
)

missing_packages() {
  local pkg
  for pkg in "${ORVANE_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      echo "$pkg"
    fi
  done
}

install_missing_packages() {
  local missing
  missing=$(missing_packages)
  [ -z "$missing" ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: $missing"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  # shellcheck disable=SC2086
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}

# configure_and_build BUILD_DIR [cmake options...]
configure_and_build() {
  local build_dir=$1
  shift
  if [ ! -f "$build_dir/CMakeCache.txt" ]; then
    cmake -S . -B "$build_dir" "$@"
  fi
  cmake --build "$build_dir" -j"$(nproc)"
}
