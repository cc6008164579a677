#!/usr/bin/env bash
# The man pages as the build compresses them for installing: each renders without a warning from man
# and names the version, and corvana-cli.1 documents what `corvana-cli --help` lists: its synopsis is
# the help's usage, and every command, option and exit status has an entry of its own.
set -euo pipefail
buildDir="$(realpath "$1")"
cli="$buildDir/corvana-cli"
version="$(cat "$(dirname "$0")/../VERSION")"

if ! command -v man > /dev/null; then
    echo "man is not installed; skipped."
    exit 77
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8 MANWIDTH=80

fail()
{
    echo "FAILED: $*" >&2
    exit 1
}

# section TEXT NAME : the lines of the rendered section NAME, without their indentation.
section()
{
    awk -v name="$2" '/^[A-Z]/ { inside = ($0 == name); next } inside && NF { sub(/^ +/, ""); print }' "$1"
}

for page in corvana corvana-cli; do
    file="$buildDir/packaging/$page.1.gz"
    [ -f "$file" ] || fail "no $file"
    man --warnings -l "$file" > "$work/$page.txt" 2> "$work/$page.warnings" || fail "man could not render $page.1"
    [ ! -s "$work/$page.warnings" ] || fail "$page.1: $(cat "$work/$page.warnings")"
    [[ $(tail -n 1 "$work/$page.txt") == *"Corvana $version "* ]] || fail "$page.1 does not name version $version"
done

page="$work/corvana-cli.txt"
"$cli" --help > "$work/help.txt"
sed -n 's/^  \(corvana-cli .*\)/\1/p' "$work/help.txt" > "$work/usage.txt"
[ -s "$work/usage.txt" ] || fail "no usage lines in --help"
# man breaks a synopsis line that is wider than the page; its continuation joins it again.
section "$page" SYNOPSIS | awk '/^corvana-cli / && NR > 1 { print line; line = "" } { line = line == "" ? $0 : line " " $0 } END { print line }' \
    | diff -u "$work/usage.txt" - || fail "the synopsis of corvana-cli.1 is not the usage of --help"

# entryFor SECTION WORD : the section has an entry for WORD, alone or after its short form ("-h, --help").
entryFor()
{
    grep -qE -- "^(-[a-z], )?$2( |\$)" <<< "$(section "$page" "$1")" || fail "corvana-cli.1 has no entry for $2 under $1"
}

for command in $(grep -v '^corvana-cli -' "$work/usage.txt" | cut -d ' ' -f 2); do
    entryFor COMMANDS "$command"
done
for option in $(grep -oE -- '--[a-z-]+' "$work/help.txt" | sort -u); do
    entryFor OPTIONS "$option"
done
for status in $(grep '^Exit status:' "$work/help.txt" | grep -oE '[0-9]+'); do
    entryFor "EXIT STATUS" "$status"
done
echo "man pages: passed"
