#!/usr/bin/env bash
# What a software centre, a desktop and man read of the installed game, checked as their own
# validators check it: the AppStream metainfo (alone, pedantic, and in the installed tree beside
# the desktop entry and icons it names), the desktop entry, and the manual page.
# Run with the build folder as its argument.
set -euo pipefail
build=${1:?the build folder}
staged=$(mktemp -d)
trap 'rm -rf "$staged"' EXIT
DESTDIR="$staged" cmake --install "$build" --prefix /usr >"$staged.log" 2>&1 || { cat "$staged.log" >&2; exit 1; }
rm -f "$staged.log"
share="$staged/usr/share"
metainfo=("$share"/metainfo/*.metainfo.xml)
[[ ${#metainfo[@]} == 1 && -f ${metainfo[0]} ]] || { echo "FAIL: not one metainfo file: ${metainfo[*]}" >&2; exit 1; }

appstreamcli validate --pedantic --no-net --explain "${metainfo[0]}"
appstreamcli validate-tree --pedantic --no-net --explain "$staged"
# The entry it launches is the one installed.
launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "${metainfo[0]}")
[[ -f "$share/applications/$launchable" ]] || { echo "FAIL: no installed $launchable" >&2; exit 1; }
desktop-file-validate --warn-kde "$share/applications/$launchable"
# groff's warnings go to standard error; any is a fault.
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$share/man/man6/orvane64.6.gz" 2>&1 >/dev/null)
[[ -z "$warnings" ]] || { echo "FAIL: the manual page: $warnings" >&2; exit 1; }
echo "PASS: metadata"
