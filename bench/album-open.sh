#!/usr/bin/env bash
# Times what the album window reads when it opens a folder of 100 files (album-open-bench: the rows,
# and each file's format, length, code and track number), against `head` reading the first 64 KiB of
# the same files, alternately, and prints the median of the per-pair ratios and of the opening's own
# time. Each file claims 1 GiB of audio (sparse, so that it costs no disk), with its INFO track number
# after the audio, where the walk must seek to it: reading the audio would take seconds, the headers
# milliseconds.
#
#     bench/album-open.sh [BUILD_DIR]      PAIRS=7, BENCH_DIR=folder for the files (default BUILD_DIR)
#
# The target: well under a second for the 100 files.
set -euo pipefail

buildDir="$(cd "${1:-build}" && pwd)"
bench="$buildDir/album-open-bench"
pairs="${PAIRS:-7}"
[ -x "$bench" ] || { echo "build first: $bench is missing" >&2; exit 1; }
[ "$pairs" -ge 7 ] || { echo "PAIRS must be at least 7 on a noisy machine" >&2; exit 1; }

work="$(mktemp -d "${BENCH_DIR:-$buildDir}/album-open-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/album"

python3 - "$work/album" <<'PY'
import struct, sys
data = (1 << 30) // 6 * 6
for track in range(1, 101):
    number = str(track).encode() + b"\0"
    info = b"INFO" + b"ITRK" + struct.pack("<I", len(number)) + number + b"\0" * (len(number) & 1)
    with open(f"{sys.argv[1]}/{track:03d} Take.wav", "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 36 + data + 8 + len(info)) + b"WAVE")
        f.write(b"fmt " + struct.pack("<IHHIIHH", 16, 1, 2, 48000, 48000 * 6, 6, 24))
        f.write(b"data" + struct.pack("<I", data))
        f.seek(44 + data)
        f.write(b"LIST" + struct.pack("<I", len(info)) + info)
PY

open() { "$bench" "$work/album" > "$work/out.txt"; }
readHeads() { head -q -c 65536 "$work"/album/*.wav > /dev/null; }
now() { date +%s.%N; }

open || { echo "the bench refused the folder: $(cat "$work/out.txt")" >&2; exit 1; }
grep -q "^100 files, 100 with track numbers, " "$work/out.txt" || { echo "the bench read: $(cat "$work/out.txt")" >&2; exit 1; }
readHeads

ratios=()
inside=()

for pair in $(seq "$pairs"); do
    start=$(now); open; openTime=$(echo "$(now) - $start" | bc -l)
    start=$(now); readHeads; headTime=$(echo "$(now) - $start" | bc -l)
    ratio=$(echo "$openTime / $headTime" | bc -l)
    ratios+=("$ratio")
    inside+=("$(awk '{ print $(NF - 1) }' "$work/out.txt")")
    printf 'pair %d: open %.3f s (%.3f s inside), head %.3f s, ratio %.2f\n' "$pair" "$openTime" "${inside[-1]}" "$headTime" "$ratio"
done

median() { printf '%s\n' "$@" | sort -g | awk '{ r[NR] = $1 } END { print (NR % 2) ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2 }'; }
printf 'median ratio open/head over %d pairs: %.2f\n' "$pairs" "$(median "${ratios[@]}")"
printf 'median time of opening 100 files, inside the program: %.3f s (target well under 1 s)\n' "$(median "${inside[@]}")"
