#!/usr/bin/env bash
# Configures and builds Halvora into build/ (release with debug information).
#
#   build.sh [TARGET...]    default: everything (program, tests, benchmarks)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$root/build" -j"$(nproc)" "${targets[@]}"
