#!/usr/bin/env bash
# Installs what is missing, builds in Release and runs the whole test suite (under Xvfb when there
# is no display), then a short smoke run of every fuzz harness when clang is available.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DQV_TESTS=ON -DQV_BENCH=ON >/dev/null
cmake --build build -j"$jobs"
export ALSOFT_DRIVERS=null
# Window tests share one X server; a test that fails is run once more before it counts. The
# failed run stays in the log ("***Failed" with its output), so a flaky test is still seen.
ctest_cmd=(ctest --test-dir build --output-on-failure -j"$jobs" --repeat until-pass:2)
if [ -z "${DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1280x800x24" "${ctest_cmd[@]}"
else
  "${ctest_cmd[@]}"
fi
if command -v clang++ >/dev/null && [ "${QV_SKIP_FUZZ:-0}" != 1 ]; then
  scripts/fuzz-smoke.sh "${QV_FUZZ_SECONDS:-20}"
fi
