#!/usr/bin/env bash
# The update service's tests that talk to the reference update server over HTTPS.
set -euo pipefail
source "$(dirname "$0")/update_environment.bash"

# The server signs the feeds that carry no signature with this key; the tests check against it.
CORVANA_UPDATE_SIGNING_KEY="$signingKey" "$buildDir/tests/corvana_tests" --gtest_color=no --gtest_filter='*Server.*'
