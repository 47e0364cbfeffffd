#!/bin/sh
# Renders every picture the app ships from its SVG source in art/src (and the
# app icon from packaging/brainhop.svg). Run from anywhere: art/render.sh
# Needs the Debian packages librsvg2-bin (rsvg-convert), python3-pil and
# fontconfig; the texts in the drawings use the bundled Baloo font.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/.." && pwd)
src="$here/src"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Let the renderer find the bundled fonts without installing them.
cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <dir>$repo/assets/fonts</dir>
  <cachedir>$work/fontcache</cachedir>
</fontconfig>
CONF
export FONTCONFIG_FILE="$work/fonts.conf"

# render <svg> <output png|jpg> <width> <height>
render() {
    mkdir -p "$(dirname "$2")"
    rsvg-convert -w "$3" -h "$4" "$1" -o "$work/out.png"
    /usr/bin/python3 - "$work/out.png" "$2" <<'PY'
import sys
from PIL import Image
src, dst = sys.argv[1], sys.argv[2]
img = Image.open(src)
if dst.endswith(".jpg"):
    img.convert("RGB").save(dst, "JPEG", quality=90, optimize=True, progressive=False)
else:
    if img.mode == "RGBA" and img.getextrema()[3][0] == 255:
        img = img.convert("RGB")  # opaque: no alpha channel to store
    img.save(dst, "PNG", optimize=True)
PY
    echo "$2"
}

cd "$repo"
# The two full-window backgrounds are rendered at the size they cover in the
# window as it opens (1200x900): 4:3 exactly, 16:10 cropped at the sides.
render "$src/back.svg"          assets/images/back.png              1200 900
render "$src/splash-bg.svg"     assets/images/SplashScreen.bg.png   1440 900
render "$src/splash-shape.svg"  assets/images/SplashScreen.shape.png 400 400
render "$src/home.svg"          images/back2.png                     450 400
render "$src/result.svg"        assets/images/su.jpg                 300 200
render "$src/icon-back.svg"     assets/icons/back.png                 80 80
render packaging/brainhop.svg   packaging/brainhop.png               256 256

for svg in "$src"/categories/*.svg; do
    name=$(basename "$svg" .svg)
    render "$svg" "assets/images/categories/$name.png" 160 160
done
for svg in "$src"/quizzes/*.svg; do
    name=$(basename "$svg" .svg)
    render "$svg" "assets/images/quizzes/$name.png" 450 400
done
