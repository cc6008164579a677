#!/usr/bin/env bash
# The update service's tests that talk to the reference update server over HTTPS.
set -euo pipefail
source "$(dirname "$0")/update_environment.bash"

"$buildDir/tests/corvana_tests" --gtest_color=no --gtest_filter='*Server.*'
