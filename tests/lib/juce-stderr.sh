# Sourced by the script tests that keep a process's stderr in a file; expects their fail function.

# cleanStderr FILE OUT : writes FILE to OUT without the version line that JUCE's debug builds print at
# start. A JUCE assertion in it fails the test: it is a defect of ours, never noise.
cleanStderr()
{
    if grep -q "JUCE Assertion failure" "$1"; then
        cat "$1" >&2
        fail "a JUCE assertion failed; the process's stderr is above"
    fi
    grep -v '^JUCE v[0-9]' "$1" > "$2" || true
}
