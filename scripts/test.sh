#!/usr/bin/env bash
# Installs what is missing, builds the player and its tests, and runs every test.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/setup.sh" test

cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$top/build" -j"$(nproc)"
ctest --test-dir "$top/build" --output-on-failure -j"$(nproc)"

# The whole suite once more, built with AddressSanitizer and
# UndefinedBehaviorSanitizer: any finding fails its test (tests/sanitizers/).
(
    source "$top/tests/sanitizers/env.sh"
    cmake -S "$top" -B "$top/build-asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDALP_SANITIZE=ON > /dev/null
    cmake --build "$top/build-asan" -j"$(nproc)"
    ctest --test-dir "$top/build-asan" --output-on-failure -j"$(nproc)"
)
