#!/usr/bin/env bash
# A release save (batch --all-or-nothing) killed at each point where it writes the journal before its
# first temporary file, at each temporary file's creation, at the first write into each copy, and at
# each rename, removal and flush it makes once a journal names what it has created, one after
# another, each kill followed by `corvana-cli recover FOLDER`: every
# destination then holds all old files or all new ones, byte for byte, as recover says, nothing of
# the save is left (no temporary file, no old file, no journal), and the user's own files in the
# folders, some under the names a save would pick, are untouched. The release has destinations that
# exist and new ones, in two folders. As root, the second folder is a ramfs (in a private mount
# namespace), which the save does not count among the file systems whose file numbers last (FAT's,
# say, do not): there old files are set aside under a name of their own rather than swapped with the
# copies.
set -euo pipefail

if [ "${CORVANA_CRASH_NAMESPACE:-}" != 1 ] && [ "$(id -u)" = 0 ] && unshare --mount true 2> /dev/null; then
    exec unshare --mount env CORVANA_CRASH_NAMESPACE=1 bash "$0" "$@"
fi

source "$(dirname "$0")/lib/cli-session.sh"

command -v strace > /dev/null && strace -o /dev/null true 2> /dev/null \
    || { echo "strace is missing or cannot trace here: skipped"; exit 77; }

mkdir masters first second
if [ "${CORVANA_CRASH_NAMESPACE:-}" = 1 ]; then
    mount -t ramfs ramfs second
    trap 'umount -l "$work/second"; endSession' EXIT
else
    echo "Not root: both folders are on one file system, where the copies swap names with old files."
fi

python3 - <<'PY'
import struct
def wav(name, size, seed):
    body = struct.pack('<4s4sIHHIIHH4sI', b'WAVE', b'fmt ', 16, 1, 2, 44100, 176400, 4, 16, b'data', size)
    audio = bytes((i * seed + 11) & 0xff for i in range(size))
    open(name, 'wb').write(b'RIFF' + struct.pack('<I', len(body) + size) + body + audio)
for n in range(1, 5):
    wav('masters/%d.wav' % n, 4000 * n, 7 + n)
PY
{
    echo 'source,isrc,destination'
    echo '1.wav,GBABC2400001,../first/01 Intro.wav'
    echo '2.wav,GBABC2400002,../first/02 New.wav'
    echo '3.wav,GBABC2400003,../second/03.wav'
    echo '4.wav,GBABC2400004,../second/04.wav'
} > masters/release.csv

# arrange : the folders before the save: two old destinations, and the user's files, two of them
# under the names the save would take first for an old file and for a temporary one.
arrange()
{
    rm -rf first/* second/*
    printf 'the old intro' > "first/01 Intro.wav"
    printf 'the old three, longer' > second/03.wav
    printf "the user's old intro" > "first/01 Intro_old.wav"
    printf "the user's file" > "first/02 New_temp.wav"
    printf "the user's notes" > second/notes.txt
}

# snapshot : every name in both folders with its bytes' digest.
snapshot()
{
    (cd first && find . -type f -exec sha256sum {} + | sort -k 2 | sed 's/^/first /')
    (cd second && find . -type f -exec sha256sum {} + | sort -k 2 | sed 's/^/second /')
}

journals="$HOME/.local/state/Corvana/releases"
save=("$cli" batch --all-or-nothing --force masters/release.csv)
# LeakSanitizer cannot run under ptrace.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

arrange
before="$(snapshot)"
expect 0 "${save[@]}"
after="$(snapshot)"
[ "$before" != "$after" ] || fail "the save changed nothing"
[ -z "$(ls -A "$journals")" ] || fail "the save left $(ls -A "$journals")"

# The calls to kill at, each as "SYSCALL N", the Nth call of that name in the process: from the
# first journal's creation on, every creation of a file (O_EXCL), the first write into each copy, the
# journal's writes before any copy exists, and every rename, removal and flush. Left out are the
# calls from a temporary file's creation up to the rename of the journal that names it: a kill there
# leaves that one empty file, which no journal names yet.
calls=openat,write,rename,renameat,renameat2,unlink,unlinkat,fsync,fdatasync
arrange
strace -f -y -o trace.txt -e trace="$calls" "${save[@]}" > /dev/null 2>&1 || fail "the traced save failed: $(cat trace.txt)"
[ "$(awk '{ print $1 }' trace.txt | sort -u | wc -l)" = 1 ] || fail "the save's calls came from more than one thread: $(cat trace.txt)"
mapfile -t points < <(awk '
    match($2, /^[a-z0-9]+\(/) {
        name = substr($2, 1, RLENGTH - 1)
        count[name]++
        journal = $0 ~ /\/Corvana\/releases/
        copy = $0 ~ /_temp(_[0-9]+)?\.wav[">]/
        # Until a copy exists, a kill that leaves no journal leaves the folders as they were.
        point = name " " count[name] " " (created ? "after" : "before")
        if (name == "openat" && journal && $0 ~ /O_EXCL/ && ! created) { started = 1; print point; next }
        if (! started) next
        if (name == "openat" && copy && $0 ~ /O_EXCL/) { print point; created++; unnamed = 1; next }
        if (name ~ /^rename/ && $0 ~ /\.journal", /) { if (! unnamed) print point; unnamed = 0; next }
        if (unnamed) next
        if (name == "write" && copy && match($0, /<[^>]*>/) && ! written[substr($0, RSTART, RLENGTH)]++) print point
        else if (name == "write" && journal && ! created) print point
        else if (name != "write" && name != "openat") print point
    }' trace.txt)
[ ${#points[@]} -gt 0 ] || fail "no calls to kill at in the trace: $(cat trace.txt)"
grep -q 'openat(.*_temp\.wav.*O_EXCL' trace.txt || fail "no temporary file was created exclusively: $(cat trace.txt)"
grep -q 'renameat2(.*RENAME_NOREPLACE' trace.txt || fail "no rename refused an existing name: $(cat trace.txt)"
if [ "${CORVANA_CRASH_NAMESPACE:-}" = 1 ]; then
    grep -q 'renameat2(.*03\.wav", .*03_old\.wav", RENAME_NOREPLACE' trace.txt || fail "the ramfs folder's old file was not set aside: $(cat trace.txt)"
fi

outcomes=""
for i in "${!points[@]}"; do
    read -r name number stage <<< "${points[$i]}"
    folder="$work/first"
    [ $((i % 2)) = 0 ] || folder="$work/second"
    arrange

    # In a subshell of its own, whose shell's word about the kill goes nowhere.
    status="$( (strace -f -o /dev/null -e trace="$name" -e inject="$name:signal=SIGKILL:when=$number" "${save[@]}" > /dev/null 2>&1;
                echo $?) 2> /dev/null )"
    [ "$status" = 137 ] || fail "the save killed at $name #$number ended with $status"

    expect 0 "$cli" recover "$folder"
    # A kill while a journal is replaced leaves the new one and the old one, which settle alike.
    case "$(uniq out.txt)" in
        "Undone: the release saved into $work/first and $work/second was interrupted; its 4 files are as they were.")
            expected="$before"; outcomes+=" undone" ;;
        "Finished: the release saved into $work/first and $work/second was interrupted once its 4 files were in place; the save is now complete.")
            [ "$stage" = after ] || fail "recover after a kill at $name #$number, before any copy, said: $(cat out.txt)"
            expected="$after"; outcomes+=" finished" ;;
        "")
            if [ "$stage" = before ]; then expected="$before"; outcomes+=" untouched"; else expected="$after"; outcomes+=" finished"; fi ;;
        *) fail "recover after a kill at $name #$number said: $(cat out.txt)" ;;
    esac

    diff <(echo "$expected") <(snapshot) >&2 || fail "after a kill at $name #$number and recover ($(cat out.txt)) the folders hold the above"
    # A journal killed while it was written keeps its temporary name, which a recover a minute
    # later removes: until then its writer could be alive.
    [ -z "$(ls -A "$journals" | grep -v '\.partial$')" ] || fail "after a kill at $name #$number recover left $(ls -A "$journals")"
    rm -f "$journals"/*.partial
done

[[ $outcomes == *undone* && $outcomes == *finished* ]] || fail "the kills were all settled one way:$outcomes"
echo "save crash recovery: passed (${#points[@]} kills:$outcomes)"
