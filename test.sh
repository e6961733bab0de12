#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UBSan and the browser
# version, and runs the whole test suite headless under Xvfb (the browser test in headless
# Chromium). Extra arguments go to ctest (for example -R ui).
# --quick, first: the fast local loop, without the browser version and its tests, the fuzzing and
# the Debian packages (CI runs everything).
# ORVANE_JOBS sets how many build and test jobs run at once (every core by default).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
quick=()
if [ "${1:-}" = "--quick" ]; then
  shift
  quick=(-E '^(browser|web\.|fuzz\.|e2e\.debian_package$|packaging\.debian_source$)')
fi
install_missing_packages
configure_and_build build-test -DCMAKE_BUILD_TYPE=Debug -DORVANE_SANITIZE=ON
if [ ${#quick[@]} -eq 0 ]; then
  install_missing_packages "${ORVANE_WEB_PACKAGES[@]}" "${ORVANE_BROWSER_TEST_PACKAGES[@]}"
  install_clang_runtime
  # The browser version, which the browser test loads from build-web/site.
  build_web build-web
  install_npm_packages build-web/npm "${ORVANE_BROWSER_TEST_NPM[@]}"
fi

# LeakSanitizer's tracking of dynamic TLS misreads this glibc's thread vectors and now and then
# crashed the tracer at exit after a passing test ("Tracer caught signal 11" in
# ScanRangeForPointers, on a "DTLS" range near address zero). Our code keeps nothing in TLS.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Mesa's software renderer, rasterising in the drawing thread: a 64x64 canvas gains nothing from
# helper threads, and without them LeakSanitizer's stop-the-world tracer has less to trip over.
export LIBGL_ALWAYS_SOFTWARE=1
export LP_NUM_THREADS=0
# No shader disk cache: tests stay out of the user's ~/.cache, and no cache writer thread is still
# running when a test exits.
export MESA_SHADER_CACHE_DISABLE=true

cd build-test
xvfb-run -a -s "-screen 0 1024x768x24 -noreset" ctest --output-on-failure -j"${ORVANE_JOBS:-$(nproc)}" "${quick[@]}" "$@"
