#!/usr/bin/env python3
"""Writes the font faces the browser game needs, cut down to the characters it can show.

Regular and bold are always kept; the slanted faces only when some content text asks for italics
(rich text's <i>). Each face keeps the characters of every text under content/ and the game's
sources (titles, counters, formats) plus all of Latin-1, with its kerning; hinting is dropped (the
game rasterises glyphs itself, unhinted).

    tools/web/subset_fonts.py FONT_FOLDER REPOSITORY OUT_FOLDER
"""
import os
import shutil
import subprocess
import sys

UPRIGHT = ["DejaVuSans.ttf", "DejaVuSans-Bold.ttf"]
SLANTED = ["DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"]
TEXT_FILES = (".json", ".yarn", ".txt", ".cpp", ".h")


def texts(root):
    for folder in ("content", "game"):
        for parent, _, names in os.walk(os.path.join(root, folder)):
            for name in sorted(names):
                if name.endswith(TEXT_FILES):
                    with open(os.path.join(parent, name), encoding="utf-8", errors="ignore") as f:
                        yield f.read()


def main(fonts, root, out):
    shown = set(range(0x20, 0x7F)) | set(range(0xA0, 0x100))
    italics = False
    for text in texts(root):
        shown.update(ord(c) for c in text if ord(c) >= 0x20)
        italics = italics or "<i>" in text
    faces = UPRIGHT + (SLANTED if italics else [])
    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(out)
    unicodes = ",".join(f"U+{c:04X}" for c in sorted(shown))
    for face in faces:
        subprocess.run(["pyftsubset", os.path.join(fonts, face), f"--unicodes={unicodes}",
                        f"--output-file={os.path.join(out, face)}", "--layout-features=kern",
                        "--legacy-kern", "--no-hinting", "--desubroutinize", "--name-IDs=*",
                        "--notdef-outline", "--drop-tables+=FFTM"], check=True)
    total = sum(os.path.getsize(os.path.join(out, f)) for f in faces)
    print(f"web: {len(faces)} font faces, {len(shown)} characters, {total} bytes")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
