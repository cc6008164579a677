#!/usr/bin/env bash
# Faults during a save on real file systems lose nothing: a destination file system that fills up,
# a read-only destination folder, a source cut short or gone unreadable during the copy, and a
# process killed during the copy. Each failed save ends with status 1 and the application's message,
# and leaves the source, an existing destination and the destination's folder as they were. The
# window shows its "Error!" box for a save into a full file system. Runs in a private mount namespace
# of its own (as root), so that the file systems it mounts are seen by nothing else.
set -euo pipefail

if [ "${CORVANA_SAVE_FAULTS_NAMESPACE:-}" != 1 ]; then
    if [ "$(id -u)" -ne 0 ] || ! unshare --mount true 2> /dev/null; then
        echo "The save fault tests need root for a private mount namespace; skipped."
        exit 77   # reported as skipped
    fi
    exec unshare --mount env CORVANA_SAVE_FAULTS_NAMESPACE=1 bash "$0" "$@"
fi

source "$(dirname "$0")/lib/app-session.sh"
source "$(dirname "$0")/lib/juce-stderr.sh"
faultDuringCopy="$(realpath "$(dirname "$0")/lib/fault-during-copy.py")"
cli="$buildDir/corvana-cli"
export HOME="$appHome"

# Everything goes with the namespace, even if the test is killed; /tmp itself stays shared, since the
# X display's socket lies there.
work="$(mktemp -d)"
mount -t tmpfs tmpfs "$work"
trap 'endAppSession; umount -R -l "$work"; rmdir "$work"' EXIT
mkdir "$work/src" "$work/dest" "$work/full" "$work/ro" "$work/disk"

writeTestWav "$work/src/take.wav" 1
writeTestWav "$work/src/long16.wav" 150       # 26 MB
writeTestWav "$work/src/long32.wav" 75 32     # 26 MB, copied through JUCE's writer
cp "$work/src/take.wav" "$work/dest/coded.wav"
cp "$work/src/take.wav" "$work/ro/coded.wav"

# The file systems of the faults: one that a long copy fills up, holding a destination already, a
# read-only view of a folder, one with no room left at all, and a folder that only root may write to.
mount -t tmpfs -o size=8m tmpfs "$work/full"
cp "$work/src/take.wav" "$work/full/coded.wav"
mount --bind "$work/ro" "$work/ro"
mount -o remount,bind,ro "$work/ro"
mkdir "$work/stuffed" "$work/locked"
cp "$work/src/take.wav" "$work/locked/coded.wav"
mount -t tmpfs -o size=1m tmpfs "$work/stuffed"
cp "$work/src/take.wav" "$work/stuffed/coded.wav"
dd if=/dev/zero of="$work/stuffed/filler" bs=4k status=none 2> /dev/null || true

# runCli COMMAND... : runs it; its status in $status, its stderr (without the version line that
# JUCE's debug builds print at start) in $work/err.txt.
runCli()
{
    status=0
    "$@" > /dev/null 2> "$work/err.all" || status=$?
    cleanStderr "$work/err.all" "$work/err.txt"
}

# contents FOLDER... : every file in the folders with a hash of its bytes.
contents()
{
    find "$@" -type f -exec sha256sum {} + | sort -k 2
}

# expectLostNothing MESSAGE FOLDER... -- COMMAND... : the command fails with status 1 and MESSAGE
# on stderr, and leaves every file in the folders as it was, with none added.
expectLostNothing()
{
    local message="$1" folders=()
    shift
    while [ "$1" != -- ]; do folders+=("$1"); shift; done
    shift

    local before
    before="$(contents "${folders[@]}")"
    runCli "$@"
    [ "$status" = 1 ] || fail "'$*' ended with $status, not 1; stderr: $(cat "$work/err.txt")"
    [ "$(cat "$work/err.txt")" = "$message" ] || fail "'$*' said '$(cat "$work/err.txt")', not '$message'"
    diff <(echo "$before") <(contents "${folders[@]}") >&2 || fail "'$*' changed the files above"
}

# audio FILE : the 16-bit samples, as ffmpeg decodes them.
audio()
{
    ffmpeg -v error -i "$1" -f s16le -c:a pcm_s16le -
}

# The full file system, for a destination that is there and for a new one: from another file system
# the streams copy the audio; from a source on the same one, the kernel does.
for destination in coded new; do
    expectLostNothing "Error writing file: $work/full/$destination.wav." "$work/src" "$work/full" -- \
        "$cli" set --force GBABC2400001 "$work/src/long16.wav" "$work/full/$destination.wav"
done
writeTestWav "$work/full/five.wav" 30     # 5 MB of the 8
expectLostNothing "Error writing file: $work/full/kernel.wav." "$work/full" -- \
    "$cli" set GBABC2400001 "$work/full/five.wav" "$work/full/kernel.wav"
rm "$work/full/five.wav"

# Folders where the temporary file cannot be made, each with the system's reason: read-only, full to
# the last byte, and not writable for the user who saves.
for destination in coded new; do
    expectLostNothing "Cannot create the file $work/ro/${destination}_temp.wav: Read-only file system." "$work/src" "$work/ro" -- \
        "$cli" set --force GBABC2400001 "$work/src/take.wav" "$work/ro/$destination.wav"
    expectLostNothing "Cannot create the file $work/stuffed/${destination}_temp.wav: No space left on device." "$work/src" "$work/stuffed" -- \
        "$cli" set --force GBABC2400001 "$work/src/take.wav" "$work/stuffed/$destination.wav"
    expectLostNothing "Cannot create the file $work/locked/${destination}_temp.wav: Permission denied." "$work/src" "$work/locked" -- \
        setpriv --reuid=nobody --regid=nogroup --clear-groups "$cli" set --force GBABC2400001 "$work/src/take.wav" "$work/locked/$destination.wav"
done

# The source cut short, or on a disk that is gone (the loop device's backing file emptied: reads
# that the page cache cannot answer fail with EIO), once 4 MB of the copy are written.
for fault in truncated unreadable; do
    for depth in 16 32; do
        source="$work/src/cut$depth.wav"
        injectFault="truncate -s 3M '$source'"

        if [ $fault = unreadable ]; then
            truncate -s 64M "$work/disk.img"
            mkfs.ext4 -q -F "$work/disk.img"
            mount -o loop "$work/disk.img" "$work/disk"
            cp "$work/src/long$depth.wav" "$work/disk/long$depth.wav"
            # Mounted afresh, nothing of the source is in the page cache.
            umount "$work/disk"
            mount -o loop "$work/disk.img" "$work/disk"
            source="$work/disk/long$depth.wav"
            injectFault="truncate -s 0 '$work/disk.img'"
        else
            cp "$work/src/long$depth.wav" "$source"
        fi

        expectLostNothing "Error writing file: $work/dest/coded.wav." "$work/dest" -- \
            python3 "$faultDuringCopy" "$source" "$work/dest/coded_temp.wav" 4000000 "$injectFault" -- \
            "$cli" set --force GBABC2400001 "$source" "$work/dest/coded.wav"

        if [ $fault = unreadable ]; then
            umount -l "$work/disk"
            rm "$work/disk.img"
        fi
    done
done

# The process killed during the copy: the old destination stays, and the temporary file is the only
# thing left over; the next save replaces the destination and leaves nothing else.
before="$(sha256sum < "$work/dest/coded.wav")"
runCli python3 "$faultDuringCopy" "$work/src/long16.wav" "$work/dest/coded_temp.wav" 4000000 'kill -KILL $COPY_PID' -- \
    "$cli" set --force GBABC2400001 "$work/src/long16.wav" "$work/dest/coded.wav"
[ "$status" = 137 ] || fail "the killed save ended with $status; stderr: $(cat "$work/err.txt")"
[ "$(sha256sum < "$work/dest/coded.wav")" = "$before" ] || fail "the killed save changed the destination"
[ "$(ls "$work/dest")" = "$(printf 'coded.wav\ncoded_temp.wav')" ] || fail "after the kill the folder holds: $(ls "$work/dest")"

runCli "$cli" set --force GBABC2400001 "$work/src/long16.wav" "$work/dest/coded.wav"
[ "$status" = 0 ] || fail "the save after the kill ended with $status: $(cat "$work/err.txt")"
[ "$(ls "$work/dest")" = coded.wav ] || fail "after the next save the folder holds: $(ls "$work/dest")"
cmp -s <(audio "$work/dest/coded.wav") <(tail -c +45 "$work/src/long16.wav") \
    || fail "the audio of the save after the kill differs from the source's"

# Ctrl-C during the copy, of audio copied byte for byte and of 64 channels of 32-bit samples, which
# go through JUCE's reader and writer: the save stops after the step under way, with nothing left
# behind. The program starts with SIGINT at its default, as a terminal's foreground job does (a
# signal ignored from the start stays ignored, as in a script's background job). The trace of the writes to the temporary file shows how much was still written once the
# signal had come: the header that JUCE's writer writes again as it closes, and at most one step.
python3 - "$work/src/wide32.wav" <<'PY'
import os, struct, sys
channels, bits, frames = 64, 32, 100000
size = frames * channels * bits // 8
with open(sys.argv[1], "wb") as f:
    f.write(b"RIFF" + struct.pack("<I", 36 + size) + b"WAVE")
    f.write(b"fmt " + struct.pack("<IHHIIHH", 16, 1, channels, 44100, 44100 * channels * 4, channels * 4, bits))
    f.write(b"data" + struct.pack("<I", size) + os.urandom(size))
PY
copyStepBytes=$((4 << 20))
for source in long16 wide32; do
    before="$(contents "$work/dest")"
    runCli env ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
        python3 "$faultDuringCopy" "$work/src/$source.wav" "$work/dest/coded_temp.wav" 6000000 'kill -INT $COPY_PID' -- \
        strace -f -y -e trace=write,pwrite64,copy_file_range,splice -e signal=SIGINT -o "$work/strace.txt" \
        env --default-signal=INT "$cli" set --force GBABC2400001 "$work/src/$source.wav" "$work/dest/coded.wav"
    [ "$status" = 130 ] || fail "Ctrl-C during the copy of $source ended with $status; stderr: $(cat "$work/err.txt")"
    [ "$(cat "$work/err.txt")" = "User abort!" ] || fail "Ctrl-C during the copy of $source said '$(cat "$work/err.txt")'"
    diff <(echo "$before") <(contents "$work/dest") >&2 || fail "Ctrl-C during the copy of $source changed the files above"

    grep -q -- "--- SIGINT" "$work/strace.txt" || fail "the trace of $source shows no SIGINT"
    read -r header afterSignal < <(awk '
        /--- SIGINT/ { signalled = 1 }
        /coded_temp\.wav>/ && / = [0-9]+$/ { if (header == "") header = $NF; if (signalled) written += $NF }
        END { print header, written + 0 }' "$work/strace.txt")
    [ "$afterSignal" -le $((copyStepBytes + header)) ] \
        || fail "after Ctrl-C the copy of $source still wrote $afterSignal bytes, more than one step of $copyStepBytes and the $header-byte header"
done

# Within one file system the kernel copies the audio: with copy_file_range where the source's audio
# starts at the copy's offset within a page (a file this program saved), through its pipe of 1 MiB
# where it does not; across two it refuses (EXDEV) and the streams copy it. Either way the copy
# carries the source's audio.
mkdir "$work/other"
mount -t tmpfs tmpfs "$work/other"
for route in pipe:"$work/src/long16.wav":"$work/dest/kernel.wav" \
             aligned:"$work/dest/kernel.wav":"$work/dest/aligned.wav" \
             streams:"$work/src/long16.wav":"$work/other/streams.wav"; do
    IFS=: read -r name source destination <<< "$route"
    # LeakSanitizer cannot work under ptrace.
    runCli env ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" strace -f -y -e trace=copy_file_range,splice -o "$work/strace.txt" \
        "$cli" set --force GBABC2400001 "$source" "$destination"
    [ "$status" = 0 ] || fail "the save to $destination ended with $status: $(cat "$work/err.txt")"
    cmp -s <(audio "$destination") <(tail -c +45 "$work/src/long16.wav") \
        || fail "the audio of the copy in $destination differs from the source's"
    intoCopy="_temp\\.wav>, \\[[0-9]+\\]"
    case "$name" in
        pipe)    grep -Eq "splice\\(.*<pipe:.*$intoCopy, 1048576, 0\\) = 1048576$" "$work/strace.txt" \
                     || fail "the kernel did not copy through the pipe: $(cat "$work/strace.txt")" ;;
        aligned) grep -Eq "copy_file_range\\(.*$intoCopy, 4194304, 0\\) = 4194304$" "$work/strace.txt" \
                     && ! grep -q 'splice(' "$work/strace.txt" \
                     || fail "copy_file_range did not copy: $(cat "$work/strace.txt")" ;;
        streams) grep -q 'copy_file_range(.*EXDEV' "$work/strace.txt" && ! grep -q 'splice(' "$work/strace.txt" \
                     || fail "the kernel was not refused: $(cat "$work/strace.txt")" ;;
    esac
done
umount "$work/other"

# The window, saving into the full file system: the "Error!" box, and afterwards the application
# still quits through the About window.
before="$(contents "$work/src" "$work/full")"
writeSettings checkupdates=2 lastchecked=1765400000000 bubbleshown=1
startApp
main="$(waitForWindow Corvana)"

clickUntilWindow "$main" 75 166 "Open a wav file..."       # Open wav file
chooseFile "Open a wav file..." "$work/src/long16.wav"
waitForFocus Corvana
xdotool mousemove --window "$main" 150 122 click 1         # the ISRC field
xdotool type --delay 10 "gb-abc-24-00001"
clickUntilWindow "$main" 225 166 "Save wav file to..."     # Save wav file
waitForSelectedFile "Save wav file to..."
chooseFile "Save wav file to..." "$work/full/window.wav" "Error!"
keyUntilGone "Error!" Return                                # "OK"
closeUntilWindow "$main" "Quorvex Corvana"                 # the close button of the title bar
clickAboutExit
waitForAppExit || fail "the application ended with status $?"

diff <(echo "$before") <(contents "$work/src" "$work/full") >&2 || fail "the failed save in the window changed the files above"
echo "save faults: passed"
