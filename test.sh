#!/usr/bin/env bash
# Installs what is missing, builds in Release and runs the whole test suite (under Xvfb when there
# is no display), then a short smoke run of every fuzz harness when clang is available.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh scripts/packages.txt scripts/packages-test.txt
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DQV_TESTS=ON -DQV_BENCH=ON >/dev/null
cmake --build build -j"$jobs"
export ALSOFT_DRIVERS=null
# The unit tests' window tests share one X server, and the window scripts drive a real window
# with xdotool in wall-clock time; under load one of them may miss a frame, so those alone are
# run once more when they fail. Every retried test is named in the log, and any other failure
# fails the run at once.
shared_display_tests='^((Bosses/ArenaScreenshot|ScreenshotTest|Export|Files|LevelMenusWindow|LevelWindow|RealWindow|TestPlay)\.|script\.[a-z_]*window)'
run_ctest() {
  if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1280x800x24" ctest --test-dir build --output-on-failure "$@"
  else
    ctest --test-dir build --output-on-failure "$@"
  fi
}
if ! run_ctest -j"$jobs"; then
  failed=$(sed 's/^[0-9]*://' build/Testing/Temporary/LastTestsFailed.log)
  if grep -Evq "$shared_display_tests" <<<"$failed"; then
    echo "Failed:"; echo "$failed"
    exit 1
  fi
  echo "Retrying once, as they share one X server:"; echo "$failed"
  run_ctest --rerun-failed
fi
if command -v clang++ >/dev/null && [ "${QV_SKIP_FUZZ:-0}" != 1 ]; then
  scripts/fuzz-smoke.sh "${QV_FUZZ_SECONDS:-20}"
fi
