#!/usr/bin/env bash
# scripts/package windows with a throw-away update key: it builds the released programs into
# build-windows-release with that key, and writes the setup program and the update archive there.
# The released corvana.exe holds the key; the test build's keyless programs stay as they were.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath "$1")"
release="$root/build-windows-release"
version="$(cat "$root/VERSION")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail()
{
    echo "FAILED: $*" >&2
    exit 1
}

[ -f "$build/corvana.exe" ] || { echo "No Windows programs in $build (scripts/build-windows); skipped."; exit 77; }
for tool in makensis zip openssl x86_64-w64-mingw32-g++-posix; do
    command -v "$tool" > /dev/null || { echo "No $tool; skipped."; exit 77; }
done

# The libraries the test build was made with, wherever this run keeps its cache.
deps="$(sed -n 's/^CORVANA_WINDOWS_DEPS:[A-Z]*=//p' "$build/CMakeCache.txt")"
[ -n "$deps" ] || fail "no CORVANA_WINDOWS_DEPS in $build/CMakeCache.txt"

openssl genpkey -algorithm ed25519 -out "$work/signing.pem" 2> /dev/null
key="$(openssl pkey -in "$work/signing.pem" -pubout -outform DER | tail -c 32 | openssl base64 -A)"
testBuildBefore="$(sha256sum "$build/corvana.exe")"

CORVANA_UPDATE_PUBLIC_KEY="$key" CORVANA_WINDOWS_DEPS_CACHE="$(dirname "$deps")" \
    "$root/scripts/package" windows > "$work/package.out" 2>&1 \
    || fail "scripts/package windows failed: $(tail -n 20 "$work/package.out")"

for file in corvana.exe corvana-cli.exe "corvana-$version-win64-setup.exe" "corvana-$version-win64-update.zip"; do
    [ -s "$release/$file" ] || fail "scripts/package windows wrote no $file"
done
grep -qF "$key" "$release/corvana.exe" || fail "the released corvana.exe does not hold the update key"
grep -qF "$key" "$build/corvana.exe" && fail "the test build's corvana.exe holds the release's key"
[ "$(sha256sum "$build/corvana.exe")" = "$testBuildBefore" ] || fail "packaging changed the test build's corvana.exe"
echo "packaged with a throw-away key"
