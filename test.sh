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
# Mesa's software renderer, with as many rasteriser threads as the 2-core machines CI runs on:
# a 64x64 canvas gains nothing from more, and fewer threads keep LeakSanitizer's stop-the-world
# tracer out of trouble.
export LIBGL_ALWAYS_SOFTWARE=1
export LP_NUM_THREADS=2

cd build-test
# A failing test runs once more: LeakSanitizer's tracer itself now and then crashes at exit under
# Mesa's threads ("Tracer caught signal 11"), which says nothing about our code. A real fault fails
# both runs; the first failure's output stays in the log.
xvfb-run -a -s "-screen 0 1024x768x24 -noreset" ctest --output-on-failure -j"$(nproc)" --repeat until-pass:2 "$@"
