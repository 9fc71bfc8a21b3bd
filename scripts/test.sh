#!/usr/bin/env bash
# Sets up and runs every test: the normal build, the whole suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and a bounded fuzzing run
# of the entry-text readers. Every build treats compiler warnings as errors;
# each test program also runs whole with its tests shuffled and repeated
# (CTest's *.WholeShuffledTwice). Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh -DRATIOCRAFT_WERROR=ON
jobs=$(nproc 2>/dev/null || echo 2)
export QT_QPA_PLATFORM=offscreen

echo "== tests"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRATIOCRAFT_SANITIZE=ON -DRATIOCRAFT_BENCH=OFF \
  -DRATIOCRAFT_WERROR=ON >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== fuzzing the entry texts and pasted text"
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRATIOCRAFT_GUI=OFF \
  -DRATIOCRAFT_TESTS=OFF -DRATIOCRAFT_BENCH=OFF -DRATIOCRAFT_FUZZ=ON -DRATIOCRAFT_WERROR=ON >/dev/null
cmake --build build-fuzz -j "$jobs"
# Each fuzzer starts from its seeds; what it adds stays in build-fuzz/.
run_fuzzer() {
  local name=$1 seeds=$2
  rm -rf "build-fuzz/$name-corpus" && mkdir -p "build-fuzz/$name-corpus"
  cp "$seeds"/* "build-fuzz/$name-corpus/"
  if build-fuzz/bin/"$name" -max_total_time="${FUZZ_SECONDS:-30}" -max_len=512 -timeout=10 \
      -artifact_prefix=build-fuzz/ -print_final_stats=1 "build-fuzz/$name-corpus" > "build-fuzz/$name.log" 2>&1; then
    grep -E '^stat::number_of_executed_units' "build-fuzz/$name.log" || true
    echo "$name: fuzzing found nothing"
  else
    tail -n 80 "build-fuzz/$name.log"
    echo "$name: fuzzing found a failure (input saved under build-fuzz/)"
    exit 1
  fi
}
run_fuzzer fuzz_entry_text fuzz/corpus
run_fuzzer fuzz_paste_text fuzz/paste-corpus
