# Shared by the tests that drive the Windows programs' windows under Wine: skips the test without
# corvana.exe, re-runs it on a display of its own when it has none, then starts an app session
# (app-session.sh) inside a Wine session of its own (wine-session.sh), ends both on exit, and points
# $settingsDir, where writeSettings writes, at the prefix's own Corvana settings. Source it with the
# test's arguments (the folder of the Windows programs first); a test with more to end at exit sets
# its own EXIT trap after.

if [ ! -f "$1/corvana.exe" ]; then
    echo "No Windows programs in $1 (scripts/build-windows); skipped."
    exit 77
fi
if [ -z "${DISPLAY:-}" ]; then
    exec "$(dirname "${BASH_SOURCE[0]}")/../../scripts/with-display" bash "$0" "$@"
fi

source "$(dirname "${BASH_SOURCE[0]}")/app-session.sh" "$1"
source "$(dirname "${BASH_SOURCE[0]}")/wine-session.sh"
trap 'endAppSession; endWineSession' EXIT

settingsDir="$(winePath "$(wine cmd /c echo %APPDATA% | tr -d '\r')")/Corvana"
