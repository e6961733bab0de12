#!/usr/bin/env bash
# Installs what is missing, builds the game and its art, and starts it in its run directory.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
install_missing_packages
configure_and_build build -DCMAKE_BUILD_TYPE=Release -DORVANE_TESTS=OFF
cd build/run
exec ./orvane64
