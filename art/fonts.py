"""Turns the unpacked npm font packages into the TTF files the app bundles.

Usage: fonts.py <folder with baloo/ and bhaijaan/> <output folder>
"""
import sys
from pathlib import Path

from fontTools.merge import Merger
from fontTools.ttLib import TTFont

work, out = Path(sys.argv[1]), Path(sys.argv[2])
baloo = work / "baloo/package/files"
bhaijaan = work / "bhaijaan/package"


def to_ttf(src: Path, dst: Path) -> None:
    font = TTFont(src)
    font.flavor = None
    font.save(dst)


# Latin "Baloo": a single web font, only the container changes.
to_ttf(baloo / "baloo-latin-400.woff2", out / "Baloo-Regular.ttf")

# "Baloo Bhaijaan 2": Arabic first so its glyphs keep their names; the
# Latin subset adds the letters and ASCII digits.
for weight, style in ((400, "Regular"), (700, "Bold")):
    parts = []
    for subset in ("arabic", "latin"):
        src = bhaijaan / f"files/baloo-bhaijaan-2-{subset}-{weight}-normal.woff2"
        dst = work / f"{subset}-{weight}.ttf"
        to_ttf(src, dst)
        parts.append(str(dst))
    merged = Merger().merge(parts)
    merged.save(out / f"BalooBhaijaan2-{style}.ttf")

licence = (bhaijaan / "LICENSE").read_text(encoding="utf-8")
(out / "LICENSE-BalooBhaijaan2.txt").write_text(licence, encoding="utf-8")

# typeface-baloo carries no licence file; the font itself names the OFL and
# its copyright holder, so the same OFL text is written under that notice.
notice = TTFont(baloo / "baloo-latin-400.woff2")["name"].getDebugName(0)
ofl = licence[licence.index("This Font Software is licensed"):]
(out / "LICENSE-Baloo.txt").write_text(f"{notice}\n\n{ofl}", encoding="utf-8")
