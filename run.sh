#!/usr/bin/env bash
# Builds a release build and starts the desktop program with the given arguments.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVUSK_BUILD_TESTS=OFF >/dev/null
cmake --build build --target vusk vusk-cli
exec build/vusk "$@"
