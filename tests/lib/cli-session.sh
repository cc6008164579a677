# Sourced by the script tests that run corvana-cli as a process, with the build folder as their first
# argument: sets $cli, and works in a fresh temporary folder ($work, removed at exit) that is also the
# home folder, with no display. Brings cleanStderr and fail.
source "$(dirname "${BASH_SOURCE[0]}")/juce-stderr.sh"
cli="$(realpath "$1")/corvana-cli"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home"
mkdir -p "$HOME"
unset DISPLAY
cd "$work"

fail()
{
    echo "FAILED: $*" >&2
    exit 1
}
