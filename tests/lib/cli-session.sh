# Sourced by the script tests that run corvana-cli as a process, with the build folder as their first
# argument: sets $cli, and works in a fresh temporary folder ($work, removed by endSession at exit)
# that is also the home folder, with no display. Brings cleanStderr and fail.
#
# Given the Windows build, $cli runs corvana-cli.exe under Wine, in a Wine prefix of its own inside
# $work (Wine links the user's shell folders into HOME, which is $work's too). The locale is UTF-8,
# from which Wine makes the program's UTF-16 command line.
source "$(dirname "${BASH_SOURCE[0]}")/juce-stderr.sh"
build="$(realpath "$1")"
work="$(mktemp -d)"
export HOME="$work/home"
mkdir -p "$HOME"
unset DISPLAY

endSession()
{
    [ -z "${WINEPREFIX:-}" ] || wineserver -k 2> /dev/null || true
    rm -rf "$work"
}
trap endSession EXIT

fail()
{
    echo "FAILED: $*" >&2
    exit 1
}

if [ -f "$build/corvana-cli.exe" ]; then
    command -v wine > /dev/null || { echo "wine is not installed: skipped"; exit 77; }
    export WINEPREFIX="$work/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" LC_ALL=C.UTF-8
    wineboot --init > "$work/wineboot.log" 2>&1 || fail "wineboot: $(cat "$work/wineboot.log")"
    cli="$work/corvana-cli"
    printf '#!/bin/sh\nexec wine "%s" "$@"\n' "$build/corvana-cli.exe" > "$cli"
    chmod +x "$cli"
else
    cli="$build/corvana-cli"
fi

cd "$work"
