#!/usr/bin/env bash
# Sets up, builds every test with warnings as errors and the sanitizers and runs them all, checks
# peak memory in a build without the sanitizers, then runs each fuzz target for a bounded time over
# its committed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs="$(nproc)"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"

cmake --preset ci >/dev/null
cmake --build --preset ci --parallel "$jobs"
QT_QPA_PLATFORM=offscreen ctest --preset ci --parallel "$jobs"

# Peak memory over many page turns, in a build whose allocator the sanitizers do not change.
cmake --preset memory >/dev/null
cmake --build --preset memory --parallel "$jobs" --target skrivo_app_tests canvas_tests
QT_QPA_PLATFORM=offscreen ctest --preset memory

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --parallel "$jobs" --target skrivo_fuzz_targets
for target in build/fuzz/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name="$(basename "$target")"
    corpus="fuzz/corpus/${name#fuzz_}"
    work="$(mktemp -d)"
    cp -r "$corpus"/. "$work"/ 2>/dev/null || true
    echo "fuzzing $name for ${SKRIVO_FUZZ_SECONDS:-30} s"
    "$target" -max_total_time="${SKRIVO_FUZZ_SECONDS:-30}" -print_final_stats=0 "$work" >"$work.log" 2>&1 \
        || { tail -50 "$work.log"; exit 1; }
    rm -rf "$work" "$work.log"
done
echo "fuzzing passed"
