#!/usr/bin/env bash
# The real application: a release save that was killed half-way is undone at the start, which one
# box says; closing the main window shows the About window, and only its Exit button ends the
# process; the settings are on disk afterwards.
set -euo pipefail
source "$(dirname "$0")/lib/app-session.sh"

# contents FOLDER : every file in the folder with a hash of its bytes.
contents()    { find "$1" -type f -exec sha256sum {} + | sort -k 2; }

# The release's save killed as its second copy was to take its name, once the first had (strace
# counts the journal's own renames first: one before the copies, one as each copy is created, and
# the plan's).
interrupted=""
if command -v strace > /dev/null && strace -o /dev/null true 2> /dev/null; then
    mkdir "$appHome/delivery"
    writeTestWav "$appHome/a.wav" 0.5
    writeTestWav "$appHome/b.wav" 0.5
    printf 'the old b' > "$appHome/delivery/b.wav"
    printf 'source,isrc,destination\na.wav,GBABC2400001,delivery/a.wav\nb.wav,GBABC2400002,delivery/b.wav\n' > "$appHome/release.csv"
    before="$(contents "$appHome/delivery")"
    ( HOME="$appHome" ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
          strace -o /dev/null -e trace=renameat2 -e inject=renameat2:signal=SIGKILL:when=6 \
          "$buildDir/corvana-cli" batch --all-or-nothing --force "$appHome/release.csv" > /dev/null 2>&1 || true ) 2> /dev/null
    [ -f "$appHome/delivery/a.wav" ] && [ -n "$(ls "$appHome/.local/state/Corvana/releases")" ] \
        || fail "the killed save left no journal or had not begun its renames: $(ls -R "$appHome")"
    interrupted=1
else
    echo "strace is missing or cannot trace here: the start's settling of a killed save is not checked."
fi

writeSettings checkupdates=2 lastchecked=1765400000000
startApp

if [ -n "$interrupted" ]; then
    waitForWindow "Interrupted save" > /dev/null
    clickOkUntilGone "Interrupted save"
    [ "$(contents "$appHome/delivery")" = "$before" ] || fail "the start left the folder holding: $(ls "$appHome/delivery")"
    [ -z "$(ls -A "$appHome/.local/state/Corvana/releases")" ] || fail "the start left the journal"
fi

main="$(waitForWindowOfSize Corvana 300x200)"

wmctrl -i -c "$main"   # the close button of the title bar
waitForWindowOfSize "Quorvex Corvana" 402x302 > /dev/null
xdotool search --onlyvisible --name '^Corvana$' > /dev/null && fail "the main window is still shown"
kill -0 "$appPid" || fail "the application ended before Exit was pressed"

clickAboutExit
waitForAppExit || fail "the application ended with status $?"

grep -q '"lastchecked" val="0"' "$(settingsFile)" || fail "lastchecked was not reset while checks are off"
echo "quit sequence: passed"
