#!/usr/bin/env bash
# The bash completion of corvana-cli, run through bash-completion as an interactive shell runs it: it
# offers the commands and options that `corvana-cli --help` lists, after a command only that command's
# option, and for each operand the files it may name.
set -euo pipefail
cli="$(realpath "$1")/corvana-cli"
completion="$(dirname "$(realpath "$0")")/../packaging/corvana-cli.bash-completion"
framework=/usr/share/bash-completion/bash_completion

if [ ! -f "$framework" ]; then
    echo "bash-completion is not installed; skipped."
    exit 77
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work" LC_ALL=C.UTF-8
mkdir "$work/files" "$work/files/folder"
touch "$work/files/"{a.wav,B.WAV,c.csv,d.txt,-x.wav,e.cue}

failures=0

# completionsFor LINE : what pressing Tab at the end of LINE offers, sorted, on one line.
completionsFor()
(
    set +euo pipefail
    cd "$work/files"
    source "$framework"
    source "$completion"
    local spec
    spec="$(complete -p corvana-cli)" || exit 1
    local function="${spec#*-F }"
    function="${function%% *}"
    read -ra COMP_WORDS <<< "$1"
    [[ $1 == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="$1"
    COMP_POINT=${#1}
    COMPREPLY=()
    "$function" corvana-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" 2> /dev/null
    printf '%s\n' "${COMPREPLY[@]}" | sort | xargs -d '\n' echo
)

# expect LINE WORDS... : Tab at the end of LINE offers exactly these words.
expect()
{
    local line="$1" wanted got
    shift
    wanted="$(printf '%s\n' "$@" | sort | xargs -d '\n' echo)"
    got="$(completionsFor "$line")"
    if [ "$got" != "$wanted" ]; then
        echo "FAILED: '$line' offers '$got', not '$wanted'" >&2
        failures=$((failures + 1))
    fi
}

# The help's usage lines: "corvana-cli COMMAND [OPTION] OPERANDS..." and "corvana-cli --help | --version".
usage="$("$cli" --help | sed -n 's/^  corvana-cli //p')"
read -ra commands <<< "$(grep -v '^-' <<< "$usage" | cut -d ' ' -f 1 | xargs)"
read -ra globalOptions <<< "$(grep '^-' <<< "$usage" | grep -o -- '--[a-z-]*' | xargs)"
[ ${#commands[@]} -gt 0 ] && [ ${#globalOptions[@]} -gt 0 ] || { echo "FAILED: no usage lines in --help" >&2; exit 1; }

expect "corvana-cli " "${commands[@]}" "${globalOptions[@]}"
expect "corvana-cli s" $(printf '%s\n' "${commands[@]}" | grep '^s')
expect "corvana-cli --" "${globalOptions[@]}"

for command in "${commands[@]}"; do
    read -ra options <<< "$(grep "^$command " <<< "$usage" | grep -oE -- '\[--[a-z-]+( [A-Z]+)?\]' | tr -d '[]' \
                            | cut -d ' ' -f 1 | xargs)"
    expect "corvana-cli $command -" "${options[@]}"
    expect "corvana-cli $command ${options[0]:-} -" "${options[@]}"
done

# Operands: a code, WAV files to read or verify, any file to write, a CSV manifest or CUE sheet, a
# folder to recover.
wavFiles=(-x.wav B.WAV a.wav folder)
allFiles=(-x.wav B.WAV a.wav c.csv d.txt e.cue folder)
expect "corvana-cli show " "${wavFiles[@]}"
expect "corvana-cli show --json a.wav " "${wavFiles[@]}"
expect "corvana-cli show -- -" -x.wav
expect "corvana-cli set "
expect "corvana-cli set GBABC2400001 " "${wavFiles[@]}"
expect "corvana-cli set --force GBABC2400001 a.wav " "${allFiles[@]}"
expect "corvana-cli set GBABC2400001 a.wav out.wav "
expect "corvana-cli batch " c.csv e.cue folder
expect "corvana-cli batch --force " c.csv e.cue folder
expect "corvana-cli batch --out " folder
expect "corvana-cli batch --out folder " c.csv e.cue folder
expect "corvana-cli batch --all-or-nothing --out folder album.cue "
expect "corvana-cli batch album.csv "
expect "corvana-cli verify " "${wavFiles[@]}"
expect "corvana-cli verify --expect " c.csv e.cue folder
expect "corvana-cli verify --expect album.csv " "${wavFiles[@]}"
expect "corvana-cli verify --json a.wav " "${wavFiles[@]}"
expect "corvana-cli recover " folder
expect "corvana-cli recover folder "
expect "corvana-cli unknown "

[ $failures -eq 0 ] || exit 1
echo "completion: passed"
