#!/bin/sh
# Renders every screen of the real app (real views, data and pictures) to PNG
# under docs/screenshots. Usage: scripts/screenshots.sh [BUILD_DIR]
set -eu
cd "$(dirname "$0")/.."
build="${1:-build}"
out="$(pwd)/docs/screenshots"
mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen
cmake --build "$build" --target tst_browse_road tst_category_details_screen tst_play_pictures tst_review_screens \
    tst_progress_screen tst_open_dialog
BRAINHOP_BROWSE_SHOTS="$out" "$build/tests/browse/tst_browse_road" screenshots
BRAINHOP_BROWSE_SHOTS="$out" "$build/tests/browse/tst_category_details_screen" \
    longDescriptionKeepsToThreeLines
BRAINHOP_PLAY_SHOTS="$out" "$build/tests/play/tst_play_pictures"
BRAINHOP_REVIEW_SHOTS="$out" "$build/tests/review/tst_review_screens" screenshots \
    theDrawerOpensTheDueQuestions nothingDueSaysWhenTheNextAre
BRAINHOP_REVIEW_SHOTS="$out" "$build/tests/review/tst_progress_screen" screenshots
BRAINHOP_SHELL_SHOTS="$out" "$build/tests/shell/tst_open_dialog" everyLineReads
ls "$out"
