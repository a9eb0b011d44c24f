#!/usr/bin/env bash
# Installs the dependencies, checks that every C++ file is formatted as the
# committed .clang-format says, then builds and runs every test:
#   build/       the ordinary build: every test program, the print and end-to-end checks
#   build-asan/  the same suite under AddressSanitizer and UndefinedBehaviorSanitizer
#   build-fuzz/  the file reader's fuzz target under libFuzzer (clang), time-bounded
#   build-release/ and dist/: the play command's build and the Debian package made
#                from it, checked by lintian, installed and played by a new user
#                (tests/package/run.sh; needs root, skipped without)
# Each folder is configured with every option it relies on, so that nothing
# the play command built (build-release/) is touched or relied on, and ctest
# fails when it finds no test. Exits non-zero on any failure or sanitizer
# report.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

JOBS=$(nproc)
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:suppressions=$PWD/tests/sanitizer/asan.supp"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$PWD/tests/sanitizer/ubsan.supp"
CTEST=(ctest --output-on-failure --no-tests=error)

echo "== formatting (clang-format, as committed in .clang-format)"
# Every C++ file of the tree; the build folders (generated code) are skipped.
find . \( -path ./.git -o -path './build*' -o -path ./out -o -path ./dist \) -prune -o \
    -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
    sort -z | xargs -0 clang-format --dry-run -Werror

echo "== ordinary build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
    -DKWINTESSA_WERROR=ON -DKWINTESSA_BENCH=ON -DKWINTESSA_SANITIZE=OFF -DKWINTESSA_FUZZ=OFF
cmake --build build -j "$JOBS"
"${CTEST[@]}" --test-dir build -j "$JOBS" --timeout 600

echo "== sanitizer build (ASan + UBSan)"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON \
    -DKWINTESSA_SANITIZE=ON -DKWINTESSA_WERROR=OFF -DKWINTESSA_BENCH=OFF -DKWINTESSA_FUZZ=OFF
cmake --build build-asan -j "$JOBS"
"${CTEST[@]}" --test-dir build-asan -j "$JOBS" --timeout 900

echo "== fuzzing the hall-of-fame file reader (libFuzzer)"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
    -DCMAKE_CXX_COMPILER=clang++ -DKWINTESSA_FUZZ=ON -DKWINTESSA_SANITIZE=OFF \
    -DKWINTESSA_WERROR=OFF -DKWINTESSA_BENCH=OFF
cmake --build build-fuzz -j "$JOBS" --target fuzz_highscorefile
"${CTEST[@]}" --test-dir build-fuzz -L fuzz --timeout 300

echo "== the Debian package: built, checked, installed, played and removed"
status=0
bash tests/package/run.sh || status=$?
if [ "$status" -eq 77 ]; then
    echo "SKIPPED: the installed package test needs root on a Debian system"
elif [ "$status" -ne 0 ]; then
    exit "$status"
fi
