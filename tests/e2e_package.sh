#!/bin/bash
# Builds the Debian package, checks it as Debian and the software centres do (lintian,
# appstreamcli), unpacks it into a scratch root, checks what a desktop needs from it and starts
# the installed program from its menu entry, with its help and icon.
# Usage: e2e_package.sh PROGRAM  (the package is built beside PROGRAM's build tree)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# The installed program is tried where the package puts it: the unpacked /usr is laid over the
# real one in a mount namespace of this test's own, so the system itself is left untouched.
if [ -z "${LEXIWREN_IN_NAMESPACE:-}" ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "SKIP: needs root for a private mount namespace"
        exit 77
    fi
    exec unshare --mount --propagation private env LEXIWREN_IN_NAMESPACE=1 bash "$0" "$@"
fi
source "$here/support/xsession.sh"

# A match found in what a command prints. Unlike grep -q it reads to the end: with pipefail, a
# grep that stops at the first match leaves a long printer (readelf of a large symbol table) to
# die of SIGPIPE, which fails the pipeline although the match was there.
has() { grep "$@" >/dev/null; }

build=$(cd "$(dirname "$1")" && pwd)
"$here/../scripts/package" "$build/package-build" >"$build/package-build.log" 2>&1 ||
    { tail -n 30 "$build/package-build.log"; fail "the package did not build"; }
deb=$(ls "$build"/package-build/lexiwren_*_*.deb)

scratch=$(mktemp -d)
trap 'stop_started; umount /usr 2>/dev/null || true; rm -rf "$scratch"' EXIT
root="$scratch/root"
dpkg -x "$deb" "$root"

version=$(dpkg-deb -f "$deb" Version)

# Debian's own package checker: not one error or warning (the manual pages' groff warnings,
# the description's width, the copyright file's format and the changelog are among its checks).
lintian --display-info --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1 ||
    { cat "$scratch/lintian.log"; fail "lintian reports errors or warnings"; }
! grep -E '^[EW]: ' "$scratch/lintian.log" || fail "lintian reports errors or warnings"
! grep -E 'hardening-' "$scratch/lintian.log" || fail "lintian notes a missing hardening feature"

# Hardened as Debian builds its packages, read off the installed program itself: a
# position-independent executable, relocations read-only and bound at start (full RELRO), the
# stack protector and the checked C library calls.
program="$root/usr/bin/lexiwren"
header=$(readelf -h "$program")
segments=$(readelf -lW "$program")
dynamic=$(readelf -dW "$program")
symbols=$(readelf --dyn-syms -W "$program")
grep -qE 'Type:\s+DYN' <<<"$header" || fail "the program is not position-independent"
grep -q GNU_RELRO <<<"$segments" || fail "the program has no RELRO segment"
grep -qE '\((FLAGS|FLAGS_1)\).*\b(BIND_NOW|NOW)\b' <<<"$dynamic" ||
    fail "the program's relocations are not bound at start (no BIND_NOW)"
grep -q '__stack_chk_fail' <<<"$symbols" || fail "the program has no stack protector"
grep -qE '__[a-z0-9_]+_chk\b' <<<"$symbols" ||
    fail "the program calls no checked (fortified) C library function"

doc="$root/usr/share/doc/lexiwren"
head -n1 "$doc/copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable format"
[ "$(zcat "$doc/changelog.gz" | dpkg-parsechangelog -l- -S Version)" = "$version" ] ||
    fail "the changelog's latest entry is not version $version"
for page in man/man1 man/ja/man1; do
    [ -f "$root/usr/share/$page/lexiwren.1.gz" ] || fail "no manual page $page/lexiwren.1.gz"
    zcat "$root/usr/share/$page/lexiwren.1.gz" | has "^\.TH LEXIWREN 1 .*\"Lexiwren $version\"" ||
        fail "the manual page $page names no version $version"
done
zcat "$root/usr/share/man/ja/man1/lexiwren.1.gz" | has -x '\.SH 名前' ||
    fail "the Japanese manual page has no 名前 section"

# Software centres' metadata: valid without a warning, named by its reverse-DNS id, in English
# and Japanese, launched through the package's menu entry, with a content rating and a
# screenshot whose address ends in a picture of this tree.
metainfo=$(ls "$root"/usr/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net "$metainfo" >"$scratch/appstream.log" 2>&1 ||
    { cat "$scratch/appstream.log"; fail "appstreamcli rejects the metadata"; }
! grep -E '^[EW]: ' "$scratch/appstream.log" || fail "appstreamcli warns about the metadata"
appstreamcli validate-tree --no-net "$root" >"$scratch/appstream.log" 2>&1 ||
    { cat "$scratch/appstream.log"; fail "appstreamcli rejects the installed tree"; }
! grep -E '^ *[EW]: ' "$scratch/appstream.log" || fail "appstreamcli warns about the installed tree"
tag() { sed -n "s|^ *<$1>\(.*\)</${1%% *}>\$|\1|p" "$metainfo"; }
id=$(tag id)
[[ "$id" =~ ^[a-z][a-z0-9]*(\.[A-Za-z0-9_]+){2,}$ ]] || fail "component id '$id' is not reverse-DNS"
[ "$(basename "$metainfo")" = "$id.metainfo.xml" ] || fail "metadata file not named after $id"
for field in name summary; do
    [ -n "$(tag "$field")" ] && [ -n "$(tag "$field xml:lang=\"ja\"")" ] ||
        fail "no English or Japanese $field"
done
[ -f "$root/usr/share/applications/$(tag 'launchable type="desktop-id"')" ] ||
    fail "the launchable names no installed menu entry"
grep -q '<content_rating type="oars-1\.[01]"' "$metainfo" || fail "no content rating"
grep -q '<description>' "$metainfo" || fail "no description"
screenshot=$(tag 'image type="source"')
path=${screenshot#*://*/}
while [ -n "$path" ] && [ ! -f "$here/../$path" ]; do
    [[ "$path" == */* ]] && path=${path#*/} || path=
done
[ -n "$path" ] || fail "the screenshot $screenshot names no picture of the tree"
[ "$(identify -format %m "$here/../$path")" = PNG ] || fail "the screenshot $path is no PNG picture"

# Runtime dependencies: the Qt libraries and libcanberra found by dpkg-shlibdeps and what the
# program loads without linking it.
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libqt6charts6 libcanberra0 \
    libqt6multimedia6 libqt6texttospeech6 libflite1 \
    fonts-ipafont-gothic qt6-translations-l10n sound-theme-freedesktop; do
    grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
# The Wayland platform and fcitx5's Qt module, through which Japanese is typed on Wayland.
recommends=$(dpkg-deb -f "$deb" Recommends)
for wanted in libcanberra-pulse qt6-wayland fcitx5-frontend-qt6 qt6-speech-flite-plugin fonts-noto-cjk; do
    grep -Eq "(^|, )$wanted( |,|$)" <<<"$recommends" || fail "Recommends lacks $wanted: $recommends"
done

[ -x "$root/usr/bin/lexiwren" ] || fail "no /usr/bin/lexiwren"
[ -f "$root/usr/share/lexiwren/LexiwrenHelp.html" ] || fail "no help document"
# The starter lists, where the installed program looks for them: every numbered list of the
# source's starter/ as it stands, UTF-8 text, and nothing else in their folder.
starters=/usr/share/lexiwren/wordlists
sources=("$here/../starter/"[0-9][0-9]_*.txt)
[ -f "${sources[0]}" ] || fail "the source tree has no starter lists"
for list in "${sources[@]}"; do
    cmp -s "$list" "$root$starters/$(basename "$list")" ||
        fail "the starter list $(basename "$list") is not installed as it stands"
    iconv -f UTF-8 -t UTF-8 "$list" >/dev/null || fail "the starter list $list is not UTF-8"
done
[ "$(find "$root$starters" -mindepth 1 | wc -l)" -eq "${#sources[@]}" ] ||
    fail "the starter lists' folder holds more than the lists: $(ls "$root$starters")"
strings -el "$root/usr/bin/lexiwren" | has -x "$starters" ||
    fail "the program does not look for its starter lists at $starters"
# The score chart's plug-in, where the installed program looks for it (a path the program holds
# as Qt text, in UTF-16).
plugin=$(cd "$root" && ls usr/lib/*/lexiwren/liblexiwren_scorechart.so) || fail "no chart plug-in"
strings -el "$root/usr/bin/lexiwren" | has -x "/$plugin" ||
    fail "the program does not look for its chart plug-in at /$plugin"
speech_plugin=$(cd "$root" && ls usr/lib/*/lexiwren/liblexiwren_speech.so) || fail "no speech plug-in"
strings -el "$root/usr/bin/lexiwren" | has -x "/$speech_plugin" ||
    fail "the program does not look for its speech plug-in at /$speech_plugin"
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

# The version and the usage need no display: with none, a program that reached for a window
# would abort.
answer=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$exec_line" --version) ||
    fail "lexiwren --version failed"
[ "$answer" = "lexiwren $version" ] || fail "lexiwren --version prints '$answer'"
answer=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$exec_line" --help) ||
    fail "lexiwren --help failed"
grep -q '^使い方: lexiwren' <<<"$answer" && grep -q -- '--version' <<<"$answer" ||
    fail "lexiwren --help prints no Japanese usage: $answer"

start_xvfb
cd "$scratch"
# A PulseAudio server of this run's own with a null sink, to hear the installed program speak.
export XDG_RUNTIME_DIR="$scratch/runtime" PULSE_CLIENTCONFIG="$scratch/client.conf"
mkdir -m 700 "$XDG_RUNTIME_DIR" "$XDG_RUNTIME_DIR/pulse"
echo 'autospawn = no' >"$PULSE_CLIENTCONFIG"
printf '%s\n' 'load-module module-null-sink sink_name=speakers' 'set-default-sink speakers' \
    "load-module module-native-protocol-unix auth-anonymous=1 socket=$XDG_RUNTIME_DIR/pulse/native" \
    >"$scratch/server.pa"
start_tracked env HOME="$scratch" pulseaudio -n -F "$scratch/server.pa" --daemonize=no \
    --exit-idle-time=-1 --use-pid-file=no 2>"$scratch/pulseaudio.log"
pulse_up() { pactl info; }
wait_until pulse_up
start_tracked env -u QT_QPA_PLATFORM LC_ALL=ja_JP.UTF-8 LANG=ja_JP.UTF-8 CANBERRA_DRIVER=null \
    XDG_CONFIG_HOME="$scratch/config" $exec_line
program=${started_pids[-1]}
window=$(wait_for_window '^英単語学習 Lexiwren30$') ||
    fail "the installed program shows no main window"
xprop -id "$window" _NET_WM_ICON | has 'Icon (32 x 32)' || fail "the window has no 32x32 icon"

# The score view's chart is drawn by the installed plug-in: the editor, its score view, the chart.
printf '%s\r\n' '2026/12/16英和 = 2/20' '2026/12/17和英 = 0/20  ◎' | iconv -f UTF-8 -t CP932 \
    >"$scratch/words.scr"
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + 57)) $((Y + 13)) click 1
# The editor's caption is empty while it shows no file.
editor_has_focus() { [ -z "$(xdotool getwindowname "$(xdotool getwindowfocus)")" ]; }
wait_until editor_has_focus
editor=$(xdotool getwindowfocus -f)
xdotool key alt+s
dialog=$(wait_for_window '^開く$') || fail "the score view's dialog did not open"
wait_until has_focus "$dialog"
xdotool type --delay 30 'words.scr'
xdotool key Return
wait_for_window '^成績グラフ - words\.scr$' >/dev/null || fail "the score view opened no chart"
grep -q " /$plugin\$" "/proc/$program/maps" || fail "the chart is not drawn by the installed plug-in"
# The editor kept the keyboard: its bar's exit leaves the score view, and the chart with it.
wait_until has_focus "$editor"
xdotool key alt+x
chart_closed() { ! xdotool search --onlyvisible --name '^成績グラフ' >/dev/null; }
wait_until chart_closed

# The installed program, never given a list before, opens the drill's dialog among the installed
# starter lists: the first of them, chosen by its name, drills, its English prompt spoken through
# the installed speech plug-in.
first_list=$(basename "${sources[0]}")
start_tracked parec --latency-msec=20 -d speakers.monitor --raw >"$scratch/speech.raw"
wait_until test -s "$scratch/speech.raw"
xdotool windowfocus --sync "$window"
xdotool mousemove $((X + 171)) $((Y + 13)) click 1
dialog=$(wait_for_window '^開く$') || fail "the drill's dialog did not open"
wait_until has_focus "$dialog"
xdotool type --delay 30 "$first_list"
xdotool key Return
wait_for_window "^$starters/${first_list//./\\.}\$" >/dev/null ||
    fail "the drill's dialog did not open among the installed starter lists"
peak() {
    sox -t raw -r 44100 -e signed -b 16 -c 2 "$scratch/speech.raw" -n remix 1 stat 2>&1 |
        awk -F: '$1 ~ /^Maximum amplitude/ { gsub(/ /, "", $2); print $2 }'
}
heard() { awk -v peak="$(peak)" 'BEGIN { exit !(peak > 0.02) }'; }
wait_until heard
grep -q " /$speech_plugin\$" "/proc/$program/maps" ||
    fail "the English prompt is not spoken by the installed plug-in"

# The help button opens the installed document: its title, not the viewer's missing-file page.
xdotool mousemove $((X + 342 + 57)) $((Y + 13)) click 1
wait_for_window '^Lexiwren 使い方$' >/dev/null ||
    fail "help did not open the installed help document"

xdotool windowfocus --sync "$window"
xdotool key alt+x
wait_for_exit "$program" 10 || fail "Alt+X did not end the installed program"
[ "$ended_status" -eq 0 ] || fail "the installed program exited with $ended_status"
echo "PASS: package $version passes lintian and appstreamcli, installs, answers --version and --help, starts from its menu entry with help, icon, score chart, starter lists and speech"
