#!/usr/bin/env bash
# Builds and runs the libFuzzer targets in tests/fuzz: clang with AddressSanitizer and UBSan,
# asserts on, in their own build folder (build-fuzz, or $ORVANE_FUZZ_BUILD). No display needed.
#
#   scripts/fuzz.sh build                         configure (once) and build every target
#   scripts/fuzz.sh run NAME SECONDS [ARGS...]    fuzz fuzz_NAME for SECONDS; ARGS go to libFuzzer,
#                                                 for example -fork=3 for three processes
#   scripts/fuzz.sh links                         fails when a target links GL, GLFW, X11 or OpenAL
#
# A run exits non-zero on a crash, hang, leak, oversized allocation or sanitizer report, and keeps
# the input that caused it in <build>/findings/NAME/. New inputs collect in <build>/corpus/NAME/.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${ORVANE_FUZZ_BUILD:-$PWD/build-fuzz}

# Each target starts from the baked art it reads (a folder of the run directory, searched deep),
# from tests/fuzz/seeds/NAME when there is one, and from a file the system has that our art lacks:
# DejaVu Sans (fonts-dejavu-core) for composite glyphs, which our pixel font has none of.
declare -A seed_dirs=([font]=fonts [model]=meshes [image]=images [sound]=sounds)
declare -A system_seeds=([font]=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)

build() {
  if [ ! -f "$build_dir/CMakeCache.txt" ]; then
    CC=clang CXX=clang++ cmake -S . -B "$build_dir" -DORVANE_FUZZ=ON -DORVANE_TESTS=OFF -DORVANE_BENCH=OFF \
      -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG="-O1 -g" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g"
  fi
  cmake --build "$build_dir" -j"${ORVANE_JOBS:-$(nproc)}" --target fuzz
}

run() {
  local name=$1 seconds=$2
  shift 2
  local program=$build_dir/fuzz/fuzz_$name
  if [ ! -x "$program" ]; then
    echo "no fuzz target $program: run '$0 build' first" >&2
    return 2
  fi
  local corpus=$build_dir/corpus/$name findings=$build_dir/findings/$name
  mkdir -p "$corpus" "$findings"
  local seeds=() dict=()
  if [ -n "${seed_dirs[$name]:-}" ]; then seeds=("$build_dir/run/${seed_dirs[$name]}"); fi
  # Hand-made starting files for what the art never holds (a .gltf naming files beside it).
  if [ -d "tests/fuzz/seeds/$name" ]; then seeds+=("tests/fuzz/seeds/$name"); fi
  local system_seed=${system_seeds[$name]:-}
  if [ -f "$system_seed" ]; then
    mkdir -p "$build_dir/seeds/$name"
    cp "$system_seed" "$build_dir/seeds/$name/"
    seeds+=("$build_dir/seeds/$name")
  fi
  # Tokens of the file format, when the target has them (tests/fuzz/fuzz_NAME.dict).
  if [ -f "tests/fuzz/fuzz_$name.dict" ]; then dict=("-dict=tests/fuzz/fuzz_$name.dict"); fi
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
  # 10 s for one input is a hang; one allocation past 512 MB is absurd for any art file we load.
  "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 \
    -artifact_prefix="$findings/" -print_final_stats=1 "${dict[@]}" "$@" "$corpus" "${seeds[@]}"
}

# The targets link the formats library alone: no window system or audio device, so they run on any
# machine, headless or not.
links() {
  local program found failed=0
  for program in "$build_dir"/fuzz/fuzz_*; do
    [ -x "$program" ] || { echo "no fuzz targets in $build_dir/fuzz"; return 1; }
    found=$(ldd "$program" | grep -Ei 'lib(GL|GLX|EGL|OpenGL|glfw|X11|xcb|openal)[._-]' || true)
    if [ -n "$found" ]; then
      echo "$(basename "$program") links:"
      echo "$found"
      failed=1
    fi
  done
  [ "$failed" -eq 0 ] && echo "no fuzz target links GL, GLFW, X11 or OpenAL"
  return "$failed"
}

case ${1:-} in
  build) build ;;
  links) links ;;
  run)
    [ $# -ge 3 ] || { echo "usage: $0 run NAME SECONDS [libFuzzer args...]" >&2; exit 2; }
    shift
    run "$@"
    ;;
  *)
    echo "usage: $0 build | $0 links | $0 run NAME SECONDS [libFuzzer args...]" >&2
    exit 2
    ;;
esac
