#!/usr/bin/env bash
# Builds the Debian package the quick way (`--target package` in a Release build of its own, tests
# and bench off: the build under test may carry sanitizers, which no package should), checks its
# name, control fields and contents, that packing it again gives the same bytes, runs lintian on
# it, and then installs, plays, removes and reinstalls it:
# - always in a scratch root, with dpkg's own install and remove (`dpkg --root`; the system's
#   libraries stand in for the declared dependencies, which a scratch root does not hold);
# - and, when run as root, for real with `apt-get install ./orvane64_<version>_amd64.deb` and
#   `apt-get remove` (one test run at a time on the machine, and never over an orvane64 the machine
#   had installed already).
# Each time the installed launcher starts the game, whose window shows the title screen drawn from
# the installed art and carries our icon and the class the desktop entry names; Escape ends it with
# status 0. After the removal nothing of the package is left; the player's data folder is, and the
# next install's first start mends its links.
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
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$package_build/CMakeCache.txt")
[[ "$(field Version)" == "$version" ]] || fail "package version $(field Version), the project's is $version"
[[ "$(basename "$deb")" == "orvane64_${version}_amd64.deb" ]] || fail "package file name $(basename "$deb")"
[[ "$(field Package)" == orvane64 && "$(field Architecture)" == amd64 ]] || fail "package name or architecture"
[[ "$(field Section)" == games ]] || fail "section $(field Section)"
depends=$(field Depends)
depended=$(tr ',' '\n' <<<"$depends" | awk '{ print $1 }') # the package names, versions dropped
for needed in libglfw3 libopenal1 libc6 libstdc++6; do
    grep -qxF "$needed" <<<"$depended" || fail "Depends lacks $needed: $depends"
done
# GLFW's GL comes through Debian's GL vendor packages, which choose the driver.
grep -qxF libgl1-mesa-dri <<<"$depended" && fail "Depends names a GL driver: $depends"

# --- packed again from the same commit, it is the same bytes (the archive's times are the commit's)
cp "$deb" "$XS_WORK/first.deb"
rm -f "$deb"
cmake --build "$package_build" --target package >"$XS_WORK/package.log" 2>&1 ||
    { tail -n 30 "$XS_WORK/package.log" >&2; fail "building the package again"; }
cmp "$XS_WORK/first.deb" "$deb" >&2 || fail "two packages of one commit differ"

# --- lintian, pedantic and experimental tags too: nothing but the overrides it applies, which are
# the package's own
lintian -I -E --pedantic --show-overrides "$deb" >"$XS_WORK/lintian.log" 2>&1 ||
    { cat "$XS_WORK/lintian.log" >&2; fail "lintian"; }
grep -v '^running with root privileges' "$XS_WORK/lintian.log" | grep -Ev '^(O|N):' >&2 &&
    fail "lintian has remarks beyond the overridden tags"

# --- its files are what `cmake --install` lays out under /usr
DESTDIR="$XS_WORK/staged" cmake --install "$package_build" --prefix /usr >"$XS_WORK/install.log" 2>&1 ||
    { cat "$XS_WORK/install.log" >&2; fail "cmake --install"; }
unpacked="$XS_WORK/unpacked"
dpkg -x "$deb" "$unpacked" || fail "dpkg -x"
diff <(cd "$XS_WORK/staged" && find . | sort) <(cd "$unpacked" && find . | sort) >&2 ||
    fail "the package does not hold what cmake --install installs"
entry="$unpacked/usr/share/applications/orvane64.desktop"
cmp "$XS_WORK/staged/usr/share/applications/orvane64.desktop" "$entry" ||
    fail "the packaged desktop entry differs from the installed one"
for line in 'Exec="/usr/games/orvane64"' Icon=orvane64 StartupWMClass=orvane64; do
    grep -qxF "$line" "$entry" || fail "the desktop entry lacks $line"
done
grep -q '^Keywords=.' "$entry" || fail "the desktop entry has no Keywords"
for size in 16 32 48 64 128 256; do
    [[ "$(identify -format '%wx%h' "$unpacked/usr/share/icons/hicolor/${size}x$size/apps/orvane64.png")" == "${size}x$size" ]] ||
        fail "no ${size}x$size icon"
done
zcat "$unpacked/usr/share/doc/orvane64/changelog.gz" | head -n 1 | grep -q "^orvane64 ($version) " ||
    fail "the changelog does not start with version $version"
zcat "$unpacked/usr/share/man/man6/orvane64.6.gz" | grep -q "^\.TH ORVANE64 6 .*orvane64 $version" ||
    fail "the manual page does not carry version $version"

# --- install, play, remove, reinstall
export HOME="$XS_WORK/home"
unset XDG_DATA_HOME
mkdir -p "$HOME"
data="$HOME/.local/share/orvane64"
linked="images meshes fonts icon sounds"
xs_start_x 1280x1024 wm

# The window's _NET_WM_ICON holds exactly the pixels of the icon file, as ARGB cardinals.
window_has_icon() { # png
    local size
    size=$(identify -format '%w %h' "$1") || return 1
    diff <(xprop -id "$WINDOW" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= //' | tr -d ' ' | tr ',' '\n') \
        <(echo "$size" | tr ' ' '\n'
          convert "$1" -depth 8 rgba:- | od -An -v -tu1 -w4 |
              awk '{ printf "%.0f\n", $4 * 16777216 + $1 * 65536 + $2 * 256 + $3 }') >/dev/null
}

# Starts the installed game through its launcher, looks at its window and quits it.
play() { # root (/ for the real install) what
    local root=${1%/} share
    share="$root/usr/share/games/orvane64"
    cd "$share" || fail "$2: no usr/share/games/orvane64"
    xs_start_game env -C / "PATH=$root/usr/games:$PATH" orvane64
    park
    await "$2: no title screen" on_title_buttons
    [[ "$(xprop -id "$WINDOW" -notype WM_CLASS)" == 'WM_CLASS = "orvane64", "orvane64"' ]] ||
        fail "$2: window class $(xprop -id "$WINDOW" -notype WM_CLASS)"
    window_has_icon "$share/icon/orvane64.png" || fail "$2: the window does not carry the icon"
    local folder
    for folder in $linked; do
        [[ "$(readlink "$data/$folder")" == "$share/$folder" && -d "$data/$folder" ]] ||
            fail "$2: the data folder's $folder does not link the installed art"
    done
    press Escape
    xs_expect_clean_exit "$2: Escape on the title screen"
    # Options reach the game through the packaged launcher: a bad seed is refused, status 2.
    local status=0
    env -C / "PATH=$root/usr/games:$PATH" DISPLAY= orvane64 --seed 12.5 >"$XS_WORK/seed.out" 2>&1 || status=$?
    [[ $status == 2 ]] && grep -qx 'usage: orvane64 \[--seed N\] \[--size small|medium|large\]' "$XS_WORK/seed.out" ||
        fail "$2: --seed 12.5 ended with status $status: $(cat "$XS_WORK/seed.out")"
    cd "$XS_WORK" || fail "cd"
}

# What stays after a removal: the player's data folder, with its world and its links to art that
# is gone; no file or folder of the package's own.
check_removed() { # root what
    local root=${1%/} path
    while read -r path; do
        path=${path#.}
        [[ -n "$path" ]] || continue
        if [[ -d "$root$path" && ! -L "$root$path" ]]; then
            # Shared folders such as /usr/share stay; only the package's own must go.
            case "$path" in
            */orvane64 | */orvane64/*) fail "$2: $path is still there" ;;
            esac
        elif [[ -e "$root$path" || -L "$root$path" ]]; then
            fail "$2: $path is still there"
        fi
    done < <(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|/$||')
    [[ -d "$data/world" ]] || fail "$2: the player's world folder went with the package"
    local folder
    for folder in $linked; do
        [[ -L "$data/$folder" && ! -e "$data/$folder" ]] || fail "$2: $data/$folder is not a dangling link"
    done
}

# Installs, plays, removes, installs and plays again, and removes.
round_trip() { # root install-command... -- remove-command...
    local root=$1 install=() remove=()
    shift
    while [[ $1 != -- ]]; do install+=("$1"); shift; done
    shift
    remove=("$@")
    rm -rf "$data"
    "${install[@]}" >"$XS_WORK/dpkg.log" 2>&1 || { cat "$XS_WORK/dpkg.log" >&2; fail "$root: install"; }
    play "$root" "$root: first install"
    "${remove[@]}" >"$XS_WORK/dpkg.log" 2>&1 || { cat "$XS_WORK/dpkg.log" >&2; fail "$root: remove"; }
    check_removed "$root" "$root: after removal"
    "${install[@]}" >"$XS_WORK/dpkg.log" 2>&1 || { cat "$XS_WORK/dpkg.log" >&2; fail "$root: reinstall"; }
    play "$root" "$root: reinstalled"
    "${remove[@]}" >"$XS_WORK/dpkg.log" 2>&1 || { cat "$XS_WORK/dpkg.log" >&2; fail "$root: final remove"; }
    check_removed "$root" "$root: after the final removal"
}

# In a scratch root: dpkg's own bookkeeping, without root.
scratch="$XS_WORK/scratch root"
mkdir -p "$scratch/var/lib/dpkg/info" "$scratch/var/lib/dpkg/updates"
touch "$scratch/var/lib/dpkg/status" "$scratch/var/lib/dpkg/available"
scratch_dpkg=(dpkg --root="$scratch" --log="$XS_WORK/scratch-dpkg.log" --force-not-root --force-depends
    --force-script-chrootless)
round_trip "$scratch" "${scratch_dpkg[@]}" --install "$deb" -- "${scratch_dpkg[@]}" --remove orvane64

# For real, as root: with apt-get, one run at a time on this machine.
if [[ $EUID == 0 ]] && command -v apt-get >/dev/null; then
    exec 9>/var/lock/orvane64-package-test.lock
    flock -w 1200 9 || fail "another package test kept the lock for 20 minutes"
    if dpkg-query -W -f='${Status}' orvane64 2>/dev/null | grep -q ' installed$'; then
        echo "NOTE: orvane64 is installed on this machine; the real install is left untouched"
    else
        apt=(env DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=600)
        # A failing check must not leave the package on the machine.
        trap 'dpkg-query -W -f="\${Status}" orvane64 2>/dev/null | grep -q " installed$" &&
            "${apt[@]}" remove orvane64 >/dev/null 2>&1; xs_cleanup' EXIT
        round_trip / "${apt[@]}" install "$deb" -- "${apt[@]}" remove orvane64
        dpkg-query -W -f='${Status}' orvane64 2>/dev/null | grep -q ' installed$' &&
            fail "apt-get remove left orvane64 installed"
    fi
fi
echo "PASS: debian_package"
