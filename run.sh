#!/usr/bin/env bash
# Sets the machine up, builds the program and starts it.
# ./run.sh --simulator starts a simulated transmitter behind COM1 first.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build

if [ "${1:-}" = "--simulator" ]; then
  exec build/tools/qrt-simulator --run build/src/qrt-config
fi
exec build/src/qrt-config
