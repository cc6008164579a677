#!/usr/bin/env bash
# Times `corvana-cli set --force` on a 1 GiB, 24-bit stereo WAV file against `cp` of the same file on
# the same disk, alternately (save, cp, save, cp, ...), and prints the median of the per-pair ratios
# save / cp for each of these cases:
#   new       the destination does not exist yet, and nothing waits for the disk (an album saved
#             file after file, the writes of one run still going out during the next);
#   durable   each run starts after a sync and ends with the copy on disk: the sync is timed;
#   replace   the destination exists already (set --force, cp over it); nothing waits for the disk.
# It also prints the save's peak memory, and checks that every copy's audio bytes are the source's.
#
# As root with xfsprogs, it measures a third case inside a private mount namespace: the same files on
# an XFS image with reflink on a loop device, where a copy can share the source's extents.
#
# Given the Windows build (build-windows), it times corvana-cli.exe under Wine against Wine's own
# `copy` (cmd.exe's, through CopyFileW), both in a Wine prefix of the bench's own.
#
#     bench/save-speed.sh [BUILD_DIR]      PAIRS=9, BENCH_DIR=folder for the files (default BUILD_DIR),
#                                          CORVANA_BENCH_MODES="new durable replace"
#
# The target: a median ratio of at most 1.05 for new and durable, and a peak memory under 64 MiB.
# Replacing costs the save more than cp: the save flushes its copy to the disk before it renames
# it over the old file, so that a power cut cannot lose both, where cp truncates the old file and
# writes it again in place, leaving it to the cache.
set -euo pipefail

buildDir="$(cd "${1:-build}" && pwd)"
cli="$buildDir/corvana-cli"
pairs="${PAIRS:-9}"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib/noise-wav.sh"
windows=""
[ -f "$cli.exe" ] && windows=1 cli="$cli.exe"
[ -f "$cli" ] || { echo "build first: $cli is missing" >&2; exit 1; }
[ -n "${CORVANA_BENCH_XFS:-}${windows}" ] || "$here/../scripts/deps" xfsprogs
[ "$pairs" -ge 7 ] || { echo "PAIRS must be at least 7 on a noisy machine" >&2; exit 1; }

if [ "${CORVANA_BENCH_XFS:-}" = 1 ]; then
    # Inside the mount namespace: the XFS image becomes the bench folder.
    work="$(mktemp -d)"
    truncate -s 4G "$work/xfs.img"
    mkfs.xfs -q -m reflink=1 "$work/xfs.img"
    mkdir "$work/mnt"
    mount -o loop "$work/xfs.img" "$work/mnt"
    trap 'umount "$work/mnt"; rm -rf "$work"' EXIT
    BENCH_DIR="$work/mnt" CORVANA_BENCH_XFS=done CORVANA_BENCH_MODES="${CORVANA_BENCH_MODES:-new durable}" \
        "$0" "$buildDir"
    exit
fi

work="$(mktemp -d "${BENCH_DIR:-$buildDir}/save-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home"
mkdir -p "$HOME"

# save SOURCE DESTINATION and copy SOURCE DESTINATION: the two programs timed, on names in $work.
if [ -n "$windows" ]; then
    export WINEPREFIX="$work/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    trap 'wineserver -k 2> /dev/null; rm -rf "$work"' EXIT
    # Kept running between the runs, as Windows' own services are.
    mkdir "$WINEPREFIX"
    wineserver -p
    wineboot --init > /dev/null 2>&1
    save() { (cd "$work" && /usr/bin/time -f %M -o rss.txt wine "$cli" set --force GBABC2400001 "$1" "$2"); }
    copy() { (cd "$work" && wine cmd /c copy /y "$1" "$2" > /dev/null); }
    copyName="Wine's copy"
else
    save() { /usr/bin/time -f %M -o "$work/rss.txt" "$cli" set --force GBABC2400001 "$work/$1" "$work/$2"; }
    copy() { cp "$work/$1" "$work/$2"; }
    copyName=cp
fi

# 1 GiB of noise.
dataBytes=$(( (1024 * 1024 * 1024 / 6) * 6 ))
writeNoiseWav "$work/source.wav" "$dataBytes"
sync

sourceDigest="$(audioDigest "$work/source.wav")"
now() { date +%s.%N; }

# One untimed run of each first, so that both start from the same warm page cache.
copy source.wav cp.wav
save source.wav saved.wav
[ "$(audioDigest "$work/saved.wav")" = "$sourceDigest" ] || { echo "the save's audio differs from the source's" >&2; exit 1; }

peakKiB=0

# timed SECONDS_VARIABLE COMMAND... : runs the command, with a sync before it and one timed after it
# in the durable case.
timed()
{
    local variable="$1" start
    shift
    [ "$mode" = durable ] && sync
    start=$(now)
    "$@"
    [ "$mode" = durable ] && sync
    printf -v "$variable" '%s' "$(echo "$(now) - $start" | bc -l)"
}

for mode in ${CORVANA_BENCH_MODES:-new durable replace}; do
    case "$mode" in new|durable|replace) ;; *) echo "unknown case: $mode" >&2; exit 1 ;; esac
    ratios=()

    for pair in $(seq "$pairs"); do
        if [ "$mode" = replace ]; then
            cp "$work/source.wav" "$work/saved.wav"
            cp "$work/source.wav" "$work/cp.wav"
            sync
        else
            rm -f "$work/cp.wav" "$work/saved.wav"
        fi

        timed saveTime save source.wav saved.wav
        timed cpTime copy source.wav cp.wav

        kib=$(cat "$work/rss.txt")
        [ "$kib" -gt "$peakKiB" ] && peakKiB=$kib
        ratio=$(echo "$saveTime / $cpTime" | bc -l)
        ratios+=("$ratio")
        printf '%s pair %d: save %.3f s, %s %.3f s, ratio %.3f\n' "$mode" "$pair" "$saveTime" "$copyName" "$cpTime" "$ratio"
    done

    [ "$(audioDigest "$work/saved.wav")" = "$sourceDigest" ] || { echo "the save's audio differs from the source's" >&2; exit 1; }
    median=$(printf '%s\n' "${ratios[@]}" | sort -g | awk '{ r[NR] = $1 } END { print (NR % 2) ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2 }')
    printf '%s%s: median ratio save/%s over %d pairs: %.3f\n' \
        "$mode" "${CORVANA_BENCH_XFS:+ on XFS with reflink}" "$copyName" "$pairs" "$median"
done

printf 'peak memory of the save: %.1f MiB (target under 64)\n' "$(echo "$peakKiB / 1024" | bc -l)"

if [ -z "${CORVANA_BENCH_XFS:-}${windows}" ]; then
    if [ "$(id -u)" -eq 0 ] && command -v mkfs.xfs > /dev/null && unshare --mount true 2> /dev/null; then
        unshare --mount env CORVANA_BENCH_XFS=1 "$here/save-speed.sh" "$buildDir"
    else
        echo "XFS with reflink: not measured (needs root, unshare and xfsprogs)"
    fi
fi
