#!/usr/bin/env bash
# Times the all-or-nothing save of a release, `corvana-cli batch --all-or-nothing` of a manifest of
# 12 files of 100 MB each (24-bit stereo noise), against `cp` of the same 12 files into another
# folder of the same disk followed by `sync` of the copies and their folder, alternately (save, cp,
# save, cp, ...), and prints the median of the per-pair ratios save / cp. Both end with their files
# on the disk, as the save must before it says the release is saved: the timed `sync` is of the
# copies alone (not the whole system's, which would time other programs' writes too). Each run
# starts after a sync that is not timed. It checks that every copy's audio bytes are the source's.
#
#     bench/release-save.sh [BUILD_DIR]      PAIRS=7, BENCH_DIR=folder for the files (default BUILD_DIR)
#
# The figure is noisy on a shared machine: compare medians of runs made the same way.
set -euo pipefail

buildDir="$(cd "${1:-build}" && pwd)"
source "$(dirname "$0")/lib/noise-wav.sh"
cli="$buildDir/corvana-cli"
pairs="${PAIRS:-7}"
files=12
[ -x "$cli" ] || { echo "build first: $cli is missing" >&2; exit 1; }
[ "$pairs" -ge 7 ] || { echo "PAIRS must be at least 7 on a noisy machine" >&2; exit 1; }

work="$(mktemp -d "${BENCH_DIR:-$buildDir}/release-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home"
mkdir -p "$HOME" "$work/masters"

# 100 MB of noise per file.
dataBytes=$(( (100 * 1000 * 1000 / 6) * 6 ))
echo "source,isrc,destination" > "$work/masters/release.csv"
for i in $(seq -w 1 $files); do
    writeNoiseWav "$work/masters/$i.wav" "$dataBytes"
    echo "$i.wav,GBABC24000$i,../saved/$i.wav" >> "$work/masters/release.csv"
done
sync

now() { date +%s.%N; }
save() { "$cli" batch --all-or-nothing "$work/masters/release.csv" > "$work/save.out"; }
copy() { cp "$work"/masters/*.wav "$work/cp/" && sync "$work"/cp/*.wav "$work/cp"; }

# timed SECONDS_VARIABLE COMMAND... : the command's time, from a clean cache of dirty pages.
timed()
{
    local variable="$1" start
    shift
    sync
    start=$(now)
    "$@"
    printf -v "$variable" '%s' "$(echo "$(now) - $start" | bc -l)"
}

# One untimed run of each first, so that both start from the same warm page cache.
mkdir -p "$work/saved" "$work/cp"
copy
save
for i in $(seq -w 1 $files); do
    [ "$(audioDigest "$work/saved/$i.wav")" = "$(audioDigest "$work/masters/$i.wav")" ] \
        || { echo "the saved audio of $i.wav differs from the source's" >&2; exit 1; }
done

ratios=()
for pair in $(seq "$pairs"); do
    rm -f "$work"/saved/*.wav "$work"/cp/*.wav
    timed saveTime save
    timed cpTime copy
    ratio=$(echo "$saveTime / $cpTime" | bc -l)
    ratios+=("$ratio")
    printf 'pair %d: save %.3f s, cp + sync %.3f s, ratio %.3f\n' "$pair" "$saveTime" "$cpTime" "$ratio"
done

median=$(printf '%s\n' "${ratios[@]}" | sort -g | awk '{ r[NR] = $1 } END { print (NR % 2) ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2 }')
printf 'all-or-nothing save of %d files of 100 MB: median ratio save/(cp + sync) over %d pairs: %.3f\n' \
    "$files" "$pairs" "$median"
