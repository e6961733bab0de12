#!/usr/bin/env bash
# Builds the Debian package the way a release is built (`--target package` in a Release build of
# its own: the build under test may carry sanitizers, which no package should), checks its name,
# its declared dependencies and that it holds exactly what `cmake --install` lays out, unpacks it
# into a scratch root with `dpkg -x` (no real install on a shared machine) and plays it from there:
# the unpacked launcher starts the game, whose window shows the title screen drawn from the
# unpacked art, and Escape ends it with status 0.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xsession.sh"

source_dir="${ORVANE_SOURCE_DIR:?ORVANE_SOURCE_DIR must name the source tree}"
# The binary under test lies in <build>/run; the package build is kept beside it, so later runs
# only rebuild what changed.
build=$(cd "$(dirname "${ORVANE64_BIN:?}")/.." && pwd)
package_build="$build/debian-package"

if [[ ! -f "$package_build/CMakeCache.txt" ]]; then
    cmake -S "$source_dir" -B "$package_build" -DCMAKE_BUILD_TYPE=Release -DORVANE_TESTS=OFF \
        -DORVANE_BENCH=OFF >"$XS_WORK/configure.log" 2>&1 || { cat "$XS_WORK/configure.log" >&2; fail "configure"; }
fi
rm -f "$package_build"/*.deb
cmake --build "$package_build" -j"${ORVANE_JOBS:-$(nproc)}" --target package >"$XS_WORK/package.log" 2>&1 ||
    { tail -n 30 "$XS_WORK/package.log" >&2; fail "building the package"; }

# --- the file and its control fields
debs=("$package_build"/*.deb)
[[ ${#debs[@]} == 1 && -f ${debs[0]} ]] || fail "not exactly one .deb: ${debs[*]}"
deb=${debs[0]}
field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(basename "$deb")" == "orvane64_$(field Version)_amd64.deb" ]] || fail "package file name $(basename "$deb")"
[[ "$(field Package)" == orvane64 && "$(field Architecture)" == amd64 ]] || fail "package name or architecture"
[[ "$(field Version)" =~ ^[0-9] ]] || fail "version $(field Version) does not start with a digit"
depends=$(field Depends)
depended=$(tr ',' '\n' <<<"$depends" | awk '{ print $1 }') # the package names, versions dropped
for needed in libglfw3 libgl1-mesa-dri libc6 libstdc++6; do
    grep -qxF "$needed" <<<"$depended" || fail "Depends lacks $needed: $depends"
done

# --- its files are what `cmake --install` lays out under /usr
DESTDIR="$XS_WORK/staged" cmake --install "$package_build" --prefix /usr >"$XS_WORK/install.log" 2>&1 ||
    { cat "$XS_WORK/install.log" >&2; fail "cmake --install"; }
root="$XS_WORK/root"
dpkg -x "$deb" "$root" || fail "dpkg -x"
diff <(cd "$XS_WORK/staged" && find . | sort) <(cd "$root" && find . | sort) >&2 ||
    fail "the package does not hold what cmake --install installs"
cmp "$XS_WORK/staged/usr/share/applications/orvane64.desktop" "$root/usr/share/applications/orvane64.desktop" ||
    fail "the packaged desktop entry differs from the installed one"
grep -qx 'Exec="/usr/bin/orvane64"' "$root/usr/share/applications/orvane64.desktop" ||
    fail "the desktop entry does not start /usr/bin/orvane64"

# --- play the unpacked game: the launcher makes its data folder in this home
export HOME="$XS_WORK/home"
unset XDG_DATA_HOME
mkdir -p "$HOME"
share="$root/usr/share/orvane64"
# The checks read the art from the working directory: the unpacked art, as the game draws it.
cd "$share" || fail "no share/orvane64 in the package"
xs_start_x 1280x1024 wm
ORVANE64_BIN="$root/usr/bin/orvane64" xs_start_game
await "the unpacked game shows no title screen" on_title
await "the title screen lacks its New button" showing new_game_normal.png 16 50
await "the title screen lacks its Quit button" showing quit_normal.png 48 50
for folder in images meshes fonts sounds; do
    [[ "$(readlink "$HOME/.local/share/orvane64/$folder")" == "$share/$folder" ]] ||
        fail "the data folder's $folder does not link the unpacked art"
done
press Escape
xs_expect_clean_exit "Escape on the title screen"
echo "PASS: debian_package"
