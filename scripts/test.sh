#!/usr/bin/env bash
# Installs the dependencies, checks that every C++ file is formatted as the
# committed .clang-format says, then builds and runs every test, in stages:
#   format     clang-format --dry-run -Werror over every C++ file
#   ordinary   build/: every test program, the print and end-to-end checks
#   sanitizer  build-asan/: the same suite under AddressSanitizer and
#              UndefinedBehaviorSanitizer
#   fuzz       build-fuzz/: the file reader's fuzz target under libFuzzer
#              (clang), time-bounded
#   package    build-release/ and dist/: the play command's build and the
#              Debian package made from it, checked by lintian, installed and
#              played by a new user (tests/package/run.sh; needs root)
#   debian13   on Debian 12: the same test command in a minimal Debian 13 root
#              (scripts/test-debian13.sh), and there the package made here
#              installed and played; needs root, debootstrap and Debian's mirror
# A stage that cannot run says so and why. Every stage prints its time, and
# the times of all stages are printed at the end, whatever the outcome.
# KWINTESSA_STAGES (a list of the names above) runs only those stages.
# Each folder is configured with every option it relies on, so that nothing
# the play command built (build-release/) is touched or relied on, and ctest
# fails when it finds no test. Exits non-zero on any failure or sanitizer
# report.
set -euo pipefail
cd "$(dirname "$0")/.."
STAGES=" ${KWINTESSA_STAGES:-format ordinary sanitizer fuzz package debian13} "
STAGES=${STAGES//,/ }
TIMES=()
STAGE=""
STAGE_BEGAN=0
# Times from the clock, in seconds.
now() { date +%s; }
ALL_BEGAN=$(now)

duration() { printf '%d min %02d s' $(($1 / 60)) $(($1 % 60)); }
end_stage() {
    [ -n "$STAGE" ] || return 0
    local took=$(($(now) - STAGE_BEGAN))
    TIMES+=("$(printf '%-10s %s%s' "$STAGE" "$(duration "$took")" "${1:+ ($1)}")")
    echo "-- $STAGE: $(duration "$took")${1:+ ($1)}"
    STAGE=""
}
# stage NAME TITLE: false when NAME is not among the stages to run (the
# installation of what the tests need always runs).
stage() {
    end_stage
    [[ "$1" == deps || "$STAGES" == *" $1 "* ]] || return 1
    STAGE=$1
    STAGE_BEGAN=$(now)
    echo "== $1: $2 ($(date '+%H:%M:%S'))"
}
summary() {
    local status=$?
    end_stage "$([ "$status" -eq 0 ] || echo "failed, exit code $status")"
    echo "== times of the stages"
    printf '   %s\n' "${TIMES[@]}"
    echo "   all        $(duration $(($(now) - ALL_BEGAN)))"
}
trap summary EXIT

stage deps "installing what the tests need (scripts/install-deps.sh)"
bash scripts/install-deps.sh

JOBS=$(nproc)
# As root, the compilers' output is kept in a cache of the machine's, so that
# a run on a fresh clone compiles again only what changed since the last run
# (ccache hashes the preprocessed source and the whole command line, so a
# hit is the same object file a compile would make). Nothing goes to a home.
# Paths under the clone are hashed relative to it, and the folder a compile
# ran in is left out of the hash: a clone anywhere finds what another clone
# compiled (its debugging information then names that clone's folders).
if [ "$(id -u)" -eq 0 ] && command -v ccache >/dev/null; then
    export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
    export CCACHE_DIR=/var/cache/kwintessa/ccache CCACHE_BASEDIR=$PWD CCACHE_MAXSIZE=3G
    export CCACHE_NOHASHDIR=true
    mkdir -p "$CCACHE_DIR"
    echo "compiler cache: $CCACHE_DIR"
fi
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:suppressions=$PWD/tests/sanitizer/asan.supp"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$PWD/tests/sanitizer/ubsan.supp"
CTEST=(ctest --output-on-failure --no-tests=error)

if stage format "formatting (clang-format, as committed in .clang-format)"; then
    # Every C++ file of the tree; the build folders (generated code) are skipped.
    echo "$(clang-format --version)"
    find . \( -path ./.git -o -path './build*' -o -path ./out -o -path ./dist \) -prune -o \
        -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
        sort -z | xargs -0 clang-format --dry-run -Werror
fi

if stage ordinary "the ordinary build and every test"; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
        -DKWINTESSA_WERROR=ON -DKWINTESSA_BENCH=ON -DKWINTESSA_SANITIZE=OFF -DKWINTESSA_FUZZ=OFF
    cmake --build build -j "$JOBS"
    "${CTEST[@]}" --test-dir build -j "$JOBS" --timeout 600
    # What a blind player heard of the first turn, as this release's Orca
    # said it (the whole game: build/artifacts/orca-transcript.txt).
    if [ -f build/artifacts/orca-transcript.txt ]; then
        echo "== the first turn as Orca spoke it ($(orca --version 2>/dev/null | head -n 1))"
        sed -n '1,/keys: Return/p' build/artifacts/orca-transcript.txt | head -n 40
    fi
fi

if stage sanitizer "the sanitizer build (ASan + UBSan) and every test"; then
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON \
        -DKWINTESSA_SANITIZE=ON -DKWINTESSA_WERROR=OFF -DKWINTESSA_BENCH=OFF -DKWINTESSA_FUZZ=OFF
    cmake --build build-asan -j "$JOBS"
    "${CTEST[@]}" --test-dir build-asan -j "$JOBS" --timeout 900
fi

if stage fuzz "fuzzing the hall-of-fame file reader (libFuzzer)"; then
    cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
        -DCMAKE_CXX_COMPILER=clang++ -DKWINTESSA_FUZZ=ON -DKWINTESSA_SANITIZE=OFF \
        -DKWINTESSA_WERROR=OFF -DKWINTESSA_BENCH=OFF
    cmake --build build-fuzz -j "$JOBS" --target fuzz_highscorefile
    "${CTEST[@]}" --test-dir build-fuzz -L fuzz --timeout 300
fi

PACKAGE=""
if stage package "the Debian package: built, checked, installed, played and removed"; then
    status=0
    bash tests/package/run.sh || status=$?
    if [ "$status" -eq 77 ]; then
        echo "SKIPPED: the installed package test needs root on a Debian system"
    elif [ "$status" -ne 0 ]; then
        exit "$status"
    else
        PACKAGE=$(ls -t dist/kwintessa_*.deb | head -n 1)
    fi
fi

if stage debian13 "the test command on Debian 13, in a root of its own"; then
    . /etc/os-release 2>/dev/null || true
    if [ "${ID:-}" != debian ] || [ "${VERSION_ID:-}" != 12 ]; then
        echo "SKIPPED: this machine runs ${PRETTY_NAME:-an unknown system}; the Debian 13 root is made from Debian 12"
    else
        # The sanitizer and fuzz stages run on Debian 12 only: both releases
        # in full would not fit CI's time.
        status=0
        KWINTESSA_DEBIAN13_STAGES="${KWINTESSA_DEBIAN13_STAGES:-format ordinary package}" \
            bash scripts/test-debian13.sh ${PACKAGE:+--package12 "$PACKAGE"} || status=$?
        if [ "$status" -ne 0 ] && [ "$status" -ne 77 ]; then
            exit "$status"
        fi
    fi
fi
