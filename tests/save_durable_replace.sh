#!/usr/bin/env bash
# The order in which a save reaches the disk, traced with strace on corvana-cli: over an existing
# destination the finished copy is flushed, then renamed over the destination, then the folder is
# flushed, so that a power cut leaves the old file or the whole new one; nothing is flushed before
# the copy is finished. A new destination has nothing to lose and is not flushed at all. Both saves
# write the same bytes. A release saved all or nothing flushes every copy, and journals its renames.
set -euo pipefail
source "$(dirname "$0")/lib/cli-session.sh"

command -v strace > /dev/null && strace -o /dev/null true 2> /dev/null \
    || { echo "strace is missing or cannot trace here: skipped"; exit 77; }

mkdir folder
python3 - source.wav <<'PY'
import os, struct, sys
size = 6 * 48000 * 30
with open(sys.argv[1], "wb") as f:
    f.write(b"RIFF" + struct.pack("<I", 36 + size) + b"WAVE")
    f.write(b"fmt " + struct.pack("<IHHIIHH", 16, 1, 2, 48000, 48000 * 6, 6, 24))
    f.write(b"data" + struct.pack("<I", size) + os.urandom(size))
PY

# events DESTINATION : the save's calls on the copy and the folder, in order, one letter each:
# W writes to the copy (repeats shown once), F a flush of the copy, R the rename over DESTINATION,
# D a flush of the folder.
events()
{
    local folder="$work/folder" temporary="$work/folder/${1}_temp.wav"
    awk -v temporary="$temporary" -v destination="$work/folder/$1.wav" -v folder="$folder" '
        function add(letter) { if (letter != "W" || last != "W") out = out letter; last = letter }
        index($0, "<" temporary ">") && /(write|pwrite64|copy_file_range|splice)\(/ && / = [0-9]+$/ { add("W") }
        index($0, "<" temporary ">") && /(fsync|fdatasync)\(/ { add("F") }
        /rename(at2?)?\(/ && index($0, "\"" temporary "\"") && index($0, "\"" destination "\"") { add("R") }
        /fsync\([0-9]+</ && index($0, "<" folder ">)") { add("D") }
        END { print out }' trace.txt
}

# save DESTINATION : the traced save into the folder.
save()
{
    # LeakSanitizer cannot run under ptrace; the sanitizer pass finds leaks in the other tests.
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" strace -f -y -o trace.txt -e trace=fsync,fdatasync,rename,renameat,renameat2,openat,write,pwrite64,copy_file_range,splice \
        "$cli" set --force GBABC2400001 source.wav "folder/$1.wav" > /dev/null 2> err.all \
        || fail "the save to $1.wav ended with $?: $(cat err.all)"
}

save new
[ "$(events new)" = WR ] || fail "a save to a new destination made the calls $(events new), not WR: $(grep -e _temp.wav -e rename trace.txt)"

printf 'the old destination' > folder/old.wav
save old
[ "$(events old)" = WFRD ] || fail "a save over a destination made the calls $(events old), not WFRD: $(grep -e _temp.wav -e rename trace.txt)"

cmp folder/new.wav folder/old.wav || fail "the save over a destination wrote other bytes than the save to a new one"
[ "$(ls folder)" = "$(printf 'new.wav\nold.wav')" ] || fail "the folder holds: $(ls folder)"

# A release, all or nothing, into a new destination and over an existing one: a journal is in place
# before the first copy is created, and a new one that names each copy (the older one removed) before
# a byte goes into it; both copies are flushed before the journal of the renames takes its name, and
# that before the first rename. The copy takes a new
# destination's name without replacing anything and swaps names with an existing one (ext4 keeps
# file numbers); the folder is flushed before the old file, now under the temporary name, goes, and
# again before the journal goes. Letters: W writes to a copy (repeats shown once), F a flush of a
# copy, J the journal's rename into place, R a rename of a copy to its destination's name that
# refuses an existing one, S a swap, D a flush of the folder, U the removal of the old file, E the
# removal of the journal.
rm folder/*
printf 'the old destination' > folder/b.wav
printf 'source,isrc,destination\nsource.wav,GBABC2400001,folder/a.wav\nsource.wav,GBABC2400002,folder/b.wav\n' > release.csv
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" strace -f -y -o trace.txt \
    -e trace=fsync,fdatasync,rename,renameat,renameat2,openat,write,pwrite64,copy_file_range,splice,unlink,unlinkat \
    "$cli" batch --all-or-nothing --force release.csv > /dev/null 2> err.all \
    || fail "the release save ended with $?: $(cat err.all)"
releaseEvents="$(awk -v folder="$work/folder" '
    function add(letter) { if (letter != "W" || last != "W") out = out letter; last = letter }
    /_temp\.wav>/ && /(write|pwrite64|copy_file_range|splice)\(/ && / = [0-9]+$/ { add("W") }
    /(fsync|fdatasync)\([0-9]+<.*_temp\.wav>\)/ { add("F") }
    /renameat2\(.*\.journal", RENAME_NOREPLACE\) = 0/ { add("J") }
    /renameat2\(.*_temp\.wav", .*RENAME_NOREPLACE\) = 0/ { add("R") }
    /renameat2\(.*RENAME_EXCHANGE\) = 0/ { add("S") }
    /fsync\([0-9]+</ && index($0, "<" folder ">)") { add("D") }
    /unlink(at)?\(.*_temp\.wav"/ { add("U") }
    /unlink(at)?\(.*\.journal"/ { add("E") }
    END { print out }' trace.txt)"
[ "$releaseEvents" = JJEWJEWFFJERSDUDE ] \
    || fail "the release save made the calls $releaseEvents, not JJEWJEWFFJERSDUDE: $(grep -e _temp.wav -e rename -e journal trace.txt)"
[ "$(ls folder)" = "$(printf 'a.wav\nb.wav')" ] || fail "the release left the folder holding: $(ls folder)"
echo "save durable replace: passed"
