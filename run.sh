#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DQV_TESTS=OFF -DQV_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)"
exec build/quorvant "$@"
