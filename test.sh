#!/usr/bin/env bash
# Sets the machine up, builds the program twice (plain, and with the address
# and undefined-behaviour sanitizers) and runs every test of both builds;
# then builds the fuzz targets (clang, libFuzzer) and runs each for 20
# seconds, where any finding fails; then runs the benchmarks, which print
# their figures and gate nothing.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs" -LE bench)

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQRT_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$jobs"
(cd build-asan && ctest --output-on-failure -j "$jobs" -LE bench)

echo "== fuzzing (20 s per target) =="
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DQRT_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$jobs" --target fuzzers
tests/fuzz/run.sh build-fuzz 20

echo "== benchmarks (figures only) =="
(cd build && ctest -L bench -V 2>&1 | grep -E '^[0-9]+: BENCH' || true)
