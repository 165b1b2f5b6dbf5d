#!/usr/bin/env bash
# Builds everything (benchmarks included, so they keep compiling) with warnings as errors and with
# AddressSanitizer + UBSan, then runs every test.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVUSK_WERROR=ON -DVUSK_SANITIZE=ON -DVUSK_BUILD_BENCH=ON >/dev/null
cmake --build build-test
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-test --output-on-failure -j2
