"""Turns the unpacked npm font packages into the TTF file the app bundles.

Usage: fonts.py <folder with baloo/ and bhaijaan/> <output folder>

"Baloo" (typeface-baloo) is Latin only and comes in one weight, a heavy one:
its strokes are as thick as those of Baloo Bhaijaan 2 ExtraBold (800). The
Arabic of that weight is merged into the same file, so that a text in "Baloo"
draws both scripts at one weight and from real faces, with no font fallback.
"""
import sys
from pathlib import Path

from fontTools.merge import Merger
from fontTools.subset import Options, Subsetter
from fontTools.ttLib import TTFont

work, out = Path(sys.argv[1]), Path(sys.argv[2])
baloo = work / "baloo/package/files"
bhaijaan = work / "bhaijaan/package"

# The Arabic companion's weight whose stroke matches Baloo's (see above).
ARABIC_WEIGHT = 800


def unhinted_ttf(src: Path, dst: Path) -> Path:
    """The web font as a plain TTF without hinting: the instructions of two fonts
    cannot be merged, and the app's renderer does not need them."""
    font = TTFont(src)
    font.flavor = None
    options = Options()
    options.hinting = False
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.glyph_names = True
    subsetter = Subsetter(options)
    subsetter.populate(unicodes=font.getBestCmap().keys())
    subsetter.subset(font)
    font.save(dst)
    return dst


latin = unhinted_ttf(baloo / "baloo-latin-400.woff2", work / "latin.ttf")
arabic = unhinted_ttf(
    bhaijaan / f"files/baloo-bhaijaan-2-arabic-{ARABIC_WEIGHT}-normal.woff2",
    work / "arabic.ttf",
)

# Latin first: its names, its metrics and its characters where both have them
# (space, digits, punctuation) stay Baloo's, so Latin text is laid out as before.
merged = Merger().merge([str(latin), str(arabic)])
# The merge takes the larger line of the two; Baloo's own keeps every Latin text
# where it was. Arabic reaches a little deeper, so the Windows clipping box
# (win metrics) is the larger one.
latin_font = TTFont(latin)
for field in ("ascent", "descent", "lineGap"):
    setattr(merged["hhea"], field, getattr(latin_font["hhea"], field))
for field in ("sTypoAscender", "sTypoDescender", "sTypoLineGap"):
    setattr(merged["OS/2"], field, getattr(latin_font["OS/2"], field))
merged.save(out / "Baloo-Regular.ttf")

licence = (bhaijaan / "LICENSE").read_text(encoding="utf-8")
(out / "LICENSE-BalooBhaijaan2.txt").write_text(licence, encoding="utf-8")

# typeface-baloo carries no licence file; the font itself names the OFL and
# its copyright holder, so the same OFL text is written under that notice.
notice = TTFont(baloo / "baloo-latin-400.woff2")["name"].getDebugName(0)
ofl = licence[licence.index("This Font Software is licensed"):]
(out / "LICENSE-Baloo.txt").write_text(f"{notice}\n\n{ofl}", encoding="utf-8")
