#!/usr/bin/python3
"""Cuts one face of a CJK font collection down to the characters of the game's texts.

    cut_cjk_font.py COLLECTION FACE-NUMBER OUTPUT TEXT-FILE...

Keeps every character of the text files (the string tables of the languages drawn in this face),
printable ASCII, Latin-1, general and CJK punctuation, kana and full-width forms, so that a
count or a name put into a text is still drawn. Its line is made as tall as the Latin face's
(0.92 em above the baseline, 0.23 below) instead of the collection's 1.45 em, which leaves room
for accents the kana and ideographs never use: the CJK glyphs stand within -0.12 .. 0.88 em, and
the game draws Latin letters in its Latin face.
"""
import sys

try:
    from fontTools import subset
    from fontTools.ttLib import TTFont
except ImportError:
    sys.exit("cut_cjk_font.py: needs fontTools for /usr/bin/python3 (the Debian package fonttools)")

EXTRA_RANGES = [(0x20, 0x7E), (0xA0, 0xFF), (0x2010, 0x205E), (0x2190, 0x21FF),
                (0x3000, 0x30FF), (0xFF01, 0xFF5E)]
ASCENT_EM = 0.92
DESCENT_EM = 0.23


def characters(paths):
    text = set()
    for path in paths:
        with open(path, encoding="utf-8") as f:
            text.update(ord(c) for c in f.read() if c not in "\r\n")
    for first, last in EXTRA_RANGES:
        text.update(range(first, last + 1))
    return text


def main(argv):
    if len(argv) < 5:
        sys.exit("usage: cut_cjk_font.py COLLECTION FACE-NUMBER OUTPUT TEXT-FILE...")
    collection, number, output, texts = argv[1], int(argv[2]), argv[3], argv[4:]
    font = TTFont(collection, fontNumber=number, lazy=False)
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=characters(texts))
    subsetter.subset(font)

    em = font["head"].unitsPerEm
    ascent, descent = round(ASCENT_EM * em), round(DESCENT_EM * em)
    font["hhea"].ascent, font["hhea"].descent, font["hhea"].lineGap = ascent, -descent, 0
    os2 = font["OS/2"]
    os2.usWinAscent, os2.usWinDescent = ascent, descent
    os2.sTypoAscender, os2.sTypoDescender, os2.sTypoLineGap = ascent, -descent, 0
    font.save(output)


if __name__ == "__main__":
    main(sys.argv)
