#!/bin/sh
# lint.sh BUILD_DIR [JOBS]: the style gates of CI. Runs every gate, prints how long
# each took, and fails when any of them found something.
#   qmllint      over the QML module (the build's own qmllint target) and the
#                other views; a warning fails
#   clang-tidy   with .clang-tidy over the C++ of the app, its tools and its tests
#                (src/, tools/, tests/); with CI=true over the units the change
#                touches only; generated code (moc, qmlcache, resources) lives in the
#                build folder and is left out
#   clang-format --dry-run --Werror over every C++ file
#   layers       every include and QML type use points down the folders of src/
#                (scripts/layers.py), and no two folders use each other
set -u
cd "$(dirname "$0")/.."
build=${1:?usage: lint.sh BUILD_DIR [JOBS]}
jobs=${2:-2}
root=$(pwd)
failed=""

gate() {
    name=$1
    shift
    start=$(date +%s)
    if "$@"; then
        status=ok
    else
        status=FAILED
        failed="$failed $name"
    fi
    echo "lint: $name $status in $(($(date +%s) - start)) s"
}

qml_lint() {
    cmake --build "$build" --target all_qmllint || return 1
    # Views outside the module (the gallery, test and benchmark fixtures) import it
    # from the build folder.
    find tools tests bench -name '*.qml' | sort |
        xargs /usr/lib/qt6/bin/qmllint -I "$build/src"
}

# The app, its tools and the tests (src/, tools/, tests/). When CI is short of time
# (CI=true) only the units the change touches (scripts/changed_units.py: their source or
# a header they include differs from the merge-base with main, or on main from the last
# commit); every unit when that cannot be told.
tidy() {
    files="^$root/(src|tools|tests)/.*\.cpp\$"
    if [ "${CI:-}" = true ] && changed=$(python3 scripts/changed_units.py "$build"); then
        if [ -z "$changed" ]; then
            echo "lint: clang-tidy: the change touches no C++ unit"
            return 0
        fi
        echo "lint: clang-tidy: only the $(echo "$changed" | tr '|' '\n' | wc -l) units the change touches"
        files=$changed
    fi
    run-clang-tidy -quiet -j "$jobs" -p "$build" \
        -header-filter="^$root/(src|tools|tests)/" \
        "$files" >"$build/clang-tidy.log" 2>&1
    status=$?
    # Only the findings: the tool also echoes each command and counts of
    # suppressed warnings in headers outside the filter, in colour.
    sed 's/\x1b\[[0-9;]*m//g' "$build/clang-tidy.log" | grep -E '(warning|error):' | sort -u
    return $status
}

format_check() {
    find src tests bench tools fuzz -name '*.cpp' -o -name '*.h' |
        sort | xargs clang-format --dry-run --Werror
}

# Every include and QML type use points down the folders of src/, with no cycle
# between folders (scripts/layers.py has the table).
layers() {
    python3 scripts/layers.py src
}

gate layers layers
gate qmllint qml_lint
gate clang-tidy tidy
gate clang-format format_check

if [ -n "$failed" ]; then
    echo "lint: failed:$failed" >&2
    exit 1
fi
