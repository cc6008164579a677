#!/usr/bin/env bash
# Times saving a tagged copy of a 1 GiB, 24-bit stereo WAV file against `cp` of the same file on
# the same disk, alternately, and prints the ratio and the save's peak memory.
#     bench/save-speed.sh [BUILD_DIR]      (ROUNDS=3, BENCH_DIR=folder for the files, default BUILD_DIR)
set -euo pipefail

buildDir="$(cd "${1:-build}" && pwd)"
saveCopy="$buildDir/bench/corvana_save_copy"
rounds="${ROUNDS:-3}"
[ -x "$saveCopy" ] || { echo "build first: $saveCopy is missing" >&2; exit 1; }

work="$(mktemp -d "${BENCH_DIR:-$buildDir}/save-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home"
mkdir -p "$HOME"

# 1 GiB of noise (whole 6-byte frames) behind a plain 44-byte header.
dataBytes=$(( (1024 * 1024 * 1024 / 6) * 6 ))
python3 - "$work/source.wav" "$dataBytes" <<'PY'
import struct, sys
path, size = sys.argv[1], int(sys.argv[2])
with open(path, "wb") as f:
    f.write(b"RIFF" + struct.pack("<I", 36 + size) + b"WAVE")
    f.write(b"fmt " + struct.pack("<IHHIIHH", 16, 1, 2, 48000, 48000 * 6, 6, 24))
    f.write(b"data" + struct.pack("<I", size))
PY
head -c "$dataBytes" /dev/urandom >> "$work/source.wav"
sync

now() { date +%s.%N; }

# One untimed run of each first, so that both start from the same warm page cache.
cp "$work/source.wav" "$work/cp.wav"
"$saveCopy" "$work/source.wav" "$work/saved.wav" GBABC2400001

cpTotal=0
saveTotal=0
peakKiB=0

for round in $(seq "$rounds"); do
    rm -f "$work/cp.wav" "$work/saved.wav"; sync
    start=$(now); cp "$work/source.wav" "$work/cp.wav"; end=$(now)
    cpTime=$(echo "$end - $start" | bc -l)

    rm -f "$work/cp.wav"; sync
    start=$(now)
    /usr/bin/time -v -o "$work/time.txt" "$saveCopy" "$work/source.wav" "$work/saved.wav" GBABC2400001
    end=$(now)
    saveTime=$(echo "$end - $start" | bc -l)

    kib=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time.txt")
    [ "$kib" -gt "$peakKiB" ] && peakKiB=$kib
    printf 'round %d: cp %.3f s, save %.3f s\n' "$round" "$cpTime" "$saveTime"

    cpTotal=$(echo "$cpTotal + $cpTime" | bc -l)
    saveTotal=$(echo "$saveTotal + $saveTime" | bc -l)
done

printf 'ratio save/cp: %.2f (limit 1.30)\n' "$(echo "$saveTotal / $cpTotal" | bc -l)"
printf 'peak memory of the save: %.1f MiB (limit 64)\n' "$(echo "$peakKiB / 1024" | bc -l)"
