"""Builds assets/fonts from Debian's Noto fonts.

The Latin faces keep the Latin, Greek and Cyrillic blocks; Devanagari and Thai keep their whole
script; the CJK face keeps only the characters the game's files use plus the common list in
scripts/fonts/cjk-common.txt, since the full collection is tens of megabytes. Layout tables
(GSUB/GPOS) are kept whole so shaping is the same as with the original fonts.
Run through scripts/subset-fonts.sh, which installs the fonts and fontTools first.
"""
import pathlib
import re
import shutil
import sys

from fontTools import subset

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "assets" / "fonts"
CORE = pathlib.Path("/usr/share/fonts/truetype/noto")
CJK = pathlib.Path("/usr/share/fonts/opentype/noto")
# The debug menu's face: metric-compatible with the usual UI sans, from Debian's fonts-liberation2
LIBERATION = pathlib.Path("/usr/share/fonts/truetype/liberation2")

LATIN_RANGES = [(0x20, 0x7E), (0xA0, 0x17F), (0x218, 0x21B), (0x300, 0x30F), (0x384, 0x3CE), (0x400, 0x45F),
                (0x2000, 0x206F), (0x20A0, 0x20CF), (0x2100, 0x215F),
                (0x2190, 0x21FF), (0x2212, 0x2212), (0x25A0, 0x25FF), (0xFEFF, 0xFEFF), (0xFFFD, 0xFFFD)]
DEVANAGARI_RANGES = [(0x20, 0x7E), (0xA0, 0xA0), (0x900, 0x97F), (0x1CD0, 0x1CFF), (0x200B, 0x200D),
                     (0x25CC, 0x25CC), (0xA8E0, 0xA8FF)]
THAI_RANGES = [(0x20, 0x7E), (0xA0, 0xA0), (0xE00, 0xE7F), (0x200B, 0x200D), (0x25CC, 0x25CC)]
# CJK symbols and punctuation, kana are left out (no Japanese text), full-width forms
CJK_BASE_RANGES = [(0x20, 0x20), (0xA0, 0xA0), (0x3000, 0x303F), (0xFF01, 0xFF5E), (0xFFE0, 0xFFE6)]
CJK_SC_INDEX = 2  # "Noto Sans CJK SC" in Debian's collection
CJK_TEXT = re.compile(r"[\u2e80-\u2fdf\u3000-\u303f\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff\uff00-\uffef]")
SCANNED_SUFFIXES = {".json", ".h", ".cpp"}
# Tests and the fonts' own folder hold samples of text the game never shows
SKIPPED = {".git", "tests", "fonts", "scripts", "bench", "fuzz"}


def expand(ranges):
    return [cp for lo, hi in ranges for cp in range(lo, hi + 1)]


def cjk_characters():
    chars = set()
    common = ROOT / "scripts" / "fonts" / "cjk-common.txt"
    for line in common.read_text(encoding="utf-8").splitlines():
        if not line.startswith("#"):
            chars.update(c for c in line if not c.isspace())
    for path in ROOT.rglob("*"):
        parts = path.relative_to(ROOT).parts
        if any(part in SKIPPED or part.startswith("build") for part in parts[:-1]):
            continue
        if path.suffix in SCANNED_SUFFIXES and path.is_file():
            chars.update(CJK_TEXT.findall(path.read_text(encoding="utf-8", errors="ignore")))
    return sorted(ord(c) for c in chars)


def write_subset(source, target, codepoints, font_number=0):
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.font_number = font_number
    # Unhinted: the UI scales its text, and FreeType's own hinting serves small sizes
    options.hinting = False
    options.drop_tables += ["DSIG"]
    font = subset.load_font(str(source), options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=codepoints)
    subsetter.subset(font)
    subset.save_font(font, str(target), options)
    print(f"fonts: {target.name} {target.stat().st_size // 1024} KB, {len(font.getGlyphOrder())} glyphs")


def ofl_text(package="fonts-noto-core", licence="OFL-1.1"):
    # Debian's copyright file carries the licence text in its "License: OFL-1.1" paragraph
    lines = pathlib.Path(f"/usr/share/doc/{package}/copyright").read_text(encoding="utf-8").splitlines()
    start = next(i for i, line in enumerate(lines)
                 if line == f"License: {licence}" and i + 1 < len(lines) and lines[i + 1].startswith(" "))
    body = []
    for line in lines[start + 1:]:
        if line and not line.startswith(" "):
            break
        body.append("" if line.strip() == "." else line[1:])
    return "\n".join(body).strip() + "\n"


def write_licence():
    header = ("The fonts in this folder are subsets of Google's Noto fonts (Noto Sans, Noto Sans\n"
              "Devanagari, Noto Sans Thai, Noto Sans CJK SC), taken from Debian's fonts-noto-core and\n"
              "fonts-noto-cjk packages by scripts/subset-fonts.sh.\n\n"
              "Copyright 2010-2020 Google LLC. Copyright 2014-2021 Adobe (http://www.adobe.com/),\n"
              "with Reserved Font Name 'Source'. The subsets are Modified Versions in the sense of\n"
              "the licence below and are distributed under it.\n\n"
              "This Font Software is licensed under the SIL Open Font License, Version 1.1.\n\n")
    (OUT / "OFL.txt").write_text(header + ofl_text(), encoding="utf-8")


def write_liberation():
    # Copied whole: a subset would be a Modified Version, which may not carry the reserved name
    shutil.copyfile(LIBERATION / "LiberationSans-Regular.ttf", OUT / "LiberationSans-Regular.ttf")
    header = ("LiberationSans-Regular.ttf is Liberation Sans as Debian's fonts-liberation2 package\n"
              "ships it, unmodified, copied by scripts/subset-fonts.sh.\n\n"
              "Digitized data copyright (c) 2010 Google Corporation with Reserved Font Arimo, Tinos and\n"
              "Cousine. Copyright (c) 2012 Red Hat, Inc. with Reserved Font Name Liberation.\n\n")
    (OUT / "OFL-Liberation.txt").write_text(header + ofl_text("fonts-liberation2", "SIL-OFL-1.1"),
                                            encoding="utf-8")


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for weight in ("Regular", "Bold"):
        write_subset(CORE / f"NotoSans-{weight}.ttf", OUT / f"NotoSans-{weight}.ttf", expand(LATIN_RANGES))
        write_subset(CORE / f"NotoSansDevanagari-{weight}.ttf", OUT / f"NotoSansDevanagari-{weight}.ttf",
                     expand(DEVANAGARI_RANGES))
        write_subset(CORE / f"NotoSansThai-{weight}.ttf", OUT / f"NotoSansThai-{weight}.ttf", expand(THAI_RANGES))
        write_subset(CJK / f"NotoSansCJK-{weight}.ttc", OUT / f"NotoSansCJKsc-{weight}-Subset.otf",
                     expand(CJK_BASE_RANGES) + cjk_characters(), CJK_SC_INDEX)
    write_licence()
    write_liberation()
    return 0


if __name__ == "__main__":
    sys.exit(main())
