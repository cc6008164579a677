#!/usr/bin/env bash
# Times the checks across the rows of a 10,000-row release of small files (a few frames each) and
# `corvana-cli verify --expect` of its 10,000 copies, each against `cat` of the files it reads,
# alternately (checks, cat, checks, cat, ... then verify, cat, ...), and prints the median of the
# per-pair ratios and of the absolute times. The checks are those of `batch --all-or-nothing`
# (a code given twice, a destination written twice, each source opened, each destination looked
# at), made to refuse the release by its last row, which gives the first row's code: every row is
# checked and nothing is written. verify reads each copy and its source, and looks for a code on
# two files. Searches that compare every row with every other grow with the square of the rows:
# at 10,000 rows they take seconds where the files take a fraction of one.
#
#     bench/release-checks.sh [BUILD_DIR]      PAIRS=7, ROWS=10000, BENCH_DIR=folder for the files (default BUILD_DIR)
set -euo pipefail

buildDir="$(cd "${1:-build}" && pwd)"
cli="$buildDir/corvana-cli"
pairs="${PAIRS:-7}"
rows="${ROWS:-10000}"
[ -x "$cli" ] || { echo "build first: $cli is missing" >&2; exit 1; }
[ "$pairs" -ge 7 ] || { echo "PAIRS must be at least 7 on a noisy machine" >&2; exit 1; }

work="$(mktemp -d "${BENCH_DIR:-$buildDir}/release-checks-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home"
mkdir -p "$HOME" "$work/masters" "$work/delivery"

# Each source: 16-bit stereo, four frames. release.csv writes the copies into delivery/; refused.csv
# gives its last row the first row's code, and writes into a folder that does not exist.
python3 - "$work" "$rows" <<'PY'
import struct, sys
work, rows = sys.argv[1], int(sys.argv[2])
release = ["source,isrc,destination"]
for row in range(1, rows + 1):
    audio = bytes((row * 7 + i) & 0xff for i in range(16))
    body = b"WAVE" + b"fmt " + struct.pack("<IHHIIHH", 16, 1, 2, 44100, 176400, 4, 16) + b"data" + struct.pack("<I", 16) + audio
    with open(f"{work}/masters/{row:05d}.wav", "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", len(body)) + body)
    release.append(f"{row:05d}.wav,GBABC24{row % 100000:05d},../delivery/{row:05d}.wav")
refused = [line.replace("../delivery/", "../refused/") for line in release]
refused[-1] = refused[-1].replace(refused[-1].split(",")[1], release[1].split(",")[1])
open(f"{work}/masters/release.csv", "w").write("\n".join(release) + "\n")
open(f"{work}/masters/refused.csv", "w").write("\n".join(refused) + "\n")
PY
"$cli" batch "$work/masters/release.csv" > "$work/batch.out"
tail -n 1 "$work/batch.out" | grep -qx "$rows written, 0 failed" || { echo "batch: $(tail -n 1 "$work/batch.out")" >&2; exit 1; }

check() { ! "$cli" batch --all-or-nothing "$work/masters/refused.csv" > "$work/check.out"; }
verify() { "$cli" verify --expect "$work/masters/release.csv" > "$work/verify.out"; }
readSources() { cat "$work"/masters/*.wav > /dev/null; }
readBoth() { cat "$work"/masters/*.wav "$work"/delivery/*.wav > /dev/null; }
now() { date +%s.%N; }
median() { printf '%s\n' "$@" | sort -g | awk '{ r[NR] = $1 } END { print (NR % 2) ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2 }'; }

check || { echo "the checks let the release through: $(tail -n 1 "$work/check.out")" >&2; exit 1; }
grep -q "failed: the code GBABC2400001 is given to line $(( rows + 1 )) too" "$work/check.out" \
    || { echo "the checks said: $(head -n 1 "$work/check.out")" >&2; exit 1; }
[ ! -e "$work/refused" ] || { echo "the refused release wrote files" >&2; exit 1; }
verify || { echo "verify refused the delivery: $(grep -m 1 FAIL "$work/verify.out")" >&2; exit 1; }
readBoth

# timePairs NAME PROGRAM ANCHOR : PAIRS runs of each, alternately; prints each pair and the medians.
timePairs()
{
    local name="$1" program="$2" anchor="$3" ratios=() programTimes=() anchorTimes=() start
    for pair in $(seq "$pairs"); do
        start=$(now); "$program"; programTimes+=("$(echo "$(now) - $start" | bc -l)")
        start=$(now); "$anchor"; anchorTimes+=("$(echo "$(now) - $start" | bc -l)")
        ratios+=("$(echo "${programTimes[-1]} / ${anchorTimes[-1]}" | bc -l)")
        printf '%s pair %d: %.3f s, cat %.3f s, ratio %.2f\n' "$name" "$pair" "${programTimes[-1]}" "${anchorTimes[-1]}" "${ratios[-1]}"
    done
    printf '%s of %d rows: median %.3f s (%.3f-%.3f s), cat %.3f s, median ratio %.2f\n' "$name" "$rows" \
        "$(median "${programTimes[@]}")" "$(printf '%s\n' "${programTimes[@]}" | sort -g | head -n 1)" \
        "$(printf '%s\n' "${programTimes[@]}" | sort -g | tail -n 1)" "$(median "${anchorTimes[@]}")" "$(median "${ratios[@]}")"
}

timePairs checks check readSources
timePairs verify verify readBoth
tail -n 1 "$work/verify.out" | grep -qx "$rows ok, 0 failed" || { echo "verify said: $(tail -n 1 "$work/verify.out")" >&2; exit 1; }
