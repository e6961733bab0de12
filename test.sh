#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UBSan, and runs the whole
# test suite headless under Xvfb. Extra arguments go to ctest (for example -R ui).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
install_missing_packages
configure_and_build build-test -DCMAKE_BUILD_TYPE=Debug -DORVANE_SANITIZE=ON

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Mesa's software renderer keeps GL fast enough without a GPU.
export LIBGL_ALWAYS_SOFTWARE=1

cd build-test
xvfb-run -a -s "-screen 0 1024x768x24" ctest --output-on-failure -j"$(nproc)" "$@"
