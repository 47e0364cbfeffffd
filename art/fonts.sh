#!/bin/sh
# Rebuilds assets/fonts from the npm packages typeface-baloo (Latin "Baloo")
# and @fontsource/baloo-bhaijaan-2 (its Arabic companion).
# Fontsource ships each script as a separate web font with the same family
# name, and Qt keeps only one file per family, so the Arabic and Latin subsets
# of each weight are merged into one TTF here.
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
/usr/bin/python3 "$here/fonts.py" "$work" "$out"
