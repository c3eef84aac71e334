#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang and runs each for the given number of seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shopt -s nullglob
harnesses=(fuzz/*.cpp)
[ ${#harnesses[@]} -eq 0 ] && exit 0
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"$(nproc)"
for src in "${harnesses[@]}"; do
  name=$(basename "$src" .cpp)
  # Inputs that once found a fault are run one by one first; each must pass.
  regressions=(fuzz/regressions/"$name"/*)
  if [ ${#regressions[@]} -gt 0 ]; then
    echo "fuzz: $name on ${#regressions[@]} regression inputs"
    build-fuzz/fuzz/"$name" "${regressions[@]}" 2>&1 | tail -n 3
  fi
  corpus=$(mktemp -d)
  [ -d "fuzz/corpus/$name" ] && cp -r "fuzz/corpus/$name/." "$corpus/"
  echo "fuzz: $name for ${seconds}s"
  build-fuzz/fuzz/"$name" -max_total_time="$seconds" -max_len=65536 -print_final_stats=0 "$corpus" 2>&1 | tail -n 3
  rm -rf "$corpus"
done
echo "fuzz smoke: ${#harnesses[@]} passed, 0 failed"
