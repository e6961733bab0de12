#!/usr/bin/env bash
# The platform is the bottom floor: every header a file in src/platform includes in quotes is the
# platform's own or a neutral one from src/common, never game code.
set -euo pipefail
source_dir=${ORVANE_SOURCE_DIR:?}
platform=$source_dir/src/platform
failures=0
while IFS= read -r -d '' file; do
  while IFS= read -r included; do
    found=
    for base in "$(dirname "$file")" "$platform"; do
      [ -f "$base/$included" ] && found=$(realpath "$base/$included") && break
    done
    case "$found" in
      "$platform"/* | "$source_dir/src/common"/*) ;;
      *) echo "$file includes \"$included\" (${found:-not found}), which is not the platform's"; failures=$((failures + 1)) ;;
    esac
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find "$platform" -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
[ "$failures" -eq 0 ] && echo "every include in src/platform is the platform's or src/common's"
exit $((failures > 0))
