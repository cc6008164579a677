# Sourced by the script tests that run corvana-cli as a process, with the build folder as their first
# argument: sets $cli, and works in a fresh temporary folder ($work, removed by endSession at exit)
# that is also the home folder, with no display. Brings cleanStderr, fail, expect, expectInterrupted,
# makeLongWav and waitForFile.
#
# Given the Windows build, $cli runs corvana-cli.exe under Wine, in a Wine prefix of its own inside
# $work (Wine links the user's shell folders into HOME, which is $work's too). The locale is UTF-8,
# from which Wine makes the program's UTF-16 command line.
source "$(dirname "${BASH_SOURCE[0]}")/juce-stderr.sh"
source "$(dirname "${BASH_SOURCE[0]}")/wait-for-file.sh"
build="$(realpath "$1")"
work="$(mktemp -d)"
export HOME="$work/home"
mkdir -p "$HOME"
# The journals of interrupted saves lie under HOME too.
unset XDG_STATE_HOME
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

# expect STATUS COMMAND... : runs the command, keeping its stdout in out.txt and stderr in err.txt
# (without the version line that JUCE's debug builds print at start).
expect()
{
    local wanted="$1"; shift
    local status=0
    "$@" > out.txt 2> err.all || status=$?
    cleanStderr err.all err.txt
    [ "$status" = "$wanted" ] || fail "'$*' ended with $status, not $wanted; stdout: $(cat out.txt); stderr: $(cat err.txt)"
}

# expectInterrupted FILE COMMAND... : runs the command and sends it Ctrl-C (or the signal named in
# $interruptSignal, such as TERM or HUP) once FILE appears (its copy has started); it must end with
# status 130 and say so. Its output is in out.txt and err.txt; a test that uses it kills $cliPid at exit.
# The command starts as a terminal's foreground job does, with Ctrl-C's SIGINT not ignored, which a
# script's background job otherwise starts with.
expectInterrupted()
{
    local file="$1" status=0; shift
    env --default-signal=INT "$@" > out.txt 2> err.all &
    cliPid=$!
    waitForFile "$file"
    kill -"${interruptSignal:-INT}" "$cliPid"
    wait "$cliPid" || status=$?
    cliPid=""
    cleanStderr err.all err.txt
    [ "$status" = 130 ] || fail "'$*' after SIG${interruptSignal:-INT} ended with $status, not 130"
    grep -q 'User abort!' err.txt || fail "'$*' after SIG${interruptSignal:-INT} said '$(cat err.txt)'"
}

# makeLongWav NAME BYTES : a 16-bit stereo file with BYTES of audio, sparse on disk, so that copying
# it takes a while.
makeLongWav()
{
    python3 - "$1" "$2" <<'PY'
import struct, sys
name, size = sys.argv[1], int(sys.argv[2])
body = struct.pack('<4s4sIHHIIHH4sI', b'WAVE', b'fmt ', 16, 1, 2, 44100, 176400, 4, 16, b'data', size)
with open(name, 'wb') as f:
    f.write(b'RIFF' + struct.pack('<I', len(body) + size) + body)
    f.truncate(8 + len(body) + size)
PY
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
