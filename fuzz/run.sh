#!/bin/sh
# Builds the reader fuzz targets (clang, libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in their own build folder and runs each for
# SECONDS (default 60), one process at a time, at low priority: the JSON
# readers on the seed corpus fuzz/corpus, the question bank readers on
# fuzz/corpus-banks.
#
#   fuzz/run.sh [SECONDS]
#
# FUZZ_BUILD names the build folder (default: build-fuzz at the top of the tree).
# FUZZ_SEED fixes libFuzzer's seed (the test suite's short run does, so that a run of it
# explores the same inputs as the last one did as far as it gets); unset, each run draws one.
# New inputs go to $FUZZ_BUILD/corpus and $FUZZ_BUILD/corpus-banks, crashing
# ones to $FUZZ_BUILD/findings/.
# Exit status: 0 no finding, 1 a finding or a failed build, 77 no clang with
# libFuzzer here (the test that runs this counts that as skipped). libFuzzer's
# own status for a finding is 77 too, so it is told to use 1.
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

mkdir -p "$build/corpus" "$build/corpus-banks" "$build/findings"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# The bank readers run Qt's HTML and Markdown readers, which need no display.
export QT_QPA_PLATFORM=offscreen
fuzz() { # TARGET DICTIONARY CORPUS
    nice -n 10 "$build/$1" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
        -error_exitcode=1 -timeout_exitcode=1 \
        -dict="$here/$2" -print_final_stats=1 ${FUZZ_SEED:+-seed="$FUZZ_SEED"} \
        -artifact_prefix="$build/findings/" \
        "$build/$3" "$here/$3"
}
fuzz fuzz_readers json.dict corpus
fuzz fuzz_banks banks.dict corpus-banks
