#!/usr/bin/env bash
# Times `corvana-cli verify --expect` of a 1 GiB copy (24-bit stereo noise, saved by `corvana-cli set`)
# against its source, against `cmp` of the same pair's audio bytes (cmp of the whole files would
# stop at the first header byte that differs), alternately (verify, cmp, verify, cmp, ...), and prints
# the median of the per-pair ratios verify / cmp and verify's peak memory. Both read the files from
# the page cache after an untimed run of each. verify reads the codes, the framing and the source's
# audio as well, and must pass the copy.
#
#     bench/verify-speed.sh [BUILD_DIR]      PAIRS=7, BENCH_DIR=folder for the files (default BUILD_DIR)
#
# The target: a median ratio of at most 1.2, and a peak memory that does not grow with the file.
set -euo pipefail

buildDir="$(cd "${1:-build}" && pwd)"
source "$(dirname "$0")/lib/noise-wav.sh"
cli="$buildDir/corvana-cli"
pairs="${PAIRS:-7}"
[ -x "$cli" ] || { echo "build first: $cli is missing" >&2; exit 1; }
[ "$pairs" -ge 7 ] || { echo "PAIRS must be at least 7 on a noisy machine" >&2; exit 1; }

work="$(mktemp -d "${BENCH_DIR:-$buildDir}/verify-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home"
mkdir -p "$HOME"

dataBytes=$(( (1024 * 1024 * 1024 / 6) * 6 ))
writeNoiseWav "$work/source.wav" "$dataBytes"
"$cli" set GBABC2400001 "$work/source.wav" "$work/copy.wav"
printf 'source,isrc,destination\nsource.wav,GBABC2400001,copy.wav\n' > "$work/release.csv"
sync

# Where the copy's audio starts; the source's starts after its 44-byte header.
copyDataOffset="$(python3 - "$work/copy.wav" <<'PY'
import struct, sys
with open(sys.argv[1], "rb") as f:
    at = 12
    while True:
        f.seek(at)
        name, size = struct.unpack("<4sI", f.read(8))
        if name == b"data":
            print(at + 8)
            break
        at += 8 + size + (size & 1)
PY
)"

verify() { /usr/bin/time -f %M -o "$work/rss.txt" "$cli" verify --expect "$work/release.csv" > "$work/out.txt"; }
compare() { cmp --ignore-initial="44:$copyDataOffset" --bytes="$dataBytes" "$work/source.wav" "$work/copy.wav"; }
now() { date +%s.%N; }

verify || { echo "verify refused the copy: $(cat "$work/out.txt")" >&2; exit 1; }
compare || { echo "cmp found the audio changed" >&2; exit 1; }

ratios=()
peakKiB=0

for pair in $(seq "$pairs"); do
    start=$(now); verify; verifyTime=$(echo "$(now) - $start" | bc -l)
    start=$(now); compare; cmpTime=$(echo "$(now) - $start" | bc -l)

    kib=$(cat "$work/rss.txt")
    [ "$kib" -gt "$peakKiB" ] && peakKiB=$kib
    ratio=$(echo "$verifyTime / $cmpTime" | bc -l)
    ratios+=("$ratio")
    printf 'pair %d: verify %.3f s, cmp %.3f s, ratio %.3f\n' "$pair" "$verifyTime" "$cmpTime" "$ratio"
done

grep -qx "1 ok, 0 failed" "$work/out.txt" || { echo "verify said: $(cat "$work/out.txt")" >&2; exit 1; }
median=$(printf '%s\n' "${ratios[@]}" | sort -g | awk '{ r[NR] = $1 } END { print (NR % 2) ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2 }')
printf 'median ratio verify/cmp over %d pairs: %.3f (target at most 1.2)\n' "$pairs" "$median"
printf 'peak memory of verify: %.1f MiB\n' "$(echo "$peakKiB / 1024" | bc -l)"
