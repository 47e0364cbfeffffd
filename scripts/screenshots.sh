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
    tst_progress_screen tst_open_dialog tst_language_screens
BRAINHOP_BROWSE_SHOTS="$out" "$build/tests/browse/tst_browse_road" screenshots
BRAINHOP_BROWSE_SHOTS="$out" "$build/tests/browse/tst_category_details_screen" \
    longDescriptionKeepsToThreeLines
BRAINHOP_PLAY_SHOTS="$out" "$build/tests/play/tst_play_pictures"
BRAINHOP_REVIEW_SHOTS="$out" "$build/tests/review/tst_review_screens" screenshots \
    theDrawerOpensTheDueQuestions nothingDueSaysWhenTheNextAre
BRAINHOP_REVIEW_SHOTS="$out" "$build/tests/review/tst_progress_screen" screenshots
BRAINHOP_SHELL_SHOTS="$out" "$build/tests/shell/tst_open_dialog" everyLineReads
# Every screen in English and in Arabic, at 1366x768 and 800x600.
mkdir -p "$out/languages"
BRAINHOP_LANGUAGE_SHOTS="$out/languages" "$build/tests/languages/tst_language_screens"
ls "$out"
