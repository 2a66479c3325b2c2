#!/usr/bin/env bash
# Sets up, checks the format of the C++ files, checks peak memory and runs the window tests in a
# build without the sanitizers, runs each fuzz target for a bounded time over its committed corpus,
# builds the whole tree with clang and warnings as errors, builds the release build's Debian
# package and checks it, then builds every test with g++, warnings as errors and the sanitizers and
# runs them all (among them the export tool's, the include directions of the design map, the
# checks of a DESTDIR install, and the seeded random input of the whole program for
# SKRIVO_RANDOM_SECONDS, 120 unless set). The test presets carry the tests' environment (offscreen
# Qt, the leak checker's suppressions), so `ctest --preset ci` run by hand sees what this script
# sees.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs="$(nproc)"

# Every C++ file of the tree in the tree's own style (.clang-format); the diff says where not.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

# Peak memory over many page turns and of the export's large pages, in a build whose allocator
# the sanitizers do not change; and the window tests there too, since the sanitizers' allocator
# hides a read of pixels never painted and an address used again.
cmake --preset memory >/dev/null
cmake --build --preset memory --parallel "$jobs" --target skrivo_app_tests canvas_tests \
    export_tests skrivo-export skrivo_zoom_tests_1 skrivo_zoom_tests_2 ui_tests ui_hidpi_tests \
    dialogs_tests browser_tests settings_tests settings_dialog_tests skrivo
ctest --preset memory
ctest --preset memory-windows --parallel "$jobs"

# The parsers of outside input, fed random bytes.
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --parallel "$jobs" --target skrivo_fuzz_targets
for target in build/fuzz/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name="$(basename "$target")"
    work="$(mktemp -d)"
    cp -r "fuzz/corpus/${name#fuzz_}"/. "$work"/
    echo "fuzzing $name for ${SKRIVO_FUZZ_SECONDS:-30} s"
    "$target" -max_total_time="${SKRIVO_FUZZ_SECONDS:-30}" -print_final_stats=0 "$work" >"$work.log" 2>&1 \
        || { tail -50 "$work.log"; exit 1; }
    rm -rf "$work" "$work.log"
done

# Everything, tests and benchmarks included, must compile cleanly with clang too; the suite
# itself runs once, below.
cmake --preset clang >/dev/null
cmake --build --preset clang --parallel "$jobs"

# The Debian package of the release build: lintian, its dependencies, its files, and those files
# as an installed tree.
scripts/package-test.sh

# Every test, with warnings as errors, AddressSanitizer and UndefinedBehaviorSanitizer.
cmake --preset ci >/dev/null
cmake --build --preset ci --parallel "$jobs"
ctest --preset ci --parallel "$jobs"
