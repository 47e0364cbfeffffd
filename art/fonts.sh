#!/bin/sh
# Rebuilds assets/fonts from the npm packages typeface-baloo (Latin "Baloo")
# and @fontsource/baloo-bhaijaan-2 (its Arabic companion).
# The Arabic of the companion, at the weight that matches Baloo's strokes, is
# merged into the one "Baloo" file (see fonts.py), so that no text needs a
# fallback font.
# Needs: npm, and the Debian packages python3-fonttools python3-brotli.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
out="$here/../assets/fonts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cd "$work"
npm pack --silent typeface-baloo@1.1.13 @fontsource/baloo-bhaijaan-2@5.3.0 >/dev/null
mkdir baloo bhaijaan
tar xzf typeface-baloo-1.1.13.tgz -C baloo
tar xzf fontsource-baloo-bhaijaan-2-5.3.0.tgz -C bhaijaan

mkdir -p "$out"
rm -f "$out"/*.ttf
/usr/bin/python3 "$here/fonts.py" "$work" "$out"
