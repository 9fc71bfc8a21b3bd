#!/usr/bin/env bash
# Sets up and runs every test: the normal build, the whole suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and a bounded fuzzing run
# of the entry-text readers. Every build treats compiler warnings as errors;
# each test program also runs whole with its tests shuffled and repeated
# (CTest's *.WholeShuffledTwice). Exits non-zero when anything fails.
#
# The sanitizer and fuzzing builds are made while the normal tests run, and
# the fuzzers run beside the sanitizer tests: every test passes with the
# machine loaded to twice its cores, and the smoke tests leave much of it
# waiting on their X servers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh -DRATIOCRAFT_WERROR=ON
jobs=$(nproc 2>/dev/null || echo 2)
export QT_QPA_PLATFORM=offscreen

# Work started in the background ends with this script, however it ends:
# each job has a process group of its own (set -m), ended whole.
set -m
background=()
trap 'for p in "${background[@]}"; do kill -- "-$p" 2>/dev/null || true; done' EXIT

build_for_sanitizers_and_fuzzing() {
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRATIOCRAFT_SANITIZE=ON -DRATIOCRAFT_BENCH=OFF \
    -DRATIOCRAFT_WERROR=ON >/dev/null
  cmake --build build-asan -j "$jobs"
  CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRATIOCRAFT_GUI=OFF \
    -DRATIOCRAFT_TESTS=OFF -DRATIOCRAFT_BENCH=OFF -DRATIOCRAFT_FUZZ=ON -DRATIOCRAFT_WERROR=ON >/dev/null
  cmake --build build-fuzz -j "$jobs"
}
build_for_sanitizers_and_fuzzing >build/sanitizer-and-fuzzing-build.log 2>&1 &
builder=$!
background+=("$builder")

echo "== tests"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== building for the sanitizers and fuzzing (build/sanitizer-and-fuzzing-build.log)"
if ! wait "$builder"; then
  tail -n 80 build/sanitizer-and-fuzzing-build.log
  echo "the sanitizer or fuzzing build failed"
  exit 1
fi

# Each fuzzer starts from its seeds; what it adds stays in build-fuzz/.
fuzz() {
  local name=$1 seeds=$2
  rm -rf "build-fuzz/$name-corpus" && mkdir -p "build-fuzz/$name-corpus"
  cp "$seeds"/* "build-fuzz/$name-corpus/"
  build-fuzz/bin/"$name" -max_total_time="${FUZZ_SECONDS:-30}" -max_len=512 -timeout=10 \
    -artifact_prefix=build-fuzz/ -print_final_stats=1 "build-fuzz/$name-corpus" >"build-fuzz/$name.log" 2>&1
}
fuzz fuzz_entry_text fuzz/corpus &
entry_fuzzer=$!
fuzz fuzz_paste_text fuzz/paste-corpus &
paste_fuzzer=$!
background+=("$entry_fuzzer" "$paste_fuzzer")

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
# Leaks are looked for in each program's whole run, which runs every test;
# a test run on its own skips the look (ENVIRONMENT_MODIFICATION in
# tests/CMakeLists.txt), which would take it a third of a second more.
# The runtime's watch of __tls_get_addr is off (intercept_tls_get_addr=0):
# in the sanitizer runtimes of GCC up to 13 and LLVM up to 16 it takes a
# thread-local block that happens to start 16 bytes into a page for one
# with the header glibc dropped in 2.25, records the range read from the
# words before it, and the leak check's thread stopper then dies reading
# that range ("Tracer caught signal 11" after every test has passed), some
# one run in a few hundred. The price: those blocks are no longer scanned
# as roots of their own, and no leak is reported for that.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:intercept_tls_get_addr=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== fuzzing the entry texts and pasted text"
found=0
for name in fuzz_entry_text fuzz_paste_text; do
  if [ "$name" = fuzz_entry_text ]; then fuzzer=$entry_fuzzer; else fuzzer=$paste_fuzzer; fi
  if wait "$fuzzer"; then
    grep -E '^stat::number_of_executed_units' "build-fuzz/$name.log" || true
    echo "$name: fuzzing found nothing"
  else
    tail -n 80 "build-fuzz/$name.log"
    echo "$name: fuzzing found a failure (input saved under build-fuzz/)"
    found=1
  fi
done
exit "$found"
