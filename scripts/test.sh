#!/usr/bin/env bash
# Installs what the project needs, then builds and runs every test twice: a normal build with
# warnings as errors, and an AddressSanitizer + UndefinedBehaviorSanitizer build; then a
# ThreadSanitizer build of the programs whose work crosses threads (the mediation, the SDK
# stand-ins, net, whose HTTPS test server runs uninstrumented in its own process, and video, whose
# decoder thread hands frames over through a slot of our own).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs="$(nproc)"
export SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

echo "== normal build"
bash scripts/build.sh build/ci -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTP_WERROR=ON
ctest --test-dir build/ci --output-on-failure -j"$jobs" --timeout 300

echo "== sanitizer build"
bash scripts/build.sh build/ci-asan -DCMAKE_BUILD_TYPE=Debug -DTP_WERROR=ON -DTP_SANITIZE=ON -DTP_BENCH=OFF
ctest --test-dir build/ci-asan --output-on-failure -j"$jobs" --timeout 600
echo "== thread sanitizer build"
TP_TARGETS="test_ads test_engine_sdk test_engine_net test_engine_video content-server" \
  bash scripts/build.sh build/ci-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTP_WERROR=ON -DTP_TSAN=ON -DTP_BENCH=OFF
# Only the four programs are built there; their suites are picked by name, and none found is a failure.
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1" \
  ctest --test-dir build/ci-tsan --output-on-failure -j"$jobs" --timeout 600 --no-tests=error \
  -R '^(Mediation|AdaptersData|Advertisment|AdSdk|Http|VideoPlayer|AdMob|OrvelAds|IronSource|Yandex)'
echo "== all tests passed in the three builds"
