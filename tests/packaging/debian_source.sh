#!/usr/bin/env bash
# The Debian source package as a distribution builds it, from a fresh clone of the last commit,
# offline:
# - `dpkg-buildpackage -us -uc -b`, whose dh_auto_test runs the project's tests (debian/rules);
# - the package holds what `cmake --install` lays out (so what the CMake package holds), with the
#   metainfo;
# - lintian -I -E --pedantic finds nothing on the source or the binary packages (overrides apply,
#   each with its reason);
# - a second clone elsewhere, built without the tests, builds no test program and gives the same
#   bytes (SOURCE_DATE_EPOCH from the changelog, paths mapped by dpkg-buildflags);
# - the autopkgtest (debian/tests/road) plays the package installed into a scratch root.
# Run with the source tree as its argument; ORVANE_JOBS sets the build's jobs.
set -euo pipefail
source_dir=$(cd "${1:?the source tree}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
jobs=${ORVANE_JOBS:-$(nproc)}
fail() { echo "FAIL: $*" >&2; exit 1; }
timed() { # what command...
    local what=$1 start=$SECONDS
    shift
    "$@" >"$work/$what.log" 2>&1 || { tail -n 60 "$work/$what.log" >&2; fail "$what"; }
    echo "ok: $what ($((SECONDS - start)) s)"
}
# lintian's remarks beyond the overrides it applied and their reasons.
lintian_clean() { # file...
    lintian -I -E --pedantic --show-overrides "$@" 2>&1 | grep -Ev '^(O|N):|^running with root privileges' || true
}

timed clone git clone --quiet --no-local "$source_dir" "$work/a/orvane64"
cd "$work/a/orvane64"
timed binary-build env DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -us -uc -b
grep -q 'tests passed, 0 tests failed' "$work/binary-build.log" || fail "dh_auto_test ran no tests"
deb=$work/a/orvane64_$(dpkg-parsechangelog -S Version)_amd64.deb
[[ -f $deb ]] || fail "no $deb"

# --- the files: what the build folder installs, no more and no less
DESTDIR="$work/staged" cmake --install obj-* --prefix /usr >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install"; }
dpkg -x "$deb" "$work/unpacked"
diff <(cd "$work/staged" && find . -mindepth 1 | sort) <(cd "$work/unpacked" && find . -mindepth 1 | sort) >&2 ||
    fail "the package does not hold what cmake --install installs"
[[ -f "$work/unpacked/usr/share/metainfo/org.example.orvane64.metainfo.xml" ]] || fail "no metainfo"

timed source-build dpkg-buildpackage -us -uc -S -d
remarks=$(lintian_clean "$work"/a/*.dsc "$work"/a/*_amd64.changes)
[[ -z "$remarks" ]] || fail "lintian: $remarks"
echo "ok: lintian, source and binary"

# --- reproducible: another clone, another path, the same bytes
timed clone-again git clone --quiet --no-local "$source_dir" "$work/elsewhere/b/orvane64"
cd "$work/elsewhere/b/orvane64"
timed second-build env DEB_BUILD_OPTIONS="nocheck parallel=$jobs" dpkg-buildpackage -us -uc -b
# Without the tests the build makes only what installs.
built=$(find obj-* -maxdepth 1 -type f -executable \( -name 'test_*' -o -name 'bench*' \) -printf '%f ')
[[ -z "$built" ]] || fail "a nocheck build made $built"
for first in "$work"/a/*.deb; do
    cmp "$first" "$work/elsewhere/b/$(basename "$first")" >&2 || fail "$(basename "$first") differs between two builds"
done
echo "ok: two builds give the same packages"

# --- the autopkgtest's road, on the package in a scratch root
scratch="$work/scratch root"
mkdir -p "$scratch/var/lib/dpkg/info" "$scratch/var/lib/dpkg/updates"
touch "$scratch/var/lib/dpkg/status" "$scratch/var/lib/dpkg/available"
timed scratch-install dpkg --root="$scratch" --log="$work/scratch-dpkg.log" --force-not-root --force-depends \
    --force-script-chrootless --install "$deb"
cd "$work/a/orvane64"
timed autopkgtest-road env ORVANE_ROOT="$scratch" AUTOPKGTEST_TMP="$work/autopkgtest" debian/tests/road
echo "PASS: debian_source"
