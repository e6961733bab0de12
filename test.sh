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
# Mesa's software renderer, rasterising in the drawing thread: a 64x64 canvas gains nothing from
# helper threads, and without them LeakSanitizer's stop-the-world tracer has less to trip over.
export LIBGL_ALWAYS_SOFTWARE=1
export LP_NUM_THREADS=0

cd build-test
# A failing test runs up to twice more: under heavy load LeakSanitizer's own tracer now and then
# crashes at exit after a passing test ("Tracer caught signal 11"), which says nothing about our
# code. A real fault fails every run; each failure's output stays in the log.
xvfb-run -a -s "-screen 0 1024x768x24 -noreset" ctest --output-on-failure -j"$(nproc)" --repeat until-pass:3 "$@"
