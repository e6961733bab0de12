#!/usr/bin/env bash
# Installs what is missing, builds the game and its art, and starts it in its run directory.
# With --web: builds the browser version instead and serves it on http://127.0.0.1:8064/;
# --port N and --host ADDRESS after it choose another port and address (--host 0.0.0.0 lets other
# devices on the network play).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
if [ "${1:-}" = "--web" ]; then
  shift
  install_missing_packages "${ORVANE_PACKAGES[@]}" "${ORVANE_WEB_PACKAGES[@]}"
  build_web build-web
  echo "ORVANE64 in the browser: open the address below (Ctrl+C stops the server)"
  exec /usr/bin/python3 scripts/serve_web.py build-web/site "$@"
fi
install_missing_packages
configure_and_build build -DCMAKE_BUILD_TYPE=Release -DORVANE_TESTS=OFF
cd build/run
exec ./orvane64
