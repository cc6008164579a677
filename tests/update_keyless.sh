#!/usr/bin/env bash
# The real application of a build without an update key (the build's own corvana) is offered an update
# and downloads it, but installs nothing: the "Check Update" window stays open and says that
# this build has no update key (a picture of it lands in the build's screenshots/), the installer
# never runs, and nothing is left in the temporary folder or among the update folders.
set -euo pipefail
source "$(dirname "$0")/update_environment.bash"
source "$sourceDir/tests/lib/app-session.sh"
trap 'endAppSession; stopUpdateServer' EXIT

if ! grep -q '^CORVANA_UPDATE_PUBLIC_KEY:STRING=$' "$buildDir/CMakeCache.txt"; then
    echo "The build in $buildDir has an update key; skipped."
    exit 77
fi

marker="$work/installer-ran"
writeInstallerArchive "$marker" 2000
writeFeed CorvanaSetup 1.0.5.0

refused no-update-key '{}'
