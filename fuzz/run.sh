#!/bin/sh
# Builds the reader fuzz target (clang, libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in its own build folder and runs it for SECONDS
# (default 60) on the seed corpus fuzz/corpus, one process, at low priority.
#
#   fuzz/run.sh [SECONDS]
#
# FUZZ_BUILD names the build folder (default: build-fuzz at the top of the tree).
# New inputs go to $FUZZ_BUILD/corpus, crashing ones to $FUZZ_BUILD/findings/.
# Exit status: 0 no finding, 1 a finding or a failed build, 77 no clang with
# libFuzzer here (the test that runs this counts that as skipped).
set -eu

seconds=${1:-60}
here=$(cd "$(dirname "$0")" && pwd)
build=${FUZZ_BUILD:-$here/../build-fuzz}
cxx=${FUZZ_CXX:-clang++}

probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char *, unsigned long) { return 0; }\n' \
    >"$probe/probe.cpp"
if ! command -v "$cxx" >/dev/null 2>&1 ||
    ! "$cxx" -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null; then
    echo "fuzz: $cxx with libFuzzer is not available (scripts/install-deps.sh brings it)" >&2
    exit 77
fi

mkdir -p "$build"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_COMPILER="$cxx" >"$build/configure.log" 2>&1 ||
    { cat "$build/configure.log" >&2; exit 1; }
cmake --build "$build" -j "${FUZZ_JOBS:-2}"

mkdir -p "$build/corpus" "$build/findings"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
exec nice -n 10 "$build/fuzz_readers" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
    -dict="$here/json.dict" -print_final_stats=1 \
    -artifact_prefix="$build/findings/" \
    "$build/corpus" "$here/corpus"
