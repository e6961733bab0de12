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
# No shader disk cache: its writer thread, still busy as a test exits, made LeakSanitizer's tracer
# crash now and then under load ("Tracer caught signal 11" after a passing test). Tests also stay
# out of the user's ~/.cache this way.
export MESA_SHADER_CACHE_DISABLE=true

cd build-test
# A failing test runs up to twice more: a rarer trigger of that tracer crash remains (about one
# process in a thousand under full load), and it says nothing about our code. A real fault fails
# every run; each failure's output stays in the log.
xvfb-run -a -s "-screen 0 1024x768x24 -noreset" ctest --output-on-failure -j"$(nproc)" --repeat until-pass:3 "$@"
