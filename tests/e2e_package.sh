#!/bin/bash
# Builds the Debian package, unpacks it into a scratch root, checks what a desktop needs from it
# and starts the installed program from its menu entry, with its help and icon.
# Usage: e2e_package.sh PROGRAM  (the package is built beside PROGRAM's build tree)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/support/xsession.sh"

# The installed program is tried where the package puts it: the unpacked /usr is laid over the
# real one in a mount namespace of this test's own, so the system itself is left untouched.
if [ -z "${LEXIWREN_IN_NAMESPACE:-}" ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "SKIP: needs root for a private mount namespace"
        exit 77
    fi
    exec unshare --mount --propagation private env LEXIWREN_IN_NAMESPACE=1 bash "$0" "$@"
fi

build=$(cd "$(dirname "$1")" && pwd)
"$here/../scripts/package" "$build/package-build" >"$build/package-build.log" 2>&1 ||
    { tail -n 30 "$build/package-build.log"; fail "the package did not build"; }
deb=$(ls "$build"/package-build/lexiwren_*_*.deb)

scratch=$(mktemp -d)
trap 'stop_started; umount /usr 2>/dev/null || true; rm -rf "$scratch"' EXIT
root="$scratch/root"
dpkg -x "$deb" "$root"

# Runtime dependencies: the Qt libraries and libcanberra found by dpkg-shlibdeps and what the
# program loads without linking it.
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libcanberra0 fonts-ipafont-gothic \
    qt6-translations-l10n sound-theme-freedesktop; do
    grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
grep -Eq "(^|, )libcanberra-pulse( |,|$)" <<<"$(dpkg-deb -f "$deb" Recommends)" ||
    fail "Recommends lacks libcanberra-pulse: $(dpkg-deb -f "$deb" Recommends)"

[ -x "$root/usr/bin/lexiwren" ] || fail "no /usr/bin/lexiwren"
[ -f "$root/usr/share/lexiwren/LexiwrenHelp.html" ] || fail "no help document"
for size in 16 32 48 256; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/lexiwren.png"
    [ -f "$icon" ] || fail "no ${size}x${size} icon"
    [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] ||
        fail "$icon is not ${size}x${size}"
done

entry="$root/usr/share/applications/lexiwren.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate rejects the menu entry"
field() { sed -n "s/^$1=//p" "$entry"; }
[ "$(field Icon)" = lexiwren ] || fail "Icon is not the installed icon's name"
[ -n "$(field 'Name\[ja\]')" ] && [ -n "$(field 'Comment\[ja\]')" ] ||
    fail "no Japanese name or comment"
[ -n "$(field Name)" ] && [ -n "$(field Comment)" ] || fail "no English fallback name or comment"
grep -Eq '(^|;)Education;' <<<"$(field Categories)" &&
    grep -Eq '(^|;)Languages;' <<<"$(field Categories)" || fail "categories: $(field Categories)"
exec_line=$(field Exec)
[[ "$exec_line" != *%* ]] || fail "Exec passes file arguments: $exec_line"

mount -t overlay overlay -o "lowerdir=$root/usr:/usr" /usr
[ -x "$exec_line" ] || fail "Exec names no installed program: $exec_line"

start_xvfb
cd "$scratch"
start_tracked env -u QT_QPA_PLATFORM LC_ALL=ja_JP.UTF-8 LANG=ja_JP.UTF-8 $exec_line
program=${started_pids[-1]}
window=$(wait_for_window '^英単語学習 Lexiwren30$') ||
    fail "the installed program shows no main window"
xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || fail "the window has no 32x32 icon"

# The help button opens the installed document: its title, not the viewer's missing-file page.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + 342 + 57)) $((Y + 13)) click 1
wait_for_window '^Lexiwren 使い方$' >/dev/null ||
    fail "help did not open the installed help document"

xdotool windowfocus --sync "$window"
xdotool key alt+x
wait_for_exit "$program" 10 || fail "Alt+X did not end the installed program"
[ "$ended_status" -eq 0 ] || fail "the installed program exited with $ended_status"
echo "PASS: package installs, starts from its menu entry with help and icon"
