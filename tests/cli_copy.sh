#!/usr/bin/env bash
# corvana-cli set and batch as separate processes: the progress line only on a terminal, Ctrl-C
# during a long copy, files of the user's under the temporary name left alone, and independent
# readers from Debian on the copies.
set -euo pipefail
source "$(dirname "$0")/lib/cli-session.sh"
cliPid=""
trap '[ -n "$cliPid" ] && kill "$cliPid" 2> /dev/null; endSession' EXIT

makeLongWav long.wav $((2 * 1024 * 1024 * 1024))
makeLongWav short.wav 4000

# Not a terminal: nothing on stderr, and nothing on stdout either.
"$cli" set gb-abc-24-00001 short.wav short-tagged.wav > out.txt 2> err.all || fail "set ended with $?: $(cat err.all)"
cleanStderr err.all err.txt
[ ! -s err.txt ] && [ ! -s out.txt ] || fail "set wrote '$(cat out.txt)' / '$(cat err.txt)' without a terminal"

# A file of the user's, and a folder, under the names the copy would take on its way are left as they
# were: the copy goes under the next free name, and only the destination is new.
mkdir -p beside/own_temp_2.wav alone
printf "the user's own file" > beside/own_temp.wav
"$cli" set GBABC2400004 short.wav alone/own.wav || fail "set into an empty folder ended with $?"
expect 0 "$cli" set GBABC2400004 short.wav beside/own.wav
cmp alone/own.wav beside/own.wav || fail "the copy beside the user's files differs from the one made alone"
[ "$(cat beside/own_temp.wav)" = "the user's own file" ] || fail "the user's own_temp.wav changed"
[ "$(cd beside && find . | sort | paste -sd ' ')" = ". ./own.wav ./own_temp.wav ./own_temp_2.wav" ] \
    || fail "beside the user's files set left: $(cd beside && find .)"

# The independent readers find the code in all three places.
ffprobe -v error -show_entries format_tags=ISRC -of default=nw=1 short-tagged.wav > readers.txt
grep -qx 'TAG:ISRC=GBABC2400001' readers.txt || fail "ffprobe does not see the INFO code"
mutagen-inspect short-tagged.wav > readers.txt
grep -qx 'TSRC=GBABC2400001' readers.txt || fail "mutagen does not see the TSRC frame"
exiftool -u -b -Unknown_axml short-tagged.wav > readers.txt
grep -q '<dc:identifier>ISRC:GBABC2400001</dc:identifier>' readers.txt || fail "exiftool does not see the axml code"

# On a terminal: a progress line on stderr, wiped at the end.
script -qefc "'$cli' set GBABC2400002 long.wav long-tagged.wav" /dev/null > tty.txt || fail "set on a terminal ended with $?"
# Wine draws its console on a terminal with escape sequences of its own, a gap as a cursor movement.
perl -pe 's/\e\[(\d*)C/" " x ($1 || 1)/ge; s/\e\[[\d;?]*[A-Za-z]//g' tty.txt > tty.plain
grep -q 'files done' tty.plain || fail "no progress line on a terminal: $(head -c 300 tty.plain)"
[ -f long-tagged.wav ] || fail "set on a terminal wrote no copy"
rm long-tagged.wav

# Ctrl-C during the copy: status 130, no temporary file, the destination as it was.
cp short-tagged.wav kept.wav
before="$(sha256sum kept.wav)"
expectInterrupted kept_temp.wav "$cli" set --force GBABC2400003 long.wav kept.wav
[ ! -e kept_temp.wav ] || fail "the temporary file was left behind"
[ "$(sha256sum kept.wav)" = "$before" ] || fail "the destination changed"

echo "corvana-cli copies: passed"
